/*
 * Runs a query, shows its rows in a modal dialog with a filter box for each column, and hands back
 * an answer built from the row the user picks. fExecutar opens the dialog, showEvent loads it
 * through pCarregar, and pEscolher closes it with the result. Each row exists twice, as values in
 * FLinhas and as text in the table; filtering hides table rows but never removes or reorders them,
 * so one index serves both. The functions at the end turn stored values into cell text.
 */
#include "forms/cadastros/framework/ListaCadastro.h"

#include "foundation/LoginContext.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/shell/MainWindow.h"
#include "platform/TDateTime.h"
#include "platform/db/Query.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace forms {

TListaCadastro::TListaCadastro(QWidget* AOwner, TDefinicaoLista definicao)
    : QDialog(AOwner), FDefinicao(std::move(definicao))
{
    setObjectName(FDefinicao.cNome);
    setWindowTitle(FDefinicao.cTitulo);
    // The main window may be absent, and then the dialog keeps its default icon.
    if (mdiMenu)
        setWindowIcon(mdiMenu->windowIcon());
    auto* layout = new QVBoxLayout(this);
    cxGrdConsulta = new QTableWidget(0, static_cast<int>(FDefinicao.colunas.size()), this);
    cxGrdConsulta->setObjectName(QStringLiteral("cxGrdConsulta"));
    QStringList titulos;
    for (const TColunaLista& coluna : FDefinicao.colunas)
        titulos << coluna.cTitulo;
    cxGrdConsulta->setHorizontalHeaderLabels(titulos);
    cxGrdConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrdConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrdConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrdConsulta->horizontalHeader()->setStretchLastSection(true);
    cxGrdConsulta->verticalHeader()->hide();
    cxGrdConsulta->installEventFilter(this);
    // Called after the table exists, because it connects to the table's header and scroll bar, but
    // before the table joins the layout, so that the filter row stands above it.
    pMontarFiltro(layout);
    layout->addWidget(cxGrdConsulta);
    connect(cxGrdConsulta, &QTableWidget::cellDoubleClicked, this, [this] { pEscolher(); });
    resize(760, 400);
}

// Builds a stack of two pages: page 0 is the button, page 1 the filter boxes. The boxes have no
// layout; pAlinharFiltros places them over their columns. Box c belongs to table column c, and
// pFiltrar depends on that order.
void TListaCadastro::pMontarFiltro(QVBoxLayout* layout)
{
    FLinhaFiltro = new QStackedWidget(this);
    FLinhaFiltro->setObjectName(QStringLiteral("LinhaFiltro"));
    cxBtnFiltro = new QPushButton(QStringLiteral("Clique aqui para definir um filtro"), FLinhaFiltro);
    cxBtnFiltro->setObjectName(QStringLiteral("cxBtnFiltro"));
    cxBtnFiltro->setFlat(true);
    // Enter in the list chooses a row; it never presses this button.
    cxBtnFiltro->setAutoDefault(false);
    FLinhaFiltro->addWidget(cxBtnFiltro);
    auto* textos = new QWidget(FLinhaFiltro);
    int altura = cxBtnFiltro->sizeHint().height();
    for (const TColunaLista& coluna : FDefinicao.colunas) {
        auto* filtro = new QLineEdit(textos);
        filtro->setObjectName(QStringLiteral("cxFiltro") + coluna.cCampo);
        filtro->setToolTip(coluna.cTitulo);
        filtro->installEventFilter(this);
        connect(filtro, &QLineEdit::textChanged, this, &TListaCadastro::pFiltrar);
        altura = std::max(altura, filtro->sizeHint().height());
        cxFiltros.push_back(filtro);
    }
    FLinhaFiltro->addWidget(textos);
    // The height is fixed to the tallest of the button and the boxes, so the table does not jump
    // when the page changes.
    FLinhaFiltro->setFixedHeight(altura);
    // The page is turned first, so that the box is visible when it takes the focus.
    connect(cxBtnFiltro, &QPushButton::clicked, this, [this] {
        FLinhaFiltro->setCurrentIndex(1);
        pAlinharFiltros();
        if (!cxFiltros.empty())
            cxFiltros.front()->setFocus();
    });
    // Resizing a column and scrolling sideways both move the columns, so each has to realign the
    // boxes.
    connect(cxGrdConsulta->horizontalHeader(), &QHeaderView::sectionResized, this, &TListaCadastro::pAlinharFiltros);
    connect(cxGrdConsulta->horizontalScrollBar(), &QScrollBar::valueChanged, this, &TListaCadastro::pAlinharFiltros);
    layout->addWidget(FLinhaFiltro);
}

// A box starts at the frame plus the column's position in the viewport: with a frame of 1, a
// column at 120 and 80 wide gets x = 121 and width 80. Scrolled 50 pixels to the right, it gets x
// = 71. A hidden row header adds nothing, whatever width it reports.
void TListaCadastro::pAlinharFiltros()
{
    const QHeaderView* cabecalho = cxGrdConsulta->horizontalHeader();
    const int inicio = cxGrdConsulta->frameWidth()
                       + (cxGrdConsulta->verticalHeader()->isVisible() ? cxGrdConsulta->verticalHeader()->width() : 0);
    for (int c = 0; c < static_cast<int>(cxFiltros.size()); ++c)
        cxFiltros[c]->setGeometry(inicio + cabecalho->sectionViewportPosition(c), 0, cabecalho->sectionSize(c),
                                  FLinhaFiltro->height());
}

// Goes back to the button only when no box has the focus and all are empty, so a filter that is
// hiding rows stays in sight.
void TListaCadastro::pRecolherFiltro()
{
    for (const QLineEdit* filtro : cxFiltros)
        if (filtro->hasFocus() || !filtro->text().isEmpty())
            return;
    FLinhaFiltro->setCurrentIndex(0);
}

// A row stays visible when it meets every filter that has text: the cell must contain it, ignoring
// case and outer blanks. With "sil" in one box and the others empty, "Silva" stays. A missing cell
// fails a filter that has text.
void TListaCadastro::pFiltrar()
{
    int primeira = -1;
    for (int r = 0; r < cxGrdConsulta->rowCount(); ++r) {
        bool mostrar = true;
        for (int c = 0; c < static_cast<int>(cxFiltros.size()) && mostrar; ++c) {
            const QString filtro = cxFiltros[c]->text().trimmed();
            const QTableWidgetItem* celula = cxGrdConsulta->item(r, c);
            mostrar = filtro.isEmpty() || (celula && celula->text().contains(filtro, Qt::CaseInsensitive));
        }
        cxGrdConsulta->setRowHidden(r, !mostrar);
        if (mostrar && primeira < 0)
            primeira = r;
    }
    // The current row is kept while it is visible; otherwise the first visible row takes over, so
    // Enter can choose it right after filtering.
    const int atual = cxGrdConsulta->currentRow();
    if (atual >= 0 && !cxGrdConsulta->isRowHidden(atual))
        return;
    if (primeira >= 0) {
        cxGrdConsulta->setCurrentCell(primeira, 0);
    } else {
        // With nothing visible the current row becomes -1, which makes pEscolher do nothing.
        cxGrdConsulta->clearSelection();
        cxGrdConsulta->setCurrentCell(-1, -1);
    }
}

void TListaCadastro::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The last column stretches with the dialog, so its box has to follow.
    pAlinharFiltros();
}

// Blocks in exec() until the dialog closes. Closing it without a choice skips pEscolher, so
// FResultado is not set by it. The dialog lives on the stack and has no owner that could delete
// it.
std::optional<QString> TListaCadastro::fExecutar(TDefinicaoLista definicao)
{
    TListaCadastro lista(nullptr, std::move(definicao));
    lista.exec();
    return lista.resultado();
}

void TListaCadastro::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Reads again at each show event, so pCarregar has to start from an empty list.
    pCarregar();
}

void TListaCadastro::pCarregar()
{
    FLinhas.clear();
    cxGrdConsulta->setRowCount(0);
    const TCustomDAO dao;
    auto q = dao.CriarQuery(FDefinicao.cSql);
    // Bound only when the SQL names the parameter, so queries without it work too.
    if (q->hasParam(QStringLiteral("Empresa")))
        q->param(QStringLiteral("Empresa")).setInteger(IntEmpresaAtual);
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        QVariantMap linha;
        for (const TColunaLista& coluna : FDefinicao.colunas) {
            const db::Field campo = q->field(coluna.cCampo);
            // A null field leaves the value invalid, so it displays as empty text and not as zero.
            // Dates and integers keep their type for the display functions and for resposta, while
            // other types become text without the blanks around it.
            QVariant valor;
            if (!campo.isNull()) {
                switch (campo.info().type) {
                case db::FieldType::Date:
                case db::FieldType::Timestamp:
                    valor = QVariant::fromValue(campo.asDate());
                    break;
                case db::FieldType::SmallInt:
                case db::FieldType::Integer:
                case db::FieldType::BigInt:
                    valor = campo.asInteger();
                    break;
                default:
                    valor = campo.asString().trimmed();
                }
            }
            linha.insert(coluna.cCampo, valor);
        }
        const int n = cxGrdConsulta->rowCount();
        cxGrdConsulta->insertRow(n);
        // Cells are made in a second pass, because exibirLinha may need any column of the finished
        // row. It takes precedence over exibir, and plain text is the last resort.
        for (int c = 0; c < static_cast<int>(FDefinicao.colunas.size()); ++c) {
            const TColunaLista& coluna = FDefinicao.colunas[c];
            const QVariant valor = linha.value(coluna.cCampo);
            const QString texto = coluna.exibirLinha ? coluna.exibirLinha(linha)
                                  : coluna.exibir    ? coluna.exibir(valor)
                                                     : valor.toString();
            cxGrdConsulta->setItem(n, c, new QTableWidgetItem(texto));
        }
        // Moved only after the cells have read it, and added in the same order as the table rows
        // to keep the indexes equal.
        FLinhas.push_back(std::move(linha));
    }
    if (!FLinhas.empty())
        cxGrdConsulta->setCurrentCell(0, 0);
    // Filter text survives a reload, so it is applied to the new rows; if it hides row 0, the
    // current row moves on.
    pFiltrar();
}

// Enter can arrive with no rows or with none visible, and then the dialog stays open. The answer
// comes from the stored values, not from the cell texts, and is set before accept() ends exec().
void TListaCadastro::pEscolher()
{
    const int linha = cxGrdConsulta->currentRow();
    if (linha < 0 || linha >= static_cast<int>(FLinhas.size()) || cxGrdConsulta->isRowHidden(linha))
        return;
    FResultado = FDefinicao.resposta(FLinhas[linha]);
    accept();
}

bool TListaCadastro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cxGrdConsulta && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pEscolher();
            // Used up here, so that the table does not handle the Enter as well.
            return true;
        }
    }
    auto* filtro = qobject_cast<QLineEdit*>(watched);
    // Events of other objects, and other events of the table, take the default path.
    if (!filtro || std::find(cxFiltros.begin(), cxFiltros.end(), filtro) == cxFiltros.end())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        // Enter in a filter goes to the rows it left.
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            cxGrdConsulta->setFocus();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Once the focus has settled elsewhere.
        QTimer::singleShot(0, this, &TListaCadastro::pRecolherFiltro);
    }
    // A FocusOut is only observed: the box still receives it.
    return QDialog::eventFilter(watched, event);
}

// Pads with zeros on the left: 7 with three digits gives "007", while 1234 is shown whole. Null
// gives empty text, not "000".
QString fExibirCodigo(const QVariant& valor, int nDigitos)
{
    return valor.isNull() ? QString() : QStringLiteral("%1").arg(valor.toInt(), nDigitos, 10, QLatin1Char('0'));
}

// Empty for null, for a value that is no date, and for a date value of zero or below.
QString fExibirData(const QVariant& valor)
{
    if (!valor.canConvert<TDateTime>() || valor.isNull())
        return {};
    const TDateTime data = valor.value<TDateTime>();
    return data.value() > 0 ? data.toString() : QString();
}

// "202403" becomes "03/2024". Only the length is tested; text of another length comes back
// unchanged.
QString fExibirCompetencia(const QVariant& valor)
{
    const QString c = valor.toString();
    return c.size() == 6 ? c.mid(4, 2) + u'/' + c.left(4) : c;
}

// The code is the position plus one, so "3" reads tipos[2], "3-Dispensado". Anything that is not a
// number from 1 to 5, such as "9" or "abc", is shown as stored. fromUtf8 is needed for the
// accented letters.
QString fExibirTipoAviso(const QVariant& valor)
{
    static const char* const tipos[] = {"1-Trabalhado", "2-Trabalhado", "3-Dispensado", "4-Não Dispensado", "5-Trabalhado"};
    bool ok = false;
    const int n = valor.toString().trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 5 ? QString::fromUtf8(tipos[n - 1]) : valor.toString();
}

}  // namespace forms
