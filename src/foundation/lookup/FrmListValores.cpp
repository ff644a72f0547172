/*
 * Offers fixed code lists as a modal pick list, or searches one without opening a window. Consulta
 * clears a static result, builds the dialog and blocks in exec; pEscolher or reject fills that
 * result, and Consulta returns it after the dialog closes. The constructor loads the lines once,
 * and each filter pass rebuilds the grid from that full copy, so clearing the search text brings
 * all lines back. In the FRetornaCod mode the grid stays empty and the result is assembled in
 * reject.
 */
#include "foundation/lookup/FrmListValores.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/lookup/ListasValores.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/shell/MainWindow.h"

namespace {

// Shared by Consulta, which resets and reads it, and by the dialog's methods, which write it; it
// serves one dialog at a time.
struct TEstadoLista {
    QString resultado;
    QPointer<TFrmListValores> form;
};

TEstadoLista& estado()
{
    static TEstadoLista e;
    return e;
}

constexpr int IntervaloPesquisaMs = 300;
constexpr int LarguraPadrao = 400;
constexpr int AlturaPadrao = 350;

// Cuts by position, so it relies on lines that start with a code of fixed width: Codigo4 turns
// "1015 - Órgão Público..." into "1015", and Codigo2 turns "07 - Ensino médio completo" into "07".
// Without a list the line comes back whole.
QString fRetornoEscolha(const TListaValores* lista, const QString& linha)
{
    if (!lista)
        return linha;
    switch (lista->eRetorno) {
    case TRetornoLista::Codigo4:
        return linha.left(4);
    case TRetornoLista::Codigo2:
        return linha.left(2);
    case TRetornoLista::Linha:
        break;
    }
    return linha;
}

}  // namespace

TFrmListValores* TFrmListValores::instancia()
{
    return estado().form.data();
}

QString TFrmListValores::Consulta(const QString& StrTabela, bool bRetornaCod)
{
    TEstadoLista& e = estado();
    // Leaving with Esc normally writes nothing, so the empty text returned then comes from this
    // clear.
    e.resultado.clear();
    auto* form = new TFrmListValores(mdiMenu, TListasValores::lista(StrTabela), bRetornaCod);
    e.form = form;
    form->exec();  // the form deletes itself on close
    e.form = nullptr;
    return e.resultado;
}

std::optional<QString> TFrmListValores::Pesquisa(const QString& StrTabela, const QString& StrPesq)
{
    // The search sees the lines as linhas cuts them, so text beyond a list's length limit is not
    // found. An unknown list has no lines and ends in nullopt.
    for (const QString& linha : TListasValores::linhas(StrTabela))
        if (linha.contains(StrPesq))
            return fPegarCampo(linha, QStringLiteral("-"), 2);
    return std::nullopt;
}

TFrmListValores::TFrmListValores(QWidget* AOwner, const TListaValores* lista, bool bRetornaCod)
    : TFormStyle(AOwner, QStringLiteral("FrmListValores")), FLista(lista), FRetornaCod(bRetornaCod)
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(lista && !lista->cTitulo.isEmpty() ? lista->cTitulo : QStringLiteral("Consulta"));
    if (mdiMenu)
        setWindowIcon(mdiMenu->windowIcon());
    // An unknown list leaves FLinhas empty; the dialog still opens, with nothing to choose.
    if (lista)
        FLinhas = TListasValores::linhas(lista->cChave);

    FModelo = new QStandardItemModel(this);
    FModelo->setHorizontalHeaderLabels({QStringLiteral("Texto")});
    cxDbgListValores = new QTableView(this);
    cxDbgListValores->setObjectName(QStringLiteral("cxDbgListValores"));
    cxDbgListValores->setModel(FModelo);
    cxDbgListValores->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxDbgListValores->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxDbgListValores->setSelectionMode(QAbstractItemView::SingleSelection);
    cxDbgListValores->verticalHeader()->hide();
    cxDbgListValores->horizontalHeader()->setStretchLastSection(true);
    cxDbgListValores->installEventFilter(this);
    connect(cxDbgListValores, &QTableView::doubleClicked, this, [this] { pEscolher(); });

    cxTxtPesquisar = new QLineEdit(this);
    cxTxtPesquisar->setObjectName(QStringLiteral("cxTxtPesquisar"));
    cxTxtPesquisar->installEventFilter(this);
    connect(cxTxtPesquisar, &QLineEdit::textEdited, this, [this] { Timer->start(); });

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // The timer repeats by default, which is why TimerTimer stops it first.
    Timer->setInterval(IntervaloPesquisaMs);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    auto* rotulo = new QLabel(QStringLiteral("Pesquisar"), this);
    rotulo->setBuddy(cxTxtPesquisar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxDbgListValores, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo);
    rodape->addWidget(cxTxtPesquisar, 1);
    layout->addLayout(rodape);

    // The size must be set before the move below, which subtracts half of it to centre the dialog
    // on the main window.
    resize(lista ? lista->nLargura : LarguraPadrao, lista ? lista->nAltura : AlturaPadrao);
    if (mdiMenu)
        move(mdiMenu->geometry().center() - rect().center());
}

TFrmListValores::~TFrmListValores() = default;

void TFrmListValores::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    if (!FCarregou) {
        // Set on the first show so that a later show event does not discard the user's filter and
        // selection.
        FCarregou = true;
        if (!FRetornaCod)
            pFiltrar(QString());
        cxTxtPesquisar->setFocus();
    }
}

void TFrmListValores::pFiltrar(const QString& cTexto)
{
    FModelo->removeRows(0, FModelo->rowCount());
    if (FRetornaCod)
        return;
    // Both sides are upper-cased, so " rua " finds "Rua Velha". Blanks alone trim to nothing and
    // show all lines.
    const QString filtro = cTexto.trimmed().toUpper();
    for (const QString& linha : FLinhas) {
        if (filtro.isEmpty() || linha.toUpper().contains(filtro)) {
            auto* item = new QStandardItem(linha);
            item->setEditable(false);
            FModelo->appendRow(item);
        }
    }
    // With the first match selected, Enter in the grid takes it directly; with no match there is
    // no current index and pEscolher returns an empty text.
    if (FModelo->rowCount() > 0)
        cxDbgListValores->setCurrentIndex(FModelo->index(0, 0));
}

QStringList TFrmListValores::fLinhasVisiveis() const
{
    QStringList linhas;
    for (int r = 0; r < FModelo->rowCount(); ++r)
        linhas << FModelo->index(r, 0).data().toString();
    return linhas;
}

void TFrmListValores::TimerTimer()
{
    Timer->stop();
    pFiltrar(cxTxtPesquisar->text());
}

void TFrmListValores::pEscolher()
{
    const QModelIndex atual = cxDbgListValores->currentIndex();
    if (atual.isValid())
        estado().resultado = fRetornoEscolha(FLista, atual.data().toString());
    else
        estado().resultado.clear();
    accept();
}

// In the FRetornaCod mode this joins the text before each line's first dash. For GRAUI_FUNC the
// result starts "/01/02/03" and ends "/11"; an empty list gives an empty text. In the normal mode
// the result stays as Consulta cleared it.
void TFrmListValores::reject()
{
    if (FRetornaCod) {
        QString codigos;
        for (const QString& linha : FLinhas)
            codigos += QLatin1Char('/') + linha.section(QLatin1Char('-'), 0, 0).trimmed();
        estado().resultado = codigos;
    }
    TFormStyle::reject();
}

bool TFrmListValores::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        // Return is the main keyboard's key and Enter the keypad's; Qt reports them as different
        // codes.
        const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
        if (watched == cxTxtPesquisar) {
            if (enter || tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down) {
                pFocarGrade(cxDbgListValores);
                return true;
            }
        } else if (watched == cxDbgListValores && enter) {
            pEscolher();
            return true;
        }
    }
    // Keys not handled above, and other events, go to the base class so that normal editing and
    // navigation continue.
    return TFormStyle::eventFilter(watched, event);
}
