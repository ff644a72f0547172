// The one safe XML parse, in both of its DOCTYPE policies.
#include "FuzzEntrada.h"
#include "platform/XmlParse.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = bytesDe(data, size);
    const plat::xml::Documento estrito = plat::xml::ler(bytes);
    if (estrito && (estrito->intSubset || estrito->extSubset))
        __builtin_trap();  // a DOCTYPE got through the strict parse
    plat::xml::ler(bytes, plat::xml::DeclaracoesId | plat::xml::CodificacaoDeclarada);
    plat::xml::ler(bytes, plat::xml::SemBrancos);
    return 0;
}
