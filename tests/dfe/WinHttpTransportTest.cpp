// The token road's transports (WinHTTP and WinINet settings) against the HTTPS test server: the
// token's certificate as client certificate, the headers, and the failures with the step's text
// and the WinHTTP error table.
#include "dfe/TestKit.h"
#include "dfe/TestToken.h"
#include "dfe/providers/DFeHttpWinHttp.h"
#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "platform/CertStore.h"
#include "platform/http/HttpCore.h"

#include <gtest/gtest.h>

using namespace dfe;
using dfetest::answer;
using dfetest::scriptOf;
using dfetest::TestServer;

namespace {

class WinHttpTransportTest : public ::testing::TestWithParam<TSSLHttpLib> {
protected:
    void SetUp() override {
        RegistrarProvedoresOpenSSL();
        plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
        TDFeWinCrypt::SetModuloPKCS11(dfetest::token().module());
        TDFeWinCrypt::SetPastaCertificados(folder.path());
        ssl.SetSSLCryptLib(cryWinCrypt);
        ssl.SetSSLHttpLib(GetParam());
        ssl.SetNumeroSerie(dfetest::TestToken::serial());
        ssl.SetSenha(dfetest::TestToken::pin());
        ssl.TimeOut = 5000;
    }
    void TearDown() override {
        // Unloads first, while the module and folder under which the certificate was found are
        // still set.
        ssl.DescarregarCertificado();
        TDFeWinCrypt::SetModuloPKCS11(QString());
        TDFeWinCrypt::SetPastaCertificados(QString());
    }
    static TestServer::Options options(const QJsonArray& answers) {
        TestServer::Options o;
        o.script = scriptOf(answers);
        return o;
    }
    // Turns a thrown EQzDFeException into its text. A call that succeeds gives an empty string,
    // which then fails the caller's check of the text; other exception types go on to the test.
    QString failureOf(const QString& url) {
        try {
            ssl.Enviar("<env/>", url, QStringLiteral("urn:acao"));
        } catch (const EQzDFeException& e) {
            return e.Message();
        }
        return {};
    }
    // Declared before ssl and so destroyed after it: the folder outlives the object that was told
    // to use it.
    testsupport::TempFolder folder;
    TDFeSSL ssl;
};

TEST_P(WinHttpTransportTest, TheTokenCertificateIsTheClientCertificateAndTheHeadersAreTheTransports)
{
    TestServer server(options({answer(200, QStringLiteral("<ok/>"))}));
    EXPECT_EQ(ssl.Enviar("<env/>", server.url(), QStringLiteral("urn:acao"), QStringLiteral("text/xml")), QByteArray("<ok/>"));
    // The same class name is expected for both parameters: httpWinINet is this class with other
    // settings, as the User-Agent below shows.
    EXPECT_EQ(ssl.SSLHttpClass().ClassName(), QStringLiteral("TDFeHttpWinHttp"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1);
    const dfetest::RecordedRequest& r = requests.first();
    // Only the server's side is converted, so TestToken::serial() has to be in canonical form
    // already.
    EXPECT_EQ(plat::canonicalSerial(r.clientSerial), dfetest::TestToken::serial());
    EXPECT_EQ(r.header(QStringLiteral("Content-Type")), QStringLiteral("text/xml; charset=utf-8"));
    EXPECT_EQ(r.header(QStringLiteral("Accept-Charset")), QStringLiteral("utf-8"));
    EXPECT_EQ(r.header(QStringLiteral("SOAPAction")), QStringLiteral("\"urn:acao\""));
    EXPECT_EQ(r.header(QStringLiteral("User-Agent")),
              GetParam() == httpWinINet ? QStringLiteral("Qz SOAP HTTP/1.0") : QStringLiteral("WinHTTP Qz/1.0"));
    EXPECT_TRUE(r.tls == QStringLiteral("TLSv1.2") || r.tls == QStringLiteral("TLSv1.3")) << r.tls.toStdString();
    EXPECT_FALSE(server.recordText().contains(dfetest::TestToken::pin().toUtf8()));
}

TEST_P(WinHttpTransportTest, FailuresGiveTheStepAndTheErrorTablesText)
{
    struct Case {
        const char* name;
        TestServer::Options options;
        int timeOut;
        int code;
        const char* text;
    };
    TestServer::Options untrusted = options({answer(200, QStringLiteral("ok"))});
    untrusted.certName = QStringLiteral("other-server");
    // The late answer meets a time-out of 400, while the other two cases keep 5000 so that a
    // time-out does not hide the error they are about.
    const Case cases[] = {
        {"time-out", options({answer(200, QStringLiteral("tarde"), 3.0)}), 400, 12002, "TimeOut de Requisição"},
        {"dropped", options({answer(0, QString(), 0, true)}), 5000, 12030,
         "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL incompatível foi encontrado"},
        {"untrusted", untrusted, 5000, 12045, "Certificado raiz não é confiável pelo provedor de confiança"},
    };
    for (const Case& c : cases) {
        TestServer server(c.options);
        // ssl is shared by the cases, so each sets its own value; otherwise the 400 of the first
        // would carry over.
        ssl.TimeOut = c.timeOut;
        const QString failure = failureOf(server.url());
        // The status is 0 because no HTTP response was obtained. The code is filled in before the
        // URL, so a percent sequence in the URL cannot be taken for a place marker.
        const QString head = QStringLiteral("Erro Interno: %1\r\nErro HTTP: 0\r\nURL: %2\r\n").arg(c.code).arg(server.url());
        EXPECT_TRUE(failure.startsWith(head)) << c.name << ": " << failure.toStdString();
        EXPECT_TRUE(failure.contains(QStringLiteral("Erro: %1 - %2").arg(c.code).arg(QString::fromUtf8(c.text))))
            << c.name << ": " << failure.toStdString();
        if (GetParam() == httpWinINet) {
            EXPECT_TRUE(failure.contains(QStringLiteral("Erro: Requisição não enviada.\r\n"))) << c.name;
        }
        EXPECT_EQ(ssl.InternalErrorCode(), c.code) << c.name;
    }
}

TEST_P(WinHttpTransportTest, AStatusOutsideTheAcceptedOnesFails)
{
    TestServer server(options({answer(500, QStringLiteral("<erro/>"))}));
    const QString failure = failureOf(server.url());
    // The reverse of the transport failures: the exchange itself worked, so the internal code is 0
    // and the status carries the reason.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Erro Interno: 0\r\nErro HTTP: 500\r\nURL: ") + server.url()))
        << failure.toStdString();
}

TEST_P(WinHttpTransportTest, ACertificateWithoutKeyIsNotSent)
{
    // A public certificate of the folder: no key to present.
    QFile::copy(dfetest::pki().file(QStringLiteral("cpf.pem")), folder.file(QStringLiteral("cpf.pem")));
    ssl.SetNumeroSerie(dfetest::pki().serial(QStringLiteral("cpf")));
    TestServer server(options({answer(200, QStringLiteral("ok"))}));
    const QString failure = failureOf(server.url());
    // Step and table text are joined without a separator, so the WinHTTP form reads "...CONTEXT.
    // Erro:Erro: 12185 - ", with the word twice.
    const QString step = GetParam() == httpWinINet ? QStringLiteral("Erro: Problema ao inserir o certificado")
                                                   : QStringLiteral("Falha ajustando WINHTTP_OPTION_CLIENT_CERT_CONTEXT. Erro:");
    EXPECT_TRUE(failure.contains(step + QStringLiteral("Erro: 12185 - "))) << failure.toStdString();
    // The failure has to come before the request; an entry here would mean it went out without the
    // certificate.
    EXPECT_TRUE(server.requests().isEmpty());
}

// GoogleTest accepts only letters, digits and underscores in these names and wants them unique,
// which binds what NomeDe may return.
INSTANTIATE_TEST_SUITE_P(Transports, WinHttpTransportTest, ::testing::Values(httpWinHttp, httpWinINet),
                         [](const ::testing::TestParamInfo<TSSLHttpLib>& info) { return NomeDe(info.param).toStdString(); });

}  // namespace
