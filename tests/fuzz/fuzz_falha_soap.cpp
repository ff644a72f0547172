// The SOAP fault text of a refused request (SOAP 1.1 faultstring or SOAP 1.2
// Reason/Text), read from whatever the server answered.
#include "FuzzEntrada.h"
#include "dfe/providers/DFeHttpOpenSSL.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dfe::TextoFalhaSoap(bytesDe(data, size));
    return 0;
}
