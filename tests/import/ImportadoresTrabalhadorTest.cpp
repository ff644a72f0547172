// The admission and worker-without-bond importers, case by case (the shape of
// a case is Casos.h's; every case starts from CasosEventos.h's Base), and the
// payroll's worker codes read back from the eSocial ones.
#include "CasosEventos.h"
#include "import/importers/ImportacaoXMLTab2200.h"
#include "import/importers/ImportacaoXMLTab2300.h"
#include "payroll/codes/CodigosTrabalhador.h"

using namespace importtest;

namespace {

// Reads the main worker row of TabFpFunc. The filter leaves out the row that has both code 123 and
// the bare name JOAO, which is how the stored worker stands before an import, so an untouched
// table gives an empty result and the refused cases expect exactly that. Once a document is
// imported the name changes, code 123 passes the filter and the row shows. Dates are cast to ten
// characters so that they compare as text, such as 1980-05-10. kAdmitido lists its values in this
// column order, so the two must change together.
const QString kFuncionario = QStringLiteral(
    "Select Empre_Func, Codig_Func, Nocpf_Func, Nomef_Func, Racaf_Func, Civil_Func, Graui_Func, Trais_Func, "
    "Cast(Dtnas_Func As Varchar(10)), Lcnas_Func, Numcp_Func, Sercp_Func, Norgf_Func, Cast(Dtnrg_Func As Varchar(10)), "
    "Tpend_Func, Ender_Func, Munic_Func, Noddd_Func, Notel_Func, Regim_Func, Cargo_Func, Salar_Func, Local_Func, "
    "Sindi_Func, Cast(Dtadm_Func As Varchar(10)), Cast(Dtfgt_Func As Varchar(10)), Horar_Func From TabFpFunc "
    "Where Codig_Func <> 123 Or Nomef_Func <> 'JOAO' Order By Empre_Func, Codig_Func");
// Reads the row kept beside the worker in TabFpFun3. Code 123 shows here once Nmsoc_Fun3 is
// filled; while that column is null the row is left out, so a complement the import did not fill
// gives an empty result. The last column is the matricula in its stored form: a document that says
// 000123 is expected back as 0001.000123, with the company in front.
const QString kComplemento = QStringLiteral(
    "Select Nmsoc_Fun3, Pnasc_Fun3, Presi_Fun3, Nmpai_Fun3, Categ_Fun3, Hrsem_Fun3, Urban_Fun3, Dtbas_Fun3, "
    "Apose_Fun3, Subst_Fun3, Matri_Fun3 From TabFpFun3 Where Codig_Fun3 <> 123 Or Nmsoc_Fun3 Is Not Null");
// Folds the dependants into one text, each item with its columns joined by colons. The inner
// select sorts by item because List itself promises no order. With no rows List gives null, so
// "none written" is expected as <null> and not as an empty text. A null in one of the joined
// columns would make the whole item null and List would skip it; a kinship stored as blank text
// keeps the item visible, as in 4:5::1:M.
const QString kDependentes = QStringLiteral(
    "Select List(Itemd_Depe || ':' || Tesoc_Depe || ':' || Paren_Depe || ':' || Tipod_Depe || ':' || Sexod_Depe, ',') "
    "From (Select * From TabFpDepe Order By Itemd_Depe)");
// Code and description of the schedules written, such as 1:T1. The list is null when there are
// none, which is how the refused documents and the one without horContratual show that this table
// stayed empty.
const QString kHorario = QStringLiteral(
    "Select List(H.Codig_Horc || ':' || H.Descr_Horc, ',') From TabFpHorc H");
// The days of a schedule in sequence order, each as schedule, day, sequence and working hours
// code. Days count from 1 and the sequence from 0, so 1:1:0:31,1:2:1:32 is schedule 1 with hours
// 31 on its first day and hours 32 on its second.
const QString kDias = QStringLiteral(
    "Select List(Codig_Horj || ':' || Nodia_Horj || ':' || Seque_Horj || ':' || Jorna_Horj, ',') From (Select * From "
    "TabFpHorj Order By Seque_Horj)");
// The unions written, as code and inscription. The list starts out null, so it also tells which of
// the document's two union numbers was used: 11222333000181 while cnpjSindCategProf is there, and
// 44555666000199, the worker's own, when that element is taken out.
const QString kSindicatos = QStringLiteral("Select List(Codig_Sind || ':' || Nocgc_Sind, ',') From TabFpSind");
// Leaves and vacations in one row, the leaves before the bar and the vacations after it; selecting
// from Rdb$Database, which has a single row, lets the two lists stand side by side. A leave in
// progress has no end date, and the null would make the joined text null and drop the leave from
// the list, hence the Coalesce to '-'. Motive 03 is expected as 2018-11-10:P1:3:- on the left, and
// motive 15 as 0:2018-11-10:2018-11-10 on the right.
const QString kAfastamentos = QStringLiteral(
    "Select (Select List(Cast(Dtini_Afas As Varchar(10)) || ':' || Tpini_Afas || ':' || Motiv_Afas || ':' || "
    "Coalesce(Cast(Dtfin_Afas As Varchar(10)), '-'), ',') From TabFpAfas), (Select List(Itemf_Feri || ':' || "
    "Cast(Aqui1_Feri As Varchar(10)) || ':' || Cast(Gozo1_Feri As Varchar(10)), ',') From TabFpFeri) From Rdb$Database");

// What kFuncionario gives once the document is imported unchanged. Text marked <null> is a true
// null, here Local_Func, and differs from an empty value between two bars. The 7 is the post, the
// 1 after <null> the union and the last 1 the schedule, so those rows must exist or be created by
// the same import.
const QString kAdmitido = QStringLiteral(
    "1|123|11144477735|JOAO DA SILVA|3|3|10|02|1980-05-10|1|1234567|00012|1234567|2000-01-15|R|DAS FLORES|1|31|"
    "33334444|1|7|1500.50|<null>|1|2018-11-01|2018-11-01|1");

// One more dependant to insert into the document: %1 is the type, %2 the name and %3 the incTrab
// flag. The fragment states no sex, and each dependant made from it is expected back with M.
const QString kDependente = QStringLiteral(
    "<dependente><tpDep>%1</tpDep><nmDep>%2</nmDep><dtNascto>2010-01-01</dtNascto><depIRRF>S</depIRRF><depSF>N"
    "</depSF><incTrab>%3</incTrab></dependente>");

// The second value is the update option: with false, the stored worker 123 is left as it is and
// the document is answered with IGNORADO. The fourth changes how the post is found. With 0 the
// codCargo is the post's code, so 7 is found and 8 is refused; with 1 a codCargo of X1234Y5678
// still leads to post 7 through description and CBO.
const rImportacaoXMLTab2200 kAdmissao{true, true, 0, 0};

// The admission document with another matricula. The rest of the document stays the same, so a
// different outcome can come from the matricula alone.
Doc admissao(const QString& matricula)
{
    // The pattern runs up to the next '<', which ties it to the whole value 000123. The Doc is
    // returned by value and so outlives the temporary the chain starts from.
    return std::move(Doc(kS2200).troca("<matricula>000123<", QStringLiteral("<matricula>") + matricula + u'<'));
}

}  // namespace

// The matricula cases fix how the worker's key is read. Bare digits belong to the employer of the
// document, so 000123 and 0001.000123 both reach company 1, code 123. A prefix naming a branch
// moves the worker there: 0002.000045 becomes company 2, code 45. Seven digits, a letter or the
// prefix 0009 end the document with an error. Each case checks the returned line and the stored
// rows, because an error message alone would not show that nothing was written.
TEST(ImportadorS2200, Cases)
{
    // The document's own dependant is item 1, so those inserted before <contato> count from 2. The
    // two of type 09 differ in name and incTrab: the first bears the father's name that
    // kComplemento reads and comes back with kinship 3, the other with 4. Refused documents also
    // query schedules and unions, which must be gone along with the worker. In the trigger case
    // TabFpFun3 raises on insert and update, and matricula 000200 makes the worker a new row, so a
    // leftover from before the failing statement would show in kFuncionario.
    rodarCasosEventos<rImportacaoXMLTab2200>(
        {
            {"an admission with dependant, schedule and the category's union",
             {},
             Doc(kS2200),
             kAdmissao,
             {"SUCESSO"},
             {{kFuncionario, kAdmitido},
              {kComplemento, QStringLiteral("JOAO|105|105|JOSE DA SILVA|101|44.00|1|5|0|<null>|0001.000123")},
              {kDependentes, QStringLiteral("1:1:2:1:M")},
              {kHorario, QStringLiteral("1:T1")},
              {kDias, QStringLiteral("1:1:0:31,1:2:1:32")},
              {kSindicatos, QStringLiteral("1:11222333000181")},
              {kAfastamentos, QStringLiteral("<null>|<null>")}}},
            {"the export's own matricula", {}, admissao("0001.000123"), kAdmissao, {"SUCESSO"},
             {{kFuncionario, kAdmitido}}},
            {"a matricula of a branch of the employer", {}, admissao("0002.000045"), kAdmissao, {"SUCESSO"},
             {{QStringLiteral("Select Empre_Func, Codig_Func From TabFpFunc Where Empre_Func = 2"),
               QStringLiteral("2|45")},
              {QStringLiteral("Select Matri_Fun3 From TabFpFun3 Where Empre_Fun3 = 2"), QStringLiteral("0002.000045")}}},
            {"a matricula of seven digits", {}, admissao("1234567"), kAdmissao, {"ERRO - Matricula inválida no XML"},
             {{kFuncionario, QString()}, {kSindicatos, QStringLiteral("<null>")}}},
            {"a matricula with a letter", {}, admissao("12A"), kAdmissao, {"ERRO - Matricula inválida no XML"},
             {{kFuncionario, QString()}}},
            {"the matricula of another employer's company", {}, admissao("0009.000123"), kAdmissao,
             {"ERRO - Matricula inválida no XML"}, {{kFuncionario, QString()}}},
            {"a stored worker and the update box not ticked", {}, Doc(kS2200), rImportacaoXMLTab2200{true, false, 0, 0},
             {"IGNORADO - Funcionário 123 já está cadastrado"},
             {{kFuncionario, QString()}, {kHorario, QStringLiteral("<null>")}}},
            {"three dependants and their kinship",
             {},
             Doc(kS2200).antes("<contato>", kDependente.arg("09", "JOSE DA SILVA", "S") +
                                               kDependente.arg("09", "OUTRO PAI", "N") +
                                               kDependente.arg("05", "ENTEADO", "N")),
             kAdmissao,
             {"SUCESSO"},
             {{kDependentes, QStringLiteral("1:1:2:1:M,2:9:3:2:M,3:9:4:1:M,4:5::1:M")}}},
            {"every type of dependant and its kinship",
             {},
             Doc(kS2200).antes("<contato>", kDependente.arg("02", "BB", "N") + kDependente.arg("03", "CC", "N") +
                                               kDependente.arg("04", "DD", "N") + kDependente.arg("06", "EE", "N") +
                                               kDependente.arg("07", "FF", "N") + kDependente.arg("10", "GG", "N") +
                                               kDependente.arg("11", "HH", "N") + kDependente.arg("12", "II", "N") +
                                               kDependente.arg("99", "JJ", "N")),
             kAdmissao,
             {"SUCESSO"},
             {{kDependentes, QStringLiteral("1:1:2:1:M,2:2:2:1:M,3:3:1:1:M,4:4:1:1:M,5:6:5:1:M,6:7:5:1:M,7:10:9:1:M,"
                                            "8:11:1:2:M,9:12:8:1:M,10:99:8:1:M")}}},
            {"a street type no payroll type gives is kept as written",
             {},
             Doc(kS2200).troca("<tpLograd>R<", "<tpLograd>TV<"),
             kAdmissao,
             {"SUCESSO"},
             {{QStringLiteral("Select Tpend_Func From TabFpFunc Where Nomef_Func = 'JOAO DA SILVA'"),
               QStringLiteral("TV")}}},
            {"a day whose working hours are not held",
             {},
             Doc(kS2200).troca("<codHorContrat>T2<", "<codHorContrat>T9<"),
             kAdmissao,
             {"ERRO - Jornada T9 não encontrada"},
             {{kFuncionario, QString()}, {kHorario, QStringLiteral("<null>")}, {kSindicatos, QStringLiteral("<null>")}}},
            {"no working schedule: none is written, and dates never filled stay empty",
             {},
             Doc(kS2200).sem("horContratual").sem("RG"),
             kAdmissao,
             {"SUCESSO"},
             {{QStringLiteral("Select Horar_Func, Dtnrg_Func From TabFpFunc Where Nomef_Func = 'JOAO DA SILVA'"),
               QStringLiteral("<null>|<null>")},
              {kHorario, QStringLiteral("<null>")}}},
            {"an address abroad",
             {},
             Doc(kS2200).sem("brasil").antes(
                 "</endereco>",
                 "<exterior><paisResid>620</paisResid><dscLograd>RUA AUGUSTA</dscLograd><nrLograd>5</nrLograd>"
                 "<nmCid>Lisboa</nmCid><codPostal>1100</codPostal></exterior>"),
             kAdmissao,
             {"SUCESSO"},
             {{QStringLiteral("Select F.Munic_Func, F.Ender_Func, T.Presi_Fun3, T.Posta_Fun3 From TabFpFunc F Join "
                              "TabFpFun3 T On T.Empre_Fun3 = F.Empre_Func And T.Codig_Fun3 = F.Codig_Func"),
               QStringLiteral("8|RUA AUGUSTA|620|1100")}}},
            {"an address abroad without country",
             {},
             Doc(kS2200).sem("brasil").antes("</endereco>",
                                             "<exterior><dscLograd>RUA</dscLograd><nrLograd>5</nrLograd>"
                                             "<nmCid>Lisboa</nmCid></exterior>"),
             kAdmissao,
             {"ERRO - Confira o preenchimento dos campos em seu XML na tag <exterior>"},
             {{kFuncionario, QString()}}},
            {"the worker's own union without the category's",
             {},
             Doc(kS2200).sem("cnpjSindCategProf"),
             kAdmissao,
             {"SUCESSO"},
             {{kSindicatos, QStringLiteral("1:44555666000199")}}},
            {"a post not held", {}, Doc(kS2200).troca("<codCargo>7<", "<codCargo>8<"), kAdmissao,
             {"ERRO - Cargo 8 não encontrado"}, {{kFuncionario, QString()}}},
            {"a post by description and CBO",
             {},
             Doc(kS2200).troca("<codCargo>7<", "<codCargo>X1234Y5678<"),
             rImportacaoXMLTab2200{true, true, 0, 1},
             {"SUCESSO"},
             {{QStringLiteral("Select Cargo_Func From TabFpFunc Where Nomef_Func = 'JOAO DA SILVA'"),
               QStringLiteral("7")}}},
            {"a vacation in progress at admission",
             {},
             Doc(kS2200).antes("</vinculo>",
                               "<afastamento><dtIniAfast>2018-11-10</dtIniAfast><codMotAfast>15</codMotAfast>"
                               "</afastamento>"),
             kAdmissao,
             {"SUCESSO"},
             {{kAfastamentos, QStringLiteral("<null>|0:2018-11-10:2018-11-10")}}},
            {"a leave in progress at admission",
             {},
             Doc(kS2200).antes("</vinculo>",
                               "<afastamento><dtIniAfast>2018-11-10</dtIniAfast><codMotAfast>03</codMotAfast>"
                               "</afastamento>"),
             kAdmissao,
             {"SUCESSO"},
             {{kAfastamentos, QStringLiteral("2018-11-10:P1:3:-|<null>")}}},
            {"a failing statement of the eSocial complement leaves nothing of the document",
             {QStringLiteral("Create Exception E_FUN3 'falha'"),
              QStringLiteral("Create Trigger T_FUN3 For TabFpFun3 Before Insert Or Update As Begin Exception E_FUN3; "
                             "End")},
             admissao("000200"),
             kAdmissao,
             {"ERRO - Ocorreu um imprevisto nas operações de banco de dados. Verifique seu XML"},
             {{kFuncionario, QString()},
              {kHorario, QStringLiteral("<null>")},
              {kSindicatos, QStringLiteral("<null>")},
              {kDependentes, QStringLiteral("<null>")}}},
            {"an impossible admission date", {}, Doc(kS2200).troca("<dtAdm>2018-11-01<", "<dtAdm>2019-02-30<"),
             kAdmissao, {"ERRO - Confira o preenchimento dos campos em seu XML na tag <infoCeletista>"},
             {{kFuncionario, QString()}}},
            // A salary that is not a number ends the document; it is never stored as 0.
            {"a salary written with an exponent", {}, Doc(kS2200).troca("<vrSalFx>1500.50<", "<vrSalFx>1.5E3<"),
             kAdmissao, {"ERRO - Confira o preenchimento dos campos em seu XML na tag <remuneracao>"},
             {{kFuncionario, QString()}}},
            {"an employer the payroll does not hold", {}, Doc(kS2200).troca(">27865757<", ">99999999<"), kAdmissao,
             {"ERRO - Empresa não encontrada"}, {{kFuncionario, QString()}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab2200& o) {
            // A new importer is built for each call, so nothing kept in the object can pass from
            // one document to the next.
            return TImportacaoXMLTab2200().fImportarXMLTab2200(p, a, o);
        },
        {"a matricula of seven digits", "an address abroad without country", "the worker's own union without the category's",
         "an impossible admission date", "a salary written with an exponent"});
}

namespace {

// Reads the internship rows without a filter, so a row for an unexpected worker would show as
// well. The intern's expected row has the street type split off in one address, Rua and das
// Flores, and left blank in the other, where Avenida stays in Aiend_Estg. A worker who is no
// intern still gets a row: blank texts and zeros, with nulls for the Prevt_Estg date and for
// Iemun_Estg.
const QString kEstagio = QStringLiteral(
    "Select Empre_Estg, Funci_Estg, Natur_Estg, Nivel_Estg, Vlbol_Estg, Cast(Prevt_Estg As Varchar(10)), Iecgc_Estg, "
    "Ietpe_Estg, Ieend_Estg, Iemun_Estg, Aitpe_Estg, Aiend_Estg, Secpf_Estg From TabFpEstg");
// The inner join needs both the TabFpFunc and the TabFpFun3 row of code 45, so the result is empty
// if either is absent. That makes one query enough for the refused cases, and for the accepted one
// it proves that the two rows carry the same company and code.
const QString kSemVinculo = QStringLiteral(
    "Select F.Empre_Func, F.Codig_Func, F.Numcp_Func, F.Sercp_Func, F.Regim_Func, F.Salar_Func, "
    "Cast(F.Dtadm_Func As Varchar(10)), F.Trais_Func, T.Categ_Fun3, T.Matri_Fun3 From TabFpFunc F Join TabFpFun3 T "
    "On T.Empre_Fun3 = F.Empre_Func And T.Codig_Fun3 = F.Codig_Func Where F.Codig_Func = 45");

// Shared by the cases of this importer, with the same values as kAdmissao.
const rImportacaoXMLTab2300 kSemVinculoSim{true, true, 0, 0};

// The start document with an attribute text put into its <trabalhador> tag. The text has to begin
// with a space, since it is pasted right behind the tag name. An empty one leaves the tag bare,
// which is the case of a document without Matricula.
Doc semVinculo(const QString& atributo = QStringLiteral(" Matricula=\"000045\""))
{
    // The pattern includes the closing '>', so a tag whose name merely begins with trabalhador is
    // not touched.
    return std::move(Doc(kS2300).troca("<trabalhador>", QStringLiteral("<trabalhador") + atributo + u'>'));
}

}  // namespace

// Here the worker's code comes from the Matricula attribute, and a document without it is refused.
// A series written as 12345678/0012 repeats the work card's number before the slash, and 0012
// alone is stored. With cargoFuncao taken out the error quotes an empty post code, which explains
// the two spaces in "Cargo  não encontrado"; the expected text must keep both.
TEST(ImportadorS2300, Cases)
{
    // The nature of activity depends on the category. Without natAtividade, category 701 is
    // refused with the tag <infoTSVInicio>, while 901 is accepted. For 901 the query wraps
    // Urban_Fun3 in Coalesce, so the case accepts both a null and a 0 there. Motive 15 at the
    // start goes to TabFpFeri as item 0, as it does for an admission.
    rodarCasosEventos<rImportacaoXMLTab2300>(
        {
            {"an intern",
             {},
             semVinculo(),
             kSemVinculoSim,
             {"SUCESSO"},
             {{kSemVinculo, QStringLiteral("1|45|12345678|00012|5|800.00|2018-11-05||901|0001.000045")},
              {kEstagio, QStringLiteral("1|45|N|2|800.00|2019-11-04|33444555000190|Rua|das Flores|1||Avenida|"
                                        "52998224725")}}},
            {"no Matricula attribute", {}, semVinculo(QString()), kSemVinculoSim,
             {"ERRO - Matricula inválida no XML"}, {{kSemVinculo, QString()}}},
            {"a series written after the work card's number",
             {},
             semVinculo().troca("<serieCtps>00012<", "<serieCtps>12345678/0012<"),
             kSemVinculoSim,
             {"SUCESSO"},
             {{QStringLiteral("Select Sercp_Func From TabFpFunc Where Codig_Func = 45"), QStringLiteral("0012")}}},
            {"not an intern: an empty internship row",
             {},
             semVinculo().sem("infoEstagiario"),
             kSemVinculoSim,
             {"SUCESSO"},
             {{kEstagio, QStringLiteral("1|45||0|0.00|<null>||||<null>|||")}}},
            {"no nature of activity",
             {},
             semVinculo().troca("<codCateg>901<", "<codCateg>701<").sem("natAtividade"),
             kSemVinculoSim,
             {"ERRO - Confira o preenchimento dos campos em seu XML na tag <infoTSVInicio>"},
             {{kSemVinculo, QString()}}},
            // The layout gives an intern's start no nature of the activity.
            {"an intern without nature of activity",
             {},
             semVinculo().sem("natAtividade"),
             kSemVinculoSim,
             {"SUCESSO"},
             {{QStringLiteral("Select Categ_Fun3, Coalesce(Urban_Fun3, 0) From TabFpFun3 Where Codig_Fun3 = 45"),
               QStringLiteral("901|0")}}},
            {"a vacation in progress at the start",
             {},
             semVinculo().antes("</infoTSVInicio>",
                                "<afastamento><dtIniAfast>2018-11-10</dtIniAfast><codMotAfast>15</codMotAfast>"
                                "</afastamento>"),
             kSemVinculoSim,
             {"SUCESSO"},
             {{QStringLiteral("Select Itemf_Feri, Cast(Aqui1_Feri As Varchar(10)) From TabFpFeri"),
               QStringLiteral("0|2018-11-10")}}},
            {"no post", {}, semVinculo().sem("cargoFuncao"), kSemVinculoSim, {"ERRO - Cargo  não encontrado"},
             {{kSemVinculo, QString()}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab2300& o) {
            // As with the admissions, each call works on an importer of its own.
            return TImportacaoXMLTab2300().fImportarXMLTab2300(p, a, o);
        },
        {"a series written after the work card's number", "no nature of activity"});
}

// Every payroll code of the maps the worker's events are filled through comes
// back from its eSocial code: itself, or the one stated for codes that share
// an eSocial code (the screen's "not informed", else the lowest).
TEST(CodigosTrabalhador, EachPayrollCodeComesBack)
{
    // folha is the payroll code that goes in and volta the one expected back; mapa is just a name
    // for the failure message. The two differ where codes share an eSocial code: race 0 comes back
    // blank, and first job 13 or blank comes back as 02.
    struct Caso {
        const char* mapa;
        const codigos::Mapa& tabela;
        QString folha;
        QString volta;
    } casos[] = {
        {"race", codigos::RacaCor(), "", ""},       {"race", codigos::RacaCor(), "0", ""},
        {"race", codigos::RacaCor(), "1", "1"},     {"race", codigos::RacaCor(), "2", "2"},
        {"race", codigos::RacaCor(), "3", "3"},     {"race", codigos::RacaCor(), "4", "4"},
        {"race", codigos::RacaCor(), "5", "5"},     {"civil", codigos::EstCiv(), "1", "1"},
        {"civil", codigos::EstCiv(), "2", "2"},     {"civil", codigos::EstCiv(), "3", "3"},
        {"civil", codigos::EstCiv(), "5", "5"},     {"civil", codigos::EstCiv(), "7", "7"},
        {"education", codigos::GrauInstr(), "01", "01"}, {"education", codigos::GrauInstr(), "09", "09"},
        {"education", codigos::GrauInstr(), "10", "10"}, {"education", codigos::GrauInstr(), "11", "11"},
        {"first job", codigos::IndPriEmpr(), "01", "01"}, {"first job", codigos::IndPriEmpr(), "02", "02"},
        {"first job", codigos::IndPriEmpr(), "13", "02"}, {"first job", codigos::IndPriEmpr(), "", "02"},
        {"pay unit", codigos::UndSalFixo(), "1", "1"},    {"pay unit", codigos::UndSalFixo(), "2", "2"},
        {"pay unit", codigos::UndSalFixo(), "3", "3"},    {"pay unit", codigos::UndSalFixo(), "4", "4"},
        {"pay unit", codigos::UndSalFixo(), "5", "5"},    {"pay unit", codigos::UndSalFixo(), "6", "6"},
    };
    // The table is walked to its end even after a mismatch, because EXPECT_EQ does not stop the
    // test.
    for (const Caso& c : casos) {
        // All the cases share one check, so the trace is what tells which map and code failed.
        SCOPED_TRACE(std::string(c.mapa) + " " + c.folha.toStdString());
        // The inner call goes from payroll to eSocial and the outer one back again. For first job
        // 13, esocial() gives the code that 02 also gives, and folha() has to settle on one of the
        // two, here 02.
        EXPECT_EQ(codigos::folha(c.tabela, codigos::esocial(c.tabela, c.folha)), c.volta);
    }
    // Codes no payroll code gives are kept as written.
    EXPECT_EQ(codigos::folha(codigos::GrauInstr(), QStringLiteral("10")), QStringLiteral("10"));
    // The eSocial code is handed straight to folha(), without esocial() before it: 9 is not among
    // the race codes in the table above and must come back as 9, not blank.
    EXPECT_EQ(codigos::folha(codigos::RacaCor(), QStringLiteral("9")), QStringLiteral("9"));
}
