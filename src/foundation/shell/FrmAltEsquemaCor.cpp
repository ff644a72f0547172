/*
 * Lists the scheme names that TmdiMenu offers, passes the chosen one to the main window and stores
 * it under chaves::Cor. A double click and both Enter keys end in pAplicarSelecionado, so either
 * way applies and saves alike.
 */
#include "FrmAltEsquemaCor.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QVBoxLayout>

#include "foundation/login/LoginSettings.h"
#include "foundation/shell/MainWindow.h"
#include "platform/Settings.h"

TFrmAltEsquemaCor::TFrmAltEsquemaCor(QWidget* AOwner) : TFormStyle(AOwner, QStringLiteral("FrmAltEsquemaCor"))
{
    setWindowTitle(QStringLiteral("Alterar Esquema de Cores"));
    LstEsquemas = new QListWidget(this);
    LstEsquemas->addItems(TmdiMenu::esquemasCor());
    LstEsquemas->installEventFilter(this);
    (new QVBoxLayout(this))->addWidget(LstEsquemas);
    connect(LstEsquemas, &QListWidget::itemDoubleClicked, this, [this] { pAplicarSelecionado(); });
    resize(260, 160);
}

void TFrmAltEsquemaCor::pAplicarSelecionado()
{
    QListWidgetItem* item = LstEsquemas->currentItem();
    // A list can have a current item that is not selected, so both are tested before anything is
    // applied or saved.
    if (!item || !item->isSelected())
        return;
    if (mdiMenu)
        mdiMenu->pDefinirEsquemaCor(item->text());
    plat::Settings::write(QString::fromLatin1(chaves::Cor), item->text());
}

bool TFrmAltEsquemaCor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LstEsquemas && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            pAplicarSelecionado();
            // The key is consumed here, so it goes no further than the list.
            return true;
        }
    }
    return TFormStyle::eventFilter(watched, event);
}
