#pragma once
// Reading the government's answers safely: a parsed answer document (libxml2,
// no network, no DTD, no entity substitution; a document that carries a
// DOCTYPE is refused), element lookups by local name without regard to case
// or prefix, typed field readers and the exact text of an element's content
// as it stands in the received bytes.
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <QByteArray>
#include <QString>

#include <libxml/tree.h>

#include <limits>

namespace esocial::resposta {

// The largest answer the program reads, in kilobytes, comes from the
// installation setting plat::installation::TamanhoMaximoRespostaKB.
// Well above the answer to a lot of 50 events with its totalisers.
inline constexpr qint64 TamanhoMaximoRespostaPadraoKB = 8192;
// The limit in force (the setting, or the default when it is empty or not a positive number).
qint64 TamanhoMaximoRespostaKB();

class TDocumentoResposta {
public:
    TDocumentoResposta() = default;
    // Parses UTF-8 bytes; check Valido() afterwards. An answer larger than
    // TamanhoMaximoRespostaKB is refused with dfe::EQzDFeException, whose
    // message names the limit, before anything is read.
    explicit TDocumentoResposta(const QByteArray& Texto);
    ~TDocumentoResposta();
    TDocumentoResposta(const TDocumentoResposta&) = delete;
    TDocumentoResposta& operator=(const TDocumentoResposta&) = delete;

    bool Valido() const { return FDoc != nullptr; }
    xmlNodePtr Raiz() const;
    const QByteArray& Texto() const { return FTexto; }

    // The content of an element of this document (everything between its
    // start and end tags) exactly as it stands in the parsed bytes; empty for
    // an empty element or a node of another document. Asked in document order
    // (the totalisers of a processing result), the calls together read the
    // text once: each resumes where the previous one found its element.
    QByteArray ConteudoBruto(xmlNodePtr No) const;

private:
    QByteArray FTexto;
    xmlDocPtr FDoc = nullptr;
    // Where the last ConteudoBruto found its element's start tag.
    mutable qsizetype FPosicaoBruta = 0;
    mutable long FElementosLidos = 0;
};

// Local name of an element equal to Nome without regard to case.
bool NomeIgual(xmlNodePtr No, const QString& Nome);
// The first child element named Nome; nothing when missing.
xmlNodePtr Filho(xmlNodePtr Pai, const QString& Nome);
// Calls Visitar for every child element named Nome, in order, walking the
// children once.
template <class F>
void ParaCadaFilho(xmlNodePtr Pai, const QString& Nome, F Visitar)
{
    for (xmlNodePtr c = Pai ? Pai->children : nullptr; c; c = c->next)
        if (NomeIgual(c, Nome))
            Visitar(c);
}
// The first element named Nome below Inicio (depth first, Inicio excluded).
xmlNodePtr Descendente(xmlNodePtr Inicio, const QString& Nome);
// The element itself when named Nome, else Descendente.
xmlNodePtr ElementoOuDescendente(xmlNodePtr Inicio, const QString& Nome);
// Value of an attribute (by local name, case-insensitive); empty when missing.
QString Atributo(xmlNodePtr No, const QString& Nome);
bool TemAtributo(xmlNodePtr No, const QString& Nome);

// Fields of a group: the text of its first child element named Tag, trimmed.
// A missing group or field reads as empty (0, empty date). Malformed dates
// and Booleans raise std::runtime_error.
class TCampos {
public:
    explicit TCampos(xmlNodePtr Grupo) : FGrupo(Grupo) {}
    bool Existe() const { return FGrupo != nullptr; }
    QString Str(const QString& Tag) const;
    // A whole number from 0 to Maximo written with digits only; 0 when the
    // field is missing or empty. Anything else (a sign, a letter, a number
    // past Maximo) raises std::runtime_error: the answer is unreadable.
    qint64 Int(const QString& Tag, qint64 Maximo = std::numeric_limits<int>::max()) const;
    // year-month-day
    TDateTime Dat(const QString& Tag) const;
    // year-month-day "T" hours:minutes:seconds; any fraction or offset after it is ignored.
    TDateTime DatHor(const QString& Tag) const;
    // An exact amount (up to four decimals, '.' or ','); 0 when the field is
    // missing or empty. Text that is not a number, an exponent or an amount
    // past Currency's range raises Currency::Error naming the field.
    Currency Dec(const QString& Tag) const;

private:
    xmlNodePtr FGrupo;
};

// "true"/"false" in any case, or a number (0 false, anything else true);
// any other text raises std::runtime_error.
bool LerBooleano(const QString& Texto);

}  // namespace esocial::resposta
