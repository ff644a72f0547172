#include "dfe/providers/DFeHttpOpenSSL.h"

#include "dfe/http/ErrorTable.h"
#include "dfe/providers/DFeOpenSSL.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"

#include <openssl/crypto.h>

namespace dfe {

QString MensagemErroInterno(int erroInterno, int erroHTTP, const QString& url, const QString& detalhe)
{
    return QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3").arg(erroInterno).arg(erroHTTP).arg(url) +
           QStringLiteral("\r\n") + detalhe;
}

namespace {

http::Proxy proxyDe(const TDFeSSL& ssl)
{
    return http::Proxy{ssl.ProxyHost, ssl.ProxyPort, ssl.ProxyUser, ssl.ProxyPass};
}

}  // namespace

// ---- TDFeHttpOpenSSL -------------------------------------------------------

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL& ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}

void TDFeHttpOpenSSL::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    FHTTP = http::HttpRequest();
    if (FpDFeSSL.UseCertificateHTTP) {
        FHTTP.pkcs12 = FpDFeSSL.SSLCryptClass().CertPFXData();
        FHTTP.pkcs12Password = FpDFeSSL.Senha().toUtf8();
    }
    const FaixaTLS faixa = FaixaTLSDe(FpDFeSSL.SSLType);
    if (!faixa.suportado)
        throw EQzDFeException(QStringLiteral("%1, não suporta %2")
                                  .arg(QString::fromLatin1(OpenSSL_version(OPENSSL_VERSION)), NomeDe(FpDFeSSL.SSLType)));
    FHTTP.tlsMinVersion = faixa.versaoMinima;
    FHTTP.tlsMaxVersion = faixa.versaoMaxima;
    FHTTP.timeoutMs = FpDFeSSL.TimeOut;
    FHTTP.proxy = proxyDe(FpDFeSSL);
    FHTTP.contentType = AMimeType.toUtf8();
    FHTTP.userAgent = QByteArrayLiteral("Synapse OpenSSL Qz/1.0");
    FHTTP.hostWithoutPort = true;
    FHTTP.soapAction = ASoapAction.toUtf8();
    FHTTP.url = AURL;
    FHTTP.extraCaFile = http::configuredCaFile();
    FHTTP.abortFlag = &FAbortar;
}

QByteArray TDFeHttpOpenSSL::Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                   const QString& AMimeType)
{
    FHTTPResultCode = 0;
    FInternalErrorCode = 0;
    FAbortar = false;
    ConfigurarHTTP(AURL, ASoapAction, AMimeType);
    FHTTP.body = ConteudoXML;
    const http::HttpResult r = http::httpPost(FHTTP);
    FHTTP.pkcs12Password.fill('\0');
    FHTTP.pkcs12Password.clear();
    FHTTPResultCode = static_cast<int>(r.status);
    const http::ErrorEntry& e = http::errorEntry(r.failure);
    FInternalErrorCode = r.performed ? 0 : (e.socketCode != 0 ? e.socketCode : r.curlCode);
    if (r.performed && r.status >= 200 && r.status <= 202) return r.body;

    QString detalhe;
    if (!r.performed) detalhe = e.text[0] ? QString::fromUtf8(e.text) : r.curlText;
    throw EQzDFeException(MensagemErroInterno(FInternalErrorCode, FHTTPResultCode, AURL, detalhe));
}

// ---- TDFeHttpIndy ----------------------------------------------------------

TDFeHttpIndy::TDFeHttpIndy(TDFeSSL& ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}

void TDFeHttpIndy::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    FIndyReqResp = http::HttpRequest();
    if (!FpDFeSSL.ProxyHost.isEmpty()) FIndyReqResp.proxy = proxyDe(FpDFeSSL);
    FIndyReqResp.timeoutMs = FpDFeSSL.TimeOut;
    FMimeType = AMimeType;
    FIndyReqResp.soapAction = ASoapAction.toUtf8();
    FIndyReqResp.url = AURL;
    const FaixaTLS faixa = FaixaTLSDe(LT_all);
    FIndyReqResp.tlsMinVersion = faixa.versaoMinima;
    FIndyReqResp.tlsMaxVersion = faixa.versaoMaxima;
    FIndyReqResp.extraCaFile = http::configuredCaFile();
    FIndyReqResp.abortFlag = &FAbortar;
}

void TDFeHttpIndy::AntesDePostar()
{
    if (FpDFeSSL.UseCertificateHTTP) {
        auto* contexto = dynamic_cast<TDFeOpenSSLCertContext*>(FpDFeSSL.CertContextWinApi());
        if (!contexto || !contexto->Credencial() || !contexto->Credencial()->hasPrivateKey())
            throw EQzDFeException(QStringLiteral("Erro ao ajustar INTERNET_OPTION_CLIENT_CERT_CONTEXT: ") +
                                  QString::number(12186));
        FIndyReqResp.credential = contexto->Credencial();
    }
    FIndyReqResp.contentType = FMimeType.toUtf8();
}

QByteArray TDFeHttpIndy::Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                const QString& AMimeType)
{
    FHTTPResultCode = 0;
    FAbortar = false;
    try {
        ConfigurarHTTP(AURL, ASoapAction, AMimeType);
        AntesDePostar();
        FIndyReqResp.body = ConteudoXML;
        const http::HttpResult r = http::httpPost(FIndyReqResp);
        FIndyReqResp.credential.reset();
        FHTTPResultCode = static_cast<int>(r.status);
        if (r.performed && r.status >= 200 && r.status <= 202) return r.body;
        if (r.performed) throw EQzDFeException(QString());
        const http::ErrorEntry& e = http::errorEntry(r.failure);
        throw EQzDFeException(e.winHttpCode != 0 ? http::winHttpErrorText(e.winHttpCode) : r.curlText);
    } catch (const std::exception& ex) {
        FIndyReqResp.credential.reset();
        throw EQzDFeException(MensagemErroInterno(InternalErrorCode(), FHTTPResultCode, AURL, MensagemDaExcecao(ex)));
    }
}

}  // namespace dfe
