#pragma once
// Settings of the eSocial component that the export engine reads from the
// eSocial parameters (module "EXCO", company "0"): the TLS choice, the
// libraries of A1 and A3 certificates, the destination state, the employer
// type, how an A3 token gets its PIN, and the proxy. Each setting has a
// default that applies when the stored value is empty or, for numbers, not an
// integer. The proxy password is stored protected and read back in clear only
// to hand it to the component.
#include "foundation/records/ExportRecords.h"

#include <QString>
#include <QVariant>

enum class TConfigCert {
    SSLType,
    A1SSLLib,
    A1CryptLib,
    A1HttpLib,
    A1XmlSignLib,
    A3SSLib,
    A3CryptLib,
    A3HttpLib,
    A3XMLSignLib,
    UFDestino,
    TipoEmpregado,
    A3PedirSenha,
    ProxyHost,
    ProxyPort,
    ProxyUser,
    ProxyPass
};

// The defaults, one per setting.
struct rConfigPadraoCert {
    int SSLType = 0;       // LT_all
    int A1SSLLib = 1;      // libOpenSSL
    int A1CryptLib = 1;    // cryOpenSSL
    int A1HttpLib = 3;     // httpOpenSSL
    int A1XmlSignLib = 1;  // xsXmlSec
    int A3SSLib = 5;       // libCustom
    int A3CryptLib = 3;    // cryWinCrypt
    int A3HttpLib = 2;     // httpWinHttp
    int A3XMLSignLib = 4;  // xsLibXml2
    QString UFDestino = QStringLiteral("SP");
    TEmpregador TipoEmpregado = tePessoaJuridica;
    QString A3PedirSenha = QStringLiteral("Cadastro");
    QString ProxyHost;
    QString ProxyPort;
    QString ProxyUser;
    QString ProxyPass;
};

class TConfiguracaoComponente {
public:
    explicit TConfiguracaoComponente(const rConfigPadraoCert& padrao = rConfigPadraoCert()) : FPadrao(padrao) {}

    // Parameter code of a setting ("00" to "15").
    static QString codigo(TConfigCert configCert);

    // The setting as stored, or its default: an int for the library and TLS
    // choices, a TEmpregador (as int) for TipoEmpregado, a text otherwise
    // (UFDestino, TipoEmpregado's label and A3PedirSenha trimmed and
    // upper-cased; the proxy values as stored, the password revealed).
    QVariant getConfigPadraoComponenteQzNoBanco(TConfigCert configCert) const;
    int inteiro(TConfigCert configCert) const { return getConfigPadraoComponenteQzNoBanco(configCert).toInt(); }
    QString texto(TConfigCert configCert) const { return getConfigPadraoComponenteQzNoBanco(configCert).toString(); }

    // A3PedirSenha is "PIN" (without regard to case): the token asks its PIN itself.
    bool getPedirSenhaA3() const;

    const rConfigPadraoCert& padrao() const { return FPadrao; }

private:
    rConfigPadraoCert FPadrao;
};
