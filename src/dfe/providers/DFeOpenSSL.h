#pragma once
// TDFeOpenSSL: the certificate and cryptography provider that reads a
// PKCS#12 file (or its bytes) with OpenSSL, fills the certificate data,
// computes digests and RSA signatures, and hands the loaded certificate and
// key to the transports as its certificate context.
#include "dfe/openssl/Credential.h"
#include "dfe/ssl/SSLProviders.h"

#include <memory>

namespace dfe {

// The certificate context of a certificate loaded with OpenSSL: the
// certificate, its private key and chain, ready for a TLS client.
class TDFeOpenSSLCertContext : public TDFeCertContext {
public:
    explicit TDFeOpenSSLCertContext(std::shared_ptr<const openssl::Credential> credential)
        : m_credential(std::move(credential)) {}
    const std::shared_ptr<const openssl::Credential>& Credencial() const { return m_credential; }

private:
    std::shared_ptr<const openssl::Credential> m_credential;
};

class TDFeOpenSSL : public TDFeSSLCryptClass {
public:
    explicit TDFeOpenSSL(TDFeSSL& ADFeSSL);
    ~TDFeOpenSSL() override;

    QString ClassName() const override { return QStringLiteral("TDFeOpenSSL"); }

    TDFeCertContext* CertContextWinApi() override;
    QByteArray CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    std::shared_ptr<const openssl::Credential> Credencial() const override { return FCert; }

    // The loaded certificate (nullptr when none).
    X509* Certificado() const { return FCert ? FCert->certificate() : nullptr; }

    // Fills certificate data (cleared first) from a certificate: serial, thumbprint, names, CNPJ
    // (or CPF) and end of validity.
    static void PreencherDados(TDadosCertificado& d, X509* cert);

    // OpenSSL's name of a digest choice ("sha256", ...).
    static QString NomeDigest(TSSLDgst Digest);

private:
    void LerDadosCertificado();

    // Certificate and private key, shared with the process's cache of read certificates.
    std::shared_ptr<const openssl::Credential> FCert;
    std::unique_ptr<TDFeOpenSSLCertContext> FCertContextWinApi;
};

}  // namespace dfe
