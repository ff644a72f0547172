#pragma once
// The certificate store: the certificates of the PKCS#11 tokens (smart cards and USB tokens,
// loaded through libp11 from one module, by default the p11-kit proxy that reaches every token
// the system knows) and the certificate folder under the base folder, which holds public
// certificates (<SERIAL>.pem), each optionally with its PKCS#12 beside it (<SERIAL>.p12).
//
// Every certificate is named by one serial form, whatever holds it: upper-case hexadecimal of
// the serial number's value, without leading zero bytes (canonicalSerial).
//
// A token key never leaves the token: TokenKey logs in with the PIN and hands out an OpenSSL
// key whose operations run on the token.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace plat {

// Key type of a certificate: A3 when its key sits on a token, A1 when a PKCS#12 file holds it.
enum class TipoChave { Nenhuma, A1, A3 };

struct CertificadoLoja {
    QString numeroSerie;   // canonical serial
    QString subject;       // one-line X.500 form
    QString issuer;
    QDateTime validoAte;   // UTC
    QByteArray der;
    TipoChave tipo = TipoChave::Nenhuma;
    QString origem;        // token label, or the folder's certificate file
    QString arquivoPfx;    // folder certificates: the PKCS#12 beside it (empty when none)
};

// Canonical serial of a serial number in hexadecimal, whatever its case, separators (":" or
// spaces) or leading zero bytes; empty for text that is not hexadecimal.
QString canonicalSerial(const QString& hex);
// Canonical serial of a certificate.
QString canonicalSerial(const X509* cert);

// Result of a PKCS#11 login: the module's return code (0 = CKR_OK).
struct ResultadoLogin {
    unsigned long codigo = 0;
    bool ok() const { return codigo == 0; }
};

class CertStore {
public:
    // The p11-kit proxy module, the default of the module setting.
    static QString defaultModulePath();
    // The certificate folder under the base folder.
    static QString defaultFolder();

    CertStore(QString modulePath = defaultModulePath(), QString folder = defaultFolder());

    // Token certificates first (tokens in slot order, certificates in token order), then the
    // folder's certificates in name order. A token that cannot be read is left out.
    QList<CertificadoLoja> listar() const;
    // The first certificate whose canonical serial equals canonicalSerial(serial).
    std::optional<CertificadoLoja> localizar(const QString& serial) const;

    // Copies a PKCS#12 file into the folder as <SERIAL>.p12 with its certificate as <SERIAL>.pem
    // (owner-only rights). Throws std::runtime_error with a Portuguese text when the file cannot
    // be read, the password does not open it or it holds no certificate with its key.
    CertificadoLoja importarPkcs12(const QString& arquivo, const QByteArray& senha) const;

    QString modulePath() const { return m_module; }
    QString folder() const { return m_folder; }

private:
    QString m_module;
    QString m_folder;
};

// The key of one token certificate. The module stays loaded for the process; a login lasts
// until logout() (or until the token is removed), across TokenKey objects.
class TokenKey {
public:
    // Finds the token certificate of that serial; nullptr when no token holds it.
    static std::unique_ptr<TokenKey> abrir(const QString& modulePath, const QString& serial);
    ~TokenKey();

    bool loginRequired() const;
    // Whether the token is logged in for this process, whoever made the login (this program or
    // a library it loaded): the token's own state, not the memory of one context.
    bool loggedIn() const;
    // Logs the user in with the PIN (a wrong PIN is never retried here).
    ResultadoLogin login(const QByteArray& pin);
    void logout();
    // The certificate (owned by this object) and a new reference to the token's private key
    // (free it with EVP_PKEY_free); nullptr when the key cannot be had (not logged in).
    X509* certificado() const;
    EVP_PKEY* chavePrivada() const;
    QString rotuloToken() const;

private:
    struct Impl;
    explicit TokenKey(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

}  // namespace plat
