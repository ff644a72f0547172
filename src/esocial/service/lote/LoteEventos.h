#pragma once
// The lot of events (envioLoteEventos): every signed event the component
// holds, in the fixed order of the containers and their collections, wrapped
// with the employer and transmitter inscriptions and checked against the
// government's lot schema.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/shared/Identificacao.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace esocial {

class IQzeSocial;

class TItemLoteEventos {
public:
    // One complete signed event document as the event stored it (UTF-8).
    QByteArray XML;
    // Not filled by this system.
    TTipoEvento TipoEvento = teS1000;

    // "ID" and the digits among the 38 characters after the first "Id=" and
    // its opening quote; empty when XML holds no "Id=".
    QString IDEvento() const;
};

class TLoteEventos {
public:
    explicit TLoteEventos(IQzeSocial& AOwner);
    TLoteEventos(const TLoteEventos&) = delete;
    TLoteEventos& operator=(const TLoteEventos&) = delete;

    TIdeEmpregador IdeEmpregador;
    TIdeTransmissor IdeTransmissor;
    // The last lot built (UTF-8).
    QByteArray XML;

    // Builds XML for the lot group (1 table events, 2 non-periodic, 3
    // periodic) from every event of the component and validates it. Two
    // events with one Id are refused (EQzeSocialException) before anything goes out.
    void GerarXML(int grupo);
    // Refills the items from the component's events, or from the signed
    // documents given to DefinirEventosAssinados.
    void CarregarEventos();
    // Documents already signed and sent once, to go again exactly as they
    // are (same content, same Id) instead of the component's events.
    void DefinirEventosAssinados(const QList<QByteArray>& eventos) { FEventosAssinados = eventos; }
    // Appends one item per event document ("...</eSocial>") in the text;
    // true when the list is not empty afterwards.
    bool LoadFromString(const QByteArray& Texto);
    // Checks XML against EnvioLoteEventos-v1_1_1.xsd in the schema folder.
    // A lot without events is always refused; another invalid lot is refused
    // when the settings show schema errors, else kept. A missing schema file
    // raises the validator's EQzDFeException.
    void ValidarLote();

    TItemLoteEventos& Add();
    TItemLoteEventos& Items(int Index);
    int Count() const { return static_cast<int>(FItens.size()); }
    void Clear() { FItens.clear(); }

private:
    IQzeSocial& FOwner;
    std::vector<std::unique_ptr<TItemLoteEventos>> FItens;
    QList<QByteArray> FEventosAssinados;
};

// The text without an XML declaration at its head (after blanks or a
// byte-order mark), whatever its quotes, spelling or encoding.
QByteArray SemDeclaracaoXml(const QByteArray& Texto);

}  // namespace esocial
