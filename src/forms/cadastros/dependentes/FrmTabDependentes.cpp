/*
 * Edits one dependant of one employee through a key of two steps. fValidarChave() checks the
 * employee, fills the list and sets nFuncAtual; fValidarItem() then sets nItemAtual and loads the
 * record, which fObter() reads. Loading, saving and the notices all use nItemAtual, so it must be
 * set before any of them. In correction mode fCorrigirCampo() presets the target and
 * fValidarChave() goes through both steps at once. pLimparCampos() takes the screen back to the
 * first step.
 */
#include "forms/cadastros/dependentes/FrmTabDependentes.h"

#include "forms/cadastros/funcionario/RegistroFuncionario.h"
#include "forms/comum/AvisosCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/dao/T2100DAO.h"
#include "platform/db/Query.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

using forms::TCampoCadastro;
using forms::TTipoCampo;

namespace {

const QString Funcionario = QStringLiteral("cxTxtFunci_Depe");
const QString Item = QStringLiteral("cxCmbItemd_Depe");

// The field and rule callbacks receive the base type. The cast holds because these tables are
// passed only to this class's constructor.
TFrmTabDependentes& dependentes(forms::TTelaCadastro& tela)
{
    return static_cast<TFrmTabDependentes&>(tela);
}

forms::TDefinicaoTela definicaoTela()
{
    forms::TDefinicaoTela d;
    d.cClasse = QStringLiteral("TFrmTabDependentes");
    d.cTitulo = QStringLiteral("Dependentes");
    d.cChave = Funcionario;
    d.chavesAdicionais = {Item};
    d.nLarguraChave = 6;
    d.cCampoAposConsulta = Item;
    d.cUltimoCampo = QStringLiteral("cxCmbTesoc_Depe");
    d.cMenuAjuda = QStringLiteral("765");
    d.nCodigoAviso = 2201;
    // The tables are the employee's, in line with pPreencherDadosRegistro() and pRegistrarDados(),
    // which also work on the employee and not on the dependant.
    d.tabelas = funcionario::fTabelasFuncionario();
    return d;
}

// The dependant's lists have no blank item: no choice is stored as 0 and
// counts as empty for the correction-mode lock.
TCampoCadastro lista(TCampoCadastro campo)
{
    // The copy is taken before the save hook is set, so the lambda hands fSalvarCampo() a plain
    // field that does not lead back to this hook.
    const TCampoCadastro semGancho = campo;
    campo.salvar = [semGancho](const forms::TTelaCadastro& tela, TRecord& registro) {
        const QWidget* c = tela.controle(semGancho.cNome);
        // A combo without a choice has index -1 and is written as "0". Index 0 is already a real
        // choice and takes the ordinary save.
        return static_cast<const QComboBox*>(c)->currentIndex() < 0
                   ? registro.setValue(semGancho.cColuna, QStringLiteral("0"))
                   : forms::fSalvarCampo(semGancho, c, registro);
    };
    // The name is captured by value because campo no longer exists when the lambda runs.
    campo.preenchido = [nome = campo.cNome](const forms::TTelaCadastro& tela) {
        return static_cast<const QComboBox*>(tela.controle(nome))->currentIndex() >= 0;
    };
    return campo;
}

forms::TTabelaCampos camposTela()
{
    // clang-format off
    return {
        {.cNome = Funcionario, .cRotulo = "Funcionário:", .cDica = "Código do Funcionário", .cColuna = "FUNCI_DEPE",
         .tipo = TTipoCampo::Codigo, .cMascara = "######", .cBotao = "cxButFunci_Depe", .cMemo = "cxMmFunci_Depe"},
        // The employee's dependants, listed when the employee is chosen; the
        // chosen item is the record's, kept by the screen.
        {.cNome = Item, .cRotulo = "Dependente:", .cDica = "Dependente", .cColuna = "ITEMD_DEPE",
         .tipo = TTipoCampo::ListaCodigo, .cProximo = "cxDatDtnas_Depe",
         .carregar = [](forms::TTelaCadastro&, const TRecord&) {},
         .salvar = [](const forms::TTelaCadastro& tela, TRecord& registro) {
             // The number comes from nItemAtual, not from the text of the list. The load hook
             // above is empty for the same reason: the item is already chosen when the record is
             // read.
             return registro.setValue(QStringLiteral("ITEMD_DEPE"),
                                      static_cast<const TFrmTabDependentes&>(tela).nItemAtual);
         }},
        {.cNome = "cxDatDtnas_Depe", .cRotulo = "Data Nasc. :", .cDica = "Data de Nascimento", .cColuna = "DTNAS_DEPE",
         .tipo = TTipoCampo::Data},
        {.cNome = "cxTxtNocpf_Depe", .cRotulo = "CPF :", .cDica = "CPF do Dependente", .cColuna = "NOCPF_DEPE",
         .tipo = TTipoCampo::Numerico, .cMascara = "###.###.###/##"},
        lista({.cNome = "cxCmbTipod_Depe", .cRotulo = "Situação:", .cDica = "Situação do Dependente", .cColuna = "TIPOD_DEPE",
         .tipo = TTipoCampo::ListaValor,
         .itens = forms::fItensLista({"Normal", "Invalidez Permanente", "Cursando Nível Sup.", "Não Dependente IRRF", "Doença Crônica"}),
         .codigos = {"1", "2", "3", "4", "5"}, .nPadrao = -1, .bLimparSemItem = true}),
        lista({.cNome = "cxCmbTesoc_Depe", .cRotulo = "Tipo:", .cDica = "Tipo de Dependente", .cColuna = "TESOC_DEPE",
         .tipo = TTipoCampo::ListaValor,
         .itens = forms::fItensLista(
             {"01 - Cônjuge;", "02 - Companheiro(a) com o(a) qual tenha filho ou viva há mais de 5 (cinco) anos;",
              "03 - Filho(a) ou enteado(a) até 21 (vinte e um) anos;",
              "04 - Filho(a) ou enteado(a) universitário(a) ou cursando escola técnica de 2º grau, até 24 (vinte e "
              "quatro) anos;",
              "05 - Filho(a) ou enteado(a) em qualquer idade, quando incapacitado física e/ou mentalmente para o "
              "trabalho;",
              "06 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial, até 21 "
              "(vinte e um) anos;",
              "07 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, com idade até 24 anos, se ainda estiver "
              "cursando estabelecimento de nível superior ou escola técnica de 2º grau, desde que tenha detido sua "
              "guarda judicial até os 21 anos;",
              "08 - Irmão(ã), neto(a) ou bisneto(a) sem arrimo dos pais, do(a) qual detenha a guarda judicial, em "
              "qualquer idade, quando incapacitado física e/ou mentalmente para o trabalho;",
              "09 - Pais, avós e bisavós;",
              "10 - Menor pobre, até 21 (vinte e um) anos, que crie e eduque e do qual detenha a guarda judicial;",
              "11 - A pessoa absolutamente incapaz, da qual seja tutor ou curador;",
              "12 - Ex-cônjuge que Receba Pensão de Alimentos."}),
         .codigos = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}, .nPadrao = -1,
         .bLimparSemItem = true}),
    };
    // clang-format on
}

forms::TTabelaRegras regrasTela()
{
    // fValidarItem() loads the record, so its rule is limited to ApenasSender. Run as part of a
    // check of the whole screen, it would read the stored values over the user's changes.
    return {
        {Item, forms::TEscopo::ApenasSender, [](forms::TTelaCadastro& tela) { return dependentes(tela).fValidarItem(); }},
        forms::fRegraCpf(QStringLiteral("cxTxtNocpf_Depe"), QStringLiteral("C.P.F não é válido !")),
    };
}

}  // namespace

// The base constructor has to come first, since it builds the controls that findChild() then looks
// up by object name. The body uses the pointers without a null test.
TFrmTabDependentes::TFrmTabDependentes(QWidget* AOwner, TCriacao eCriacao)
    : TTelaCadastro(AOwner, definicaoTela(), camposTela(), regrasTela(), eCriacao),
      cxTxtFunci_Depe(findChild<QLineEdit*>(Funcionario)),
      cxMmFunci_Depe(findChild<QPlainTextEdit*>(QStringLiteral("cxMmFunci_Depe"))),
      cxCmbItemd_Depe(findChild<QComboBox*>(Item))
{
    cxMmFunci_Depe->setMaximumHeight(32);
    connect(findChild<QToolButton*>(QStringLiteral("cxButFunci_Depe")), &QToolButton::clicked, this,
            &TFrmTabDependentes::pConsultarFuncionario);
    // A call made inside the base constructor would not reach this class's override, so the list,
    // nFuncAtual and the enabled states get their starting values here.
    pLimparCampos();
}

bool TFrmTabDependentes::fCorrigirCampo(int nEvento, int nItem, const QString& cCampo)
{
    // Owned here: closing must not free it before the answer is read.
    auto tela = std::make_unique<TFrmTabDependentes>(nullptr, TCriacao::Modal);
    tela->setAttribute(Qt::WA_DeleteOnClose, false);
    // The targets are set before exec(), because fValidarChave() reads them as soon as the
    // employee is validated.
    tela->nEventoCorrigir = nEvento;
    tela->nItemCorrigir = nItem;
    tela->cCampoCorrigir = cCampo;
    tela->bAnalisar = false;
    tela->exec();
    return tela->bAnalisar;
}

void TFrmTabDependentes::pLimparCampos()
{
    // nFuncAtual has to be 0 before pAjustarCampos() runs, since that value is what reopens the
    // employee step.
    TTelaCadastro::pLimparCampos();
    cxCmbItemd_Depe->clear();
    nFuncAtual = 0;
    pAjustarCampos();
}

void TFrmTabDependentes::pAjustarCampos()
{
    // Between the employee and the dependant: only the list and "Cancelar".
    if (emEdicao())
        return;
    // nFuncAtual tells the two steps apart. At 0 the employee, its button and the search are open;
    // otherwise they close and the list and "Cancelar" open, so another employee cannot be typed
    // while this one's dependants are listed.
    const bool escolhido = nFuncAtual != 0;
    cxTxtFunci_Depe->setEnabled(!escolhido);
    findChild<QToolButton*>(QStringLiteral("cxButFunci_Depe"))->setEnabled(!escolhido);
    cxCmbItemd_Depe->setEnabled(escolhido);
    dxBarConsultar->setEnabled(!escolhido);
    dxBarLbCancelar->setEnabled(escolhido);
}

void TFrmTabDependentes::pCarregarItens()
{
    cxCmbItemd_Depe->clear();
    // Qt selects the first item added to an empty combo. The blank one keeps the first dependant
    // from counting as chosen, because fValidarItem() refuses it.
    cxCmbItemd_Depe->addItem(QString());
    db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                QStringLiteral("Select Itemd_Depe, Nomed_Depe From TabFpDepe Where Empre_Depe = :Empresa And "
                               "Funci_Depe = :Funci Order By Itemd_Depe"));
    q.param(QStringLiteral("Empresa")).setInteger(IntEmpresaAtual);
    q.param(QStringLiteral("Funci")).setInteger(fCodigo());
    q.open();
    // The two-digit prefix is read back later: item 3 is listed as "03 - name", and fValidarItem()
    // takes the first two characters to get 3. The search in correction mode relies on the same
    // format, so the three places change together.
    for (; !q.eof(); q.next())
        cxCmbItemd_Depe->addItem(fFormatarNumero(q.field(0).asInteger(), 2) + QStringLiteral(" - ") +
                                 q.field(1).asString().trimmed());
}

bool TFrmTabDependentes::fValidarChave()
{
    // Mask characters are dropped and the code is written back with six digits, so 123 becomes
    // 000123. A blank field gives 0 and is refused below.
    const int codigo = fSomenteNumeros(cxTxtFunci_Depe->text()).toInt();
    cxTxtFunci_Depe->setText(fFormatarNumero(codigo, 6));
    if (codigo == 0)
        return fFalhar(Funcionario, QStringLiteral("Código do funcionário obrigatório !"));
    if (!fAbrirProcedure(QStringLiteral("SpFpFunc_Uni"), {IntEmpresaAtual, codigo}))
        return fFalhar(Funcionario, QStringLiteral("Funcionário não cadastrado!"));
    // The name is read from the row that SpFpFunc_Uni left in the shared data set, so it is taken
    // before anything else can open that set again.
    cxMmFunci_Depe->setPlainText(QLatin1Char(' ') + Dm->IdsKorven.field(QStringLiteral("NOMEF_FUNC")).asString().trimmed());
    pCarregarItens();
    // Set only once the employee is found and the list is filled, so a failed lookup leaves the
    // screen in the employee step.
    nFuncAtual = codigo;
    pAjustarCampos();
    // Outside correction mode the key counts as valid here although no record is loaded yet; that
    // waits for the choice in the list.
    if (nEventoCorrigir <= 0)
        return true;
    // Correction mode: the dependant to correct is loaded at once.
    cxCmbItemd_Depe->setCurrentIndex(fLocalizarItemCombo(cxCmbItemd_Depe, fFormatarNumero(nItemCorrigir, 2), 0));
    return fValidarItem();
}

bool TFrmTabDependentes::fValidarItem()
{
    // The blank item and an empty list both end here without a message, and nItemAtual keeps its
    // previous value.
    if (cxCmbItemd_Depe->currentText().trimmed().isEmpty())
        return false;
    // This must precede fCarregarRegistro(), because fObter() reads the dependant by this number.
    nItemAtual = cxCmbItemd_Depe->currentText().left(2).toInt();
    if (fCarregarRegistro())
        return true;
    // A dependant that could not be read is not edited.
    pCancelar();
    return false;
}

void TFrmTabDependentes::pConsultar()
{
    const std::optional<QString> chave = fConsultar(QStringLiteral("TABFPDEPE"), 1, IntEmpresaAtual);
    if (!chave) {
        cxTxtFunci_Depe->setFocus();
        return;
    }
    // The employee is in the first 6 characters of the answer and the item in the 2 characters
    // from position 7, with one character between them. For example, "000123-04" gives employee
    // 000123 and item 04.
    cxTxtFunci_Depe->setText(chave->left(6));
    // The employee has to be validated before the item is looked up, because this call fills the
    // list that is searched.
    if (!fValidarChave())
        return;
    cxCmbItemd_Depe->setCurrentIndex(fLocalizarItemCombo(cxCmbItemd_Depe, chave->mid(7, 2), 0));
    fValidarItem();
    // Loading or cancelling may have changed which controls are open, and a disabled widget does
    // not take the focus in Qt.
    if (cxCmbItemd_Depe->isEnabled())
        cxCmbItemd_Depe->setFocus();
}

void TFrmTabDependentes::pConsultarFuncionario()
{
    // The result of fValidarChave() is not needed here. On success the employee field is disabled,
    // so the focus returns to it only when the search was given up or the employee was refused.
    if (const auto chave = fConsultar(QStringLiteral("TABFPFUNC"), 1, IntEmpresaAtual)) {
        cxTxtFunci_Depe->setText(*chave);
        fValidarChave();
    }
    if (cxTxtFunci_Depe->isEnabled())
        cxTxtFunci_Depe->setFocus();
}

std::unique_ptr<TRecord> TFrmTabDependentes::fObter(int nCodigo)
{
    // The framework passes a single key number, the employee; the dependant's number is added from
    // nItemAtual.
    return T2100DAO().ObterDepe(IntEmpresaAtual, nCodigo, nItemAtual);
}

bool TFrmTabDependentes::fGravar(const TRecord& registro)
{
    // The cast relies on the record being a TTabFpDepe, the type that fNovoRegistro() creates.
    return T2100DAO().GravarDepe(static_cast<const TTabFpDepe&>(registro));
}

std::unique_ptr<TRecord> TFrmTabDependentes::fNovoRegistro() const
{
    auto dependente = std::make_unique<TTabFpDepe>();
    // The company is not a field of the screen, so saving the fields would not fill it. The
    // employee and the item come from their fields.
    dependente->EMPRE_DEPE = IntEmpresaAtual;
    return dependente;
}

void TFrmTabDependentes::pPreencherDadosRegistro()
{
    // The registry key is built from the employee alone; the item is not part of it.
    funcionario::pPreencherChavesFuncionario(*FPainelControle, FDadosPainelControle, cxTxtFunci_Depe->text());
}

void TFrmTabDependentes::pRegistrarDados()
{
    // A changed dependant is registered as a change of its employee, under the same keys that
    // pPreencherDadosRegistro() fills.
    funcionario::pRegistrarAlteracaoFuncionario(*FPainelControle, FDadosPainelControle, cxTxtFunci_Depe->text());
}

void TFrmTabDependentes::pMostrarAvisos()
{
    // The item goes along because the employee code alone does not tell which dependant is shown.
    fMostrarAvisosCamposeSocial(definicao().nCodigoAviso, fCodigo(), IntEmpresaAtual, nItemAtual);
}

bool TFrmTabDependentes::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in a field acts as "Cancelar".
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        auto* w = qobject_cast<QWidget*>(watched);
        // Only widgets named in the field table count, so Esc elsewhere goes to the base filter.
        // Returning true ends the event here, and the field itself does not handle the key as
        // well.
        if (w && fCampo(w->objectName())) {
            pCancelar();
            return true;
        }
    }
    return TTelaCadastro::eventFilter(watched, event);
}
