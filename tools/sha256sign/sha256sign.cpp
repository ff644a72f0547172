// libsha256sign.so: the external signing library of the token road. Its one export signs an XML
// file in place: the first element named by the second argument is signed (enveloped signature,
// RSA-SHA256, inclusive Canonical XML, the certificate in KeyInfo; the key only signs on the token) with the token key whose
// certificate has the serial number of the third argument, after a login with the PIN of the
// fourth. The signature is appended as the last child of the document element. The PKCS#11
// module is ESOCIAL_PKCS11_MODULE when set, else the p11-kit proxy.
//
// On any failure the file is left as it was and a non-zero value returned (callers check the
// file, not the value). Nothing is written anywhere else and the PIN is never kept. A login
// belongs to the whole process: when the host has already logged the token in (its client
// certificate uses the same login), that login is used and left as it is; a login made here
// is undone before returning.
#include "platform/CertStore.h"

#include <QByteArray>
#include <QString>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/c14n.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

xmlNodePtr findElement(xmlNodePtr node, const xmlChar* name)
{
    for (xmlNodePtr n = node; n; n = n->next) {
        if (n->type != XML_ELEMENT_NODE) continue;
        if (xmlStrEqual(n->name, name)) return n;
        if (xmlNodePtr found = findElement(n->children, name)) return found;
    }
    return nullptr;
}

// Node-set of inclusive Canonical XML: everything inside one element.
int inside(void* data, xmlNodePtr node, xmlNodePtr parent)
{
    const auto* top = static_cast<const xmlNode*>(data);
    xmlNodePtr n = (!node || node->type == XML_NAMESPACE_DECL || node->type == XML_ATTRIBUTE_NODE) ? parent : node;
    for (; n; n = n->parent)
        if (n == top) return 1;
    return 0;
}

QByteArray canonical(xmlDocPtr doc, xmlNodePtr element)
{
    xmlChar* out = nullptr;
    xmlOutputBufferPtr buffer = xmlAllocOutputBuffer(nullptr);
    if (!buffer) return {};
    const int rc = xmlC14NExecute(doc, inside, element, XML_C14N_1_0, nullptr, 0, buffer);
    QByteArray result;
    if (rc >= 0 && xmlOutputBufferGetContent(buffer))
        result = QByteArray(reinterpret_cast<const char*>(xmlOutputBufferGetContent(buffer)),
                            static_cast<qsizetype>(xmlOutputBufferGetSize(buffer)));
    xmlOutputBufferClose(buffer);
    (void)out;
    return result;
}

QByteArray sha256(const QByteArray& data)
{
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.constData(), static_cast<size_t>(data.size()), md, &len, EVP_sha256(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(md), static_cast<qsizetype>(len));
}

struct Doc {
    xmlDocPtr doc = nullptr;
    ~Doc() { if (doc) xmlFreeDoc(doc); }
};

const char kDs[] = "http://www.w3.org/2000/09/xmldsig#";

// Appends <Signature> (enveloped, inclusive Canonical XML, RSA-SHA256) as the last child of the
// document element, the signature value made by the token key.
int sign(const char* file, const char* nodeName, const char* serial, const char* pin)
{
    if (!file || !nodeName || !serial || !pin) return 1;
    const char* env = std::getenv("ESOCIAL_PKCS11_MODULE");
    const QString module = env && *env ? QString::fromLocal8Bit(env) : plat::CertStore::defaultModulePath();
    auto token = plat::TokenKey::abrir(module, QString::fromLocal8Bit(serial));
    if (!token) return 2;
    // A login made here is undone before returning; one the host made stays.
    struct Sessao {
        plat::TokenKey* token = nullptr;
        ~Sessao() { if (token) token->logout(); }
    } sessao;
    if (!token->loggedIn()) {
        // The caller's own bytes, not a copy of them: no clear copy of the PIN is left behind here.
        const plat::ResultadoLogin r = token->login(QByteArray::fromRawData(pin, static_cast<qsizetype>(std::strlen(pin))));
        if (!r.ok() && r.codigo != 0x100 /* CKR_USER_ALREADY_LOGGED_IN */) return 3;
        if (r.ok()) sessao.token = token.get();
    }
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> pkey(token->chavePrivada(), &EVP_PKEY_free);
    if (!pkey) return 4;

    Doc d;
    d.doc = xmlReadFile(file, nullptr, XML_PARSE_NONET);
    xmlNodePtr root = d.doc ? xmlDocGetRootElement(d.doc) : nullptr;
    xmlNodePtr target = root ? findElement(root, reinterpret_cast<const xmlChar*>(nodeName)) : nullptr;
    if (!target) return 5;
    QByteArray uri;
    if (xmlChar* id = xmlGetProp(target, BAD_CAST "Id")) {
        uri = "#" + QByteArray(reinterpret_cast<const char*>(id));
        xmlFree(id);
    }
    // With a reference to the whole document the signature is not yet in it when digested.
    const QByteArray digest = sha256(canonical(d.doc, uri.isEmpty() ? root : target)).toBase64();

    unsigned char* der = nullptr;
    const int derLen = i2d_X509(token->certificado(), &der);
    if (derLen <= 0) return 6;
    const QByteArray certificate = QByteArray(reinterpret_cast<const char*>(der), derLen).toBase64();
    OPENSSL_free(der);

    const QByteArray templateText =
        QByteArray("<Signature xmlns=\"") + kDs + "\"><SignedInfo>"
        "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/>"
        "<SignatureMethod Algorithm=\"http://www.w3.org/2001/04/xmldsig-more#rsa-sha256\"/>"
        "<Reference URI=\"" + uri + "\"><Transforms>"
        "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"/>"
        "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"/></Transforms>"
        "<DigestMethod Algorithm=\"http://www.w3.org/2001/04/xmlenc#sha256\"/>"
        "<DigestValue>" + digest + "</DigestValue></Reference></SignedInfo>"
        "<SignatureValue></SignatureValue><KeyInfo><X509Data><X509Certificate>" + certificate +
        "</X509Certificate></X509Data></KeyInfo></Signature>";
    Doc t;
    t.doc = xmlReadMemory(templateText.constData(), static_cast<int>(templateText.size()), nullptr, nullptr, XML_PARSE_NONET);
    if (!t.doc) return 7;
    xmlNodePtr signature = xmlDocCopyNode(xmlDocGetRootElement(t.doc), d.doc, 1);
    xmlAddChild(root, signature);
    xmlNodePtr signedInfo = findElement(signature->children, BAD_CAST "SignedInfo");
    xmlNodePtr value = findElement(signature->children, BAD_CAST "SignatureValue");
    const QByteArray toSign = canonical(d.doc, signedInfo);
    if (toSign.isEmpty() || !value) return 8;

    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    size_t len = 0;
    if (!md || EVP_DigestSignInit(md.get(), nullptr, EVP_sha256(), nullptr, pkey.get()) != 1 ||
        EVP_DigestSign(md.get(), nullptr, &len, reinterpret_cast<const unsigned char*>(toSign.constData()),
                       static_cast<size_t>(toSign.size())) != 1)
        return 9;
    QByteArray sig(static_cast<qsizetype>(len), '\0');
    if (EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(sig.data()), &len,
                       reinterpret_cast<const unsigned char*>(toSign.constData()), static_cast<size_t>(toSign.size())) != 1)
        return 9;
    sig.resize(static_cast<qsizetype>(len));
    xmlNodeSetContent(value, reinterpret_cast<const xmlChar*>(sig.toBase64().constData()));
    return xmlSaveFileEnc(file, d.doc, "UTF-8") > 0 ? 0 : 10;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int SignFileWithSHA256Ansi(const char* AXmlFileName,
                                                                           const char* ANodeToSign,
                                                                           const char* ASerialNumber,
                                                                           const char* APassword)
{
    try {
        return sign(AXmlFileName, ANodeToSign, ASerialNumber, APassword);
    } catch (...) {
        return 9;
    }
}
