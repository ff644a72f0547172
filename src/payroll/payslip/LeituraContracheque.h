#pragma once
// What the payslip builders read from the database around the walk: the rows
// of a payslip statement (selected under the walk's column names) and the
// health-plan lines of a worker's competence.
#include <QHash>
#include <QList>
#include <QString>

#include "foundation/data/CustomDAO.h"
#include "payroll/payslip/Contracheque.h"
#include "platform/TDateTime.h"

namespace db {
class Query;
}

namespace payroll {

// The columns every payslip statement selects, with the joins' aliases:
// A payslips, B items, C work place, D company, E pay item, F worker,
// H fiscal row, I and J the worker's complements, K calculation base.
QString colunasContracheque();
// The joins after the payslip (A) and item (B) tables, on the statement's
// company, worker and competence expressions; complements and fiscal row are
// left joins so a worker without them is kept. The statement also selects
// its company and worker as EMPRESA and FUNCIONARIO.
QString juncoesContracheque(const QString& empresa, const QString& funcionario, const QString& competencia);
// The From clause of the statements that read the payslips of a set of
// workers: each payslip (A) with its items (B) and every join above on A's
// own company, worker and competence. The items are a left join so that the
// engine walks the block's payslips first (as an inner join it walks every
// item of the company); filtroContrachequesFuncionarios keeps the payslips
// with items only, as an inner join would.
QString origemContrachequesPorConjunto();
// The payslips of the block's workers (filtroFuncionarios on A's worker, chave
// on A's other key columns) that have items.
QString filtroContrachequesFuncionarios(const QString& chave, const QList<int>& bloco);
// The item filter: items below 800, calculation bases treated as pay items.
QString filtroItensContracheque();

// The rows of an open statement, in its order.
QList<LinhaContracheque> lerLinhas(db::Query& query);
// The statement's current row.
LinhaContracheque lerLinha(const db::Query& query);

struct LinhaPlano {
    bool detOper = false;
    QString cnpjOper;
    QString regANS;
    Currency vrPgTit;
    QString tpDep;
    QString cpfDep;
    QString nmDep;
    TDateTime dtNascto;
    Currency vlrPgDep;
};

// The plan lines of the worker's competence: one per grouped contribution,
// or, when there is none, one per distinct operator of the given plan items
// with the sum of their values.
QList<LinhaPlano> linhasPlano(const TCustomDAO& dao, int nEmpre, int nFunci, const QString& cCompe,
                              const QList<ItemPlanoSaude>& itens);

// The workers of a set statement, sorted, without repeats, in blocks small
// enough for one filter each.
QList<QList<int>> blocosFuncionarios(const QList<int>& funcionarios);
// The rows of the block's workers, each found through the leading columns of
// its table's key: "(chave And coluna = :f0) Or (chave And coluna = :f1) ...",
// where chave holds the conditions on the key's other columns ("A.Empre_Ficc
// = :e"), one parameter per worker; and the binding of those parameters to
// the block's workers. The statement holds those conditions nowhere else: the
// engine matches an "In" list, or a condition beside the disjunction, by the
// index segments before the worker's only, and reads every row of the company.
QString filtroFuncionarios(const QString& chave, const QString& coluna, const QList<int>& bloco);
void ligarFuncionarios(db::Query& query, const QList<int>& bloco);

// The plan lines (as linhasPlano gives them) of several workers of one
// company and competence: on the first worker that has plan items, the
// contributions of them all are read with one statement per block of
// workers, and the plans of them all likewise when a worker without
// contributions needs them; the lines of each worker are then made in memory.
class LeituraPlanos {
public:
    LeituraPlanos(const TCustomDAO& dao, int nEmpre, const QList<int>& funcionarios, const QString& cCompe);
    QList<LinhaPlano> linhas(int nFunci, const QList<ItemPlanoSaude>& itens);

private:
    struct Plano {
        QString cnpjOper;
        QString regANS;
        bool comEvento = false;
        int evento = 0;
        QString eventos;  // the packed list of further items
    };
    void lerContribuicoes();
    void lerPlanos();

    TCustomDAO m_dao;
    int m_empre = 0;
    QList<int> m_funcionarios;
    QString m_compe;
    bool m_contribuicoesLidas = false;
    bool m_planosLidos = false;
    QHash<int, QList<LinhaPlano>> m_contribuicoes;
    QHash<int, QList<Plano>> m_planos;
};

// Whether the packed 3-digit list holds the item code (whole groups only).
bool listaEventosContem(const QString& lista, int evento);

}  // namespace payroll
