/*
 * Runs a modal database lookup and hands back the key of the chosen row. Consulta puts the call's
 * parameters into one static state object, builds the dialog and blocks in exec until it closes.
 * The first show runs a query, and typing restarts a timer whose tick runs it again. Each query
 * copies the dataset's rows into the grid model in dataset order, so a grid row number also finds
 * the record. pEscolher writes the key into the shared state, from where Consulta returns it.
 */
#include "foundation/lookup/FrmConsuSocial.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/data/DataModule.h"
#include "foundation/lookup/TabelaConsultas.h"
#include "foundation/shell/MainWindow.h"
#include "platform/db/Query.h"

namespace {

// State of the one call in progress (one dialog at a time).
struct TEstadoConsulta {
    QString cTabela;
    // Read again by pConsultar on each query, so the values must stay unchanged while the dialog
    // is open.
    TParametrosConsulta params;
    // Stays empty unless pEscolher stores a key; that is how Consulta tells a choice from a
    // cancel.
    std::optional<QString> resultado;
    // A QPointer turns null when the form is destroyed, so instancia cannot return a dangling
    // pointer.
    QPointer<TFrmConsuSocial> form;
};

TEstadoConsulta& estado()
{
    static TEstadoConsulta e;
    return e;
}

// The wait counts from the last edit: keys at 0, 200 and 400 ms cause one query, at about 700 ms.
constexpr int IntervaloPesquisaMs = 300;

}  // namespace

TFrmConsuSocial* TFrmConsuSocial::instancia()
{
    return estado().form.data();
}

std::optional<QString> TFrmConsuSocial::Consulta(const QString& StrTabela, int IntOpcao, int IntEmpresa,
                                                 const QString& StrParam, const QString& StrParam2,
                                                 const QString& StrParam3, db::Query* dataSet)
{
    (void)IntOpcao;
    (void)StrParam2;
    (void)StrParam3;
    TEstadoConsulta& e = estado();
    e.cTabela = StrTabela;
    e.params.IntEmpresa = IntEmpresa;
    e.params.StrParam = StrParam;
    // The state outlives each call, so without this reset a cancelled lookup would return the
    // previous call's key.
    e.resultado.reset();

    // Without a dataset from the caller, Dm must already exist, because it is dereferenced here.
    db::Query& dataset = dataSet ? *dataSet : Dm->IdsConsulta;
    auto* form = new TFrmConsuSocial(mdiMenu, TTabelaConsultas::definicao(StrTabela), dataset);
    e.form = form;
    form->exec();  // the form deletes itself on close
    // Only the shared dataset is closed; one passed in by the caller is left open for the caller
    // to manage.
    if (!dataSet && Dm && Dm->IdsConsulta.isOpen())
        Dm->IdsConsulta.close();
    e.form = nullptr;
    return e.resultado;
}

// Keeps def and dataset without owning them, so both must outlive the dialog. A null def gives an
// empty grid with the default title and size.
TFrmConsuSocial::TFrmConsuSocial(QWidget* AOwner, const TDefinicaoConsulta* def, db::Query& dataset)
    : TFormStyle(AOwner, QStringLiteral("FrmConsuSocial")), FDefinicao(def), FDataset(dataset)
{
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(def ? def->cTitulo : QString::fromLatin1(TituloConsultaPadrao));
    if (mdiMenu)
        setWindowIcon(mdiMenu->windowIcon());

    FModelo = new QStandardItemModel(this);
    cxDbgConsulta = new QTableView(this);
    cxDbgConsulta->setObjectName(QStringLiteral("cxDbgConsulta"));
    cxDbgConsulta->setModel(FModelo);
    cxDbgConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxDbgConsulta->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxDbgConsulta->setSelectionMode(QAbstractItemView::SingleSelection);
    cxDbgConsulta->setAlternatingRowColors(true);
    cxDbgConsulta->verticalHeader()->hide();
    cxDbgConsulta->horizontalHeader()->setStretchLastSection(true);
    cxDbgConsulta->installEventFilter(this);
    connect(cxDbgConsulta, &QTableView::doubleClicked, this, [this] { pEscolher(); });

    cxTxtPesquisar = new QLineEdit(this);
    cxTxtPesquisar->setObjectName(QStringLiteral("cxTxtPesquisar"));
    cxTxtPesquisar->setMaxLength(TamanhoMaximoPesquisa);
    cxTxtPesquisar->installEventFilter(this);
    // textEdited fires for user input only, not for setText. Calling start on a running timer
    // restarts its interval.
    connect(cxTxtPesquisar, &QLineEdit::textEdited, this, [this] { Timer->start(); });

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setSingleShot(false);
    Timer->setInterval(IntervaloPesquisaMs);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

    auto* rotulo = new QLabel(QStringLiteral("Pesquisar"), this);
    rotulo->setBuddy(cxTxtPesquisar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(cxDbgConsulta, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(rotulo);
    rodape->addWidget(cxTxtPesquisar, 1);
    layout->addLayout(rodape);

    if (def) {
        QStringList legendas;
        for (const TColunaConsulta& c : def->aColunas)
            legendas << c.cLegenda;
        FModelo->setHorizontalHeaderLabels(legendas);
        setFixedSize(def->nLargura, def->nAltura);
    } else {
        setFixedSize(LarguraConsultaPadrao, AlturaConsultaPadrao);
    }
    // Centring needs the final size, so it follows setFixedSize. A 600x400 dialog on a 1920x1040
    // area starting at 0,0 lands at 660,320.
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
}

TFrmConsuSocial::~TFrmConsuSocial() = default;

void TFrmConsuSocial::showEvent(QShowEvent* event)
{
    TFormStyle::showEvent(event);
    // A dialog can receive several show events; the flag keeps later ones from repeating the query
    // and losing the selected row.
    if (!FConsultou) {
        FConsultou = true;
        pConsultar();
        cxTxtPesquisar->setFocus();
    }
}

void TFrmConsuSocial::pConsultar()
{
    // Removing rows keeps the column captions set in the constructor.
    FModelo->removeRows(0, FModelo->rowCount());
    if (!FDefinicao)
        return;
    pExecutarConsulta(*FDefinicao, FDataset, cxTxtPesquisar->text(), estado().params);
    const int colunas = static_cast<int>(FDefinicao->aColunas.size());
    for (FDataset.first(); !FDataset.eof(); FDataset.next()) {
        QList<QStandardItem*> linha;
        for (int c = 0; c < colunas; ++c) {
            auto* item = new QStandardItem(FDataset.field(FDefinicao->aColunas.at(c).cCampo).asString());
            item->setEditable(false);
            linha << item;
        }
        FModelo->appendRow(linha);
    }
    // Selecting the first row lets Enter in the grid choose it without any arrow key.
    if (FModelo->rowCount() > 0)
        cxDbgConsulta->setCurrentIndex(FModelo->index(0, 0));
}

void TFrmConsuSocial::TimerTimer()
{
    // The timer repeats, so without this stop the query would run again every 300 ms.
    Timer->stop();
    pConsultar();
}

void TFrmConsuSocial::pEscolher()
{
    if (FDefinicao && FDataset.isOpen() && FDataset.recordCount() > 0) {
        const QModelIndex atual = cxDbgConsulta->currentIndex();
        const int linha = atual.isValid() ? atual.row() : 0;
        if (linha >= 0 && linha < FDataset.recordCount()) {
            // pConsultar leaves the dataset past its last row, so it must be moved to the chosen
            // row before the key is read.
            FDataset.moveTo(linha);
            estado().resultado = fChaveConsulta(*FDefinicao, FDataset);
        }
    }
    // Closes even when nothing could be chosen; the result then stays empty.
    accept();
}

int TFrmConsuSocial::fQuantidadeLinhas() const
{
    return FModelo->rowCount();
}

QString TFrmConsuSocial::fTextoCelula(int nLinha, int nColuna) const
{
    // A position outside the grid yields an invalid index and therefore an empty text.
    return FModelo->index(nLinha, nColuna).data().toString();
}

QStringList TFrmConsuSocial::fLegendas() const
{
    QStringList legendas;
    for (int c = 0; c < FModelo->columnCount(); ++c)
        legendas << FModelo->headerData(c, Qt::Horizontal).toString();
    return legendas;
}

bool TFrmConsuSocial::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* tecla = static_cast<QKeyEvent*>(event);
        if (watched == cxTxtPesquisar) {
            // Up, Down and Enter move to the grid, its first row chosen when none is;
            // Enter chooses only in the grid.
            if (tecla->key() == Qt::Key_Up || tecla->key() == Qt::Key_Down || tecla->key() == Qt::Key_Return
                || tecla->key() == Qt::Key_Enter) {
                // Returning true consumes the key, so Enter in the search box does not also reach
                // the dialog.
                pFocarGrade(cxDbgConsulta);
                return true;
            }
        } else if (watched == cxDbgConsulta) {
            if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) {
                pEscolher();
                return true;
            }
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
