#pragma once
// TDFeSSLXmlSignXmlSec: lets xmlsec (OpenSSL back end) compute the enveloped
// signature with the key of the certificate's PKCS#12 bytes; its schema
// validation is also the facade's default one.
#include "dfe/providers/DFeSSLXmlSignLibXml2.h"

namespace dfe {

class TDFeSSLXmlSignXmlSec : public TDFeSSLXmlSignLibXml2 {
public:
    explicit TDFeSSLXmlSignXmlSec(TDFeSSL& ADFeSSL);

    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignXmlSec"); }

    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                       const QString& IdAttr) override;
    bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;
    void AjustarValoresPadrao(QString& SignatureNode, QString& SelectionNamespaces) const override;

    // "<!DOCTYPE test [<!ATTLIST infElement IdAttribute ID #IMPLIED>]>"
    static QByteArray DeclaracaoID(const QString& infElement, const QString& IdAttribute);
};

}  // namespace dfe
