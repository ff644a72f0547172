/*
 * Checks the XML writer TGerador and the character filter beneath it by feeding them small inputs
 * and comparing the exact text and alerts that come out. Fields go in through wCampo, groups
 * through wGrupo and free alerts through wAlerta; the written text gathers in ArquivoFormatoXML
 * and the messages in ListaDeAlertas. Both keep growing for as long as a writer lives, so the
 * tests take a fresh TGerador wherever cases must not see each other's output. An alert does not
 * stop the writing: a field of wrong size is reported and still written. Where exact text is not
 * enough, libxml2 judges whether the result is well formed.
 */
#include <gtest/gtest.h>

#include "dfe/util/ErroConversao.h"
#include "dfe/xml/Gerador.h"
#include "dfe/xml/TextoXml.h"
#include "support/QtPrint.h"

#include <libxml/parser.h>

#include <vector>

using namespace dfe;

namespace {

// Leaving out the time gives midnight, which the writer treats as an empty time: the row "midnight
// is empty" depends on that default.
TDateTime dataHora(int y, int m, int d, int hh = 0, int nn = 0, int ss = 0)
{
    return TDateTime::fromDateAndTime(QDate(y, m, d), QTime(hh, nn, ss));
}

// The alert line of a field "campo" written outside any group.
QString linhaAlerta(const QString& msg)
{
    // Nothing stands between "TAG:" and " ID:" because no group is open, and nothing before the
    // slash because the field is given an empty ID. The writer ends the line with a full stop, so
    // the messages in the table are written without one.
    return QStringLiteral("TAG: ID:/campo(Campo) - ") + msg + u'.';
}

// Says whether libxml2 can parse the text as a whole document. Input with no root element or with
// two of them fails too, so callers must wrap their fields in a group.
bool xmlBemFormado(const QString& xml)
{
    const QByteArray bytes = xml.toUtf8();
    // Without recovery mode the parser returns null on a well-formedness error. The options keep
    // it off the network and stop it printing errors, as a failed parse is an ordinary answer
    // here.
    xmlDocPtr doc = xmlReadMemory(bytes.constData(), bytes.size(), "mem.xml", "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    const bool ok = doc != nullptr;
    // xmlFreeDoc accepts null, so the failed case needs no branch.
    xmlFreeDoc(doc);
    return ok;
}

// One row of the field table: the arguments for wCampo and the two results expected. With
// ocorrencias 0 an empty value writes no tag, with 1 it writes <campo/>. The texts are UTF-8 and
// must be decoded with fromUtf8 before they are compared.
struct CasoCampo {
    const char* nome;
    TpcnTipoCampo tipo;
    int min, max, ocorrencias;
    Valor valor;
    const char* xml;
    const char* alerta;  // message part of the alert; "" for none
};

}  // namespace

// Runs wCampo once per row with no group open, so the whole output is the single field, or
// nothing.
TEST(TGerador, WritesEachFieldTypeWithItsSizeAndOccurrenceRules)
{
    // Some rows need working out. 12.50 has five characters yet passes a max of 4, since the
    // decimal separator is not counted; for the same reason 1.5 with min 5 becomes 001.50, five
    // digits. The sign does count: -5 with min 3 becomes -05. Raw currency 101250 stands for
    // 10.125 and rounds to 10.13. A single character under min 2 raises no alert, while two
    // characters under min 3 do. Size alerts quote the value before formatting, as in [12345.5]
    // for 12345.50.
    const CasoCampo casos[] = {
        // text
        {"optional empty text", tcStr, 1, 10, 0, "", "", ""},
        {"optional blank text", tcStr, 1, 10, 0, "   ", "", ""},
        {"required empty text", tcStr, 1, 10, 1, "", "<campo/>", "Nenhum valor informado"},
        {"required empty text, min 0", tcStr, 0, 10, 1, "", "<campo/>", ""},
        {"text trimmed", tcStr, 1, 10, 1, "  abc  ", "<campo>abc</campo>", ""},
        {"text above max written whole", tcStr, 2, 5, 1, "abcdefgh", "<campo>abcdefgh</campo>",
         "Tamanho maior que o máximo permitido [abcdefgh]"},
        {"one char below min 2 not reported", tcStr, 2, 5, 1, "a", "<campo>a</campo>", ""},
        {"text below min", tcStr, 3, 5, 1, "ab", "<campo>ab</campo>",
         "Tamanho menor que o mínimo permitido [ab]"},
        {"specials escaped", tcStr, 1, 60, 1, "A & <b>", "<campo>A &amp; &lt;b&gt;</campo>", ""},
        {"quotes escaped", tcStr, 1, 60, 1, "O'Neil \"Jr\"", "<campo>O&#39;Neil &quot;Jr&quot;</campo>", ""},
        {"two lines", tcStr, 1, 60, 1, "x\r\ny", "<campo>x;y</campo>", ""},
        {"lone CR and LF", tcStr, 1, 60, 1, "a\rb\nc", "<campo>a;b;c</campo>", ""},
        {"accents and blanks", tcStr, 1, 60, 1, "Ação  São   Ñandú", "<campo>Acao Sao Nandu</campo>", ""},
        {"other signs", tcStr, 1, 60, 1, "Nº 5 ø×÷ß€", "<campo>N 5 0x/B</campo>", ""},
        {"tab becomes blank", tcStr, 1, 60, 1, "a\tb", "<campo>a b</campo>", ""},
        {"plain text with single blanks", tcStr, 1, 60, 1, "Rua A, 1 - sala 2/3", "<campo>Rua A, 1 - sala 2/3</campo>",
         ""},
        {"first and last printable signs", tcStr, 1, 60, 1, "!~", "<campo>!~</campo>", ""},
        {"delete becomes blank", tcStr, 1, 60, 1, "a\x7F" "b\x7F", "<campo>a b</campo>", ""},
        {"character outside the basic plane", tcStr, 1, 60, 1, "a\xF0\x9F\x98\x80" "b", "<campo>a b</campo>", ""},
        {"one special among plain text", tcStr, 1, 60, 1, "P&D Ltda", "<campo>P&amp;D Ltda</campo>", ""},
        // integers
        {"optional zero integer", tcInt, 1, 3, 0, 0, "", ""},
        {"required zero integer", tcInt, 1, 3, 1, 0, "<campo>0</campo>", ""},
        {"integer padded to min", tcInt, 3, 3, 1, 5, "<campo>005</campo>", ""},
        {"negative integer padded after sign", tcInt, 3, 3, 1, -5, "<campo>-05</campo>", ""},
        {"unreadable integer is zero", tcInt, 1, 3, 1, "abc", "<campo>0</campo>", ""},
        {"integer as text", tcInt, 1, 3, 1, " 42 ", "<campo>42</campo>", ""},
        {"integer above max", tcInt, 1, 3, 1, 12345, "<campo>12345</campo>",
         "Tamanho maior que o máximo permitido [12345]"},
        // decimals
        {"2 places", tcDe2, 1, 14, 1, 1234.5, "<campo>1234.50</campo>", ""},
        {"4 places", tcDe4, 1, 14, 1, 2.5, "<campo>2.5000</campo>", ""},
        {"half rounds away from zero", tcDe2, 1, 14, 1, 0.125, "<campo>0.13</campo>", ""},
        {"no binary drift", tcDe2, 1, 14, 1, 1.005, "<campo>1.01</campo>", ""},
        {"negative half", tcDe2, 1, 14, 1, -0.005, "<campo>-0.01</campo>", ""},
        {"rounds to negative zero", tcDe2, 1, 14, 1, -0.001, "<campo>0.00</campo>", ""},
        {"carry into whole part", tcDe2, 1, 14, 1, 9.995, "<campo>10.00</campo>", ""},
        {"currency exact", tcDe2, 1, 14, 1, Currency::fromRaw(101250), "<campo>10.13</campo>", ""},
        {"currency 6 places", tcDe6, 1, 14, 1, Currency::fromString("1.5"), "<campo>1.500000</campo>", ""},
        {"10 places", tcDe10, 1, 20, 1, 0.1, "<campo>0.1000000000</campo>", ""},
        {"3 places", tcDe3, 1, 14, 1, 7, "<campo>7.000</campo>", ""},
        {"decimal text with comma", tcDe2, 1, 14, 1, "1,5", "<campo>1.50</campo>", ""},
        {"unreadable decimal", tcDe2, 1, 14, 1, "abc", "<campo>0.00</campo>", ""},
        {"optional zero decimal", tcDe2, 1, 14, 0, 0.0, "", ""},
        {"optional zero currency", tcDe2, 1, 14, 0, Currency(), "", ""},
        {"required zero decimal", tcDe2, 1, 14, 1, 0.0, "<campo>0.00</campo>", ""},
        {"separator not counted", tcDe2, 1, 4, 1, 12.5, "<campo>12.50</campo>", ""},
        {"decimal above max", tcDe2, 1, 4, 1, 12345.5, "<campo>12345.50</campo>",
         "Tamanho maior que o máximo permitido [12345.5]"},
        {"decimal padded to min", tcDe2, 5, 14, 1, 1.5, "<campo>001.50</campo>", ""},
        // dates and times
        {"date", tcDat, 10, 10, 1, dataHora(2024, 3, 5), "<campo>2024-03-05</campo>", ""},
        {"required zero date", tcDat, 10, 10, 1, TDateTime(), "<campo/>", "Nenhum valor informado"},
        {"optional zero date", tcDat, 10, 10, 0, TDateTime(), "", ""},
        {"date from text", tcDat, 10, 10, 1, "05/03/2024", "<campo>2024-03-05</campo>", ""},
        {"date-time", tcDatHor, 19, 19, 1, dataHora(2024, 3, 5, 9, 7, 3), "<campo>2024-03-05T09:07:03</campo>",
         ""},
        {"zero date with a time is empty", tcDatHor, 19, 19, 0, TDateTime(0.5), "", ""},
        {"time", tcHor, 8, 8, 1, dataHora(1899, 12, 30, 9, 7, 3), "<campo>09:07:03</campo>", ""},
        {"midnight is empty", tcHor, 8, 8, 0, dataHora(2024, 3, 5), "", ""},
        {"compact time", tcHorCFe, 6, 6, 1, dataHora(2024, 3, 5, 23, 59, 58), "<campo>235958</campo>", ""},
        {"compact date", tcDatCFe, 8, 8, 1, dataHora(2024, 3, 5), "<campo>20240305</campo>", ""},
        {"due date", tcDatVcto, 10, 10, 1, dataHora(2024, 3, 5), "<campo>05/03/2024</campo>", ""},
        {"date-time not formatted", tcDatHorCFe, 0, 20, 1, dataHora(2024, 3, 5), "<campo></campo>", ""},
        // special texts
        {"digits only", tcEsp, 1, 10, 1, "0123", "<campo>0123</campo>", ""},
        {"not digits", tcEsp, 1, 10, 1, "12a", "<campo>12a</campo>", "Conteúdo inválido"},
        {"optional empty special", tcEsp, 1, 10, 0, "", "", "Conteúdo inválido"},
        {"required empty special", tcEsp, 1, 10, 1, "", "<campo/>", "Nenhum valor informado"},
        {"boolean true", tcBoolStr, 1, 5, 1, true, "<campo>true</campo>", ""},
        {"boolean false is never empty", tcBoolStr, 1, 5, 0, false, "<campo>false</campo>", ""},
        {"original text counted untrimmed", tcStrOrig, 1, 3, 1, " ab ", "<campo>ab</campo>",
         "Tamanho maior que o máximo permitido [ ab ]"},
        {"number text padded", tcNumStr, 5, 5, 1, "42", "<campo>00042</campo>", ""},
        {"optional empty number text", tcNumStr, 5, 5, 0, " ", "", ""},
    };
    for (const auto& c : casos) {
        // A new writer for each row, because text and alerts would otherwise pile up from one row
        // to the next.
        TGerador g;
        g.wCampo(c.tipo, "", "campo", c.min, c.max, c.ocorrencias, c.valor, "Campo");
        EXPECT_EQ(g.ArquivoFormatoXML, QString::fromUtf8(c.xml)) << c.nome;
        const QString alerta = QString::fromUtf8(c.alerta);
        // The whole list is compared, so a second alert fails the row just as a missing one does.
        EXPECT_EQ(g.ListaDeAlertas, alerta.isEmpty() ? QStringList() : QStringList{linhaAlerta(alerta)}) << c.nome;
    }
}

// The control character is dropped and the rest of the value is still escaped and written, so the
// document stays parseable. The one alert carries the open group, the field name and its
// description.
TEST(TGerador, ControlCharacterIsLeftOutWithOneAlertNamingTheField)
{
    TGerador g;
    g.wGrupo("trabalhador");
    // The literal is split after \x1f because b is a hexadecimal digit and would otherwise be read
    // as part of the escape.
    g.wCampo(tcStr, "", "nmTrab", 1, 70, 1, QStringLiteral("a\x1f" "b&c<d"), "Nome do trabalhador");
    g.wGrupo("/trabalhador");

    EXPECT_EQ(g.ArquivoFormatoXML, "<trabalhador><nmTrab>ab&amp;c&lt;d</nmTrab></trabalhador>");
    EXPECT_TRUE(xmlBemFormado(g.ArquivoFormatoXML));
    // ASSERT ends the test here if the list is empty, since at(0) below would then be out of
    // range.
    ASSERT_EQ(g.ListaDeAlertas.size(), 1);
    EXPECT_EQ(g.ListaDeAlertas.at(0),
              "TAG:<trabalhador> ID:/nmTrab(Nome do trabalhador) - Caractere não permitido em XML removido.");
}

// Covers text, digits-only, original-text and number-text fields, with the parse argument and
// RetirarAcentos switched on and off, since the filter must act on each of these paths.
TEST(TGerador, NoTypeOrOptionLetsAForbiddenCharacterThrough)
{
    using namespace std::literals;
    struct Caso {
        TpcnTipoCampo tipo;
        std::u16string_view valor;
        bool parse;
        bool retirarAcentos;
    };
    const Caso casos[] = {
        {tcStr, u"a\bb"sv, true, true},         // backspace
        {tcStr, u"x\u0000y\u000Bz"sv, true, false},
        {tcEsp, u"12\u00013"sv, true, true},
        {tcStrOrig, u"ab\u001Fc"sv, true, true},
        {tcNumStr, u"4\u00072"sv, true, true},
        {tcStr, u"sem\u0002filtro"sv, false, true},
        {tcStr, u"meio\xD800surrogate"sv, true, false},
    };
    for (const auto& c : casos) {
        TGerador g;
        g.Opcoes.RetirarAcentos = c.retirarAcentos;
        // The group gives the document its single root element, without which the parse check
        // below could not succeed.
        g.wGrupo("r");
        // Built char by char so that a lone surrogate reaches the writer as it is.
        g.wCampo(c.tipo, "", "f", 1, 40, 1, QString(reinterpret_cast<const QChar*>(c.valor.data()),
                                                     static_cast<qsizetype>(c.valor.size())),
                 "Campo", c.parse);
        g.wGrupo("/r");
        EXPECT_TRUE(xmlBemFormado(g.ArquivoFormatoXML)) << g.ArquivoFormatoXML.toStdString();
        // The lines are joined before searching, so the alert is found whatever its place in the
        // list and other alerts do no harm.
        EXPECT_TRUE(g.ListaDeAlertas.join(u'\n').contains("Caractere não permitido em XML removido"))
            << g.ArquivoFormatoXML.toStdString();
    }
}

// The filter drops only what XML cannot carry: a valid surrogate pair stays
// whole wherever it stands, and what comes before and after a dropped
// character is kept in order.
TEST(TextoXml, TheFilterDropsOnlyWhatXmlCannotCarry)
{
    using namespace std::literals;
    struct Caso {
        std::u16string_view entrada;
        std::u16string_view saida;
        int removidos;
    };
    // Tab, CR and LF are legal in XML and stay. In the row with three removals, two lone
    // surrogates and U+FFFE go, leaving xyz: the y between the surrogates keeps them from forming
    // a pair. A valid pair is two units and counts as no removal.
    const Caso casos[] = {
        {u"texto comum"sv, u"texto comum"sv, 0},
        {u"tab\tlinha\r\n"sv, u"tab\tlinha\r\n"sv, 0},
        {u"\U0001F600 par"sv, u"\U0001F600 par"sv, 0},
        {u"\u0001inicio"sv, u"inicio"sv, 1},
        {u"fim\uFFFF"sv, u"fim"sv, 1},
        {u"a\U0001F600b\u0002c\U0001F600d"sv, u"a\U0001F600bc\U0001F600d"sv, 1},
        {u"x\xD800y\xDC00\uFFFEz"sv, u"xyz"sv, 3},
        {u"\xDBFF"sv, u""sv, 1},
    };
    for (const auto& c : casos) {
        // A non-const copy, because the filter edits the string in place and returns how many
        // characters it took out.
        QString texto(reinterpret_cast<const QChar*>(c.entrada.data()), static_cast<qsizetype>(c.entrada.size()));
        const QString esperado(reinterpret_cast<const QChar*>(c.saida.data()), static_cast<qsizetype>(c.saida.size()));
        // Names the row when a check fails; the last row shows up as an empty text.
        SCOPED_TRACE(esperado.toStdString());
        EXPECT_EQ(removerCaracteresProibidosXml(texto), c.removidos);
        EXPECT_EQ(texto, esperado);
    }
}

// The path in an alert is built from the group strings exactly as they were passed to wGrupo,
// attributes included, in the order of opening.
TEST(TGerador, AlertLineShowsTheOpenGroupPath)
{
    TGerador g;
    g.wGrupo("eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_02\"");
    g.wGrupo("evtInfoEmpregador Id=\"ID1\"");
    g.wGrupo("ideEvento");
    g.wCampo(tcStr, "ID01", "verProc", 1, 20, 1, "", "Versão do processo");
    // value(0) yields an empty string for an empty list, so a missing alert shows up as a mismatch
    // rather than an access out of range.
    EXPECT_EQ(g.ListaDeAlertas.value(0),
              "TAG:<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_02\">"
              "<evtInfoEmpregador Id=\"ID1\"><ideEvento> ID:ID01/verProc(Versão do processo) - "
              "Nenhum valor informado.");

    // Closing a plain group removes it from the path; one with attributes stays.
    g.wGrupo("/ideEvento");
    g.wGrupo("/evtInfoEmpregador");
    EXPECT_EQ(g.tagNivel(), "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_02\">"
                            "<evtInfoEmpregador Id=\"ID1\">");
}

// The path is edited by tag name and not kept as a strict stack. After a, b and /a the result is
// <b>: the outer group goes and the inner one stays.
TEST(TGerador, ThePathOfOpenGroupsFollowsEachOpeningAndClosing)
{
    // A sequence of wGrupo calls and the path expected after the last one. The sequence must not
    // be empty, as its last entry labels a failure.
    struct Caso {
        std::vector<const char*> grupos;
        const char* caminho;
    } casos[] = {
        {{"a", "b", "/b"}, "<a>"},
        {{"a", "b", "/a"}, "<b>"},
        {{"info", "nfo", "/nfo"}, "<info>"},  // a name inside another is not that one
        {{"ab", "xab"}, "<xab>"},              // opening drops the open group named as the new one without its first letter
        {{"a", "/zz", "/"}, "<a>"},            // closing what is not open changes nothing
        {{"a", "a", "/a"}, "<a>"},
        {{"a", "det nItem=\"1\"", "b", "/det"}, "<a>"},  // closing a "det" group drops it and everything after it
        {{"c x=\"1\"", "/c"}, "<c x=\"1\">"},
    };
    for (const Caso& c : casos) {
        TGerador g;
        for (const char* grupo : c.grupos)
            g.wGrupo(QString::fromUtf8(grupo));
        EXPECT_EQ(g.tagNivel(), QString::fromUtf8(c.caminho)) << c.grupos.back();
    }
}

// The text is passed without its final full stop, which the writer adds. The second call holds
// three blanks and must leave the list at one entry.
TEST(TGerador, WAlertaRecordsOnlyNonBlankAlerts)
{
    TGerador g;
    g.wGrupo("lista");
    g.wAlerta("", "dependente", "Lista de Dependentes", "Número de ocorrências maior que o máximo permitido - Máximo 99");
    g.wAlerta("", "x", "y", "   ");
    EXPECT_EQ(g.ListaDeAlertas, QStringList{"TAG:<lista> ID:/dependente(Lista de Dependentes) - Número de "
                                            "ocorrências maior que o máximo permitido - Máximo 99."});
}

// Each block has its own writer, so one option is tried against otherwise default settings, except
// in the last block, which turns two off together.
TEST(TGerador, OptionsChangeWhatIsWritten)
{
    {
        TGerador g;
        // The value still goes through the checks: abc has three characters against a max of 2, so
        // there is an alert although nothing is written.
        g.Opcoes.SomenteValidar = true;
        g.wCampo(tcStr, "", "campo", 1, 2, 1, "abc", "Campo");
        EXPECT_EQ(g.ArquivoFormatoXML, "");
        EXPECT_EQ(g.ListaDeAlertas.size(), 1);
    }
    {
        TGerador g;
        // With the short form off, an empty value gives an opening and a closing tag. The
        // attribute text is trimmed and set off from the name by one blank.
        g.Opcoes.TagVaziaNoFormatoResumido = false;
        g.wCampo(tcStr, "", "campo", 0, 2, 1, "", "", true, "  a=\"1\" ");
        EXPECT_EQ(g.ArquivoFormatoXML, "<campo a=\"1\"></campo>");
    }
    {
        TGerador g;
        g.wCampo(tcStr, "", "campo", 0, 10, 1, "", "", true, "a=\"1\"");
        g.wCampo(tcStr, "", "outro", 0, 10, 1, "v", "", true, "b=\"2\"");
        EXPECT_EQ(g.ArquivoFormatoXML, "<campo a=\"1\"/><outro b=\"2\">v</outro>");
    }
    {
        TGerador g;
        // A value without a fraction loses its decimals, so 12.0 gives 12, while 12.5 keeps both
        // places. The option also changes how the size is counted, hence the alert for the second
        // field.
        g.Opcoes.SuprimirDecimais = true;
        g.wCampo(tcDe2, "", "a", 1, 4, 1, 12.0);
        g.wCampo(tcDe2, "", "b", 1, 4, 1, 12.5);
        EXPECT_EQ(g.ArquivoFormatoXML, "<a>12</a><b>12.50</b>");
        // Without the extra character for the separator, 12.50 is above 4.
        EXPECT_EQ(g.ListaDeAlertas.size(), 1);
    }
    {
        TGerador g;
        g.Opcoes.DecimalChar = u',';
        g.wCampo(tcDe2, "", "a", 1, 10, 1, 1.5);
        EXPECT_EQ(g.ArquivoFormatoXML, "<a>1,50</a>");
    }
    {
        TGerador g;
        // Both options have to be off to keep this value whole: one would turn ã into a, the other
        // would shrink the double blank to one.
        g.Opcoes.RetirarAcentos = false;
        g.Opcoes.RetirarEspacos = false;
        g.wCampo(tcStr, "", "a", 1, 20, 1, "São  José");
        EXPECT_EQ(g.ArquivoFormatoXML, "<a>São  José</a>");
    }
}

// One level is three blanks and each line ends in CR LF, the last one included. An empty field
// takes a line of its own like a filled one.
TEST(TGerador, IndentedOutputPutsEachTagOnItsOwnLine)
{
    TGerador g;
    g.Opcoes.IdentarXML = true;
    // The declaration has no closing call, and <a> after it still starts at the margin: it must
    // not count as an open level.
    g.wGrupo("?xml version=\"1.0\" encoding=\"UTF-8\"?", "", false);
    g.wGrupo("a");
    g.wGrupo("b");
    g.wCampo(tcStr, "", "c", 1, 5, 1, "x");
    g.wCampo(tcStr, "", "d", 1, 5, 1, "");
    g.wGrupo("/b");
    g.wGrupo("/a");
    EXPECT_EQ(g.ArquivoFormatoXML, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                   "<a>\r\n"
                                   "   <b>\r\n"
                                   "      <c>x</c>\r\n"
                                   "      <d/>\r\n"
                                   "   </b>\r\n"
                                   "</a>\r\n");
    EXPECT_TRUE(xmlBemFormado(g.ArquivoFormatoXML));
}

// Dates and booleans differ from numbers here: an unreadable number is written as zero, but for
// these two wCampo throws.
TEST(TGerador, UnreadableDateOrBooleanRaisesTheConversionError)
{
    TGerador g;
    EXPECT_THROW(g.wCampo(tcDat, "", "d", 10, 10, 1, "amanhã"), EConvertError);
    EXPECT_THROW(g.wCampo(tcBoolStr, "", "b", 1, 5, 1, "talvez"), EConvertError);
    // The conversion must fail before the tag is started, or half a field would be left in the
    // output for a caller that catches the error.
    EXPECT_EQ(g.ArquivoFormatoXML, "");
}
