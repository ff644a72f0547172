/*
 * Runs the export window: three tabs of events, each with a grid of work-table rows that can be
 * sent, consulted, deleted or opened in detail. Choosing an event, a company or a tab leads to
 * pCarregarEvento, which validates the company, adds pending data and fills the grid through
 * pPreencherGrade. Sending and consulting first pass fPassouPortao, then hand the rows to FBase,
 * whose callbacks update the wait panel and leave the report in FResumo. Both end by reading the
 * grid again from the database. FExibido holds loading back until the window has been shown.
 */
#include "export/screens/FrmExportacao.h"
#include "export/screens/VerificacaoEmpresa.h"
#include "export/screens/FrmErrosPreenchimento.h"

#include "export/codes/EventosExportacao.h"
#include "export/codes/TabelasEventos.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"
#include "export/screens/FrmDetalhesDados.h"
#include "export/screens/FrmExportacaoConfig.h"
#include "export/screens/ModeloRegistrosExportacao.h"
#include "export/screens/VisaoGradeExportacao.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "export/worktables/ChaveLinha.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/lookup/FrmConsuSocial.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/records/ExportStatus.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using T = TTabelasEventos;

namespace {

// A QPointer turns null by itself when the dialog is destroyed, so instancia() does not return a
// dangling pointer.
QPointer<TFrmExportacao> FrmExportacao;

const QString kSemDados = QStringLiteral("<Nenhum Dado Encontrado>");

// A work-table row in consult form.
rConsulta paraConsulta(const TRegistroTrabalho& r)
{
    // A row whose status is null counts as status 0, here and wherever this screen reads Statu.
    return chave::paraConsulta(r.Dados, r.Proto, r.Statu.value_or(0));
}

// A read-only box wide enough for nCaracteres digits (a protocol, an event Id, a receipt).
QLineEdit* caixaLeitura(const QString& nome, int nCaracteres)
{
    auto* e = new QLineEdit;
    e->setObjectName(nome);
    e->setReadOnly(true);
    // Frame plus 4 pixels on both sides: a frame width of 2 gives 2 * (2 + 4) = 12 pixels on top
    // of the width of the digits.
    const int margens = 2 * (e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 4);
    e->setMinimumWidth(e->fontMetrics().horizontalAdvance(QString(nCaracteres, QLatin1Char('0'))) + margens);
    return e;
}

// Columns fitted to their contents, the first one (the company) taking the
// rest of the grid's width, so the columns use the window's whole width.
void ajustarColunas(QTableView* grade)
{
    grade->resizeColumnsToContents();
    QHeaderView* cabecalho = grade->horizontalHeader();
    if (cabecalho->count() == 0)
        return;
    // With a viewport of 900 and columns adding up to 700, the first column grows by 200. When the
    // columns are wider than the viewport nothing is shrunk and the grid scrolls.
    const int sobra = grade->viewport()->width() - cabecalho->length();
    if (sobra > 0)
        cabecalho->resizeSection(0, cabecalho->sectionSize(0) + sobra);
}

// Shows a whole value from its start.
void mostrar(QLineEdit* caixa, const QString& valor)
{
    caixa->setText(valor);
    caixa->setCursorPosition(0);
}

}  // namespace

TFrmExportacao* TFrmExportacao::instancia()
{
    return FrmExportacao.data();
}

QStringList TFrmExportacao::eventosIniciais()
{
    return TEventosExportacao::fNomes(GrupoTabelas);
}

QStringList TFrmExportacao::eventosNaoPeriodicos()
{
    return TEventosExportacao::fNomes(GrupoNaoPeriodicos);
}

QStringList TFrmExportacao::eventosPeriodicos(const QString& cMes)
{
    // December adds the 13th-salary entries.
    return TEventosExportacao::fNomes(GrupoPeriodicos, cMes == QLatin1String("12"));
}

// Finds the event by the four digits after the "S-" prefix and returns "2" for a 13th-salary
// entry. Both tests are needed: the event must have a 13th-salary name and the chosen text must
// contain "13o". An unknown event gives "1".
QString TFrmExportacao::fApuraDoEvento(const QString& cEntrada)
{
    const TEventoExportacao* e = TEventosExportacao::fEvento(cEntrada.mid(2, 4).toInt());
    return e && e->nome13 && cEntrada.contains(QStringLiteral("13o")) ? QStringLiteral("2") : QStringLiteral("1");
}

// Builds the widgets, then the tabs, then the engine. The tabs come after PgcEventos because
// criarAba adds its page there, and FBase comes after PBCarregamento because it receives the bar.
// No rows are read here; the first load happens in showEvent.
TFrmExportacao::TFrmExportacao(QWidget* AOwner)
    : TFormStyle(AOwner, QStringLiteral("FrmExportacao")), FBase(nullptr)
{
    setObjectName(QStringLiteral("FrmExportacao"));
    setWindowTitle(QStringLiteral("Exportação eSocial"));
    setModal(true);
    resize(1000, 600);

    auto* raiz = new QVBoxLayout(this);

    // Top bar "Topo".
    auto* topo = new QHBoxLayout;
    BtnConfigurar = new QPushButton(QStringLiteral("Configurar"));
    BtnConfigurar->setObjectName(QStringLiteral("BtnConfigurar"));
    BtnHelp = new QPushButton(QStringLiteral("Help"));
    BtnHelp->setObjectName(QStringLiteral("BtnHelp"));
    ChkLimparBaseHomologacao = new QCheckBox(QStringLiteral("Limpar Base Homologação"));
    ChkLimparBaseHomologacao->setObjectName(QStringLiteral("ChkLimparBaseHomologacao"));
    ChkLimparBaseHomologacao->setVisible(false);
    topo->addWidget(BtnConfigurar);
    topo->addWidget(BtnHelp);
    topo->addWidget(ChkLimparBaseHomologacao);
    topo->addStretch();
    raiz->addLayout(topo);

    PgcEventos = new QTabWidget;
    PgcEventos->setObjectName(QStringLiteral("PgcEventos"));
    raiz->addWidget(PgcEventos, 1);

    // Wait panel with its bar.
    PanAguarde = new QWidget;
    PanAguarde->setObjectName(QStringLiteral("PanAguarde"));
    auto* aguarde = new QHBoxLayout(PanAguarde);
    LblAguarde = new QLabel;
    LblAguarde->setObjectName(QStringLiteral("LblAguarde"));
    PBCarregamento = new QProgressBar;
    PBCarregamento->setObjectName(QStringLiteral("PBCarregamento"));
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"));
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnCancelar->setAutoDefault(false);
    BtnCancelar->setVisible(false);
    aguarde->addWidget(LblAguarde);
    aguarde->addWidget(PBCarregamento, 1);
    aguarde->addWidget(BtnCancelar);
    PanAguarde->setVisible(false);
    raiz->addWidget(PanAguarde);

    // Bottom bar "Botões", at the far right.
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    BtnConsultar = new QPushButton(QStringLiteral("Consultar"));
    BtnConsultar->setObjectName(QStringLiteral("BtnConsultar"));
    BtnExportar = new QPushButton(QStringLiteral("Exportar"));
    BtnExportar->setObjectName(QStringLiteral("BtnExportar"));
    for (QPushButton* b : {BtnConsultar, BtnExportar}) {
        b->setMinimumSize(110, 40);
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    BtnConfigurar->setAutoDefault(false);
    BtnHelp->setAutoDefault(false);
    raiz->addLayout(botoes);

    // Creation: first tab active, periodic list from the competence's month, engine, environment.
    FAbas[0] = criarAba(1, QStringLiteral("Eventos Iniciais"), eventosIniciais());
    FAbas[1] = criarAba(2, QStringLiteral("Eventos Não Periódicos"), eventosNaoPeriodicos());
    bCarregaComboEventosPeriodicos = true;
    // StrCompe holds year and month as six digits, so "202412" gives "12" and the list gets its
    // December entries.
    FAbas[2] = criarAba(3, QStringLiteral("Eventos Periódicos"), eventosPeriodicos(StrCompe.mid(4, 2)));
    bCarregaComboEventosPeriodicos = false;
    // Changing the index now does not load anything, because the combo's handler ignores changes
    // while FExibido is false.
    FAbas[1].cxCmbEvento->setCurrentIndex(1);  // S-2200
    PgcEventos->setCurrentIndex(0);
    FBase = std::make_unique<TBaseExportacaoController>(PBCarregamento);
    // A lot stopped by fields without a value shows their list.
    FBase->OnErrosPreenchimento = [this](const QString& cLista) { TFrmErrosPreenchimento::pExibirErros(cLista, this); };
    // Each lot says what it does; the run's report is shown once, at its end.
    FBase->OnSituacao = [this](const QString& cSituacao) { LblAguarde->setText(cSituacao); };
    // The text is kept for pMostrarResumo, which runs after the engine has returned.
    FBase->OnResumo = [this](const TResumoExportacao& resumo) { FResumo = resumo.fTexto(); };
    // 0 is the official environment and 1 the test one; a value other than "0" is taken as test.
    FAmbiente = fAmbienteUsuario() == QLatin1String("0") ? 0 : 1;

    connect(BtnExportar, &QPushButton::clicked, this, [this] { pExportar(); });
    connect(BtnConsultar, &QPushButton::clicked, this, [this] { pConsultar(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { pCancelar(); });
    connect(BtnConfigurar, &QPushButton::clicked, this, [this] { TFrmExportacaoConfig::pConfigurarComponente(this); });
    connect(BtnHelp, &QPushButton::clicked, this, [] {
        // Without a configured address the button does nothing. The help path is appended to the
        // path already in the address, not put in its place.
        const QString host = plat::Settings::read(QStringLiteral("QzAjuda")).trimmed();
        if (host.isEmpty())
            return;
        QUrl url(host);
        url.setPath(url.path() + QStringLiteral("/Help"));
        url.setQuery(QStringLiteral("sistema=7&menu=769"));
        QDesktopServices::openUrl(url);
    });
    connect(PgcEventos, &QTabWidget::currentChanged, this, [this](int indice) {
        // Tab changes are ignored until one load has finished. After that each switch reads the
        // tab again, even if it was loaded before, so it shows the current rows.
        const bool algumaCarregada = FAbas[0].carregada || FAbas[1].carregada || FAbas[2].carregada;
        if (FExibido && algumaCarregada && indice >= 0 && indice < 3)
            pCarregarEvento(FAbas[indice]);
    });
    FrmExportacao = this;
}

TFrmExportacao::~TFrmExportacao()
{
    // Override cursors are stacked for the whole application. Those still counted in FCursores are
    // popped here, or the wait cursor would outlive the dialog.
    while (FCursores-- > 0)
        QApplication::restoreOverrideCursor();
    if (FrmExportacao == this)
        FrmExportacao = nullptr;
}

// Creates one tab and returns its pointers by value. The connections below therefore capture
// widget pointers or the group number and reach the tab through FAbas[nGrupo - 1]; a reference to
// the local struct would dangle once this method returns.
TFrmExportacao::TAba TFrmExportacao::criarAba(int nGrupo, const QString& cTitulo, const QStringList& eventos)
{
    TAba a;
    a.grupo = nGrupo;
    // Group 1 has no suffix, so the grids are named "cxGrid", "cxGrid2" and "cxGrid3".
    const QString sufixo = nGrupo == 1 ? QString() : QString::number(nGrupo);
    a.pagina = new QWidget;
    a.pagina->setObjectName(nGrupo == 1 ? QStringLiteral("cxTabIniciais")
                                        : nGrupo == 2 ? QStringLiteral("cxTabNaoPeriodicos")
                                                      : QStringLiteral("cxTabPeriodicos"));
    auto* layout = new QVBoxLayout(a.pagina);

    auto* escolha = new QGridLayout;
    a.cxCmbEvento = new QComboBox;
    a.cxCmbEvento->setObjectName(QStringLiteral("cxCmbEvento") + sufixo);
    a.cxCmbEvento->setToolTip(QStringLiteral("Evento"));
    a.cxCmbEvento->addItems(eventos);
    a.cxCmbEvento->setCurrentIndex(0);
    a.cxCmbEvento->setMinimumContentsLength(60);
    escolha->addWidget(new QLabel(QStringLiteral("Evento :")), 0, 0);
    escolha->addWidget(a.cxCmbEvento, 0, 1, 1, 3);

    a.LblEmpresa = new QLabel(QStringLiteral("Empresa :"));
    a.cxTxtCodig_Empr = new QLineEdit;
    a.cxTxtCodig_Empr->setObjectName(QStringLiteral("cxTxtCodig_Empr") + sufixo);
    a.cxTxtCodig_Empr->setToolTip(QStringLiteral("Código da Empresa"));
    a.cxTxtCodig_Empr->setMaxLength(4);
    a.cxTxtCodig_Empr->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), a.cxTxtCodig_Empr));
    a.cxTxtCodig_Empr->setMaximumWidth(70);
    // Enter in this box is handled in eventFilter, which recognises the widget by its pointer in
    // FAbas.
    a.cxTxtCodig_Empr->installEventFilter(this);
    a.cxButCodig_Empr = new QToolButton;
    a.cxButCodig_Empr->setObjectName(QStringLiteral("cxButCodig_Empr") + sufixo);
    a.cxButCodig_Empr->setText(QStringLiteral("..."));
    a.cxMmCodig_Empr = new QLabel;
    a.cxMmCodig_Empr->setObjectName(QStringLiteral("cxMmCodig_Empr") + sufixo);
    escolha->addWidget(a.LblEmpresa, 1, 0);
    escolha->addWidget(a.cxTxtCodig_Empr, 1, 1);
    escolha->addWidget(a.cxButCodig_Empr, 1, 2);
    escolha->addWidget(a.cxMmCodig_Empr, 1, 3);
    escolha->setColumnStretch(3, 1);
    layout->addLayout(escolha);

    a.Cds = new TModeloRegistrosExportacao(this);
    a.Visao = new TVisaoGradeExportacao(this);
    // The grid shows Visao, which draws on Cds. Rows are loaded, sorted and marked in Cds, while
    // columns and the header image are set in Visao.
    a.Visao->setSourceModel(a.Cds);
    a.Grade = new QTableView;
    a.Grade->setObjectName(QStringLiteral("cxGrid") + sufixo);
    a.Grade->setModel(a.Visao);
    a.Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    a.Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    a.Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    a.Grade->verticalHeader()->setVisible(false);
    a.Grade->horizontalHeader()->setStretchLastSection(false);
    a.Grade->installEventFilter(this);
    // The label lies on the viewport outside any layout, so it needs its own position and size.
    a.LblVazio = new QLabel(kSemDados, a.Grade->viewport());
    a.LblVazio->setObjectName(QStringLiteral("LblVazio") + sufixo);
    a.LblVazio->move(10, 10);
    a.LblVazio->adjustSize();
    layout->addWidget(a.Grade, 1);

    auto* caixas = new QGroupBox;
    auto* linha = new QHBoxLayout(caixas);
    a.cxTxtProtocolo = caixaLeitura(QStringLiteral("cxTxtProtocolo") + sufixo, 30);
    a.cxTxtIdEvento = caixaLeitura(QStringLiteral("cxTxtIdEvento") + sufixo, 36);
    a.cxTxtRecibo = caixaLeitura(QStringLiteral("cxTxtRecibo") + sufixo, 30);
    linha->addWidget(new QLabel(QStringLiteral("Protocolo :")));
    linha->addWidget(a.cxTxtProtocolo, 1);
    linha->addWidget(new QLabel(QStringLiteral("Id Evento :")));
    linha->addWidget(a.cxTxtIdEvento, 2);
    linha->addWidget(new QLabel(QStringLiteral("Recibo :")));
    linha->addWidget(a.cxTxtRecibo, 1);
    layout->addWidget(caixas);
    PgcEventos->addTab(a.pagina, cTitulo);

    QComboBox* lista = a.cxCmbEvento;
    connect(lista, &QComboBox::currentIndexChanged, this, [this, lista] {
        if (FExibido)
            cxCmbEventoPropertiesChange(lista);
    });
    QLineEdit* empresa = a.cxTxtCodig_Empr;
    // A company picked in the lookup goes into the box and the tab is loaded at once. A cancelled
    // lookup keeps the old code and returns the focus to the box.
    connect(a.cxButCodig_Empr, &QToolButton::clicked, this, [this, nGrupo, empresa] {
        if (auto escolhida = TFrmConsuSocial::Consulta(QStringLiteral("TABGREMPR"), 1)) {
            empresa->setText(*escolhida);
            pCarregarEvento(FAbas[nGrupo - 1]);
        } else {
            empresa->setFocus();
        }
    });
    connect(a.Grade, &QTableView::doubleClicked, this, [this] { pAbrirDetalhes(); });
    connect(a.Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, nGrupo](int secao) {
        TAba& aba = FAbas[nGrupo - 1];
        // The column is looked up at each click because pPreencherGrade redefines the columns for
        // every event.
        if (secao == aba.Visao->colunaDoCampo(QStringLiteral("ENVIO")))
            pAlternarMarcacao();
    });
    // Once a single row is unmarked the header shows image 1, so the next click on it marks all
    // rows again.
    connect(a.Cds, &TModeloRegistrosExportacao::linhaDesmarcada, this,
            [this, nGrupo] { FAbas[nGrupo - 1].Visao->pDefinirImagemEnvio(1); });
    // This connection has to follow setModel, which gives the view a new selection model; one made
    // earlier would listen to the replaced object.
    connect(a.Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, nGrupo] { pLinhaFocada(FAbas[nGrupo - 1]); });
    return a;
}

// Falls back to the first tab when the tab widget reports no current page (-1), so callers can use
// the result without a check.
TFrmExportacao::TAba& TFrmExportacao::abaAtiva()
{
    const int i = PgcEventos->currentIndex();
    return FAbas[i >= 0 && i < 3 ? i : 0];
}

int TFrmExportacao::indiceDaAba(const TAba& a) const
{
    return a.grupo - 1;
}

// The number is read from the combo's text: an entry starting with "S-1020" gives 1020. Text
// without digits at that place gives 0.
int TFrmExportacao::fEvento(const TAba& a) const
{
    return a.cxCmbEvento->currentText().mid(2, 4).toInt();
}

// An event needs a company as soon as one of the four attributes exists in its table. The result
// decides whether the company widgets are shown and whether the code is validated on loading.
bool TFrmExportacao::fEventoComEmpresa(int nTabela)
{
    return T::fContemAtributoFiliaNaTabela(nTabela) || T::fContemAtributoCodigNaTabela(nTabela)
           || T::fContemAtributoProceNaTabela(nTabela) || T::fContemAtributoReabeNaTabela(nTabela);
}

// An empty box gives 0, which is then validated like any other code.
int TFrmExportacao::fEmpresaDaAba(const TAba& a) const
{
    return a.cxTxtCodig_Empr->text().trimmed().toInt();
}

// Does its work on the first showing alone; later showings stop at FExibido, so the title does not
// get the environment's name twice and the company typed by the user is kept.
void TFrmExportacao::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    if (FExibido)
        return;
    // Set before the load below, since from here on combo and tab changes are allowed to read
    // data.
    FExibido = true;
    pLimparCaixas(abaAtiva());
    const QString empresa = fFormatarNumero(IntEmpresaAtual, 4);
    for (TAba& a : FAbas)
        a.cxTxtCodig_Empr->setText(empresa);
    setWindowTitle(windowTitle() + QStringLiteral(" - ")
                   + (FAmbiente == 0 ? QStringLiteral("PRODUÇÃO ( AMBIENTE OFICIAL )")
                                     : QStringLiteral("PRODUÇÃO RESTRITA ( AMBIENTE DE TESTE )")));
    pCarregarEvento(FAbas[0]);
}

// Finds the tab that owns the combo and loads it. The flag lets the periodic list be refilled
// without a load for each change of index.
void TFrmExportacao::cxCmbEventoPropertiesChange(QComboBox* Sender)
{
    if (Sender == FAbas[2].cxCmbEvento && bCarregaComboEventosPeriodicos)
        return;
    for (TAba& a : FAbas)
        if (a.cxCmbEvento == Sender)
            pCarregarEvento(a);
}

// Reloads a group along the same path as a change of event. A number outside 1 to 3 loads nothing
// and just repaints the window.
void TFrmExportacao::pRecarregarGrupo(int nGrupo)
{
    if (nGrupo >= 1 && nGrupo <= 3)
        cxCmbEventoPropertiesChange(FAbas[nGrupo - 1].cxCmbEvento);
    update();
}

// Locks or frees the controls while data is being read or sent. Each call with false pushes one
// wait cursor and each call with true pops at most one, so the calls must come in pairs. The
// enabled state is not counted: a single true frees the controls even after two locks. BtnCancelar
// is left out because it has to work while the others are locked.
void TFrmExportacao::pHabilitar(bool bHabilitar)
{
    PgcEventos->tabBar()->setEnabled(bHabilitar);
    for (TAba& a : FAbas) {
        a.cxCmbEvento->setEnabled(bHabilitar);
        a.cxTxtCodig_Empr->setEnabled(bHabilitar);
        a.cxButCodig_Empr->setEnabled(bHabilitar);
        a.Grade->setEnabled(bHabilitar);
    }
    BtnConsultar->setEnabled(bHabilitar);
    BtnExportar->setEnabled(bHabilitar);
    BtnConfigurar->setEnabled(bHabilitar);
    if (bHabilitar) {
        if (FCursores > 0) {
            --FCursores;
            QApplication::restoreOverrideCursor();
        }
    } else {
        ++FCursores;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void TFrmExportacao::pAguarde(const QString& cTexto, bool bBarra)
{
    LblAguarde->setText(cTexto);
    PBCarregamento->setVisible(bBarra);
    PBCarregamento->setValue(0);
    PanAguarde->setVisible(true);
    // The panel must be painted before a long step blocks the event loop. User input is excluded
    // so that a click cannot start another action in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmExportacao::pFimAguarde()
{
    PanAguarde->setVisible(false);
}

void TFrmExportacao::pLimparCaixas(TAba& a)
{
    a.cxTxtProtocolo->clear();
    a.cxTxtIdEvento->clear();
    a.cxTxtRecibo->clear();
}

void TFrmExportacao::pLinhaFocada(TAba& a)
{
    // The row number of the view is used directly as an index into Cds, here and in the delete and
    // details actions. That holds as long as Visao keeps the rows in the order of Cds, which is
    // why sorting is done in Cds.
    const QModelIndex atual = a.Grade->currentIndex();
    if (!atual.isValid() || atual.row() >= a.Cds->rowCount()) {
        pLimparCaixas(a);
        return;
    }
    const TRegistroTrabalho& r = a.Cds->linha(atual.row()).Registro;
    mostrar(a.cxTxtProtocolo, r.Proto);
    mostrar(a.cxTxtIdEvento, r.Dados.Event);
    mostrar(a.cxTxtRecibo, r.Dados.Recib);
}

void TFrmExportacao::pAvisoS1020()
{
    plat::messages().warning(
        QStringLiteral("Os eventos atuais estão considerando os dados de Locais de Trabalho, não os de Lotações!"
                       "\r\n\r\nExclua do servidor do esocial TODOS os eventos da S-1020 previamente enviados, para "
                       "que seja permitido efetuar a S-1020 utilizando os dados das Lotações"));
}

// Adds the data still waiting for the event, with company 0 for events that have none. A failure
// is shown and not passed on, so the caller goes on to load the rows already stored.
void TFrmExportacao::pAdicionarPendentes(int nTabela, int nEmpresa)
{
    // Its destructor closes the progress window on every way out, including an exception from the
    // calls outside the try block.
    struct Encerrar {
        ~Encerrar() { TFrmProgressDev::Encerrar(); }
    } encerrar;
    TFrmProgressDev::Executar(QStringLiteral("Adicionando dados do evento..."), this);
    TFrmProgressDev::IniciarProgresso(1);
    try {
        TBaseAddDadosExportacaoDAO().pAddDadoTab(FrmProgressDev.data(), nTabela, nEmpresa, true);
    } catch (const std::exception& e) {
        plat::messages().error(QString::fromUtf8(e.what()));
    }
}

// Loads a tab in a fixed order: lock the controls, validate, add pending data, adapt the widgets
// to the event, fill the grid, unlock. With an invalid company nothing is added or read and the
// grid is left empty with its notice. Exceptions from filling are caught here so that the
// unlocking at the end is still reached.
void TFrmExportacao::pCarregarEvento(TAba& a)
{
    pHabilitar(false);
    const int n = fEvento(a);
    BtnConsultar->setVisible(n != 1000);
    pLimparCaixas(a);
    const bool comEmpresa = fEventoComEmpresa(n);
    // Events without a company skip the validation, which would otherwise warn about a field the
    // user cannot see.
    const bool valida = !comEmpresa || fValidarEmpresa(a);
    if (valida && fAdicionarDadosPorEvento())
        pAdicionarPendentes(n, comEmpresa ? fEmpresaDaAba(a) : 0);
    pAguarde(QStringLiteral("Carregando dados da tabela..."), false);
    a.LblEmpresa->setVisible(comEmpresa);
    a.cxTxtCodig_Empr->setVisible(comEmpresa);
    a.cxButCodig_Empr->setVisible(comEmpresa);
    a.cxMmCodig_Empr->setVisible(comEmpresa);
    // The option exists for S-1000 in the test environment alone. It is unchecked in all other
    // cases because pExportar copies its state into each row, and a mark left on a hidden box
    // would go along.
    ChkLimparBaseHomologacao->setVisible(n == 1000 && FAmbiente == 1);
    if (!(n == 1000 && FAmbiente == 1))
        ChkLimparBaseHomologacao->setChecked(false);
    bool lotacaoComoLocal = false;
    if (n == 1020)
        lotacaoComoLocal = fExisteLotacaoS1020();
    if (valida) {
        try {
            pPreencherGrade(a, lotacaoComoLocal);
        } catch (const std::exception& e) {
            a.Cds->pFechar();
            plat::messages().error(QString::fromUtf8(e.what()));
        }
    } else {
        a.Cds->pFechar();
        a.LblVazio->setVisible(true);
    }
    a.carregada = true;
    pFimAguarde();
    pHabilitar(true);
    // The warning waits until the controls are free again, and is left out while the details
    // dialog is open.
    if (n == 1020 && lotacaoComoLocal && !TFrmDetalhesDados::instancia())
        pAvisoS1020();
}

// Reads the rows of the tab's event and shows them. It lets exceptions through, so each caller
// closes Cds and reports the error.
void TFrmExportacao::pPreencherGrade(TAba& a, bool bLotacaoComoLocal)
{
    const int n = fEvento(a);
    FTabela = n;
    FApura = fApuraDoEvento(a.cxCmbEvento->currentText());
    // The local heading is used for every event but S-1020, and for S-1020 too while its rows come
    // from workplaces; otherwise the column is headed "Lotação".
    a.Visao->pDefinirColunas(TVisaoGradeExportacao::colunas(
        n, bLotacaoComoLocal || n != 1020 ? QStringLiteral("Matriz/Filial.Local") : QStringLiteral("Lotação")));
    a.Cds->pFechar();
    a.Cds->pCarregar(n, n == 1000 ? FOperacoes.fObterDados(FAmbiente, n)
                                  : FOperacoes.fObterDados(FAmbiente, n, fEmpresaDaAba(a), FApura));
    // Index fields "A;B" give the order A, B, then the DTOPE and DTREC columns, so rows with equal
    // keys follow their dates.
    QStringList ordem = TOperacoesRegistros::getNomeCampoIndexFieldName(n).split(u';', Qt::SkipEmptyParts);
    ordem << T::nomeColuna("DTOPE", n) << T::nomeColuna("DTREC", n);
    a.Cds->pOrdenar(ordem);
    // Image 0 means that the next click on the header unmarks all rows.
    a.Visao->pDefinirImagemEnvio(0);
    a.LblVazio->setVisible(a.Visao->rowCount() == 0);
    ajustarColunas(a.Grade);
    if (a.Visao->rowCount() > 0)
        a.Grade->setCurrentIndex(a.Visao->index(0, 0));
    // Called directly because an empty grid may give no change of current row, and the boxes would
    // keep old values.
    pLinhaFocada(a);
    if (a.Grade->isVisible() && a.Grade->isEnabled())
        a.Grade->setFocus();
}

void TFrmExportacao::pValidacaoFalhou(TAba& a, const QString& cMensagem)
{
    plat::messages().warning(cMensagem);
    // During a load the box is disabled by pHabilitar and gets no focus; before sending or
    // consulting it is enabled and does.
    if (a.cxTxtCodig_Empr->isVisible() && a.cxTxtCodig_Empr->isEnabled())
        a.cxTxtCodig_Empr->setFocus();
}

// Rewrites the code in its four-digit format, checks the company and shows its name. For groups 2
// and 3 it also checks the first competence in which the company may send that group. Each failure
// gives its own warning, so callers need no message of their own.
bool TFrmExportacao::fValidarEmpresa(TAba& a)
{
    a.cxMmCodig_Empr->clear();
    const int empresa = fEmpresaDaAba(a);
    a.cxTxtCodig_Empr->setText(fFormatarNumero(empresa, 4));
    const TVerificacaoEmpresa verificacao = fVerificarEmpresaMatriz(empresa);
    if (!verificacao.valida) {
        pValidacaoFalhou(a, verificacao.mensagem);
        return false;
    }
    const QString razao = verificacao.razao;
    a.cxMmCodig_Empr->setText(QStringLiteral(" ") + razao);
    if (a.grupo == 2 || a.grupo == 3) {
        const int obrigacao = fCompetenciaeSocial(empresa, a.grupo);
        // Both sides are year and month as one number, so they compare by date: 202401 is below an
        // obligation of 202405, and the message names "2024/05".
        if (StrCompe.toInt() < obrigacao) {
            const QString compe = QString::number(obrigacao);
            const QString texto = a.grupo == 2 ? QStringLiteral("Eventos não-periodícos só serão permitidos apenas a partir de ")
                                               : QStringLiteral("Eventos periodícos só serão permitidos apenas a partir de ");
            pValidacaoFalhou(a, texto + compe.left(4) + u'/' + compe.mid(4, 2));
            return false;
        }
    }
    return true;
}

// The gate before sending and consulting. Groups 2 and 3 are validated each time, group 1 only
// when the event shows a company box. The code is validated again because it may have been edited
// since the last load.
bool TFrmExportacao::fPassouPortao(TAba& a)
{
    if (a.grupo != 1 || a.cxTxtCodig_Empr->isVisible()) {
        if (!fValidarEmpresa(a))
            return false;
    }
    // Periodic events in the official environment also need closed months. The query takes the
    // company itself and those that have it in Estab_Empr; a single one not closed for the
    // competence blocks the action, and all such companies are listed.
    if (a.grupo == 3 && fAmbienteUsuario() == QLatin1String("0")) {
        const int empresa = fEmpresaDaAba(a);
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Select Codig_Empr, Razao_Empr From TabGrEmpr Where Codig_Empr = :Empresa Or "
                                   "Estab_Empr = :Empresa Order By Codig_Empr"));
        q.param(QStringLiteral("Empresa")).setInteger(empresa);
        q.open();
        QString lista;
        for (; !q.eof(); q.next()) {
            const QString codigo = q.field(QStringLiteral("Codig_Empr")).asString().trimmed();
            if (fEmpresaNaoFechada(codigo, StrCompe))
                lista += fFormatarNumero(codigo.toInt(), 4) + QStringLiteral(" - ")
                         + q.field(QStringLiteral("Razao_Empr")).asString().trimmed() + QStringLiteral("\r\r");
        }
        if (!lista.isEmpty()) {
            pValidacaoFalhou(a, QStringLiteral("Empresa(s) não fechada(s) para a competência ") + StrCompe.mid(4, 2)
                                    + u'/' + StrCompe.left(4) + QStringLiteral(": \r\r") + lista);
            return false;
        }
    }
    return true;
}

// Sends the marked rows of the active tab. Refusals at the gate, at the S-1020 warning or at the
// official-environment question return before the controls are locked. Later paths must reach
// pMostrarLinhasGravadas, which unlocks them.
void TFrmExportacao::pExportar()
{
    TAba& a = abaAtiva();
    if (!fPassouPortao(a))
        return;
    const int n = fEvento(a);
    if (n == 1020 && fExisteLotacaoS1020()) {
        pAvisoS1020();
        return;
    }
    if (FAmbiente == 0
        && !plat::messages().confirm(QStringLiteral("Você deseja realmente enviar os dados no ambiente oficial?"),
                                     QStringLiteral("Confirmação")))
        return;
    pHabilitar(false);
    pAguarde(QStringLiteral("Enviando..."), true);
    bool enviar = true;
    // A refusal here sends nothing, but the grid is still read again below and the panel closed.
    if (n == 1000 && ChkLimparBaseHomologacao->isChecked())
        enviar = plat::messages().confirm(
            QStringLiteral("A opção \"Limpar Base Homologação\" está marcada, deseja realmente continuar?\r\n\r\n"
                           "Se essa opção for marcada o sistema irá deletar PERMANENTEMENTE os dados do ambiente de "
                           "homologação !"),
            QStringLiteral("Confirmação"));
    if (enviar) {
        rDadosSoap dados;
        dados.tTipoGrupo = T::getTipoGrupo(n);
        for (const TLinhaExportacao& l : a.Cds->linhasMarcadas()) {
            // Inclusions, the registry's alterations and cancellations go;
            // exclusions go from the details dialog.
            if (!TBaseExportacaoDAO::fOferecidaParaEnvio(l.Registro.Statu.value_or(0), l.Registro.Dados.Opera))
                continue;
            // A copy is changed, so the row in the grid keeps its values.
            rExportacao r = l.Registro.Dados;
            r.Envio = true;
            r.LimparBaseHomologacao = ChkLimparBaseHomologacao->isChecked();
            // A date holding the null marker is replaced by a default TDateTime before the row
            // goes to the engine.
            if (r.DtEfr.isNullMarker())
                r.DtEfr = TDateTime();
            dados.aExportacao.append(r);
        }
        TOperacoesRegistros::LimparDocsPasta(n, dados.aExportacao);
        bool ok = false;
        // The engine fills this through OnResumo. Clearing it first keeps an earlier run's report
        // from being shown if this run fails before making one.
        FResumo.clear();
        BtnCancelar->setVisible(true);
        try {
            ok = FBase->fExportarDados(n, dados);
        } catch (const std::exception& e) {
            // After an exception ok stays false, so pMostrarResumo adds the general failure
            // warning to this message.
            plat::messages().error(QString::fromUtf8(e.what()));
        }
        BtnCancelar->setVisible(false);
        pFimAguarde();
        pMostrarResumo(ok, QStringLiteral("Error ao enviar !"));
    }
    pMostrarLinhasGravadas(a, n);
}

// Reads the grid again after a run and undoes pAguarde and pHabilitar(false) of the caller. It
// unlocks even when the reading fails. Unlike pCarregarEvento it neither validates the company nor
// adds pending data.
void TFrmExportacao::pMostrarLinhasGravadas(TAba& a, int n)
{
    pLimparCaixas(a);
    try {
        pPreencherGrade(a, n == 1020 && fExisteLotacaoS1020());
    } catch (const std::exception& e) {
        a.Cds->pFechar();
        plat::messages().error(QString::fromUtf8(e.what()));
    }
    pHabilitar(true);
    pFimAguarde();
}

// Asks for the results of lots already sent. It takes all open rows of the grid, marked or not,
// and leaves S-1000 out, for which the button is hidden as well.
void TFrmExportacao::pConsultar()
{
    TAba& a = abaAtiva();
    const int n = fEvento(a);
    if (n == 1000 || !fPassouPortao(a))
        return;
    pHabilitar(false);
    pAguarde(QStringLiteral("Consultando..."), true);
    rDadosSoap dados;
    dados.tTipoGrupo = T::getTipoGrupo(n);
    // Rows of one lot can share a protocol, so they are reduced on the PROTO column before being
    // turned into consults.
    for (const TLinhaExportacao& l : TOperacoesRegistros::fDistinctCDS(n, fLinhasAguardandoResultado(a.Cds->linhas()),
                                                                        T::nomeColuna("PROTO", n)))
        dados.aConsulta.append(paraConsulta(l.Registro));
    TOperacoesRegistros::LimparDocsPasta();
    bool ok = false;
    FResumo.clear();
    BtnCancelar->setVisible(true);
    try {
        ok = FBase->fConsultarDados(n, dados);
    } catch (const std::exception& e) {
        plat::messages().error(QString::fromUtf8(e.what()));
    }
    BtnCancelar->setVisible(false);
    pFimAguarde();
    pMostrarResumo(ok, QStringLiteral("Error ao consultar !"));
    // The grid shows the rows as stored, whether or not every consult succeeded.
    pMostrarLinhasGravadas(a, n);
}

TListaLinhasExportacao TFrmExportacao::fLinhasAguardandoResultado(const TListaLinhasExportacao& linhas)
{
    // Received (3) or waiting for processing (2), with the protocol to ask for.
    TListaLinhasExportacao abertas;
    for (const TLinhaExportacao& l : linhas) {
        const int statu = l.Registro.Statu.value_or(0);
        // A row in status 3 with a blank protocol is left out, as there is nothing to ask for; a
        // null status counts as 0 and is left out too.
        if ((statu == static_cast<int>(TStatusExportacao::Aguardando) ||
             statu == static_cast<int>(TStatusExportacao::Consultar)) &&
            !l.Registro.Proto.trimmed().isEmpty())
            abertas.append(l);
    }
    return abertas;
}

void TFrmExportacao::pCancelar()
{
    FBase->pCancelar();
    LblAguarde->setText(QStringLiteral("Cancelando: o lote em andamento termina e nenhum outro é enviado..."));
    // Disabled after the first click, since one request is enough; pMostrarResumo enables it again
    // for the next run.
    BtnCancelar->setEnabled(false);
}

void TFrmExportacao::pMostrarResumo(bool bOk, const QString& cFalha)
{
    BtnCancelar->setEnabled(true);
    // A single lot received (protocol consulted) says it in the grid; a run of several gets its report.
    if (bOk && (FResumo.isEmpty() || FBase->Resumo().Itens().size() <= 1))
        return;
    if (bOk)
        plat::messages().information(FResumo);
    else
        plat::messages().warning(FResumo.isEmpty() ? cFalha : cFalha + QStringLiteral("\r\n\r\n") + FResumo);
}

// Deletes the current row from the database after a confirmation, then loads the tab again in
// full, including the pending data.
void TFrmExportacao::pDeletarLinha()
{
    TAba& a = abaAtiva();
    const QModelIndex atual = a.Grade->currentIndex();
    if (a.Cds->rowCount() == 0 || !atual.isValid())
        return;
    const TRegistroTrabalho& r = a.Cds->linha(atual.row()).Registro;
    const int statu = r.Statu.value_or(0);
    // A row with a receipt is kept, and so is one whose status is other than 0 or 1. A null status
    // counts as 0 and may be deleted.
    if (!r.Dados.Recib.trimmed().isEmpty() || (statu != 0 && statu != 1))
        return;
    if (!plat::messages().confirm(QStringLiteral("Você realmente deseja deletar esse registro do banco de dados?"),
                                  QStringLiteral("Confirmação")))
        return;
    rTransmissao t;
    t.nTabela = fEvento(a);
    // The record is copied out of Cds first, because the reload below replaces the rows that r
    // refers to.
    t.Exportacao = r.Dados;
    TBaseExportacaoDAO().pDeletarRegistroDoBanco(t);
    pCarregarEvento(a);
}

void TFrmExportacao::pAbrirDetalhes()
{
    TAba& a = abaAtiva();
    const QModelIndex atual = a.Grade->currentIndex();
    if (a.Cds->rowCount() == 0 || !atual.isValid())
        return;
    const TRegistroTrabalho& r = a.Cds->linha(atual.row()).Registro;
    // The details dialog opens only for rows with a returned XML; the others get a message
    // instead.
    if (!r.TemXmlRetorno) {
        plat::messages().information(QStringLiteral("Esse dado não contém XML !"));
        return;
    }
    rTransmissao t;
    t.nTabela = fEvento(a);
    t.Consulta = paraConsulta(r);
    TFrmDetalhesDados::pVisualizarDetalhesDados(t, static_cast<std::uint8_t>(a.grupo), this);
}

void TFrmExportacao::pAlternarMarcacao()
{
    TAba& a = abaAtiva();
    // The header image holds the next action: 1 marks all rows, 0 unmarks them.
    const bool marcar = a.Visao->imagemEnvio() == 1;
    pHabilitar(false);
    pAguarde(marcar ? QStringLiteral("Selecionando eventos...") : QStringLiteral("Desmarcando eventos..."), true);
    a.Cds->pMarcarTodos(marcar);
    // Set after the marking, because linhaDesmarcada also changes the image and the last value has
    // to match what was done.
    a.Visao->pDefinirImagemEnvio(marcar ? 0 : 1);
    pFimAguarde();
    pHabilitar(true);
}

// Adds the keys of the grids and company boxes: Delete removes the row, Enter opens its details or
// loads the company typed. These keys return true and go no further; everything else, resizing
// included, continues to TFormStyle.
bool TFrmExportacao::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        for (TAba& a : FAbas)
            if (watched == a.Grade)
                ajustarColunas(a.Grade);
    if (event->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(event);
        for (TAba& a : FAbas) {
            if (watched == a.Grade) {
                if (tecla->key() == Qt::Key_Delete) {
                    pDeletarLinha();
                    return true;
                }
                if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                    pAbrirDetalhes();
                    return true;
                }
            }
            if (watched == a.cxTxtCodig_Empr && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) {
                pCarregarEvento(a);
                return true;
            }
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
