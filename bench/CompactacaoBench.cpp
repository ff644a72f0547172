// Stored-XML compression and the Windows-1252 conversion run for every row an
// export or consult writes; these measure them on an event-sized document.
#include <benchmark/benchmark.h>

#include <QString>

#include "foundation/compression/CompactacaoService.h"
#include "platform/Win1252.h"

namespace {

// A lot-sized XML text with accented payroll texts, about the given size.
QString documento(int bytes)
{
    QString xml = QStringLiteral("<eSocial><retornoEventos>");
    int i = 0;
    while (xml.size() < bytes) {
        xml += QStringLiteral("<evento Id=\"ID1278657570000002018112009300%1\"><descResposta>Ação concluída com "
                              "sucesso para o trabalhador José da Conceição</descResposta></evento>")
                   .arg(i++, 5, 10, QLatin1Char('0'));
    }
    return xml + QStringLiteral("</retornoEventos></eSocial>");
}

void BM_CompactarXML(benchmark::State& state)
{
    const QString xml = documento(static_cast<int>(state.range(0)));
    TCompactacaoService servico;
    for (auto _ : state)
        benchmark::DoNotOptimize(servico.compactarXML(xml));
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_CompactarXML)->Arg(20 * 1024)->Arg(200 * 1024);

void BM_DescompactarXML(benchmark::State& state)
{
    TCompactacaoService servico;
    const QByteArray guardado = servico.compactarXML(documento(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(servico.descompactarXML(guardado));
}
BENCHMARK(BM_DescompactarXML)->Arg(20 * 1024)->Arg(200 * 1024);

void BM_Win1252Encode(benchmark::State& state)
{
    const QString texto = documento(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::Win1252::encode(texto));
    state.SetBytesProcessed(state.iterations() * texto.size());
}
BENCHMARK(BM_Win1252Encode)->Arg(200 * 1024);

}  // namespace
