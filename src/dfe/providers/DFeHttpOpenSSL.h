#pragma once
// The two HTTP transports over the libcurl client:
//   TDFeHttpOpenSSL  the Synapse profile (default for certificate files): the
//                    certificate's PKCS#12 bytes and password as client
//                    certificate, user agent "Synapse OpenSSL Qz/1.0", Host
//                    without port, success for statuses 200 to 202;
//   TDFeHttpIndy     the SOAP-object profile: the certificate context of the
//                    certificate provider as client certificate, the proxy's
//                    credentials, the content type as given.
// Both fail with EQzDFeException "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: %s\r\n" + the error's text.
#include "dfe/http/HttpClient.h"
#include "dfe/ssl/SSLProviders.h"

#include <atomic>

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
    http::HttpRequest FHTTP;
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

    http::HttpRequest FIndyReqResp;
    QString FMimeType;
    int FHTTPResultCode = 0;
    std::atomic<bool> FAbortar{false};
};

// "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: %s" + "\r\n" + detail.
QString MensagemErroInterno(int erroInterno, int erroHTTP, const QString& url, const QString& detalhe);

}  // namespace dfe
