/*
 * Writes the body of the benefit event: identification, the beneficiary, then the start, change
 * and end of a benefit. GerarCorpo controls the order and hands start and change to
 * GerarBeneficio, which writes the same fields under the group name it receives. Optional groups
 * are read through pointers, and a null pointer leaves the group out.
 */
#include "esocial/service/naoperiodicos/S2400.h"

namespace esocial {

using namespace dfe;
using namespace s2400;

// The header calls this parameter Grupo; here that name would hide the Grupo method used in the
// body.
void TEvtCdBenPrRP::GerarBeneficio(const TBeneficio& b, const QString& NomeGrupo)
{
    Grupo(NomeGrupo);
    Campo(tcInt, QStringLiteral("tpBenef"), 1, 2, 1, b.tpBenef);
    Campo(tcStr, QStringLiteral("nrBenefic"), 1, 20, 1, b.nrBenefic);
    Campo(tcDat, QStringLiteral("dtIniBenef"), 10, 10, 1, b.dtIniBenef);
    Campo(tcDe2, QStringLiteral("vrBenef"), 1, 14, 1, b.vrBenef);
    if (const TInfoPenMorte* p = b.infoPenMorteExistente()) {
        Grupo(QStringLiteral("infoPenMorte"));
        Campo(tcStr, QStringLiteral("idQuota"), 1, 30, 1, p->idQuota);
        Campo(tcStr, QStringLiteral("cpfInst"), 11, 11, 1, p->cpfInst);
        Grupo(QStringLiteral("/infoPenMorte"));
    }
    // The closing name comes from the opening one, so "iniBeneficio" ends as "/iniBeneficio" and
    // the two can't diverge.
    Grupo(QLatin1Char('/') + NomeGrupo);
}

void TEvtCdBenPrRP::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento, true, true);
    GerarIdeEmpregador(IdeEmpregador);

    Grupo(QStringLiteral("ideBenef"));
    Campo(tcStr, QStringLiteral("cpfBenef"), 11, 11, 1, ideBenef.cpfBenef);
    Campo(tcStr, QStringLiteral("nmBenefic"), 0, 70, 1, ideBenef.nmBenefic);
    Grupo(QStringLiteral("dadosBenef"));
    GerarNascimento(ideBenef.dadosBenef.dadosNasc, QStringLiteral("dadosNasc"));
    // The flag is true when the foreign part has a country of residence, which selects the foreign
    // address.
    GerarEndereco(ideBenef.dadosBenef.endereco, !ideBenef.dadosBenef.endereco.Exterior.PaisResid.isEmpty());
    Grupo(QStringLiteral("/dadosBenef"));
    Grupo(QStringLiteral("/ideBenef"));

    Grupo(QStringLiteral("infoBeneficio"));
    Campo(tcStr, QStringLiteral("tpPlanRP"), 1, 1, 1, PlanRPToStr(infoBeneficio.tpPlanRP));
    // Start, change and end are tested independently, so more than one can be written, in this
    // order.
    if (const TBeneficio* b = infoBeneficio.iniBeneficioExistente())
        GerarBeneficio(*b, QStringLiteral("iniBeneficio"));
    if (const TBeneficio* b = infoBeneficio.altBeneficioExistente())
        GerarBeneficio(*b, QStringLiteral("altBeneficio"));
    if (const TFimBeneficio* f = infoBeneficio.fimBeneficioExistente()) {
        Grupo(QStringLiteral("fimBeneficio"));
        Campo(tcInt, QStringLiteral("tpBenef"), 1, 2, 1, f->tpBenef);
        Campo(tcStr, QStringLiteral("nrBenefic"), 1, 20, 1, f->nrBenefic);
        Campo(tcDat, QStringLiteral("dtFimBenef"), 10, 10, 1, f->dtFimBenef);
        Campo(tcInt, QStringLiteral("mtvFim"), 1, 2, 1, f->mtvFim);
        Grupo(QStringLiteral("/fimBeneficio"));
    }
    Grupo(QStringLiteral("/infoBeneficio"));
}

}  // namespace esocial
