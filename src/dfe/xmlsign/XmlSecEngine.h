#pragma once
// xmlsec with its OpenSSL back end: process-wide start-up and the signing of
// a prepared template with a key read from PKCS#12 bytes or already loaded.
#include <QByteArray>
#include <QString>

#include <functional>

#include <libxml/tree.h>

namespace dfe::openssl {
class Credential;
}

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

// The same with a key already read: the credential's private key (shared,
// not copied); X509Data is left as the template has it. Raises the same messages but the two on
// reading DadosPFX; a credential without private key gives
// "Erro: Falha ao ler a Chave Privada de DadosPFX".
QByteArray xmlSecSignTemplate(const QByteArray& text, const openssl::Credential& credential,
                              const std::function<xmlNodePtr(xmlDocPtr)>& findSignature);

}  // namespace dfe::xmlsign
