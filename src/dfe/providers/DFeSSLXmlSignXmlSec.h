#pragma once
// TDFeSSLXmlSignXmlSec: lets xmlsec (OpenSSL back end) compute the enveloped
// signature with the key of the certificate's PKCS#12 bytes; its schema
// validation is also the facade's default one.
#include "dfe/providers/DFeSSLXmlSignLibXml2.h"

#include <memory>

namespace dfe::xmlsign {
class XmlSecKey;
}

namespace dfe {

class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignLibXml2 {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL& ADFeSSL);
    ~TDFeSSLXmlSignXmlSec() override;

    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignXmlSec"); }

    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                       const QString& IdAttr) override;
    bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
    void AjustarValoresPadrao(QString& SignatureNode, QString& SelectionNamespaces) const override;

    // "<!DOCTYPE test [<!ATTLIST infElement IdAttribute ID #IMPLIED>]>"
    static QByteArray DeclaracaoID(const QString& infElement, const QString& IdAttribute);

private:
    // The xmlsec key of the credential the provider has loaded, made on the
    // first signature with that credential and made again for another one.
    std::unique_ptr<xmlsign::XmlSecKey> FChave;
};

}  // namespace dfe
