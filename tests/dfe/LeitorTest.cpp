#include <gtest/gtest.h>

#include "dfe/util/ErroConversao.h"
#include "dfe/xml/Leitor.h"
#include "support/QtPrint.h"
#include "support/TextosDeValores.h"

#include <QBuffer>

using namespace dfe;

namespace {

const char* const kRecibo =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/retornoEnvio/v1_1_0\">"
    "<retornoEnvioLoteEventos>"
    "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
    "<status><cdResposta>201</cdResposta><descResposta>Lote Recebido com Sucesso.</descResposta>"
    "<ocorrencias>"
    "<ocorrencia><codigo>101</codigo><descricao>Primeira &amp; &lt;única&gt;</descricao><tipo>1</tipo></ocorrencia>"
    "<ocorrencia><codigo>102</codigo><descricao>Segunda</descricao><tipo>2</tipo></ocorrencia>"
    "</ocorrencias></status>"
    "<dadosRecepcaoLote><dhRecepcao>2024-03-05T09:07:03</dhRecepcao>"
    "<protocoloEnvio>1.2.202403.0000000000000000001</protocoloEnvio></dadosRecepcaoLote>"
    "</retornoEnvioLoteEventos></eSocial>";

}  // namespace

TEST(TLeitor, WalksNestedAndRepeatedGroups)
{
    TLeitor l;
    QByteArray bytes(kRecibo);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_TRUE(l.CarregarArquivo(buffer));

    ASSERT_FALSE(l.rExtrai(1, "retornoEnvioLoteEventos").isEmpty());
    ASSERT_FALSE(l.rExtrai(2, "status").isEmpty());
    EXPECT_EQ(l.rCampo(tcInt, "cdResposta").toInt(), 201);
    EXPECT_EQ(l.rCampo(tcStr, "descResposta").toText(), "Lote Recebido com Sucesso.");

    ASSERT_FALSE(l.rExtrai(3, "ocorrencias").isEmpty());
    QStringList lidas;
    for (int item = 1;; ++item) {
        if (l.rExtrai(4, "ocorrencia", "", item).isEmpty())
            break;
        lidas << l.rCampo(tcStr, "codigo").toText() + u'|' + l.rCampo(tcStr, "descricao").toText() + u'|'
                + QString::number(l.rCampo(tcInt, "tipo").toInt());
    }
    EXPECT_EQ(lidas, (QStringList{"101|Primeira & <única>|1", "102|Segunda|2"}));

    // Level 2 still holds the status group; reading level 2 again from level 1 works.
    EXPECT_TRUE(l.nivel(2).startsWith("<status>"));
    ASSERT_FALSE(l.rExtrai(2, "dadosRecepcaoLote").isEmpty());
    EXPECT_EQ(l.rCampo(tcDatHor, "dhRecepcao").toDateTime(),
              TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    EXPECT_EQ(l.rCampo(tcStr, "protocoloEnvio").toText(), "1.2.202403.0000000000000000001");
}

TEST(TLeitor, MissingItemLeavesTheLevelAsItWas)
{
    TLeitor l;
    l.Arquivo = "<a><b>1</b><b>2</b></a>";
    l.rExtrai(1, "a");
    EXPECT_EQ(l.rExtrai(2, "b", "", 2), "<b>2</b>");
    EXPECT_EQ(l.rExtrai(2, "b", "", 3), "");
    EXPECT_EQ(l.Grupo, "");
    EXPECT_EQ(l.nivel(2), "<b>2</b>");
    EXPECT_EQ(l.rExtrai(2, "c"), "");
}

TEST(TLeitor, FindsStartTagsByTheirForms)
{
    struct Caso {
        const char* doc;
        const char* grupo;
    };
    const Caso casos[] = {
        {"<x><evt Id=\"A1\"><v>1</v></evt></x>", "<evt Id=\"A1\"><v>1</v></evt>"},
        {"<x><ns:evt><v>1</v></ns:evt></x>", ""},  // prefixed start tag is not found by the name
        {"<x><evt:a><v>1</v></evt:a></x>", "<evt:a><v>1</v></evt:"},  // cut through the colon
        {"<x><evt:a>1</evt:b></x>", "<evt:a>1</evt:"},
        {"<x><evt>1</evt>  </x>", "<evt>1</evt>"},
        {"<x><EVT>1</EVT></x>", ""},  // case-sensitive
    };
    for (const auto& c : casos) {
        TLeitor l;
        l.Arquivo = c.doc;
        EXPECT_EQ(l.rExtrai(1, "evt"), c.grupo) << c.doc;
    }
}

TEST(TLeitor, ReadsFieldsByType)
{
    TLeitor l;
    l.Grupo = "<g><Nome> Ana &amp; Bia </Nome><VAZIO></VAZIO><fechado/><n>-12</n><n2>a1b2</n2>"
              "<d1>1,50</d1><d2>1.50</d2><d3>1.123456</d3><dt>2024-03-05</dt><dtc>20240305</dtc>"
              "<h>09:07:03</h><hc>090703</hc><dv>05/03/2024</dv><dhc>20240305090703</dhc>"
              "<esp> &amp;x </esp><ruim>2024-13-40</ruim></g>";
    EXPECT_EQ(l.rCampo(tcStr, "nome").toText(), "Ana & Bia");
    EXPECT_EQ(l.rCampo(tcStr, " NOME ").toText(), "Ana & Bia");
    EXPECT_EQ(l.rCampo(tcStr, "vazio").toText(), "");
    EXPECT_EQ(l.rCampo(tcStr, "fechado").toText(), "");
    EXPECT_EQ(l.rCampo(tcStr, "ausente").toText(), "");
    EXPECT_EQ(l.rCampo(tcEsp, "esp").toText(), "&amp;x");
    EXPECT_EQ(l.rCampo(tcInt, "n").toInt(), 12);
    EXPECT_EQ(l.rCampo(tcInt, "n2").toInt(), 12);
    EXPECT_EQ(l.rCampo(tcInt, "ausente").toInt(), 0);
    EXPECT_EQ(l.rCampo(tcDe2, "d1").toCurrency(), Currency::fromString("1.5"));
    EXPECT_EQ(l.rCampo(tcDe2, "d2").toCurrency(), Currency::fromString("1.5"));
    EXPECT_DOUBLE_EQ(l.rCampo(tcDe6, "d3").toDouble(), 1.123456);
    EXPECT_EQ(l.rCampo(tcDe2, "ausente").toCurrency(), Currency());

    const TDateTime dia = TDateTime::fromDate(QDate(2024, 3, 5));
    const TDateTime hora = TDateTime::fromDateAndTime(TDateTime::epoch(), QTime(9, 7, 3));
    EXPECT_EQ(l.rCampo(tcDat, "dt").toDateTime(), dia);
    EXPECT_EQ(l.rCampo(tcDatCFe, "dtc").toDateTime(), dia);
    EXPECT_EQ(l.rCampo(tcDatVcto, "dv").toDateTime(), dia);
    EXPECT_EQ(l.rCampo(tcHor, "h").toDateTime(), hora);
    EXPECT_EQ(l.rCampo(tcHorCFe, "hc").toDateTime(), hora);
    EXPECT_EQ(l.rCampo(tcDatHorCFe, "dhc").toDateTime(), TDateTime::fromDateAndTime(QDate(2024, 3, 5), QTime(9, 7, 3)));
    EXPECT_EQ(l.rCampo(tcDat, "ausente").toDateTime(), TDateTime());
    EXPECT_THROW(l.rCampo(tcDat, "ruim"), EConvertError);
}

// A decimal field gives its exact value or an error naming the tag; never a
// wrapped or zero amount (15 digits used to read as a negative amount, 20 as 0).
TEST(TLeitor, DecimalFieldsNeverOverflowInSilence)
{
    const struct {
        const char* conteudo;
        const char* valor;  // nullptr: refused
    } casos[] = {
        {"922337203685477.5807", "922337203685477.5807"},
        {"-922337203685477,5808", "-922337203685477.5808"},
        {"922337203685477.5808", nullptr},
        {"1000000000000000", nullptr},
        {"99999999999999999999", nullptr},
        {"abc", nullptr},
        {"1.234,56", nullptr},
        {"1.2e3", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo);
        TLeitor l;
        l.Grupo = QStringLiteral("<g><vrBcCp>%1</vrBcCp></g>").arg(QString::fromUtf8(c.conteudo));
        if (c.valor) {
            EXPECT_EQ(l.rCampo(tcDe2, "vrBcCp").toCurrency().toString(4), QString::fromUtf8(c.valor));
            continue;
        }
        try {
            l.rCampo(tcDe2, "vrBcCp");
            ADD_FAILURE() << "accepted";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("vrBcCp"))) << e.what();
        }
    }
    // Valor's own conversion refuses a number past the range too.
    EXPECT_THROW(Valor(QStringLiteral("1000000000000000")).toCurrency(), Currency::Error);
    EXPECT_THROW(Valor(1e300).toCurrency(), Currency::Error);
}

// The amount texts every amount reader is checked with: an amount field gives
// the exact Currency or a refusal naming the tag; a field of six or ten places
// keeps every digit past the fourth as exact decimal text (never a double).
TEST(TLeitor, DecimalFieldsReadTheAmountTableExactly)
{
    for (const TpcnTipoCampo tipo : {tcDe2, tcDe4, tcDe6, tcDe10}) {
        for (const testsupport::TextoDeValor& t : testsupport::kTextosDeValores) {
            SCOPED_TRACE(std::to_string(tipo) + ": " + t.texto);
            TLeitor l;
            l.Grupo = QStringLiteral("<g><vrSalFx>%1</vrSalFx></g>").arg(QString::fromLatin1(t.texto));
            if (!t.bruto) {
                try {
                    l.rCampo(tipo, "vrSalFx");
                    ADD_FAILURE() << "accepted";
                } catch (const EConvertError& e) {
                    EXPECT_TRUE(e.message().contains(QStringLiteral("vrSalFx"))) << e.what();
                }
                continue;
            }
            const Valor v = l.rCampo(tipo, "vrSalFx");
            EXPECT_FALSE(v.isDouble());
            EXPECT_EQ(v.toCurrency().raw(), *t.bruto);
            const QString texto = QString::fromLatin1(t.texto).replace(u',', u'.');
            if ((tipo == tcDe6 || tipo == tcDe10) && texto.size() - texto.indexOf(u'.') - 1 > 4)
                EXPECT_EQ(v.toDecimalText(), texto) << "every digit kept";
            else
                EXPECT_TRUE(v.isCurrency());
        }
    }
    TLeitor l;
    l.Grupo = QStringLiteral("<g><fator>0.0123456789</fator></g>");
    EXPECT_EQ(l.rCampo(tcDe10, "fator").toDecimalText(), QStringLiteral("0.0123456789"));
}

TEST(TLeitor, UnreadableTypesRaiseWithTheTagAndContent)
{
    TLeitor l;
    l.Grupo = "<g><ativo>true</ativo></g>";
    for (TpcnTipoCampo tipo : {tcBoolStr, tcStrOrig, tcNumStr}) {
        try {
            l.rCampo(tipo, "ativo");
            ADD_FAILURE() << "no exception for type " << tipo;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), "Tag <ATIVO> com conteúdo inválido. true");
        }
    }
}

TEST(TLeitor, StopTagKeepsAChildFieldFromBeingTaken)
{
    TLeitor l;
    l.Grupo = "<evento><ocorrencias><codigo>9</codigo></ocorrencias><codigo>1</codigo></evento>";
    EXPECT_EQ(l.rCampo(tcInt, "codigo", "ocorrencias").toInt(), 0);
    EXPECT_EQ(l.rCampo(tcInt, "codigo", "naoExiste").toInt(), 9);
    l.Grupo = "<evento><codigo>1</codigo><ocorrencias><codigo>9</codigo></ocorrencias></evento>";
    EXPECT_EQ(l.rCampo(tcInt, "codigo", "ocorrencias").toInt(), 1);
}

TEST(TLeitor, ReadsAttributesInEitherQuote)
{
    struct Caso {
        const char* grupo;
        const char* atributo;
        const char* tag;
        const char* valor;
    };
    const Caso casos[] = {
        {"<evtAdmissao Id=\"ID1234\">", "Id=", "", "ID1234"},
        {"<evtAdmissao Id='ID5678'>", "Id=", "", "ID5678"},
        {"<evtAdmissao Id= \" ID9 \">", "Id=", "", "ID9"},
        {"<a Id=\"1\"><b Id=\"2\"/></a>", "Id=", "<b", "2"},
        {"<a Id=\"1\"><b Id=\"2\"/></a>", "Id=", "<c", "1"},
        {"<a t=\"x &amp; y &lt;z&gt;\"/>", "t=", "", "x & y <z>"},
        {"<a Id=\"\"/>", "Id=", "", ""},
        {"<a Id=sem/>", "Id=", "", ""},
        {"<a/>", "Id=", "", ""},
    };
    for (const auto& c : casos) {
        TLeitor l;
        l.Grupo = c.grupo;
        EXPECT_EQ(l.rAtributo(c.atributo, c.tag), QString::fromUtf8(c.valor)) << c.grupo;
    }
}

TEST(TLeitor, ReverseFilterDecodesEntitiesOnce)
{
    struct Caso {
        const char* xml;
        const char* texto;
    };
    const Caso casos[] = {
        {"a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39;", "a & b <c> \"d\" 'e'"},
        {"Cora&#xE7;&#xE3;o", "Coração"},
        {"Cora&#x00E7;&#x00E3;o", "Coração"},
        {"Cora&#231;&#227;o", "Coração"},
        {"&#x20AC; &#x1F600;", "€ \xF0\x9F\x98\x80"},
        {"&amp;lt; fica escrito", "&lt; fica escrito"},
        {"&amp;#xE7;", "&#xE7;"},
        {"&apos; &copy;", "&apos; &copy;"},
        {"&#x0; &#xZZ; &#x41", "&#x0; &#xZZ; &#x41"},
        {"  espaços  ", "espaços"},
    };
    for (const auto& c : casos) {
        TLeitor l;
        l.Grupo = QStringLiteral("<t>") + QString::fromUtf8(c.xml) + QStringLiteral("</t>");
        EXPECT_EQ(l.rCampo(tcStr, "t").toText(), QString::fromUtf8(c.texto)) << c.xml;
    }
}
