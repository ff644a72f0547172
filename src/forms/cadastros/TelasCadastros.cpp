/*
 * Fills the program's screen and correction registries, so that other code can open a registration
 * screen by class name and correct a field by analysis code without including the screens. The
 * table drives both: its loop registers a factory for each row and one correction for each
 * analysis code in the row. Two things do not fit the table and are registered by hand after the
 * loop: the certificate chooser and the dependants' screen, whose correction also needs an item
 * number.
 */
#include "forms/cadastros/TelasCadastros.h"

#include "forms/cadastros/cargos/FrmTabCargosPublicos.h"
#include "forms/cadastros/cargos/FrmTabFuncCarg.h"
#include "forms/cadastros/empregador/FrmTabEmpregador.h"
#include "forms/cadastros/estabelecimentos/FrmTabEstabelecimentos.h"
#include "forms/cadastros/jornada/FrmTabJornada.h"
#include "forms/cadastros/lotacao/FrmTabLotacao.h"
#include "forms/cadastros/processos/FrmTabProcesso.h"
#include "forms/cadastros/rubricas/FrmTabRubricas.h"
#include "forms/cadastros/lote_rubricas/FrmAltLotRubricas.h"
#include "forms/cadastros/aviso/FrmTabAvisoPrevio.h"
#include "forms/cadastros/desligamentos/FrmTabDesligamentos.h"
#include "forms/cadastros/afastamentos/FrmTabAfastamentos.h"
#include "forms/cadastros/dependentes/FrmTabDependentes.h"
#include "forms/cadastros/funcionario/FrmTabCadIniVinculo.h"
#include "export/certificates/FrmConsultaCertificados.h"
#include "forms/comum/CorrecaoCampos.h"
#include "foundation/shell/ScreenRegistry.h"

#include <QApplication>

namespace {

// One row per screen: its class, the factory of its normal instance, and
// the analysis codes whose fields it corrects with its correction.
struct TTelaCadastroRegistrada {
    // Plain Latin-1 text, turned into a QString once; the same name goes to both registries, so a
    // correction and its screen stay tied together.
    const char* cClasse;
    TFabricaTela fabrica;
    // May be empty: the screen is then registered without any correction.
    std::vector<int> codigosAnalise;
    // Called without a null test, so it may be nullptr only in a row whose code list is empty.
    bool (*corrigir)(int nEvento, const QString& cCampo);
};

// The table is built on the first call and then lives until the program ends, so the reference
// stays valid.
const std::vector<TTelaCadastroRegistrada>& telas()
{
    static const std::vector<TTelaCadastroRegistrada> tabela{
        {"TFrmTabEmpregador", [](QWidget* AOwner) -> QWidget* { return new TFrmTabEmpregador(AOwner); }, {1000, 1006},
         &TFrmTabEmpregador::fCorrigirCampo},
        {"TFrmTabCargosPublicos", [](QWidget* AOwner) -> QWidget* { return new TFrmTabCargosPublicos(AOwner); }, {1030},
         &TFrmTabCargosPublicos::fCorrigirCampo},
        {"TFrmTabFuncCarg", [](QWidget* AOwner) -> QWidget* { return new TFrmTabFuncCarg(AOwner); }, {1040},
         &TFrmTabFuncCarg::fCorrigirCampo},
        // Work places, pay items, allotments, working hours and processes.
        {"TFrmTabEstabelecimentos", [](QWidget* AOwner) -> QWidget* { return new TFrmTabEstabelecimentos(AOwner); },
         {1005}, &TFrmTabEstabelecimentos::fCorrigirCampo},
        {"TFrmTabRubricas", [](QWidget* AOwner) -> QWidget* { return new TFrmTabRubricas(AOwner); }, {1010},
         &TFrmTabRubricas::fCorrigirCampo},
        {"TFrmTabLotacao", [](QWidget* AOwner) -> QWidget* { return new TFrmTabLotacao(AOwner); }, {1020},
         &TFrmTabLotacao::fCorrigirCampo},
        {"TFrmTabJornada", [](QWidget* AOwner) -> QWidget* { return new TFrmTabJornada(AOwner); }, {1050},
         &TFrmTabJornada::fCorrigirCampo},
        {"TFrmTabProcesso", [](QWidget* AOwner) -> QWidget* { return new TFrmTabProcesso(AOwner); }, {}, nullptr},
        // Notice, leaves, terminations and the pay items' batch change: no correction.
        {"TFrmAltLotRubricas", [](QWidget* AOwner) -> QWidget* { return new TFrmAltLotRubricas(AOwner); }, {}, nullptr},
        {"TFrmTabAvisoPrevio", [](QWidget* AOwner) -> QWidget* { return new TFrmTabAvisoPrevio(AOwner); }, {}, nullptr},
        {"TFrmTabDesligamentos", [](QWidget* AOwner) -> QWidget* { return new TFrmTabDesligamentos(AOwner); }, {}, nullptr},
        {"TFrmTabAfastamentos", [](QWidget* AOwner) -> QWidget* { return new TFrmTabAfastamentos(AOwner); }, {}, nullptr},
        {"TFrmTabCadIniVinculo", [](QWidget* AOwner) -> QWidget* { return new TFrmTabCadIniVinculo(AOwner); },
         {2200, 2300}, &TFrmTabCadIniVinculo::fCorrigirCampo},
    };
    return tabela;
}

}  // namespace

void pRegistrarTelasCadastros()
{
    for (const TTelaCadastroRegistrada& tela : telas()) {
        const QString classe = QString::fromLatin1(tela.cClasse);
        TRegistroTelas::registrar(classe, tela.fabrica);
        // A row with several codes registers the same function once for each: {1000, 1006} gives
        // two entries for the employer. The event number passed on from the request lets that
        // function tell them apart.
        for (int codigo : tela.codigosAnalise)
            TCorrecaoCampos::registrar(codigo, classe, [corrigir = tela.corrigir](QWidget*, const TPedidoCorrecao& p) {
                return corrigir(p.nEvento, p.cCampo);
            });
    }
    // The employer's serial-number button chooses on the certificate list; closing it
    // without a choice empties the serial.
    pInstalarSelecaoCertificado([]() -> std::optional<QString> {
        // The active window is read when the button is used, not at registration, so the list
        // opens over whichever window is in front at that moment.
        return TFrmConsultaCertificados::fSelecionarCertificado(QApplication::activeWindow());
    });
    // The dependants are corrected by employee and item.
    TRegistroTelas::registrar(QStringLiteral("TFrmTabDependentes"),
                              [](QWidget* AOwner) -> QWidget* { return new TFrmTabDependentes(AOwner); });
    // Registered apart because this correction takes the item as well, which the function pointer
    // of the table has no parameter for.
    TCorrecaoCampos::registrar(2201, QStringLiteral("TFrmTabDependentes"), [](QWidget*, const TPedidoCorrecao& p) {
        return TFrmTabDependentes::fCorrigirCampo(p.nEvento, p.nItem, p.cCampo);
    });
}
