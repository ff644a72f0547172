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

}  // namespace forms
