/*
 * Wires the eSocial component together and hands its operations on. The constructor sets up the
 * SSL layer and builds the events and the web services, which work back through this object.
 * Signing goes to the events; sending and consulting go to the web services. LerServicoDeParams
 * then gives the endpoint for the configured environment.
 */
#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "esocial/service/ws/WebServiceseSocial.h"

#include "esocial/events/Codigos.h"
#include "esocial/service/NameSpaceseSocial.h"
#include "esocial/service/retorno/DocumentoResposta.h"
#include "platform/Settings.h"

namespace esocial {

TQzeSocial::TQzeSocial(QObject* AOwner) : dfe::TQzDFe(AOwner)
{
    SSL().SSLDgst = dfe::dgstSHA256;
    // Every transport stops reading an answer at the answer limit.
    SSL().TamanhoMaximoResposta = resposta::TamanhoMaximoRespostaKB() * 1024;
    SSL().ConfiguracaoTamanhoMaximoResposta = QString::fromLatin1(plat::installation::TamanhoMaximoRespostaKB);
    // The raw pointer is taken before ownership moves into TEventos, so FNaoPeriodicos owns
    // nothing and is valid only while FEventos lives.
    auto naoPeriodicos = std::make_unique<TNaoPeriodicos>(*this);
    FNaoPeriodicos = naoPeriodicos.get();
    FEventos = std::make_unique<TEventos>(*this, std::move(naoPeriodicos));
    FWebServices = std::make_unique<TWebServices>(*this);
}

TQzeSocial::~TQzeSocial()
{
    // Tears down in the reverse of the construction order, while the rest of the component still
    // exists.
    FWebServices.reset();
    FEventos.reset();
}

std::unique_ptr<dfe::TConfiguracoes> TQzeSocial::FabricarConfiguracoes()
{
    return std::make_unique<TConfiguracoeseSocial>(this);
}

TConfiguracoeseSocial& TQzeSocial::Configuracoes()
{
    // The unchecked cast holds because FabricarConfiguracoes builds a TConfiguracoeseSocial;
    // change the two together.
    return static_cast<TConfiguracoeseSocial&>(dfe::TQzDFe::Configuracoes());
}

dfe::TDFeSSL& TQzeSocial::SSL() { return dfe::TQzDFe::SSL(); }

QString TQzeSocial::GetNameSpaceURI() const { return u' ' + ns::ServicoEnvio(); }

void TQzeSocial::SetStatus(TStatusQzeSocial AValue)
{
    if (AValue == FStatus)
        return;
    // Stored before the handler runs, so a handler that reads Status() sees the new value.
    FStatus = AValue;
    if (OnStatusChange)
        OnStatusChange(*this);
}

void TQzeSocial::AssinarEventos()
{
    Eventos().GerarXMLs();
    if (Configuracoes().Geral().Salvar)
        Eventos().SaveToFiles();
}

bool TQzeSocial::Enviar(int grupo) { return WebServices().Envia(grupo); }

bool TQzeSocial::Consultar(const QString& AProtocolo) { return WebServices().Consultar(AProtocolo); }

void TQzeSocial::LerServicoDeParams(TLayOut LayOutServico, double& Versao, QString& URL)
{
    // Any ambiente other than taHomologacao selects the production section.
    const QString secao = Configuracoes().WebServices().Ambiente == dfe::taHomologacao ? QStringLiteral("eSocial_H")
                                                                                        : QStringLiteral("eSocial_P");
    LerServicoChaveDeParams(secao, LayOutToStr(LayOutServico), Versao, URL);
    // Must follow the lookup, which also receives Versao: the layout version has the last word.
    Versao = VersaoeSocialToDbl(Configuracoes().Geral().VersaoDF);
}

}  // namespace esocial
