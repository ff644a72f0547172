/*
 * Loads a PKCS#12 certificate from a file or from bytes and uses it for signing, for certificate
 * data and as the client certificate of the transports. CarregarCertificado picks the source, gets
 * a credential from the process-wide cache and fills the data fields. CertContextWinApi and a
 * signing CalcHash load it on demand, so callers need not do so first. The credential is shared:
 * unloading here drops this object's references, and other holders keep theirs.
 */
#include "dfe/providers/DFeOpenSSL.h"

#include "dfe/openssl/CertificateInfo.h"
#include "dfe/openssl/CredentialCache.h"
#include "dfe/openssl/Digest.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "platform/SecretMemory.h"

#include <QFile>
#include <QFileInfo>

namespace dfe {

TDFeOpenSSL::TDFeOpenSSL(TDFeSSL& ADFeSSL) : TDFeSSLCryptClass(ADFeSSL) { Clear(); }

TDFeOpenSSL::~TDFeOpenSSL()
{
    FCertContextWinApi.reset();
    FCert.reset();
}

// A value outside the enumeration falls back to sha1. A name returned here may still be refused by
// digestOrSign if OpenSSL does not offer that digest.
QString TDFeOpenSSL::NomeDigest(TSSLDgst Digest)
{
    switch (Digest) {
    case dgstMD2: return QStringLiteral("md2");
    case dgstMD4: return QStringLiteral("md4");
    case dgstMD5: return QStringLiteral("md5");
    case dgstRMD160: return QStringLiteral("rmd160");
    case dgstSHA: return QStringLiteral("sha");
    case dgstSHA1: return QStringLiteral("sha1");
    case dgstSHA256: return QStringLiteral("sha256");
    case dgstSHA512: return QStringLiteral("sha512");
    }
    return QStringLiteral("sha1");
}

void TDFeOpenSSL::CarregarCertificado()
{
    // Unloading first means a failed load leaves no certificate behind, rather than the previous
    // one.
    DescarregarCertificado();

    const QString arquivo = FpDFeSSL.ArquivoPFX();
    if (arquivo.isEmpty() && FpDFeSSL.DadosPFX().isEmpty()) {
        // The serial number only selects the message; both cases fail.
        if (FpDFeSSL.NumeroSerie().isEmpty())
            throw EQzDFeException(QStringLiteral("Certificado não informado.\r\nUtilize \"ArquivoPFX\" ou \"DadosPFX\""));
        throw EQzDFeException(QStringLiteral("TDFeOpenSSL não suporta carga de Certificado pelo número de série.\r\n"
                                             "Utilize \"ArquivoPFX\" ou \"DadosPFX\""));
    }

    // A path that does not lead to a regular file is tolerated as long as bytes were given, and
    // those bytes are then used.
    const bool arquivoConta = !arquivo.isEmpty() && QFileInfo(arquivo).isFile();
    if (!arquivoConta && FpDFeSSL.DadosPFX().isEmpty())
        throw EQzDFeException(QStringLiteral("Arquivo: ") + arquivo +
                              QStringLiteral(" não encontrado, e DadosPFX não informado"));
    if (arquivoConta) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly)) throw EQzDFeException(QStringLiteral("Erro ao Carregar Certificado"));
        // A file wins over bytes already given. The setter keeps the file name.
        FpDFeSSL.SetDadosPFX(f.readAll());
    }
    // Read back after the file step so both sources share one path; an empty file is caught here.
    const QByteArray dados = FpDFeSSL.DadosPFX();
    if (dados.isEmpty()) throw EQzDFeException(QStringLiteral("Erro ao Carregar Certificado"));

    // Read once per process for the same bytes and password; any other bytes
    // or password are read now, and a failure empties the cache.
    openssl::Credential::Pkcs12Error erro = openssl::Credential::Pkcs12Error::None;
    auto credencial = openssl::CredentialCache::Obter(dados, plat::secretUtf8(FpDFeSSL.Senha()), erro);
    switch (erro) {
    case openssl::Credential::Pkcs12Error::None:
        break;
    case openssl::Credential::Pkcs12Error::Unsupported:
        throw EQzDFeException(QStringLiteral("Erro ao ler informações do Certificado.\r\n"
                                             "O formato do arquivo de certificado não é suportado"));
    case openssl::Credential::Pkcs12Error::NoCertificate:
        throw EQzDFeException(QStringLiteral("Erro ao ler informações do Certificado.\r\n"
                                             "O arquivo não contém um certificado"));
    // Both failures share one message, which is why it speaks only of a probable wrong password.
    case openssl::Credential::Pkcs12Error::WrongPassword:
    case openssl::Credential::Pkcs12Error::Damaged:
        throw EQzDFeException(QStringLiteral("Erro ao ler informações do Certificado.\r\n"
                                             "Provavelmente a senha está errada"));
    }
    FCert = std::move(credencial);
    LerDadosCertificado();
    // Set last, so an exception while reading the data leaves the certificate marked as not read
    // and the next request for the context loads it again.
    FpCertificadoLido = true;
}

// Needs FCert to be set; CarregarCertificado assigns it just before.
void TDFeOpenSSL::LerDadosCertificado() { PreencherDados(FpDadosCertificado, FCert->certificate()); }

void TDFeOpenSSL::PreencherDados(TDadosCertificado& d, X509* cert)
{
    const openssl::CertificateInfo info = openssl::CertificateInfo::read(cert);
    d.Clear();
    d.NumeroSerie = info.serialHex;
    d.ThumbPrint = info.thumbprintHex;
    d.SetSubjectName(info.subject);
    // Must come after SetSubjectName: a CNPJ already present at this point is kept. Otherwise the
    // certificate's CNPJ is used, and its CPF when there is no CNPJ.
    if (d.CNPJ.isEmpty()) d.CNPJ = !info.cnpj.isEmpty() ? info.cnpj : info.cpf;
    d.DataVenc = info.notAfterUtc;
    d.SetIssuerName(info.issuer);
    d.DERBase64 = info.derBase64;
}

// The context goes too, because it holds its own reference to the old credential and would
// otherwise be handed out after a reload.
void TDFeOpenSSL::DescarregarCertificado()
{
    FCertContextWinApi.reset();
    FCert.reset();
    TDFeSSLCryptClass::DescarregarCertificado();
}

// The context is built once per loaded certificate and stays owned by this object. The returned
// pointer is invalid after an unload or reload, so callers should copy the shared credential from
// it, as the transports do.
TDFeCertContext* TDFeOpenSSL::CertContextWinApi()
{
    if (!FpCertificadoLido) CarregarCertificado();
    if (!FCertContextWinApi) FCertContextWinApi = std::make_unique<TDFeOpenSSLCertContext>(FCert);
    return FCertContextWinApi.get();
}

QByteArray TDFeOpenSSL::CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina)
{
    const QString nome = NomeDigest(Digest);
    // A plain digest needs no certificate and never triggers a load. For a signature, a loaded
    // certificate without a key is read again before the call gives up.
    if (Assina && !(FCert && FCert->hasPrivateKey())) CarregarCertificado();
    if (Assina && !FCert->hasPrivateKey())
        throw EQzDFeExceptionNoPrivateKey(QStringLiteral("Certificado sem Chave Privada"));
    // The null key is what selects a plain digest, and FCert is not touched in that case, so it
    // may be empty.
    return openssl::digestOrSign(nome, AStream, Assina ? FCert->privateKey() : nullptr);
}

}  // namespace dfe
