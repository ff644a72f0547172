/*
 * Signs an XML document through libxml2 and hands schema checks to the shared validator. Assinar
 * works on one parsed tree: it removes an earlier signature, takes the digest of the signed
 * element, grafts the signature template under the root, and then fills in the digest, the
 * signature value and the certificate. That order matters, because the signature value covers the
 * SignedInfo element that holds the digest. Hashes, key operations and certificate data come from
 * the facade FpDFeSSL. The searches for a signature take their node name and namespace from the
 * virtual AjustarValoresPadrao, so a derived signer can change them for all of them at once.
 */
#include "dfe/providers/DFeSSLXmlSignLibXml2.h"

#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "dfe/xmlsign/SchemaValidator.h"
#include "dfe/xmlsign/XmlDocument.h"

#include <libxml/parser.h>

namespace dfe {

namespace {
const char kXmlDSigNs[] = "http://www.w3.org/2000/09/xmldsig#";
}  // namespace

TDFeSSLXmlSignLibXml2::TDFeSSLXmlSignLibXml2(TDFeSSL& ADFeSSL) : TDFeSSLXmlSignClass(ADFeSSL) {}

// Overwrites both arguments whatever the caller passed, so custom names have no effect in this
// class. The xmlsec signer overrides it and does use them.
void TDFeSSLXmlSignLibXml2::AjustarValoresPadrao(QString& SignatureNode, QString& SelectionNamespaces) const
{
    SignatureNode = QStringLiteral("Signature");
    SelectionNamespaces = QString::fromLatin1(kXmlDSigNs);
}

// Takes the names by value because it adjusts its own copies. Pass the caller's raw names, not
// adjusted ones: an override need not give the same result twice. The xmlsec override, given its
// own output, finds no quotes in it and returns the namespace with a trailing space.
xmlNodePtr TDFeSSLXmlSignLibXml2::LocalizarNoAssinatura(xmlDocPtr doc, const QString& infElement,
                                                        QString SignatureNode, QString SelectionNamespaces) const
{
    if (!doc || !xmlDocGetRootElement(doc)) throw EQzDFeException(QStringLiteral("Erro: Falha ao localizar o nó Raiz"));
    AjustarValoresPadrao(SignatureNode, SelectionNamespaces);
    return xmlsign::findSignatureNode(doc, infElement, SignatureNode, SelectionNamespaces);
}

xmlNodePtr TDFeSSLXmlSignLibXml2::AssinaturaExistente(xmlDocPtr doc, const QString& infElement,
                                                      const QString& SignatureNode,
                                                      const QString& SelectionNamespaces) const
{
    if (!doc) return nullptr;
    QString nome = SignatureNode;
    QString ns = SelectionNamespaces;
    AjustarValoresPadrao(nome, ns);
    // A search that throws and a document without a signature both end as nullptr, so callers need
    // to handle only one negative result.
    try {
        xmlNodePtr no = LocalizarNoAssinatura(doc, infElement, SignatureNode, SelectionNamespaces);
        // The node counts only if its name equals the adjusted name. libxml2 keeps a declared
        // prefix apart from the name, so ds:Signature also compares as Signature.
        return no && nome.toUtf8() == reinterpret_cast<const char*>(no->name) ? no : nullptr;
    } catch (const EQzDFeException&) {
        return nullptr;
    }
}

bool TDFeSSLXmlSignLibXml2::EstaAssinado(const QByteArray& texto, const QString& infElement,
                                         const QString& SignatureNode, const QString& SelectionNamespaces) const
{
    // An element's name is never written as a reference: a text without the
    // signature node's name holds no signature, and needs no parse to say so.
    QString nome = SignatureNode;
    QString ns = SelectionNamespaces;
    AjustarValoresPadrao(nome, ns);
    if (!texto.contains(nome.toUtf8())) return false;
    xmlsign::XmlDocument doc = xmlsign::XmlDocument::parseWithIdDeclarations(texto);
    return AssinaturaExistente(doc.get(), infElement, SignatureNode, SelectionNamespaces) != nullptr;
}

QByteArray TDFeSSLXmlSignLibXml2::SemDeclaracao(const QByteArray& texto)
{
    // Without a declaration the text goes back unchanged. Otherwise the first occurrence is cut
    // from a copy, and the argument stays as it was.
    const QByteArray declaracao = DeclaracaoXml(texto);
    if (declaracao.isEmpty()) return texto;
    QByteArray r = texto;
    r.remove(r.indexOf(declaracao), declaracao.size());
    return r;
}

QByteArray TDFeSSLXmlSignLibXml2::Assinar(const QByteArray& ConteudoXML, const QString& docElement,
                                         const QString& infElement, const QString& SignatureNode,
                                         const QString& SelectionNamespaces, const QString& IdSignature,
                                         const QString& IdAttr)
{
    xmlsign::ensureLibXml2();
    // Must be read from the caller's text, before the next line can add a declaration. It decides
    // at the end whether the declaration is taken out of the result.
    const bool eraUTF8 = DeclaraUTF8(ConteudoXML);
    const QByteArray texto = ComDeclaracaoUTF8(ConteudoXML);
    xmlsign::XmlDocument doc = xmlsign::XmlDocument::parse(texto);
    if (doc.isNull()) throw EQzDFeException(QStringLiteral("Erro: Falha ao interpretar o XML \"xmlParseDoc\""));

    // The one parse of the text serves the search for an earlier signature
    // too; a text without the signature node's name holds none.
    const QString URI = ObterURI(texto, IdAttr);
    QString nomeAssinatura = SignatureNode;
    QString nsAssinatura = SelectionNamespaces;
    AjustarValoresPadrao(nomeAssinatura, nsAssinatura);
    const bool podeTerAssinatura = texto.contains(nomeAssinatura.toUtf8());
    if (xmlNodePtr antiga = podeTerAssinatura ? AssinaturaExistente(doc.get(), infElement, SignatureNode,
                                                                    SelectionNamespaces)
                                              : nullptr) {
        // Unlinking comes first because xmlFreeNode does not detach the node, and the tree would
        // keep pointers to freed memory. The removal also precedes the digest: with an empty URI
        // the digest covers docElement, and the old signature could be counted in it.
        xmlUnlinkNode(antiga);
        xmlFreeNode(antiga);
    }

    // The digest of the signed element (or of the whole document element
    // when there is no Id), taken before the signature is put in.
    const QByteArray canonico = xmlsign::canonicalOfElement(doc.get(), URI.isEmpty() ? docElement : infElement);
    // The last argument, false, asks for a plain digest that needs no key. The later call for
    // SignatureValue passes true and signs.
    const QByteArray digestValue = FpDFeSSL.CalcHash(canonico, FpDFeSSL.SSLDgst, outBase64, false);

    // The template, read in the root's place and appended as its last children.
    const QByteArray modelo = ModeloAssinatura(URI, true, IdSignature, FpDFeSSL.SSLDgst);
    xmlNodePtr raiz = doc.root();
    xmlNodePtr assinatura = nullptr;
    xmlNodePtr lidos = nullptr;
    // Parsing in the root's context lets the template see the namespaces in scope there. The nodes
    // come back as a separate list that belongs to this method until xmlAddChild takes them.
    if (xmlParseInNodeContext(raiz, modelo.constData(), static_cast<int>(modelo.size()),
                              XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING, &lidos) == XML_ERR_OK) {
        while (xmlNodePtr no = lidos) {
            // The list head moves on before the links are cleared, because xmlAddChild rewrites
            // them and the rest of the list would be lost.
            lidos = no->next;
            no->next = nullptr;
            no->prev = nullptr;
            // Read before it is added: a text node added beside text is merged into it and freed.
            const bool elemento = no->type == XML_ELEMENT_NODE;
            if (xmlAddChild(raiz, no) && !assinatura && elemento) assinatura = no;
        }
    }
    // Does nothing after a full loop, when lidos is null. It matters when the parse fails and
    // still leaves nodes behind.
    xmlFreeNodeList(lidos);
    // Searches start at the new signature's first child rather than at the root, so that elements
    // of the same name earlier in the document are not filled in by mistake.
    xmlNodePtr busca = assinatura ? assinatura->children : nullptr;

    xmlNodePtr noDigest = xmlsign::firstElementNamed(busca, "DigestValue");
    if (!noDigest) throw EQzDFeException(QStringLiteral("Node DigestValue não encontrado"));
    // xmlNodeSetContent expects escaped text. Base64 contains neither "&" nor "<", so the values
    // written here and below need no escaping.
    xmlNodeSetContent(noDigest, reinterpret_cast<const xmlChar*>(digestValue.constData()));

    // Canonicalised only now that the digest is in place. A later change inside SignedInfo would
    // make the signature value wrong.
    const QByteArray signedInfo = xmlsign::canonicalOfElement(doc.get(), QStringLiteral("SignedInfo"));
    const QByteArray signatureValue = FpDFeSSL.CalcHash(signedInfo, FpDFeSSL.SSLDgst, outBase64, true);
    xmlNodePtr noValor = xmlsign::firstElementNamed(busca, "SignatureValue");
    if (!noValor) throw EQzDFeException(QStringLiteral("Node SignatureValue não encontrado"));
    xmlNodeSetContent(noValor, reinterpret_cast<const xmlChar*>(signatureValue.constData()));

    xmlNodePtr noCertificado = xmlsign::firstElementNamed(busca, "X509Certificate");
    if (!noCertificado) throw EQzDFeException(QStringLiteral("X509Certificate não encontrado"));
    // The certificate can be written after signing because it lies outside SignedInfo, the only
    // part the signature value covers.
    const QByteArray der = FpDFeSSL.DadosCertificado().DERBase64.toLatin1();
    xmlNodeSetContent(noCertificado, reinterpret_cast<const xmlChar*>(der.constData()));

    QByteArray resultado = doc.serialize();
    if (!eraUTF8) resultado = SemDeclaracao(resultado);
    // The serialiser's breaks around the root go; the signed content keeps its own.
    return SemQuebrasForaDaRaiz(resultado);
}

bool TDFeSSLXmlSignLibXml2::Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    return xmlsign::validateAgainstSchema(ConteudoXML, ArqSchema, xmlsign::ValidatorMessages::LibXml2, MsgErro);
}

}  // namespace dfe
