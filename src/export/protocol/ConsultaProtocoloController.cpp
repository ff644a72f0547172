/*
 * Sends one consult of a lot protocol and holds its answer in memory until it is applied. A
 * consult first forgets the previous answer, sets up a fresh component through the export engine
 * and, on success, stores answer, protocol and company together. Applying hands those three to the
 * engine, so they come from the same consult.
 */
#include "export/protocol/ConsultaProtocoloController.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/service/ws/WebServiceseSocial.h"
#include "export/engine/MensagemFalha.h"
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
    // Cleared before any step can fail, so a failed consult leaves no older answer to be applied.
    FTemResposta = false;
    FResposta.clear();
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
        FResposta = componente->WebServices().ConsultaLote().RetWS;
        FProtocolo = cNumeroProtocolo.trimmed();
        FEmpresa = nEmpresa;
        return QString::fromUtf8(FResposta);
    } catch (const std::exception& e) {
        plat::messages().warning(fMensagemFalha(e, TOperacaoServico::Consulta, 0));
        return {};
    }
}

int TConsultaProtocoloController::fAplicarResultado()
{
    // A consult can succeed with an empty text: TemResposta is then true, yet nothing is applied.
    if (!FTemResposta || FResposta.isEmpty())
        return 0;
    return FBase.fAdotarProtocolo(FEmpresa, FProtocolo, FResposta);
}
