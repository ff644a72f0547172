#pragma once
// Text helpers shared by the XML-signature providers and the facade: the XML
// declaration rules, the signed-text test, the enveloped-signature template
// and the final clean-up of a signed text. XML here is UTF-8 bytes; every
// marker searched is ASCII, so the byte positions are character positions.
#include "dfe/ssl/SSLTypes.h"

#include <QByteArray>
#include <QString>

namespace dfe {

// <?xml version="1.0" encoding="UTF-8"?>
QByteArray DeclaracaoUTF8();
// True when the first 50 characters, lower-cased, declare encoding="utf-8"
// (double or single quotes).
bool DeclaraUTF8(const QByteArray& xml);
// The text's XML declaration ("<?xml" up to the next "?>"), when the text
// begins with one (after blanks or a byte-order mark); empty otherwise.
QByteArray DeclaracaoXml(const QByteArray& xml);
// The text with the UTF-8 declaration in front unless it already declares
// UTF-8; a declaration of another encoding is replaced, never doubled.
QByteArray ComDeclaracaoUTF8(const QByteArray& xml);

// True when the lower-cased text contains "<signature".
bool ContemAssinatura(const QByteArray& xml);
// Value of the attribute IdAttr ("Id" when empty), between double quotes;
// empty when the attribute does not occur. Raises EQzDFeException
// "Não encontrei inicio do URI: aspas inicial" / "... aspas final".
QString ObterURI(const QByteArray& xml, const QString& IdAttr = QString());
// Signature and digest method URIs of a digest choice.
QString MetodoAssinatura(TSSLDgst Digest);
QString MetodoDigest(TSSLDgst Digest);
// The enveloped-signature template as one line.
QByteArray ModeloAssinatura(const QString& URI, bool AddX509Data, const QString& IdSignature, TSSLDgst Digest);
// The template placed before the last "</docElement>"; anything after that
// end tag is dropped. Raises "Não encontrei final do elemento: </docElement>".
QByteArray InserirModeloAssinatura(const QByteArray& ConteudoXML, bool AddX509Data, const QString& docElement,
                                   const QString& IdSignature, const QString& IdAttr, TSSLDgst Digest);
// The text without line breaks before and after its root element (the
// declaration's, a DOCTYPE's, the final one); the root element is kept as it is.
QByteArray SemQuebrasForaDaRaiz(const QByteArray& ConteudoXML);
// Final clean-up of a signed text: non-UTF-8 declaration dropped, line breaks
// around the root removed, the certificate put into (or reduced to one in)
// KeyInfo, blanks and line breaks removed from SignatureValue to the end of
// KeyInfo. Nothing the signature covers is changed.
QByteArray AjustarAssinaturaFinal(const QByteArray& ConteudoXML, const QString& X509DER = QString());

}  // namespace dfe
