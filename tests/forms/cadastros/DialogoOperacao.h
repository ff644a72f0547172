#pragma once
// The operation dialog of the registry answered by a test, for the tests
// that save on a registration screen with the registry switched on.
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace cadastrotest {

// Answers the operation dialog once it is up (polls for a few seconds): types
// the alteration date when the dialog asks for one and clicks "Gravar". A
// dialog that stays open after it (a refused date, a failed write) is
// cancelled and the test fails, instead of waiting on it for ever.
inline void pGravarDialogoQuandoAberto(const QString& cDataAlteracao = QStringLiteral("20/11/2018"),
                                       int tentativas = 100)
{
    QTimer::singleShot(50, [cDataAlteracao, tentativas] {
        QPointer<QDialog> dialogo = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QPushButton* gravar = dialogo ? dialogo->findChild<QPushButton*>(QStringLiteral("BibGravar")) : nullptr;
        if (!gravar) {
            if (tentativas > 0)
                pGravarDialogoQuandoAberto(cDataAlteracao, tentativas - 1);
            else
                ADD_FAILURE() << "the operation dialog did not open";
            return;
        }
        if (auto* data = dialogo->findChild<QLineEdit*>(QStringLiteral("DatAlteracao")))
            data->setText(cDataAlteracao);
        gravar->click();
        if (dialogo && dialogo->isVisible()) {
            ADD_FAILURE() << "the operation dialog stayed open after \"Gravar\"";
            dialogo->reject();
        }
    });
}

}  // namespace cadastrotest
