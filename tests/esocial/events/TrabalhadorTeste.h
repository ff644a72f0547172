/*
 * Two minimal events pass their public members to the inherited TeSocialEvento writers, and inline
 * functions fill those members with fixed data. A test constructs an event, calls cabecalho for
 * the header and one filler for the worker and bond, and only then generates the XML, because
 * GerarCorpo reads whatever the members hold at that moment. The fillers are layered:
 * trabalhadorBasico and vinculoBasico set a minimum, and the three richer ones call both first and
 * then add or override. They expect fresh objects, since list entries are appended and fields a
 * filler doesn't mention keep their earlier value.
 */
#pragma once
// The worker and bond writers through two events of the tests' own: one that
// writes an admission's body (worker and bond, kind 2) and one that writes a
// registration change's dadosTrabalhador (kind 1). Both are signed and
// validated against the official schemas of those events. Also the workers the
// tests fill: a CLT worker with every group, a statutory worker, one living
// abroad and one without documents.
#include "esocial/events/base/eSocialEvento.h"

#include <QDate>

namespace eventstest {

// Arguments run year, month, day. The date is not checked here: an impossible one makes an invalid
// QDate, which is passed on as it is.
inline TDateTime dia(int a, int m, int d) { return TDateTime::fromDate(QDate(a, m, d)); }

// GerarCorpo writes only the inside of the event; the evtAdmissao element that the tests' XPath
// looks under is not opened here and has to come from the base class.
class TEventoAdmissaoTeste : public esocial::TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;
    esocial::TIdeEvento2 ideEvento;
    esocial::TIdeEmpregador ideEmpregador;
    esocial::TTrabalhador trabalhador;
    esocial::TVinculo vinculo;

    esocial::TTipoEvento TipoEvento() const override { return esocial::teS2200; }

protected:
    // Read from ideEmpregador on every call instead of being stored, so the number given to the
    // base class is the one the body writes. It is filled only once cabecalho has run.
    QString InscricaoEmpregador() const override { return ideEmpregador.NrInsc; }
    void GerarCorpo() override
    {
        // Each call appends to the document, so this order is the element order, and the schema
        // accepts no other.
        GerarIdeEvento2(ideEvento);
        GerarIdeEmpregador(ideEmpregador);
        // The last argument is the kind. With 2 the worker group includes cpfTrab and indPriEmpr,
        // which kind 1 leaves out.
        GerarTrabalhador(trabalhador, QStringLiteral("trabalhador"), 0, 2);
        GerarVinculo(vinculo, 2);
    }
};

// Has no bond member: a registration change carries worker data only, so tests that share a filler
// with the admission must supply a TVinculo of their own.
class TEventoAltCadastralTeste : public esocial::TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;
    esocial::TIdeEvento2 ideEvento;
    esocial::TIdeEmpregador ideEmpregador;
    esocial::TTrabalhador trabalhador;

    esocial::TTipoEvento TipoEvento() const override { return esocial::teS2205; }

protected:
    QString InscricaoEmpregador() const override { return ideEmpregador.NrInsc; }
    void GerarCorpo() override
    {
        GerarIdeEvento2(ideEvento);
        GerarIdeEmpregador(ideEmpregador);
        // Kind 1 omits the CPF from dadosTrabalhador, so it is written here instead. Copying it
        // from trabalhador means a test fills it in one place only.
        esocial::TideTrabalhador ide;
        ide.cpfTrab = trabalhador.CpfTrab;
        GerarIdeTrabalhador(ide);
        // A plain name opens the element and the same name with a leading slash closes it. The
        // pair must enclose both the date and the worker data, or the document is not well formed.
        Grupo(QStringLiteral("alteracao"));
        Campo(dfe::tcDat, QStringLiteral("dtAlteracao"), 10, 10, 1, dia(2026, 1, 10));
        GerarTrabalhador(trabalhador, QStringLiteral("dadosTrabalhador"), 0, 1);
        Grupo(QStringLiteral("/alteracao"));
    }
};

// The head of a worker event of the tests: an original in restricted
// production, an employer inscribed by CNPJ.
template <class IdeEvento>
void cabecalho(IdeEvento& ide, esocial::TIdeEmpregador& emp)
{
    using namespace esocial;
    // IdeEvento is a template parameter, so any header type that has these four members can be
    // filled, whatever event it belongs to.
    ide.indRetif = ireOriginal;
    ide.TpAmb = taProducaoRestrita;
    ide.ProcEmi = peAplicEmpregador;
    ide.VerProc = QStringLiteral("1.0");
    emp.TpInsc = tiCNPJ;
    emp.NrInsc = QStringLiteral("11222333000181");
}

// Picked by its single argument. It needs members spelled ideEvento and ideEmpregador, and touches
// nothing else, so it may run before or after a filler.
template <class Evento>
void cabecalho(Evento& e)
{
    cabecalho(e.ideEvento, e.ideEmpregador);
}

// The personal data every worker needs: name, birth, an address in Brazil, no
// disability.
inline void trabalhadorBasico(esocial::TTrabalhador& t)
{
    using namespace esocial;
    // The last two digits are valid check digits: the weighted sum of the first nine is 210, which
    // leaves 1 modulo 11 and gives 0; the next sum is 255, which leaves 2 and gives 9.
    t.CpfTrab = QStringLiteral("12345678909");
    t.NisTrab = QStringLiteral("12345678901");
    t.NmTrab = QStringLiteral("João da Silva");
    t.Sexo = QStringLiteral("M");
    t.RacaCor = 1;
    // Text, not a number, so the leading zero reaches the XML.
    t.GrauInstr = QStringLiteral("07");
    t.IndPriEmpr = tpNao;
    t.Nascimento.dtNascto = dia(1990, 5, 17);
    t.Nascimento.PaisNascto = QStringLiteral("105");
    t.Nascimento.PaisNac = QStringLiteral("105");
    // A reference, so the assignments below land in t itself; a copy would be lost at the end of
    // the function.
    TBrasil& b = t.Endereco.Brasil;
    b.TpLograd = QStringLiteral("R");
    b.DscLograd = QStringLiteral("Rua das Flores");
    b.NrLograd = QStringLiteral("100");
    b.Cep = QStringLiteral("01001000");
    b.CodMunic = 3550308;
    b.UF = ufSP;
    TInfoDeficiencia& d = t.InfoDeficiencia;
    // Six explicit answers of no. For a worker filled like this the tests expect no
    // infoDeficiencia element at all; one yes, as in trabalhadorCompleto, makes the group appear.
    d.DefFisica = d.DefVisual = d.DefAuditiva = d.DefMental = d.DefIntelectual = d.ReabReadap = tpNao;
    // The same pattern: with tpNao the tests expect no aposentadoria element, with tpSim they do.
    t.Aposentadoria.TrabAposent = tpNao;
}

// A CLT bond with the contract's required groups.
inline void vinculoBasico(esocial::TVinculo& v)
{
    using namespace esocial;
    v.Matricula = QStringLiteral("M-001");
    v.TpRegTrab = trCLT;
    v.TpRegPrev = rpRGPS;
    v.cadIni = tpNao;
    TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
    // The FGTS option below carries the same date; keep the two together when moving the
    // admission.
    c.DtAdm = dia(2026, 1, 5);
    c.cnpjSindCategProf = QStringLiteral("11222333000181");
    c.FGTS.OpcFGTS = ofOptante;
    c.FGTS.DtOpcFGTS = dia(2026, 1, 5);
    TInfoContrato& k = v.InfoContrato;
    k.CodCateg = 101;
    // Parsed from decimal text and written with two places, so the test reads back exactly
    // 2500.50.
    k.Remuneracao.VrSalFx = Currency::fromString(QStringLiteral("2500.50"));
    k.Remuneracao.UndSalFixo = sfPorMes;
    // An open-ended contract, hence no end date. trabalhadorCompleto switches the type and adds
    // dtTerm in the same step.
    k.Duracao.TpContr = PrazoIndeterminado;
    k.HorContratual.TpJornada = tjJornadaComHorarioDiarioFolgaFixos;
    k.HorContratual.tmpParc = tpNaoeTempoParcial;
}

// Every optional group of the worker and of a CLT bond.
inline void trabalhadorCompleto(esocial::TTrabalhador& t, esocial::TVinculo& v)
{
    using namespace esocial;
    // The basic fillers must come first. Run later, they would put back values overridden below,
    // such as DefVisual, TrabAposent, UndSalFixo, TpContr and TpJornada.
    trabalhadorBasico(t);
    vinculoBasico(v);
    t.EstCiv = 2;
    t.nmSoc = QStringLiteral("Joana");
    t.Nascimento.codMunic = 3550308;
    t.Nascimento.UF = QStringLiteral("SP");
    t.Nascimento.NmMae = QStringLiteral("Maria da Silva");
    t.Nascimento.NmPai = QStringLiteral("José da Silva");
    TDocumentos& doc = t.Documentos;
    // Braces fill members by position. Most values here are plain strings, so swapping two of
    // them, or the two dates of OC, would still compile and only show in the XML.
    doc.CTPS = {QStringLiteral("1234567"), QStringLiteral("00012"), QStringLiteral("SP")};
    doc.RIC = {QStringLiteral("123456789"), QStringLiteral("SSP"), dia(2010, 1, 2)};
    doc.RG = {QStringLiteral("123456789"), QStringLiteral("SSP/SP"), dia(2008, 3, 4)};
    doc.RNE = {QStringLiteral("V123456"), QStringLiteral("DPF"), dia(2009, 5, 6)};
    doc.OC = {QStringLiteral("CRC123"), QStringLiteral("CRC/SP"), dia(2011, 7, 8), dia(2030, 7, 8)};
    doc.CNH.nrRegCnh = QStringLiteral("12345678900");
    doc.CNH.DtExped = dia(2012, 1, 1);
    doc.CNH.ufCnh = ufRJ;
    doc.CNH.DtValid = dia(2032, 1, 1);
    doc.CNH.dtPriHab = dia(2008, 1, 1);
    doc.CNH.categoriaCnh = cnAB;
    t.Endereco.Brasil.Complemento = QStringLiteral("apto 1");
    t.Endereco.Brasil.Bairro = QStringLiteral("Centro");
    t.TrabEstrangeiro.DtChegada = dia(2015, 2, 3);
    t.TrabEstrangeiro.ClassTrabEstrang = ctRefugiado;
    t.TrabEstrangeiro.CasadoBr = QStringLiteral("N");
    t.TrabEstrangeiro.FilhosBr = QStringLiteral("S");
    t.InfoDeficiencia.DefVisual = tpSim;
    t.InfoDeficiencia.infoCota = tpSim;
    t.InfoDeficiencia.Observacao = QStringLiteral("Baixa visão");
    // Two entries, so the repeated element is covered. The first pass gives a spouse, "Dependente
    // 1", born 2000-01-01 with CPF 98765432100; the second a child, "Dependente 2", born
    // 2001-01-01 with CPF 98765432101.
    for (int i = 0; i < 2; ++i) {
        TDependenteCollectionItem& d = t.Dependente.Add();
        d.tpDep = i == 0 ? tdConjuge : tdFilhoOuEnteado;
        d.nmDep = QStringLiteral("Dependente %1").arg(i + 1);
        d.dtNascto = dia(2000 + i, 1, 1);
        d.cpfDep = QStringLiteral("9876543210%1").arg(i);
        d.depIRRF = tpSim;
        d.depSF = tpNao;
        d.incTrab = tpNao;
    }
    t.Aposentadoria.TrabAposent = tpSim;
    t.Contato = {QStringLiteral("1133334444"), QStringLiteral("11999998888"), QStringLiteral("joao@exemplo.com.br"),
                 QStringLiteral("joao@outro.com.br")};

    v.NrRecInfPrelim = QStringLiteral("1.1.0000000000000000001");
    TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
    c.TpAdmissao = taTransfEmpresaMesmoGrupoEconomico;
    c.IndAdmissao = iaDecorrenteAcaoFiscal;
    c.NatAtividade = navUrbano;
    c.dtBase = 5;
    // Temporary work, apprenticeship, succession, leave and dismissal all sit on one bond. It is a
    // coverage case for the schema, not a plausible contract.
    TTrabTemporario& tt = c.TrabTemporario;
    tt.hipLeg = 1;
    tt.justContr = QStringLiteral("Substituição de pessoal");
    tt.tpinclContr = icEstudoDeMercado;
    tt.IdeTomadorServ.TpInsc = tiCNPJ;
    tt.IdeTomadorServ.NrInsc = QStringLiteral("44555666000199");
    tt.IdeTomadorServ.ideEstabVinc.TpInsc = tiCNPJ;
    tt.IdeTomadorServ.ideEstabVinc.NrInsc = QStringLiteral("44555666000270");
    // Add appends an entry and returns it, so each such line creates one element.
    tt.IdeTrabSubstituido.Add().CpfTrabSubst = QStringLiteral("11144477735");
    c.aprend.TpInsc = tiCNPJ;
    c.aprend.NrInsc = QStringLiteral("77888999000155");

    TInfoContrato& k = v.InfoContrato;
    k.CodCargo = QStringLiteral("CARGO1");
    k.CodFuncao = QStringLiteral("FUNC1");
    k.codCarreira = QStringLiteral("CARR1");
    k.dtIngrCarr = dia(2020, 1, 1);
    // Replaces only the unit. The 2500.50 set by vinculoBasico stays, and the tests expect both
    // values side by side.
    k.Remuneracao.UndSalFixo = sfNaoaplicavel;
    k.Remuneracao.DscSalVar = QStringLiteral("Comissões sobre vendas");
    k.Duracao.TpContr = PrazoDeterminado;
    k.Duracao.dtTerm = dia(2026, 12, 31);
    k.Duracao.clauAssec = tpNao;
    k.LocalTrabalho.LocalTrabGeral = {tiCNPJ, QStringLiteral("11222333000181"), QStringLiteral("Matriz")};
    TLocalTrabDom& dom = k.LocalTrabalho.LocalTrabDom;
    dom.TpLograd = QStringLiteral("AV");
    dom.DscLograd = QStringLiteral("Avenida Brasil");
    dom.NrLograd = QStringLiteral("200");
    dom.Complemento = QStringLiteral("casa");
    dom.Bairro = QStringLiteral("Jardim");
    dom.Cep = QStringLiteral("20040002");
    dom.CodMunic = 3304557;
    dom.Uf = ufRJ;
    THorContratual& h = k.HorContratual;
    // Weekly hours use the money type too, so 44 is written as 44.00.
    h.QtdHrsSem = Currency::fromInt(44);
    h.TpJornada = tjDemaisTiposJornada;
    h.DscTpJorn = QStringLiteral("Escala especial");
    h.tmpParc = tpNaoeTempoParcial;
    THorarioCollectionItem& hr = h.horario.Add();
    hr.Dia = diSegundaFeira;
    hr.CodHorContrat = QStringLiteral("H1");
    k.FiliacaoSindical.Add().CnpjSindTrab = QStringLiteral("33444555000166");
    k.AlvaraJudicial.NrProcJud = QStringLiteral("00012345620264030000");
    k.observacoes.Add().observacao = QStringLiteral("Contrato com cláusula especial");

    v.SucessaoVinc.cnpjEmpregAnt = QStringLiteral("99888777000166");
    v.SucessaoVinc.MatricAnt = QStringLiteral("ANT-9");
    v.SucessaoVinc.dtTransf = dia(2025, 12, 1);
    v.SucessaoVinc.Observacao = QStringLiteral("Sucessão por incorporação");
    v.transfDom.cpfSubstituido = QStringLiteral("11144477735");
    v.transfDom.matricAnt = QStringLiteral("D-1");
    v.transfDom.dtTransf = dia(2025, 11, 1);
    // One day after the admission of 5 January, with the dismissal at the end of that month; the
    // succession and transfer dates above lie before the admission.
    v.Afastamento.DtIniAfast = dia(2026, 1, 6);
    v.Afastamento.codMotAfast = mtvAcidenteDoencaNaoTrabalho;
    v.Desligamento.DtDeslig = dia(2026, 1, 31);
}

// A statutory servant: no CLT group, nomination with its dates.
inline void estatutario(esocial::TTrabalhador& t, esocial::TVinculo& v)
{
    using namespace esocial;
    trabalhadorBasico(t);
    vinculoBasico(v);
    v.TpRegTrab = trEstatutario;
    v.TpRegPrev = rpRPPS;
    // DtAdm and the FGTS option from vinculoBasico remain in the CLT group; only this number is
    // emptied. The test expects infoEstatutario as the sole child of infoRegimeTrab.
    v.InfoRegimeTrab.InfoCeletista.cnpjSindCategProf.clear();
    TInfoEstatutario& e = v.InfoRegimeTrab.InfoEstatutario;
    e.IndProvim = ipDecorrenteDecisaoJudicial;
    e.TpProv = tpOutros;
    // Nomination, investiture and start of service fall on consecutive days, in that order.
    e.DtNomeacao = dia(2026, 1, 2);
    e.DtPosse = dia(2026, 1, 3);
    e.DtExercicio = dia(2026, 1, 4);
    e.tpPlanRP = prpPlanoFinanceiro;
    // Goes with IndProvim above: an appointment by court decision comes with the number of its
    // proceedings.
    e.infoDecJud.nrProcJud = QStringLiteral("00012345620264030000");
    v.InfoContrato.CodCateg = 301;
}

// A worker living abroad.
inline void noExterior(esocial::TTrabalhador& t, esocial::TVinculo& v)
{
    using namespace esocial;
    trabalhadorBasico(t);
    vinculoBasico(v);
    // trabalhadorBasico has already filled the Brazilian address, so the object holds both; this
    // flag states which one applies.
    t.ExtrangeiroSN = true;
    TExterior& x = t.Endereco.Exterior;
    x.PaisResid = QStringLiteral("063");
    x.DscLograd = QStringLiteral("Calle Florida");
    x.NrLograd = QStringLiteral("50");
    x.Bairro = QStringLiteral("San Nicolás");
    x.NmCid = QStringLiteral("Buenos Aires");
    x.CodPostal = QStringLiteral("C1005");
}

}  // namespace eventstest
