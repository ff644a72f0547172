#pragma once
// The one HTTP(S) client under every transport: a blocking POST over libcurl
// with a client certificate from memory, a proxy with its credentials, an
// idle time-out, at least TLS 1.2 and the server's certificate always
// verified (system bundle plus an extra CA file).
#include <QByteArray>
#include <QList>
#include <QString>

#include <atomic>
#include <memory>

namespace dfe::openssl {
class Credential;
}

namespace dfe::http {

// What went wrong, independent of the library; each transport turns it into
// its own numbers and texts (ErrorTable.h).
enum class Failure {
    None,
    ResolveHost,      // the host (or the proxy) name cannot be resolved
    Connect,          // no connection could be made
    Timeout,          // nothing moved for longer than the time-out
    ConnectionReset,  // the server closed or reset the connection (also: nothing answered)
    TlsHandshake,     // TLS could not be agreed (protocol version, ciphers, client certificate refused)
    UntrustedServer,  // the server's certificate does not chain to a trusted root
    ServerCertificate,// another problem with the server's certificate (name, validity)
    ClientCertificate,// the client certificate or its key could not be used
    Aborted,          // Abortar was called
    Other,
};

struct Proxy {
    QString host, port, user, password;
};

struct HttpRequest {
    QString url;
    QByteArray body;
    QByteArray contentType;         // "Content-Type: " value; empty sends none
    QByteArray soapAction;          // sent as SOAPAction: "value" when not empty
    QList<QByteArray> extraHeaders; // "Name: value"
    QByteArray userAgent;
    bool hostWithoutPort = false;   // a Host header without the port
    int tlsMinVersion = 0;          // OpenSSL version number (TLS1_2_VERSION); lower values are raised to 1.2
    int tlsMaxVersion = 0;          // 0: highest available
    int timeoutMs = 0;              // connection and idle time-out; 0: none of our own
    Proxy proxy;
    // Client certificate: PKCS#12 bytes with their password, or a loaded credential.
    QByteArray pkcs12;
    QByteArray pkcs12Password;
    std::shared_ptr<const openssl::Credential> credential;
    QString extraCaFile;            // trusted besides the system bundle
    const std::atomic<bool>* abortFlag = nullptr;
};

struct HttpResult {
    bool performed = false;  // the request went through and an answer came back
    long status = 0;
    QByteArray body;
    Failure failure = Failure::None;
    int curlCode = 0;
    QString curlText;  // libcurl's own description
};

// Blocking; thread-safe (one handle per call).
HttpResult httpPost(const HttpRequest& request);

// The extra CA file from the settings (key "Certificados/ArquivoCA"), used
// when a request names none. Tests point it at their own CA.
QString configuredCaFile();
void setConfiguredCaFile(const QString& file);

}  // namespace dfe::http
