#pragma once
// The registry's rule for the table events (employer, establishments, pay
// items, allotments, posts, functions, working hours, processes) and the
// worker events (preliminary admission, admission, personal data, contract,
// start and contract of a worker without bond): one controller driven by the
// table's definition — the payroll queries whose rows make the snapshot, the
// key columns of the work-table row and where their values come from, the
// columns every row of the table carries, the operations that are questioned
// and those that write a row of their own, and the fan-out list.
//
// For a questioned operation it first asks the work tables whether the
// record's insertion (for worker changes: the admission) was sent (status 4,
// 3 or 2) and whether the same operation is still open; a refusal writes
// nothing and, unless the table fans out over a filled list, explains itself.
// Insertion and exclusion rows are written with today's competence and date;
// the alteration row is the data-access base's generic one. A cancellation
// writes nothing.
#include "panel/registry/PCBaseController.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace panel {

// A payroll query of the snapshot and how its parameters are filled.
// The statement may depend on the container (the establishments' screen);
// a snapshot may serve only some screens (Aplica empty: every one).
struct TPCConsultaInstantaneo {
    std::function<QString(const TPCDados&)> Sql;
    std::function<void(db::Query&, const TPCDados&)> Parametros;
    std::function<bool(const TPCDados&)> Aplica;
};

// A column of the work-table row (stem, as in "EMPRE") and its value; an
// invalid value leaves the column out.
struct TPCColunaRegra {
    const char* Stem;
    std::function<QVariant(const TPCDados&)> Valor;
};

struct TPCDefinicaoRegraTabela {
    TEsocialTabelas Tabela = TEsocialTabelas::S1000;
    std::vector<TPCConsultaInstantaneo> Instantaneos;
    // Key columns of the rule questions and of the rows.
    std::vector<TPCColunaRegra> Chaves;
    // Columns with a fixed value, in the rule questions and in every row.
    std::vector<TPCColunaRegra> Fixas;
    // Further columns of the insertion and exclusion rows only.
    std::vector<TPCColunaRegra> ExtrasLinha;
    // The operations put to the rule questions.
    std::vector<TPcOperacao> Questionadas = {TPcOperacao::opAlterar, TPcOperacao::opExcluir};
    // The operations that write a row of their own (the alteration always
    // writes the generic one; a cancellation row has operation 3).
    std::vector<TPcOperacao> ComLinha = {TPcOperacao::opInserir, TPcOperacao::opExcluir};
    // Where the insertion is looked for (empty: the table itself); the first found counts.
    std::vector<TEsocialTabelas> TabelasInsercao;
    // An open operation is any row not finished (status other than 4).
    bool AbertaAteFinalizar = false;
    // The competence and the operation date of the rows when not today's
    // (empty: today's month and date).
    std::function<QVariant(const TPCDados&)> Competencia;
    std::function<QVariant(const TPCDados&)> DataOperacao;
    // Operation and environment of the rows from the key record instead of
    // the call and the container.
    bool OperacaoAmbienteDoRegistro = false;
    // An exclusion that deletes the open rows whose payroll fact is gone
    // instead of writing a row; true when it ran.
    std::function<bool(const TPCDados&, const TPCBaseDAO&)> Exclusao;
    // Fills the table's fan-out list (the companies subject to eSocial, the
    // workers of a schedule); empty: no fan-out.
    std::function<void(TPCDados&, const TPCBaseDAO&)> PreencherLista;
    // Whether the table's fan-out list holds items.
    std::function<bool(const TPCDados&)> ListaPreenchida;
    // Further columns of the generic alteration row.
    std::function<QStringList(const TPCDados&)> ExtrasAlteracao;
    // Errors inside the rule are shown as "<routine>: " + message.
    bool ErrosComRotina = false;
};

// The definition of a table, or null when it is not a table event.
const TPCDefinicaoRegraTabela* fDefinicaoRegraTabela(TEsocialTabelas tabela);

class TPCRegraTabela : public TPCBaseController {
public:
    TPCRegraTabela(TConexao* AConexao, const TPCDefinicaoRegraTabela& definicao);

    TEsocialTabelas Tabela() const override { return FDefinicao.Tabela; }

    bool RegistrarOperacao(TPCDados& dados, TPcOperacao operacao) override;
    bool fVerificarSeHouveAlteracao(TPCDados& dados) override;
    void GuardarDadosIniciais(TPCDados& dados) override;
    void pPreencherLista(TPCDados& dados) override;

    // The two rule questions on the row's own key in the container's environment.
    bool fVerificarExisteRegistroInsersao(const TPCDados& dados) const;
    bool fVerificarExisteRegistroOperacaoEmAberto(const TPCDados& dados, TPcOperacao operacao) const;
    // The insertion (operation 0) or exclusion (2) row; its sequence is the
    // next one of its own key, read right before the insert.
    bool RegistrarLinha(const TPCDados& dados, TPcOperacao operacao) const;

private:
    std::unique_ptr<db::Query> fAbrir(std::size_t indice, const TPCDados& dados) const;
    bool fRegistrar(TPCDados& dados, TPcOperacao operacao);
    bool fHouveAlteracao(TPCDados& dados);
    bool fExiste(TEsocialTabelas tabela, const TPCDados& dados, const QString& condicao, int operacao) const;
    bool fAplica(std::size_t indice, const TPCDados& dados) const;

    const TPCDefinicaoRegraTabela& FDefinicao;
};

// Registers the table and worker events' rules with the controller factory.
void pRegistrarRegrasTabelas();

}  // namespace panel
