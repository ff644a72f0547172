#pragma once
// The batch-change rules of the pay items (table TabEs1010): one rule names a
// column of TabFpEven (the nature or one of the four incidences), the value to
// put there and a filter (pay items, calculation routines, accumulation bases,
// payment types, employment regimes). Applying the rules fills, in every pay
// item that a rule matches and whose column is still not informed, the value
// of the first matching rule (rules read by column, then value).
#include "foundation/data/CustomDAO.h"
#include "payroll/records/CompanyRecords.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

// A column that the rules can fill: its number in CAMPO_1010, its name in
// TabFpEven and the value that, besides NULL, means "not informed".
struct TColunaRubricaLote {
    int nCampo;
    const char* cColuna;
    int nNaoInformado;
};

// The five columns, in the order of their numbers (the only way a column name
// reaches the batch statement).
const std::vector<TColunaRubricaLote>& fColunasRubricaLote();
// The row of a column number, or nullptr.
const TColunaRubricaLote* fColunaRubricaLote(int nCampo);

// One statement of the change: its text and its values in the order of its "?".
struct TComandoLoteRubricas {
    QString cSql;
    QVariantList valores;
};

// Builds the change of the given rules (in the order they are given: the first
// matching rule of a column wins). Normally one statement; when the rules are
// so many that one statement would pass the engine's limit on its text
// (nLimiteBytes), the columns and then a column's rules are spread over
// consecutive statements that run in one transaction: a later statement only
// fills what is still not informed, so the outcome is the same.
std::vector<TComandoLoteRubricas> fMontarAlteracaoLote(const std::vector<std::unique_ptr<TTabEs1010>>& regras,
                                                       int nLimiteBytes = 60 * 1024);

class TAltLotRubricasDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // The rule of the column and value, or nothing.
    std::unique_ptr<TTabEs1010> Obter(int cCampo, int cConteudo) const;
    // IntOpc 2 inserts the rule, 3 updates its five filters. False after the
    // warning "Não foi possível efetuar o registro" (rolled back).
    bool Gravar(const TTabEs1010& Obj, int IntOpc) const;
    bool Deletar(int cCampo, int cConteudo) const;

    // Every rule, by column and value.
    std::vector<std::unique_ptr<TTabEs1010>> fListarRegras() const;
    // Runs the statements in one transaction and commits once; false (rolled
    // back, nothing changed) when the engine refused one. No message.
    bool fAplicar(const std::vector<TComandoLoteRubricas>& comandos) const;

    static QString MsgNaoFoiPossivelRegistrar();
};
