#pragma once
// The export screen as the main window opens it, for the tests that drive it.
#include "export/screens/FrmExportacao.h"
#include "export/screens/TelasExportacao.h"
#include "foundation/LoginContext.h"
#include "foundation/shell/ScreenRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTimer>
#include <memory>

namespace exporttest {

// A modal loop would return at once after an earlier exit request; run the
// application loop once so that it starts clean.
inline void reabrirLacoEventos()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// Opens the export screen as the main window's command does: through the registry.
inline std::unique_ptr<TFrmExportacao> abrirTela()
{
    pRegistrarTelasExportacao();
    IntProcessamento = ProcessamentoEmpresa;  // the session holds the demo employer
    const TFabricaTela fabrica = TRegistroTelas::fabrica(QStringLiteral("TFrmExportacao"));
    if (!fabrica)
        return nullptr;
    std::unique_ptr<TFrmExportacao> tela(dynamic_cast<TFrmExportacao*>(fabrica(nullptr)));
    tela->show();
    return tela;
}

// Chooses the entry of a tab's event list that starts with the prefix ("S-2250").
inline bool escolherEvento(TFrmExportacao::TAba& aba, const QString& prefixo)
{
    for (int i = 0; i < aba.cxCmbEvento->count(); ++i)
        if (aba.cxCmbEvento->itemText(i).startsWith(prefixo)) {
            aba.cxCmbEvento->setCurrentIndex(i);
            return true;
        }
    return false;
}

}  // namespace exporttest
