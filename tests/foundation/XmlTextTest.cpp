// Reading pieces of eSocial XML by text scanning, and the lot and display routines.
#include "foundation/routines/SystemRoutines.h"
#include "foundation/routines/XmlText.h"
#include "platform/Messages.h"
#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace {

TEST(LerTagXML, ScansByTextFromAPosition)
{
    const QString xml = QStringLiteral("<a><b>1</b><b>2</b><c></c><d>x<e>y</e></d></a>");
    EXPECT_EQ(fLerTagXML(QStringLiteral("b"), xml), QStringLiteral("1"));
    // Counting from zero, the first b tag starts at 3 and the second at 11. A search from 8
    // therefore finds the second, and one from 16 finds neither.
    EXPECT_EQ(fLerTagXML(QStringLiteral("b"), xml, 8), QStringLiteral("2"));
    EXPECT_EQ(fLerTagXML(QStringLiteral("b"), xml, 16), QString());   // beyond the last one
    EXPECT_EQ(fLerTagXML(QStringLiteral("c"), xml), QString());        // empty content
    EXPECT_EQ(fLerTagXML(QStringLiteral("d"), xml), QStringLiteral("x<e>y</e>"));  // nested markup kept
    EXPECT_EQ(fLerTagXML(QStringLiteral("z"), xml), QString());
    // A missing end tag gives an empty string, just as an absent tag and an empty element do, so
    // the result alone cannot tell a caller which of the three occurred.
    EXPECT_EQ(fLerTagXML(QStringLiteral("b"), QStringLiteral("<b>sem fim")), QString());
    // Attributes in the opening tag do not prevent the match, and blanks around the content are
    // returned as they stand.
    EXPECT_EQ(fLerTagXML(QStringLiteral("b"), QStringLiteral("<b x=\"1\"> 7 </b>")), QStringLiteral(" 7 "));
}

TEST(LerTagXML, EventoAlsoFindsEventos)
{
    const QString lote = QStringLiteral("<eventos><evento Id=\"A\"><x/></evento><evento Id=\"B\"/></eventos>");
    // The search matches the beginning of the tag name, so it stops at eventos, the first tag that
    // starts with evento. The content runs from there to the first closing evento tag, which is
    // why the result still includes the opening tag of event A.
    EXPECT_EQ(fLerTagXML(QStringLiteral("evento"), lote), QStringLiteral("<evento Id=\"A\"><x/>"));
}

TEST(LerAtributoXML, QuotesAndBlanksAreNormalised)
{
    // Several blanks before the name, a blank before the equals sign, single quotes and blanks
    // after the value are all accepted.
    EXPECT_EQ(fLerAtributoXML(QStringLiteral("evento"), QStringLiteral("Id"),
                              QStringLiteral("<lote><evento   Id ='ID123'  ><x/></evento></lote>")),
              QStringLiteral("ID123"));
    // Blanks inside the quotes are trimmed, and the opening tag is enough: the element need not be
    // closed.
    EXPECT_EQ(fLerAtributoXML(QStringLiteral("evento"), QStringLiteral("Id"), QStringLiteral("<evento Id=\" ID9 \">")),
              QStringLiteral("ID9"));
    // An attribute the element lacks and, below, an element the text lacks both give an empty
    // string.
    EXPECT_EQ(fLerAtributoXML(QStringLiteral("evento"), QStringLiteral("Tipo"), QStringLiteral("<evento Id=\"1\">")), QString());
    EXPECT_EQ(fLerAtributoXML(QStringLiteral("x"), QStringLiteral("Id"), QStringLiteral("<evento Id=\"1\">")), QString());
}

TEST(LerResposta, ProcessingGroupFirstThenAnywhere)
{
    const QString retorno = QStringLiteral(
        "<retornoProcessamentoLoteEventos><status><cdResposta>201</cdResposta><descResposta>Lote processado</descResposta>"
        "</status><retornoEventos><evento><retornoEvento><processamento><cdResposta> 401 </cdResposta>"
        "<descResposta>Lote Incorreto</descResposta></processamento></retornoEvento></evento></retornoEventos>"
        "</retornoProcessamentoLoteEventos>");
    // The lot's own 201 comes first in the text, but the code inside processamento wins. The
    // blanks around 401 are trimmed, which fLerTagXML by itself does not do.
    EXPECT_EQ(fLerCdResposta(retorno), QStringLiteral("401"));
    EXPECT_EQ(fLerDescResposta(retorno), QStringLiteral("Lote Incorreto"));
    const QString semProcessamento = QStringLiteral("<status><cdResposta>101</cdResposta></status>");
    // Without a processamento group the first cdResposta found in the text is used.
    EXPECT_EQ(fLerCdResposta(semProcessamento), QStringLiteral("101"));
    EXPECT_EQ(fLerDescResposta(semProcessamento), QString());
}

// Each identifier occurs twice, on the evento and on the evtTabRubrica inside it, so a check that
// ID1 is gone covers the whole event. The default namespace on the root applies to every element
// below it.
const QByteArray lote = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<eSocial xmlns=\"http://www.esocial.gov.br/schema/lote/eventos/envio/v1_1_1\"><envioLoteEventos grupo=\"1\">"
    "<ideEmpregador><tpInsc>1</tpInsc></ideEmpregador><eventos>"
    "<evento Id=\"ID1\"><eSocial><evtTabRubrica Id=\"ID1\"/></eSocial></evento>"
    "<evento Id=\"ID2\"><eSocial><evtTabRubrica Id=\"ID2\"/></eSocial></evento>"
    "<evento Id=\"ID3\"><eSocial><evtTabRubrica Id=\"ID3\"/></eSocial></evento>"
    "</eventos></envioLoteEventos></eSocial>");

TEST(RemoverEventosLote, TakesOutTheFirstEventEachCall)
{
    plat::ScopedRecordingMessages messages;
    QByteArray xml = fRemoverEventosLote(lote);
    EXPECT_FALSE(xml.contains("Id=\"ID1\""));
    EXPECT_TRUE(xml.contains("Id=\"ID2\""));
    EXPECT_TRUE(xml.contains("Id=\"ID3\""));
    EXPECT_EQ(fLerAtributoXML(QStringLiteral("evtTabRubrica"), QStringLiteral("Id"), QString::fromUtf8(xml)), QStringLiteral("ID2"));
    // The result of the first call is passed in again. No position is remembered between calls:
    // whichever event is now first, ID2, is the one removed.
    xml = fRemoverEventosLote(xml);
    EXPECT_EQ(fLerAtributoXML(QStringLiteral("evtTabRubrica"), QStringLiteral("Id"), QString::fromUtf8(xml)), QStringLiteral("ID3"));
    // Only events are taken out; the employer group beside them stays in the lot.
    EXPECT_TRUE(xml.contains("<ideEmpregador>"));
    EXPECT_TRUE(messages->entries().isEmpty());
}

TEST(RemoverEventosLote, ErrorIsShownAndTheTextKept)
{
    plat::ScopedRecordingMessages messages;
    const QByteArray broken = QByteArrayLiteral("<eSocial><envioLoteEventos><eventos><evento>");
    // Text that cannot be parsed comes back byte for byte, with a single message, so the caller
    // never loses the lot.
    EXPECT_EQ(fRemoverEventosLote(broken), broken);
    EXPECT_EQ(messages->entries().size(), 1);
}

TEST(RemoverEventosLote, ExternalEntitiesAreNotLoaded)
{
    plat::ScopedRecordingMessages messages;
    const QByteArray hostile = QByteArrayLiteral(
        "<?xml version=\"1.0\"?><!DOCTYPE eSocial [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
        "<eSocial><envioLoteEventos><eventos><evento>&x;</evento><evento>2</evento></eventos></envioLoteEventos></eSocial>");
    const QByteArray out = fRemoverEventosLote(hostile);
    // Lines of that file hold "root:" on Unix systems, so finding it would mean the entity's
    // content had been read into the result. The number of messages is left open here.
    EXPECT_FALSE(out.contains("root:"));
}

TEST(FormatarXML, OneElementPerLine)
{
    const QString out = fFormatarXML(QStringLiteral("<a><b>1</b><c><d/></c></a>"));
    // Six lines make five breaks: a opens, b, c opens, d, c closes, a closes. That leaves no room
    // for an XML declaration line or a final line break.
    EXPECT_EQ(out.count(QLatin1Char('\n')), 5) << out.toStdString();
    // An element that holds only text stays on one line, indented by two blanks per level.
    EXPECT_TRUE(out.contains(QStringLiteral("\n  <b>1</b>")));
    // Text that does not parse is returned unchanged.
    EXPECT_EQ(fFormatarXML(QStringLiteral("<a><b>")), QStringLiteral("<a><b>"));
}

TEST(DiversasES, FixedListsAndVisibility)
{
    EXPECT_EQ(fCodigosBasesRubricas(), QStringLiteral("(920,923,925,930,933,935,945,960,963,965,971,972,983,995,996)"));
    EXPECT_EQ(fVisibilidadeItem(true), TVisibilidadeItem::Sempre);
    EXPECT_EQ(fVisibilidadeItem(false), TVisibilidadeItem::Nunca);
    EXPECT_EQ(fVersaoSistema(), QStringLiteral("02.650"));
    plat::ScopedRecordingMessages messages;
    // Only one yes is queued. The first question uses it up; the second finds no answer waiting
    // and counts as a no.
    messages->queueAnswer(true);
    EXPECT_TRUE(fMensagemDlgSim(QStringLiteral("Continuar ?")));
    EXPECT_FALSE(fMensagemDlgSim(QStringLiteral("Continuar ?")));
    EXPECT_EQ(messages->entries().first().title, QStringLiteral("Confirmação"));
}

}  // namespace
