/*
 * Keeps the user informed while a long loop holds the interface thread. TFrmProgressDev is driven
 * by static calls that share one window and do nothing when it does not exist; TFrmProgressoDev is
 * an object with two bars, made by Iniciar and driven through its methods. As the caller's loop
 * keeps Qt from its own event loop, the updating calls let events run themselves. Both windows
 * delete themselves on close and use a flag to pair their wait cursor with its removal.
 */
#include "ProgressDev.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

// A QPointer becomes null when its window is destroyed, for instance along with its owner, so the
// tests in the static calls hold in that case too.
QPointer<TFrmProgressDev> FrmProgressDev;
QPointer<TFrmProgressoDev> FrmProgressoDev;

namespace {

// CustomizeWindowHint turns off the default title bar buttons and WindowTitleHint brings back the
// title alone, so the window offers no close button during the work.
constexpr Qt::WindowFlags FlagsProgresso =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;

// Centres on the available area, which leaves out the taskbar. With an area of 1920 x 1040 at the
// origin the centre is (959, 519), and a 400 x 100 window goes to (759, 469). With no screen at
// all the window is not moved.
void centralizarNaTela(QWidget* janela)
{
    QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    janela->move(area.center() - QPoint(janela->width() / 2, janela->height() / 2));
}

// The range 0 to 100 holds until the caller sets a maximum of its own.
QProgressBar* novaBarra(QWidget* pai)
{
    auto* barra = new QProgressBar(pai);
    barra->setTextVisible(true);
    barra->setRange(0, 100);
    barra->setValue(0);
    return barra;
}

}  // namespace

// ---------------------------------------------------------------------------
// TFrmProgressDev

TFrmProgressDev::TFrmProgressDev(QWidget* AOwner)
    : QDialog(AOwner, FlagsProgresso | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmProgressDev"));
    // close() frees the window, so callers should go through instancia() or the static calls
    // instead of keeping a pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Processando"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    LblMensagem = new QLabel(this);
    LblMensagem->setObjectName(QStringLiteral("LblMensagem"));
    LblMensagem->setAlignment(Qt::AlignCenter);
    LblEmpre = new QLabel(QStringLiteral("Empresa"), this);
    LblEmpre->setObjectName(QStringLiteral("LblEmpre"));
    LblCompe = new QLabel(QStringLiteral("Competencia: 01/2009"), this);
    LblCompe->setObjectName(QStringLiteral("LblCompe"));
    // Hidden until EmpresaCompetencia fills them in, so the texts given above do not appear.
    LblEmpre->hide();
    LblCompe->hide();
    PrgProgr = novaBarra(this);
    PrgProgr->setObjectName(QStringLiteral("PrgProgr"));
    layout->addWidget(LblMensagem);
    layout->addWidget(LblEmpre);
    layout->addWidget(LblCompe);
    layout->addWidget(PrgProgr);
    setFixedWidth(400);
    adjustSize();
}

// Covers a window destroyed without a close event, as when its owner is deleted: the cursor would
// otherwise stay as an hourglass for the whole application.
TFrmProgressDev::~TFrmProgressDev()
{
    if (FCursorAlterado)
        QApplication::restoreOverrideCursor();
    if (FrmProgressDev == this)
        FrmProgressDev = nullptr;
}

TFrmProgressDev* TFrmProgressDev::instancia()
{
    return FrmProgressDev.data();
}

void TFrmProgressDev::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    PrgProgr->setValue(0);
    // Override cursors are stacked and the window may be shown more than once; the flag makes it
    // push one cursor, to be popped once.
    if (!FCursorAlterado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FCursorAlterado = true;
    }
}

void TFrmProgressDev::closeEvent(QCloseEvent* event)
{
    if (FCursorAlterado) {
        QApplication::restoreOverrideCursor();
        // Lowered here so that the destructor, which runs later, does not pop a cursor that
        // belongs to someone else.
        FCursorAlterado = false;
    }
    // Deletion on close is deferred, so the pointer is cleared now; an Executar called in between
    // then creates a new window instead of using the closing one.
    if (FrmProgressDev == this)
        FrmProgressDev = nullptr;
    QDialog::closeEvent(event);
}

// Paints the window now and lets the pending paint and timer events run, so
// the window stays alive on screen while the caller's loop works. Input
// events wait until the loop is over.
void TFrmProgressDev::atualizar()
{
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Creates the window on the first call and changes its message on later ones. AOwner counts only
// at creation, and bAguarde has no effect.
void TFrmProgressDev::Executar(const QString& cMsg, QWidget* AOwner, bool bAguarde)
{
    Q_UNUSED(bAguarde);
    if (!FrmProgressDev)
        FrmProgressDev = new TFrmProgressDev(AOwner);
    TFrmProgressDev* janela = FrmProgressDev.data();
    janela->LblMensagem->setText(cMsg);
    // Placed only when hidden, so a window the user has moved stays there when the message
    // changes.
    if (!janela->isVisible()) {
        centralizarNaTela(janela);
        janela->show();
    }
    janela->atualizar();
}

void TFrmProgressDev::IniciarProgresso(int nMaxValue)
{
    if (!FrmProgressDev)
        return;
    // The minimum stays 0. A maximum of 0 makes Qt show a busy indicator instead of a percentage.
    FrmProgressDev->PrgProgr->setMaximum(nMaxValue);
    FrmProgressDev->PrgProgr->setValue(0);
}

void TFrmProgressDev::IncrementarProgresso()
{
    if (!FrmProgressDev)
        return;
    // QProgressBar ignores a value above its maximum: with a maximum of 3, a fourth call asks for
    // 4 and the bar stays at 3.
    FrmProgressDev->PrgProgr->setValue(FrmProgressDev->PrgProgr->value() + 1);
    FrmProgressDev->atualizar();
}

void TFrmProgressDev::AlterarMensagem(const QString& cMsg)
{
    if (!FrmProgressDev)
        return;
    FrmProgressDev->LblMensagem->setText(cMsg);
    FrmProgressDev->atualizar();
}

void TFrmProgressDev::EmpresaCompetencia(const QString& cEmpre, const QString& cCompe)
{
    if (!FrmProgressDev)
        return;
    TFrmProgressDev* janela = FrmProgressDev.data();
    janela->LblEmpre->setText(QStringLiteral("Empresa: ") + cEmpre);
    janela->LblCompe->setText(QStringLiteral("Competência: ") + cCompe);
    janela->LblEmpre->show();
    janela->LblCompe->show();
    // The two labels shown above need more room than the height the constructor worked out without
    // them.
    janela->setFixedHeight(118);
    janela->atualizar();
}

void TFrmProgressDev::Encerrar()
{
    if (!FrmProgressDev)
        return;
    // close() runs closeEvent, which clears FrmProgressDev, so the window is held in a local
    // pointer for both calls.
    TFrmProgressDev* janela = FrmProgressDev.data();
    janela->hide();
    janela->close();
}

// ---------------------------------------------------------------------------
// TFrmProgressoDev

TFrmProgressoDev::TFrmProgressoDev() : QDialog(nullptr, FlagsProgresso)
{
    setObjectName(QStringLiteral("FrmProgressoDev"));
    // The window has no parent to free it, so closing it is what releases it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Processando"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    LblPrincipal = new QLabel(QStringLiteral("Progresso Principal"), this);
    LblPrincipal->setObjectName(QStringLiteral("LblPrincipal"));
    ProgPrincipal = novaBarra(this);
    ProgPrincipal->setObjectName(QStringLiteral("ProgPrincipal"));
    LblSecundario = new QLabel(QStringLiteral("Processo Secundário"), this);
    LblSecundario->setObjectName(QStringLiteral("LblSecundario"));
    ProgSecundario = novaBarra(this);
    ProgSecundario->setObjectName(QStringLiteral("ProgSecundario"));
    layout->addWidget(LblPrincipal);
    layout->addWidget(ProgPrincipal);
    layout->addWidget(LblSecundario);
    layout->addWidget(ProgSecundario);
    setFixedWidth(420);
    adjustSize();
}

TFrmProgressoDev::~TFrmProgressoDev()
{
    if (FCursorAlterado)
        QApplication::restoreOverrideCursor();
    // Compared with this because Iniciar may already have pointed the global at a newer window,
    // which an older one must not clear.
    if (FrmProgressoDev == this)
        FrmProgressoDev = nullptr;
}

void TFrmProgressoDev::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Unlike in TFrmProgressDev, the bars keep their values when the window is shown again; the
    // flag again limits it to one cursor.
    if (!FCursorAlterado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        FCursorAlterado = true;
    }
}

void TFrmProgressoDev::closeEvent(QCloseEvent* event)
{
    if (FCursorAlterado) {
        QApplication::restoreOverrideCursor();
        FCursorAlterado = false;
    }
    if (FrmProgressoDev == this)
        FrmProgressoDev = nullptr;
    QDialog::closeEvent(event);
}

// User input is not held back here, unlike in TFrmProgressDev::atualizar, so clicks and keys are
// handled in the middle of the caller's loop. Code that uses this class has to expect other
// handlers to run during any of its setters.
void TFrmProgressoDev::processar()
{
    QCoreApplication::processEvents();
}

// Makes a new window on each call, with FrmProgressoDev pointing at the latest. The pointer
// returned is good until that window closes; processar() gives it the chance to be painted before
// the work begins.
TFrmProgressoDev* TFrmProgressoDev::Iniciar()
{
    auto* janela = new TFrmProgressoDev();
    FrmProgressoDev = janela;
    centralizarNaTela(janela);
    janela->show();
    processar();
    return janela;
}

void TFrmProgressoDev::SetTitulo(const QString& cTitulo)
{
    setWindowTitle(cTitulo);
    processar();
}

void TFrmProgressoDev::SetTextoPrincipal(const QString& cTextoPrincipal)
{
    LblPrincipal->setText(cTextoPrincipal);
    processar();
}

void TFrmProgressoDev::SetTextoSecundario(const QString& cTextoSecundario)
{
    LblSecundario->setText(cTextoSecundario);
    processar();
}

// Changes the limit and not the progress made; a second run on the same bar needs LimpaPrincipal
// as well.
void TFrmProgressoDev::SetValorMaximoPrincipal(int Valor)
{
    ProgPrincipal->setMaximum(Valor);
    processar();
}

void TFrmProgressoDev::SetValorMaximoSecundario(int Valor)
{
    ProgSecundario->setMaximum(Valor);
    processar();
}

// As in the single-bar window, steps beyond the maximum leave the bar full.
void TFrmProgressoDev::IncPrincipal()
{
    ProgPrincipal->setValue(ProgPrincipal->value() + 1);
    processar();
}

void TFrmProgressoDev::IncSecundario()
{
    ProgSecundario->setValue(ProgSecundario->value() + 1);
    processar();
}

void TFrmProgressoDev::LimpaPrincipal()
{
    ProgPrincipal->setValue(0);
    processar();
}

// The maximum is kept, so an inner loop of the same length can start again after each step of the
// main bar.
void TFrmProgressoDev::LimpaSecundario()
{
    ProgSecundario->setValue(0);
    processar();
}
