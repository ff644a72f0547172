/*
 * Keeps a set of child records in memory and lets the user insert, change and delete them through
 * a grid and the editors under it. FLinhas holds the rows; the grid model is a text picture of it
 * that pAtualizarGrade rebuilds after a change, so grid row n stands for FLinhas[n]. Keys come in
 * through eventFilter: those of the grid start an edit or delete a row, those of the editors move
 * on, store or cancel. An edit begins in pInserir or pAlterar, which set FOperacao and call
 * pEditar(true), and ends in fArmazenar, pCancelarEdicao or pLimpar through pEditar(false).
 */
#include "forms/cadastros/framework/GradeDetalhe.h"

#include "forms/cadastros/framework/TelaCadastro.h"
#include "payroll/records/RecordBase.h"

#include <QEvent>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace forms {

namespace {

// Copies through the by-name access, because the concrete class of a row is known only to meta.
// Just the columns listed in meta.columns are carried over, and origem has to know each of those
// names.
std::unique_ptr<TRecord> fCopiar(const payroll::RecordMeta& meta, const TRecord& origem)
{
    std::unique_ptr<TRecord> copia = meta.create();
    for (const payroll::ColumnInfo& coluna : meta.columns)
        copia->setValue(coluna.columnName(), origem.value(coluna.columnName()));
    return copia;
}

}  // namespace

TGradeDetalhe::TGradeDetalhe(TTelaCadastro& tela, TDefinicaoGrade definicao, QWidget* pai)
    : QGroupBox(pai), FTela(tela), FDefinicao(std::move(definicao))
{
    setObjectName(FDefinicao.cGrupo);
    setTitle(FDefinicao.cTituloGrupo);
    auto* layout = new QVBoxLayout(this);

    FModelo = new QStandardItemModel(0, static_cast<int>(FDefinicao.colunas.size()), this);
    for (size_t i = 0; i < FDefinicao.colunas.size(); ++i)
        FModelo->setHeaderData(static_cast<int>(i), Qt::Horizontal, FDefinicao.colunas[i].cTitulo);
    FGrade = new QTableView(this);
    FGrade->setObjectName(FDefinicao.cGrade);
    FGrade->setModel(FModelo);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One line per row, each column as wide as its widest text (a wrapping cell
    // would be sized to the column's current width, not to its text).
    FGrade->setWordWrap(false);
    FGrade->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FGrade->horizontalHeader()->setStretchLastSection(true);
    FGrade->verticalHeader()->setVisible(false);
    FGrade->setMinimumHeight(110);
    pAjustarLargura();
    FGrade->installEventFilter(this);
    layout->addWidget(FGrade);
    // setModel gives the view its selection model, so this connection has to come after it. During
    // an edit a change of current row must not replace what the user is typing.
    connect(FGrade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (FDefinicao.bMostrarLinhaAtual && !FEditando)
            pMostrarLinhaAtual();
    });

    auto* editores = new QFormLayout;
    for (const TCampoCadastro& campo : FDefinicao.editores) {
        QWidget* controle = fCriarControle(campo, this);
        controle->installEventFilter(this);
        // Matches the initial FEditando = false; pEditar enables the editors later.
        controle->setEnabled(false);
        editores->addRow(campo.cRotulo, controle);
    }
    layout->addLayout(editores);
}

TGradeDetalhe::~TGradeDetalhe()
{
    // The grid and its model go after this object: their signals must not reach it.
    disconnect(FGrade->selectionModel(), nullptr, this, nullptr);
}

// Finds the widget by object name, so the names in the table must be unique inside the group. at()
// throws when n is out of range, so pInserir needs a table with at least one editor.
QWidget* TGradeDetalhe::editor(int n) const
{
    return findChild<QWidget*>(FDefinicao.editores.at(static_cast<size_t>(n)).cNome);
}

// With no current row in the view the first row stands in, so Enter and Delete act on it; -1 means
// that there are no rows. The upper bound matters because FLinhas changes before the model is
// rebuilt: when three rows become one, the view can still point at row 2.
int TGradeDetalhe::linhaAtual() const
{
    const int n = FGrade->currentIndex().row();
    return n >= 0 && n < linhas() ? n : (linhas() > 0 ? 0 : -1);
}

void TGradeDetalhe::pAtualizarGrade()
{
    // Read before setRowCount(0), which loses the current row.
    const int atual = FGrade->currentIndex().row();
    FModelo->setRowCount(0);
    for (const auto& registro : FLinhas) {
        QList<QStandardItem*> itens;
        for (const TColunaGrade& coluna : FDefinicao.colunas) {
            const QVariant valor = registro->value(coluna.cColuna);
            itens << new QStandardItem(coluna.exibir ? coluna.exibir(valor) : valor.toString());
        }
        FModelo->appendRow(itens);
    }
    // The old position is kept as far as it still exists: with row 2 current and two rows left,
    // clamp(2, 0, 1) gives 1, and -1 becomes 0. The test for rows is needed because clamp must not
    // get an upper limit below its lower one.
    if (linhas() > 0)
        FGrade->setCurrentIndex(FModelo->index(std::clamp(atual, 0, linhas() - 1), 0));
    pAjustarLargura();
}

void TGradeDetalhe::pAjustarLargura()
{
    // Every column whole, its caption and its rows' texts: the screen's body
    // scrolls rather than cutting the grid.
    const QAbstractItemView* vista = FGrade;  // the table view keeps its column hint protected
    int largura = 2 * FGrade->frameWidth();
    // Each column counts with the wider of caption and cells: hints of 80 and 120, then 60 and 40,
    // with a frame of 1, give 2 + 120 + 60 = 182.
    for (int c = 0; c < FModelo->columnCount(); ++c)
        largura += std::max(FGrade->horizontalHeader()->sectionSizeHint(c), vista->sizeHintForColumn(c));
    FGrade->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    FGrade->setMinimumWidth(largura);
}

// The rows become copies, so the caller keeps its own records; none of the pointers may be null.
// The first row becomes current here, whatever position pAtualizarGrade restored.
void TGradeDetalhe::pDefinirLinhas(const std::vector<const TRecord*>& registros)
{
    FLinhas.clear();
    for (const TRecord* registro : registros)
        FLinhas.push_back(fCopiar(*FDefinicao.meta, *registro));
    pAtualizarGrade();
    if (linhas() > 0)
        FGrade->setCurrentIndex(FModelo->index(0, 0));
    if (FDefinicao.bMostrarLinhaAtual && !FEditando)
        pMostrarLinhaAtual();
}

void TGradeDetalhe::pLimpar()
{
    // An open edit is closed first, so that aoMudarEdicao tells the screen about it.
    if (FEditando)
        pEditar(false);
    FLinhas.clear();
    pAtualizarGrade();
    pLimparEditores();
}

void TGradeDetalhe::pLimparEditores()
{
    for (const TCampoCadastro& campo : FDefinicao.editores)
        if (QWidget* c = findChild<QWidget*>(campo.cNome))
            pLimparCampo(campo, c);
}

void TGradeDetalhe::pMostrarLinhaAtual()
{
    // Emptied first, so that nothing of the previous row stays behind when there is no row to
    // load.
    pLimparEditores();
    const int n = linhaAtual();
    if (n < 0)
        return;
    for (const TCampoCadastro& campo : FDefinicao.editores) {
        if (campo.carregar)
            campo.carregar(FTela, *FLinhas[static_cast<size_t>(n)]);
        else
            pCarregarCampo(campo, findChild<QWidget*>(campo.cNome), *FLinhas[static_cast<size_t>(n)]);
    }
}

// Grid and editors are enabled in turn, never together. The disabled grid keeps the user from
// changing the current row, on which fArmazenar relies to find its target. The callback comes last
// so that the screen finds the new state in place and can still adjust it.
void TGradeDetalhe::pEditar(bool bEditando)
{
    FEditando = bEditando;
    for (const TCampoCadastro& campo : FDefinicao.editores)
        if (QWidget* c = findChild<QWidget*>(campo.cNome))
            c->setEnabled(bEditando);
    FGrade->setEnabled(!bEditando);
    if (aoMudarEdicao)
        aoMudarEdicao(bEditando);
}

void TGradeDetalhe::pInserir()
{
    FOperacao = OperacaoInserir;
    pLimparEditores();
    // Comes before setFocus, because a disabled widget does not take the focus.
    pEditar(true);
    if (QWidget* primeiro = editor(0))
        primeiro->setFocus();
}

void TGradeDetalhe::pAlterar()
{
    if (linhas() == 0)
        return;
    FOperacao = OperacaoAlterar;
    pMostrarLinhaAtual();
    pEditar(true);
    // Has to follow pEditar(true), which enables every editor. The test for an empty name is
    // needed because findChild with a null name matches any child widget.
    if (QWidget* fixo = findChild<QWidget*>(FDefinicao.cFixoAoAlterar); fixo && !FDefinicao.cFixoAoAlterar.isEmpty())
        fixo->setEnabled(false);
    QWidget* foco = FDefinicao.cFocoAoAlterar.isEmpty() ? editor(0) : findChild<QWidget*>(FDefinicao.cFocoAoAlterar);
    if (foco)
        foco->setFocus();
}

void TGradeDetalhe::pExcluir()
{
    const int n = linhaAtual();
    if (n < 0)
        return;
    // With rows 0 to 2 and row 1 deleted, the former row 2 moves to place 1 and becomes current.
    FLinhas.erase(FLinhas.begin() + n);
    pAtualizarGrade();
    pLimparEditores();
}

// The values go into a separate record that takes its place in FLinhas only after each editor has
// been saved. If one refuses, the stored rows are unchanged and the edit stays open.
bool TGradeDetalhe::fArmazenar()
{
    if (validar && !validar(nullptr))
        return false;
    // A destination of -1 means a new row at the end. If linhaMesmaChave finds the typed key in
    // row 2 during an insert, row 2 is replaced and no second row with that key is added.
    int destino = FOperacao == OperacaoAlterar ? linhaAtual() : -1;
    if (linhaMesmaChave) {
        if (const int mesma = linhaMesmaChave(); mesma >= 0) {
            FOperacao = OperacaoAlterar;
            destino = mesma;
        }
    }
    // An existing row is copied rather than created anew, so that columns without an editor keep
    // their values.
    std::unique_ptr<TRecord> registro =
        destino >= 0 ? fCopiar(*FDefinicao.meta, *FLinhas[static_cast<size_t>(destino)]) : FDefinicao.meta->create();
    for (const TCampoCadastro& campo : FDefinicao.editores) {
        const bool salvo = campo.salvar ? campo.salvar(FTela, *registro)
                                        : fSalvarCampo(campo, findChild<QWidget*>(campo.cNome), *registro);
        if (!salvo)
            return false;
    }
    if (destino >= 0) {
        FLinhas[static_cast<size_t>(destino)] = std::move(registro);
    } else {
        FLinhas.push_back(std::move(registro));
        destino = linhas() - 1;
    }
    // The grid is rebuilt before index(destino, 0) is asked for, since a new row does not exist in
    // the model until then. FEditando is still true here, which silences the current-row handler;
    // hence the explicit pMostrarLinhaAtual at the end.
    pAtualizarGrade();
    FGrade->setCurrentIndex(FModelo->index(destino, 0));
    pLimparEditores();
    pEditar(false);
    FGrade->setFocus();
    if (FDefinicao.bMostrarLinhaAtual)
        pMostrarLinhaAtual();
    return true;
}

// Needs no undo, because typed values reach FLinhas only in fArmazenar. The grid can take the
// focus only once pEditar(false) has enabled it.
void TGradeDetalhe::pCancelarEdicao()
{
    pLimparEditores();
    pEditar(false);
    FGrade->setFocus();
    if (FDefinicao.bMostrarLinhaAtual)
        pMostrarLinhaAtual();
}

// Returning true ends the key here, so a handled Enter or Esc goes no further; false lets the
// widget treat it as usual, such as the arrows in the grid.
bool TGradeDetalhe::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QGroupBox::eventFilter(watched, event);
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    const bool enter = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
    if (watched == FGrade) {
        if (tecla != Qt::Key_Insert && tecla != Qt::Key_Delete && !enter)
            return false;
        // A refused key is still used up.
        if (permitirTecla && !permitirTecla())
            return true;
        if (tecla == Qt::Key_Insert)
            pInserir();
        else if (tecla == Qt::Key_Delete)
            pExcluir();
        else
            pAlterar();
        return true;
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w)
        return false;
    int n = -1;
    // The position in the table gives the order in which Enter walks the editors.
    for (size_t i = 0; i < FDefinicao.editores.size(); ++i)
        if (FDefinicao.editores[i].cNome == w->objectName())
            n = static_cast<int>(i);
    if (n < 0)
        return false;
    if (tecla == Qt::Key_Escape) {
        pCancelarEdicao();
        return true;
    }
    if (!enter)
        return false;
    if (validar && !validar(w))
        return true;
    // With four editors, Enter stores at n = 3, or earlier when completaApos accepts the editor.
    const bool ultimo = n == static_cast<int>(FDefinicao.editores.size()) - 1;
    if (ultimo || (completaApos && completaApos(w))) {
        fArmazenar();
        return true;
    }
    // The next editor that takes input.
    for (int i = n + 1; i < static_cast<int>(FDefinicao.editores.size()); ++i) {
        if (QWidget* seguinte = editor(i); seguinte && seguinte->isEnabled()) {
            seguinte->setFocus();
            break;
        }
    }
    return true;
}

}  // namespace forms
