#pragma once
// TDFeHttpWinHttp: the transport of the token road (settings httpWinHttp and httpWinINet) over
// the one libcurl client. The client certificate is the certificate provider's context (a token
// key signs the handshake on the token); the proxy, time-out and protocol settings come from the
// facade. Headers: Content-Type with its charset, Accept-Charset and SOAPAction; user agent
// "WinHTTP Qz/1.0" (WinINet: "Qz SOAP HTTP/1.0"). Failures raise EQzDFeException
// "Erro Interno: %d\r\nErro HTTP: %d\r\nURL: %s\r\n" + the step's text and "Erro: code - text"
// of the WinHTTP error table, then a line that says what really went wrong; a request that went
// out whole and got no answer raises EQzDFeEnvioIncerto.
#include "dfe/ssl/SSLProviders.h"
#include "platform/http/HttpCore.h"

#include <atomic>
#include <memory>

namespace dfe::openssl {
class Credential;
}

namespace dfe {

class TDFeHttpWinHttp : public TDFeSSLHttpClass {
public:
    // The WinINet profile (httpWinINet) or the WinHTTP one (httpWinHttp).
    TDFeHttpWinHttp(TDFeSSL& ADFeSSL, bool AWinINet);

    QString ClassName() const override { return QStringLiteral("TDFeHttpWinHttp"); }

    int HTTPResultCode() const override { return FHTTPResultCode; }
    int InternalErrorCode() const override { return FInternalErrorCode; }
    void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType) override;
    QByteArray Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType) override;
    void Abortar() override { FAbortar = true; }

    bool WinINet() const { return FWinINet; }

private:
    bool FWinINet = false;
    plat::http::Request FReq;
    std::shared_ptr<const openssl::Credential> FCredencial;
    int FHTTPResultCode = 0;
    int FInternalErrorCode = 0;
    std::atomic<bool> FAbortar{false};
};

}  // namespace dfe
