/*
 * Holds a certificate, its key and its chain as owned OpenSSL references, and builds them from
 * PKCS#12 bytes, from DER or from existing objects. The factories return by value and signal
 * failure by an empty object, with a reason only for PKCS#12. Every owned reference is released in
 * reset, which the destructor and the move assignment both use. The pointers handed out by the
 * accessors are borrowed and end with the object.
 */
#include "dfe/openssl/Credential.h"

#include "dfe/openssl/OpenSSLRuntime.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <utility>

namespace dfe::openssl {

Credential::~Credential() { reset(); }

// The source is left with null pointers and an empty chain, so each reference is freed by one
// object only.
Credential::Credential(Credential&& other) noexcept
    : m_cert(std::exchange(other.m_cert, nullptr)),
      m_key(std::exchange(other.m_key, nullptr)),
      m_chain(std::move(other.m_chain))
{
    other.m_chain.clear();
}

Credential& Credential::operator=(Credential&& other) noexcept
{
    // Without this test, moving an object onto itself would free its own certificate and key
    // first.
    if (this != &other) {
        reset();
        m_cert = std::exchange(other.m_cert, nullptr);
        m_key = std::exchange(other.m_key, nullptr);
        m_chain = std::move(other.m_chain);
        other.m_chain.clear();
    }
    return *this;
}

// May be called repeatedly or on an empty object, since the OpenSSL free functions accept null and
// the members are cleared afterwards. Pointers obtained from the accessors must not be used after
// this.
void Credential::reset()
{
    EVP_PKEY_free(m_key);
    X509_free(m_cert);
    for (X509* c : m_chain) X509_free(c);
    m_key = nullptr;
    m_cert = nullptr;
    m_chain.clear();
}

QByteArray Credential::certificateDer() const
{
    if (!m_cert) return {};
    unsigned char* buf = nullptr;
    const int len = i2d_X509(m_cert, &buf);
    if (len <= 0) return {};
    QByteArray der(reinterpret_cast<const char*>(buf), len);
    OPENSSL_free(buf);
    return der;
}

// Works in stages, each with its own error: parse the structure, find the password by the
// integrity check, then decrypt. Checking the password separately is what tells WrongPassword from
// Unsupported.
Credential Credential::fromPkcs12(const QByteArray& der, const QByteArray& password, Pkcs12Error& error)
{
    ensureRuntime();
    error = Pkcs12Error::None;
    Credential result;
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = der.isEmpty() ? nullptr : d2i_PKCS12(nullptr, &p, der.size());
    if (!p12) {
        ERR_clear_error();
        error = Pkcs12Error::Damaged;
        return result;
    }

    // The password that opens the file: an empty one may have been written as
    // "no password" or as an empty text.
    const QByteArray& pass = password;
    const char* candidates[2] = {pass.constData(), nullptr};
    int count = 1;
    if (pass.isEmpty()) {
        // The two forms of an empty password produce different keys in PKCS#12, so a file made
        // with one does not open with the other.
        candidates[0] = nullptr;
        candidates[1] = "";
        count = 2;
    }
    const char* chosen = nullptr;
    bool found = false;
    // Without an integrity check the password cannot be tested here, so the first candidate is
    // used and a wrong one shows up later as Unsupported.
    if (!PKCS12_mac_present(p12)) {
        chosen = candidates[0];
        found = true;
    } else {
        for (int i = 0; i < count && !found; ++i) {
            // Length -1 makes OpenSSL measure the text, so a password counts only up to its first
            // zero byte.
            if (PKCS12_verify_mac(p12, candidates[i], candidates[i] ? -1 : 0) == 1) {
                chosen = candidates[i];
                found = true;
            }
        }
    }
    if (!found) {
        ERR_clear_error();
        PKCS12_free(p12);
        error = Pkcs12Error::WrongPassword;
        return result;
    }

    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* ca = nullptr;
    const int ok = PKCS12_parse(p12, chosen, &key, &cert, &ca);
    PKCS12_free(p12);
    ERR_clear_error();
    if (ok != 1) {
        EVP_PKEY_free(key);
        X509_free(cert);
        sk_X509_pop_free(ca, X509_free);
        error = Pkcs12Error::Unsupported;
        return result;
    }
    if (!cert) {
        // Nothing owns the key and the chain yet, so they are released here.
        EVP_PKEY_free(key);
        sk_X509_pop_free(ca, X509_free);
        error = Pkcs12Error::NoCertificate;
        return result;
    }
    result.m_cert = cert;
    result.m_key = key;
    for (int i = 0; ca && i < sk_X509_num(ca); ++i) result.m_chain.push_back(sk_X509_value(ca, i));
    // Frees only the stack, because its certificates now belong to m_chain; sk_X509_pop_free here
    // would leave dangling pointers.
    sk_X509_free(ca);
    return result;
}

Credential Credential::fromCertificateDer(const QByteArray& der)
{
    ensureRuntime();
    Credential result;
    const auto* p = reinterpret_cast<const unsigned char*>(der.constData());
    // Empty or unreadable bytes leave the certificate null, which callers detect with isNull.
    // d2i_X509 moves the pointer it is given, hence the separate p.
    result.m_cert = der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, der.size());
    ERR_clear_error();
    return result;
}

Credential Credential::fromCertificateAndKey(X509* cert, EVP_PKEY* key)
{
    ensureRuntime();
    Credential result;
    if (cert && X509_up_ref(cert) == 1) result.m_cert = cert;
    // No reference is added, so the caller must not free the key afterwards. It is taken over even
    // when the certificate is null.
    result.m_key = key;
    return result;
}

}  // namespace dfe::openssl
