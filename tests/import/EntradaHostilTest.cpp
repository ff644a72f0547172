// Documents that are not what an import expects: each gets its block with
// one line, nothing of it is written and the next document is imported.
// Texts keep their characters whatever the file's encoding.
#include "Documentos.h"
#include "ImportDb.h"
#include "import/importers/ImportacaoXMLTab1030.h"
#include "import/reader/DocumentoResposta.h"
#include "platform/Win1252.h"

using namespace importtest;

namespace {

// Puts the name into the XML as given, with no escaping, so a caller can pass an entity reference
// such as &nada; and a literal ampersand must come as &amp;. The extra text lands right after
// codCBO, which is how the impossible date case adds its cargoPublico group.
QByteArray cargo(const QString& codigo, const QString& nome, const QString& extra = QString())
{
    return s1030(codigo, QStringLiteral("<nmCargo>") + nome + QStringLiteral("</nmCargo><codCBO>252210</codCBO>") + extra);
}

QByteArray bomba()
{
    // The declaration plus its newline is 39 characters, so mid(39) drops it from the second
    // document. The DOCTYPE text then stands directly before the root element, where XML requires
    // it.
    return doctypeBomba() + cargo(QStringLiteral("60"), QStringLiteral("&j;")).mid(39);
}

QByteArray grande()
{
    QByteArray d = cargo(QStringLiteral("61"), QStringLiteral("GRANDE"));
    // A comment after the root is legal XML, so size is the only reason to refuse this document.
    // The filler alone equals the limit, and the markup around it carries the total past it.
    d += "<!--" + QByteArray(LimiteArquivoImportacaoMB * 1024 * 1024, 'x') + "-->";
    return d;
}

}  // namespace

// The expected messages separate two kinds of entity. An undeclared one, with no DOCTYPE, makes
// the text malformed and gets the invalid XML line, while a declared one gets the DOCTYPE line
// whether its value is inline, external or nested. For the date 2019-02-30 the line names
// leiCargo, the innermost group holding the field, and not the cargoPublico around it.
TEST(EntradaHostil, EachGetsItsLineNothingWrittenNextImported)
{
    // Exactly 39 characters with the newline, the same length that mid(39) cuts from the documents
    // below. A change to this header must be matched in those calls.
    const QString cabecalho = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    struct Caso {
        const char* nome;
        QByteArray documento;
        QString linha;
    } casos[] = {
        {"not XML", "isto não é um XML <cargo>", QStringLiteral("ERRO - Arquivo não é um XML válido")},
        {"an empty file", "", QStringLiteral("ERRO - Arquivo não é um XML válido")},
        {"an entity that was never declared", cargo(QStringLiteral("60"), QStringLiteral("&nada;")),
         QStringLiteral("ERRO - Arquivo não é um XML válido")},
        {"a DOCTYPE with an entity",
         (cabecalho + QStringLiteral("<!DOCTYPE eSocial [<!ENTITY nome \"CARGO\">]>")).toUtf8() +
             cargo(QStringLiteral("60"), QStringLiteral("&nome;")).mid(39),
         QStringLiteral("ERRO - XML com DOCTYPE ou entidades não é aceito")},
        {"an external entity",
         (cabecalho + QStringLiteral("<!DOCTYPE eSocial [<!ENTITY nome SYSTEM \"file:///etc/passwd\">]>")).toUtf8() +
             cargo(QStringLiteral("60"), QStringLiteral("&nome;")).mid(39),
         QStringLiteral("ERRO - XML com DOCTYPE ou entidades não é aceito")},
        {"an entity-expansion bomb", bomba(), QStringLiteral("ERRO - XML com DOCTYPE ou entidades não é aceito")},
        {"another layout's namespace",
         documento(QStringLiteral("evtTabCargo"),
                   QStringLiteral("<infoCargo><inclusao><ideCargo><codCargo>60</codCargo></ideCargo><dadosCargo>"
                                  "<nmCargo>A</nmCargo><codCBO>1</codCBO></dadosCargo></inclusao></infoCargo>"),
                   {}, QStringLiteral("http://www.esocial.gov.br/schema/evt/evtTabCargo/v02_04_01")),
         QStringLiteral("ERRO - Namespace diferente do leiaute 2.4.02")},
        {"over the size limit", grande(),
         QStringLiteral("ERRO - Arquivo maior que o limite de %1 MB").arg(LimiteArquivoImportacaoMB)},
        {"an impossible date",
         cargo(QStringLiteral("60"), QStringLiteral("A"),
               QStringLiteral("<cargoPublico><acumCargo>1</acumCargo><contagemEsp>1</contagemEsp><dedicExcl>N"
                              "</dedicExcl><leiCargo><nrLei>1</nrLei><dtLei>2019-02-30</dtLei><sitCargo>1</sitCargo>"
                              "</leiCargo></cargoPublico>")),
         QStringLiteral("ERRO - Confira o preenchimento dos campos em seu XML na tag <leiCargo>")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database and folder for each case, so a row left by one case cannot hide or cause
        // a failure in the next.
        ImportDb base;
        base.arquivo(QStringLiteral("a.xml"), c.documento);
        // The valid document comes second on purpose: its success shows that the refusal of a.xml
        // did not end the run or leave the transaction unusable.
        base.arquivo(QStringLiteral("b.xml"), cargo(QStringLiteral("50"), QStringLiteral("SEGUINTE")));
        const QStringList linhas = TImportacaoXMLTab1030().fImportarXMLTab1030(
            base.pasta(), {QStringLiteral("a.xml"), QStringLiteral("b.xml")}, rImportacaoXMLTab1030{true, 0});
        // The result is one flat list: file name in brackets, its line, then an empty string
        // between two blocks but none after the last.
        EXPECT_EQ(linhas, (QStringList{"[a.xml]", c.linha, "", "[b.xml]", "SUCESSO"}));
        // The query has no Where, so a row stored for code 60 or 61 would appear beside 50 and
        // fail the comparison.
        EXPECT_EQ(base.linhas(QStringLiteral("Select Codig_Carg, Descr_Carg From TabFpCarg")),
                  QStringList{QStringLiteral("50|SEGUINTE")});
    }
}

// A folder with documents of two events imported as one of them: the others leave no trace.
TEST(EntradaHostil, DocumentsOfAnotherEventLeaveNoTrace)
{
    ImportDb base;
    // The S-1040 document comes first, so a block separator added merely because a file was passed
    // over would show up as a leading empty string in the result.
    base.arquivo(QStringLiteral("a.xml"), s1040(QStringLiteral("4"), QStringLiteral("<dscFuncao>F</dscFuncao>")));
    base.arquivo(QStringLiteral("b.xml"), cargo(QStringLiteral("50"), QStringLiteral("CARGO")));
    const QStringList linhas = TImportacaoXMLTab1030().fImportarXMLTab1030(
        base.pasta(), {QStringLiteral("a.xml"), QStringLiteral("b.xml")}, rImportacaoXMLTab1030{true, 0});
    // Unlike a refused document, one of another event does not even get its name in brackets.
    EXPECT_EQ(linhas, (QStringList{"[b.xml]", "SUCESSO"}));
}

TEST(EntradaHostil, TextsKeepTheirCharacters)
{
    const QString nome = QStringLiteral("Técnico de manutenção & reparo");
    const QByteArray utf8 = cargo(QStringLiteral("50"), QStringLiteral("Técnico de manutenção &amp; reparo"));
    // Cutting at the root element removes the declaration, so the importer has only the bytes from
    // which to tell the encoding.
    const QByteArray semDeclaracao = utf8.mid(utf8.indexOf("<eSocial"));
    QByteArray latin1Declarado = utf8;
    // Changing the declared name is not enough. The next line also converts the bytes, because é
    // is C3 A9 in UTF-8 and E9 in Latin-1; left as UTF-8 under a Latin-1 declaration it would be
    // read as two characters.
    latin1Declarado.replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    latin1Declarado = QString::fromUtf8(latin1Declarado).toLatin1();
    // The member nome is only the trace label and hides the outer nome inside the struct; the text
    // expected in the database is the outer one. In the undeclared Windows-1252 case the byte E9
    // is followed by a plain c, which is not valid UTF-8, so the bytes themselves rule that
    // encoding out.
    struct Caso {
        const char* nome;
        QByteArray bytes;
    } casos[] = {
        {"UTF-8 declared", utf8},
        {"UTF-8 without declaration", semDeclaracao},
        {"Windows-1252 without declaration", plat::Win1252::encode(QString::fromUtf8(semDeclaracao))},
        {"ISO-8859-1 declared", latin1Declarado},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImportDb base;
        base.arquivo(QStringLiteral("a.xml"), c.bytes);
        const QStringList linhas = TImportacaoXMLTab1030().fImportarXMLTab1030(base.pasta(), {QStringLiteral("a.xml")},
                                                                              rImportacaoXMLTab1030{true, 0});
        EXPECT_EQ(linhas, (QStringList{"[a.xml]", "SUCESSO"}));
        // The same expected text serves the four encodings. It holds a plain ampersand, so the
        // check also covers the decoding of &amp;.
        EXPECT_EQ(base.linha(QStringLiteral("Select Descr_Carg From TabFpCarg")), nome);
    }
}

// Groups and fields are found by their whole name; repeats are siblings.
TEST(LeitorDocumento, WholeNamesAndRepeats)
{
    // Exercises the reader alone, without a database or an importer.
    TDocumentoResposta doc;
    // The longer name tpInscContrat comes before tpInsc, so a search by prefix would return 9
    // instead of 2. An x element splits the h repeats, and a fourth h sits outside dados. ASSERT
    // stops the test here on failure, since the reads below need a loaded document.
    ASSERT_EQ(doc.carregar("<a><dados><tpInscContrat>9</tpInscContrat><tpInsc>2</tpInsc>"
                           "<h><n>1</n></h><x/><h><n>2</n></h><h><n>3</n></h></dados><h><n>4</n></h></a>"),
              TDocumentoResposta::Lido);
    const TCampos dados = doc.grupo(QStringLiteral("dados"));
    EXPECT_EQ(dados.texto(QStringLiteral("tpInsc")), QStringLiteral("2"));
    EXPECT_EQ(dados.numero(QStringLiteral("tpInsc")), 2);
    // A partial name finds nothing. QString compares null and empty as equal, so this does not pin
    // down which of the two is returned.
    EXPECT_EQ(dados.texto(QStringLiteral("tp")), QString());
    EXPECT_EQ(dados.numeroOu(QStringLiteral("ausente"), -1), -1);
    // An absent field throws from numero, whereas numeroOu above gives back the fallback.
    // Importers must pick the call according to whether the field is required.
    EXPECT_THROW(dados.numero(QStringLiteral("ausente")), EErroPreenchimento);
    QStringList ns;
    // Collects 1, 2 and 3: the x between the repeats does not end the search, and the h with 4 is
    // left out because it is a sibling of dados, not a child.
    for (const TCampos& h : dados.repeticoes(QStringLiteral("h")))
        ns << h.texto(QStringLiteral("n"));
    EXPECT_EQ(ns, (QStringList{"1", "2", "3"})) << "each repeat once, in document order, inside its group";
    EXPECT_TRUE(dados.repeticoes(QStringLiteral("nenhum")).isEmpty());
}
