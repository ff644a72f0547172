// The termination and leave importers, case by case (the shape of a case is
// Casos.h's; every case starts from CasosEventos.h's Base).
#include "CasosEventos.h"
#include "import/importers/ImportacaoXMLTab2230.h"
#include "import/importers/ImportacaoXMLTab2299.h"

using namespace importtest;

namespace {

// The twelve columns are compared as one text joined by bars, with <null> standing for a null
// cell, so each expected value is matched by position. Casting the dates to ten characters makes
// them read as 2019-03-15. There is no Where or Order By, so a case should leave at most one
// termination in the table; a case that must store nothing expects a null QString, because no row
// comes back.
const QString kRescisao = QStringLiteral(
    "Select Empre_Resc, Funci_Resc, Compe_Resc, Tipor_Resc, Cast(Dtpgt_Resc As Varchar(10)), "
    "Cast(Dtres_Resc As Varchar(10)), Cares_Resc, Caged_Resc, Moeso_Resc, Tpavi_Resc, "
    "Cast(Proje_Resc As Varchar(10)), Cerob_Resc From TabFpResc");

// Company 2 gets its own worker 456 with the CPF the termination document carries. The matricula
// 0002.000456 can then resolve to company 2 and code 456, where the plain matricula 123 leads to
// worker 123 of company 1.
const QString kFuncionario456 = QStringLiteral(
    "Insert Into TabFpFunc (Empre_Func, Codig_Func, Nocpf_Func, Nopis_Func) Values (2, 456, '11144477735', "
    "'12345678919')");

// The values are positional: true takes the company from the document, the second is the update
// box, and the last is the company chosen on the screen, left at 0 when the first is true. The
// opposite choice appears below as {false, false, 1}.
const rImportacaoXMLTab2299 kSim2299{true, false, 0};

}  // namespace

// Each error case also queries the table, since the returned message alone would not show whether
// a row had been written before the failure.
TEST(ImportadorS2299, Cases)
{
    // Shared by the plain import, the update and the chosen-company case, which must all end in
    // the same row. The competence 201903 is the month of the termination date 2019-03-15, and
    // that date fills both date columns. The 1 before 2019-04-14 is the paid notice; the last cell
    // is null because the document has no death certificate.
    const QString gravada = QStringLiteral("1|123|201903|0|2019-03-15|2019-03-15|11|31|2|1|2019-04-14|<null>");
    // This row has the company, worker, competence and type of the document but another date,
    // 2019-03-10, so finding it as already stored shows that the date is not part of the match.
    // The 7 in Moeso_Resc is a marker: it must still be there after an ignored import, and becomes
    // 2 after an update.
    const QString anterior = QStringLiteral(
        "Insert Into TabFpResc (Empre_Resc, Funci_Resc, Compe_Resc, Tipor_Resc, Dtres_Resc, Moeso_Resc) Values "
        "(1, 123, '201903', 0, '2019-03-10', 7)");
    // The notice indicator has three outcomes: S stores 1, N stores 2, and a missing tag stores
    // null, not 2. Dates fail in two ways: 2019-3-15 has the wrong shape and is reported against
    // dtDeslig itself, while 2019-02-30 has the right shape but is no calendar day and is reported
    // against the group infoDeslig. A matricula such as 12A fails as malformed, but 0009.000123 is
    // well formed and is refused because company 9 is not one of this employer's.
    rodarCasosEventos<rImportacaoXMLTab2299>(
        {
            {"a termination with notice paid", {}, Doc(kS2299), kSim2299, {"SUCESSO"}, {{kRescisao, gravada}}},
            {"notice not paid, no projected end, a death certificate",
             {},
             Doc(kS2299)
                 .troca("<indPagtoAPI>S<", "<indPagtoAPI>N<")
                 .sem("dtProjFimAPI")
                 .antes("<indCumprParc>", "<nrCertObito>12345678901234567890123456789012</nrCertObito>"),
             kSim2299,
             {"SUCESSO"},
             {{kRescisao, QStringLiteral("1|123|201903|0|2019-03-15|2019-03-15|11|31|2|2|<null>|12345678901234567890123456789012")}}},
            {"no notice indicator", {}, Doc(kS2299).sem("indPagtoAPI"), kSim2299, {"SUCESSO"},
             {{QStringLiteral("Select Tpavi_Resc From TabFpResc"), QStringLiteral("<null>")}}},
            {"a month of one digit", {}, Doc(kS2299).troca("2019-03-15", "2019-3-15"), kSim2299,
             {"ERRO - valor inválido na tag dtDeslig"}, {{kRescisao, QString()}}},
            {"an impossible day", {}, Doc(kS2299).troca("2019-03-15", "2019-02-30"), kSim2299,
             {"ERRO - Confira o preenchimento dos campos em seu XML na tag <infoDeslig>"}, {{kRescisao, QString()}}},
            {"stored and the update box not ticked", {anterior}, Doc(kS2299), kSim2299,
             {"IGNORADO - Recisão já está cadastrado"},
             {{QStringLiteral("Select Moeso_Resc From TabFpResc"), QStringLiteral("7")}}},
            {"stored and the update box ticked", {anterior}, Doc(kS2299), rImportacaoXMLTab2299{true, true, 0},
             {"SUCESSO"}, {{kRescisao, gravada}}},
            {"a matricula that is not a number", {}, Doc(kS2299).troca(">123<", ">12A<"), kSim2299,
             {"ERRO - Confira o preenchimento dos campos em seu XML na tag <ideVinculo>"}, {{kRescisao, QString()}}},
            {"the export's matricula of a branch of the employer",
             {kFuncionario456},
             Doc(kS2299).troca(">123<", ">0002.000456<"),
             kSim2299,
             {"SUCESSO"},
             {{QStringLiteral("Select Empre_Resc, Funci_Resc From TabFpResc"), QStringLiteral("2|456")}}},
            {"the export's matricula of another employer's company",
             {},
             Doc(kS2299).troca(">123<", ">0009.000123<"),
             kSim2299,
             {"ERRO - Matricula inválida no XML"},
             {{kRescisao, QString()}}},
            {"an employer the payroll does not hold", {}, Doc(kS2299).troca(">27865757<", ">99999999<"), kSim2299,
             {"ERRO - Empresa não encontrada"}, {{kRescisao, QString()}}},
            {"a worker the company does not hold", {}, Doc(kS2299).troca(">11144477735<", ">52998224725<"),
             kSim2299, {"ERRO - Funcionário não encontrado"}, {{kRescisao, QString()}}},
            {"the company chosen on the screen", {}, Doc(kS2299), rImportacaoXMLTab2299{false, false, 1},
             {"SUCESSO"}, {{kRescisao, gravada}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab2299& o) {
            // A new importer is built for each call, so nothing held in the object passes from one
            // case to the next. The list after the lambda repeats case titles letter for letter;
            // renaming one of those cases means changing it there too.
            return TImportacaoXMLTab2299().fImportarXMLTab2299(p, a, o);
        },
        {"no notice indicator", "a month of one digit", "an impossible day"});
}

namespace {

// A leave is compared as one row of ten columns, and an empty table as a null QString. The null
// cells matter here: they tell a tag that was absent from one that was stored.
const QString kAfastamento = QStringLiteral(
    "Select Empre_Afas, Funci_Afas, Cast(Dtini_Afas As Varchar(10)), Tpini_Afas, Cast(Dtfin_Afas As Varchar(10)), "
    "Motiv_Afas, Anter_Afas, Trans_Afas, Obser_Afas, Retif_Afas From TabFpAfas Order By Dtini_Afas");
// List folds the certificates into one cell, in sequence order thanks to the inner select.
// Uforg_Ataf needs the Coalesce because joining a null with || makes the whole entry null, and
// List would then leave that certificate out. Being an aggregate, the query returns a row even for
// an empty table, so nothing stored reads as <null> and not as a null QString.
const QString kAtestados = QStringLiteral(
    "Select List(Seque_Ataf || ':' || Cdcid_Ataf || ':' || Ndias_Ataf || ':' || Medic_Ataf || ':' || "
    "Coalesce(Uforg_Ataf, '<null>'), ',') From (Select * From TabFpAtaf Order By Seque_Ataf)");
// A vacation without end dates is still open and shows a dash for each, as in
// 4:2019-04-01:2019-04-01:-:-. The Coalesce keeps such a vacation from dropping out of the list.
const QString kFerias = QStringLiteral(
    "Select List(Itemf_Feri || ':' || Cast(Aqui1_Feri As Varchar(10)) || ':' || Cast(Gozo1_Feri As Varchar(10)) "
    "|| ':' || Coalesce(Cast(Aqui2_Feri As Varchar(10)), '-') || ':' || Coalesce(Cast(Gozo2_Feri As Varchar(10)), "
    "'-'), ',') From (Select * From TabFpFeri Order By Itemf_Feri)");

// The leave of 2019-03-01 has no end date, which is what makes it open. Reason 3, the note QUEDA
// and certificates S01 and S02 differ from what the document brings in notes and certificates, so
// a test can tell kept data from imported data.
const QStringList kAbertos{
    QStringLiteral("Insert Into TabFpAfas (Empre_Afas, Funci_Afas, Dtini_Afas, Tpini_Afas, Motiv_Afas, Obser_Afas) "
                   "Values (1, 123, '2019-03-01', 'P1', 3, 'QUEDA')"),
    QStringLiteral("Insert Into TabFpAtaf (Empre_Ataf, Funci_Ataf, Dtini_Ataf, Seque_Ataf, Cdcid_Ataf, Ndias_Ataf, "
                   "Medic_Ataf) Values (1, 123, '2019-03-01', 1, 'S01', 5, 'DR A')"),
    QStringLiteral("Insert Into TabFpAtaf (Empre_Ataf, Funci_Ataf, Dtini_Ataf, Seque_Ataf, Cdcid_Ataf, Ndias_Ataf, "
                   "Medic_Ataf) Values (1, 123, '2019-03-01', 2, 'S02', 6, 'DR B')"),
};
// Item 4 is chosen above the start of the numbering: a further vacation must become 5, and an
// update of this one must stay 4. The end columns are left null so that it counts as open.
const QString kFeriasAberta = QStringLiteral(
    "Insert Into TabFpFeri (Empre_Feri, Funci_Feri, Itemf_Feri, Aqui1_Feri, Gozo1_Feri) Values "
    "(1, 123, 4, '2019-04-01', '2019-04-01')");

// Builds the document that ends a leave begun earlier, so the importer has to find the open
// vacation or leave in the database by itself.
Doc soFim()
{
    // The chain starts from a temporary that dies with this statement, so the Doc has to be
    // returned by value; a reference to it would dangle.
    return std::move(Doc(kS2230).sem("iniAfastamento"));
}

const rImportacaoXMLTab2230 kSim2230{true, false, 0};

}  // namespace

TEST(ImportadorS2230, Cases)
{
    // Vacations take another path than leaves. Reason 15 writes to TabFpFeri, puts the same dates
    // in both pairs of columns and keeps the end 2019-05-20 as written, where a leave stores
    // 2019-05-21. The first vacation gets item 0, the next one the highest item plus 1. An end
    // alone closes one record, the vacation before the leave, and leaves the certificates as they
    // were; a full document with the update box ticked replaces them. The category takes part in
    // finding the worker, so 102 instead of 101 finds nobody.
    rodarCasosEventos<rImportacaoXMLTab2230>(
        {
            // The document's end is the last day away; the payroll keeps the day of return.
            {"start and end of a leave with two certificates",
             {},
             Doc(kS2230),
             kSim2230,
             {"SUCESSO"},
             {{kAfastamento, QStringLiteral("1|123|2019-05-02|P1|2019-05-21|3|N|1|CIRURGIA|<null>")},
              {kAtestados, QStringLiteral("1:A01:10:DR UM:MG,2:B02:8:DR DOIS:<null>")},
              {kFerias, QStringLiteral("<null>")}}},
            {"no accident type, no same-reason flag",
             {},
             Doc(kS2230).sem("infoMesmoMtv").sem("tpAcidTransito"),
             kSim2230,
             {"SUCESSO"},
             {{kAfastamento, QStringLiteral("1|123|2019-05-02|P1|2019-05-21|3|<null>|<null>|CIRURGIA|<null>")}}},
            {"reason 15 is a vacation",
             {},
             Doc(kS2230).troca("<codMotAfast>03<", "<codMotAfast>15<").sem("fimAfastamento"),
             kSim2230,
             {"SUCESSO"},
             {{kFerias, QStringLiteral("0:2019-05-02:2019-05-02:-:-")}, {kAfastamento, QString()}}},
            {"a second vacation is stored apart from the first",
             {kFeriasAberta},
             Doc(kS2230).troca("<codMotAfast>03<", "<codMotAfast>15<"),
             kSim2230,
             {"SUCESSO"},
             {{kFerias, QStringLiteral("4:2019-04-01:2019-04-01:-:-,5:2019-05-02:2019-05-02:2019-05-20:2019-05-20")}}},
            {"a stored vacation start keeps its item",
             {kFeriasAberta},
             Doc(kS2230).troca("<codMotAfast>03<", "<codMotAfast>15<").troca("2019-05-02", "2019-04-01"),
             rImportacaoXMLTab2230{true, true, 0},
             {"SUCESSO"},
             {{kFerias, QStringLiteral("4:2019-04-01:2019-04-01:2019-05-20:2019-05-20")}}},
            {"an end alone closes the open vacation before the open leave",
             kAbertos + QStringList{kFeriasAberta},
             soFim(),
             kSim2230,
             {"SUCESSO"},
             {{kFerias, QStringLiteral("4:2019-04-01:2019-04-01:2019-05-20:2019-05-20")},
              {kAfastamento, QStringLiteral("1|123|2019-03-01|P1|<null>|3|<null>|<null>|QUEDA|<null>")}}},
            {"an end alone closes the open leave and keeps its reason, notes and certificates",
             kAbertos,
             soFim().antes("<fimAfastamento>", "<infoRetif><origRetif>1</origRetif></infoRetif>"),
             kSim2230,
             {"SUCESSO"},
             {{kAfastamento, QStringLiteral("1|123|2019-03-01|P1|2019-05-21|3|<null>|<null>|QUEDA|1")},
              {kAtestados, QStringLiteral("1:S01:5:DR A:<null>,2:S02:6:DR B:<null>")}}},
            {"an end alone with nothing open",
             {},
             soFim(),
             kSim2230,
             {"ERRO - Verifique as tags de iniAfastamento e fimAfastamento"},
             {{kAfastamento, QString()}, {kFerias, QStringLiteral("<null>")}}},
            {"a stored leave and the update box not ticked",
             kAbertos,
             Doc(kS2230).troca("2019-05-02", "2019-03-01"),
             kSim2230,
             {"IGNORADO - Afastamento já está cadastrado"},
             {{kAtestados, QStringLiteral("1:S01:5:DR A:<null>,2:S02:6:DR B:<null>")}}},
            {"a stored leave and the update box ticked: the certificates are replaced",
             kAbertos,
             Doc(kS2230).troca("2019-05-02", "2019-03-01"),
             rImportacaoXMLTab2230{true, true, 0},
             {"SUCESSO"},
             {{kAtestados, QStringLiteral("1:A01:10:DR UM:MG,2:B02:8:DR DOIS:<null>")}}},
            {"an impossible start", {}, Doc(kS2230).troca("2019-05-02", "2019-02-30"), kSim2230,
             {"ERRO - Confira o preenchimento dos campos em seu XML na tag <iniAfastamento>"},
             {{kAfastamento, QString()}}},
            {"an employer the payroll does not hold", {}, Doc(kS2230).troca(">27865757<", ">99999999<"), kSim2230,
             {"ERRO - Empresa não encontrada"}, {{kAfastamento, QString()}}},
            {"a worker of another category", {}, Doc(kS2230).troca(">101<", ">102<"), kSim2230,
             {"ERRO - Funcionário não encontrado"}, {{kAfastamento, QString()}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab2230& o) {
            return TImportacaoXMLTab2230().fImportarXMLTab2230(p, a, o);
        },
        {"an impossible start"});
}
