// The employer and establishment importers, case by case: each case starts
// from the stand-in schema with the rows it needs, imports one document and
// looks at the result lines and the rows written.
#include "Casos.h"
#include "Documentos.h"
#include "import/importers/ImportacaoXMLTab1000.h"
#include "import/importers/ImportacaoXMLTab1005.h"

using namespace importtest;

namespace {

// Chosen so that conversion shows: &amp; must be stored as a plain ampersand, and 206-2 as 2062.
// There is no mobile phone, no situacaoPJ and no dadosIsencao, which is why the matching columns
// are expected to be null.
const QString kCadastro = QStringLiteral(
    "<nmRazao>METALÚRGICA &amp; CIA LTDA</nmRazao><classTrib>99</classTrib><natJurid>206-2</natJurid>"
    "<indCoop>0</indCoop><indConstr>1</indConstr><indDesFolha>0</indDesFolha><indOptRegEletron>1</indOptRegEletron>"
    "<indEntEd>N</indEntEd><indEtt>N</indEtt>"
    "<contato><nmCtt>ANA</nmCtt><cpfCtt>12345678909</cpfCtt><foneFixo>3133334444</foneFixo></contato>"
    "<infoComplementares><situacaoPF><indSitPF>0</indSitPF></situacaoPF></infoComplementares>");

// The cast gives the date as text in the form 2018-01-01, independent of how a date field would be
// formatted. There is no Where, so it suits cases that end with a single company.
const QString kEmpresa = QStringLiteral("Select Codig_Empr, Razao_Empr, Nocgc_Empr, Nocpf_Empr, Nonat_Empr, Estab_Empr,"
                                        " Cast(Iniat_Empr As Varchar(10)) From TabGrEmpr");
// Fixed to company 5, the code that s1000 documents carry when a case passes no Encam text of its
// own.
const QString kComplemento5 = QStringLiteral(
    "Select Esoci_Emp2, Cltri_Emp2, Coope_Emp2, Const_Emp2, Darfp_Emp2, Regis_Emp2, Educa_Emp2, Nomct_Emp2,"
    " Cpfct_Emp2, Fixct_Emp2, Celct_Emp2, Sitpf_Emp2, Sitpj_Emp2, Isemi_Emp2 From TabGrEmp2 Where Codig_Emp2 = 5");
// Gives the row counts of the company, complement and fiscal month tables as one string: 1/0/0
// means one company and nothing in the other two. Rdb$Database has exactly one row, so the query
// returns exactly one line.
const QString kQuantas = QStringLiteral("Select (Select Count(*) From TabGrEmpr) || '/' || (Select Count(*) From "
                                        "TabGrEmp2) || '/' || (Select Count(*) From TabFiEmpr) From Rdb$Database");

// The head office of root 27865757, marked by Estab_Empr 0. The branch row below also starts with
// 0, so the 1 expected after a successful branch import proves that the importer set it.
const QString kMatriz = QStringLiteral(
    "Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (1, 'EMPRESA UM', "
    "'27865757000102', 0)");
// The branch the documents' Encam names: a company of the user under the documents' root.
const QString kFilial = QStringLiteral(
    "Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (2, 'FILIAL', '27865757000283', 0)");

// Gives the importer's method the shape of a plain function, so that it can be handed to
// rodarCasos. A new importer is built per call, so no state passes from one case to another.
QStringList importar1000(const QString& p, const QStringList& a, const rImportacaoXMLTab1000& o)
{
    return TImportacaoXMLTab1000().fImportarXMLTab1000(p, a, o);
}

QStringList importar1005(const QString& p, const QStringList& a, const rImportacaoXMLTab1005& o)
{
    return TImportacaoXMLTab1005().fImportarXMLTab1005(p, a, o);
}

// Options for the answer "Não", where the code, the inscription and the start date come from the
// caller instead of the document.
rImportacaoXMLTab1000 nao1000(int codigo, const QString& tipo, const QString& inscricao)
{
    rImportacaoXMLTab1000 r;
    r.bXml = false;
    r.nEmpre = codigo;
    // Deliberately neither January 2018 nor the first day of a month, so a stored 2019-03-15 can
    // only have come from these options.
    r.dtIniat = TDateTime::fromDate(QDate(2019, 3, 15));
    r.cTpIns = tipo;
    r.cInscr = inscricao;
    return r;
}

// The validity starts in 2018-01, and the fiscal rows expected from it run from 201801 to 201812.
const QString kIdeMatriz = QStringLiteral("<ideEstab><tpInsc>1</tpInsc><nrInsc>27865757000102</nrInsc>"
                                          "<iniValid>2018-01</iniValid></ideEstab>");
const QString kIdeFilial = QStringLiteral("<ideEstab><tpInsc>1</tpInsc><nrInsc>27865757000283</nrInsc>"
                                          "<iniValid>2018-01</iniValid></ideEstab>");
// The activity code has punctuation here, 2511-0/00, and is expected in the table as 2511000. The
// rate 3 reads back as 3.00 and the factor stays 1.2500.
const QString kDadosFilial = QStringLiteral(
    "<cnaePrep>2511-0/00</cnaePrep><aliqGilrat><aliqRat>3</aliqRat><fap>1.2500</fap></aliqGilrat>"
    "<infoTrab><regPt>1</regPt><infoApr><contApr>0</contApr></infoApr></infoTrab>");

}  // namespace

// A refused document must leave the three tables as they were, hence the 0/0/0 and 1/0/0 counts.
// Two collisions are kept apart: a company with the same root under another code gives IGNORADO,
// even though code 5 is free, while code 5 held by a different inscription gives ERRO.
TEST(ImportadorS1000, Cases)
{
    // The default options stand for the answer "Sim"; the one case that needs "Não" builds its own
    // with nao1000.
    rImportacaoXMLTab1000 sim;
    // Each entry gives, in order, its label, the statements run beforehand, the document, the
    // options, the result lines without the file name, and pairs of query and expected first row.
    // In the "Não" case the type CPF sends 12345678909 to Nocpf_Empr and leaves Nocgc_Empr null,
    // so the document's own root must not be stored. The two faulty field cases name the group
    // being read: infoCadastro for the letter X, dadosIsencao for 30 February.
    rodarCasos<rImportacaoXMLTab1000>(
        {
            {"with \"Sim\" the code, the root and the first day of the validity's month come from the document",
             {},
             s1000(kCadastro),
             sim,
             {QStringLiteral("SUCESSO")},
             {{kEmpresa, QStringLiteral("5|METALÚRGICA & CIA LTDA|27865757|<null>|2062|0|2018-01-01")},
              {kComplemento5, QStringLiteral("S|99|0|1|0|1|N|ANA|12345678909|3133334444|<null>|0|<null>|<null>")}}},
            {"without Encam nothing is written",
             {},
             s1000(kCadastro, QString()),
             sim,
             {QStringLiteral("ERRO - Código da empresa não informado no XML")},
             {{kQuantas, QStringLiteral("0/0/0")}}},
            {"an Encam of 0 is no code either",
             {},
             s1000(kCadastro, QStringLiteral(" Encam=\"0\"")),
             sim,
             {QStringLiteral("ERRO - Código da empresa não informado no XML")},
             {{kQuantas, QStringLiteral("0/0/0")}}},
            {"an employer of the same root is left alone",
             {QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (12, 'DOZE', "
                             "'27865757000102', 0)")},
             s1000(kCadastro),
             sim,
             {QStringLiteral("IGNORADO - A empresa 12 tem o mesmo CNPJ")},
             {{kQuantas, QStringLiteral("1/0/0")}}},
            {"a code held by another inscription is not overwritten",
             {QStringLiteral("Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (5, 'OUTRA', "
                             "'11222333000181', 0)")},
             s1000(kCadastro),
             sim,
             {QStringLiteral("ERRO - Já existe a empresa 5 com outra inscrição")},
             {{kEmpresa, QStringLiteral("5|OUTRA|11222333000181|<null>|<null>|0|<null>")}}},
            {"with \"Não\" the screen's code, inscription and start replace the document's",
             {},
             s1000(kCadastro),
             nao1000(9, QStringLiteral("CPF"), QStringLiteral("12345678909")),
             {QStringLiteral("SUCESSO")},
             {{kEmpresa, QStringLiteral("9|METALÚRGICA & CIA LTDA|<null>|12345678909|2062|0|2019-03-15")}}},
            {"a required number that is not one names the group being read",
             {},
             s1000(QString(kCadastro).replace(QStringLiteral("<indDesFolha>0<"), QStringLiteral("<indDesFolha>X<"))),
             sim,
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <infoCadastro>")},
             {{kQuantas, QStringLiteral("0/0/0")}}},
            {"an impossible date of the exemption names its group",
             {},
             s1000(kCadastro + QStringLiteral("<dadosIsencao><ideMinLei>MEC</ideMinLei><nrCertif>1</nrCertif>"
                                              "<dtEmisCertif>2019-02-30</dtEmisCertif>"
                                              "<dtVencCertif>2020-01-01</dtVencCertif></dadosIsencao>")),
             sim,
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <dadosIsencao>")},
             {{kQuantas, QStringLiteral("0/0/0")}}},
        },
        importar1000);
}

TEST(ImportadorS1005, Cases)
{
    rImportacaoXMLTab1005 sim;
    // The "Não" options point at company 1, the one kMatriz inserts. The case that uses them
    // passes root 11222333, which does not match 27865757, so the event is refused as another
    // employer's.
    rImportacaoXMLTab1005 naoMatriz;
    naoMatriz.bXml = false;
    naoMatriz.nTpEst = 0;
    naoMatriz.nEmpre = 1;
    // Sums up the fiscal rows of one company in a single line. In the head office case
    // 12|201801|201812|2.00|1.0000|-,S means twelve months in all, so the existing 201803 row was
    // updated and not doubled, and its S survived beside new rows with no flag. Coalesce turns a
    // null flag into a dash because List would otherwise leave it out.
    const QString fiscais = QStringLiteral(
        "Select Count(*), Min(Compe_Empr), Max(Compe_Empr), Min(Pesat_Empr), Max(Pcfap_Empr), "
        "List(Distinct Coalesce(Simpf_Empr, '-')) From TabFiEmpr Where Codig_Empr = %1");
    // The teaching bodies are joined with a semicolon after each one, the last included. A branch
    // row alone is not accepted as its own head office, although it is stored with Estab_Empr 0.
    // The CNO place takes its code 3 from the Local attribute, has -1 for the missing regPt, and
    // adds no complement or fiscal row. When Encam is absent under "Sim" the message has an empty
    // tag name, because the check comes before a group is entered.
    rodarCasos<rImportacaoXMLTab1005>(
        {
            {"a head office keeps its name and fiscal flags; fap 1.0000 is 1; two teaching bodies",
             {kMatriz,
              QStringLiteral("Insert Into TabFiEmpr (Codig_Empr, Compe_Empr, Simpf_Empr) Values (1, '201803', 'S')")},
             s1005(kIdeMatriz,
                   QStringLiteral("<cnaePrep>2511000</cnaePrep><aliqGilrat><aliqRat>2</aliqRat><fap>1.0000</fap>"
                                  "</aliqGilrat><infoTrab><regPt>1</regPt><infoApr><contApr>2</contApr>"
                                  "<contEntEd>S</contEntEd><infoEntEduc><nrInsc>11111111000191</nrInsc></infoEntEduc>"
                                  "<infoEntEduc><nrInsc>22222222000191</nrInsc></infoEntEduc></infoApr></infoTrab>")),
             sim,
             {QStringLiteral("SUCESSO")},
             {{QStringLiteral("Select Razao_Empr, Nocgc_Empr, Cdati_Empr, Estab_Empr From TabGrEmpr"),
               QStringLiteral("EMPRESA UM|27865757000102|2511000|0")},
              {QStringLiteral("Select Regpt_Emp2, Conap_Emp2, Intap_Emp2, Ented_Emp2, Condf_Emp2, Patro_Emp2 "
                              "From TabGrEmp2"),
               QStringLiteral("1|2|S|11111111000191;22222222000191;|<null>|0")},
              {fiscais.arg(1), QStringLiteral("12|201801|201812|2.00|1.0000|-,S")}}},
            {"a branch is the Encam company, given its CNPJ, under the head office of its root",
             {kMatriz, kFilial},
             s1005(kIdeFilial, kDadosFilial, QStringLiteral(" Encam=\"2\"")),
             sim,
             {QStringLiteral("SUCESSO")},
             {{QStringLiteral("Select Razao_Empr, Nocgc_Empr, Cdati_Empr, Estab_Empr From TabGrEmpr Where "
                              "Codig_Empr = 2"),
               QStringLiteral("FILIAL|27865757000283|2511000|1")},
              {fiscais.arg(2), QStringLiteral("12|201801|201812|3.00|1.2500|-")}}},
            {"a branch whose root has no head office",
             {kFilial},
             s1005(kIdeFilial, kDadosFilial, QStringLiteral(" Encam=\"2\"")),
             sim,
             {QStringLiteral("ERRO - Matriz não encontrada")},
             {{kQuantas, QStringLiteral("1/0/0")}}},
            {"a CNO work place is stored with its number as description",
             {kMatriz},
             s1005(QStringLiteral("<ideEstab Local=\"3\"><tpInsc>4</tpInsc><nrInsc>123456789012</nrInsc>"
                                  "<iniValid>2018-01</iniValid></ideEstab>"),
                   QStringLiteral("<cnaePrep>4120400</cnaePrep><aliqGilrat><aliqRat>3</aliqRat></aliqGilrat>"
                                  "<infoObra><indSubstPatrObra>1</indSubstPatrObra></infoObra>")),
             sim,
             {QStringLiteral("SUCESSO")},
             {{QStringLiteral("Select Empre_Loca, Codig_Loca, Descr_Loca, Nocno_Loca, Nocgc_Loca, Patro_Loca, "
                              "Regpt_Loca, S1005_Loca From TabFpLoca"),
               QStringLiteral("1|3|123456789012|123456789012||1|-1|1")},
              {kQuantas, QStringLiteral("1/0/0")}}},
            {"with \"Sim\" Encam is required before any group",
             {kMatriz},
             s1005(kIdeMatriz, kDadosFilial, QString()),
             sim,
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <>")},
             {{kQuantas, QStringLiteral("1/0/0")}}},
            {"with \"Não\" an establishment of another employer is refused",
             {kMatriz},
             s1005(kIdeMatriz, kDadosFilial, QString(), QStringLiteral("11222333")),
             naoMatriz,
             {QStringLiteral("ERRO - Evento de outro empregador")},
             {{kQuantas, QStringLiteral("1/0/0")}}},
        },
        importar1005);
}

// A statement refused in the middle of a document's writes leaves nothing of it.
TEST(ImportadorS1005, FailingSeventhFiscalRowLeavesNothing)
{
    ImportDb base;
    // The trigger refuses only the insert for 201807, the seventh month of the validity year. The
    // failure thus comes from the database itself, part of the way through the writes, and not
    // from a check made on the document beforehand.
    base.exec({kMatriz, kFilial,
               QStringLiteral("Create Exception E_SETIMO 'recusado'"),
               QStringLiteral("Create Trigger T_SETIMO For TabFiEmpr Before Insert As Begin "
                              "If (New.Compe_Empr = '201807') Then Exception E_SETIMO; End")});
    base.arquivo(QStringLiteral("filial.xml"), s1005(kIdeFilial, kDadosFilial, QStringLiteral(" Encam=\"2\"")));
    // A work place of type 4 writes to TabFpLoca and not to TabFiEmpr, so the trigger cannot touch
    // it and it must succeed if the first document was undone properly.
    base.arquivo(QStringLiteral("outra.xml"),
                 s1005(QStringLiteral("<ideEstab Local=\"4\"><tpInsc>4</tpInsc><nrInsc>999</nrInsc></ideEstab>"),
                       QStringLiteral("<aliqGilrat><aliqRat>1</aliqRat></aliqGilrat>")));
    const QStringList linhas = TImportacaoXMLTab1005().fImportarXMLTab1005(
        base.pasta(), {QStringLiteral("filial.xml"), QStringLiteral("outra.xml")}, rImportacaoXMLTab1005());
    // The line for a database failure is a general one; the exception's own text, recusado, is not
    // passed on to the user.
    EXPECT_EQ(linhas, (QStringList{"[filial.xml]",
                                   "ERRO - Ocorreu um imprevisto nas operações de banco de dados. Verifique seu XML",
                                   "", "[outra.xml]", "SUCESSO"}));
    // The helper linha commits an open transaction before it reads, so writes that were left
    // pending instead of rolled back would be made permanent and counted here. The 2 stands for
    // the two companies inserted by the test.
    EXPECT_EQ(base.linha(kQuantas), QStringLiteral("2/0/0")) << "the branch as it was, no complement, no month";
    // The place is stored although the document before it failed, so the undo covers one document
    // and not the whole run.
    EXPECT_EQ(base.contar(QStringLiteral("TabFpLoca")), 1) << "the next document is imported";
}
