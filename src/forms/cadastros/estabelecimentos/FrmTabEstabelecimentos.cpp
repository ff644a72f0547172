/*
 * Describes the work place screen as three tables (definition, fields and rules) and hands them to
 * TTelaCadastro, which this class completes with what is particular to work places. Records are
 * read and saved through T1005DAO under the code on screen and the company in IntEmpresaAtual. The
 * choice in cxCmbIntap_Loca drives the entity fields through pAjustarCampos. To register an
 * alteration, the S1005 part of FDadosPainelControle is filled first and then passed to the
 * control panel.
 */
#include "forms/cadastros/estabelecimentos/FrmTabEstabelecimentos.h"

#include "forms/comum/AvisosCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/routines/NumberRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/TableEventDAOs.h"

#include <QAbstractButton>
#include <QComboBox>

using forms::pDefinirTextoCampo;
using forms::TTelaCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace {

const QString MascaraCnpj = QStringLiteral("##.###.###/####-##");

// The control names given here have to match the cNome values in camposTela; they are plain
// strings, so the compiler does not notice a mismatch. The key width of 4 goes with the "####"
// mask of cxTxtCodig_Loca.
forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabEstabelecimentos");
    d.cTitulo = QStringLiteral("Locais");
    d.cChave = QStringLiteral("cxTxtCodig_Loca");
    d.nLarguraChave = 4;
    d.cProcedureChave = QStringLiteral("SpFpLoca_Uni");
    d.bChaveComEmpresa = true;
    d.cMsgChaveZero = QStringLiteral("Informar código do local !");
    d.cMsgChaveInexistente = QStringLiteral("Local não cadastrado !");
    d.bEsvaziarChaveInexistente = true;
    d.cConsulta = QStringLiteral("TABFPLOCA");
    d.nOpcaoConsulta = 2;
    d.cCampoAposConsulta = QStringLiteral("cxCmbS1005_Loca");
    d.cUltimoCampo = QStringLiteral("cxTxtProdf_Loca");
    d.cMenuAjuda = QStringLiteral("761");
    // pMostrarAvisos reads this number back through definicao().
    d.nCodigoAviso = 1005;
    d.tabelas = {panel::TEsocialTabelas::S1000, panel::TEsocialTabelas::S1005};
    return d;
}

// ListaPosicao stores the position itself ("Não" is 0, "Sim" is 1), ListaCodigo the code at the
// start of the item, and ListaValor the entry of codigos at the same position. In cxCmbIntap_Loca
// the added blank makes three items for the three codes "", "N" and "S"; any other stored value
// selects position 2. Adding or moving an item there means changing codigos too.
forms::TTabelaCampos camposTela()
{
    // Shared start of the apprentice and PCD lists, which then differ: code 2 has another meaning
    // in each. Codes are not positions: with the blank in front, "9 - Obrigado" is stored as 9 but
    // sits at position 4.
    const QStringList dispensa{"0 - Dispensado de acordo com a lei",
                               "1 - Dispensado, mesmo que parcialmente, em virtude de processo judicial"};
    // clang-format off
    return {
        {.cNome = "cxTxtCodig_Loca", .cRotulo = "Código:", .cDica = "Código do Local", .cColuna = "CODIG_LOCA",
         .tipo = TTipoCampo::Numerico, .cMascara = "####", .trava = TTrava::Nunca},
        {.cNome = "cxCmbS1005_Loca", .cRotulo = "Gerar S-1005:", .cDica = "Gerar S-1005", .cColuna = "S1005_LOCA",
         .tipo = TTipoCampo::ListaPosicao, .itens = {"Não", "Sim"}},
        {.cNome = "cxTxtNoCgc_Loca", .cRotulo = "CNPJ:", .cDica = "CNPJ", .cColuna = "NOCGC_LOCA",
         .tipo = TTipoCampo::Numerico, .cMascara = MascaraCnpj, .trava = TTrava::Nunca},
        {.cNome = "cxTxtNoCno_Loca", .cRotulo = "CNO:", .cDica = "CNO", .cColuna = "NOCNO_LOCA",
         .tipo = TTipoCampo::Numerico, .cMascara = "####################", .trava = TTrava::Nunca},
        {.cNome = "cxTxtCaepf_Loca", .cRotulo = "CAEPF:", .cDica = "CAEPF", .cColuna = "CAEPF_LOCA",
         .tipo = TTipoCampo::Numerico, .cMascara = "###.###.### #### ##", .trava = TTrava::Nunca},
        {.cNome = "cxCmbTpCae_Loca", .cRotulo = "Tipo CAEPF:", .cDica = "Tipo CAEPF", .cColuna = "TPCAE_LOCA",
         .tipo = TTipoCampo::ListaCodigo,
         .itens = forms::fItensComBranco({"0 - Não Informado", "1 - Contribuinte Individual", "2 - Produtor Rural", "3 - Segurado Especial"}),
         .trava = TTrava::Nunca, .bAlteracaoEmLote = true},
        {.cNome = "cxCmbRegpt_Loca", .cRotulo = "Registro do Ponto:", .cDica = "Registro do Ponto", .cColuna = "REGPT_LOCA",
         .tipo = TTipoCampo::ListaCodigo,
         .itens = forms::fItensComBranco({"0 - Não utiliza", "1 - Manual", "2 - Mecânico", "3 - Eletrônico (portaria MTE 1.510/2009)",
                             "4 - Não eletrônico alternativo (art. 1° da Portaria MTE 373/2011)",
                             "5 - Eletrônico alternativo ( art. 2° da Portaria MTE 373/2011)", "6 - Eletrônico - outros"}),
         .bAlteracaoEmLote = true},
        {.cNome = "cxCmbConap_Loca", .cRotulo = "Contratação de Aprendiz:", .cDica = "Contratação de Aprendiz",
         .cColuna = "CONAP_LOCA", .tipo = TTipoCampo::ListaCodigo,
         .itens = QStringList{QString()} + dispensa + QStringList{"2 - Obrigado"}, .bAlteracaoEmLote = true},
        {.cNome = "cxTxtProap_Loca", .cRotulo = "Processo Judicial:", .cDica = "Processo Judicial do Aprendiz",
         .cColuna = "PROAP_LOCA", .tipo = TTipoCampo::Texto, .nTamanho = 21, .cBotao = "cxButProap_Loca",
         .bMaiusculas = true},
        {.cNome = "cxCmbIntap_Loca", .cRotulo = "Por intermédio de:", .cDica = "Contratação por intermédio de",
         .cColuna = "INTAP_LOCA", .tipo = TTipoCampo::ListaValor,
         .itens = forms::fItensComBranco({"Não utiliza ou não contrata aprendiz", "Entidade Educativa ou Entidade de Prática Desportiva"}),
         .codigos = {"", "N", "S"}, .nPadrao = 2},
        {.cNome = "cxTxtEnted_Loca", .cRotulo = "CNPJ das Entidades:", .cDica = "CNPJ das Entidades", .cColuna = "ENTED_LOCA",
         .tipo = TTipoCampo::ListaCnpj, .trava = TTrava::Nunca, .cLista = "cxLstEnted_Loca"},
        {.cNome = "cxCmbPatro_Loca", .cRotulo = "Contratação Patricional:", .cDica = "Contratação Patronal",
         .cColuna = "PATRO_LOCA", .tipo = TTipoCampo::ListaCodigo,
         .itens = forms::fItensComBranco({"1 - Contribuição Patronal Substituída", "2 - Contribuição Patronal Não Substituída"})},
        {.cNome = "cxCmbCondf_Loca", .cRotulo = "Contratação de PCD:", .cDica = "Contratação de PCD", .cColuna = "CONDF_LOCA",
         .tipo = TTipoCampo::ListaCodigo,
         .itens = QStringList{QString()} + dispensa +
                  QStringList{"2 - Com exigibilidade suspensa, mesmo que parcialmente em virtude de termo firmado com o MTE",
                              "9 - Obrigado"},
         .bAlteracaoEmLote = true},
        {.cNome = "cxTxtProdf_Loca", .cRotulo = "Processo Judicial:", .cDica = "Processo Judicial de PCD",
         .cColuna = "PRODF_LOCA", .tipo = TTipoCampo::Texto, .nTamanho = 21, .cBotao = "cxButProdf_Loca",
         .bMaiusculas = true},
    };
    // clang-format on
}

// The rules name their controls by string, so a field renamed in camposTela must be renamed here
// too.
forms::TTabelaRegras regrasTela()
{
    // Reads IntEmpresaAtual when a rule calls it, not when the table is built, so the rule gets
    // the company current at that moment.
    const auto empresaLogada = [](const TTelaCadastro&) { return IntEmpresaAtual; };
    return {
        forms::fRegraCnpjCompleto(QStringLiteral("cxTxtNoCgc_Loca"), QStringLiteral("CNPJ Inválido !")),
        forms::fRegraAparar(QStringLiteral("cxTxtNoCno_Loca")),
        forms::fRegraProcesso(QStringLiteral("cxTxtProap_Loca"), empresaLogada),
        forms::fRegraEntidade(QStringLiteral("cxTxtEnted_Loca"), QStringLiteral("cxLstEnted_Loca"),
                              QStringLiteral("cxCmbIntap_Loca")),
        forms::fRegraProcesso(QStringLiteral("cxTxtProdf_Loca"), empresaLogada),
    };
}

}  // namespace

// The base constructor must have built the controls of camposTela before this body runs, because
// the findChild results below are used without a test.
TFrmTabEstabelecimentos::TFrmTabEstabelecimentos(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    // Set once for the life of the screen; pPreencherDadosRegistro fills the fields that change
    // with the record and leaves this one alone.
    FDadosPainelControle.Esocial.S1005.Tela = panel::TTelasSistemaFolha::tlLocaisDeTrabalho;
    // This signal also fires when code changes the position, so loading or clearing a record
    // adjusts the entity fields as well as a choice by the user.
    connect(findChild<QComboBox*>(QStringLiteral("cxCmbIntap_Loca")), &QComboBox::currentIndexChanged, this,
            [this] { pAjustarCampos(); });
    // The field and button pairs repeat the cBotao values of camposTela and must stay in step with
    // them.
    for (const QString& campo : {QStringLiteral("cxTxtProap_Loca"), QStringLiteral("cxTxtProdf_Loca")}) {
        const QString botao = campo == QStringLiteral("cxTxtProap_Loca") ? QStringLiteral("cxButProap_Loca")
                                                                         : QStringLiteral("cxButProdf_Loca");
        // campo is captured by value because the loop variable is gone when the click comes. For
        // the key "12;345" the section taken is "345". Without a chosen key the text stays as it
        // was; the focus returns to the field either way.
        connect(findChild<QAbstractButton*>(botao), &QAbstractButton::clicked, this, [this, campo] {
            // The key is "company;number": the number goes in, unchecked.
            if (const auto chave = fConsultar(QStringLiteral("TABFPPROC"), 2, IntEmpresaAtual))
                pDefinirTextoCampo(controle(campo), chave->section(u';', 1, 1));
            controle(campo)->setFocus();
        });
    }
    // Sets the starting state, as no change of the combo may have been signalled yet. It has to be
    // called here: a virtual call made inside the base constructor would not reach this class's
    // override.
    pAjustarCampos();
}

bool TFrmTabEstabelecimentos::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    return fCorrigir<TFrmTabEstabelecimentos>(nEvento, cCampo);
}

std::unique_ptr<TRecord> TFrmTabEstabelecimentos::fObter(int nCodigo)
{
    return T1005DAO().ObterLocal(nCodigo, IntEmpresaAtual);
}

// The cast is not checked at run time, so the record must really be a TTabFpLoca, as the one made
// by fNovoRegistro is.
bool TFrmTabEstabelecimentos::fGravar(const TRecord& registro)
{
    return T1005DAO().GravarLocal(static_cast<const TTabFpLoca&>(registro));
}

std::unique_ptr<TRecord> TFrmTabEstabelecimentos::fNovoRegistro() const
{
    auto local = std::make_unique<TTabFpLoca>();
    // No field of camposTela carries this column, so the company has to be put in here for a new
    // record.
    local->EMPRE_LOCA = IntEmpresaAtual;
    return local;
}

void TFrmTabEstabelecimentos::pAjustarCampos()
{
    forms::pHabilitarEntidades(*this, QStringLiteral("cxCmbIntap_Loca"), QStringLiteral("cxTxtEnted_Loca"),
                               QStringLiteral("cxLstEnted_Loca"));
}

void TFrmTabEstabelecimentos::pPreencherDadosRegistro()
{
    auto& s1005 = FDadosPainelControle.Esocial.S1005;
    s1005.Empre_Loca = IntEmpresaAtual;
    // The head office comes from the control panel and can differ from the login company, which is
    // why Empre_Loca and Matriz are kept apart.
    s1005.Matriz = FPainelControle->RetornaMatriz(IntEmpresaAtual);
    s1005.Codig_Loca = fCodigo();
}

// Position 1 of cxCmbS1005_Loca is "Sim"; with "Não" or no item selected nothing is registered.
void TFrmTabEstabelecimentos::pRegistrarDados()
{
    // Only a work place reported as an establishment registers its alteration.
    if (findChild<QComboBox*>(QStringLiteral("cxCmbS1005_Loca"))->currentIndex() != 1)
        return;
    // Must come first: the next two calls use the Matriz and the S1005 data it fills in.
    pPreencherDadosRegistro();
    pChavesAlteracao(FDadosPainelControle.Esocial.S1005.Matriz, IntEmpresaAtual, fCodigo());
    FPainelControle->fRegistrarDados(panel::TEsocialTabelas::S1005, FDadosPainelControle, panel::TPcOperacao::opAlterar);
}

void TFrmTabEstabelecimentos::pMostrarAvisos()
{
    fMostrarAvisosCamposeSocial(definicao().nCodigoAviso, fCodigo(), IntEmpresaAtual, 0);
}
