/*
 * Lets a test handle ten different event classes in the same way, through functions that take and
 * return the common base TeSocialEventoTabela. The usual path is adicionar to place an event in a
 * tree, cabecalhoTabela for the head, preencher for the groups, and novaValidade if an alteration
 * needs it. The functions of a row cast back to the class that its adicionar creates, so they must
 * be used together. All changing state sits in the caller's event; the rows are built once and
 * then only read. Getters can create the group they return, so the minimal fillings stop before
 * touching optional ones.
 */
#pragma once
// The table events S-1005 to S-1080 as the tests fill them: one row per event
// kind with its tags, a way to add one to an event tree, and a filling with
// the required fields only or with every group. Used by the event tests and by
// the lot test of the services.
#include "esocial/events/containers/Eventos.h"

#include <QDate>
#include <functional>
#include <vector>

namespace eventstest {

// The tags are the literal element names of the XML, without prefix; tests build XPath steps and
// expected child lists from them. The three functions carry what differs between the kinds in
// code.
struct TabelaTeste {
    const char* codigo;  // "S-1005"
    QString tag;         // root tag of the event
    QString info;        // its info group
    QString chave;       // key group
    QString dados;       // data group
    // Adds a new item on each call and returns a reference to the event inside it, so the event
    // lives in the tree and the tree must outlive its use.
    std::function<esocial::TeSocialEventoTabela&(esocial::TEventos&)> adicionar;
    // Fills the key and data groups: the required fields, or every group.
    std::function<void(esocial::TeSocialEventoTabela&, bool completo)> preencher;
    // Reads the new validity (which makes it appear in an alteration).
    std::function<esocial::TIdePeriodo&(esocial::TeSocialEventoTabela&)> novaValidade;
};

namespace detalhe {

// Takes year, month, day in that order: data(2020, 3, 4) is 4 March 2020.
inline TDateTime data(int a, int m, int d) { return TDateTime::fromDate(QDate(a, m, d)); }
// Built from text so that the four decimals arrive as written, without passing through a binary
// floating-point number.
inline Currency valor(const char* texto) { return Currency::fromString(QString::fromLatin1(texto)); }

// The number used wherever a filling needs a judicial process; administrative ones use the shorter
// "123456". Being const at namespace level, it is separate in each source file that includes this
// header, so there is no duplicate definition.
const QString kProcJud = QStringLiteral("00012345620264030000");

// The cast is not checked at run time: naming a class other than the event's real one is undefined
// behaviour. The caller must know the kind, which the rows of tabelas() ensure by pairing the
// functions.
template <class E>
E& como(esocial::TeSocialEventoTabela& e)
{
    return static_cast<E&>(e);
}

// Fills the establishment event. The minimal part sets each field directly; the optional groups
// come after the early return, because calling their getters would create them.
inline void s1005(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabEstab& e = como<TEvtTabEstab>(ev);
    TIdeEstab& ide = e.infoEstab.IdeEstab;
    ide.tpInsc = tiCNPJ;
    ide.nrInsc = QStringLiteral("11222333000181");
    ide.iniValid = QStringLiteral("2026-01");
    TDadosEstab& d = e.infoEstab.DadosEstab();
    d.cnaePrep = QStringLiteral("4711302");
    d.aliqGilrat.AliqRat = arat2;
    d.infoTrab.regPt = rpEletronico;
    // Dispensed is the choice that needs least: with it contEntEd is not written, so the minimal
    // filling can leave that field alone.
    d.infoTrab.infoApr.contApr = caDispensado;
    if (!completo)
        return;
    ide.fimValid = QStringLiteral("2026-12");
    d.aliqGilrat.Fap = valor("1.2345");
    // Agrees with the two values it derives from: rate 2 from arat2 times the factor 1.2345 gives
    // 2.4690. Change one and the others should follow.
    d.aliqGilrat.AliqRatAjust = valor("2.4690");
    // Calling the getter creates the group. One process is judicial and the next administrative,
    // so both kinds pass through the schema.
    TProcAdmJudRat& rat = d.aliqGilrat.ProcAdmJudRat();
    rat.tpProc = tpJudicial;
    rat.nrProc = kProcJud;
    rat.codSusp = QStringLiteral("123");
    TProcAdmJudFap& fap = d.aliqGilrat.ProcAdmJudFap();
    fap.tpProc = tpAdministrativo;
    fap.nrProc = QStringLiteral("123456");
    fap.codSusp = QStringLiteral("1");
    d.infoCaepf().tpCaepf = tcProdRural;
    d.infoObra().indSubstPatrObra = ispPatronalNaoSubstituida;
    TInfoApr& apr = d.infoTrab.infoApr;
    // Overrides the dispensed value set above, which brings contEntEd into the XML.
    apr.contApr = caObrigado;
    apr.nrProcJud = kProcJud;
    apr.contEntEd = tpSim;
    apr.infoEntEduc.Add().nrInsc = QStringLiteral("44555666000199");
    d.infoTrab.infoPCD().contPCD = cpcdObrigado;
    d.infoTrab.infoPCD().nrProcJud = kProcJud;
}

// Fills the pay item event. The four incidence codes belong to the minimal part, while the lists
// of processes are created only in the full filling.
inline void s1010(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabRubrica& e = como<TEvtTabRubrica>(ev);
    TIdeRubrica& ide = e.InfoRubrica.ideRubrica;
    ide.CodRubr = QStringLiteral("R001");
    ide.ideTabRubr = QStringLiteral("TAB1");
    ide.iniValid = QStringLiteral("2026-01");
    TDadosRubrica& d = e.InfoRubrica.DadosRubrica();
    d.dscRubr = QStringLiteral("Salário base");
    d.natRubr = 1000;
    d.tpRubr = tpVencimento;
    d.codIncCP = cicBasedeCalculodoSalariodeContribuicaoMensal;
    d.codIncIRRF = ciiBasedeCalculoIRRFRemMensal;
    d.codIncFGTS = cdfBasedeCalculoFGTS;
    d.codIncSIND = cisBasedecalculo;
    if (!completo)
        return;
    ide.fimValid = QStringLiteral("2026-12");
    d.observacao = QStringLiteral("Rubrica de teste");
    // Entries of this list carry a process kind and the extent of the decision besides number and
    // suspension code. The IRRF entry has only number and code.
    TIdeProcessoCPCollectionItem& cp = d.IdeProcessoCP().Add();
    cp.tpProc = tpJudicial;
    cp.nrProc = kProcJud;
    cp.ExtDecisao = edContribPatronaisSegurados;
    cp.codSusp = QStringLiteral("12");
    TProcesso& irrf = d.IdeProcessoIRRF().Add();
    irrf.nrProc = kProcJud;
    irrf.codSusp = QStringLiteral("3");
    // For these two lists the number alone is filled; there is no suspension code.
    d.IdeProcessoFGTS().Add().nrProc = kProcJud;
    d.IdeProcessoSIND().Add().nrProc = kProcJud;
}

// Fills the tax unit event. Its kind is held as text but must read as a whole number, or
// generation stops with a message of its own.
inline void s1020(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TevtTabLotacao& e = como<TevtTabLotacao>(ev);
    TIdeLotacao& ide = e.infoLotacao.ideLotacao;
    ide.codLotacao = QStringLiteral("LOT01");
    ide.iniValid = QStringLiteral("2026-01");
    TDadosLotacao& d = e.infoLotacao.dadosLotacao();
    d.tpLotacao = QStringLiteral("01");
    d.fPasLotacao.Fpas = QStringLiteral("515");
    // Codes of third parties are text, so the leading zeros survive.
    d.fPasLotacao.codTercs = QStringLiteral("0115");
    if (!completo)
        return;
    ide.fimValid = QStringLiteral("2026-12");
    // Replaces the "01" of the minimal part. The full filling pairs this kind with an inscription,
    // which the minimal one leaves unset.
    d.tpLotacao = QStringLiteral("03");
    d.tpInsc = tiCNPJ;
    d.nrInsc = QStringLiteral("44555666000199");
    d.fPasLotacao.codTercsSusp = QStringLiteral("0003");
    // The suspended code set just above, "0003", comes back here as codTerc, so the process
    // explains the suspension it belongs to.
    TProcJudTerceiroCollectionItem& p = d.fPasLotacao.infoProcJudTerceiros().procJudTerceiro.Add();
    p.codTerc = QStringLiteral("0003");
    p.nrProcJud = kProcJud;
    p.codSusp = QStringLiteral("1");
    // A plain member of the data group, present from the start and not made by a getter; only its
    // fields are filled here.
    TInfoEmprParcial& parcial = d.infoEmprParcial;
    parcial.tpInscContrat = icCNPJ;
    parcial.NrInscContrat = QStringLiteral("44555666000199");
    parcial.tpInscProp = tpCPF;
    parcial.nrInscProp = QStringLiteral("12345678909");
}

// Fills the job event. The public office group is optional and is created by its getter in the
// full filling only.
inline void s1030(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabCargo& e = como<TEvtTabCargo>(ev);
    e.InfoCargo.IdeCargo.CodCargo = QStringLiteral("C01");
    e.InfoCargo.IdeCargo.iniValid = QStringLiteral("2026-01");
    TDadosCargo& d = e.InfoCargo.DadosCargo();
    d.nmCargo = QStringLiteral("Analista de sistemas");
    d.codCBO = QStringLiteral("212405");
    if (!completo)
        return;
    e.InfoCargo.IdeCargo.fimValid = QStringLiteral("2026-12");
    TCargoPublico& p = d.cargoPublico();
    p.acumCargo = acTecCientifico;
    p.contagemEsp = ceAtividadedeRisco;
    p.dedicExcl = tpNao;
    p.leiCargo.nrLei = QStringLiteral("1234/2020");
    p.leiCargo.dtLei = data(2020, 3, 4);
    p.leiCargo.sitCargo = scReestruturacao;
}

// Fills the career event. dadosCarreira is a plain member here, so reading it creates nothing; the
// full filling adds just the end of validity and the law.
inline void s1035(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabCarreira& e = como<TEvtTabCarreira>(ev);
    e.InfoCarreira.ideCarreira.codCarreira = QStringLiteral("CAR01");
    e.InfoCarreira.ideCarreira.iniValid = QStringLiteral("2026-01");
    TDadosCarreira& d = e.InfoCarreira.dadosCarreira;
    d.dscCarreira = QStringLiteral("Carreira de auditor");
    d.dtLeiCarr = data(2019, 6, 7);
    d.sitCarr = scCriacao;
    if (!completo)
        return;
    e.InfoCarreira.ideCarreira.fimValid = QStringLiteral("2026-12");
    d.leiCarr = QStringLiteral("Lei 4321");
}

// Fills the function event, which has no optional group in these tests: full and minimal differ
// only in the end of validity.
inline void s1040(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabFuncao& e = como<TEvtTabFuncao>(ev);
    e.InfoFuncao.IdeFuncao.codFuncao = QStringLiteral("F01");
    e.InfoFuncao.IdeFuncao.iniValid = QStringLiteral("2026-01");
    TDadosFuncao& d = e.InfoFuncao.DadosFuncao();
    d.dscFuncao = QStringLiteral("Coordenação de equipe");
    d.codCBO = QStringLiteral("212405");
    if (completo)
        e.InfoFuncao.IdeFuncao.fimValid = QStringLiteral("2026-12");
}

// Fills the working hours event; the full filling adds two breaks.
inline void s1050(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabHorTur& e = como<TEvtTabHorTur>(ev);
    e.InfoHorContratual.ideHorContratual.codHorContrat = QStringLiteral("H01");
    e.InfoHorContratual.ideHorContratual.iniValid = QStringLiteral("2026-01");
    TDadosHorContratual& d = e.InfoHorContratual.dadosHorContratual();
    d.hrEntr = QStringLiteral("0800");
    d.hrSaida = QStringLiteral("1700");
    // In minutes, and consistent with the hours: 0800 to 1700 is 540 minutes, less the fixed break
    // of 60 gives 480.
    d.durJornada = 480;
    d.perHorFlexivel = tpNao;
    if (!completo)
        return;
    e.InfoHorContratual.ideHorContratual.fimValid = QStringLiteral("2026-12");
    // The fixed break must be added first, because the layout test finds it as entry [1] and the
    // variable one as [2]. Its 60 minutes match 1200 to 1300.
    THorarioIntervaloCollectionItem& fixo = d.horarioIntervalo.Add();
    fixo.tpInterv = tinHorarioFixo;
    fixo.durInterv = 60;
    fixo.iniInterv = QStringLiteral("1200");
    fixo.termInterv = QStringLiteral("1300");
    THorarioIntervaloCollectionItem& variavel = d.horarioIntervalo.Add();
    variavel.tpInterv = tinHorarioVariavel;
    // No start or end is given, as the writer leaves both out for a variable break.
    variavel.durInterv = 15;
}

// Fills the work environment event. The full filling differs by the end of validity and a second
// risk factor, so the repeated element is exercised too.
inline void s1060(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabAmbiente& e = como<TEvtTabAmbiente>(ev);
    e.infoAmbiente.ideAmbiente.codAmb = QStringLiteral("AMB01");
    e.infoAmbiente.ideAmbiente.iniValid = QStringLiteral("2026-01");
    TDadosAmbiente& d = e.infoAmbiente.dadosAmbiente();
    d.dscAmb = QStringLiteral("Escritório administrativo");
    d.localAmb = laEstabProprioEmpregador;
    d.tpInsc = atCNPJ;
    d.nrInsc = QStringLiteral("11222333000181");
    d.fatorRisco.add().codFatRis = QStringLiteral("09.01.001");  // the layout asks for one at least
    if (!completo)
        return;
    e.infoAmbiente.ideAmbiente.fimValid = QStringLiteral("2026-12");
    d.fatorRisco.add().codFatRis = QStringLiteral("01.01.001");
}

// Fills the process event, administrative when minimal and judicial when full.
inline void s1070(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabProcesso& e = como<TEvtTabProcesso>(ev);
    TIdeProcesso& ide = e.InfoProcesso.ideProcesso;
    ide.tpProc = tpAdministrativo;
    ide.nrProc = QStringLiteral("123456");
    ide.iniValid = QStringLiteral("2026-01");
    TDadosProc& d = e.InfoProcesso.dadosProc();
    d.indMatProc = impTributaria;
    if (!completo)
        return;
    // Kind and number change together, replacing the administrative pair above. A judicial process
    // also has indAutoria written, which an administrative one does not.
    ide.tpProc = tpJudicial;
    ide.nrProc = kProcJud;
    ide.fimValid = QStringLiteral("2026-12");
    d.indAutoria = iaOutraEntidade;
    d.observacao = QStringLiteral("Processo de teste");
    // Creates the group with the court's details; the municipality is a number here, the other two
    // fields are text.
    TDadosProcJud& jud = d.DadosProcJud();
    jud.UfVara = QStringLiteral("SP");
    jud.codMunic = 3550308;
    jud.idVara = QStringLiteral("12");
    TInfoSuspCollectionItem& s = d.infoSusp().Add();
    s.codSusp = QStringLiteral("1");
    s.indSusp = siLiminarMandadoSeguranca;
    s.dtDecisao = data(2025, 8, 9);
    s.indDeposito = tpNao;
}

// Fills the port operator event. The rates are part of the minimal filling, and the adjusted one
// is 3 from arat3 times 0.5000, that is 1.5000.
inline void s1080(esocial::TeSocialEventoTabela& ev, bool completo)
{
    using namespace esocial;
    TEvtTabOperPort& e = como<TEvtTabOperPort>(ev);
    e.InfoOperPortuario.ideOperPortuario.cnpjOpPortuario = QStringLiteral("44555666000199");
    e.InfoOperPortuario.ideOperPortuario.iniValid = QStringLiteral("2026-01");
    TDadosOperPortuario& d = e.InfoOperPortuario.dadosOperPortuario();
    d.aliqRat = arat3;
    d.fap = valor("0.5000");
    d.aliqRatAjust = valor("1.5000");
    if (completo)
        e.InfoOperPortuario.ideOperPortuario.fimValid = QStringLiteral("2026-12");
}

}  // namespace detalhe

// The ten table events in the order of their containers.
inline const std::vector<TabelaTeste>& tabelas()
{
    using namespace esocial;
    using detalhe::como;
    // Built on the first call and shared afterwards. The order matters: tests pick rows by index
    // and expect generated events in this sequence. The lambdas state their return type because a
    // deduced one would drop the reference and hand back a copy instead of the event in the tree.
    static const std::vector<TabelaTeste> t{
        {"S-1005", "evtTabEstab", "infoEstab", "ideEstab", "dadosEstab",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Iniciais().S1005.Add().evtTabEstab(); }, detalhe::s1005,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TEvtTabEstab>(e).infoEstab.NovaValidade(); }},
        {"S-1010", "evtTabRubrica", "infoRubrica", "ideRubrica", "dadosRubrica",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1010.Add().EvtTabRubrica(); }, detalhe::s1010,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TEvtTabRubrica>(e).InfoRubrica.novaValidade(); }},
        {"S-1020", "evtTabLotacao", "infoLotacao", "ideLotacao", "dadosLotacao",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1020.Add().EvtTabLotacao(); }, detalhe::s1020,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TevtTabLotacao>(e).infoLotacao.novaValidade(); }},
        {"S-1030", "evtTabCargo", "infoCargo", "ideCargo", "dadosCargo",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1030.Add().EvtTabCargo(); }, detalhe::s1030,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TEvtTabCargo>(e).InfoCargo.NovaValidade(); }},
        {"S-1035", "evtTabCarreira", "infoCarreira", "ideCarreira", "dadosCarreira",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1035.Add().evtTabCarreira(); }, detalhe::s1035,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TEvtTabCarreira>(e).InfoCarreira.NovaValidade(); }},
        {"S-1040", "evtTabFuncao", "infoFuncao", "ideFuncao", "dadosFuncao",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1040.Add().EvtTabFuncao(); }, detalhe::s1040,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TEvtTabFuncao>(e).InfoFuncao.NovaValidade(); }},
        {"S-1050", "evtTabHorTur", "infoHorContratual", "ideHorContratual", "dadosHorContratual",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1050.Add().EvtTabHorContratual(); },
         detalhe::s1050,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& {
             return como<TEvtTabHorTur>(e).InfoHorContratual.novaValidade();
         }},
        {"S-1060", "evtTabAmbiente", "infoAmbiente", "ideAmbiente", "dadosAmbiente",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1060.Add().EvtTabAmbiente(); }, detalhe::s1060,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TEvtTabAmbiente>(e).infoAmbiente.novaValidade(); }},
        {"S-1070", "evtTabProcesso", "infoProcesso", "ideProcesso", "dadosProc",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1070.Add().EvtTabProcesso(); }, detalhe::s1070,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& { return como<TEvtTabProcesso>(e).InfoProcesso.novaValidade(); }},
        {"S-1080", "evtTabOperPort", "infoOperPortuario", "ideOperPortuario", "dadosOperPortuario",
         [](TEventos& e) -> TeSocialEventoTabela& { return e.Tabelas().S1080.Add().EvtTabOperPortuario(); },
         detalhe::s1080,
         [](TeSocialEventoTabela& e) -> TIdePeriodo& {
             return como<TEvtTabOperPort>(e).InfoOperPortuario.novaValidade();
         }},
    };
    return t;
}

// The head every table event of the tests carries: restricted production, an
// employer inscribed by CNPJ.
inline void cabecalhoTabela(esocial::TeSocialEventoTabela& e, esocial::TModoLancamento modo)
{
    using namespace esocial;
    // Decides which element the writer puts under the info group: inclusao, alteracao or exclusao.
    e.ModoLancamento = modo;
    e.ideEvento.TpAmb = taProducaoRestrita;
    e.ideEvento.ProcEmi = peAplicEmpregador;
    // Required by the schemas; the failure test clears it after this call to provoke an error.
    e.ideEvento.VerProc = QStringLiteral("1.0");
    // Tests that need an employer by CPF replace both fields afterwards, so this must run before
    // their changes.
    e.ideEmpregador.TpInsc = tiCNPJ;
    e.ideEmpregador.NrInsc = QStringLiteral("11222333000181");
}

}  // namespace eventstest
