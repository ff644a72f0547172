/*
 * Sends lots of events and consults their processing over SOAP, and cuts the answer's payload out
 * of its envelope. TWebServices starts a call through Executar of the framework base, which works
 * through the overridden steps: service and action, message in DadosMsg, envelope around it, and
 * treatment of the answer in RetornoWS. The message must be built before the envelope, since
 * MontarEnvelope copies DadosMsg. On the way back ExtrairResultadoSoap yields a document that can
 * be parsed on its own, kept in RetWS and read into the service's result object. Failures to
 * validate or extract are raised as exceptions.
 */
#include "esocial/service/ws/WebServiceseSocial.h"

#include "esocial/events/Codigos.h"
#include "esocial/service/NameSpaceseSocial.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/retorno/DocumentoResposta.h"

#include "dfe/config/NomeArquivoSeguro.h"
#include "dfe/ssl/DFeException.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <libxml/tree.h>

namespace esocial {

namespace {

// Escapes text for use between tags; quotes are left alone, so it does not suit attribute values.
// The ampersand goes first, or the & of a fresh "&lt;" would be escaped again. "a<b&c" becomes
// "a&lt;b&amp;c".
QString escaparXml(const QString& s)
{
    QString r = s;
    r.replace(u'&', QStringLiteral("&amp;"));
    r.replace(u'<', QStringLiteral("&lt;"));
    r.replace(u'>', QStringLiteral("&gt;"));
    return r;
}

// Prefixes (empty: the default namespace) that the subtree under no uses
// without declaring them itself: their declarations sit on an ancestor.
void prefixosUsados(const xmlNode* no, QSet<QByteArray>& usados, QSet<QByteArray>& declarados)
{
    // The default namespace is recorded as an empty key, the same form the caller later turns into
    // a plain xmlns.
    const auto prefixo = [](const xmlNs* ns) {
        return ns && ns->prefix ? QByteArray(reinterpret_cast<const char*>(ns->prefix)) : QByteArray();
    };
    // Walks no and its following siblings, then recurses into children. Both sets only grow; the
    // caller starts them empty and subtracts one from the other.
    for (const xmlNode* n = no; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        for (const xmlNs* d = n->nsDef; d; d = d->next)
            declarados.insert(prefixo(d));
        if (n->ns)
            usados.insert(prefixo(n->ns));
        // An attribute without a prefix has no namespace, so it must not count as a use of the
        // default one.
        for (const xmlAttr* a = n->properties; a; a = a->next)
            if (a->ns)
                usados.insert(prefixo(a->ns));
        prefixosUsados(n->children, usados, declarados);
    }
}

// The content of the ...Result element as received, its first element given
// the declarations of the namespaces it takes from the element's ancestors,
// so that the content is a document on its own.
QByteArray comDeclaracoesHerdadas(const QByteArray& conteudo, xmlNodePtr resultado)
{
    QSet<QByteArray> usados;
    QSet<QByteArray> declarados;
    prefixosUsados(resultado->children, usados, declarados);
    // QSet has no fixed order; sorting makes the same answer always give the same bytes.
    QList<QByteArray> ordem(usados.begin(), usados.end());
    std::sort(ordem.begin(), ordem.end());
    QByteArray declaracoes;
    for (const QByteArray& p : ordem) {
        // The xml prefix is bound by the XML standard itself and needs no declaration.
        if (declarados.contains(p) || p == "xml")
            continue;
        // The search starts at the result element and climbs, so the nearest declaration wins, as
        // it did in the envelope.
        const xmlNs* ns = xmlSearchNs(resultado->doc, resultado,
                                      p.isEmpty() ? nullptr : reinterpret_cast<const xmlChar*>(p.constData()));
        if (!ns || !ns->href)
            continue;
        QByteArray href(reinterpret_cast<const char*>(ns->href));
        // The address goes back inside a double-quoted attribute, so these characters are escaped
        // again, the ampersand first.
        href.replace('&', "&amp;").replace('"', "&quot;").replace('<', "&lt;");
        declaracoes += (p.isEmpty() ? QByteArray(" xmlns") : " xmlns:" + p) + "=\"" + href + '"';
    }
    if (declaracoes.isEmpty())
        return conteudo;
    // After the name of the first start tag (not a declaration, comment or instruction).
    for (qsizetype i = conteudo.indexOf('<'); i >= 0; i = conteudo.indexOf('<', i + 1)) {
        const char seguinte = i + 1 < conteudo.size() ? conteudo.at(i + 1) : '\0';
        if (seguinte == '?' || seguinte == '!' || seguinte == '/')
            continue;
        // The name ends at white space, a slash or a closing bracket. With p bound to urn:x on the
        // envelope, "<p:a/>" becomes "<p:a xmlns:p="urn:x"/>"; existing attributes stay after the
        // insertion.
        qsizetype fimNome = i + 1;
        while (fimNome < conteudo.size() && !QByteArrayView(" \t\r\n/>").contains(conteudo.at(fimNome)))
            ++fimNome;
        QByteArray r = conteudo;
        r.insert(fimNome, declaracoes);
        return r;
    }
    return conteudo;
}

}  // namespace

bool ProtocoloValido(const QString& Protocolo)
{
    // Compiled once and anchored at both ends, so surrounding spaces fail the match and callers
    // trim first. Accepted lengths are 23 characters, or 30 with the six-digit group and its dot.
    static const QRegularExpression formato(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9]\\.[0-9]\\.([0-9]{6}\\.)?[0-9]{19}")));
    return formato.match(Protocolo).hasMatch();
}

QByteArray ExtrairResultadoSoap(const QByteArray& RespostaSoap, const QString& NomeResultado)
{
    using namespace resposta;
    const TDocumentoResposta doc(RespostaSoap);
    if (!doc.Valido())
        throw dfe::EQzDFeException(QStringLiteral("A resposta do serviço não é um documento XML válido."));
    // A root other than Envelope leaves corpo null, so Descendente has to accept a null start; the
    // answer then ends in the missing-element error.
    xmlNodePtr corpo = NomeIgual(doc.Raiz(), QStringLiteral("Envelope")) ? Filho(doc.Raiz(), QStringLiteral("Body"))
                                                                          : nullptr;
    xmlNodePtr resultado = Descendente(corpo, NomeResultado);
    if (!resultado) {
        QString msg = QStringLiteral("A resposta do serviço não contém o elemento ") + NomeResultado + u'.';
        // A fault is looked for only once the result is known to be missing, and it adds to the
        // message without replacing it.
        if (xmlNodePtr falha = Descendente(corpo, QStringLiteral("Fault"))) {
            const QString texto = TCampos(falha).Str(QStringLiteral("faultstring"));
            if (!texto.isEmpty())
                msg += QStringLiteral(" Falha SOAP: ") + texto;
        }
        throw dfe::EQzDFeException(msg);
    }
    // The raw bytes are taken instead of a reserialised tree, so the content keeps its received
    // form apart from added namespace declarations.
    return comDeclaracoesHerdadas(doc.ConteudoBruto(resultado), resultado);
}

// ---- TeSocialWebService ----

TeSocialWebService::TeSocialWebService(TQzeSocial& AOwner) : dfe::TDFeWebService(AOwner), FQzeSocial(AOwner)
{
    // Used as the namespace prefix of the envelope tags. MontarEnvelope declares xmlns:soap
    // literally, so another value here would leave those tags unbound.
    SoapVersion = QStringLiteral("soap");
    HeaderElement = QStringLiteral("Header");
    BodyElement = QStringLiteral("Body");
    // Content type with its charset: the envelopes are UTF-8.
    MimeType = QStringLiteral("text/xml; charset=utf-8");
    Status = stIdle;
}

TConfiguracoeseSocial& TeSocialWebService::ConfiguracoeseSocial() const { return FQzeSocial.Configuracoes(); }

void TeSocialWebService::Clear()
{
    dfe::TDFeWebService::Clear();
    Status = stIdle;
    // Set again on every Clear, after the base class has reset its own state.
    FQzeSocial.SSL().UseCertificateHTTP = true;
}

void TeSocialWebService::PrepararChamada()
{
    dfe::TDFeWebService::PrepararChamada();
    FQzeSocial.SetStatus(Status);
}

void TeSocialWebService::EncerrarChamada() { FQzeSocial.SetStatus(stIdle); }

void TeSocialWebService::DefinirURL()
{
    double versao = 0;
    FQzeSocial.LerServicoDeParams(Layout, versao, URL);
    // Two decimals are always written: 1.5 becomes "1.50".
    VersaoServico = QString::number(versao, 'f', 2);
}

// Gives soap:Envelope, soap:Body, v1:Operacao and v1:Parametro, nested in that order around the
// message. The v1 prefix is bound to the service's namespace.
void TeSocialWebService::MontarEnvelope(const QString& NameSpaceServico, const QString& Operacao,
                                        const QString& Parametro)
{
    SoapEnvelopeAtributtes =
        QStringLiteral(" xmlns:soap=\"") + ns::SoapEnvelope() + QStringLiteral("\"  xmlns:v1=\"") + NameSpaceServico + u'"';
    QByteArray e = ('<' + SoapVersion + QStringLiteral(":Envelope ") + SoapEnvelopeAtributtes + u'>').toUtf8();
    e += ('<' + SoapVersion + u':' + BodyElement + u'>').toUtf8();
    e += ("<v1:" + Operacao + "><v1:" + Parametro + '>').toUtf8();
    // Inserted unescaped as markup, so DadosMsg must be well-formed UTF-8 without an XML
    // declaration, which is not allowed inside an element.
    e += DadosMsg;
    e += ("</v1:" + Parametro + "></v1:" + Operacao + '>').toUtf8();
    e += ("</" + SoapVersion + u':' + BodyElement + QStringLiteral("></") + SoapVersion +
          QStringLiteral(":Envelope>"))
             .toUtf8();
    EnvelopeSoap = e;
}

QByteArray TeSocialWebService::ExtrairResultado(const QString& NomeResultado) const
{
    return ExtrairResultadoSoap(RetornoWS, NomeResultado);
}

void TeSocialWebService::Notificar(const QByteArray& XML, TeSocialEventos Tipo)
{
    if (FQzeSocial.OnTransmissaoEventos)
        FQzeSocial.OnTransmissaoEventos(XML, Tipo);
}

QString TeSocialWebService::MontarMsgLog()
{
    TConfiguracoeseSocial& conf = ConfiguracoeseSocial();
    const TDateTime recebimento = Recebimento();
    // The six texts are passed in one arg call, which substitutes them in a single pass: a "%1"
    // inside the status description stays literal.
    return QStringLiteral("Versão Layout: %1 \r\n"
                          "Ambiente: %2 \r\n"
                          "Versão Aplicativo: %3 \r\n"
                          "Status Código: %4 \r\n"
                          "Status Descrição: %5 \r\n"
                          "Recebimento: %6 \r\n")
        .arg(VersaoeSocialToStr(conf.Geral().VersaoDF), dfe::TipoAmbienteToStr(conf.WebServices().Ambiente),
             VersaoAplicativo(), QString::number(CodigoStatus()), DescricaoStatus(),
             recebimento.isEmpty() ? QString() : recebimento.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
}

// ---- TEnvioLote ----

TEnvioLote::TEnvioLote(TQzeSocial& AOwner) : TeSocialWebService(AOwner), Lote(AOwner)
{
    FRetEnvioLote = std::make_unique<TRetEnvioLote>();
    Layout = LayEnvioLoteEventos;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
}

void TEnvioLote::Clear()
{
    TeSocialWebService::Clear();
    Layout = LayEnvioLoteEventos;
    // Must follow the base Clear, which puts Status back to stIdle.
    Status = stEnvLoteEventos;
    ArqEnv = QStringLiteral("env-lot");
    ArqResp = QStringLiteral("rec");
    // A new object drops the previous receipt; references obtained from RetEnvioLote() before this
    // point are no longer valid.
    FRetEnvioLote = std::make_unique<TRetEnvioLote>();
}

void TEnvioLote::DefinirServicoEAction()
{
    Servico = QzeSocial().GetNameSpaceURI() + QStringLiteral("/ServicoEnviarLoteEventos/EnviarLoteEventos");
    SoapAction = Servico.trimmed();
}

void TEnvioLote::DefinirDadosMsg()
{
    TGeralConfeSocial& geral = ConfiguracoeseSocial().Geral();
    // Fourteen characters mean tiCNPJ whatever TipoEmpregador says. A shorter id is tiCPF only
    // with tePessoaFisica, so an 8-digit id of another employer type is still tiCNPJ.
    Lote.IdeEmpregador.TpInsc =
        geral.IdEmpregador.size() != 14 && geral.TipoEmpregador == tePessoaFisica ? tiCPF : tiCNPJ;
    Lote.IdeEmpregador.NrInsc = geral.IdEmpregador;
    // Only the length decides for the transmitter: 14 gives tiCNPJ, any other length tiCPF.
    Lote.IdeTransmissor.TpInsc = geral.IdTransmissor.size() == 14 ? tiCNPJ : tiCPF;
    Lote.IdeTransmissor.NrInsc = geral.IdTransmissor;
    // Both identifications are assigned before the lot is generated, and the XML is copied only
    // afterwards.
    Lote.GerarXML(AGrupo);
    DadosMsg = Lote.XML;
    Notificar(DadosMsg, eseEnvioLote);
}

void TEnvioLote::MontarEnvelopeSoap()
{
    MontarEnvelope(ns::ServicoEnvio(), QStringLiteral("EnviarLoteEventos"), QStringLiteral("loteEventos"));
}

bool TEnvioLote::TratarResposta()
{
    // Raises when the element is missing, so the result object is left unread and no return
    // notification is fired.
    RetWS = ExtrairResultado(QStringLiteral("EnviarLoteEventosResult"));
    FRetEnvioLote->Leitor.Arquivo = QString::fromUtf8(RetWS);
    FRetEnvioLote->LerXml();
    Notificar(RetWS, eseRetornoLote);
    return true;
}

QString TEnvioLote::MontarMsgErro(const std::exception&)
{
    return QStringLiteral("WebService: ") + Servico + QStringLiteral("\r\n- Inativo ou Inoperante tente novamente.");
}

// ---- TConsultaLote ----

TConsultaLote::TConsultaLote(TQzeSocial& AOwner) : TeSocialWebService(AOwner)
{
    FRetConsultaLote = std::make_unique<TRetConsultaLote>();
    Layout = LayConsultaLoteEventos;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
}

void TConsultaLote::Clear()
{
    TeSocialWebService::Clear();
    Layout = LayConsultaLoteEventos;
    Status = stConsultaLote;
    ArqEnv = QStringLiteral("ped-sit");
    ArqResp = QStringLiteral("sit");
    // The protocol is not cleared here, so it remains available after the reset; the old result
    // object is destroyed.
    FRetConsultaLote = std::make_unique<TRetConsultaLote>();
}

void TConsultaLote::DefinirServicoEAction()
{
    Servico = ns::ActionConsulta();
    SoapAction = Servico;
}

void TConsultaLote::DefinirDadosMsg()
{
    const QString protocolo = Protocolo.trimmed();
    // Checked before the message is built and notified, so a malformed protocol stops the call.
    // The error quotes the untrimmed input to show stray spaces.
    if (!ProtocoloValido(protocolo))
        throw dfe::EQzDFeException(QStringLiteral("Número de protocolo inválido: \"") + Protocolo + u'"');
    // The format check leaves only digits and dots, which escaparXml does not change; the escape
    // matters if that format is ever widened.
    DadosMsg = (QStringLiteral("<eSocial xmlns=\"") + ns::ConsultaLote() +
                QStringLiteral("\"><consultaLoteEventos><protocoloEnvio>") + escaparXml(protocolo) +
                QStringLiteral("</protocoloEnvio></consultaLoteEventos></eSocial>"))
                   .toUtf8();
    Notificar(DadosMsg, eseEnvioConsulta);
}

void TConsultaLote::MontarEnvelopeSoap()
{
    MontarEnvelope(ns::ServicoConsulta(), QStringLiteral("ConsultarLoteEventos"), QStringLiteral("consulta"));
}

bool TConsultaLote::TratarResposta()
{
    RetWS = ExtrairResultado(QStringLiteral("ConsultarLoteEventosResult"));
    FRetConsultaLote->Leitor.Arquivo = QString::fromUtf8(RetWS);
    FRetConsultaLote->LerXml();

    TConfiguracoeseSocial& conf = ConfiguracoeseSocial();
    if (conf.Arquivos().Salvar) {
        for (const TRetEventosCollectionItem& evento : FRetConsultaLote->RetEventos)
            for (const TtotCollectionItem& tot : evento.tot)
                if (!tot.XML.isEmpty())
                    QzeSocial().Gravar(dfe::NomeArquivoSeguro(evento.Id) + u'-' + dfe::NomeArquivoSeguro(tot.tipo) +
                                           QStringLiteral(".xml"),
                                       tot.XML, conf.Arquivos().PathSalvar());
    }
    // Comes after the saving, so a handler runs once the totaliser writes have been made.
    Notificar(RetWS, eseRetornoConsulta);
    return true;
}

// ---- TWebServices ----

TWebServices::TWebServices(TQzeSocial& AOwner) : FQzeSocial(AOwner), FEnvioLote(AOwner), FConsultaLote(AOwner) {}

bool TWebServices::Envia(int grupo)
{
    FEnvioLote.Clear();
    // The group is set after Clear and read by DefinirDadosMsg when it generates the lot.
    FEnvioLote.AGrupo = grupo;
    return FEnvioLote.Executar();
}

bool TWebServices::Consultar(const QString& AProtocolo)
{
    FConsultaLote.Protocolo = AProtocolo;
    return FConsultaLote.Executar();
}

}  // namespace esocial
