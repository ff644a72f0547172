#pragma once
// The processing result of a lot (retornoProcessamentoLoteEventos): what the
// consult service answers, with one item per processed event and the
// totaliser documents the government returned with it.
#include "esocial/service/retorno/ClassesRetorno.h"

#include "dfe/xml/Leitor.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace esocial {

// The face shared by the totaliser holders (S-5001, S-5002, S-5011, S-5012).
class IEventoeSocial {
public:
    virtual ~IEventoeSocial() = default;
    virtual QByteArray Xml() const = 0;
    // Writing a text different from the current one stores it and reads it;
    // a text that cannot be read raises std::runtime_error.
    virtual void SetXml(const QByteArray& AValue) = 0;
    virtual TTipoEvento TipoEvento() const = 0;
    // The holder object itself.
    virtual IEventoeSocial* Evento() { return this; }
};

// Makers of the totaliser holders by "tipo" ("S5001" ...), starting with the
// four of the services library. A type without a registered maker keeps only
// its tipo and XML.
class TFabricaTotalizadores {
public:
    using TFabrica = std::function<std::shared_ptr<IEventoeSocial>()>;
    static void Registrar(const QString& tipo, TFabrica fabrica);
    static std::shared_ptr<IEventoeSocial> Criar(const QString& tipo);
};

class TtotCollectionItem {
public:
    QString tipo;
    // The totaliser's own document as it stands inside the tot element.
    QByteArray XML;
    std::shared_ptr<IEventoeSocial> Evento;
};
class TtotCollection : public TColecao<TtotCollectionItem> {};

class TRetEventosCollectionItem {
public:
    QString Id;
    bool evtDupl = false;
    TInscricao IdeEmpregador;
    TRecepcao Recepcao;
    TProcessamento Processamento;
    TRecibo Recibo;
    TtotCollection tot;
};
class TRetEventosCollection : public TColecao<TRetEventosCollectionItem> {};

class TRetConsultaLote {
public:
    // Its Arquivo holds the answer text; the consult service sets it before LerXml.
    dfe::TLeitor Leitor;
    TInscricao IdeEmpregador;
    TInscricao IdeTransmissor;
    TStatus Status;
    TDadosRecepcaoLote DadosRecLote;
    TdadosProcLote DadosProcLote;
    TRetEventosCollection RetEventos;

    // Reads Leitor.Arquivo. True when the root group was found and read to
    // the end (a lot still waiting has no events); False when it is missing,
    // the text is not well-formed XML or a field, an evtDupl value or a
    // totaliser cannot be read (what was read stays). A totaliser holder that
    // fails keeps what it read and the events after it are still read. Never
    // raises.
    bool LerXml();

    // The processed event with this Id; nothing when absent.
    TRetEventosCollectionItem* EventoPorId(const QString& Id);
};

}  // namespace esocial
