/*
 * Supplies the default behaviour of the three provider families. Most operations throw an
 * EQzDFeException naming the operation and the concrete class, so a provider overrides only what
 * its library can do. The certificate base also keeps the loaded flag and the certificate data,
 * and the signature base passes schema validation on to the provider registered for xsXmlSec.
 */
#include "dfe/ssl/SSLProviders.h"

#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/SSLProviderRegistry.h"

namespace dfe {

namespace {
QString aspas(const QString& s) { return u'"' + s + u'"'; }
}  // namespace

// ---- certificate and cryptography ----

TDFeSSLCryptClass::TDFeSSLCryptClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLCryptClass::~TDFeSSLCryptClass() = default;

// ClassName() is virtual, so the message names the derived provider. It never returns, which is
// why callers with a result type need no return statement.
void TDFeSSLCryptClass::NaoSuportado(const QString& operacao) const
{
    throw EQzDFeException(aspas(operacao) + QStringLiteral(" não suportado em: ") + ClassName());
}

QByteArray TDFeSSLCryptClass::CertPFXData() { return FpDFeSSL.DadosPFX(); }

// Drops the data and the list but leaves FpCertificadoLido as it is; DescarregarCertificado resets
// that.
void TDFeSSLCryptClass::Clear()
{
    FpDadosCertificado.Clear();
    FpListaCertificados.Clear();
}

QByteArray TDFeSSLCryptClass::CalcHash(QIODevice&, TSSLDgst, bool) { NaoSuportado(QStringLiteral("CalcHash")); }

bool TDFeSSLCryptClass::ValidarHash(QIODevice&, TSSLDgst, const QByteArray&, bool)
{
    NaoSuportado(QStringLiteral("ValidarHash"));
}

// Only marks the certificate as loaded; filling FpDadosCertificado is left to the override.
void TDFeSSLCryptClass::CarregarCertificado() { FpCertificadoLido = true; }

void TDFeSSLCryptClass::DescarregarCertificado()
{
    // A virtual call, so a provider's own Clear() runs before the flag is lowered.
    Clear();
    FpCertificadoLido = false;
}

QString TDFeSSLCryptClass::SelecionarCertificado() { NaoSuportado(QStringLiteral("SelecionarCertificado")); }

void TDFeSSLCryptClass::LerCertificadosStore() { NaoSuportado(QStringLiteral("LerCertificadosStore")); }

bool TDFeSSLCryptClass::CarregarCertificadoPublico(const QString&)
{
    NaoSuportado(QStringLiteral("CarregarCertificadoPublico"));
}

// ---- HTTP ----

TDFeSSLHttpClass::TDFeSSLHttpClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLHttpClass::~TDFeSSLHttpClass() = default;

void TDFeSSLHttpClass::NaoImplementado(const QString& operacao) const
{
    throw EQzDFeException(QStringLiteral("Método ") + aspas(operacao) + QStringLiteral(" não implementado em: ") +
                          ClassName());
}

void TDFeSSLHttpClass::ConfigurarHTTP(const QString&, const QString&, const QString&)
{
    NaoImplementado(QStringLiteral("ConfigurarHTTP"));
}

QByteArray TDFeSSLHttpClass::Enviar(const QByteArray&, const QString&, const QString&, const QString&)
{
    NaoImplementado(QStringLiteral("Enviar"));
}

// ---- XML signature ----

TDFeSSLXmlSignClass::TDFeSSLXmlSignClass(TDFeSSL& ADFeSSL) : FpDFeSSL(ADFeSSL) {}

TDFeSSLXmlSignClass::~TDFeSSLXmlSignClass() = default;

void TDFeSSLXmlSignClass::NaoSuportado(const QString& operacao) const
{
    throw EQzDFeException(aspas(operacao) + QStringLiteral(" não suportado em: ") + ClassName());
}

QByteArray TDFeSSLXmlSignClass::Assinar(const QByteArray&, const QString&, const QString&, const QString&,
                                        const QString&, const QString&, const QString&)
{
    NaoSuportado(QStringLiteral("Assinar"));
}

bool TDFeSSLXmlSignClass::Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    // This check has to come before the temporary facade is built. With nothing registered that
    // facade would fall back to this same base, whose Validar would build another facade, without
    // end. For the same reason a provider registered for xsXmlSec must override Validar.
    if (!TDFeSSLProviderRegistry::TemXmlSign(xsXmlSec))
        NaoSuportado(QStringLiteral("Validar"));
    // A separate facade leaves the library choice of FpDFeSSL untouched; it is destroyed on
    // return, after MsgErro has been filled through the reference.
    TDFeSSL temporario;
    temporario.SetSSLXmlSignLib(xsXmlSec);
    return temporario.SSLXmlSignClass().Validar(ConteudoXML, ArqSchema, MsgErro);
}

bool TDFeSSLXmlSignClass::VerificarAssinatura(const QByteArray&, QString&, const QString&, const QString&,
                                              const QString&, const QString&, const QString&)
{
    NaoSuportado(QStringLiteral("ValidarAssinatura"));
}

}  // namespace dfe
