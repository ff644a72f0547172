#pragma once
// The two building blocks of the event groups:
//   TColecao<Item>        a list that owns its items: Add appends a new item
//                         (its constructor makes the item's own parts) and
//                         returns it; Items(i), Count, Clear, range-for.
//   TParteSobDemanda<T>   an optional sub-group made on first read. A holder
//                         exposes it as `T& nome()` (creates) and
//                         `bool nomeInst() const` (tests without creating);
//                         writers emit the group only when the test is true, so
//                         reading the property makes the group appear. A
//                         `const T* nomeExistente() const` returns the group
//                         or nullptr, never making it: writers read through it.
#include <memory>
#include <stdexcept>
#include <vector>

namespace esocial {

template <class Item>
class TColecao {
public:
    TColecao() = default;
    TColecao(const TColecao&) = delete;
    TColecao& operator=(const TColecao&) = delete;
    TColecao(TColecao&&) = default;
    TColecao& operator=(TColecao&&) = default;

    Item& Add()
    {
        m_itens.push_back(std::make_unique<Item>());
        return *m_itens.back();
    }
    Item& Items(int Index) { return *m_itens.at(posicao(Index)); }
    const Item& Items(int Index) const { return *m_itens.at(posicao(Index)); }
    int Count() const { return static_cast<int>(m_itens.size()); }
    void Clear() { m_itens.clear(); }

    // Iteration over the items (not the pointers).
    template <class Base>
    class Iterador {
    public:
        explicit Iterador(Base it) : m_it(it) {}
        auto& operator*() const { return **m_it; }
        Iterador& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator!=(const Iterador& o) const { return m_it != o.m_it; }

    private:
        Base m_it;
    };
    auto begin() { return Iterador<typename Lista::iterator>(m_itens.begin()); }
    auto end() { return Iterador<typename Lista::iterator>(m_itens.end()); }
    auto begin() const { return Iterador<typename Lista::const_iterator>(m_itens.begin()); }
    auto end() const { return Iterador<typename Lista::const_iterator>(m_itens.end()); }

private:
    using Lista = std::vector<std::unique_ptr<Item>>;
    static std::size_t posicao(int Index)
    {
        if (Index < 0)
            throw std::out_of_range("list index out of bounds");
        return static_cast<std::size_t>(Index);
    }
    Lista m_itens;
};

template <class T>
class TParteSobDemanda {
public:
    T& obter()
    {
        if (!m_parte)
            m_parte = std::make_unique<T>();
        return *m_parte;
    }
    bool existe() const { return m_parte != nullptr; }
    // The group when it exists, nullptr otherwise; never makes it.
    const T* atual() const { return m_parte.get(); }

private:
    std::unique_ptr<T> m_parte;
};

}  // namespace esocial

// Declares a group made on first read inside a class's public section:
//   Tipo& Nome()                       makes it when missing and returns it;
//   bool Inst() const                  tells whether it exists;
//   const Tipo* NomeExistente() const  returns it or nullptr without making it.
// The holder's section stays public after the declaration.
#define ESOCIAL_SOB_DEMANDA(Tipo, Nome, Inst)                                  \
    Tipo& Nome() { return F_##Nome.obter(); }                                  \
    bool Inst() const { return F_##Nome.existe(); }                            \
    const Tipo* Nome##Existente() const { return F_##Nome.atual(); }           \
                                                                               \
private:                                                                       \
    ::esocial::TParteSobDemanda<Tipo> F_##Nome;                                \
                                                                               \
public:
