// A totaliser document alone, read by each of the four holders (S-5001,
// S-5002, S-5011, S-5012) as the consult answer gives it to them.
#include "FuzzEntrada.h"
#include "esocial/service/retorno/RetConsultaLote.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = bytesDe(data, size);
    for (const char* tipo : {"S5001", "S5002", "S5011", "S5012"}) {
        const auto holder = esocial::TFabricaTotalizadores::Criar(QLatin1String(tipo));
        try {
            if (holder)
                holder->SetXml(bytes);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
