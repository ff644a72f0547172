#pragma once
// The generation, signing and validation of the events of lots on threads of
// their own, so that the database's thread builds and sends other lots
// meanwhile. Each lot has its own component, and with it its own signing
// context (its key, its signature engine); the schema validation context is
// each thread's own. Nothing here touches the database or the window.
//
//   TAssinaturaLotes assinatura(4);
//   std::shared_future<void> f = assinatura.fAssinar(componente);   // the component stays alive until f is ready
//   TAssinaturaLotes::pAguardar(f);                                  // raises what the signing raised
#include <QThreadPool>

#include <future>

namespace esocial {
class TQzeSocial;
}

class TAssinaturaLotes {
public:
    // At most nThreads lots at once.
    explicit TAssinaturaLotes(int nThreads);
    // Waits for every lot still being signed.
    ~TAssinaturaLotes();
    TAssinaturaLotes(const TAssinaturaLotes&) = delete;
    TAssinaturaLotes& operator=(const TAssinaturaLotes&) = delete;

    // Starts AssinarEventos of the component on one of the threads.
    std::shared_future<void> fAssinar(esocial::TQzeSocial& componente);
    // AssinarEventos on this thread, now: a future already ready (with what
    // the signing raised), awaited as one of the threads'.
    static std::shared_future<void> fAssinarAqui(esocial::TQzeSocial& componente);

    // Waits until the signing ended, the window painting meanwhile when
    // called on its thread; raises what the signing raised.
    static void pAguardar(const std::shared_future<void>& assinatura);

private:
    QThreadPool FThreads;
};
