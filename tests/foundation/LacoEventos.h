#pragma once
// Modal dialogs in tests run their own event loops. Once any test has asked
// the application to exit (the main window's end of the program does), every
// later event loop returns at once until QCoreApplication::exec() has run
// again; this runs it once and leaves at the first chance.
#include <QCoreApplication>
#include <QTimer>

namespace testsupport {

inline void pReabrirLacoEventos()
{
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

}  // namespace testsupport
