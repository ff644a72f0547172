/*
 * Signs a prepared XML signature template with xmlsec and returns the document as text. Both
 * signing entry points make sure the libraries are started, then hand a key to one shared routine
 * that parses the text, lets the caller's function pick the signature node, signs and serialises.
 * The key is either loaded from PKCS#12 bytes for one call or built once from a credential and
 * reused. Failures surface as EQzDFeException, and a failed signature adds xmlsec's own report,
 * which an error callback keeps per thread.
 */
#include "dfe/xmlsign/XmlSecEngine.h"

#include "dfe/openssl/OpenSSLRuntime.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/xmlsign/XmlDocument.h"

#include "dfe/openssl/Credential.h"

#include <openssl/evp.h>

#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/errors.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>

#include <QStringList>

#include <memory>
#include <mutex>

namespace dfe::xmlsign {

namespace {

const char kBackEnd[] = "openssl";

// The last error xmlsec reported on this thread, kept for the failure text
// instead of being printed.
thread_local QString t_lastError;

// Runs as xmlsec's error callback. Each report replaces the one before it on the thread, so a
// failed call leaves the text of its last report.
void keepXmlSecError(const char* file, int line, const char* func, const char* errorObject,
                     const char* errorSubject, int reason, const char* msg)
{
    (void)file;
    (void)line;
    (void)func;
    QString text;
    // The message table is walked by index until a null message; a reason that is not in it leaves
    // text empty and adds no part.
    for (xmlSecSize i = 0; xmlSecErrorsGetMsg(i) != nullptr; ++i) {
        if (xmlSecErrorsGetCode(i) == reason) {
            text = QString::fromUtf8(xmlSecErrorsGetMsg(i));
            break;
        }
    }
    QStringList parts;
    if (errorObject && *errorObject) parts << QString::fromUtf8(errorObject);
    if (errorSubject && *errorSubject) parts << QString::fromUtf8(errorSubject);
    if (!text.isEmpty()) parts << text;
    if (msg && *msg) parts << QString::fromUtf8(msg);
    t_lastError = parts.join(QStringLiteral(": "));
}

std::once_flag g_once;
QString g_startError;

}  // namespace

namespace {

struct KeyDeleter {
    void operator()(xmlSecKeyPtr key) const { xmlSecKeyDestroy(key); }
};
using OwnedKey = std::unique_ptr<xmlSecKey, KeyDeleter>;

// Signs with a key the caller keeps: the context borrows it and hands it back
// before it is destroyed, as a context destroys the key it holds.
QByteArray signWithKey(const QByteArray& text, xmlSecKeyPtr key,
                       const std::function<xmlNodePtr(xmlDocPtr)>& findSignature)
{
    struct Ctx {
        xmlSecKeyPtr borrowed = nullptr;
        xmlSecDSigCtxPtr p = xmlSecDSigCtxCreate(nullptr);
        ~Ctx() {
            if (!p) return;
            // Without this the context would destroy the caller's key, and the next signature with
            // the same XmlSecKey would use freed memory. It holds on the exception paths too.
            if (p->signKey == borrowed) p->signKey = nullptr;
            xmlSecDSigCtxDestroy(p);
        }
    } ctx;
    if (!ctx.p) throw EQzDFeException(QStringLiteral("Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\""));
    if (!key) throw EQzDFeException(QStringLiteral("Erro: Falha ao ler a Chave Privada de DadosPFX"));
    ctx.borrowed = key;
    ctx.p->signKey = key;

    XmlDocument doc = XmlDocument::parse(text);
    if (doc.isNull()) throw EQzDFeException(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));
    xmlNodePtr node = findSignature(doc.get());
    // Drops a report left by an earlier call on this thread, so the failure text below speaks of
    // this signature.
    t_lastError.clear();
    const int rc = xmlSecDSigCtxSign(ctx.p, node);
    if (rc < 0) {
        throw EQzDFeException(QStringLiteral("Erro %1: Falha ao assinar o Documento\r\n").arg(rc) + t_lastError);
    }
    return doc.serialize();
}

// An xmlsec key over the credential's private key (shared, not copied). It
// carries no certificate: the signer writes the certificate into X509Data
// itself once xmlsec is done, replacing whatever xmlsec put there.
OwnedKey keyOf(const openssl::Credential& credential)
{
    EVP_PKEY* pkey = credential.privateKey();
    // The extra reference is the one the xmlsec value takes over; the credential keeps its own.
    // From here each failure path releases what has not yet changed hands.
    if (!pkey || EVP_PKEY_up_ref(pkey) != 1) return nullptr;
    xmlSecKeyDataPtr value = xmlSecOpenSSLEvpKeyAdopt(pkey);
    if (!value) {
        EVP_PKEY_free(pkey);
        return nullptr;
    }
    OwnedKey key(xmlSecKeyCreate());
    if (!key) {
        xmlSecKeyDataDestroy(value);
        return nullptr;
    }
    // On success the key owns the value, so it is destroyed here only on failure.
    if (xmlSecKeySetValue(key.get(), value) < 0) {
        xmlSecKeyDataDestroy(value);
        return nullptr;
    }
    return key;
}

}  // namespace

QString ensureXmlSec()
{
    // A failed start is remembered: the lambda returns normally, so it is not run again and later
    // calls raise the same g_startError. An exception thrown inside it leaves the flag unset, and
    // the next call tries again.
    std::call_once(g_once, [] {
        dfe::openssl::ensureRuntime();
        ensureLibXml2();
        // Installed before xmlSecInit, so that reports made during start-up go to it as well.
        xmlSecErrorsSetCallback(keepXmlSecError);
        const QString backEnd = QString::fromLatin1(kBackEnd);
        if (xmlSecInit() < 0) {
            g_startError = QStringLiteral("Falha ao inicializar Biblioteca XMLSec.");
            return;
        }
        if (xmlSecCheckVersion() != 1) {
            g_startError = QStringLiteral("Essa version da Biblioteca XMLSec não é compatível com o Qz.");
            return;
        }
        // Built without dynamic loading: the OpenSSL back end is linked in.
        if (xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0) {
            g_startError = QStringLiteral("Falha ao inicializar a Biblioteca de Criptografia do XMLSec [%1]").arg(backEnd);
            return;
        }
    });
    if (!g_startError.isEmpty()) throw EQzDFeException(g_startError);
    return QString::fromLatin1(kBackEnd);
}

QByteArray xmlSecSignTemplate(const QByteArray& text, const QByteArray& pfx, const QByteArray& password,
                              const std::function<xmlNodePtr(xmlDocPtr)>& findSignature)
{
    ensureXmlSec();
    if (pfx.isEmpty()) throw EQzDFeException(QStringLiteral("Erro: Falha ao ler DadosPFX"));
    // A load that fails, for example on a wrong password, gives a null key, which signWithKey
    // turns into the exception.
    const OwnedKey key(xmlSecCryptoAppKeyLoadMemory(reinterpret_cast<const xmlSecByte*>(pfx.constData()),
                                                    static_cast<xmlSecSize>(pfx.size()), xmlSecKeyDataFormatPkcs12,
                                                    password.constData(), nullptr, nullptr));
    return signWithKey(text, key.get(), findSignature);
}

XmlSecKey::XmlSecKey(std::shared_ptr<const openssl::Credential> credential) : m_credential(std::move(credential))
{
    ensureXmlSec();
    // A null credential and a failed keyOf both leave m_key null and meet the same exception
    // below.
    if (m_credential) m_key = keyOf(*m_credential).release();
    if (!m_key) throw EQzDFeException(QStringLiteral("Erro: Falha ao ler a Chave Privada de DadosPFX"));
}

XmlSecKey::~XmlSecKey()
{
    if (m_key) xmlSecKeyDestroy(m_key);
}

QByteArray xmlSecSignTemplate(const QByteArray& text, const XmlSecKey& key,
                              const std::function<xmlNodePtr(xmlDocPtr)>& findSignature)
{
    ensureXmlSec();
    return signWithKey(text, key.get(), findSignature);
}

}  // namespace dfe::xmlsign
