#include "TelasImportacao.h"

#include "foundation/shell/ScreenRegistry.h"
#include "import/screens/FrmImportacaoXML.h"

void pRegistrarTelasImportacao()
{
    // One screen at a time: the main window brings the open one forward.
    TRegistroTelas::registrar(QStringLiteral("TFrmImportacaoXML"), [](QWidget* AOwner) -> QWidget* {
        return new TFrmImportacaoXML(AOwner);
    });
}
