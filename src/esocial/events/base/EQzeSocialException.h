#pragma once
// The exception of the eSocial layer: a framework exception that carries only
// its message (raised by event validation and by the lot).
#include "dfe/ssl/DFeException.h"

namespace esocial {

class EQzeSocialException : public dfe::EQzDFeException {
public:
    using dfe::EQzDFeException::EQzDFeException;
    static EQzeSocialException CreateDef(const QString& Msg) { return EQzeSocialException(Msg); }
};

}  // namespace esocial
