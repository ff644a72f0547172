#include "platform/CertStore.h"

#include "platform/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTimeZone>

#include <dlfcn.h>
#include <libp11.h>
#include <p11-kit/pkcs11.h>
#include <openssl/asn1.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <stdexcept>

namespace plat {

namespace {

QString nameLine(const X509_NAME* name) {
    BIO* bio = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(bio, name, 0, (XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB) | ASN1_STRFLGS_UTF8_CONVERT);
    char* data = nullptr;
    const long len = BIO_get_mem_data(bio, &data);
    const QString text = QString::fromUtf8(data, static_cast<int>(len));
    BIO_free(bio);
    return text;
}

QDateTime utcOf(const ASN1_TIME* time) {
    struct tm tm {};
    if (!time || ASN1_TIME_to_tm(time, &tm) != 1) return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     QTimeZone::utc());
}

QByteArray derOf(const X509* cert) {
    unsigned char* buf = nullptr;
    const int len = i2d_X509(cert, &buf);
    if (len <= 0) return {};
    QByteArray der(reinterpret_cast<const char*>(buf), len);
    OPENSSL_free(buf);
    return der;
}

CertificadoLoja entryOf(const X509* cert) {
    CertificadoLoja c;
    c.numeroSerie = canonicalSerial(cert);
    c.subject = nameLine(X509_get_subject_name(cert));
    c.issuer = nameLine(X509_get_issuer_name(cert));
    c.validoAte = utcOf(X509_get0_notAfter(cert));
    c.der = derOf(cert);
    return c;
}

X509* readCertificateFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    const QByteArray bytes = f.readAll();
    BIO* bio = BIO_new_mem_buf(bytes.constData(), static_cast<int>(bytes.size()));
    X509* cert = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr);
    if (!cert) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
        cert = d2i_X509(nullptr, &p, static_cast<long>(bytes.size()));
    }
    BIO_free(bio);
    ERR_clear_error();
    return cert;
}

// One loaded PKCS#11 module with its slot list, kept for the whole process so that a login
// made through one TokenKey serves the next.
struct Module {
    PKCS11_CTX* ctx = nullptr;
    PKCS11_SLOT* slotList = nullptr;
    unsigned int nslots = 0;
    CK_FUNCTION_LIST_PTR funcoes = nullptr;  // the module's own entry points, for the login state
};

// The entry points of a module already loaded into the process (nullptr when unknown).
CK_FUNCTION_LIST_PTR functionListOf(const QString& path) {
    void* handle = dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_LOCAL | RTLD_NOLOAD);
    if (!handle) return nullptr;
    auto get = reinterpret_cast<CK_C_GetFunctionList>(dlsym(handle, "C_GetFunctionList"));
    CK_FUNCTION_LIST_PTR list = nullptr;
    if (!get || get(&list) != CKR_OK) list = nullptr;
    dlclose(handle);  // the module stays loaded: its context holds it
    return list;
}

// Whether the user is logged in to the token of that slot, as the token itself says. A login
// belongs to the whole process: one made through another context (the signing library's, or
// the program's) counts too, where the context's own memory knows only its own logins. The
// probe session is closed again; the login, when there is one, lives on in the session of
// the context that made it. Empty when the module cannot be asked.
std::optional<bool> tokenLoginState(CK_FUNCTION_LIST_PTR f, CK_SLOT_ID slot) {
    if (!f) return std::nullopt;
    CK_SESSION_HANDLE session = 0;
    CK_RV rv = f->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &session);
    if (rv == CKR_CRYPTOKI_NOT_INITIALIZED) {
        CK_C_INITIALIZE_ARGS args{};
        args.flags = CKF_OS_LOCKING_OK;
        const CK_RV init = f->C_Initialize(&args);
        if (init != CKR_OK && init != CKR_CRYPTOKI_ALREADY_INITIALIZED) return std::nullopt;
        rv = f->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &session);
    }
    if (rv != CKR_OK) return std::nullopt;
    CK_SESSION_INFO info{};
    rv = f->C_GetSessionInfo(session, &info);
    f->C_CloseSession(session);
    if (rv != CKR_OK) return std::nullopt;
    return info.state == CKS_RO_USER_FUNCTIONS || info.state == CKS_RW_USER_FUNCTIONS;
}

QMutex& modulesMutex() {
    static QMutex m;
    return m;
}

// nullptr when the module cannot be loaded. The slot list is read once per module and process
// (libp11's refresh of a slot list that has open sessions is not safe), so a token plugged in
// after the first look is seen at the next start of the program.
Module* moduleFor(const QString& path) {
    // Kept for the life of the process: never destroyed, so nothing is freed
    // under a token still in use while the program ends.
    static auto* modules = new QHash<QString, Module*>;
    Module* m = modules->value(path);
    if (!m) {
        PKCS11_CTX* ctx = PKCS11_CTX_new();
        if (!ctx) return nullptr;
        if (PKCS11_CTX_load(ctx, QFile::encodeName(path).constData()) != 0) {
            PKCS11_CTX_free(ctx);
            ERR_clear_error();
            return nullptr;
        }
        m = new Module;
        m->ctx = ctx;
        m->funcoes = functionListOf(path);
        if (PKCS11_enumerate_slots(ctx, &m->slotList, &m->nslots) != 0) {
            m->slotList = nullptr;
            m->nslots = 0;
        }
        modules->insert(path, m);
        ERR_clear_error();
    }
    return m;
}

// Tokens of the store: those that ask for a login (a smart card or USB token does; the
// system's trust list that p11-kit also offers does not).
bool isKeyToken(const PKCS11_SLOT& slot) {
    return slot.token && slot.token->initialized && slot.token->loginRequired;
}

// Calls visit(slot, certificate) for every certificate of every key token, in slot and token
// order, until visit answers true.
template <typename Visit>
void forEachTokenCertificate(Module* m, Visit visit) {
    for (unsigned int i = 0; i < m->nslots; ++i) {
        PKCS11_SLOT& slot = m->slotList[i];
        if (!isKeyToken(slot)) continue;
        PKCS11_CERT* certs = nullptr;
        unsigned int ncerts = 0;
        if (PKCS11_enumerate_certs(slot.token, &certs, &ncerts) != 0) {
            ERR_clear_error();
            continue;
        }
        for (unsigned int c = 0; c < ncerts; ++c)
            if (certs[c].x509 && visit(slot, certs[c])) return;
    }
}

}  // namespace

QString canonicalSerial(const QString& hex) {
    QString digits = hex;
    digits.remove(QRegularExpression(QStringLiteral("[\\s:]")));
    if (digits.isEmpty() || !QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("[0-9A-Fa-f]+"))).match(digits).hasMatch()) return {};
    digits = digits.toUpper();
    if (digits.size() % 2) digits.prepend(QLatin1Char('0'));
    while (digits.size() > 2 && digits.startsWith(QLatin1String("00"))) digits.remove(0, 2);
    return digits;
}

QString canonicalSerial(const X509* cert) {
    const ASN1_INTEGER* serial = X509_get0_serialNumber(cert);
    BIGNUM* bn = serial ? ASN1_INTEGER_to_BN(serial, nullptr) : nullptr;
    if (!bn) return {};
    char* hex = BN_bn2hex(bn);
    const QString text = canonicalSerial(QString::fromLatin1(hex));
    OPENSSL_free(hex);
    BN_free(bn);
    return text;
}

QString CertStore::defaultModulePath() {
    static const char* const candidates[] = {
        "/usr/lib/x86_64-linux-gnu/p11-kit-proxy.so", "/usr/lib/aarch64-linux-gnu/p11-kit-proxy.so",
        "/usr/lib64/p11-kit-proxy.so", "/usr/lib/p11-kit-proxy.so"};
    for (const char* c : candidates)
        if (QFile::exists(QString::fromLatin1(c))) return QString::fromLatin1(c);
    return QStringLiteral("p11-kit-proxy.so");
}

QString CertStore::defaultFolder() { return Paths::under(QString::fromLatin1(folders::Certificates)); }

CertStore::CertStore(QString modulePath, QString folder) : m_module(std::move(modulePath)), m_folder(std::move(folder)) {}

QList<CertificadoLoja> CertStore::listar() const {
    QList<CertificadoLoja> list;
    if (!m_module.isEmpty()) {
        QMutexLocker lock(&modulesMutex());
        if (Module* m = moduleFor(m_module)) {
            forEachTokenCertificate(m, [&](PKCS11_SLOT& slot, PKCS11_CERT& cert) {
                CertificadoLoja e = entryOf(cert.x509);
                e.tipo = TipoChave::A3;
                e.origem = QString::fromUtf8(slot.token->label).trimmed();
                list.append(e);
                return false;
            });
        }
    }
    const QDir dir(m_folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.pem"), QStringLiteral("*.cer"), QStringLiteral("*.crt")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QString path = dir.filePath(name);
        X509* cert = readCertificateFile(path);
        if (!cert) continue;
        CertificadoLoja e = entryOf(cert);
        X509_free(cert);
        e.origem = path;
        const QString pfx = dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".p12"));
        const QString pfx2 = dir.filePath(QFileInfo(name).completeBaseName() + QStringLiteral(".pfx"));
        if (QFile::exists(pfx)) e.arquivoPfx = pfx;
        else if (QFile::exists(pfx2)) e.arquivoPfx = pfx2;
        e.tipo = e.arquivoPfx.isEmpty() ? TipoChave::Nenhuma : TipoChave::A1;
        list.append(e);
    }
    return list;
}

std::optional<CertificadoLoja> CertStore::localizar(const QString& serial) const {
    const QString wanted = canonicalSerial(serial);
    if (wanted.isEmpty()) return std::nullopt;
    for (const CertificadoLoja& c : listar())
        if (c.numeroSerie == wanted) return c;
    return std::nullopt;
}

CertificadoLoja CertStore::importarPkcs12(const QString& arquivo, const QByteArray& senha) const {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Arquivo: %1 não encontrado").arg(arquivo).toStdString());
    const QByteArray bytes = f.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(bytes.size()));
    if (!p12) {
        ERR_clear_error();
        throw std::runtime_error(
            QStringLiteral("O arquivo %1 não é um certificado PKCS#12 válido").arg(arquivo).toStdString());
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    const int ok = PKCS12_parse(p12, senha.constData(), &key, &cert, nullptr);
    PKCS12_free(p12);
    ERR_clear_error();
    if (ok != 1 || !cert || !key) {
        EVP_PKEY_free(key);
        X509_free(cert);
        throw std::runtime_error(
            QStringLiteral("Senha errada ou certificado sem chave privada em %1").arg(arquivo).toStdString());
    }
    const bool matches = X509_check_private_key(cert, key) == 1;
    CertificadoLoja e = entryOf(cert);
    EVP_PKEY_free(key);
    ERR_clear_error();
    if (!matches) {
        X509_free(cert);
        throw std::runtime_error(
            QStringLiteral("Senha errada ou certificado sem chave privada em %1").arg(arquivo).toStdString());
    }
    QByteArray pem;
    {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        const long len = BIO_get_mem_data(bio, &data);
        pem = QByteArray(data, static_cast<int>(len));
        BIO_free(bio);
    }
    X509_free(cert);

    if (!QDir().mkpath(m_folder))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1").arg(m_folder).toStdString());
    const QDir dir(m_folder);
    const auto write = [](const QString& path, const QByteArray& data) {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size() ||
            !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !out.commit())
            throw std::runtime_error(QStringLiteral("Não foi possível gravar %1").arg(path).toStdString());
    };
    e.arquivoPfx = dir.filePath(e.numeroSerie + QStringLiteral(".p12"));
    e.origem = dir.filePath(e.numeroSerie + QStringLiteral(".pem"));
    write(e.arquivoPfx, bytes);
    write(e.origem, pem);
    e.tipo = TipoChave::A1;
    return e;
}

// ---------------------------------------------------------------------------------------------

// The token's certificate list belongs to libp11, which frees it at any logout (of this key
// or of another one on the same token): the key keeps its own reference to the certificate
// and finds the token's entry again, by serial, whenever it needs it.
struct TokenKey::Impl {
    Module* module = nullptr;
    PKCS11_SLOT* slot = nullptr;
    X509* x509 = nullptr;
    QString serial;
    ~Impl() {
        if (x509) X509_free(x509);
    }
};

TokenKey::TokenKey(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
TokenKey::~TokenKey() = default;

std::unique_ptr<TokenKey> TokenKey::abrir(const QString& modulePath, const QString& serial) {
    const QString wanted = canonicalSerial(serial);
    if (wanted.isEmpty()) return nullptr;
    QMutexLocker lock(&modulesMutex());
    Module* m = moduleFor(modulePath);
    if (!m) return nullptr;
    std::unique_ptr<TokenKey> found;
    forEachTokenCertificate(m, [&](PKCS11_SLOT& slot, PKCS11_CERT& cert) {
        if (canonicalSerial(cert.x509) != wanted) return false;
        auto impl = std::make_unique<Impl>();
        impl->module = m;
        impl->slot = &slot;
        X509_up_ref(cert.x509);
        impl->x509 = cert.x509;
        impl->serial = wanted;
        found.reset(new TokenKey(std::move(impl)));
        return true;
    });
    return found;
}

bool TokenKey::loginRequired() const { return d->slot->token && d->slot->token->loginRequired; }

bool TokenKey::loggedIn() const {
    QMutexLocker lock(&modulesMutex());
    if (const std::optional<bool> state = tokenLoginState(d->module->funcoes, PKCS11_get_slotid_from_slot(d->slot)))
        return *state;
    int res = 0;
    if (PKCS11_is_logged_in(d->slot, 0, &res) != 0) {
        ERR_clear_error();
        return false;
    }
    return res != 0;
}

ResultadoLogin TokenKey::login(const QByteArray& pin) {
    QMutexLocker lock(&modulesMutex());
    ERR_clear_error();
    // Keys found under an earlier login are stale once the token was logged out, by this
    // context or by another one in the process: libp11 forgets them only at its own logout,
    // which, on a token nobody is logged in to, ends nothing else.
    if (tokenLoginState(d->module->funcoes, PKCS11_get_slotid_from_slot(d->slot)) == false) {
        PKCS11_logout(d->slot);
        ERR_clear_error();
    }
    ResultadoLogin r;
    if (PKCS11_login(d->slot, 0, pin.constData()) != 0) {
        // libp11 queues the module's return value as the error reason.
        const unsigned long err = ERR_peek_last_error();
        r.codigo = err ? ERR_GET_REASON(err) : 5 /* CKR_GENERAL_ERROR */;
        if (r.codigo == 0) r.codigo = 5;
    }
    ERR_clear_error();
    return r;
}

void TokenKey::logout() {
    QMutexLocker lock(&modulesMutex());
    PKCS11_logout(d->slot);
    ERR_clear_error();
}

X509* TokenKey::certificado() const { return d->x509; }

EVP_PKEY* TokenKey::chavePrivada() const {
    QMutexLocker lock(&modulesMutex());
    EVP_PKEY* pkey = nullptr;
    forEachTokenCertificate(d->module, [&](PKCS11_SLOT& slot, PKCS11_CERT& cert) {
        if (&slot != d->slot || canonicalSerial(cert.x509) != d->serial) return false;
        if (PKCS11_KEY* key = PKCS11_find_key(&cert)) pkey = PKCS11_get_private_key(key);
        return true;
    });
    ERR_clear_error();
    return pkey;
}

QString TokenKey::rotuloToken() const { return QString::fromUtf8(d->slot->token->label).trimmed(); }

}  // namespace plat
