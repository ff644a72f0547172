// The S-1000 builder: the employer event filled from the demo company's
// registration, a person employer, the exemption group, the removal from the
// restricted-production environment, alterations, and registration codes
// that have no value in the layout.
#include "ExportDb.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "export/builders/ExportacaoTab1000.h"
#include "export/support/RotinasConstrutor.h"

#include <QRegularExpression>

using exporttest::ExportDb;
using namespace esocial;

namespace {

// A row for company 1 in competence 201811. The tests below show what opera gives: 0 an inclusion,
// 1 an alteration, 2 an exclusion. With limpar the operation no longer decides: linha(2, true)
// still ends up as an inclusion.
rExportacao linha(int opera = 0, bool limpar = false)
{
    rExportacao r;
    r.Empre = 1;
    r.Compe = QStringLiteral("201811");
    r.Dtope = TDateTime::fromDate(QDate(2018, 11, 20));
    r.Opera = opera;
    r.Ambie = 1;
    r.LimparBaseHomologacao = limpar;
    return r;
}

// Runs the builder as soon as it is constructed, so the database and its updates must be in place
// first. A later update needs a new object to be seen.
class Construido {
public:
    explicit Construido(const rExportacao& r) { resultado = construtor.fAddDadosTab1000(q, r); }
    // Takes the first event without checking the count. The reference points into q and dies with
    // this object.
    TevtInfoEmpregador& evento() { return q.Eventos().Iniciais().S1000.Items(0).evtInfoEmpregador(); }
    TInfoCadastro& cadastro() { return evento().infoEmpregador.infoCadastro(); }

    TQzeSocial q;
    TExportacaoTab1000 construtor;
    // Keeps what the builder returned. Fields without a value do not turn it false; those are read
    // from construtor.CamposSemValor().
    bool resultado = false;
};

}  // namespace

TEST(BuilderS1000, CompanyWithCNPJ)
{
    ExportDb base;
    // This setting is static, not part of the builder, and has to be filled before Construido runs
    // for the software house to reach the event.
    TRotinasConstrutor::SetDadosKorven({QStringLiteral("11222333000181"), QStringLiteral("SOFTWARE LTDA"),
                                        QStringLiteral("FULANO"), QStringLiteral("3133334444"),
                                        QStringLiteral("sw@example.com")});
    // Each code has its counterpart in the checks below: situation 2 becomes isPJFusao,
    // cooperative 3 icOutrasCooperativas, DARFP_EMP2 2 the article 7 to 9 option. The phones are
    // stored with punctuation on purpose: '(31)3376-5500' must arrive as 3133765500.
    base.exec(QStringLiteral("Update TabGrEmp2 Set SITPJ_EMP2 = 2, EDUCA_EMP2 = 'S', FIXCT_EMP2 = '(31)3376-5500', "
                             "CELCT_EMP2 = '31 98877-6655', COOPE_EMP2 = 3, CONST_EMP2 = 1, REGIS_EMP2 = 1, "
                             "DARFP_EMP2 = 2, RGETT_EMP2 = 'ETT-1' Where Codig_Emp2 = 1"));
    Construido c(linha(2));
    EXPECT_TRUE(c.resultado);
    ASSERT_EQ(c.q.Eventos().Iniciais().S1000.Count(), 1);
    TevtInfoEmpregador& e = c.evento();
    EXPECT_EQ(e.ideEvento.TpAmb, taProducaoRestrita);
    EXPECT_EQ(e.ideEvento.ProcEmi, peAplicEmpregador);
    EXPECT_EQ(e.ideEvento.VerProc, "1.0");
    EXPECT_EQ(e.ideEmpregador.TpInsc, tiCNPJ);
    EXPECT_EQ(e.ideEmpregador.NrInsc, "27865757000102");
    EXPECT_EQ(e.ModoLancamento, mlExclusao);
    // The start of validity is checked for its shape, year-month such as 2018-11, and not for a
    // fixed value.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d{2}$")).match(e.infoEmpregador.idePeriodo.IniValid).hasMatch())
        << e.infoEmpregador.idePeriodo.IniValid.toStdString();
    // The new validity belongs to an alteration; this row is an exclusion.
    EXPECT_FALSE(e.infoEmpregador.novaValidadeInst());

    TInfoCadastro& cad = c.cadastro();
    EXPECT_EQ(cad.NmRazao, "METALÚRGICA HORIZONTE LTDA");
    EXPECT_EQ(cad.ClassTrib, ct99);
    EXPECT_EQ(cad.NatJurid, "2062");
    EXPECT_EQ(cad.IndCoop, icOutrasCooperativas);
    EXPECT_EQ(cad.IndConstr, iconEmpresaConstrutora);
    EXPECT_EQ(cad.IndDesFolha, idfEmpresaenquadradanosArt7_9);
    EXPECT_EQ(cad.IndOptRegEletron, iorOptoupeloregistro);
    EXPECT_EQ(cad.IndEntEd, tpSim);
    // With EDUCA_EMP2 at 'S' in both tests, the registration makes the difference: 'ETT-1' gives
    // tpSim here, and Null gives tpNao for the person employer.
    EXPECT_EQ(cad.IndEtt, tpSim);
    EXPECT_EQ(cad.nrRegEtt, "ETT-1");
    // The demo company has classification 99, so the exemption group must be absent and not merely
    // empty.
    EXPECT_FALSE(cad.dadosIsencaoInst());
    ASSERT_TRUE(cad.InfoComplementares.situacaoPJInst());
    EXPECT_EQ(cad.InfoComplementares.SituacaoPJ().IndSitPJ, isPJFusao);
    EXPECT_FALSE(cad.InfoComplementares.situacaoPFInst());
    EXPECT_EQ(cad.Contato.NmCtt, "ANA PAULA FERREIRA");
    EXPECT_EQ(cad.Contato.CpfCtt, "19057364875");
    EXPECT_EQ(cad.Contato.FoneFixo, "3133765500");
    EXPECT_EQ(cad.Contato.FoneCel, "31988776655");
    EXPECT_EQ(cad.Contato.Email, "dp@metalurgicahorizonte.com.br");
    ASSERT_EQ(cad.SoftwareHouse.Count(), 1);
    EXPECT_EQ(cad.SoftwareHouse.Items(0).CnpjSoftHouse, "11222333000181");
    EXPECT_EQ(cad.SoftwareHouse.Items(0).NmRazao, "SOFTWARE LTDA");
    EXPECT_EQ(cad.SoftwareHouse.Items(0).NmCont, "FULANO");
    EXPECT_EQ(cad.SoftwareHouse.Items(0).Telefone, "3133334444");
    EXPECT_EQ(cad.SoftwareHouse.Items(0).email, "sw@example.com");
    // An empty list means that no code of this row was left without a value in the layout.
    EXPECT_TRUE(c.construtor.CamposSemValor().Vazio());
    // Empties the static data again so that tests run afterwards do not inherit this software
    // house.
    TRotinasConstrutor::SetDadosKorven({});
}

TEST(BuilderS1000, PunctuatedInscriptionsReachTheEventAsDigits)
{
    ExportDb base;
    base.exec(QStringLiteral("Update TabGrEmpr Set NOCGC_EMPR = '27.865.757/0001-02' Where Codig_Empr = 1"));
    // The temporary lives until the end of the whole statement, so the reference from evento() is
    // still valid when NrInsc is compared.
    EXPECT_EQ(Construido(linha(0)).evento().ideEmpregador.NrInsc, "27865757000102");
    // With the CNPJ empty the builder falls back on the CPF, which loses its punctuation in the
    // same way.
    base.exec(QStringLiteral("Update TabGrEmpr Set NOCGC_EMPR = '', NOCPF_EMPR = '190.573.648-75' Where Codig_Empr = 1"));
    EXPECT_EQ(Construido(linha(0)).evento().ideEmpregador.NrInsc, "19057364875");
}

TEST(BuilderS1000, PersonEmployerExemptionRemovalAndAlteration)
{
    ExportDb base;
    // A person employer: CPF inscription and the person's situation.
    base.exec(QStringLiteral("Update TabGrEmpr Set NOCGC_EMPR = '', NOCPF_EMPR = '19057364875' Where Codig_Empr = 1"));
    // Only the person's situation is set here. SITPF_EMP2 1 must give isPFEncerrEspolio, and the
    // company's group must stay out.
    base.exec(QStringLiteral("Update TabGrEmp2 Set SITPF_EMP2 = 1, EDUCA_EMP2 = 'S', RGETT_EMP2 = Null "
                             "Where Codig_Emp2 = 1"));
    {
        // Each block builds into its own TQzeSocial, so Items(0) is the event of that block and
        // nothing is left over from the one before.
        Construido c(linha(0));
        EXPECT_EQ(c.evento().ideEmpregador.TpInsc, tiCPF);
        EXPECT_EQ(c.evento().ideEmpregador.NrInsc, "19057364875");
        EXPECT_FALSE(c.cadastro().InfoComplementares.situacaoPJInst());
        ASSERT_TRUE(c.cadastro().InfoComplementares.situacaoPFInst());
        EXPECT_EQ(c.cadastro().InfoComplementares.SituacaoPF().IndSitPF, isPFEncerrEspolio);
        EXPECT_EQ(c.cadastro().IndEtt, tpNao);
        EXPECT_EQ(c.cadastro().nrRegEtt, "");
        EXPECT_EQ(c.evento().ModoLancamento, mlInclusao);
    }

    // Classification 80: the exemption group, page number as text.
    base.exec(QStringLiteral("Update TabGrEmp2 Set CLTRI_EMP2 = 80, ISORG_EMP2 = 'MIN. SAUDE', ISCER_EMP2 = 'C-1', "
                             "ISEMI_EMP2 = '2017-01-02', ISVCT_EMP2 = '2020-01-02', ISPRO_EMP2 = 'P-9', "
                             "ISDPR_EMP2 = '2019-12-01', ISDDU_EMP2 = '2017-01-10', ISNDU_EMP2 = 123 "
                             "Where Codig_Emp2 = 1"));
    {
        Construido c(linha(1));
        ASSERT_TRUE(c.cadastro().dadosIsencaoInst());
        const TDadosIsencao& d = c.cadastro().DadosIsencao();
        EXPECT_EQ(c.cadastro().ClassTrib, ct80);
        EXPECT_EQ(d.IdeMinLei, "MIN. SAUDE");
        EXPECT_EQ(d.NrCertif, "C-1");
        EXPECT_EQ(d.DtEmisCertif.date(), QDate(2017, 1, 2));
        EXPECT_EQ(d.DtVencCertif.date(), QDate(2020, 1, 2));
        EXPECT_EQ(d.NrProtRenov, "P-9");
        EXPECT_EQ(d.DtProtRenov.date(), QDate(2019, 12, 1));
        EXPECT_EQ(d.DtDou.date(), QDate(2017, 1, 10));
        EXPECT_EQ(d.PagDou, "123");
        // An alteration carries the new validity.
        EXPECT_EQ(c.evento().ModoLancamento, mlAlteracao);
        ASSERT_TRUE(c.evento().infoEmpregador.novaValidadeInst());
        EXPECT_FALSE(c.evento().infoEmpregador.novaValidade().IniValid.isEmpty());
    }

    // The removal from the restricted-production environment: inclusion, fixed name, classification 00.
    {
        // The database still holds classification 80 and its exemption data, and the row asks for
        // an exclusion. The flag has to win over all of it: ct00, no exemption group, an
        // inclusion.
        Construido c(linha(2, true));
        EXPECT_EQ(c.evento().ModoLancamento, mlInclusao);
        EXPECT_EQ(c.cadastro().NmRazao, "RemoverEmpregadorDaBaseDeDadosDaProducaoRestrita");
        EXPECT_EQ(c.cadastro().ClassTrib, ct00);
        EXPECT_FALSE(c.cadastro().dadosIsencaoInst());
        EXPECT_FALSE(c.evento().infoEmpregador.novaValidadeInst());
        EXPECT_TRUE(c.construtor.CamposSemValor().Vazio());
    }
}

TEST(BuilderS1000, CodesWithoutAValueInTheLayoutAreListed)
{
    ExportDb base;
    // Five fields without a value: four codes outside their tables and one Null, which is listed
    // in the same way as an unknown code.
    base.exec(QStringLiteral("Update TabGrEmp2 Set CLTRI_EMP2 = 5, COOPE_EMP2 = 7, CONST_EMP2 = Null, REGIS_EMP2 = 3, "
                             "SITPJ_EMP2 = 9 Where Codig_Emp2 = 1"));
    Construido c(linha(0));
    EXPECT_TRUE(c.resultado) << "the builder itself does not refuse";
    // The heading gives the event's position, since an employer event has no worker to name. The
    // situation comes first and the four registration codes follow, and the comparison covers this
    // order and the line breaks too.
    EXPECT_EQ(c.construtor.CamposSemValor().fMensagem(1000),
              QStringLiteral("Lista de campos não preenchidos: \r\n\r\n[Evento nº: 1]\r\n SituacaoPJ.tpIndSitPJ\r\n "
                             "InfoCadastro.TpClassTrib\r\n InfoCadastro.TpIndCoop\r\n InfoCadastro.TpIndConstr\r\n "
                             "InfoCadastro.TpIndOptRegEletron\r\n\r\n"));
    // The removal does not read the classification.
    base.exec(QStringLiteral("Update TabGrEmp2 Set COOPE_EMP2 = 0, CONST_EMP2 = 0, REGIS_EMP2 = 0, SITPJ_EMP2 = 0 "
                             "Where Codig_Emp2 = 1"));
    // CLTRI_EMP2 is still 5 from the first update, while the other four codes now have a value.
    // The list can therefore be empty only if the classification was left unread.
    EXPECT_TRUE(Construido(linha(0, true)).construtor.CamposSemValor().Vazio());
}
