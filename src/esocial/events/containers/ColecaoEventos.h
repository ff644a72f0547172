#pragma once
// The collections of the event containers, one per event kind.
//
// Every event kind S-nnnn has
//   - an item class TSnnnnCollectionItem: TColecaoEventoItem<event class, kind>
//     plus a getter named after the event (e.g. evtInfoEmpregador()); the item
//     owns its event, made at once with the collection's owner component;
//   - a collection class TSnnnnCollection: TColecaoEventos<item class>, whose
//     Add appends an item and returns it, Items(i) returns one, Count, Clear.
// The containers walk them through the kind-free base TColecaoEventosBase.
#include "esocial/events/CodeTables.gen.h"
#include "esocial/events/base/eSocialEvento.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace esocial {

class IQzeSocial;

class TColecaoEventosBase {
public:
    TColecaoEventosBase(IQzeSocial& AOwner, TTipoEvento ATipo) : FOwner(AOwner), FTipo(ATipo) {}
    virtual ~TColecaoEventosBase() = default;
    TColecaoEventosBase(const TColecaoEventosBase&) = delete;
    TColecaoEventosBase& operator=(const TColecaoEventosBase&) = delete;

    TTipoEvento TipoEvento() const { return FTipo; }
    IQzeSocial& Owner() const { return FOwner; }

    virtual int Count() const = 0;
    virtual TeSocialEvento& Evento(int Index) = 0;
    // Appends an item and returns its event.
    virtual TeSocialEvento& AdicionarEvento() = 0;
    virtual void Clear() = 0;

private:
    IQzeSocial& FOwner;
    TTipoEvento FTipo;
};

template <class TEvento, TTipoEvento Tipo>
class TColecaoEventoItem {
public:
    static constexpr TTipoEvento TipoDoItem = Tipo;

    explicit TColecaoEventoItem(IQzeSocial& AOwner) : FEvento(std::make_unique<TEvento>(AOwner)) {}
    virtual ~TColecaoEventoItem() = default;
    TColecaoEventoItem(const TColecaoEventoItem&) = delete;
    TColecaoEventoItem& operator=(const TColecaoEventoItem&) = delete;

    TTipoEvento TipoEvento() const { return Tipo; }
    TEvento& Evento() { return *FEvento; }
    const TEvento& Evento() const { return *FEvento; }

private:
    std::unique_ptr<TEvento> FEvento;
};

template <class TItem>
class TColecaoEventos : public TColecaoEventosBase {
public:
    explicit TColecaoEventos(IQzeSocial& AOwner) : TColecaoEventosBase(AOwner, TItem::TipoDoItem) {}

    TItem& Add()
    {
        FItens.push_back(std::make_unique<TItem>(Owner()));
        return *FItens.back();
    }
    TItem& Items(int Index)
    {
        if (Index < 0 || Index >= Count())
            throw std::out_of_range("list index out of bounds");
        return *FItens[static_cast<std::size_t>(Index)];
    }
    int Count() const override { return static_cast<int>(FItens.size()); }
    TeSocialEvento& Evento(int Index) override { return Items(Index).Evento(); }
    TeSocialEvento& AdicionarEvento() override { return Add().Evento(); }
    void Clear() override { FItens.clear(); }

private:
    std::vector<std::unique_ptr<TItem>> FItens;
};

}  // namespace esocial
