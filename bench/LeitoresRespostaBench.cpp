// The readers of the government's answers walk every list once, so the time
// per item stays flat from 1,000 to 16,000 items. Each reader is measured
// beside the plain parse of the same answer (the reference): the per-item
// times and the ratio to the parse are what to compare, not absolute times.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include "esocial/service/retorno/RetConsultaLote.h"
#include "esocial/service/retorno/RetEnvioLote.h"
#include "export/screens/DetalhesDadosDAO.h"
#include "platform/XmlParse.h"

namespace {

// Builds a list of n occurrences. arg fills each %1 of the item with the same index, so i = 7
// gives code 7, "Campo 7" and the path ending in campo7. With n = 0 the list element is still
// there, but empty.
QString ocorrencias(int n)
{
    QString xml = QStringLiteral("<ocorrencias>");
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<ocorrencia><tipo>1</tipo><codigo>%1</codigo><descricao>Campo %1 com valor "
                              "inválido</descricao><localizacao>/eSocial/evt/campo%1</localizacao></ocorrencia>")
                   .arg(i);
    return xml + QStringLiteral("</ocorrencias>");
}

// Puts the list inside status, the place BM_Ocorrencias reads it back from as Status.Ocorrencias.
// The result is UTF-8 bytes, as the plain parse takes them; the readers get the same text as a
// QString.
QByteArray recibo(int nOcorrencias)
{
    return (QStringLiteral("<eSocial><retornoEnvioLoteEventos><status><cdResposta>401</cdResposta>"
                           "<descResposta>Lote recusado.</descResposta>") +
            ocorrencias(nOcorrencias) + QStringLiteral("</status></retornoEnvioLoteEventos></eSocial>"))
        .toUtf8();
}

// A processing result with n events, each carrying nTot totalisers.
QByteArray resultado(int nEventos, int nTot)
{
    QString xml = QStringLiteral("<eSocial><retornoProcessamentoLoteEventos><status><cdResposta>201</cdResposta>"
                                 "<descResposta>Lote Processado.</descResposta></status><retornoEventos>");
    for (int i = 0; i < nEventos; ++i) {
        // The index is padded to five digits, so ids keep one length and stay distinct up to
        // 100,000 events: i = 7 ends in 00007. BM_TrechoDoUltimoEvento builds its id with the same
        // pattern, so the two must change together.
        const QString id = QStringLiteral("ID11122233300000020180801101112%1").arg(i, 5, 10, QLatin1Char('0'));
        xml += QStringLiteral("<evento Id=\"%1\"><retornoEvento><eSocial><retornoEvento Id=\"%1R\">"
                              "<processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta>"
                              "<dhProcessamento>2018-08-01T10:12:00</dhProcessamento></processamento>"
                              "<recibo><nrRecibo>1.2.0000000000012345678</nrRecibo></recibo>"
                              "</retornoEvento></eSocial></retornoEvento>")
                   .arg(id);
        // Totalisers follow the event's retornoEvento, still inside evento. With nTot = 0 the
        // event carries none, which is what BM_Eventos measures.
        for (int t = 0; t < nTot; ++t)
            xml += QStringLiteral("<tot tipo=\"S5001\"><eSocial><evtBasesTrab Id=\"%1T%2\"><ideTrabalhador>"
                                  "<cpfTrab>12345678909</cpfTrab></ideTrabalhador><infoCp><ideEstabLot>"
                                  "<nrInsc>11222333000181</nrInsc><vrBcCp>1500.00</vrBcCp></ideEstabLot>"
                                  "</infoCp></evtBasesTrab></eSocial></tot>")
                       .arg(id)
                       .arg(t);
        xml += QStringLiteral("</evento>");
    }
    return (xml + QStringLiteral("</retornoEventos></retornoProcessamentoLoteEventos></eSocial>")).toUtf8();
}

// Called after the timed loop, because iterations() gives the number of runs done by then. The
// counter is a rate turned upside down: time divided by items in millionths. With 1,000 items and
// 2 ms per iteration, 0.001 / 0.002 s = 0.5, and inverted that is 2 microseconds per item.
void porItem(benchmark::State& state, int itens)
{
    state.SetItemsProcessed(state.iterations() * itens);
    state.SetComplexityN(itens);
    // Microseconds per item (printed with an "s" suffix).
    state.counters["us_por_item"] = benchmark::Counter(static_cast<double>(itens) * 1e-6,
                                                       benchmark::Counter::kIsIterationInvariantRate |
                                                           benchmark::Counter::kInvert);
}

// Reference: the parse alone of the answer each reader reads.
void BM_Referencia_Parse(benchmark::State& state, QByteArray (*fazer)(int))
{
    // The argument goes to fazer unchanged, and the time is divided by that same number, so fazer
    // must build an answer holding that many items of the kind its reader counts.
    const int itens = static_cast<int>(state.range(0));
    const QByteArray xml = fazer(itens);
    for (auto _ : state)
        benchmark::DoNotOptimize(plat::xml::ler(xml));
    porItem(state, itens);
}

void BM_Ocorrencias(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString xml = QString::fromUtf8(recibo(n));
    // A new reader is made in each pass, so no list carries over from the pass before; making it
    // and handing it the text are part of the measured time.
    for (auto _ : state) {
        esocial::TRetEnvioLote r;
        r.Leitor.Arquivo = xml;
        // The count is checked so that a reader that drops items reports an error instead of a
        // good time.
        if (!r.LerXml() || r.Status.Ocorrencias.Count() != n)
            state.SkipWithError("leitura incompleta");
    }
    porItem(state, n);
}
// Range takes both ends and the powers of two between them: 1000, 1024, 2048, 4096, 8192 and
// 16000. Complexity without an argument fits the growth curve from the N that porItem sets.
BENCHMARK(BM_Ocorrencias)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
// Runs at the same sizes as the reader above it, so the two can be compared size by size.
BENCHMARK_CAPTURE(BM_Referencia_Parse, ocorrencias, [](int n) { return recibo(n); })
    ->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_Eventos(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // The answer is built and converted before the loop, so neither step is timed.
    const QString xml = QString::fromUtf8(resultado(n, 0));
    for (auto _ : state) {
        esocial::TRetConsultaLote r;
        r.Leitor.Arquivo = xml;
        if (!r.LerXml() || r.RetEventos.Count() != n)
            state.SkipWithError("leitura incompleta");
    }
    porItem(state, n);
}
BENCHMARK(BM_Eventos)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_Referencia_Parse, eventos, [](int n) { return resultado(n, 0); })
    ->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

// Totalisers, four per event, with the raw text of each taken from the answer.
void BM_Totalizadores(benchmark::State& state)
{
    // n counts totalisers, not events: 1000 means 250 events with four each. The sizes must be
    // multiples of 4, or the time would be divided by more totalisers than the answer holds.
    const int n = static_cast<int>(state.range(0));
    const QString xml = QString::fromUtf8(resultado(n / 4, 4));
    for (auto _ : state) {
        esocial::TRetConsultaLote r;
        r.Leitor.Arquivo = xml;
        // The order of the tests matters: the event count is confirmed before the last event is
        // indexed. For n = 1000 that is event 249 and its totaliser 3, the final one in the text,
        // so its raw XML shows that the reading reached the end.
        if (!r.LerXml() || r.RetEventos.Count() != n / 4 || r.RetEventos.Items(n / 4 - 1).tot.Items(3).XML.isEmpty())
            state.SkipWithError("leitura incompleta");
    }
    porItem(state, n);
}
BENCHMARK(BM_Totalizadores)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK_CAPTURE(BM_Referencia_Parse, totalizadores, [](int n) { return resultado(n / 4, 4); })
    ->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

// The details dialog's walks over a stored answer: the part of the last
// event, and the occurrence lines of an answer.
void BM_TrechoDoUltimoEvento(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const QString xml = QString::fromUtf8(resultado(n, 0));
    // The last event is chosen because the n - 1 others stand before it in the text. For n = 1000
    // the id ends in 00999.
    const QString ultimo = QStringLiteral("ID11122233300000020180801101112%1").arg(n - 1, 5, 10, QLatin1Char('0'));
    for (auto _ : state)
        benchmark::DoNotOptimize(TDetalhesDadosDAO::fTrechoDoEvento(xml, ultimo));
    // One search returns one part, yet its time is divided by all n events, to show the cost per
    // event in the answer.
    porItem(state, n);
}
BENCHMARK(BM_TrechoDoUltimoEvento)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

void BM_LinhasOcorrencias(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // Here the list sits directly under processamento, without the envelope that recibo adds.
    const QString xml = QStringLiteral("<processamento><descResposta>Recusado.</descResposta>") + ocorrencias(n) +
                        QStringLiteral("</processamento>");
    for (auto _ : state)
        benchmark::DoNotOptimize(TDetalhesDadosDAO::fLinhasOcorrencias(xml));
    porItem(state, n);
}
BENCHMARK(BM_LinhasOcorrencias)->RangeMultiplier(2)->Range(1000, 16000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
