#include "export/screens/TelasExportacao.h"

#include "export/screens/FrmExportacaoConfig.h"
#include "foundation/shell/ScreenRegistry.h"

void pRegistrarTelasExportacao()
{
    TRegistroTelas::registrar<TFrmExportacaoConfig>(QStringLiteral("TFrmExportacaoConfig"));
}
