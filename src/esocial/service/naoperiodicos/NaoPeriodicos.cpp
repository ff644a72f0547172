/*
 * Builds the collections of the non-periodic events as members that share one owner, and hands
 * each of them to the base container, which also receives the full list of kinds. Supporting
 * another kind takes four matching edits: the kind list, the member, its initialiser and its
 * Registrar call.
 */
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"

namespace esocial {

TNaoPeriodicos::TNaoPeriodicos(IQzeSocial& AOwner)
    : TConteinerEventos(AOwner, {teS2190, teS2200, teS2205, teS2206, teS2210, teS2220, teS2230, teS2240, teS2241,
                                 teS2250, teS2260, teS2298, teS2299, teS2300, teS2306, teS2399, teS2400, teS3000}),
      S2190(AOwner),
      S2200(AOwner),
      S2205(AOwner),
      S2206(AOwner),
      S2210(AOwner),
      S2220(AOwner),
      S2230(AOwner),
      S2240(AOwner),
      S2241(AOwner),
      S2250(AOwner),
      S2260(AOwner),
      S2298(AOwner),
      S2299(AOwner),
      S2300(AOwner),
      S2306(AOwner),
      S2399(AOwner),
      S2400(AOwner),
      S3000(AOwner)
{
    // Registration sits in the body because the collections are members, and members are
    // constructed only after the base class.
    Registrar(S2190);
    Registrar(S2200);
    Registrar(S2205);
    Registrar(S2206);
    Registrar(S2210);
    Registrar(S2220);
    Registrar(S2230);
    Registrar(S2240);
    Registrar(S2241);
    Registrar(S2250);
    Registrar(S2260);
    Registrar(S2298);
    Registrar(S2299);
    Registrar(S2300);
    Registrar(S2306);
    Registrar(S2399);
    Registrar(S2400);
    Registrar(S3000);
}

}  // namespace esocial
