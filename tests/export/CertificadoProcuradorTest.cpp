// "Certificado do procurador", offscreen: the checks of "Gravar" as a table,
// the A1 file checked with the typed password (expiry, serial number), the
// all-companies question (No leaves TabGrEmp2 untouched, Yes changes only
// companies without a model), every company as company 0, deletion, and the
// password never in clear.
#include "ExportDb.h"
#include "dfe/TestKit.h"
#include "dfe/providers/RegistroProvedores.h"
#include "export/certificates/FrmCertificadoProcurador.h"
#include "foundation/routines/EsocialRoutines.h"
#include "platform/Clock.h"
#include "platform/SecretBox.h"

#include <QComboBox>
#include <QLineEdit>

using exporttest::ExportDb;

namespace {

// Gives each company's model in one string so that a single comparison covers the whole table, for
// example "1:1,2:3,3:3". The ordered subselect is there because List sets no order of its own.
// Coalesce keeps a company with a null model in the result: concatenating null gives null, and the
// aggregate would skip that row.
QString modelos(ExportDb& base)
{
    return base.scalar("Select List(Codig_Emp2 || ':' || Coalesce(Modct_Emp2, 'nulo'), ',') From "
                       "(Select * From TabGrEmp2 Order By Codig_Emp2)");
}

// Writes straight into the form's widgets. Callers run fVerificarEmpresa first, because it loads
// the company's stored values into these same widgets. modelo is the combo index, and the tests
// read the same number back as nTipoCertificado: 1 is A1, 2 is A3.
void preencher(TFrmCertificadoProcurador& t, int modelo, const QString& pfx, const QString& serie, const QString& senha,
               const QString& inscricao)
{
    t.cxCmbModelo->setCurrentIndex(modelo);
    t.cxTxtArquivoPFX->setText(pfx);
    t.cxTxtNumeroSerie->setText(serie);
    t.cxTxtSenha->setText(senha);
    t.cxMaskInscricao->setText(inscricao);
}

}  // namespace

TEST(CertificadoProcurador, ChecksOfSaving)
{
    ExportDb base;
    plat::Clock::reset();  // the expiry is checked against today
    dfe::RegistrarProvedoresOpenSSL();
    const QString pfx = dfetest::pki().file(QStringLiteral("client.p12"));
    const QString serie = dfetest::pki().serial(QStringLiteral("client"));
    const QString senha = dfetest::pfxPassword();
    // Each row expects exactly one warning, even where more than one field is blank: the first row
    // lacks model, file and password, yet only the model is reported. The inscription rows differ
    // in what they break: 11222333000181 has correct check digits and ...182 does not, while
    // 11111111111 satisfies the CPF check-digit sums and has to be refused for its repeated digit.
    const struct Caso {
        const char* nome;
        int modelo;
        QString pfx, serie, senha, inscricao;
        QString aviso;
    } casos[] = {
        {"no model with a serial", 0, {}, serie, {}, "11222333000181", "Modelo obrigatório !"},
        {"A1 without file", 1, {}, serie, senha, "11222333000181", "Arquivo PFX obrigatório !"},
        {"A1 with a missing file", 1, "/nao/existe.pfx", serie, senha, "11222333000181", "Arquivo informado não existe !"},
        {"A3 without serial", 2, {}, {}, "1234", "11222333000181", "Número de série é obrigatório !"},
        {"A3 without password", 2, {}, "8A3A3A01", {}, "11222333000181", "Senha é obrigatória !"},
        {"no inscription", 2, {}, "8A3A3A01", "1234", {}, "Inscrição é obrigatória !"},
        {"nothing but an inscription", 0, {}, {}, {}, "11222333000181", "Modelo obrigatório !"},
        {"an inscription of three digits", 2, {}, "8A3A3A01", "1234", "123",
         "CNPJ/CPF do certificado inválido ! Informe os 14 dígitos do CNPJ ou os 11 do CPF."},
        {"a CNPJ with a wrong check digit", 2, {}, "8A3A3A01", "1234", "11222333000182",
         "CNPJ/CPF do certificado inválido ! Informe os 14 dígitos do CNPJ ou os 11 do CPF."},
        {"a CPF of one digit repeated", 2, {}, "8A3A3A01", "1234", "11111111111",
         "CNPJ/CPF do certificado inválido ! Informe os 14 dígitos do CNPJ ou os 11 do CPF."},
        {"A1 file of another serial", 1, pfx, "0A1B2C", senha, "11222333000181",
         "Número de série digitado é diferente do número de série do arquivo PFX !"},
        {"A1 file of an expired certificate", 1, dfetest::pki().file(QStringLiteral("expired.p12")),
         dfetest::pki().serial(QStringLiteral("expired")), senha, "11222333000181", "Certificado com validade vencida !"},
        {"A1 with a wrong password", 1, pfx, serie, "errada", "11222333000181",
         "Não foi possível abrir o arquivo PFX com a senha informada !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new form for each case, so no field or editing state is carried over from the case
        // before.
        TFrmCertificadoProcurador tela;
        tela.cxTxtCodig_Empr->setText(QStringLiteral("1"));
        ASSERT_TRUE(tela.fVerificarEmpresa());
        preencher(tela, c.modelo, c.pfx, c.serie, c.senha, c.inscricao);
        // Cleared after the company is loaded, so that the list compared below holds only what
        // pGravar reported.
        base.mensagens().clear();
        EXPECT_FALSE(tela.pGravar());
        EXPECT_EQ(base.mensagens().texts(), QStringList{c.aviso});
        // A refused save leaves the form in editing, with the entry still open to correction.
        EXPECT_TRUE(tela.Editando());
        // Counts the rows of all companies, so it also shows that the next case starts with no
        // stored settings.
        EXPECT_EQ(base.count("Select Count(*) From TabEsParg Where Modul_Parg = 'CERT'"), 0);
    }
}

TEST(CertificadoProcurador, SavingForOneOrAllCompanies)
{
    ExportDb base;
    dfe::RegistrarProvedoresOpenSSL();
    const QString pfx = dfetest::pki().file(QStringLiteral("client.p12"));
    const QString serie = dfetest::pki().serial(QStringLiteral("client"));
    const QString senha = dfetest::pfxPassword();
    // Companies 2 and 3 are the two kinds of company without a model: 2 holds model 0, and 3 is
    // inserted with no value for the column.
    base.exec({QStringLiteral("Update TabGrEmp2 Set Modct_Emp2 = 0 Where Codig_Emp2 = 2"),
               QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr, Matri_Empr) Values (3, 'TERCEIRA', 0, 3)"),
               QStringLiteral("Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (3, 'S')")});
    const QString antes = modelos(base);

    // A1 for company 1, No to all companies: the settings only.
    TFrmCertificadoProcurador tela;
    tela.cxTxtCodig_Empr->setText(QStringLiteral("1"));
    ASSERT_TRUE(tela.fVerificarEmpresa());
    EXPECT_EQ(tela.cxTxtSenha->echoMode(), QLineEdit::Password);
    // The serial goes in as lower case: the comparison with the serial read from the PFX must not
    // depend on letter case.
    preencher(tela, 1, pfx, serie.toLower(), senha, QStringLiteral("11222333000181"));
    // The answer has to be queued before pGravar, which asks the question while it runs. False
    // stands for No.
    base.mensagens().queueAnswer(false);
    ASSERT_TRUE(tela.pGravar()) << base.mensagens().texts().join(u'\n').toStdString();
    EXPECT_EQ(modelos(base), antes) << "No leaves the companies' models alone";
    rCertificados lido;
    pLerParametrosCertificado(QStringLiteral("1"), lido);
    EXPECT_EQ(lido.nTipoCertificado, 1);
    EXPECT_EQ(lido.cArquivoPFX, pfx);
    EXPECT_EQ(lido.cNumeroInscricao, "11222333000181");
    // pLerParametrosCertificado hands the password back still protected, so the typed text can
    // only be compared after reveal.
    EXPECT_TRUE(plat::SecretBox::isProtected(lido.cSenha));
    EXPECT_EQ(plat::SecretBox::reveal(lido.cSenha), senha);
    EXPECT_FALSE(tela.Editando());
    // After a successful save the typed password does not stay in the widget.
    EXPECT_TRUE(tela.cxTxtSenha->text().isEmpty());

    // Loading shows the stored values, the password masked.
    tela.cxTxtCodig_Empr->setText(QStringLiteral("1"));
    ASSERT_TRUE(tela.fVerificarEmpresa());
    EXPECT_EQ(tela.cxCmbModelo->currentText(), "A1");
    EXPECT_EQ(tela.cxTxtArquivoPFX->text(), pfx);
    EXPECT_EQ(tela.cxTxtSenha->echoMode(), QLineEdit::Password);
    tela.pCancelar();

    // Every company (blank), A3, Yes: companies without a model become attorney's.
    tela.cxTxtCodig_Empr->setText(QString());
    ASSERT_TRUE(tela.fVerificarEmpresa());
    EXPECT_EQ(tela.cxMmCodig_Empr->text(), " TODAS AS EMPRESAS");
    preencher(tela, 2, {}, QStringLiteral("8A3A3A01"), QStringLiteral("4321"), QStringLiteral("19057364875"));
    base.mensagens().clear();
    base.mensagens().queueAnswer(true);
    ASSERT_TRUE(tela.pGravar());
    EXPECT_EQ(base.mensagens().texts(),
              (QStringList{"Deseja alterar o \"Modelo\" do certificado para \"Procurador\" para TODAS as empresas ?",
                           "Dados gravados com sucesso !"}));
    // Company 1 already had model 1 and keeps it, while 2 and 3 receive 3. That 3 is the
    // attorney's model of a company; the 2 chosen on the form is the kind of certificate and goes
    // only to the parameters.
    EXPECT_EQ(modelos(base), "1:1,2:3,3:3");
    rCertificados todas;
    pLerParametrosCertificado(QStringLiteral("0"), todas);
    EXPECT_EQ(todas.nTipoCertificado, 2);
    EXPECT_EQ(todas.cNumeroSerie, "8A3A3A01");

    // Deleting company 1's settings.
    tela.cxTxtCodig_Empr->setText(QStringLiteral("1"));
    ASSERT_TRUE(tela.fVerificarEmpresa());
    base.mensagens().queueAnswer(true);
    tela.pExcluir();
    EXPECT_EQ(base.count("Select Count(*) From TabEsParg Where Modul_Parg = 'CERT' And Empre_Parg = '1'"), 0);
    // Deleting one company's settings must leave alone the rows of company 0, saved just before.
    EXPECT_GT(base.count("Select Count(*) From TabEsParg Where Modul_Parg = 'CERT' And Empre_Parg = '0'"), 0);

    // The passwords appear in no message.
    for (const QString& t : base.mensagens().texts()) {
        EXPECT_FALSE(t.contains(senha));
        EXPECT_FALSE(t.contains(QStringLiteral("4321")));
    }
}

TEST(CertificadoProcurador, ARefusedWriteIsUndoneSilentlyAndTheScreenSaysSo)
{
    ExportDb base;
    // Company 2 has no model, and the database refuses the attorney's model for it.
    base.exec({QStringLiteral("Update TabGrEmp2 Set Modct_Emp2 = 0 Where Codig_Emp2 = 2"),
               QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Estab_Empr, Matri_Empr) Values (3, 'TERCEIRA', 0, 3)"),
               QStringLiteral("Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2) Values (3, 'S')"),
               QStringLiteral("Alter Table TabGrEmp2 Add Constraint Ck_Teste_Modct Check (Codig_Emp2 <> 2 Or Modct_Emp2 <> 3)")});
    const QString antes = modelos(base);
    const TCertificadoProcuradorDao dao;
    // The refusal by the database comes back as a false result, not as an exception.
    EXPECT_FALSE(dao.AlterarModeloCertificadoTodasEmpresas(3));
    // Company 3 was changed by the same statement: undone with it.
    EXPECT_EQ(modelos(base), antes);
    // The data object shows no message of its own when a write fails; its caller learns of it from
    // the result.
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(u'\n').toStdString();
    // The next write of the same object works.
    base.exec(QStringLiteral("Insert Into TabEsParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) Values ('CERT', '01', 3, '1')"));
    // Uses the same object as the failed update, on a row inserted just above, so the zero count
    // below comes from this deletion.
    EXPECT_TRUE(dao.fExcluirParametro(QStringLiteral("3")));
    EXPECT_EQ(base.count("Select Count(*) From TabEsParg Where Modul_Parg = 'CERT' And Empre_Parg = 3"), 0);
}
