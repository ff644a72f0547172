#include "export/protocol/ConsultaProtocoloController.h"

#include "esocial/service/QzeSocial.h"
#include "foundation/routines/Regex.h"
#include "foundation/translation/TraduzirMensagem.h"
#include "platform/Messages.h"

#include <memory>

bool TConsultaProtocoloController::fProtocoloValido(const QString& cNumeroProtocolo)
{
    return fCorrespondeRegex(cNumeroProtocolo.trimmed(), QStringLiteral("^\\d\\.\\d\\.\\d{6}\\.\\d{19}$"));
}

QString TConsultaProtocoloController::fConsultarProtocolo(const QString& cNumeroProtocolo, int nEmpresa)
{
    FTemResposta = false;
    auto componente = std::make_unique<esocial::TQzeSocial>();
    try {
        FBase.pAguardarConectarCertificadoA3SeNecessario(nEmpresa);
        // The same set-up as a consult of the export: the environment of the user included.
        FBase.pConfigurarComponenteQzeSocial(*componente, nEmpresa);
        FBase.pConfigurarCertificacao(*componente, nEmpresa);
        FBase.pConfigurarIdentificacao(*componente, nEmpresa);
        if (OnComponenteConfigurado)
            OnComponenteConfigurado(*componente);
        if (!componente->Consultar(cNumeroProtocolo.trimmed()))
            return QStringLiteral("Erro ao tentar fazer a consulta !");
        FTemResposta = true;
        return QString::fromUtf8(componente->WebServices().ConsultaLote().RetWS);
    } catch (const std::exception& e) {
        plat::messages().warning(TTraduzirMensagem().fTraduzirMsgErro(QString::fromUtf8(e.what())));
        return {};
    }
}
