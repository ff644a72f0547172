#pragma once
// Base of the registry's table controllers. Each controller serves one event
// table on its owner's private connection and overrides what its table
// supports of five operations: register an operation, say whether the record
// changed since its snapshot, take the snapshot, say whether a row exists,
// and fill the table's fan-out list. The base raises "Método não
// implementado!" for each.
//
// The base also holds the snapshots (one row set per compared query), the
// two rule questions put to the work table before an alteration or exclusion
// and the message that explains a refusal.
#include "panel/codes/PCDados.h"
#include "panel/data/PCBaseDAO.h"
#include "panel/registry/ConjuntoLinhas.h"

#include <QString>
#include <memory>
#include <vector>

class TConexao;

namespace panel {

struct TPCOpcoesExibirMsg {
    TEsocialTabelas Tabela = TEsocialTabelas::S1000;
    TPcOperacao Operacao = TPcOperacao::opInserir;
    TTpAmbiente Ambiente = TTpAmbiente::tpOficial;
};

class TPCBaseController {
public:
    explicit TPCBaseController(TConexao* AConexao);
    virtual ~TPCBaseController();
    TPCBaseController(const TPCBaseController&) = delete;
    TPCBaseController& operator=(const TPCBaseController&) = delete;

    // The event table the controller serves.
    virtual TEsocialTabelas Tabela() const = 0;

    virtual bool RegistrarOperacao(TPCDados& dados, TPcOperacao operacao);
    virtual bool fVerificarSeHouveAlteracao(TPCDados& dados);
    virtual void GuardarDadosIniciais(TPCDados& dados);
    virtual bool ContemRegistroNoBanco(TPCDados& dados);
    virtual void pPreencherLista(TPCDados& dados);

    static QString MsgMetodoNaoImplementado();  // "Método não implementado!"

    // The table in which the insertion of a table's record is looked for:
    // S2200 for S2205, S2206 and S2306, the table itself otherwise.
    static TEsocialTabelas fTabelaInsercao(TEsocialTabelas tabela);
    // The refusal message (Ok box text) for the two answers of the rule questions.
    static QString fMsgVerificaoSePodeContinuarOperacao(bool bInsercaoEncontrada, bool bOperacaoAberta,
                                                        const TPCOpcoesExibirMsg& opcoes);
    static void pExibirMsgVerificaoSePodeContinuarOperacao(bool bInsercaoEncontrada, bool bOperacaoAberta,
                                                           const TPCOpcoesExibirMsg& opcoes);

    // The rule questions on the row's key (the key record's company and the
    // table's own key columns) in the container's environment:
    // an insertion row (Opera_ 0) with status 4, 3 or 2 in the insertion table;
    // a row of the operation with another status or none in the table.
    bool fExisteInsercao(const TPCDados& dados, TEsocialTabelas tabela) const;
    bool fExisteOperacaoAberta(const TPCDados& dados, TEsocialTabelas tabela, TPcOperacao operacao) const;
    // Both questions for an alteration or exclusion; a refusal shows the
    // message when bExibirMensagem and answers false. Other operations pass.
    bool fPodeContinuarOperacao(const TPCDados& dados, TEsocialTabelas tabela, TPcOperacao operacao,
                                bool bExibirMensagem = true) const;

    TPCBaseDAO& Dao() const { return *FDao; }

protected:
    // Snapshots, one per compared query, by index.
    void pGuardarInstantaneo(std::size_t indice, db::Query& query);
    bool fComparar(std::size_t indice, db::Query& query, const TCondicoes& condicao = {}) const;

    std::unique_ptr<TPCBaseDAO> FDao;
    TConexao* FConexao;
    std::vector<TConjuntoLinhas> FDadosIniciais;

private:
    bool fExisteLinha(const TPCDados& dados, TEsocialTabelas tabela, const QString& condicao,
                      const std::function<void(db::Query&)>& preencher) const;
};

}  // namespace panel
