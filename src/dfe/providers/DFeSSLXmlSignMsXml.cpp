/*
 * Two signers that check the certificate provider and its private key, then leave the whole
 * signature to TDFeSSLXmlSignLibXml2::Assinar. Checking first means that a missing key is reported
 * before the XML is parsed or changed.
 */
#include "dfe/providers/DFeSSLXmlSignMsXml.h"

#include "dfe/providers/DFeWinCrypt.h"
#include "dfe/ssl/DFeException.h"
#include "dfe/ssl/DFeSSL.h"

namespace dfe {

QByteArray TDFeSSLXmlSignMsXml::Assinar(const QByteArray& ConteudoXML, const QString& docElement,
                                        const QString& infElement, const QString& SignatureNode,
                                        const QString& SelectionNamespaces, const QString& IdSignature,
                                        const QString& IdAttr)
{
    // The load comes before the test, since the credential may still be null until a certificate
    // has been loaded.
    FpDFeSSL.CarregarCertificadoSeNecessario();
    if (!FpDFeSSL.SSLCryptClass().Credencial() || !FpDFeSSL.SSLCryptClass().Credencial()->hasPrivateKey())
        throw EQzDFeException(QStringLiteral("Falha ao obter a Chave Privada do Certificado para Assinatura."));
    return TDFeSSLXmlSignLibXml2::Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                          IdSignature, IdAttr);
}

QByteArray TDFeSSLXmlSignMsXmlCapicom::Assinar(const QByteArray& ConteudoXML, const QString& docElement,
                                               const QString& infElement, const QString& SignatureNode,
                                               const QString& SelectionNamespaces, const QString& IdSignature,
                                               const QString& IdAttr)
{
    // Tested before the load, so a wrong provider is reported without opening a certificate or
    // asking for a PIN.
    if (!dynamic_cast<TDFeCapicom*>(&FpDFeSSL.SSLCryptClass()))
        throw EQzDFeException(QStringLiteral("Erro de configuração. SSLCryptClass não é TDFeCapicom"));
    FpDFeSSL.CarregarCertificadoSeNecessario();
    if (!FpDFeSSL.SSLCryptClass().Credencial() || !FpDFeSSL.SSLCryptClass().Credencial()->hasPrivateKey())
        throw EQzDFeException(QStringLiteral("Erro ao criar a chave do CSP."));
    // Calls the libxml2 signer directly and skips the parent's Assinar, whose load and key check
    // have just been done here with this class's own message.
    return TDFeSSLXmlSignLibXml2::Assinar(ConteudoXML, docElement, infElement, SignatureNode, SelectionNamespaces,
                                          IdSignature, IdAttr);
}

}  // namespace dfe
