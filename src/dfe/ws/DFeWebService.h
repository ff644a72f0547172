#pragma once
// TDFeWebService: the template of one web-service call of a document family.
// Executar runs the fixed sequence of virtual steps
//   PrepararChamada (Clear, DefinirURL, DefinirServicoEAction, checks),
//   DefinirDadosMsg, MontarEnvelopeSoap, GuardarArquivosEnvio,
//   TransmitirEnvelope, TratarResposta, FazerLog(MontarMsgLog), GuardarArquivosResposta,
//   EncerrarChamada (always, once the message has begun to be built)
// and turns a failure while sending or reading the answer into one
// EQzDFeException (MontarMsgErro + CR LF + the cause).
// Other names in use for the same steps: InicializarServico = PrepararChamada,
// DefinirEnvelopeSoap = MontarEnvelopeSoap, SalvarEnvio = GuardarArquivosEnvio,
// EnviarDados = TransmitirEnvelope, GerarMsgLog = MontarMsgLog, GerarMsgErro =
// MontarMsgErro, SalvarResposta = GuardarArquivosResposta, FinalizarServico =
// EncerrarChamada, GerarPrefixoArquivo = MontarPrefixoArquivo.
//
// XML (DadosMsg, EnvelopeSoap, RetornoWS, RetWS) is held as UTF-8 bytes.
#include <QByteArray>
#include <QString>
#include <exception>

namespace dfe {

class TConfiguracoes;
class TQzDFe;

class TDFeWebService {
public:
    explicit TDFeWebService(TQzDFe& AOwner);
    virtual ~TDFeWebService();
    TDFeWebService(const TDFeWebService&) = delete;
    TDFeWebService& operator=(const TDFeWebService&) = delete;

    // The name that messages and the log show ("TEnvioLote", ...).
    virtual QString ClassName() const { return QStringLiteral("TDFeWebService"); }

    virtual void Clear();
    // The result of TratarResposta; false when the call failed and the
    // component's log hook handled the failure; otherwise failures are raised.
    virtual bool Executar();

    QString SoapVersion;
    QString SoapEnvelopeAtributtes;
    QString HeaderElement;
    QString BodyElement;
    QByteArray CabMsg;
    QByteArray DadosMsg;
    QByteArray EnvelopeSoap;
    QByteArray RetornoWS;
    QByteArray RetWS;
    QString Msg;
    QString URL;
    QString VersaoServico;
    // Base names of the request and answer files; empty: the file is not saved.
    QString ArqEnv;
    QString ArqResp;
    QString Servico;
    QString SoapAction;
    QString MimeType;

    TQzDFe& Owner() const { return FPDFeOwner; }
    TConfiguracoes& Configuracoes() const;

    // A query, harmless when it reaches the server twice (a consult): its
    // connection may be kept between calls. A send never is.
    virtual bool PodeRepetir() const { return false; }

protected:
    // Steps, in the template's order.
    virtual void FazerLog(const QString& AMsg, bool Exibir);
    virtual void GerarException(const QString& AMsg, const std::exception* E = nullptr);
    virtual void PrepararChamada();
    virtual void DefinirServicoEAction();
    virtual void DefinirURL();
    virtual void DefinirDadosMsg();
    virtual void MontarEnvelopeSoap();
    virtual void GuardarArquivosEnvio();
    virtual void TransmitirEnvelope();
    virtual bool TratarResposta();
    virtual void GuardarArquivosResposta();
    virtual void EncerrarChamada() {}
    virtual QString MontarMsgLog() { return QString(); }
    virtual QString MontarMsgErro(const std::exception&) { return QString(); }
    virtual QString MontarCabecalhoSoap();
    virtual QString GerarVersaoDadosSoap();
    virtual QString MontarUFSoap();
    // The current date and time as "yyyymmddhhnnss" (plat::Clock).
    virtual QString MontarPrefixoArquivo();

private:
    void guardar(const QString& nomeBase, const QByteArray& documento, const QByteArray& soap);

    TQzDFe& FPDFeOwner;
};

}  // namespace dfe
