// The postal-code service's answer, read into an address.
#include "FuzzEntrada.h"
#include "foundation/cadastro/ConsultaCep.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    rEndereco endereco;
    fLerRespostaCep(bytesDe(data, size), endereco);
    return 0;
}
