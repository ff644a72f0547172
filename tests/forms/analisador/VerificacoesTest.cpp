// The checks and the pre-selection of the analyser on one fixture database:
// a table of (record, expected findings) cases. For every case the findings
// of the record read alone must equal the record's findings in a run over
// all records, so the pre-selection never drops what the checks report.
#include "forms/analisador/AnalisadorDb.h"
#include "forms/analisador/AnalisadorDAO.h"
#include "forms/analisador/AnalisadorArrayController.h"
#include "foundation/routines/EsocialRoutines.h"

#include <functional>

using analisadortest::AnalisadorDb;

namespace {

// One row of the case table. The fields are filled by position, so a new field goes at the end or
// every row must change. A finding named in neither list is not judged, so a row states just what
// it is about.
struct Caso {
    const char* nome;
    // Left empty ({}) when the record to check needs no preparation, so it must be tested before
    // it is called.
    std::function<void(AnalisadorDb&)> preparar;
    int tabela;
    int chave;
    // Rows on tables whose records are looked up without a company, such as 1010, 1030 and 1040,
    // give 0 here, and mensagensDe() is asked for company 0 as well.
    int empresa;
    // Messages the record must yield, as full texts: contains() on a QStringList matches whole
    // strings, so one changed letter or space breaks the row.
    QStringList presentes;
    QStringList ausentes;
};

// The order matters: the first case takes mid(0, 7), the first seven messages, as those that must
// be absent and expects the eighth, about the page, to be present. A message added or moved here
// changes what that slice covers.
const QStringList Classe80{"Preencher Concedido por para Cl. Tributária 80",
                           "Preencher Certificado para Cl. Tributária 80",
                           "Preencher Data de Emissão para Cl. Tributária 80",
                           "Preencher Data de Vencimento para Cl. Tributária 80",
                           "Preencher Protocolo Renov. para Cl. Tributária 80",
                           "Preencher Data Protocolo para Cl. Tributária 80",
                           "Preencher Data DOU para Cl. Tributária 80",
                           "Preencher Página DOU para Cl. Tributária 80"};

// Builds the rows without touching the database; the lambdas run when the test calls them. All
// rows end up in one database together, so a new row needs a key of its own: the employees of
// company 1, for instance, are numbered 50, 51 and then 60 to 78.
std::vector<Caso> casos()
{
    return {
        {"classe tributaria 80 sem pagina do DOU",
         [](AnalisadorDb& b) {
             // Fills the seven Is..._Emp2 columns listed and leaves out the one for the page,
             // which stays unset. Cltri_Emp2 = 80 is what makes the whole group required: company
             // 1, of another class, must show none of the eight messages.
             b.exec({"Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Nonat_Empr, Estab_Empr) "
                     "Values (3, 'TERCEIRA', '11222333000181', '2062', 0)",
                     "Insert Into TabGrEmp2 (Codig_Emp2, Esoci_Emp2, Cltri_Emp2, Isorg_Emp2, Iscer_Emp2, Isemi_Emp2, "
                     "Isvct_Emp2, Ispro_Emp2, Isdpr_Emp2, Isddu_Emp2) Values (3, 'S', 80, 'MEC', '123', "
                     "Date '2018-01-01', Date '2020-01-01', '55', Date '2017-12-01', Date '2018-01-05')"});
         },
         1000, 3, 3, {"Preencher Página DOU para Cl. Tributária 80"}, Classe80.mid(0, 7)},
        {"outra classe tributaria nao pede a isencao", {}, 1000, 1, 1, {}, Classe80},
        {"cargo sem dado de cargo publico",
         [](AnalisadorDb& b) {
             // Acumu_Carg and the other public-post columns are all left unset. A record with none
             // of them is no public post, so none of the six messages may appear.
             b.exec("Insert Into TabFpCarg (Codig_Carg, Descr_Carg, Nocbo_Carg) Values (50, 'COMUM', '411005')");
             // Someone has to hold the post: the row for post 52 shows that one without an
             // employee yields nothing in table 1040.
             b.funcionario(1, 50, "Cargo_Func = 50");
         },
         1030, 50, 0, {},
         {"Preencher Acúmulo Função", "Preencher Dedicação Exclusiva", "Preencher Tempo Especial",
          "Preencher Número da Lei", "Preencher Data da Lei", "Preencher Situação da Lei"}},
        {"cargo publico so com acumulo",
         [](AnalisadorDb& b) {
             // Acumu_Carg = 1 alone turns the record into a public post, so the five columns still
             // unset are reported and the filled one is not.
             b.exec("Insert Into TabFpCarg (Codig_Carg, Descr_Carg, Nocbo_Carg, Acumu_Carg) Values (51, 'PUB', '411005', 1)");
             b.funcionario(1, 51, "Cargo_Func = 51");
         },
         1030, 51, 0,
         {"Preencher Dedicação Exclusiva", "Preencher Tempo Especial", "Preencher Número da Lei",
          "Preencher Data da Lei", "Preencher Situação da Lei"},
         {"Preencher Acúmulo Função"}},
        {"cargo nao ocupado nao e analisado",
         [](AnalisadorDb& b) { b.exec("Insert Into TabFpCarg (Codig_Carg, Descr_Carg) Values (52, 'VAGO')"); }, 1040, 52,
         0, {}, {"Preencher Número de CBO"}},
        {"nascido no Brasil sem municipio",
         [](AnalisadorDb& b) { b.funcionario(1, 60, "Lcnas_Func = Null", {}, "Pnasc_Fun3 = 105"); }, 2200, 60, 1,
         {"Preencher Município do Nascimento para nascidos nos Brasil"}, {}},
        {"nascido no exterior sem municipio",
         [](AnalisadorDb& b) { b.funcionario(1, 61, "Lcnas_Func = Null", {}, "Pnasc_Fun3 = 30"); }, 2200, 61, 1, {},
         {"Preencher Município do Nascimento para nascidos nos Brasil"}},
        {"residente no exterior sem codigo postal",
         [](AnalisadorDb& b) { b.funcionario(1, 62, {}, {}, "Presi_Fun3 = 30, Posta_Fun3 = Null"); }, 2200, 62, 1,
         {"Preencher Código Postal para Endereço fora do Brasil"}, {}},
        {"residente no Brasil sem codigo postal",
         [](AnalisadorDb& b) { b.funcionario(1, 63, {}, {}, "Presi_Fun3 = 105, Posta_Fun3 = Null"); }, 2200, 63, 1, {},
         {"Preencher Código Postal para Endereço fora do Brasil"}},
        {"CLT com sindicato sem CNPJ",
         [](AnalisadorDb& b) {
             // This row and the next split the "e/ou" of the message. Here Consi_Func = 'N' rules
             // out the contribution, so Regim_Fun3 = 1 (CLT) must be enough to demand a union with
             // a CNPJ.
             b.exec("Insert Into TabFpSind (Codig_Sind, Descr_Sind) Values (9, 'SEM CNPJ')");
             b.funcionario(1, 64, "Sindi_Func = 9, Consi_Func = 'N'", {}, "Regim_Fun3 = 1");
         },
         2200, 64, 1, {"Preencher Sindicato com CNPJ para Regime de Trabalho CLT e/ou Contribuinte do Sindicato"}, {}},
        {"contribuinte do sindicato fora da CLT com sindicato sem CNPJ",
         [](AnalisadorDb& b) {
             // The other half: Regim_Fun3 = 2 is not CLT, so Consi_Func = '3' must raise the same
             // message by itself. It uses union 8 because union 9 already exists by then.
             b.exec("Insert Into TabFpSind (Codig_Sind, Descr_Sind) Values (8, 'SEM CNPJ')");
             b.funcionario(1, 65, "Sindi_Func = 8, Consi_Func = '3'", {}, "Regim_Fun3 = 2");
         },
         2200, 65, 1, {"Preencher Sindicato com CNPJ para Regime de Trabalho CLT e/ou Contribuinte do Sindicato"}, {}},
        {"estatutario sem dados de posse",
         [](AnalisadorDb& b) { b.funcionario(1, 66, {}, {}, "Regim_Fun3 = 2, Estat_Fun3 = Null, Nomea_Fun3 = Null"); },
         2200, 66, 1,
         {"Preencher Tipo de Admissão para Trabalhador Estatuário", "Preencher Data Nomeação para Trabalhador Estatuário",
          "Preencher Provimento para Trabalhador Estatuário"},
         {"Preencher Data de Admissão para Regime de Trabalho CLT"}},
        {"CLT sem data de admissao",
         [](AnalisadorDb& b) { b.funcionario(1, 67, "Dtadm_Func = Null", {}, "Regim_Fun3 = 1"); }, 2200, 67, 1,
         {"Preencher Data de Admissão para Regime de Trabalho CLT"},
         {"Preencher Tipo de Admissão para Trabalhador Estatuário"}},
        {"so falta coluna condicional sem a condicao",
         [](AnalisadorDb& b) { b.funcionario(1, 68, {}, "Nocnh_Fun2 = Null, Ctcnh_Fun2 = Null"); }, 2200, 68, 1, {},
         {"Preencher Categoria do CNH"}},
        {"so falta coluna condicional com a condicao",
         [](AnalisadorDb& b) { b.funcionario(1, 69, {}, "Nocnh_Fun2 = '12345678901', Ctcnh_Fun2 = Null"); }, 2200, 69, 1,
         {"Preencher Categoria do CNH"}, {}},
        {"horas semanais vazias",
         [](AnalisadorDb& b) { b.funcionario(1, 70, {}, {}, "Hrsem_Fun3 = 0"); }, 2200, 70, 1,
         {"Preencher Horas Semanais"}, {}},
        {"demitido na competencia nao e analisado",
         [](AnalisadorDb& b) {
             // The missing Pis is the probe: it would be reported if the employee were analysed,
             // so its absence shows that the dismissal took him out of the run.
             b.funcionario(1, 71, "Nopis_Func = Null");
             // Competence 201811 is the current one, as the fixture's day is 20/11/2018. A
             // dismissal in it already excludes the employee.
             b.exec("Insert Into TabFpResc (Empre_Resc, Funci_Resc, Compe_Resc, Tipor_Resc) Values (1, 71, '201811', 0)");
         },
         2200, 71, 1, {}, {"Preencher Pis"}},
        {"demitido em competencia futura ainda e analisado",
         [](AnalisadorDb& b) {
             b.funcionario(1, 72, "Nopis_Func = Null");
             // One month later than the row before, 201812 against 201811: the dismissal lies
             // ahead, so the employee is still analysed and his missing Pis is reported.
             b.exec("Insert Into TabFpResc (Empre_Resc, Funci_Resc, Compe_Resc, Tipor_Resc) Values (1, 72, '201812', 0)");
         },
         2200, 72, 1, {"Preencher Pis"}, {}},
        {"categoria 901 nao e empregado",
         [](AnalisadorDb& b) { b.funcionario(1, 73, "Nopis_Func = Null", {}, "Categ_Fun3 = 901"); }, 2200, 73, 1, {},
         {"Preencher Pis"}},
        {"categoria 901 e trabalhador sem vinculo",
         [](AnalisadorDb& b) { b.funcionario(1, 74, {}, {}, "Categ_Fun3 = 901"); }, 2300, 74, 1,
         {"Preencher Natureza do Estágio para Estagiário", "Preencher Razão Social da Instituição de Ensino para Estagiário"},
         {"Preencher Pis ou Insc. INSS quando Categoria não é 901, 903 e 904"}},
        {"sem categoria e empregado",
         [](AnalisadorDb& b) { b.funcionario(1, 75, "Nopis_Func = Null", {}, "Categ_Fun3 = Null"); }, 2200, 75, 1,
         {"Preencher Pis", "Preencher Categoria"}, {}},
        {"sem categoria nao e trabalhador sem vinculo",
         [](AnalisadorDb& b) { b.funcionario(1, 76, "Nopis_Func = Null", {}, "Categ_Fun3 = Null"); }, 2300, 76, 1, {},
         {"Preencher Pis ou Insc. INSS quando Categoria não é 901, 903 e 904"}},
        {"sem vinculo de categoria com remuneracao e salario zero",
         [](AnalisadorDb& b) {
             // A salary of 0 counts as not filled, just like Null. Pis and INSS number are both
             // cleared because the message accepts either of them. Category 701 in the next row
             // has the same zero salary and must not be asked for it.
             b.funcionario(1, 77, "Salar_Func = 0, Nopis_Func = Null, Inssf_Func = Null", {}, "Categ_Fun3 = 721");
         },
         2300, 77, 1,
         {"Preencher Salário", "Preencher Pis ou Insc. INSS quando Categoria não é 901, 903 e 904"},
         {"Preencher Natureza da Atividade para Regime de Trabalho CLT"}},
        {"sem vinculo categoria 701 nao pede salario mas pede natureza da atividade",
         [](AnalisadorDb& b) { b.funcionario(1, 78, "Salar_Func = 0", {}, "Categ_Fun3 = 701, Urban_Fun3 = Null"); },
         2300, 78, 1, {"Preencher Natureza da Atividade para Regime de Trabalho CLT"}, {"Preencher Salário"}},
        {"rubrica de natureza 1 nao e analisada",
         [](AnalisadorDb& b) { b.exec("Insert Into TabFpEven (Codig_Even, Descr_Even, Natur_Even) Values (900, 'X', 1)"); },
         1010, 900, 0, {}, {"Preencher INSS", "Preencher Natureza"}},
        {"rubrica sem incidencias",
         [](AnalisadorDb& b) { b.exec("Insert Into TabFpEven (Codig_Even, Descr_Even) Values (901, 'Y')"); }, 1010, 901, 0,
         {"Preencher INSS", "Preencher FGTS", "Preencher IRRF", "Preencher Contr.Sindical", "Preencher Natureza"}, {}},
        {"local sem inscricao",
         [](AnalisadorDb& b) {
             // No CNPJ, CNO or CAEPF is given, so the registration itself is what is missing.
             // Conap_Loca is 0 here too, yet it is not reported, since that question depends on a
             // CNO.
             b.exec("Insert Into TabFpLoca (Empre_Loca, Codig_Loca, Descr_Loca, S1005_Loca, Regpt_Loca, Conap_Loca) "
                    "Values (1, 80, 'OBRA', '1', 1, 0)");
         },
         1005, 80, 1, {"Preencher o CNPJ, CNO ou CAEPF"}, {"Preencher tipo de CAEPF", "Preencher Contratação Patrocional"}},
        {"local com CNO sem contratacao patronal",
         [](AnalisadorDb& b) {
             // The same place with Nocno_Loca filled: the registration message goes away and
             // Conap_Loca = 0 is now reported.
             b.exec("Insert Into TabFpLoca (Empre_Loca, Codig_Loca, Descr_Loca, S1005_Loca, Nocno_Loca, Regpt_Loca, "
                    "Conap_Loca) Values (1, 81, 'OBRA', '1', '123456789012', 1, 0)");
         },
         1005, 81, 1, {"Preencher Contratação Patrocional"}, {"Preencher o CNPJ, CNO ou CAEPF"}},
        {"lotacao tipo 2 sem contratante",
         [](AnalisadorDb& b) {
             // Type 2 is not among the types the last message exempts, and Nocno_Lota = '123'
             // supplies the registration it asks for. The contracting party and the owner of the
             // CNO are left out, which gives the two expected findings.
             b.exec("Insert Into TabFpLota (Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota, Nocno_Lota, Cdfpa_Lota, "
                    "Cdter_Lota) Values (1, 90, 'OBRA', 2, '123', '507', '0115')");
         },
         1020, 90, 1,
         {"Preencher Contrante para Tipo de Lotação 02", "Preencher Proprietário CNO para Tipo de Lotação 02"},
         {"Preencher CNPJ, CPF ou CNO para Tipos diferentes de 01,10,21,24,90,91"}},
        {"lotacao tipo 10 sem inscricao",
         [](AnalisadorDb& b) {
             // No registration at all, but type 10 is on the exempt list of the message, so
             // nothing about it may be reported.
             b.exec("Insert Into TabFpLota (Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota, Cdfpa_Lota, Cdter_Lota) "
                    "Values (1, 91, 'X', 10, '507', '0115')");
         },
         1020, 91, 1, {}, {"Preencher CNPJ, CPF ou CNO para Tipos diferentes de 01,10,21,24,90,91"}},
        {"lotacao tipo 3 sem inscricao",
         [](AnalisadorDb& b) {
             // Differs from lotação 91 in its key and type only. Type 3 is not exempt, so the same
             // empty columns now give the finding.
             b.exec("Insert Into TabFpLota (Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota, Cdfpa_Lota, Cdter_Lota) "
                    "Values (1, 92, 'X', 3, '507', '0115')");
         },
         1020, 92, 1, {"Preencher CNPJ, CPF ou CNO para Tipos diferentes de 01,10,21,24,90,91"}, {}},
        {"filial com CAEPF sem tipo",
         [](AnalisadorDb& b) { b.exec("Update TabGrEmp2 Set Caepf_Emp2 = '123', Tpcae_Emp2 = Null Where Codig_Emp2 = 2"); },
         1006, 2, 2, {"Preencher tipo de CAEPF"}, {"Preencher Contratação de PCD"}},
        {"matriz sem contratacao de PCD",
         [](AnalisadorDb& b) { b.exec("Update TabGrEmp2 Set Condf_Emp2 = Null Where Codig_Emp2 = 1"); }, 1006, 1, 1,
         {"Preencher Contratação de PCD"}, {}},
    };
}

} // namespace

// Joins the gtest fixture and the database helper, so that the tests call exec(), funcionario(),
// analisar() and mensagensDe() as their own members and can hand *this to a case's preparar.
class Verificacoes : public ::testing::Test, public AnalisadorDb {};

// Works in two passes: first every row's data goes in, then each record is read by its key and
// again out of a run without a key. The checks use EXPECT, so one failing row does not hide those
// after it.
TEST_F(Verificacoes, EachCaseFindsWhatItShouldAndTheRunOverAllRecordsFindsTheSame)
{
    const std::vector<Caso> tabela = casos();
    // All data is in place before the first read. Mixing the two loops would let early cases run
    // over a table that lacks the later records, and the comparison with the full run would cover
    // less.
    for (const Caso& c : tabela)
        if (c.preparar)
            c.preparar(*this);
    for (const Caso& c : tabela) {
        // Adds the row's name to each failure below; without it a failed line would not tell which
        // case it belongs to.
        SCOPED_TRACE(c.nome);
        // Filtered by key and company even though a single record was asked for, so that this list
        // and the one from the full run are built the same way and can be compared.
        const QStringList sozinho = mensagensDe(analisar(c.tabela, c.chave, c.empresa), c.chave, c.empresa);
        for (const QString& m : c.presentes)
            EXPECT_TRUE(sozinho.contains(m)) << m.toStdString() << " in " << sozinho.join(" | ").toStdString();
        // An empty list passes here without a check; such a row relies on presentes and on the
        // comparison below.
        for (const QString& m : c.ausentes)
            EXPECT_FALSE(sozinho.contains(m)) << m.toStdString();
        // Without a key the analyser goes over the whole table, including the records the other
        // cases added; mensagensDe() then picks this record's findings out of the result.
        const QStringList todos = mensagensDe(analisar(c.tabela), c.chave, c.empresa);
        // Compares whole lists, so a finding that is repeated, lost or in another order in one of
        // the two runs fails, even if no list of the case names it.
        EXPECT_EQ(todos, sozinho);
    }
}

// Schedule 60 lacks its description and the exit time of its second interval; schedule 61 is
// complete and has no interval. The test fixes how findings of the header and of an interval are
// numbered and labelled.
TEST_F(Verificacoes, WorkingHoursWithTwoIntervalsAndNoDescription)
{
    exec({"Insert Into TabFpJor1 (Codig_Jor1, Entra_Jor1, Saida_Jor1, Tempo_Jor1, Flexi_Jor1) "
          "Values (60, '0800', '1700', 480, 'N')",
          "Insert Into TabFpJor2 (Codig_Jor2, Seque_Jor2, Inter_Jor2, Tempo_Jor2, Entra_Jor2, Saida_Jor2) "
          "Values (60, 1, 1, 60, '1200', '1300')",
          "Insert Into TabFpJor2 (Codig_Jor2, Seque_Jor2, Inter_Jor2, Tempo_Jor2, Entra_Jor2) "
          "Values (60, 2, 1, 15, '1500')",
          "Insert Into TabFpJor1 (Codig_Jor1, Descr_Jor1, Entra_Jor1, Saida_Jor1, Tempo_Jor1, Flexi_Jor1) "
          "Values (61, 'SEM INTERVALO', '0800', '1200', 240, 'N')"});
    // One run over the whole table serves both schedules, so the findings of 60 have to be picked
    // out first.
    const TArrCampoAnalise a = analisar(1050);
    // Collected by hand instead of through mensagensDe(), because the checks below need the label
    // and the item number besides the message.
    TArrCampoAnalise de60;
    for (const rArrayCampoAnalise& f : a)
        if (f.nChave == 60)
            de60 << f;
    // Three findings: the missing description comes out twice for this schedule with two
    // intervals, and the missing exit time once. ASSERT stops the test here, as the indexes 0 to 2
    // below would otherwise run past the end of a shorter list.
    ASSERT_EQ(de60.size(), 3);
    EXPECT_EQ(de60[0].cMensagem, "Preencher Descrição");
    // The key is padded to four digits (60 becomes 0060), and the empty description still leaves
    // its separator, hence the trailing " - ".
    EXPECT_EQ(de60[0].cRegistro, "Horários/Turnos de Trabalho: 0060 - ");
    EXPECT_EQ(de60[1].cMensagem, "Preencher Descrição");
    EXPECT_EQ(de60[2].cMensagem, "Preencher Saída do Intervalo");
    // The item number is the interval's Seque_Jor2. Interval 1 has both times, so the finding must
    // point to 2.
    EXPECT_EQ(de60[2].nItem, 2);
    // The two spaces between the dashes are the empty description, followed by the interval's part
    // of the label.
    EXPECT_EQ(de60[2].cRegistro, "Horários/Turnos de Trabalho: 0060 -  - Intervalo 2");
    // A schedule without interval rows must not be asked for interval times.
    EXPECT_TRUE(mensagensDe(a, 61, 0).isEmpty());
}

// The birth dates sit on both sides of the age limit: on that day a child born on 2011-06-01 is 7
// and needs no CPF, one born on 2010-06-01 is 8 and does. The third dependant is 30 but has no
// Tesoc_Depe and another Paren_Depe, and must yield nothing despite the missing CPF.
TEST_F(Verificacoes, DependantsByAgeAndRelevance)
{
    // Today is 20/11/2018.
    exec({"Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, Tipod_Depe, Paren_Depe, "
          "Tesoc_Depe) Values (1, 1, 7, 'SETE ANOS', Date '2011-06-01', '1', '3', 3)",
          "Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, Tipod_Depe, Paren_Depe, "
          "Tesoc_Depe) Values (1, 1, 8, 'OITO ANOS', Date '2010-06-01', '1', '3', 3)",
          "Insert Into TabFpDepe (Empre_Depe, Funci_Depe, Itemd_Depe, Nomed_Depe, Dtnas_Depe, Tipod_Depe, Paren_Depe) "
          "Values (1, 1, 9, 'NAO CONTA', Date '1988-01-01', '1', '6')"});
    // No key is given, so the three new dependants come out of one run over all employees; the
    // item number then tells them apart.
    const TArrCampoAnalise a = analisar(2201);
    EXPECT_TRUE(mensagensDe(a, 1, 1, 7).isEmpty());
    // Compared as a whole list: the missing CPF must be the only finding, not just one of several.
    EXPECT_EQ(mensagensDe(a, 1, 1, 8), QStringList{"Preencher CPF"});
    EXPECT_TRUE(mensagensDe(a, 1, 1, 9).isEmpty());
    // The dependant read alone: the same.
    EXPECT_EQ(mensagensDe(analisar(2201, 1, 1, 8), 1, 1), QStringList{"Preencher CPF"});
    // Checks the label with its three widths: company in four digits, employee in six, dependant
    // in two. The check of item 8 above makes sure that at least one finding reaches the inner
    // test.
    for (const rArrayCampoAnalise& f : a) {
        if (f.nItem == 8) {
            EXPECT_EQ(f.cRegistro, "Empresa (0001) - Funcionário: 000001 - Dependente: 08 - OITO ANOS");
        }
    }
}

// In the mode oaListarCorrigidos the analyser lists fields that are filled instead of those that
// are missing. Nature 1, which the normal mode skips altogether, behaves differently here.
TEST_F(Verificacoes, FilledModeListsFilledFieldsAndEverythingOfAPayItemOfNature1)
{
    exec("Insert Into TabFpEven (Codig_Even, Descr_Even, Natur_Even, Iinss_Even) Values (902, 'Z', 1, 11)");
    // Only Natur_Even and Iinss_Even hold values, yet all 5 rules of table 1010 are listed because
    // the nature is 1.
    EXPECT_EQ(analisar(1010, 902, 0, 0, TOperacaoAnalise::oaListarCorrigidos).size(), 5);
    exec("Insert Into TabFpEven (Codig_Even, Descr_Even, Natur_Even, Iinss_Even) Values (903, 'W', 5001, 11)");
    // With nature 5001 the listing goes field by field again, so only the two filled columns may
    // come back.
    const TArrCampoAnalise c = analisar(1010, 903, 0, 0, TOperacaoAnalise::oaListarCorrigidos);
    QStringList campos;
    for (const rArrayCampoAnalise& f : c)
        campos << f.cCampo;
    // Field names are in upper case and keep the order of the rules, INSS first and nature last.
    // The extra parentheses are needed because the preprocessor would split the macro argument at
    // the comma inside the braces.
    EXPECT_EQ(campos, (QStringList{"IINSS_EVEN", "NATUR_EVEN"}));
}

// Everything company-bound is created in company 2: employee 50 without Pis, and post 53 held only
// by employee 51. Pay item 904 has no company. The same reads are then made as company 1 and as
// company 2.
TEST_F(Verificacoes, LoginScopeRestrictsCompanyRecordsButNotPayItemsOrWorkingHours)
{
    funcionario(2, 50, "Nopis_Func = Null");
    exec("Insert Into TabFpEven (Codig_Even, Descr_Even) Values (904, 'V')");
    exec("Insert Into TabFpCarg (Codig_Carg, Descr_Carg) Values (53, 'SO NA 2')");
    funcionario(2, 51, "Cargo_Func = 53");
    // The restriction is switched on only after the data is in. This parameter, the processing
    // mode and the current company are set together before the first read.
    pGravarParametro("ANAL", "01", "2", "0");
    IntProcessamento = ProcessamentoEmpresa;
    IntEmpresaAtual = 1;
    // With company 1 current, employee 50 of company 2 and his missing Pis must not come through.
    for (const rArrayCampoAnalise& f : analisar(2200))
        EXPECT_EQ(f.nEmpresa, 1);
    // A pay item belongs to no company, so it is still reported while company 1 is current.
    EXPECT_FALSE(mensagensDe(analisar(1010), 904, 0).isEmpty());
    // A post has no company either, but it is analysed through the employees who hold it. The only
    // holder of 53 is in company 2, so for company 1 the post counts as unoccupied.
    EXPECT_TRUE(mensagensDe(analisar(1040), 53, 0).isEmpty());
    // Changing the current company is enough: the next reads follow it without setting anything
    // else again.
    IntEmpresaAtual = 2;
    EXPECT_EQ(mensagensDe(analisar(1040), 53, 0), QStringList{"Preencher Número de CBO"});
    EXPECT_FALSE(mensagensDe(analisar(2200), 50, 2).isEmpty());
}

// Needs no database, as it reads only the rule tables, hence TEST without the fixture. Adding or
// removing a rule means changing its code's count and the total of 174 here.
TEST(RegrasAnalise, CountsPerCodeAndKindsAndMessagesAsWritten)
{
    // Table code and number of rules. The counts add up to 174: 22 + 7 + 7 + 5 + 6 + 7 + 1 + 9 +
    // 65 + 4 + 41.
    const QList<QPair<int, int>> quantidades{{1000, 22}, {1005, 7}, {1006, 7}, {1010, 5},  {1020, 6}, {1030, 7},
                                             {1040, 1},  {1050, 9}, {2200, 65}, {2201, 4}, {2300, 41}};
    int total = 0;
    for (const auto& [codigo, n] : quantidades) {
        EXPECT_EQ(TAnalisadorArray::fQuantidadeCampoObrigatorio(codigo), n) << codigo;
        // Fields, kinds and messages are separate lists that must be equally long, so that one
        // index means the same rule in all three.
        EXPECT_EQ(TAnalisadorArray::fArrayCampos(codigo).size(), n);
        EXPECT_EQ(TAnalisadorArray::fArrayTipos(codigo).size(), n);
        EXPECT_EQ(TAnalisadorArray::fArrayMensagensErro(codigo).size(), n);
        total += n;
    }
    EXPECT_EQ(total, 174);
    // The controller's list over all codes must hold as many entries as the codes have together,
    // so a code left out on either side shows up.
    EXPECT_EQ(TAnalisadorArrayController::fRetornaArrayErroAnalisadorQtd().size(), 174);
    // The trailing space is part of the expected text; these messages are compared letter by
    // letter.
    EXPECT_EQ(TAnalisadorArray::fArrayMensagensErro(1000)[4], "Preencher Natureza Jurídica ");
    EXPECT_TRUE(TAnalisadorArray::fArrayMensagensErro(2300).contains(
        "Preencher Previsão de Térmido no Estágio para Estagiário"));
    EXPECT_EQ(TAnalisadorArray::fArrayTipos(1005)[0], "Especial");
    EXPECT_EQ(TAnalisadorArray::fArrayCampos(1040), QStringList{"NOCBO_CARG"});
    // Every "Especial" rule has columns to test; no other rule has.
    for (const TRegraAnalise& r : fTodasRegrasAnalise())
        EXPECT_EQ(r.tipo == TTipoCampo::Especial, !r.colunasEspeciais.isEmpty()) << r.cCampo.toStdString();
}
