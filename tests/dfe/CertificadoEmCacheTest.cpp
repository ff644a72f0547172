// A certificate file is read once per process and both signers sign with the
// key read then, but never with a stale one: a wrong password, a certificate
// file replaced on disk or a changed certificate setting is seen by the very
// next signature. And a signature covers exactly what is sent: an indented
// event signed by either signer verifies.
#include "dfe/TestKit.h"
#include "dfe/openssl/CredentialCache.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/QtPrint.h"
#include "support/TempFolder.h"

#include <QFile>

#include <functional>
#include <gtest/gtest.h>

using namespace dfe;

namespace {

// Indentation grows by two spaces a level, lines end in a bare LF and no value holds two spaces in
// a row, so semQuebras can flatten the text without touching its content.
const char kS1000Indentado[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<eSocial xmlns=\"http://www.esocial.gov.br/schema/evt/evtInfoEmpregador/v02_04_02\">\n"
    "  <evtInfoEmpregador Id=\"ID1112223330000002026121700000000001\">\n"
    "    <ideEvento>\n"
    "      <tpAmb>2</tpAmb>\n"
    "      <procEmi>1</procEmi>\n"
    "      <verProc>1.0</verProc>\n"
    "    </ideEvento>\n"
    "    <ideEmpregador>\n"
    "      <tpInsc>1</tpInsc>\n"
    "      <nrInsc>11222333</nrInsc>\n"
    "    </ideEmpregador>\n"
    "    <infoEmpregador>\n"
    "      <exclusao>\n"
    "        <idePeriodo>\n"
    "          <iniValid>2026-01</iniValid>\n"
    "        </idePeriodo>\n"
    "      </exclusao>\n"
    "    </infoEmpregador>\n"
    "  </evtInfoEmpregador>\n"
    "</eSocial>\n";

// Deletes the line ends first and then the spaces in pairs: the six spaces before tpAmb go as
// three pairs. An odd indent would leave one space behind and a CR would stay, so the sample has
// to keep its even indentation.
QByteArray semQuebras(QByteArray xml)
{
    return xml.replace("\n", "").replace("  ", "");
}

const TSSLXmlSignLib kAssinantes[] = {xsLibXml2, xsXmlSec};

// Whatever is not xsXmlSec is labelled libxml2, so a third entry in kAssinantes needs a branch of
// its own here or its failures are traced under the wrong name.
const char* nomeDe(TSSLXmlSignLib lib) { return lib == xsXmlSec ? "xmlsec" : "libxml2"; }

void configurar(TDFeSSL& ssl, TSSLXmlSignLib lib, const QString& arquivo, const QString& senha)
{
    // Registration comes before the library setters, because a setter creates its provider from
    // what is registered at that moment and falls back to the base class when it finds nothing.
    RegistrarProvedoresOpenSSL();
    ssl.SetSSLCryptLib(cryOpenSSL);
    ssl.SetSSLXmlSignLib(lib);
    // A new facade starts with SHA-1, so the digest has to be chosen here for the signatures to
    // use SHA-256.
    ssl.SSLDgst = dgstSHA256;
    ssl.SetArquivoPFX(arquivo);
    ssl.SetSenha(senha);
}

// The event base's call: the whole document is referenced.
QByteArray assinar(TDFeSSL& ssl, const QByteArray& xml)
{
    // The attribute name passed is ID in capitals while the sample event carries Id; the last test
    // passes both spellings to cover the two kinds of reference.
    return ssl.Assinar(xml, QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"), QString(), QString(),
                       QString(), QStringLiteral("ID"));
}

// Cuts out the text between the first opening and the first closing certificate tag, so the input
// has to be a document that was signed with its certificate embedded.
QByteArray certificadoDe(const QByteArray& assinado)
{
    // sizeof counts the terminating zero of the literal, hence the minus one: 18 - 1 = 17
    // characters are skipped to land on the first base64 character.
    const qsizetype ini = assinado.indexOf("<X509Certificate>") + qsizetype(sizeof("<X509Certificate>") - 1);
    return assinado.mid(ini, assinado.indexOf("</X509Certificate>") - ini);
}

// The body of a PEM certificate is the base64 of its DER bytes, so without markers and line ends
// it can be compared directly with the text of the X509Certificate element. The file must hold a
// single certificate and no other text.
QByteArray derBase64(const QString& pem)
{
    QFile f(dfetest::pki().file(pem));
    f.open(QIODevice::ReadOnly);
    QByteArray texto = f.readAll();
    texto.replace("-----BEGIN CERTIFICATE-----", "").replace("-----END CERTIFICATE-----", "");
    return texto.replace("\n", "").replace("\r", "");
}

}  // namespace

TEST(CertificadoEmCache, TheSameFileAndPasswordAreReadOncePerProcess)
{
    for (TSSLXmlSignLib lib : kAssinantes) {
        SCOPED_TRACE(nomeDe(lib));
        // Entries left by an earlier test or by the previous signer would distort the count below,
        // so each round starts with an empty cache.
        openssl::CredentialCache::Esvaziar();
        TDFeSSL primeiro;
        TDFeSSL segundo;  // the next lot's component
        configurar(primeiro, lib, dfetest::pki().file(QStringLiteral("client.p12")), dfetest::pfxPassword());
        configurar(segundo, lib, dfetest::pki().file(QStringLiteral("client.p12")), dfetest::pfxPassword());
        const QByteArray a = assinar(primeiro, semQuebras(kS1000Indentado));
        const QByteArray b = assinar(segundo, semQuebras(kS1000Indentado));
        // Comparing whole documents relies on signing being repeatable: the same key over the same
        // bytes gives the same signature value.
        EXPECT_EQ(a, b);
        // Two empty credentials would also compare equal on the next line, so the first one is
        // required to exist.
        ASSERT_TRUE(primeiro.SSLCryptClass().Credencial());
        EXPECT_EQ(primeiro.SSLCryptClass().Credencial(), segundo.SSLCryptClass().Credencial());
        EXPECT_EQ(openssl::CredentialCache::Quantidade(), 1);
    }
}

// In each case a private copy of client.p12 signs once, which brings its key into memory; then
// mudar changes the file or a setting, and the next signature must carry the new certificate or
// fail.
TEST(CertificadoEmCache, AStaleKeyIsNeverUsed)
{
    struct Caso {
        const char* nome;
        // Changes the file or the settings after a first signature; the facade
        // signs next when reuse is true, else a new one (the next lot's) does.
        std::function<void(TDFeSSL&, const QString& arquivo)> mudar;
        // With false the signing facade has not signed before, so an old key could come from
        // nothing but the shared cache; with true the credential the facade itself already holds
        // is put to the test as well.
        bool mesmaFachada;
        const char* certificadoEsperado;  // PEM of the certificate that signs next; empty: fails
        const char* falha;                // part of the failure's message
    };
    // QFile::copy refuses to overwrite, so the old file is removed first. The assertion returns
    // from this lambda alone, not from the test that called it.
    const auto copiar = [](const QString& origem, const QString& destino) {
        QFile::remove(destino);
        ASSERT_TRUE(QFile::copy(dfetest::pki().file(origem), destino));
    };
    // The cases that swap the certificate leave the password as it was, so cpf.p12 and utf8.p12
    // have to open with the same password as client.p12.
    const Caso casos[] = {
        {"wrong password, next lot",
         [](TDFeSSL& s, const QString&) { s.SetSenha(QStringLiteral("senha-errada")); }, false, "",
         "Provavelmente a senha está errada"},
        {"wrong password, same component",
         [](TDFeSSL& s, const QString&) { s.SetSenha(QStringLiteral("senha-errada")); }, true, "",
         "Provavelmente a senha está errada"},
        {"file replaced on disk, next lot",
         [&](TDFeSSL&, const QString& arquivo) { copiar(QStringLiteral("cpf.p12"), arquivo); }, false, "cpf.pem",
         ""},
        {"other file in the settings, same component",
         [](TDFeSSL& s, const QString&) { s.SetArquivoPFX(dfetest::pki().file(QStringLiteral("cpf.p12"))); }, true,
         "cpf.pem", ""},
        {"certificate bytes in the settings, same component",
         [](TDFeSSL& s, const QString&) {
             // The path is emptied before the bytes are given, because a change of path empties
             // the bytes; in the other order they would be lost.
             s.SetArquivoPFX(QString());
             s.SetDadosPFX(dfetest::pki().bytes(QStringLiteral("utf8.p12")));
         },
         true, "utf8.pem", ""},
    };

    for (TSSLXmlSignLib lib : kAssinantes) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(nomeDe(lib)) + ": " + c.nome);
            testsupport::TempFolder pasta;
            const QString arquivo = pasta.file(QStringLiteral("empresa.p12"));
            copiar(QStringLiteral("client.p12"), arquivo);

            TDFeSSL primeiro;
            configurar(primeiro, lib, arquivo, dfetest::pfxPassword());
            // Without a proven first signature by client.pem there would be no old key to confuse
            // with the new one, and the rest of the case would show nothing.
            ASSERT_EQ(certificadoDe(assinar(primeiro, semQuebras(kS1000Indentado))), derBase64("client.pem"));

            TDFeSSL proximo;
            // Configured before mudar runs, so the change lands on top of complete settings that
            // still name the original file and password.
            configurar(proximo, lib, arquivo, dfetest::pfxPassword());
            TDFeSSL& quemAssina = c.mesmaFachada ? primeiro : proximo;
            c.mudar(quemAssina, arquivo);
            if (*c.certificadoEsperado == 0) {
                try {
                    assinar(quemAssina, semQuebras(kS1000Indentado));
                    // Reached when Assinar returns normally. An exception of another type is not
                    // caught here and fails the test as well.
                    ADD_FAILURE() << "signed with a stale key";
                } catch (const EQzDFeException& e) {
                    EXPECT_TRUE(e.Message().contains(QString::fromUtf8(c.falha))) << e.Message().toStdString();
                }
                continue;
            }
            const QByteArray assinado = assinar(quemAssina, semQuebras(kS1000Indentado));
            EXPECT_EQ(certificadoDe(assinado), derBase64(QString::fromLatin1(c.certificadoEsperado)));
            // The certificate text says which certificate was embedded, not that the signature
            // value fits the document; the verification covers that part.
            const dfetest::Verification v = dfetest::verifyWithXmlSec1(assinado);
            EXPECT_TRUE(v.ok) << v.output.toStdString();
        }
    }
}

// The sample goes in without semQuebras, so the line breaks and indentation are part of what is
// digested and must survive in the output.
TEST(CertificadoEmCache, AnIndentedEventSignedByEachSignerVerifies)
{
    for (TSSLXmlSignLib lib : kAssinantes) {
        for (const char* idAttr : {"ID", "Id"}) {  // the whole document, or the event by its Id
            SCOPED_TRACE(std::string(nomeDe(lib)) + " " + idAttr);
            TDFeSSL ssl;
            configurar(ssl, lib, dfetest::pki().file(QStringLiteral("client.p12")), dfetest::pfxPassword());
            const QByteArray assinado =
                ssl.Assinar(kS1000Indentado, QStringLiteral("eSocial"), QStringLiteral("evtInfoEmpregador"),
                            QString(), QString(), QString(), QString::fromLatin1(idAttr));
            // The event's own lines are kept as they were signed.
            EXPECT_TRUE(assinado.contains("<ideEvento>\n      <tpAmb>2</tpAmb>")) << assinado.toStdString();
            // The verifier gets an attribute name for the reference by Id; a reference to the
            // whole document needs none.
            const dfetest::Verification v =
                dfetest::verifyWithXmlSec1(assinado, QByteArray(idAttr) == "Id" ? QStringLiteral("Id") : QString());
            EXPECT_TRUE(v.ok) << v.output.toStdString();
        }
    }
}
