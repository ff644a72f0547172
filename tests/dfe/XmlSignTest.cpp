// Enveloped signatures made by the libxml2 and the xmlsec signers, checked
// against the official schemas and by the xmlsec1 command-line verifier, and
// schema validation messages.
#include "dfe/TestKit.h"
#include "dfe/providers/DFeSSLXmlSignXmlSec.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace dfe;

namespace {

// Signs a small S-1000 with the libxml2 and xmlsec signers and checks the result by its bytes, by
// schema validation through Validar and by the separate xmlsec1 program. XmlSignTest repeats its
// tests for each signer on an ssl object prepared by configure(). The XmlSignersTest cases build
// their own TDFeSSL objects, to compare the two signers or to look at behaviour particular to one.
// In each of them the providers are registered before a library or signer is selected.
const char kNs[] = "http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_02";
// The first test repeats this value by hand in its expected reference URI, so both have to change
// together.
const char kId[] = "ID1112223330000002026121700000000001";

// A minimal S-1000 (removal of the employer's data), written by hand.
QByteArray s1000(const QByteArray& declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
{
    // Everything is on one line without blanks between elements, which lets the tests put any line
    // break in the output down to the signer. An empty declaration makes the text start at the
    // root element.
    return declaration + "<eSocial xmlns=\"" + kNs + "\"><evtInfoEmpregador Id=\"" + kId +
           "\"><ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc></ideEvento>"
           "<ideEmpregador><tpInsc>1</tpInsc><nrInsc>11222333</nrInsc></ideEmpregador>"
           "<infoEmpregador><exclusao><idePeriodo><iniValid>2026-01</iniValid></idePeriodo></exclusao>"
           "</infoEmpregador></evtInfoEmpregador></eSocial>";
}

QString schemaS1000()
{
    return testsupport::officialSchemasFolder() + QStringLiteral("/evtInfoEmpregador-v02_04_02.xsd");
}

// Text between <tag> and </tag>.
QByteArray valueOf(const QByteArray& xml, const QByteArray& tag)
{
    // Finds the bare tag only, so an element with attributes or a prefix is not matched. For
    // DigestValue, 11 letters long, the text starts 13 bytes after start, past the name and its
    // two brackets, and the same 13 come off the length.
    const qsizetype start = xml.indexOf("<" + tag + ">");
    const qsizetype end = xml.indexOf("</" + tag + ">");
    if (start < 0 || end < 0) return {};
    return xml.mid(start + tag.size() + 2, end - start - tag.size() - 2);
}

using dfetest::verifyWithXmlSec1;
using dfetest::Verification;

class XmlSignTest : public ::testing::TestWithParam<TSSLXmlSignLib> {
protected:
    void SetUp() override {
        RegistrarProvedoresOpenSSL();
        configure(ssl, GetParam());
    }
    // Static and given its target, so that a test can prepare a second object with another
    // certificate file. The password is fixed, so each PFX file used here has to open with it.
    static void configure(TDFeSSL& s, TSSLXmlSignLib lib, const QString& pfx = QStringLiteral("client.p12")) {
        s.SetSSLCryptLib(cryOpenSSL);
        s.SetSSLXmlSignLib(lib);
        s.SSLDgst = dgstSHA256;
        s.SetArquivoPFX(dfetest::pki().file(pfx));
        s.SetSenha(dfetest::pfxPassword());
    }
    // Only the document and the name of the Id attribute vary between tests; that name decides
    // whether the event element or the whole document is referenced.
    QByteArray sign(const QByteArray& xml, const QString& idAttr) {
        return ssl.Assinar(xml, QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"), QString(), QString(),
                           QString(), idAttr);
    }
    TDFeSSL ssl;
};

TEST_P(XmlSignTest, ASignedS1000ValidatesAgainstItsSchemaAndVerifies)
{
    struct Case {
        const char* idAttr;
        const char* referenceUri;
    } cases[] = {
        {"Id", "URI=\"#ID1112223330000002026121700000000001\""},  // the signed element by its Id
        {"ID", "URI=\"\""},  // the event base's choice: no attribute "ID=", the whole document is signed
    };
    for (const Case& c : cases) {
        const QByteArray signedXml = sign(s1000(), QString::fromLatin1(c.idAttr));
        SCOPED_TRACE(signedXml.toStdString());
        EXPECT_TRUE(signedXml.contains(c.referenceUri));
        EXPECT_FALSE(signedXml.contains("DOCTYPE"));
        // s1000() has no line breaks, so one found here would come from signing, for instance from
        // wrapped Base64.
        EXPECT_FALSE(signedXml.contains('\n'));
        EXPECT_FALSE(signedXml.contains('\r'));
        EXPECT_TRUE(signedXml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
        EXPECT_EQ(signedXml.count("<X509Certificate>"), 1);
        EXPECT_TRUE(signedXml.endsWith("</Signature></eSocial>"));

        QString msg;
        EXPECT_TRUE(ssl.Validar(signedXml, schemaS1000(), msg)) << msg.toStdString();
        // Index 5 is the character after URI=", a # in the first case and the closing quote in the
        // second. xmlsec1 needs the name of the ID attribute only to resolve a # reference; an
        // empty URI means the document itself.
        const Verification v = verifyWithXmlSec1(signedXml, c.referenceUri[5] == '#' ? QStringLiteral("Id") : QString());
        EXPECT_TRUE(v.ok) << v.output.toStdString();
    }
}

TEST_P(XmlSignTest, ATamperedDocumentNoLongerVerifies)
{
    QByteArray signedXml = sign(s1000(), QStringLiteral("Id"));
    // Verified before the change, so that the later failure can only come from the edit.
    ASSERT_TRUE(verifyWithXmlSec1(signedXml, QStringLiteral("Id")).ok);
    // One digit changes and the text stays well formed, so the refusal is about the digest and not
    // about parsing.
    signedXml.replace("<nrInsc>11222333</nrInsc>", "<nrInsc>11222334</nrInsc>");
    EXPECT_FALSE(verifyWithXmlSec1(signedXml, QStringLiteral("Id")).ok);
}

TEST_P(XmlSignTest, SigningAgainReplacesTheSignature)
{
    const QByteArray once = sign(s1000(), QStringLiteral("Id"));
    const QByteArray twice = sign(once, QStringLiteral("Id"));
    // The blank after the name keeps SignatureMethod and SignatureValue out of the count.
    EXPECT_EQ(twice.count("<Signature "), 1);
    EXPECT_TRUE(twice.endsWith("</Signature></eSocial>"));
    EXPECT_TRUE(verifyWithXmlSec1(twice, QStringLiteral("Id")).ok);
    QString msg;
    EXPECT_TRUE(ssl.Validar(twice, schemaS1000(), msg)) << msg.toStdString();
}

TEST_P(XmlSignTest, ADocumentWithoutUtf8DeclarationComesBackWithoutOne)
{
    const QByteArray signedXml = sign(s1000(QByteArray()), QStringLiteral("Id"));
    // libxml2 can write a declaration of its own when it serializes a document, so the start of
    // the text is checked.
    EXPECT_TRUE(signedXml.startsWith("<eSocial ")) << signedXml.left(60).toStdString();
    EXPECT_TRUE(verifyWithXmlSec1(signedXml, QStringLiteral("Id")).ok);
}

TEST_P(XmlSignTest, TheLegacyCertificateFileSigns)
{
    // A separate object, because SetUp has already given the fixture's ssl the other certificate
    // file.
    TDFeSSL legacy;
    configure(legacy, GetParam(), QStringLiteral("client-legacy.p12"));
    const QByteArray signedXml = legacy.Assinar(s1000(), QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"),
                                                QString(), QString(), QString(), QStringLiteral("Id"));
    EXPECT_TRUE(verifyWithXmlSec1(signedXml, QStringLiteral("Id")).ok);
}

TEST_P(XmlSignTest, ExternalEntitiesAreNotExpanded)
{
    QTemporaryDir dir;
    QFile secret(dir.filePath(QStringLiteral("segredo.txt")));
    // The entity points at a real file with a marker text, so an expansion would show in the
    // signed output.
    secret.open(QIODevice::WriteOnly);
    secret.write("CONTEUDO-SECRETO");
    secret.close();
    const QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE eSocial [<!ENTITY x SYSTEM \"file://" +
                           QFile::encodeName(secret.fileName()) + "\">]><eSocial><evtInfoEmpregador Id=\"ID1\">&x;"
                           "</evtInfoEmpregador></eSocial>";
    // Stays empty when sign() throws, which satisfies the check at the end as well.
    QByteArray signedXml;
    try {
        signedXml = sign(xml, QStringLiteral("Id"));
    } catch (const EQzDFeException&) {
        // refusing the document is as good as not reading the file
    }
    EXPECT_FALSE(signedXml.contains("CONTEUDO-SECRETO"));
}

TEST_P(XmlSignTest, SchemaValidationReportsLibXml2sMessage)
{
    QByteArray invalid = s1000();
    invalid.replace("<procEmi>1</procEmi>", "");
    // Signed like a valid document, so the removed procEmi is what Validar has to report, not an
    // absent signature.
    const QByteArray signedXml = sign(invalid, QStringLiteral("Id"));
    QString msg;
    EXPECT_FALSE(ssl.Validar(signedXml, schemaS1000(), msg));
    // Two messages are accepted, one naming tpAmb and one naming verProc, the element after the
    // gap. libxml2 writes names as {namespace}name, and arg() fills both %1 places of the second
    // text at once.
    EXPECT_TRUE(msg.startsWith(QStringLiteral("1871 - Element '{%1}tpAmb': This element is not expected.")
                                   .arg(QString::fromLatin1(kNs))) ||
                msg.startsWith(QStringLiteral("1871 - Element '{%1}verProc': This element is not expected. Expected is ( {%1}procEmi ).")
                                   .arg(QString::fromLatin1(kNs))))
        << msg.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signers, XmlSignTest, ::testing::Values(xsLibXml2, xsXmlSec),
                         [](const ::testing::TestParamInfo<TSSLXmlSignLib>& info) {
                             return NomeDe(info.param).toStdString();
                         });

TEST(XmlSignersTest, BothSignersGiveTheSameDigestAndSignature)
{
    RegistrarProvedoresOpenSSL();
    for (const char* idAttr : {"Id", "ID"}) {
        QByteArray results[2];
        // Follows the order of the inner list: results[0] is from libxml2 and results[1] from
        // xmlsec.
        int i = 0;
        for (TSSLXmlSignLib lib : {xsLibXml2, xsXmlSec}) {
            // A new object for each signer and attribute, so no state from an earlier signature
            // can make the results agree.
            TDFeSSL s;
            s.SetSSLCryptLib(cryOpenSSL);
            s.SetSSLXmlSignLib(lib);
            s.SSLDgst = dgstSHA256;
            s.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
            s.SetSenha(dfetest::pfxPassword());
            results[i++] = s.Assinar(s1000(), QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"), QString(),
                                     QString(), QString(), QString::fromLatin1(idAttr));
        }
        // valueOf() gives an empty value for a missing tag, and two empty values would compare
        // equal.
        EXPECT_FALSE(valueOf(results[0], "DigestValue").isEmpty());
        EXPECT_EQ(valueOf(results[0], "DigestValue"), valueOf(results[1], "DigestValue")) << idAttr;
        // Equal values can be expected only of a deterministic scheme such as RSA with PKCS#1
        // v1.5; a randomized one would differ on each run.
        EXPECT_EQ(valueOf(results[0], "SignatureValue"), valueOf(results[1], "SignatureValue")) << idAttr;
        // Covers the two comparisons above, which remain useful because they tell whether digest
        // or signature differs.
        EXPECT_EQ(results[0], results[1]) << idAttr;
    }
}

TEST(XmlSignersTest, SchemaFailuresOfEachSigner)
{
    RegistrarProvedoresOpenSSL();
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("quebrado.xsd"));
    QFile f(broken);
    f.open(QIODevice::WriteOnly);
    // Well-formed XML whose element refers to an undeclared type, so it parses as a document and
    // fails only as a schema.
    f.write("<?xml version=\"1.0\"?><xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"><xs:element name=\"a\" "
            "type=\"naoExiste\"/></xs:schema>");
    f.close();
    const QString missing = dir.filePath(QStringLiteral("nao-existe.xsd"));
    // The two <a> cases pair a malformed document with the broken schema and expect the parsing
    // message, so a document that cannot be parsed is reported ahead of an invalid schema.
    struct Case {
        TSSLXmlSignLib lib;
        QString schema;
        QByteArray xml;
        QString message;
    } cases[] = {
        {xsLibXml2, broken, "<a/>", QStringLiteral("Erro: Schema inválido")},
        {xsXmlSec, broken, "<a/>", QStringLiteral("Error: the schema itself is not valid")},
        {xsLibXml2, broken, "<a>", QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\"")},
        {xsXmlSec, broken, "<a>", QStringLiteral("Erro: unable to parse")},
        {xsXmlSec, missing, "<a/>", QStringLiteral("Erro: Schema não pode ser carregado ou está corrompido")},
    };
    for (const Case& c : cases) {
        TDFeSSL s;
        s.SetSSLXmlSignLib(c.lib);
        QString msg;
        // Called on the signer class with no certificate set, since validation needs none.
        EXPECT_FALSE(s.SSLXmlSignClass().Validar(c.xml, c.schema, msg));
        EXPECT_EQ(msg, c.message) << NomeDe(c.lib).toStdString();
    }
}

TEST(XmlSignersTest, XmlSecNamesOfTheSignatureNode)
{
    RegistrarProvedoresOpenSSL();
    TDFeSSL s;
    s.SetSSLXmlSignLib(xsXmlSec);
    // A cast to a reference throws std::bad_cast when the selected signer is another class, so a
    // wrong selection ends the test here.
    auto& signer = dynamic_cast<TDFeSSLXmlSignXmlSec&>(s.SSLXmlSignClass());
    // Empty values become the defaults, the ds: prefix and the xmlns wrapper are taken off, and a
    // foreign namespace is placed after the standard one with a blank between, as urn:outro shows.
    struct Case {
        QString node, ns, expectedNode, expectedNs;
    } cases[] = {
        {{}, {}, QStringLiteral("Signature"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#")},
        {QStringLiteral("ds:Signature"), QStringLiteral("xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""),
         QStringLiteral("Signature"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#")},
        {QStringLiteral("Sig"), QStringLiteral("xmlns=\"urn:outro\""), QStringLiteral("Sig"),
         QStringLiteral("http://www.w3.org/2000/09/xmldsig# urn:outro")},
    };
    // Taken by value because the call rewrites both arguments in place.
    for (Case c : cases) {
        signer.AjustarValoresPadrao(c.node, c.ns);
        EXPECT_EQ(c.node, c.expectedNode);
        EXPECT_EQ(c.ns, c.expectedNs);
    }
    // Declaring the attribute as type ID is what lets a # reference find its element. The signing
    // tests require that no DOCTYPE stays in the output.
    EXPECT_EQ(TDFeSSLXmlSignXmlSec::DeclaracaoID(QStringLiteral("evtInfoEmpregador"), QStringLiteral("Id")),
              QByteArray("<!DOCTYPE test [<!ATTLIST evtInfoEmpregador Id ID #IMPLIED>]>"));
}

TEST(XmlSignersTest, XmlSecWithoutCertificateBytesFails)
{
    RegistrarProvedoresOpenSSL();
    TDFeSSL s;
    s.SetSSLCryptLib(cryOpenSSL);
    s.SetSSLXmlSignLib(xsXmlSec);
    s.SSLDgst = dgstSHA256;
    s.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
    s.SetSenha(QStringLiteral("errada"));
    try {
        // The setters stand outside the try block: a wrong password is accepted when it is set and
        // comes up only when signing needs the certificate.
        s.Assinar(s1000(), QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"));
        FAIL() << "signed with a wrong password";
    } catch (const EQzDFeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Erro ao ler informações do Certificado.\r\nProvavelmente a senha está errada"));
    }
}

}  // namespace
