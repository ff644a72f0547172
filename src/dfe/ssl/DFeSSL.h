#pragma once
// TDFeSSL: the one object through which the system loads a certificate, signs
// an XML document, validates it against a schema, computes digests and posts
// a SOAP request. It holds the certificate, proxy and time-out settings and
// three providers chosen by the library settings (see SSLProviders.h and
// SSLProviderRegistry.h). Every HTTP send of the process runs under one lock.
// A facade and its providers belong to one thread.
#include "dfe/ssl/DadosCertificado.h"
#include "dfe/ssl/SSLProviders.h"
#include "dfe/ssl/SSLTypes.h"
#include "dfe/ssl/SenhaProtegida.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>

class QIODevice;

namespace dfe {

class TDFeSSL {
public:
    // Hook run before signing on a copy of the text; when it changes the copy,
    // the changed text is the result and no signer is called.
    using TDFeSSLAntesDeAssinar =
        std::function<void(QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                           const QString& SignatureNode, const QString& SelectionNamespaces,
                           const QString& IdSignature)>;

    TDFeSSL();
    ~TDFeSSL();
    TDFeSSL(const TDFeSSL&) = delete;
    TDFeSSL& operator=(const TDFeSSL&) = delete;

    // Defaults; frees the providers and puts the three bases in their place.
    void Clear();

    // Plain settings.
    TDFeSSLAntesDeAssinar AntesDeAssinar;
    QString NameSpaceURI;
    QString ProxyHost;
    QString ProxyPass;
    QString ProxyPort;
    QString ProxyUser;
    TSSLType SSLType = LT_all;
    TSSLStoreLocation StoreLocation = slCurrentUser;
    QString StoreName = QStringLiteral("My");
    int TimeOut = 5000;
    bool TimeOutPorThread = false;
    // Every transport reads an answer up to this many bytes and stops there
    // (0: no limit); the failure names the setting the limit comes from.
    qint64 TamanhoMaximoResposta = 0;
    QString ConfiguracaoTamanhoMaximoResposta;
    bool UseCertificateHTTP = true;
    // The request being sent is a query that does no harm when it arrives
    // twice: its connection may be one an earlier query left open (see
    // plat::http::Request::repeatable).
    bool PedidoRepetivel = false;
    TSSLDgst SSLDgst = dgstSHA1;

    // Certificate settings: a change unloads a loaded certificate.
    QString ArquivoPFX() const { return FArquivoPFX; }
    void SetArquivoPFX(const QString& AValue);  // also empties DadosPFX
    QByteArray DadosPFX() const { return FDadosPFX; }
    void SetDadosPFX(const QByteArray& AValue);
    QString NumeroSerie() const { return FNumeroSerie; }
    void SetNumeroSerie(const QString& AValue);  // blanks removed, upper case; empties DadosPFX
    // A serial number as kept: blanks removed, upper case.
    static QString NormalizarNumeroSerie(const QString& AValue);
    QString Senha() const { return FSenha.Valor(); }
    void SetSenha(const QString& AValue);  // kept scrambled

    // Library choices.
    TSSLCryptLib SSLCryptLib() const { return FSSLCryptLib; }
    void SetSSLCryptLib(TSSLCryptLib ASSLCryptLib);
    TSSLHttpLib SSLHttpLib() const { return FSSLHttpLib; }
    void SetSSLHttpLib(TSSLHttpLib ASSLHttpLib);
    TSSLXmlSignLib SSLXmlSignLib() const { return FSSLXmlSignLib; }
    void SetSSLXmlSignLib(TSSLXmlSignLib ASSLXmlSignLib);
    TDFeSSLCryptClass& SSLCryptClass() { return *FSSLCryptClass; }
    TDFeSSLHttpClass& SSLHttpClass() { return *FSSLHttpClass; }
    TDFeSSLXmlSignClass& SSLXmlSignClass() { return *FSSLXmlSignClass; }

    // Certificate.
    void CarregarCertificado();
    void CarregarCertificadoSeNecessario();
    void DescarregarCertificado();
    void LerCertificadosStore();
    bool CertificadoLido() const;
    TDFeCertContext* CertContextWinApi();
    // Each reader loads the certificate first when its data has no serial number yet.
    QString CertNumeroSerie();
    TDateTime CertDataVenc();
    QString CertSubjectName();
    QString CertRazaoSocial();
    QString CertCNPJ();
    TSSLTipoCertificado CertTipo();
    QString CertIssuerName();
    QString CertCertificadora();
    TDadosCertificado& DadosCertificado() { return FSSLCryptClass->DadosCertificado(); }
    TListaCertificados& ListaCertificados() { return FSSLCryptClass->ListaCertificados(); }

    // Signing and validation.
    QByteArray Assinar(const QByteArray& ConteudoXML, const QString& docElement, const QString& infElement,
                       const QString& SignatureNode = QString(), const QString& SelectionNamespaces = QString(),
                       const QString& IdSignature = QString(), const QString& IdAttr = QString());
    bool Validar(const QByteArray& ConteudoXML, const QString& ArqSchema, QString& MsgErro);

    // Posting. An empty mime type is "application/soap+xml; charset=utf-8".
    QByteArray Enviar(const QByteArray& ConteudoXML, const QString& AURL, const QString& ASoapAction,
                      const QString& AMimeType = QString());
    int HTTPResultCode() const { return FSSLHttpClass->HTTPResultCode(); }
    int InternalErrorCode() const { return FSSLHttpClass->InternalErrorCode(); }

    // Digests: binary digest (signed with Assina) given as hex, Base64 or bytes.
    QByteArray CalcHash(QIODevice* AStream, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                        bool Assina = false);
    QByteArray CalcHash(const QByteArray& AData, TSSLDgst Digest, TSSLHashOutput ModoSaida = outHexa,
                        bool Assina = false);
    bool ValidarHash(QIODevice* AStream, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);
    bool ValidarHash(const QByteArray& AData, TSSLDgst Digest, const QByteArray& Hash, bool Assinado = false);

    // The process-wide lock held around every HTTP send.
    static std::mutex& TravaDeEnvio();

private:
    void descarregarSeLido();
    void carregarSeSemDados();

    QString FArquivoPFX;
    QByteArray FDadosPFX;
    QString FNumeroSerie;
    SenhaProtegida FSenha;
    TSSLCryptLib FSSLCryptLib = cryNone;
    TSSLHttpLib FSSLHttpLib = httpNone;
    TSSLXmlSignLib FSSLXmlSignLib = xsNone;
    std::unique_ptr<TDFeSSLCryptClass> FSSLCryptClass;
    std::unique_ptr<TDFeSSLHttpClass> FSSLHttpClass;
    std::unique_ptr<TDFeSSLXmlSignClass> FSSLXmlSignClass;
};

}  // namespace dfe
