#pragma once
// What the event model needs of the eSocial component that owns its events:
// the settings, the signing facade and the event tree. The component itself
// (a document component, dfe::TQzDFe, whose FabricarConfiguracoes makes a
// TConfiguracoeseSocial) lives above this layer and implements this interface:
//
//   class TQzeSocial : public dfe::TQzDFe, public esocial::IQzeSocial {
//       TConfiguracoeseSocial& Configuracoes() override
//       { return static_cast<TConfiguracoeseSocial&>(dfe::TQzDFe::Configuracoes()); }
//       dfe::TDFeSSL& SSL() override { return dfe::TQzDFe::SSL(); }
//       TEventos& Eventos() override { return *FEventos; }
//       ...
//   };
//
// The events keep a reference to it and never own it.
#include "esocial/events/base/ConfiguracoeseSocial.h"

namespace dfe {
class TDFeSSL;
}

namespace esocial {

class TEventos;

class IQzeSocial {
public:
    virtual ~IQzeSocial() = default;

    virtual TConfiguracoeseSocial& Configuracoes() = 0;
    // The signing facade (signing, validation and the namespace of the signed document).
    virtual dfe::TDFeSSL& SSL() = 0;
    // The event tree; the containers record the files they save in its Gerados.
    virtual TEventos& Eventos() = 0;
};

}  // namespace esocial
