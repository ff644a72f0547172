/*
 * Holds the settings and routes the work to three replaceable providers, for certificate, HTTP and
 * XML signature. Where the registry has no provider for a choice, the base class takes its place.
 * Changing a certificate setting or the certificate library unloads the certificate, and a later
 * operation that needs it loads it again. Signing wraps the provider call with the hook and with
 * care for the XML declaration, digests are turned into the requested output form, and sends pass
 * through one process-wide lock.
 */
#include "dfe/ssl/DFeSSL.h"

#include "dfe/openssl/CredentialCache.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/SSLProviderRegistry.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "dfe/xmlsign/SchemaValidator.h"
#include "foundation/log/SistemaDeLogInterno.h"

#include <QBuffer>

namespace dfe {

namespace {

// The export log; a log that cannot be written never stops a signature or a send.
void logExportacao(const QString& linha)
{
    // Only exceptions derived from std::exception are swallowed here; anything else would still
    // reach the caller.
    try {
        pGravarLogExportacao(linha);
    } catch (const std::exception&) {
    }
}

void logExportacao(const QStringList& linhas)
{
    try {
        pGravarLogExportacao(linhas);
    } catch (const std::exception&) {
    }
}

const QString kAntesDeAssinar = QStringLiteral("\"FAntesDeAssinar\"");

// The lines each signature writes to the export log, in their order.
struct LinhasAssinar {
    QString entrou, vaiEntrar, passou, vaiAssinar, terminou;
};
const LinhasAssinar& linhasAssinar()
{
    // Built on the first call and shared from then on, so the texts are not put together again for
    // each signature.
    static const LinhasAssinar linhas = [] {
        const QString prefixo = QStringLiteral("[TDFeSSL.Assinar] - ");
        return LinhasAssinar{prefixo + QStringLiteral("Entrou no método"),
                             prefixo + QStringLiteral("Vai entrar no ") + kAntesDeAssinar,
                             prefixo + QStringLiteral("Passou do método ") + kAntesDeAssinar,
                             prefixo + QStringLiteral("Vai assinar usando a XMLSignClass"),
                             prefixo + QStringLiteral("Terminou a assinatura")};
    }();
    return linhas;
}

}  // namespace

// The mutex is not recursive: code that already holds it must not call Enviar on the same thread,
// or it would wait for itself.
std::mutex& TDFeSSL::TravaDeEnvio()
{
    static std::mutex trava;
    return trava;
}

TDFeSSL::TDFeSSL() { Clear(); }

TDFeSSL::~TDFeSSL()
{
    // Unloading may throw, and an exception that leaves a destructor ends the program, so it stops
    // here and the password is still wiped.
    if (FSSLCryptClass) {
        try {
            FSSLCryptClass->DescarregarCertificado();
        } catch (const std::exception&) {
        }
    }
    FSenha.Limpar();
}

// Also serves as the constructor's body. The settings are put in place first because the providers
// built below receive this object and must find it in a defined state.
void TDFeSSL::Clear()
{
    AntesDeAssinar = nullptr;
    FArquivoPFX.clear();
    FDadosPFX.clear();
    NameSpaceURI.clear();
    FNumeroSerie.clear();
    ProxyHost.clear();
    ProxyPass.clear();
    ProxyPort.clear();
    ProxyUser.clear();
    FSenha.Limpar();
    SSLType = LT_all;
    StoreLocation = slCurrentUser;
    StoreName = QStringLiteral("My");
    TimeOut = 5000;
    TimeOutPorThread = false;
    TamanhoMaximoResposta = 0;
    ConfiguracaoTamanhoMaximoResposta.clear();
    UseCertificateHTTP = true;
    SSLDgst = dgstSHA1;

    FSSLCryptClass.reset();
    FSSLHttpClass.reset();
    FSSLXmlSignClass.reset();
    FSSLCryptLib = cryNone;
    FSSLHttpLib = httpNone;
    FSSLXmlSignLib = xsNone;
    // The registry is asked even for the "none" choices. With the registrations of
    // RegistrarProvedoresOpenSSL in place, xsNone gives the external signer, while cryNone and
    // httpNone, which it does not register, end in the base class unless something else registers
    // them.
    FSSLCryptClass = TDFeSSLProviderRegistry::CriarCrypt(cryNone, *this);
    if (!FSSLCryptClass)
        FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(*this);
    FSSLHttpClass = TDFeSSLProviderRegistry::CriarHttp(httpNone, *this);
    if (!FSSLHttpClass)
        FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(*this);
    FSSLXmlSignClass = TDFeSSLProviderRegistry::CriarXmlSign(xsNone, *this);
    if (!FSSLXmlSignClass)
        FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(*this);
}

// ---- library choices ----

void TDFeSSL::SetSSLCryptLib(TSSLCryptLib ASSLCryptLib)
{
    // Choosing the current library again keeps the provider and its loaded certificate.
    if (ASSLCryptLib == FSSLCryptLib)
        return;
    // The certificate is unloaded while its provider still exists, and the old provider is gone
    // before the new one is created. If unloading throws, the old choice stays in force.
    if (FSSLCryptClass) {
        FSSLCryptClass->DescarregarCertificado();
        FSSLCryptClass.reset();
    }
    FSSLCryptClass = TDFeSSLProviderRegistry::CriarCrypt(ASSLCryptLib, *this);
    if (!FSSLCryptClass)
        FSSLCryptClass = std::make_unique<TDFeSSLCryptClass>(*this);
    FSSLCryptLib = ASSLCryptLib;
}

void TDFeSSL::SetSSLHttpLib(TSSLHttpLib ASSLHttpLib)
{
    if (ASSLHttpLib == FSSLHttpLib)
        return;
    FSSLHttpClass.reset();
    FSSLHttpClass = TDFeSSLProviderRegistry::CriarHttp(ASSLHttpLib, *this);
    if (!FSSLHttpClass)
        FSSLHttpClass = std::make_unique<TDFeSSLHttpClass>(*this);
    FSSLHttpLib = ASSLHttpLib;
}

void TDFeSSL::SetSSLXmlSignLib(TSSLXmlSignLib ASSLXmlSignLib)
{
    const QString prefixo = QStringLiteral("[TDFeSSL.SetSSLXmlSignLib] - ");
    logExportacao(prefixo + QStringLiteral("Entrou no método"));
    if (ASSLXmlSignLib == FSSLXmlSignLib)
        return;
    logExportacao(prefixo + QStringLiteral("Case do ASSLXmlSignLib"));
    // The log shows xsNone as "else"; the other choices are written with the text NomeDe gives.
    logExportacao(prefixo + QStringLiteral("valor do TSSLXmlSignLib : ") +
                  (ASSLXmlSignLib == xsNone ? QStringLiteral("else") : NomeDe(ASSLXmlSignLib)));
    FSSLXmlSignClass.reset();
    FSSLXmlSignClass = TDFeSSLProviderRegistry::CriarXmlSign(ASSLXmlSignLib, *this);
    if (!FSSLXmlSignClass)
        FSSLXmlSignClass = std::make_unique<TDFeSSLXmlSignClass>(*this);
    FSSLXmlSignLib = ASSLXmlSignLib;
}

// ---- certificate settings ----

void TDFeSSL::descarregarSeLido()
{
    // With no certificate loaded, the key cache is left as it is, so filling in the settings of a
    // new facade does not empty it.
    if (!CertificadoLido())
        return;
    DescarregarCertificado();
    // A certificate setting changed under a loaded certificate: no key read
    // before is used again without being read anew.
    openssl::CredentialCache::Esvaziar();
}

void TDFeSSL::SetArquivoPFX(const QString& AValue)
{
    // The same path returns before anything is cleared, so PFX bytes already set survive. A new
    // path drops them, as they belong to the former certificate; a caller that wants both must set
    // the path first and the bytes afterwards.
    if (AValue == FArquivoPFX)
        return;
    FArquivoPFX = AValue;
    FDadosPFX.clear();
    descarregarSeLido();
}

void TDFeSSL::SetDadosPFX(const QByteArray& AValue)
{
    // Setting the bytes leaves the path and the serial number alone, unlike the setters of those
    // two, which empty the bytes.
    if (AValue == FDadosPFX)
        return;
    FDadosPFX = AValue;
    descarregarSeLido();
}

QString TDFeSSL::NormalizarNumeroSerie(const QString& AValue)
{
    QString v = AValue;
    // Removes plain spaces anywhere; the trim afterwards takes other white space, such as a tab or
    // line end, from the two ends only. For example, " 0a 1b\n" becomes "0A1B".
    v.remove(u' ');
    return v.toUpper().trimmed();
}

void TDFeSSL::SetNumeroSerie(const QString& AValue)
{
    // Compared in normalised form: setting "0a 1b" over a kept "0A1B" is no change and leaves the
    // certificate loaded.
    const QString v = NormalizarNumeroSerie(AValue);
    if (v == FNumeroSerie)
        return;
    FNumeroSerie = v;
    FDadosPFX.clear();
    descarregarSeLido();
}

void TDFeSSL::SetSenha(const QString& AValue)
{
    // When Definir answers false the loaded certificate is kept; otherwise it is unloaded, so the
    // next load works with the new password.
    if (!FSenha.Definir(AValue))
        return;
    descarregarSeLido();
}

// ---- certificate ----

void TDFeSSL::CarregarCertificado() { FSSLCryptClass->CarregarCertificado(); }

void TDFeSSL::CarregarCertificadoSeNecessario()
{
    if (!CertificadoLido())
        CarregarCertificado();
}

void TDFeSSL::DescarregarCertificado() { FSSLCryptClass->DescarregarCertificado(); }

void TDFeSSL::LerCertificadosStore() { FSSLCryptClass->LerCertificadosStore(); }

bool TDFeSSL::CertificadoLido() const { return FSSLCryptClass && FSSLCryptClass->CertificadoLido(); }

TDFeCertContext* TDFeSSL::CertContextWinApi()
{
    CarregarCertificadoSeNecessario();
    return FSSLCryptClass->CertContextWinApi();
}

void TDFeSSL::carregarSeSemDados()
{
    // Tests the certificate data and not CertificadoLido, so a load is asked for whenever the
    // serial number is empty, even if the provider reports a loaded certificate. A load that
    // leaves it empty is repeated by the next reader.
    if (DadosCertificado().NumeroSerie.isEmpty())
        CarregarCertificado();
}

QString TDFeSSL::CertNumeroSerie()
{
    carregarSeSemDados();
    return DadosCertificado().NumeroSerie;
}

TDateTime TDFeSSL::CertDataVenc()
{
    carregarSeSemDados();
    return DadosCertificado().DataVenc;
}

QString TDFeSSL::CertSubjectName()
{
    carregarSeSemDados();
    return DadosCertificado().SubjectName();
}

QString TDFeSSL::CertRazaoSocial()
{
    carregarSeSemDados();
    return DadosCertificado().RazaoSocial;
}

QString TDFeSSL::CertCNPJ()
{
    carregarSeSemDados();
    return DadosCertificado().CNPJ;
}

TSSLTipoCertificado TDFeSSL::CertTipo()
{
    carregarSeSemDados();
    return DadosCertificado().Tipo;
}

QString TDFeSSL::CertIssuerName()
{
    carregarSeSemDados();
    return DadosCertificado().IssuerName();
}

QString TDFeSSL::CertCertificadora()
{
    carregarSeSemDados();
    return DadosCertificado().Certificadora();
}

// ---- signing and validation ----

QByteArray TDFeSSL::Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                            const QString& SignatureNode, const QString& SelectionNamespaces,
                            const QString& IdSignature, const QString& IdAttr)
{
    // The lines before the signature go in one write, or two around the hook: each
    // still reaches the log before what it announces runs.
    const LinhasAssinar& log = linhasAssinar();
    if (AntesDeAssinar)
        logExportacao(QStringList{log.entrou, log.vaiEntrar});
    else
        logExportacao(QStringList{log.entrou, log.vaiEntrar, log.passou, log.vaiAssinar});

    QByteArray declaracao;
    // Keeps the input's declaration so that it can be put back after signing. In <?xml
    // version="1.0" encoding="UTF-8"?> at the start of the text, ini is 0 and fim is 36, which
    // takes 38 bytes with the closing mark. Without an opening or a closing mark nothing is kept
    // and nothing is restored.
    if (DeclaraUTF8(ConteudoXML)) {
        const qsizetype ini = ConteudoXML.indexOf("<?");
        const qsizetype fim = ini < 0 ? -1 : ConteudoXML.indexOf("?>", ini);
        if (fim >= 0)
            declaracao = ConteudoXML.mid(ini, fim + 2 - ini);
    }

    bool alteradoPeloGancho = false;
    QByteArray resultado;
    if (AntesDeAssinar) {
        QByteArray copia = ConteudoXML;
        AntesDeAssinar(copia, docElement, infElement, SignatureNode, SelectionNamespaces, IdSignature);
        // The comparison is by content: a hook that writes back the same text counts as no change
        // and the signer still runs. A hook that empties a non-empty text makes the empty text the
        // result, which is why a flag is kept instead of testing resultado.
        if (copia != ConteudoXML) {
            alteradoPeloGancho = true;
            resultado = copia;
        }
        logExportacao(QStringList{log.passou, log.vaiAssinar});
    }

    if (!alteradoPeloGancho) {
        resultado = FSSLXmlSignClass->Assinar(ConteudoXML, docElement, infElement, SignatureNode,
                                              SelectionNamespaces, IdSignature, IdAttr);
        // The signer may drop or rewrite the declaration. A missing one is put in front, a
        // different one such as <?xml version="1.0"?> is replaced by the input's, and an equal one
        // is left alone. If the input declared no UTF-8, the signer's output stays as it is. Text
        // changed by the hook does not come through here.
        if (!declaracao.isEmpty()) {
            const QByteArray atual = DeclaracaoXml(resultado);
            if (atual.isEmpty())
                resultado.prepend(declaracao);
            else if (atual != declaracao)
                resultado.replace(resultado.indexOf(atual), atual.size(), declaracao);
        }
    }
    // An exception from the hook or the signer skips this line, so an entry without its closing
    // line in the log marks a signature that did not finish.
    logExportacao(log.terminou);
    return resultado;
}

bool TDFeSSL::Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    // A missing schema name or file is an exception, while the outcome of the validation itself is
    // the return value.
    if (ArqSchema.isEmpty())
        throw EQzDFeException(QStringLiteral("Arquivo de Schema não especificado"));
    // The file is read once: the validation below takes its state from this check.
    const xmlsign::SchemaFileCheck arquivo(ArqSchema);
    if (!arquivo.exists())
        throw EQzDFeException(QStringLiteral("Arquivo \r\n") + ArqSchema + QStringLiteral("\r\nNão encontrado"));
    // Cleared only after the checks above, so a call that throws leaves the caller's earlier text
    // untouched.
    MsgErro.clear();
    return FSSLXmlSignClass->Validar(ConteudoXML, ArqSchema, MsgErro);
}

// ---- posting ----

QByteArray TDFeSSL::Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                           const QString& AMimeType)
{
    // The certificate is loaded before the lock is taken, so a slow load does not hold up the
    // sends of other facades.
    if (UseCertificateHTTP)
        CarregarCertificadoSeNecessario();
    const QString mime = AMimeType.isEmpty() ? QStringLiteral("application/soap+xml; charset=utf-8") : AMimeType;
    // Held until the provider has returned or thrown, so one slow answer delays the other sends of
    // the process for as long as it takes.
    std::lock_guard trava(TravaDeEnvio());
    return FSSLHttpClass->Enviar(ConteudoXML, AURL, ASoapAction, mime);
}

// ---- digests ----

namespace {
// For the bytes 01 and AB, outHexa gives "01AB" and outBase64 gives "Aas="; other modes return the
// bytes unchanged.
QByteArray saida(const QByteArray& binario, TSSLHashOutput modo)
{
    switch (modo) {
    case outHexa:
        return binario.toHex().toUpper();
    case outBase64:
        return binario.toBase64().trimmed();
    default:
        return binario;
    }
}

void conferirStream(QIODevice* AStream)
{
    // The null test has to come first because the next one uses the stream. For a sequential
    // device Qt's size is the number of bytes available, so one with nothing to read yet counts as
    // empty.
    if (!AStream)
        throw EQzDFeException(QStringLiteral("Stream inválido"));
    if (AStream->size() == 0)
        throw EQzDFeException(QStringLiteral("Stream vazio"));
}
}  // namespace

QByteArray TDFeSSL::CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
    conferirStream(AStream);
    return saida(FSSLCryptClass->CalcHash(*AStream, Digest, Assina), ModoSaida);
}

QByteArray TDFeSSL::CalcHash(const QByteArray& AData, TSSLDgst Digest, TSSLHashOutput ModoSaida, bool Assina)
{
    // QBuffer needs a pointer to a non-const array, hence the local, which is declared before the
    // buffer so that it outlives it. Empty data ends in the "Stream vazio" exception of the stream
    // overload.
    QByteArray dados = AData;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::ReadOnly);
    return CalcHash(&buffer, Digest, ModoSaida, Assina);
}

bool TDFeSSL::ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
    conferirStream(AStream);
    // Hash goes to the provider exactly as given: there is no output mode here, so hex or Base64
    // text from CalcHash is not decoded on the way.
    if (Hash.isEmpty())
        throw EQzDFeException(QStringLiteral("Hash vazio"));
    return FSSLCryptClass->ValidarHash(*AStream, Digest, Hash, Assinado);
}

bool TDFeSSL::ValidarHash(const QByteArray& AData, TSSLDgst Digest, const QByteArray& Hash, bool Assinado)
{
    // The same route as the CalcHash overload for bytes, so empty data is refused here too, before
    // Hash is looked at.
    QByteArray dados = AData;
    QBuffer buffer(&dados);
    buffer.open(QIODevice::ReadOnly);
    return ValidarHash(&buffer, Digest, Hash, Assinado);
}

}  // namespace dfe
