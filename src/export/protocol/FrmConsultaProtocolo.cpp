/*
 * Builds the protocol consult window in code and ties its buttons and menu to the controller. A
 * consult checks the two fields, keeps their accepted values in FProtocolo and FEmpresa, and
 * passes them to FController, which holds the raw answer. The memo shows a copy of that answer as
 * text: formatting and saving work on the memo, while applying uses what the controller holds. For
 * this reason FController.TemResposta(), not the memo alone, decides whether there is something to
 * save or apply.
 */
#include "export/protocol/FrmConsultaProtocolo.h"

#include "export/screens/FrmExportacaoConfig.h"
#include "export/screens/VerificacaoEmpresa.h"
#include "foundation/LoginContext.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/XmlText.h"
#include "platform/Messages.h"
#include "platform/PrivateFiles.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TFrmConsultaProtocolo::TFrmConsultaProtocolo(QWidget* AOwner)
    : TFormStyle(AOwner, QStringLiteral("FrmConsultaProtocolo"), TCriacao::Modal)
{
    setWindowTitle(QStringLiteral("Consulta de protocolo"));
    resize(760, 520);
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    BtnConfigurar = new QPushButton(QStringLiteral("Configurar"));
    BtnConfigurar->setObjectName(QStringLiteral("BtnConfigurar"));
    topo->addWidget(BtnConfigurar);
    topo->addStretch(1);
    raiz->addLayout(topo);

    auto* grupo = new QGroupBox(QStringLiteral(" Configurações "));
    auto* linhas = new QVBoxLayout(grupo);
    auto* linhaProtocolo = new QHBoxLayout;
    linhaProtocolo->addWidget(new QLabel(QStringLiteral("Protocolo: ")));
    dxBarConsultaProtocolo = new QLineEdit;
    dxBarConsultaProtocolo->setObjectName(QStringLiteral("dxBarConsultaProtocolo"));
    dxBarConsultaProtocolo->setToolTip(QStringLiteral("Código do protocolo"));
    // The character after the semicolon marks the places not typed yet. The dots belong to the
    // text even when no digit was typed, so an empty field does not read as an empty string.
    dxBarConsultaProtocolo->setInputMask(QStringLiteral("9.9.999999.9999999999999999999;_"));
    linhaProtocolo->addWidget(dxBarConsultaProtocolo, 1);
    linhas->addLayout(linhaProtocolo);
    auto* linhaEmpresa = new QHBoxLayout;
    linhaEmpresa->addWidget(new QLabel(QStringLiteral("Certificado:")));
    cxTxtCodig_Empr = new QLineEdit;
    cxTxtCodig_Empr->setObjectName(QStringLiteral("cxTxtCodig_Empr"));
    cxTxtCodig_Empr->setToolTip(QStringLiteral("Código da Empresa"));
    cxTxtCodig_Empr->setMaxLength(4);
    // The pattern accepts zero digits too, so the field can be cleared while typing; the company
    // check then reads it as 0.
    cxTxtCodig_Empr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), cxTxtCodig_Empr));
    cxTxtCodig_Empr->setMaximumWidth(70);
    // Lets eventFilter see the keys of this field before the field itself does.
    cxTxtCodig_Empr->installEventFilter(this);
    linhaEmpresa->addWidget(cxTxtCodig_Empr);
    cxButCodig_Empr = new QPushButton(QStringLiteral("..."));
    cxButCodig_Empr->setObjectName(QStringLiteral("cxButCodig_Empr"));
    cxButCodig_Empr->setMaximumWidth(30);
    linhaEmpresa->addWidget(cxButCodig_Empr);
    cxMmCodig_Empr = new QLineEdit;
    cxMmCodig_Empr->setObjectName(QStringLiteral("cxMmCodig_Empr"));
    cxMmCodig_Empr->setReadOnly(true);
    linhaEmpresa->addWidget(cxMmCodig_Empr, 1);
    linhas->addLayout(linhaEmpresa);
    raiz->addWidget(grupo);

    MmXML = new QPlainTextEdit;
    MmXML->setObjectName(QStringLiteral("MmXML"));
    MmXML->setReadOnly(true);
    MmXML->setLineWrapMode(QPlainTextEdit::NoWrap);
    // With this policy the memo emits customContextMenuRequested instead of opening its standard
    // edit menu, and the handler connected below shows PpmXML.
    MmXML->setContextMenuPolicy(Qt::CustomContextMenu);
    PpmXML = new QMenu(this);
    AcFormatarXML = PpmXML->addAction(QStringLiteral("Formatar XML"));
    AcSelecionarTudo = PpmXML->addAction(QStringLiteral("Selecionar tudo"));
    AcSalvarXML = PpmXML->addAction(QStringLiteral("Salvar arquivo XML"));
    raiz->addWidget(MmXML, 1);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnConsultar = new QPushButton(QStringLiteral("Consultar"));
    BtnConsultar->setObjectName(QStringLiteral("BtnConsultar"));
    baixo->addWidget(BtnConsultar);
    BtnAplicar = new QPushButton(QStringLiteral("Aplicar às linhas"));
    BtnAplicar->setObjectName(QStringLiteral("BtnAplicar"));
    BtnAplicar->setToolTip(QStringLiteral("Grava o resultado deste protocolo nas linhas cujos eventos ele traz"));
    // Stays off until a consult brings an answer; pConsultar sets it again after each consult, so
    // a failed one turns it off.
    BtnAplicar->setEnabled(false);
    baixo->addWidget(BtnAplicar);
    raiz->addLayout(baixo);

    connect(MmXML, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PpmXML->popup(MmXML->mapToGlobal(p)); });
    connect(AcFormatarXML, &QAction::triggered, this, [this] { pFormatarXML(); });
    connect(AcSelecionarTudo, &QAction::triggered, MmXML, &QPlainTextEdit::selectAll);
    connect(AcSalvarXML, &QAction::triggered, this, [this] {
        // The same test as in pSalvarXML, made here first so that the user is not asked for a file
        // name when there is nothing to save.
        if (!FController.TemResposta() || MmXML->toPlainText().isEmpty()) {
            plat::messages().warning(QStringLiteral("Por favor, faça antes uma consulta !"));
            return;
        }
        QFileDialog dialogo(this);
        dialogo.setAcceptMode(QFileDialog::AcceptSave);
        dialogo.setNameFilter(QStringLiteral("Arquivo XML (*.xml)"));
        // Starts from the folder of the last file saved in this window; before the first save
        // there is none and only a name is proposed.
        dialogo.selectFile(fArquivoProposto(FArquivoAnterior));
        if (dialogo.exec() == QDialog::Accepted && !dialogo.selectedFiles().isEmpty()
            && !dialogo.selectedFiles().first().trimmed().isEmpty())
            pSalvarXML(dialogo.selectedFiles().first());
    });
    connect(BtnConsultar, &QPushButton::clicked, this, [this] { pConsultar(); });
    connect(BtnAplicar, &QPushButton::clicked, this, [this] { pAplicarResultado(); });
    connect(BtnConfigurar, &QPushButton::clicked, this, [this] { TFrmExportacaoConfig::pConfigurarComponente(this); });
    connect(cxButCodig_Empr, &QPushButton::clicked, this, [this] {
        // A lookup left without a choice gives no key, and the focus goes back to the code field.
        // Setting the text does not check the company, so the check is called to fill in the name
        // and FEmpresa.
        if (const auto chave = TFrmConsuSocial::Consulta(QStringLiteral("TABGREMPR"))) {
            cxTxtCodig_Empr->setText(*chave);
            fVerificarEmpresa();
        } else {
            cxTxtCodig_Empr->setFocus();
        }
    });
}

void TFrmConsultaProtocolo::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    // The form can be shown more than once. The current company is only a default for an empty
    // field, so a code already there is kept.
    if (cxTxtCodig_Empr->text().isEmpty()) {
        cxTxtCodig_Empr->setText(QString::number(IntEmpresaAtual));
        fVerificarEmpresa();
    }
}

bool TFrmConsultaProtocolo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxTxtCodig_Empr && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Qt gives the main key and the keypad key different codes. Returning true ends the
        // handling here, so the key checks the company and goes no further.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            fVerificarEmpresa();
            return true;
        }
    }
    return TFormStyle::eventFilter(watched, event);
}

bool TFrmConsultaProtocolo::fVerificarProtocolo()
{
    // The mask leaves its blanks in an empty field: only the digits count.
    const QString texto = dxBarConsultaProtocolo->text().trimmed();
    // Works on a copy, because remove changes the string in place and the pattern test below needs
    // the dots. With nothing typed, "..." becomes empty and gets the warning for a missing number;
    // "1.2.." keeps "12" and goes on to the pattern test, which refuses it as incomplete.
    if (QString(texto).remove(u'.').remove(u'_').trimmed().isEmpty()) {
        plat::messages().warning(QStringLiteral("Número de protocolo vazio !"));
        dxBarConsultaProtocolo->setFocus();
        return false;
    }
    if (!TConsultaProtocoloController::fProtocoloValido(texto)) {
        plat::messages().warning(QStringLiteral("Código de protocolo inválido !"));
        dxBarConsultaProtocolo->setFocus();
        return false;
    }
    // Reached only by a number that passed both tests, so a refused one leaves the last accepted
    // protocol in place.
    FProtocolo = texto;
    return true;
}

bool TFrmConsultaProtocolo::fVerificarEmpresa()
{
    // Cleared before the check so that a refused code does not stand beside the name of the
    // previous company.
    cxMmCodig_Empr->clear();
    const int empresa = cxTxtCodig_Empr->text().trimmed().toInt();
    // Writes back the number that is really checked: text that is empty or not a number has become
    // 0 by now.
    cxTxtCodig_Empr->setText(fFormatarNumero(empresa, 4));
    const TVerificacaoEmpresa v = fVerificarEmpresaMatriz(empresa, false);
    if (!v.valida) {
        plat::messages().warning(v.mensagem);
        // The check can also be called while the form is not on screen, and then the focus is left
        // alone.
        if (cxTxtCodig_Empr->isVisible())
            cxTxtCodig_Empr->setFocus();
        return false;
    }
    FEmpresa = empresa;
    cxMmCodig_Empr->setText(QStringLiteral(" ") + v.razao);
    return true;
}

void TFrmConsultaProtocolo::pConsultar()
{
    // The protocol is checked first and a failure stops there, so the user gets one warning at a
    // time.
    if (!fVerificarProtocolo() || !fVerificarEmpresa())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString resposta = FController.fConsultarProtocolo(FProtocolo, FEmpresa);
    // The text may be the answer, the sentence for a failed consult, or empty after an error. It
    // replaces the old content in each case, and the button below follows TemResposta because the
    // text does not tell these cases apart.
    MmXML->setPlainText(resposta);
    BtnAplicar->setEnabled(FController.TemResposta());
    QApplication::restoreOverrideCursor();
}

int TFrmConsultaProtocolo::pAplicarResultado()
{
    // The button is off without an answer, but this method is public and can be called directly,
    // so it tests for itself.
    if (!FController.TemResposta()) {
        plat::messages().warning(QStringLiteral("Por favor, faça antes uma consulta !"));
        return 0;
    }
    if (!plat::messages().confirm(
            QStringLiteral("Gravar o resultado do protocolo %1 nas linhas da empresa %2 cujos eventos (pelo Id) ele "
                           "traz?\r\n\r\nAs linhas passam a ter este protocolo e o resultado do seu próprio evento.")
                .arg(FProtocolo)
                .arg(FEmpresa)))
        return 0;
    const int aplicadas = FController.fAplicarResultado();
    // Zero is not an error here: it is also the result when no row was matched, so the user gets a
    // plain notice.
    if (aplicadas == 0)
        plat::messages().information(
            QStringLiteral("Nenhuma linha em aberto tem um evento deste protocolo: nada foi gravado."));
    else
        plat::messages().information(QStringLiteral("O resultado do protocolo %1 foi gravado em %2 linha(s).")
                                         .arg(FProtocolo)
                                         .arg(aplicadas));
    return aplicadas;
}

// Replaces only the text in the memo. The answer in FController stays as it came, so formatting
// does not change what is applied, but a file saved afterwards holds the formatted text.
void TFrmConsultaProtocolo::pFormatarXML()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    MmXML->setPlainText(fFormatarXML(MmXML->toPlainText()));
    QApplication::restoreOverrideCursor();
}

// After a save to "/dados/a.xml" the proposal is "/dados/Consulta_" plus the protocol and ".xml".
// With no earlier file the folder part is empty and the dialog chooses where to start.
QString TFrmConsultaProtocolo::fArquivoProposto(const QString& cArquivoAnterior) const
{
    const QString pasta = cArquivoAnterior.isEmpty() ? QString() : QFileInfo(cArquivoAnterior).absolutePath() + u'/';
    return pasta + QStringLiteral("Consulta_") + FProtocolo + QStringLiteral(".xml");
}

bool TFrmConsultaProtocolo::pSalvarXML(const QString& cArquivo)
{
    // After a failed consult the memo may hold its error sentence; TemResposta is false then,
    // which keeps that sentence from being saved as XML.
    if (!FController.TemResposta() || MmXML->toPlainText().isEmpty()) {
        plat::messages().warning(QStringLiteral("Por favor, faça antes uma consulta !"));
        return false;
    }
    // The answer holds the workers' personal data: a file for its owner (and the installation's group) only.
    QString erro;
    if (!plat::PrivateFiles::write(cArquivo, MmXML->toPlainText().toUtf8(), &erro)) {
        plat::messages().warning(QStringLiteral("Não foi possível salvar o arquivo \"%1\": %2").arg(cArquivo, erro));
        return false;
    }
    // Remembered only after the write succeeded, so a failed save does not change the folder
    // proposed next time.
    FArquivoAnterior = cArquivo;
    plat::messages().information(QStringLiteral("Arquivo salvo com sucesso !"));
    return true;
}
