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
#include <functional>
#include <optional>
#include <typeindex>

namespace validacao {

struct TClasseDescrita;

struct TPropriedade {
    enum class Tipo { Enumerada, Grupo, Valor };
    QString nome;
    Tipo tipo = Tipo::Valor;
    QString nomeEnumeracao;                                // Enumerada: the enumeration's name
    std::function<bool(const void* objeto)> valorValido;   // Enumerada
    std::function<void*(void* objeto)> grupo;              // Grupo: the group, nullptr when not made
    std::type_index classeGrupo = typeid(void);            // Grupo: its declared class
    std::function<QString(const void* objeto)> texto;      // Valor: the value as text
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
        return enumeracao<E>(nome, [campo](const void* o) { return static_cast<int>(static_cast<const T*>(o)->*campo); });
    }

    // An enumerated value that may be left unset: unset is not outside its enumeration.
    template <class E>
    TDescricao& enumerada(const char* nome, std::optional<E> T::*campo)
    {
        return enumeracao<E>(nome, [campo](const void* o) {
            const std::optional<E>& valor = static_cast<const T*>(o)->*campo;
            return valor ? static_cast<int>(*valor) : 0;
        });
    }

    // A group held as a member.
    template <class C>
    TDescricao& grupo(const char* nome, C T::*campo)
    {
        TPropriedade p = base<C>(nome);
        p.grupo = [campo](void* o) -> void* { return &(static_cast<T*>(o)->*campo); };
        FClasse.propriedades.append(p);
        return *this;
    }
    // A group made on first read: walked only when its test says it exists.
    template <class C>
    TDescricao& grupo(const char* nome, C& (T::*obter)(), bool (T::*existe)() const)
    {
        TPropriedade p = base<C>(nome);
        p.grupo = [obter, existe](void* o) -> void* {
            T* objeto = static_cast<T*>(o);
            return (objeto->*existe)() ? &(objeto->*obter)() : nullptr;
        };
        FClasse.propriedades.append(p);
        return *this;
    }

    TDescricao& texto(const char* nome, QString T::*campo)
    {
        return valor(nome, [campo](const void* o) { return static_cast<const T*>(o)->*campo; });
    }
    TDescricao& inteiro(const char* nome, int T::*campo)
    {
        return valor(nome, [campo](const void* o) { return QString::number(static_cast<const T*>(o)->*campo); });
    }

private:
    // An enumerated property whose ordinal the reader gives.
    template <class E>
    TDescricao& enumeracao(const char* nome, std::function<int(const void*)> ordinal)
    {
        TPropriedade p;
        p.nome = QString::fromLatin1(nome);
        p.tipo = TPropriedade::Tipo::Enumerada;
        const esocial::CodeTable& tabela = esocial::codeTableOf<E>();
        p.nomeEnumeracao = QString::fromLatin1(tabela.name);
        const int quantidade = static_cast<int>(tabela.valueNames.size());
        p.valorValido = [ordinal = std::move(ordinal), quantidade](const void* o) {
            const int n = ordinal(o);
            return n >= 0 && n < quantidade;
        };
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
    TDescricao& valor(const char* nome, std::function<QString(const void*)> ler)
    {
        TPropriedade p;
        p.nome = QString::fromLatin1(nome);
        p.tipo = TPropriedade::Tipo::Valor;
        p.texto = std::move(ler);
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
