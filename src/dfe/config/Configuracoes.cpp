/*
 * Holds the settings of a TQzDFe component in four sections (general, web services, certificates,
 * files) that TConfiguracoes creates on first access. Each section keeps a reference to the
 * TConfiguracoes, through which it reaches its sibling sections and the owner's TDFeSSL. Setters
 * that concern the connection, the certificate or the SSL libraries store the value here and also
 * push it to that TDFeSSL when there is one. The file section turns its settings into folder
 * paths, and the web services section loads its parameters from an ini file or, failing that, from
 * a built-in resource.
 */
#include "dfe/config/Configuracoes.h"

#include "dfe/config/QzDFe.h"
#include "dfe/config/RecursosDFe.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>

namespace dfe {

namespace {

// The library combinations that have a name of their own.
struct CombinacaoSSL {
    TSSLLib lib;
    TSSLCryptLib crypt;
    TSSLHttpLib http;
    TSSLXmlSignLib xmlSign;
};
// Read in both directions: SetSSLLib goes from lib to the three parts, recalcularSSLLib from the
// three parts back to lib. Each row therefore needs a distinct triple; libCapicom and
// libCapicomSoap differ only in their http library.
constexpr std::array<CombinacaoSSL, 5> kCombinacoes{{
    {libNone, cryNone, httpNone, xsNone},
    {libOpenSSL, cryOpenSSL, httpOpenSSL, xsXmlSec},
    {libCapicom, cryCapicom, httpWinINet, xsMsXmlCapicom},
    {libCapicomSoap, cryCapicom, httpIndy, xsMsXmlCapicom},
    {libWinCrypt, cryWinCrypt, httpWinHttp, xsLibXml2},
}};

struct Estado {
    const char* sigla;
    int codigo;
};
constexpr std::array<Estado, 27> kEstados{{
    {"AC", 12}, {"AL", 27}, {"AP", 16}, {"AM", 13}, {"BA", 29}, {"CE", 23}, {"DF", 53},
    {"ES", 32}, {"GO", 52}, {"MA", 21}, {"MT", 51}, {"MS", 50}, {"MG", 31}, {"PA", 15},
    {"PB", 25}, {"PR", 41}, {"PE", 26}, {"PI", 22}, {"RJ", 33}, {"RN", 24}, {"RS", 43},
    {"RO", 11}, {"RR", 14}, {"SC", 42}, {"SP", 35}, {"SE", 28}, {"TO", 17},
}};

// A blank setting gives the default folder resolved by Paths::under; anything else is trimmed and
// used as given. Both come back through withTrailingSlash.
QString pastaPadrao(const QString& valor, const QString& padrao)
{
    const QString v = valor.trimmed().isEmpty() ? plat::Paths::under(padrao) : valor.trimmed();
    return plat::Paths::withTrailingSlash(v);
}

}  // namespace

// ---- TGeralConf ----

QString TGeralConf::FormatoAlertaPadrao()
{
    return QStringLiteral("TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.");
}

// A custom format is accepted when it has at least one known marker: "Erro: %MSG%" is kept, while
// "Erro" alone, or an empty format, gives the default, since such an alert would carry no detail.
QString TGeralConf::FormatoAlerta() const
{
    static const std::array<QLatin1String, 5> marcadores{QLatin1String("%TAGNIVEL%"), QLatin1String("%TAG%"),
                                                         QLatin1String("%ID%"), QLatin1String("%MSG%"),
                                                         QLatin1String("%DESCRICAO%")};
    for (const auto& m : marcadores)
        if (FFormatoAlerta.contains(m))
            return FFormatoAlerta;
    return FormatoAlertaPadrao();
}

// The TDFeSSL is told before the field is stored, so if it throws, the field and FSSLLib keep
// their previous values. The two setters below follow the same order.
void TGeralConf::SetSSLCryptLib(TSSLCryptLib AValue)
{
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SetSSLCryptLib(AValue);
    FSSLCryptLib = AValue;
    recalcularSSLLib();
}

void TGeralConf::SetSSLHttpLib(TSSLHttpLib AValue)
{
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SetSSLHttpLib(AValue);
    FSSLHttpLib = AValue;
    recalcularSSLLib();
}

void TGeralConf::SetSSLXmlSignLib(TSSLXmlSignLib AValue)
{
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SetSSLXmlSignLib(AValue);
    FSSLXmlSignLib = AValue;
    recalcularSSLLib();
}

// Derives FSSLLib from the three separate choices. Starting from libOpenSSL, changing only the
// http library to httpWinHttp matches no row, so the result is libCustom.
void TGeralConf::recalcularSSLLib()
{
    // SetSSLLib clears this flag while it changes the parts one by one, because the mixtures in
    // between would be taken for libCustom.
    if (!FRecalcularSSLLib)
        return;
    FSSLLib = libCustom;
    for (const auto& c : kCombinacoes)
        if (c.crypt == FSSLCryptLib && c.http == FSSLHttpLib && c.xmlSign == FSSLXmlSignLib)
            FSSLLib = c.lib;
}

// Applies a named combination through the individual setters, so the TDFeSSL receives each part. A
// value without a row, such as libCustom, leaves the three parts as they are and only changes
// FSSLLib.
void TGeralConf::SetSSLLib(TSSLLib AValue)
{
    FRecalcularSSLLib = false;
    try {
        for (const auto& c : kCombinacoes)
            if (c.lib == AValue) {
                SetSSLCryptLib(c.crypt);
                SetSSLHttpLib(c.http);
                SetSSLXmlSignLib(c.xmlSign);
            }
    } catch (...) {
        // Without this, a failed change would leave the recalculation off for every later call to
        // the individual setters.
        FRecalcularSSLLib = true;
        throw;
    }
    FRecalcularSSLLib = true;
    FSSLLib = AValue;
}

// ---- TWebServicesConf ----

void TWebServicesConf::SetUF(const QString& AValue)
{
    // The match is exact, case included: "SP" stores code 35, whereas "sp" or an unknown
    // abbreviation leaves both the previous state and its code, so the two fields stay in step.
    for (const auto& e : kEstados)
        if (AValue == QLatin1String(e.sigla)) {
            FUF = AValue;
            FUFCodigo = e.codigo;
            return;
        }
}

void TWebServicesConf::SetSSLType(TSSLType AValue)
{
    // An unchanged value returns before reaching the TDFeSSL; the setters below do the same. A
    // value changed directly in the TDFeSSL is thus not restored by setting the same value again
    // here.
    if (AValue == FSSLType)
        return;
    FSSLType = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SSLType = AValue;
}

void TWebServicesConf::SetTimeOut(int AValue)
{
    if (AValue == FTimeOut)
        return;
    FTimeOut = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->TimeOut = AValue;
}

void TWebServicesConf::SetTimeOutPorThread(bool AValue)
{
    if (AValue == FTimeOutPorThread)
        return;
    FTimeOutPorThread = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->TimeOutPorThread = AValue;
}

void TWebServicesConf::SetProxyHost(const QString& AValue)
{
    if (AValue == FProxyHost)
        return;
    FProxyHost = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->ProxyHost = AValue;
}

void TWebServicesConf::SetProxyPort(const QString& AValue)
{
    if (AValue == FProxyPort)
        return;
    FProxyPort = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->ProxyPort = AValue;
}

void TWebServicesConf::SetProxyUser(const QString& AValue)
{
    if (AValue == FProxyUser)
        return;
    FProxyUser = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->ProxyUser = AValue;
}

void TWebServicesConf::SetProxyPass(const QString& AValue)
{
    // When Definir returns false, nothing is passed on. SetSenha works the same way.
    if (!FProxyPass.Definir(AValue))
        return;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->ProxyPass = AValue;
}

// Gives the services file with its line ends made uniform, or an empty string when there is no
// file name or the file is missing or cannot be opened; LerParams takes empty as the signal to use
// the resource.
QString TWebServicesConf::TextoArquivoServicos() const
{
    const QString arquivo = FConfiguracoes.Arquivos().IniServicos();
    if (arquivo.isEmpty())
        return QString();
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return QString();
    // "\r\n" comes first in the pattern so that a Windows line end counts as one break, not two.
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QStringList semFinal = linhas;
    // Only blank lines at the end are dropped: "a\n\nb\n\n" becomes "a\r\n\r\nb".
    while (!semFinal.isEmpty() && semFinal.last().isEmpty())
        semFinal.removeLast();
    return semFinal.join(QStringLiteral("\r\n"));
}

QString TWebServicesConf::TextoRecursoServicos() const { return TRecursosDFe::Texto(ResourceName); }

// Replaces Params entirely. The file wins over the resource unless it has nothing but white space;
// the two are not merged.
void TWebServicesConf::LerParams()
{
    QString texto = TextoArquivoServicos();
    if (texto.trimmed().isEmpty())
        texto = TextoRecursoServicos();
    Params = texto.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
}

// ---- TCertificadosConf ----

void TCertificadosConf::SetArquivoPFX(const QString& AValue)
{
    if (AValue == FArquivoPFX)
        return;
    FArquivoPFX = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SetArquivoPFX(AValue);
}

void TCertificadosConf::SetDadosPFX(const QByteArray& AValue)
{
    if (AValue == FDadosPFX)
        return;
    FDadosPFX = AValue;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SetDadosPFX(AValue);
}

void TCertificadosConf::SetNumeroSerie(const QString& AValue)
{
    // Normalized before the comparison, so two spellings with the same normal form count as no
    // change, and the TDFeSSL receives the same form that is stored.
    const QString v = TDFeSSL::NormalizarNumeroSerie(AValue);
    if (v == FNumeroSerie)
        return;
    FNumeroSerie = v;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SetNumeroSerie(v);
}

void TCertificadosConf::SetSenha(const QString& AValue)
{
    if (!FSenha.Definir(AValue))
        return;
    if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
        ssl->SetSenha(AValue);
}

// ---- TArquivosConf ----

QString DescricaoDe(TTagOrdenacaoPath v)
{
    // Indexed by the enum's numeric value: a new value needs its name at the same position and a
    // larger limit in the check below.
    static const std::array<const char*, 5> nomes{"(nenhum)", "CNPJ", "Modelo", "Data", "Literal"};
    return (v < 0 || v >= 5) ? QString() : QString::fromLatin1(nomes[static_cast<std::size_t>(v)]);
}

// The resolved folder is written back to the field, so a default is fixed by the first call.
// PathSchemas does likewise.
QString TArquivosConf::PathSalvar()
{
    FPathSalvar = pastaPadrao(FPathSalvar, QString::fromLatin1(plat::folders::Documents));
    return FPathSalvar;
}

QString TArquivosConf::PathSchemas()
{
    FPathSchemas = pastaPadrao(FPathSchemas, QStringLiteral("Schemas"));
    return FPathSchemas;
}

QString TArquivosConf::IniServicos()
{
    // Built from the ResourceName in force at the first call and then kept; a later change of
    // ResourceName does not alter it.
    if (FIniServicos.isEmpty())
        FIniServicos = plat::Paths::under(FConfiguracoes.WebServices().ResourceName + QStringLiteral(".ini"));
    return FIniServicos;
}

// This setter and the next keep one rule: separation by day implies separation by month. GetPath
// relies on it, as it adds the day only inside the month.
void TArquivosConf::SetSepararPorMes(bool AValue)
{
    FSepararPorMes = AValue;
    if (!AValue)
        FSepararPorDia = false;
}

void TArquivosConf::SetSepararPorDia(bool AValue)
{
    FSepararPorDia = AValue;
    if (AValue)
        FSepararPorMes = true;
}

// Builds the folder by adding one level per item of OrdenacaoPath to APath, or to PathSalvar when
// APath is empty, and has it created before returning. The result has no final slash once a level
// has been added.
QString TArquivosConf::GetPath(const QString& APath, const QString& ALiteral, const QString& CNPJ, TDateTime Data,
                               const QString& ModeloDescr)
{
    QString pasta = APath.isEmpty() ? PathSalvar() : APath;

    // An empty order is filled from the flags and stays in the member, so later calls reuse it; an
    // order set beforehand is respected.
    if (OrdenacaoPath.isEmpty()) {
        if (SepararPorCNPJ)
            OrdenacaoPath << opCNPJ;
        if (SepararPorModelo)
            OrdenacaoPath << opModelo;
        if (SepararPorAno || FSepararPorMes || FSepararPorDia)
            OrdenacaoPath << opData;
        if (AdicionarLiteral)
            OrdenacaoPath << opLiteral;
    }

    // Skips empty levels, so a missing CNPJ or model shortens the path instead of leaving a double
    // slash.
    auto acrescentar = [&pasta](const QString& nivel) {
        if (nivel.isEmpty())
            return;
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        pasta += nivel;
    };

    for (TTagOrdenacaoPath item : OrdenacaoPath) {
        switch (item) {
        case opCNPJ: {
            QString digitos = fSomenteNumeros(CNPJ);
            if (digitos.isEmpty())
                if (TDFeSSL* ssl = FConfiguracoes.SSLDoOwner())
                    digitos = fSomenteNumeros(ssl->CertCNPJ());
            acrescentar(digitos);
            break;
        }
        case opModelo: {
            QString modelo = ModeloDescr;
            if (modelo.isEmpty() && FConfiguracoes.Owner())
                modelo = FConfiguracoes.Owner()->GetNomeModeloDFe();
            acrescentar(modelo);
            break;
        }
        case opData: {
            // For 10 January 2019 with year, month and day on, the levels are 2019/01/10; without
            // the year, the month carries it: 201901/10.
            const QDate d = Data.isEmpty() ? plat::Clock::now().date() : Data.date();
            if (SepararPorAno)
                acrescentar(d.toString(QStringLiteral("yyyy")));
            if (FSepararPorMes) {
                acrescentar(d.toString(SepararPorAno ? QStringLiteral("MM") : QStringLiteral("yyyyMM")));
                if (FSepararPorDia)
                    acrescentar(d.toString(QStringLiteral("dd")));
            }
            break;
        }
        case opLiteral:
            // A path that already ends in the literal does not get it twice: "/d/Lote" with "Lote"
            // stays as it is.
            if (!ALiteral.isEmpty() && !pasta.endsWith(ALiteral))
                acrescentar(ALiteral);
            break;
        case opNenhum:
            break;
        }
    }

    plat::PrivateFiles::makeFolder(pasta);
    return pasta;
}

// ---- TConfiguracoes ----

TConfiguracoes::TConfiguracoes(QObject* AOwner)
{
    // A null owner is allowed, and the settings are then only stored. An owner of another type is
    // refused, since SSLDoOwner needs a TQzDFe.
    if (AOwner) {
        FOwner = dynamic_cast<TQzDFe*>(AOwner);
        if (!FOwner)
            throw EQzDFeException(QStringLiteral("Owner de TConfiguracoes deve ser do tipo TQzDFe"));
    }
    setObjectName(QStringLiteral("Configuracoes"));
}

TConfiguracoes::~TConfiguracoes() = default;

// Null without an owner, and also while the owner holds no TDFeSSL, hence the check in each
// caller.
TDFeSSL* TConfiguracoes::SSLDoOwner() const { return FOwner ? FOwner->FSSL.get() : nullptr; }

// The pointer is filled only after the factory returns, so a section's constructor must not ask
// for its own section: it would start building another. The other three accessors work alike.
TGeralConf& TConfiguracoes::Geral()
{
    if (!FGeral)
        FGeral = FabricarGeralConf();
    return *FGeral;
}

TWebServicesConf& TConfiguracoes::WebServices()
{
    if (!FWebServices)
        FWebServices = FabricarWebServicesConf();
    return *FWebServices;
}

TCertificadosConf& TConfiguracoes::Certificados()
{
    if (!FCertificados)
        FCertificados = FabricarCertificadosConf();
    return *FCertificados;
}

TArquivosConf& TConfiguracoes::Arquivos()
{
    if (!FArquivos)
        FArquivos = FabricarArquivosConf();
    return *FArquivos;
}

std::unique_ptr<TGeralConf> TConfiguracoes::FabricarGeralConf() { return std::make_unique<TGeralConf>(*this); }
std::unique_ptr<TWebServicesConf> TConfiguracoes::FabricarWebServicesConf()
{
    return std::make_unique<TWebServicesConf>(*this);
}
std::unique_ptr<TCertificadosConf> TConfiguracoes::FabricarCertificadosConf()
{
    return std::make_unique<TCertificadosConf>(*this);
}
std::unique_ptr<TArquivosConf> TConfiguracoes::FabricarArquivosConf()
{
    return std::make_unique<TArquivosConf>(*this);
}

}  // namespace dfe
