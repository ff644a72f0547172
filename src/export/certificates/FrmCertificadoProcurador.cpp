/*
 * Lets the user record, change or remove the attorney's certificate kept in the "CERT" parameters
 * of one company, or of number 0, which stands for all companies. The screen has two states, held
 * in FEditando: choosing the company, and editing its certificate. fVerificarEmpresa moves from
 * the first to the second and loads what is stored; pCancelar leads back, also after a save or a
 * removal. pGravar writes only after fVerificarCampos accepts the fields, and the small
 * data-access class at the top runs the direct SQL.
 */
#include "export/certificates/FrmCertificadoProcurador.h"

#include "foundation/routines/CheckDigits.h"

#include "dfe/ssl/DFeSSL.h"
#include "esocial/service/QzeSocial.h"
#include "export/certificates/CertificadoDigitalDAO.h"
#include "export/certificates/FrmConsultaCertificados.h"
#include "export/screens/VerificacaoEmpresa.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/records/ExportRecords.h"
#include "foundation/routines/CheckDigits.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/SecretBox.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <memory>

// ---- data access ------------------------------------------------------------------------

bool TCertificadoProcuradorDao::fGravar(const QString& cSql, const std::function<void(db::Query&)>& pParametros) const
{
    // One statement per transaction: the parameters are bound, the statement runs and is
    // confirmed, and a failure in any of these steps is undone and becomes false. Callers
    // therefore learn that it failed, but not why.
    try {
        auto q = CriarQuery(cSql);
        pParametros(*q);
        q->exec();
        confirmar();
        return true;
    } catch (const std::exception&) {
        // The undo has its own try so that a second failure cannot escape in place of the false
        // result.
        try {
            desfazer();
        } catch (const std::exception&) {
            // The transaction is gone with the failure; nothing left to undo.
        }
        return false;
    }
}

bool TCertificadoProcuradorDao::AlterarModeloCertificadoTodasEmpresas(int nModelo) const
{
    // Touches only rows whose model is null or 0: a company already on A1 or A3 keeps its own
    // certificate, and a company without a row in TabGrEmp2 gets none.
    return fGravar(QStringLiteral("Update TabGrEmp2 Set Modct_Emp2 = :Modelo Where Modct_Emp2 Is Null Or Modct_Emp2 = 0"),
                   [nModelo](db::Query& q) { q.param(QStringLiteral("Modelo")).setInteger(nModelo); });
}

bool TCertificadoProcuradorDao::fExcluirParametro(const QString& AEmpresa) const
{
    // Text that is not a number reads as 0, the key of the all-companies entry, so callers must
    // pass a real company number. The single delete takes every "CERT" parameter of that key.
    const int empresa = AEmpresa.trimmed().toInt();
    return fGravar(QStringLiteral("Delete From TabEsParg Where Modul_Parg = 'CERT' And Empre_Parg = :Empresa"),
                   [empresa](db::Query& q) { q.param(QStringLiteral("Empresa")).setInteger(empresa); });
}

bool TCertificadoProcuradorDao::fExisteRegistroParametro(const QString& AEmpresa) const
{
    // One row of any "CERT" code is enough for true. A failed read also gives false, so false does
    // not prove that nothing is stored.
    try {
        auto q = CriarQuery(QStringLiteral(
            "Select First 1 1 From TabEsParg Where Modul_Parg = 'CERT' And Empre_Parg = :Empresa"));
        q->param(QStringLiteral("Empresa")).setInteger(AEmpresa.trimmed().toInt());
        q->open();
        return !q->eof();
    } catch (const std::exception&) {
        return false;
    }
}

// ---- screen -----------------------------------------------------------------------------

namespace {

// Characters of a company's name or a file's path shown whole.
constexpr int kLarguraTextoLongo = 45;

QLineEdit* campo(const char* nome, const char* dica)
{
    // Created without a parent: the layout it is added to hands it to the form, which then owns
    // it. The hint goes through UTF-8 because of its accents.
    auto* c = new QLineEdit;
    c->setObjectName(QString::fromLatin1(nome));
    c->setToolTip(QString::fromUtf8(dica));
    c->setStatusTip(QString::fromUtf8(dica));
    return c;
}

}  // namespace

TFrmCertificadoProcurador::TFrmCertificadoProcurador(QWidget* AOwner)
    : TFormStyle(AOwner, QStringLiteral("FrmCertificadoProcurador"), TCriacao::Modal)
{
    setWindowTitle(QStringLiteral("Certificado do procurador"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    BtnExcluir = new QPushButton(QStringLiteral("Excluir"));
    topo->addWidget(BtnExcluir);
    topo->addStretch(1);
    raiz->addLayout(topo);

    auto* form = new QFormLayout;
    auto* empresa = new QHBoxLayout;
    cxTxtCodig_Empr = campo("cxTxtCodig_Empr", "Código da empresa");
    cxTxtCodig_Empr->setMaxLength(4);
    // Accepts up to four digits and also nothing at all; an empty code reads as 0 in
    // fVerificarEmpresa and so means all companies.
    cxTxtCodig_Empr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), cxTxtCodig_Empr));
    cxTxtCodig_Empr->setMaximumWidth(70);
    tbuCodig_Empr = new QPushButton(QStringLiteral("..."));
    cxMmCodig_Empr = campo("cxMmCodig_Empr", "");
    cxMmCodig_Empr->setReadOnly(true);
    empresa->addWidget(cxTxtCodig_Empr);
    empresa->addWidget(tbuCodig_Empr);
    empresa->addWidget(cxMmCodig_Empr, 1);
    form->addRow(QStringLiteral("Empresa :"), empresa);
    cxCmbModelo = new QComboBox;
    cxCmbModelo->setObjectName(QStringLiteral("cxCmbModelo"));
    cxCmbModelo->setToolTip(QStringLiteral("Modelo"));
    // The position of each item is the model's stored ordinal (0 undefined, 1 A1, 2 A3).
    // pCarregar, pModeloAlterado, fVerificarCampos and pGravar all use the index as that number,
    // so the order must not change.
    cxCmbModelo->addItems({QString(), QStringLiteral("A1"), QStringLiteral("A3")});
    form->addRow(QStringLiteral("Modelo:"), cxCmbModelo);
    auto* pfx = new QHBoxLayout;
    cxTxtArquivoPFX = campo("cxTxtArquivoPFX", "Arquivo PFX");
    tbuConsCert = new QPushButton(QStringLiteral("..."));
    pfx->addWidget(cxTxtArquivoPFX, 1);
    pfx->addWidget(tbuConsCert);
    form->addRow(QStringLiteral("Arquivo PFX :"), pfx);
    auto* serie = new QHBoxLayout;
    cxTxtNumeroSerie = campo("cxTxtNumeroSerie", "Número de Série");
    tbuNumeroSerie = new QPushButton(QStringLiteral("..."));
    serie->addWidget(cxTxtNumeroSerie, 1);
    serie->addWidget(tbuNumeroSerie);
    form->addRow(QStringLiteral("Número de Série :"), serie);
    cxTxtSenha = campo("cxTxtSenha", "Senha");
    cxTxtSenha->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Senha:"), cxTxtSenha);
    cxMaskInscricao = campo("cxMaskInscricao", "Número do CNPJ ou CPF do certificado");
    // Steers typing towards 14 or 11 digits, but 12 digits can still stand in the field as an
    // unfinished entry; fVerificarCampos makes the final check.
    cxMaskInscricao->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{14}|\\d{11}")), cxMaskInscricao));
    form->addRow(QStringLiteral("CNPJ/CPF:"), cxMaskInscricao);
    raiz->addLayout(form);

    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    BtnGravar = new QPushButton(QStringLiteral("Gravar"));
    baixo->addWidget(BtnCancelar);
    baixo->addWidget(BtnGravar);
    raiz->addLayout(baixo);
    // The search buttons as narrow as their text; the company's name and the
    // file's path whole.
    for (QPushButton* b : {tbuCodig_Empr, tbuConsCert, tbuNumeroSerie})
        b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->text()) + 4 * b->fontMetrics().averageCharWidth());
    for (QLineEdit* c : {cxMmCodig_Empr, cxTxtArquivoPFX})
        c->setMinimumWidth(kLarguraTextoLongo * c->fontMetrics().averageCharWidth());

    // Lets eventFilter see the Enter key pressed in the company code.
    cxTxtCodig_Empr->installEventFilter(this);
    // Connected only after the items were added: filling an empty combo box already changes its
    // index, and pModeloAlterado needs the PFX field and button, which are created later than the
    // combo.
    connect(cxCmbModelo, &QComboBox::currentIndexChanged, this, [this] { pModeloAlterado(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { pCancelar(); });
    connect(BtnGravar, &QPushButton::clicked, this, [this] { pGravar(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { pExcluir(); });
    connect(tbuCodig_Empr, &QPushButton::clicked, this, [this] {
        // Leaving the search without a choice gives no key, and the code typed before stays.
        if (const auto chave = TFrmConsuSocial::Consulta(QStringLiteral("TABGREMPR"))) {
            cxTxtCodig_Empr->setText(*chave);
            fVerificarEmpresa();
        }
    });
    connect(tbuNumeroSerie, &QPushButton::clicked, this, [this] {
        const QString serial = TFrmConsultaCertificados::fSelecionarCertificado(this);
        if (!serial.isEmpty())
            cxTxtNumeroSerie->setText(serial);
    });
    connect(tbuConsCert, &QPushButton::clicked, this, [this] {
        // The dialog opens in the folder of the path already in the field.
        const QString arquivo = QFileDialog::getOpenFileName(this, QString(), QFileInfo(cxTxtArquivoPFX->text()).path(),
                                                             QStringLiteral("PFX (*.pfx)"));
        if (!arquivo.isEmpty())
            cxTxtArquivoPFX->setText(arquivo);
    });
    // Must come last: it puts the screen in its initial state and touches nearly every widget
    // created above.
    pCancelar();
}

void TFrmCertificadoProcurador::pEditar(bool bEditando)
{
    // Set before pModeloAlterado runs, because that method reads it. The company code and the
    // certificate fields are never enabled together, so FEmpresa stays the company on display for
    // as long as the fields can be edited.
    FEditando = bEditando;
    cxTxtCodig_Empr->setEnabled(!bEditando);
    tbuCodig_Empr->setEnabled(!bEditando);
    for (QWidget* w : std::initializer_list<QWidget*>{cxCmbModelo, cxTxtNumeroSerie, tbuNumeroSerie, cxTxtSenha,
                                                     cxMaskInscricao, BtnCancelar, BtnGravar, BtnExcluir})
        w->setEnabled(bEditando);
    // The PFX field and its button are missing from the list above because they also depend on the
    // model. The explicit call is needed since the combo box signals only a change of index, not a
    // change of state.
    pModeloAlterado();
}

void TFrmCertificadoProcurador::pModeloAlterado()
{
    // Only A1 works from a file. Any other model, or leaving the edit state, wipes the path, so
    // going from A1 to A3 and back means choosing the file again, and an A3 chosen here is saved
    // without a path.
    const bool a1 = FEditando && cxCmbModelo->currentIndex() == 1;
    if (!a1)
        cxTxtArquivoPFX->clear();
    cxTxtArquivoPFX->setEnabled(a1);
    tbuConsCert->setEnabled(a1);
}

void TFrmCertificadoProcurador::pCancelar()
{
    for (QLineEdit* c : {cxTxtCodig_Empr, cxMmCodig_Empr, cxTxtArquivoPFX, cxTxtNumeroSerie, cxTxtSenha, cxMaskInscricao})
        c->clear();
    cxCmbModelo->setCurrentIndex(0);
    FTodasAsEmpresas = false;
    // Comes before the focus, because it enables the company code again and Qt gives no focus to a
    // disabled widget.
    pEditar(false);
    cxTxtCodig_Empr->setFocus();
}

bool TFrmCertificadoProcurador::fVerificarEmpresa()
{
    cxMmCodig_Empr->clear();
    // An empty code becomes 0 and is rewritten in the field in the same four-digit format as a
    // typed one.
    const int empresa = cxTxtCodig_Empr->text().trimmed().toInt();
    cxTxtCodig_Empr->setText(fFormatarNumero(empresa, 4));
    // Number 0 has no company record to verify, so it gets a fixed text and goes straight to
    // editing. Any other number must pass fVerificarEmpresaMatriz; a refusal leaves the screen
    // choosing, with FEmpresa unchanged.
    if (empresa == 0) {
        cxMmCodig_Empr->setText(QStringLiteral(" TODAS AS EMPRESAS"));
    } else {
        const TVerificacaoEmpresa v = fVerificarEmpresaMatriz(empresa, false);
        if (!v.valida) {
            plat::messages().warning(v.mensagem);
            cxTxtCodig_Empr->setFocus();
            return false;
        }
        cxMmCodig_Empr->setText(QStringLiteral(" ") + v.razao);
    }
    // Kept apart from the text field: pGravar and pExcluir write under this number.
    FEmpresa = empresa;
    pEditar(true);
    pCarregar(empresa);
    return true;
}

void TFrmCertificadoProcurador::pCarregar(int nEmpresa)
{
    const QString empresa = QString::number(nEmpresa);
    // With nothing stored the fields stay as pCancelar left them, blank, ready for a new entry.
    if (!FDao.fExisteRegistroParametro(empresa))
        return;
    rCertificados r;
    pLerParametrosCertificado(empresa, r);
    // The combo box has no item for 3 or above, so such a value, or a negative one, shows as the
    // blank model, which fVerificarCampos refuses until one is chosen. A change of index also runs
    // pModeloAlterado, which opens the PFX field for model 1.
    cxCmbModelo->setCurrentIndex(r.nTipoCertificado >= 0 && r.nTipoCertificado <= 2 ? r.nTipoCertificado : 0);
    cxTxtArquivoPFX->setText(r.cArquivoPFX);
    cxTxtNumeroSerie->setText(r.cNumeroSerie);
    // The counterpart of the protect call in pGravar. A password that cannot be opened comes back
    // empty, and the mandatory check then makes the user type it again.
    cxTxtSenha->setText(plat::SecretBox::revealSetting(r.cSenha, QStringLiteral("Senha do certificado do procurador")));
    cxMaskInscricao->setText(r.cNumeroInscricao);
}

bool TFrmCertificadoProcurador::fVerificarCampos()
{
    // Stops at the first problem, in the order of the fields, and leaves the certificate file for
    // last, since opening it needs the path, password and serial number already filled in.
    const int modelo = cxCmbModelo->currentIndex();
    // Returns false on every call, so each check can warn, move the focus and leave in one
    // statement.
    const auto falha = [](const QString& texto, QWidget* foco) {
        plat::messages().warning(texto);
        foco->setFocus();
        return false;
    };
    // An attorney's certificate is of no use without its model.
    if (modelo <= 0)
        return falha(QStringLiteral("Modelo obrigatório !"), cxCmbModelo);
    if (modelo == 1) {
        if (cxTxtArquivoPFX->text().trimmed().isEmpty())
            return falha(QStringLiteral("Arquivo PFX obrigatório !"), cxTxtArquivoPFX);
        if (!QFileInfo::exists(cxTxtArquivoPFX->text().trimmed()))
            return falha(QStringLiteral("Arquivo informado não existe !"), cxTxtArquivoPFX);
    }
    if (modelo > 0 && cxTxtNumeroSerie->text().trimmed().isEmpty())
        return falha(QStringLiteral("Número de série é obrigatório !"), cxTxtNumeroSerie);
    // Not trimmed, unlike the other fields: spaces may belong to the password, and it is tested
    // and saved exactly as typed.
    if (modelo > 0 && cxTxtSenha->text().isEmpty())
        return falha(QStringLiteral("Senha é obrigatória !"), cxTxtSenha);
    const QString inscricao = cxMaskInscricao->text().trimmed();
    if (inscricao.isEmpty())
        return falha(QStringLiteral("Inscrição é obrigatória !"), cxMaskInscricao);
    // The length picks the check: 14 digits go through the CNPJ rule and 11 through the CPF rule.
    // Any other length, such as 12, is refused without calling either.
    const bool inscricaoValida = inscricao.size() == 14 ? fValidarCNPJ(inscricao, true)
                                 : inscricao.size() == 11 ? fValidarCPF(inscricao, true)
                                                          : false;
    if (!inscricaoValida)
        return falha(QStringLiteral("CNPJ/CPF do certificado inválido ! Informe os 14 dígitos do CNPJ ou os 11 do CPF."),
                     cxMaskInscricao);
    if (modelo == 1) {
        // The file itself, opened with the typed password: its expiry and its serial number.
        auto componente = std::make_unique<esocial::TQzeSocial>();
        // A reference into componente, which must live until the last use of ssl below.
        dfe::TDFeSSL& ssl = componente->SSL();
        ssl.SetSSLCryptLib(dfe::cryOpenSSL);
        ssl.SetArquivoPFX(cxTxtArquivoPFX->text().trimmed());
        ssl.SetSenha(cxTxtSenha->text());
        try {
            // Library, path and password have to be set before this call, which opens the file
            // with them. Any exception is reported as one problem of file and password, with the
            // focus on the password.
            ssl.CarregarCertificado();
        } catch (const std::exception&) {
            return falha(QStringLiteral("Não foi possível abrir o arquivo PFX com a senha informada !"), cxTxtSenha);
        }
        // Compared with the program's clock, the same source of the current time used elsewhere,
        // and not with the system's directly.
        if (ssl.CertDataVenc().toDateTime() < plat::Clock::now())
            return falha(QStringLiteral("Certificado com validade vencida !"), cxTxtArquivoPFX);
        // The typed number is normalized first, so that a difference of notation alone does not
        // count as a different certificate.
        if (ssl.CertNumeroSerie() != dfe::TDFeSSL::NormalizarNumeroSerie(cxTxtNumeroSerie->text()))
            return falha(QStringLiteral("Número de série digitado é diferente do número de série do arquivo PFX !"),
                         cxTxtNumeroSerie);
    }
    return true;
}

bool TFrmCertificadoProcurador::pGravar()
{
    // Outside the edit state there is no verified company in FEmpresa to save under, so nothing is
    // written.
    if (!FEditando || !fVerificarCampos())
        return false;
    // The answer decides only whether other companies are switched to the attorney. A no still
    // saves the parameters and leaves TabGrEmp2 alone here.
    FTodasAsEmpresas = plat::messages().confirm(
        QStringLiteral("Deseja alterar o \"Modelo\" do certificado para \"Procurador\" para TODAS as empresas ?"),
        QStringLiteral("Confirmação"));
    const QString empresa = QString::number(FEmpresa);
    const QString cert = QStringLiteral("CERT");
    // The codes are fixed positions: 00 model, 01 file, 02 serial number, 03 password, 04
    // inscription. The lower limit of 0 covers a combo box without a selection, whose index is -1.
    pGravarParametro(cert, QStringLiteral("00"), QString::number(std::max(cxCmbModelo->currentIndex(), 0)), empresa);
    pGravarParametro(cert, QStringLiteral("01"), cxTxtArquivoPFX->text().trimmed(), empresa);
    pGravarParametro(cert, QStringLiteral("02"), cxTxtNumeroSerie->text().trimmed(), empresa);
    // Protected before it leaves the screen, so the parameter table does not receive the typed
    // text.
    pGravarParametro(cert, QStringLiteral("03"), plat::SecretBox::protect(cxTxtSenha->text()), empresa);
    pGravarParametro(cert, QStringLiteral("04"), cxMaskInscricao->text().trimmed(), empresa);
    // On failure the screen stays in the edit state with its fields filled, so the user can save
    // again; only success goes back to choosing a company.
    if (FTodasAsEmpresas
        && !FDao.AlterarModeloCertificadoTodasEmpresas(static_cast<int>(TTipoCertificado::Procurador))) {
        plat::messages().error(QStringLiteral("Erro ao alterar certificado para todas as empresas!"));
        return false;
    }
    plat::messages().information(QStringLiteral("Dados gravados com sucesso !"));
    pCancelar();
    return true;
}

void TFrmCertificadoProcurador::pExcluir()
{
    if (!FEditando || !plat::messages().confirm(QStringLiteral("Tem certeza que deseja excluir esta empresa ?"),
                                                 QStringLiteral("Confirmação")))
        return;
    // Removes the "CERT" parameters kept under this number. The company's own record and its model
    // in TabGrEmp2 are not touched.
    FDao.fExcluirParametro(QString::number(FEmpresa));
    pCancelar();
}

bool TFrmCertificadoProcurador::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxTxtCodig_Empr && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        // Qt reports the main Enter key and the keypad's as different keys. Returning true ends
        // the event here, so the key only confirms the company and goes no further.
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            fVerificarEmpresa();
            return true;
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
