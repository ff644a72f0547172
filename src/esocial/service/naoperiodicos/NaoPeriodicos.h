#pragma once
// The container of the non-periodic events S-2190 to S-3000. Its kinds, in
// generation, saving and lot order: S-2190, S-2200, S-2205, S-2206, S-2210,
// S-2220, S-2230, S-2240, S-2241, S-2250, S-2260, S-2298, S-2299, S-2300,
// S-2306, S-2399, S-2400, S-3000. A kind's collection is a member registered
// in the constructor; the kinds whose event classes are not part of the model
// yet simply have no collection.
#include "esocial/events/containers/Eventos.h"
#include "esocial/service/naoperiodicos/S2190.h"
#include "esocial/service/naoperiodicos/S2200.h"
#include "esocial/service/naoperiodicos/S2205.h"
#include "esocial/service/naoperiodicos/S2206.h"
#include "esocial/service/naoperiodicos/S2210.h"
#include "esocial/service/naoperiodicos/S2220.h"
#include "esocial/service/naoperiodicos/S2230.h"
#include "esocial/service/naoperiodicos/S2240.h"
#include "esocial/service/naoperiodicos/S2241.h"
#include "esocial/service/naoperiodicos/S2250.h"
#include "esocial/service/naoperiodicos/S2260.h"
#include "esocial/service/naoperiodicos/S2298.h"
#include "esocial/service/naoperiodicos/S2299.h"
#include "esocial/service/naoperiodicos/S2300.h"
#include "esocial/service/naoperiodicos/S2306.h"
#include "esocial/service/naoperiodicos/S2399.h"
#include "esocial/service/naoperiodicos/S2400.h"
#include "esocial/service/naoperiodicos/S3000.h"

namespace esocial {

class TNaoPeriodicos : public TConteinerEventos {
public:
    explicit TNaoPeriodicos(IQzeSocial& AOwner);

    TS2190Collection S2190;
    TS2200Collection S2200;
    TS2205Collection S2205;
    TS2206Collection S2206;
    TS2210Collection S2210;
    TS2220Collection S2220;
    TS2230Collection S2230;
    TS2240Collection S2240;
    TS2241Collection S2241;
    TS2250Collection S2250;
    TS2260Collection S2260;
    TS2298Collection S2298;
    TS2299Collection S2299;
    TS2300Collection S2300;
    TS2306Collection S2306;
    TS2399Collection S2399;
    TS2400Collection S2400;
    TS3000Collection S3000;

protected:
    // No INI layout is defined for these events: an INI text of one of them
    // is refused ("Leitura de INI não disponível para o evento S-nnnn");
    // their XML loads in full.
    bool LeIni(TTipoEvento) const override { return false; }
};

}  // namespace esocial
