#pragma once
// TDFeWinCrypt: the certificate provider of the token and smart-card road. It finds the
// certificate by serial number in the certificate store (plat::CertStore: the PKCS#11 tokens and
// the certificate folder) or reads it from PKCS#12 data, logs in to the token with the PIN (the
// facade's Senha) once per certificate and process, and signs with the key where it lives: a
// token key never leaves the token, so its PFX bytes cannot be had.
//
// TDFeCapicom: the same provider with the load rules of the CAPICOM road (by serial number or
// by file, never by PFX bytes).
#include "dfe/openssl/Credential.h"
#include "dfe/ssl/SSLProviders.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace plat {
class TokenKey;
}

namespace dfe {

class TDFeOpenSSLCertContext;

class TDFeWinCrypt : public TDFeSSLCryptClass {
public:
    explicit TDFeWinCrypt(TDFeSSL& ADFeSSL);
    ~TDFeWinCrypt() override;

    QString ClassName() const override { return QStringLiteral("TDFeWinCrypt"); }

    TDFeCertContext* CertContextWinApi() override;
    QByteArray CertPFXData() override;
    QByteArray CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina) override;
    void CarregarCertificado() override;
    void DescarregarCertificado() override;
    void LerCertificadosStore() override;
    std::shared_ptr<const openssl::Credential> Credencial() const override { return FCredencial; }

    // The PKCS#11 module of the tokens and the certificate folder: the value set here for the
    // process, else the installation's setting, else the p11-kit proxy and "Certificados" under
    // the base folder. Setting an empty value goes back to the installation's choice.
    static QString ModuloPKCS11();
    static void SetModuloPKCS11(const QString& path);
    static QString PastaCertificados();
    static void SetPastaCertificados(const QString& folder);

    // Asks the user for the PIN of a token certificate when none is stored (once per load);
    // answers nothing when the user gives up. The default shows a password dialog when the
    // program has a window system and answers nothing otherwise.
    using TPedirPIN = std::function<std::optional<QString>(const QString& certificado)>;
    static TPedirPIN SetPedirPIN(TPedirPIN pedir);  // returns the one it replaced

    // The serial numbers whose token PIN is set in this process, each followed by ",".
    static QString ListaPINs();

    // Text of a PKCS#11 login result (empty for a success); with levantarDesconhecidos false an
    // unknown code gives no text either.
    static QString MensagemLogin(unsigned long codigo, bool levantarDesconhecidos);

protected:
    bool EhToken() const { return FToken != nullptr; }

private:
    void ImportarPFX(const QByteArray& dados);
    void LerDadosCertificado();
    void DefinirPIN();

    std::shared_ptr<const openssl::Credential> FCredencial;
    std::unique_ptr<plat::TokenKey> FToken;
    std::unique_ptr<TDFeOpenSSLCertContext> FpCertContext;
    QByteArray FpPFXData;
    QString FArquivoPfxLoja;  // PKCS#12 beside a folder certificate
};

class TDFeCapicom : public TDFeWinCrypt {
public:
    using TDFeWinCrypt::TDFeWinCrypt;
    QString ClassName() const override { return QStringLiteral("TDFeCapicom"); }
    void CarregarCertificado() override;
};

}  // namespace dfe
