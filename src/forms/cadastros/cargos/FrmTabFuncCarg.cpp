/*
 * Builds the registration screen for the description and CBO of a position from three tables: the
 * screen definition, the fields and the rules. The constructor only hands them to TTelaCargo,
 * which supplies reading, writing and the registry key of the screen's event. The tables refer to
 * each other by field name, so a name changed in one has to change in the others.
 */
#include "forms/cadastros/cargos/FrmTabFuncCarg.h"

using forms::TTipoCampo;
using forms::TTrava;

namespace {

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabFuncCarg");
    d.cTitulo = QStringLiteral("Funções/Cargos");
    d.cChave = QStringLiteral("cxTxtCodig_Carg");
    // The key has at most 4 digits, in step with the mask "####" of the code field in
    // camposTela().
    d.nLarguraChave = 4;
    d.cProcedureChave = QStringLiteral("SPFPCarg_Uni");
    d.cMsgChaveZero = QStringLiteral("Informar Código do Cargo!");
    d.cMsgChaveInexistente = QStringLiteral("Cargo não cadastrado!");
    d.bLimparChaveInexistente = true;
    d.cConsulta = QStringLiteral("TABFPCARG");
    d.cCampoAposConsulta = QStringLiteral("cxTxtDescr_Carg");
    d.cUltimoCampo = QStringLiteral("cxTxtNoCbo_Carg");
    d.cMenuAjuda = QStringLiteral("763");
    d.nCodigoAviso = 1040;
    d.tabelas = {panel::TEsocialTabelas::S1040};
    // The memo with the CBO's description has no column of its own in camposTela(), so the CBO
    // rule is listed here to fill it for a loaded record.
    d.regrasAoCarregar = {QStringLiteral("cxTxtNoCbo_Carg")};
    return d;
}

forms::TTabelaCampos camposTela()
{
    // clang-format off
    return {
        {.cNome = "cxTxtCodig_Carg", .cRotulo = "Código:", .cDica = "Código do Cargo", .cColuna = "CODIG_CARG",
         .tipo = TTipoCampo::Numerico, .cMascara = "####", .trava = TTrava::Nunca},
        {.cNome = "cxTxtDescr_Carg", .cRotulo = "Descrição:", .cDica = "Descrição do Cargo", .cColuna = "DESCR_CARG",
         .tipo = TTipoCampo::Texto, .trava = TTrava::Sempre},
        {.cNome = "cxTxtNoCbo_Carg", .cRotulo = "CBO:", .cDica = "Código CBO", .cColuna = "NOCBO_CARG",
         .tipo = TTipoCampo::Codigo, .cMascara = "######", .cBotao = "cxBtnNoCbo", .cMemo = "cxMmNocbo_Carg",
         .cConsultaCodigo = "TABFPCBO", .bBotaoSegueTrava = false},
    };
    // clang-format on
}

forms::TTabelaRegras regrasTela()
{
    return {
        forms::fRegraObrigatorio(QStringLiteral("cxTxtDescr_Carg"),
                                 QStringLiteral("Campo de Descrição do Cargo Obrigatório !")),
        // A blank CBO passes and leaves the memo as it is.
        forms::fRegraCodigoUni({QStringLiteral("cxTxtNoCbo_Carg"), QStringLiteral("SPFPCBO_Uni"), QStringLiteral("Descr_Cbo"),
                                QStringLiteral("cxMmNocbo_Carg"), QStringLiteral("CBO não Cadastrado !"), false}),
    };
}

}  // namespace

TFrmTabFuncCarg::TFrmTabFuncCarg(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCargo(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
}

bool TFrmTabFuncCarg::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    // The template argument names the screen class to open; the answer is passed on unchanged.
    return fCorrigir<TFrmTabFuncCarg>(nEvento, cCampo);
}
