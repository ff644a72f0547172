/*
 * Pins the text-level helpers around XML signing: building the empty signature template, placing
 * it in a document, finding the reference URI, tidying the signed result and handling the XML
 * declaration. They work on bytes, so most expectations are exact strings, including blanks and
 * the order of attributes. In use the steps follow one another: the URI is taken from the
 * document, goes into the template, the template is inserted, and the clean-up runs on the signed
 * text. The last test covers a separate matter, the range of TLS versions each protocol choice
 * stands for.
 */
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "MensagemExcecao.h"
#include "support/QtPrint.h"

#include <openssl/tls1.h>

#include <gtest/gtest.h>

using namespace dfe;

using dfetest::mensagem;

TEST(SignatureTemplate, Sha256TemplateWithCertificateBlockIsOneExactLine)
{
    // Compared whole because blanks and line breaks inside SignedInfo are part of what gets
    // signed. DigestValue, SignatureValue and X509Certificate are left empty as places to be
    // filled when signing.
    const QByteArray esperado =
        "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\" />"
        "<Reference URI=\"#ID123\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\" />"
        "<DigestValue></DigestValue></Reference></SignedInfo><SignatureValue></SignatureValue>"
        "<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo></Signature>";
    EXPECT_EQ(ModeloAssinatura(QStringLiteral("ID123"), true, QString(), dgstSHA256), esperado);
}

TEST(SignatureTemplate, MethodsFollowTheDigestAndAnEmptyUriStaysEmpty)
{
    // MD5 has no methods of its own here: it gives the same pair as SHA-1.
    const struct {
        TSSLDgst digest;
        const char* assinatura;
        const char* digestMetodo;
    } casos[] = {
        {dgstSHA1, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
        {dgstMD5, "http://www.w3.org/2000/09/xmldsig#rsa-sha1", "http://www.w3.org/2000/09/xmldsig#sha1"},
        {dgstSHA256, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha256", "http://www.w3.org/2001/04/xmlenc#sha256"},
        {dgstSHA512, "http://www.w3.org/2001/04/xmldsig-more#rsa-sha512", "http://www.w3.org/2001/04/xmlenc#sha512"},
    };
    for (const auto& c : casos) {
        // The extra attribute text is inserted as it is after the namespace, so it must bring its
        // own leading blank. Passing false leaves KeyInfo empty, and an empty URI refers to the
        // whole document under XML Signature rules.
        const QByteArray t = ModeloAssinatura(QString(), false, QStringLiteral(" Id=\"Ass1\""), c.digest);
        EXPECT_TRUE(t.contains(QByteArray("<SignatureMethod Algorithm=\"") + c.assinatura + "\" />")) << c.assinatura;
        EXPECT_TRUE(t.contains(QByteArray("<DigestMethod Algorithm=\"") + c.digestMetodo + "\" />"));
        EXPECT_TRUE(t.contains("<Reference URI=\"\">"));
        EXPECT_TRUE(t.contains("<KeyInfo></KeyInfo>"));
        EXPECT_TRUE(t.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass1\">"));
    }
}

TEST(SignatureTemplate, InsertedBeforeTheLastEndTagOfTheDocumentElement)
{
    // The inner eSocial element is there to catch a search that stops at the first end tag. The
    // signature must go before the last one, after </evt>.
    const QByteArray xml = "<eSocial><evt Id=\"ID9\"><eSocial>x</eSocial></evt></eSocial>sobra";
    const QByteArray r = InserirModeloAssinatura(xml, true, QStringLiteral("eSocial"), QString(), QString(), dgstSHA256);
    EXPECT_TRUE(r.startsWith("<eSocial><evt Id=\"ID9\"><eSocial>x</eSocial></evt><Signature"));
    EXPECT_TRUE(r.endsWith("</Signature></eSocial>")) << "text after the end tag is dropped";
    // No attribute name was given, so the URI comes from the Id attribute: ID9 preceded by "#".
    EXPECT_TRUE(r.contains("URI=\"#ID9\""));

    EXPECT_EQ(mensagem([&] { InserirModeloAssinatura(xml, true, QStringLiteral("lote"), {}, {}, dgstSHA1); }),
              QStringLiteral("Não encontrei final do elemento: </lote>"));
}

TEST(SignatureTemplate, UriIsTheQuotedValueOfTheIdAttribute)
{
    // An empty attribute name stands for "Id". A missing attribute is no error and gives an empty
    // URI, whereas a value without an opening or closing quote throws, each with its own message.
    // The xID row shows that the whole name must match, not just its end.
    const struct {
        const char* xml;
        const char* atributo;
        const char* uri;
        const char* erro;
    } casos[] = {
        {"<evt Id=\"ID1\"/>", "", "ID1", nullptr},
        {"<evt Id=\"ID1\"/>", "ID", "", nullptr},  // attribute names are matched exactly
        {"<evt ID=\"ID2\"/>", "ID", "ID2", nullptr},
        {"<evt/>", "", "", nullptr},
        {"<evt><nm>A ID=\"x\"</nm></evt>", "ID", "", nullptr},  // text is no attribute
        {"<evt><nm>ID=7</nm></evt>", "ID", "", nullptr},
        {"<evt xID=\"1\" ID=\"2\"/>", "ID", "2", nullptr},
        {"<evt Id=ID1/>", "", "", "Não encontrei inicio do URI: aspas inicial"},
        {"<evt Id=\"ID1/>", "", "", "Não encontrei inicio do URI: aspas final"},
    };
    for (const auto& c : casos) {
        const QString atributo = QString::fromUtf8(c.atributo);
        // A null erro marks a row that must succeed; the other rows compare the text of the
        // exception.
        if (c.erro)
            EXPECT_EQ(mensagem([&] { ObterURI(c.xml, atributo); }), QString::fromUtf8(c.erro)) << c.xml;
        else
            EXPECT_EQ(ObterURI(c.xml, atributo), QString::fromUtf8(c.uri)) << c.xml;
    }
}

TEST(SignatureCleanUp, CertificateIsPutIntoKeyInfoAndBreaksAndBlanksGo)
{
    // Blanks and breaks vanish from the signature value, "AB CD\nEF" becoming "ABCDEF", but the
    // blank inside Id="x y" must survive because it belongs to the signed content. The old
    // certificate is replaced, and the ISO-8859-1 declaration goes together with its line break.
    const QByteArray assinado =
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<a><Signature><SignedInfo Id=\"x y\"/>"
        "<SignatureValue>AB CD\nEF</SignatureValue><KeyInfo><X509Data><X509Certificate>velho"
        "</X509Certificate></X509Data></KeyInfo></Signature></a>";
    EXPECT_EQ(AjustarAssinaturaFinal(assinado, QStringLiteral("NOVO")),
              QByteArray("<a><Signature><SignedInfo Id=\"x y\"/><SignatureValue>ABCDEF</SignatureValue><KeyInfo>"
                         "<X509Data><X509Certificate>NOVO</X509Certificate></X509Data></KeyInfo></Signature></a>"));

    // With an empty KeyInfo there is no certificate element to fill, so the X509Data block has to
    // be created around the given text.
    const QByteArray semDados = "<a><SignatureValue>AB</SignatureValue><KeyInfo></KeyInfo></a>";
    EXPECT_EQ(AjustarAssinaturaFinal(semDados, QStringLiteral("C")),
              QByteArray("<a><SignatureValue>AB</SignatureValue><KeyInfo><X509Data><X509Certificate>C"
                         "</X509Certificate></X509Data></KeyInfo></a>"));

    // Without a certificate argument the existing ones are used, and of several only the last is
    // kept: here 2 stays and 1 goes. The UTF-8 declaration remains in place.
    const QByteArray doisCertificados =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><SignatureValue>AB</SignatureValue><KeyInfo><X509Data>"
        "<X509Certificate>1</X509Certificate><X509Certificate>2</X509Certificate></X509Data></KeyInfo></a>";
    EXPECT_EQ(AjustarAssinaturaFinal(doisCertificados),
              QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><a><SignatureValue>AB</SignatureValue><KeyInfo>"
                         "<X509Data><X509Certificate>2</X509Certificate></X509Data></KeyInfo></a>"));
}

TEST(XmlDeclaration, TheUtf8DeclarationIsAddedOnceAndNeverDoubled)
{
    const QByteArray decl = DeclaracaoUTF8();
    // A declaration that already names UTF-8 is kept byte for byte, even with single quotes or
    // lower case. One naming another encoding, or none, is replaced. The last row shows that a
    // processing instruction inside the document is not mistaken for a declaration.
    const struct {
        QByteArray entrada;
        QByteArray esperado;
    } casos[] = {
        {"<a/>", decl + "<a/>"},
        {decl + "<a/>", decl + "<a/>"},
        {"<?xml version='1.0' encoding='utf-8'?><a/>", "<?xml version='1.0' encoding='utf-8'?><a/>"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>", decl + "<a/>"},
        {"<?xml version=\"1.0\"?><a/>", decl + "<a/>"},
        {"<a><?pi x?></a>", decl + "<a><?pi x?></a>"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ComDeclaracaoUTF8(c.entrada), c.esperado) << c.entrada.constData();
    // The name is matched without regard to case and must follow "<" directly, so the ds: prefix
    // does not count. No closing ">" is needed, which is why a text ending in "<Signature" is a
    // match while one letter less is not.
    const struct {
        const char* texto;
        bool contem;
    } assinaturas[] = {
        {"<a><SIGNATURE/></a>", true},
        {"<a><Signed/></a>", false},
        {"<a>texto < x</a><Signature", true},  // at the very end
        {"<a/><Signatur", false},              // cut short
        {"<a><ds:Signature/></a>", false},     // a prefix is not the name
        {"", false},
    };
    for (const auto& c : assinaturas) EXPECT_EQ(ContemAssinatura(c.texto), c.contem) << c.texto;
}

TEST(TlsChoices, EveryProtocolChoiceMeansAtLeastTls12)
{
    // Choices older than TLS 1.2 are raised to it instead of being refused, and a maximum of 0
    // means no upper limit, as in OpenSSL. Only LT_TLSv1_2 fixes both ends. LT_SSHv2 is no TLS
    // version, so it is reported as unsupported with both limits at 0.
    const struct {
        TSSLType tipo;
        bool suportado;
        int minima;
        int maxima;
    } casos[] = {
        {LT_all, true, TLS1_2_VERSION, 0},     {LT_SSLv2, true, TLS1_2_VERSION, 0},
        {LT_SSLv3, true, TLS1_2_VERSION, 0},   {LT_TLSv1, true, TLS1_2_VERSION, 0},
        {LT_TLSv1_1, true, TLS1_2_VERSION, 0}, {LT_TLSv1_2, true, TLS1_2_VERSION, TLS1_2_VERSION},
        {LT_SSHv2, false, 0, 0},
    };
    for (const auto& c : casos) {
        const FaixaTLS f = FaixaTLSDe(c.tipo);
        EXPECT_EQ(f.suportado, c.suportado) << NomeDe(c.tipo).toStdString();
        EXPECT_EQ(f.versaoMinima, c.minima) << NomeDe(c.tipo).toStdString();
        EXPECT_EQ(f.versaoMaxima, c.maxima) << NomeDe(c.tipo).toStdString();
    }
    EXPECT_EQ(NomeDe(LT_SSHv2), QStringLiteral("LT_SSHv2"));
    EXPECT_EQ(NomeDe(xsMsXmlCapicom), QStringLiteral("xsMsXmlCapicom"));
    // A number outside the known choices gives an empty name and does not throw.
    EXPECT_EQ(NomeDe(static_cast<TSSLType>(99)), QString());
}
