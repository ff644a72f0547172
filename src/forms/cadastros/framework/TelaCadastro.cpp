/*
 * Runs a registration screen from tables: it builds the controls from the field table, then moves
 * between an idle state, where the key is open, and an editing state, where the other fields are.
 * A key that is typed or chosen in the lookup goes through fValidarCampo to fValidarChave and
 * fCarregarRegistro, which loads the record; Gravar runs the full check, stores through
 * fManterDados(3) and goes back to idle. FEditando holds the state, and FCarregados keeps a
 * snapshot of the values that tells whether there are changes to discard. With nEventoCorrigir
 * above 0 the screen loads that code when first shown and closes after saving.
 */
#include "forms/cadastros/framework/TelaCadastro.h"

#include "forms/cadastros/framework/ListaCadastro.h"
#include "forms/comum/AvisosCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/cadastro/RotinasCadastro.h"
#include "foundation/data/DataModule.h"
#include "foundation/forms/AjudaTela.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/shell/MainWindow.h"
#include "panel/registry/PCPainelControle.h"
#include "payroll/records/RecordBase.h"
#include "platform/Clock.h"
#include "platform/Messages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <exception>

namespace forms {

namespace {

// The scrolling body of a screen: it asks for the room of its whole form (the
// window then opens as large as the work area allows) and scrolls in less.
class TRolagem : public QScrollArea {
public:
    using QScrollArea::QScrollArea;
    // The bar's width is added so that a vertical scroll bar does not cover the fields: a 600 x
    // 800 form with no frame and a 16 pixel bar asks for 616 x 800.
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        return widget()->sizeHint() + QSize(2 * frameWidth() + barra, 2 * frameWidth());
    }
};

// The one replacement lookup, shared by the record lookups and the lists. While it is empty, the
// real windows open.
TConsultaCadastro& consultaInstalada()
{
    static TConsultaCadastro consulta;
    return consulta;
}


}  // namespace

std::optional<QString> fConsultarCadastro(const QString& cTabela, int nOpcao, int nEmpresa)
{
    if (consultaInstalada())
        return consultaInstalada()(cTabela, nOpcao, nEmpresa);
    return TFrmConsuSocial::Consulta(cTabela, nOpcao, nEmpresa);
}

// A list has no option or company to pass, so the replacement gets 0 for both and tells lists
// apart by name.
std::optional<QString> fConsultarLista(const TDefinicaoLista& definicao)
{
    if (consultaInstalada())
        return consultaInstalada()(u'T' + definicao.cNome, 0, 0);
    return TListaCadastro::fExecutar(definicao);
}

std::optional<QString> TTelaCadastro::fConsultar(const QString& cTabela, int nOpcao, int nEmpresa)
{
    return fConsultarCadastro(cTabela, nOpcao, nEmpresa);
}

// Hands back the previous lookup, so the caller can install it again when done. An empty function
// brings the real windows back.
TConsultaCadastro pInstalarConsultaCadastro(TConsultaCadastro consulta)
{
    TConsultaCadastro anterior = std::move(consultaInstalada());
    consultaInstalada() = std::move(consulta);
    return anterior;
}

// The base is built first and takes the class name without its first letter ("TFrmX" gives
// "FrmX"); only then is the definition moved into the member. The controls must exist before
// pHabilitarCampos, which looks them up by name and puts the screen in its idle state.
TTelaCadastro::TTelaCadastro(QWidget* AOwner, TDefinicaoTela definicao, TTabelaCampos campos, TTabelaRegras regras,
                             TCriacao eCriacao)
    : TFormStyle(AOwner, definicao.cClasse.mid(1), eCriacao),
      FDefinicao(std::move(definicao)),
      FCampos(std::move(campos)),
      FRegras(std::move(regras))
{
    setWindowTitle(FDefinicao.cTitulo);
    pMontarTela();
    FPainelControle = std::make_unique<panel::TPCPainelControle>(panel::TPcSistema::sisEsocial, FDefinicao.tabelas);
    pHabilitarCampos(false);
}

TTelaCadastro::~TTelaCadastro() = default;

// Builds the controls in table order and names the lists, buttons and memos from the table, since
// the other methods find them by object name.
void TTelaCadastro::pMontarTela()
{
    auto* principal = new QVBoxLayout(this);

    auto* topo = new QWidget(this);
    topo->setObjectName(QStringLiteral("Topo"));
    auto* layoutTopo = new QHBoxLayout(topo);
    layoutTopo->setContentsMargins(0, 0, 0, 0);
    dxBarConsultar = fCriarBotao(QStringLiteral("dxBarConsultar"), QStringLiteral("Consultar"), topo);
    dxBarHelp = fCriarBotao(QStringLiteral("dxBarHelp"), QStringLiteral("Help"), topo);
    layoutTopo->addWidget(dxBarConsultar);
    layoutTopo->addWidget(dxBarHelp);
    layoutTopo->addStretch();
    principal->addWidget(topo);

    // The fields scroll between the command row and the buttons, so that a form
    // taller than the window keeps every field whole and its buttons in sight.
    auto* rolagem = new TRolagem(this);
    rolagem->setObjectName(QStringLiteral("Rolagem"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    auto* conteudo = new QWidget(rolagem);
    conteudo->setObjectName(QStringLiteral("Corpo"));
    FCorpo = new QVBoxLayout(conteudo);
    FCorpo->setContentsMargins(0, 0, 0, 0);
    rolagem->setWidget(conteudo);
    principal->addWidget(rolagem, 1);

    // One form layout for the header and one per page, in the table's order.
    auto* cabecalho = new QFormLayout;
    FCorpo->addLayout(cabecalho);
    std::vector<QFormLayout*> paginas;
    if (!FDefinicao.abas.isEmpty()) {
        PagControle = new QTabWidget(conteudo);
        PagControle->setObjectName(FDefinicao.cNomePaginas);
        for (const QString& aba : FDefinicao.abas) {
            auto* pagina = new QWidget(PagControle);
            paginas.push_back(new QFormLayout(pagina));
            PagControle->addTab(pagina, aba);
        }
        FCorpo->addWidget(PagControle);
    }
    for (const TCampoCadastro& campo : FCampos) {
        // Pages count from 1 in the table and from 0 in the tab widget: nAba 2 goes to paginas[1].
        // With 0, or a number beyond the last page, the field goes to the header.
        const bool naPagina = campo.nAba > 0 && campo.nAba <= static_cast<int>(paginas.size());
        QFormLayout* layout = naPagina ? paginas[campo.nAba - 1] : cabecalho;
        QWidget* pai = naPagina ? PagControle->widget(campo.nAba - 1) : conteudo;
        QWidget* controle = fCriarControle(campo, pai);
        // The page number travels with the control, so fFalhar and the Enter handling can bring
        // its page to the front.
        controle->setProperty(PropriedadeTag, campo.nAba);
        // The filter is what brings Enter, the hints and the remembered values of the control to
        // eventFilter.
        controle->installEventFilter(this);
        if (campo.bAlteracaoEmLote) {
            controle->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(controle, &QWidget::customContextMenuRequested, this, [controle](const QPoint& ponto) {
                // The menu is fetched on each right click, as the main window may not be there. It
                // is not made per field, so the "editor" property is set just before it opens to
                // tell which control it was opened on.
                QMenu* menu = mdiMenu ? mdiMenu->PopAlteracaoEmLote() : nullptr;
                if (!menu)
                    return;
                menu->setProperty("editor", QVariant::fromValue<QObject*>(controle));
                menu->exec(controle->mapToGlobal(ponto));
            });
        }
        if (campo.tipo == TTipoCampo::ListaCnpj) {
            auto* lista = new QListWidget(pai);
            lista->setObjectName(campo.cLista);
            lista->setMaximumHeight(80);
            // Gives the list the Delete key, which removes its current entry in eventFilter.
            lista->installEventFilter(this);
            auto* coluna = new QVBoxLayout;
            coluna->addWidget(controle);
            coluna->addWidget(lista);
            layout->addRow(campo.cRotulo, coluna);
            // A field of this kind ends here: a button or memo in its table row would not be
            // built.
            continue;
        }
        if (campo.cBotao.isEmpty() && campo.cMemo.isEmpty()) {
            layout->addRow(campo.cRotulo, controle);
            continue;
        }
        auto* linha = new QHBoxLayout;
        linha->addWidget(controle);
        if (!campo.cBotao.isEmpty()) {
            auto* lista = new QToolButton(pai);
            lista->setObjectName(campo.cBotao);
            lista->setText(QStringLiteral("..."));
            // Clicking the button leaves the focus where it was, so it is not a stop between one
            // field and the next.
            lista->setFocusPolicy(Qt::NoFocus);
            // A code's lookup; the screen wires other buttons itself.
            if (!campo.cConsultaCodigo.isEmpty())
                connect(lista, &QToolButton::clicked, this, [this, nome = campo.cNome] {
                    if (const TCampoCadastro* c = fCampo(nome))
                        pConsultarCodigo(*c);
                });
            linha->addWidget(lista);
        }
        for (const QString& cMemo : {campo.cMemo, campo.cMemo2}) {
            if (cMemo.isEmpty())
                continue;
            auto* memo = new QPlainTextEdit(pai);
            memo->setObjectName(cMemo);
            // The memo only shows a description; pHabilitarCampos does not touch it, so it stays
            // closed while editing.
            memo->setEnabled(false);
            memo->setMaximumHeight(48);
            linha->addWidget(memo, 1);
        }
        layout->addRow(campo.cRotulo, linha);
    }
    FCorpo->addStretch();

    const TRodapeCadastro rodape = fCriarRodape(this, principal);
    dxBarLbCancelar = rodape.cancelar;
    dxBarLbGravar = rodape.gravar;
    StbMensagem = rodape.mensagem;

    connect(dxBarConsultar, &QPushButton::clicked, this, &TTelaCadastro::pConsultar);
    connect(dxBarHelp, &QPushButton::clicked, this, &TTelaCadastro::pAjuda);
    connect(dxBarLbGravar, &QPushButton::clicked, this, &TTelaCadastro::pGravar);
    connect(dxBarLbCancelar, &QPushButton::clicked, this, &TTelaCadastro::pCancelar);
}

const TCampoCadastro* TTelaCadastro::fCampo(const QString& cNome) const
{
    for (const TCampoCadastro& campo : FCampos)
        if (campo.cNome == cNome)
            return &campo;
    return nullptr;
}

// An empty name gives null, which lets callers pass optional names, such as a field without a
// button, and test just the result.
QWidget* TTelaCadastro::controle(const QString& cNome) const
{
    return cNome.isEmpty() ? nullptr : findChild<QWidget*>(cNome);
}

QString TTelaCadastro::fTexto(const QString& cNome) const
{
    return fTextoCampo(controle(cNome));
}

// Spaces and leading zeros do not matter ("000123" gives 123). Blank text, text that is not a
// number and a number too large for an int all give 0, which fValidarChave refuses.
int TTelaCadastro::fCodigo() const
{
    return fTexto(FDefinicao.cChave).trimmed().toInt();
}

// Returns false in every case, so a check can end in "|| fFalhar(...)". The page is changed before
// the focus, because a control on a hidden page could not show it; tag 2 selects index 1. A
// disabled control gets the message but not the focus.
bool TTelaCadastro::fFalhar(const QString& cCampo, const QString& cMensagem)
{
    plat::messages().warning(cMensagem);
    QWidget* c = controle(cCampo);
    if (c && PagControle) {
        const int aba = c->property(PropriedadeTag).toInt();
        if (aba > 0)
            PagControle->setCurrentIndex(aba - 1);
    }
    if (c && c->isEnabled())
        c->setFocus();
    return false;
}

// The key and the additional keys open when the rest closes, and the reverse, so the key cannot
// change under a loaded record. Buttons and lists follow their field. pAjustarCampos comes last so
// that its adjustments are not overwritten here.
void TTelaCadastro::pHabilitarCampos(bool bHabilitar)
{
    FEditando = bHabilitar;
    for (const TCampoCadastro& campo : FCampos) {
        const bool chave = campo.cNome == FDefinicao.cChave || FDefinicao.chavesAdicionais.contains(campo.cNome);
        const bool habilitado = chave ? !bHabilitar : bHabilitar;
        if (QWidget* c = controle(campo.cNome))
            c->setEnabled(habilitado);
        if (QWidget* b = controle(campo.cBotao))
            b->setEnabled(habilitado);
        if (QWidget* l = controle(campo.cLista))
            l->setEnabled(habilitado);
    }
    dxBarConsultar->setEnabled(!bHabilitar);
    dxBarLbGravar->setEnabled(bHabilitar);
    dxBarLbCancelar->setEnabled(bHabilitar);
    pAjustarCampos();
}

void TTelaCadastro::pLimparCampos()
{
    for (const TCampoCadastro& campo : FCampos) {
        if (QWidget* c = controle(campo.cNome))
            pLimparCampo(campo, c);
        for (const QString& cMemo : {campo.cMemo, campo.cMemo2})
            if (auto* memo = cMemo.isEmpty() ? nullptr : findChild<QPlainTextEdit*>(cMemo))
                memo->clear();
    }
    if (PagControle)
        PagControle->setCurrentIndex(0);
}

// By default every field lives in the one record, whatever its cRegistro. Where null is returned
// instead, loading skips the field but saving fails as a whole.
TRecord* TTelaCadastro::fParte(TRecord& registro, const QString&) const
{
    return &registro;
}

// The key is formatted first, so that the field shows the number that is looked up. Zero, an
// unknown key and a refusal by fValidarChaveExtra each stop before anything is loaded.
bool TTelaCadastro::fValidarChave()
{
    const QString chave = FDefinicao.cChave;
    pDefinirTextoCampo(controle(chave), fFormatarNumero(fSomenteNumeros(fTexto(chave)), FDefinicao.nLarguraChave));
    const int nCodigo = fCodigo();
    if (nCodigo == 0)
        return fFalhar(chave, FDefinicao.cMsgChaveZero);
    // The order of the arguments is the order of the procedure's parameters: the company comes
    // before the code.
    const QVariantList argumentos = FDefinicao.bChaveComEmpresa ? QVariantList{IntEmpresaAtual, nCodigo} : QVariantList{nCodigo};
    if (!fAbrirProcedure(FDefinicao.cProcedureChave, argumentos)) {
        // Clearing takes away the data shown for an earlier key.
        if (FDefinicao.bLimparChaveInexistente)
            pLimparCampos();
        if (FDefinicao.bEsvaziarChaveInexistente)
            pDefinirTextoCampo(controle(chave), QString());
        return fFalhar(chave, FDefinicao.cMsgChaveInexistente);
    }
    if (!fValidarChaveExtra())
        return false;
    return fCarregarRegistro();
}

// Looks the employee up in the login company, shows the name in the memo and then checks the
// user's access. The order matters, because both procedures leave their row in Dm->IdsKorven.
bool TTelaCadastro::fValidarFuncionario(const QString& cCampo, const QString& cMemo, const QString& cMsgInexistente,
                                        const std::function<void()>& aoEncontrar)
{
    pDefinirTextoCampo(controle(cCampo), fFormatarNumero(fSomenteNumeros(fTexto(cCampo)), 6));
    auto* memo = findChild<QPlainTextEdit*>(cMemo);
    const int codigo = fTexto(cCampo).trimmed().toInt();
    if (codigo == 0)
        return fFalhar(cCampo, QStringLiteral("Código do funcionário obrigatório !"));
    if (!fAbrirProcedure(QStringLiteral("SpFpFunc_Uni"), {IntEmpresaAtual, codigo})) {
        memo->clear();
        return fFalhar(cCampo, cMsgInexistente);
    }
    memo->setPlainText(Dm->IdsKorven.field(QStringLiteral("NOMEF_FUNC")).asString().trimmed());
    // Runs before the access procedure opens, while the employee's row can still be read. It has
    // therefore already run when access is refused below.
    if (aoEncontrar)
        aoEncontrar();
    if (fAbrirProcedure(QStringLiteral("SPFPACES_UNI"), {StrUsuarioLogado, QStringLiteral("SINCLUSAO")})
        && Dm->IdsKorven.field(QStringLiteral("CODIG_ACES")).asString().trimmed() == QStringLiteral("0")) {
        // The name was shown before the access check, so a refusal has to take it away again.
        memo->clear();
        return fFalhar(cCampo, QStringLiteral("Usuário nao possui permissão para visualizar dados dos funcionário !"));
    }
    return true;
}

// The fields open before the load, so that the rules and adjustments made while loading work on an
// editing screen. If nothing is loaded the screen goes back to idle, and the focus can return to
// the key because it is enabled again.
bool TTelaCadastro::fCarregarRegistro()
{
    const QString chave = FDefinicao.cChave;
    pHabilitarCampos(true);
    if (!fManterDados(1)) {
        pHabilitarCampos(false);
        if (QWidget* c = controle(chave))
            c->setFocus();
        return false;
    }
    return true;
}

// With a control it runs that control's rules; with null it runs the full check before a save. The
// key control goes to fValidarChave instead, which loads the record, so a table rule bound to the
// key does not run on Enter.
bool TTelaCadastro::fValidarCampo(QWidget* Sender)
{
    if (Sender && Sender->objectName() == FDefinicao.cChave)
        return fValidarChave();
    for (const TRegraCadastro& regra : FRegras) {
        // With a control, rules of other controls and those marked ApenasTodas are skipped; with
        // null, just those marked ApenasSender are.
        if (Sender ? regra.cCampo != Sender->objectName() || regra.escopo == TEscopo::ApenasTodas
                   : regra.escopo == TEscopo::ApenasSender)
            continue;
        if (!regra.verificar(*this))
            return false;
    }
    return true;
}

// Type 1 loads the record of the current key into the screen and type 3 stores the screen; any
// other type answers false.
bool TTelaCadastro::fManterDados(int nTipo)
{
    const int nCodigo = fCodigo();
    if (nTipo == 1) {
        std::unique_ptr<TRecord> registro;
        try {
            registro = fObter(nCodigo);
        } catch (const std::exception& e) {
            // The screen stays idle with what the database said.
            plat::messages().warning(QString::fromUtf8(e.what()));
            return false;
        }
        // No record is reported by the false result alone; fCarregarRegistro then puts the screen
        // back to idle.
        if (!registro)
            return false;
        // Keeps FCarregando true until this branch is left, by return or by exception, so the
        // rules run below also count as part of the load.
        struct TCarregando {
            bool& b;
            explicit TCarregando(bool& flag) : b(flag) { b = true; }
            ~TCarregando() { b = false; }
        } carregando(FCarregando);
        for (const TCampoCadastro& campo : FCampos) {
            if (campo.cNome == FDefinicao.cChave)
                continue;
            // A field's own loader replaces the standard one and gets the whole record, not the
            // part named by cRegistro.
            if (campo.carregar)
                campo.carregar(*this, *registro);
            else if (const TRecord* parte = fParte(*registro, campo.cRegistro))
                pCarregarCampo(campo, controle(campo.cNome), *parte);
        }
        pAjustarCampos();
        // Run for their effects, such as filling a description memo; the results are ignored, so a
        // failing rule does not undo the load. Each name must belong to a control, since a null
        // one would start the full check.
        for (const QString& cRegra : FDefinicao.regrasAoCarregar)
            fValidarCampo(controle(cRegra));
        if (BolEmpresaEsocial && FDefinicao.bGuardarDadosIniciais) {
            // The panel gets the values as loaded, before the user can change them.
            pPreencherDadosRegistro();
            FPainelControle->GuardarDadosIniciais(FDadosPainelControle);
        }
        // Taken last, because the adjustments and rules above may rewrite fields; taken earlier,
        // those rewrites would look like changes by the user.
        pGuardarValores();
        return true;
    }
    if (nTipo == 3) {
        try {
            // The record is filled from the screen, not from the one loaded before, so a column
            // without a field here keeps what fNovoRegistro gave it.
            std::unique_ptr<TRecord> registro = fNovoRegistro();
            const TCampoCadastro* chave = fCampo(FDefinicao.cChave);
            if (chave && !registro->setValue(chave->cColuna, nCodigo))
                return false;
            for (const TCampoCadastro& campo : FCampos) {
                if (campo.cNome == FDefinicao.cChave)
                    continue;
                TRecord* parte = fParte(*registro, campo.cRegistro);
                const bool salvo = campo.salvar ? campo.salvar(*this, *registro)
                                                : parte && fSalvarCampo(campo, controle(campo.cNome), *parte);
                // One field that cannot be stored ends the save before fGravar is called, so no
                // partly filled record is passed on.
                if (!salvo)
                    return false;
            }
            return fGravar(*registro);
        } catch (const std::exception&) {
            return false;
        }
    }
    return false;
}

// The change keys are set before the loop, as every table is registered with the same data
// structure. It needs the code still in the key field, so pGravar calls it before clearing.
void TTelaCadastro::pRegistrarDados()
{
    pPreencherDadosRegistro();
    pChavesAlteracao(FPainelControle->RetornaMatriz(IntEmpresaAtual), 0, fCodigo());
    for (panel::TEsocialTabelas tabela : FDefinicao.tabelas) {
        FPainelControle->pPreencherLista(tabela, FDadosPainelControle);
        FPainelControle->fRegistrarDados(tabela, FDadosPainelControle, panel::TPcOperacao::opAlterar);
    }
}

void TTelaCadastro::pChavesAlteracao(int nEmpre, int nFilia, int nCodigo)
{
    auto& chaves = FDadosPainelControle.Esocial.ChavesPrimariasSequencia;
    chaves.Empre = nEmpre;
    chaves.Filia = nFilia;
    chaves.Codig = nCodigo;
    // The period is the current month, not a date of the record: a save on 15 March 2024 gives
    // "202403".
    chaves.Compe = plat::Clock::today().toString(QStringLiteral("yyyyMM"));
    chaves.Dtope = TDateTime::fromDateTime(plat::Clock::now());
    chaves.Opera = panel::PcOperacaoToInt(panel::TPcOperacao::opAlterar);
}

void TTelaCadastro::pMostrarAvisos()
{
    fMostrarAvisosCamposeSocial(FDefinicao.nCodigoAviso, fCodigo(), 0, 0);
}

// A choice is treated as if the key had been typed, so the same checks and load run. Closing the
// lookup leaves the key's text as it was.
void TTelaCadastro::pConsultar()
{
    QWidget* chave = controle(FDefinicao.cChave);
    // The lookups of a company's rows (work places, lotações, processes) list the login company's.
    const std::optional<QString> escolhida = fConsultar(FDefinicao.cConsulta, FDefinicao.nOpcaoConsulta, IntEmpresaAtual);
    if (!escolhida) {
        chave->setFocus();
        return;
    }
    pDefinirTextoCampo(chave, *escolhida);
    if (fValidarCampo(chave)) {
        QWidget* seguinte = controle(FDefinicao.cCampoAposConsulta);
        // Loading may have left this field disabled; the focus then stays where it is.
        if (seguinte && seguinte->isEnabled())
            seguinte->setFocus();
    }
}

// The chosen code runs the field's own rules, which also fill its memo where there is one. The
// focus goes back to the code whether or not something was chosen.
void TTelaCadastro::pConsultarCodigo(const TCampoCadastro& campo)
{
    QWidget* c = controle(campo.cNome);
    if (const std::optional<QString> escolhido = fConsultar(campo.cConsultaCodigo, 0, IntEmpresaAtual)) {
        pDefinirTextoCampo(c, *escolhido);
        fValidarCampo(c);
    }
    c->setFocus();
}

// Nothing is stored unless the full check passes, and nothing is registered or cleared unless the
// store succeeded, so after a failure the user's data is still on the screen.
void TTelaCadastro::pGravar()
{
    if (!FEditando)
        return;
    if (!fValidarCampo(nullptr) || !fManterDados(3))
        return;
    FCarregados = fValoresAtuais();  // saved: nothing left to discard
    if (BolEmpresaEsocial && FPainelControle->Habilitado())
        pRegistrarDados();
    if (nEventoCorrigir < 1) {
        // Must come before pLimparCampos, since the notices are asked for by the code in the key
        // field.
        pMostrarAvisos();
        // Back to idle first, so that the key is enabled by the time the focus is moved.
        pHabilitarCampos(false);
        pLimparCampos();
        if (QWidget* inicial = fControleOcioso())
            inicial->setFocus();
        return;
    }
    // Set before accept(), so that whoever opened the screen finds it once the dialog has closed.
    bAnalisar = true;
    accept();
}

// A snapshot by control name, used just for comparing. The key is left out because it identifies
// the record and is not part of its contents.
QHash<QString, QString> TTelaCadastro::fValoresAtuais() const
{
    QHash<QString, QString> valores;
    for (const TCampoCadastro& campo : FCampos)
        if (campo.cNome != FDefinicao.cChave)
            if (const QWidget* c = controle(campo.cNome))
                valores.insert(campo.cNome, fTextoCampo(c));
    // The rows of the screen's grids and lists (a schedule's intervals, a
    // leave's certificates, a work place's CNPJs) are part of the record too;
    // a combo's list has no name of its own.
    for (const QAbstractItemView* vista : findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* modelo = vista->model();
        if (!modelo || vista->objectName().isEmpty())
            continue;
        QStringList celulas;
        for (int l = 0; l < modelo->rowCount(); ++l)
            for (int c = 0; c < modelo->columnCount(); ++c)
                celulas << modelo->index(l, c).data().toString();
        // Cells are joined row by row with a control character between them, so "1" and "23" do
        // not compare equal to "12" and "3".
        valores.insert(vista->objectName(), celulas.join(QChar(0x1f)));
    }
    return valores;
}

void TTelaCadastro::pGuardarValores()
{
    FCarregados = fValoresAtuais();
}

// Compares values and not keystrokes: a text changed and then typed back counts as unchanged. An
// idle screen has nothing to lose, so it answers false.
bool TTelaCadastro::fAlterado() const
{
    return FEditando && fValoresAtuais() != FCarregados;
}

// True means that the caller may go on. Cancelar, reject() and closing the window all ask here.
bool TTelaCadastro::fDescartarAlteracoes()
{
    // Correction mode's "Cancelar" is itself the answer: the record is left as it was.
    if (nEventoCorrigir != 0 || !fAlterado())
        return true;
    if (!plat::messages().confirm(MsgDescartarAlteracoes))
        return false;
    // From here fAlterado answers false, so another call during the same closing, such as reject()
    // after closeEvent, does not repeat the question.
    FCarregados = fValoresAtuais();  // asked once
    return true;
}

void TTelaCadastro::reject()
{
    if (fDescartarAlteracoes())
        TFormStyle::reject();
}

// An ignored event keeps the window open with the user's changes in it.
void TTelaCadastro::closeEvent(QCloseEvent* event)
{
    if (!fDescartarAlteracoes()) {
        event->ignore();
        return;
    }
    TFormStyle::closeEvent(event);
}

// In correction mode it closes the dialog; otherwise the window stays open and returns to idle,
// ready for another key.
void TTelaCadastro::pCancelar()
{
    if (!fDescartarAlteracoes())
        return;
    if (nEventoCorrigir != 0) {
        reject();
        return;
    }
    pHabilitarCampos(false);
    pLimparCampos();
    if (QWidget* inicial = fControleOcioso(); inicial && inicial->isEnabled())
        inicial->setFocus();
}

// Called after a failed Enter. If a field held "0012" when it was entered, "999" was typed and the
// failed check emptied it, "0012" comes back. The key is left out, as is a field that was blank
// when the user came to it.
void TTelaCadastro::pRestaurarValorBom(QWidget* w)
{
    // Only a field that its failed check emptied: what the user typed otherwise stays to be mended.
    const QString bom = FValoresBons.value(w->objectName());
    if (!FEditando || w->objectName() == FDefinicao.cChave || bom.trimmed().isEmpty()
        || !fTextoCampo(w).trimmed().isEmpty())
        return;
    pDefinirTextoCampo(w, bom);
    // Its description back beside it; the value passed before.
    for (const TRegraCadastro& regra : FRegras)
        if (regra.cCampo == w->objectName() && regra.escopo != TEscopo::ApenasTodas && !regra.verificar(*this))
            break;
}

QWidget* TTelaCadastro::fControleOcioso() const
{
    return controle(FDefinicao.cCampoOcioso.isEmpty() ? FDefinicao.cChave : FDefinicao.cCampoOcioso);
}

void TTelaCadastro::pAjuda()
{
    pAbrirAjudaTela(FDefinicao.cMenuAjuda);
}

// Locks fields after a correction load. It disables fields but does not enable them, so one closed
// by an earlier adjustment stays closed, and a button with bBotaoSegueTrava takes the state its
// field ends up with.
void TTelaCadastro::pTravarCampos()
{
    for (const TCampoCadastro& campo : FCampos) {
        QWidget* c = controle(campo.cNome);
        if (!c || campo.cNome == FDefinicao.cChave)
            continue;
        const bool preenchido = campo.preenchido ? campo.preenchido(*this) : fCampoPreenchido(campo, c);
        if (campo.trava == TTrava::Sempre || (campo.trava == TTrava::QuandoPreenchido && preenchido))
            c->setEnabled(false);
        if (QWidget* b = controle(campo.cBotao); b && campo.bBotaoSegueTrava)
            b->setEnabled(c->isEnabled());
    }
}

void TTelaCadastro::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    // A window can be shown again after being hidden; without this flag a correction would load
    // its record again over the user's changes.
    if (FMostrada)
        return;
    FMostrada = true;
    QWidget* chave = controle(FDefinicao.cChave);
    if (nEventoCorrigir > 0) {
        pDefinirTextoCampo(chave, QString::number(nEventoCorrigir));
        // The fields are locked after the load, because pHabilitarCampos opens them all and filled
        // ones can be told apart only then. If the code cannot be loaded, nothing is locked.
        if (fValidarCampo(chave)) {
            pTravarCampos();
            pFocarCampo(cCampoCorrigir, this);
        }
        return;
    }
    if (QWidget* inicial = fControleOcioso())
        inicial->setFocus();
}

// Serves the controls of the field table and their lists: it remembers values and shows hints on
// focus, and handles Enter and Delete.
bool TTelaCadastro::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::FocusIn) {
        // What the field holds as the user comes to it: brought back if a check empties it.
        if (fCampo(w->objectName()))
            FValoresBons.insert(w->objectName(), fTextoCampo(w));
        if (const TCampoCadastro* campo = fCampo(w->objectName()))
            StbMensagem->showMessage(campo->cDica);
        else if (!w->statusTip().isEmpty())
            StbMensagem->showMessage(w->statusTip());
    }
    if (w && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            const bool chave = w->objectName() == FDefinicao.cChave;
            const TCampoCadastro* campo = fCampo(w->objectName());
            if (!fValidarCampo(w)) {
                pRestaurarValorBom(w);
                // Enter is consumed here and below, so it does not go on to the dialog, where it
                // could press a default button.
                return true;
            }
            if (w->objectName() == FDefinicao.cUltimoCampo) {
                dxBarLbGravar->setFocus();
                return true;
            }
            // The key has its own successor, a field takes the one from the table, and a list has
            // none and moves on in tab order.
            const QString proximo = chave ? FDefinicao.cCampoAposConsulta : campo ? campo->cProximo : QString();
            if (QWidget* seguinte = controle(proximo)) {
                // The page comes to the front first, so that the next field is visible when it
                // gets the focus.
                if (PagControle && seguinte->property(PropriedadeTag).toInt() > 0)
                    PagControle->setCurrentIndex(seguinte->property(PropriedadeTag).toInt() - 1);
                if (seguinte->isEnabled())
                    seguinte->setFocus();
            } else if (!chave && QApplication::focusWidget() == w) {
                focusNextPrevChild(true);
            }
            return true;
        }
        if (tecla == Qt::Key_Delete) {
            if (auto* lista = qobject_cast<QListWidget*>(w)) {
                // takeItem hands the item over to the caller, so it must be deleted here. With no
                // current row it returns null, and deleting null does nothing.
                delete lista->takeItem(lista->currentRow());
                return true;
            }
        }
    }
    return TFormStyle::eventFilter(watched, event);
}

}  // namespace forms
