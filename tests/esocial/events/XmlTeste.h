#pragma once
// XML helpers of the event tests: XPath over a document (prefix "e" for the
// root element's namespace, "ds" for XML signatures), the target namespace of
// a schema file and the xmlsec1 command-line verifier.
#include "dfe/TestKit.h"
#include "dfe/xmlsign/XmlDocument.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

namespace eventstest {

// Text of every node the expression selects; {"<não analisável>"} when the XML does not parse.
inline QStringList xpath(const QByteArray& xml, const QString& expr)
{
    dfe::xmlsign::XmlDocument doc = dfe::xmlsign::XmlDocument::parse(xml);
    if (doc.isNull())
        return {QStringLiteral("<não analisável>")};
    QStringList out;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc.get());
    const xmlNode* root = doc.root();
    if (root && root->ns && root->ns->href)
        xmlXPathRegisterNs(ctx, BAD_CAST "e", root->ns->href);
    xmlXPathRegisterNs(ctx, BAD_CAST "ds", BAD_CAST "http://www.w3.org/2000/09/xmldsig#");
    const QByteArray e = expr.toUtf8();
    xmlXPathObjectPtr res = xmlXPathEvalExpression(BAD_CAST e.constData(), ctx);
    if (res && res->nodesetval) {
        for (int i = 0; i < res->nodesetval->nodeNr; ++i) {
            xmlChar* s = xmlNodeGetContent(res->nodesetval->nodeTab[i]);
            out << QString::fromUtf8(reinterpret_cast<const char*>(s));
            xmlFree(s);
        }
    }
    xmlXPathFreeObject(res);
    xmlXPathFreeContext(ctx);
    return out;
}

// Names of the child elements of the first node the expression selects, in order.
inline QStringList filhos(const QByteArray& xml, const QString& expr)
{
    dfe::xmlsign::XmlDocument doc = dfe::xmlsign::XmlDocument::parse(xml);
    if (doc.isNull())
        return {QStringLiteral("<não analisável>")};
    QStringList out;
    xmlXPathContextPtr ctx = xmlXPathNewContext(doc.get());
    const xmlNode* root = doc.root();
    if (root && root->ns && root->ns->href)
        xmlXPathRegisterNs(ctx, BAD_CAST "e", root->ns->href);
    const QByteArray e = expr.toUtf8();
    xmlXPathObjectPtr res = xmlXPathEvalExpression(BAD_CAST e.constData(), ctx);
    if (res && res->nodesetval && res->nodesetval->nodeNr > 0) {
        for (xmlNodePtr n = res->nodesetval->nodeTab[0]->children; n; n = n->next)
            if (n->type == XML_ELEMENT_NODE)
                out << QString::fromUtf8(reinterpret_cast<const char*>(n->name));
    }
    xmlXPathFreeObject(res);
    xmlXPathFreeContext(ctx);
    return out;
}

// The namespace of the root element.
inline QString namespaceDaRaiz(const QByteArray& xml)
{
    dfe::xmlsign::XmlDocument doc = dfe::xmlsign::XmlDocument::parse(xml);
    const xmlNode* root = doc.root();
    return root && root->ns && root->ns->href ? QString::fromUtf8(reinterpret_cast<const char*>(root->ns->href))
                                              : QString();
}

// The targetNamespace attribute of a schema file.
inline QString targetNamespace(const QString& xsdFile)
{
    QFile f(xsdFile);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression re(QStringLiteral("targetNamespace=\"([^\"]*)\""));
    const auto m = re.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

struct Verificacao {
    bool ok;
    QString saida;
};

// xmlsec1 --verify of a signed document, trusting only the test CA.
inline Verificacao verificarComXmlSec1(const QByteArray& xml)
{
    const dfetest::Verification v = dfetest::verifyWithXmlSec1(xml);
    return {v.ok, v.output};
}

}  // namespace eventstest
