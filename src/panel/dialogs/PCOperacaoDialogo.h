#pragma once
// What the registry's operation dialogs do, apart from their widgets: check
// what the user filled in and write the rows of the operation in each ticked
// environment, production first, through a fresh table controller per
// environment — once per company of the table's fan-out list when it has one.
//
// Four dialogs belong to the four operations (insertion, alteration,
// exclusion, cancellation); the fifth registers the employee changes S-2205,
// S-2206 and S-2306 together, each as a new event row dated by its own
// alteration date. Each dialog works on a private connection of its own.
// Messages go through the message service; a validation message leaves the
// dialog open with the focus on the field named in the answer.
#include "foundation/data/Conexao.h"
#include "panel/codes/PCDados.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace panel {

class TPCBaseDAO;

// Where the dialog's progress bar goes.
struct TPCProgresso {
    std::function<void(int)> Maximo;
    std::function<void(int)> Posicao;
    void pMaximo(int n) const { if (Maximo) Maximo(n); }
    void pPosicao(int n) const { if (Posicao) Posicao(n); }
};

// The field that takes the focus after a validation message.
enum class TPCCampoDialogo { cdNenhum, cdAmbOficial, cdDatAlteracao, cdDatS2205, cdDatS2206, cdDatS2306, cdDatInici };

// The answer of "&Gravar": closed after the closing message, or the
// field to focus while the dialog stays open.
struct TPCResultadoDialogo {
    bool Concluido = false;
    TPCCampoDialogo Foco = TPCCampoDialogo::cdNenhum;
};

// Writes the rows of one operation in one environment (the dialogs'
// controllers TPCOpInserirController, TPCOpAlterarController and
// TPCOpExcluirController are this class with their operation).
class TPCBaseViewsController {
public:
    explicit TPCBaseViewsController(TPcOperacao operacao, TPCProgresso progresso = {})
        : FOperacao(operacao), FProgressBar(std::move(progresso)) {}

    // A fresh controller of the table on the connection; the environment in
    // the container; one registration, or one per item of the fan-out list
    // for the tables and operations that fan out. True when any row was written.
    bool GravarEventoNoeSocialPorAmbiente(TTpAmbiente ambiente, TEsocialTabelas tabela, TConexao* AConexao,
                                          TPCDados& dados) const;

    // Whether the table fans out over its list for the operation.
    static bool fTemLeque(TEsocialTabelas tabela, TPcOperacao operacao);

private:
    TPcOperacao FOperacao;
    TPCProgresso FProgressBar;
};

class TPCOpInserirController : public TPCBaseViewsController {
public:
    explicit TPCOpInserirController(TPCProgresso p = {}) : TPCBaseViewsController(TPcOperacao::opInserir, std::move(p)) {}
};
class TPCOpAlterarController : public TPCBaseViewsController {
public:
    explicit TPCOpAlterarController(TPCProgresso p = {}) : TPCBaseViewsController(TPcOperacao::opAlterar, std::move(p)) {}
};
class TPCOpExcluirController : public TPCBaseViewsController {
public:
    explicit TPCOpExcluirController(TPCProgresso p = {}) : TPCBaseViewsController(TPcOperacao::opExcluir, std::move(p)) {}
};

// The four dialogs of one operation.
class TPCOperacaoDialogo {
public:
    TPCOperacaoDialogo(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao);
    ~TPCOperacaoDialogo();

    TEsocialTabelas Tabela() const { return FTabela; }
    TPcOperacao Operacao() const { return FOperacao; }
    // "S-1010".
    QString Titulo() const;
    // " e-Social (Inclusão) " and its siblings.
    QString TituloGrupo() const;
    // "Evento: S-1010": the event the dialog registers, shown in it.
    QString Evento() const;

    // "&Gravar" with the dialog's fields; the alteration date as typed (dd/mm/yyyy).
    TPCResultadoDialogo Gravar(bool bAmbOficial, bool bAmbTeste, const QString& cDataAlteracao = QString(),
                               const TPCProgresso& progresso = {});
    // Whether any row was written by the last "&Gravar".
    bool Gravou() const { return FGravou; }

    static QString MsgAmbiente();        // "Escolha ao menos um dos ambientes!"
    static QString MsgDataAlteracao();   // "Data de Alteração Inválida!"
    static QString MsgConcluido();       // "Operações concluídas!"
    // The closing message: what was registered ("S-1010 (Alteração) no
    // Ambiente de Teste", ...) after "Operações concluídas!", or that
    // nothing was.
    static QString MsgConclusao(const QStringList& registrados);
    static QString fNomeOperacao(TPcOperacao operacao);  // "Inclusão", "Alteração", "Exclusão", "Cancelar"
    static QString fNomeAmbiente(int nAmbiente);         // 0 "Ambiente Oficial", 1 "Ambiente de Teste"

private:
    TEsocialTabelas FTabela;
    TPCDados& FDados;
    TPcOperacao FOperacao;
    std::unique_ptr<TConexao> FConexao;
    bool FGravou = false;
};

// The combined dialog of the employee changes.
struct TPCEstado2205_2206_2306 {
    QString DatS2205, DatS2206, DatS2306, DatInici, MemS2206;
    bool AmbOficial = true;
    bool AmbTeste = true;
};

class TPC2205_2206_2306Dialogo {
public:
    // Flags and employee from the container (the GerarRegistro of each event,
    // the S-2205 employee's code and name); opened after an employee save.
    explicit TPC2205_2206_2306Dialogo(TPCDados& dados, bool bChamadaAposGravarFunc = true);
    ~TPC2205_2206_2306Dialogo();

    bool S2205() const { return FS2205; }
    bool S2206() const { return FS2206; }
    bool S2306() const { return FS2306; }
    // Six digits, zero-padded.
    QString Funcionario() const;
    QString NomeFuncionario() const { return FNomeFuncionario; }
    // The fields as the dialog opens: today's date in each enabled part
    // after an employee save, every other field empty, both environments ticked.
    TPCEstado2205_2206_2306 EstadoInicial() const;
    // The first enabled alteration date field.
    TPCCampoDialogo PrimeiroCampo() const;

    TPCResultadoDialogo Gravar(const TPCEstado2205_2206_2306& estado);
    bool Gravou() const { return FGravou; }

    static QString Titulo();  // "eSocial - Alteração de Dados Cadastrais / Contrato de Trabalho"
    static QString MsgDataInicio();  // "Data de Início do Efeito Inválida!"
    static QString MsgNenhumaData();  // "Preencha a data de alteração de pelo menos um dos eventos!"

private:
    bool fRegistrar(TEsocialTabelas tabela, TTpAmbiente ambiente, const TDateTime& dataAlteracao,
                    const TPCEstado2205_2206_2306& estado);

    TPCDados& FDados;
    bool FS2205, FS2206, FS2306;
    bool FChamadaAposGravarFunc;
    QString FFuncionario;
    QString FNomeFuncionario;
    std::unique_ptr<TConexao> FConexao;
    std::unique_ptr<TPCBaseDAO> FDao;
    bool FGravou = false;
};

}  // namespace panel
