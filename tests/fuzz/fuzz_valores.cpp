// Every parse of an amount: the text either gives a value that prints back to
// the same number or is refused; it never wraps.
#include "FuzzEntrada.h"
#include "dfe/xml/Valor.h"
#include "platform/Currency.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString texto = QString::fromUtf8(bytesDe(data, size));
    bool ok = false;
    const Currency c = Currency::fromString(texto, &ok);
    if (ok) {
        bool de_novo = false;
        if (Currency::fromString(c.toString(4), &de_novo) != c || !de_novo)
            __builtin_trap();
        try {
            (void)(c + c);
            (void)(c - c);
            (void)c.rounded(2);
        } catch (const Currency::Error&) {
        }
    }
    try {
        Currency::parse(texto, QStringLiteral("campo"));
    } catch (const Currency::Error&) {
    }
    try {
        dfe::Valor(texto).toCurrency(&ok);
        dfe::Valor(texto).toDouble(&ok);
    } catch (const std::exception&) {
    }
    return 0;
}
