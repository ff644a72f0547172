// Two walks over one long text that once started over after each item: the
// details dialog's search for a row's event in a stored answer full of
// elements whose names begin like "evento", and the loading of many small
// documents from one text. Each runs at a size and ten times that size: the
// time should grow about ten times, not a hundred. The larger size's run shows
// the ratio of its time to the smaller one's (counter "razao_tempo", at most 12).
#include <benchmark/benchmark.h>

#include <QString>

#include <chrono>
#include <map>
#include <string>
#include <utility>

#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "export/screens/DetalhesDadosDAO.h"

namespace {

// The mean time of one iteration of each benchmark at each size; a run at a
// larger size gets the ratio of its mean to the smallest size's as a counter.
class RazaoDeTempo {
public:
    RazaoDeTempo(benchmark::State& state, std::string percurso)
        : FState(state), FPercurso(std::move(percurso)), FInicio(std::chrono::steady_clock::now())
    {
    }
    ~RazaoDeTempo()
    {
        if (FState.iterations() == 0)
            return;
        const double medio = std::chrono::duration<double>(std::chrono::steady_clock::now() - FInicio).count() /
                             static_cast<double>(FState.iterations());
        auto& porTamanho = medias()[FPercurso];
        const auto menor = porTamanho.begin();
        if (menor != porTamanho.end() && menor->first < FState.range(0))
            FState.counters["razao_tempo"] = medio / menor->second;
        porTamanho[FState.range(0)] = medio;
    }

private:
    static std::map<std::string, std::map<std::int64_t, double>>& medias()
    {
        static std::map<std::string, std::map<std::int64_t, double>> m;
        return m;
    }
    benchmark::State& FState;
    std::string FPercurso;
    std::chrono::steady_clock::time_point FInicio;
};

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
    RazaoDeTempo razao(state, "trecho");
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
    RazaoDeTempo razao(state, "carga");
    for (auto _ : state) {
        esocial::TQzeSocial componente;
        componente.Configuracoes().Geral().Salvar = false;
        benchmark::DoNotOptimize(componente.Eventos().LoadFromString(texto));
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CarregarDocumentosDeUmTexto)->Arg(4000)->Arg(40000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace
