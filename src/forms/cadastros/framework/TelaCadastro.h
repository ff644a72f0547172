#pragma once
// Base of the registration screens. A screen is a field table, a rule table
// and a few hooks; this class runs their common cycle:
//
// - idle: only the key and "Consultar" (and "Help") are usable;
// - Enter in a control checks that control's rules and moves on (Enter in the
//   screen's last control checks it and gives "Gravar" the focus); a check
//   that fails and empties the field brings back what the field held when
//   the user came to it; a key
//   that its "_Uni" procedure knows switches to editing and loads the record,
//   then takes the registry's snapshot;
// - "Consultar" opens the screen's lookup and validates the key it returns;
// - "Gravar" runs every rule of the full check, saves, feeds the registry,
//   shows the warnings after a save and goes back to idle;
// - "Cancelar" goes back to idle with the controls emptied; Esc closes the
//   screen; both ask first when the record was changed since its load;
// - correction mode (fCorrigir): a modal instance loads the record, locks the
//   controls that already hold a value, focuses the field to correct and
//   closes on "Gravar" (true) or "Cancelar" (false).
//
// Every control shows its hint in the status bar StbMensagem when it gets the
// focus (a control outside the field table, such as a screen's grid, its statusTip).
#include "forms/cadastros/framework/CampoCadastro.h"
#include "forms/cadastros/framework/RegraCadastro.h"
#include "foundation/forms/FormStyle.h"
#include "panel/codes/PCDados.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QBoxLayout;
class QPushButton;
class QStatusBar;
class QTabWidget;
class TRecord;

namespace panel {
class TPCPainelControle;
}

namespace forms {

// What a screen declares besides its fields and rules.
struct TDefinicaoTela {
    QString cClasse;               // "TFrmTabCargosPublicos"
    QString cTitulo;               // caption
    QString cChave;                // object name of the key control (a row of the field table)
    int nLarguraChave = 4;         // the key is rewritten zero-padded to this many digits
    QString cProcedureChave;       // "_Uni" procedure that knows the key
    QString cMsgChaveZero;         // a key of 0
    QString cMsgChaveInexistente;  // a key the procedure does not know
    bool bLimparChaveInexistente = false;  // an unknown key empties every control
    bool bEsvaziarChaveInexistente = false;  // an unknown key empties the key itself
    QString cConsulta;             // lookup of "Consultar" ("TABFPCARG")
    int nOpcaoConsulta = 0;        // its option
    QString cCampoAposConsulta;    // control focused after a key from the lookup loaded
    QString cUltimoCampo;          // Enter here gives "Gravar" the focus without a check
    QString cMenuAjuda;            // the help page's menu number
    int nCodigoAviso = 0;          // analysis code of the warnings after a save
    panel::TArrEsocialTabelas tabelas;  // tables of the registry's facade
    QStringList abas;              // page captions of a paged screen
    QString cNomePaginas = QStringLiteral("PagControle");  // object name of its page control
    QStringList regrasAoCarregar;  // rules run after a load (they fill memos)
    bool bChaveComEmpresa = false; // the key's procedure takes the login company before the key
    QStringList chavesAdicionais;  // further key controls: usable while idle only, like the key
    QString cCampoOcioso;          // focused when the screen opens or goes back to idle (empty: the key)
    bool bGuardarDadosIniciais = true;  // the registry keeps the record as loaded (its snapshot)
};

// The question before a changed record is discarded ("Cancelar", Esc, closing).
inline const QString MsgDescartarAlteracoes =
    QStringLiteral("O registro foi alterado e não foi gravado.\r\nDeseja descartar as alterações ?");

// The lookup the screens open ("Consultar" and the list buttons): the chosen
// key, or nothing. The lookup dialog by default; tests install canned keys.
using TConsultaCadastro = std::function<std::optional<QString>(const QString& cTabela, int nOpcao, int nEmpresa)>;
// Installs a lookup (an empty function restores the dialog); returns the previous one.
TConsultaCadastro pInstalarConsultaCadastro(TConsultaCadastro consulta);
// Opens the screens' lookup (the installed one when there is one).
std::optional<QString> fConsultarCadastro(const QString& cTabela, int nOpcao = 0, int nEmpresa = 0);

class TTelaCadastro : public TFormStyle {
public:
    TTelaCadastro(QWidget* AOwner, TDefinicaoTela definicao, TTabelaCampos campos, TTabelaRegras regras,
                  TCriacao eCriacao);
    ~TTelaCadastro() override;

    // Correction mode: the record key, the column to correct, and whether a save succeeded.
    int nEventoCorrigir = 0;
    QString cCampoCorrigir;
    bool bAnalisar = false;

    std::unique_ptr<panel::TPCPainelControle> FPainelControle;
    panel::TPCDados FDadosPainelControle;

    QPushButton* dxBarConsultar;
    QPushButton* dxBarHelp;
    QPushButton* dxBarLbCancelar;
    QPushButton* dxBarLbGravar;
    QStatusBar* StbMensagem;
    QTabWidget* PagControle = nullptr;  // paged screens only

    // Editing (true) or idle (false).
    void pHabilitarCampos(bool bHabilitar);
    virtual void pLimparCampos();
    // The rules of Sender (left with Enter), or, without Sender, the full check.
    bool fValidarCampo(QWidget* Sender);
    // 1: load the record of the key; 3: save it. False when the step failed.
    bool fManterDados(int nTipo);

    virtual void pConsultar();
    void pGravar();
    void pCancelar();
    // Esc: closes the screen, the record's changes discarded only after a "Sim".
    void reject() override;
    // A record is being edited and differs from what was loaded (or last saved).
    bool fAlterado() const;
    // True when there is nothing to lose or the user agrees to discard the changes.
    bool fDescartarAlteracoes();
    void pAjuda();

    // The control of an object name (null when the screen has none).
    QWidget* controle(const QString& cNome) const;
    QString fTexto(const QString& cNome) const;
    // A failed rule: the warning, the control's page shown, the control focused; answers false.
    bool fFalhar(const QString& cCampo, const QString& cMensagem);
    // The key as a number.
    int fCodigo() const;
    bool emEdicao() const { return FEditando; }
    // A record is being loaded into the controls (its rules run after the load included).
    bool emCarregamento() const { return FCarregando; }
    const TDefinicaoTela& definicao() const { return FDefinicao; }
    // The row of a control (null when the table has none).
    const TCampoCadastro* fCampo(const QString& cNome) const;

    // An employee of the login company typed in cCampo (rewritten with 6
    // digits) and named in cMemo; aoEncontrar reads the rest of the
    // employee's row. False after the message of a zero code, an employee the
    // company lacks (cMsgInexistente) or a user whose right "SINCLUSAO" is "0".
    bool fValidarFuncionario(const QString& cCampo, const QString& cMemo, const QString& cMsgInexistente,
                             const std::function<void()>& aoEncontrar = {});

    // Switches to editing and loads the record of the key; back to idle, the
    // key focused, when the load failed.
    bool fCarregarRegistro();

    // Opens a modal instance of the screen on one field of one record; true when the user saved.
    template <class T>
    static bool fCorrigir(int nEvento, const QString& cCampo)
    {
        // Owned here: closing must not free it before the answer is read.
        auto tela = std::make_unique<T>(nullptr, TCriacao::Modal);
        tela->setAttribute(Qt::WA_DeleteOnClose, false);
        tela->nEventoCorrigir = nEvento;
        tela->cCampoCorrigir = cCampo;
        tela->bAnalisar = false;
        tela->exec();
        return tela->bAnalisar;
    }

protected:
    // The record of the key (empty when none).
    virtual std::unique_ptr<TRecord> fObter(int nCodigo) = 0;
    // Writes the record; false after the data-access object's own warning.
    virtual bool fGravar(const TRecord& registro) = 0;
    // An empty record of the screen's class.
    virtual std::unique_ptr<TRecord> fNovoRegistro() const = 0;
    // Fills the key records of the registry's container (after a load and before a registration).
    virtual void pPreencherDadosRegistro() {}
    // Feeds the registry after a save (only while the company is subject to eSocial):
    // by default an alteration of each of the facade's tables.
    virtual void pRegistrarDados();
    // The warnings after a save in normal mode.
    virtual void pMostrarAvisos();
    // The part of the record that holds a row's column (cRegistro); the record itself by default.
    virtual TRecord* fParte(TRecord& registro, const QString& cRegistro) const;
    // The key's further conditions, after the "_Uni" procedure found it (true: go on).
    virtual bool fValidarChaveExtra() { return true; }
    // Runs after the controls were enabled, disabled or loaded (dependent states).
    virtual void pAjustarCampos() {}
    // The key's check: by default padded, looked up by its procedure, then the
    // record loaded (a screen with another kind of key checks it itself).
    virtual bool fValidarChave();

    // The registry's sequence keys of an alteration: company, branch and code,
    // the current month ("yyyymm", today's date), now, and the operation's code.
    void pChavesAlteracao(int nEmpre, int nFilia, int nCodigo);

    // The layout of the scrolling body: the header's form, then the pages, then a stretch.
    QBoxLayout* corpo() const { return FCorpo; }

    // Opens the screens' lookup (or the canned one of the tests).
    static std::optional<QString> fConsultar(const QString& cTabela, int nOpcao = 0, int nEmpresa = 0);

    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's close button: the record's changes are discarded only after a "Sim".
    void closeEvent(QCloseEvent* event) override;

private:
    void pMontarTela();
    // The control focused when the screen opens or goes back to idle.
    QWidget* fControleOcioso() const;
    void pTravarCampos();
    void pConsultarCodigo(const TCampoCadastro& campo);

    TDefinicaoTela FDefinicao;
    TTabelaCampos FCampos;
    TTabelaRegras FRegras;
    QBoxLayout* FCorpo = nullptr;
    // Every field's text as loaded (a change is what differs from it), and
    // what each field held when the user came to it (restored when a check
    // empties the field).
    QHash<QString, QString> FCarregados;
    QHash<QString, QString> FValoresBons;
    void pGuardarValores();
    // After a failed check that emptied the field: its last good value and description back.
    void pRestaurarValorBom(QWidget* w);
    QHash<QString, QString> fValoresAtuais() const;
    bool FEditando = false;
    bool FMostrada = false;
    bool FCarregando = false;
};

}  // namespace forms
