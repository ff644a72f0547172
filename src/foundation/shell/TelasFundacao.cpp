/*
 * Enters the foundation's five screens in the registry. Lookup is by exact text, so each key must
 * match the class name that callers ask for; a second call merely replaces the same entries.
 */
#include "foundation/shell/TelasFundacao.h"

#include "foundation/forms/FrmProce.h"
#include "foundation/params/FrmParam.h"
#include "foundation/shell/FrmAltEsquemaCor.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/tiplog/FrmTipLog.h"
#include "foundation/usuarios/FrmUsuario.h"

void pRegistrarTelasFundacao()
{
    TRegistroTelas::registrar<TFrmProce>(QStringLiteral("TFrmProce"));
    TRegistroTelas::registrar<TFrmAltEsquemaCor>(QStringLiteral("TFrmAltEsquemaCor"));
    TRegistroTelas::registrar<TFrmParam>(QStringLiteral("TFrmParam"));
    TRegistroTelas::registrar<TFrmUsuario>(QStringLiteral("TFrmUsuario"));
    TRegistroTelas::registrar<TFrmTipLog>(QStringLiteral("TFrmTipLog"));
}
