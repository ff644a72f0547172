#pragma once
// The INI text an event is loaded from: sections of key=value lines, both
// names taken without regard to case, read once into memory. Every getter has
// a default and none fails: an absent key gives the default, a value that is
// not a number, date or code of its kind gives the kind's empty value.
//
// Repeated groups are numbered sections: the group's tag followed by the index
// of every enclosing repeated group and then its own, each counted from 1 and
// written with leading zeros to a fixed width per level ("ideEstabLot01001"
// is the first establishment of the first statement). Lista walks one level.
#include "esocial/events/CodeTables.gen.h"

#include "dfe/util/Conversao.h"

#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <QHash>
#include <QString>
#include <functional>

namespace esocial {

// The indexes of the enclosing repeated groups, each at its width.
class TNumeracao {
public:
    TNumeracao() = default;
    // This numbering followed by one more index.
    TNumeracao Mais(int Indice, int Largura) const;
    const QString& Sufixo() const { return FSufixo; }

private:
    QString FSufixo;
};

// How the loop key of a repeated group ends its list.
enum class TFimLista {
    AusenteVazioOuFIM,  // absent, empty or "FIM"
    AusenteOuFIM,       // absent or "FIM": an item with an empty value is still read
};

class TLeitorIni {
public:
    // The text as given: "\xHH" escapes decoded, then split into lines.
    explicit TLeitorIni(const QString& Texto);

    bool SecaoExiste(const QString& Secao) const;
    bool ChaveExiste(const QString& Secao, const QString& Chave) const;

    QString Texto(const QString& Secao, const QString& Chave, const QString& Padrao = QString()) const;
    int Inteiro(const QString& Secao, const QString& Chave, int Padrao = 0) const;
    // "." or "," as the decimal separator; missing or empty gives 0. Text that
    // is not a number, or past Currency's range, raises Currency::Error
    // naming the section and key.
    Currency Decimal(const QString& Secao, const QString& Chave) const;
    // dd/mm/yyyy, optionally followed by hh:nn[:ss]; "0", empty or invalid
    // gives no date.
    TDateTime Data(const QString& Secao, const QString& Chave) const;
    // The value of a code table whose code the key holds; an absent key takes
    // the default code, a code outside the table the enumeration's first value.
    template <typename E>
    E Codigo(const QString& Secao, const QString& Chave, const QString& Padrao = QStringLiteral("1")) const
    {
        bool ok = false;
        return static_cast<E>(dfe::StrToOrdinal(ok, Texto(Secao, Chave, Padrao), codeTableOf<E>().codes));
    }

    // The section of a repeated group's item.
    static QString Secao(const QString& Tag, const TNumeracao& Numeracao) { return Tag + Numeracao.Sufixo(); }

    // Walks the items of one repeated group: sections Tag + outer indexes +
    // own index at Largura digits, from 1, until the loop key ends the list.
    // Item receives the item's section and its numbering (for the groups
    // inside it).
    void Lista(const QString& Tag, const TNumeracao& Externa, int Largura, const QString& ChaveLaco,
               const std::function<void(const QString& Secao, const TNumeracao& Numeracao)>& Item,
               TFimLista Fim = TFimLista::AusenteVazioOuFIM) const;

    // Decodes every "\x" followed by two hexadecimal digits into the character of that code.
    static QString DecodificarEscapes(const QString& Texto);

private:
    const QString* Valor(const QString& Secao, const QString& Chave) const;

    QHash<QString, QHash<QString, QString>> FSecoes;  // lower-case names
};

}  // namespace esocial
