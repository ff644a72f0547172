#pragma once
// TDFeSSLXmlSignLibXml2: builds an enveloped XML signature with libxml2
// (Canonical XML 1.0, the template of the signature helpers) and lets the
// facade's certificate provider compute the digest and the RSA signature;
// validates documents against XSD files.
#include "dfe/ssl/SSLProviders.h"

#include <libxml/tree.h>

namespace dfe {

class TDFeSSLXmlSignLibXml2 : public TDFeSSLXmlSignClass {
public:
    explicit TDFeSSLXmlSignLibXml2(TDFeSSL& ADFeSSL);

    QString ClassName() const override { return QStringLiteral("TDFeSSLXmlSignLibXml2"); }

    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode, const QString& SelectionNamespaces, const QString& IdSignature,
                       const QString& IdAttr) override;
    bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro) override;

    // Name and namespace of the signature node, adjusted before any search.
    virtual void AjustarValoresPadrao(QString& SignatureNode, QString& SelectionNamespaces) const;

protected:
    // The signature node of the document (searched below the element that
    // holds infElement), with the names adjusted first. Raises the search's messages.
    xmlNodePtr LocalizarNoAssinatura(xmlDocPtr doc, const QString& infElement, QString SignatureNode,
                                     QString SelectionNamespaces) const;
    // The signature node of the adjusted name already in the document, or none.
    xmlNodePtr AssinaturaExistente(xmlDocPtr doc, const QString& infElement, const QString& SignatureNode,
                                   const QString& SelectionNamespaces) const;
    // True when the text holds a signature node of the adjusted name.
    bool EstaAssinado(const QByteArray& texto, const QString& infElement, const QString& SignatureNode,
                      const QString& SelectionNamespaces) const;
    // The text without its leading XML declaration.
    static QByteArray SemDeclaracao(const QByteArray& texto);
};

}  // namespace dfe
