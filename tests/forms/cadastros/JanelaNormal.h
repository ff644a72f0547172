#pragma once
// The main window at its normal size (1200×760), shown, opening the screens
// as its commands do: what a clerk sees, what the README's pictures show and
// what the screens' size checks measure.
#include "foundation/shell/MainWindow.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace cadastrotest {

class TJanelaNormal {
public:
    TJanelaNormal()
    {
        janela.resize(1200, 760);
        janela.show();
    }
    bool exposta() { return QTest::qWaitForWindowExposed(&janela); }

    // Opens the screen of a class; with a key field, types the code in it and presses Enter.
    QWidget* abrir(const char* classe, const char* chave = nullptr, const char* codigo = nullptr)
    {
        QWidget* t = janela.pAbrirTela(QString::fromLatin1(classe));
        if (!t || !chave)
            return t;
        auto* campoChave = t->findChild<QLineEdit*>(QString::fromLatin1(chave));
        if (!campoChave)
            return nullptr;
        campoChave->setFocus();
        QTest::keyClicks(campoChave, QString::fromLatin1(codigo));
        QTest::keyClick(campoChave, Qt::Key_Return);
        return t;
    }
    // Closes a screen and lets it go.
    static void fechar(QWidget* t)
    {
        t->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The window as the user sees it, written as a PNG.
    bool gravar(const QString& arquivo) { return janela.grab().save(arquivo, "PNG"); }

    TmdiMenu janela;
};

}  // namespace cadastrotest
