// The analyser's full run (the checks of the eleven codes over every record
// of the user's companies) on a demo database with a generated staff of 1,000
// and 10,000 employees; the time per employee shows whether it grows linearly.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "GeradorFolha.h"
#include "forms/analisador/AnalisadorController.h"
#include "forms/analisador/RegrasAnalise.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Clock.h"
#include "platform/db/DatabaseBuilder.h"

namespace {

// Everything before the loop is preparation and is not timed: a new database in a temporary
// folder, the generated staff and the session's global values. dm is declared after pasta, so it
// is destroyed before the folder is removed.
void BM_AnalisadorCompleto(benchmark::State& state)
{
    const int funcionarios = static_cast<int>(state.range(0));
    QTemporaryDir pasta;
    const QString arquivo = QDir(pasta.path()).filePath(QStringLiteral("folha.fdb"));
    // The same parameters serve to build the database and to open it, so both use the WIN1252
    // character set.
    const QStringList params{QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")};
    db::buildDatabase(arquivo, QStringLiteral(ESOCIAL_DB_SCRIPTS_DIR), true, params, false);
    TDmScope dm;
    Dm->IdbKorven.setDatabaseName(arquivo);
    Dm->IdbKorven.setParams(params);
    Dm->IdbKorven.open();
    geradorfolha::gerarFuncionarios(Dm->IdbKorven, funcionarios);
    // The context is cleared first and filled afterwards; the analysis below takes its company
    // filter from these globals.
    pLimparContextoLogin();
    StrFiltroEmpresas = foundation::CompanyFilter::all();
    pDefinirCompetencia(QStringLiteral("201811"));
    IntEmpresaAtual = 1;
    IntProcessamento = ProcessamentoTodas;
    StrUsuarioLogado = QStringLiteral("ADMIN");
    StrSistema = QStringLiteral("FP");
    BolSupervisor = true;
    // The eSocial module's own objects (the parameter store among them).
    pAtualizarBanco();
    // The fixed date lies in the period set above, 201811, so the result does not depend on the
    // day of the run.
    plat::Clock::setFixed(QDateTime(QDate(2018, 11, 20), QTime(9, 0)));

    qsizetype achados = 0;
    for (auto _ : state) {
        // Starts again from zero in each pass, so the counter shows the findings of one full run,
        // not a sum over passes.
        achados = 0;
        for (int codigo : fCodigosAnalise()) {
            rParametrosListaCamposAnalise p;
            p.nTabela = codigo;
            p.cEmpresaFiltro = StrFiltroEmpresas;
            achados += TAnalisadorController(p).fListaCamposAnalise().size();
        }
    }
    state.counters["achados"] = static_cast<double>(achados);
    // Seconds per employee: 10,000 employees in 5 s give 0.0005. Similar values at both sizes mean
    // linear growth.
    state.counters["por_funcionario"] =
        benchmark::Counter(static_cast<double>(funcionarios), benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
    // The fixed time outlives this function unless it is reset, and would reach the next size.
    plat::Clock::reset();
    Dm->IdbKorven.close();
}
// One fixed iteration also keeps the library from calling the function again, with its whole
// database build, to find a suitable count.
BENCHMARK(BM_AnalisadorCompleto)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
