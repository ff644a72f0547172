/*
 * Builds the modal form and runs its query: the company and competence typed by the user are
 * validated, stored in FEmpresa and FCompetencia, and handed with FAmbiente to the controller,
 * whose rows fill the grid's model. Showing the form seeds both fields from the login context and
 * starts a one-shot timer for the first load. Loading reads the stored values, not the edits, so a
 * successful validation must come before it. The timer, return-key and button handlers run through
 * pSeguro, which turns exceptions into messages.
 */
#include "panel/controlpanel/FrmPainelControle.h"

#include "export/screens/VerificacaoEmpresa.h"
#include "foundation/LoginContext.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/Messages.h"

#include <QApplication>
#include <QShowEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace panel {

TFrmPainelControle::TFrmPainelControle(QWidget* AOwner)
    : TFormStyle(AOwner, QStringLiteral("FrmPainelControle"), TCriacao::Modal),
      FController(std::make_unique<TPainelControleController>())
{
    setWindowTitle(QStringLiteral("Painel de Controle"));
    setFixedSize(986, 543);
    // Read once per form: later loads keep this environment even if the login context changes
    // meanwhile.
    FAmbiente = fAmbienteUsuario().toInt();

    auto* barra = new QHBoxLayout;
    BtnHelp = new QPushButton(QStringLiteral("Help"), this);
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    barra->addWidget(BtnHelp);
    barra->addStretch();

    auto* grupo = new QGroupBox(this);
    auto* linha = new QHBoxLayout(grupo);
    linha->addWidget(new QLabel(QStringLiteral("Empresa :"), grupo));
    cxTxtCodig_Empr = new QLineEdit(grupo);
    cxTxtCodig_Empr->setObjectName(QStringLiteral("cxTxtCodig_Empr"));
    cxTxtCodig_Empr->setToolTip(QStringLiteral("Código da Empresa"));
    cxTxtCodig_Empr->setMaxLength(4);
    // The pattern also matches an empty text, so the field can be cleared; an empty field is then
    // validated as company 0.
    cxTxtCodig_Empr->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), cxTxtCodig_Empr));
    cxTxtCodig_Empr->setFixedWidth(60);
    linha->addWidget(cxTxtCodig_Empr);
    cxButCodig_Empr = new QPushButton(QStringLiteral("..."), grupo);
    cxButCodig_Empr->setObjectName(QStringLiteral("cxButCodig_Empr"));
    cxButCodig_Empr->setFixedWidth(30);
    linha->addWidget(cxButCodig_Empr);
    cxMmCodig_Empr = new QLineEdit(grupo);
    cxMmCodig_Empr->setObjectName(QStringLiteral("cxMmCodig_Empr"));
    cxMmCodig_Empr->setEnabled(false);
    linha->addWidget(cxMmCodig_Empr, 1);
    linha->addWidget(new QLabel(QStringLiteral("Competência:"), grupo));
    cxTxtCompetencia = new QLineEdit(grupo);
    cxTxtCompetencia->setObjectName(QStringLiteral("cxTxtCompetencia"));
    cxTxtCompetencia->setToolTip(QStringLiteral("Competência"));
    // Each 9 demands a digit, and Qt emits returnPressed only when the mask is satisfied, so Enter
    // on a half-filled competence does not reach the handler. The timer's check has no such
    // filter.
    cxTxtCompetencia->setInputMask(QStringLiteral("99/9999;_"));
    cxTxtCompetencia->setFixedWidth(80);
    linha->addWidget(cxTxtCompetencia);

    CdsTabelas = new TModeloPainel(this);
    cxGrdTabelas = new QTableView(this);
    cxGrdTabelas->setObjectName(QStringLiteral("cxGrdTabelas"));
    // Attached before the column calls below, because the header has no sections to hide or size
    // until there is a model.
    cxGrdTabelas->setModel(CdsTabelas);
    cxGrdTabelas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrdTabelas->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrdTabelas->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrdTabelas->setFocusPolicy(Qt::NoFocus);
    cxGrdTabelas->verticalHeader()->hide();
    cxGrdTabelas->setColumnHidden(TModeloPainel::colPrazo, true);
    cxGrdTabelas->horizontalHeader()->setSectionResizeMode(TModeloPainel::colTabelas, QHeaderView::Stretch);
    // Relies on the order of the Coluna enum: the count columns stand next to each other.
    for (int c = TModeloPainel::colRegistros; c <= TModeloPainel::colComErrosPendentes; ++c)
        cxGrdTabelas->setColumnWidth(c, 130);
    cxGrdTabelas->setColumnWidth(TModeloPainel::colCompetencia, 100);
    // A selected row takes the system's highlight colour whatever its count.
    QPalette paleta = cxGrdTabelas->palette();
    paleta.setColor(QPalette::Inactive, QPalette::Highlight, paleta.color(QPalette::Active, QPalette::Highlight));
    cxGrdTabelas->setPalette(paleta);

    // As a child of the viewport the label floats over the row area, below the header. Its fixed
    // geometry suits a form that cannot be resized.
    LblVazio = new QLabel(QStringLiteral("<Nenhum Dado Encontrado>"), cxGrdTabelas->viewport());
    LblVazio->setObjectName(QStringLiteral("LblVazio"));
    LblVazio->setAlignment(Qt::AlignCenter);
    LblVazio->setGeometry(0, 30, 960, 30);

    PnlCarregando = new QLabel(QStringLiteral("Carregando dados..."), this);
    PnlCarregando->setObjectName(QStringLiteral("PnlCarregando"));
    PnlCarregando->setAlignment(Qt::AlignCenter);
    PnlCarregando->setFrameShape(QFrame::Panel);
    PnlCarregando->setAutoFillBackground(true);
    // Centred by hand, since the panel belongs to no layout: x = 493 - 120 = 373 and y = 271 - 25
    // = 246 for a size of 240 by 50.
    PnlCarregando->setGeometry(986 / 2 - 120, 543 / 2 - 25, 240, 50);
    PnlCarregando->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(grupo);
    layout->addWidget(cxGrdTabelas, 1);

    TimerBuscarDados = new QTimer(this);
    TimerBuscarDados->setObjectName(QStringLiteral("TimerBuscarDados"));
    TimerBuscarDados->setInterval(1);
    // A single shot defers the first load to the event loop, so showEvent returns before the
    // database is read.
    TimerBuscarDados->setSingleShot(true);
    connect(TimerBuscarDados, &QTimer::timeout, this, [this] {
        pSeguro([this] {
            if (fValidarCampos(nullptr))
                pBuscarDados();
        });
    });
    // Enter here accepts the company and moves on without loading; the grid is filled when the
    // competence is confirmed.
    connect(cxTxtCodig_Empr, &QLineEdit::returnPressed, this, [this] {
        pSeguro([this] {
            if (fValidarCampos(cxTxtCodig_Empr))
                cxTxtCompetencia->setFocus();
        });
    });
    connect(cxTxtCompetencia, &QLineEdit::returnPressed, this, [this] {
        pSeguro([this] {
            if (fValidarCampos(cxTxtCompetencia))
                pBuscarDados();
        });
    });
    connect(cxButCodig_Empr, &QPushButton::clicked, this, [this] {
        pSeguro([this] { pEscolherEmpresa(TFrmConsuSocial::Consulta(QStringLiteral("TABGREMPR"), 1)); });
    });
    // Carregar and Fechar both reset the model, so this one connection keeps the empty-grid label
    // right after a load and after a close.
    connect(CdsTabelas, &QAbstractItemModel::modelReset, this, [this] { LblVazio->setVisible(CdsTabelas->rowCount() == 0); });
}

TFrmPainelControle::~TFrmPainelControle() = default;

void TFrmPainelControle::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Skipping them keeps what the user typed and avoids another load.
    if (event->spontaneous())
        return;
    cxTxtCodig_Empr->setText(fFormatarNumero(IntEmpresaAtual, 4));
    cxTxtCompetencia->setText(StrMesCompe + QLatin1Char('/') + StrAnoCompe);
    // Setting a text does not emit returnPressed, so the timer has to trigger the first validation
    // and load.
    TimerBuscarDados->start();
}

void TFrmPainelControle::pSeguro(const std::function<void()>& passo)
{
    // A database failure inside a handler is shown, never let out of the event loop.
    try {
        passo();
    } catch (const std::exception& erro) {
        plat::messages().error(QString::fromUtf8(erro.what()));
    }
}

void TFrmPainelControle::pFalhou(QLineEdit* campo, const QString& mensagem)
{
    plat::messages().warning(mensagem);
    if (campo->isVisible() && campo->isEnabled())
        campo->setFocus();
}

bool TFrmPainelControle::fValidarEmpresa()
{
    // Cleared first, so a rejected code does not leave the previous company's name on display.
    // FEmpresa changes only once the check has passed.
    cxMmCodig_Empr->clear();
    const int empresa = cxTxtCodig_Empr->text().trimmed().toInt();
    cxTxtCodig_Empr->setText(fFormatarNumero(empresa, 4));
    const TVerificacaoEmpresa v = fVerificarEmpresaMatriz(empresa);
    if (!v.valida) {
        pFalhou(cxTxtCodig_Empr, v.mensagem);
        return false;
    }
    cxMmCodig_Empr->setText(QStringLiteral(" ") + v.razao);
    FEmpresa = empresa;
    return true;
}

bool TFrmPainelControle::fValidarCompetencia()
{
    const QString texto = cxTxtCompetencia->text();
    // The digit count catches a partly filled mask and the date check an impossible month: 13/2024
    // has six digits, but 01/13/2024 is no date.
    if (fSomenteNumeros(texto).size() != 6 || !fDataValida(QStringLiteral("01/") + texto)) {
        pFalhou(cxTxtCompetencia, QStringLiteral("Informe uma competência válida!"));
        // Empties the grid so that rows of the earlier competence do not stay under a rejected
        // one; FCompetencia itself is left as it was.
        CdsTabelas->Fechar();
        return false;
    }
    const QString digitos = fSomenteNumeros(texto);
    // Reorders month and year: "03/2024" gives the digits "032024", then "2024" + "03" = "202403".
    FCompetencia = digitos.mid(2, 4) + digitos.left(2);
    return true;
}

bool TFrmPainelControle::fValidarCampos(QWidget* sender)
{
    // A null sender checks both fields, company first, and stops at the first failure, so the user
    // gets one warning at a time.
    if (sender == nullptr || sender == cxTxtCodig_Empr) {
        if (!fValidarEmpresa())
            return false;
        // With the company field as sender the competence is not looked at, as it may not be
        // filled in yet.
        if (sender == cxTxtCodig_Empr)
            return true;
    }
    if (sender == nullptr || sender == cxTxtCompetencia)
        return fValidarCompetencia();
    return true;
}

void TFrmPainelControle::pBuscarDados()
{
    PnlCarregando->show();
    PnlCarregando->raise();
    // Painted at once, because the queries below block the event loop and a normal update would
    // wait until they end.
    PnlCarregando->repaint();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor undoes the panel and the cursor on every way out, also when the controller
    // throws; pSeguro then shows its message with the normal cursor back. Override cursors form a
    // stack, so each set needs exactly one restore.
    struct Restaurar {
        QLabel* painel;
        ~Restaurar()
        {
            painel->hide();
            QApplication::restoreOverrideCursor();
        }
    } restaurar{PnlCarregando};
    // Tabela is not set here: the controller fills it in for each work table it visits.
    TBuscarDadosPainel dados;
    dados.Empresa = FEmpresa;
    dados.Competencia = FCompetencia;
    dados.Ambiente = FAmbiente;
    CdsTabelas->Carregar(FController->fObterDadosGridPrimaria(dados));
}

void TFrmPainelControle::pEscolherEmpresa(const std::optional<QString>& escolha)
{
    // A cancelled or blank choice leaves the typed code and the accepted company untouched.
    if (!escolha || escolha->trimmed().isEmpty()) {
        cxTxtCodig_Empr->setFocus();
        return;
    }
    cxTxtCodig_Empr->setText(escolha->trimmed());
    // Changing the text by code triggers no handler, so the choice is validated explicitly. It
    // follows the same path as a typed code and does not load the grid.
    fValidarCampos(cxTxtCodig_Empr);
}

}  // namespace panel
