#pragma once
// The eSocial namespace root and everything built on it: the namespaces of the
// lot, of the consult request, of the two services' SOAP body elements, and
// the services' SOAP actions, as the government's service descriptions give them.
#include <QString>

namespace esocial::ns {

// Base URI of the government's eSocial XML namespaces and SOAP actions.
inline QString Raiz() { return QStringLiteral("http://www.esocial.gov.br"); }

// SOAP 1.1 envelope.
inline QString SoapEnvelope() { return QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"); }

// The lot message (envioLoteEventos).
inline QString Lote() { return Raiz() + QStringLiteral("/schema/lote/eventos/envio/v1_1_1"); }
// The consult request (consultaLoteEventos).
inline QString ConsultaLote()
{
    return Raiz() + QStringLiteral("/schema/lote/eventos/envio/consulta/retornoProcessamento/v1_0_0");
}

// The send service: namespace of its SOAP body elements and its action.
inline QString ServicoEnvio() { return Raiz() + QStringLiteral("/servicos/empregador/lote/eventos/envio/v1_1_0"); }
inline QString ActionEnvio() { return ServicoEnvio() + QStringLiteral("/ServicoEnviarLoteEventos/EnviarLoteEventos"); }

// The consult service: namespace of its SOAP body elements and its action.
inline QString ServicoConsulta()
{
    return Raiz() + QStringLiteral("/servicos/empregador/lote/eventos/envio/consulta/retornoProcessamento/v1_1_0");
}
inline QString ActionConsulta()
{
    return ServicoConsulta() + QStringLiteral("/ServicoConsultarLoteEventos/ConsultarLoteEventos");
}

}  // namespace esocial::ns
