#pragma once
// An optional observer of the time each event spends being generated,
// signed and validated (GerarXML). Without an observer (the default) the
// events read no clock: the cost is one pointer test per event.
#include <QtGlobal>

namespace esocial {

enum class TFaseEvento { Gerar, Assinar, Validar };

using TObservadorFasesEvento = void (*)(void* contexto, TFaseEvento fase, qint64 nanossegundos);

// Installs the observer (nullptr removes it) for the whole program; the
// caller keeps contexto alive until it removes the observer.
void DefinirObservadorFasesEvento(TObservadorFasesEvento observador, void* contexto);

}  // namespace esocial
