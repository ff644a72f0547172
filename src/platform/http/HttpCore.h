#pragma once
// The one HTTP client of the program: every transport (the eSocial services,
// the postal-code lookup) goes through it over libcurl, under one protocol
// policy: https only, at least TLS 1.2, the server's certificate always
// verified (the system's bundle plus the extra CA file the settings name).
// A client certificate comes as PKCS#12 bytes or as a key and certificate
// already loaded; a proxy is used only when one is configured.
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace plat::http {

// What went wrong, independent of the library.
enum class Failure {
    None,
    NotHttps,          // the address is not an https address: nothing was tried
    ResolveHost,       // the host (or the proxy) name cannot be resolved
    Connect,           // no connection could be made
    Timeout,           // nothing moved for longer than the time-out
    ConnectionReset,   // the server closed or reset the connection (also: nothing answered)
    TlsHandshake,      // TLS could not be agreed (protocol version, ciphers)
    UntrustedServer,   // the server's certificate does not chain to a trusted root
    ServerCertificate, // another problem with the server's certificate (name, validity)
    ClientCertificate, // the client certificate or its key could not be used here
    ClientRefused,     // the server refused the client certificate (TLS alert in tlsAlert)
    TooLarge,          // the answer passed maxBodyBytes
    Aborted,           // the caller's abort flag was set
    ProxyRefused,      // the proxy refused the tunnel (proxyStatus: 407 for its user or password)
    Other,
};

// The longest wait for a connection, whatever the answer time-out.
inline constexpr int kConnectTimeoutMs = 15000;

struct Proxy {
    QString host, port, user, password;
};

struct Request {
    QString url;
    bool get = false;               // GET instead of POST (no body)
    QByteArray body;
    QByteArray contentType;         // "Content-Type: " value; empty sends none
    QByteArray soapAction;          // sent as SOAPAction: "value" when not empty
    QList<QByteArray> extraHeaders; // "Name: value"
    QByteArray userAgent;
    int tlsMinVersion = 0;          // OpenSSL version number (TLS1_2_VERSION); lower values are raised to 1.2
    int tlsMaxVersion = 0;          // 0: highest available
    int timeoutMs = 0;              // idle time-out (the connection: at most kConnectTimeoutMs); 0: none of our own
    // The answer is read up to maxBodyBytes and no further (0: no limit);
    // an answer that goes past it, announced or chunked without end, stops
    // there. maxBodySetting is the setting the limit comes from, named when
    // an answer passes it.
    qsizetype maxBodyBytes = 0;
    QString maxBodySetting;
    Proxy proxy;
    // Client certificate: PKCS#12 bytes with their password, or a key and
    // certificate (and chain) that the caller keeps alive during the call.
    QByteArray pkcs12;
    QByteArray pkcs12Password;
    X509* clientCertificate = nullptr;
    EVP_PKEY* clientKey = nullptr;
    std::vector<X509*> clientChain;
    QString extraCaFile;            // trusted besides the system bundle
    const std::atomic<bool>* abortFlag = nullptr;
    // A query that does no harm when it reaches the server twice: it may go on
    // a connection an earlier such call of the same certificate left open, and
    // leaves its own open for the next (the library sends it again on a new
    // connection when the server had closed the kept one). Every other request
    // goes on a connection of its own, closed after it, and is never sent twice.
    bool repeatable = false;
};

struct Result {
    bool performed = false;    // the request went through and an answer came back
    bool requestSent = false;  // the whole request reached the server's connection
    long status = 0;
    QByteArray body;
    Failure failure = Failure::None;
    int curlCode = 0;
    QString curlText;          // libcurl's own description
    QString tlsAlert;          // the alert of a refused client certificate ("certificate expired", ...)
    long verifyResult = 0;     // OpenSSL's verdict on the server's certificate
    long proxyStatus = 0;      // the proxy's answer to the tunnel request, when it refused it
    QString proxy;             // that proxy, "host:port"
    qsizetype maxBodyBytes = 0; // the limit an answer passed (TooLarge), and its setting
    QString maxBodySetting;
};

// Blocking; thread-safe (one handle per call). Inside a WaitWithEvents scope
// on the application's thread the call itself runs on a thread of its own
// while the event loop keeps the windows painted and resizable (input events
// wait until the call ended).
Result perform(const Request& request);
Result performHere(const Request& request);

// While one exists, perform() on this thread waits with the event loop.
class WaitWithEvents {
public:
    WaitWithEvents();
    ~WaitWithEvents();
    WaitWithEvents(const WaitWithEvents&) = delete;
    WaitWithEvents& operator=(const WaitWithEvents&) = delete;
};

// While one exists on a thread, the next perform() there runs its call on a
// thread of its own and meanwhile runs the work on this thread, once; then it
// waits for the call as it would have (with the event loop inside a
// WaitWithEvents scope). The export builds and signs its next lot this way
// while a lot is on the wire. What the work raises is kept, never passed to
// the call's caller; a work that no call ran (none came, or the call failed
// before it was made) is left to the owner: ran() tells.
class WorkWhileWaiting {
public:
    explicit WorkWhileWaiting(std::function<void()> work);
    ~WorkWhileWaiting();
    WorkWhileWaiting(const WorkWhileWaiting&) = delete;
    WorkWhileWaiting& operator=(const WorkWhileWaiting&) = delete;

    bool ran() const { return m_ran; }
    std::exception_ptr failure() const { return m_failure; }

    // The work waiting on this thread, taken once (none: nullptr); runs it.
    static WorkWhileWaiting* take();
    void run();

private:
    std::function<void()> m_work;
    WorkWhileWaiting* m_previous = nullptr;
    bool m_ran = false;
    std::exception_ptr m_failure;
};

// True for an https address (the only kind the policy lets through).
bool isHttps(const QString& url);

// The server's name and port as a message names it ("host" or "host:port").
QString serverOf(const QString& url);

// A Portuguese sentence saying what went wrong, naming the server; for an
// answer that came back, the status the caller did not accept.
QString describe(const Result& result, const QString& url, int timeoutMs);

// The extra CA file from the settings (key "Certificados/ArquivoCA"): the
// authority of the government's servers, which the system's bundle lacks. An
// installation setting: the setter writes the installation's file (set-up, tests).
QString configuredCaFile();
void setConfiguredCaFile(const QString& file);

}  // namespace plat::http
