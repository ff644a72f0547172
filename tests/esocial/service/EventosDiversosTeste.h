/*
 * Writes fixed sample data into event objects passed by reference and leaves generating, signing
 * and validating to the caller. A filler that starts an event writes the header groups first
 * through preencherCabecalho, then the worker or beneficiary, then the groups of its own kind. The
 * helpers for an environment, a benefit or an address abroad write no header and are meant to be
 * combined with such a filler. Lists grow through Add, so filling the same event twice duplicates
 * their items. Tests compare some of these constants literally, so changing one can change an
 * expected result.
 */
#pragma once
// Fillers of the health, risk, call, reinstatement and benefit events shared
// by their own tests and by the loading tests: each fills one event of its
// kind with values the official schemas accept.
#include "NaoPeriodicosTeste.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"

#include <QDate>

namespace servicetest {

using namespace esocial;
using namespace esocial::s2400;

// ---- S-2220 ----

// Required fields only: no examination, no optional bond field.
inline void preencherMinimo(TevtMonit& e)
{
    servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
    e.IdeVinculo.cpfTrab = QStringLiteral("12345678909");
    // tpAso and ResAso are left as the event was created with them; preencherCompleto is the one
    // that sets them.
    e.Aso.DtAso = TDateTime::fromDate(QDate(2018, 9, 3));
    e.Aso.IdeServSaude.FrmCtt = QStringLiteral("Telefone 11 5555-0000");
    e.Aso.IdeServSaude.Medico.NmMed = QStringLiteral("Ana Souza");
    e.Aso.IdeServSaude.Medico.CRM.NrCRM = QStringLiteral("123456");
    e.Aso.IdeServSaude.Medico.CRM.UfCRM = ufRJ;
}

// Builds on the minimum, so the required fields have one source. Each call appends two
// examinations, and a second call on the same event would leave four.
inline void preencherCompleto(TevtMonit& e)
{
    preencherMinimo(e);
    servicetest::preencherVinculo(e.IdeVinculo);
    e.Aso.tpAso = taPeriodico;
    e.Aso.ResAso = raInapto;
    for (int i = 0; i < 2; ++i) {
        TExameColecaoItem& x = e.Aso.Exame.Add();
        // Gives the two examinations different dates: 20 August for i = 0 and 21 August for i = 1.
        x.DtExm = TDateTime::fromDate(QDate(2018, 8, 20 + i));
        // One examination carries 0 and the other 1234, so a zero code and a nonzero code both
        // occur in the same list.
        x.ProcRealizado = i == 0 ? 0 : 1234;
        x.obsProc = QStringLiteral("Audiometria");
        x.interprExm = ieSCMais;
        x.ordExame = oeSequencial;
        x.dtIniMonit = TDateTime::fromDate(QDate(2018, 1, 2));
        x.dtFimMonit = TDateTime::fromDate(QDate(2018, 12, 31));
        x.indResult = irAgravamento;
        x.respMonit.NisResp = QStringLiteral("12345678919");
        x.respMonit.NrConsClasse = QStringLiteral("98765");
        x.respMonit.UfConsClasse = ufMG;
    }
    e.Aso.IdeServSaude.CodCNES = QStringLiteral("1234567");
    e.Aso.IdeServSaude.Email = QStringLiteral("saude@empresa.com.br");
}


// ---- S-2240 ----

// An environment with one factor per entry of Equipamentos: 'C' gives it an
// EPC, 'I' an EPI, 'N' equipment lists never read.
inline void preencherAmbiente(TInfoAmbCollection& lista, const QString& codigo, const QString& equipamentos)
{
    TInfoAmbItem& amb = lista.Add();
    amb.codAmb = codigo;
    amb.InfoAtiv.dscAtivDes = QStringLiteral("Operação de prensa");
    // "CIN" yields three factors: the first with one EPC, the second with one EPI, the third with
    // neither. An empty text yields an environment without factors.
    for (const QChar eq : equipamentos) {
        TFatRiscoItem& f = amb.FatRisco.Add();
        f.codFatRis = QStringLiteral("01.01.001");
        f.intConc = QStringLiteral("85 dB");
        f.tecMedicao = QStringLiteral("Dosimetria");
        // Both usage fields say the equipment is used whatever the letter, so factors differ in
        // their lists alone.
        f.epcEpi.utilizEPC = uEPCUtilizado;
        f.epcEpi.utilizEPI = uEPIUtilizado;
        if (eq == u'C') {
            // epc() is called inside this branch only, and epi() likewise below, which is what
            // leaves the lists of an 'N' factor untouched.
            TEpcCollectionItem& c = f.epcEpi.epc().Add();
            c.dscEpc = QStringLiteral("Enclausuramento");
            c.eficEpc = tpNao;
        }
        if (eq == u'I') {
            TEpiCollectionItem& i = f.epcEpi.epi().Add();
            i.caEPI = QStringLiteral("12345");
            i.higienizacao = tpNao;
        }
    }
}

// Leaves the event with one responsible person and no environment; the first preencherAmbiente
// overload supplies environments separately.
inline void preencherBase(TEvtExpRisco& e)
{
    servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
    e.IdeVinculo.cpfTrab = QStringLiteral("12345678909");
    TRespRegItem& r = e.infoExpRisco.respReg.Add();
    r.dtIni = TDateTime::fromDate(QDate(2018, 9, 1));
    r.nisResp = QStringLiteral("12345678919");
    r.nrOc = QStringLiteral("CREA-12345");
}


// ---- S-2241 ----

// One environment with two risk factors (an end period must leave them out).
inline void preencherAmbiente(TInsPerApo& p, const QString& codigo)
{
    TInfoAmbItem& amb = p.InfoAmb.Add();
    amb.codAmb = codigo;
    amb.InfoAtiv.dscAtivDes = QStringLiteral("Não escrita neste evento");
    amb.FatRisco.Add().codFatRis = QStringLiteral("01.01.001");
    amb.FatRisco.Add().codFatRis = QStringLiteral("02.01.002");
    // Items(0) is the first factor added above, so this must follow the Add calls. The second
    // factor keeps its code alone.
    amb.FatRisco.Items(0).intConc = QStringLiteral("85 dB");
}


// ---- S-2260 ----

inline void preencher(TEvtConvInterm& e, bool completo)
{
    servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
    servicetest::preencherVinculo(e.IdeVinculo);
    TInfoConvInterm& i = e.InfoConvInterm;
    i.codConv = QStringLiteral("CONV-1");
    i.dtInicio = TDateTime::fromDate(QDate(2018, 9, 3));
    i.dtFim = TDateTime::fromDate(QDate(2018, 9, 7));
    i.dtPrevPgto = TDateTime::fromDate(QDate(2018, 10, 5));
    i.localTrab.indLocal = QStringLiteral("1");
    // Everything above belongs to both forms. The short form leaves jornada and the address inside
    // localTrab untouched, while indLocal is already set.
    if (!completo)
        return;
    // The rectification mark and the receipt number are set as a pair, and in the full form only.
    e.IdeEvento.indRetif = ireRetificacao;
    e.IdeEvento.NrRecibo = QStringLiteral("1.2.0000000000000000001");
    i.jornada.codHorContrat = QStringLiteral("H-08");
    i.jornada.dscJornada = QStringLiteral("Das 8h às 17h");
    servicetest::preencherEnderecoBrasil(i.localTrab.localTrabInterm);
}


// ---- S-2298 ----

inline void preencher(TEvtReintegr& e, tpTpReint tipo)
{
    servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
    servicetest::preencherVinculo(e.IdeVinculo);
    // The type is the only value that varies. The lawsuit number and the amnesty law are filled
    // for each type, so a test can tell which of them a type brings out.
    e.InfoReintegr.tpReint = tipo;
    e.InfoReintegr.nrProcJud = QStringLiteral("00012345620184010001");
    e.InfoReintegr.nrLeiAnistia = nrLEI8878_1994;
    e.InfoReintegr.dtEfetRetorno = TDateTime::fromDate(QDate(2018, 9, 3));
    e.InfoReintegr.dtEfeito = TDateTime::fromDate(QDate(2018, 8, 1));
    e.InfoReintegr.indPagtoJuizo = tpNao;
}


// ---- S-2400 ----

inline void preencher(TEvtCdBenPrRP& e)
{
    servicetest::preencherCabecalho(e.IdeEvento, e.IdeEmpregador);
    e.ideBenef.cpfBenef = QStringLiteral("12345678909");
    e.ideBenef.nmBenefic = QStringLiteral("Maria da Silva");
    TNascimento& n = e.ideBenef.dadosBenef.dadosNasc;
    n.dtNascto = TDateTime::fromDate(QDate(1950, 4, 2));
    n.codMunic = 3550308;
    n.UF = QStringLiteral("SP");
    n.PaisNascto = QStringLiteral("105");
    n.PaisNac = QStringLiteral("105");
    n.NmMae = QStringLiteral("Ana");
    n.NmPai = QStringLiteral("José");
    servicetest::preencherEnderecoBrasil(e.ideBenef.dadosBenef.endereco.Brasil);
    e.infoBeneficio.tpPlanRP = prpPlanoFinanceiro;
}

// Fills a benefit the caller already holds, so the same values can serve any group of that type.
inline void beneficio(TBeneficio& b, bool pensao)
{
    b.tpBenef = 1;
    b.nrBenefic = QStringLiteral("B-77");
    b.dtIniBenef = TDateTime::fromDate(QDate(2018, 8, 1));
    b.vrBenef = 1234.5;
    // Without a pension infoPenMorte() is not called at all, so the group stays unread rather than
    // read and left empty.
    if (pensao) {
        b.infoPenMorte().idQuota = QStringLiteral("Q1");
        b.infoPenMorte().cpfInst = QStringLiteral("98765432100");
    }
}

// Does not clear the Brazilian address that preencher fills, so after both calls the event holds
// data for the two of them.
inline void exterior(TEvtCdBenPrRP& e)
{
    TExterior& x = e.ideBenef.dadosBenef.endereco.Exterior;
    x.PaisResid = QStringLiteral("105");
    x.DscLograd = QStringLiteral("Rua Augusta");
    x.NrLograd = QStringLiteral("12");
    x.NmCid = QStringLiteral("Lisboa");
    x.CodPostal = QStringLiteral("1100053");
}

}  // namespace servicetest
