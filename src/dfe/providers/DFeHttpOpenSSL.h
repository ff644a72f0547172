#pragma once
// The two HTTP transports over the libcurl client:
//   TDFeHttpOpenSSL  the Synapse profile (default for certificate files): the
//                    certificate's PKCS#12 bytes and password as client
//                    certificate, user agent "Synapse OpenSSL Qz/1.0", Host
//                    without port, success for statuses 200 to 202;
//   TDFeHttpIndy     the SOAP-object profile: the certificate context of the
//                    certificate provider as client certificate, the proxy's
//                    credentials, the content type as given.
// Both fail with EQzDFeException "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: %s\r\n" + the error's text,
// followed by a line that says what really went wrong (which server, which
// certificate, the SOAP fault's text). A request that went out whole and got
// no answer fails with EQzDFeEnvioIncerto.
// The Host header carries the port when it is not 443.
#include "platform/http/HttpCore.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/SSLProviders.h"

#include <atomic>
#include <memory>

namespace dfe::openssl {
class Credential;
}

namespace dfe {

class TDFeHttpOpenSSL : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpOpenSSL(TDFeSSL& ADFeSSL);

    QString ClassName() const override { return QStringLiteral("TDFeHttpOpenSSL"); }

    int HTTPResultCode() const override { return FHTTPResultCode; }
    int InternalErrorCode() const override { return FInternalErrorCode; }
    void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType) override;
    QByteArray Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType) override;
    void Abortar() override { FAbortar = true; }

private:
    plat::http::Request FHTTP;
    // The certificate already read for signing, handed to the connection while a call runs.
    std::shared_ptr<const openssl::Credential> FCredencial;
    int FHTTPResultCode = 0;
    int FInternalErrorCode = 0;
    std::atomic<bool> FAbortar{false};
};

class TDFeHttpIndy : public TDFeSSLHttpClass {
public:
    explicit TDFeHttpIndy(TDFeSSL& ADFeSSL);

    QString ClassName() const override { return QStringLiteral("TDFeHttpIndy"); }

    // The HTTP status of the last answer.
    int HTTPResultCode() const override { return FHTTPResultCode; }
    void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType) override;
    QByteArray Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType) override;
    void Abortar() override { FAbortar = true; }

private:
    // Attaches the client certificate and sets the content type just before the post.
    void AntesDePostar();

    plat::http::Request FIndyReqResp;
    std::shared_ptr<const openssl::Credential> FCredencial;
    QString FMimeType;
    int FHTTPResultCode = 0;
    std::atomic<bool> FAbortar{false};
};

// "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: %s" + "\r\n" + detail.
QString MensagemErroInterno(int erroInterno, int erroHTTP, const QString& url, const QString& detalhe);

// The kind of failure of a request that did not succeed.
TCausaFalha CausaDoResultado(const plat::http::Result& r);

// What really went wrong in a failed request, one line: the core's
// description, plus the SOAP fault's text when the answer carries one.
QString CausaDaFalha(const plat::http::Result& r, const QString& url, int timeoutMs);

// The facade's answer limit and its setting, into a request.
void LimitarResposta(plat::http::Request& Pedido, const TDFeSSL& ssl);

// The text of a SOAP fault (faultstring, or Reason/Text in SOAP 1.2); empty
// when the bytes hold none.
QString TextoFalhaSoap(const QByteArray& corpo);

}  // namespace dfe
