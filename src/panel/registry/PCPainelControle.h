#pragma once
// TPCPainelControle: the one way a registration screen reaches the
// operations registry. Created with the screen for its event tables, it
// reads the registry's switch once (eSocial parameter PAIN 01, "1" = on);
// switched off it stays inert for its whole life: no controller, no
// snapshot, nothing registered or shown (only RetornaMatriz answers).
//
// Switched on it keeps one controller per table on its own private
// connection, takes their snapshots after the screen loads a record and,
// after a save, registers the operation: S-2205, S-2206 and S-2306 together
// through the combined dialog, S-1200, S-1210, S-1299, S-2230, S-2299 and
// S-2399 at once by their controllers, every other table through the dialog
// of the operation (an alteration only when the record changed).
//
// Nothing raised inside the registry reaches the screen: every entry point
// shows the error's text and answers false (or does nothing).
//
//   TPCPainelControle facade(TPcSistema::sisEsocial, TEsocialTabelas::S1010);
//   facade.GuardarDadosIniciais(dados);                 // after loading
//   facade.fRegistrarDados(dados, TPcOperacao::opAlterar);  // after saving
#include "foundation/data/Conexao.h"
#include "panel/registry/PCBaseController.h"

#include <functional>
#include <memory>
#include <vector>

namespace panel {

// Opens the dialog of an operation (or the combined S-2205/S-2206/S-2306
// dialog for S2205 with opAlterar) on the facade's connection; true when it
// wrote a row. Filled by the operation dialogs.
using TExibirTela = std::function<bool(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao, TConexao* AConexao)>;

class TPCPainelControle {
public:
    TPCPainelControle(TPcSistema sistema, const TArrEsocialTabelas& tabelas);
    TPCPainelControle(TPcSistema sistema, TEsocialTabelas tabela);
    ~TPCPainelControle();
    TPCPainelControle(const TPCPainelControle&) = delete;
    TPCPainelControle& operator=(const TPCPainelControle&) = delete;

    bool Habilitado() const { return FHabilitarPainelControle; }
    int Controladores() const { return static_cast<int>(FDadosIniciais.size()); }

    void GuardarDadosIniciais(TPCDados& dados);
    void GuardarDadosIniciais(const TArrEsocialTabelas& tabelas, TPCDados& dados);
    void GuardarDadosIniciais(TEsocialTabelas tabela, TPCDados& dados);
    void pPreencherLista(TEsocialTabelas tabela, TPCDados& dados);
    // True when any row was written.
    bool fRegistrarDados(const TArrEsocialTabelas& tabelas, TPCDados& dados, TPcOperacao operacao);
    bool fRegistrarDados(TPCDados& dados, TPcOperacao operacao);
    bool fRegistrarDados(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao);
    bool fVerificarSeHouveAlteracao(TEsocialTabelas tabela, TPCDados& dados);
    bool ContemRegistroNoBanco(TEsocialTabelas tabela, TPCDados& dados);
    int RetornaMatriz(int nEmpresa);
    bool pExibirTela(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao);

    // The operation dialogs register how they are opened.
    static void pRegistrarExibirTela(TExibirTela exibir);

    static QString MsgTabelaNaoInicializada();  // "Tabela não inicializada no construtor"
    static QString fMsgClasseNaoEncontrada(TEsocialTabelas tabela);  // "Classe 1010 não encontrada!"

private:
    // The table's controller, or null.
    TPCBaseController* fController(TEsocialTabelas tabela) const;
    TPCBaseController& fControllerOuClasse(TEsocialTabelas tabela) const;
    TPCBaseController& fControllerOuTabela(TEsocialTabelas tabela) const;
    bool fRegistrar(const TArrEsocialTabelas& tabelas, TPCDados& dados, TPcOperacao operacao);
    bool fRegistrarTabela(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao);
    bool fRegistrarConjunto(TPCDados& dados);
    // Runs an entry point; an error is shown and gives the fallback answer.
    bool fProtegido(const std::function<bool()>& passo);

    TPcSistema FSistema;
    std::unique_ptr<TConexao> FConexao;
    std::vector<std::unique_ptr<TPCBaseController>> FDadosIniciais;
    bool FHabilitarPainelControle = false;
};

}  // namespace panel
