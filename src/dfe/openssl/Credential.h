#pragma once
// A certificate with its private key (and the chain that came with it), read
// from PKCS#12 bytes. Owns the OpenSSL objects. The password is used for the
// reading only and is not kept.
#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace dfe::openssl {

class Credential {
public:
    // Why PKCS#12 bytes could not be read.
    enum class Pkcs12Error {
        None,
        Damaged,          // not a PKCS#12 structure (damaged bytes, another file type)
        WrongPassword,    // the integrity check fails with the password
        Unsupported,      // the password is right but the contents cannot be decrypted or read
        NoCertificate,    // readable, but there is no certificate inside
    };

    Credential() = default;
    ~Credential();
    Credential(Credential&& other) noexcept;
    Credential& operator=(Credential&& other) noexcept;
    Credential(const Credential&) = delete;
    Credential& operator=(const Credential&) = delete;

    // Reads PKCS#12 (DER) bytes. On failure the result is empty and error tells why.
    // An empty password is tried both as "no password" and as "".
    static Credential fromPkcs12(const QByteArray& der, const QByteArray& password, Pkcs12Error& error);
    // A public certificate alone (DER bytes), without a key.
    static Credential fromCertificateDer(const QByteArray& der);
    // A certificate and a key held elsewhere (a token key whose operations run on the token):
    // takes a new reference to the certificate and the given reference to the key (may be null).
    static Credential fromCertificateAndKey(X509* cert, EVP_PKEY* key);

    bool isNull() const { return m_cert == nullptr; }
    bool hasPrivateKey() const { return m_key != nullptr; }
    X509* certificate() const { return m_cert; }
    EVP_PKEY* privateKey() const { return m_key; }
    const std::vector<X509*>& chain() const { return m_chain; }
    QByteArray certificateDer() const;

    void reset();

private:
    X509* m_cert = nullptr;
    EVP_PKEY* m_key = nullptr;
    std::vector<X509*> m_chain;
};

}  // namespace dfe::openssl
