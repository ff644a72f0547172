/*
 * Looks up a postal code at a web service and fills an address record. pConsultarCEP builds the
 * URL from the settings, fObterHttps fetches it, fLerRespostaCep copies the XML elements it finds,
 * and fCodigoMunicipioInterno looks up the city's code through the shared query Dm->IdsConsulta.
 * Work is done on a copy, so a failed lookup changes nothing in the caller's record but bErro.
 */
#include "foundation/cadastro/ConsultaCep.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include <libxml/parser.h>
#include <libxml/tree.h>


#include "foundation/data/DataModule.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/http/HttpCore.h"
#include "platform/XmlParse.h"

namespace {

// 1,048,576 bytes; a larger answer is reported as "resposta grande demais".
constexpr qsizetype TamanhoMaximoResposta = 1024 * 1024;

// Shows the wait cursor for the life of the object, so every return of pConsultarCEP restores it.
class TCursorEspera {
public:
    TCursorEspera()
    {
        // Override cursors need a GUI application. Without one the cast gives null and m_ativo
        // stays false, so the destructor restores nothing.
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_ativo = true;
        }
    }
    ~TCursorEspera()
    {
        if (m_ativo)
            QGuiApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor a second time and unbalance Qt's cursor stack.
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;

private:
    bool m_ativo = false;
};

// Text of the element's children, or nothing when the element is absent.
const xmlNode* filho(const xmlNode* pai, const char* nome)
{
    // Accepting a null parent lets calls be nested, as for "cidade_info" and its "codigo_ibge",
    // without a test in between.
    if (!pai)
        return nullptr;
    for (const xmlNode* n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0)
            return n;
    return nullptr;
}

// An absent element leaves destino as it was; one that is present but empty clears it.
bool texto(const xmlNode* no, QString& destino)
{
    if (!no)
        return false;
    xmlChar* conteudo = xmlNodeGetContent(no);
    destino = QString::fromUtf8(reinterpret_cast<const char*>(conteudo)).trimmed();
    xmlFree(conteudo);
    return true;
}

}  // namespace

TRespostaHttp fObterHttps(const QString& cUrl, int nTempoLimiteMs)
{
    plat::http::Request pedido;
    pedido.url = cUrl;
    pedido.get = true;
    pedido.timeoutMs = nTempoLimiteMs;
    pedido.maxBodyBytes = TamanhoMaximoResposta;
    pedido.extraCaFile = plat::http::configuredCaFile();
    const plat::http::Result r = plat::http::perform(pedido);

    TRespostaHttp resposta;
    resposta.corpo = r.body;
    resposta.bTempoEsgotado = r.failure == plat::http::Failure::Timeout;
    // An answer outside 200 to 299 counts as not received, but its body is kept, and pConsultarCEP
    // uses that to choose its message.
    resposta.bRecebida = r.performed && r.status >= 200 && r.status <= 299;
    if (resposta.bTempoEsgotado)
        resposta.cFalha = QStringLiteral("tempo esgotado");
    else if (r.failure == plat::http::Failure::TooLarge)
        resposta.cFalha = QStringLiteral("resposta grande demais");
    else if (!resposta.bRecebida)
        resposta.cFalha = plat::http::describe(r, cUrl, nTempoLimiteMs);
    return resposta;
}

bool fLerRespostaCep(const QByteArray& xml, rEndereco& Endereco)
{
    if (xml.isEmpty())
        return false;
    // release() hands the document over to this function, so each path after the null test must
    // reach xmlFreeDoc.
    xmlDocPtr doc = plat::xml::ler(xml, plat::xml::CodificacaoDeclarada).release();
    if (!doc)
        return false;
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    // Starts from the caller's values, so elements missing from the answer keep them.
    rEndereco e = Endereco;
    texto(filho(raiz, "complemento"), e.cComplemento);
    texto(filho(raiz, "bairro"), e.cBairro);
    texto(filho(raiz, "cidade"), e.cCidade);
    texto(filho(filho(raiz, "cidade_info"), "codigo_ibge"), e.cCodigIbge);
    QString logradouro;
    if (texto(filho(raiz, "logradouro"), logradouro)) {
        // Splits at the first blank: "Rua das Flores" gives type "Rua" and street "das Flores". A
        // single word is all street and leaves the type empty.
        const qsizetype branco = logradouro.indexOf(QLatin1Char(' '));
        e.cTipoEndereco = branco < 0 ? QString() : logradouro.left(branco).trimmed();
        e.cLogradouro = branco < 0 ? logradouro : logradouro.mid(branco).trimmed();
    }
    texto(filho(filho(raiz, "estado_info"), "codigo_ibge"), e.cCodIbgeEstado);
    texto(filho(filho(raiz, "estado_info"), "nome"), e.cEstado);
    texto(filho(raiz, "estado"), e.cEstadoSigla);
    xmlFreeDoc(doc);
    Endereco = e;
    return true;
}

QString fCodigoMunicipioInterno(const QString& cCidade, const QString& cUf)
{
    db::Query& q = Dm->IdsConsulta;
    // The query object is shared, so it is closed before its SQL is replaced and again once the
    // code has been copied out.
    q.close();
    q.setSql(QStringLiteral("Select First 1 Codig_Muni From TabGrMuni Where Estad_Muni = :Uf "
                            "And Descr_Muni In (:Nome1, :Nome2, :Nome3, :Nome4)"));
    q.param(QStringLiteral("Uf")).setString(cUf.toUpper());
    q.param(QStringLiteral("Nome1")).setString(cCidade);
    q.param(QStringLiteral("Nome2")).setString(cCidade.toUpper());
    q.param(QStringLiteral("Nome3")).setString(fRemoverAcentos(cCidade.toUpper(), true));
    q.param(QStringLiteral("Nome4")).setString(fRemoverAcentos(cCidade, true));
    q.open();
    const QString codigo = q.eof() ? QString() : q.field(QStringLiteral("Codig_Muni")).asString().trimmed();
    q.close();
    return codigo;
}

void pConsultarCEP(const QString& cCEP, bool bMensagem, rEndereco& Endereco)
{
    TCursorEspera cursor;
    QString base = plat::Settings::read(QString::fromLatin1(ChaveEnderecoServicoCep),
                                        QString::fromLatin1(EnderecoServicoCepPadrao))
                       .trimmed();
    // Removes trailing slashes so that the path joined below does not begin with "//".
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    bool ok = false;
    int tempo = plat::Settings::read(QString::fromLatin1(ChaveTempoLimiteCep)).toInt(&ok);
    // A missing, non-numeric, zero or negative setting falls back to the default.
    if (!ok || tempo <= 0)
        tempo = TempoLimiteCepPadrao;
    // The postal code goes into the path percent-encoded.
    const QString url = base + QStringLiteral("/v1/cep/")
                        + QString::fromLatin1(QUrl::toPercentEncoding(cCEP.trimmed()))
                        + QStringLiteral("?format=xml");

    const TRespostaHttp resposta = fObterHttps(url, tempo);
    rEndereco lido = Endereco;
    if (!resposta.bRecebida || !fLerRespostaCep(resposta.corpo, lido)) {
        Endereco.bErro = true;
        if (bMensagem) {
            // With no answer and no body the reason is shown; an error status with a body, or
            // unreadable XML, is reported as an invalid postal code.
            const bool semServico = !resposta.bRecebida && resposta.corpo.isEmpty();
            plat::messages().warning(semServico ? QStringLiteral("Não foi possível consultar o CEP (%1) !")
                                                      .arg(resposta.cFalha)
                                                : QStringLiteral("CEP Inválido !"));
        }
        return;
    }
    lido.bErro = false;
    if (!lido.cCidade.trimmed().isEmpty())
        lido.cCodMunicInternoSist = fCodigoMunicipioInterno(lido.cCidade, lido.cEstadoSigla);
    Endereco = lido;
}
