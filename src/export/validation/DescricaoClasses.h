#pragma once
// What the filling validation sees of the event model's classes: for each
// described class, its own properties in declaration order. A property is
// an enumeration (with its code table: a value is valid when it is one of
// the enumeration's values), a group held by the object (walked in turn),
// or a text/number (read only as a record key). Lists of groups are not
// properties: their items are not walked.
//
//   TDescricaoClasses::descrever<TInfoCadastro>("TInfoCadastro")
//       .texto("NmRazao", &TInfoCadastro::NmRazao)
//       .enumerada("ClassTrib", &TInfoCadastro::ClassTrib)
//       .grupo("DadosIsencao", &TInfoCadastro::DadosIsencao, &TInfoCadastro::dadosIsencaoInst);
//
// A group made on first read is walked only when it exists, so the walk
// never makes a group appear in the event.
#include "esocial/events/CodeTables.gen.h"

#include <QList>
#include <QString>
#include <cstring>
#include <optional>
#include <type_traits>
#include <typeindex>

namespace validacao {

struct TClasseDescrita;

// A property reads its object through a plain function and the member it was
// described with (a data member, or a group's pair of member functions), kept
// as bytes: one small function per member type instead of a std::function per
// property type keeps this table cheap to compile.
struct TPropriedade {
    enum class Tipo { Enumerada, Grupo, Valor };
    QString nome;
    Tipo tipo = Tipo::Valor;
    QString nomeEnumeracao;                      // Enumerada: the enumeration's name
    std::type_index classeGrupo = typeid(void);  // Grupo: its declared class

    // Enumerada: the value is one of its enumeration's values.
    bool valorValido(const void* objeto) const
    {
        const int n = FOrdinal(objeto, FMembro);
        return n >= 0 && n < FQuantidade;
    }
    // Grupo: the group, nullptr when not made.
    void* grupo(void* objeto) const { return FGrupo(objeto, FMembro); }
    // Valor: the value as text.
    QString texto(const void* objeto) const { return FTexto(objeto, FMembro); }

private:
    template <class T>
    friend class TDescricao;

    template <class M>
    void guardar(M membro)
    {
        static_assert(sizeof(M) <= sizeof(FMembro) && std::is_trivially_copyable_v<M>);
        std::memcpy(FMembro, &membro, sizeof(M));
    }
    template <class M>
    static M membro(const void* bytes)
    {
        M m;
        std::memcpy(&m, bytes, sizeof(M));
        return m;
    }

    alignas(void*) unsigned char FMembro[4 * sizeof(void*)] = {};
    int FQuantidade = 0;                                   // Enumerada: its number of values
    int (*FOrdinal)(const void*, const void*) = nullptr;  // Enumerada
    void* (*FGrupo)(void*, const void*) = nullptr;        // Grupo
    QString (*FTexto)(const void*, const void*) = nullptr; // Valor
};

struct TClasseDescrita {
    QString nome;  // the class name as the messages give it ("TDadosRubrica")
    QList<TPropriedade> propriedades;
};

template <class T>
class TDescricao {
public:
    explicit TDescricao(TClasseDescrita& classe) : FClasse(classe) {}

    template <class E>
    TDescricao& enumerada(const char* nome, E T::*campo)
    {
        return enumeracao<E>(nome, campo, &ordinal<E>);
    }

    // An enumerated value that may be left unset: unset is not outside its enumeration.
    template <class E>
    TDescricao& enumerada(const char* nome, std::optional<E> T::*campo)
    {
        return enumeracao<E>(nome, campo, &ordinalOpcional<E>);
    }

    // A group held as a member.
    template <class C>
    TDescricao& grupo(const char* nome, C T::*campo)
    {
        TPropriedade p = base<C>(nome);
        p.guardar(campo);
        p.FGrupo = &membroGrupo<C>;
        FClasse.propriedades.append(p);
        return *this;
    }
    // A group made on first read: walked only when its test says it exists.
    template <class C>
    TDescricao& grupo(const char* nome, C& (T::*obter)(), bool (T::*existe)() const)
    {
        TPropriedade p = base<C>(nome);
        p.guardar(Obtido<C>{obter, existe});
        p.FGrupo = &grupoObtido<C>;
        FClasse.propriedades.append(p);
        return *this;
    }

    TDescricao& texto(const char* nome, QString T::*campo)
    {
        return valor(nome, campo, &textoDe);
    }
    TDescricao& inteiro(const char* nome, int T::*campo)
    {
        return valor(nome, campo, &textoInteiro);
    }

private:
    template <class C>
    struct Obtido {
        C& (T::*obter)();
        bool (T::*existe)() const;
    };

    template <class E>
    static int ordinal(const void* o, const void* m)
    {
        return static_cast<int>(static_cast<const T*>(o)->*TPropriedade::membro<E T::*>(m));
    }
    template <class E>
    static int ordinalOpcional(const void* o, const void* m)
    {
        const std::optional<E>& valor = static_cast<const T*>(o)->*TPropriedade::membro<std::optional<E> T::*>(m);
        return valor ? static_cast<int>(*valor) : 0;
    }
    template <class C>
    static void* membroGrupo(void* o, const void* m)
    {
        return &(static_cast<T*>(o)->*TPropriedade::membro<C T::*>(m));
    }
    template <class C>
    static void* grupoObtido(void* o, const void* m)
    {
        const Obtido<C> g = TPropriedade::membro<Obtido<C>>(m);
        T* objeto = static_cast<T*>(o);
        return (objeto->*g.existe)() ? &(objeto->*g.obter)() : nullptr;
    }
    static QString textoDe(const void* o, const void* m)
    {
        return static_cast<const T*>(o)->*TPropriedade::membro<QString T::*>(m);
    }
    static QString textoInteiro(const void* o, const void* m)
    {
        return QString::number(static_cast<const T*>(o)->*TPropriedade::membro<int T::*>(m));
    }

    // An enumerated property whose ordinal the reader gives.
    template <class E, class M>
    TDescricao& enumeracao(const char* nome, M campo, int (*ler)(const void*, const void*))
    {
        TPropriedade p;
        p.nome = QString::fromLatin1(nome);
        p.tipo = TPropriedade::Tipo::Enumerada;
        const esocial::CodeTable& tabela = esocial::codeTableOf<E>();
        p.nomeEnumeracao = QString::fromLatin1(tabela.name);
        p.FQuantidade = static_cast<int>(tabela.valueNames.size());
        p.guardar(campo);
        p.FOrdinal = ler;
        FClasse.propriedades.append(p);
        return *this;
    }

    template <class C>
    TPropriedade base(const char* nome)
    {
        TPropriedade p;
        p.nome = QString::fromLatin1(nome);
        p.tipo = TPropriedade::Tipo::Grupo;
        p.classeGrupo = typeid(C);
        return p;
    }
    template <class M>
    TDescricao& valor(const char* nome, M campo, QString (*ler)(const void*, const void*))
    {
        TPropriedade p;
        p.nome = QString::fromLatin1(nome);
        p.tipo = TPropriedade::Tipo::Valor;
        p.guardar(campo);
        p.FTexto = ler;
        FClasse.propriedades.append(p);
        return *this;
    }

    TClasseDescrita& FClasse;
};

class TDescricaoClasses {
public:
    // Starts (or starts again) the description of class T under its name.
    template <class T>
    static TDescricao<T> descrever(const QString& nome)
    {
        TClasseDescrita& c = registrar(typeid(T), nome);
        return TDescricao<T>(c);
    }
    // The description of a class; nullptr when it is not described.
    static const TClasseDescrita* classe(std::type_index tipo);
    static void remover(std::type_index tipo);

private:
    static TClasseDescrita& registrar(std::type_index tipo, const QString& nome);
};

// Describes the classes of the events the export builds. Called by the
// validation before its first walk; calling it again is harmless.
void pDescreverEventos();

}  // namespace validacao
