/*
 * Writes the S-2210 body: the registrar, the employer, the worker and then the cat group.
 * GerarCorpo writes the accident's own fields in sequence and calls helpers for the place and the
 * medical certificate. Body parts and causing agents are lists whose lambdas fill one entry at a
 * time. The certificate and the original report are optional, and a date in each decides whether
 * it is written.
 */
#include "esocial/service/naoperiodicos/S2210.h"

using dfe::tcDat;
using dfe::tcStr;

namespace esocial {

void TEvtCAT::GerarCorpo()
{
    GerarIdeEvento2(IdeEvento);
    // The registrar comes before the employer, unlike the events in which the employer directly
    // follows the event identification.
    Grupo(QStringLiteral("ideRegistrador"));
    Campo(tcStr, QStringLiteral("tpRegistrador"), 1, 2, 1, TpRegistradorToStr(IdeRegistrador.tpRegistrador));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(IdeRegistrador.tpInsc));
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 0, IdeRegistrador.nrInsc);
    Grupo(QStringLiteral("/ideRegistrador"));
    GerarIdeEmpregador(IdeEmpregador);
    GerarIdeTrabalhador2(IdeTrabalhador, true);

    // A reference, so the lists and nested groups are not copied.
    const TCat& c = Cat;
    Grupo(QStringLiteral("cat"));
    Campo(tcDat, QStringLiteral("dtAcid"), 10, 10, 1, c.dtAcid);
    Campo(tcStr, QStringLiteral("tpAcid"), 1, 6, 1, c.TpAcid);
    // Minimum and maximum length are both 4, so times carry no separator: "0830" fits, while
    // "08:30" has five characters. The same holds for hrsTrabAntesAcid and hrAtendimento.
    Campo(tcStr, QStringLiteral("hrAcid"), 4, 4, 1, c.hrAcid);
    Campo(tcStr, QStringLiteral("hrsTrabAntesAcid"), 4, 4, 1, c.hrsTrabAntesAcid);
    Campo(tcStr, QStringLiteral("tpCat"), 1, 1, 1, TpCatToStr(c.tpCat));
    Campo(tcStr, QStringLiteral("indCatObito"), 1, 1, 1, SimNaoToStr(c.indCatObito));
    // Passed on whatever indCatObito says; keeping the flag and the date consistent is up to
    // whoever fills the model.
    Campo(tcDat, QStringLiteral("dtObito"), 10, 10, 0, c.dtOBito);
    Campo(tcStr, QStringLiteral("indComunPolicia"), 1, 1, 1, SimNaoToStr(c.indComunPolicia));
    // The layout takes a code of three to nine digits: none is written for 0.
    if (c.codSitGeradora != 0)
        Campo(tcStr, QStringLiteral("codSitGeradora"), 1, 9, 0, QString::number(c.codSitGeradora));
    Campo(tcStr, QStringLiteral("iniciatCAT"), 1, 1, 1, IniciatCATToStr(c.iniciatCAT));
    Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, c.observacao);
    GerarLocalAcidente(c.LocalAcidente);
    // The lambda writes only the fields of one entry; the parteAtingida tag is given to
    // GerarLista. It captures this because Campo is a member of the event.
    GerarLista(c.ParteAtingida, QStringLiteral("parteAtingida"), 99, QStringLiteral("Lista de Partes Atingidas"),
               [this](const TParteAtingidaItem& p) {
                   Campo(tcStr, QStringLiteral("codParteAting"), 1, 9, 1, QString::number(p.codParteAting));
                   Campo(tcStr, QStringLiteral("lateralidade"), 1, 1, 1, LateralidadeToStr(p.lateralidade));
               });
    GerarLista(c.AgenteCausador, QStringLiteral("agenteCausador"), 99, QStringLiteral("Lista de Agentes Causadores"),
               [this](const TAgenteCausadorItem& a) {
                   Campo(tcStr, QStringLiteral("codAgntCausador"), 1, 9, 1, QString::number(a.codAgntCausador));
               });
    // The attendance date stands for the whole certificate: if it is unset, nothing of the
    // certificate is written, even when codCID or other fields are filled.
    if (DataDefinida(c.Atestado.dtAtendimento))
        GerarAtestado(c.Atestado);
    // Same rule for the original report: a number in nrCatOrig without its date is not written.
    if (DataDefinida(c.CatOrigem.dtCatOrig)) {
        Grupo(QStringLiteral("catOrigem"));
        Campo(tcDat, QStringLiteral("dtCatOrig"), 10, 10, 1, c.CatOrigem.dtCatOrig);
        Campo(tcStr, QStringLiteral("nrCatOrig"), 1, 40, 0, c.CatOrigem.nrCatOrig);
        Grupo(QStringLiteral("/catOrigem"));
    }
    Grupo(QStringLiteral("/cat"));
}

// Called for every report, with no condition, so localAcidente is present even if the model's
// place was left at its initial values.
void TEvtCAT::GerarLocalAcidente(const TLocalAcidente& pLocal)
{
    const TLocalAcidente& l = pLocal;
    Grupo(QStringLiteral("localAcidente"));
    Campo(tcStr, QStringLiteral("tpLocal"), 1, 1, 1, TpLocalToStr(l.tpLocal));
    Campo(tcStr, QStringLiteral("dscLocal"), 1, 80, 0, l.dscLocal);
    Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 0, l.dscLograd);
    Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 0, l.nrLograd);
    Campo(tcStr, QStringLiteral("codMunic"), 7, 7, 0, QString::number(l.codMunic));
    Campo(tcStr, QStringLiteral("uf"), 2, 2, 0, UFToStr(l.uf));
    Campo(tcStr, QStringLiteral("cnpjLocalAcid"), 14, 14, 0, l.cnpjLocalAcid);
    Campo(tcStr, QStringLiteral("pais"), 1, 3, 0, l.pais);
    Campo(tcStr, QStringLiteral("codPostal"), 1, 12, 0, l.codPostal);
    Grupo(QStringLiteral("/localAcidente"));
}

// Relies on the caller having checked dtAtendimento, which is written here without a further test.
void TEvtCAT::GerarAtestado(const TAtestado& pAtestado)
{
    const TAtestado& a = pAtestado;
    Grupo(QStringLiteral("atestado"));
    Campo(tcStr, QStringLiteral("codCNES"), 1, 7, 0, a.codCNES);
    Campo(tcDat, QStringLiteral("dtAtendimento"), 10, 10, 1, a.dtAtendimento);
    Campo(tcStr, QStringLiteral("hrAtendimento"), 4, 4, 1, a.hrAtendimento);
    Campo(tcStr, QStringLiteral("indInternacao"), 1, 1, 1, SimNaoToStr(a.indInternacao));
    // The model keeps the duration as a number, so the text has no leading zeros: 15 goes out as
    // "15" and 0 as "0".
    Campo(tcStr, QStringLiteral("durTrat"), 1, 4, 1, QString::number(a.durTrat));
    Campo(tcStr, QStringLiteral("indAfast"), 1, 1, 1, SimNaoToStr(a.indAfast));
    Campo(tcStr, QStringLiteral("dscLesao"), 1, 9, 0, QString::number(a.dscLesao));
    Campo(tcStr, QStringLiteral("dscCompLesao"), 1, 200, 0, a.dscCompLesao);
    Campo(tcStr, QStringLiteral("diagProvavel"), 1, 100, 0, a.diagProvavel);
    Campo(tcStr, QStringLiteral("codCID"), 1, 4, 1, a.codCID);
    Campo(tcStr, QStringLiteral("observacao"), 1, 255, 0, a.observacao);
    // The issuer is a plain member here and is handed over unconditionally, whereas a certificate
    // in S-2230 creates its issuer on demand.
    GerarEmitente(a.Emitente);
    Grupo(QStringLiteral("/atestado"));
}

}  // namespace esocial
