#include "export/screens/TelasExportacao.h"

#include "export/screens/FrmExportacao.h"
#include "export/screens/FrmExportacaoConfig.h"
#include "foundation/shell/ScreenRegistry.h"

void pRegistrarTelasExportacao()
{
    TRegistroTelas::registrar<TFrmExportacaoConfig>(QStringLiteral("TFrmExportacaoConfig"));
    TRegistroTelas::registrar<TFrmExportacao>(QStringLiteral("TFrmExportacao"));
}
