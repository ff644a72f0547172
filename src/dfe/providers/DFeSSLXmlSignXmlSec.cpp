/*
 * Signs through xmlsec: the text gets a signature template if it has none, and xmlsec fills that
 * template in with the provider's key. Unlike the libxml2 signer, it keeps a signature node it
 * finds and signs into it instead of replacing it. Assinar reuses the base class's search, which
 * runs with the names adjusted by this class's override. The key object is kept between calls in
 * FChave and follows the loaded credential.
 */
#include "dfe/providers/DFeSSLXmlSignXmlSec.h"

#include "dfe/openssl/Credential.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"
#include "dfe/ssl/SignatureHelpers.h"
#include "dfe/xmlsign/SchemaValidator.h"
#include "dfe/xmlsign/XmlDocument.h"
#include "dfe/xmlsign/XmlSecEngine.h"
#include "platform/SecretMemory.h"

namespace dfe {

namespace {
const char kXmlDSigNs[] = "http://www.w3.org/2000/09/xmldsig#";
}

TDFeSSLXmlSignXmlSec::TDFeSSLXmlSignXmlSec(TDFeSSL& ADFeSSL) : TDFeSSLXmlSignLibXml2(ADFeSSL) {}

TDFeSSLXmlSignXmlSec::~TDFeSSLXmlSignXmlSec() = default;

// Keeps the caller's names where given and falls back to Signature and the XML signature namespace
// where they are empty.
void TDFeSSLXmlSignXmlSec::AjustarValoresPadrao(QString& SignatureNode, QString& SelectionNamespaces) const
{
    SignatureNode = SignatureNode.isEmpty() ? QStringLiteral("Signature") : xmlsign::localName(SignatureNode);
    if (SelectionNamespaces.isEmpty()) {
        SelectionNamespaces = QString::fromLatin1(kXmlDSigNs);
        return;
    }
    // Takes the text between the first two double quotes. For xmlns:ds="X", abre is 9 and fecha is
    // 11, so one character from position 10 is taken, giving X. As X does not start with the
    // signature namespace, the result is that namespace, a space and X.
    const int abre = SelectionNamespaces.indexOf(QLatin1Char('"'));
    const int fecha = abre >= 0 ? SelectionNamespaces.indexOf(QLatin1Char('"'), abre + 1) : -1;
    QString ns = fecha > abre ? SelectionNamespaces.mid(abre + 1, fecha - abre - 1) : QString();
    if (!ns.startsWith(QString::fromLatin1(kXmlDSigNs))) ns = QString::fromLatin1(kXmlDSigNs) + QLatin1Char(' ') + ns;
    SelectionNamespaces = ns;
}

QByteArray TDFeSSLXmlSignXmlSec::DeclaracaoID(const QString& infElement, const QString& IdAttribute)
{
    QString modelo = QStringLiteral("<!DOCTYPE test [<!ATTLIST &infElement& &IdAttribute& ID #IMPLIED>]>");
    // 12 and 13 are the lengths of the two placeholders with both ampersands, and must change with
    // them. For infNFe and Id the inner part becomes ATTLIST infNFe Id ID #IMPLIED.
    modelo.replace(modelo.indexOf(QStringLiteral("&infElement&")), 12, infElement);
    modelo.replace(modelo.indexOf(QStringLiteral("&IdAttribute&")), 13, IdAttribute);
    return modelo.toUtf8();
}

QByteArray TDFeSSLXmlSignXmlSec::Assinar(const QByteArray& ConteudoXML, const QString& docElement,
                                        const QString& infElement, const QString& SignatureNode,
                                        const QString& SelectionNamespaces, const QString& IdSignature,
                                        const QString& IdAttr)
{
    xmlsign::ensureXmlSec();
    const bool eraUTF8 = DeclaraUTF8(ConteudoXML);
    QByteArray texto = ComDeclaracaoUTF8(ConteudoXML);

    // The template goes in only when no signature node exists; a second one would leave two in the
    // document.
    if (!EstaAssinado(texto, infElement, SignatureNode, SelectionNamespaces))
        texto = InserirModeloAssinatura(texto, true, docElement, IdSignature, IdAttr, FpDFeSSL.SSLDgst);

    QByteArray resultado;
    if (!texto.trimmed().isEmpty()) {
        FpDFeSSL.CarregarCertificadoSeNecessario();
        // xmlsec signs with a key it holds in memory: a token's key, whose
        // operations run on the token, is refused here, before anything is signed.
        if (FpDFeSSL.CertTipo() == tpcA3)
            throw EQzDFeException(
                QStringLiteral("O assinador xmlsec não assina com a chave de um token (certificado A3 de número de "
                               "série %1): escolha o assinador libxml2 ou MSXML na configuração.")
                    .arg(FpDFeSSL.NumeroSerie()));
        // Both signing calls below receive this function and give it the document they parsed. It
        // captures locals by reference, so it must not outlive this method.
        const auto localizar = [&](xmlDocPtr doc) {
            // The Id attribute of the signed element is an XML ID, so that the
            // Reference URI "#" + Id resolves.
            xmlsign::declareIdAttribute(doc, infElement, IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr);
            return LocalizarNoAssinatura(doc, infElement, SignatureNode, SelectionNamespaces);
        };
        // The key the certificate provider has loaded signs; only a provider
        // that keeps none hands over its PKCS#12 bytes to be read here.
        auto credencial = FpDFeSSL.SSLCryptClass().Credencial();
        if (credencial && credencial->hasPrivateKey()) {
            // Credentials are compared by address. The same object reuses the key, while a newly
            // loaded one gets a new key.
            if (!FChave || FChave->credential() != credencial.get())
                FChave = std::make_unique<xmlsign::XmlSecKey>(std::move(credencial));
            resultado = xmlsign::xmlSecSignTemplate(texto, *FChave, localizar);
        } else {
            // Drops a key made for an earlier credential, so it does not linger once the provider
            // offers none.
            FChave.reset();
            // CertPFXData can throw, as TDFeWinCrypt's does when the certificate has no PFX bytes
            // to give.
            resultado = xmlsign::xmlSecSignTemplate(texto, FpDFeSSL.SSLCryptClass().CertPFXData(),
                                                    plat::secretUtf8(FpDFeSSL.Senha()), localizar);
        }
    }
    if (!eraUTF8) resultado = SemDeclaracao(resultado);
    return AjustarAssinaturaFinal(resultado, FpDFeSSL.DadosCertificado().DERBase64);
}

bool TDFeSSLXmlSignXmlSec::Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro)
{
    // A failure to start xmlsec becomes false with a message. Exceptions from the validation
    // itself are outside this block and reach the caller.
    try {
        xmlsign::ensureXmlSec();
    } catch (const EQzDFeException& e) {
        MsgErro = e.Message();
        return false;
    }
    return xmlsign::validateAgainstSchema(ConteudoXML, ArqSchema, xmlsign::ValidatorMessages::XmlSec, MsgErro);
}

}  // namespace dfe
