// The payslip walk shared by the payslip builders, on small in-memory
// statements: how rows become payslips, lines, plan items and alimony totals.
#include <gtest/gtest.h>

#include <utility>

#include "payroll/payslip/Contracheque.h"

using namespace payroll;

namespace {

// Amounts are given as decimal text and become Currency directly, so no expected value passes
// through a double.
Currency reais(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

// A row of worker 345 of company 12, in work place 5 reported as an
// establishment with a masked CEI; the item fields come from the case.
LinhaContracheque linha(const char* tppgt, int itemf, int evento, double ref, const char* valor, int rotina = 1,
                        int iirrf = 11, int iinss = 11, const char* descricao = "", const char* natureza = "")
{
    // The defaults describe an ordinary item: routine 1 with both incidences at 11 gives a line.
    // The employer fields are the source of the values the tests expect: "06" becomes exposure
    // grade 2, and "1" with activity "3" becomes indicator 2.
    LinhaContracheque l;
    l.empresa = 12;
    l.funcionario = 345;
    l.tppgt = QString::fromLatin1(tppgt);
    l.itemf = itemf;
    l.dtpgt = QDate(2018, 8, 31);
    // With "1" the establishment is taken from the work place. Its CNPJ is left empty, so the CEI
    // below decides and the company's CNPJ is not used.
    l.s1005Loca = QStringLiteral("1");
    l.noceiLoca = QStringLiteral("12.345.67890/12");
    l.nocgcEmpr = QStringLiteral("12345678000190");
    l.ocorrFunc = QStringLiteral("06");
    l.simpnEmpr = QStringLiteral("1");
    l.atvsnFun2 = QStringLiteral("3");
    l.lotacFun3 = 7;
    l.evento = evento;
    l.referencia = ref;
    l.valor = reais(valor);
    l.rotina = rotina;
    l.iirrf = iirrf;
    l.iinss = iinss;
    l.descricao = QString::fromLatin1(descricao);
    l.natureza = QString::fromLatin1(natureza);
    return l;
}

// The two sets name the incidences whose items get no line: income tax withholdings first, then
// social-security codes.
const RegrasContracheque Remuneracao{irrfRetencoes(), inssSemLinhaRemuneracao()};
// The second set is empty, so an item with INSS 23 keeps its line here and loses it under
// Remuneracao.
const RegrasContracheque Rescisao{irrfRetencoes(), {}};

struct Linha {
    const char* codigo;
    double qtd, fator, unit;
    const char* valor;
};

// Compares lines by position, so the order of the rows is part of the expectation. The plain
// numbers are compared as doubles, the amounts exactly.
void esperaLinhas(const Contracheque& c, const QList<Linha>& esperadas)
{
    // A wrong count leaves this helper before the loop can index past the end. The calling test
    // goes on, since the assertion returns from the helper alone.
    ASSERT_EQ(c.verbas.size(), esperadas.size()) << c.ideDmDev.toStdString();
    for (int i = 0; i < esperadas.size(); ++i) {
        SCOPED_TRACE(esperadas[i].codigo);
        const LinhaRubrica& v = c.verbas[i];
        EXPECT_EQ(v.codRubr, QString::fromLatin1(esperadas[i].codigo));
        // The table identifier of a line repeats its item code.
        EXPECT_EQ(v.ideTabRubr, v.codRubr);
        EXPECT_DOUBLE_EQ(v.qtdRubr, esperadas[i].qtd);
        EXPECT_DOUBLE_EQ(v.fatorRubr, esperadas[i].fator);
        EXPECT_DOUBLE_EQ(v.vrUnit, esperadas[i].unit);
        EXPECT_EQ(v.vrRubr, reais(esperadas[i].valor));
    }
}

}  // namespace

// Seven rows of one payment type and item form one payslip. The routine decides where the
// reference goes: routine 1 gives quantity 30 and unit value 3000.00 / 30 = 100, routine 15 gives
// quantity 10 with factor 50, and routines 14 and 93 put the reference in the factor. Item 400 has
// reference 0, so its unit value stays 0 instead of being divided.
TEST(Contracheque, MonthlyPayslipGivesItsIdentificationAndTheLinesByRoutineAndIncidence)
{
    const QList<LinhaContracheque> linhas{
        linha("01", 1, 1, 30, "3000.00"),
        linha("01", 1, 50, 10, "300.00", 15, 11, 11, "HORA EXTRA 50%"),
        linha("01", 1, 80, 25, "750.00", 14),
        linha("01", 1, 93, 4, "40.00", 93),
        linha("01", 1, 350, 10, "10.00", 1, 11, 23),
        linha("01", 1, 400, 0, "150.00", 1, 11, 11, "PLANO", "9219"),
        linha("01", 1, 520, 0, "200.00", 1, 31),
    };
    const auto cs = percorrerContracheques(linhas, Remuneracao);
    ASSERT_EQ(cs.size(), 1);
    const Contracheque& c = cs[0];
    // Payment type, company in four digits, worker in six, payslip item in two, then the payment
    // date.
    EXPECT_EQ(c.ideDmDev, QStringLiteral("01-0012.000345.01-31/08/2018"));
    EXPECT_EQ(c.estab.tpInsc, 4);
    // The mask is removed: 12.345.67890/12 leaves twelve digits, reported with type 4.
    EXPECT_EQ(c.estab.nrInsc, QStringLiteral("123456789012"));
    EXPECT_EQ(c.codLotacao, QStringLiteral("0012.0007"));
    EXPECT_EQ(c.grauExp, QStringLiteral("2"));
    EXPECT_EQ(c.indSimples, QStringLiteral("2"));
    // 350 (INSS 23) and 520 (withheld IRRF) give no line; 93 is a factor routine.
    esperaLinhas(c, {{"001", 30, 0, 100, "3000.00"},
                     {"050", 10, 50, 0, "300.00"},
                     {"080", 0, 25, 0, "750.00"},
                     {"093", 0, 4, 0, "40.00"},
                     {"400", 0, 0, 0, "150.00"}});
    // Item 400 is the one row with a nature code, 9219. It appears both as a plan item and as a
    // line, so the two lists overlap.
    ASSERT_EQ(c.itensPlano.size(), 1);
    EXPECT_EQ(c.itensPlano[0].evento, 400);
    EXPECT_EQ(c.itensPlano[0].valor, reais("150.00"));
    // Without the social-security list (termination) the INSS 23 item has its line.
    EXPECT_EQ(percorrerContracheques(linhas, Rescisao)[0].verbas.size(), 6);
}

// The five rows split into runs 0-1, 2-3 and 4, because type 01 changes to 05 and then item 1
// changes to 2. Lines and alimony start again with each run.
TEST(Contracheque, PayslipsAreRunsOfPaymentTypeAndItemWithTheirOwnLinesAndAlimony)
{
    const QSet<int> pensao = listaPensao(QStringLiteral("552"));
    QList<LinhaContracheque> linhas{
        linha("01", 1, 1, 30, "3000.00"),
        linha("01", 1, 400, 0, "150.00", 1, 11, 11, "", "9219"),
        linha("05", 1, 1, 20, "2000.00"),
        linha("05", 1, 552, 0, "500.00", 1, 51),
        linha("05", 2, 1, 1, "100.00"),
    };
    // The date is removed from the first row of the second payslip, while its other row keeps
    // 31/08/2018. The identifier still ends in a bare dash, so the date comes from the first row
    // of a run.
    linhas[2].dtpgt = QDate();
    const auto cs = percorrerContracheques(linhas, Rescisao, pensao);
    ASSERT_EQ(cs.size(), 3);
    EXPECT_EQ(cs[0].ideDmDev, QStringLiteral("01-0012.000345.01-31/08/2018"));
    EXPECT_EQ(cs[1].ideDmDev, QStringLiteral("05-0012.000345.01-"));  // no payment date
    EXPECT_EQ(cs[2].ideDmDev, QStringLiteral("05-0012.000345.02-31/08/2018"));
    // The position in the input list where the payslip starts, which leads back to the source
    // rows.
    EXPECT_EQ(cs[1].primeiraLinha, 2);
    esperaLinhas(cs[0], {{"001", 30, 0, 100, "3000.00"}, {"400", 0, 0, 0, "150.00"}});
    esperaLinhas(cs[1], {{"001", 20, 0, 100, "2000.00"}});  // 552 is withheld alimony: no line
    EXPECT_TRUE(cs[0].totalAlimentos.isZero());
    // Item 552 is in the alimony list, so its 500.00 is totalled although its incidence 51 keeps
    // it out of the lines.
    EXPECT_EQ(cs[1].totalAlimentos, reais("500.00"));
    EXPECT_TRUE(cs[2].totalAlimentos.isZero());
}

TEST(Contracheque, PayslipItemsAbove99AreApartAndAnIdentifierThatDoesNotFitIsRefused)
{
    // Items 10 and 100 would both be "10" when cut: they are two payslips,
    // and the wide one is refused with its name instead of colliding.
    const QList<LinhaContracheque> linhas{linha("01", 10, 1, 1, "1.00"), linha("01", 100, 1, 1, "1.00")};
    // The refusal is an exception for the whole walk: the valid payslip of item 10 comes first,
    // but the caller gets no partial result.
    try {
        percorrerContracheques(linhas, Rescisao);
        FAIL() << "item 100 accepted";
    } catch (const EIdentificadorLongo& e) {
        EXPECT_STREQ(e.what(), "O item da folha 100 não cabe em 2 dígitos do identificador do eSocial");
    }
    struct Caso {
        int empresa, funcionario, evento;
        const char* erro;
    };
    // Each case is one digit too long in one field and valid in the others, so the message must
    // name that field and its width.
    for (const Caso& caso : {Caso{12345, 345, 1, "A empresa 12345 não cabe em 4 dígitos do identificador do eSocial"},
                             Caso{12, 1234567, 1, "O funcionário 1234567 não cabe em 6 dígitos do identificador do eSocial"},
                             Caso{12, 345, 1000, "O evento 1000 não cabe em 3 dígitos do identificador do eSocial"}}) {
        LinhaContracheque l = linha("01", 1, caso.evento, 1, "1.00");
        l.empresa = caso.empresa;
        l.funcionario = caso.funcionario;
        try {
            percorrerContracheques({l}, Rescisao);
            // Recorded without leaving the test, so the remaining cases still run when one is
            // wrongly accepted.
            ADD_FAILURE() << caso.erro;
        } catch (const EIdentificadorLongo& e) {
            EXPECT_STREQ(e.what(), caso.erro);
        }
    }
}

// An item excluded from the lines (a withholding, a contribution without a
// line) never needs a three-digit code: its code past 999 refuses nothing,
// and the payslip's other lines stand.
TEST(Contracheque, AnExcludedItemWhoseCodeDoesNotFitRefusesNothing)
{
    // The first pair is excluded by its income tax incidence, the second by its social-security
    // one. The second needs Remuneracao: under Rescisao INSS 23 has a line, and code 1000 would be
    // refused.
    for (const auto& [iirrf, iinss] : {std::pair{31, 11}, std::pair{11, 23}}) {
        SCOPED_TRACE(iirrf);
        const QList<LinhaContracheque> linhas{linha("01", 1, 1000, 1, "50.00", 1, iirrf, iinss),
                                              linha("01", 1, 7, 1, "1.00")};
        const QList<Contracheque> c = percorrerContracheques(linhas, Remuneracao);
        ASSERT_EQ(c.size(), 1);
        esperaLinhas(c[0], {{"007", 1, 0, 1, "1.00"}});
    }
}

// Two kinds of empty input are kept apart: a worker without a payslip, who has no identifier, and
// a payslip without items, which still has one. Both give one entry, so the worker is not lost
// from the result.
TEST(Contracheque, RowsWithoutPayslipOrItemGiveAPayslipWithoutLines)
{
    LinhaContracheque semFolha = linha("", 0, 0, 0, "0");
    semFolha.semContracheque = true;
    semFolha.semItem = true;
    // Without the indicator the work place's CEI is ignored although the row still has it, and the
    // company's CNPJ is reported with type 1.
    semFolha.s1005Loca.clear();
    const auto cs = percorrerContracheques({semFolha}, Rescisao, listaPensao(QString()));
    ASSERT_EQ(cs.size(), 1);
    EXPECT_TRUE(cs[0].semContracheque);
    EXPECT_TRUE(cs[0].ideDmDev.isEmpty());
    EXPECT_TRUE(cs[0].verbas.isEmpty());
    EXPECT_EQ(cs[0].estab.tpInsc, 1);
    EXPECT_EQ(cs[0].estab.nrInsc, QStringLiteral("12345678000190"));

    // Here semContracheque keeps its default, so the identifier is built from type 01 and item 1
    // although no line follows.
    LinhaContracheque semItens = linha("01", 1, 0, 0, "0");
    semItens.semItem = true;
    const auto cs2 = percorrerContracheques({semItens}, Rescisao);
    ASSERT_EQ(cs2.size(), 1);
    EXPECT_FALSE(cs2[0].ideDmDev.isEmpty());
    EXPECT_TRUE(cs2[0].verbas.isEmpty());
}

TEST(Contracheque, EstablishmentIndicatorsAndAlimonyList)
{
    struct Caso {
        const char* s1005;
        const char *cgcLoca, *ceiLoca, *cnoLoca, *cgcEmpr, *ceiEmpr, *cpfEmpr;
        int tipo;
        const char* numero;
    };
    // "1" reads the work place, where the CNPJ comes before the CEI and a blank one counts as
    // missing; a CNO is reported as type 4 as well. "0" reads the company: CNPJ, then CEI, then
    // CPF. The numbers "1" and "999" are fillers that must lose to the right field.
    for (const Caso& c : {
             Caso{"1", "12.345.678/0002-71", "999", "", "", "", "", 1, "12345678000271"},
             Caso{"1", " ", "", "51.000.12345/67", "1", "", "", 4, "510001234567"},
             Caso{"0", "12345678000271", "", "", "", "", "111.222.333-44", 2, "11122233344"},
             Caso{"0", "", "", "", "", "12.345.67890/12", "1", 4, "123456789012"},
             Caso{"0", "", "", "", "12.345.678/0001-90", "1", "1", 1, "12345678000190"},
         }) {
        LinhaContracheque l;
        l.s1005Loca = QString::fromLatin1(c.s1005);
        l.nocgcLoca = QString::fromLatin1(c.cgcLoca);
        l.noceiLoca = QString::fromLatin1(c.ceiLoca);
        l.nocnoLoca = QString::fromLatin1(c.cnoLoca);
        l.nocgcEmpr = QString::fromLatin1(c.cgcEmpr);
        l.noceiEmpr = QString::fromLatin1(c.ceiEmpr);
        l.nocpfEmpr = QString::fromLatin1(c.cpfEmpr);
        const Estabelecimento e = estabelecimento(l);
        EXPECT_EQ(e.tpInsc, c.tipo) << c.numero;
        EXPECT_EQ(e.nrInsc, QString::fromLatin1(c.numero));
    }

    // One and two digits are both accepted, so "3" and "07" give grade 3. Empty or unknown codes
    // fall back to grade 1 instead of failing.
    for (const auto& [ocorr, grau] : {std::pair{"", "1"}, {"01", "1"}, {"06", "2"}, {"3", "3"},
                                      {"07", "3"}, {"08", "4"}, {"X", "1"}, {"5", "1"}})
        EXPECT_EQ(grauExposicao(QString::fromLatin1(ocorr)), QString::fromLatin1(grau)) << ocorr;
    // Without the option the indicator is empty whatever the activity. Otherwise the activity is
    // not copied: 3 gives 2 and 2 gives 3, and an empty one counts as 1.
    for (const auto& [simples, atividade, ind] : {std::tuple{"0", "3", ""}, {"", "1", ""}, {"1", "", "1"},
                                                  {"1", "1", "1"}, {"1", "3", "2"}, {"1", "2", "3"}, {"2", "4", "3"}})
        EXPECT_EQ(indicadorSimples(QString::fromLatin1(simples), QString::fromLatin1(atividade)),
                  QString::fromLatin1(ind))
            << simples << "/" << atividade;

    // The text is cut every three characters, not at blanks: "552", " 60" and "012" give 552, 60
    // and 12. A group that is blank or zero adds nothing.
    EXPECT_EQ(listaPensao(QStringLiteral("552 60012")), (QSet<int>{552, 60, 12}));
    EXPECT_TRUE(listaPensao(QStringLiteral("   000")).isEmpty());
    // Only the first 60 characters (20 groups) count.
    EXPECT_EQ(listaPensao(QString(60, QLatin1Char(' ')) + QStringLiteral("552")), QSet<int>{});
}

// Percentages are weights against their own sum, so 1, 1 and 1 split 100.00 into thirds. Each part
// but the last is rounded, and the last takes what remains: 33.33, 33.33 and 33.34.
TEST(Contracheque, AlimonySharesFollowThePercentagesAndAlwaysAddUpToTheTotal)
{
    struct Caso {
        const char* total;
        QList<const char*> percentuais;
        QList<const char*> partes;
    };
    for (const Caso& c : {
             Caso{"1000.00", {"30", "30", "40"}, {"300.00", "300.00", "400.00"}},
             Caso{"1000.00", {"0", "0", "0"}, {"333.33", "333.33", "333.34"}},
             Caso{"1000.00", {"50", "0", "25"}, {"333.33", "333.33", "333.34"}},  // a 0 % means equal parts
             Caso{"100.01", {"50", "0"}, {"50.01", "50.00"}},                   // half a cent rounds away from zero
             Caso{"100.00", {"1", "1", "1"}, {"33.33", "33.33", "33.34"}},
             Caso{"250.00", {"100"}, {"250.00"}},
             Caso{"-90.00", {"20", "80"}, {"-18.00", "-72.00"}},
             // Percentages with four decimals are exact: 0.0005 of 1000.00 is half a cent, rounded up.
             Caso{"1000.00", {"0.0005", "99.9995"}, {"0.01", "999.99"}},
             Caso{"0.05", {"50", "50"}, {"0.03", "0.02"}},  // 0.025 rounds away from zero
             Caso{"-0.05", {"50", "50"}, {"-0.03", "-0.02"}},
             // Large totals do not overflow the product of amount and percentage.
             Caso{"90000000000.00", {"33.3333", "66.6667"}, {"29999970000.00", "60000030000.00"}},
         }) {
        QList<Currency> percentuais;
        for (const char* p : c.percentuais)
            percentuais.append(reais(p));
        const QList<Currency> partes = dividirPensao(reais(c.total), percentuais);
        // Stops before the loop if the number of parts is wrong, as the parts are read by index.
        ASSERT_EQ(partes.size(), c.partes.size()) << c.total;
        Currency soma;
        for (int i = 0; i < partes.size(); ++i) {
            EXPECT_EQ(partes[i], reais(c.partes[i])) << c.total << " part " << i;
            soma += partes[i];
        }
        // Holds for negative totals too: -0.03 and -0.02 give back -0.05.
        EXPECT_EQ(soma, reais(c.total));
    }
    // With no beneficiary there is nobody to take the remainder, so the result is empty and its
    // sum is not the total.
    EXPECT_TRUE(dividirPensao(reais("10.00"), {}).isEmpty());
}
