/*
 * Provides the certificate and private key for signing from PFX bytes, a PFX file, or a store
 * searched by serial number, which may lead to a token. CarregarCertificado fills FCredencial, and
 * FToken too for a token, and raises FpCertificadoLido; the context, PFX and signing methods load
 * on demand when that flag is down. DescarregarCertificado undoes all of it and must run while
 * FToken is still set, to end its login. The module path, folder, PIN callback and list of PINs
 * are shared by the whole process, not kept per object. TDFeCapicom adds a restriction on which
 * sources are accepted.
 */
#include "dfe/providers/DFeWinCrypt.h"

#include "dfe/openssl/CertificateInfo.h"
#include "dfe/openssl/CredentialCache.h"
#include "dfe/openssl/Digest.h"
#include "dfe/providers/DFeOpenSSL.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "platform/CertStore.h"
#include "platform/Settings.h"
#include "platform/SecretMemory.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>

#include <openssl/x509.h>

namespace dfe {

namespace {

// PKCS#11 return codes of a login.
constexpr unsigned long CKR_OK = 0x000;
constexpr unsigned long CKR_PIN_INCORRECT = 0x0A0;
constexpr unsigned long CKR_PIN_INVALID = 0x0A1;
constexpr unsigned long CKR_PIN_LEN_RANGE = 0x0A2;
constexpr unsigned long CKR_PIN_LOCKED = 0x0A4;
constexpr unsigned long CKR_USER_ALREADY_LOGGED_IN = 0x100;
constexpr unsigned long CKR_USER_NOT_LOGGED_IN = 0x101;

const QString kPinErrado = QStringLiteral("O cartão não pode ser acessado porque o PIN errado foi apresentado.");
const QString kPinBloqueado = QStringLiteral(
    "O cartão não pode ser acessado porque o número máximo de tentativas de entrada de PIN foi atingido");

// One row of the login table. The message is a pointer so that a code that passes (nullptr)
// differs from one that fails.
struct ResultadoPIN {
    unsigned long codigo;
    const QString* mensagem;  // nullptr: passes
};
// A code missing from this table is unknown to MensagemLogin, which treats it apart from both
// passes and failures. A session that is already logged in counts as a pass.
const ResultadoPIN kResultadosPIN[] = {
    {CKR_OK, nullptr},
    {CKR_USER_ALREADY_LOGGED_IN, nullptr},
    {CKR_PIN_INCORRECT, &kPinErrado},
    {CKR_PIN_INVALID, &kPinErrado},
    {CKR_PIN_LEN_RANGE, &kPinErrado},
    {CKR_PIN_LOCKED, &kPinBloqueado},
};

// Pads to eight upper-case hex digits: 0x101 gives 00000101.
QString hex8(unsigned long code) { return QStringLiteral("%1").arg(code, 8, 16, QLatin1Char('0')).toUpper(); }

// The text when a private key cannot be had.
QString textoErroChave(unsigned long code)
{
    return QStringLiteral("Falha em obter Provedor de Criptografia do Certificado. Erro: ") + hex8(code);
}

struct Configuracao {
    QString modulo;  // empty: the installation's setting, else the p11-kit proxy
    QString pasta;   // empty: the installation's setting, else the folder under the base folder
    TDFeWinCrypt::TPedirPIN pedirPIN;
};
// The local static is built on first use, so it does not depend on the initialisation order of
// other globals.
Configuracao& configuracao()
{
    static Configuracao c;
    return c;
}

// Process-wide list of the serial numbers whose PIN is set, each followed by ",".
QString& listaPINs()
{
    static QString lista;
    return lista;
}

std::optional<QString> pedirPINPadrao(const QString& certificado)
{
    // A dialog needs a QApplication. With only a QCoreApplication, or no application object, the
    // answer is the same as for a cancelled or empty entry: no PIN.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return std::nullopt;
    bool ok = false;
    const QString pin = QInputDialog::getText(nullptr, QStringLiteral("PIN do certificado"),
                                              QStringLiteral("Informe o PIN do certificado %1:").arg(certificado),
                                              QLineEdit::Password, QString(), &ok);
    if (!ok || pin.isEmpty()) return std::nullopt;
    return pin;
}

}  // namespace

TDFeWinCrypt::TDFeWinCrypt(TDFeSSL& ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) { Clear(); }

// Inside a destructor the call resolves to this class's version, which ends a listed token login
// before the members go away.
TDFeWinCrypt::~TDFeWinCrypt() { DescarregarCertificado(); }

// A path set in the process wins over the installation's setting, which wins over the default. The
// setting is trimmed, so one made only of blanks counts as not set.
QString TDFeWinCrypt::ModuloPKCS11()
{
    if (!configuracao().modulo.isEmpty()) return configuracao().modulo;
    const QString instalado = plat::Settings::read(QString::fromLatin1(plat::installation::ModuloPKCS11)).trimmed();
    return instalado.isEmpty() ? plat::CertStore::defaultModulePath() : instalado;
}
void TDFeWinCrypt::SetModuloPKCS11(const QString& path) { configuracao().modulo = path; }
QString TDFeWinCrypt::PastaCertificados()
{
    if (!configuracao().pasta.isEmpty()) return configuracao().pasta;
    const QString instalada = plat::Settings::read(QString::fromLatin1(plat::installation::PastaCertificados)).trimmed();
    return instalada.isEmpty() ? plat::CertStore::defaultFolder() : instalada;
}
void TDFeWinCrypt::SetPastaCertificados(const QString& folder) { configuracao().pasta = folder; }

// Returns the previous callback so that a caller can put it back later. Setting an empty one
// brings back the built-in dialog.
TDFeWinCrypt::TPedirPIN TDFeWinCrypt::SetPedirPIN(TPedirPIN pedir)
{
    TPedirPIN antigo = std::move(configuracao().pedirPIN);
    configuracao().pedirPIN = std::move(pedir);
    return antigo;
}

QString TDFeWinCrypt::ListaPINs() { return listaPINs(); }

// An empty result means "no error to report". For an unlisted code that depends on the flag: 0x006
// gives an empty text when levantarDesconhecidos is false, and a text ending in 00000006 when it
// is true.
QString TDFeWinCrypt::MensagemLogin(unsigned long codigo, bool levantarDesconhecidos)
{
    for (const ResultadoPIN& r : kResultadosPIN)
        if (r.codigo == codigo) return r.mensagem ? *r.mensagem : QString();
    if (!levantarDesconhecidos) return {};
    return QStringLiteral("Falha ao Definir PIN do Certificado. Erro: ") + hex8(codigo);
}

// Reads the PFX with the facade's password and turns each failure into its own message.
// FCredencial is assigned only at the end, so a failed import does not change it.
void TDFeWinCrypt::ImportarPFX(const QByteArray& dados)
{
    openssl::Credential::Pkcs12Error erro = openssl::Credential::Pkcs12Error::None;
    auto credencial = openssl::CredentialCache::Obter(dados, plat::secretUtf8(FpDFeSSL.Senha()), erro);
    switch (erro) {
    case openssl::Credential::Pkcs12Error::None:
        break;
    case openssl::Credential::Pkcs12Error::Damaged:
        throw EQzDFeException(QStringLiteral("PFXDataToCertContextWinApi: DadosPFX informado não são válidos"));
    case openssl::Credential::Pkcs12Error::WrongPassword:
        throw EQzDFeException(QStringLiteral("PFXDataToCertContextWinApi: Senha informada está errada"));
    case openssl::Credential::Pkcs12Error::Unsupported:
        throw EQzDFeException(QStringLiteral("PFXDataToCertContextWinApi: Falha em \"PFXImportCertStore\" Erro: ") +
                              hex8(0x80092002));  // CRYPT_E_BAD_ENCODE
    case openssl::Credential::Pkcs12Error::NoCertificate:
        throw EQzDFeException(
            QStringLiteral("PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada."));
    }
    // A PFX can be read without error and still hold no private key; it is refused here with the
    // same text as a missing certificate.
    if (!credencial || !credencial->hasPrivateKey())
        throw EQzDFeException(
            QStringLiteral("PFXDataToCertContextWinApi: Falha ao localizar o Certificado com a Chave Privada."));
    FCredencial = std::move(credencial);
}

// Tries the sources in a fixed order: PFX bytes, then the PFX file, and the serial number only
// when both are empty. A serial number given along with a file is therefore not used for the
// search.
void TDFeWinCrypt::CarregarCertificado()
{
    // Unloading first ends the login of a listed token while its FToken is still at hand.
    DescarregarCertificado();
    Clear();

    plat::TipoChave tipo = plat::TipoChave::A1;
    if (!FpDFeSSL.DadosPFX().isEmpty()) {
        ImportarPFX(FpDFeSSL.DadosPFX());
    } else if (FpDFeSSL.ArquivoPFX().isEmpty()) {
        const QString serie = FpDFeSSL.NumeroSerie();
        if (serie.isEmpty())
            throw EQzDFeException(QStringLiteral("DadosPFX, ArquivoPFX ou NumeroSerie não especificados !"));
        const plat::CertStore loja(ModuloPKCS11(), PastaCertificados());
        std::optional<plat::CertificadoLoja> achado;
        // Serial numbers are compared as exact text, and the first match wins if the store lists
        // the same one twice.
        for (const plat::CertificadoLoja& c : loja.listar())
            if (c.numeroSerie == serie) {
                achado = c;
                break;
            }
        if (!achado) throw EQzDFeException(QStringLiteral("Certificado \"") + serie + QStringLiteral("\" não encontrado!"));
        tipo = achado->tipo;
        if (tipo == plat::TipoChave::A3) {
            // A token that was listed but cannot be opened now is reported as a certificate not
            // found.
            FToken = plat::TokenKey::abrir(ModuloPKCS11(), serie);
            if (!FToken)
                throw EQzDFeException(QStringLiteral("Certificado \"") + serie + QStringLiteral("\" não encontrado!"));
        } else if (!achado->arquivoPfx.isEmpty()) {
            QFile f(achado->arquivoPfx);
            if (!f.open(QIODevice::ReadOnly))
                throw EQzDFeException(QStringLiteral("Arquivo: ") + achado->arquivoPfx + QStringLiteral(" não encontrado"));
            // Remembered so that CertPFXData can read the same file again when the PFX bytes are
            // asked for.
            FArquivoPfxLoja = achado->arquivoPfx;
            ImportarPFX(f.readAll());
        } else {
            // Only the certificate is known, so the load succeeds without a private key. Its data
            // can be read, but CalcHash refuses to sign with error 8009000D.
            FCredencial = std::make_shared<openssl::Credential>(openssl::Credential::fromCertificateDer(achado->der));
        }
    } else {
        const QString arquivo = FpDFeSSL.ArquivoPFX();
        QFile f(arquivo);
        if (!QFileInfo(arquivo).isFile() || !f.open(QIODevice::ReadOnly))
            throw EQzDFeException(QStringLiteral("Arquivo: ") + arquivo + QStringLiteral(" não encontrado"));
        // The bytes are handed to the facade, which is where CertPFXData looks for them first.
        FpDFeSSL.SetDadosPFX(f.readAll());
        ImportarPFX(FpDFeSSL.DadosPFX());
    }

    if (FToken) {
        // The PIN first: a wrong or blocked PIN leaves nothing loaded.
        DefinirPIN();
        FCredencial = std::make_shared<openssl::Credential>(
            openssl::Credential::fromCertificateAndKey(FToken->certificado(), FToken->chavePrivada()));
    }
    if (!FCredencial || FCredencial->isNull()) throw EQzDFeException(QStringLiteral("Certificado Digital não encontrado!"));
    LerDadosCertificado();
    FpDadosCertificado.Tipo = tipo == plat::TipoChave::A3 ? tpcA3 : tipo == plat::TipoChave::A1 ? tpcA1 : tpcDesconhecido;
    // Raised last, so an exception on the way skips it and a half-finished load is not marked as
    // read.
    FpCertificadoLido = true;
}

// Logs in to the open token, with the facade's password as PIN or else one asked from the user. It
// needs FToken to be set. Returning without an exception does not prove that the token is open;
// CalcHash checks that before signing.
void TDFeWinCrypt::DefinirPIN()
{
    const QString serie = plat::canonicalSerial(FToken->certificado());
    // A serial number in the list had its stored PIN accepted earlier in this process, so the PIN
    // is not presented again.
    if (listaPINs().contains(serie + QLatin1Char(','))) return;
    QString pin = FpDFeSSL.Senha();
    const bool digitado = pin.isEmpty();
    if (digitado) {
        // Asked once; nothing given leaves the token as it is (signing then says the key is out of reach).
        if (FToken->loggedIn()) return;
        const TPedirPIN& pedir = configuracao().pedirPIN;
        const std::optional<QString> dado = pedir ? pedir(serie) : pedirPINPadrao(serie);
        if (!dado || dado->isEmpty()) return;
        pin = *dado;
    }
    const plat::ResultadoLogin r = FToken->login(plat::secretUtf8(std::move(pin)));
    // Unknown codes are let through here. They raise nothing and, failing the test at the end, are
    // not listed; if the token stays closed, a later signature fails with 00000101.
    const QString mensagem = MensagemLogin(r.codigo, false);
    if (!mensagem.isEmpty()) {
        // A wrong or blocked PIN is never tried again by itself.
        FpDFeSSL.SetSenha(QString());
        DescarregarCertificado();
        throw EQzDFeException(mensagem);
    }
    // A PIN the user typed opens the token for the rest of the program's run, as a card's own PIN
    // prompt does: later loads in the process (the probe's second load, the consult's component)
    // find the token open and do not ask again. The typed PIN is not kept, not even as the
    // facade's password. A stored PIN enters the PIN list, and the unload of any holder ends
    // its login.
    if (digitado) return;
    if (r.ok() || r.codigo == CKR_USER_ALREADY_LOGGED_IN) listaPINs() += serie + QLatin1Char(',');
}

void TDFeWinCrypt::LerDadosCertificado()
{
    TDFeOpenSSL::PreencherDados(FpDadosCertificado, FCredencial->certificate());
    // Replaces the serial number from PreencherDados with the canonical form that the PIN list
    // also uses.
    FpDadosCertificado.NumeroSerie = plat::canonicalSerial(FCredencial->certificate());
}

// Works with nothing loaded too, since the token part is skipped when FToken is null.
void TDFeWinCrypt::DescarregarCertificado()
{
    if (FToken) {
        const QString entrada = plat::canonicalSerial(FToken->certificado()) + QLatin1Char(',');
        // Only a token in the PIN list is logged out. One opened with a typed PIN is not listed
        // and stays open.
        if (listaPINs().contains(entrada)) {
            FToken->logout();
            listaPINs().remove(entrada);
        }
    }
    FpCertContext.reset();
    // The credential goes before the token, because its private key came from that token.
    FCredencial.reset();
    FToken.reset();
    FpPFXData.clear();
    FArquivoPfxLoja.clear();
    TDFeSSLCryptClass::DescarregarCertificado();
}

// The context is built on first request and kept until the unload. This object owns it, so the
// returned pointer must not be deleted or used after DescarregarCertificado.
TDFeCertContext* TDFeWinCrypt::CertContextWinApi()
{
    if (!FpCertificadoLido) CarregarCertificado();
    if (!FpCertContext) FpCertContext = std::make_unique<TDFeOpenSSLCertContext>(FCredencial);
    return FpCertContext.get();
}

QByteArray TDFeWinCrypt::CertPFXData()
{
    if (!FpPFXData.isEmpty()) return FpPFXData;
    // The load must come before the tests below, because it is what sets FArquivoPfxLoja and, for
    // a file, the facade's PFX bytes.
    if (!FpCertificadoLido) CarregarCertificado();
    if (!FpDFeSSL.DadosPFX().isEmpty()) {
        FpPFXData = FpDFeSSL.DadosPFX();
    } else if (!FArquivoPfxLoja.isEmpty()) {
        QFile f(FArquivoPfxLoja);
        // A file that can no longer be opened leaves the bytes empty and ends in the exception
        // below.
        if (f.open(QIODevice::ReadOnly)) FpPFXData = f.readAll();
    }
    // A token key (or a certificate without key) has no PFX: the key never leaves where it is.
    if (FpPFXData.isEmpty())
        throw EQzDFeExceptionNoPrivateKey(QStringLiteral("Certificado não permite Exportar Chave Privada."));
    return FpPFXData;
}

// Digests the stream, or signs it when Assina is true. A plain digest leaves chave null and needs
// no certificate, so it works with nothing loaded.
QByteArray TDFeWinCrypt::CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina)
{
    if (Digest == dgstRMD160)
        throw EQzDFeException(QStringLiteral("Digest ") + NomeDe(Digest) + QStringLiteral(" não suportado em ") +
                              ClassName());
    EVP_PKEY* chave = nullptr;
    if (Assina) {
        if (!FpCertificadoLido) CarregarCertificado();
        if (!FCredencial || FCredencial->isNull())
            throw EQzDFeException(QStringLiteral("Certificado não pode ser carregado po MS CryptoAPI"));
        // Checked before the key is used, so a token left without a PIN gives a clear error with
        // code 00000101 instead of failing inside the signature.
        if (FToken && !FToken->loggedIn()) throw EQzDFeException(textoErroChave(CKR_USER_NOT_LOGGED_IN));
        // The key is borrowed from FCredencial and is not freed here.
        chave = FCredencial->privateKey();
        if (!chave) throw EQzDFeException(textoErroChave(0x8009000D));  // NTE_NO_KEY
    }
    return openssl::digestOrSign(TDFeOpenSSL::NomeDigest(Digest), AStream, chave);
}

// Rebuilds the list of store certificates from scratch and does not touch the one that is loaded.
void TDFeWinCrypt::LerCertificadosStore()
{
    FpListaCertificados.Clear();
    const plat::CertStore loja(ModuloPKCS11(), PastaCertificados());
    for (const plat::CertificadoLoja& c : loja.listar()) {
        const openssl::Credential cert = openssl::Credential::fromCertificateDer(c.der);
        // Skipped before New() is called, so a certificate that cannot be read leaves no blank
        // entry in the list.
        if (cert.isNull()) continue;
        TDadosCertificado* d = FpListaCertificados.New();
        TDFeOpenSSL::PreencherDados(*d, cert.certificate());
        d->NumeroSerie = c.numeroSerie;
        d->Tipo = c.tipo == plat::TipoChave::A3 ? tpcA3 : c.tipo == plat::TipoChave::A1 ? tpcA1 : tpcDesconhecido;
    }
}

void TDFeCapicom::CarregarCertificado()
{
    TDFeWinCrypt::CarregarCertificado();
    // Lowered until the source has been accepted, so a refused load is not left marked as read.
    FpCertificadoLido = false;
    // A load by file also puts PFX bytes in the facade, so the test looks at the serial number and
    // the file path, not at the bytes.
    if (FpDFeSSL.NumeroSerie().isEmpty() && FpDFeSSL.ArquivoPFX().isEmpty()) {
        // The CAPICOM road loads by serial number or by file only.
        const bool semDados = FpDFeSSL.DadosPFX().isEmpty();
        DescarregarCertificado();
        if (semDados)
            throw EQzDFeException(QStringLiteral("Número de Série do Certificado Digital não especificado !"));
        throw EQzDFeException(QStringLiteral("TDFeCapicom não suporta carga de Certificado por DadosPFX.\r\n"
                                             "Utilize \"NumeroSerie\" ou \"ArquivoPFX\""));
    }
    FpCertificadoLido = true;
}

}  // namespace dfe
