// Events per second of generating, signing and validating S-1000 events as
// the export builds them (one eSocial component per lot of 50), with each
// signer, set against this machine's own RSA-2048 signing rate through
// OpenSSL, measured in the same run on the same core. After the benchmarks it
// prints each signer's events per second as a share of that rate (the
// medians when the benchmarks are repeated; interleaving the repetitions,
// --benchmark_enable_random_interleaving, spreads a busy machine's load over
// both measures alike).
//
// Peak memory: BM_PicoDeMemoria runs 1,000 and 10,000 events in a process of
// its own each (this program started again with --eventos), and reports the
// largest resident size that process reached (getrusage of the child).
//
// The certificate is a throw-away RSA-2048 A1 certificate made at start; the
// official schemas come from ESOCIAL_SCHEMAS_DIR (or the folder given in the
// environment variable of the same name).
#include <benchmark/benchmark.h>

#include "../AssinaturaRSA.h"
#include "dfe/providers/RegistroProvedores.h"
#include "dfe/ssl/DFeSSL.h"
#include "esocial/events/EmpregadorTeste.h"
#include "esocial/events/base/MedicaoFases.h"
#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "foundation/log/SistemaDeLogInterno.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

extern char** environ;

namespace {

constexpr int kEventosPorLote = 50;
const char kSenha[] = "senha-do-benchmark";

// The run's folder (base folder, settings, certificate) and its RSA-2048 key.
struct Ambiente {
    QTemporaryDir pasta;
    QString arquivoPFX;
    QString pastaSchemas;
    EVP_PKEY* chave = nullptr;

    Ambiente()
    {
        if (!pasta.isValid()) throw std::runtime_error("sem pasta temporária");
        plat::Paths::setBaseFolder(pasta.path());
        plat::Settings::useFolder(pasta.filePath(QStringLiteral("settings")));
        const QByteArray doAmbiente = qgetenv("ESOCIAL_SCHEMAS_DIR");
        pastaSchemas = (doAmbiente.isEmpty() ? QStringLiteral(ESOCIAL_SCHEMAS_DIR) : QString::fromLocal8Bit(doAmbiente)) +
                       QStringLiteral("/eSocial/");
        chave = EVP_RSA_gen(2048);
        if (!chave) throw std::runtime_error("sem chave RSA");
        arquivoPFX = pasta.filePath(QStringLiteral("empresa.p12"));
        gravarPFX();
    }
    ~Ambiente() { EVP_PKEY_free(chave); }

    // A self-signed certificate of an employer, in PKCS#12 with OpenSSL's defaults.
    void gravarPFX() const
    {
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 0x5E4711);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 365L * 24 * 3600);
        X509_set_pubkey(cert, chave);
        X509_NAME* nome = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(nome, "CN", MBSTRING_UTF8,
                                   reinterpret_cast<const unsigned char*>("EMPRESA TESTE LTDA:11222333000181"), -1, -1,
                                   0);
        X509_set_issuer_name(cert, nome);
        X509_sign(cert, chave, EVP_sha256());
        PKCS12* p12 = PKCS12_create(kSenha, "empresa", chave, cert, nullptr, 0, 0, 0, 0, 0);
        unsigned char* der = nullptr;
        const int tamanho = p12 ? i2d_PKCS12(p12, &der) : 0;
        QFile f(arquivoPFX);
        if (tamanho <= 0 || !f.open(QIODevice::WriteOnly)) throw std::runtime_error("sem PKCS#12");
        f.write(reinterpret_cast<const char*>(der), tamanho);
        OPENSSL_free(der);
        PKCS12_free(p12);
        X509_free(cert);
    }
};

Ambiente& ambiente()
{
    static Ambiente a;
    return a;
}

using eventstest::preencherS1000;

// One lot as the export makes it: a new component, configured, its events
// filled, generated, signed and validated; the component is freed at the end.
void gerarLote(dfe::TSSLXmlSignLib assinante, int eventos)
{
    Ambiente& a = ambiente();
    esocial::TQzeSocial componente;
    esocial::TConfiguracoeseSocial& c = componente.Configuracoes();
    c.Geral().VersaoDF = esocial::ve02_04_02;
    c.Geral().ExibirErroSchema = true;
    c.Geral().Salvar = false;  // generate, sign and validate only
    c.Geral().SetSSLCryptLib(dfe::cryOpenSSL);
    c.Geral().SetSSLXmlSignLib(assinante);
    c.Arquivos().SetPathSchemas(a.pastaSchemas);
    c.Certificados().SetArquivoPFX(a.arquivoPFX);
    c.Certificados().SetSenha(QString::fromLatin1(kSenha));
    for (int i = 0; i < eventos; ++i) preencherS1000(componente.Eventos().Iniciais().S1000.Add().evtInfoEmpregador());
    componente.AssinarEventos();
}

const char* nomeDoAssinante(dfe::TSSLXmlSignLib assinante)
{
    return assinante == dfe::xsXmlSec ? "xmlsec" : "libxml2";
}

// The reference: RSA-2048 PKCS#1 v1.5 signatures of a SHA-256 digest, as
// "openssl speed rsa2048" makes them (the context is set up once).
void BM_OpenSSLAssinaturaRSA2048(benchmark::State& state)
{
    assinarRSA(state, ambiente().chave);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OpenSSLAssinaturaRSA2048);

// Generate + sign + validate of S-1000; one iteration is one lot of 50.
void BM_EventoS1000(benchmark::State& state)
{
    const auto assinante = static_cast<dfe::TSSLXmlSignLib>(state.range(0));
    state.SetLabel(nomeDoAssinante(assinante));
    gerarLote(assinante, 1);  // first use: libraries started, certificate read, schema compiled
    for (auto _ : state) gerarLote(assinante, kEventosPorLote);
    state.SetItemsProcessed(state.iterations() * kEventosPorLote);
}
BENCHMARK(BM_EventoS1000)->Arg(dfe::xsXmlSec)->Arg(dfe::xsLibXml2)->Unit(benchmark::kMillisecond);

// Where an event's time goes: the lots of BM_EventoS1000, with each event's
// generation, signing and validation timed apart (the events hand each
// phase's time to an observer, three clock reads per event) and reported as
// microseconds per event.
struct TemposDasFases {
    qint64 nanossegundos[3] = {};
};

void somarFase(void* contexto, esocial::TFaseEvento fase, qint64 nanossegundos)
{
    static_cast<TemposDasFases*>(contexto)->nanossegundos[static_cast<int>(fase)] += nanossegundos;
}

void BM_FasesS1000(benchmark::State& state)
{
    const auto assinante = static_cast<dfe::TSSLXmlSignLib>(state.range(0));
    state.SetLabel(nomeDoAssinante(assinante));
    gerarLote(assinante, 1);
    TemposDasFases tempos;
    esocial::DefinirObservadorFasesEvento(somarFase, &tempos);
    for (auto _ : state) gerarLote(assinante, kEventosPorLote);
    esocial::DefinirObservadorFasesEvento(nullptr, nullptr);
    const double eventos = static_cast<double>(state.iterations()) * kEventosPorLote;
    const char* nomes[] = {"gerar_us", "assinar_us", "validar_us"};
    for (int f = 0; f < 3; ++f) state.counters[nomes[f]] = static_cast<double>(tempos.nanossegundos[f]) / eventos / 1000.0;
    state.SetItemsProcessed(state.iterations() * kEventosPorLote);
}
BENCHMARK(BM_FasesS1000)->Arg(dfe::xsXmlSec)->Arg(dfe::xsLibXml2)->Unit(benchmark::kMillisecond);

// Signing alone, through the facade, of an S-1000 as the event base hands it over.
void BM_AssinarS1000(benchmark::State& state)
{
    const auto assinante = static_cast<dfe::TSSLXmlSignLib>(state.range(0));
    state.SetLabel(nomeDoAssinante(assinante));
    esocial::TQzeSocial componente;
    componente.Configuracoes().Geral().VersaoDF = esocial::ve02_04_02;
    componente.Configuracoes().Geral().SetSSLCryptLib(dfe::cryOpenSSL);
    componente.Configuracoes().Geral().SetSSLXmlSignLib(assinante);
    componente.Configuracoes().Certificados().SetArquivoPFX(ambiente().arquivoPFX);
    componente.Configuracoes().Certificados().SetSenha(QString::fromLatin1(kSenha));
    esocial::TevtInfoEmpregador& e = componente.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
    preencherS1000(e);
    componente.Configuracoes().Arquivos().SetPathSchemas(ambiente().pastaSchemas);
    e.GerarXML();
    QByteArray texto = e.XML();
    texto = texto.left(texto.indexOf("<Signature")) + "</eSocial>";
    texto.prepend("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    for (auto _ : state)
        benchmark::DoNotOptimize(componente.SSL().Assinar(texto, QStringLiteral("eSocial"),
                                                          QStringLiteral("evtInfoEmpregador"), QString(), QString(),
                                                          QString(), QStringLiteral("ID")));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AssinarS1000)->Arg(dfe::xsXmlSec)->Arg(dfe::xsLibXml2);

// Validation alone of a signed S-1000 against its official schema.
void BM_ValidarS1000(benchmark::State& state)
{
    esocial::TQzeSocial componente;
    componente.Configuracoes().Geral().VersaoDF = esocial::ve02_04_02;
    componente.Configuracoes().Geral().SetSSLCryptLib(dfe::cryOpenSSL);
    componente.Configuracoes().Geral().SetSSLXmlSignLib(dfe::xsLibXml2);
    componente.Configuracoes().Certificados().SetArquivoPFX(ambiente().arquivoPFX);
    componente.Configuracoes().Certificados().SetSenha(QString::fromLatin1(kSenha));
    componente.Configuracoes().Arquivos().SetPathSchemas(ambiente().pastaSchemas);
    esocial::TevtInfoEmpregador& e = componente.Eventos().Iniciais().S1000.Add().evtInfoEmpregador();
    preencherS1000(e);
    e.GerarXML();
    const QByteArray assinado = e.XML();
    const QString schema = ambiente().pastaSchemas + QStringLiteral("evtInfoEmpregador-v02_04_02.xsd");
    QString erro;
    for (auto _ : state) benchmark::DoNotOptimize(componente.SSL().Validar(assinado, schema, erro));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ValidarS1000);

// One line of the export log, which the signing facade writes several times per signature.
void BM_LinhaDoLogDeExportacao(benchmark::State& state)
{
    ambiente();
    for (auto _ : state) pGravarLogExportacao(QStringLiteral("[TDFeSSL.Assinar] - Vai assinar usando a XMLSignClass"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LinhaDoLogDeExportacao);

// Largest resident size of a process of its own that generates the given
// number of events with the given signer.
long picoDeMemoriaKB(int eventos, dfe::TSSLXmlSignLib assinante)
{
    char programa[4096];
    const ssize_t n = readlink("/proc/self/exe", programa, sizeof programa - 1);
    if (n <= 0) return -1;
    programa[n] = 0;
    std::string argEventos = "--eventos=" + std::to_string(eventos);
    std::string argAssinante = "--assinante=" + std::to_string(static_cast<int>(assinante));
    char* argv[] = {programa, argEventos.data(), argAssinante.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, programa, nullptr, nullptr, argv, environ) != 0) return -1;
    int status = 0;
    rusage uso{};
    if (wait4(pid, &status, 0, &uso) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return uso.ru_maxrss;
}

void BM_PicoDeMemoria(benchmark::State& state)
{
    const int eventos = static_cast<int>(state.range(0));
    const auto assinante = static_cast<dfe::TSSLXmlSignLib>(state.range(1));
    state.SetLabel(nomeDoAssinante(assinante));
    long kb = 0;
    for (auto _ : state) kb = picoDeMemoriaKB(eventos, assinante);
    if (kb < 0) state.SkipWithError("o processo de medida falhou");
    state.counters["eventos"] = eventos;
    state.counters["pico_MB"] = static_cast<double>(kb) / 1024.0;
}
BENCHMARK(BM_PicoDeMemoria)
    ->Args({1000, dfe::xsXmlSec})
    ->Args({10000, dfe::xsXmlSec})
    ->Args({1000, dfe::xsLibXml2})
    ->Args({10000, dfe::xsLibXml2})
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kSecond);

// Keeps each benchmark's items per second to print the shares at the end:
// with repetitions their median, else the one run.
class Relator : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            const auto it = r.counters.find("items_per_second");
            if (it == r.counters.end() || r.error_occurred) continue;
            const std::string nome = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median") medianas[nome] = it->second.value;
            } else {
                taxas[nome] = it->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double taxa(const std::string& nome) const { return medianas.value(nome, taxas.value(nome, 0)); }

private:
    QMap<std::string, double> taxas;
    QMap<std::string, double> medianas;
};

// The child of BM_PicoDeMemoria: --eventos=N --assinante=L.
int medirMemoria(int argc, char** argv)
{
    int eventos = 0;
    int assinante = dfe::xsXmlSec;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--eventos=", 10) == 0) eventos = std::atoi(argv[i] + 10);
        if (std::strncmp(argv[i], "--assinante=", 12) == 0) assinante = std::atoi(argv[i] + 12);
    }
    for (int feitos = 0; feitos < eventos; feitos += kEventosPorLote)
        gerarLote(static_cast<dfe::TSSLXmlSignLib>(assinante), std::min(kEventosPorLote, eventos - feitos));
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // One core: the one this program starts on; a child keeps it.
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    CPU_SET(sched_getcpu(), &cpus);
    sched_setaffinity(0, sizeof cpus, &cpus);

    dfe::RegistrarProvedoresOpenSSL();
    ambiente();  // the run's folder first: every log line of every benchmark goes there
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--eventos=", 10) == 0) return medirMemoria(argc, argv);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    Relator relator;
    benchmark::RunSpecifiedBenchmarks(&relator);
    benchmark::Shutdown();

    const double rsa = relator.taxa("BM_OpenSSLAssinaturaRSA2048");
    if (rsa > 0) {
        std::printf("\nAssinaturas RSA-2048 do OpenSSL neste núcleo: %.0f/s\n", rsa);
        for (dfe::TSSLXmlSignLib lib : {dfe::xsXmlSec, dfe::xsLibXml2}) {
            const std::string chave = "BM_EventoS1000/" + std::to_string(static_cast<int>(lib));
            const double eventos = relator.taxa(chave);
            if (eventos > 0)
                std::printf("S-1000 gerado, assinado e validado (%s): %.0f eventos/s = %.1f %% da taxa RSA-2048\n",
                            nomeDoAssinante(lib), eventos, 100.0 * eventos / rsa);
        }
    }
    return 0;
}
