#include "foundation/cadastro/ConsultaCep.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QUrl>

#include <curl/curl.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <mutex>

#include "foundation/data/DataModule.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/XmlParse.h"

namespace {

constexpr qsizetype TamanhoMaximoResposta = 1024 * 1024;

class TCursorEspera {
public:
    TCursorEspera()
    {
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
    TCursorEspera(const TCursorEspera&) = delete;
    TCursorEspera& operator=(const TCursorEspera&) = delete;

private:
    bool m_ativo = false;
};

struct TTransferencia {
    QByteArray corpo;
    bool excedeu = false;
};

size_t escrever(char* dados, size_t tamanho, size_t quantidade, void* usuario)
{
    auto* t = static_cast<TTransferencia*>(usuario);
    const size_t n = tamanho * quantidade;
    if (t->corpo.size() + static_cast<qsizetype>(n) > TamanhoMaximoResposta) {
        t->excedeu = true;
        return 0;
    }
    t->corpo.append(dados, static_cast<qsizetype>(n));
    return n;
}

QByteArray lerArquivo(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct TEasy {
    CURL* h = curl_easy_init();
    ~TEasy()
    {
        if (h)
            curl_easy_cleanup(h);
    }
};

// Text of the element's children, or nothing when the element is absent.
const xmlNode* filho(const xmlNode* pai, const char* nome)
{
    if (!pai)
        return nullptr;
    for (const xmlNode* n = pai->children; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrcmp(n->name, reinterpret_cast<const xmlChar*>(nome)) == 0)
            return n;
    return nullptr;
}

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
    static std::once_flag uma;
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    TRespostaHttp r;
    TEasy easy;
    if (!easy.h) {
        r.cFalha = QStringLiteral("falha ao iniciar a conexão");
        return r;
    }
    const QByteArray url = cUrl.toUtf8();
    TTransferencia t;
    curl_easy_setopt(easy.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(easy.h, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy.h, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy.h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    curl_easy_setopt(easy.h, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy.h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.h, CURLOPT_TIMEOUT_MS, static_cast<long>(nTempoLimiteMs));
    curl_easy_setopt(easy.h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(nTempoLimiteMs));
    curl_easy_setopt(easy.h, CURLOPT_WRITEFUNCTION, escrever);
    curl_easy_setopt(easy.h, CURLOPT_WRITEDATA, &t);

    // The system's bundle plus the extra CA file the settings name.
    QByteArray cas;
    const QString extra = plat::Settings::read(QString::fromLatin1(ChaveArquivoCA));
    if (!extra.trimmed().isEmpty()) {
        char* sistema = nullptr;
        if (curl_easy_getinfo(easy.h, CURLINFO_CAINFO, &sistema) == CURLE_OK && sistema)
            cas = lerArquivo(QFile::decodeName(sistema));
        cas += '\n' + lerArquivo(extra);
        curl_blob blob{cas.data(), static_cast<size_t>(cas.size()), CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy.h, CURLOPT_CAINFO_BLOB, &blob);
    }

    const CURLcode codigo = curl_easy_perform(easy.h);
    if (codigo != CURLE_OK) {
        r.bTempoEsgotado = codigo == CURLE_OPERATION_TIMEDOUT;
        r.cFalha = r.bTempoEsgotado ? QStringLiteral("tempo esgotado")
                   : t.excedeu     ? QStringLiteral("resposta grande demais")
                                   : QString::fromUtf8(curl_easy_strerror(codigo));
        return r;
    }
    long status = 0;
    curl_easy_getinfo(easy.h, CURLINFO_RESPONSE_CODE, &status);
    r.corpo = t.corpo;
    if (status < 200 || status > 299) {
        r.cFalha = QStringLiteral("status %1").arg(status);
        return r;
    }
    r.bRecebida = true;
    return r;
}

bool fLerRespostaCep(const QByteArray& xml, rEndereco& Endereco)
{
    if (xml.isEmpty())
        return false;
    xmlDocPtr doc = plat::xml::ler(xml, plat::xml::CodificacaoDeclarada).release();
    if (!doc)
        return false;
    const xmlNode* raiz = xmlDocGetRootElement(doc);
    rEndereco e = Endereco;
    texto(filho(raiz, "complemento"), e.cComplemento);
    texto(filho(raiz, "bairro"), e.cBairro);
    texto(filho(raiz, "cidade"), e.cCidade);
    texto(filho(filho(raiz, "cidade_info"), "codigo_ibge"), e.cCodigIbge);
    QString logradouro;
    if (texto(filho(raiz, "logradouro"), logradouro)) {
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
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    bool ok = false;
    int tempo = plat::Settings::read(QString::fromLatin1(ChaveTempoLimiteCep)).toInt(&ok);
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
