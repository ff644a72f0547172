#pragma once
// When a rule of the analyser applies to a record: a small condition over the
// record's own columns. The same condition decides a rule in the per-record
// check and renders the database's pre-selection, so that the two cannot
// disagree. Column names come from the analyser's own tables only; the values
// in a condition are integers or fixed texts of those tables.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

class TLinhaAnalise;

// The kind of value a rule column holds, and what counts as missing.
enum class TTipoCampo {
    Varchar,   // text: null or blank after trimming
    Date,      // date: null
    Integer,   // whole number or code: null or 0
    Numeric,   // amount: null or 0
    Integer1,  // code for which 0 is an answer: null or -1
    Especial,  // no column of its own: the rule's own test over several columns
};

// The kind's name as the rule tables write it ("Varchar", "Integer1", ...).
QString fNomeTipoCampo(TTipoCampo tipo);

class TCondicao {
public:
    enum class Op {
        Sempre,          // always
        Preenchido,      // the column is filled (by its kind)
        InteiroEm,       // the column read as a whole number (null 0) is one of the values
        InteiroForaDe,   // ... is none of the values
        InteiroAte,      // ... is at most the value
        TextoEm,         // the column's trimmed text is one of the texts
        NaoNulo,         // the column is not null
        IdadeMinima,     // a birth date column: empty, or at least that many whole years ago
        Algum,           // any of the parts holds
        Todos,           // every part holds
    };

    static TCondicao sempre();
    static TCondicao preenchido(const QString& coluna, TTipoCampo tipo = TTipoCampo::Varchar);
    static TCondicao inteiroEm(const QString& coluna, QList<int> valores);
    static TCondicao inteiroForaDe(const QString& coluna, QList<int> valores);
    static TCondicao inteiroAte(const QString& coluna, int valor);
    static TCondicao textoEm(const QString& coluna, QStringList textos);
    static TCondicao naoNulo(const QString& coluna);
    static TCondicao idadeMinima(const QString& coluna, int anos);
    static TCondicao algum(std::vector<TCondicao> partes);
    static TCondicao todos(std::vector<TCondicao> partes);

    Op op() const { return FOp; }
    bool sempreVale() const { return FOp == Op::Sempre; }

    // Whether the condition holds for the record.
    bool avaliar(const TLinhaAnalise& linha) const;
    // The condition as SQL over unqualified columns; it holds for every record
    // for which avaliar holds (it may hold for more: the age test renders as true).
    QString sql() const;
    // The columns the condition reads.
    void colunas(QStringList& destino) const;

    bool operator==(const TCondicao&) const = default;

private:
    Op FOp = Op::Sempre;
    QString FColuna;
    TTipoCampo FTipo = TTipoCampo::Varchar;
    QList<int> FValores;
    QStringList FTextos;
    std::vector<TCondicao> FPartes;
};

// The missing test of a column of a kind, as SQL over the unqualified column.
QString fSqlCampoFaltando(const QString& coluna, TTipoCampo tipo);
// The missing test of a column of a kind on a record.
bool fCampoFaltando(const TLinhaAnalise& linha, const QString& coluna, TTipoCampo tipo);
