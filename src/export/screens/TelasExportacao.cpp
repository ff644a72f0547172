#include "export/screens/TelasExportacao.h"

#include "export/codes/EventosExportacao.h"

#include "export/screens/FrmExportacao.h"
#include "export/screens/FrmExportacaoConfig.h"
#include "export/protocol/FrmConsultaProtocolo.h"
#include "export/certificates/FrmConsultaCertificados.h"
#include "export/certificates/FrmCertificadoProcurador.h"
#include "foundation/shell/ScreenRegistry.h"
#include "foundation/shell/ShellServices.h"
#include "foundation/forms/ProgressDev.h"
#include "export/pending/BaseAddDadosExportacaoDAO.h"

#include <QProgressBar>

void pRegistrarTelasExportacao()
{
    // The main window's "Adicionar Dados" and the all-events pass go through
    // the pending-row dispatcher; an event without a pending-row routine yet
    // is passed over. The main window advances the progress once per event,
    // so the step the dispatcher takes for a routine it ran is left to it.
    servicosMenu().pAddDadoTab = [](int nTabela, int nEmpresa) {
        TFrmProgressDev* janela = TFrmProgressDev::instancia();
        const int antes = janela ? janela->PrgProgr->value() : 0;
        try {
            TBaseAddDadosExportacaoDAO().pAddDadoTab(janela, nTabela, nEmpresa);
        } catch (const EFuncaoNaoLocalizada&) {
        }
        if (TFrmProgressDev* depois = TFrmProgressDev::instancia())
            depois->PrgProgr->setValue(antes);
    };
    servicosMenu().TabelasAdicionarDados = TEventosExportacao::fCodigosAdicionarDados();
    TRegistroTelas::registrar<TFrmExportacaoConfig>(QStringLiteral("TFrmExportacaoConfig"));
    TRegistroTelas::registrar<TFrmExportacao>(QStringLiteral("TFrmExportacao"));
    TRegistroTelas::registrar<TFrmConsultaProtocolo>(QStringLiteral("TFrmConsultaProtocolo"));
    TRegistroTelas::registrar<TFrmConsultaCertificados>(QStringLiteral("TFrmConsultaCertificados"));
    TRegistroTelas::registrar<TFrmCertificadoProcurador>(QStringLiteral("TFrmCertificadoProcurador"));
}
