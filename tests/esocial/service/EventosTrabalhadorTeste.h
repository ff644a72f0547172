/*
 * Inline functions that write fixed sample values into event objects the caller owns and passes by
 * reference. An event filler writes the head first, then the values both variants share, and with
 * completo set goes on to the optional groups, mostly after an early return for the short variant.
 * Later writes may replace earlier ones, so the order inside a filler matters. The small helpers
 * at the top build pieces that several events share. Nothing is cleared beforehand and collections
 * grow by Add, so pass a freshly constructed event: a second call on the same one would add second
 * items.
 */
#pragma once
// Fillers of the worker events for the service tests: each fills one event of
// its kind, fully (every group at least once) or with the required fields
// only, with values the official schemas accept.
#include "esocial/events/TrabalhadorTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"

#include <utility>

namespace servicetest {

using eventstest::dia;

// The head of the event the component holds (its groups are named apart
// from the writers' test events).
template <class Evento>
void cabecalhoTrabalhador(Evento& e)
{
    // The two groups are passed on their own, so any event type works here as long as it has
    // members named IdeEvento and IdeEmpregador; a type without them fails to compile.
    eventstest::cabecalho(e.IdeEvento, e.IdeEmpregador);
}

// Writes all three identifiers, matricula included. Events whose short variant must go without
// matricula, such as S2230, set the fields themselves instead of calling this.
inline void ideVinculo(esocial::TIdeVinculo& v)
{
    v.cpfTrab = QStringLiteral("12345678909");
    v.nisTrab = QStringLiteral("12345678901");
    v.matricula = QStringLiteral("M-001");
}

// Appends one establishment holding one pay item on every call. With completo false it stops after
// the item's code, table and value, which is the short form S2299 uses for an earlier period.
inline void estabLot(esocial::TideEstabLotCollection& l, bool completo)
{
    using namespace esocial;
    // Add hands back the new item, and it must be bound by reference: writes to a copy would never
    // reach the collection.
    TideEstabLotItem& e = l.Add();
    e.tpInsc = tiCNPJ;
    e.nrInsc = QStringLiteral("11222333000181");
    e.codLotacao = QStringLiteral("LOT1");
    TRubricaCollectionItem& r = e.detVerbas.Add();
    r.codRubr = QStringLiteral("R001");
    r.ideTabRubr = QStringLiteral("T1");
    r.vrRubr = Currency::fromString(QStringLiteral("1500.00"));
    if (!completo)
        return;
    // Quantity, factor and unit value agree with the total set above: 30 x 1 x 50 = 1500.00.
    // Change them together to keep the sample consistent.
    r.qtdRubr = Currency::fromInt(30);
    r.fatorRubr = Currency::fromInt(1);
    r.vrUnit = Currency::fromInt(50);
    // The plan entries hang below the operator item, so the operator has to be added first and its
    // reference kept for detPlano.
    TDetOperCollectionItem& o = e.infoSaudeColet().detOper.Add();
    o.cnpjOper = QStringLiteral("44555666000199");
    o.regANS = QStringLiteral("123456");
    o.vrPgTit = Currency::fromInt(200);
    TDetPlanoCollectionItem& p = o.detPlano.Add();
    p.tpDep = tdConjuge;
    p.cpfDep = QStringLiteral("98765432100");
    p.nmDep = QStringLiteral("Maria");
    p.dtNascto = dia(1992, 2, 2);
    p.vlrPgDep = Currency::fromInt(100);
    e.infoAgNocivo().grauExp = ge1;
    e.infoSimples().indSimples = idsNenhum;
}

// The other employer carries a CNPJ different from the establishment's in estabLot, so a mix-up of
// the two would show in the output.
inline void infoMV(esocial::TInfoMV& mv)
{
    using namespace esocial;
    mv.indMV = imvDescontadaempregador;
    TRemunOutrEmprCollectionItem& o = mv.remunOutrEmpr.Add();
    o.tpInsc = tiCNPJ;
    o.nrInsc = QStringLiteral("44555666000199");
    o.codCateg = 101;
    o.vlrRemunOE = Currency::fromInt(1000);
}

// The process number is a 20-digit text with leading zeros, which a numeric type would lose.
inline void procJudTrab(esocial::TProcJudTrabCollection& l)
{
    esocial::TProcJudTrabCollectionItem& p = l.Add();
    p.tpTrib = esocial::tptIRRF;
    p.nrProcJud = QStringLiteral("00012345620264030000");
    p.codSusp = 1;
}

// The short form gives nature, level, expected end and the name of the school; the school's
// address, the agent and the supervisor come only with completo.
inline void estagiario(esocial::TinfoEstagiario& e, bool completo)
{
    using namespace esocial;
    e.natEstagio = neObrigatiorio;
    e.nivEstagio = nvSuperior;
    e.dtPrevTerm = dia(2026, 12, 31);
    e.instEnsino.nmRazao = QStringLiteral("Escola Técnica");
    if (!completo)
        return;
    e.areaAtuacao = QStringLiteral("Contabilidade");
    e.nrApol = QStringLiteral("AP-1");
    e.vlrBolsa = Currency::fromInt(800);
    // Refers to the same group whose nmRazao was set before the early return, so the address joins
    // that name instead of starting a new group.
    TinstEnsino& i = e.instEnsino;
    i.cnpjInstEnsino = QStringLiteral("33444555000166");
    i.dscLograd = QStringLiteral("Rua da Escola");
    i.nrLograd = QStringLiteral("10");
    i.bairro = QStringLiteral("Centro");
    i.Cep = QStringLiteral("01001000");
    i.codMunic = 3550308;
    i.Uf = ufSP;
    TageIntegracao& a = e.ageIntegracao;
    a.cnpjAgntInteg = QStringLiteral("77888999000155");
    a.nmRazao = QStringLiteral("Agente de Integração");
    a.dscLograd = QStringLiteral("Rua do Agente");
    a.nrLograd = QStringLiteral("20");
    a.bairro = QStringLiteral("Bela Vista");
    a.Cep = QStringLiteral("01310100");
    a.codMunic = 3550308;
    a.Uf = ufSP;
    e.supervisorEstagio.cpfSupervisor = QStringLiteral("11144477735");
    e.supervisorEstagio.nmSuperv = QStringLiteral("Ana Supervisora");
}

inline void preencherS2200(esocial::TEvtAdmissao& e, bool completo)
{
    cabecalhoTrabalhador(e);
    // The complete helper takes worker and contract in one call, while the basic data comes from
    // two separate helpers.
    if (completo)
        eventstest::trabalhadorCompleto(e.Trabalhador, e.Vinculo);
    else {
        eventstest::trabalhadorBasico(e.Trabalhador);
        eventstest::vinculoBasico(e.Vinculo);
    }
}

// The short variant leaves Vinculo untouched; the full one passes it along because
// trabalhadorCompleto takes both objects.
inline void preencherS2205(esocial::TEvtAltCadastral& e, bool completo)
{
    cabecalhoTrabalhador(e);
    e.dtAlteracao = dia(2026, 1, 10);
    e.IdeTrabalhador.cpfTrab = QStringLiteral("12345678909");
    if (completo)
        eventstest::trabalhadorCompleto(e.Trabalhador, e.Vinculo);
    else
        eventstest::trabalhadorBasico(e.Trabalhador);
}

inline void preencherS2206(esocial::TEvtAltContratual& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    ideVinculo(e.IdeVinculo);
    TAltContratual& a = e.AltContratual;
    a.dtALteracao = dia(2026, 2, 1);
    a.Vinculo.TpRegPrev = rpRGPS;
    // Scratch objects: the shared helpers fill a whole contract, and only the union's CNPJ and the
    // contract details are taken from it. The worker t exists just to satisfy trabalhadorCompleto
    // and is dropped at the end.
    TVinculo v;
    TTrabalhador t;
    if (completo)
        eventstest::trabalhadorCompleto(t, v);
    else
        eventstest::vinculoBasico(v);
    a.infoRegimeTrab.InfoCeletista.cnpjSindCategProf = v.InfoRegimeTrab.InfoCeletista.cnpjSindCategProf;
    // Assigning through a TInfoContrato reference replaces only that part of a.infoContrato,
    // because the event's type is not the one the helpers fill. The source is moved from, so any
    // further read of v.InfoContrato has to come before this line.
    static_cast<TInfoContrato&>(a.infoContrato) = std::move(v.InfoContrato);
    if (!completo)
        return;
    a.dtEf = dia(2026, 2, 15);
    a.dscAlt = QStringLiteral("Promoção");
    // The same group already holds cnpjSindCategProf from the copy above; these lines add to it.
    TInfoCeletista& c = a.infoRegimeTrab.InfoCeletista;
    c.TpRegJor = rjSubmetidosHorarioTrabalho;
    c.NatAtividade = navUrbano;
    c.dtBase = 5;
    c.TrabTemporario.justProrr = QStringLiteral("Prorrogação por demanda");
    c.aprend.TpInsc = tiCNPJ;
    c.aprend.NrInsc = QStringLiteral("77888999000155");
    a.infoContrato.servPubl().mtvAlter = maPromocao;
}

inline void preencherS2300(esocial::TEvtTSVInicio& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    eventstest::trabalhadorBasico(e.Trabalhador);
    s2300::TinfoTSVInicio& i = e.infoTSVInicio;
    i.cadIni = tpNao;
    i.codCateg = 410;
    i.dtInicio = dia(2026, 1, 5);
    if (!completo)
        return;
    // Receives the contract data that trabalhadorCompleto insists on writing; it is discarded,
    // since only the worker is wanted. The call runs over the basic worker data set earlier.
    TVinculo semUso;
    eventstest::trabalhadorCompleto(e.Trabalhador, semUso);
    i.natAtividade = navUrbano;
    s2300::TinfoComplementares& c = i.infoComplementares;
    c.cargoFuncao = {QStringLiteral("CARGO1"), QStringLiteral("FUNC1")};
    c.Remuneracao.VrSalFx = Currency::fromInt(3000);
    c.Remuneracao.UndSalFixo = sfNaoaplicavel;
    c.Remuneracao.DscSalVar = QStringLiteral("Comissões");
    c.Fgts.OpcFGTS = ofOptante;
    c.Fgts.DtOpcFGTS = dia(2026, 1, 5);
    // Filled by position: category, CNPJ, date, registration. Reordering the members of the struct
    // would shift the values, and the two texts could swap without a compile error.
    c.infoDirSind = {101, QStringLiteral("44555666000199"), dia(2015, 3, 1), QStringLiteral("ORIG-1")};
    s2300::TinfoTrabCedido& t = c.infoTrabCedido;
    t.categOrig = 101;
    t.cnpjCednt = QStringLiteral("44555666000199");
    t.matricCed = QStringLiteral("CED-1");
    t.dtAdmCed = dia(2014, 4, 1);
    t.tpRegTrab = trCLT;
    t.tpRegPrev = rpRGPS;
    t.infOnus = ocCessionario;
    estagiario(c.infoEstagiario, true);
    i.afastamento.DtIniAfast = dia(2026, 1, 10);
    i.afastamento.codMotAfast = mtvAcidenteDoencaNaoTrabalho;
    i.termino.dtTerm = dia(2026, 12, 31);
}

inline void preencherS2306(esocial::TEvtTSVAltContr& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    e.IdeTrabSemVinc.cpfTrab = QStringLiteral("12345678909");
    e.IdeTrabSemVinc.codCateg = 901;
    s2306::TinfoTSVAlteracao& a = e.infoTSVAlteracao;
    a.dtAlteracao = dia(2026, 3, 1);
    if (!completo)
        return;
    e.IdeTrabSemVinc.nisTrab = QStringLiteral("12345678901");
    // Replaces the 901 of the short variant, so the category differs between the two: 901 short,
    // 410 full with the trainee group.
    e.IdeTrabSemVinc.codCateg = 410;
    a.natAtividade = navRural;
    a.infoComplementares.cargoFuncao = {QStringLiteral("CARGO1"), QStringLiteral("FUNC1")};
    a.infoComplementares.Remuneracao.VrSalFx = Currency::fromInt(3000);
    a.infoComplementares.Remuneracao.UndSalFixo = sfPorMes;
    a.infoComplementares.Remuneracao.DscSalVar = QStringLiteral("Fixo");
    estagiario(a.infoComplementares.infoEstagiario, true);
}

inline void preencherS2399(esocial::TEvtTSVTermino& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    e.IdeTrabSemVInc.cpfTrab = QStringLiteral("12345678909");
    e.IdeTrabSemVInc.codCateg = 901;
    s2399::TInfoTSVTermino& t = e.InfoTSVTermino;
    t.dtTerm = dia(2026, 6, 30);
    if (!completo)
        return;
    e.IdeTrabSemVInc.nisTrab = QStringLiteral("12345678901");
    t.mtvDesligTSV = QStringLiteral("01");
    s2399::TDmDevCollectionItem& d = t.verbasResc.dmDev.Add();
    d.ideDmDev = QStringLiteral("DM-1");
    estabLot(d.ideEstabLot, true);
    procJudTrab(t.verbasResc.procJudTrab());
    infoMV(t.verbasResc.infoMV());
    t.quarentena.dtFimQuar = dia(2026, 12, 31);
}

inline void preencherS2299(esocial::TEvtDeslig& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    ideVinculo(e.IdeVinculo);
    s2299::TInfoDeslig& d = e.InfoDeslig;
    d.mtvDeslig = QStringLiteral("02");
    d.dtDeslig = dia(2026, 5, 31);
    d.indPagtoAPI = tpNao;
    d.pensAlim = paNaoExistePensaoAlimenticia;
    d.indCumprParc = cpaCumprimentoTotal;
    if (!completo)
        return;
    // Replaces the tpNao above and goes with the projected end date, 30 days after the dismissal:
    // 31 May to 30 June 2026.
    d.indPagtoAPI = tpSim;
    d.dtProjFimAPI = dia(2026, 6, 30);
    // This choice covers both a percentage and an amount, so the two fields below are filled
    // together.
    d.pensAlim = paPercentualeValordePensaoAlimenticia;
    d.percAliment = 10.5;
    d.vrAlim = 300;
    d.QtdDiasInterm = 3;
    d.observacoes.Add().observacao = QStringLiteral("Desligamento sem justa causa");
    s2299::TVerbasRescS2299& v = d.VerbasResc();
    s2299::TDMDevCollectionItem& dm = v.dmDev.Add();
    dm.ideDmDev = QStringLiteral("DM-1");
    estabLot(dm.infoPerApur().ideEstabLot, true);
    // Nesting runs from the agreement to a reference period to an establishment. The period,
    // 2026-01, lies before the agreement's date of 1 March 2026, as fits pay for earlier months.
    s2299::TIdeADCItem& adc = dm.infoPerAnt().ideADC.Add();
    adc.dtAcConv = dia(2026, 3, 1);
    adc.tpAcConv = tacConvencaoColTrab;
    adc.compAcConv = QStringLiteral("2026-03");
    adc.dtEfAcConv = dia(2026, 3, 1);
    adc.dsc = QStringLiteral("Reajuste da convenção");
    s2299::TIdePeriodoItem& per = adc.idePeriodo.Add();
    per.perRef = QStringLiteral("2026-01");
    estabLot(per.ideEstabLot, false);
    dm.infoTrabInterm.Add().codConv = QStringLiteral("CONV-1");
    procJudTrab(v.procJudTrab());
    infoMV(v.infoMV());
    // Ends in 0001 where procJudTrab uses 0000, so the two process numbers can be told apart in
    // the output.
    v.ProcCS.nrProcJud = QStringLiteral("00012345620264030001");
    d.Quarentena.dtFimQuar = dia(2026, 12, 31);
    s2299::TConsigFGTSItem& c = d.consigFGTS.Add();
    c.insConsig = QStringLiteral("001");
    c.nrContr = QStringLiteral("123456");
}

inline void preencherS2230(esocial::TEvtAfastTemp& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    // Set by hand because ideVinculo would also write matricula, which here belongs to the full
    // variant together with codCateg.
    e.IdeVinculo.cpfTrab = QStringLiteral("12345678909");
    e.IdeVinculo.nisTrab = QStringLiteral("12345678901");
    s2230::TiniAfastamento& i = e.infoAfastamento.iniAfastamento;
    i.DtIniAfast = dia(2026, 4, 1);
    i.codMotAfast = mtvLicencaNaoRemunerada;
    if (!completo)
        return;
    e.IdeVinculo.matricula = QStringLiteral("M-001");
    e.IdeVinculo.codCateg = 101;
    // Overwrites the unpaid leave of the short variant, so that the reason matches the accident
    // and certificate data that follow.
    i.codMotAfast = mtvAcidenteDoencaTrabalho;
    i.infoMesmoMtv = tpNao;
    i.tpAcidTransito = tpatColisao;
    i.Observacao = QStringLiteral("Acidente no trajeto");
    s2230::TinfoAtestadoItem& at = i.infoAtestado().Add();
    at.codCID = QStringLiteral("S720");
    at.qtDiasAfast = 15;
    // These four lines count on Emitente() giving back the same object at each call.
    at.Emitente().nmEmit = QStringLiteral("Dr. Carlos");
    at.Emitente().ideOC = idCRM;
    at.Emitente().nrOc = QStringLiteral("123456");
    at.Emitente().ufOC = QStringLiteral("SP");
    // Cession and union mandate stand beside the medical certificate in one event: the data covers
    // the groups and is no model of a real leave.
    i.infoCessao.cnpjCess = QStringLiteral("44555666000199");
    i.infoCessao.infOnus = ocCedente;
    i.infoMandSind.cnpjSind = QStringLiteral("33444555000166");
    i.infoMandSind.infOnusRemun = orSindicato;
    e.infoAfastamento.infoRetif.origRetif = 2;
    e.infoAfastamento.infoRetif.tpProc = tpJudicial;
    e.infoAfastamento.infoRetif.nrProc = QStringLiteral("00012345620264030000");
    e.infoAfastamento.fimAfastamento.dtTermAfast = dia(2026, 4, 30);
}

// The variants differ only in the observation. The notice runs 30 days, from 1 to 31 August 2018.
inline void preencherS2250(esocial::TEvtAvPrevio& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    ideVinculo(e.IdeVinculo);
    TDetAvPrevio& d = e.InfoAvPrevio.DetAvPrevio;
    d.dtAvPrv = dia(2018, 8, 1);
    d.dtPrevDeslig = dia(2018, 8, 31);
    d.tpAvPrevio = tpAvPrevPeloEmpregadoNaoDispensadoDeSeuCumprimento;
    if (completo)
        d.observacao = QStringLiteral("Aviso entregue em mãos");
}

inline void preencherS2210(esocial::TEvtCAT& e, bool completo)
{
    using namespace esocial;
    cabecalhoTrabalhador(e);
    e.IdeRegistrador.tpRegistrador = trEmpregador;
    e.IdeRegistrador.tpInsc = tiCNPJ;
    e.IdeTrabalhador.cpfTrab = QStringLiteral("12345678909");
    TCat& c = e.Cat;
    c.dtAcid = dia(2026, 4, 1);
    c.TpAcid = QStringLiteral("1.0.01");
    // Times are four-digit texts without a colon, and the leading zero counts. Accident at 0930
    // after 0130 of work puts the start of the day at 08:00.
    c.hrAcid = QStringLiteral("0930");
    c.hrsTrabAntesAcid = QStringLiteral("0130");
    c.tpCat = tcInicial;
    c.indCatObito = tpNao;
    c.indComunPolicia = tpNao;
    c.iniciatCAT = icIniciativaEmpregador;
    c.LocalAcidente.tpLocal = tlEstabEmpregador;
    TParteAtingidaItem& p = c.ParteAtingida.Add();
    p.codParteAting = 753030000;
    p.lateralidade = laDireita;
    c.AgenteCausador.Add().codAgntCausador = 302010300;
    if (!completo)
        return;
    e.IdeRegistrador.nrInsc = QStringLiteral("11222333000181");
    e.IdeTrabalhador.nisTrab = QStringLiteral("12345678901");
    // Turns the initial report into a reopening, which is why CatOrigem at the end names an
    // original report.
    c.tpCat = tcReabertura;
    c.dtOBito = dia(2026, 4, 2);
    c.codSitGeradora = 200004300;
    c.observacao = QStringLiteral("Queda de altura");
    TLocalAcidente& l = c.LocalAcidente;
    l.dscLocal = QStringLiteral("Galpão");
    l.dscLograd = QStringLiteral("Rua das Fábricas");
    l.nrLograd = QStringLiteral("500");
    l.codMunic = 3550308;
    l.uf = ufSP;
    l.cnpjLocalAcid = QStringLiteral("11222333000181");
    l.pais = QStringLiteral("105");
    l.codPostal = QStringLiteral("01001000");
    TAtestado& a = c.Atestado;
    a.codCNES = QStringLiteral("1234567");
    // Care falls on the day of the accident at 1015, 45 minutes after hrAcid; keep it later if
    // either time changes.
    a.dtAtendimento = dia(2026, 4, 1);
    a.hrAtendimento = QStringLiteral("1015");
    a.indInternacao = tpNao;
    a.durTrat = 15;
    a.indAfast = tpSim;
    a.dscLesao = 706050000;
    a.dscCompLesao = QStringLiteral("Fratura");
    a.diagProvavel = QStringLiteral("Fratura de fêmur");
    a.codCID = QStringLiteral("S720");
    a.observacao = QStringLiteral("Imobilização");
    // Filled by position: name, council, number, state. S2230 sets the same kind of data by member
    // name.
    a.Emitente = {QStringLiteral("Dr. Carlos"), idCRM, QStringLiteral("123456"), QStringLiteral("SP")};
    c.CatOrigem.dtCatOrig = dia(2026, 3, 1);
    c.CatOrigem.nrCatOrig = QStringLiteral("1.2.0000000000000000001");
}

}  // namespace servicetest
