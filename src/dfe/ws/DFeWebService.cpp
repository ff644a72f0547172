/*
 * Carries out one SOAP call: it checks the address, service and action, wraps the message in an
 * envelope, saves it, transmits it and hands the answer to the derived class. The steps pass data
 * through public members, from DadosMsg to EnvelopeSoap to RetornoWS, so each relies on the ones
 * before it. Several base steps only raise an error, which makes them mandatory overrides. The
 * owner supplies the settings, the SSL layer, the transmission hooks, the log and the raising of
 * errors.
 */
#include "dfe/ws/DFeWebService.h"

#include "dfe/config/NomeArquivoSeguro.h"
#include "dfe/config/QzDFe.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

namespace dfe {

// SoapVersion serves as the namespace prefix of the envelope's tags, so it must match the "xmlns:"
// name declared in SoapEnvelopeAtributtes; change both together. The owner is held by reference
// and must outlive this object.
TDFeWebService::TDFeWebService(TQzDFe& AOwner)
    : SoapVersion(QStringLiteral("soap12")),
      SoapEnvelopeAtributtes(QStringLiteral("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                                            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                                            "xmlns:soap12=\"http://www.w3.org/2003/05/soap-envelope\"")),
      HeaderElement(QStringLiteral("nfeCabecMsg")),
      BodyElement(QStringLiteral("nfeDadosMsg")),
      FPDFeOwner(AOwner)
{
    // Clear is virtual: a family's own Clear runs from its own constructor.
    TDFeWebService::Clear();
}

TDFeWebService::~TDFeWebService() = default;

TConfiguracoes& TDFeWebService::Configuracoes() const { return FPDFeOwner.Configuracoes(); }

// Empties only the message and the answer. File names, MimeType and the envelope settings carry
// over to the next call on the same object.
void TDFeWebService::Clear()
{
    DadosMsg.clear();
    RetornoWS.clear();
    RetWS.clear();
    Msg.clear();
}

// ---- the call ----

bool TDFeWebService::Executar()
{
    FazerLog(QStringLiteral("Inicio ") + ClassName(), false);
    PrepararChamada();

    bool resultado = false;
    try {
        DefinirDadosMsg();
        MontarEnvelopeSoap();
        GuardarArquivosEnvio();
        // Only sending and reading the answer are wrapped by MontarMsgErro; an error while
        // building or saving the request leaves with its own text.
        try {
            TransmitirEnvelope();
            resultado = TratarResposta();
            FazerLog(MontarMsgLog(), true);
            GuardarArquivosResposta();
        } catch (const std::exception& e) {
            // TratarResposta may already have returned true when logging or saving the answer
            // fails, so the result is reset. It is what the caller gets if GerarException returns
            // instead of raising.
            resultado = false;
            GerarException(MontarMsgErro(e), &e);
        }
    } catch (...) {
        // Closes the call on the failure path and then passes on the same exception. An override
        // that throws here would replace the original error.
        EncerrarChamada();
        throw;
    }
    EncerrarChamada();
    return resultado;
}

void TDFeWebService::PrepararChamada()
{
    Clear();
    DefinirURL();
    if (URL.isEmpty())
        GerarException(QStringLiteral("URL não definida para: ") + ClassName());
    DefinirServicoEAction();
    if (Servico.isEmpty())
        GerarException(QStringLiteral("Servico não definido para: ") + ClassName());
    if (SoapAction.isEmpty())
        GerarException(QStringLiteral("SoapAction não definido para: ") + ClassName());
    // "*" is how a family states that its action is meant to be empty. It must be cleared after
    // the check above, which would otherwise reject it.
    if (SoapAction == QLatin1String("*"))
        SoapAction.clear();
}

// ---- steps a family supplies ----

void TDFeWebService::DefinirServicoEAction()
{
    Servico.clear();
    SoapAction.clear();
    GerarException(QStringLiteral("DefinirServicoEAction não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirURL()
{
    GerarException(QStringLiteral("DefinirURL não implementado para: ") + ClassName());
}

void TDFeWebService::DefinirDadosMsg()
{
    DadosMsg.clear();
    GerarException(QStringLiteral("DefinirDadosMsg não implementado para: ") + ClassName());
}

bool TDFeWebService::TratarResposta()
{
    GerarException(QStringLiteral("TratarResposta não implementado para: ") + ClassName());
    // Reached only when GerarException returns without raising; the call then counts as failed.
    return false;
}

QString TDFeWebService::GerarVersaoDadosSoap()
{
    GerarException(QStringLiteral("GerarVersaoDadosSoap não implementado para: ") + ClassName());
    return QString();
}

// ---- envelope ----

QString TDFeWebService::MontarUFSoap()
{
    return QStringLiteral("<cUF>") + QString::number(Configuracoes().WebServices().UFCodigo()) +
           QStringLiteral("</cUF>");
}

QString TDFeWebService::MontarCabecalhoSoap() { return MontarUFSoap() + GerarVersaoDadosSoap(); }

void TDFeWebService::MontarEnvelopeSoap()
{
    QByteArray e = ('<' + SoapVersion + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes + u'>').toUtf8();
    // With an empty HeaderElement the header is left out and GerarVersaoDadosSoap is not called
    // from here, so a family without a header need not override it.
    if (!HeaderElement.isEmpty())
        e += ('<' + SoapVersion + QStringLiteral(":Header>") + '<' + HeaderElement + QStringLiteral(" xmlns=\"") +
              Servico + QStringLiteral("\">") + MontarCabecalhoSoap() + QStringLiteral("</") + HeaderElement +
              u'>' + QStringLiteral("</") + SoapVersion + QStringLiteral(":Header>"))
                 .toUtf8();
    e += ('<' + SoapVersion + QStringLiteral(":Body>") + '<' + BodyElement + QStringLiteral(" xmlns=\"") + Servico +
          QStringLiteral("\">"))
             .toUtf8();
    // Appended as bytes, neither escaped nor converted, so signed content stays exact. It must be
    // well-formed and carry no XML declaration, which is legal only at the start of a document.
    e += DadosMsg;
    e += (QStringLiteral("</") + BodyElement + u'>' + QStringLiteral("</") + SoapVersion +
          QStringLiteral(":Body>") + QStringLiteral("</") + SoapVersion + QStringLiteral(":Envelope>"))
             .toUtf8();
    EnvelopeSoap = e;
}

// ---- saving ----

QString TDFeWebService::MontarPrefixoArquivo()
{
    return plat::Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

void TDFeWebService::guardar(const QString& nomeBase, const QByteArray& documento, const QByteArray& soap)
{
    if (nomeBase.isEmpty())
        return;
    // Built once so that both files share the same prefix. The document and the envelope are saved
    // under separate settings, and the "-soap" suffix keeps them apart.
    const QString nome = NomeArquivoSeguro(MontarPrefixoArquivo()) + u'-' + NomeArquivoSeguro(nomeBase);
    if (Configuracoes().Geral().Salvar)
        FPDFeOwner.Gravar(nome + QStringLiteral(".xml"), documento);
    if (Configuracoes().WebServices().Salvar)
        FPDFeOwner.Gravar(nome + QStringLiteral("-soap.xml"), soap);
}

void TDFeWebService::GuardarArquivosEnvio() { guardar(ArqEnv, DadosMsg, EnvelopeSoap); }

void TDFeWebService::GuardarArquivosResposta() { guardar(ArqResp, RetWS, RetornoWS); }

// ---- sending ----

void TDFeWebService::TransmitirEnvelope()
{
    RetWS.clear();
    RetornoWS.clear();

    TDFeSSL& ssl = FPDFeOwner.SSL();
    TCertificadosConf& cert = Configuracoes().Certificados();
    // The expiry date is asked for only when a certificate is set by serial number, PFX data or
    // PFX file.
    const bool configurado = !cert.NumeroSerie().isEmpty() || !cert.DadosPFX().isEmpty() ||
                             !cert.ArquivoPFX().isEmpty();
    if (configurado && cert.VerificarValidade) {
        const TDateTime vencimento = ssl.CertDataVenc();
        if (vencimento < TDateTime::fromDateTime(plat::Clock::now()))
            throw EQzDFeException(QStringLiteral("Data de Validade do Certificado já expirou: ") +
                                      vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                  TCausaFalha::CertificadoCliente);
    }

    QByteArray envelope = EnvelopeSoap;
    // An empty MimeType counts as XML; "application/soap+xml" qualifies, "application/json" does
    // not. An envelope holding a signature goes out exactly as built. The declaration is added to
    // the local copy, so EnvelopeSoap stays without it.
    if ((MimeType.isEmpty() || MimeType.contains(QLatin1String("xml"), Qt::CaseInsensitive)) &&
        !ContemAssinatura(envelope))
        envelope = ComDeclaracaoUTF8(envelope);

    bool retentar;
    do {
        // Reset on every round, so the error hook has to ask for each retry anew; a leftover true
        // would repeat the call after a success. The answers are cleared too, so nothing from a
        // failed attempt remains.
        retentar = false;
        RetWS.clear();
        RetornoWS.clear();
        int httpResultCode = 0;
        int internalErrorCode = 0;
        try {
            if (FPDFeOwner.OnTransmit) {
                FPDFeOwner.OnTransmit(envelope, URL, SoapAction, MimeType, RetornoWS, httpResultCode,
                                      internalErrorCode);
                // A hook that replaces the SSL layer reports failure through this code; the HTTP
                // code alone raises nothing here.
                if (internalErrorCode != 0)
                    throw EQzDFeException(QStringLiteral("Erro ao Transmitir"));
            } else {
                // The destructor clears the flag however the block is left, by exception too, so
                // that it does not carry over to the next request on the shared SSL object.
                struct TRepetivel {
                    TDFeSSL& ssl;
                    ~TRepetivel() { ssl.PedidoRepetivel = false; }
                } repetivel{ssl};
                ssl.PedidoRepetivel = PodeRepetir();
                try {
                    RetornoWS = ssl.Enviar(envelope, URL, SoapAction, MimeType);
                } catch (...) {
                    // The codes are copied before rethrowing because the outer handler passes them
                    // to OnTransmitError.
                    httpResultCode = ssl.HTTPResultCode();
                    internalErrorCode = ssl.InternalErrorCode();
                    throw;
                }
                httpResultCode = ssl.HTTPResultCode();
                internalErrorCode = ssl.InternalErrorCode();
            }
        } catch (const std::exception&) {
            bool tratado = false;
            if (FPDFeOwner.OnTransmitError)
                FPDFeOwner.OnTransmitError(httpResultCode, internalErrorCode, URL, envelope, SoapAction, retentar,
                                           tratado);
            // Without a hook both flags stay false and the error goes on to Executar. With tratado
            // alone the loop ends normally, so TratarResposta must cope with an empty RetornoWS.
            if (!retentar && !tratado)
                throw;
            RetornoWS.clear();
        }
    } while (retentar);
}

// ---- log and errors ----

void TDFeWebService::FazerLog(const QString& AMsg, bool Exibir)
{
    if (AMsg.isEmpty())
        return;
    bool tratado = false;
    FPDFeOwner.FazerLog(AMsg, tratado);
    // The owner's log comes first and can suppress the message by setting tratado; otherwise it is
    // shown only if both the caller and the settings ask for it.
    if (!tratado && Exibir && Configuracoes().WebServices().Visualizar)
        plat::messages().information(AMsg);
}

void TDFeWebService::GerarException(const QString& AMsg, const std::exception* E)
{
    FPDFeOwner.GerarException(AMsg, E);
}

}  // namespace dfe
