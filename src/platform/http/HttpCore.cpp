#include "platform/http/HttpCore.h"

#include "platform/SecretMemory.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QHash>
#include <QEventLoop>
#include <QFile>
#include <QThread>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/crypto.h>

#include <algorithm>
#include <utility>
#include <chrono>
#include <thread>
#include <mutex>
#include <optional>

namespace plat::http {

namespace {

const char* const kCaSetting = plat::installation::ArquivoCA;

void ensureCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Transfer {
    const Request* request = nullptr;
    QByteArray body;
    std::chrono::steady_clock::time_point lastMove;
    curl_off_t lastTotal = -1;
    curl_off_t uploaded = 0;
    bool timedOut = false;
    bool aborted = false;
    bool tooLarge = false;
};

size_t writeBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const qsizetype n = static_cast<qsizetype>(size * count);
    if (t->request->maxBodyBytes > 0 && t->body.size() + n > t->request->maxBodyBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->body.append(data, n);
    return size * count;
}

// Idle watchdog: fails the transfer when no byte moved for the time-out, and
// stops it when the caller asked to abort. It also notes how much of the
// body went out.
int progress(void* user, curl_off_t, curl_off_t dlnow, curl_off_t, curl_off_t ulnow)
{
    auto* t = static_cast<Transfer*>(user);
    if (ulnow > t->uploaded) t->uploaded = ulnow;
    if (t->request->abortFlag && t->request->abortFlag->load()) {
        t->aborted = true;
        return 1;
    }
    const auto now = std::chrono::steady_clock::now();
    const curl_off_t total = dlnow + ulnow;
    if (total != t->lastTotal) {
        t->lastTotal = total;
        t->lastMove = now;
        return 0;
    }
    if (t->request->timeoutMs > 0 &&
        std::chrono::duration_cast<std::chrono::milliseconds>(now - t->lastMove).count() > t->request->timeoutMs) {
        t->timedOut = true;
        return 1;
    }
    return 0;
}

// Adds the extra CA file to the trust store and installs a loaded key.
CURLcode sslContext(CURL*, void* sslctx, void* user)
{
    const Request& r = *static_cast<Transfer*>(user)->request;
    auto* ctx = static_cast<SSL_CTX*>(sslctx);
    if (!r.extraCaFile.isEmpty()) {
        const QByteArray path = QFile::encodeName(r.extraCaFile);
        if (X509_STORE_load_file(SSL_CTX_get_cert_store(ctx), path.constData()) != 1) return CURLE_SSL_CACERT_BADFILE;
    }
    if (r.clientCertificate || r.clientKey) {
        if (!r.clientCertificate || !r.clientKey) return CURLE_SSL_CERTPROBLEM;
        if (SSL_CTX_use_certificate(ctx, r.clientCertificate) != 1 || SSL_CTX_use_PrivateKey(ctx, r.clientKey) != 1)
            return CURLE_SSL_CERTPROBLEM;
        for (X509* c : r.clientChain) {
            X509_up_ref(c);
            if (SSL_CTX_add_extra_chain_cert(ctx, c) != 1) X509_free(c);
        }
    }
    return CURLE_OK;
}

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

// The server's certificate is valid but issued for another name than the
// address's (OpenSSL's verdict, or libcurl's own check of the names).
bool hostNameMismatch(const Result& r)
{
    return r.verifyResult == X509_V_ERR_HOSTNAME_MISMATCH || r.verifyResult == X509_V_ERR_IP_ADDRESS_MISMATCH ||
           r.curlText.contains(QLatin1String("subject name"), Qt::CaseInsensitive) ||
           r.curlText.contains(QLatin1String("does not match target host"), Qt::CaseInsensitive);
}

// The alert a server sent about our certificate, from libcurl's text
// ("... sslv3 alert certificate expired ..."); empty for any other alert.
QString clientAlert(const QString& text)
{
    static const QRegularExpression alert(QStringLiteral("alert (certificate [a-z]+|unknown ca|bad certificate|"
                                                         "unsupported certificate|access denied)"));
    const QRegularExpressionMatch m = alert.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

Failure failureOf(CURLcode code, const Transfer& t, long verifyResult, const QString& alert)
{
    if (code == CURLE_OK) return Failure::None;
    if (!alert.isEmpty()) return Failure::ClientRefused;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return Failure::ResolveHost;
    case CURLE_COULDNT_CONNECT:
        return Failure::Connect;
    case CURLE_OPERATION_TIMEDOUT:
        return Failure::Timeout;
    case CURLE_ABORTED_BY_CALLBACK:
        return t.aborted ? Failure::Aborted : Failure::Timeout;
    case CURLE_WRITE_ERROR:
        return t.tooLarge ? Failure::TooLarge : Failure::Other;
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
        return Failure::ConnectionReset;
    case CURLE_SSL_CONNECT_ERROR:
        return Failure::TlsHandshake;
    case CURLE_PEER_FAILED_VERIFICATION:
        return untrustedIssuer(verifyResult) ? Failure::UntrustedServer : Failure::ServerCertificate;
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
        return Failure::ClientCertificate;
    case CURLE_UNSUPPORTED_PROTOCOL:
        return Failure::NotHttps;
    default:
        return Failure::Other;
    }
}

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

bool isHttps(const QString& url)
{
    const QUrl u(url.trimmed());
    return u.isValid() && u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 && !u.host().isEmpty();
}

QString serverOf(const QString& url)
{
    const QUrl u(url.trimmed());
    if (u.host().isEmpty()) return url.trimmed();
    return u.port() > 0 ? u.host() + u':' + QString::number(u.port()) : u.host();
}

QString describe(const Result& r, const QString& url, int timeoutMs)
{
    const QString servidor = serverOf(url);
    switch (r.failure) {
    case Failure::None:
        return QStringLiteral("O servidor %1 respondeu com o status HTTP %2.").arg(servidor).arg(r.status);
    case Failure::NotHttps:
        return QStringLiteral("O endereço \"%1\" foi recusado: só são aceitos endereços https.").arg(url.trimmed());
    case Failure::ResolveHost:
        return QStringLiteral("O nome do servidor %1 (ou do proxy) não pôde ser resolvido.").arg(servidor);
    case Failure::Connect:
        return QStringLiteral("Não foi possível conectar ao servidor %1.").arg(servidor);
    case Failure::Timeout:
        return QStringLiteral("O servidor %1 não respondeu em %2 segundos (tempo esgotado).")
            .arg(servidor, QString::number(timeoutMs / 1000.0, 'g', 3));
    case Failure::ConnectionReset:
        return QStringLiteral("A conexão com o servidor %1 foi encerrada sem resposta.").arg(servidor);
    case Failure::TlsHandshake:
        return QStringLiteral("Não foi possível estabelecer uma conexão segura (TLS 1.2 ou mais recente) com o "
                              "servidor %1: %2")
            .arg(servidor, r.curlText);
    case Failure::UntrustedServer:
        return QStringLiteral("O certificado do servidor %1 não é confiável: sua autoridade não está entre as "
                              "confiáveis (confira o arquivo de autoridades da configuração \"%2\").")
            .arg(servidor, QString::fromLatin1(kCaSetting));
    case Failure::ServerCertificate:
        if (hostNameMismatch(r))
            return QStringLiteral("O certificado do servidor %1 foi recusado: ele foi emitido para outro nome e não "
                                  "vale para o nome \"%2\" do endereço.")
                .arg(servidor, QUrl(url.trimmed()).host());
        return QStringLiteral("O certificado do servidor %1 foi recusado: %2")
            .arg(servidor, QString::fromUtf8(X509_verify_cert_error_string(r.verifyResult)));
    case Failure::ClientCertificate:
        return QStringLiteral("O certificado digital do cliente não pôde ser usado na conexão com %1: %2")
            .arg(servidor, r.curlText);
    case Failure::ClientRefused: {
        QString motivo = r.tlsAlert;
        if (motivo == QLatin1String("certificate expired")) motivo = QStringLiteral("certificado vencido");
        else if (motivo == QLatin1String("unknown ca")) motivo = QStringLiteral("autoridade certificadora não reconhecida");
        else if (motivo == QLatin1String("certificate revoked")) motivo = QStringLiteral("certificado revogado");
        else if (motivo == QLatin1String("certificate required")) motivo = QStringLiteral("certificado não apresentado");
        return QStringLiteral("O servidor %1 recusou o certificado digital do cliente (%2).").arg(servidor, motivo);
    }
    case Failure::TooLarge: {
        const QString limite = QStringLiteral("A resposta do servidor %1 passou do limite de %2 KB")
                                   .arg(servidor)
                                   .arg((r.maxBodyBytes + 1023) / 1024);
        if (r.maxBodySetting.isEmpty()) return limite + QStringLiteral("; a leitura foi interrompida.");
        return limite + QStringLiteral(" da configuração \"%1\"; a leitura foi interrompida e nada foi gravado.")
                            .arg(r.maxBodySetting);
    }
    case Failure::Aborted:
        return QStringLiteral("A comunicação com o servidor %1 foi interrompida.").arg(servidor);
    case Failure::ProxyRefused:
        if (r.proxyStatus == 407)
            return QStringLiteral("O proxy %1 recusou o usuário ou a senha (HTTP 407): confira o usuário e a senha do "
                                  "proxy nas configurações.")
                .arg(r.proxy);
        return QStringLiteral("O proxy %1 recusou a conexão com o servidor %2 (HTTP %3).")
            .arg(r.proxy, servidor)
            .arg(r.proxyStatus);
    case Failure::Other:
        break;
    }
    return QStringLiteral("Falha na comunicação com o servidor %1: %2").arg(servidor, r.curlText);
}

QString configuredCaFile() { return plat::Settings::read(QString::fromLatin1(kCaSetting)); }

void setConfiguredCaFile(const QString& file) { plat::Settings::writeSystem(QString::fromLatin1(kCaSetting), file); }

namespace {

// What a TLS session was made with: the client certificate (file bytes and
// password, or the certificate, chain and key given), the extra authorities,
// the proxy and the TLS versions; a digest, kept in memory only.
QByteArray identityOf(const Request& r)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const auto add = [&h](const QByteArray& b) {
        h.addData(QByteArray::number(b.size()) + ':');
        h.addData(b);
    };
    const auto der = [](auto* object, auto encode) {
        QByteArray b;
        if (!object)
            return b;
        unsigned char* out = nullptr;
        const int n = encode(object, &out);
        if (n > 0)
            b = QByteArray(reinterpret_cast<const char*>(out), n);
        OPENSSL_free(out);
        return b;
    };
    add(r.pkcs12);
    add(r.pkcs12Password);
    add(der(r.clientCertificate, i2d_X509));
    add(der(r.clientKey, i2d_PUBKEY));
    for (X509* c : r.clientChain)
        add(der(c, i2d_X509));
    add(r.extraCaFile.toUtf8());
    add((r.proxy.host + u'\n' + r.proxy.port + u'\n' + r.proxy.user + u'\n' + r.proxy.password).toUtf8());
    add(QByteArray::number(r.tlsMinVersion) + ',' + QByteArray::number(r.tlsMaxVersion));
    return h.result();
}

// Whether the library's own bundle of the system's authorities is a file that exists (the
// same authorities as its folder of them).
bool systemBundleExists()
{
    static const bool existe = [] {
        CURL* c = curl_easy_init();
        char* arquivo = nullptr;
        const bool ok = c && curl_easy_getinfo(c, CURLINFO_CAINFO, &arquivo) == CURLE_OK && arquivo &&
                        QFile::exists(QFile::decodeName(arquivo));
        if (c)
            curl_easy_cleanup(c);
        return ok;
    }();
    return existe;
}

// Handles kept between calls of one identity: each keeps its TLS sessions
// and its parsed authorities, so the next call with the same certificate to
// the same server resumes the session instead of a whole handshake (and does
// not read the system's authorities again). A connection is never used for a
// second request (each call connects anew), so a request that may have reached
// the server is never sent again by the library; only queries (repeatable)
// keep theirs open for the next query of the same identity.
class HandlePool {
public:
    ~HandlePool()
    {
        for (const std::vector<CURL*>& handles : std::as_const(m_idle))
            for (CURL* c : handles)
                curl_easy_cleanup(c);
    }
    CURL* take(const QByteArray& identity)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_idle.find(identity);
            if (it != m_idle.end() && !it->empty()) {
                CURL* c = it->back();
                it->pop_back();
                return c;
            }
        }
        return curl_easy_init();
    }
    // Back with every option cleared (the passwords' copies included).
    void give(const QByteArray& identity, CURL* c)
    {
        curl_easy_reset(c);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_idle.size() < kIdentities || m_idle.contains(identity)) {
                std::vector<CURL*>& handles = m_idle[identity];
                if (handles.size() < kPerIdentity) {
                    handles.push_back(c);
                    return;
                }
            }
        }
        curl_easy_cleanup(c);
    }

private:
    static constexpr qsizetype kIdentities = 16;
    static constexpr size_t kPerIdentity = 4;
    std::mutex m_mutex;
    QHash<QByteArray, std::vector<CURL*>> m_idle;
};

HandlePool& handlePool()
{
    static HandlePool pool;
    return pool;
}

}  // namespace

Result performHere(const Request& request)
{
    Result result;
    if (!isHttps(request.url)) {
        result.failure = Failure::NotHttps;
        result.curlCode = CURLE_UNSUPPORTED_PROTOCOL;
        result.curlText = QStringLiteral("only https is allowed");
        return result;
    }
    ensureCurl();
    Transfer transfer;
    transfer.request = &request;
    transfer.lastMove = std::chrono::steady_clock::now();
    // Room for the largest answer taken, once: the pages are only touched as
    // the answer fills them, and no growth copies the body on its way up.
    if (request.maxBodyBytes > 0)
        transfer.body.reserve(request.maxBodyBytes);

    const QByteArray identity = identityOf(request);
    CURL* curl = handlePool().take(identity);
    if (!curl) {
        result.failure = Failure::Other;
        result.curlCode = CURLE_FAILED_INIT;
        result.curlText = QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT));
        return result;
    }
    char errorBuffer[CURL_ERROR_SIZE] = {0};
    const QByteArray url = request.url.trimmed().toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_1);
    // A connection of its own for each request, closed after it, unless it is a query (see HandlePool).
    if (!request.repeatable) {
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    }
    if (request.get) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    if (!request.userAgent.isEmpty()) curl_easy_setopt(curl, CURLOPT_USERAGENT, request.userAgent.constData());
    // A long answer time-out never makes a dead server keep the user waiting for the connection.
    if (request.timeoutMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::min(request.timeoutMs, kConnectTimeoutMs)));

    // TLS: never below 1.2, and the server is always verified.
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, sslVersionOption(request.tlsMinVersion, request.tlsMaxVersion));
    // The system's authorities from its bundle file alone, so that the handle keeps them parsed
    // between calls (a folder of authorities beside it would be read again at every call).
    if (systemBundleExists())
        curl_easy_setopt(curl, CURLOPT_CAPATH, nullptr);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, sslContext);
    curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, &transfer);
    if (!request.pkcs12.isEmpty()) {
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
        if (!port.isEmpty() && port != QStringLiteral("0")) proxy += ':' + port.toUtf8();
    }
    curl_easy_setopt(curl, CURLOPT_PROXY, proxy.constData());
    const QByteArray proxyUser = request.proxy.user.toUtf8();
    const plat::SecretBytes proxyPass = plat::secretUtf8(request.proxy.password);
    if (!proxy.isEmpty() && !request.proxy.user.trimmed().isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_PROXYUSERNAME, proxyUser.constData());
        curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, proxyPass.constData());
    }

    // The Host header is libcurl's: the host, with the port when it is not 443.
    curl_slist* headers = nullptr;
    QList<QByteArray> lines;
    if (!request.get)
        lines << (request.contentType.isEmpty() ? QByteArray("Content-Type:") : "Content-Type: " + request.contentType);
    if (!request.soapAction.isEmpty()) lines << "SOAPAction: \"" + request.soapAction + "\"";
    lines << QByteArray("Expect:") << QByteArray("Accept:");
    lines << request.extraHeaders;
    for (const QByteArray& line : lines) headers = curl_slist_append(headers, line.constData());
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    long verifyResult = 0;
    curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verifyResult);
    long requestSize = 0;
    curl_easy_getinfo(curl, CURLINFO_REQUEST_SIZE, &requestSize);
    long proxyStatus = 0;
    if (!proxy.isEmpty()) curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &proxyStatus);
    curl_slist_free_all(headers);
    // libcurl keeps its own copies of the passwords; they are let go at once.
    // The library frees them without overwriting them: that copy is beyond reach.
    curl_easy_setopt(curl, CURLOPT_KEYPASSWD, nullptr);
    curl_easy_setopt(curl, CURLOPT_PROXYPASSWORD, nullptr);
    handlePool().give(identity, curl);

    result.status = status;
    result.curlCode = code;
    result.verifyResult = verifyResult;
    result.performed = code == CURLE_OK;
    result.requestSent = requestSize > 0 && (request.get || transfer.uploaded >= request.body.size());
    result.body = transfer.body;
    if (code != CURLE_OK) {
        result.curlText = errorBuffer[0] ? QString::fromUtf8(errorBuffer).trimmed()
                                         : QString::fromUtf8(curl_easy_strerror(code));
        result.tlsAlert = clientAlert(result.curlText);
        if (transfer.timedOut)
            result.curlText = QStringLiteral("Operation timed out after %1 milliseconds without data").arg(request.timeoutMs);
    }
    result.failure = failureOf(code, transfer, verifyResult, result.tlsAlert);
    if (result.failure == Failure::TooLarge) {
        result.maxBodyBytes = request.maxBodyBytes;
        result.maxBodySetting = request.maxBodySetting;
        result.body.clear();
    }
    // The proxy answered the tunnel request with a refusal: nothing reached the server.
    if (code != CURLE_OK && proxyStatus >= 300) {
        result.failure = Failure::ProxyRefused;
        result.proxyStatus = proxyStatus;
        result.proxy = QString::fromUtf8(proxy);
        result.requestSent = false;
    }
    return result;
}

namespace {
thread_local int waitWithEvents = 0;
thread_local WorkWhileWaiting* workWhileWaiting = nullptr;
}

WaitWithEvents::WaitWithEvents() { ++waitWithEvents; }
WaitWithEvents::~WaitWithEvents() { --waitWithEvents; }

WorkWhileWaiting::WorkWhileWaiting(std::function<void()> work) : m_work(std::move(work)), m_previous(workWhileWaiting)
{
    workWhileWaiting = this;
}

WorkWhileWaiting::~WorkWhileWaiting() { workWhileWaiting = m_previous; }

WorkWhileWaiting* WorkWhileWaiting::take()
{
    WorkWhileWaiting* w = workWhileWaiting;
    return w && !w->m_ran && w->m_work ? w : nullptr;
}

void WorkWhileWaiting::run()
{
    m_ran = true;
    try {
        m_work();
    } catch (...) {
        m_failure = std::current_exception();
    }
}

Result perform(const Request& request)
{
    QCoreApplication* app = QCoreApplication::instance();
    const bool withEvents = waitWithEvents > 0 && app && QThread::currentThread() == app->thread();
    WorkWhileWaiting* work = WorkWhileWaiting::take();
    if (!withEvents && !work)
        return performHere(request);
    // The call runs on a thread of its own while this thread does the work
    // handed to it and then keeps the windows painted (or just waits); the
    // caller goes on only when the call ended.
    Result result;
    std::optional<QEventLoop> loop;
    if (withEvents)
        loop.emplace();
    QEventLoop* quit = loop ? &*loop : nullptr;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = performHere(request);
        done = true;
        if (quit)
            QMetaObject::invokeMethod(quit, [quit] { quit->quit(); }, Qt::QueuedConnection);
    });
    if (work)
        work->run();
    if (quit && !done)
        quit->exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    return result;
}

}  // namespace plat::http
