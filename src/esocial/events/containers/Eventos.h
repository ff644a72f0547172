#pragma once
// The event tree of the eSocial component: TEventos holds the four containers
// (initial, table, non-periodic and periodic events); each container holds one
// collection per event kind in a fixed order, which is the order of
// generation and of saving.
//
// A container declares its collections as members and registers each one in
// its constructor; registration places a collection by the container's fixed
// order of kinds, so a new event kind only adds its member and one Registrar.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/periodicos/Periodicos.h"
#include "esocial/events/tabelas/S1000.h"
#include "esocial/events/tabelas/S1005.h"
#include "esocial/events/tabelas/S1010.h"
#include "esocial/events/tabelas/S1020.h"
#include "esocial/events/tabelas/S1030.h"
#include "esocial/events/tabelas/S1035.h"
#include "esocial/events/tabelas/S1040.h"
#include "esocial/events/tabelas/S1050.h"
#include "esocial/events/tabelas/S1060.h"
#include "esocial/events/tabelas/S1070.h"
#include "esocial/events/tabelas/S1080.h"

#include <QByteArray>
#include <QString>

class QIODevice;
#include <initializer_list>
#include <memory>
#include <vector>

namespace esocial {

class IQzeSocial;

class TConteinerEventos {
public:
    // Ordem: the kinds of this container in generation and saving order.
    TConteinerEventos(IQzeSocial& AOwner, std::initializer_list<TTipoEvento> Ordem);
    virtual ~TConteinerEventos();
    TConteinerEventos(const TConteinerEventos&) = delete;
    TConteinerEventos& operator=(const TConteinerEventos&) = delete;

    IQzeSocial& Owner() const { return FOwner; }

    // Sum of the collections' item counts.
    int Count() const;
    // Empties every collection (items and their events are freed).
    void Clear();
    // GerarXML of every event, collection by collection, item by item; the
    // first failure stops the run and passes on unchanged.
    virtual void GerarXMLs();
    // GerarId of every event, in the same order.
    void GerarIds();
    // Saves every event as <folder><Id digits>-<event code>-<index>.xml and
    // records each file in the owner's Eventos().Gerados().
    virtual void SaveToFiles();

    // The registered collections in order.
    const std::vector<TColecaoEventosBase*>& Colecoes() const { return FColecoes; }
    // The collection of a kind, or nullptr when this container holds none.
    TColecaoEventosBase* ColecaoDe(TTipoEvento Tipo) const;

    // One event document: when its kind (that of its event element, see
    // TipoEventoDoDocumento) is one of this container's, an item is
    // appended and the text assigned to its event's XML (an unsigned text is
    // signed and validated there). True when the container holds an event.
    bool LoadFromString(const QString& AXMLString);
    // The same for a document whose kind is read already (ok false: none),
    // without the count.
    void Carregar(const QString& AXMLString, bool ok, TTipoEvento Tipo);
    // One event as INI text: when its kind (the first whose root tag is a
    // section name) is one of this container's, an item is appended and its
    // event reads the text (LerArqIni). True when the container holds an event.
    bool LoadFromIni(const QString& AIniString);

protected:
    void Registrar(TColecaoEventosBase& Colecao);
    // Whether the events of a kind read INI text; a kind that does not is
    // refused before any item is appended.
    virtual bool LeIni(TTipoEvento) const { return true; }

private:
    IQzeSocial& FOwner;
    std::vector<TTipoEvento> FOrdem;
    std::vector<TColecaoEventosBase*> FColecoes;
};

// Initial events: S-1000, S-1005.
class TIniciais : public TConteinerEventos {
public:
    explicit TIniciais(IQzeSocial& AOwner);
    TS1000Collection S1000;
    TS1005Collection S1005;
};

// Table events: S-1010 to S-1080.
class TTabelas : public TConteinerEventos {
public:
    explicit TTabelas(IQzeSocial& AOwner);
    TS1010Collection S1010;
    TS1020Collection S1020;
    TS1030Collection S1030;
    TS1035Collection S1035;
    TS1040Collection S1040;
    TS1050Collection S1050;
    TS1060Collection S1060;
    TS1070Collection S1070;
    TS1080Collection S1080;
};

// Periodic events: S-1200 to S-1300.
class TPeriodicos : public TConteinerEventos {
public:
    explicit TPeriodicos(IQzeSocial& AOwner);
    TS1200Collection S1200;
    TS1202Collection S1202;
    TS1207Collection S1207;
    TS1210Collection S1210;
    TS1250Collection S1250;
    TS1260Collection S1260;
    TS1270Collection S1270;
    TS1280Collection S1280;
    TS1295Collection S1295;
    TS1298Collection S1298;
    TS1299Collection S1299;
    TS1300Collection S1300;
};

class TGeradosCollectionItem {
public:
    TTipoEvento TipoEvento = teS1000;
    QString PathNome;  // full path of the saved file without ".xml"
    QByteArray XML;
};

// One entry per event file written by the last SaveToFiles.
class TGeradosCollection : public TColecao<TGeradosCollectionItem> {};

class TEventos {
public:
    // The non-periodic events' container belongs to the component's layer and
    // is handed in here; without one the tree holds an empty container.
    explicit TEventos(IQzeSocial& AOwner, std::unique_ptr<TConteinerEventos> ANaoPeriodicos = nullptr);
    ~TEventos();
    TEventos(const TEventos&) = delete;
    TEventos& operator=(const TEventos&) = delete;

    TIniciais& Iniciais() { return *FIniciais; }
    TTabelas& Tabelas() { return *FTabelas; }
    TConteinerEventos& NaoPeriodicos() { return *FNaoPeriodicos; }
    TPeriodicos& Periodicos() { return *FPeriodicos; }
    TGeradosCollection& Gerados() { return FGerados; }

    // Copied from the settings at each GerarXMLs.
    TEmpregador TipoEmpregador = tePessoaJuridica;

    int Count() const;

    // Loading appends to what the tree holds. Every result is whether the
    // tree holds at least one event afterwards. After each document (XML) or
    // text (INI) the event files are saved again when Geral.Salvar is on.
    //
    // A file: its byte-order mark decides the encoding, else UTF-8, else
    // Windows-1252; XML when ArqXML, else INI.
    bool LoadFromFile(const QString& CaminhoArquivo, bool ArqXML = true);
    // The whole device from its start, as XML (decoded as a file is).
    bool LoadFromStream(QIODevice& AStream);
    // One or more event documents, each ending at "</eSocial>"; text after
    // the last one is not loaded. False when no document is complete and the
    // tree holds nothing.
    bool LoadFromString(const QString& AXMLString);
    // One event as INI text (never a file name).
    bool LoadFromStringINI(const QString& AINIString);
    // The INI file at the path: LoadFromFile(path, false).
    bool LoadFromIni(const QString& CaminhoArquivo);

    // Text of file bytes: UTF-8, UTF-16 or UTF-32 by their byte-order mark,
    // else UTF-8 when the bytes are valid UTF-8, else Windows-1252; line
    // breaks become CR LF.
    static QString TextoDoArquivo(const QByteArray& Bytes);

    // Iniciais, Tabelas, NaoPeriodicos, Periodicos, in this order.
    void GerarXMLs();
    void GerarIds();
    // Empties Gerados, then saves the four containers in the same order.
    void SaveToFiles();
    void Clear();

private:
    // The four containers in loading order.
    std::vector<TConteinerEventos*> ConteineresDeCarga();
    void SalvarSeConfigurado();

    IQzeSocial& FOwner;
    std::unique_ptr<TIniciais> FIniciais;
    std::unique_ptr<TTabelas> FTabelas;
    std::unique_ptr<TConteinerEventos> FNaoPeriodicos;
    std::unique_ptr<TPeriodicos> FPeriodicos;
    TGeradosCollection FGerados;
};

}  // namespace esocial
