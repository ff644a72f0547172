#pragma once
// TDFeSSLXmlSignMsXml and TDFeSSLXmlSignMsXmlCapicom: the two signers of the token road's
// settings screen, over the libxml2 signer (same signature, same schema validation) with the
// key of the facade's certificate provider. The CAPICOM variant only works with TDFeCapicom.
#include "dfe/providers/DFeSSLXmlSignLibXml2.h"

namespace dfe {

class TDFeSSLXmlSignMsXml : public TDFeSSLXmlSignLibXml2 {
public:
    using TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2;
    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignMsXml"); }
    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                       const QString& IdAttr) override;
};

class TDFeSSLXmlSignMsXmlCapicom : public TDFeSSLXmlSignMsXml {
public:
    using TDFeSSLXmlSignMsXml::TDFeSSLXmlSignMsXml;
    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignMsXmlCapicom"); }
    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                       const QString& IdAttr) override;
};

}  // namespace dfe
