#pragma once
// The rule table of a registration screen: the checks in the screen's order,
// each bound to one control. Enter in a control runs that control's rules;
// "Gravar" runs every rule not marked "only when left with Enter", in table
// order, and stops at the first failure (its message, its page shown, its
// control focused). Most rules come from the factories below.
#include <QString>
#include <functional>
#include <vector>

namespace forms {

class TTelaCadastro;

enum class TEscopo {
    ApenasSender,   // only when the user leaves the control with Enter
    SenderOuTodas,  // also in the full check before a save
    ApenasTodas,    // only in the full check before a save
};

struct TRegraCadastro {
    QString cCampo;  // object name of the control the rule checks
    TEscopo escopo = TEscopo::SenderOuTodas;
    // True when the value passes; a failing rule calls tela.fFalhar.
    std::function<bool(TTelaCadastro& tela)> verificar;
};

using TTabelaRegras = std::vector<TRegraCadastro>;

// Blank after trimming fails with cMensagem.
TRegraCadastro fRegraObrigatorio(const QString& cCampo, const QString& cMensagem);
// A filled text must be a valid "dd/mm/yyyy" date.
TRegraCadastro fRegraData(const QString& cCampo, const QString& cMensagem);

// A code that a selectable "_Uni" procedure must know when filled; the memo
// shows one blank followed by the procedure's description column.
struct TCodigoUni {
    QString cCampo;          // the code's control
    QString cProcedure;      // "SpFpCbo_Uni"
    QString cColunaDescricao;  // "Descr_Cbo"
    QString cMemo;           // the memo's object name
    QString cMensagem;       // unknown code
    bool bBrancoLimpaMemo = true;  // a blank code empties the memo too
    bool bInteiro = false;   // the code is an integer: bound as one, and 0 counts as blank
    QString cColunaDescricao2{};  // a second description column
    QString cMemo2{};             // and its memo (shown without the leading blank)
};
TRegraCadastro fRegraCodigoUni(const TCodigoUni& codigo);

// Filled digits must pass the CPF / CNPJ check digits.
TRegraCadastro fRegraCpf(const QString& cCampo, const QString& cMensagem);
TRegraCadastro fRegraCnpj(const QString& cCampo, const QString& cMensagem);
// Filled digits are zero-padded to 14 and written back, then must pass the CNPJ check digits.
TRegraCadastro fRegraCnpjCompleto(const QString& cCampo, const QString& cMensagem);
// Trims the text (no message).
TRegraCadastro fRegraAparar(const QString& cCampo);

// A process number whose numeric value is above 0 must be a process of the
// company that fEmpresa gives ("SpFpProc_Uni", the number bound as a parameter).
TRegraCadastro fRegraProcesso(const QString& cCampo, std::function<int(const TTelaCadastro& tela)> fEmpresa);

// The CNPJ of a hiring entity typed in cCampo: filled digits must pass the
// check digits; a valid CNPJ not yet in the list cLista (compared as shown) is
// added, the field emptied and the focus given to cIntermedio.
TRegraCadastro fRegraEntidade(const QString& cCampo, const QString& cLista, const QString& cIntermedio);
// The entity field and list are usable only while the combo cIntermedio is on
// its entity item (position 2) and the screen is editing; otherwise emptied.
void pHabilitarEntidades(TTelaCadastro& tela, const QString& cIntermedio, const QString& cCampo, const QString& cLista);

}  // namespace forms
