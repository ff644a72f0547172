/*
 * Builds the street-type screen and drives it between two modes. In browse mode only the type can
 * be entered; validating it loads its row or prepares a new one, records insert or update in
 * IntTipo and switches to edit mode. There the description and the two codes are checked one by
 * one on Enter, and all together before saving. Saving and cancelling end in the same reset, which
 * returns to browse mode or closes the screen when it was opened for one given type. The list
 * buttons only fill a field and then run its usual validation.
 */
#include "foundation/tiplog/FrmTipLog.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "foundation/forms/AjudaTela.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/lookup/FrmListValores.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/tiplog/TipLogDao.h"
#include "platform/Messages.h"

namespace {

// The QPointer turns null by itself when the widget is destroyed, so it never dangles.
QPointer<TFrmTipLog>& instanciaAtual()
{
    static QPointer<TFrmTipLog> p;
    return p;
}

const QString& naoUtiliza()
{
    static const QString t = QStringLiteral(" NÃO UTILIZA");
    return t;
}

// The hint also becomes the status tip, which eventFilter shows in the status bar when the field
// gains focus.
QLineEdit* criarCampo(QWidget* pai, const char* nome, const char* dica, int tamanho, bool maiusculas)
{
    auto* campo = new QLineEdit(pai);
    campo->setObjectName(QString::fromLatin1(nome));
    campo->setToolTip(QString::fromUtf8(dica));
    campo->setStatusTip(QString::fromUtf8(dica));
    campo->setMaxLength(tamanho);
    // textEdited is emitted for the user's typing and not for setText, so the setText inside does
    // not call this again. Text loaded by the program keeps its own case for the same reason.
    if (maiusculas)
        QObject::connect(campo, &QLineEdit::textEdited, campo, [campo](const QString& texto) {
            // setText moves the cursor to the end; without restoring the position, typing in the
            // middle of a word would throw the user to its last letter.
            const int pos = campo->cursorPosition();
            campo->setText(texto.toUpper());
            campo->setCursorPosition(pos);
        });
    return campo;
}

QPlainTextEdit* criarMemo(QWidget* pai, const char* nome)
{
    auto* memo = new QPlainTextEdit(pai);
    memo->setObjectName(QString::fromLatin1(nome));
    memo->setReadOnly(true);
    // Without focus the memo is skipped when Enter moves on to the next field.
    memo->setFocusPolicy(Qt::NoFocus);
    memo->setMaximumHeight(40);
    return memo;
}

}  // namespace

TFrmTipLog* TFrmTipLog::instancia()
{
    return instanciaAtual().data();
}

TFrmTipLog::TFrmTipLog(QWidget* AOwner, TCriacao eCriacao) : TFormStyle(AOwner, QStringLiteral("FrmTipLog"), eCriacao)
{
    setWindowTitle(QStringLiteral("Tipo de Logradouro"));
    // The newest screen becomes the current instance, even if an older one is still alive.
    instanciaAtual() = this;

    dxBarConsultar = new QPushButton(QStringLiteral("Consultar"), this);
    dxBarConsultar->setObjectName(QStringLiteral("dxBarConsultar"));
    dxBarGravar = new QPushButton(QStringLiteral("Gravar"), this);
    dxBarGravar->setObjectName(QStringLiteral("dxBarGravar"));
    dxBarCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    dxBarCancelar->setObjectName(QStringLiteral("dxBarCancelar"));
    dxBarHelp = new QPushButton(QStringLiteral("Help"), this);
    dxBarHelp->setObjectName(QStringLiteral("dxBarHelp"));
    // Buttons that take no focus leave it in the field being edited, and focusNextChild goes from
    // one field to the next without stopping on them.
    for (QPushButton* b : {dxBarConsultar, dxBarGravar, dxBarCancelar, dxBarHelp}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    cxTxtCodig_Logr = criarCampo(this, "cxTxtCodig_Logr", "Tipo do Logradouro", 5, true);
    cxTxtDescr_Logr = criarCampo(this, "cxTxtDescr_Logr", "Descrição", 100, false);
    cxTxtEsoci_Logr = criarCampo(this, "cxTxtEsoci_Logr", "Código E-Social", 4, true);
    cxButEsoci_Logr = new QPushButton(QStringLiteral("..."), this);
    cxButEsoci_Logr->setObjectName(QStringLiteral("cxButEsoci_Logr"));
    cxMmEsoci_Logr = criarMemo(this, "cxMmEsoci_Logr");
    cxTxtLgnis_Logr = criarCampo(this, "cxTxtLgnis_Logr", "Código Nis", 3, true);
    cxButLgnis_Logr = new QPushButton(QStringLiteral("..."), this);
    cxButLgnis_Logr->setObjectName(QStringLiteral("cxButLgnis_Logr"));
    cxMmLgnis_Logr = criarMemo(this, "cxMmLgnis_Logr");
    StbMensagem = new QStatusBar(this);
    StbMensagem->setObjectName(QStringLiteral("StbMensagem"));
    StbMensagem->setSizeGripEnabled(false);
    for (QPushButton* b : {cxButEsoci_Logr, cxButLgnis_Logr}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
    }

    auto* barra = new QHBoxLayout;
    barra->addWidget(dxBarConsultar);
    barra->addWidget(dxBarGravar);
    barra->addWidget(dxBarCancelar);
    barra->addWidget(dxBarHelp);
    barra->addStretch(1);
    auto* grade = new QGridLayout;
    grade->addWidget(new QLabel(QStringLiteral("Tipo Korven :"), this), 0, 0);
    grade->addWidget(cxTxtCodig_Logr, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Descrição :"), this), 1, 0);
    grade->addWidget(cxTxtDescr_Logr, 1, 1, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("E-Social :"), this), 2, 0);
    grade->addWidget(cxTxtEsoci_Logr, 2, 1);
    grade->addWidget(cxButEsoci_Logr, 2, 2);
    grade->addWidget(cxMmEsoci_Logr, 3, 1, 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("NIS :"), this), 4, 0);
    grade->addWidget(cxTxtLgnis_Logr, 4, 1);
    grade->addWidget(cxButLgnis_Logr, 4, 2);
    grade->addWidget(cxMmLgnis_Logr, 5, 1, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addLayout(grade);
    layout->addStretch(1);
    layout->addWidget(StbMensagem);

    for (QLineEdit* c : {cxTxtCodig_Logr, cxTxtDescr_Logr, cxTxtEsoci_Logr, cxTxtLgnis_Logr})
        c->installEventFilter(this);
    connect(dxBarConsultar, &QPushButton::clicked, this, [this] { dxBarConsultarClick(); });
    connect(dxBarGravar, &QPushButton::clicked, this, [this] { dxBarGravarClick(); });
    connect(dxBarCancelar, &QPushButton::clicked, this, [this] { dxBarCancelarClick(); });
    connect(dxBarHelp, &QPushButton::clicked, this, [this] { dxBarHelpClick(); });
    connect(cxButEsoci_Logr, &QPushButton::clicked, this, [this] { cxButEsoci_LogrClick(); });
    connect(cxButLgnis_Logr, &QPushButton::clicked, this, [this] { cxButLgnis_LogrClick(); });

    // The starting state equals the one that dxBarCancelarClick restores: insert, with only the
    // type open for input.
    IntTipo = TipoInclusao;
    pModoEdicao(false);
}

TFrmTipLog::~TFrmTipLog()
{
    // An older screen that dies must not erase the pointer to a newer one.
    if (instanciaAtual() == this)
        instanciaAtual() = nullptr;
}

void TFrmTipLog::fCadTipLog(const QString& StrCod)
{
    auto* tela = new TFrmTipLog(nullptr, TCriacao::Modal);
    // Must be set before exec(), because showEvent reads it to choose how the screen starts.
    tela->cCod = StrCod;
    tela->exec();  // the screen deletes itself on close
}

void TFrmTipLog::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    if (FAberta)
        return;
    // Show events can come more than once in a window's life. The flag is set before the work
    // starts, so neither a later event nor an exception from the registration below makes it run
    // again.
    FAberta = true;
    if (cCod.isEmpty()) {
        fCadastrarLogradourosFuncionarios();
        cxTxtCodig_Logr->setFocus();
        return;
    }
    // setText alone triggers no validation, so the type is validated explicitly to load its row
    // and open the other fields.
    cxTxtCodig_Logr->setText(cCod);
    if (fValidarCampos(cxTxtCodig_Logr))
        cxTxtDescr_Logr->setFocus();
}

// The type and the rest of the fields are never open together. Locking the type during editing
// keeps it in step with the loaded values and with IntTipo, which Gravar relies on to choose
// between insert and update.
void TFrmTipLog::pModoEdicao(bool bEdicao)
{
    cxTxtCodig_Logr->setEnabled(!bEdicao);
    dxBarConsultar->setEnabled(!bEdicao);
    for (QWidget* w : std::initializer_list<QWidget*>{cxTxtDescr_Logr, cxTxtEsoci_Logr, cxButEsoci_Logr,
                                                      cxTxtLgnis_Logr, cxButLgnis_Logr, dxBarCancelar, dxBarGravar})
        w->setEnabled(bEdicao);
}

// Tells two cases apart: a code missing from the list leaves the memo as it was, while a code
// found with a blank description shows the "not used" text. No message is given, since this only
// illustrates codes already in the fields.
void TFrmTipLog::pMostrarDescricao(const QString& cLista, const QString& cCodigo, QPlainTextEdit* memo)
{
    const std::optional<QString> descricao = TFrmListValores::Pesquisa(cLista, cCodigo);
    if (!descricao)
        return;
    const QString d = descricao->trimmed();
    memo->setPlainText(d.isEmpty() ? naoUtiliza() : QLatin1Char(' ') + d);
}

// Looks the type up and decides between update and insert. For a new type the other fields keep
// their content, which is empty after the constructor or a cancel. Codes loaded from the table are
// only described here; they are checked when the user leaves them with Enter or saves.
bool TFrmTipLog::fValidarTipo()
{
    const QString tipo = cxTxtCodig_Logr->text();
    if (tipo.trimmed().isEmpty()) {
        plat::messages().warning(QStringLiteral("Tipo do Logradouro Obrigatório"));
        cxTxtCodig_Logr->setFocus();
        return false;
    }
    TTipLogDao dao;
    if (dao.fExiste(tipo)) {
        const auto registro = dao.Obter(tipo);
        cxTxtDescr_Logr->setText(registro->DESCR_LOGR());
        cxTxtEsoci_Logr->setText(registro->ESOCI_LOGR());
        cxTxtLgnis_Logr->setText(registro->LGNIS_LOGR());
        IntTipo = TipoAlteracao;
    } else {
        IntTipo = TipoInclusao;
    }
    pMostrarDescricao(QStringLiteral("CONSLOGR"), cxTxtEsoci_Logr->text(), cxMmEsoci_Logr);
    pMostrarDescricao(QStringLiteral("NISLOGR"), cxTxtLgnis_Logr->text(), cxMmLgnis_Logr);
    pModoEdicao(true);
    return true;
}

// Checks a code against one of the built-in lists and brings field and memo into line with the
// result. A blank code and an unknown one have separate messages; both clear the memo, but only
// the unknown one also clears the field.
bool TFrmTipLog::fValidarCodigo(QLineEdit* campo, QPlainTextEdit* memo, const QString& cLista,
                                const QString& cSufixo, const QString& cObrigatorio, const QString& cInvalido,
                                bool bFocarInvalido)
{
    const QString normalizado = fRemoverAcentos(campo->text().trimmed(), true);
    if (campo->text().trimmed().isEmpty()) {
        plat::messages().warning(cObrigatorio);
        memo->clear();
        return false;
    }
    // The key must have the layout of the list: the code brought to width 3, then the list's own
    // suffix. "AER" becomes "AER - " for CONSLOGR and "AER -" for NISLOGR, so the suffixes are not
    // interchangeable.
    const std::optional<QString> descricao =
        TFrmListValores::Pesquisa(cLista, fPreencherDireita(normalizado, 3) + cSufixo);
    if (!descricao) {
        plat::messages().warning(cInvalido);
        campo->clear();
        memo->clear();
        if (bFocarInvalido)
            campo->setFocus();
        return false;
    }
    const QString d = descricao->trimmed();
    if (d.isEmpty()) {
        memo->setPlainText(naoUtiliza());
        campo->setText(naoUtiliza());
    } else {
        memo->setPlainText(QLatin1Char(' ') + d);
        // The normalised text replaces what was typed, so that saving stores the form that was
        // looked up.
        campo->setText(normalizado);
    }
    return true;
}

// With nullptr the checks run in the order description, E-Social, NIS and stop at the first
// failure, so the user gets one message at a time. The type is left out of that pass because
// validating it reloads the row and would overwrite what was just typed.
bool TFrmTipLog::fValidarCampos(QWidget* F)
{
    if (F == cxTxtCodig_Logr)
        return fValidarTipo();
    if (F == nullptr || F == cxTxtDescr_Logr) {
        if (cxTxtDescr_Logr->text().trimmed().isEmpty()) {
            plat::messages().warning(QStringLiteral("Descrição Obrigatória"));
            cxTxtDescr_Logr->setFocus();
            return false;
        }
    }
    if (F == nullptr || F == cxTxtEsoci_Logr) {
        if (!fValidarCodigo(cxTxtEsoci_Logr, cxMmEsoci_Logr, QStringLiteral("CONSLOGR"), QStringLiteral(" - "),
                            QStringLiteral("E-Social Obrigatório!"), QStringLiteral("E-Social Inválido!"), true))
            return false;
    }
    if (F == nullptr || F == cxTxtLgnis_Logr) {
        if (!fValidarCodigo(cxTxtLgnis_Logr, cxMmLgnis_Logr, QStringLiteral("NISLOGR"), QStringLiteral(" -"),
                            QStringLiteral("Nis Obrigatório!"), QStringLiteral("Nis Inválido!"), false))
            return false;
    }
    return true;
}

void TFrmTipLog::dxBarConsultarClick()
{
    // A chosen type takes the same path as a typed one. With no choice made, the screen stays in
    // browse mode and the field keeps its text.
    const std::optional<QString> tipo = TFrmConsuSocial::Consulta(QStringLiteral("TABGRLOGR"));
    if (tipo) {
        cxTxtCodig_Logr->setText(*tipo);
        if (fValidarCampos(cxTxtCodig_Logr) && cxTxtDescr_Logr->isEnabled())
            cxTxtDescr_Logr->setFocus();
    } else {
        cxTxtCodig_Logr->setFocus();
    }
}

void TFrmTipLog::dxBarGravarClick()
{
    if (!fValidarCampos(nullptr))
        return;
    TTabGrLogr registro;
    registro.setCODIG_LOGR(cxTxtCodig_Logr->text());
    registro.setDESCR_LOGR(cxTxtDescr_Logr->text());
    registro.setESOCI_LOGR(cxTxtEsoci_Logr->text());
    registro.setLGNIS_LOGR(cxTxtLgnis_Logr->text());
    // When Gravar returns false, the typed values and edit mode remain, so the user can correct
    // them and try again.
    if (TTipLogDao().Gravar(registro, IntTipo))
        dxBarCancelarClick();
}

// Also serves as the reset after a successful save, so whatever is added here affects both.
void TFrmTipLog::dxBarCancelarClick()
{
    // Comes first because the type field must be enabled again before it can receive the focus
    // below.
    pModoEdicao(false);
    for (QLineEdit* c : {cxTxtCodig_Logr, cxTxtDescr_Logr, cxTxtEsoci_Logr, cxTxtLgnis_Logr})
        c->clear();
    cxMmEsoci_Logr->clear();
    cxMmLgnis_Logr->clear();
    IntTipo = TipoInclusao;
    cxTxtCodig_Logr->setFocus();
    // cCod stays set for the screen's whole life and marks the opening for one type. Closing is
    // the last step, as the screen deletes itself on close.
    if (!cCod.isEmpty())
        close();
}

void TFrmTipLog::dxBarHelpClick()
{
    pAbrirAjudaTela(QStringLiteral("758"));
}

void TFrmTipLog::cxButEsoci_LogrClick()
{
    const QString linha = TFrmListValores::Consulta(QStringLiteral("CONSLOGR"));
    if (linha.trimmed().isEmpty())
        return;
    const qsizetype traco = linha.indexOf(QLatin1Char('-'));
    // Takes the text before the blank that precedes the first dash: in "AER - Aeroporto" the dash
    // is at 4, so left(3) gives "AER". The lower bound of 0 matters for a dash in first place,
    // since left(-1) would return the whole line. Without a dash the field is emptied and the
    // validation reports it as mandatory.
    cxTxtEsoci_Logr->setText(traco < 0 ? QString() : linha.left(std::max<qsizetype>(traco - 1, 0)));
    fValidarCampos(cxTxtEsoci_Logr);
    cxTxtEsoci_Logr->setFocus();
}

void TFrmTipLog::cxButLgnis_LogrClick()
{
    const QString linha = TFrmListValores::Consulta(QStringLiteral("NISLOGR"));
    if (linha.trimmed().isEmpty())
        return;
    // This list is cut by position instead: the code occupies the first three characters, and the
    // validation trims any blanks around a shorter one.
    cxTxtLgnis_Logr->setText(linha.left(3));
    fValidarCampos(cxTxtLgnis_Logr);
    cxTxtLgnis_Logr->setFocus();
}

// Serves the four input fields. Enter validates the current one and, only if it is valid, moves
// on; on the NIS field, the last one, it saves, which checks the other fields again.
bool TFrmTipLog::eventFilter(QObject* watched, QEvent* event)
{
    auto* campo = qobject_cast<QLineEdit*>(watched);
    if (campo && event->type() == QEvent::FocusIn)
        StbMensagem->showMessage(campo->statusTip());
    if (campo && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (fValidarCampos(campo)) {
                if (campo == cxTxtLgnis_Logr)
                    dxBarGravarClick();
                else
                    focusNextChild();
            }
            // Enter is consumed even when the validation fails, so the base class never handles it
            // as well.
            return true;
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
