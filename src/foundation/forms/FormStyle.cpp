/*
 * Base behaviour of the program's screens: creation as modal or normal, window title, placement,
 * and two rules looked up by object name. Some screens lock the main window's period and company
 * command while they exist, through one counter shared by all forms; others refuse to open without
 * a selected company. The constructor takes the lock and the destructor gives it back.
 */
#include "FormStyle.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>

#include "foundation/LoginContext.h"
#include "foundation/Version.h"
#include "foundation/shell/MainWindow.h"
#include "platform/Messages.h"

namespace {

int& contadorBloqueio()
{
    static int contador = 0;
    return contador;
}

void atualizarComandoCompetencia()
{
    if (mdiMenu)
        mdiMenu->pHabilitarCompetenciaEmpresa(contadorBloqueio() == 0);
}

}  // namespace

void pDefinirTituloAplicacao()
{
    QCoreApplication::setApplicationName(foundation::applicationTitle());
}

const QStringList& TFormStyle::telasQueBloqueiamCompetencia()
{
    static const QStringList telas{QStringLiteral("FrmTabEmpregador"), QStringLiteral("FrmTabDependentes"),
                                   QStringLiteral("FrmTabCadIniVinculo")};
    return telas;
}

const QStringList& TFormStyle::telasQueExigemEmpresa()
{
    static const QStringList telas{QStringLiteral("FrmTabLotacao"), QStringLiteral("FrmTabDependentes"),
                                   QStringLiteral("FrmTabCadIniVinculo"), QStringLiteral("FrmExportacao")};
    return telas;
}

int TFormStyle::telasBloqueandoCompetencia()
{
    return contadorBloqueio();
}

TFormStyle::TFormStyle(QWidget* AOwner, const QString& cNome, TCriacao eCriacao)
    : QDialog(AOwner), FCriacao(eCriacao)
{
    // Must come first: the lock and the company check below find the screen by this name.
    setObjectName(cNome);
    setAttribute(Qt::WA_DeleteOnClose);
    if (FCriacao == TCriacao::Modal) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint);
        if (QScreen* tela = QGuiApplication::primaryScreen())
            move(tela->availableGeometry().center() - rect().center());
        return;
    }
    // Not a window of its own until it is shown: as an MDI child or alone.
    setWindowFlags(Qt::Widget);
    hide();
    if (mdiMenu)
        setWindowIcon(mdiMenu->windowIcon());
    pTelaCompe(this, false);
    // A constructor that throws never reaches its own destructor, so the lock has to be given back
    // here.
    try {
        pVerEmpresaSetada(this);
    } catch (...) {
        // The half-built screen goes away; the command it locked is free again.
        pTelaCompe(this, true);
        throw;
    }
}

TFormStyle::~TFormStyle()
{
    pTelaCompe(this, true);
}

void TFormStyle::pSetarTitleAplicacao(QObject* Sender)
{
    if (FOnPaint2)
        FOnPaint2(Sender);
    pDefinirTituloAplicacao();
}

void TFormStyle::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    if (FCriacao == TCriacao::Normal)
        pSetarTitleAplicacao(this);
    else if (FOnPaint2)
        FOnPaint2(this);
}

// With bBloquear false the screen takes the lock; with true it gives it back. The flag in the form
// makes repeated calls harmless to the count. With two locking screens open the counter is 2, and
// closing one leaves 1, so the command stays disabled until the last one goes.
void TFormStyle::pTelaCompe(QWidget* fTela, bool bBloquear)
{
    if (!fTela || !telasQueBloqueiamCompetencia().contains(fTela->objectName()))
        return;
    auto* form = dynamic_cast<TFormStyle*>(fTela);
    if (!bBloquear) {
        if (form && form->FBloqueiaCompetencia)
            return;
        if (form)
            form->FBloqueiaCompetencia = true;
        ++contadorBloqueio();
    } else {
        if (form && !form->FBloqueiaCompetencia)
            return;
        if (form)
            form->FBloqueiaCompetencia = false;
        if (contadorBloqueio() > 0)
            --contadorBloqueio();
    }
    atualizarComandoCompetencia();
}

void TFormStyle::pVerEmpresaSetada(QWidget* fTela)
{
    if (!fTela || !telasQueExigemEmpresa().contains(fTela->objectName()))
        return;
    if (IntProcessamento == ProcessamentoEmpresa && IntEmpresaAtual != 0)
        return;
    // The exception stops the screen's construction after the user has seen the warning.
    plat::messages().warning(QStringLiteral("Selecione uma empresa !"));
    throw EAbortSilencioso();
}

void pFocarGrade(QAbstractItemView* grade)
{
    QAbstractItemModel* modelo = grade->model();
    // A row that is already current is kept; the first row is chosen only when there is none.
    if (modelo && modelo->rowCount() > 0 && !grade->currentIndex().isValid())
        grade->setCurrentIndex(modelo->index(0, 0));
    grade->setFocus();
}

void pAjustarJanelaATela(QWidget* janela, bool bCentralizar)
{
    QScreen* tela = janela->screen() ? janela->screen() : QGuiApplication::primaryScreen();
    if (!tela)
        return;
    const QRect area = tela->availableGeometry();
    // The frame's own size is not known before the first show: a margin for it.
    const QSize moldura(16, 40);
    const QSize desejado = janela->testAttribute(Qt::WA_Resized) ? janela->size().expandedTo(janela->sizeHint())
                                                                  : janela->sizeHint();
    // The minimum size is applied last, so it wins even when it exceeds the screen.
    const QSize tamanho = desejado.boundedTo(area.size() - moldura).expandedTo(janela->minimumSize());
    janela->resize(tamanho);
    QPoint posicao = bCentralizar ? area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2) : janela->pos();
    // std::clamp needs an upper bound not below the lower one, which the inner max ensures for a
    // window wider than the screen; its left edge then stays visible. For an area from 0 to 1919
    // and a width of 800, x is kept within 0 to 1103.
    posicao.setX(std::clamp(posicao.x(), area.left(), std::max(area.left(), area.right() - tamanho.width() - moldura.width())));
    posicao.setY(std::clamp(posicao.y(), area.top(), std::max(area.top(), area.bottom() - tamanho.height() - moldura.height())));
    janela->move(posicao);
}

void TFormStyle::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fitted only once, so a later show keeps the size and place the user chose. A screen embedded
    // in another window is left alone and not marked as fitted.
    if (FAjustada || !isWindow())
        return;
    FAjustada = true;
    pAjustarJanelaATela(this);
}
