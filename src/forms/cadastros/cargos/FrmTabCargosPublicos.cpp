/*
 * Defines the registration screen of job positions almost wholly as data. Three functions build
 * the screen's settings, its fields and its checks, and the constructor passes them to TTelaCargo,
 * which supplies the behaviour. The parts refer to each other by control name, so a name changed
 * in one table has to be changed in the others too. The only method besides the constructor
 * forwards field corrections to inherited code.
 */
#include "forms/cadastros/cargos/FrmTabCargosPublicos.h"

using forms::TCampoCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace {

// The key is a code of up to four digits, checked through the procedure named here. A zero code
// and an unknown code have separate messages. The key, the field after the lookup and the last
// field must all be names that camposTela defines.
forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabCargosPublicos");
    d.cTitulo = QStringLiteral("Cargos");
    d.cChave = QStringLiteral("cxTxtCodig_Carg");
    d.nLarguraChave = 4;
    d.cProcedureChave = QStringLiteral("SpFpCarg_Uni");
    d.cMsgChaveZero = QStringLiteral("Informar código do cargo !");
    d.cMsgChaveInexistente = QStringLiteral("Cargo não cadastrado !");
    d.cConsulta = QStringLiteral("TABFPCARG");
    d.cCampoAposConsulta = QStringLiteral("cxTxtDescr_Carg");
    d.cUltimoCampo = QStringLiteral("cxCmbStLei_Carg");
    d.cMenuAjuda = QStringLiteral("762");
    d.nCodigoAviso = 1030;
    d.tabelas = {panel::TEsocialTabelas::S1030};
    // Runs the CBO check when a record is loaded as well, since the description beside the code
    // isn't a column of the position and has to be looked up.
    d.regrasAoCarregar = {QStringLiteral("cxTxtNocbo_Carg")};
    return d;
}

forms::TTabelaCampos camposTela()
{
    // In the numbered lists the number before the dash equals the position, counted from 0. A new
    // entry belongs at the end, with the next number, to keep the two in step.
    const QStringList acumulo{QStringLiteral("0 - Não informado"), QStringLiteral("1 - Não acumulável"),
                              QStringLiteral("2 - Profissional de Saúde"), QStringLiteral("3 - Professor"),
                              QStringLiteral("4 - Técnico/Científico")};
    // Has no numbers, and its blank first entry lets the field stand without an answer.
    const QStringList exclusiva{QString(), QStringLiteral("Sim"), QStringLiteral("Não")};
    const QStringList especial{
        QStringLiteral("0 - Não informado"), QStringLiteral("1 - Não"),
        QStringLiteral("2 - Professor (Infantil, Fundamental e Médio)"),
        QStringLiteral("3 - Professor de Ensino Superior, Magistrado, Membro de Ministério Público, Membro do "
                       "Tributnal de Contas")};
    // Bound as ListaPosicao, unlike the other lists, so the order of the entries matters: "2 -
    // Extinção" is at position 2, and an entry put before it would shift the meaning of stored
    // values.
    const QStringList situacao{QStringLiteral("0 - Não informado"), QStringLiteral("1 - Criação"),
                               QStringLiteral("2 - Extinção"), QStringLiteral("3 - Reestruturação")};
    // clang-format off
    return {
        {.cNome = "cxTxtCodig_Carg", .cRotulo = "Código:", .cDica = "Código do Cargo", .cColuna = "CODIG_CARG",
         .tipo = TTipoCampo::Numerico, .cMascara = "####", .trava = TTrava::Nunca},
        {.cNome = "cxTxtDescr_Carg", .cRotulo = "Descrição :", .cDica = "Descrição do Cargo", .cColuna = "DESCR_CARG",
         .tipo = TTipoCampo::Texto, .nTamanho = 70, .trava = TTrava::Sempre},
        {.cNome = "cxTxtNocbo_Carg", .cRotulo = "CBO:", .cDica = "Código CBO", .cColuna = "NOCBO_CARG",
         .tipo = TTipoCampo::Codigo, .cMascara = "######", .cBotao = "cxButNocbo_Carg", .cMemo = "cxMmNocbo_Carg",
         .cConsultaCodigo = "TABFPCBO"},
        {.cNome = "cxCmbAcumu_Carg", .cRotulo = "Acúmulo Função:", .cDica = "Acúmulo Função", .cColuna = "ACUMU_CARG",
         .tipo = TTipoCampo::ListaCodigo, .itens = acumulo, .bAlteracaoEmLote = true},
        {.cNome = "cxCmbExclu_Carg", .cRotulo = "Dedicação Exclusiva:", .cDica = "Dedicação Exclusiva",
         .cColuna = "EXCLU_CARG", .tipo = TTipoCampo::ListaCodigo, .itens = exclusiva, .bAlteracaoEmLote = true},
        {.cNome = "cxCmbEspec_Carg", .cRotulo = "Tempo Especial:", .cDica = "Tempo Especial", .cColuna = "ESPEC_CARG",
         .tipo = TTipoCampo::ListaCodigo, .itens = especial, .bAlteracaoEmLote = true},
        {.cNome = "cxTxtNoLei_Carg", .cRotulo = "Número da Lei:", .cDica = "Número da Lei", .cColuna = "NOLEI_CARG",
         .tipo = TTipoCampo::Texto, .nTamanho = 12},
        {.cNome = "cxDatDtLei_Carg", .cRotulo = "Data da Lei:", .cDica = "Data da Lei", .cColuna = "DTLEI_CARG",
         .tipo = TTipoCampo::Data},
        {.cNome = "cxCmbStLei_Carg", .cRotulo = "Situação da Lei:", .cDica = "Situação da Lei", .cColuna = "STLEI_CARG",
         .tipo = TTipoCampo::ListaPosicao, .itens = situacao},
    };
    // clang-format on
}

forms::TTabelaRegras regrasTela()
{
    // The description is mandatory. The CBO rule ties the code to its lookup procedure, the result
    // column with the description and the memo that shows it; that memo must be the one named as
    // cMemo in camposTela. The law's date is checked only as a date, and neither its number nor
    // its status has a rule here.
    return {
        forms::fRegraObrigatorio(QStringLiteral("cxTxtDescr_Carg"), QStringLiteral("Campo descrição do cargo obrigatório !")),
        forms::fRegraCodigoUni({QStringLiteral("cxTxtNocbo_Carg"), QStringLiteral("SpFpCbo_Uni"), QStringLiteral("Descr_Cbo"),
                                QStringLiteral("cxMmNocbo_Carg"), QStringLiteral("CBO não cadastrado !"), true}),
        forms::fRegraData(QStringLiteral("cxDatDtLei_Carg"), QStringLiteral("Data da Lei Inválida !")),
    };
}

}  // namespace

// The tables are built anew for each screen, so two open screens share none of them.
TFrmTabCargosPublicos::TFrmTabCargosPublicos(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCargo(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
}

// The inherited template needs the concrete screen class as its argument, which the base class
// can't name by itself. A screen derived from this one would need its own override to pass its own
// type.
bool TFrmTabCargosPublicos::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    return fCorrigir<TFrmTabCargosPublicos>(nEvento, cCampo);
}
