#pragma once
// TQzDFe: the base of a document-family component. It owns its settings
// (Configuracoes), the signing facade (SSL) and the endpoint table; it saves
// XML files (Gravar), looks up a service's URL (LerServicoChaveDeParams) and
// routes log lines and errors through its hooks (FazerLog, GerarException).
//
// The settings are made by the virtual FabricarConfiguracoes and the facade is
// filled from them on first use of Configuracoes() or SSL(), so a family's
// overrides (FabricarConfiguracoes, GetNameSpaceURI) take effect even though
// they cannot run inside this class's constructor.
#include "dfe/config/Configuracoes.h"
#include "dfe/config/MemIni.h"
#include "dfe/ssl/DFeSSL.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <memory>

namespace dfe {

// Replaces the HTTP send of every service call when set.
using TQzDFeOnTransmit =
    std::function<void(const QByteArray& Dados, const QString& URL, const QString& SoapAction,
                       const QString& MimeType, QByteArray& Resposta, int& HTTPResultCode, int& InternalErrorCode)>;
// Asked after a failed send: may ask for another attempt or mark the failure handled.
using TQzDFeOnTransmitError =
    std::function<void(int HttpError, int InternalError, const QString& URL, const QByteArray& DadosEnviados,
                       const QString& SoapAction, bool& Retentar, bool& Tratado)>;
using TQzGravarLog = std::function<void(const QString& ALogLine, bool& Tratado)>;
class TQzDFe;
using TQzDFeNotifyEvent = std::function<void(TQzDFe& Sender)>;

class TQzDFe : public QObject {
public:
    explicit TQzDFe(QObject* AOwner = nullptr);
    ~TQzDFe() override;

    TConfiguracoes& Configuracoes();
    TDFeSSL& SSL();

    // Hooks; the system sets none of the first three.
    TQzDFeOnTransmit OnTransmit;
    TQzDFeOnTransmitError OnTransmitError;
    TQzGravarLog OnGerarLog;
    TQzDFeNotifyEvent OnStatusChange;

    virtual QString About() const { return QStringLiteral("QzDFe"); }
    virtual QString SchemaDoServico(const QString& NomeServico) const;
    virtual QString GetNomeModeloDFe() const { return QString(); }
    virtual QString GetNameSpaceURI() const { return QString(); }
    // A version as the text used in endpoint keys and schema names ("2.04").
    virtual QString VersaoComoTexto(double Versao) const;
    virtual double TextoComoVersao(const QString& Texto) const;

    // Loads the endpoint table into the services INI (only when not loaded yet
    // when asked so); answers whether it loaded.
    virtual bool CarregarTabelaServicos(bool ApenasSeNaoCarregado);
    // URL of a service from the endpoint table; Versao gives the wanted version
    // and returns the version found (0 for the plain key).
    void LerServicoChaveDeParams(const QString& NomeSessao, const QString& NomeServico, double& Versao,
                                 QString& URL);

    // Saves an XML file. The QByteArray form holds UTF-8 bytes and is written
    // as it is; the QString form is ordinary text, encoded as UTF-8. The
    // folder is the name's own, else aPath, else Arquivos.PathSalvar. Every
    // "<-><->" is removed and the UTF-8 declaration put in front when missing.
    // Failures: "Erro ao salvar." + CR LF + the cause, through GerarException.
    bool Gravar(const QString& NomeArquivo, const QByteArray& ConteudoXML, const QString& aPath = QString());
    bool Gravar(const QString& NomeArquivo, const QString& ConteudoXML, const QString& aPath = QString());

    // A non-empty message goes to OnGerarLog, which may set Tratado.
    void FazerLog(const QString& Msg, bool& Tratado);
    // Msg (+ CR LF + E's message) is logged as "ERRO: " + text and, unless the
    // log hook handled it, raised as EQzDFeException with the text.
    void GerarException(const QString& Msg, const std::exception* E = nullptr);

protected:
    virtual std::unique_ptr<TConfiguracoes> FabricarConfiguracoes();

private:
    friend class TConfiguracoes;
    void garantirCriado();
    bool gravarBytes(const QString& NomeArquivo, const QByteArray& bytes, const QString& aPath);

    bool FCriado = false;
    std::unique_ptr<TDFeSSL> FSSL;
    std::unique_ptr<TConfiguracoes> FConfiguracoes;
    TMemIni FIniServicos;
    bool FIniServicosCarregado = false;
    QString FSeparadorVersao = QStringLiteral("_v");
};

}  // namespace dfe
