/*
 * Runs AssinarEventos on a thread pool or on the calling thread and reports its end through a
 * shared_future in both cases. Exceptions are stored in the promise, so they surface in pAguardar,
 * on the thread that waits.
 */
#include "export/engine/AssinaturaLotes.h"

#include "esocial/service/QzeSocial.h"

#include <QCoreApplication>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <memory>

TAssinaturaLotes::TAssinaturaLotes(int nThreads)
{
    FThreads.setMaxThreadCount(std::max(1, nThreads));
}

TAssinaturaLotes::~TAssinaturaLotes()
{
    FThreads.waitForDone();
}

std::shared_future<void> TAssinaturaLotes::fAssinar(esocial::TQzeSocial& componente)
{
    // The pool's task must be copyable and std::promise is not, so the task holds it by shared
    // pointer.
    auto promessa = std::make_shared<std::promise<void>>();
    std::shared_future<void> futuro = promessa->get_future().share();
    esocial::TQzeSocial* c = &componente;
    FThreads.start([promessa, c] {
        try {
            c->AssinarEventos();
            promessa->set_value();
        } catch (...) {
            promessa->set_exception(std::current_exception());
        }
    });
    return futuro;
}

std::shared_future<void> TAssinaturaLotes::fAssinarAqui(esocial::TQzeSocial& componente)
{
    std::promise<void> promessa;
    try {
        componente.AssinarEventos();
        promessa.set_value();
    } catch (...) {
        promessa.set_exception(std::current_exception());
    }
    return promessa.get_future().share();
}

void TAssinaturaLotes::pAguardar(const std::shared_future<void>& assinatura)
{
    QCoreApplication* app = QCoreApplication::instance();
    // Only the application's thread pumps events, between waits of 2 ms and with clicks and keys
    // held back; other threads simply block in get().
    if (app && QThread::currentThread() == app->thread()) {
        while (assinatura.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    assinatura.get();
}
