#pragma once
// xmlsec with its OpenSSL back end: process-wide start-up and the signing of
// a prepared template with a key read from PKCS#12 bytes or already loaded.
#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

#include <libxml/tree.h>

namespace dfe::openssl {
class Credential;
}

struct _xmlSecKey;

namespace dfe::xmlsign {

// Starts libxml2, xmlsec (checked against the xmlsec headers this program is
// built with) and its OpenSSL back end, once per process. Raises
// EQzDFeException with the start-up messages. Returns the back end's name.
QString ensureXmlSec();

// Signs the signature node that findSignature picks in the parsed text with
// the private key of the PKCS#12 bytes, and returns the document serialised.
// Raises EQzDFeException:
//   "Erro: Falha ao criar Ctx \"xmlSecDSigCtxCreate\"", "Erro: Falha ao ler DadosPFX",
//   "Erro: Falha ao ler a Chave Privada de DadosPFX", "Erro: Falha ao interpretar o XML \"xmlParseDoc\"",
//   "Erro %d: Falha ao assinar o Documento\r\n" + the error xmlsec reported;
// and whatever findSignature raises.
QByteArray xmlSecSignTemplate(const QByteArray& text, const QByteArray& pfx, const QByteArray& password,
                              const std::function<xmlNodePtr(xmlDocPtr)>& findSignature);

// An xmlsec key over a credential's private key (shared, not copied), made
// once for the many signatures of that credential; it keeps the credential
// alive, so a signer can tell by credential() whether it still belongs to the
// credential it is asked to sign with. Carries no certificate: X509Data is
// left as the template has it. Not to be used by two signatures at once.
class XmlSecKey {
public:
    // Raises "Erro: Falha ao ler a Chave Privada de DadosPFX" for a credential
    // without private key or a key xmlsec does not take.
    explicit XmlSecKey(std::shared_ptr<const openssl::Credential> credential);
    ~XmlSecKey();
    XmlSecKey(const XmlSecKey&) = delete;
    XmlSecKey& operator=(const XmlSecKey&) = delete;

    const openssl::Credential* credential() const { return m_credential.get(); }
    _xmlSecKey* get() const { return m_key; }

private:
    std::shared_ptr<const openssl::Credential> m_credential;
    _xmlSecKey* m_key = nullptr;
};

// The same with a key already made: raises the same messages but the two on
// reading DadosPFX.
QByteArray xmlSecSignTemplate(const QByteArray& text, const XmlSecKey& key,
                              const std::function<xmlNodePtr(xmlDocPtr)>& findSignature);

}  // namespace dfe::xmlsign
