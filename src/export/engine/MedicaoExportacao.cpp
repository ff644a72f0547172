#include "export/engine/MedicaoExportacao.h"

#include "esocial/events/base/MedicaoFases.h"
#include "esocial/service/QzeSocial.h"

QElapsedTimer TMedicaoFases::fIniciar() const
{
    QElapsedTimer r;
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

void TMedicaoFases::pInformarEnvio(const QElapsedTimer& r, int nEventos) const
{
    if (!Ativa())
        return;
    FObservador(TFaseExportacao::Enviar, r.nsecsElapsed() - FNanosGravacao, nEventos);
    FObservador(TFaseExportacao::Gravar, FNanosGravacao, nEventos);
}

void TMedicaoFases::pAssinarEventos(esocial::TQzeSocial& componente, int nEventos) const
{
    if (!Ativa()) {
        componente.AssinarEventos();
        return;
    }
    // The events report their generation, signing and validation one by one.
    struct Somas {
        qint64 assinar = 0, validar = 0;
    } somas;
    esocial::DefinirObservadorFasesEvento(
        [](void* contexto, esocial::TFaseEvento fase, qint64 nanos) {
            Somas& s = *static_cast<Somas*>(contexto);
            (fase == esocial::TFaseEvento::Validar ? s.validar : s.assinar) += nanos;
        },
        &somas);
    try {
        componente.AssinarEventos();
    } catch (...) {
        esocial::DefinirObservadorFasesEvento(nullptr, nullptr);
        throw;
    }
    esocial::DefinirObservadorFasesEvento(nullptr, nullptr);
    FObservador(TFaseExportacao::Assinar, somas.assinar, nEventos);
    FObservador(TFaseExportacao::Validar, somas.validar, nEventos);
}
