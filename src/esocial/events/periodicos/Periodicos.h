#pragma once
// The periodic events, S-1200 to S-1300.
#include "esocial/events/periodicos/S1200.h"
#include "esocial/events/periodicos/S1202.h"
#include "esocial/events/periodicos/S1207.h"
#include "esocial/events/periodicos/S1210.h"
#include "esocial/events/periodicos/S1250.h"
#include "esocial/events/periodicos/S1260.h"
#include "esocial/events/periodicos/S1270.h"
#include "esocial/events/periodicos/S1280.h"
#include "esocial/events/periodicos/S1295.h"
#include "esocial/events/periodicos/S1298.h"
#include "esocial/events/periodicos/S1299.h"
#include "esocial/events/periodicos/S1300.h"
