/*
 * Writes one document containing a field of each type under test, has libxml2 parse it to prove it
 * is well formed, then reads the values back and compares them with what went in. The order
 * matters on both sides: groups are opened and closed around their fields when writing, and a
 * group must be extracted before its fields can be read. The writer's alert list has to stay
 * empty, so a value breaking a declared limit fails the test even if it reads back correctly.
 */
#include <gtest/gtest.h>

#include "dfe/xml/Gerador.h"
#include "dfe/xml/Leitor.h"
#include "support/QtPrint.h"

#include <libxml/parser.h>

using namespace dfe;

// Every field type written by the writer comes back from the reader; the types
// the reader cannot read typed come back as text.
TEST(RoundTrip, DocumentWithEveryFieldType)
{
    // A leap day, and below it a time two seconds before midnight, are values where a date
    // calculation or rounding slip would show as another day.
    const TDateTime dia = TDateTime::fromDate(QDate(2024, 2, 29));
    const TDateTime diaHora = TDateTime::fromDateAndTime(QDate(2024, 2, 29), QTime(23, 59, 58));
    // A time alone is placed on the epoch date, because the reader returns it with that date and
    // the comparison covers both parts.
    const TDateTime hora = TDateTime::fromDateAndTime(TDateTime::epoch(), QTime(7, 5, 9));

    TGerador g;
    g.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    g.wGrupo("doc Id=\"ID123\"");
    g.wGrupo("textos");
    g.wCampo(tcStr, "", "nome", 1, 70, 1, "Rua A & B <fundos> \"casa\" 'azul'");
    g.wCampo(tcStr, "", "linhas", 1, 70, 1, "primeira\r\nsegunda");
    g.wCampo(tcEsp, "", "esp", 1, 10, 1, "00123");
    g.wCampo(tcStrOrig, "", "orig", 1, 10, 1, "orig");
    // The minimum length of 6 pads "42" with zeros on the left, so "000042" is expected when
    // reading.
    g.wCampo(tcNumStr, "", "numStr", 6, 6, 1, "42");
    g.wCampo(tcBoolStr, "", "ativo", 1, 5, 1, true);
    g.wGrupo("/textos");
    g.wGrupo("numeros");
    g.wCampo(tcInt, "", "inteiro", 3, 6, 1, 7);
    g.wCampo(tcDe2, "", "valor2", 1, 14, 1, Currency::fromString("1234.56"));
    g.wCampo(tcDe3, "", "valor3", 1, 14, 1, Currency::fromString("-0.125"));
    g.wCampo(tcDe4, "", "valor4", 1, 14, 1, Currency::fromString("9.8765"));
    g.wCampo(tcDe6, "", "valor6", 1, 14, 1, 1.234567);
    g.wCampo(tcDe10, "", "valor10", 1, 20, 1, 0.0123456789);
    g.wGrupo("/numeros");
    g.wGrupo("datas");
    g.wCampo(tcDat, "", "dat", 10, 10, 1, dia);
    g.wCampo(tcDatHor, "", "datHor", 19, 19, 1, diaHora);
    g.wCampo(tcHor, "", "hor", 8, 8, 1, hora);
    g.wCampo(tcDatCFe, "", "datCFe", 8, 8, 1, dia);
    g.wCampo(tcHorCFe, "", "horCFe", 6, 6, 1, hora);
    g.wCampo(tcDatVcto, "", "datVcto", 10, 10, 1, dia);
    g.wCampo(tcDatHorCFe, "", "datHorCFe", 0, 14, 1, diaHora);
    // An empty date is given with 0 in place of the 1 used by the other fields, and it must raise
    // no alert.
    g.wCampo(tcDat, "", "semData", 10, 10, 0, TDateTime());
    g.wGrupo("/datas");
    g.wGrupo("/doc");
    EXPECT_TRUE(g.ListaDeAlertas.isEmpty()) << g.ListaDeAlertas.join(u'\n').toStdString();

    const QByteArray bytes = g.ArquivoFormatoXML.toUtf8();
    // XML_PARSE_NONET keeps the parser from fetching anything over the network. xmlFreeDoc accepts
    // a null pointer, so the test can go on after a failed parse.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), bytes.size(), "mem.xml", nullptr, XML_PARSE_NONET);
    EXPECT_NE(doc, nullptr);
    xmlFreeDoc(doc);

    TLeitor l;
    l.Arquivo = g.ArquivoFormatoXML;
    // An assertion that stops the test, since without the extracted group each field check below
    // would fail for the same reason.
    ASSERT_FALSE(l.rExtrai(1, "doc").isEmpty());
    EXPECT_EQ(l.rAtributo("Id="), "ID123");

    // Level 2 is searched inside the level 1 group, so each of the three extractions finds its
    // group in the same "doc".
    ASSERT_FALSE(l.rExtrai(2, "textos").isEmpty());
    EXPECT_EQ(l.rCampo(tcStr, "nome").toText(), "Rua A & B <fundos> \"casa\" 'azul'");
    EXPECT_EQ(l.rCampo(tcStr, "linhas").toText(), "primeira;segunda");  // line breaks are written as ";"
    EXPECT_EQ(l.rCampo(tcEsp, "esp").toText(), "00123");
    EXPECT_EQ(l.rCampo(tcStr, "orig").toText(), "orig");
    EXPECT_EQ(l.rCampo(tcStr, "numStr").toText(), "000042");
    // The reader has no typed read for this field: it is fetched as text and Valor turns that text
    // into a bool.
    EXPECT_TRUE(Valor(l.rCampo(tcStr, "ativo").toText()).toBool());

    ASSERT_FALSE(l.rExtrai(2, "numeros").isEmpty());
    EXPECT_EQ(l.rCampo(tcInt, "inteiro").toInt(), 7);
    EXPECT_EQ(l.rCampo(tcDe2, "valor2").toCurrency(), Currency::fromString("1234.56"));
    // The reader drops no sign of a decimal; only integers lose theirs.
    EXPECT_EQ(l.rCampo(tcDe3, "valor3").toCurrency(), Currency::fromString("-0.125"));
    EXPECT_EQ(l.rCampo(tcDe4, "valor4").toCurrency(), Currency::fromString("9.8765"));
    // The six and ten digit values travel as doubles, so they are compared within a few units of
    // the last place; the Currency values above must match exactly.
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe6, "valor6").toDouble(), 1.234567);
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe10, "valor10").toDouble(), 0.0123456789);

    ASSERT_FALSE(l.rExtrai(2, "datas").isEmpty());
    EXPECT_EQ(l.rCampo(tcDat, "dat").toDateTime(), dia);
    EXPECT_EQ(l.rCampo(tcDatHor, "datHor").toDateTime(), diaHora);
    EXPECT_EQ(l.rCampo(tcHor, "hor").toDateTime(), hora);
    EXPECT_EQ(l.rCampo(tcDatCFe, "datCFe").toDateTime(), dia);
    EXPECT_EQ(l.rCampo(tcHorCFe, "horCFe").toDateTime(), hora);
    EXPECT_EQ(l.rCampo(tcDatVcto, "datVcto").toDateTime(), dia);
    // This type is written without content, so it reads back as the empty date.
    EXPECT_EQ(l.rCampo(tcDatHorCFe, "datHorCFe").toDateTime(), TDateTime());
    EXPECT_EQ(l.rCampo(tcDat, "semData").toDateTime(), TDateTime());
}
