// The export of the remuneration events (S-1200) of a generated payroll:
// employees × monthly payslips, made once by the payroll generator and kept
// (ESOCIAL_BENCH_DADOS names the folder; the build folder by default), each
// run on a copy of it. Measured, per size (employees/competences):
//   BM_OpenSSLAssinaturaRSA2048  the reference: RSA-2048 signatures per
//                      second through OpenSSL on one core, with the key of the
//                      test certificate the export signs with (run first);
//   BM_PendentesS1200  the pending rows of every competence;
//   BM_ExportacaoS1200 the whole export: pending rows, lots built, signed,
//                      validated, sent to the fake eSocial services on
//                      127.0.0.1 (their per-event checks off) and consulted;
//                      the time of each phase per event; on one core (the
//                      whole process, the fake services too, and one signing
//                      thread) and on every core (third argument 1 or 0);
//   BM_BaseS1200       the same events only built, generated, signed and
//                      validated (the baseline);
//   BM_TelaS1200       the export screen (offscreen) loading the rows of one
//                      competence of S-1200 into its periodic tab.
// Counters: events per second, nanoseconds per event of each phase, and the
// process's peak resident size (run each size in its own process with
// --benchmark_filter for a peak of its own). Beside each rate, razao_rsa: the
// rate as a share of the RSA-2048 signing rate measured in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

#include "../AssinaturaRSA.h"
#include "GeradorFolha.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/service/ServicoTeste.h"
#include "export/ExportacaoInstalacao.h"
#include "export/builders/ConstrutorEvento.h"
#include "export/engine/BaseExportacaoController.h"
#include "export/pending/AddDadosGrupos.h"
#include "export/screens/FrmExportacao.h"
#include "export/screens/TelasExportacao.h"
#include "export/screens/VisaoGradeExportacao.h"
#include "foundation/shell/ScreenRegistry.h"
#include "export/support/RotinasConstrutor.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/upgrade/AtualizacaoBanco.h"
#include "platform/Clock.h"
#include "platform/Messages.h"
#include "platform/Paths.h"
#include "platform/SecretBox.h"
#include "platform/Settings.h"
#include "platform/db/DatabaseBuilder.h"
#include "platform/db/Query.h"

namespace {

// A run that failed (an error reported by a benchmark): the program ends with 1, so that the
// test suite's run of the smallest size fails.
bool falhou = false;

void erro(benchmark::State& state, const char* texto)
{
    falhou = true;
    state.SkipWithError(texto);
}

const QStringList kParams{QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1252")};

QStringList competencias(int n)
{
    QStringList r;
    for (int i = 0; i < n; ++i)
        r << QDate(2018, 1, 1).addMonths(i).toString(QStringLiteral("yyyyMM"));
    return r;
}

// The kept generated database of this size (made on first use).
QString bancoGerado(int funcionarios, int nCompetencias)
{
    QString pasta = qEnvironmentVariable("ESOCIAL_BENCH_DADOS");
    if (pasta.isEmpty())
        pasta = QStringLiteral(ESOCIAL_BENCH_DADOS_PADRAO);
    QDir().mkpath(pasta);
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("folha-%1x%2.fdb").arg(funcionarios).arg(nCompetencias));
    if (QFile::exists(arquivo))
        return arquivo;
    const QString parcial = arquivo + QStringLiteral(".parcial");
    QFile::remove(parcial);
    db::buildDatabaseFile(parcial, QStringLiteral(ESOCIAL_DB_SCRIPTS_DIR), true, {kParams.first()});
    {
        db::Database banco;
        banco.setDatabaseName(parcial);
        banco.setParams(kParams);
        banco.open();
        geradorfolha::gerarFuncionarios(banco, funcionarios);
        geradorfolha::gerarContracheques(banco, funcionarios, competencias(nCompetencias));
        banco.close();
    }
    QFile::rename(parcial, arquivo);
    return arquivo;
}

// A copy of the kept database, logged in as the demo's supervisor, brought up
// to date, with company 1 signing with the test PKI's certificate.
class Sessao {
public:
    Sessao(int funcionarios, int nCompetencias)
    {
        plat::Paths::setBaseFolder(QDir(m_pasta.path()).filePath(QStringLiteral("base")));
        QDir().mkpath(plat::Paths::baseFolder());
        const QString copia = QDir(m_pasta.path()).filePath(QStringLiteral("folha.fdb"));
        QFile::copy(bancoGerado(funcionarios, nCompetencias), copia);
        // As the tests' databases: the engine does not wait for the disk at each commit, so the
        // figures measure the program rather than the disk.
        db::Database::setForcedWrites(copia, kParams, false);
        m_dm = std::make_unique<TDmScope>();
        Dm->IdbKorven.setDatabaseName(copia);
        Dm->IdbKorven.setParams(kParams);
        Dm->IdbKorven.open();
        pLimparContextoLogin();
        StrUsuarioLogado = QStringLiteral("ADMIN");
        StrSistema = QStringLiteral("FP");
        BolSupervisor = true;
        StrFiltroEmpresas = fFiltroEmpresasUsuario();
        pDefinirCompetencia(competencias(1).first());
        IntEmpresaAtual = 1;
        pAtualizarBanco();
        pInstalarExportacao();
        plat::Clock::setFixed(QDateTime(QDate(2019, 1, 10), QTime(9, 0)));
        dfe::RegistrarProvedoresOpenSSL();
        plat::http::setConfiguredCaFile(dfetest::pki().file(QStringLiteral("ca.pem")));
        const QString schemas = plat::Paths::under(QString::fromLatin1(plat::folders::SchemasRestricted));
        QDir().mkpath(plat::Paths::under(QStringLiteral("Schemas_eSocial")));
        if (!QFileInfo::exists(schemas))
            QFile::link(QStringLiteral(ESOCIAL_SCHEMAS_DIR) + QStringLiteral("/eSocial"), schemas);
        TRotinasConstrutor::SetDadosKorven({QStringLiteral("11222333000181"), QStringLiteral("SOFTWARE DE TESTE LTDA"),
                                            QStringLiteral("CONTATO DE TESTE"), QStringLiteral("3133334444"),
                                            QStringLiteral("software@example.com")});
        db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                    QStringLiteral("Update TabGrEmp2 Set MODCT_EMP2 = 1, PFXCT_EMP2 = '%1', PASCT_EMP2 = '%2' "
                                   "Where Codig_Emp2 = 1")
                        .arg(dfetest::pki().file(QStringLiteral("client.p12")),
                             plat::SecretBox::protect(dfetest::pfxPassword())));
        q.exec();
        Dm->ItrKorven.commit();
    }
    ~Sessao()
    {
        TRotinasConstrutor::SetDadosKorven({});
        plat::Clock::reset();
        m_dm.reset();
        pLimparContextoLogin();
        plat::Paths::resetBaseFolder();
    }

private:
    QTemporaryDir m_pasta;
    std::unique_ptr<TDmScope> m_dm;
    plat::ScopedRecordingMessages m_mensagens;
};

void pendentes(int nCompetencias)
{
    for (const QString& c : competencias(nCompetencias)) {
        pDefinirCompetencia(c);
        TAddDadosExportacaoTabPeriodicosDAO(1).pS1200();
    }
}

// The rows of the competence in use that the export offers to send.
TArrExportacao linhas()
{
    TArrExportacao r;
    for (const TRegistroTrabalho& l : TBaseExportacaoDAO().fListarRegistros(1, 1200, 1, QStringLiteral("1")))
        if (l.Dados.Envio)
            r.append(l.Dados);
    return r;
}

double picoMemoriaMb()
{
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// The processors this program may run on, as it started.
const cpu_set_t& todosNucleos()
{
    static const cpu_set_t cpus = [] {
        cpu_set_t c;
        CPU_ZERO(&c);
        sched_getaffinity(0, sizeof c, &c);
        return c;
    }();
    return cpus;
}

// Every thread of the process (the database engine's included) and every one started later
// (the signing threads, the fake services' process) on the processors of cpus.
void fixarNucleos(const cpu_set_t& cpus)
{
    const QStringList tarefas = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& t : tarefas)
        sched_setaffinity(static_cast<pid_t>(t.toInt()), sizeof cpus, &cpus);
}

// While alive, the process runs on one core (the one it is on) or on all of them.
class Nucleos {
public:
    explicit Nucleos(bool umSo)
    {
        m_atual = todosNucleos();
        if (umSo) {
            CPU_ZERO(&m_atual);
            CPU_SET(sched_getcpu(), &m_atual);
        }
        fixarNucleos(m_atual);
    }
    ~Nucleos() { fixarNucleos(todosNucleos()); }
    Nucleos(const Nucleos&) = delete;
    Nucleos& operator=(const Nucleos&) = delete;
    // Signing threads the export may use here.
    int Threads() const { return CPU_COUNT(&m_atual); }

private:
    cpu_set_t m_atual;
};

// The reference: RSA signatures (AssinaturaRSA.h) with the private key of the test
// certificate the export signs with (2048 bits), on one core, per second of wall-clock time
// as the export is measured: on a busy machine both share the core alike.
void BM_OpenSSLAssinaturaRSA2048(benchmark::State& state)
{
    QFile arquivo(dfetest::pki().file(QStringLiteral("client.p12")));
    if (!arquivo.open(QIODevice::ReadOnly)) {
        erro(state, "sem o certificado de teste");
        return;
    }
    const QByteArray der = arquivo.readAll();
    const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, der.size());
    EVP_PKEY* chave = nullptr;
    X509* cert = nullptr;
    if (!p12 || PKCS12_parse(p12, dfetest::pfxPassword().toUtf8().constData(), &chave, &cert, nullptr) != 1 || !chave) {
        PKCS12_free(p12);
        erro(state, "o certificado de teste não pôde ser lido");
        return;
    }
    PKCS12_free(p12);
    X509_free(cert);
    state.counters["bits"] = EVP_PKEY_get_bits(chave);
    {
        const Nucleos umNucleo(true);
        assinarRSA(state, chave);
    }
    EVP_PKEY_free(chave);
    if (state.error_occurred())
        falhou = true;
    state.counters["assinaturas_por_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

const char* nomeFase(TFaseExportacao f)
{
    switch (f) {
    case TFaseExportacao::Construir: return "ns_construir";
    case TFaseExportacao::Assinar: return "ns_assinar";
    case TFaseExportacao::Validar: return "ns_validar";
    case TFaseExportacao::Enviar: return "ns_enviar";
    case TFaseExportacao::Gravar: return "ns_gravar";
    case TFaseExportacao::Consultar: return "ns_consultar";
    }
    return "";
}

void BM_PendentesS1200(benchmark::State& state)
{
    const int funcionarios = static_cast<int>(state.range(0));
    const int nCompetencias = static_cast<int>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        Sessao sessao(funcionarios, nCompetencias);
        state.ResumeTiming();
        pendentes(nCompetencias);
    }
    const double eventos = static_cast<double>(funcionarios) * nCompetencias;
    state.counters["eventos_por_s"] = benchmark::Counter(eventos, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pico_mb"] = picoMemoriaMb();
}

void BM_ExportacaoS1200(benchmark::State& state)
{
    const int funcionarios = static_cast<int>(state.range(0));
    const int nCompetencias = static_cast<int>(state.range(1));
    const bool umNucleo = state.range(2) == 1;
    state.SetLabel(umNucleo ? "um núcleo" : "todos os núcleos");
    QMap<TFaseExportacao, qint64> fases;
    qint64 eventos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Nucleos nucleos(umNucleo);
        Sessao sessao(funcionarios, nCompetencias);
        servicetest::FakeeSocial::Opcoes o;
        o.respostas = QJsonArray{servicetest::resposta(QStringLiteral("envio"), QStringLiteral("lote-aceito"),
                                                       QJsonObject{{"times", 100000}}),
                                 servicetest::resposta(QStringLiteral("consulta"), QStringLiteral("processado"),
                                                       QJsonObject{{"times", 100000}})};
        o.semVerificarEventos = true;
        servicetest::FakeeSocial fake(o);
        state.ResumeTiming();
        pendentes(nCompetencias);
        TBaseExportacaoController motor;
        motor.TimeOutWebServices = 120000;
        motor.ThreadsAssinatura = nucleos.Threads();
        motor.ObservadorFases = [&fases](TFaseExportacao f, qint64 ns, int) { fases[f] += ns; };
        for (const QString& c : competencias(nCompetencias)) {
            pDefinirCompetencia(c);
            rDadosSoap envio;
            envio.aExportacao = linhas();
            eventos += envio.aExportacao.size();
            if (!motor.fExportarDados(1200, envio)) {
                std::fprintf(stderr, "%s\n", qPrintable(motor.Resumo().fTexto()));
                erro(state, "o envio falhou");
            }
            rDadosSoap consulta;
            db::Query q(Dm->IdbKorven, &Dm->ItrKorven,
                        QStringLiteral("Select Distinct Proto_1200 From TabFp1200 Where Statu_1200 = 3"));
            q.open();
            QStringList protocolos;
            for (q.first(); !q.eof(); q.next())
                protocolos << q.field(0).asString().trimmed();
            for (const QString& protocolo : protocolos) {
                rConsulta r;
                r.Empre = 1;
                r.Proto = protocolo;
                consulta.aConsulta.append(r);
            }
            if (!motor.fConsultarDados(1200, consulta)) {
                std::fprintf(stderr, "%s\n", qPrintable(motor.Resumo().fTexto()));
                erro(state, "a consulta falhou");
            }
        }
    }
    state.counters["eventos_por_s"] = benchmark::Counter(static_cast<double>(eventos), benchmark::Counter::kIsRate);
    for (auto it = fases.cbegin(); it != fases.cend(); ++it)
        state.counters[nomeFase(it.key())] = static_cast<double>(it.value()) / static_cast<double>(std::max<qint64>(eventos, 1));
    state.counters["pico_mb"] = picoMemoriaMb();
}

void BM_BaseS1200(benchmark::State& state)
{
    const int funcionarios = static_cast<int>(state.range(0));
    const int nCompetencias = static_cast<int>(state.range(1));
    qint64 eventos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Sessao sessao(funcionarios, nCompetencias);
        pendentes(nCompetencias);
        TBaseExportacaoController configuracao;
        state.ResumeTiming();
        for (const QString& c : competencias(nCompetencias)) {
            pDefinirCompetencia(c);
            const TArrExportacao todas = linhas();
            for (qsizetype i = 0; i < todas.size(); i += TBaseExportacaoController::TamanhoLote) {
                const TArrExportacao lote = todas.mid(i, TBaseExportacaoController::TamanhoLote);
                esocial::TQzeSocial componente;
                TRegistroConstrutores::Criar(1200)->fAddDados(componente, lote, 1200);
                configuracao.pConfigurarComponenteQzeSocial(componente, 1);
                configuracao.pConfigurarCertificacao(componente, 1);
                componente.AssinarEventos();
                eventos += lote.size();
            }
        }
    }
    state.counters["eventos_por_s"] = benchmark::Counter(static_cast<double>(eventos), benchmark::Counter::kIsRate);
    state.counters["pico_mb"] = picoMemoriaMb();
}

void BM_TelaS1200(benchmark::State& state)
{
    const int funcionarios = static_cast<int>(state.range(0));
    int linhasCarregadas = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Sessao sessao(funcionarios, 1);
        pendentes(1);
        pRegistrarTelasExportacao();
        IntProcessamento = ProcessamentoEmpresa;
        std::unique_ptr<TFrmExportacao> tela(
            dynamic_cast<TFrmExportacao*>(TRegistroTelas::fabrica(QStringLiteral("TFrmExportacao"))(nullptr)));
        tela->show();
        TFrmExportacao::TAba* periodicos = nullptr;
        int indice = -1;
        for (int a = 0; a < 3 && indice < 0; ++a) {
            indice = tela->aba(a).cxCmbEvento->findText(QStringLiteral("S-1200"), Qt::MatchStartsWith);
            periodicos = &tela->aba(a);
        }
        if (indice < 0) {
            erro(state, "a tela não oferece o S-1200");
            break;
        }
        state.ResumeTiming();
        // Choosing the event loads its rows (and looks for new pending rows, finding none).
        if (periodicos->cxCmbEvento->currentIndex() != indice)
            periodicos->cxCmbEvento->setCurrentIndex(indice);
        else
            tela->cxCmbEventoPropertiesChange(periodicos->cxCmbEvento);
        QCoreApplication::processEvents();
        state.PauseTiming();
        linhasCarregadas = periodicos->Visao->rowCount();
        tela.reset();
        state.ResumeTiming();
    }
    if (linhasCarregadas != funcionarios)
        erro(state, "a tela não carregou uma linha por funcionário");
    state.counters["linhas"] = linhasCarregadas;
    state.counters["linhas_por_s"] =
        benchmark::Counter(static_cast<double>(linhasCarregadas), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pico_mb"] = picoMemoriaMb();
}

// Sizes: employees, competences. ESOCIAL_BENCH_MINIMO runs the smallest size only (the test suite).
void tamanhos(benchmark::internal::Benchmark* b)
{
    if (qEnvironmentVariableIsSet("ESOCIAL_BENCH_MINIMO")) {
        b->Args({10, 1});
        return;
    }
    b->Args({1000, 1})->Args({1000, 10});
}

// The whole export at each size on one core (third argument 1) and on every core (0).
void tamanhosNucleos(benchmark::internal::Benchmark* b)
{
    for (const auto& [funcionarios, nCompetencias] :
         qEnvironmentVariableIsSet("ESOCIAL_BENCH_MINIMO") ? QList<std::pair<int, int>>{{10, 1}}
                                                           : QList<std::pair<int, int>>{{1000, 1}, {1000, 10}})
        b->Args({funcionarios, nCompetencias, 1})->Args({funcionarios, nCompetencias, 0});
}

BENCHMARK(BM_OpenSSLAssinaturaRSA2048)->MinTime(1.0)->UseRealTime();
BENCHMARK(BM_PendentesS1200)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_BaseS1200)->Apply(tamanhos)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ExportacaoS1200)->Apply(tamanhosNucleos)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The screen: the rows of one competence of 10,000 employees (ten with ESOCIAL_BENCH_MINIMO).
void tamanhosTela(benchmark::internal::Benchmark* b)
{
    b->Args({qEnvironmentVariableIsSet("ESOCIAL_BENCH_MINIMO") ? 10 : 10000, 1});
}
BENCHMARK(BM_TelaS1200)->Apply(tamanhosTela)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Adds beside each rate (a counter ending in "_por_s") its share of the RSA-2048 rate of the
// run ("razao_rsa"); a run without the reference (filtered out) prints the rates alone.
class Relator : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> copia = runs;
        for (Run& r : copia) {
            if (r.error_occurred)
                continue;
            if (r.run_name.str().rfind("BM_OpenSSLAssinaturaRSA2048", 0) == 0) {
                const auto it = r.counters.find("assinaturas_por_s");
                if (it != r.counters.end())
                    m_rsa = it->second.value;
                continue;
            }
            if (m_rsa <= 0)
                continue;
            for (const char* taxa : {"eventos_por_s", "linhas_por_s"}) {
                const auto it = r.counters.find(taxa);
                if (it != r.counters.end())
                    r.counters["razao_rsa"] = it->second.value / m_rsa;
            }
        }
        ConsoleReporter::ReportRuns(copia);
    }

private:
    double m_rsa = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    todosNucleos();
    QApplication app(argc, argv);
    // Settings of the run's own (the trusted CA of the fake services among them): the machine's
    // installation file is shared with every other program that runs meanwhile.
    const QTemporaryDir configuracoes;
    plat::Settings::useFolder(configuracoes.path());
    benchmark::Initialize(&argc, argv);
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    benchmark::Shutdown();
    return falhou ? 1 : 0;
}
