/*
 * Writes the S-2206 body: identification, then altContratual with the dates, the bond, the regime
 * and the contract. The regime data steers two places: it selects the regime group, and it is
 * passed on to the contract writer, where it decides whether contract hours appear. Groups are
 * opened and closed by name, so each opening call needs its slash counterpart on the same path.
 */
#include "esocial/service/naoperiodicos/S2206.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtAltContratual::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeVinculo(IdeVinculo, TFormaIdeVinculo::SemCategoriaObrigatorio);
    const TAltContratual& a = AltContratual;
    Grupo(QStringLiteral("altContratual"));
    Campo(tcDat, QStringLiteral("dtAlteracao"), 10, 10, 1, a.dtALteracao);
    Campo(tcDat, QStringLiteral("dtEf"), 10, 10, 0, a.dtEf);
    Campo(tcStr, QStringLiteral("dscAlt"), 1, 150, 0, a.dscAlt);
    // Must stay between the opening and closing of altContratual, because the bond data belongs
    // inside that group in this event.
    GerarVinculo(a.Vinculo, 3);
    GerarInfoRegimeTrabAlteracao(a.infoRegimeTrab);
    GerarInfoContratoAlteracao(a.infoContrato, a.infoRegimeTrab);
    Grupo(QStringLiteral("/altContratual"));
}

// Exactly one regime: the CLT data when the union's CNPJ is set, else the statutory plan.
void TEvtAltContratual::GerarInfoRegimeTrabAlteracao(const TInfoRegimeTrab& pInfoRegimeTrab)
{
    // The union's CNPJ acts as the switch between regimes. With "12345678000195" the infoCeletista
    // group is written and the statutory plan is ignored; with an empty string only
    // infoEstatutario is written, and other CLT values that were filled in, such as dtBase, are
    // left out.
    const TInfoCeletista& c = pInfoRegimeTrab.InfoCeletista;
    Grupo(QStringLiteral("infoRegimeTrab"));
    if (!c.cnpjSindCategProf.isEmpty()) {
        Grupo(QStringLiteral("infoCeletista"));
        Campo(tcStr, QStringLiteral("tpRegJor"), 1, 1, 1, TpRegJorToStr(c.TpRegJor));
        Campo(tcStr, QStringLiteral("natAtividade"), 1, 1, 1, NatAtividadeToStr(c.NatAtividade));
        // 0 stands for "not set" and has to be tested here, since QString::number(0) gives "0" and
        // not an empty string. A value of 5 goes out as "5".
        if (c.dtBase > 0)
            Campo(tcStr, QStringLiteral("dtBase"), 1, 2, 0, QString::number(c.dtBase));
        Campo(tcStr, QStringLiteral("cnpjSindCategProf"), 14, 14, 1, c.cnpjSindCategProf);
        // The justification is the only field of trabTemp, so without it the whole group is
        // dropped.
        if (!c.TrabTemporario.justProrr.isEmpty()) {
            Grupo(QStringLiteral("trabTemp"));
            Campo(tcStr, QStringLiteral("justProrr"), 1, 999, 1, c.TrabTemporario.justProrr);
            Grupo(QStringLiteral("/trabTemp"));
        }
        GerarAprend(c.aprend);
        Grupo(QStringLiteral("/infoCeletista"));
    } else {
        Grupo(QStringLiteral("infoEstatutario"));
        Campo(tcInt, QStringLiteral("tpPlanRP"), 1, 1, 1, PlanRPToStr(pInfoRegimeTrab.InfoEstatutario.tpPlanRP));
        Grupo(QStringLiteral("/infoEstatutario"));
    }
    Grupo(QStringLiteral("/infoRegimeTrab"));
}

// Takes the regime besides the contract because the contract hours depend on TpRegJor, which is
// held in the regime data.
void TEvtAltContratual::GerarInfoContratoAlteracao(const TInfoContratoS2206& pInfoContrato,
                                                   const TInfoRegimeTrab& pRegime)
{
    const TInfoContratoS2206& c = pInfoContrato;
    Grupo(QStringLiteral("infoContrato"));
    Campo(tcStr, QStringLiteral("codCargo"), 1, 30, 0, c.CodCargo);
    Campo(tcStr, QStringLiteral("codFuncao"), 1, 30, 0, c.CodFuncao);
    Campo(tcInt, QStringLiteral("codCateg"), 1, 3, 1, c.CodCateg);
    Campo(tcStr, QStringLiteral("codCarreira"), 1, 30, 0, c.codCarreira);
    Campo(tcDat, QStringLiteral("dtIngrCarr"), 10, 10, 0, c.dtIngrCarr);
    GerarRemuneracao(c.Remuneracao);
    GerarDuracao(c.Duracao, 3);
    GerarLocalTrabalho(c.LocalTrabalho);
    if (pRegime.InfoCeletista.TpRegJor == rjSubmetidosHorarioTrabalho)
        GerarHorContratual(c.HorContratual);
    GerarFiliacaoSindical(c.FiliacaoSindical);
    GerarAlvaraJudicial(c.AlvaraJudicial);
    GerarObservacoes(c.observacoes);
    // Asks for the object without creating it. Using the servPubl accessor here would make it on
    // the spot, and the group would then appear with its initial value maPromocao in every
    // contract. For the same reason, a caller that merely reads servPubl causes the group to be
    // written.
    if (const TServPubl* s = c.servPublExistente()) {
        Grupo(QStringLiteral("servPubl"));
        Campo(tcInt, QStringLiteral("mtvAlter"), 1, 1, 1, MtvAltToStr(s->mtvAlter));
        Grupo(QStringLiteral("/servPubl"));
    }
    Grupo(QStringLiteral("/infoContrato"));
}

}  // namespace esocial
