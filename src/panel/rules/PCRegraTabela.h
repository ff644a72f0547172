#pragma once
// The registry's rule for the table events (employer, establishments, pay
// items, allotments, posts, functions, working hours, processes): one
// controller driven by the table's definition — the payroll queries whose
// rows make the snapshot, the key columns of the work-table row and where
// their values come from, the columns every row of the table carries, and
// the companies a registration fans out over.
//
// For an alteration or exclusion it first asks the work table whether the
// record's insertion was sent (status 4, 3 or 2) and whether the same
// operation is still open; a refusal writes nothing and, unless the table
// fans out over a filled list, explains itself. Insertion and exclusion rows
// are written with today's competence and date; the alteration row is the
// data-access base's generic one. A cancellation writes nothing.
#include "panel/registry/PCBaseController.h"

#include <QVariant>
#include <functional>
#include <vector>

namespace panel {

// A payroll query of the snapshot and how its parameters are filled.
// The statement may depend on the container (the establishments' screen).
struct TPCConsultaInstantaneo {
    std::function<QString(const TPCDados&)> Sql;
    std::function<void(db::Query&, const TPCDados&)> Parametros;
};

// A column of the work-table row (stem, as in "EMPRE") and its value.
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
    // The competence of the rows comes from the key record instead of today.
    bool CompetenciaDoRegistro = false;
    // Fills the table's fan-out list with the companies subject to eSocial
    // (head offices only for posts and functions); empty: no fan-out.
    std::function<void(TPCDados&, const QList<int>&)> PreencherLista;
    // Whether the table's fan-out list holds items.
    std::function<bool(const TPCDados&)> ListaPreenchida;
    // Further columns of the generic alteration row.
    QStringList ExtrasAlteracao;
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
    bool fExiste(const TPCDados& dados, const QString& condicao, int operacao) const;

    const TPCDefinicaoRegraTabela& FDefinicao;
};

// Registers the table events' rules with the controller factory.
void pRegistrarRegrasTabelas();

}  // namespace panel
