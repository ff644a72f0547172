#pragma once
// The external signer: TSha256Sign loads the signing library (its file name set for the process,
// else the installation's setting, else "libsha256sign.so") with dlopen around each call and hands it a file to
// sign in place; TDFeSSLXmlSignExterno is the signer of the facade's "no XML library" choice,
// which writes the document to an owner-only temporary file in the documents folder, lets the
// library sign it, reads it back and always deletes it. A file that comes back without a
// signature is a failure. The certificate's password travels only in wiped memory.
#include "dfe/ssl/SSLProviders.h"
#include "platform/SecretMemory.h"

#include <QString>

namespace dfe {

class TSha256Sign {
public:
    // APassword: the PIN's UTF-8 bytes, wiped by their holder when the call is over.
    static void Sign(const QString& AXmlFileName, const QString& ANodeToSign, const QString& ASerialNumber,
                     const plat::SecretBytes& APassword);
    static QString Biblioteca();
    static void SetBiblioteca(const QString& nome);  // empty: the installation's choice
};

class TDFeSSLXmlSignExterno : public TDFeSSLXmlSignClass {
public:
    using TDFeSSLXmlSignClass::TDFeSSLXmlSignClass;
    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                       const QString& IdAttr) override;
};

}  // namespace dfe
