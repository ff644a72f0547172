// A tag reader made slow on purpose, for the fuzz step's check of itself (see
// CMakeLists.txt beside it): for each character it counts again, from the
// document's first character, the groups opened before it, so a document of
// n characters costs n squared steps. No program uses it.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Groups ("<" followed by a letter) opened before position fim.
std::size_t gruposAbertosAte(std::string_view texto, std::size_t fim)
{
    std::size_t abertos = 0;
    for (std::size_t i = 0; i + 1 < fim; ++i) {
        if (texto[i] == '<' && texto[i + 1] != '/')
            ++abertos;
        else if (texto[i] == '<')
            abertos = abertos > 0 ? abertos - 1 : 0;
    }
    return abertos;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view texto(reinterpret_cast<const char*>(data), size);
    std::size_t maisFundo = 0;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const std::size_t nivel = gruposAbertosAte(texto, i);
        if (nivel > maisFundo)
            maisFundo = nivel;
    }
    return maisFundo > size ? 1 : 0;
}
