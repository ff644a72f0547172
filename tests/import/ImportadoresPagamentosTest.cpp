// The remuneration and payment importers, case by case (the shape of a case
// is Casos.h's; every case starts from CasosEventos.h's Base: rubric 1 is pay
// item 15, rubric 2 pay item 16).
#include "CasosEventos.h"
#include "import/importers/ImportacaoXMLTab1200.h"
#include "import/importers/ImportacaoXMLTab1210.h"

using namespace importtest;

namespace {

// An entry reads company:worker:competence:type:item:payment date, so 1:123:201811:02:0:2018-11-30
// is item 0 of payment type 02. The Coalesce keeps a payslip without a date in the list. With no
// payslip stored the aggregate still returns a row, which is why the error cases expect <null> and
// not a null QString.
const QString kContracheques = QStringLiteral(
    "Select List(Empre_Ficc || ':' || Funci_Ficc || ':' || Compe_Ficc || ':' || Tppgt_Ficc || ':' || Itemf_Ficc || "
    "':' || Coalesce(Cast(Dtpgt_Ficc As Varchar(10)), '-'), ',') From (Select * From TabFpFicc Order By Tppgt_Ficc, "
    "Itemf_Ficc)");
// An entry reads type:pay item:reference:value, with four decimals in the reference and two in the
// value. The payslip's item number is used for sorting but is not printed, so the expected texts
// cannot tell two payslips of one type apart; kContracheques does that.
const QString kItens = QStringLiteral(
    "Select List(Tppgt_Fici || ':' || Event_Fici || ':' || Refer_Fici || ':' || Valor_Fici, ',') From (Select * "
    "From TabFpFici Order By Tppgt_Fici, Itemf_Fici, Event_Fici)");

// The places are code, quantity and value, and the rubric table is fixed at 1. Passing the three
// texts in one arg call fills them together, so a text put in early is not searched again for
// place marks.
const QString kItem = QStringLiteral(
    "<itensRemun><codRubr>%1</codRubr><ideTabRubr>1</ideTabRubr><qtdRubr>%2</qtdRubr><vrRubr>%3</vrRubr></itensRemun>");

// A second demonstrative of the document.
QString demonstrativo(const QString& ideDmDev, const QString& itens)
{
    // Establishment, category and matricula are fixed to those of worker 123, so two
    // demonstratives differ in their identifier and items alone. The identifier matters most: the
    // importer reads the payment type and the payment date out of it. The pieces are joined as raw
    // XML, so an argument must already be well formed.
    return QStringLiteral("<dmDev><ideDmDev>") + ideDmDev +
           QStringLiteral("</ideDmDev><codCateg>101</codCateg><infoPerApur><ideEstabLot><tpInsc>1</tpInsc><nrInsc>"
                          "27865757000102</nrInsc><codLotacao>1</codLotacao><remunPerApur><matricula>123</matricula>") +
           itens + QStringLiteral("</remunPerApur></ideEstabLot></infoPerApur></dmDev>");
}

// An earlier payslip of the same month and type, without a payment date and with pay item 16 at
// 99. The two importers treat that item differently: the remuneration clears it away, while the
// payment keeps it because its document does not name it.
const QStringList kAnterior{
    QStringLiteral("Insert Into TabFpFicc (Empre_Ficc, Funci_Ficc, Compe_Ficc, Tppgt_Ficc, Itemf_Ficc) Values "
                   "(1, 123, '201811', '02', 0)"),
    QStringLiteral("Insert Into TabFpFici (Empre_Fici, Funci_Fici, Compe_Fici, Tppgt_Fici, Itemf_Fici, Event_Fici, "
                   "Refer_Fici, Valor_Fici) Values (1, 123, '201811', '02', 0, 16, 1, 99)"),
};

// True takes the company from the document; with false the second value is the chosen company.
// There is no update box here: importing a month again replaces what was stored.
const rImportacaoXMLTab1200 kSim1200{true, 0};

// Worker 55 of the branch (company 2), whose CPF the documents then carry.
const QStringList kTrabalhadorDaFilial{
    QStringLiteral("Insert Into TabFpFunc (Empre_Func, Codig_Func, Nomef_Func, Nocpf_Func) Values "
                   "(2, 55, 'MARIA', '52998224725')"),
};

}  // namespace

TEST(ImportadorS1200, Cases)
{
    // The type 02 and the date 2018-11-30 come from the end of the identifier
    // 010001000123201811FM20181130, where FM stands for type 02.
    const QString contracheque = QStringLiteral("1:123:201811:02:0:2018-11-30");
    // What the unchanged document gives: rubric 1 becomes pay item 15 with reference 30 and value
    // 1500.00. The cases below change this text by the amounts they add.
    const QString itens = QStringLiteral("02:15:30.0000:1500.00,02:927:0.0000:189.59");
    // Items of one pay item are added up before they are stored, in reference as well as value: 30
    // and 10 give 40.0000, 1500.00 and 500.00 give 2000.00. The same holds across two
    // demonstratives of one type, 30 + 5 and 1500.00 + 100.00, and items of earlier periods join
    // the current month. The export's form 02-0001.000123.03-30/11/2018 carries type 02, item 3
    // and the date. For the annual remuneration the year 2018 becomes competence 201812. Rubric 99
    // stands after valid items, yet neither table may hold a row afterwards.
    rodarCasosEventos<rImportacaoXMLTab1200>(
        {
            {"one demonstrative of the month", {}, Doc(kS1200), kSim1200, {"SUCESSO"},
             {{kContracheques, contracheque}, {kItens, itens}}},
            {"importing again replaces the payslip's items", kAnterior, Doc(kS1200), kSim1200, {"SUCESSO"},
             {{kContracheques, contracheque}, {kItens, itens}}},
            {"no quantity: the factor is the reference",
             {},
             Doc(kS1200).troca("<qtdRubr>30</qtdRubr>", "<qtdRubr>0</qtdRubr><fatorRubr>50.00</fatorRubr>"),
             kSim1200,
             {"SUCESSO"},
             {{kItens, QStringLiteral("02:15:50.0000:1500.00,02:927:0.0000:189.59")}}},
            {"two items of one pay item are summed",
             {},
             Doc(kS1200).antes("</remunPerApur>", kItem.arg("1", "10", "500.00")),
             kSim1200,
             {"SUCESSO"},
             {{kItens, QStringLiteral("02:15:40.0000:2000.00,02:927:0.0000:189.59")}}},
            {"two demonstratives of one payment type share the payslip and sum its items",
             {},
             Doc(kS1200).antes("</evtRemun>",
                               demonstrativo("010001000123201811FM20181130", kItem.arg("1", "5", "100.00") +
                                                                               kItem.arg("2", "1", "7.00"))),
             kSim1200,
             {"SUCESSO"},
             {{kContracheques, contracheque},
              {kItens, QStringLiteral("02:15:35.0000:1600.00,02:16:1.0000:7.00,02:927:0.0000:189.59")}}},
            {"items of earlier periods join those of the month",
             {},
             Doc(kS1200).antes(
                 "</dmDev>",
                 QStringLiteral("<infoPerAnt><ideADC><dtAcConv>2018-10-01</dtAcConv><tpAcConv>A</tpAcConv>"
                                "<dtEfAcConv>2018-10-01</dtEfAcConv><dsc>ACORDO</dsc><remunSuc>N</remunSuc>"
                                "<idePeriodo><perRef>2018-10</perRef><ideEstabLot><tpInsc>1</tpInsc><nrInsc>"
                                "27865757000102</nrInsc><codLotacao>1</codLotacao><remunPerAnt><matricula>123"
                                "</matricula>") +
                     kItem.arg("2", "2", "40.00") +
                     QStringLiteral("</remunPerAnt></ideEstabLot></idePeriodo></ideADC></infoPerAnt>")),
             kSim1200,
             {"SUCESSO"},
             {{kItens, QStringLiteral("02:15:30.0000:1500.00,02:16:2.0000:40.00,02:927:0.0000:189.59")}}},
            {"the export's own demonstrative and matricula",
             {},
             Doc(kS1200)
                 .troca("010001000123201811FM20181130", "02-0001.000123.03-30/11/2018")
                 .troca(">123<", ">0001.000123<")
                 .troca(">11144477735<", ">52998224725<"),
             kSim1200,
             {"SUCESSO"},
             {{kContracheques, QStringLiteral("1:123:201811:02:3:2018-11-30")}}},
            {"no matricula: the worker of the CPF", {}, Doc(kS1200).sem("matricula"), kSim1200, {"SUCESSO"},
             {{kContracheques, contracheque}}},
            {"the annual remuneration goes to December's payroll",
             {},
             Doc(kS1200)
                 .troca("<indApuracao>1<", "<indApuracao>2<")
                 .troca("<perApur>2018-11<", "<perApur>2018<")
                 .troca("010001000123201811FM20181130", "06-0001.000123.01-20/12/2018"),
             kSim1200,
             {"SUCESSO"},
             {{kContracheques, QStringLiteral("1:123:201812:06:1:2018-12-20")}}},
            {"no matricula: the worker of the CPF in a branch of the employer",
             kTrabalhadorDaFilial,
             Doc(kS1200).sem("matricula").troca(">11144477735<", ">52998224725<"),
             kSim1200,
             {"SUCESSO"},
             {{kContracheques, QStringLiteral("2:55:201811:02:0:2018-11-30")}}},
            {"no matricula and the company chosen: only its own workers",
             kTrabalhadorDaFilial,
             Doc(kS1200).sem("matricula").troca(">11144477735<", ">52998224725<"),
             rImportacaoXMLTab1200{false, 1},
             {"ERRO - Funcionário não encontrado"},
             {{kContracheques, QStringLiteral("<null>")}}},
            {"a rubric without pay item writes nothing",
             {},
             Doc(kS1200).antes("</remunPerApur>", kItem.arg("99", "1", "1.00")),
             kSim1200,
             {"ERRO - Não existe rúbrica associada com o código 99"},
             {{kContracheques, QStringLiteral("<null>")}, {kItens, QStringLiteral("<null>")}}},
            {"a payment type outside the map",
             {},
             Doc(kS1200).troca("010001000123201811FM20181130", "010001000123201811XX20181130"),
             kSim1200,
             {"ERRO - Tipo de pagamento XX não reconhecido no ideDmDev"},
             {{kContracheques, QStringLiteral("<null>")}}},
            {"an impossible payment date",
             {},
             Doc(kS1200).troca("010001000123201811FM20181130", "010001000123201811FM20180230"),
             kSim1200,
             {"ERRO - Confira o preenchimento dos campos em seu XML na tag <dmDev>"},
             {{kContracheques, QStringLiteral("<null>")}}},
            {"the matricula of another employer's company",
             {},
             Doc(kS1200).troca(">123<", ">0009.000123<"),
             kSim1200,
             {"ERRO - Matricula inválida no XML"},
             {{kContracheques, QStringLiteral("<null>")}}},
            {"a worker the company does not hold", {}, Doc(kS1200).troca(">123<", ">124<"), kSim1200,
             {"ERRO - Funcionário não encontrado"}, {{kContracheques, QStringLiteral("<null>")}}},
            {"an employer the payroll does not hold", {}, Doc(kS1200).troca(">27865757<", ">99999999<"), kSim1200,
             {"ERRO - Empresa não encontrada"}, {{kContracheques, QStringLiteral("<null>")}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab1200& o) {
            // The title repeated after the lambda must match its case exactly. In that case the
            // CPF belongs to nobody in company 1's expected row, so the worker is found by the
            // matricula 0001.000123.
            return TImportacaoXMLTab1200().fImportarXMLTab1200(p, a, o);
        },
        {"the export's own demonstrative and matricula"});
}

// The payment importer writes to the same two tables as the remuneration importer, so the cases
// also fix how it behaves on a payslip that the other may have filled already.
TEST(ImportadorS1210, Cases)
{
    // True takes the employer from the document, as in kSim1200, so a worker of any of its
    // companies can be found.
    const rImportacaoXMLTab1210 sim{true, 0};
    // The payroll part of the document, kept apart because the cases put other types around it.
    // The list is sorted by type, so vacation items of type 03 are appended and an advance of type
    // 01 goes in front.
    const QString folha = QStringLiteral("02:15:30.0000:1500.00,02:927:0.0000:189.59");
    // A vacation payment looks for a stored vacation by its start in Gozo1_Feri. Of the two stored
    // ones, 2018-11-05 matches, so the payslip takes item 2 and competence 201812, although the
    // payroll payment stays in 201811; with no vacation stored it takes item 0 and 201811. In the
    // overwriting case pay item 15 goes from 1 and 1 to 30 and 1500.00, while item 16 keeps its
    // 99. In the added payment AD gives type 01, and its item has no quantity, so its reference is
    // 0.0000.
    rodarCasosEventos<rImportacaoXMLTab1210>(
        {
            {"a payroll payment and a vacation payment",
             {},
             Doc(kS1210),
             sim,
             {"SUCESSO"},
             {{kContracheques, QStringLiteral("1:123:201811:02:0:2018-11-30,1:123:201811:03:0:2018-11-30")},
              {kItens, folha + QStringLiteral(",03:15:0.0000:2000.00")}}},
            {"the vacation stored with that start gives the payslip's item and competence",
             {QStringLiteral("Insert Into TabFpFeri (Empre_Feri, Funci_Feri, Itemf_Feri, Aqui1_Feri, Gozo1_Feri, "
                             "Compe_Feri) Values (1, 123, 1, '2017-11-01', '2018-10-05', '201810')"),
              QStringLiteral("Insert Into TabFpFeri (Empre_Feri, Funci_Feri, Itemf_Feri, Aqui1_Feri, Gozo1_Feri, "
                             "Compe_Feri) Values (1, 123, 2, '2018-11-01', '2018-11-05', '201812')")},
             Doc(kS1210),
             sim,
             {"SUCESSO"},
             {{kContracheques, QStringLiteral("1:123:201811:02:0:2018-11-30,1:123:201812:03:2:2018-11-30")}}},
            // The remuneration's items the payment does not name (the salary
            // without income tax, the bases) are not the payment's to drop.
            {"importing writes the items it names over the payslip's and keeps the others",
             kAnterior + QStringList{QStringLiteral(
                             "Insert Into TabFpFici (Empre_Fici, Funci_Fici, Compe_Fici, Tppgt_Fici, Itemf_Fici, "
                             "Event_Fici, Refer_Fici, Valor_Fici) Values (1, 123, '201811', '02', 0, 15, 1, 1)")},
             Doc(kS1210),
             sim,
             {"SUCESSO"},
             {{kItens, QStringLiteral("02:15:30.0000:1500.00,02:16:1.0000:99.00,02:927:0.0000:189.59,"
                                      "03:15:0.0000:2000.00")}}},
            {"a payment of a worker of the employer's branch",
             kTrabalhadorDaFilial,
             Doc(kS1210).sem("detPgtoFer").troca(">11144477735<", ">52998224725<").sem("matricula"),
             sim,
             {"SUCESSO"},
             {{kContracheques, QStringLiteral("2:55:201811:02:0:2018-11-30")}}},
            {"every payment and every detail of another type",
             {},
             Doc(kS1210).sem("detPgtoFer").antes(
                 "</ideBenef>",
                 QStringLiteral("<infoPgto><dtPgto>2018-11-20</dtPgto><tpPgto>1</tpPgto><indResBr>S</indResBr>"
                                "<detPgtoFl><perRef>2018-11</perRef><ideDmDev>010001000123201811AD20181120"
                                "</ideDmDev><indPgtoTt>S</indPgtoTt><vrLiq>600.00</vrLiq><retPgtoTot><codRubr>2"
                                "</codRubr><ideTabRubr>1</ideTabRubr><vrRubr>600.00</vrRubr></retPgtoTot>"
                                "</detPgtoFl></infoPgto>")),
             sim,
             {"SUCESSO"},
             {{kContracheques, QStringLiteral("1:123:201811:01:0:2018-11-20,1:123:201811:02:0:2018-11-30")},
              {kItens, QStringLiteral("01:16:0.0000:600.00,") + folha}}},
            {"a worker the company does not hold", {}, Doc(kS1210).troca(">123<", ">124<").troca(">123<", ">124<"),
             sim, {"ERRO - Funcionário não encontrado"}, {{kContracheques, QStringLiteral("<null>")}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab1210& o) {
            return TImportacaoXMLTab1210().fImportarXMLTab1210(p, a, o);
        });
}
