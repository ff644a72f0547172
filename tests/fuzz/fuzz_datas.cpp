// Dates from outside: the INI's day/month/year, the answers' date-times, the
// guard of dates written into SQL text and the import's two date forms.
#include "FuzzEntrada.h"
#include "export/worktables/RespostaXml.h"
#include "foundation/routines/Datas.h"
#include "import/base/BaseImportacaoXMLController.h"
#include "platform/TDateTime.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString texto = QString::fromUtf8(bytesDe(data, size));
    bool ok = false;
    TDateTime::fromText(texto, &ok);
    fDataHoraResposta(texto);
    try {
        fDataSQL(texto, true);
    } catch (const std::exception&) {
    }
    using C = TBaseImportacaoXMLController;
    for (auto f : {&C::fConverteStrXMLeSocialToDate, &C::fConverteStrAAAAMMDDToDate}) {
        try {
            f(texto);
        } catch (const std::exception&) {
        }
    }
    return 0;
}
