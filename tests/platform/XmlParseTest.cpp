/*
 * Checks which XML texts the parser accepts, in its default mode and in the one that allows ID
 * declarations. Each text goes through both, and a refusal shows as a null document. The last test
 * then looks inside an accepted document, to see that the declared attribute really works as an
 * ID.
 */
#include "platform/XmlParse.h"

#include <gtest/gtest.h>
#include <libxml/valid.h>

namespace {

// What the one safe parse accepts under each DOCTYPE policy. The signer's own
// text may declare ID attributes; nothing else may carry a DOCTYPE.
TEST(XmlParse, DoctypesAreRefusedBeyondTheSignersIdDeclaration)
{
    // The ATTLIST that is accepted declares an ID with #IMPLIED, which adds nothing to the
    // document. The one with "injetado" is refused because its default value would put an
    // attribute into elements that do not have it.
    const struct {
        const char* nome;
        const char* xml;
        bool estrita;
        bool comDeclaracoesId;
    } casos[] = {
        {"plain", "<a><b x=\"1\">t</b></a>", true, true},
        {"declaration, comment, CDATA", "<?xml version=\"1.0\"?><!-- c --><a><![CDATA[<x>]]></a>", true, true},
        {"the signer's ID declaration",
         "<!DOCTYPE test [<!ATTLIST evtInfoEmpregador Id ID #IMPLIED>]><eSocial><evtInfoEmpregador Id=\"ID1\"/>"
         "</eSocial>",
         false, true},
        {"an empty DOCTYPE", "<!DOCTYPE a><a/>", false, true},
        {"an internal entity", "<!DOCTYPE a [<!ENTITY x \"201\">]><a>&x;</a>", false, false},
        {"an external entity", "<!DOCTYPE a [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><a>&x;</a>", false, false},
        {"an external DTD", "<!DOCTYPE a SYSTEM \"http://127.0.0.1:1/a.dtd\"><a/>", false, false},
        {"a parameter entity", "<!DOCTYPE a [<!ENTITY % p \"\">]><a/>", false, false},
        {"a default attribute", "<!DOCTYPE a [<!ATTLIST a Id CDATA \"injetado\">]><a/>", false, false},
        {"an element declaration", "<!DOCTYPE a [<!ELEMENT a ANY>]><a/>", false, false},
        {"entity expansion",
         "<!DOCTYPE a [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;\">]><a>&c;</a>", false,
         false},
        {"not well-formed", "<a><b></a>", false, false},
        {"no root", "<?xml version=\"1.0\"?>", false, false},
        {"empty", "", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Called without a second argument, the parser refuses even an empty DOCTYPE.
        EXPECT_EQ(plat::xml::ler(QByteArray(c.xml)) != nullptr, c.estrita);
        const plat::xml::Documento doc = plat::xml::ler(QByteArray(c.xml), plat::xml::DeclaracoesId);
        EXPECT_EQ(doc != nullptr, c.comDeclaracoesId);
    }
}

TEST(XmlParse, TheSignersIdDeclarationMakesTheAttributeAnId)
{
    const plat::xml::Documento doc = plat::xml::ler(
        "<!DOCTYPE e [<!ATTLIST evt Id ID #IMPLIED>]><e><evt Id=\"ID1\"/></e>", plat::xml::DeclaracoesId);
    ASSERT_TRUE(doc);
    // xmlGetID searches the document's table of IDs, which the parser fills from the declaration;
    // without it, Id would be an ordinary attribute and the lookup would find nothing.
    EXPECT_NE(xmlGetID(doc.get(), reinterpret_cast<const xmlChar*>("ID1")), nullptr);
}

}  // namespace
