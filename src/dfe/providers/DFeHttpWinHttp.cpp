/*
 * Sends a SOAP post through the shared HTTP client while reporting failures in the wording of
 * WinHTTP or WinINet. Enviar has ConfigurarHTTP build the request, performs it, and returns the
 * body for statuses 200 to 202. For other outcomes it joins a step text, the error table's text
 * and the cause from the helpers shared with the OpenSSL transport, then raises. FCredencial holds
 * the certificate and key while the request refers to them and is released after the call.
 */
#include "dfe/providers/DFeHttpWinHttp.h"

#include "dfe/http/ErrorTable.h"
#include "dfe/openssl/Credential.h"
#include "dfe/openssl/OpenSSLRuntime.h"
#include "dfe/providers/DFeHttpOpenSSL.h"
#include "dfe/providers/DFeOpenSSL.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"

namespace dfe {

namespace {

using plat::http::Failure;

// The WinHTTP step at which each failure shows.
struct Passo {
    Failure failure;
    const char* texto;
};
// Each failure appears once. The texts are prefixes: the error's own text is appended directly, so
// the trailing "Erro:" or line break is part of the layout.
const Passo kPassos[] = {
    {Failure::ResolveHost, "Falha ao conectar no Host. Erro:"},
    {Failure::Connect, "Falha ao conectar no Host. Erro:"},
    {Failure::TlsHandshake, "Falha no Envio da Requisição.\r\n"},
    {Failure::UntrustedServer, "Falha no Envio da Requisição.\r\n"},
    {Failure::ServerCertificate, "Falha no Envio da Requisição.\r\n"},
    {Failure::ClientCertificate, "Falha ajustando WINHTTP_OPTION_CLIENT_CERT_CONTEXT. Erro:"},
    {Failure::ClientRefused, "Falha no Envio da Requisição.\r\n"},
    {Failure::Timeout, "Falha Recebendo Dados. Erro:"},
    {Failure::ConnectionReset, "Falha Recebendo Dados. Erro:"},
    {Failure::TooLarge, "Falha Lendo dados. Erro:"},
    {Failure::Aborted, "Conexão foi abortada"},
};

QString passoDe(Failure f)
{
    for (const Passo& p : kPassos)
        if (p.failure == f) return QString::fromUtf8(p.texto);
    // Reached by failures without a row, for example ProxyRefused, which is then reported as a
    // sending error.
    return QStringLiteral("Falha no Envio da Requisição.\r\n");
}

}  // namespace

// The flag changes the user agent and the error wording only; connection, certificate and proxy
// handling are the same for both profiles.
TDFeHttpWinHttp::TDFeHttpWinHttp(TDFeSSL& ADFeSSL, bool AWinINet) : TDFeSSLHttpClass(ADFeSSL), FWinINet(AWinINet)
{
}

// Can raise before any connection is made, since asking for the certificate context may load the
// certificate. Enviar catches that and adds the usual heading.
void TDFeHttpWinHttp::ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType)
{
    FReq = plat::http::Request();
    FCredencial.reset();
    if (FpDFeSSL.UseCertificateHTTP) {
        // A null context, a context of another class and a credential without a private key all
        // end in the same error, because none of them can sign the handshake.
        auto* contexto = dynamic_cast<TDFeOpenSSLCertContext*>(FpDFeSSL.CertContextWinApi());
        if (!contexto || !contexto->Credencial() || !contexto->Credencial()->hasPrivateKey()) {
            const QString passo = FWinINet ? QStringLiteral("Erro: Problema ao inserir o certificado")
                                           : QStringLiteral("Falha ajustando WINHTTP_OPTION_CLIENT_CERT_CONTEXT. Erro:");
            throw EQzDFeException(passo + http::winHttpErrorText(12185));
        }
        FCredencial = contexto->Credencial();
        FReq.clientCertificate = FCredencial->certificate();
        FReq.clientKey = FCredencial->privateKey();
        FReq.clientChain = FCredencial->chain();
    }
    const FaixaTLS faixa = FaixaTLSDe(FpDFeSSL.SSLType);
    FReq.tlsMinVersion = faixa.versaoMinima;
    FReq.tlsMaxVersion = faixa.versaoMaxima;
    // Without a host the request keeps its default proxy settings. Port "0" counts as not given
    // and becomes empty, while "8080" passes as it is.
    if (!FpDFeSSL.ProxyHost.isEmpty())
        FReq.proxy = plat::http::Proxy{FpDFeSSL.ProxyHost, FpDFeSSL.ProxyPort == QStringLiteral("0") ? QString() : FpDFeSSL.ProxyPort,
                                       FpDFeSSL.ProxyUser.trimmed(), FpDFeSSL.ProxyPass.trimmed()};
    // Zero or a negative value keeps the time-out a new Request starts with.
    if (FpDFeSSL.TimeOut > 0) FReq.timeoutMs = FpDFeSSL.TimeOut;
    // With this value "text/xml" becomes "text/xml; charset=utf-8", while a type that already has
    // "Charset=" in any letter case stays as given. The body is not converted, so the caller must
    // supply bytes in the charset announced.
    const QString charsets = QStringLiteral("utf-8");
    // The facade's default type already names its charset: it is not named twice.
    FReq.contentType = (AMimeType.contains(QStringLiteral("charset="), Qt::CaseInsensitive)
                            ? AMimeType
                            : AMimeType + QStringLiteral("; charset=") + charsets)
                           .toUtf8();
    FReq.extraHeaders.append("Accept-Charset: " + charsets.toUtf8());
    FReq.soapAction = ASoapAction.toUtf8();
    FReq.userAgent = FWinINet ? QByteArrayLiteral("Qz SOAP HTTP/1.0") : QByteArrayLiteral("WinHTTP Qz/1.0");
    FReq.url = AURL;
    FReq.extraCaFile = plat::http::configuredCaFile();
    // Points at this object's atomic, which Abortar sets while perform is running.
    FReq.abortFlag = &FAbortar;
    LimitarResposta(FReq, FpDFeSSL);
}

QByteArray TDFeHttpWinHttp::Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                                   const QString& AMimeType)
{
    FHTTPResultCode = 0;
    FInternalErrorCode = 0;
    FAbortar = false;
    plat::http::Result r;
    try {
        ConfigurarHTTP(AURL, ASoapAction, AMimeType);
        FReq.body = ConteudoXML;
        openssl::ensureRuntime();
        r = plat::http::perform(FReq);
    } catch (const EQzDFeException& ex) {
        FCredencial.reset();
        // Both numbers are still 0 here unless set earlier in the call, so the heading shows that
        // no answer was involved. Exceptions of other types pass through unchanged.
        throw EQzDFeException(MensagemErroInterno(FInternalErrorCode, FHTTPResultCode, AURL, ex.Message()));
    }
    // Borrowed from the credential, hence emptied before it is released.
    FReq.clientCertificate = nullptr;
    FReq.clientKey = nullptr;
    FReq.clientChain.clear();
    FCredencial.reset();
    FHTTPResultCode = static_cast<int>(r.status);
    if (r.performed && r.status >= 200 && r.status <= 202) return r.body;

    QString detalhe;
    if (!r.performed) {
        const http::ErrorEntry& e = http::errorEntry(r.failure);
        // Set only when no answer came: a 500 answer leaves the internal code at 0 and shows its
        // status instead.
        FInternalErrorCode = e.winHttpCode;
        const QString erro = e.winHttpCode != 0 ? http::winHttpErrorText(e.winHttpCode) : r.curlText;
        // For a time-out the WinHTTP profile gives "Falha Recebendo Dados. Erro:" plus the table
        // text; the WinINet profile uses one fixed sentence for every failure.
        detalhe = FWinINet ? QStringLiteral("Erro: Requisição não enviada.\r\n") + erro : passoDe(r.failure) + erro;
    }
    detalhe += (detalhe.isEmpty() ? QString() : QStringLiteral("\r\n")) + CausaDaFalha(r, AURL, FReq.timeoutMs);
    const QString texto = MensagemErroInterno(FInternalErrorCode, FHTTPResultCode, AURL, detalhe);
    // Both conditions matter: a reset before the request went out is a plain failure, while one
    // after it leaves open whether the server processed the document.
    const bool incerto = !r.performed && r.requestSent && (r.failure == Failure::Timeout || r.failure == Failure::ConnectionReset);
    if (incerto) throw EQzDFeEnvioIncerto(texto, CausaDoResultado(r));
    throw EQzDFeException(texto, CausaDoResultado(r));
}

}  // namespace dfe
