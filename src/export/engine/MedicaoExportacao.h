#pragma once
// The times of the phases of an export, told to an optional observer. Without
// an observer no clock is read at all.
//
//   TMedicaoFases medicao(observador);
//   auto r = medicao.fIniciar();  ...  medicao.pInformar(TFaseExportacao::Construir, r, nEventos);
#include <QElapsedTimer>
#include <atomic>
#include <functional>

namespace esocial {
class TQzeSocial;
}

// The phases of an export whose times an optional observer is told: the
// events built from the rows, generated and signed, validated against their
// schemas, the lot sent (without the storing), the rows written, a protocol
// consulted (with the storing of its answer).
enum class TFaseExportacao { Construir, Assinar, Validar, Enviar, Gravar, Consultar };

using TObservadorFases = std::function<void(TFaseExportacao fase, qint64 nanossegundos, int nEventos)>;

class TMedicaoFases {
public:
    explicit TMedicaoFases(const TObservadorFases& observador) : FObservador(observador) {}

    bool Ativa() const { return static_cast<bool>(FObservador); }
    // A started timer when there is an observer, else an idle one.
    QElapsedTimer fIniciar() const;
    // The time since r was started, told as the phase's time.
    void pInformar(TFaseExportacao fase, const QElapsedTimer& r, int nEventos) const;
    void pInformar(TFaseExportacao fase, qint64 nanossegundos, int nEventos) const;

    // Storing inside a send: its time is told apart from the send's; so is
    // the work done on this thread while the lot was on the wire (the next
    // lots built and signed, told as their own phases).
    void pZerarGravacao() { FNanosGravacao = FNanosNaEspera = 0; }
    void pSomarGravacao(const QElapsedTimer& r);
    void pSomarTrabalhoNaEspera(const QElapsedTimer& r);
    // The send's time without the storing and that work, then the storing's.
    void pInformarEnvio(const QElapsedTimer& r, int nEventos) const;

    // While one is alive (and there is an observer), the events generated on
    // any thread add their signing and validation times to this measure.
    class TEscopoEventos {
    public:
        explicit TEscopoEventos(TMedicaoFases& medicao);
        ~TEscopoEventos();
        TEscopoEventos(const TEscopoEventos&) = delete;
        TEscopoEventos& operator=(const TEscopoEventos&) = delete;

    private:
        TMedicaoFases& FMedicao;
        bool FConta = false;
    };
    // Tells the signing and validation times gathered since the last call.
    void pInformarAssinatura(int nEventos);
    // Generates, signs and validates the component's events on this thread,
    // telling the times of signing and validating.
    void pAssinarEventos(esocial::TQzeSocial& componente, int nEventos);

private:
    const TObservadorFases& FObservador;
    qint64 FNanosGravacao = 0;
    qint64 FNanosNaEspera = 0;
    int FEscopos = 0;
    std::atomic<qint64> FNanosAssinar{0};
    std::atomic<qint64> FNanosValidar{0};
};
