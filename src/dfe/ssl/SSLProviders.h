#pragma once
// The three provider families of the signing facade TDFeSSL: certificate and
// cryptography, HTTP transport, XML signature. Each base answers every
// operation with the family's "not supported" / "not implemented" message;
// a provider derives from its base, overrides what its library offers and
// names itself through ClassName(). The facade owns its providers; a provider
// keeps a reference to the facade it belongs to (FpDFeSSL) and reads the
// facade's settings (certificate, password, proxy, time-out, TLS choice) there.
//
// Providers are made by the factories registered in TDFeSSLProviderRegistry
// (SSLProviderRegistry.h), keyed by the facade's library settings.
#include "dfe/ssl/DadosCertificado.h"
#include "dfe/ssl/SSLTypes.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;

namespace dfe::openssl {
class Credential;
}

namespace dfe {

class TDFeSSL;

// The certificate handle a certificate provider hands to the transports that
// present a client certificate (the stand-in of the Windows certificate
// context). Providers derive their own and transports downcast it.
class TDFeCertContext {
public:
    virtual ~TDFeCertContext() = default;
};

class TDFeSSLCryptClass {
public:
    explicit TDFeSSLCryptClass(TDFeSSL& ADFeSSL);
    virtual ~TDFeSSLCryptClass();
    TDFeSSLCryptClass(const TDFeSSLCryptClass&) = delete;
    TDFeSSLCryptClass& operator=(const TDFeSSLCryptClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLCryptClass"); }

    // Slots in the family's order.
    virtual TDFeCertContext* CertContextWinApi() { return nullptr; }
    virtual QByteArray CertPFXData();
    virtual void Clear();
    // Binary digest of the stream (from its start), or with Assina the RSA
    // signature of that digest made with the certificate's private key.
    virtual QByteArray CalcHash(QIODevice& AStream, TSSLDgst Digest, bool Assina);
    virtual bool ValidarHash(QIODevice& AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado);
    // Must fill DadosCertificado (at least NumeroSerie, SubjectName,
    // IssuerName, DataVenc, Tipo, DERBase64) and set CertificadoLido.
    virtual void CarregarCertificado();
    virtual void DescarregarCertificado();
    virtual QString SelecionarCertificado();
    virtual void LerCertificadosStore();
    virtual bool CarregarCertificadoPublico(const QString& DadosX509Base64);
    // The loaded certificate with its private key, when the provider holds
    // them in this process (signers then sign with it instead of reading the
    // PKCS#12 bytes again); none in the base.
    virtual std::shared_ptr<const openssl::Credential> Credencial() const { return nullptr; }

    bool CertificadoLido() const { return FpCertificadoLido; }
    TDadosCertificado& DadosCertificado() { return FpDadosCertificado; }
    TListaCertificados& ListaCertificados() { return FpListaCertificados; }

protected:
    // "\"" + operation + "\" não suportado em: " + class name.
    [[noreturn]] void NaoSuportado(const QString& operacao) const;

    TDFeSSL& FpDFeSSL;
    TDadosCertificado FpDadosCertificado;
    TListaCertificados FpListaCertificados;
    bool FpCertificadoLido = false;
};

class TDFeSSLHttpClass {
public:
    explicit TDFeSSLHttpClass(TDFeSSL& ADFeSSL);
    virtual ~TDFeSSLHttpClass();
    TDFeSSLHttpClass(const TDFeSSLHttpClass&) = delete;
    TDFeSSLHttpClass& operator=(const TDFeSSLHttpClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLHttpClass"); }

    virtual int HTTPResultCode() const { return 0; }
    virtual int InternalErrorCode() const { return 0; }
    virtual void ConfigurarHTTP(const QString& AURL, const QString& ASoapAction, const QString& AMimeType);
    // Posts ConteudoXML to AURL with the SOAP action (sent in a SOAPAction
    // header between double quotes) and the content type, with the facade's
    // proxy, TimeOut, SSLType (see FaixaTLSDe) and, when
    // UseCertificateHTTP, the loaded certificate as client certificate.
    // Returns the answer's body; keeps the HTTP status and its own error code.
    virtual QByteArray Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                              const QString& AMimeType);
    virtual void Abortar() {}

protected:
    // "Método \"" + operation + "\" não implementado em: " + class name.
    [[noreturn]] void NaoImplementado(const QString& operacao) const;

    TDFeSSL& FpDFeSSL;
};

class TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignClass(TDFeSSL& ADFeSSL);
    virtual ~TDFeSSLXmlSignClass();
    TDFeSSLXmlSignClass(const TDFeSSLXmlSignClass&) = delete;
    TDFeSSLXmlSignClass& operator=(const TDFeSSLXmlSignClass&) = delete;

    virtual QString ClassName() const { return QStringLiteral("TDFeSSLXmlSignClass"); }

    // The text with an enveloped signature of the element infElement
    // (identified by its IdAttr attribute, "Id" when empty) placed inside
    // docElement. The base has no signer of its own: the external signing
    // bridge registers itself for xsNone; without it the base raises the
    // not-supported message.
    virtual QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                               const QString& SignatureNode, const QString& SelectionNamespaces,
                               const QString& IdSignature, const QString& IdAttr);
    // Validates against the XSD file; the base validates through a temporary
    // facade set to xsXmlSec (not supported while no such provider is registered).
    virtual bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);
    virtual bool VerificarAssinatura(const QByteArray& ConteudoXML, QString& MsgErro, const QString& infElement,
                                     const QString& SignatureNode, const QString& SelectionNamespaces,
                                     const QString& IdSignature, const QString& IdAttr);

protected:
    [[noreturn]] void NaoSuportado(const QString& operacao) const;

    TDFeSSL& FpDFeSSL;
};

}  // namespace dfe
