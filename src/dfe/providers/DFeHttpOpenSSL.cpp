/*
 * Turns one SOAP post into a plat::http::Request, runs it with plat::http::perform and gives back
 * the answer's body or raises an exception. Each Enviar clears its state, fills a new request
 * through ConfigurarHTTP, performs it, then takes the borrowed key pointers out of the request
 * before releasing FCredencial, which keeps them alive during the call. The free functions turn a
 * failed Result into a cause and a text; the WinHTTP transport uses several of them too. The two
 * classes differ mainly in where the client certificate comes from, which TLS setting applies and
 * which error table column is shown.
 */
#include "dfe/providers/DFeHttpOpenSSL.h"

#include "dfe/http/ErrorTable.h"
#include "dfe/openssl/Credential.h"
#include "dfe/openssl/OpenSSLRuntime.h"
#include "dfe/providers/DFeOpenSSL.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "platform/SecretMemory.h"

#include <QXmlStreamReader>

#include <openssl/crypto.h>

namespace dfe {

// The URL is substituted last and the detail is joined outside the template, so percent sequences
// in either, such as %20 in an address, are not taken for place markers.
QString MensagemErroInterno(int erroInterno, int erroHTTP, const QString& url, const QString& detalhe)
{
    return QStringLiteral("Erro Interno: %1\r\nErro HTTP: %2\r\nURL: %3").arg(erroInterno).arg(erroHTTP).arg(url) +
           QStringLiteral("\r\n") + detalhe;
}

// The first match wins. Malformed XML or a page that is not XML ends the loop through atEnd() and
// gives an empty text, not an exception.
QString TextoFalhaSoap(const QByteArray& corpo)
{
    // A pull reader without DTD processing: nothing is fetched or expanded.
    QXmlStreamReader leitor(corpo);
    // Text counts only after a Reason start tag has been seen; one that comes earlier is passed
    // over.
    bool naRazao = false;
    while (!leitor.atEnd()) {
        if (leitor.readNext() != QXmlStreamReader::StartElement)
            continue;
        // name() is the local name, so soap:Reason and env:Reason both match whatever prefix the
        // server uses.
        const auto nome = leitor.name();
        if (nome == QLatin1String("Reason"))
            naRazao = true;
        // Child elements are read as text because the default behaviour would stop with an error
        // at the first one. simplified() folds line breaks and runs of spaces, which keeps the
        // fault on one line.
        if (nome == QLatin1String("faultstring") || (naRazao && nome == QLatin1String("Text")))
            return leitor.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
    }
    return {};
}

TCausaFalha CausaDoResultado(const plat::http::Result& r)
{
    using plat::http::Failure;
    // An answer settles the cause whatever its status: a 500 gives RespostaComFalha and r.failure
    // is not looked at.
    if (r.performed)
        return TCausaFalha::RespostaComFalha;
    switch (r.failure) {
    case Failure::ResolveHost:
    case Failure::Connect:
    case Failure::ProxyRefused:
        return TCausaFalha::ServidorInacessivel;
    case Failure::Timeout:
        return TCausaFalha::TempoEsgotado;
    case Failure::ConnectionReset:
        return TCausaFalha::ConexaoInterrompida;
    case Failure::ClientCertificate:
    case Failure::ClientRefused:
        return TCausaFalha::CertificadoCliente;
    case Failure::UntrustedServer:
    case Failure::ServerCertificate:
        return TCausaFalha::ServidorNaoConfiavel;
    // TlsHandshake, TooLarge and Aborted, among others, end here.
    default:
        return TCausaFalha::Indefinida;
    }
}

QString CausaDaFalha(const plat::http::Result& r, const QString& url, int timeoutMs)
{
    QString causa = plat::http::describe(r, url, timeoutMs);
    // Only a request that was answered has its body searched for a fault.
    if (r.performed) {
        const QString falha = TextoFalhaSoap(r.body);
        if (!falha.isEmpty())
            causa += QStringLiteral(" Falha SOAP: ") + falha;
    }
    return causa;
}

namespace {

}  // namespace

// Has to run after the request object is replaced, since a new Request loses the limit set on the
// old one.
void LimitarResposta(plat::http::Request& Pedido, const TDFeSSL& ssl)
{
    Pedido.maxBodyBytes = static_cast<qsizetype>(ssl.TamanhoMaximoResposta);
    Pedido.maxBodySetting = ssl.ConfiguracaoTamanhoMaximoResposta;
}

namespace {

// Values are passed unchanged; the WinHTTP transport builds its own proxy because it trims the
// credentials and drops port "0".
plat::http::Proxy proxyDe(const TDFeSSL& ssl)
{
    return plat::http::Proxy{ssl.ProxyHost, ssl.ProxyPort, ssl.ProxyUser, ssl.ProxyPass};
}

// A request that went out whole and got no answer may have been received.
bool incerto(const plat::http::Result& r)
{
    // A time-out while still connecting has requestSent false and is an ordinary failure; the same
    // time-out after the request was sent is uncertain, because repeating the call could deliver
    // the document twice.
    return !r.performed && r.requestSent &&
           (r.failure == plat::http::Failure::Timeout || r.failure == plat::http::Failure::ConnectionReset);
}

// The exception type is what tells a caller that the outcome is unknown. Being noreturn, it lets
// both Enviar methods end without a return value.
[[noreturn]] void lancar(const plat::http::Result& r, const QString& texto)
{
    if (incerto(r))
        throw EQzDFeEnvioIncerto(texto, CausaDoResultado(r));
    throw EQzDFeException(texto, CausaDoResultado(r));
}

}  // namespace

// ---- TDFeHttpOpenSSL -------------------------------------------------------

TDFeHttpOpenSSL::TDFeHttpOpenSSL(TDFeSSL& ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}

// The old request goes before the old credential, so its pointers never outlast what they point
// to. Raises when the TLS choice is unsupported, before anything is sent.
void TDFeHttpOpenSSL::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    FHTTP = plat::http::Request();
    FCredencial.reset();
    if (FpDFeSSL.UseCertificateHTTP) {
        // The certificate and key the provider has already read (once per process) go as they
        // are; otherwise its file's bytes, read by the connection itself.
        FCredencial = FpDFeSSL.SSLCryptClass().Credencial();
        // A certificate without its key cannot authenticate a client, so that case takes the
        // PKCS#12 branch as well as the case of nothing loaded yet.
        if (FCredencial && FCredencial->hasPrivateKey()) {
            FHTTP.clientCertificate = FCredencial->certificate();
            FHTTP.clientKey = FCredencial->privateKey();
            FHTTP.clientChain = FCredencial->chain();
        } else {
            FCredencial.reset();
            FHTTP.pkcs12 = FpDFeSSL.SSLCryptClass().CertPFXData();
            FHTTP.pkcs12Password = plat::secretUtf8(FpDFeSSL.Senha());
        }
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
    FHTTP.soapAction = ASoapAction.toUtf8();
    FHTTP.url = AURL;
    FHTTP.extraCaFile = plat::http::configuredCaFile();
    // The request keeps the address of this member, so Abortar can be called from another thread
    // while perform is running.
    FHTTP.abortFlag = &FAbortar;
    FHTTP.repeatable = FpDFeSSL.PedidoRepetivel;
    LimitarResposta(FHTTP, FpDFeSSL);
}

QByteArray TDFeHttpOpenSSL::Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                   const QString& AMimeType)
{
    FHTTPResultCode = 0;
    FInternalErrorCode = 0;
    // Cleared here so that an abort of an earlier call does not stop this one; an Abortar made
    // before this point has no effect.
    FAbortar = false;
    ConfigurarHTTP(AURL, ASoapAction, AMimeType);
    FHTTP.body = ConteudoXML;
    openssl::ensureRuntime();
    const plat::http::Result r = plat::http::perform(FHTTP);
    // Overwritten before clear(), which alone would release the buffer without changing its bytes.
    FHTTP.pkcs12Password.fill('\0');
    FHTTP.pkcs12Password.clear();
    // These point into the credential, so they are emptied before FCredencial gives up its share.
    FHTTP.clientCertificate = nullptr;
    FHTTP.clientKey = nullptr;
    FHTTP.clientChain.clear();
    FCredencial.reset();
    FHTTPResultCode = static_cast<int>(r.status);
    const http::ErrorEntry& e = http::errorEntry(r.failure);
    // An answered request reports 0, even for status 500. Otherwise the table's socket code is
    // used, and curl's own code when the table holds 0.
    FInternalErrorCode = r.performed ? 0 : (e.socketCode != 0 ? e.socketCode : r.curlCode);
    // 204 and redirects count as failures, since only 200, 201 and 202 pass.
    if (r.performed && r.status >= 200 && r.status <= 202) return r.body;

    QString detalhe;
    if (!r.performed) detalhe = e.text[0] ? QString::fromUtf8(e.text) : r.curlText;
    // The line break goes in only when table text precedes it; an answered request has none and
    // starts directly with the cause.
    detalhe += (detalhe.isEmpty() ? QString() : QStringLiteral("\r\n")) + CausaDaFalha(r, AURL, FHTTP.timeoutMs);
    lancar(r, MensagemErroInterno(FInternalErrorCode, FHTTPResultCode, AURL, detalhe));
}

// ---- TDFeHttpIndy ----------------------------------------------------------

TDFeHttpIndy::TDFeHttpIndy(TDFeSSL& ADFeSSL) : TDFeSSLHttpClass(ADFeSSL) {}

// Leaves the request incomplete: the content type waits in FMimeType and the certificate is
// attached by AntesDePostar.
void TDFeHttpIndy::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    FIndyReqResp = plat::http::Request();
    FCredencial.reset();
    if (!FpDFeSSL.ProxyHost.isEmpty()) FIndyReqResp.proxy = proxyDe(FpDFeSSL);
    FIndyReqResp.timeoutMs = FpDFeSSL.TimeOut;
    FMimeType = AMimeType;
    FIndyReqResp.soapAction = ASoapAction.toUtf8();
    FIndyReqResp.url = AURL;
    // The facade's SSLType is not consulted in this profile; the full range is offered.
    const FaixaTLS faixa = FaixaTLSDe(LT_all);
    FIndyReqResp.tlsMinVersion = faixa.versaoMinima;
    FIndyReqResp.tlsMaxVersion = faixa.versaoMaxima;
    FIndyReqResp.extraCaFile = plat::http::configuredCaFile();
    FIndyReqResp.abortFlag = &FAbortar;
    FIndyReqResp.repeatable = FpDFeSSL.PedidoRepetivel;
    LimitarResposta(FIndyReqResp, FpDFeSSL);
}

// Must follow ConfigurarHTTP, which would discard what is set here.
void TDFeHttpIndy::AntesDePostar()
{
    if (FpDFeSSL.UseCertificateHTTP) {
        // The cast gives null both for no context and for one of another provider, so these cases
        // raise the same error as a missing private key.
        auto* contexto = dynamic_cast<TDFeOpenSSLCertContext*>(FpDFeSSL.CertContextWinApi());
        if (!contexto || !contexto->Credencial() || !contexto->Credencial()->hasPrivateKey())
            throw EQzDFeException(QStringLiteral("Erro ao ajustar INTERNET_OPTION_CLIENT_CERT_CONTEXT: ") +
                                  QString::number(12186));
        FCredencial = contexto->Credencial();
        FIndyReqResp.clientCertificate = FCredencial->certificate();
        FIndyReqResp.clientKey = FCredencial->privateKey();
        FIndyReqResp.clientChain = FCredencial->chain();
    }
    FIndyReqResp.contentType = FMimeType.toUtf8();
}

QByteArray TDFeHttpIndy::Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                const QString& AMimeType)
{
    FHTTPResultCode = 0;
    FAbortar = false;
    plat::http::Result r;
    try {
        ConfigurarHTTP(AURL, ASoapAction, AMimeType);
        AntesDePostar();
        FIndyReqResp.body = ConteudoXML;
        openssl::ensureRuntime();
        r = plat::http::perform(FIndyReqResp);
        FHTTPResultCode = static_cast<int>(r.status);
    } catch (const std::exception& ex) {
        FCredencial.reset();
        // Errors from configuration and certificate loading get the same heading as network
        // errors; as no status was received yet, they show HTTP 0.
        throw EQzDFeException(MensagemErroInterno(InternalErrorCode(), FHTTPResultCode, AURL, MensagemDaExcecao(ex)));
    }
    FIndyReqResp.clientCertificate = nullptr;
    FIndyReqResp.clientKey = nullptr;
    FIndyReqResp.clientChain.clear();
    FCredencial.reset();
    if (r.performed && r.status >= 200 && r.status <= 202) return r.body;
    QString detalhe;
    if (!r.performed) {
        const http::ErrorEntry& e = http::errorEntry(r.failure);
        // A zero WinHTTP code means the table has no text for this failure, so curl's text stands
        // in.
        detalhe = e.winHttpCode != 0 ? http::winHttpErrorText(e.winHttpCode) : r.curlText;
    }
    detalhe += (detalhe.isEmpty() ? QString() : QStringLiteral("\r\n")) + CausaDaFalha(r, AURL, FIndyReqResp.timeoutMs);
    lancar(r, MensagemErroInterno(InternalErrorCode(), FHTTPResultCode, AURL, detalhe));
}

}  // namespace dfe
