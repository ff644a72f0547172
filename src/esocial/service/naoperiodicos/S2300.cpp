/*
 * Writes the start of a worker without bond: identification, personal data, then infoTSVInicio.
 * The category is kept in infoTSVInicio but also goes to the worker and activity writers, so it
 * must be set before generation. GerarInfoComplementares first works out which parts have data,
 * then opens its group only if at least one does. Dates act as the presence marks for most of
 * these parts, as for termino.
 */
#include "esocial/service/naoperiodicos/S2300.h"

using dfe::tcDat;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

void TEvtTSVInicio::GerarCorpo()
{
    const s2300::TinfoTSVInicio& i = infoTSVInicio;
    GerarIdeEvento2(IdeEvento);
    GerarIdeEmpregador(IdeEmpregador);
    GerarTrabalhador(Trabalhador, QStringLiteral("trabalhador"), i.codCateg, 3);
    Grupo(QStringLiteral("infoTSVInicio"));
    Campo(tcStr, QStringLiteral("cadIni"), 1, 1, 1, SimNaoToStr(i.cadIni));
    // The number is converted without a test, so an unset category is written as "0".
    Campo(tcStr, QStringLiteral("codCateg"), 0, 3, 1, QString::number(i.codCateg));
    Campo(tcDat, QStringLiteral("dtInicio"), 10, 10, 1, i.dtInicio);
    GerarNatAtividade(i.codCateg, i.natAtividade);
    GerarInfoComplementares(i.infoComplementares);
    GerarAfastamento(i.afastamento);
    if (DataDefinida(i.termino.dtTerm)) {
        Grupo(QStringLiteral("termino"));
        Campo(tcDat, QStringLiteral("dtTerm"), 10, 10, 1, i.termino.dtTerm);
        Grupo(QStringLiteral("/termino"));
    }
    Grupo(QStringLiteral("/infoTSVInicio"));
}

void TEvtTSVInicio::GerarInfoComplementares(const s2300::TinfoComplementares& pInfo)
{
    const s2300::TinfoComplementares& c = pInfo;
    // A salary above zero counts, and so does the unit sfNaoaplicavel alone: with a zero salary
    // and that unit, the pay is still written.
    const bool remuneracao = c.Remuneracao.VrSalFx > Currency() || c.Remuneracao.UndSalFixo == sfNaoaplicavel;
    const bool fgts = DataDefinida(c.Fgts.DtOpcFGTS);
    const bool dirigente = DataDefinida(c.infoDirSind.dtAdmOrig);
    const bool cedido = DataDefinida(c.infoTrabCedido.dtAdmCed);
    const bool estagiario = DataDefinida(c.infoEstagiario.dtPrevTerm);
    // Of cargoFuncao only codCargo is looked at, so its other data can't open the group by
    // themselves. This list must name each flag above; one left out would lose its part when it
    // stands alone.
    if (c.cargoFuncao.codCargo.isEmpty() && !remuneracao && !fgts && !dirigente && !cedido && !estagiario)
        return;
    Grupo(QStringLiteral("infoComplementares"));
    // Called even when codCargo is empty, if another part has opened the group.
    GerarCargoFuncao(c.cargoFuncao);
    if (remuneracao)
        GerarRemuneracaoSemVinculo(c.Remuneracao);
    if (fgts) {
        Grupo(QStringLiteral("fgts"));
        Campo(tcStr, QStringLiteral("opcFGTS"), 1, 1, 1, OpcFGTSToStr(c.Fgts.OpcFGTS));
        Campo(tcDat, QStringLiteral("dtOpcFGTS"), 10, 10, 0, c.Fgts.DtOpcFGTS);
        Grupo(QStringLiteral("/fgts"));
    }
    // The date decides here too: a union leader with categOrig and cnpjOrigem but no dtAdmOrig is
    // left out. The tag also differs from the member's name, infoDirSind.
    if (dirigente) {
        const s2300::TinfoDirSind& d = c.infoDirSind;
        Grupo(QStringLiteral("infoDirigenteSindical"));
        Campo(tcStr, QStringLiteral("categOrig"), 1, 3, 1, QString::number(d.categOrig));
        Campo(tcStr, QStringLiteral("cnpjOrigem"), 14, 14, 0, d.cnpjOrigem);
        Campo(tcDat, QStringLiteral("dtAdmOrig"), 10, 10, 0, d.dtAdmOrig);
        Campo(tcStr, QStringLiteral("matricOrig"), 1, 30, 0, d.matricOrig);
        Grupo(QStringLiteral("/infoDirigenteSindical"));
    }
    // tpRegTrab, tpRegPrev and infOnus start with valid values, so they say nothing about whether
    // a seconded worker was filled in; dtAdmCed does.
    if (cedido) {
        const s2300::TinfoTrabCedido& t = c.infoTrabCedido;
        Grupo(QStringLiteral("infoTrabCedido"));
        Campo(tcStr, QStringLiteral("categOrig"), 1, 3, 1, QString::number(t.categOrig));
        Campo(tcStr, QStringLiteral("cnpjCednt"), 14, 14, 1, t.cnpjCednt);
        Campo(tcStr, QStringLiteral("matricCed"), 1, 30, 1, t.matricCed);
        Campo(tcDat, QStringLiteral("dtAdmCed"), 10, 10, 1, t.dtAdmCed);
        Campo(tcInt, QStringLiteral("tpRegTrab"), 1, 1, 1, TpRegTrabToStr(t.tpRegTrab));
        Campo(tcInt, QStringLiteral("tpRegPrev"), 1, 1, 1, TpRegPrevToStr(t.tpRegPrev));
        Campo(tcStr, QStringLiteral("infOnus"), 1, 1, 1, InfOnusToStr(t.infOnus));
        Grupo(QStringLiteral("/infoTrabCedido"));
    }
    if (estagiario)
        GerarInfoEstagiario(c.infoEstagiario);
    Grupo(QStringLiteral("/infoComplementares"));
}

}  // namespace esocial
