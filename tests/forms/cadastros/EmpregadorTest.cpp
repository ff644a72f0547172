// The employer screen driven by keys on the demo database: loading company 1,
// the checks with their messages and pages, what the lists, telephones,
// entities and password store, the registry's S-1000 and S-1005, the warnings
// after a save and correction mode.
#include "CadastroTeste.h"

#include "forms/cadastros/empregador/FrmTabEmpregador.h"
#include "foundation/routines/EsocialRoutines.h"
#include "panel/dialogs/FrmPCOperacao.h"
#include "panel/registry/PCPainelControle.h"
#include "panel/registry/PCTabelasControllerFactory.h"
#include "panel/rules/PCRegraTabela.h"
#include "platform/SecretBox.h"

#include <QListWidget>
#include <QTabWidget>
#include <QTimer>

using cadastrotest::TAviso;

namespace {

// The screen's class name serves both ways: abrir() opens the screen by it, and the correction
// test expects classeTela(1006) to answer the same text.
const QString empregador = QStringLiteral("TFrmTabEmpregador");

// Tests change the screen through its widgets and then read the tables directly, so a value is
// checked as stored and not as displayed. linhaEmpresa() is the snapshot taken before and after an
// action, coluna2() reads a single value, and aba() tells which page the screen ended on.
class Empregador : public cadastrotest::Cadastro {
protected:
    // Opens the screen, types the code and leaves the field with Enter, which loads the company.
    // The ASSERT returns from this helper alone, so after a failed load the calling test still
    // runs its next line; the message texts are printed to tell why the load was refused.
    void carregar(int codigo = 1)
    {
        abrir(empregador);
        digitar("cxTxtCodig_Empr", QString::number(codigo));
        enter("cxTxtCodig_Empr");
        ASSERT_TRUE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    }
    // The company's columns that the screen edits, NULLs marked.
    QString linhaEmpresa(int codigo = 1)
    {
        // Column name stems: "SIAFI" is read as SIAFI_Emp2. A column that the screen starts to
        // edit belongs here, or the "nothing changed" checks will not notice it. The password
        // PASCT is not listed because it is protected anew at each save, so its stored text may
        // differ while the password is the same.
        static const char* complemento[] = {
            "SIAFI", "DARFP", "CLTRI", "CONST", "COOPE", "CAEPF", "TPCAE", "SITPJ", "SITPF", "REGIS", "RGETT", "MODCT",
            "PFXCT", "CERTI", "NOMCT", "EMACT", "CPFCT", "FIXCT", "CELCT", "ISORG", "ISCER", "ISEMI", "ISVCT",
            "ISPRO", "ISDPR", "ISDDU", "ISNDU", "NOMEF", "MUNEF", "CNPEF", "RPPEF", "PSUEF", "VSUEF", "REGPT", "CONAP",
            "PROAP", "INTAP", "ENTED", "PATRO", "CONDF", "PRODF"};
        QStringList v;
        for (const char* c : {"RAZAO", "NOCPF", "NOCGC", "NONAT", "CDATI"})
            v << base.scalar(QStringLiteral("Select %1_Empr From TabGrEmpr Where Codig_Empr = %2").arg(c).arg(codigo));
        // These values carry their column's name, so a failed comparison shows which one differs
        // among the many. Both places are filled by one arg() call, so a stored value that happens
        // to contain "%2" is not taken for a place marker.
        for (const char* c : complemento)
            v << QStringLiteral("%1=%2").arg(c, base.scalar(QStringLiteral("Select %1_Emp2 From TabGrEmp2 Where Codig_Emp2 = %2")
                                                                 .arg(c)
                                                                 .arg(codigo)));
        // These two are kept per month, so the month is part of the condition; 201811 is also the
        // month in which the registry tests expect their alteration.
        for (const char* c : {"PESAT", "PCFAP"})
            v << base.scalar(QStringLiteral("Select %1_Empr From TabFiEmpr Where Codig_Empr = %2 And Compe_Empr = '201811'")
                                 .arg(c)
                                 .arg(codigo));
        return v.join(u'|');
    }
    // The text goes into the Select as it is, so an expression works as well as a column name:
    // coluna2("Coalesce(ENTED_EMP2, '')") is used below. The row read is company 1's.
    QString coluna2(const char* coluna)
    {
        return base.scalar(QStringLiteral("Select %1 From TabGrEmp2 Where Codig_Emp2 = 1").arg(QLatin1String(coluna)));
    }
    // Counted from 0: the tests use pages 0, 1 and 2.
    int aba() const { return tela->PagControle->currentIndex(); }
};

}  // namespace

// Does the steps of carregar() by hand, because the title is checked before a company is loaded.
// It then goes through the three ways the record changes: Enter in the code, "Cancelar", and the
// lookup.
TEST_F(Empregador, LoadsTheDemoEmployerAndIdlesOnCancelar)
{
    abrir(empregador);
    EXPECT_EQ(tela->windowTitle(), "Empresas");
    digitar("cxTxtCodig_Empr", "1");
    enter("cxTxtCodig_Empr");
    // The code is padded to four digits when it is accepted: "1" becomes "0001".
    EXPECT_EQ(texto("cxTxtCodig_Empr"), "0001");
    EXPECT_EQ(texto("cxTxtRazao_Empr"), "METALÚRGICA HORIZONTE LTDA");
    EXPECT_EQ(texto("cxTxtNocgc_Empr"), "27.865.757/0001-02");
    EXPECT_EQ(texto("cxTxtCdAti_Empr"), "2599-3/99");
    // "Desoneração :" 0 shows " Não Utilizado".
    EXPECT_EQ(texto("cxTxtDarfp_Emp2"), "00000000");
    EXPECT_EQ(campo<QPlainTextEdit>("cxMmDarfp_Emp2")->toPlainText(), " Não Utilizado");
    // Area code and number are two fields on the screen but one column, FIXCT_EMP2, with the area
    // code first.
    EXPECT_EQ(texto("cxTxtFi1ct_Emp2"), "31");
    EXPECT_EQ(texto("cxTxtFi2ct_Emp2"), "33765500");
    EXPECT_EQ(texto("cxTxtCe2ct_Emp2"), "988776655");
    EXPECT_EQ(texto("cxCmbClTri_Emp2").left(2), "99");
    EXPECT_EQ(texto("cxCmbIntap_Emp2"), "Não utiliza ou não contrata aprendiz");
    // The entity field opens with the item at position 2 of the list above; the company loads with
    // another item, so the field starts disabled.
    EXPECT_FALSE(campo("cxTxtEnted_Emp2")->isEnabled());
    EXPECT_EQ(campo<QLineEdit>("cxTxtPasct_Emp2")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(focado(), "cxTxtRazao_Empr");
    // Enter in the name goes to the first page's CPF.
    enter("cxTxtRazao_Empr");
    EXPECT_EQ(focado(), "cxTxtNocpf_Empr");
    EXPECT_TRUE(base.mensagens().entries().isEmpty()) << base.mensagens().texts().join(" / ").toStdString();

    // Leaves the first page on purpose, so that finding page 0 after "Cancelar" proves that the
    // button went back to it.
    tela->PagControle->setCurrentIndex(2);
    tela->dxBarLbCancelar->click();
    EXPECT_FALSE(tela->emEdicao());
    EXPECT_EQ(texto("cxTxtRazao_Empr"), "");
    EXPECT_EQ(aba(), 0);
    EXPECT_EQ(focado(), "cxTxtCodig_Empr");

    // The key that the replaced lookup hands back. The company loads from it without an Enter in
    // the code field, and consultas shows which table was asked for.
    chaveConsulta = QStringLiteral("0002");
    tela->dxBarConsultar->click();
    EXPECT_EQ(consultas, QStringList{"TABGREMPR"});
    EXPECT_EQ(texto("cxTxtRazao_Empr"), "METALÚRGICA HORIZONTE LTDA - FILIAL CONTAGEM");
    EXPECT_EQ(focado(), "cxTxtRazao_Empr");
}

TEST_F(Empregador, BadInputShowsTheMessageOnItsPageAndChangesNothing)
{
    // One refused value per case. The page is where the field lives and where the refusal must
    // lead; limpo tells the two FAP cases, whose field is emptied, from the others, which keep the
    // typed text for correction.
    struct Caso {
        const char* nome;
        const char* campo;
        const char* valor;
        const char* mensagem;
        int aba;
        bool limpo;  // the field is emptied
    } casos[] = {
        {"CPF", "cxTxtNocpf_Empr", "12345678901", "C.P.F não é válido !", 0, false},
        {"CNPJ", "cxTxtNocgc_Empr", "27865757000103", "C.N.P.J. não é válido !", 0, false},
        {"contact's CPF", "cxTxtCpfct_Emp2", "11111111112", "Informe um CPF válido para o Contato Responsável !", 1, false},
        {"entity's CNPJ", "cxTxtCnpef_Emp2", "11111111111112", "Informe um CNPJ válido para o Ente Federativo !", 1, false},
        {"municipality", "cxTxtMunef_Emp2", "9999999", "Município não cadastrado !", 1, false},
        {"FAP below", "cxTxtPcfap_Empr", "0,4999", "FAP deve ser entre 0,50 e 2,00!", 2, true},
        {"FAP above", "cxTxtPcfap_Empr", "2,0001", "FAP deve ser entre 0,50 e 2,00!", 2, true},
        {"process", "cxTxtProap_Emp2", "123", "Número do Processo não cadastrado !", 2, false},
    };
    // Taken once for all cases: none of them may write, so the same snapshot must still match
    // after the last one.
    const QString antes = linhaEmpresa();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case loads the company again, so a bad value left by the previous case cannot raise
        // a second message.
        carregar();
        base.mensagens().clear();
        const QString nome = QString::fromUtf8(c.campo);
        digitar(nome, QString::fromUtf8(c.valor));
        // Moves to a page other than the field's: page 2 for a field on page 0, page 0 for the
        // rest. Without this the page check below would pass even if the refusal did not turn the
        // page.
        tela->PagControle->setCurrentIndex(c.aba == 0 ? 2 : 0);
        tela->dxBarLbGravar->click();
        // The whole list is compared, so a message shown twice, or a second one from another
        // check, fails too.
        EXPECT_EQ(base.mensagens().texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(aba(), c.aba);
        EXPECT_EQ(focado(), nome);
        EXPECT_EQ(texto(nome).isEmpty(), c.limpo);
        EXPECT_TRUE(tela->emEdicao());
        EXPECT_EQ(linhaEmpresa(), antes);
        // Warnings follow a completed save, so an empty list is one more sign that the save
        // stopped at the check.
        EXPECT_TRUE(avisos.empty());
    }
    // FAP at the limits, and a company's own CNPJ, pass.
    for (const char* fap : {"0,50", "2,00"}) {
        // With 0,4999 and 2,0001 refused above, accepting 0,50 and 2,00 shows that both limits
        // belong to the range.
        carregar();
        base.mensagens().clear();
        digitar("cxTxtPcfap_Empr", QString::fromLatin1(fap));
        enter("cxTxtPcfap_Empr");
        EXPECT_TRUE(base.mensagens().entries().isEmpty()) << fap;
    }
}

TEST_F(Empregador, AnotherCompanysCnpjIsRefusedOnlyWhenThePayrollSaysSo)
{
    const QString filial = QStringLiteral("27865757000285");  // company 2's
    // An empty message list marks a case that must pass. The same CNPJ, company 2's, is refused
    // with parameter "2" and accepted with "1", so the parameter alone makes the difference.
    struct Caso {
        const char* nome;
        const char* parametro;  // payroll parameter EMPR 01
        QString cnpj;
        QStringList mensagens;
    } casos[] = {
        {"one CNPJ per company: another company's is refused", "2", filial,
         {QStringLiteral("Já existe uma empresa com esse C.N.P.J. !")}},
        {"one CNPJ per company: the company's own passes", "2", QStringLiteral("27865757000102"), {}},
        {"companies may share a CNPJ", "1", filial, {}},
    };
    const QString antes = linhaEmpresa();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Matching names the three key columns, so each round replaces the value of the same row
        // instead of adding one. It runs before the screen is opened, so the new value is in place
        // from the start.
        base.exec(QStringLiteral("Update Or Insert Into TabFpParg (Modul_Parg, Codig_Parg, Empre_Parg, Valor_Parg) "
                                 "Values ('EMPR', '01', 0, '%1') Matching (Modul_Parg, Codig_Parg, Empre_Parg)")
                      .arg(QLatin1String(c.parametro)));
        carregar();
        base.mensagens().clear();
        // Enter in the field checks it.
        digitar("cxTxtNocgc_Empr", c.cnpj);
        enter("cxTxtNocgc_Empr");
        EXPECT_EQ(base.mensagens().texts(), c.mensagens);
        // An accepted CNPJ is cancelled and not saved. Saving it would give company 1 the CNPJ of
        // company 2 and make the snapshot in antes useless for later cases.
        if (c.mensagens.isEmpty()) {
            tela->dxBarLbCancelar->click();
            continue;
        }
        // "Gravar" from another page shows the field on its page and writes nothing.
        base.mensagens().clear();
        // The field is on page 0, so "Gravar" is pressed from page 2 to make the return visible.
        tela->PagControle->setCurrentIndex(2);
        tela->dxBarLbGravar->click();
        EXPECT_EQ(base.mensagens().texts(), c.mensagens);
        EXPECT_EQ(aba(), 0);
        EXPECT_EQ(focado(), "cxTxtNocgc_Empr");
        EXPECT_TRUE(tela->emEdicao());
        EXPECT_EQ(linhaEmpresa(), antes);
        EXPECT_TRUE(avisos.empty());
        tela->dxBarLbCancelar->click();
    }
}

TEST_F(Empregador, SaveRoundTripAndWhatTheFieldsStore)
{
    // Load and save without a change keeps every column (twice: the second
    // save changes nothing the first did not).
    carregar();
    tela->dxBarLbGravar->click();
    ASSERT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    // The snapshot comes after the first save, not before it, so what that save may normalise does
    // not count as a change; the second save is then held to it exactly.
    const QString salvo = linhaEmpresa();
    carregar();
    tela->dxBarLbGravar->click();
    EXPECT_EQ(linhaEmpresa(), salvo);
    // One entry for each of the two saves, both for event 1000 and company 1. The unchanged second
    // save is followed by the analysis as well.
    EXPECT_EQ(avisos, (std::vector<TAviso>{{1000, 1, 0, 0}, {1000, 1, 0, 0}}));

    // Blank lists are NULL, but "Cl Tributária :" stores 0 ("Poder do Subteto :"
    // has no code 0: its blank item stays NULL, so that an unchanged save changes nothing).
    carregar();
    for (const char* combo : {"cxCmbClTri_Emp2", "cxCmbConst_Emp2", "cxCmbCoope_Emp2", "cxCmbSitPj_Emp2", "cxCmbSitPf_Emp2",
                              "cxCmbRegis_Emp2", "cxCmbPsuef_Emp2", "cxCmbRegpt_Emp2", "cxCmbConap_Emp2", "cxCmbPatro_Emp2",
                              "cxCmbCondf_Emp2"})
        campo<QComboBox>(QString::fromLatin1(combo))->setCurrentIndex(0);
    // Area code "1234" keeps "12".
    digitar("cxTxtFi1ct_Emp2", "1234");
    // Drops the messages of the earlier saves, so that the count of one below speaks of this save.
    base.mensagens().clear();
    tela->dxBarLbGravar->click();
    ASSERT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    // The analyser's warnings after the save name what the event now lacks.
    ASSERT_EQ(base.mensagens().entries().size(), 1);
    // A warning does not hold the save back: the screen has already left edition when it is shown.
    EXPECT_EQ(base.mensagens().entries()[0].kind, plat::MessageKind::Warning);
    EXPECT_TRUE(base.mensagens().lastText().startsWith(
        QStringLiteral("AVISOS PARA EXPORTAÇÃO NO ESOCIAL DO EVENTO S-1000: \r\r[")))
        << base.mensagens().lastText().toStdString();
    EXPECT_TRUE(base.mensagens().lastText().contains(QStringLiteral("\r*Preencher Cooperativa")));
    // NULL reads as -9, which keeps it apart from a stored 0. The Coalesce is needed on each
    // column, because joining a NULL with || would turn the whole text into NULL. Expected are 0
    // for CLTRI, -9 for PSUEF, then -9 for each of the nine others.
    EXPECT_EQ(base.scalar("Select Coalesce(Cltri_Emp2, -9) || '/' || Coalesce(Psuef_Emp2, -9) || '/' || "
                          "Coalesce(Const_Emp2, -9) || Coalesce(Coope_Emp2, -9) || Coalesce(Sitpj_Emp2, -9) || "
                          "Coalesce(Sitpf_Emp2, -9) || Coalesce(Regis_Emp2, -9) || Coalesce(Regpt_Emp2, -9) || "
                          "Coalesce(Conap_Emp2, -9) || Coalesce(Patro_Emp2, -9) || Coalesce(Condf_Emp2, -9) "
                          "From TabGrEmp2 Where Codig_Emp2 = 1"),
              "0/-9/-9-9-9-9-9-9-9-9-9");
    // "1234" is cut to "12" and joined to the number that was loaded, 33765500, giving
    // "1233765500".
    EXPECT_EQ(coluna2("FIXCT_EMP2"), "1233765500");

    // The same entity CNPJ typed twice is listed once; leaving the entity item empties the list.
    carregar();
    // Position 2 is stored as "S" and position 1 as "N", as the checks after the saves show.
    campo<QComboBox>("cxCmbIntap_Emp2")->setCurrentIndex(2);
    ASSERT_TRUE(campo("cxTxtEnted_Emp2")->isEnabled());
    for (int i = 0; i < 2; ++i) {
        digitar("cxTxtEnted_Emp2", "27865757000102");
        enter("cxTxtEnted_Emp2");
    }
    EXPECT_EQ(campo<QListWidget>("cxLstEnted_Emp2")->count(), 1);
    // After an entry the focus goes back to the list of items, not to the entity field, so a
    // second entity needs the field to be entered again.
    EXPECT_EQ(focado(), "cxCmbIntap_Emp2");
    // One typed and not yet added is added by the save's check.
    digitar("cxTxtEnted_Emp2", "27865757000285");
    tela->dxBarLbGravar->click();
    EXPECT_EQ(coluna2("INTAP_EMP2"), "S");
    // Entities are stored as bare digits, joined by semicolons in the order they were added; the
    // mask is put on when they are listed, as in "27.865.757/0002-85".
    EXPECT_EQ(coluna2("ENTED_EMP2"), "27865757000102;27865757000285");
    carregar();
    EXPECT_EQ(campo<QListWidget>("cxLstEnted_Emp2")->count(), 2);
    EXPECT_EQ(campo<QListWidget>("cxLstEnted_Emp2")->item(1)->text(), "27.865.757/0002-85");
    campo<QComboBox>("cxCmbIntap_Emp2")->setCurrentIndex(1);
    EXPECT_EQ(campo<QListWidget>("cxLstEnted_Emp2")->count(), 0);
    tela->dxBarLbGravar->click();
    // Coalesce lets NULL and an empty text both pass: what matters is that no entity is left.
    EXPECT_EQ(coluna2("Coalesce(ENTED_EMP2, '')"), "");
    EXPECT_EQ(coluna2("INTAP_EMP2"), "N");
}

TEST_F(Empregador, PasswordIsStoredProtectedAndTheCertificateListSetsTheSerial)
{
    // Stores the password in clear, so the test covers a row not yet protected: the screen must
    // show it as it is, and the next save must protect it.
    base.exec(QStringLiteral("Update TabGrEmp2 Set Pasct_Emp2 = 'antiga', Certi_Emp2 = 'ABC123' Where Codig_Emp2 = 1"));
    int chamadas = 0;
    // Replaces the certificate chooser and keeps the former one. The lambda refers to the local
    // chamadas, so it must be taken out before this test ends, or a later click would write to a
    // variable that is gone.
    const TSelecaoCertificado anterior = pInstalarSelecaoCertificado([&]() -> std::optional<QString> {
        ++chamadas;
        // An optional that holds an empty text, not an empty optional. The screen takes it as the
        // new serial, and "ABC123" is cleared.
        return QString();  // closed without a choice
    });
    carregar();
    EXPECT_EQ(texto("cxTxtPasct_Emp2"), "antiga");
    EXPECT_EQ(texto("cxTxtCerti_Emp2"), "ABC123");
    campo<QAbstractButton>("cxButCerti_Emp2")->click();
    EXPECT_EQ(chamadas, 1);
    EXPECT_EQ(texto("cxTxtCerti_Emp2"), "");
    tela->dxBarLbGravar->click();
    // Put back before the checks, so that no failing check can leave the replacement installed.
    pInstalarSelecaoCertificado(anterior);
    const QString senha = coluna2("PASCT_EMP2");
    EXPECT_TRUE(plat::SecretBox::isProtected(senha)) << senha.toStdString();
    // Being protected is not enough: the stored text must also give back the same password.
    EXPECT_EQ(plat::SecretBox::reveal(senha), "antiga");
    // An empty text would not become "<vazio>" here, so this asks for a real NULL.
    EXPECT_EQ(coluna2("Coalesce(CERTI_EMP2, '<vazio>')"), "<vazio>");
    // The password reaches no message.
    for (const QString& m : base.mensagens().texts())
        EXPECT_FALSE(m.contains("antiga"));
}

namespace {

// Employer tests in which the registry's operation dialog really opens. The hook notes which table
// was asked for, arranges the answer and then shows the real dialog, so tabelas tells what a save
// tried to register and in what order.
class EmpregadorRegistro : public Empregador {
protected:
    void SetUp() override
    {
        Empregador::SetUp();
        panel::TPCPainelControle::pRegistrarExibirTela(
            [](panel::TEsocialTabelas t, panel::TPCDados& d, panel::TPcOperacao op, TConexao*) {
                tabelas << static_cast<int>(t);
                // Must come before pExibirTela: the answer is a timer that fires while the dialog
                // runs its own event loop, and after the call there would be no dialog left to
                // answer.
                cadastrotest::pGravarDialogoQuandoAberto();
                return panel::TPCExibirTelaController::pExibirTela(t, d, op);
            });
        pGravarParametro(QStringLiteral("PAIN"), QStringLiteral("01"), QStringLiteral("1"), QStringLiteral("0"));
    }
    void TearDown() override
    {
        Empregador::TearDown();
        // The hook is static and outlives the fixture; an empty function takes the lambda out, so
        // that later tests do not go through it.
        panel::TPCPainelControle::pRegistrarExibirTela({});
    }
    // Static because the lambda captures nothing. It therefore keeps its content from one test to
    // the next, and each test clears it before the save it looks at.
    static inline QList<int> tabelas;
};

}  // namespace

// The operation dialog is answered with the alteration date of the fixed clock.
// The S-1005 of the head office is registered only when its own rows differ:
// the company name is not among them.
TEST_F(EmpregadorRegistro, SavingAChangedEmployerNameRegistersS1000Only)
{
    // The employer and its head office were sent to both environments: an alteration may follow.
    for (int ambiente : {1, 2}) {
        // A row of the month before, 201810, with operation 0. The alteration expected later has
        // month 201811 and operation 1, so the two cannot be confused.
        base.exec(QStringLiteral("Insert Into TabFp1000 (Empre_1000, Compe_1000, Dtope_1000, Opera_1000, Ambie_1000, "
                                 "Seque_1000, Statu_1000) Values (1, '201810', Date '2018-10-01', 0, %1, 0, 4)")
                      .arg(ambiente));
        base.exec(QStringLiteral("Insert Into TabFp1005 (Empre_1005, Filia_1005, Codig_1005, Compe_1005, Dtope_1005, "
                                 "Opera_1005, Ambie_1005, Seque_1005, Statu_1005) "
                                 "Values (1, 1, 0, '201810', Date '2018-10-01', 0, %1, 0, 4)")
                      .arg(ambiente));
    }
    tabelas.clear();
    carregar();
    digitar("cxTxtRazao_Empr", "METALURGICA HORIZONTE SA");
    tela->dxBarLbGravar->click();
    EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
    // An exact list: S-1000 once, and no S-1005 although the head office was seeded too and could
    // have been altered.
    EXPECT_EQ(tabelas, (QList<int>{static_cast<int>(panel::TEsocialTabelas::S1000)}));
    EXPECT_GE(base.count("Select Count(*) From TabFp1000 Where Empre_1000 = 1 And Compe_1000 = '201811' And Opera_1000 = 1"), 1)
        << base.mensagens().texts().join(" / ").toStdString();

    // The company not subject to eSocial: nothing reaches the registry.
    tabelas.clear();
    // Set before the company is loaded, so the whole load and save run with it.
    BolEmpresaEsocial = false;
    carregar();
    digitar("cxTxtRazao_Empr", "METALURGICA HORIZONTE");
    tela->dxBarLbGravar->click();
    EXPECT_TRUE(tabelas.isEmpty());
    // The employer's row is still saved; what is left out is the registration.
    EXPECT_EQ(base.scalar("Select Razao_Empr From TabGrEmpr Where Codig_Empr = 1"), "METALURGICA HORIZONTE");
}

TEST_F(Empregador, CorrectionModeLocksFilledFieldsAndFocusesTheFieldOnItsPage)
{
    // Queued before corrigir(), which opens a modal screen and returns when it closes. The lambda
    // runs in that screen's event loop and has to close it, here through "Gravar".
    QTimer::singleShot(0, [] {
        auto* t = dynamic_cast<TFrmTabEmpregador*>(QApplication::activeModalWidget());
        ASSERT_NE(t, nullptr);
        const auto habilitado = [t](const char* nome) { return t->findChild<QWidget*>(QString::fromLatin1(nome))->isEnabled(); };
        EXPECT_FALSE(habilitado("cxTxtRazao_Empr"));
        EXPECT_FALSE(habilitado("cxTxtNocgc_Empr"));   // filled
        EXPECT_TRUE(habilitado("cxTxtNocpf_Empr"));    // empty
        EXPECT_FALSE(habilitado("cxCmbConst_Emp2"));   // chosen
        EXPECT_TRUE(habilitado("cxTxtCdAti_Empr"));    // stays open
        EXPECT_FALSE(habilitado("cxTxtPasct_Emp2"));   // certificate group
        EXPECT_FALSE(habilitado("cxButCerti_Emp2"));
        EXPECT_FALSE(habilitado("cxTxtFi1ct_Emp2"));   // telephone pair with a value
        EXPECT_FALSE(habilitado("cxTxtFi2ct_Emp2"));
        EXPECT_TRUE(habilitado("cxTxtIsorg_Emp2"));
        // The column asked for, ISORG_EMP2, has its field on the second page, so the screen must
        // open there and not on page 0.
        EXPECT_EQ(t->PagControle->currentIndex(), 1);
        EXPECT_EQ(t->focusWidget(), t->findChild<QWidget*>("cxTxtIsorg_Emp2"));
        QTest::keyClicks(t->findChild<QLineEdit*>("cxTxtIsorg_Emp2"), "MEC");
        t->dxBarLbGravar->click();
    });
    // The key names company 1 and the column to correct. value_or(false) makes a missing answer
    // fail like a refused one.
    EXPECT_TRUE(TCorrecaoCampos::corrigir(1000, nullptr, {1, 0, "ISORG_EMP2"}).value_or(false));
    EXPECT_EQ(coluna2("ISORG_EMP2"), "MEC");
    // Unlike a normal save, a save in correction mode is not followed by the warnings.
    EXPECT_TRUE(avisos.empty());
    // Event 1006 leads to this same screen, although the correction above was asked for 1000.
    EXPECT_EQ(TCorrecaoCampos::classeTela(1006), empregador);
}

// A save with nothing changed registers nothing: the certificate password,
// stored protected anew at each save, counts by its clear value, and an empty
// amount (VSUEF_EMP2) stays empty instead of becoming 0.00.
TEST_F(EmpregadorRegistro, SavingWithNothingChangedRegistersNothing)
{
    // Both events are seeded as sent in both environments, so an alteration would be possible; an
    // empty tabelas then means that no difference was found, not that there was nothing to alter.
    for (int ambiente : {1, 2}) {
        base.exec(QStringLiteral("Insert Into TabFp1000 (Empre_1000, Compe_1000, Dtope_1000, Opera_1000, Ambie_1000, "
                                 "Seque_1000, Statu_1000) Values (1, '201810', Date '2018-10-01', 0, %1, 0, 4)")
                      .arg(ambiente));
        base.exec(QStringLiteral("Insert Into TabFp1005 (Empre_1005, Filia_1005, Codig_1005, Compe_1005, Dtope_1005, "
                                 "Opera_1005, Ambie_1005, Seque_1005, Statu_1005) "
                                 "Values (1, 1, 0, '201810', Date '2018-10-01', 0, %1, 0, 4)")
                      .arg(ambiente));
    }
    // Stored already protected, so that a comparison of the stored texts could see a change where
    // the password is the same.
    base.exec(QStringLiteral("Update TabGrEmp2 Set Pasct_Emp2 = '%1' Where Codig_Emp2 = 1")
                  .arg(plat::SecretBox::protect(QStringLiteral("antiga"))));
    // The second round starts from the row that the first save wrote, so a save that altered its
    // own data would show up there.
    for (int vez = 0; vez < 2; ++vez) {
        SCOPED_TRACE(vez);
        tabelas.clear();
        carregar();
        tela->dxBarLbGravar->click();
        EXPECT_FALSE(tela->emEdicao()) << base.mensagens().texts().join(" / ").toStdString();
        EXPECT_TRUE(tabelas.isEmpty());
    }
    EXPECT_EQ(plat::SecretBox::reveal(coluna2("PASCT_EMP2")), QStringLiteral("antiga"));
    EXPECT_EQ(base.count("Select Count(*) From TabGrEmp2 Where Codig_Emp2 = 1 And Vsuef_Emp2 Is Null"), 1);
    // The seeded rows have operation 0 and are not counted, so 0 means that no alteration was
    // written.
    EXPECT_EQ(base.count("Select Count(*) From TabFp1000 Where Opera_1000 = 1"), 0);
    EXPECT_EQ(base.count("Select Count(*) From TabFp1005 Where Opera_1005 = 1"), 0);
}
