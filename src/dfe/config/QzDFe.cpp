/*
 * Runs a component that prepares its settings and signing facade on first use, finds service
 * addresses by version and writes XML files. Configuracoes() and SSL() both pass through
 * garantirCriado, which makes the settings and copies their values into the facade. Address
 * lookups first make sure the endpoint lines in the web service settings have been parsed into
 * FIniServicos. A failed save ends in GerarException, where the log hook decides between a false
 * result and an exception.
 */
#include "dfe/config/QzDFe.h"

#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "platform/Paths.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace dfe {

TQzDFe::TQzDFe(QObject* AOwner) : QObject(AOwner), FSSL(std::make_unique<TDFeSSL>()) {}

TQzDFe::~TQzDFe()
{
    // The settings go first because their setters pass values on to the facade, which has to
    // outlive them.
    FConfiguracoes.reset();
    FSSL.reset();
}

std::unique_ptr<TConfiguracoes> TQzDFe::FabricarConfiguracoes() { return std::make_unique<TConfiguracoes>(this); }

void TQzDFe::garantirCriado()
{
    if (FCriado)
        return;
    // Set before the factory runs, so that a call to SSL() made while the settings are being built
    // returns the facade instead of starting a second build.
    FCriado = true;
    FConfiguracoes = FabricarConfiguracoes();

    TConfiguracoes& c = *FConfiguracoes;
    TDFeSSL& ssl = *FSSL;
    // Hands over the starting values, including defaults and anything a family's factory has set,
    // so the facade doesn't depend on a setter being called first.
    ssl.SetArquivoPFX(c.Certificados().ArquivoPFX());
    ssl.SetDadosPFX(c.Certificados().DadosPFX());
    ssl.NameSpaceURI = GetNameSpaceURI();
    ssl.SetNumeroSerie(c.Certificados().NumeroSerie());
    ssl.SetSenha(c.Certificados().Senha());
    ssl.ProxyHost = c.WebServices().ProxyHost();
    ssl.ProxyPort = c.WebServices().ProxyPort();
    ssl.ProxyUser = c.WebServices().ProxyUser();
    ssl.ProxyPass = c.WebServices().ProxyPass();
    ssl.TimeOut = c.WebServices().TimeOut();
    ssl.TimeOutPorThread = c.WebServices().TimeOutPorThread();
    ssl.SetSSLCryptLib(c.Geral().SSLCryptLib());
    ssl.SetSSLHttpLib(c.Geral().SSLHttpLib());
    ssl.SetSSLXmlSignLib(c.Geral().SSLXmlSignLib());

    // The services INI starts from the endpoint file when there is one; the
    // table proper is loaded on the first lookup.
    const QString arquivo = c.Arquivos().IniServicos();
    QFile f(arquivo);
    if (f.exists() && f.open(QIODevice::ReadOnly))
        FIniServicos.SetStrings(QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))));
    FIniServicosCarregado = false;
}

TConfiguracoes& TQzDFe::Configuracoes()
{
    garantirCriado();
    return *FConfiguracoes;
}

TDFeSSL& TQzDFe::SSL()
{
    garantirCriado();
    return *FSSL;
}

QString TQzDFe::SchemaDoServico(const QString&) const { return QString(); }

// Always two decimals with a point, so 2 becomes "2.00"; an endpoint key must be written that way
// to match exactly.
QString TQzDFe::VersaoComoTexto(double Versao) const { return QString::number(Versao, 'f', 2); }

// Reads "2,04" and "2.04" alike. Text that is not a number gives 0, which the endpoint lookup
// takes as no version.
double TQzDFe::TextoComoVersao(const QString& Texto) const
{
    bool ok = false;
    const double v = QString(Texto).replace(u',', u'.').trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

// ---- endpoint table ----

bool TQzDFe::CarregarTabelaServicos(bool ApenasSeNaoCarregado)
{
    garantirCriado();
    if (ApenasSeNaoCarregado && FIniServicosCarregado)
        return false;
    TWebServicesConf& ws = FConfiguracoes->WebServices();
    // Params already filled by the caller are used as they stand; a list with one empty line
    // counts as unfilled. A forced reload therefore parses the present Params again and goes back
    // to the file or built-in table only if they are empty.
    if (ws.Params.isEmpty() || (ws.Params.size() == 1 && ws.Params.first().isEmpty()))
        ws.LerParams();
    FIniServicos.SetStrings(ws.Params);
    FIniServicosCarregado = true;
    return true;
}

// Tries the exact version first, then the highest listed version below it, then the key without a
// version. With 2.04 wanted and keys for 1.10, 2.00 and 3.00, it picks 2.00 and sets Versao to 2.
// If the section is missing, URL is empty and Versao keeps the wanted value.
void TQzDFe::LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                     QString& URL)
{
    URL.clear();
    const double desejada = Versao;
    CarregarTabelaServicos(true);
    if (!FIniServicos.SectionExists(NomeSessao))
        return;

    QString chave = NomeServico + u'_' + VersaoComoTexto(desejada);
    double encontrada = 0;
    if (!FIniServicos.ReadString(NomeSessao, chave).isEmpty()) {
        encontrada = desejada;
    } else {
        chave.clear();
        const QString prefixo = NomeServico + u'_';
        for (const QString& k : FIniServicos.ReadSection(NomeSessao)) {
            if (!k.startsWith(prefixo, Qt::CaseInsensitive))
                continue;
            const double v = TextoComoVersao(k.mid(prefixo.size()));
            // A longer service name sharing the prefix leaves text that is not a number, reads as
            // 0 and is passed over here.
            if (v > 0 && v <= desejada && v > encontrada) {
                encontrada = v;
                chave = k;
            }
        }
    }
    Versao = encontrada;
    // An empty URL tells the caller that no address was found.
    URL = FIniServicos.ReadString(NomeSessao, encontrada > 0 ? chave : NomeServico);
}

// ---- saving ----

bool TQzDFe::Gravar(const QString& NomeArquivo, const QByteArray& ConteudoXML, const QString& aPath)
{
    return gravarBytes(NomeArquivo, ConteudoXML, aPath);
}

bool TQzDFe::Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath)
{
    return gravarBytes(NomeArquivo, ConteudoXML.toUtf8(), aPath);
}

bool TQzDFe::gravarBytes(const QString& NomeArquivo, const QByteArray& bytesXML, const QString& aPath)
{
    try {
        const QString nome = QDir::fromNativeSeparators(NomeArquivo);
        const QFileInfo info(nome);
        if (nome.isEmpty() || nome.endsWith(u'/') || info.fileName().isEmpty())
            throw EQzDFeException(QStringLiteral("Nome de arquivo não informado"));

        // A folder written in the name wins over aPath, and the configured folder is asked for
        // only when both are empty.
        QString pasta = nome.contains(u'/') ? nome.left(nome.lastIndexOf(u'/')) : QString();
        if (pasta.isEmpty())
            pasta = aPath;
        if (pasta.isEmpty())
            pasta = Configuracoes().Arquivos().PathSalvar();
        pasta = plat::Paths::withTrailingSlash(pasta);

        QByteArray bytes = bytesXML;
        bytes.replace("<-><->", "");
        bytes = ComDeclaracaoUTF8(bytes);

        // Lots and receipts hold personal data: owner (and installation group) only.
        if (!plat::PrivateFiles::makeFolder(pasta))
            throw EQzDFeException(QStringLiteral("Não foi possível criar a pasta ") + pasta);
        const QString caminho = pasta + info.fileName();
        // With nothing to write, a file already there is kept and the save counts as done, so
        // empty content never wipes an earlier document.
        if (bytes.isEmpty() && QFileInfo::exists(caminho))
            return true;
        QString erro;
        // Copies of what went out and came back (the engine stores them in the
        // database): no wait for the disk.
        if (!plat::PrivateFiles::write(caminho, bytes, &erro, plat::PrivateFiles::Wait::Copy))
            throw EQzDFeException(erro);
        return true;
    } catch (const std::exception& e) {
        // This throws unless the log hook marked the error as handled, so false is returned only
        // in that case.
        GerarException(QStringLiteral("Erro ao salvar."), &e);
        return false;
    }
}

// ---- log and errors ----

void TQzDFe::FazerLog(const QString& Msg, bool& Tratado)
{
    // Cleared first, so an empty message or an unset hook leaves the error unhandled.
    Tratado = false;
    if (!Msg.isEmpty() && OnGerarLog)
        OnGerarLog(Msg, Tratado);
}

void TQzDFe::GerarException(const QString& Msg, const std::exception* E)
{
    QString texto = Msg;
    if (E)
        texto += QStringLiteral("\r\n") + MensagemDaExcecao(*E);
    bool tratado = false;
    FazerLog(QStringLiteral("ERRO: ") + texto, tratado);
    if (tratado)
        return;
    const TCausaFalha causa = E ? CausaDaExcecao(*E) : TCausaFalha::Indefinida;
    // The rethrow keeps this type and the cause, so callers can still tell an uncertain send from
    // other failures once the text has been extended.
    if (dynamic_cast<const EQzDFeEnvioIncerto*>(E))
        throw EQzDFeEnvioIncerto(texto, causa);
    throw EQzDFeException(texto, causa);
}

}  // namespace dfe
