#pragma once
// The main window at its normal size (1200×760), shown, opening the screens
// as its commands do: what a clerk sees, what the README's pictures show and
// what the screens' size checks measure.
#include "foundation/shell/MainWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <initializer_list>

namespace testsupport {

class TJanelaNormal {
public:
    TJanelaNormal()
    {
        janela.resize(1200, 760);
        // In the middle of a larger display, where the program centres its dialogs.
        if (const QScreen* tela = janela.screen()) {
            const QRect area = tela->availableGeometry();
            janela.move(area.x() + std::max(0, (area.width() - janela.width()) / 2),
                        area.y() + std::max(0, (area.height() - janela.height()) / 2));
        }
        janela.show();
    }
    bool exposta() { return QTest::qWaitForWindowExposed(&janela); }

    // Opens the screen of a class.
    QWidget* abrir(const char* classe) { return janela.pAbrirTela(QString::fromLatin1(classe)); }
    // Opens the screen of a class, types the code in its key field and presses Enter.
    QWidget* abrir(const char* classe, const char* chave, const char* codigo)
    {
        QWidget* t = abrir(classe);
        if (!t)
            return t;
        auto* campoChave = t->findChild<QLineEdit*>(QString::fromLatin1(chave));
        if (!campoChave)
            return nullptr;
        campoChave->setFocus();
        QTest::keyClicks(campoChave, QString::fromLatin1(codigo));
        QTest::keyClick(campoChave, Qt::Key_Return);
        return t;
    }
    // Opens the screen of a class as a modal window, as its command does, runs
    // passo(screen) once it is shown (inside its modal loop) and closes it;
    // false when the screen never showed.
    template <class Passo>
    bool abrirModal(const char* classe, Passo passo)
    {
        bool mostrada = false;
        QTimer espera;
        espera.setInterval(20);
        QObject::connect(&espera, &QTimer::timeout, [&] {
            QWidget* tela = QApplication::activeModalWidget();
            if (!tela || tela == &janela || !tela->isVisible())
                return;
            espera.stop();
            mostrada = QTest::qWaitForWindowExposed(tela);
            if (mostrada)
                passo(tela);
            tela->close();
        });
        espera.start();
        janela.pAbrirTelaModal(QString::fromLatin1(classe));
        return mostrada;
    }
    // Closes a screen and lets it go.
    static void fechar(QWidget* t)
    {
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The window as the user sees it, written as a PNG: with the windows open
    // over it (bottom first) where the program placed them, each under a title
    // bar as a window manager draws it.
    bool gravar(const QString& arquivo, std::initializer_list<QWidget*> porCima = {})
    {
        constexpr int kTitulo = 24;
        const QRect principal(janela.mapToGlobal(QPoint(0, 0)), janela.size());
        QRect quadro = principal;
        for (QWidget* w : porCima)
            quadro |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).adjusted(-1, -kTitulo, 1, 1);
        QPixmap imagem(quadro.size());
        imagem.fill(QColor(0x50, 0x50, 0x50));
        QPainter p(&imagem);
        p.drawPixmap(principal.topLeft() - quadro.topLeft(), janela.grab());
        for (QWidget* w : porCima) {
            const QRect area(w->mapToGlobal(QPoint(0, 0)) - quadro.topLeft(), w->size());
            const QRect titulo(area.left(), area.top() - kTitulo, area.width(), kTitulo);
            p.fillRect(titulo, w->palette().color(QPalette::Active, QPalette::Highlight));
            p.setPen(w->palette().color(QPalette::Active, QPalette::HighlightedText));
            p.drawText(titulo.adjusted(8, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
            p.drawPixmap(area.topLeft(), w->grab());
            p.setPen(w->palette().color(QPalette::Active, QPalette::Dark));
            p.drawRect(area.adjusted(-1, -kTitulo - 1, 0, 0));
        }
        p.end();
        return imagem.save(arquivo, "PNG");
    }

    TmdiMenu janela;
};

}  // namespace testsupport
