/*
 * Shows the companies or groups the user may work with and applies the chosen one, with competence
 * and environment, to the session. The radios, both combos and the debounced search box lead to
 * pCarregarGrade, which asks FDao for rows, keeps them in FLinhas and fills the table in the same
 * order, so a table row number is also an index into FLinhas. Saving passes the current row and
 * field values to FDao.fGravar and closes the dialog when the answer is Gravado. Closing runs
 * pFecharDialogo once, which compares the session with the values held when the dialog opened.
 */
#include "FrmProce.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/LoginContext.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/shell/MainWindow.h"
#include "platform/Messages.h"

namespace {

// The titles are UTF-8 bytes, so they go through QString::fromUtf8 when the header is built; a
// Latin-1 conversion would spoil the accents.
struct TColunaProce {
    const char* titulo;
    int largura;
};

// The order has to match the list "valores" in pCarregarGrade, and the sizes of the two tables
// have to match its column counts, 4 for companies and 2 for groups.
const TColunaProce ColunasEmpresa[] = {{"Código", 70}, {"Razão Social", 372}, {"Nome Fantasia", 237}, {"CNPJ", 128}};
const TColunaProce ColunasGrupo[] = {{"Código", 70}, {"Descrição", 728}};

// Tells Enter from other events. The type is tested before the cast because an event of another
// type is not a QKeyEvent; Key_Return is the main key and Key_Enter the keypad one.
bool teclaEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    return tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
}

}  // namespace

// Works in a fixed order: widgets, event filters, starting values, first load, and then the signal
// connections. With the connections last, filling the combos does not start a load for each
// change, and the grid is loaded once, by pSelecionarOpcao.
TFrmProce::TFrmProce(QWidget* AOwner) : TFormStyle(AOwner, QStringLiteral("FrmProce"))
{
    setWindowTitle(QStringLiteral("Competência / Processamento "));

    cxDbgProce = new QTableWidget(this);
    cxDbgProce->setObjectName(QStringLiteral("cxDbgProce"));
    cxDbgProce->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxDbgProce->setSelectionMode(QAbstractItemView::SingleSelection);
    cxDbgProce->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxDbgProce->setAlternatingRowColors(true);
    cxDbgProce->verticalHeader()->hide();
    // A child of the viewport, so the text lies over the empty grid area and below the header;
    // pCarregarGrade gives it its size.
    LblSemDados = new QLabel(QStringLiteral("<Nenhum Dado Encontrado>"), cxDbgProce->viewport());
    LblSemDados->setAlignment(Qt::AlignCenter);

    auto* grupoProcessamento = new QGroupBox(QStringLiteral("Processamento"), this);
    RadTodas = new QRadioButton(QStringLiteral("Todas as Empresas"), grupoProcessamento);
    RadEmpresa = new QRadioButton(QStringLiteral("Empresa"), grupoProcessamento);
    RadGrupo = new QRadioButton(QStringLiteral("Grupo"), grupoProcessamento);
    FRadios = new QButtonGroup(this);
    // The ids are the numeric values of TOpcaoProce, which lets opcao() and pSelecionarOpcao
    // convert by a plain cast. A new option needs the same number in both places.
    FRadios->addButton(RadTodas, 0);
    FRadios->addButton(RadEmpresa, 1);
    FRadios->addButton(RadGrupo, 2);
    auto* radios = new QHBoxLayout(grupoProcessamento);
    radios->addWidget(RadTodas);
    radios->addWidget(RadEmpresa);
    radios->addWidget(RadGrupo);

    auto* grupoPesquisa = new QGroupBox(QStringLiteral("Pesquisa"), this);
    cxTxtPesquisa = new QLineEdit(grupoPesquisa);
    cxTxtPesquisa->setObjectName(QStringLiteral("cxTxtPesquisa"));
    auto* pesquisa = new QHBoxLayout(grupoPesquisa);
    pesquisa->addWidget(new QLabel(QStringLiteral("Razão Social:"), grupoPesquisa));
    pesquisa->addWidget(cxTxtPesquisa, 1);

    auto* grupoCompetencia = new QGroupBox(QStringLiteral("Competência"), this);
    cxDatCompe = new QLineEdit(grupoCompetencia);
    cxDatCompe->setObjectName(QStringLiteral("cxDatCompe"));
    // The mask keeps the slash in place, and text() leaves out the unfilled blanks. A full entry
    // such as "05/2024" has 7 characters and a partial one has fewer, which is how
    // fCompetenciaValida rejects it.
    cxDatCompe->setInputMask(QStringLiteral("99/9999;_"));
    (new QHBoxLayout(grupoCompetencia))->addWidget(cxDatCompe);

    auto* grupoSituacao = new QGroupBox(QStringLiteral("Situação da Empresa"), this);
    cxCmbEmpresas = new QComboBox(grupoSituacao);
    cxCmbEmpresas->setObjectName(QStringLiteral("cxCmbEmpresas"));
    cxCmbEmpresas->addItems({QStringLiteral("Todas"), QStringLiteral("Ativas"), QStringLiteral("Encerradas")});
    (new QHBoxLayout(grupoSituacao))->addWidget(cxCmbEmpresas);

    auto* grupoAmbiente = new QGroupBox(QStringLiteral("Ambiente da Exportação"), this);
    cxCmbAmbExportacao = new QComboBox(grupoAmbiente);
    cxCmbAmbExportacao->setObjectName(QStringLiteral("cxCmbAmbExportacao"));
    cxCmbAmbExportacao->addItems({QStringLiteral("1 - Produção ( Ambiente Oficial )"),
                                  QStringLiteral("2 - Produção Restrita ( Ambiente de Teste )")});
    (new QHBoxLayout(grupoAmbiente))->addWidget(cxCmbAmbExportacao);

    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    BtnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    // In a QDialog an auto-default button is clicked by Enter. Enter belongs to eventFilter here,
    // which moves the focus or saves depending on the field.
    for (QPushButton* botao : {BtnCancelar, BtnGravar})
        botao->setAutoDefault(false);
    // Each start() begins the 300 ms again, so a burst of typing ends in one query after the last
    // key.
    Timer = new QTimer(this);
    Timer->setSingleShot(true);
    Timer->setInterval(300);

    auto* topo = new QHBoxLayout();
    topo->addWidget(grupoProcessamento);
    topo->addWidget(grupoPesquisa, 1);
    auto* meio = new QHBoxLayout();
    meio->addWidget(grupoCompetencia);
    meio->addWidget(grupoSituacao);
    meio->addWidget(grupoAmbiente, 1);
    auto* botoes = new QHBoxLayout();
    botoes->addStretch(1);
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnGravar);
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(topo);
    coluna->addWidget(cxDbgProce, 1);
    coluna->addLayout(meio);
    coluna->addLayout(botoes);
    resize(860, 520);

    for (QWidget* campo : {static_cast<QWidget*>(cxTxtPesquisa), static_cast<QWidget*>(cxDatCompe),
                           static_cast<QWidget*>(cxCmbEmpresas), static_cast<QWidget*>(cxCmbAmbExportacao),
                           static_cast<QWidget*>(cxDbgProce)})
        campo->installEventFilter(this);

    // FormCreate
    FRecarregar = true;
    // The search text and both combos are inputs of the load, so they get their values before
    // pSelecionarOpcao runs it.
    cxTxtPesquisa->clear();
    cxCmbEmpresas->setCurrentIndex(TProceDAO::fSituacaoInicial());
    cxCmbAmbExportacao->setCurrentIndex(FDao.fAmbienteInicial());
    // Taken before "Gravar" can change the session: pFechar compares them with the session at
    // closing to find out whether company or competence changed.
    FEmpresaInicial = IntEmpresaAtual;
    FCompeInicial = StrCompe;
    FSomenteObrigadas = fSomenteEmpresasObrigadas();
    cxDatCompe->setText(StrMesCompe + QLatin1Char('/') + StrAnoCompe);
    // Runs the first load. A session that is neither on one company nor on a group starts on
    // "Todas as Empresas".
    pSelecionarOpcao(IntProcessamento == ProcessamentoEmpresa ? TOpcaoProce::Empresa
                     : IntProcessamento == ProcessamentoGrupo  ? TOpcaoProce::Grupo
                                                               : TOpcaoProce::Todas);

    // idClicked comes from the user's clicks and not from setChecked, so code that changes the
    // option has to call pCarregarGrade itself, as pSelecionarOpcao does.
    connect(FRadios, &QButtonGroup::idClicked, this, [this] { pCarregarGrade(); });
    connect(cxCmbEmpresas, &QComboBox::currentIndexChanged, this, [this] { pCarregarGrade(); });
    connect(cxCmbAmbExportacao, &QComboBox::currentIndexChanged, this, [this] { pCarregarGrade(); });
    connect(Timer, &QTimer::timeout, this, [this] { pCarregarGrade(); });
    connect(cxTxtPesquisa, &QLineEdit::textEdited, this, [this] { Timer->start(); });
    connect(BtnGravar, &QPushButton::clicked, this, [this] { dxBarLbGravarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { dxBarLbCancelarClick(); });
    // A double click chooses and saves in one step. With "Todas" marked, the option moves to
    // "Empresa" first; otherwise fGravar would ignore the row and put the session on all
    // companies. FRecarregar is off during the switch so that no load can replace FLinhas or move
    // the selection before the save reads it.
    connect(cxDbgProce, &QTableWidget::cellDoubleClicked, this, [this](int linha) {
        pSelecionarLinha(linha);
        if (opcao() != TOpcaoProce::Grupo) {
            FRecarregar = false;
            RadEmpresa->setChecked(true);
            FRecarregar = true;
        }
        dxBarLbGravarClick();
    });

    // Has to follow the first load, since FLinhas is empty before it whatever the user's
    // permissions are.
    if (BolSemEmpresaLiberada && FLinhas.isEmpty()) {
        plat::messages().warning(QStringLiteral(
            "É necessário ter ao menos uma empresa liberada por algum usuário supervisor para acessar o programa!"));
        pTerminarAplicacao();
    }
}

TFrmProce::~TFrmProce() = default;

TOpcaoProce TFrmProce::opcao() const
{
    // checkedId() is -1 when no radio is marked; qMax turns that into 0, which is Todas.
    return static_cast<TOpcaoProce>(qMax(0, FRadios->checkedId()));
}

void TFrmProce::pSelecionarOpcao(TOpcaoProce eOpcao)
{
    FRadios->button(static_cast<int>(eOpcao))->setChecked(true);
    pCarregarGrade();
}

// Checks the table's row against FLinhas, so a result other than -1 can index the list directly.
// dxBarLbGravarClick relies on this.
int TFrmProce::linhaAtual() const
{
    const int linha = cxDbgProce->currentRow();
    return linha >= 0 && linha < FLinhas.size() ? linha : -1;
}

void TFrmProce::pSelecionarLinha(int nLinha)
{
    if (nLinha >= 0 && nLinha < FLinhas.size())
        cxDbgProce->selectRow(nLinha);
}

// Reloads the list for the current option, search, situation and environment. While FRecarregar is
// false the call does nothing, and the old rows and selection stay.
void TFrmProce::pCarregarGrade()
{
    if (!FRecarregar)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TOpcaoProce eOpcao = opcao();
    const bool grupo = eOpcao == TOpcaoProce::Grupo;
    if (grupo) {
        // Groups are listed without a situation filter, so the combo goes to "Todas" and is
        // disabled below. Without the blocker, setCurrentIndex would emit currentIndexChanged and
        // enter this method again. The index stays 0 after leaving "Grupo", and a save made there
        // stores 0 as the situation.
        const QSignalBlocker bloqueio(cxCmbEmpresas);
        cxCmbEmpresas->setCurrentIndex(0);
    }
    cxCmbEmpresas->setEnabled(!grupo);
    // Index 0 is official production, where the list is limited to companies marked for eSocial.
    // In restricted production that limit applies when FSomenteObrigadas is set.
    const bool somenteEsocial = cxCmbAmbExportacao->currentIndex() == 0 || FSomenteObrigadas;
    try {
        FLinhas = FDao.fCarregar(eOpcao, cxTxtPesquisa->text(), cxCmbEmpresas->currentIndex(), somenteEsocial);
    } catch (...) {
        // Override cursors form a stack, so the one pushed above has to be popped on the error
        // path too. FLinhas is assigned after fCarregar returns, so a failed query leaves the
        // previous rows and table as they were.
        QApplication::restoreOverrideCursor();
        throw;
    }
    // clear() drops the header items along with the cells, which is why titles and widths are set
    // again below; the two kinds of list also have different columns.
    cxDbgProce->clear();
    const TColunaProce* colunas = grupo ? ColunasGrupo : ColunasEmpresa;
    const int nColunas = grupo ? 2 : 4;
    cxDbgProce->setColumnCount(nColunas);
    cxDbgProce->setRowCount(static_cast<int>(FLinhas.size()));
    for (int c = 0; c < nColunas; ++c) {
        cxDbgProce->setHorizontalHeaderItem(c, new QTableWidgetItem(QString::fromUtf8(colunas[c].titulo)));
        cxDbgProce->setColumnWidth(c, colunas[c].largura);
    }
    for (int l = 0; l < FLinhas.size(); ++l) {
        const TLinhaProce& linha = FLinhas.at(l);
        // Holds four values for both kinds of list; for groups nColunas is 2, so the empty
        // Fantasia and Cnpj are not shown.
        const QStringList valores{QString::number(linha.Codigo), linha.Descricao, linha.Fantasia, linha.Cnpj};
        for (int c = 0; c < nColunas; ++c)
            cxDbgProce->setItem(l, c, new QTableWidgetItem(valores.at(c)));
    }
    LblSemDados->setVisible(FLinhas.isEmpty());
    LblSemDados->resize(cxDbgProce->viewport()->size());
    pLocalizarRegistro();
    QApplication::restoreOverrideCursor();
}

// Selects the session's row after a load. IntEmpresaAtual holds a company code or a group code
// depending on IntProcessamento, so it is searched for when the list is of the same kind. With the
// session on group 5 and companies listed, procurado stays 0 and company 5 is not mistaken for it.
// When nothing matches, the first row is selected; an empty list gets no selection.
void TFrmProce::pLocalizarRegistro()
{
    const TOpcaoProce eOpcao = opcao();
    int procurado = 0;
    if ((eOpcao == TOpcaoProce::Grupo && IntProcessamento == ProcessamentoGrupo)
        || (eOpcao != TOpcaoProce::Grupo && IntProcessamento == ProcessamentoEmpresa))
        procurado = IntEmpresaAtual;
    int achada = 0;
    for (int l = 0; l < FLinhas.size(); ++l)
        if (FLinhas.at(l).Codigo == procurado) {
            achada = l;
            break;
        }
    if (!FLinhas.isEmpty())
        cxDbgProce->selectRow(achada);
}

// Code 0 tells fGravar that no row is selected. fGravar shows the messages, so this method just
// puts the focus on the field to correct: the competence or the grid. After a refusal for lack of
// access the dialog stays open with the focus where it was.
void TFrmProce::dxBarLbGravarClick()
{
    const int linha = linhaAtual();
    const int codigo = linha >= 0 ? FLinhas.at(linha).Codigo : 0;
    const QString descricao = linha >= 0 ? FLinhas.at(linha).Descricao : QString();
    const TResultadoProce resultado = FDao.fGravar(opcao(), codigo, descricao, cxDatCompe->text(),
                                                   cxCmbAmbExportacao->currentIndex(), cxCmbEmpresas->currentIndex());
    switch (resultado) {
    case TResultadoProce::Gravado:
        close();
        return;
    case TResultadoProce::CompetenciaInvalida:
        cxDatCompe->setFocus();
        return;
    case TResultadoProce::SelecioneEmpresa:
    case TResultadoProce::SelecioneGrupo:
        cxDbgProce->setFocus();
        return;
    default:
        return;
    }
}

void TFrmProce::dxBarLbCancelarClick()
{
    close();
}

// The work of closing, done once even if more close events arrive. The dialog is hidden first, so
// a message from pFechar appears without it on screen. Standard exceptions end here as a message
// because this runs inside a Qt event handler, which exceptions must not cross.
void TFrmProce::pFecharDialogo()
{
    if (FFechado)
        return;
    FFechado = true;
    hide();
    try {
        FDao.pFechar(FEmpresaInicial, FCompeInicial);
    } catch (const std::exception& erro) {
        plat::messages().error(QString::fromUtf8(erro.what()));
    }
}

void TFrmProce::closeEvent(QCloseEvent* event)
{
    // Both buttons end in close() and so pass here; a cancelled dialog also refreshes the
    // environment panel.
    pFecharDialogo();
    TFormStyle::closeEvent(event);
}

// Gives Enter the role of a "next field" key and saves from the last field or the grid. Returning
// true consumes the key, so neither the field nor the dialog handles it again.
bool TFrmProce::eventFilter(QObject* watched, QEvent* event)
{
    // Keys that change no text, such as the arrows, restart the timer too. Together with
    // textEdited this still gives one load, as both restart the same timer.
    if (watched == cxTxtPesquisa && event->type() == QEvent::KeyPress && !teclaEnter(event))
        Timer->start();
    if (!teclaEnter(event))
        return TFormStyle::eventFilter(watched, event);
    if (watched == cxDatCompe) {
        // An invalid competence keeps the focus in the field; a valid one moves on. fGravar
        // repeats the test, since the user can leave the field with Tab or the mouse.
        if (!TProceDAO::fCompetenciaValida(cxDatCompe->text())) {
            plat::messages().warning(QStringLiteral("Informe uma competência válida!"));
            return true;
        }
        focusNextChild();
        return true;
    }
    if (watched == cxTxtPesquisa || watched == cxCmbEmpresas) {
        focusNextChild();
        return true;
    }
    if (watched == cxCmbAmbExportacao || watched == cxDbgProce) {
        dxBarLbGravarClick();
        return true;
    }
    return TFormStyle::eventFilter(watched, event);
}
