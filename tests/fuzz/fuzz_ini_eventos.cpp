// The INI event text: the sections and keys of every event type the loader
// knows, read into a component's events and written out as XML.
#include "FuzzEntrada.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    esocial::TQzeSocial componente;
    componente.Configuracoes().Geral().Salvar = false;
    try {
        componente.Eventos().LoadFromStringINI(QString::fromUtf8(bytesDe(data, size)));
    } catch (const std::exception&) {
    }
    return 0;
}
