/*
 * Shows the analyser's findings in a tree, plain or grouped, and opens the correction of the one
 * chosen. pAnalisar fills FResultado from the database; montarModelo then rebuilds the tree from
 * it, and changing the view or the grouping only repeats that second step. Rows carry the position
 * of their finding in FResultado, so the tree must be rebuilt after findings are added or removed.
 * pCorrigir switches the login company where the code needs it, runs the correction, reads the
 * record again and drops the findings that were solved. The last function registers the screen and
 * its services.
 */
#include "forms/analisador/FrmAnalisador.h"

#include "forms/analisador/AnalisadorDAO.h"
#include "forms/analisador/ListaAvisosCampos.h"
#include "forms/analisador/UpAnaliDAO.h"
#include "forms/comum/AvisosCampos.h"
#include "forms/comum/CorrecaoCampos.h"
#include "foundation/LoginContext.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/data/DataModule.h"
#include "foundation/forms/ProceDAO.h"
#include "foundation/forms/ProgressDev.h"
#include "foundation/login/LoginService.h"
#include "foundation/login/SessionWindow.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"
#include "platform/Messages.h"
#include "platform/Settings.h"
#include "platform/db/Error.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyleOptionProgressBar>
#include <QStyledItemDelegate>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The order of the columns in the normal view, which the header labels in montarModelo must
// follow. In the grouped views the columns from ColMensagem on stand two places further right:
// Corrigir is column 3 in the first and 5 in the others.
enum Coluna { ColTabela, ColRegistro, ColMensagem, ColCorrigir, ColCampo, ColEvento, ColEmpresa, ColItem, NColunas };
// Position of the finding in FResultado, kept in column 0 of its row. Group rows use Qt::UserRole
// and record rows Qt::UserRole + 2 instead, so the lack of this role tells that a row is no
// finding.
const int PapelAchado = Qt::UserRole + 1;

// The codes whose correction first switches the login context to the finding's company.
const QList<int> CodigosComTrocaEmpresa{1005, 1020, 2200, 2201, 2300};

// The completion of a group row drawn as a progress bar.
class TBarraProgresso : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant valor = index.data(Qt::UserRole);
        // Only a top-level row with a percentage in Qt::UserRole gets a bar. Findings, record rows
        // and the whole normal view have no such value and are painted as usual.
        if (index.column() != 0 || !valor.isValid() || index.parent().isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionProgressBar barra;
        barra.rect = option.rect.adjusted(1, 1, -1, -1);
        barra.minimum = 0;
        barra.maximum = 100;
        // The bar is held within 0 to 100 but the text is not: a value of 120 fills the bar and
        // reads 120 %.
        barra.progress = std::clamp(valor.toInt(), 0, 100);
        barra.text = QString::number(valor.toInt()) + QStringLiteral(" %");
        barra.textVisible = true;
        barra.state = option.state | QStyle::State_Horizontal;
        QApplication::style()->drawControl(QStyle::CE_ProgressBar, &barra, painter);
    }
};

// Shows the wait cursor for the life of the object. Qt stacks override cursors, so one object may
// live inside another, and the destructor restores the cursor on an early return or an exception
// as well.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

// Makes the cells of one finding. They belong to no one until the caller appends the row to a
// parent, which then owns them.
QList<QStandardItem*> linhaAchado(const rArrayCampoAnalise& a, int indice, bool agrupado)
{
    QList<QStandardItem*> l;
    auto item = [](const QString& t) {
        auto* i = new QStandardItem(t);
        i->setEditable(false);
        return i;
    };
    l << item(QString::number(a.nTabela)) << item(a.cRegistro) << item(a.cMensagem) << item(QStringLiteral("Corrigir"))
      << item(a.cCampo) << item(QString::number(a.nChave)) << item(QString::number(a.nEmpresa))
      << item(QString::number(a.nItem));
    if (agrupado) {
        // Under a group row: Progresso, label, Total and Pendentes first.
        l.insert(2, item(QString()));
        // The two blank cells fall under Total and Pendentes, which makes the order Tabela,
        // Registro, two blanks, Mensagem, Corrigir and so on, ten cells in all. The index of the
        // Corrigir cell below is raised by 2 for the same reason.
        l.insert(3, item(QString()));
    }
    // Must be on the first cell, because achadoDaLinha goes to column 0 whichever cell was
    // clicked.
    l[0]->setData(indice, PapelAchado);
    QFont sublinhado;
    sublinhado.setUnderline(true);
    QStandardItem* corrigir = l[agrupado ? ColCorrigir + 2 : ColCorrigir];
    corrigir->setFont(sublinhado);
    corrigir->setForeground(QBrush(Qt::blue));
    corrigir->setTextAlignment(Qt::AlignCenter);
    return l;
}

// The row of a finding: the eight columns in the normal view; under a group
// row of a grouped view, Progresso, label, Total and Pendentes come first.
QList<QStandardItem*> linhaDaVisao(const rArrayCampoAnalise& a, int indice, bool detalhe)
{
    QList<QStandardItem*> filho = linhaAchado(a, indice, detalhe);
    if (detalhe) {
        // Registro under the group's label; Mensagem after Pendentes.
        QStandardItem* mensagem = filho.takeAt(ColMensagem + 2);
        filho.insert(4, mensagem);
        delete filho.takeAt(2);
        filho.insert(2, new QStandardItem());
        filho[2]->setEditable(false);
    }
    return filho;
}

// Appends the findings at the positions given under the parent, in that order;
// with "Agrupar Registros" down, under one row per record (its description in
// the Registro column), the records in the order of their descriptions.
void anexarAchados(QStandardItem* pai, const QList<rArrayCampoAnalise>& achados, QList<int> indices, bool detalhe,
                   bool porRegistro)
{
    if (!porRegistro) {
        for (int i : indices)
            pai->appendRow(linhaDaVisao(achados[i], i, detalhe));
        return;
    }
    // The loop below starts a new record row whenever the description changes, so equal
    // descriptions must be adjacent. The sort is stable, which keeps the caller's order within a
    // record. Codes are not compared, so findings of two codes with the same description share one
    // row.
    std::stable_sort(indices.begin(), indices.end(),
                     [&](int a, int b) { return achados[a].cRegistro < achados[b].cRegistro; });
    const int colunas = detalhe ? NColunas + 2 : NColunas;
    QStandardItem* registro = nullptr;
    for (int i : indices) {
        if (!registro || achados[i].cRegistro != registro->data(Qt::UserRole + 2).toString()) {
            QList<QStandardItem*> linha;
            for (int c = 0; c < colunas; ++c) {
                linha << new QStandardItem(c == ColRegistro ? achados[i].cRegistro : QString());
                linha.last()->setEditable(false);
            }
            // Children hang from the first cell of a row, as the tree view shows only those of
            // column 0. The description is stored there as well, since the visible text is in
            // ColRegistro.
            registro = linha.first();
            registro->setData(achados[i].cRegistro, Qt::UserRole + 2);
            pai->appendRow(linha);
        }
        registro->appendRow(linhaDaVisao(achados[i], i, detalhe));
    }
}

} // namespace

// Builds the toolbar, the tree and its models, connects them and runs the first analysis.
// pAnalisar must stay last: it uses the progress dialog, the model and the "Agrupar Registros"
// action, and these have to exist by then.
TFrmAnalisador::TFrmAnalisador(QWidget* AOwner) : TFormStyle(AOwner, QStringLiteral("FrmAnalisador"), TCriacao::Modal)
{
    setWindowTitle(QStringLiteral("Analisador"));
    resize(1100, 620);
    auto* layout = new QVBoxLayout(this);
    auto* barra = new QToolBar(QStringLiteral("Ferramenta"), this);
    auto* agrupar = new QToolButton(barra);
    agrupar->setText(QStringLiteral("Agrupar"));
    agrupar->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(agrupar);
    dxBtnMsgErro = menu->addAction(QStringLiteral("Por Mensagem de Erro"));
    dxBtnEmpresa = menu->addAction(QStringLiteral("Por Empresa"));
    dxBtnEvento = menu->addAction(QStringLiteral("Por Evento"));
    for (QAction* a : {dxBtnMsgErro, dxBtnEmpresa, dxBtnEvento})
        a->setCheckable(true);
    agrupar->setMenu(menu);
    barra->addWidget(agrupar);
    dxBtnAtualizar = barra->addAction(QStringLiteral("Atualizar"));
    dxBarHelp = barra->addAction(QStringLiteral("Help"));
    layout->addWidget(barra);

    FGrade = new QTreeView(this);
    FGrade->setFont(QFont(QStringLiteral("Calibri")));
    FGrade->setAlternatingRowColors(true);
    // Sorting by header click is off because montarModelo sets the order of the rows itself.
    FGrade->setSortingEnabled(false);
    FModelo = new QStandardItemModel(this);
    FOrdenado = new QSortFilterProxyModel(this);
    FOrdenado->setSourceModel(FModelo);
    FGrade->setModel(FOrdenado);
    // A view does not take ownership of its delegate, so FGrade is passed as the parent that
    // deletes it.
    FGrade->setItemDelegateForColumn(0, new TBarraProgresso(FGrade));
    layout->addWidget(FGrade);
    dxBtnAgrupReg = new QAction(QStringLiteral("Agrupar Registros"), FGrade);
    dxBtnAgrupReg->setCheckable(true);
    FGrade->addAction(dxBtnAgrupReg);
    FGrade->setContextMenuPolicy(Qt::ActionsContextMenu);

    // triggered fires on a user's click but not on setChecked, so the code can change these three
    // buttons without starting pAgrupar again.
    connect(dxBtnMsgErro, &QAction::triggered, this, [this] { pAgrupar(dxBtnMsgErro, TVisaoAnalise::MsgErro); });
    connect(dxBtnEmpresa, &QAction::triggered, this, [this] { pAgrupar(dxBtnEmpresa, TVisaoAnalise::Empresa); });
    connect(dxBtnEvento, &QAction::triggered, this, [this] { pAgrupar(dxBtnEvento, TVisaoAnalise::Evento); });
    connect(dxBtnAtualizar, &QAction::triggered, this, [this] {
        setEnabled(false);
        // Set before the analysis, because pAnalisar ends by building the tree for the current
        // view.
        FVisao = TVisaoAnalise::Normal;
        pAnalisar();
        for (QAction* a : {dxBtnMsgErro, dxBtnEmpresa, dxBtnEvento})
            a->setChecked(false);
        setEnabled(true);
    });
    connect(dxBarHelp, &QAction::triggered, this, [this] { pAjuda(); });
    // toggled, unlike triggered, also fires on setChecked, which is why pLiberarAgruparRegistros
    // blocks the signals.
    connect(dxBtnAgrupReg, &QAction::toggled, this, [this] { pAgruparRegistros(); });
    connect(FGrade, &QTreeView::clicked, this, [this](const QModelIndex& i) { cliqueGrade(i); });

    pAnalisar();
}

QAbstractItemModel* TFrmAnalisador::modelo() const
{
    return FOrdenado;
}

// Company 0 makes fContarRegistros count over the user's companies. A code whose count fails gets
// 0.
QHash<int, int> TFrmAnalisador::contarTodos() const
{
    QHash<int, int> n;
    const TAnalisadorDAO dao;
    for (int codigo : fCodigosAnalise())
        n[codigo] = dao.fContarRegistros(codigo, 0);
    return n;
}

// Runs every code in list mode and collects the findings, then counts the records of each company
// that has an entry in FResultado, for its percentages. The tree is rebuilt at the end even when a
// code failed, so that what was found is shown.
void TFrmAnalisador::pAnalisar()
{
    CursorEspera espera;
    pLiberarAgruparRegistros();
    TFrmProgressoDev* progresso = TFrmProgressoDev::Iniciar();
    progresso->SetTitulo(QStringLiteral("Analisando Tabelas"));
    progresso->SetTextoPrincipal(QStringLiteral("Tabelas"));
    progresso->SetTextoSecundario(QStringLiteral("Carregando..."));
    progresso->SetValorMaximoPrincipal(10);

    // Comes before any finding is added, so the result starts afresh with the totals per code.
    FResultado.pIniciar(contarTodos());
    bool todas = true;
    for (int codigo : fCodigosAnalise()) {
        rParametrosListaCamposAnalise p;
        p.opAnalise = TOperacaoAnalise::oaListarErros;
        p.nTabela = codigo;
        p.cEmpresaFiltro = StrFiltroEmpresas;
        p.bBarraProgresso = true;
        p.FrmProgressoDev = progresso;
        try {
            for (const rArrayCampoAnalise& a : TAnalisadorController(p).fListaCamposAnalise())
                FResultado.pAdicionarRegistro(a);
        } catch (const std::exception&) {
            // A code that fails ends the run there; what was found so far stays.
            todas = false;
            break;
        }
        progresso->IncPrincipal();
    }
    // The totals per company are skipped after a failure.
    if (todas) {
        progresso->SetTextoPrincipal(QStringLiteral("Empresas x Tabelas"));
        const TAnalisadorDAO dao;
        progresso->LimpaSecundario();
        progresso->SetValorMaximoSecundario(static_cast<int>(FResultado.empresas().size()));
        for (const auto& [empresa, razao] : FResultado.empresas()) {
            progresso->SetTextoSecundario(QStringLiteral("Empresa: ") + razao);
            // Company 0 stands for findings of no company. Counting it would return the figures of
            // all the user's companies, since fContarRegistros reads 0 that way.
            if (empresa != 0) {
                QHash<int, int> totais;
                // The codes whose count has a company column. The others, 1010, 1030, 1040 and
                // 1050, would give the same number for every company.
                for (int codigo : {1000, 1005, 1006, 1020, 2200, 2201, 2300})
                    totais[codigo] = dao.fContarRegistros(codigo, empresa);
                FResultado.pDefinirTotaisEmpresa(empresa, totais);
            }
            progresso->IncSecundario();
        }
        progresso->IncPrincipal();
    }
    progresso->close();
    montarModelo();
}

// Rebuilds the whole tree from FResultado without reading the database. clear() also removes the
// headers and columns, so labels and widths are set again each time.
void TFrmAnalisador::montarModelo()
{
    FModelo->clear();
    const QList<rArrayCampoAnalise>& achados = FResultado.achados();
    if (FVisao == TVisaoAnalise::Normal) {
        FModelo->setHorizontalHeaderLabels({QStringLiteral("Tabela"), QStringLiteral("Registro Inconsistente"),
                                            QStringLiteral("Mensagem"), QStringLiteral("Corrigir"),
                                            QStringLiteral("Campo"), QStringLiteral("Evento"), QStringLiteral("Empresa"),
                                            QStringLiteral("Item")});
        // Indexed on code, record and message.
        QList<int> ordem;
        for (int i = 0; i < achados.size(); ++i)
            ordem << i;
        // Sorts positions, not findings, because the rows must keep the position in FResultado.
        // tie compares the code first, then the record, then the message: code 1005 comes before
        // 1010 whatever their texts.
        std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
            const rArrayCampoAnalise& x = achados[a];
            const rArrayCampoAnalise& y = achados[b];
            return std::tie(x.nTabela, x.cRegistro, x.cMensagem) < std::tie(y.nTabela, y.cRegistro, y.cMensagem);
        });
        anexarAchados(FModelo->invisibleRootItem(), achados, ordem, false, dxBtnAgrupReg->isChecked());
        FGrade->setRootIsDecorated(dxBtnAgrupReg->isChecked());
        FGrade->setColumnWidth(ColRegistro, 450);
        FGrade->setColumnWidth(ColMensagem, 330);
        return;
    }
    const QString titulo = FVisao == TVisaoAnalise::Evento    ? QStringLiteral("Evento")
                           : FVisao == TVisaoAnalise::Empresa ? QStringLiteral("Empresa")
                                                              : QStringLiteral("Por Mensagem de Erro");
    FModelo->setHorizontalHeaderLabels({QStringLiteral("Progresso"), titulo, QStringLiteral("Total"),
                                        QStringLiteral("Pendentes"), QStringLiteral("Mensagem"),
                                        QStringLiteral("Corrigir"), QStringLiteral("Campo"), QStringLiteral("Evento"),
                                        QStringLiteral("Empresa"), QStringLiteral("Item")});
    // In the view by event the rows keep the order fLinhas returns; the other two are sorted on
    // their label.
    QList<TLinhaProgresso> linhas = FResultado.fLinhas(FVisao);
    if (FVisao != TVisaoAnalise::Evento)
        std::stable_sort(linhas.begin(), linhas.end(),
                         [](const TLinhaProgresso& a, const TLinhaProgresso& b) { return a.Filtro < b.Filtro; });
    for (const TLinhaProgresso& l : linhas) {
        QList<QStandardItem*> grupo{new QStandardItem(QString::number(l.Progresso) + QStringLiteral(" %")),
                                    new QStandardItem(l.Filtro), new QStandardItem(QString::number(l.Total)),
                                    new QStandardItem(QString::number(l.Pendentes))};
        for (QStandardItem* i : grupo)
            i->setEditable(false);
        grupo[0]->setData(l.Progresso, Qt::UserRole);
        grupo[1]->setData(l.EventoParaFiltrar, Qt::UserRole);
        QList<int> filhos;
        for (int i = 0; i < achados.size(); ++i) {
            const rArrayCampoAnalise& a = achados[i];
            // EventoParaFiltrar holds a code, a company number or a message according to the view,
            // always as text, so the numbers are converted before they are compared.
            const bool pertence = (FVisao == TVisaoAnalise::Evento && QString::number(a.nTabela) == l.EventoParaFiltrar) ||
                                  (FVisao == TVisaoAnalise::Empresa && QString::number(a.nEmpresa) == l.EventoParaFiltrar) ||
                                  (FVisao == TVisaoAnalise::MsgErro && a.cMensagem == l.EventoParaFiltrar);
            if (pertence)
                filhos << i;
        }
        // The detail sorted on the record.
        std::stable_sort(filhos.begin(), filhos.end(),
                         [&](int a, int b) { return achados[a].cRegistro < achados[b].cRegistro; });
        anexarAchados(grupo[0], achados, filhos, true, dxBtnAgrupReg->isChecked());
        FModelo->appendRow(grupo);
    }
    FGrade->setRootIsDecorated(true);
    FGrade->setColumnWidth(0, 80);
    FGrade->setColumnWidth(1, 430);
    FGrade->setColumnWidth(2, 60);
    FGrade->setColumnWidth(3, 70);
    FGrade->setColumnWidth(4, 300);
}

// Gives the finding behind any cell of a row, or nullptr for group rows, record rows and invalid
// indexes. The pointer leads into the list of FResultado and is good only until that list changes.
const rArrayCampoAnalise* TFrmAnalisador::achadoDaLinha(const QModelIndex& indice) const
{
    if (!indice.isValid())
        return nullptr;
    // The view's indexes belong to the sort proxy, while itemFromIndex knows only those of
    // FModelo, so the index has to be mapped first.
    const QModelIndex origem = FOrdenado->mapToSource(indice.siblingAtColumn(0));
    const QStandardItem* item = FModelo->itemFromIndex(origem);
    if (!item)
        return nullptr;
    const QVariant v = item->data(PapelAchado);
    if (!v.isValid())
        return nullptr;
    const int i = v.toInt();
    return i >= 0 && i < FResultado.achados().size() ? &FResultado.achados()[i] : nullptr;
}

void TFrmAnalisador::cliqueGrade(const QModelIndex& indice)
{
    // The column is recognised by its header text, because its number differs between the normal
    // and the grouped views.
    const QString cabecalho =
        FModelo->horizontalHeaderItem(indice.column()) ? FModelo->horizontalHeaderItem(indice.column())->text() : QString();
    if (cabecalho.trimmed().toUpper() != QStringLiteral("CORRIGIR"))
        return;
    if (const rArrayCampoAnalise* a = achadoDaLinha(indice)) {
        // A copy, because pCorrigir removes findings from the list that the pointer leads into,
        // yet uses the finding until its end.
        const rArrayCampoAnalise copia = *a;
        pCorrigir(copia);
    }
}

void TFrmAnalisador::keyPressEvent(QKeyEvent* event)
{
    // Enter corrects the current finding in the normal view only. There the key is taken even when
    // the row has no finding, so the base form does not act on it; in a grouped view it goes to
    // the base form.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && FVisao == TVisaoAnalise::Normal) {
        if (const rArrayCampoAnalise* a = achadoDaLinha(FGrade->currentIndex())) {
            const rArrayCampoAnalise copia = *a;
            pCorrigir(copia);
        }
        event->accept();
        return;
    }
    TFormStyle::keyPressEvent(event);
}

void TFrmAnalisador::pAgrupar(QAction* botao, TVisaoAnalise visao)
{
    CursorEspera espera;
    for (QAction* a : {dxBtnMsgErro, dxBtnEmpresa, dxBtnEvento})
        if (a != botao)
            a->setChecked(false);
    // Done before the view changes, so the tree is built just once and without rows per record.
    pLiberarAgruparRegistros();
    // The click has already toggled the button, so a second click on the active grouping finds it
    // unchecked and returns to the normal view.
    pAlterarVisao(botao->isChecked() ? visao : TVisaoAnalise::Normal);
}

// Rebuilds the tree with or without a row per record. The width is set after montarModelo, which
// gives the record column a width of its own; with the grouping on it is 18 pixels narrower in
// either kind of view.
void TFrmAnalisador::pAgruparRegistros()
{
    CursorEspera espera;
    montarModelo();
    // The record column of the normal view, or of the grouped views' detail.
    const bool agrupado = dxBtnAgrupReg->isChecked();
    if (FVisao == TVisaoAnalise::Normal)
        FGrade->setColumnWidth(ColRegistro, agrupado ? 575 : 593);
    else
        FGrade->setColumnWidth(ColRegistro, agrupado ? 534 : 552);
}

void TFrmAnalisador::pLiberarAgruparRegistros()
{
    // Without the block, setChecked would emit toggled and rebuild the tree through
    // pAgruparRegistros, although both callers rebuild it themselves afterwards.
    const QSignalBlocker bloqueio(dxBtnAgrupReg);
    dxBtnAgrupReg->setChecked(false);
}

void TFrmAnalisador::pAlterarVisao(TVisaoAnalise visao)
{
    FVisao = visao;
    dxBtnMsgErro->setChecked(visao == TVisaoAnalise::MsgErro);
    dxBtnEmpresa->setChecked(visao == TVisaoAnalise::Empresa);
    dxBtnEvento->setChecked(visao == TVisaoAnalise::Evento);
    montarModelo();
}

// Makes the given company the login context: cost mask, mandatory location, window title and
// processing mode, then saves it for the user. TAnalisadorDAO::escopo reads the same globals, so
// later queries restricted to the login follow the new company. The result is that of the save,
// and pCorrigir goes on only when it is true.
bool TFrmAnalisador::fTrocarEmpresa(int nEmpresa)
{
    // The number alone is not enough: in group mode IntEmpresaAtual holds a group code, so group 5
    // must still be switched to company 5.
    if (nEmpresa == IntEmpresaAtual && IntProcessamento == ProcessamentoEmpresa)
        return true;
    // Reset first, so that values of the previous company do not remain when the procedure returns
    // no row.
    StrMascaraCusto.clear();
    BolLocalObrigatorio = false;
    IntEmpresaAtual = nEmpresa;
    QString razao;
    QString cnpj;
    QString cei;
    {
        auto q = TCustomDAO().CriarQuery(QStringLiteral("Select * From SPGREMPR_UNI(:pCodig)"));
        q->param(QStringLiteral("pCodig")).setInteger(nEmpresa);
        q->open();
        if (!q->isEmpty()) {
            // Turns the stored mask into one with # for each digit: 99.999 becomes ##.###.
            StrMascaraCusto = q->field(QStringLiteral("NOMCC_EMPR")).asString().trimmed().replace(QLatin1Char('9'), QLatin1Char('#'));
            BolLocalObrigatorio = q->field(QStringLiteral("LOCAL_EMPR")).asString().trimmed() == QLatin1String("S");
            razao = q->field(QStringLiteral("RAZAO_EMPR")).asString().trimmed();
            cnpj = q->field(QStringLiteral("NOCGC_EMPR")).asString().trimmed();
            cei = q->field(QStringLiteral("NOCEI_EMPR")).asString().trimmed();
        }
    }
    if (IJanelaSessao* janela = janelaSessao())
        janela->definirTitulo(TServicoLogin::fTituloEmpresa(nEmpresa, razao, cnpj, cei) +
                              TServicoLogin::fTituloCompetencia(StrMesCompe, StrAnoCompe));
    IntProcessamento = ProcessamentoEmpresa;
    return fGravarContextoUsuario();
}

// Corrects one finding and updates the list without a new full analysis. The company is switched
// before anything is opened; if that fails, the correction is unavailable or nothing was saved,
// the findings stay as they are.
void TFrmAnalisador::pCorrigir(const rArrayCampoAnalise& achado)
{
    const bool porEmpresa = CodigosComTrocaEmpresa.contains(achado.nTabela);
    if (porEmpresa && !fTrocarEmpresa(achado.nEmpresa))
        return;
    if (!TCorrecaoCampos::disponivel(achado.nTabela)) {
        plat::messages().information(fMensagemTelaIndisponivel(fRotuloEventoAnalise(achado.nTabela)));
        return;
    }
    // The item goes along only for 2201, where the key is the employee and the item picks the
    // dependant. The field name is that of the finding.
    const std::optional<bool> salvo =
        TCorrecaoCampos::corrigir(achado.nTabela, this, {achado.nChave, achado.nTabela == 2201 ? achado.nItem : 0, achado.cCampo});
    if (!salvo.value_or(false))
        return;
    rParametrosListaCamposAnalise p;
    p.opAnalise = TOperacaoAnalise::oaListarCorrigidos;
    p.nTabela = achado.nTabela;
    // Company 0 has no effect on the query of the other codes: 1010, 1030, 1040 and 1050 have no
    // company column, and 1000 and 1006 use theirs in list mode only, so fSql writes no company
    // marker for them in record mode.
    p.cEmpresaFiltro = foundation::CompanyFilter::equal(porEmpresa ? achado.nEmpresa : 0);
    p.nEvento = achado.nChave;
    p.nItem = achado.nTabela == 2201 ? achado.nItem : 0;
    p.bBarraProgresso = true;
    try {
        // Lives inside the try block, so the normal cursor is back before the tree is rebuilt,
        // also after an exception.
        CursorEspera espera;
        for (const rArrayCampoAnalise& f : TAnalisadorController(p).fListaCamposAnalise())
            FResultado.pRemoverRegistroCorrigido(f.nTabela, f.nChave, f.nItem, porEmpresa ? f.nEmpresa : 0, f.cCampo);
    } catch (const std::exception&) {
        // The record could not be read again: its findings stay as they were.
    }
    TFrmProgressDev::Encerrar();
    montarModelo();
}

void TFrmAnalisador::pAjuda()
{
    // The address comes from the setting QzAjuda; when it is blank a message is shown and nothing
    // is opened.
    const QString endereco = plat::Settings::read(QStringLiteral("QzAjuda")).trimmed();
    if (endereco.isEmpty()) {
        plat::messages().information(fMensagemTelaIndisponivel(QStringLiteral("Help")));
        return;
    }
    QUrl url(endereco);
    // Appends to the path of the setting, so /docs becomes /docs/Help. setQuery then replaces any
    // query the setting had.
    url.setPath(url.path() + QStringLiteral("/Help"));
    url.setQuery(QStringLiteral("sistema=7&menu=766"));
    QDesktopServices::openUrl(url);
}

// Has to run before the screen is opened by name or the menu service is used. It registers how to
// create the form under its class name, installs the field warnings and gives the menu the
// function that refreshes the analyser for a company filter.
void pRegistrarTelasAnalisador()
{
    TRegistroTelas::registrar(QStringLiteral("TFrmAnalisador"),
                              [](QWidget* AOwner) -> QWidget* { return new TFrmAnalisador(AOwner); });
    pInstalarAvisosCampos(&pMostrarAvisosCamposeSocial);
    servicosMenu().pAtualizarAnalisador = [](const foundation::CompanyFilter& filtro, QWidget* janela) {
        TUpAnaliDAO().Atualizar(filtro, janela);
    };
}
