/*
 * Copies query rows into memory and later tells whether a query gives different data. Columns are
 * laid out first and rows filled against them, so AddDadosNasColunas needs AddColunasDinamicamente
 * before it with the same queries. Snapshot and comparison read names and values through the same
 * fNome and fValor, which is what makes the two sides comparable.
 */
#include "panel/registry/ConjuntoLinhas.h"

#include "panel/data/PCBaseDAO.h"
#include "platform/SecretBox.h"
#include "platform/db/Query.h"

#include <QCryptographicHash>

namespace panel {

namespace {

// Columns stored protected: each save protects them anew (a new nonce), so
// the stored text changes while the secret does not.
bool fColunaSecreta(const QString& nome)
{
    return nome == QLatin1String("PASCT_EMP2");
}

// What stands for a secret in a snapshot: a digest of its clear value (the
// stored text itself when it cannot be opened), never the secret.
QString fMarcaSecreto(const QString& guardado)
{
    // When reveal throws, this initial value stays and the digest is of the stored text; a newly
    // protected copy of the same secret then counts as a change.
    QString claro = guardado;
    try {
        claro = plat::SecretBox::reveal(guardado);
    } catch (const std::exception&) {
    }
    return QString::fromLatin1(QCryptographicHash::hash(claro.toUtf8(), QCryptographicHash::Sha256).toHex());
}

}  // namespace

QString TConjuntoLinhas::fNome(const db::Query& query, int campo)
{
    return query.fields().at(static_cast<std::size_t>(campo)).name.trimmed().toUpper();
}

bool TConjuntoLinhas::fCampoTexto(const db::Query& query, int campo)
{
    switch (query.fields().at(static_cast<std::size_t>(campo)).type) {
    case db::FieldType::SmallInt:
    case db::FieldType::Integer:
    case db::FieldType::BigInt:
        // Scaled numbers are kept as text, whole numbers as numbers.
        return query.fields().at(static_cast<std::size_t>(campo)).scale != 0;
    case db::FieldType::Boolean:
    case db::FieldType::Float:
    case db::FieldType::Double:
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::Timestamp:
        return false;
    default:
        return true;
    }
}

QVariant TConjuntoLinhas::fValor(const db::Query& query, int campo)
{
    const db::Field f = query.field(campo);
    if (f.isNull())
        return QVariant();
    // Tested before the switch, which leaves its default branch to whole numbers. Those become
    // qlonglong whatever the column's width, while a scaled value such as 12.50 stays text.
    if (fCampoTexto(query, campo))
        return fColunaSecreta(fNome(query, campo)) ? fMarcaSecreto(f.asString()) : f.asString();
    switch (f.info().type) {
    case db::FieldType::Boolean:
        return f.asBoolean();
    case db::FieldType::Float:
    case db::FieldType::Double:
        return f.asDouble();
    case db::FieldType::Date:
    case db::FieldType::Time:
    case db::FieldType::Timestamp:
        return f.asDateTime().value();
    default:
        return QVariant::fromValue<qlonglong>(f.asInt64());
    }
}

void TConjuntoLinhas::AddColunasDinamicamente(const std::vector<db::Query*>& queries)
{
    // Old rows are dropped with the columns, since their values are placed by column position.
    FNomes.clear();
    FTexto.clear();
    FLinhas.clear();
    for (db::Query* q : queries)
        for (int i = 0; i < q->fieldCount(); ++i) {
            FNomes << fNome(*q, i);
            FTexto << fCampoTexto(*q, i);
        }
}

void TConjuntoLinhas::AddDadosNasColunas(const std::vector<db::Query*>& queries)
{
    int deslocamento = 0;
    for (db::Query* query : queries) {
        db::Query& q = *query;
        // Reads from the query's current row to the end, without rewinding. With queries of three
        // and two columns, a row of the second fills positions 3 and 4 and leaves 0 to 2 null.
        for (; !q.eof(); q.next()) {
            QList<QVariant> linha(FNomes.size());
            for (int i = 0; i < q.fieldCount(); ++i) {
                const int destino = deslocamento + i;
                if (destino >= FNomes.size() || FNomes.at(destino) != fNome(q, i))
                    throw ERegistro(QStringLiteral("O nome do campo do clientDataSet está diferente do campo da query!"));
                linha[destino] = fValor(q, i);
            }
            FLinhas << linha;
        }
        deslocamento += query->fieldCount();
    }
}

void TConjuntoLinhas::Copiar(db::Query& query)
{
    AddColunasDinamicamente({&query});
    AddDadosNasColunas({&query});
}

// Rows are paired by position, so the query has to return them in the snapshot's order; otherwise
// a row is compared with the wrong partner. Different row counts answer true before names are
// looked at.
bool ContemAlteracaoRegistros(db::Query& query, const TConjuntoLinhas& linhas, const TCondicoes& condicao)
{
    db::Query& q = query;
    if (q.recordCount() != linhas.Linhas())
        return true;
    int linha = 0;
    for (q.first(); !q.eof(); q.next(), ++linha) {
        for (int i = 0; i < q.fieldCount(); ++i) {
            // Asked once per column, though it receives no column index; a true answer ends the
            // comparison at once.
            if (condicao && condicao(q, linhas, linha))
                return true;
            if (i >= linhas.Nomes().size() || linhas.Nomes().at(i) != TConjuntoLinhas::fNome(q, i))
                throw ERegistro(QStringLiteral("Os nomes dos campos dos clientDataSet estão diferentes!"));
            const QVariant antes = linhas.Valor(linha, i);
            const QVariant agora = TConjuntoLinhas::fValor(q, i);
            // A text: none and blank are the same value (a save writes one for the other).
            if (linhas.Texto(i)) {
                if (antes.toString().trimmed() != agora.toString().trimmed())
                    return true;
                continue;
            }
            // Outside text, null and 0 are different values. Past this test both sides are null or
            // neither is.
            if (antes.isNull() != agora.isNull())
                return true;
            if (!antes.isNull() && antes != agora)
                return true;
        }
    }
    return false;
}

}  // namespace panel
