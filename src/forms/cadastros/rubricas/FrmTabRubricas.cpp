/*
 * Maintains one pay item: the base screen is driven by three tables built here (definition, fields
 * and rules), and the overrides add what the tables do not cover. fValidarChave checks the typed
 * code, fObter reads the record, and fGravar writes it back through the same DAO class.
 * pRegistrarDados then passes a change to the control panel by way of FDadosPainelControle, which
 * it fills first. The pay item's kind and its routine are shown for information only and are not
 * in the field table.
 */
#include "forms/cadastros/rubricas/FrmTabRubricas.h"

#include "foundation/LoginContext.h"
#include "foundation/cadastro/CodigosCadastro.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/lookup/FrmListValores.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/TableEventDAOs.h"
#include "platform/Currency.h"
#include "platform/db/Query.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>

using forms::pDefinirTextoCampo;
using forms::TTelaCadastro;
using forms::TTipoCampo;
using forms::TTrava;

namespace {

const QString CampoCodigo = QStringLiteral("cxTxtCodig_Even");
const QString CampoNatureza = QStringLiteral("cxTxtNatur_Even");

// The incidence lists open with the "not informed" item, stored as -1.
QStringList incidencias(int nTipo)
{
    // The extra item goes first, so the entries of fIncidenciasTelaRubrica start at position 1 of
    // the list, not 0.
    return QStringList{QStringLiteral("     - Não informado")} + fIncidenciasTelaRubrica(nTipo);
}

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabRubricas");
    d.cTitulo = QStringLiteral("Cadastro de Eventos ( Proventos e Descontos )");
    d.cChave = CampoCodigo;
    d.nLarguraChave = 3;
    d.cProcedureChave = QStringLiteral("SpFpEven_Uni");
    d.cMsgChaveZero = QStringLiteral("Informar evento !");
    d.cMsgChaveInexistente = QStringLiteral("Evento não cadastrado !");
    d.cConsulta = QStringLiteral("TABFPEVEN");
    d.nOpcaoConsulta = 1;
    d.cCampoAposConsulta = QStringLiteral("cxTxtDescr_Even");
    d.cUltimoCampo = QStringLiteral("cxMmObser_Even");
    d.cMenuAjuda = QStringLiteral("760");
    d.nCodigoAviso = 1010;
    d.tabelas = {panel::TEsocialTabelas::S1010};
    // The description beside the nature is written by that field's rule, not read from a column,
    // so the rule is listed here to run when a record is loaded too.
    d.regrasAoCarregar = {CampoNatureza};
    return d;
}

forms::TTabelaCampos camposTela()
{
    const QStringList simNao{QStringLiteral("0 - Não informado"), QStringLiteral("1 - Sim"), QStringLiteral("2 - Não")};
    // The hint is the label without its last two characters: "Incidência INSS :" gives "Incidência
    // INSS". A label passed here must therefore end in a space and a colon, or the hint loses
    // letters.
    const auto incidencia = [](const char* nome, const char* rotulo, const char* coluna, int nTipo) {
        return forms::TCampoCadastro{.cNome = nome, .cRotulo = rotulo, .cDica = QString::fromUtf8(rotulo).chopped(2),
                                     .cColuna = coluna, .tipo = TTipoCampo::ListaCodigo, .itens = incidencias(nTipo),
                                     .nCodigo = 2, .bAlteracaoEmLote = true};
    };
    const auto flag = [simNao](const char* nome, const char* rotulo, const char* coluna) {
        return forms::TCampoCadastro{.cNome = nome, .cRotulo = rotulo, .cDica = QString::fromUtf8(rotulo).chopped(2),
                                     .cColuna = coluna, .tipo = TTipoCampo::ListaCodigo, .itens = simNao};
    };
    // clang-format off
    return {
        {.cNome = CampoCodigo, .cRotulo = "Código:", .cDica = "Código do Evento", .cColuna = "CODIG_EVEN",
         .tipo = TTipoCampo::Numerico, .cMascara = "###", .trava = TTrava::Nunca},
        {.cNome = "cxTxtDescr_Even", .cRotulo = "Descrição:", .cDica = "Descrição do Evento", .cColuna = "DESCR_EVEN",
         .tipo = TTipoCampo::Texto, .nTamanho = 40, .trava = TTrava::Sempre},
        {.cNome = "cxTxtPerce_Even", .cRotulo = "Porcentagem :", .cDica = "Porcentagem", .cColuna = "PERCE_EVEN",
         .tipo = TTipoCampo::Decimal, .nTamanho = 9, .trava = TTrava::Sempre, .nCasas = 4},
        {.cNome = CampoNatureza, .cRotulo = "Natureza :", .cDica = "Natureza da Rubrica", .cColuna = "NATUR_EVEN",
         .tipo = TTipoCampo::Codigo, .cMascara = "####", .cBotao = "cxButNatur_Even", .cMemo = "cxMmNatur_Even",
         .cConsultaCodigo = "TABFPTABE_03", .nVazio = 0,
         .preenchido = [](const TTelaCadastro& tela) { return fSomenteNumeros(tela.fTexto(CampoNatureza)).toInt() > 0; }},
        incidencia("cxCmbIinss_Even", "Incidência INSS :", "IINSS_EVEN", 1),
        incidencia("cxCmbIirrf_Even", "Incidência IRRF :", "IIRRF_EVEN", 2),
        incidencia("cxCmbIfgts_Even", "Incidência FGTS :", "IFGTS_EVEN", 3),
        incidencia("cxCmbIsind_Even", "Incidência Contr.Sindical :", "ISIND_EVEN", 4),
        flag("cxCmbIndsr_Even", "Incidência DSR :", "INDSR_EVEN"),
        flag("cxCmbIferi_Even", "Incidência Férias :", "IFERI_EVEN"),
        flag("cxCmbI13sl_Even", "Incidência 13º Salário :", "I13SL_EVEN"),
        flag("cxCmbIresc_Even", "Incidência Rescisão :", "IRESC_EVEN"),
        {.cNome = "cxMmObser_Even", .cRotulo = "Observações :", .cDica = "Observações", .cColuna = "OBSER_EVEN",
         .tipo = TTipoCampo::Texto, .nTamanho = 255, .trava = TTrava::Sempre},
    };
    // clang-format on
}

// Each rule returns true to accept its field; to refuse, it returns the result of fFalhar, which
// takes the field and the message to show.
forms::TTabelaRegras regrasTela()
{
    using forms::TEscopo;
    return {
        forms::fRegraObrigatorio(QStringLiteral("cxTxtDescr_Even"), QStringLiteral("Descrição do evento obrigatório !")),
        {QStringLiteral("cxTxtPerce_Even"), TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString campo = QStringLiteral("cxTxtPerce_Even");
             const QString texto = fDecimalSQL(tela.fTexto(campo));
             bool ok = true;
             // Empty text counts as zero and passes. Text that cannot be converted leaves ok false
             // and gets the same message as a value over the limit; 1000 itself passes and 1001
             // does not.
             const ::Currency valor = texto.isEmpty() ? ::Currency() : ::Currency::fromString(texto, &ok);
             return (ok && valor <= ::Currency::fromInt(1000)) ||
                    tela.fFalhar(campo, QStringLiteral("O Percentual não pode ser maior que 1000 !"));
         }},
        // The nature of eSocial table 03, looked up with the table and the code bound as parameters.
        {CampoNatureza, TEscopo::SenderOuTodas,
         [](TTelaCadastro& tela) {
             const QString natureza = fFormatarNumero(fSomenteNumeros(tela.fTexto(CampoNatureza)), 4);
             // The formatted code goes back into the control before the lookup, so the user sees
             // the same text that is searched for.
             pDefinirTextoCampo(tela.controle(CampoNatureza), natureza);
             auto* memo = tela.findChild<QPlainTextEdit*>(QStringLiteral("cxMmNatur_Even"));
             // Cleared ahead of the checks, so that an empty or unknown code does not keep the
             // description of the nature entered before it.
             memo->clear();
             // The nature is optional: empty or zero passes without a lookup, in line with
             // preenchido, which counts the field as filled only above zero.
             if (natureza.toInt() <= 0)
                 return true;
             if (!fAbrirProcedure(QStringLiteral("SpEsTabe_Uni"), {QStringLiteral("03"), natureza}))
                 return tela.fFalhar(CampoNatureza, QStringLiteral("Natureza da Rubrica não cadastrada !"));
             memo->setPlainText(u' ' + Dm->IdsKorven.field(QStringLiteral("Descr_Tabe")).asString().trimmed());
             return true;
         }},
    };
}

}  // namespace

TFrmTabRubricas::TFrmTabRubricas(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao)
{
    // Both pointers are set only here, after the base constructor has finished, so nothing may use
    // them earlier. The widgets are children of the screen and Qt deletes them with it; the
    // pointers own nothing.
    cxLblTipEvent = new QLabel(this);
    cxLblTipEvent->setObjectName(QStringLiteral("cxLblTipEvent"));
    cxMmRotin_Even = new QPlainTextEdit(this);
    cxMmRotin_Even->setObjectName(QStringLiteral("cxMmRotin_Even"));
    cxMmRotin_Even->setEnabled(false);
    cxMmRotin_Even->setMaximumHeight(32);
    // The pay item's kind above the header's fields, its routine below them.
    corpo()->insertWidget(0, cxLblTipEvent);
    auto* rotina = new QHBoxLayout;
    rotina->addWidget(new QLabel(QStringLiteral("Rotina :"), this));
    rotina->addWidget(cxMmRotin_Even, 1);
    // Position 2 counts the kind label already inserted at 0, which moved the header to 1.
    // Inserting the routine before the label would need another index.
    corpo()->insertLayout(2, rotina);
}

bool TFrmTabRubricas::fCorrigirCampo(int nEvento, const QString& cCampo)
{
    return fCorrigir<TFrmTabRubricas>(nEvento, cCampo);
}

void TFrmTabRubricas::pLimparCampos()
{
    // The base knows only the fields of the table. The kind and the routine are cleared here, or
    // those of the previous pay item would stay on an empty screen.
    TTelaCadastro::pLimparCampos();
    cxLblTipEvent->clear();
    cxMmRotin_Even->clear();
}

bool TFrmTabRubricas::fValidarChave()
{
    const QString codigo = fFormatarNumero(fSomenteNumeros(fTexto(CampoCodigo)), 3);
    pDefinirTextoCampo(controle(CampoCodigo), codigo);
    // The upper limit is tested before the base check, so 800 is refused with its own message,
    // while 799 goes on to that check.
    if (codigo.toInt() >= 800)
        return fFalhar(CampoCodigo, QStringLiteral("Evento máximo 799 !"));
    if (!TTelaCadastro::fValidarChave())
        return false;
    // The kind comes from the code alone: 499 shows Provento and 500 shows Desconto. It is set
    // only once the base check has accepted the key, so a refused code does not change it.
    cxLblTipEvent->setText(fCodigo() >= 500 ? QStringLiteral("Desconto") : QStringLiteral("Provento"));
    return true;
}

std::unique_ptr<TRecord> TFrmTabRubricas::fObter(int nCodigo)
{
    std::unique_ptr<TTabFpEven> rubrica = T1010DAO().Obter(nCodigo);
    const QString rotina = rubrica->ROTIN_EVEN;
    // When the search finds no description, value_or supplies an empty text and the box shows just
    // the routine code and its hyphen.
    const std::optional<QString> descricao = TFrmListValores::Pesquisa(QStringLiteral("ROTIN_EVEN"), rotina + u'-');
    cxMmRotin_Even->setPlainText(rotina + u'-' + descricao.value_or(QString()).trimmed());
    return rubrica;
}

bool TFrmTabRubricas::fGravar(const TRecord& registro)
{
    // The cast is unchecked. It holds because fObter and fNovoRegistro both create a TTabFpEven; a
    // change of record type in one must be made in all three methods.
    return T1010DAO().Gravar(static_cast<const TTabFpEven&>(registro));
}

std::unique_ptr<TRecord> TFrmTabRubricas::fNovoRegistro() const
{
    return std::make_unique<TTabFpEven>();
}

void TFrmTabRubricas::pPreencherDadosRegistro()
{
    FDadosPainelControle.Esocial.S1010.Codig_Even = fCodigo();
}

void TFrmTabRubricas::pRegistrarDados()
{
    auto& e = FDadosPainelControle.Esocial;
    // The code and company go into the shared record before the panel calls below, because both
    // calls receive that record as their data.
    e.S1010.Codig_Even = fCodigo();
    e.S1010.Empre_1010 = IntEmpresaAtual;
    // Pay items are shared: the login company itself, not its head office.
    pChavesAlteracao(IntEmpresaAtual, 0, fCodigo());
    FPainelControle->pPreencherLista(panel::TEsocialTabelas::S1010, FDadosPainelControle);
    // The operation is opAlterar in every case; this method does not tell a new pay item from a
    // changed one.
    FPainelControle->fRegistrarDados(panel::TEsocialTabelas::S1010, FDadosPainelControle, panel::TPcOperacao::opAlterar);
}
