// The tag reader: groups cut by their tags and typed fields read from them.
#include "FuzzEntrada.h"
#include "dfe/xml/Leitor.h"

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    dfe::TLeitor leitor;
    leitor.Arquivo = QString::fromUtf8(bytesDe(data, size));
    const dfe::TpcnTipoCampo tipos[] = {dfe::tcStr, dfe::tcInt, dfe::tcDat, dfe::tcDatHor, dfe::tcDe2, dfe::tcDe6};
    for (const char* grupo : {"status", "ocorrencia", "evento"}) {
        // Items count from 1. When the first is not found the second is not tried, and the next
        // group name follows.
        for (int item = 1; item <= 2; ++item) {
            // This must come before the reads below: they name no item and work on the group cut
            // here.
            if (leitor.rExtrai(1, QString::fromLatin1(grupo), QString(), item).isEmpty())
                break;
            for (dfe::TpcnTipoCampo tipo : tipos) {
                // The try sits inside the type loop, so a value refused as one type is still read
                // as the next.
                try {
                    leitor.rCampo(tipo, QStringLiteral("cdResposta"));
                    leitor.rCampo(tipo, QStringLiteral("vrBcCp"), QStringLiteral("infoCp"));
                } catch (const std::exception&) {
                }
            }
            leitor.rAtributo(QStringLiteral("Id="), QStringLiteral("evento"));
        }
    }
    return 0;
}
