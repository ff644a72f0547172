#pragma once
// The analyser's database reads: one query per analysis code, for every
// candidate record of the companies in scope (list mode) or for one record
// (record mode), and the count of records per code for the screen's
// percentages. Every query is assembled from the code's row of one table
// (tables, joins, key, company and description columns) and from the SQL the
// rule table generates; companies are a structured filter, keys and the
// competence bound parameters.
#include <QString>
#include <memory>

#include "foundation/CompanyFilter.h"
#include "platform/db/Query.h"

// How the findings of a code read their record from the query's row.
struct TConsultaAnalise {
    int nTabela = 0;
    QString cNome;            // in the progress texts
    QString cColunasFixas;    // select list before the rule columns
    QString cFrom;            // tables and joins
    QString cSempre;          // conditions of both modes ({ESCOPO} marks where the scope goes, when inside)
    QString cSoLista;         // further condition of list mode
    QString cColunaEmpresa;   // company column for the company filter ("" for records of no company)
    bool bEmpresaSoLista = false;  // the company filter applies in list mode only
    QString cColunaChave;     // record mode: the key column
    QString cColunaItem;      // record mode with an item: its column
    QString cColunaEscopo;    // the login scope's company column ("" for none)
    QString cOrdem;           // order by ("" for none)
    // Columns of the row for the findings.
    QString cChave;           // record key
    QString cEmpresa;         // company ("" = 0)
    QString cRazao;           // company name ("" = "TODAS AS EMPRESAS")
    QString cItem;            // item ("" = 0)
    QString cDescricao;       // {COLUMN} or {COLUMN:digits}
};

// The row of a code (nullptr for any other code).
const TConsultaAnalise* fConsultaAnalise(int nTabela);

class TAnalisadorDAO {
public:
    // bAnalisarTodasEmpresas: false restricts the queries to the login context.
    explicit TAnalisadorDAO(bool bAnalisarTodasEmpresas);
    // Reads the eSocial parameter ANAL 01.
    TAnalisadorDAO();

    // The statement of a code; nEvento <= 0 list mode, else the record's key.
    QString fSql(int nTabela, int nEvento, int nItem) const;
    // Opens the query of a code on the main database. cEmpresa: the company
    // filter (the user's companies in list mode, the record's company in record mode).
    std::unique_ptr<db::Query> fAbrir(int nTabela, const foundation::CompanyFilter& cEmpresa, int nEvento,
                                      int nItem) const;

    // Records of a code in the database for the completion percentages: of the
    // given company, or of the user's companies for company 0. Failure counts 0.
    int fContarRegistros(int nTabela, int nEmpresa) const;

    bool bAnalisarTodasEmpresas = true;

private:
    QString escopo(const QString& coluna) const;
};
