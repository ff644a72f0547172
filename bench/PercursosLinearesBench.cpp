// Two walks over one long text that once started over after each item: the
// details dialog's search for a row's event in a stored answer full of
// elements whose names begin like "evento", and the loading of many small
// documents from one text. Each runs at a size and ten times that size: the
// time should grow about ten times, not a hundred.
#include <benchmark/benchmark.h>

#include <QString>

#include "esocial/service/QzeSocial.h"
#include "export/screens/DetalhesDadosDAO.h"

namespace {

// A well-formed answer whose event list opens with n elements named like
// "evento" but not "evento", then the row's event.
QString respostaComSemelhantes(int n)
{
    QString xml = QStringLiteral("<eSocial><retornoProcessamentoLoteEventos><retornoEventos>");
    for (int i = 0; i < n; ++i)
        xml += QStringLiteral("<eventoX/>");
    xml += QStringLiteral("<evento Id=\"ID1\"><retornoEvento><eSocial><retornoEvento Id=\"ID1R\"><processamento>"
                          "<cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta></processamento>"
                          "</retornoEvento></eSocial></retornoEvento></evento>");
    return xml + QStringLiteral("</retornoEventos></retornoProcessamentoLoteEventos></eSocial>");
}

void BM_TrechoEntreSemelhantes(benchmark::State& state)
{
    const QString xml = respostaComSemelhantes(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (TDetalhesDadosDAO::fTrechoDoEvento(xml, QStringLiteral("ID1")) == xml)
            state.SkipWithError("o evento não foi achado");
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TrechoEntreSemelhantes)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// n small documents one after the other in one text.
void BM_CarregarDocumentosDeUmTexto(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    QString texto;
    for (int i = 0; i < n; ++i)
        texto += QStringLiteral("<eSocial><evtDesconhecido n=\"%1\"/></eSocial>\r\n").arg(i);
    for (auto _ : state) {
        esocial::TQzeSocial componente;
        componente.Configuracoes().Geral().Salvar = false;
        benchmark::DoNotOptimize(componente.Eventos().LoadFromString(texto));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CarregarDocumentosDeUmTexto)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
