#pragma once
// Statement pieces on the key of a work-table row: the conditions of the key
// columns and the binding of their values from a row record. Names come from
// TTabelasEventos only; values are always parameters named like the columns
// (":CODIG_2200").
#include <QList>
#include <QString>
#include <utility>

#include "export/codes/TabelasEventos.h"
#include "foundation/records/ExportRecords.h"

namespace db {
class Query;
class ParamRef;
}

namespace chave {

// " And <alias>"COL" = :COL" for each column, in the given order.
QString condicoes(int nTabela, const QList<TColunaChave>& colunas, const QString& alias = QString());
// " And <alias>"STEM_n" = :STEM_n" for each common stem given.
QString condicoesComuns(int nTabela, const QList<const char*>& stems, const QString& alias = QString());

// Parameter name of a column (the column's own name, "CODIG_2200").
QString parametro(const char* stem, int nTabela);

// Binds the key columns of rDados to their parameters (those the statement has).
void atribuirChaves(db::Query& q, int nTabela, const QList<TColunaChave>& colunas, const rExportacao& rDados);
// Binds Empre_, Compe_, Dtope_, Ambie_, Opera_, Seque_ (those the statement has).
void atribuirComuns(db::Query& q, int nTabela, const rExportacao& rDados);
void atribuirExtra(db::Query& q, int nTabela, TColunaExtra coluna, const rExportacao& rDados);

// Reads the key fields of a row (by column name) into rDados.
void lerChaves(const db::Query& q, int nTabela, rExportacao& rDados);

// The key fields of the rows of one open query, their places looked up once
// (db::Error when the query lacks one): reads row after row without looking
// the names up again. Valid while the query keeps its statement.
class LeitorChaves {
public:
    LeitorChaves(const db::Query& q, int nTabela);
    void ler(const db::Query& q, rExportacao& rDados) const;  // the current row

private:
    int m_empre, m_compe, m_dtope, m_opera, m_ambie, m_seque;
    QList<std::pair<TColunaChave, int>> m_chaves;
};

// The key of a row to consult in send form.
rExportacao daConsulta(const rConsulta& c);

// A row in consult form: its send form with the protocol and status of the
// row (an empty-date marker in DtEfr reads as the empty date).
rConsulta paraConsulta(const rExportacao& e, const QString& cProto, int nStatu);

}  // namespace chave
