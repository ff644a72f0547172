#pragma once
// The event builders: one class per event (TExportacaoTab1000, ...), each
// turning the work-table rows of one lot into filled events of the eSocial
// component. The engine creates a builder for one call, calls fAddDados once
// and frees it.
//
// Contract with the engine:
//   - the component is fresh; the engine configures it only after the
//     builder returns, so a builder changes no setting and depends on none;
//   - exactly one event per row, in the order of the rows: after the send the
//     engine gives the lot's k-th event (Id and digest) to the k-th row;
//   - result true: the lot is signed and sent; false: the lot is dropped
//     without sending, without writing a row and without a message;
//   - a builder that cannot build raises; the engine does not catch it.
//
// A payroll code outside a builder's table has no enumeration value: the
// builder leaves the field alone and records it (pCampoSemValor); the engine
// then refuses the lot before signing and shows the list of fields to fill
// ("Lista de campos não preenchidos: ...").
#include "export/builders/EmpregadoresLote.h"
#include "foundation/records/ExportRecords.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace esocial {
class TQzeSocial;
class TColecaoEventosBase;
}

// Enumerated fields left without a value, by event (position in the lot, from 1).
class TCamposSemValor {
public:
    // campo: the declaring group without its first letter, "." and the
    // enumeration's type ("InfoCadastro.TpClassTrib"); chave: the record key
    // the user knows (empty: the event's position labels it).
    void Adicionar(int nEvento, const QString& campo, const QString& chave = QString());
    bool Vazio() const { return FItens.isEmpty(); }
    void Limpar() { FItens.clear(); }
    // "Lista de campos não preenchidos: " CR LF CR LF, then per event
    // "[" label ": " key "]" (or "[Evento nº: " position "]"), its fields
    // (CR LF, a space, the field) and two CR LF. Empty when nothing is missing.
    // nEvento > 0: only the fields of that event (position from 1).
    QString fMensagem(int nTabela, int nEvento = 0) const;
    // The positions (from 1) of the events with fields to fill.
    QList<int> Eventos() const;

private:
    struct Item {
        int nEvento;
        QString chave;
        QStringList campos;
    };
    QList<Item> FItens;
};

class TConstrutorEvento {
public:
    virtual ~TConstrutorEvento() = default;

    // Adds one event per row of rDados to the component, in row order.
    // nTabela is the rows' event code (for the exclusion builder, the code of
    // the event being excluded).
    virtual bool fAddDados(esocial::TQzeSocial& QzeSocial1, const TArrExportacao& rDados, int nTabela) = 0;

    const TCamposSemValor& CamposSemValor() const { return FCamposSemValor; }

    // The validation hook every builder returns: true; it does not examine the events.
    static bool fValidarDadosExportacao(const esocial::TColecaoEventosBase& listaEventos, int nTabela);

protected:
    void pCampoSemValor(int nEvento, const QString& campo, const QString& chave = QString())
    {
        FCamposSemValor.Adicionar(nEvento, campo, chave);
    }

    // The lot of a builder: one new item of lista per row, in row order,
    // filled by preencher(item, row) while FEvento holds the row's position;
    // then the validation hook of nTabela.
    template <class Lista, class Preencher>
    bool fPreencherLote(Lista& lista, const TArrExportacao& rDados, int nTabela, Preencher preencher)
    {
        for (const rExportacao& r : rDados) {
            ++FEvento;
            preencher(lista.Add(), r);
        }
        return fValidarDadosExportacao(lista, nTabela);
    }

    int FEvento = 0;  // position of the event being filled, from 1
    // The employers (and branches) of the lot, each read once.
    construtores::TEmpregadoresLote FEmpregadores;

private:
    TCamposSemValor FCamposSemValor;
};

using TFabricaConstrutor = std::function<std::unique_ptr<TConstrutorEvento>()>;

// Which builder fills the events of a code: the builder the list of event
// kinds (TEventosExportacao) gives, unless another was registered for the
// code (a later registration replaces an earlier one). 3000 is the exclusion
// builder of non-periodic and periodic events, 1298 the reopening builder of
// S-1299 rows.
class TRegistroConstrutores {
public:
    static void Registrar(int nCodigo, TFabricaConstrutor fabrica);
    // Removes a registration (a built-in builder comes back for its code).
    static void Remover(int nCodigo);
    static bool Existe(int nCodigo);
    // A new builder, or nullptr when no builder fills that code.
    static std::unique_ptr<TConstrutorEvento> Criar(int nCodigo);
};
