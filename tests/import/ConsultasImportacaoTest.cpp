// The importers' shared lookups and converters, on small fixtures.
#include "ImportDb.h"
#include "import/base/BaseImportacaoXMLController.h"
#include "import/base/ImportacaoXMLDAO.h"
#include "support/TextosDeValores.h"

using namespace importtest;

namespace {

// Inherits publicly so the tests can call the base's lookups on a plain object. The two overrides
// are inert: no document is processed through this class, so the root tag is never matched and the
// processing step does nothing.
class Consultas : public TBaseImportacaoXMLController {
protected:
    // The value is arbitrary, because no test in this file imports a document whose root would be
    // compared with it.
    QString fTagRaiz() const override { return QStringLiteral("nenhum"); }
    void pProcessar(const TCampos&) override {}
};

// Companies 1 and 2 share the eight-digit root 27865757 and differ in Estab_Empr, 0 for the head
// office and 1 for the branch. Company 3 stores a bare root, and company 4 has its number in
// Nocpf_Empr instead of Nocgc_Empr. The codes expected below depend on these differences.
const QStringList kEmpresas{
    QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (1, 'MATRIZ', "
                   "'27865757000102', 0)"),
    QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (2, 'FILIAL', "
                   "'27865757000283', 1)"),
    QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (3, 'RAIZ', "
                   "'11222333', 0)"),
    QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocpf_Empr, Estab_Empr) Values (4, 'PESSOA', "
                   "'12345678909', 0)"),
};

}  // namespace

TEST(ConsultasImportacao, EmployersByInscription)
{
    // Declared before the object under test, so the database fixture is set up first and torn down
    // last.
    ImportDb base;
    base.exec(kEmpresas);
    Consultas c;
    struct Caso {
        const char* tipo;
        const char* inscricao;
        int esperado;
    } casos[] = {
        {"1", "27865757", 1},        // the root finds its head office, not the branch
        {"1", "27865757000283", 1},  // a branch's CNPJ too
        {"1", "11222333", 3},        // a head office stored with its root alone
        {"1", "99999999", -1},
        {"2", "12345678909", 4},
        {"2", "98765432100", -1},
    };
    // The streamed type and number tell which row failed, since every row shares one assertion.
    for (const Caso& k : casos)
        EXPECT_EQ(c.fRetornarEmpregador(QString::fromLatin1(k.tipo), QString::fromLatin1(k.inscricao)), k.esperado)
            << k.tipo << " " << k.inscricao;
    // The number belongs to company 2, the branch, yet the answer is company 1: the match is on
    // the shared root and the head office is returned.
    EXPECT_EQ(c.fRetornarMatrizPorCNPJ(QStringLiteral("27865757000283")), 1);

    // A company outside the user's companies is not found.
    StrFiltroEmpresas = foundation::CompanyFilter::in({2, 3});
    // Branch 2 has this root and is inside the filter, but the result is still -1, so a permitted
    // branch does not stand in for its excluded head office. The filter changed after c was built,
    // so the lookups have to read it at call time.
    EXPECT_EQ(c.fRetornarEmpregador(QStringLiteral("1"), QStringLiteral("27865757")), -1);
    EXPECT_EQ(c.fRetornarEmpregador(QStringLiteral("2"), QStringLiteral("12345678909")), -1);
    // The counterpart of the two refusals: company 3 is in the filter and is still found.
    EXPECT_EQ(c.fRetornarEmpregador(QStringLiteral("1"), QStringLiteral("11222333")), 3);
}

TEST(ConsultasImportacao, WorkersPlacesCodesAndUnions)
{
    ImportDb base;
    // The worker is split over two tables joined by company 1 and code 7, with the category only
    // in TabFpFun3. The TabFpRele row for old code 0 is there for the non-numeric case further
    // down.
    base.exec({QStringLiteral("Insert Into TabFpFunc (Empre_Func, Codig_Func, NoCpf_Func, NoPis_Func) Values (1, 7, "
                              "'12345678909', '12000000001')"),
               QStringLiteral("Insert Into TabFpFun3 (Empre_Fun3, Codig_Fun3, Categ_Fun3) Values (1, 7, 101)"),
               QStringLiteral("Insert Into TabFpLoca (Empre_Loca, Codig_Loca, Nocno_Loca, Nocgc_Loca) Values (1, 3, "
                              "'123456789012', '27865757000283')"),
               QStringLiteral("Insert Into TabFpRele (Cdold_Rele, Cdnew_Rele) Values (0, 44)"),
               QStringLiteral("Insert Into TabFpRele (Cdold_Rele, Cdnew_Rele) Values (1001, 15)"),
               QStringLiteral("Insert Into TabGrMuni (Codig_Muni, Descr_Muni, Cdrai_Muni) Values (5, 'SAO PAULO', "
                              "'3550308')")});
    Consultas c;
    const QString cpf = QStringLiteral("12345678909");
    EXPECT_EQ(c.fRetornarCodigoFuncionarioPorCPF(1, cpf), 7);
    EXPECT_EQ(c.fRetornarCodigoFuncionarioPorCpfNisMatrCateg(1, cpf, QString(), QString(), QString()), 7)
        << "no NIS in the document: not compared";
    // All the optional criteria are given and agree. The registration "000007" matches code 7, so
    // leading zeros do not count.
    EXPECT_EQ(c.fRetornarCodigoFuncionarioPorCpfNisMatrCateg(1, cpf, QStringLiteral("12000000001"),
                                                             QStringLiteral("000007"), QStringLiteral("101")),
              7);
    // A criterion that is present must match: NIS 99 differs from the stored one, and category 901
    // below differs from 101. The CPF alone no longer suffices and the result is 0.
    EXPECT_EQ(c.fRetornarCodigoFuncionarioPorCpfNisMatrCateg(1, cpf, QStringLiteral("99"), QString(), QString()), 0);
    EXPECT_EQ(c.fRetornarCodigoFuncionarioPorCpfNisMatrCateg(1, cpf, QString(), QString(), QStringLiteral("901")), 0);

    // The type selects the column compared: 4 reads Nocno_Loca and 1 reads Nocgc_Loca. Both lead
    // to place 3.
    EXPECT_EQ(c.fRetornarCodigoLocalPorInscricao(QStringLiteral("4"), QStringLiteral("123456789012")), 3);
    EXPECT_EQ(c.fRetornarCodigoLocalPorInscricao(QStringLiteral("1"), QStringLiteral("27865757000283")), 3);
    EXPECT_EQ(c.fRetornarCodigoLocalPorInscricao(QStringLiteral("2"), QStringLiteral("123456789012")), 0)
        << "a type without a column finds nothing";

    // No TabFpRele row here has DEP, so 927 comes from the lookup itself and not from the fixture.
    EXPECT_EQ(c.fRetornarCodigoRubrica(QStringLiteral("DEP")), 927);
    EXPECT_EQ(c.fRetornarCodigoRubrica(QStringLiteral("1001")), 15);
    EXPECT_EQ(c.fRetornarCodigoRubrica(QStringLiteral("X1")), 44) << "a text that is not a number looks up 0";
    EXPECT_EQ(c.fRetornarCodigoMunicipioPorIBGE(QStringLiteral("3550308")), 5);
    // The stored name is SAO PAULO, so the comparison has to ignore both case and accents.
    EXPECT_EQ(c.fRetornarCodigoMunicipioPorNome(QStringLiteral("São Paulo")), 5);
    EXPECT_EQ(c.fRetornarCodigoMunicipioPorNome(QStringLiteral("Campinas")), 0);
    // This test inserts no schedules or hours, so both sequences start at 1.
    EXPECT_EQ(c.fRetornarProximoSequencialJornada(), 1);
    EXPECT_EQ(c.fRetornarProximoSequencialHorario(), 1);

    // A new union is created once; the second call finds it.
    const int sindicato = c.fRetornarCodigoSindicatoPorCNPJ(QStringLiteral("33444555000166"));
    EXPECT_EQ(sindicato, 1);
    EXPECT_EQ(c.fRetornarCodigoSindicatoPorCNPJ(QStringLiteral("33444555000166")), sindicato);
    Dm->ItrKorven.commit();
    // One row shows that the second call inserted nothing. The description holds the CNPJ because
    // the lookup is given no name to store.
    EXPECT_EQ(base.linhas(QStringLiteral("Select Codig_Sind, Descr_Sind, Nocgc_Sind From TabFpSind")),
              QStringList{QStringLiteral("1|33444555000166|33444555000166")});
}

TEST(ConsultasImportacao, Converters)
{
    // Neighbouring categories do not always share a regime: 902 gives 1 between 901 and 903, which
    // give 5, and 701 gives 2 while 721 to 723 give 3. A simple range test would break these rows.
    struct Regime {
        int categoria, regime;
    } regimes[] = {{101, 1}, {111, 1}, {112, 2}, {301, 4}, {401, 4}, {721, 3}, {722, 3}, {723, 3},
                   {901, 5}, {902, 1}, {903, 5}, {701, 2}};
    for (const Regime& r : regimes)
        EXPECT_EQ(TBaseImportacaoXMLController::fRetornaRegimeDaCategoria(r.categoria), r.regime) << r.categoria;
    // DA and D1 both become 05, while D2 becomes 06. An unknown code such as XX gives an empty
    // text instead of an exception.
    const QList<QPair<QString, QString>> tipos{{"AD", "01"}, {"FM", "02"}, {"FE", "03"}, {"RN", "07"}, {"RC", "16"},
                                               {"DA", "05"}, {"D1", "05"}, {"D2", "06"}, {"XX", ""}};
    for (const auto& [xml, folha] : tipos)
        EXPECT_EQ(TBaseImportacaoXMLController::fRetornarTipoDePagamento(xml), folha) << xml.toStdString();

    using B = TBaseImportacaoXMLController;
    EXPECT_EQ(B::fConverteStrXMLeSocialToDate(QStringLiteral("2019-05-02")), TDateTime::fromDate(QDate(2019, 5, 2)));
    // An absent date is not an error: it yields the value -1. Only a text that is present and
    // malformed throws, as the cases below show.
    EXPECT_EQ(B::fConverteStrXMLeSocialToDate(QString()).value(), -1.0);
    EXPECT_EQ(B::fConverteStrAAAAMMDDToDate(QStringLiteral("20190502")), TDateTime::fromDate(QDate(2019, 5, 2)));
    // In order: a day that does not exist, a month of one digit, day-first with slashes, and month
    // 13.
    for (const char* errada : {"2019-02-30", "2019-3-15", "15/03/2019", "2019-13-01"})
        EXPECT_THROW(B::fConverteStrXMLeSocialToDate(QString::fromLatin1(errada)), EErroPreenchimento) << errada;
    EXPECT_THROW(B::fConverteStrAAAAMMDDToDate(QStringLiteral("20190230")), EErroPreenchimento);
    EXPECT_EQ(B::fFormatarString(QStringLiteral("RUA   DAS    FLORES"), 0), QStringLiteral("RUA DAS FLORES"));
    // Spaces are collapsed before the cut. Cutting first would keep "RUA   D" and end as "RUA D".
    // A limit of 0, as above, means no cut.
    EXPECT_EQ(B::fFormatarString(QStringLiteral("RUA   DAS    FLORES"), 7), QStringLiteral("RUA DAS"));
    EXPECT_EQ(B::fRetornarMensagemPadrao(true), QStringLiteral("SUCESSO"));

    // Amounts: the table every amount reader is checked with; an empty field is 0.
    for (const testsupport::TextoDeValor& t : testsupport::kTextosDeValores) {
        SCOPED_TRACE(t.texto);
        const QString texto = QString::fromLatin1(t.texto);
        // A row with a raw amount must be accepted with exactly that value; a row without one must
        // be refused.
        if (t.bruto) {
            EXPECT_EQ(B::fDecimal(texto, QStringLiteral("vrSalFx")).raw(), *t.bruto);
            continue;
        }
        // A try block is used instead of EXPECT_THROW because the message is checked too: it has
        // to name the field passed in.
        try {
            B::fDecimal(texto, QStringLiteral("vrSalFx"));
            ADD_FAILURE() << "accepted";
        } catch (const EErroPreenchimento& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("vrSalFx"))) << e.what();
        }
    }
    // Blanks alone count as an empty field, so they give zero and do not throw.
    EXPECT_TRUE(B::fDecimal(QStringLiteral("  "), QStringLiteral("vrSalFx")).isZero());
}
