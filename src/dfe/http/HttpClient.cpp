/*
 * Sends one blocking POST through libcurl and turns the outcome into a library-independent
 * Failure. httpPost builds a fresh handle and a Transfer on its own stack, and the libcurl
 * callbacks fill that Transfer while the request runs: the body, the idle clock and the reason for
 * a stop. The TLS callback adds trust and the client key before the handshake. After the run,
 * failureOf combines libcurl's code, the Transfer flags and the certificate verification result.
 * The one-time library start-up is the only step the calls share here.
 */
#include "dfe/http/HttpClient.h"

#include "dfe/openssl/Credential.h"
#include "dfe/openssl/OpenSSLRuntime.h"
#include "platform/Settings.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <mutex>

namespace dfe::http {

namespace {

const char kCaSetting[] = "Certificados/ArquivoCA";

// Must run before the first handle is created. Later calls return at once, and threads arriving
// during the first call wait until it has finished.
void ensureCurl()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // OpenSSL is prepared first because curl_global_init may initialise the TLS library
        // itself.
        dfe::openssl::ensureRuntime();
        curl_global_init(CURL_GLOBAL_DEFAULT);
    });
}

// State of one request, reached by the callbacks through their user pointer. It must stay at the
// same address until curl_easy_perform returns, and request is borrowed, not owned.
struct Transfer {
    const HttpRequest* request = nullptr;
    QByteArray body;
    std::chrono::steady_clock::time_point lastMove;
    // Starts at -1, which no byte count can equal, so the first progress call counts as movement
    // and starts the idle clock.
    curl_off_t lastTotal = -1;
    bool timedOut = false;
    bool aborted = false;
};

// libcurl calls this once per received piece, so the body grows by appending. Returning anything
// but the full byte count would make libcurl fail the transfer with a write error.
size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    static_cast<Transfer*>(user)->body.append(data, static_cast<qsizetype>(size * count));
    return size * count;
}

// Idle watchdog: fails the transfer when no byte moved for the time-out, and
// stops it when the caller asked to abort.
int progress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t ultotal, curl_off_t ulnow)
{
    (void)dltotal;
    (void)ultotal;
    auto* t = static_cast<Transfer*>(user);
    // Checked before the clock, so an abort request wins over a time-out due in the same call.
    // Either way libcurl only reports an abort by callback; the flags tell failureOf which it was.
    if (t->request->abortFlag && t->request->abortFlag->load()) {
        t->aborted = true;
        return 1;
    }
    const auto now = std::chrono::steady_clock::now();
    // Both directions are summed, so a long upload counts as activity even while nothing has come
    // back.
    const curl_off_t total = dlnow + ulnow;
    if (total != t->lastTotal) {
        t->lastTotal = total;
        t->lastMove = now;
        return 0;
    }
    // With timeoutMs 30000, 30000 ms without a byte still passes and 30001 ms stops the transfer.
    // Zero or less switches the idle check off.
    if (t->request->timeoutMs > 0 &&
        std::chrono::duration_cast<std::chrono::milliseconds>(now - t->lastMove).count() > t->request->timeoutMs) {
        t->timedOut = true;
        return 1;
    }
    return 0;
}

// Adds the extra CA file to the trust store and installs a loaded credential.
CURLcode sslContext(CURL*, void* sslctx, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    // Loading into the context's existing store adds to the roots libcurl has put there. An
    // unreadable file fails the request instead of going on without it.
    if (!t->request->extraCaFile.isEmpty()) {
        const QByteArray path = QFile::encodeName(t->request->extraCaFile);
        if (X509_STORE_load_file(SSL_CTX_get_cert_store(ctx), path.constData()) != 1) return CURLE_SSL_CACERT_BADFILE;
    }
    if (const auto& cred = t->request->credential) {
        if (cred->certificate() == nullptr || cred->privateKey() == nullptr) return CURLE_SSL_CERTPROBLEM;
        // The certificate goes in before the key, so that OpenSSL can refuse a key that does not
        // belong to it. The context takes its own references and the credential keeps its own.
        if (SSL_CTX_use_certificate(ctx, cred->certificate()) != 1 ||
            SSL_CTX_use_PrivateKey(ctx, cred->privateKey()) != 1)
            return CURLE_SSL_CERTPROBLEM;
        for (X509* c : cred->chain()) {
            // SSL_CTX_add_extra_chain_cert takes over the reference it is given, so one is added
            // first; without it the context and the credential would both free the same
            // certificate. On failure the extra reference is given back.
            X509_up_ref(c);
            if (SSL_CTX_add_extra_chain_cert(ctx, c) != 1) X509_free(c);
        }
    }
    return CURLE_OK;
}

// Separates a chain that ends at no known root from other certificate faults. An expired
// certificate, for instance, gives false and is reported as ServerCertificate.
bool untrustedIssuer(long verifyResult)
{
    switch (verifyResult) {
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_CERT_UNTRUSTED:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        return true;
    default:
        return false;
    }
}

Failure failureOf(CURLcode code, const Transfer& t, long verifyResult)
{
    switch (code) {
    case CURLE_OK:
        return Failure::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Failure::ResolveHost;
    case CURLE_COULDNT_CONNECT:
        return Failure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::Timeout;
    case CURLE_ABORTED_BY_CALLBACK:
        // The progress callback stops a transfer for two reasons only, so anything not marked as
        // aborted is the idle time-out.
        return t.aborted ? Failure::Aborted : Failure::Timeout;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return Failure::ConnectionReset;
    case CURLE_SSL_CONNECT_ERROR:
        return Failure::TlsHandshake;
    case CURLE_PEER_FAILED_VERIFICATION:
        // A host name mismatch is found by libcurl itself and leaves the verification result
        // without a chain error, so it falls to ServerCertificate.
        return untrustedIssuer(verifyResult) ? Failure::UntrustedServer : Failure::ServerCertificate;
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
        return Failure::ClientCertificate;
    default:
        return Failure::Other;
    }
}

// Packs the lower and upper TLS limits into libcurl's single option value. For example, minimum 0
// and maximum 0 give TLS 1.2 up to the library's default maximum, while a minimum of
// TLS1_3_VERSION raises the floor to 1.3.
long sslVersionOption(int minVersion, int maxVersion)
{
    long option = CURL_SSLVERSION_TLSv1_2;
    if (minVersion > TLS1_2_VERSION) option = CURL_SSLVERSION_TLSv1_3;
    if (maxVersion == TLS1_2_VERSION) option |= CURL_SSLVERSION_MAX_TLSv1_2;
    else if (maxVersion == TLS1_3_VERSION) option |= CURL_SSLVERSION_MAX_TLSv1_3;
    else option |= CURL_SSLVERSION_MAX_DEFAULT;
    return option;
}

}  // namespace

QString configuredCaFile() { return plat::Settings::read(QString::fromLatin1(kCaSetting)); }

void setConfiguredCaFile(const QString& file) { plat::Settings::write(QString::fromLatin1(kCaSetting), file); }

// Does not throw for transport errors; they come back in the result. An HTTP error status such as
// 500 is still a performed request with Failure::None, so callers must look at status too.
HttpResult httpPost(const HttpRequest& request)
{
    ensureCurl();
    HttpResult result;
    Transfer transfer;
    transfer.request = &request;
    transfer.lastMove = std::chrono::steady_clock::now();

    CURL* curl = curl_easy_init();
    if (!curl) {
        result.failure = Failure::Other;
        result.curlCode = CURLE_FAILED_INIT;
        result.curlText = QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT));
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const QByteArray url = request.url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps libcurl from using signals for its time-outs, which would not be safe with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    // libcurl keeps only the pointer, so request.body must stay unchanged until the transfer ends.
    // The explicit size below lets the body contain zero bytes.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // A redirect is handed back as its 3xx status, and the body is not sent on to another address.
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // Progress reporting is off by default; without this line neither the idle time-out nor the
    // abort flag would work.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (!request.userAgent.isEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
    // Limits the connection phase only. There is no limit on the total time, so a slow transfer
    // that keeps moving is not cut off.
    if (request.timeoutMs > 0) curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeoutMs));

    // TLS: never below 1.2, and the server is always verified.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, sslVersionOption(request.tlsMinVersion, request.tlsMaxVersion));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, sslContext);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &transfer);
    if (!request.pkcs12.isEmpty()) {
        // The COPY flag makes libcurl duplicate the bytes, since the blob structure ends with this
        // block. The const_cast only satisfies its non-const pointer type.
        curl_blob blob{const_cast<char*>(request.pkcs12.constData()), static_cast<size_t>(request.pkcs12.size()),
                       CURL_BLOB_COPY};
        curl_easy_setopt(curl, CURLOPT_SSLCERT_BLOB, &blob);
        curl_easy_setopt(curl, CURLOPT_SSLCERTTYPE, "P12");
        curl_easy_setopt(curl, CURLOPT_KEYPASSWD, request.pkcs12Password.constData());
    }

    // Proxy: only the one configured (never one from the environment), its
    // credentials given apart from the address.
    QByteArray proxy;
    if (!request.proxy.host.trimmed().isEmpty()) {
        proxy = request.proxy.host.trimmed().toUtf8();
        const QString port = request.proxy.port.trimmed();
        // Host "proxy.local" with port "8080" becomes "proxy.local:8080". A blank or "0" port adds
        // nothing and leaves libcurl's default proxy port.
        if (!port.isEmpty() && port != QStringLiteral("0")) proxy += ':' + port.toUtf8();
    }
    // Set even when no proxy is configured: an empty string turns proxies off, whereas leaving the
    // option unset would let libcurl read the environment variables.
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
    const QByteArray proxyUser = request.proxy.user.toUtf8();
    const QByteArray proxyPass = request.proxy.password.toUtf8();
    // Blanks are trimmed only to decide whether a user was given; the name and password are sent
    // exactly as configured.
    if (!proxy.isEmpty() && !request.proxy.user.trimmed().isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPass.constData());
    }

    curl_slist* headers = nullptr;
    QList<QByteArray> lines;
    if (request.hostWithoutPort) lines << "Host: " + QUrl(request.url).host().toUtf8();
    // A header name with nothing after the colon tells libcurl to leave that header out. Otherwise
    // it would add its form-encoded content type to the POST.
    lines << (request.contentType.isEmpty() ? QByteArray("Content-Type:") : "Content-Type: " + request.contentType);
    if (!request.soapAction.isEmpty()) lines << "SOAPAction: \"" + request.soapAction + "\"";
    // Removing Expect avoids the wait for a "100 Continue" answer before the body is sent.
    lines << QByteArray("Expect:") << QByteArray("Accept:");
    lines << request.extraHeaders;
    // curl_slist_append copies the text, so lines need not outlive the list, but the list itself
    // must last until the transfer is over.
    for (const QByteArray& line : lines) headers = curl_slist_append(headers, line.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    // Both values belong to the handle and must be read before the cleanup below. The status stays
    // 0 when no response arrived.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    long verifyResult = 0;
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);

    result.status = status;
    result.curlCode = code;
    result.performed = code == CURLE_OK;
    result.failure = failureOf(code, transfer, verifyResult);
    // Copied on failure too, so it may hold the part of an answer that arrived before the
    // connection broke.
    result.body = transfer.body;
    if (code != CURLE_OK) {
        result.curlText = errorBuffer[0] ? QString::fromUtf8(errorBuffer).trimmed()
                                         : QString::fromUtf8(curl_easy_strerror(code));
        // libcurl's own text would only mention the callback, so the idle time-out gets a text
        // with its limit.
        if (transfer.timedOut)
            result.curlText = QStringLiteral("Operation timed out after %1 milliseconds without data").arg(request.timeoutMs);
    }
    return result;
}

}  // namespace dfe::http
