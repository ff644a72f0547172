/*
 * Measures the phases of an export and tells them to the observer, doing nothing when there is
 * none. Storing and waiting work are summed during a send and taken off its time at the end.
 * Signing and validation times come from a process-wide hook that TEscopoEventos sets and removes.
 * The observer is held by reference, so it must outlive the measure.
 */
#include "export/engine/MedicaoExportacao.h"

#include "esocial/events/base/MedicaoFases.h"
#include "esocial/service/QzeSocial.h"

#include <algorithm>

QElapsedTimer TMedicaoFases::fIniciar() const
{
    QElapsedTimer r;
    // Without an observer the timer stays invalid and must not be read; the methods taking one
    // test Ativa() first.
    if (Ativa())
        r.start();
    return r;
}

void TMedicaoFases::pInformar(TFaseExportacao fase, const QElapsedTimer& r, int nEventos) const
{
    if (Ativa())
        FObservador(fase, r.nsecsElapsed(), nEventos);
}

void TMedicaoFases::pInformar(TFaseExportacao fase, qint64 nanossegundos, int nEventos) const
{
    if (Ativa())
        FObservador(fase, nanossegundos, nEventos);
}

void TMedicaoFases::pSomarGravacao(const QElapsedTimer& r)
{
    if (Ativa())
        FNanosGravacao += r.nsecsElapsed();
}

void TMedicaoFases::pSomarTrabalhoNaEspera(const QElapsedTimer& r)
{
    if (Ativa())
        FNanosNaEspera += r.nsecsElapsed();
}

void TMedicaoFases::pInformarEnvio(const QElapsedTimer& r, int nEventos) const
{
    if (!Ativa())
        return;
    // A send of 900 ms with 200 ms of storing and 300 ms of waiting work is told as 400 ms; the
    // result never goes below zero.
    FObservador(TFaseExportacao::Enviar, std::max<qint64>(0, r.nsecsElapsed() - FNanosGravacao - FNanosNaEspera),
                nEventos);
    FObservador(TFaseExportacao::Gravar, FNanosGravacao, nEventos);
}

TMedicaoFases::TEscopoEventos::TEscopoEventos(TMedicaoFases& medicao) : FMedicao(medicao)
{
    FConta = FMedicao.Ativa();
    // Only the outermost scope sets the hook, and the last to end removes it. FEscopos is a plain
    // int, unlike the atomic totals, so scopes must not be opened or closed on several threads at
    // once.
    if (!FConta || FMedicao.FEscopos++ > 0)
        return;
    esocial::DefinirObservadorFasesEvento(
        [](void* contexto, esocial::TFaseEvento fase, qint64 nanos) {
            TMedicaoFases& m = *static_cast<TMedicaoFases*>(contexto);
            (fase == esocial::TFaseEvento::Validar ? m.FNanosValidar : m.FNanosAssinar) += nanos;
        },
        &FMedicao);
}

TMedicaoFases::TEscopoEventos::~TEscopoEventos()
{
    if (FConta && --FMedicao.FEscopos == 0)
        esocial::DefinirObservadorFasesEvento(nullptr, nullptr);
}

void TMedicaoFases::pInformarAssinatura(int nEventos)
{
    if (!Ativa())
        return;
    // exchange reads and clears in one step, so time added meanwhile by another thread is kept for
    // the next call.
    FObservador(TFaseExportacao::Assinar, FNanosAssinar.exchange(0), nEventos);
    FObservador(TFaseExportacao::Validar, FNanosValidar.exchange(0), nEventos);
}

void TMedicaoFases::pAssinarEventos(esocial::TQzeSocial& componente, int nEventos)
{
    const TEscopoEventos escopo(*this);
    componente.AssinarEventos();
    pInformarAssinatura(nEventos);
}
