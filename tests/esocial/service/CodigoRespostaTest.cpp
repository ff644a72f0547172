// The answer code as XML defines the element's text: a comment inside or
// before it, a character reference or a CDATA section change nothing. The
// engine's reader and the answer readers agree on every form.
#include "esocial/service/retorno/RetConsultaLote.h"
#include "esocial/service/retorno/RetEnvioLote.h"
#include "foundation/routines/XmlText.h"

#include <gtest/gtest.h>

using namespace esocial;

namespace {

// Each form is placed in two answers, a send receipt and a processing result, and each answer goes
// through both the free functions and the class with LerXml. A form that one reader handles and
// another does not therefore fails under its own trace name. The 401 hidden in comments is a
// decoy: a reader that searched the raw text would return it instead of 201.
TEST(CodigoResposta, EveryMarkupOfTheCodeReadsTheSameInEveryReader)
{
    const struct {
        const char* forma;
        const char* codigo;  // the cdResposta element as the answer writes it
    } casos[] = {
        {"texto", "<cdResposta>201</cdResposta>"},
        {"comentário antes com outro código", "<!--<cdResposta>401</cdResposta>--><cdResposta>201</cdResposta>"},
        {"comentário dentro", "<cdResposta><!--401-->201</cdResposta>"},
        {"referência de caractere", "<cdResposta>&#50;01</cdResposta>"},
        {"referência hexadecimal", "<cdResposta>&#x32;&#x30;&#x31;</cdResposta>"},
        {"CDATA", "<cdResposta><![CDATA[201]]></cdResposta>"},
        {"CDATA e texto", "<cdResposta>2<![CDATA[0]]>1</cdResposta>"},
        {"brancos", "<cdResposta>\n  201 \n</cdResposta>"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.forma);
        const QByteArray recibo = QByteArray("<eSocial><retornoEnvioLoteEventos><status>") + c.codigo +
                                  "<descResposta>Lote recebido.</descResposta></status>"
                                  "<dadosRecepcaoLote><protocoloEnvio>1.2.201812.0000000000000000001</protocoloEnvio>"
                                  "</dadosRecepcaoLote></retornoEnvioLoteEventos></eSocial>";
        // The receipt holds a single code element outside comments, so the first code and the
        // answer's code must be the same here.
        EXPECT_EQ(fLerCdResposta(QString::fromUtf8(recibo)), QStringLiteral("201"));
        EXPECT_EQ(fLerPrimeiroCdResposta(QString::fromUtf8(recibo)), QStringLiteral("201"));
        TRetEnvioLote lido;
        lido.Leitor.Arquivo = QString::fromUtf8(recibo);
        ASSERT_TRUE(lido.LerXml());
        EXPECT_EQ(lido.Status.cdResposta, 201);

        // The lot status stays 201 while the event's own code becomes 202, so reading 202 shows
        // that the processing group wins over the status before it. The chained replaces change
        // the last digit in each spelling: "&#50;01" becomes "&#50;02", the hexadecimal "&#x31;"
        // becomes "&#x32;", and the split CDATA form ends in 2 instead of 1. A new form in the
        // table needs a replace that turns it into 202.
        const QByteArray resultado =
            QByteArray("<eSocial><retornoProcessamentoLoteEventos><status><cdResposta>201</cdResposta></status>"
                       "<retornoEventos><evento Id=\"ID1\"><retornoEvento><eSocial><retornoEvento Id=\"ID1R\">"
                       "<processamento>") +
            QByteArray(c.codigo).replace("201", "202").replace("&#50;01", "&#50;02").replace("&#x31;", "&#x32;")
                .replace("2<![CDATA[0]]>1", "2<![CDATA[0]]>2") +
            "</processamento></retornoEvento></eSocial></retornoEvento></evento></retornoEventos>"
            "</retornoProcessamentoLoteEventos></eSocial>";
        EXPECT_EQ(fLerCdResposta(QString::fromUtf8(resultado)), QStringLiteral("202"));
        TRetConsultaLote consulta;
        consulta.Leitor.Arquivo = QString::fromUtf8(resultado);
        ASSERT_TRUE(consulta.LerXml());
        ASSERT_EQ(consulta.RetEventos.Count(), 1);
        EXPECT_EQ(consulta.RetEventos.Items(0).Processamento.cdResposta, 202);
    }
}

TEST(CodigoResposta, TextThatIsNotXmlHasNoCode)
{
    // The four texts are an empty one, bare digits without an element, an end tag that is cut off,
    // and end tags that do not match. The last holds a complete code element, yet the broken
    // nesting around it is enough to give no code.
    for (const char* texto : {"", "201", "<cdResposta>201</cdResposta", "<a><cdResposta>201</cdResposta></b>"})
        EXPECT_EQ(fLerCdResposta(QString::fromLatin1(texto)), QString()) << texto;
    // A piece of an answer with groups side by side is XML content: its processing group counts.
    EXPECT_EQ(fLerCdResposta(QStringLiteral("<status><cdResposta>201</cdResposta></status><processamento>"
                                            "<cdResposta><!--201-->301</cdResposta></processamento>")),
              QStringLiteral("301"));
}

// A totaliser that cannot be read makes the whole processing result
// unreadable (LerXml false), while the events' receipts are still read.
TEST(CodigoResposta, AnUnreadableTotaliserMakesTheConsultAnswerUnread)
{
    // The value 1e400 is beyond the largest double, about 1.8e308. The event's code and receipt
    // are well formed, so only the totaliser can cause the failure.
    const QByteArray resultado =
        "<eSocial><retornoProcessamentoLoteEventos><status><cdResposta>201</cdResposta></status><retornoEventos>"
        "<evento Id=\"ID1\"><retornoEvento><eSocial><retornoEvento Id=\"ID1R\"><processamento><cdResposta>201"
        "</cdResposta></processamento><recibo><nrRecibo>1.2.0000000000012345678</nrRecibo></recibo></retornoEvento>"
        "</eSocial></retornoEvento><tot tipo=\"S5012\"><eSocial><evtIrrf Id=\"ID1T\"><infoIRRF><infoCRContrib>"
        "<tpCR>1</tpCR><vrCR>1e400</vrCR></infoCRContrib></infoIRRF></evtIrrf></eSocial></tot></evento>"
        "</retornoEventos></retornoProcessamentoLoteEventos></eSocial>";
    TRetConsultaLote consulta;
    consulta.Leitor.Arquivo = QString::fromUtf8(resultado);
    EXPECT_FALSE(consulta.LerXml());
    // A false LerXml does not mean an empty object: a caller can still take the receipts read so
    // far.
    ASSERT_EQ(consulta.RetEventos.Count(), 1);
    EXPECT_EQ(consulta.RetEventos.Items(0).Recibo.nrRecibo, QStringLiteral("1.2.0000000000012345678"));
}

}  // namespace
