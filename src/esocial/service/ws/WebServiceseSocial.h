#pragma once
// The two eSocial web services over the framework's call template:
//   TEnvioLote     EnviarLoteEventos: sends the lot, reads the lot receipt;
//   TConsultaLote  ConsultarLoteEventos: sends a protocol, reads the processing
//                  result and saves the totaliser documents.
// The SOAP 1.1 body elements are those of the services' descriptions, in the
// services' own namespaces. The answer is taken out of the SOAP body by
// parsing it (any prefix), kept exactly as received inside the ...Result
// element; an answer without that element is a failure.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/service/lote/LoteEventos.h"
#include "esocial/service/retorno/RetConsultaLote.h"
#include "esocial/service/retorno/RetEnvioLote.h"

#include "dfe/ws/DFeWebService.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace esocial {

class TQzeSocial;
class TConfiguracoeseSocial;

class TeSocialWebService : public dfe::TDFeWebService {
public:
    explicit TeSocialWebService(TQzeSocial& AOwner);

    void Clear() override;

    // The component status this service stands for while it runs.
    TStatusQzeSocial Status = stIdle;
    TLayOut Layout = LayEnvioLoteEventos;

    TQzeSocial& QzeSocial() const { return FQzeSocial; }
    TConfiguracoeseSocial& ConfiguracoeseSocial() const;

protected:
    void PrepararChamada() override;
    void DefinirURL() override;
    void EncerrarChamada() override;
    QString GerarVersaoDadosSoap() override { return QString(); }
    QString MontarPrefixoArquivo() override { return QStringLiteral("eSocial"); }
    QString MontarMsgLog() override;

    // The envelope around DadosMsg: body element and request element of the service.
    void MontarEnvelope(const QString& NameSpaceServico, const QString& Operacao, const QString& Parametro);
    // The content of the element named NomeResultado in the SOAP answer.
    QByteArray ExtrairResultado(const QString& NomeResultado) const;
    // Fires the component's OnTransmissaoEventos.
    void Notificar(const QByteArray& XML, TeSocialEventos Tipo);

    // The answer's summary values for the log.
    virtual QString VersaoAplicativo() const { return QString(); }
    virtual int CodigoStatus() const { return 0; }
    virtual QString DescricaoStatus() const { return QString(); }
    virtual TDateTime Recebimento() const { return TDateTime(); }

private:
    TQzeSocial& FQzeSocial;
};

class TEnvioLote : public TeSocialWebService {
public:
    explicit TEnvioLote(TQzeSocial& AOwner);

    QString ClassName() const override { return QStringLiteral("TEnvioLote"); }
    void Clear() override;

    int AGrupo = 0;
    TLoteEventos Lote;
    TRetEnvioLote& RetEnvioLote() { return *FRetEnvioLote; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelopeSoap() override;
    bool TratarResposta() override;
    QString MontarMsgErro(const std::exception& E) override;
    QString MontarPrefixoArquivo() override { return dfe::TDFeWebService::MontarPrefixoArquivo(); }

    QString VersaoAplicativo() const override { return FRetEnvioLote->DadosRecLote.versaoAplicRecepcao; }
    int CodigoStatus() const override { return FRetEnvioLote->Status.cdResposta; }
    QString DescricaoStatus() const override { return FRetEnvioLote->Status.descResposta; }
    TDateTime Recebimento() const override { return FRetEnvioLote->DadosRecLote.dhRecepcao; }

private:
    std::unique_ptr<TRetEnvioLote> FRetEnvioLote;
};

class TConsultaLote : public TeSocialWebService {
public:
    explicit TConsultaLote(TQzeSocial& AOwner);

    QString ClassName() const override { return QStringLiteral("TConsultaLote"); }
    void Clear() override;
    // A consult may be asked again: its connection is kept between consults.
    bool PodeRepetir() const override { return true; }

    QString Protocolo;
    TRetConsultaLote& RetConsultaLote() { return *FRetConsultaLote; }

protected:
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelopeSoap() override;
    bool TratarResposta() override;

    QString VersaoAplicativo() const override { return FRetConsultaLote->DadosRecLote.versaoAplicRecepcao; }
    int CodigoStatus() const override { return FRetConsultaLote->Status.cdResposta; }
    QString DescricaoStatus() const override { return FRetConsultaLote->Status.descResposta; }
    TDateTime Recebimento() const override { return FRetConsultaLote->DadosRecLote.dhRecepcao; }

private:
    std::unique_ptr<TRetConsultaLote> FRetConsultaLote;
};

class TWebServices {
public:
    explicit TWebServices(TQzeSocial& AOwner);

    TQzeSocial& QzeSocial() const { return FQzeSocial; }
    TEnvioLote& EnvioLote() { return FEnvioLote; }
    TConsultaLote& ConsultaLote() { return FConsultaLote; }

    // Each returns true; failures are raised.
    bool Envia(int grupo);
    bool Consultar(const QString& AProtocolo);

private:
    TQzeSocial& FQzeSocial;
    TEnvioLote FEnvioLote;
    TConsultaLote FConsultaLote;
};

// The eSocial protocol format: A.B.N (19 digits) or A.B.YYYYMM.N (19 digits).
bool ProtocoloValido(const QString& Protocolo);

// The content of the element named NomeResultado (local name, any prefix,
// without regard to case) inside the Body of a SOAP answer, exactly as
// received. Raises EQzDFeException when the answer is not XML or has no such
// element (a SOAP fault's text is named in the message).
QByteArray ExtrairResultadoSoap(const QByteArray& RespostaSoap, const QString& NomeResultado);

}  // namespace esocial
