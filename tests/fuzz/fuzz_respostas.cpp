// The government's answers: the SOAP body extraction, the lot receipt and the
// processing result with its totalisers.
#include "FuzzEntrada.h"
#include "esocial/service/retorno/RetConsultaLote.h"
#include "esocial/service/retorno/RetEnvioLote.h"
#include "esocial/service/ws/WebServiceseSocial.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = bytesDe(data, size);
    try {
        esocial::ExtrairResultadoSoap(bytes, QStringLiteral("ConsultarLoteEventosResult"));
    } catch (const std::exception&) {
    }
    const QString texto = QString::fromUtf8(bytes);
    esocial::TRetEnvioLote recibo;
    recibo.Leitor.Arquivo = texto;
    recibo.LerXml();
    esocial::TRetConsultaLote resultado;
    resultado.Leitor.Arquivo = texto;
    resultado.LerXml();
    return 0;
}
