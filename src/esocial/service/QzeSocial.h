#pragma once
// TQzeSocial: the eSocial component, the one door to the government's eSocial
// services. One instance serves one operation (a lot to send, a protocol to
// consult): configure Configuracoes, fill Eventos, AssinarEventos, Enviar;
// or Consultar on a fresh one. Every XML that goes out or comes back is
// reported through OnTransmissaoEventos.
//
//   TQzeSocial c;
//   c.Configuracoes().Geral().VersaoDF = ve02_04_02;
//   c.Configuracoes().Certificados().SetArquivoPFX(...); ...SetSenha(...);
//   c.Configuracoes().Arquivos().SetPathSchemas(...);
//   c.Configuracoes().WebServices().Ambiente = dfe::taHomologacao;
//   c.OnTransmissaoEventos = [](const QByteArray& xml, TeSocialEventos tipo) { ... };
//   auto& e = c.NaoPeriodicos().S2190.Add().EvtAdmPrelim(); ...
//   c.AssinarEventos();
//   c.Enviar(2);   // c.WebServices().EnvioLote().RetEnvioLote() holds the receipt
//
// The endpoints come from the table "QzeSocialServicos" (sections "eSocial_H"
// for restricted production and "eSocial_P" for production); a file
// "QzeSocialServicos.ini" in the base folder replaces it.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/base/ConfiguracoeseSocial.h"
#include "esocial/events/base/QzeSocialIntf.h"

#include "dfe/config/QzDFe.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>

namespace esocial {

// Held through pointers only: a source that reaches into the event tree, the
// non-periodic container or the web services includes their own headers
// (esocial/events/containers/Eventos.h, esocial/service/naoperiodicos/NaoPeriodicos.h,
// esocial/service/ws/WebServiceseSocial.h).
class TEventos;
class TNaoPeriodicos;
class TWebServices;

// The handler of the exchanged XML: the lot, the receipt, the consult request
// and the processing result (UTF-8, exactly as sent or received).
using TNotifyEventoseSocial = std::function<void(const QByteArray& AXML, TeSocialEventos ATipo)>;

class TQzeSocial : public dfe::TQzDFe, public IQzeSocial {
public:
    explicit TQzeSocial(QObject* AOwner = nullptr);
    ~TQzeSocial() override;

    TConfiguracoeseSocial& Configuracoes() override;
    dfe::TDFeSSL& SSL() override;
    TEventos& Eventos() override { return *FEventos; }
    // The non-periodic container of Eventos, with its typed collections.
    TNaoPeriodicos& NaoPeriodicos() { return *FNaoPeriodicos; }
    TWebServices& WebServices() { return *FWebServices; }

    TStatusQzeSocial Status() const { return FStatus; }
    // Stores a new status and calls OnStatusChange when it changed.
    void SetStatus(TStatusQzeSocial AValue);

    TNotifyEventoseSocial OnTransmissaoEventos;

    // Generates and signs every event held (Eventos.GerarXMLs) and, when
    // Geral.Salvar is on, saves them (Eventos.SaveToFiles). Failures propagate.
    void AssinarEventos();
    // Sends every event held as one lot of the group (1 table events, 2
    // non-periodic, 3 periodic); true, or raised.
    bool Enviar(int grupo);
    // Consults the processing result of a lot; true, or raised.
    bool Consultar(const QString& AProtocolo);

    // The endpoint of a service: section "eSocial_H" (restricted production)
    // or "eSocial_P", key "EnviarLoteEventos" / "ConsultarLoteEventos";
    // Versao is then the layout version (2.0401 or 2.0402).
    void LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL);

    // " " + the namespace root + "/servicos/empregador/lote/eventos/envio/v1_1_0".
    QString GetNameSpaceURI() const override;
    QString GetNomeModeloDFe() const override { return QStringLiteral("eSocial"); }
    QString About() const override { return QStringLiteral("QzeSocial"); }

protected:
    std::unique_ptr<dfe::TConfiguracoes> FabricarConfiguracoes() override;

private:
    TStatusQzeSocial FStatus = stIdle;
    TNaoPeriodicos* FNaoPeriodicos = nullptr;
    std::unique_ptr<TEventos> FEventos;
    std::unique_ptr<TWebServices> FWebServices;
};

}  // namespace esocial
