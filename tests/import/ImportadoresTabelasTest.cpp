// The pay-item, allotment, post, function and working-hours importers, case
// by case (see ImportadoresEmpregadorTest.cpp for the shape of a case).
#include "Casos.h"
#include "Documentos.h"
#include "import/importers/ImportacaoXMLTab1010.h"
#include "import/importers/ImportacaoXMLTab1020.h"
#include "import/importers/ImportacaoXMLTab1030.h"
#include "import/importers/ImportacaoXMLTab1050.h"

using namespace importtest;

namespace {

// There is no note among these tags, which is what the case about an empty note depends on. The
// nature 1000 occurs once, so replacing >1000< spoils that field and no other.
const QString kDadosRubrica = QStringLiteral(
    "<dscRubr>Salário mensal</dscRubr><natRubr>1000</natRubr><tpRubr>1</tpRubr><codIncCP>11</codIncCP>"
    "<codIncIRRF>11</codIncIRRF><codIncFGTS>11</codIncFGTS><codIncSIND>11</codIncSIND>");
// The Coalesce separates two states of the note: a null one reads as a dash, and an empty one
// leaves nothing after the last bar, as in 15|Salário mensal|R1|1000|11|11|11|11|.
const QString kRubrica = QStringLiteral(
    "Select Codig_Even, Descr_Even, Rotin_Even, Natur_Even, Iinss_Even, Iirrf_Even, Ifgts_Even, Isind_Even, "
    "Coalesce(Obser_Even, '-') From TabFpEven");
// The relation turns the document's code 1001 into pay item 15, which is the code the messages and
// the table use. The stored pay item has a routine R1, which an update must leave alone, and a
// note, which an update must overwrite.
const QStringList kRelacao{
    QStringLiteral("Insert Into TabFpRele (Cdold_Rele, Cdnew_Rele) Values (1001, 15)"),
    QStringLiteral("Insert Into TabFpEven (Codig_Even, Descr_Even, Rotin_Even, Obser_Even) Values (15, 'ANTIGA', 'R1', "
                   "'nota antiga')")};

// The CNPJ begins with 27865757, the employer's number in the documents, which is how the importer
// gets to company 3. A case without this row ends in the error about the company not being found.
const QString kEmpresa3 = QStringLiteral(
    "Insert Into TabGrEmpr (Codig_Empr, Razao_Empr, Nocgc_Empr, Estab_Empr) Values (3, 'TRES', '27865757000102', 0)");
// The CPF, CNPJ and CNO columns are read together because the inscription type decides which of
// them is filled. A null cell shows as <null> and an empty text as nothing between the bars, so a
// row the importer has written can be told from one it has left alone.
const QString kLotacao = QStringLiteral(
    "Select Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota, Nocgc_Lota, Nocpf_Lota, Nocno_Lota, Cdfpa_Lota, "
    "Cdter_Lota, Contr_Lota, Propr_Lota From TabFpLota");

// The highest code comes first because a case compares a single row: with posts 8 and 9 both
// stored, the expected row is the new post 9. The dashes stand for a null law date and a null
// function mark.
const QString kCargo = QStringLiteral(
    "Select Codig_Carg, Descr_Carg, Nocbo_Carg, Acumu_Carg, Espec_Carg, Coalesce(Cast(Dtlei_Carg As Varchar(10)), "
    "'-'), Ativi_Carg, Coalesce(S1040_Carg, '-') From TabFpCarg Order By Codig_Carg Desc");

// Gives a name of an exact length, so that a cut at 70 characters can be checked against nome(70).
QString nome(int tamanho)
{
    return QString(tamanho, u'N');
}

}  // namespace

TEST(ImportadorS1010, Cases)
{
    // The first value is the update box; the second is true to import and false to validate the
    // codes without writing.
    const rImportacaoXMLTab1010 importar{false, true};
    const rImportacaoXMLTab1010 atualizar{true, true};
    // The update case shows which columns belong to the importer: description, nature, the four
    // incidence codes and the note change, the routine does not. The nature X stops the whole
    // update, so even the valid description is not stored. The constant is copied into a new
    // QString first because replace changes the string it is called on.
    rodarCasos<rImportacaoXMLTab1010>(
        {
            {"a pay item held and the update box not ticked",
             kRelacao,
             s1010(QStringLiteral("1001"), kDadosRubrica),
             importar,
             {QStringLiteral("IGNORADO - Rúbrica 15 já está cadastrada")},
             {{kRubrica, QStringLiteral("15|ANTIGA|R1|<null>|<null>|<null>|<null>|<null>|nota antiga")}}},
            {"the update box ticked overwrites the eSocial columns only; no note writes an empty one",
             kRelacao,
             s1010(QStringLiteral("1001"), kDadosRubrica),
             atualizar,
             {QStringLiteral("SUCESSO")},
             {{kRubrica, QStringLiteral("15|Salário mensal|R1|1000|11|11|11|11|")}}},
            {"a code without relation is quoted as written",
             kRelacao,
             s1010(QStringLiteral("X9"), kDadosRubrica),
             atualizar,
             {QStringLiteral("ERRO - Não existe rúbrica associada com o código X9")},
             {{kRubrica, QStringLiteral("15|ANTIGA|R1|<null>|<null>|<null>|<null>|<null>|nota antiga")}}},
            {"a nature that is not a number",
             kRelacao,
             s1010(QStringLiteral("1001"), QString(kDadosRubrica).replace(QStringLiteral(">1000<"), QStringLiteral(">X<"))),
             atualizar,
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <dadosRubrica>")},
             {{kRubrica, QStringLiteral("15|ANTIGA|R1|<null>|<null>|<null>|<null>|<null>|nota antiga")}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab1010& o) {
            return TImportacaoXMLTab1010().fImportarXMLTab1010(p, a, o);
        });
}

// "Validar Códigos" lists every document and writes nothing.
TEST(ImportadorS1010, ValidatingCodesWritesNothing)
{
    // This test works on the database directly because it passes two documents in one call.
    ImportDb base;
    base.exec(kRelacao);
    base.arquivo(QStringLiteral("a.xml"), s1010(QStringLiteral("1001"), kDadosRubrica));
    base.arquivo(QStringLiteral("b.xml"), s1010(QStringLiteral("77"), kDadosRubrica));
    // The update box is ticked on purpose: with the second value false even that must not lead to
    // a write.
    const QStringList linhas = TImportacaoXMLTab1010().fImportarXMLTab1010(
        base.pasta(), {QStringLiteral("a.xml"), QStringLiteral("b.xml")}, rImportacaoXMLTab1010{true, false});
    // Each document gives two lines, its name in brackets and then its message. A code that has a
    // relation gives an empty message, so a.xml is listed as well, and the unknown code 77 in
    // b.xml is reported without ending the run early.
    EXPECT_EQ(linhas, (QStringList{"[a.xml]", "", "[b.xml]", "ERRO - Não existe rúbrica associada com o código 77"}));
    // Code 1001 has a relation and its document is valid, so an import would have changed ANTIGA
    // to Salário mensal. The old row shows that validation stopped before that.
    EXPECT_EQ(base.linha(kRubrica), QStringLiteral("15|ANTIGA|R1|<null>|<null>|<null>|<null>|<null>|nota antiga"));
}

TEST(ImportadorS1020, Cases)
{
    // The values are positional and the order is not that of the other options here: the company
    // from the document comes first, then the chosen company, then the update box.
    const rImportacaoXMLTab1020 sim{true, 0, false};
    const rImportacaoXMLTab1020 simAtualizar{true, 0, true};
    // Takes company 3 as chosen and then checks that the document belongs to the same employer.
    // The document of 11222333 is therefore refused, with another message than an unknown employer
    // gets.
    const rImportacaoXMLTab1020 nao3{false, 3, true};
    // Inscription type 2 with an eleven-digit number is stored as a CPF. The third-party code 0115
    // must keep its leading zero, so it is handled as text.
    const QString dados = QStringLiteral(
        "<tpLotacao>1</tpLotacao><tpInsc>2</tpInsc><nrInsc>12345678909</nrInsc><fpasLotacao><fpas>507</fpas>"
        "<codTercs>0115</codTercs></fpasLotacao>");
    // Type 9 differs from the document's 1, so an overwrite shows. The description has no
    // counterpart in the document, and an update must therefore keep it.
    const QString existente = QStringLiteral(
        "Insert Into TabFpLota (Empre_Lota, Codig_Lota, Descr_Lota, Tplot_Lota) Values (3, 15, 'PRODUÇÃO', 9)");
    // An update fills the CPF and sets the other two inscription columns to empty text; type 3
    // leaves the three of them empty. The contractor and owner numbers come from infoEmprParcial
    // and are empty without it. The code is accepted as a plain number or in the export's form of
    // four digits, a dot and four digits: 0003.0018 gives 18, while 3.18 and A1 are refused as
    // malformed. The message for a stored allotment uses the same form, 0003.0015.
    rodarCasos<rImportacaoXMLTab1020>(
        {
            {"an allotment held and the update box not ticked",
             {kEmpresa3, existente},
             s1020(QStringLiteral("15"), dados),
             sim,
             {QStringLiteral("IGNORADO - Lotação 0003.0015 já está cadastrada")},
             {{kLotacao, QStringLiteral("3|15|PRODUÇÃO|9|<null>|<null>|<null>|<null>|<null>|<null>|<null>")}}},
            {"the update box ticked overwrites it but keeps its description; type 2 is a CPF",
             {kEmpresa3, existente},
             s1020(QStringLiteral("15"), dados),
             simAtualizar,
             {QStringLiteral("SUCESSO")},
             {{kLotacao, QStringLiteral("3|15|PRODUÇÃO|1||12345678909||507|0115||")}}},
            {"type 3 stores no inscription; a new allotment has no description",
             {kEmpresa3},
             s1020(QStringLiteral("16"), QString(dados).replace(QStringLiteral("<tpInsc>2<"), QStringLiteral("<tpInsc>3<")) +
                                             QStringLiteral("<infoEmprParcial><tpInscContrat>1</tpInscContrat>"
                                                            "<nrInscContrat>11222333000181</nrInscContrat>"
                                                            "<tpInscProp>1</tpInscProp><nrInscProp>99888777000166"
                                                            "</nrInscProp></infoEmprParcial>")),
             simAtualizar,
             {QStringLiteral("SUCESSO")},
             {{kLotacao, QStringLiteral("3|16||1||||507|0115|11222333000181|99888777000166")}}},
            {"an employer that is none of the companies",
             {},
             s1020(QStringLiteral("15"), dados),
             sim,
             {QStringLiteral("ERRO - Empresa não encontrada")},
             {{kLotacao, QString()}}},
            {"with \"Não\" the chosen company's document",
             {kEmpresa3},
             s1020(QStringLiteral("17"), dados),
             nao3,
             {QStringLiteral("SUCESSO")},
             {{kLotacao, QStringLiteral("3|17||1||12345678909||507|0115||")}}},
            {"with \"Não\" another employer's document",
             {kEmpresa3},
             s1020(QStringLiteral("17"), dados, {QStringLiteral("1"), QStringLiteral("11222333"), QString()}),
             nao3,
             {QStringLiteral("ERRO - Evento de outro empregador")},
             {{kLotacao, QString()}}},
            {"a code that is not a number",
             {kEmpresa3},
             s1020(QStringLiteral("A1"), dados),
             sim,
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <ideLotacao>")},
             {{kLotacao, QString()}}},
            {"the export's company-and-code form gives the code after the dot",
             {kEmpresa3},
             s1020(QStringLiteral("0003.0018"), dados),
             sim,
             {QStringLiteral("SUCESSO")},
             {{kLotacao, QStringLiteral("3|18||1||12345678909||507|0115||")}}},
            {"a dotted code of another form is no number",
             {kEmpresa3},
             s1020(QStringLiteral("3.18"), dados),
             sim,
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <ideLotacao>")},
             {{kLotacao, QString()}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab1020& o) {
            return TImportacaoXMLTab1020().fImportarXMLTab1020(p, a, o);
        });
}

TEST(ImportadorS1030, Cases)
{
    // The first value is the update box and the second the way a post is looked up: 1 by
    // description and CBO, 0 by code. The code X1234Y5678 is not a number, so it can be used with
    // the first way.
    const rImportacaoXMLTab1030 porDescricao{false, 1};
    const rImportacaoXMLTab1030 porCodigo{true, 0};
    // The stored description is in capitals without accents and the document says Analista
    // Contábil, so the two are equal only when case and accents are ignored. Code 8 also sets the
    // base for the next code, 9.
    const QString existente = QStringLiteral(
        "Insert Into TabFpCarg (Codig_Carg, Descr_Carg, Nocbo_Carg) Values (8, 'ANALISTA CONTABIL', '252210')");
    // A public post with its law, put in one piece so that it can be added or left out. When it is
    // left out, Acumu_Carg and Espec_Carg are stored as 0 and the law date as null.
    const QString publico = QStringLiteral(
        "<cargoPublico><acumCargo>2</acumCargo><contagemEsp>1</contagemEsp><dedicExcl>N</dedicExcl>"
        "<leiCargo><nrLei>123/2010</nrLei><dtLei>2010-05-04</dtLei><sitCargo>1</sitCargo></leiCargo></cargoPublico>");
    // The CBO is part of the match: with 252205 instead of 252210 the same description is a new
    // post, stored as 8 + 1 = 9. The digits of X1234Y5678 become the activity code 1234.5678,
    // while the plain code 31 leaves it empty. The law date 2010-02-30 is no calendar day, and it
    // stops the whole post, although the other fields are valid.
    rodarCasos<rImportacaoXMLTab1030>(
        {
            {"a post found by description and CBO without accents, update box not ticked",
             {existente},
             s1030(QStringLiteral("X1234Y5678"),
                   QStringLiteral("<nmCargo>Analista Contábil</nmCargo><codCBO>252210</codCBO>")),
             porDescricao,
             {QStringLiteral("IGNORADO - Cargo 8 já está cadastrado")},
             {{kCargo, QStringLiteral("8|ANALISTA CONTABIL|252210|<null>|<null>|-|<null>|-")}}},
            {"no match: the highest code plus 1, the activity code from the post code; no public post",
             {existente},
             s1030(QStringLiteral("X1234Y5678"),
                   QStringLiteral("<nmCargo>Analista Contábil</nmCargo><codCBO>252205</codCBO>")),
             porDescricao,
             {QStringLiteral("SUCESSO")},
             {{kCargo, QStringLiteral("9|Analista Contábil|252205|0|0|-|1234.5678|-")}}},
            {"by code, a name of 80 characters is cut to 70; the public post and its law",
             {},
             s1030(QStringLiteral("31"), QStringLiteral("<nmCargo>") + nome(80) +
                                             QStringLiteral("</nmCargo><codCBO>252210</codCBO>") + publico),
             porCodigo,
             {QStringLiteral("SUCESSO")},
             {{kCargo, QStringLiteral("31|") + nome(70) + QStringLiteral("|252210|2|1|2010-05-04||-")}}},
            {"an impossible law date names its group",
             {},
             s1030(QStringLiteral("31"), QStringLiteral("<nmCargo>A</nmCargo><codCBO>252210</codCBO>") +
                                             QString(publico).replace(QStringLiteral("2010-05-04"),
                                                                      QStringLiteral("2010-02-30"))),
             porCodigo,
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <leiCargo>")},
             {{kCargo, QString()}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab1030& o) {
            return TImportacaoXMLTab1030().fImportarXMLTab1030(p, a, o);
        });
}

TEST(ImportadorS1040, Cases)
{
    // Functions live in the same table as posts and are told apart by the S in S1040_Carg, which a
    // post leaves null.
    const QString existente = QStringLiteral(
        "Insert Into TabFpCarg (Codig_Carg, Descr_Carg, Nocbo_Carg, S1040_Carg) Values (4, 'CHEFIA', '111111', 'S')");
    // Functions are found by their code. Unlike a post's name, which is cut to 70 characters, a
    // function's description of 80 is stored in full, and the columns for the public post stay
    // null here where a post gets 0. F5 is refused even with the update box ticked, because the
    // code has to be a number.
    rodarCasos<rImportacaoXMLTab1040>(
        {
            {"a function held, update box not ticked: its own block",
             {existente},
             s1040(QStringLiteral("4"), QStringLiteral("<dscFuncao>Chefe</dscFuncao><codCBO>123105</codCBO>")),
             rImportacaoXMLTab1040{false},
             {QStringLiteral("IGNORADO - Cargo 4 já está cadastrado")},
             {{kCargo, QStringLiteral("4|CHEFIA|111111|<null>|<null>|-|<null>|S")}}},
            {"a function's description of 80 characters is stored whole",
             {},
             s1040(QStringLiteral("5"), QStringLiteral("<dscFuncao>") + nome(80) +
                                            QStringLiteral("</dscFuncao><codCBO>123105</codCBO>")),
             rImportacaoXMLTab1040{false},
             {QStringLiteral("SUCESSO")},
             {{kCargo, QStringLiteral("5|") + nome(80) + QStringLiteral("|123105|<null>|<null>|-|<null>|S")}}},
            {"a code that is not a number",
             {},
             s1040(QStringLiteral("F5"), QStringLiteral("<dscFuncao>Chefe</dscFuncao><codCBO>123105</codCBO>")),
             rImportacaoXMLTab1040{true},
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <ideFuncao>")},
             {{kCargo, QString()}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab1040& o) {
            return TImportacaoXMLTab1040().fImportarXMLTab1040(p, a, o);
        });
}

TEST(ImportadorS1050, Cases)
{
    // Times are read back as stored, so the expected text also fixes the conversion from 0800 to
    // 08:00.
    const QString jornada = QStringLiteral("Select Codig_Jor1, Descr_Jor1, Entra_Jor1, Saida_Jor1, Tempo_Jor1, "
                                           "Flexi_Jor1 From TabFpJor1");
    // An entry reads schedule:sequence:type:minutes:entry-exit. Since the times contain colons
    // too, 1:2:1:60:12:00-13:00 is interval 2 of schedule 1, type 1, 60 minutes, from 12:00 to
    // 13:00.
    const QString intervalos = QStringLiteral(
        "Select List(Codig_Jor2 || ':' || Seque_Jor2 || ':' || Inter_Jor2 || ':' || Tempo_Jor2 || ':' || Entra_Jor2 "
        "|| '-' || Saida_Jor2, ' ') From (Select * From TabFpJor2 Order By Seque_Jor2)");
    // The intervals come in the order of the day and get the sequence numbers 1 to 3 from their
    // place in the document. The type is not a usable key, because the first two share type 1. The
    // duration 60 occurs once, so replacing >60< spoils the second interval alone.
    const QString tres = QStringLiteral(
        "<hrEntr>0800</hrEntr><hrSaida>1800</hrSaida><durJornada>480</durJornada><perHorFlexivel>N</perHorFlexivel>"
        "<horarioIntervalo><tpInterv>1</tpInterv><durInterv>15</durInterv><iniInterv>1000</iniInterv>"
        "<termInterv>1015</termInterv></horarioIntervalo>"
        "<horarioIntervalo><tpInterv>1</tpInterv><durInterv>60</durInterv><iniInterv>1200</iniInterv>"
        "<termInterv>1300</termInterv></horarioIntervalo>"
        "<horarioIntervalo><tpInterv>2</tpInterv><durInterv>15</durInterv><iniInterv>1600</iniInterv>"
        "<termInterv>1615</termInterv></horarioIntervalo>");
    // Code 7 is above what an empty table would give, so an update that keeps it can be told from
    // a new schedule, which would be numbered anew. The 440 minutes differ from the documents' 480
    // and show whether the row was overwritten.
    const QStringList existente{
        QStringLiteral("Insert Into TabFpJor1 (Codig_Jor1, Descr_Jor1, Tempo_Jor1) Values (7, 'H1', 440)"),
        QStringLiteral("Insert Into TabFpJor2 (Codig_Jor2, Seque_Jor2, Inter_Jor2, Tempo_Jor2) Values (7, 1, 1, 60)")};
    // The document has no numeric code, so a schedule is recognised by its description, and a new
    // one gets its code from the table, 1 when that is empty. A missing flexibility tag is stored
    // as empty text. The bad duration 1h sits in the second interval, after the schedule's own
    // valid data and a valid first interval, and still no schedule may remain.
    rodarCasos<rImportacaoXMLTab1050>(
        {
            {"a new schedule in an empty table is 1; 0800 is 08:00; three intervals in order",
             {},
             s1050(QStringLiteral("H1"), tres),
             rImportacaoXMLTab1050{false},
             {QStringLiteral("SUCESSO")},
             {{jornada, QStringLiteral("1|H1|08:00|18:00|480|N")},
              {intervalos, QStringLiteral("1:1:1:15:10:00-10:15 1:2:1:60:12:00-13:00 1:3:2:15:16:00-16:15")}}},
            {"a schedule of that description, update box ticked: its code stays, its intervals go",
             existente,
             s1050(QStringLiteral("H1"), QStringLiteral("<hrEntr>0700</hrEntr><hrSaida>1500</hrSaida>"
                                                        "<durJornada>480</durJornada>")),
             rImportacaoXMLTab1050{true},
             {QStringLiteral("SUCESSO")},
             {{jornada, QStringLiteral("7|H1|07:00|15:00|480|")}, {intervalos, QStringLiteral("<null>")}}},
            {"a schedule of that description, update box not ticked",
             existente,
             s1050(QStringLiteral("H1"), tres),
             rImportacaoXMLTab1050{false},
             {QStringLiteral("IGNORADO - Jornada 7 já está cadastrada")},
             {{jornada, QStringLiteral("7|H1|<null>|<null>|440|<null>")}}},
            {"an interval's duration that is not a number",
             {},
             s1050(QStringLiteral("H2"), QString(tres).replace(QStringLiteral(">60<"), QStringLiteral(">1h<"))),
             rImportacaoXMLTab1050{true},
             {QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <horarioIntervalo>")},
             {{jornada, QString()}}},
        },
        [](const QString& p, const QStringList& a, const rImportacaoXMLTab1050& o) {
            return TImportacaoXMLTab1050().fImportarXMLTab1050(p, a, o);
        });
}
