// The HTTP transports against the HTTPS test server of tools/testserver:
// what arrives, the client certificate, and the failures' texts.
#include "dfe/TestKit.h"
#include "dfe/http/ErrorTable.h"
#include "platform/http/HttpCore.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "support/QtPrint.h"

#include <QJsonArray>
#include <QJsonObject>

#include <openssl/crypto.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

using namespace dfe;
using dfetest::answer;
using dfetest::scriptOf;
using dfetest::TestServer;

namespace {

// Holds accented letters on purpose of the byte comparison: a transport that re-encoded the body
// would not deliver the same bytes.
const QByteArray kEnvelope =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><x>Ação</x></soap:Body></soap:Envelope>";
// Kept without quotes; the header is expected to arrive with a pair of them added around it.
const QString kAction = QStringLiteral("http://www.esocial.gov.br/servicos/empregador/lote/eventos/envio/v1_1_0/"
                                       "ServicoEnviarLoteEventos/EnviarLoteEventos");

// Runs its tests once per transport, so what they check is the behaviour the transports share.
// Differences between them are confined to a branch on GetParam() or to expectFailure.
class HttpTransportTest : public ::testing::TestWithParam<TSSLHttpLib> {
protected:
    // The CA file is not set on the ssl object but through a free function, so the TDFeSSL objects
    // that tests create for themselves trust the test server as well.
    void SetUp() override {
        RegistrarProvedoresOpenSSL();
        plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
        configure(ssl, GetParam());
    }
    // Takes the object as an argument so that a test can prepare a second one with another
    // certificate file. The time-out is in milliseconds: 5000 is five seconds.
    static void configure(TDFeSSL& s, TSSLHttpLib lib, const QString& pfx = QStringLiteral("client.p12")) {
        s.SetSSLCryptLib(cryOpenSSL);
        s.SetSSLHttpLib(lib);
        s.SetArquivoPFX(dfetest::pki().file(pfx));
        s.SetSenha(dfetest::pfxPassword());
        s.TimeOut = 5000;
    }
    // The server plays the given answers in order; the other settings keep their defaults, under
    // which a client certificate is demanded.
    static TestServer::Options options(const QJsonArray& answers) {
        TestServer::Options o;
        o.script = scriptOf(answers);
        return o;
    }
    // The failure text of one send (empty when it succeeded).
    QString failureOf(const QString& url, TDFeSSL& s) {
        // Only EQzDFeException counts as a reported failure. Another exception type escapes and
        // fails the test, so a transport cannot pass by throwing something else.
        try {
            s.Enviar(kEnvelope, url, kAction, QStringLiteral("text/xml;charset=UTF-8"));
        } catch (const EQzDFeException& e) {
            return e.Message();
        }
        return {};
    }
    QString failureOf(const QString& url) { return failureOf(url, ssl); }
    // GoogleTest builds a new fixture for each test, so a changed TimeOut or SSLType does not
    // reach the next one.
    TDFeSSL ssl;
};

// Compares what the caller gets back and then what the server recorded, since a correct reply
// alone does not show that headers, body and certificate arrived intact.
TEST_P(HttpTransportTest, TheRequestArrivesAsSentWithTheClientCertificate)
{
    TestServer server(options({answer(200, QStringLiteral("<resposta>ok</resposta>"))}));
    const QByteArray reply = ssl.Enviar(kEnvelope, server.url(QStringLiteral("/servicos/envio.svc")), kAction,
                                        QStringLiteral("text/xml;charset=UTF-8"));
    EXPECT_EQ(reply, QByteArray("<resposta>ok</resposta>"));
    EXPECT_EQ(ssl.HTTPResultCode(), 200);

    const auto requests = server.requests();
    // ASSERT, because first() on an empty list is not allowed.
    ASSERT_EQ(requests.size(), 1);
    const dfetest::RecordedRequest& r = requests.first();
    EXPECT_EQ(r.method, QStringLiteral("POST"));
    EXPECT_EQ(r.path, QStringLiteral("/servicos/envio.svc"));
    EXPECT_EQ(r.version, QStringLiteral("HTTP/1.1"));
    EXPECT_EQ(r.body.toUtf8(), kEnvelope);
    EXPECT_EQ(r.header(QStringLiteral("SOAPAction")), QLatin1Char('"') + kAction + QLatin1Char('"'));
    EXPECT_EQ(r.header(QStringLiteral("Content-Type")), QStringLiteral("text/xml;charset=UTF-8"));
    // The serial is the one the server saw in the handshake, so it shows which certificate was
    // really presented.
    EXPECT_EQ(r.clientSerial, dfetest::pki().serial(QStringLiteral("client")));
    EXPECT_TRUE(r.tls == QStringLiteral("TLSv1.2") || r.tls == QStringLiteral("TLSv1.3")) << r.tls.toStdString();
    // The User-Agent text is fixed for this transport alone; the others are left unchecked.
    if (GetParam() == httpOpenSSL) {
        EXPECT_EQ(r.header(QStringLiteral("User-Agent")), QStringLiteral("Synapse OpenSSL Qz/1.0"));
    }
    // The port is part of the Host header whenever it is not 443.
    EXPECT_EQ(r.header(QStringLiteral("Host")), QStringLiteral("127.0.0.1:%1").arg(server.port()));
    // Guards against the certificate file's password leaking into what is sent: the server's whole
    // record is searched, not just the headers.
    EXPECT_FALSE(server.recordText().contains(dfetest::pfxPassword().toUtf8()));
}

TEST_P(HttpTransportTest, WithoutUseCertificateHttpNoClientCertificateIsPresented)
{
    TestServer::Options o = options({answer(200, QStringLiteral("ok"))});
    // The certificate has to be optional here. A server that demands one would refuse the
    // connection, and the test could not tell that from a certificate being left out.
    o.clientCert = QStringLiteral("optional");
    TestServer server(o);
    ssl.UseCertificateHTTP = false;
    EXPECT_EQ(failureOf(server.url()), QString());
    ASSERT_EQ(server.requests().size(), 1);
    // An empty serial means the server received no client certificate.
    EXPECT_EQ(server.requests().first().clientSerial, QString());
}

// Success is a set of chosen statuses and not the whole 2xx range: 202 passes and 203 fails.
TEST_P(HttpTransportTest, StatusesOutsideTheSuccessSetFail)
{
    struct Case {
        int status;
        bool ok;
    } cases[] = {{200, true}, {202, true}, {203, false}, {500, false}, {404, false}};
    for (const Case& c : cases) {
        // A new server per status, as the script holds a single answer.
        TestServer server(options({answer(c.status, QStringLiteral("<fault/>"))}));
        const QString failure = failureOf(server.url());
        if (c.ok) {
            EXPECT_EQ(failure, QString()) << c.status;
        } else {
            // The internal error is 0 because the exchange itself worked and the status is what
            // failed. %1 appears twice and a single arg() fills both places.
            EXPECT_EQ(failure, QStringLiteral("Erro Interno: 0\r\nErro HTTP: %1\r\nURL: %2\r\nO servidor 127.0.0.1:%3 "
                                              "respondeu com o status HTTP %1.")
                                   .arg(c.status)
                                   .arg(server.url())
                                   .arg(server.port()))
                << c.status;
        }
        // The status can be read after a failure too, so a caller can still tell a 404 from a 500.
        EXPECT_EQ(ssl.HTTPResultCode(), c.status);
    }
}

// The failure's number for the transport: socket numbers for the Synapse
// profile, WinINet numbers (inside the message) for the SOAP-object one.
// After the table's text, one more line says what really went wrong.
struct Expected {
    // Compared when the transport is httpOpenSSL; a time-out is 10060 there.
    int socketCode;
    // Compared for the other three transports; the same time-out is 12002 there.
    int winHttpCode;
    const char* text;
    // A fragment to look for, not the full line, as the rest of it names the server.
    const char* cause;
};

// Knows the three layouts of a failure message. For a time-out, httpOpenSSL starts with "Erro
// Interno: 10060" and puts the table's text right after the URL. httpIndy starts with "Erro
// Interno: 0" and carries the number in "Erro: 12002 - ". The WinHTTP and WinINet transports have
// 12002 in both places, with more text in between. The cause and the server's address must appear
// in each layout.
void expectFailure(TSSLHttpLib lib, const QString& failure, const QString& url, const Expected& e)
{
    const QString text = QString::fromUtf8(e.text);
    // These two are matched piece by piece, because the text between the URL and the table's text
    // depends on the step that failed.
    if (lib == httpWinHttp || lib == httpWinINet) {
        // The WinHTTP number leads; the step (or WinINet's "not sent") and the table's text follow.
        EXPECT_TRUE(failure.startsWith(QStringLiteral("Erro Interno: %1\r\nErro HTTP: 0\r\nURL: %2\r\n").arg(e.winHttpCode).arg(url)))
            << failure.toStdString();
        EXPECT_TRUE(failure.contains(QStringLiteral("Erro: %1 - ").arg(e.winHttpCode) + text)) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QString::fromUtf8(e.cause))) << failure.toStdString();
        EXPECT_TRUE(failure.contains(QStringLiteral("127.0.0.1"))) << failure.toStdString();
        return;
    }
    const QString head = lib == httpOpenSSL
                             ? QStringLiteral("Erro Interno: %1\r\nErro HTTP: 0\r\nURL: %2\r\n").arg(e.socketCode).arg(url) + text
                             : QStringLiteral("Erro Interno: 0\r\nErro HTTP: 0\r\nURL: %1\r\nErro: %2 - ").arg(url).arg(e.winHttpCode) +
                                   text;
    // The line break belongs to the check: it proves that the table's text ends there and that a
    // cause line follows.
    EXPECT_TRUE(failure.startsWith(head + QStringLiteral("\r\n"))) << failure.toStdString();
    // The 2 skips that CR LF.
    const QString cause = failure.mid(head.size() + 2);
    EXPECT_TRUE(cause.contains(QString::fromUtf8(e.cause))) << cause.toStdString();
    EXPECT_TRUE(cause.contains(QStringLiteral("127.0.0.1"))) << cause.toStdString();
}

TEST_P(HttpTransportTest, ATimeOutFailsWithTheTimeOutText)
{
    // The answer is held back for 3 seconds, well beyond the 400 ms set below, so the client gives
    // up first.
    TestServer server(options({answer(200, QStringLiteral("tarde"), 3.0)}));
    ssl.TimeOut = 400;
    expectFailure(GetParam(), failureOf(server.url()), server.url(), {10060, 12002, "TimeOut de Requisição", "não respondeu em 0.4 segundos (tempo esgotado)"});
}

TEST_P(HttpTransportTest, ADroppedConnectionFails)
{
    // The last argument makes the server close the connection instead of answering; status and
    // body play no part.
    TestServer server(options({answer(0, QString(), 0, true)}));
    expectFailure(GetParam(), failureOf(server.url()), server.url(),
                  {10054, 12030,
                   "A conexão com o servidor foi redefinida ou encerrada, ou um protocolo SSL incompatível foi encontrado",
                   "foi encerrada sem resposta"});
}

// A certificate from an authority outside ca.pem must be refused during the handshake. The empty
// request list shows that the envelope was not sent to that server.
TEST_P(HttpTransportTest, AServerCertificateFromAnUnknownAuthorityIsRefused)
{
    TestServer::Options o = options({answer(200, QStringLiteral("ok"))});
    o.certName = QStringLiteral("other-server");
    TestServer server(o);
    expectFailure(GetParam(), failureOf(server.url()), server.url(),
                  {12045, 12045, "Certificado raiz não é confiável pelo provedor de confiança",
                   "O certificado do servidor"});
    EXPECT_TRUE(server.requests().isEmpty());
}

// SSLType cannot bring the minimum down: asking for LT_TLSv1 or LT_SSLv3 fails with the same text
// as LT_all, because TLS 1.2 is the floor.
TEST_P(HttpTransportTest, AServerOfferingOnlyTls10IsRefused)
{
    TestServer::Options o = options({answer(200, QStringLiteral("ok"))});
    o.tls = QStringLiteral("1.0");
    TestServer server(o);
    for (TSSLType type : {LT_all, LT_TLSv1, LT_SSLv3, LT_TLSv1_2}) {
        ssl.SSLType = type;
        expectFailure(GetParam(), failureOf(server.url()), server.url(), {12157, 12157, "Erro relacionado ao Canal Seguro", "TLS 1.2 ou mais recente"});
    }
    // Checked after the loop, so it covers the four attempts together.
    EXPECT_TRUE(server.requests().isEmpty());
}

// The legacy file must lead to the same serial as client.p12, which shows that the certificate
// inside was read and used and not merely that the file opened.
TEST_P(HttpTransportTest, TheLegacyCertificateFileAuthenticates)
{
    TestServer server(options({answer(200, QStringLiteral("ok"))}));
    TDFeSSL legacy;
    configure(legacy, GetParam(), QStringLiteral("client-legacy.p12"));
    EXPECT_EQ(failureOf(server.url(), legacy), QString());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().clientSerial, dfetest::pki().serial(QStringLiteral("client")));
}

TEST_P(HttpTransportTest, AServerDemandingACertificateRefusesARequestWithout)
{
    TestServer server(options({answer(200, QStringLiteral("ok"))}));
    TDFeSSL other;
    configure(other, GetParam(), QStringLiteral("client.p12"));
    // The file is configured and still must not be presented. The server demands a certificate, so
    // the call has to fail before a request is recorded.
    other.UseCertificateHTTP = false;
    const QString failure = failureOf(server.url(), other);
    // Just the start of the message is compared, leaving the number free to differ between
    // transports.
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Erro Interno: "))) << failure.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
}

// The server's refusal must be turned into a reason the user can act on. Under TLS 1.3 a client
// may finish its own side of the handshake before the refusal arrives, so it can surface as a
// later read error; the message must name the certificate in that case as well.
TEST_P(HttpTransportTest, AClientCertificateTheServerRefusesIsNamedAsSuch)
{
    struct Case {
        const char* pfx;
        const char* cause;
    } cases[] = {
        {"expired.p12", "recusou o certificado digital do cliente (certificado vencido)"},
        {"stranger.p12", "recusou o certificado digital do cliente (autoridade certificadora não reconhecida)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pfx);
        TestServer server(options({answer(200, QStringLiteral("ok"))}));
        // A new object per file, so nothing loaded for the expired certificate is carried over to
        // the next case.
        TDFeSSL s;
        configure(s, GetParam(), QString::fromLatin1(c.pfx));
        const QString failure = failureOf(server.url(), s);
        EXPECT_TRUE(failure.contains(QString::fromUtf8(c.cause))) << failure.toStdString();
        EXPECT_TRUE(server.requests().isEmpty());
    }
}

TEST_P(HttpTransportTest, AnAddressThatIsNotHttpsIsRefusedBeforeConnecting)
{
    TestServer server(options({answer(200, QStringLiteral("ok"))}));
    // The first two addresses carry the port of a running server, so a connection attempt would
    // leave a trace there. The third has no scheme at all.
    for (const QString& url : {QStringLiteral("http://127.0.0.1:%1/ws").arg(server.port()),
                               QStringLiteral("ftp://127.0.0.1:%1/ws").arg(server.port()), QStringLiteral("127.0.0.1/ws")}) {
        const QString failure = failureOf(url);
        EXPECT_TRUE(failure.contains(QStringLiteral("só são aceitos endereços https"))) << failure.toStdString();
    }
    // events() is wider than requests(): it holds other kinds of entries too, so an empty list is
    // the stronger statement.
    EXPECT_TRUE(server.events().isEmpty());
}

// Through an HTTP proxy that asks for a user and password: with the right ones
// the request reaches the server through the tunnel with the client
// certificate; with a wrong password the proxy refuses it, nothing reaches the
// server, the message says so and holds no password.
TEST_P(HttpTransportTest, AProxyWithPasswordCarriesTheRequestOnlyWithTheRightPassword)
{
    const QString senha = QStringLiteral("s3gredo-do-proxy");
    const QString errada = QStringLiteral("senha-errada-do-proxy");
    // One proxy serves both cases and its list of connects goes on growing, which is why the
    // checks below look at last().
    dfetest::TestProxy proxy(QStringLiteral("usuario"), senha);
    const struct {
        const char* name;
        QString password;
        bool ok;
    } cases[] = {{"right password", senha, true}, {"wrong password", errada, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer server(options({answer(200, QStringLiteral("<ok/>"))}));
        TDFeSSL s;
        configure(s, GetParam());
        s.ProxyHost = QStringLiteral("127.0.0.1");
        s.ProxyPort = QString::number(proxy.port());
        s.ProxyUser = QStringLiteral("usuario");
        s.ProxyPass = c.password;
        const QString failure = failureOf(server.url(), s);
        const auto connects = proxy.connects();
        ASSERT_FALSE(connects.isEmpty());
        // The proxy is told the server's host and port, the target of the tunnel, and so does not
        // need to read the request itself.
        EXPECT_EQ(connects.last().target, QStringLiteral("127.0.0.1:%1").arg(server.port()));
        EXPECT_EQ(connects.last().user, QStringLiteral("usuario"));
        EXPECT_EQ(connects.last().authorized, c.ok);
        if (c.ok) {
            EXPECT_EQ(failure, QString());
            ASSERT_EQ(server.requests().size(), 1);
            EXPECT_EQ(server.requests().first().clientSerial, dfetest::pki().serial(QStringLiteral("client")));
            // The proxy credentials are meant for the proxy alone and must not travel on inside
            // the tunnel.
            EXPECT_FALSE(server.requests().first().hasHeader(QStringLiteral("Proxy-Authorization")));
        } else {
            EXPECT_TRUE(failure.contains(QStringLiteral("O proxy 127.0.0.1:%1 recusou o usuário ou a senha").arg(proxy.port())))
                << failure.toStdString();
            EXPECT_TRUE(server.events().isEmpty());
        }
        // Both passwords are looked for in both cases, so a message quoting the expected one would
        // be caught as well.
        for (const QString& p : {senha, errada})
            EXPECT_FALSE(failure.contains(p)) << failure.toStdString();
    }
}

// Resident memory of this process, in bytes, watched from a thread of its
// own while a call runs: the highest value seen above the value at the start.
class GrowthWatch {
public:
    // The starting value is read before the thread exists, because members are initialised in the
    // order they are declared.
    GrowthWatch() : m_start(resident()), m_thread([this] {
        while (!m_stop.load()) {
            // A separate load and store is enough, as this thread is the one writer of m_peak.
            m_peak = std::max(m_peak.load(), resident());
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }) {}
    // Destroying a thread that is still joinable ends the program, so an early return from a test
    // must pass through stop() too.
    ~GrowthWatch() { stop(); }
    // May be called again, as the destructor does: joinable() is false by then and the thread part
    // is skipped.
    qint64 stop() {
        if (m_thread.joinable()) {
            m_stop = true;
            m_thread.join();
        }
        // One more reading is taken after the join, in case memory rose since the last sample. A
        // process that shrank gives 0 and not a negative growth.
        return std::max<qint64>(0, std::max(m_peak.load(), resident()) - m_start);
    }
    // The second field of statm is the resident size in pages; with 4096-byte pages, 2560 of them
    // are 10 MiB. Gives 0 if the file cannot be opened or has fewer than two fields.
    static qint64 resident() {
        QFile f(QStringLiteral("/proc/self/statm"));
        if (!f.open(QIODevice::ReadOnly)) return 0;
        const QList<QByteArray> fields = f.readAll().split(' ');
        return fields.size() > 1 ? fields.at(1).toLongLong() * sysconf(_SC_PAGESIZE) : 0;
    }

private:
    qint64 m_start;
    std::atomic<qint64> m_peak{0};
    std::atomic<bool> m_stop{false};
    // Must stay the last member: the thread starts as soon as it is constructed and reads m_stop
    // and m_peak at once, so these have to be initialised before it.
    std::thread m_thread;
};

// An answer past the limit stops being read at the limit, whether announced
// (200 MB) or chunked without end; the failure names the limit's setting and
// memory grows by less than twice the limit.
TEST_P(HttpTransportTest, AnAnswerPastTheLimitIsCutAtTheLimitNamingTheSetting)
{
    // 4 MiB, which the message gives as 4096 KB.
    constexpr qint64 limite = 4 * 1024 * 1024;
    ssl.TamanhoMaximoResposta = limite;
    // The setting's name is handed to the transport just to be quoted in the failure, so that the
    // user knows what to raise.
    ssl.ConfiguracaoTamanhoMaximoResposta = QStringLiteral("eSocial/TamanhoMaximoRespostaKB");
    const struct {
        const char* name;
        QStringList arguments;
    } cases[] = {{"200 MB", {QStringLiteral("--megabytes"), QStringLiteral("200")}},
                 {"without end", {QStringLiteral("--endless")}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestServer::Options o;
        o.serverScript = QStringLiteral("flood_server.py");
        o.extraArguments = c.arguments;
        TestServer server(o);
        failureOf(server.url());  // the first call loads what every call keeps loaded
        GrowthWatch watch;
        const QString failure = failureOf(server.url());
        // Stopped before the checks, so the memory they use is not counted.
        const qint64 growth = watch.stop();
        EXPECT_TRUE(failure.contains(QStringLiteral("passou do limite de 4096 KB da configuração "
                                                    "\"eSocial/TamanhoMaximoRespostaKB\"")))
            << failure.toStdString();
        // The allowance is 8 MiB. Keeping the whole 200 MB answer in memory would go far beyond
        // it.
        EXPECT_LT(growth, 2 * limite) << "resident memory grew by " << growth << " bytes";
    }
}

// A server whose certificate is sound but issued for another name is refused
// with a message that says so and names the name asked for.
TEST_P(HttpTransportTest, AServerCertificateForAnotherNameIsRefusedNamingTheName)
{
    TestServer::Options o = options({answer(200, QStringLiteral("ok"))});
    o.certName = QStringLiteral("misnamed-server");
    TestServer server(o);
    const QString failure = failureOf(server.url());
    EXPECT_TRUE(failure.contains(QStringLiteral("foi emitido para outro nome e não vale para o nome \"127.0.0.1\"")))
        << failure.toStdString();
    EXPECT_TRUE(server.requests().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Transports, HttpTransportTest, ::testing::Values(httpOpenSSL, httpIndy, httpWinHttp, httpWinINet),
                         [](const ::testing::TestParamInfo<TSSLHttpLib>& info) {
                             // The result becomes part of the test's name, so NomeDe must give a
                             // different text per transport, made of letters, digits and
                             // underscores, as GoogleTest requires.
                             return NomeDe(info.param).toStdString();
                         });

// LT_SSHv2 is turned down by the transport itself. No CA file is set here because no connection
// should come about.
TEST(SynapseTransportTest, SshIsRefusedBeforeConnecting)
{
    RegistrarProvedoresOpenSSL();
    TestServer::Options o;
    o.script = scriptOf({answer(200, QStringLiteral("ok"))});
    TestServer server(o);
    TDFeSSL s;
    s.SetSSLCryptLib(cryOpenSSL);
    s.SetSSLHttpLib(httpOpenSSL);
    s.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
    s.SetSenha(dfetest::pfxPassword());
    s.SSLType = LT_SSHv2;
    try {
        s.Enviar(kEnvelope, server.url(), kAction);
        // Reached if Enviar returns without throwing; FAIL() then leaves the test at once.
        FAIL() << "sent over SSH";
    } catch (const EQzDFeException& e) {
        // The text is built from the version of the OpenSSL library loaded at run time, so the
        // test holds when that library is updated.
        EXPECT_EQ(e.Message(), QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)) + QStringLiteral(", não suporta LT_SSHv2"));
    }
    EXPECT_TRUE(server.events().isEmpty());
}

// With no content type passed, the request goes out with the SOAP 1.2 type. An empty action leaves
// the SOAPAction header out altogether instead of sending it with an empty value.
TEST(SynapseTransportTest, AnEmptyMimeTypeIsSentAsSoap12)
{
    RegistrarProvedoresOpenSSL();
    // This test does not use the fixture, so it must name the CA file itself and not count on an
    // earlier test having done so.
    plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
    TestServer::Options o;
    o.script = scriptOf({answer(200, QStringLiteral("ok"))});
    TestServer server(o);
    TDFeSSL s;
    s.SetSSLCryptLib(cryOpenSSL);
    s.SetSSLHttpLib(httpOpenSSL);
    s.SetArquivoPFX(dfetest::pki().file(QStringLiteral("client.p12")));
    s.SetSenha(dfetest::pfxPassword());
    s.Enviar(kEnvelope, server.url(), QString());
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(server.requests().first().header(QStringLiteral("Content-Type")),
              QStringLiteral("application/soap+xml; charset=utf-8"));
    EXPECT_FALSE(server.requests().first().hasHeader(QStringLiteral("SOAPAction")));
}

// Ties each kind of failure to its two numbers and its text, which user messages are built from.
// The two TLS failures have no separate socket number and give the same value in both columns.
TEST(HttpErrorTableTest, FailuresMapToTheTransportsNumbersAndTexts)
{
    struct Case {
        http::Failure failure;
        int winHttp, socket;
        const char* text;
    } cases[] = {
        {http::Failure::ResolveHost, 12007, 11001, "O nome do servidor não pode ser resolvido"},
        {http::Failure::Timeout, 12002, 10060, "TimeOut de Requisição"},
        {http::Failure::Connect, 12029, 10061, "Conexão com o Servidor falhou"},
        {http::Failure::UntrustedServer, 12045, 12045, "Certificado raiz não é confiável pelo provedor de confiança"},
        {http::Failure::TlsHandshake, 12157, 12157, "Erro relacionado ao Canal Seguro"},
    };
    for (const Case& c : cases) {
        const http::ErrorEntry& e = http::errorEntry(c.failure);
        EXPECT_EQ(e.winHttpCode, c.winHttp);
        EXPECT_EQ(e.socketCode, c.socket);
        EXPECT_STREQ(e.text, c.text);
    }
    EXPECT_EQ(http::winHttpErrorText(12007), QStringLiteral("Erro: 12007 - O nome do servidor não pode ser resolvido"));
    // A number outside the table still gives a usable text: the number alone, without the dash and
    // description.
    EXPECT_EQ(http::winHttpErrorText(99999), QStringLiteral("Erro: 99999"));
}

// Calls perform() directly, a layer below TDFeSSL, where a failure comes back in the result and is
// not thrown. No certificate is needed, since the attempt ends before TLS begins.
TEST(HttpClientTest, AConnectionRefusedIsReported)
{
    // A port nobody listens on: take one from a server and stop it.
    int port = 0;
    {
        TestServer::Options o;
        TestServer server(o);
        port = server.port();
    }
    plat::http::Request r;
    r.url = QStringLiteral("https://127.0.0.1:%1/ws").arg(port);
    r.timeoutMs = 2000;
    const plat::http::Result result = plat::http::perform(r);
    EXPECT_FALSE(result.performed);
    // False here tells the caller that the server cannot have received anything, so sending again
    // cannot duplicate the request.
    EXPECT_FALSE(result.requestSent);
    EXPECT_EQ(result.failure, http::Failure::Connect);
}

// Whether the request reached the server decides whether a failure may have
// been received: a time-out or a drop after the whole body went out may.
TEST(HttpClientTest, TheResultSaysWhetherTheRequestWentOut)
{
    // The time-outs leave a busy machine (the sanitizer build) ample time to send the whole body.
    struct Case {
        QJsonObject answer;
        http::Failure failure;
        // For the first case it must be shorter than the 6 second delay. For the second it is
        // long, so that the drop is seen before the time runs out.
        int timeoutMs;
    } cases[] = {
        {answer(200, QStringLiteral("tarde"), 6.0), http::Failure::Timeout, 2500},
        {answer(0, QString(), 0, true), http::Failure::ConnectionReset, 15000},
    };
    for (const Case& c : cases) {
        TestServer::Options o;
        o.script = scriptOf({c.answer});
        TestServer server(o);
        plat::http::Request r;
        r.url = server.url();
        // A body of 200000 bytes takes more than a single write, so requestSent has to mean the
        // whole of it and not the first piece.
        r.body = QByteArray(200000, 'x');
        r.timeoutMs = c.timeoutMs;
        r.extraCaFile = dfetest::pki().file(QStringLiteral("ca.pem"));
        r.pkcs12 = dfetest::pki().bytes(QStringLiteral("client.p12"));
        r.pkcs12Password = dfetest::pfxPassword().toUtf8();
        const plat::http::Result result = plat::http::perform(r);
        EXPECT_EQ(result.failure, c.failure);
        EXPECT_TRUE(result.requestSent);
        // The server's own record confirms the flag: the request was read there although the
        // client got no answer.
        EXPECT_EQ(server.requests().size(), 1);
    }
}

// A call resumes the TLS session of an earlier call with the same client
// certificate, never one made with another certificate: the server sees each
// call's own certificate. Every call has a connection of its own.
TEST(HttpClientTest, ATlsSessionIsResumedOnlyWithTheCertificateItWasMadeWith)
{
    TestServer::Options o;
    // With times set to 0 this one entry answers all five calls below.
    o.script = scriptOf({QJsonObject{{"status", 200}, {"body", "ok"}, {"times", 0}}});
    TestServer server(o);
    // Builds a new request per call; what carries over between calls is therefore kept inside the
    // client and not in the request.
    const auto chamar = [&server](const QString& pfx) {
        plat::http::Request r;
        r.url = server.url();
        r.body = "<a/>";
        r.timeoutMs = 15000;
        r.extraCaFile = dfetest::pki().file(QStringLiteral("ca.pem"));
        r.pkcs12 = dfetest::pki().bytes(pfx);
        r.pkcs12Password = dfetest::pfxPassword().toUtf8();
        const plat::http::Result result = plat::http::perform(r);
        EXPECT_TRUE(result.performed) << result.curlText.toStdString();
    };
    // The order matters. The fourth call goes back to client.p12 after cpf.p12 was used, so a
    // client that remembered just the latest session would fail there.
    const QStringList certificados = {QStringLiteral("client.p12"), QStringLiteral("client.p12"),
                                      QStringLiteral("cpf.p12"), QStringLiteral("client.p12"), QStringLiteral("cpf.p12")};
    for (const QString& pfx : certificados)
        chamar(pfx);
    const QList<dfetest::RecordedRequest> pedidos = server.requests();
    ASSERT_EQ(pedidos.size(), certificados.size());
    QStringList series;
    for (const auto& p : pedidos)
        series.append(p.clientSerial);
    EXPECT_EQ(series[0], series[1]);
    EXPECT_NE(series[0], series[2]);
    EXPECT_EQ(series[3], series[0]) << "the first certificate's session, not the one used just before";
    EXPECT_EQ(series[4], series[2]);
    // A resumed session is a handshake of its own: a new connection.
    QList<bool> retomadas;
    // The event list holds other kinds of entries, so the requests are picked out to line up with
    // the calls.
    for (const QJsonObject& e : server.events())
        if (e.value(QStringLiteral("event")).toString() == QStringLiteral("request"))
            retomadas.append(e.value(QStringLiteral("sessionReused")).toBool());
    // Calls one and three are the first with their certificate and need a full handshake. Two and
    // four resume the session of client.p12, five that of cpf.p12.
    EXPECT_EQ(retomadas, (QList<bool>{false, true, false, true, true}));
}

// A query (repeatable) goes on the connection an earlier query left open;
// every other request has a connection of its own, never one left open.
TEST(HttpClientTest, OnlyQueriesShareAConnection)
{
    TestServer::Options o;
    o.script = scriptOf({QJsonObject{{"status", 200}, {"body", "ok"}, {"times", 0}}});
    TestServer server(o);
    // Two queries in a row, two requests that must stand alone, then a query again.
    const QList<bool> repetiveis = {true, true, false, false, true};
    for (bool repetivel : repetiveis) {
        plat::http::Request r;
        r.url = server.url();
        r.body = "<a/>";
        r.timeoutMs = 15000;
        r.extraCaFile = dfetest::pki().file(QStringLiteral("ca.pem"));
        r.pkcs12 = dfetest::pki().bytes(QStringLiteral("client.p12"));
        r.pkcs12Password = dfetest::pfxPassword().toUtf8();
        r.repeatable = repetivel;
        const plat::http::Result result = plat::http::perform(r);
        EXPECT_TRUE(result.performed) << result.curlText.toStdString();
    }
    // The client's port identifies the connection: two requests on one connection show the same
    // port.
    QList<int> portas;
    for (const QJsonObject& e : server.events())
        if (e.value(QStringLiteral("event")).toString() == QStringLiteral("request"))
            portas.append(e.value(QStringLiteral("clientPort")).toInt());
    ASSERT_EQ(portas.size(), repetiveis.size());
    // toInt() gives 0 when the port is absent, and then the equality below would hold without
    // proving anything.
    EXPECT_NE(portas[0], 0);
    EXPECT_EQ(portas[1], portas[0]) << "the second query on the first one's connection";
    // Compares the two non-repeatable requests with the others in both directions. The last query
    // is thereby barred from their connections, but whether it reuses the first one's is left
    // open.
    for (int i : {2, 3})
        for (int j = 0; j < portas.size(); ++j)
            if (j != i)
                EXPECT_NE(portas[i], portas[j]) << "request " << i << " shares the connection of request " << j;
}

}  // namespace
