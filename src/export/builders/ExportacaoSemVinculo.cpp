/*
 * Turns export rows into the events for the start, the contract change and the end of an activity
 * without employment bond. Each build method adds the row's event before checking its payroll
 * data, so a refused row still keeps its place in the collection. The worker's category then
 * decides which groups are filled, and the shared helpers write post, pay, nature and internship.
 * Codes without a written counterpart are listed under FEvento and FChave, which must describe the
 * current row before its fields are filled. The collection is validated once, after the last row.
 */
#include "export/builders/ExportacaoSemVinculo.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/MapeamentoTrabalhador.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/VerbasContracheque.h"
#include "export/support/ConversoesEvento.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T2299DAO.h"
#include "payroll/dao/WorkerDAOs.h"

using namespace esocial;
using construtores::fContem;
using construtores::TabelaCodigos;

namespace {

// ---- code tables (stored value -> written code) ----

const TabelaCodigos tabNivelEstagio{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {8, "8"}, {9, "9"}};

// Categories that report no nature of the activity.
const std::initializer_list<int> categoriasSemNatureza{305, 721, 722, 771, 901};
// Categories whose change needs a post: without one they carry none.
const std::initializer_list<int> categoriasComCargo{201, 202, 305, 721, 722, 731, 734, 738};
// Categories whose start carries a post even without one ("0000").
const std::initializer_list<int> categoriasComCargoSempre{201, 202, 305, 721, 722, 731, 734, 738};
// Categories without NIS at the start.
const std::initializer_list<int> categoriasSemNis{901, 903, 904};
// Only this category gets the FGTS option in S-2300, although 722 shares its other rules on
// reason, pay and post.
constexpr int CategoriaDiretorComFgts = 721;
// Categories that always carry their fixed pay.
const std::initializer_list<int> categoriasComSalario{301, 302, 305, 306, 721, 722};
// The internship record is dereferenced only for this category, both in S-2300 and in S-2306.
constexpr int CategoriaEstagiario = 901;
// Value of PROVI_FUN3 that makes pCargoFuncao repeat the post as function.
constexpr int ProvimentoComissionado = 2;

// Directors without bond: their end carries the reason.
const std::initializer_list<int> categoriasComMotivo{721, 722};
// Categories whose end reports the degree of exposure of each statement.
const std::initializer_list<int> categoriasComGrauExp{201, 202, 731, 734, 738};

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

bool TConstrutorSemVinculo::fTrabalhadorEncontrado(const TTabFpFunc& trabalhador)
{
    // A worker that was not found still arrives here as an object, with CODIG_FUNC not above 0, so
    // the test is on the code and not on a pointer.
    if (trabalhador.CODIG_FUNC > 0)
        return true;
    // The callers set FChave before this check, so that the refusal can be told apart by worker.
    // They must skip the row on false, since the other columns of such a record mean nothing.
    pListar(QStringLiteral("O funcionário não existe mais na folha: a linha não pode ser enviada"));
    return false;
}

// Works on the caller's field directly, so S-2300 and S-2306 share the rule and differ only in the
// name under which a bad value is listed.
void TConstrutorSemVinculo::pNatAtividade(tpNatAtividade& natureza, const TTabFpFunc& trabalhador, const char* campo)
{
    // An exempt category leaves natureza untouched and lists nothing, whatever URBAN_FUN3 holds.
    // For category 701, which is not in the list, a URBAN_FUN3 outside the table is reported under
    // campo.
    if (!fContem(categoriasSemNatureza, trabalhador.TABFPFUN3->CATEG_FUN3))
        pValor(natureza, construtores::tabNatAtividade, trabalhador.TABFPFUN3->URBAN_FUN3, campo);
}

// The unit is settled first because the amount depends on it. Being static, this helper cannot
// list a bad unit: a PRAIS_FUNC outside the table silently becomes "not applicable".
void TConstrutorSemVinculo::pRemuneracao(TRemuneracao& remuneracao, const TTabFpFunc& trabalhador)
{
    remuneracao.UndSalFixo = construtores::fValor<tpUndSalFixo>(
                                 construtores::tabUndSalFixo, construtores::fInteiroOuZero(trabalhador.PRAIS_FUNC.value()))
                                 .value_or(sfNaoaplicavel);
    // Reads the unit just written above, so the two assignments cannot change places. A salary of
    // 1500 with an unknown unit is sent as 0, not as 1500.
    remuneracao.VrSalFx = remuneracao.UndSalFixo == sfNaoaplicavel ? Currency() : trabalhador.SALAR_FUNC;
}

// The caller decides whether the group belongs in the event; once called, this writes a post even
// for CARGO_FUNC 0.
void TConstrutorSemVinculo::pCargoFuncao(TcargoFuncao& cargo, const TTabFpFunc& trabalhador)
{
    // Post 12 becomes "0012" and no post becomes "0000". S-1030 writes its post codes with the
    // same four digits, so both widths have to change together.
    cargo.codCargo = fFormatarNumero(trabalhador.CARGO_FUNC, 4);
    // For post 12 with PROVI_FUN3 2, post and function both read "0012"; with another value
    // codFuncao is left as it was.
    if (trabalhador.TABFPFUN3->PROVI_FUN3 == ProvimentoComissionado)
        cargo.codFuncao = cargo.codCargo;
}

// Copies the internship record group by group. School data is always written, while integration
// agent and supervisor depend on their own identifying number. Fields without a valid code are
// listed and the rest is still filled, so one pass reports all problems of the record.
void TConstrutorSemVinculo::pEstagio(TinfoEstagiario& estagio, const TTabFpEstg& dados)
{
    bool ok = false;
    // The conversion reports failure through ok, and its result is used only when ok is true. A
    // failed one leaves natEstagio unset and lists the field.
    const tpNatEstagio natureza = StrToNatEstagio(ok, dados.NATUR_ESTG.value());
    if (ok)
        estagio.natEstagio = natureza;
    else
        pCampoSemValor(FEvento, QStringLiteral("infoEstagiario.tpNatEstagio"), FChave);
    // The level table jumps from 4 to 8, so a stored 5, 6 or 7 is listed instead of written.
    pValor(estagio.nivEstagio, tabNivelEstagio, dados.NIVEL_ESTG, "infoEstagiario.tpNivelEstagio");
    estagio.areaAtuacao = dados.AREAA_ESTG.value();
    estagio.nrApol = dados.NAPOL_ESTG.value();
    estagio.vlrBolsa = dados.VLBOL_ESTG;
    estagio.dtPrevTerm = dados.PREVT_ESTG;

    // The school and the agent alike: name and address from their own
    // columns (the postcode, kept with its mask, as its digits), code and
    // state from their municipalities.
    struct Instituicao {
        // The members are references to columns of dados, so an Instituicao is valid only while
        // dados lives. Here it exists just for the duration of one call to preencher.
        const payroll::TText &razao, &tipoLogradouro, &logradouro, &numero, &bairro, &cep;
        const Owned<TTabGrMuni>& municipio;
        // Name under which a missing state is listed; it lets the shared lambda say whether the
        // school or the agent is at fault.
        const char* campoUf;
    };
    // The destination is generic because school and agent are different members of the event that
    // share field names. Renaming a field in one of them breaks the instantiation for that one.
    const auto preencher = [this](auto& destino, const Instituicao& i) {
        destino.nmRazao = i.razao.value();
        destino.dscLograd = i.tipoLogradouro.value() + u' ' + i.logradouro.value();
        destino.nrLograd = i.numero.value();
        destino.bairro = i.bairro.value();
        // A postcode stored as "12345-678" is written as "12345678".
        destino.Cep = fSomenteNumeros(i.cep.value());
        destino.codMunic = construtores::TMapeamentoTrabalhador::fCodigoMunicipio(i.municipio.get());
        // The municipality may be absent. An empty state is then converted in its place, and
        // whenever the conversion gives no value the field is listed.
        if (const auto uf = conversoes::GetUfCnh(i.municipio ? i.municipio->ESTAD_MUNI.value() : QString()))
            destino.Uf = *uf;
        else
            pCampoSemValor(FEvento, QString::fromLatin1(i.campoUf), FChave);
    };
    estagio.instEnsino.cnpjInstEnsino = dados.IECGC_ESTG.value();
    // The initialisers are positional and six neighbours share one type, so swapping two of them
    // would compile and send, say, the district as the number. Keep the order of the members of
    // Instituicao.
    preencher(estagio.instEnsino, {dados.IERAZ_ESTG, dados.IETPE_ESTG, dados.IEEND_ESTG, dados.IENUM_ESTG,
                                   dados.IEBAI_ESTG, dados.IECEP_ESTG, dados.TABGRMUNI_IE, "instEnsino.tpuf"});
    // The CNPJ decides for the whole group: without it, an agent's name or address in the record
    // is not sent, and its missing state is not listed either.
    if (fPreenchido(dados.AICGC_ESTG)) {
        estagio.ageIntegracao.cnpjAgntInteg = dados.AICGC_ESTG.value();
        preencher(estagio.ageIntegracao, {dados.AIRAZ_ESTG, dados.AITPE_ESTG, dados.AIEND_ESTG, dados.AINUM_ESTG,
                                          dados.AIBAI_ESTG, dados.AICEP_ESTG, dados.TABGRMUNI_AI, "ageIntegracao.tpuf"});
    }
    // The supervisor's name is sent only together with a CPF.
    if (fPreenchido(dados.SECPF_ESTG)) {
        estagio.supervisorEstagio.cpfSupervisor = dados.SECPF_ESTG.value();
        estagio.supervisorEstagio.nmSuperv = dados.SENOM_ESTG.value();
    }
}

// ---- S-2300 -------------------------------------------------------------------------------

bool TExportacaoTab2300::fAddDadosTab2300(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    using construtores::TMapeamentoTrabalhador;
    TS2300Collection& lista = QzeSocial1.NaoPeriodicos().S2300;
    // Declared before the batch that is built from it, so it is destroyed after it.
    const T2300DAO funcionarios;
    TFolhaLote<T2200Conjunto> trabalhadores = construtores::fTrabalhadoresDoLote(funcionarios, rDados);
    for (const rExportacao& r : rDados) {
        // Counted before any check, in step with lista.Add(), so the number of a listed problem
        // stays the position of its event even when earlier rows were refused.
        ++FEvento;
        TEvtTSVInicio& e = lista.Add().EvtTSVInicio();
        const TTabFpFunc* trabalhador = &trabalhadores.De(r).Funcionario(r.Codig);
        // Set before the check below, as a refusal is listed with the worker's key too.
        FChave = fChave(r, *trabalhador);
        if (!fTrabalhadorEncontrado(*trabalhador))
            continue;
        const TTabFpFunc& f = *trabalhador;
        const int categoria = f.TABFPFUN3->CATEG_FUN3;

        fIdentificar(e, r);

        const auto semValor = [this](const QString& campo) { pCampoSemValor(FEvento, campo, FChave); };
        // Has to come before the NIS and the remarks are set, because those lines adjust the same
        // Trabalhador object this call fills.
        TMapeamentoTrabalhador::pPreencher(e.Trabalhador, f, trabalhadores.De(r).Dependentes(r.Codig),
                                           r.Compe.trimmed(), semValor);
        // A worker without bond reports his NIS (or, without one, his social
        // security number) unless his category has none, and no remarks on
        // his disabilities.
        e.Trabalhador.NisTrab = fContem(categoriasSemNis, categoria) ? QString()
                                : fPreenchido(f.NOPIS_FUNC)           ? f.NOPIS_FUNC.value()
                                                                      : f.INSSF_FUNC.value();
        e.Trabalhador.InfoDeficiencia.Observacao.clear();

        s2300::TinfoTSVInicio& i = e.infoTSVInicio;
        // An activity begun before the company's obligation is an initial registration.
        const int admissao = f.DTADM_FUNC.date().year() * 100 + f.DTADM_FUNC.date().month();
        // Both sides are year * 100 + month, so comparing them as integers follows the calendar.
        // An admission in the very month the obligation starts is not an initial registration; one
        // in the month before is.
        i.cadIni = admissao >= fCompetenciaeSocial(f.EMPRE_FUNC, GrupoNaoPeriodicos) ? tpNao : tpSim;
        i.codCateg = categoria;
        i.dtInicio = f.DTADM_FUNC;
        pNatAtividade(i.natAtividade, f, "infoTSVInicio.tpNatAtividade");

        s2300::TinfoComplementares& c = i.infoComplementares;
        // A category of the list with CARGO_FUNC 0 gets "0000"; category 901 with CARGO_FUNC 0
        // gets no post group at all. S-2306 decides the other way round, so the two conditions
        // must not be merged.
        if (fContem(categoriasComCargoSempre, categoria) || f.CARGO_FUNC > 0)
            pCargoFuncao(c.cargoFuncao, f);
        if (fContem(categoriasComSalario, categoria))
            pRemuneracao(c.Remuneracao, f);
        if (categoria == CategoriaDiretorComFgts) {
            // The option follows from the date alone: an empty DTFGT_FUNC means not opted, and the
            // date is then written empty.
            c.Fgts.OpcFGTS = f.DTFGT_FUNC.isEmpty() ? ofNaoOptante : ofOptante;
            c.Fgts.DtOpcFGTS = f.DTFGT_FUNC;
        }
        if (categoria == CategoriaEstagiario)
            pEstagio(c.infoEstagiario, *f.TABFPESTG);

        // Uses the obligation date itself, not the month compared for cadIni, but of the same
        // company and the same group of events.
        TMapeamentoTrabalhador::pAfastamentoNaObrigatoriedade(
            i.afastamento, f, fDataObrigatoriedadeeSocial(f.EMPRE_FUNC, GrupoNaoPeriodicos), semValor);
    }
    return fValidarDadosExportacao(lista, 2300);
}

// ---- S-2306 -------------------------------------------------------------------------------

bool TExportacaoTab2306::fAddDadosTab2306(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2306Collection& lista = QzeSocial1.NaoPeriodicos().S2306;
    const T2300DAO funcionarios;
    TFolhaLote<T2200Conjunto> trabalhadores = construtores::fTrabalhadoresDoLote(funcionarios, rDados);
    const T2306DAO alteracoes;
    for (const rExportacao& r : rDados) {
        ++FEvento;
        TEvtTSVAltContr& e = lista.Add().EvtTSVAltContr();
        const TTabFpFunc* trabalhador = &trabalhadores.De(r).Funcionario(r.Codig);
        FChave = fChave(r, *trabalhador);
        if (!fTrabalhadorEncontrado(*trabalhador))
            continue;
        // Asked only once the worker is known to exist; the date comes from the row, while the
        // other contract data is the worker's current state.
        const TDateTime dtAlteracao = alteracoes.ObterDataAlteracao(r);
        // A result earlier than a default TDateTime stands for "no date". The default value itself
        // passes this test.
        if (dtAlteracao < TDateTime()) {
            pListar(QStringLiteral("A alteração contratual de %1 não tem mais data: a linha não pode ser enviada")
                         .arg(r.Dtope.toString()));
            continue;
        }

        fIdentificar(e, r);
        const int categoria = trabalhador->TABFPFUN3->CATEG_FUN3;
        e.IdeTrabSemVinc.cpfTrab = trabalhador->NOCPF_FUNC.value();
        e.IdeTrabSemVinc.nisTrab = trabalhador->NOPIS_FUNC.value();
        e.IdeTrabSemVinc.codCateg = categoria;

        s2306::TinfoTSVAlteracao& a = e.infoTSVAlteracao;
        a.dtAlteracao = dtAlteracao;
        // Same rule as in S-2300; only the field name used for listing differs.
        pNatAtividade(a.natAtividade, *trabalhador, "infoTSVAlteracao.tpNatAtividade");
        // The categories that need a post carry none without it; all others
        // always carry one ("0000" without a post).
        if (!(fContem(categoriasComCargo, categoria) && trabalhador->CARGO_FUNC < 1))
            pCargoFuncao(a.infoComplementares.cargoFuncao, *trabalhador);
        // Wider than in S-2300: category 701 with a positive salary gets its pay here but not
        // there. The listed categories get the group even with a salary of 0.
        if (fContem(categoriasComSalario, categoria) || trabalhador->SALAR_FUNC > Currency())
            pRemuneracao(a.infoComplementares.Remuneracao, *trabalhador);
        if (categoria == CategoriaEstagiario)
            pEstagio(a.infoComplementares.infoEstagiario, *trabalhador->TABFPESTG);
    }
    return fValidarDadosExportacao(lista, 2306);
}

// ---- S-2399 -------------------------------------------------------------------------------

bool TExportacaoTab2399::fAddDadosTab2399(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2399Collection& lista = QzeSocial1.NaoPeriodicos().S2399;
    // Has to run before the loop, which takes each worker through fTrabalhadorDaLinha instead of a
    // local batch as the other two events do.
    pLerTrabalhadores(rDados);
    T2299DAO rescisoes;
    for (const rExportacao& r : rDados) {
        const TTabFpFunc* trabalhador = fTrabalhadorDaLinha(r);
        TEvtTSVTermino& e = lista.Add().EvtTSVTermino();
        const QString cpRes = r.CpRes.trimmed();
        // Looked up by the trimmed competence, the same text used for the payslips and the message
        // below, so that all of them refer to one termination.
        const std::unique_ptr<TTabFpResc> rescisao = rescisoes.Obter(r.Filia, r.Codig, cpRes, r.TpRes);
        if (!fTrabalhadorEncontrado(*trabalhador))
            continue;
        // A termination that no longer exists comes back as an object with company 0, not as a
        // null pointer.
        if (rescisao->EMPRE_RESC == 0) {
            pListar(QStringLiteral("A rescisão da competência %1 (tipo %2) não existe mais na folha: a linha não "
                                    "pode ser enviada")
                         .arg(cpRes)
                         .arg(r.TpRes));
            continue;
        }
        // Read once, after both refusals; it serves the reason as well as the payslips.
        const a_Esocial_S2299 folhas = rescisoes.f_Esocial_S2299(r.Filia, r.Codig, cpRes, r.TpRes);

        fIdentificar(e, r);
        const int categoria = trabalhador->TABFPFUN3->CATEG_FUN3;
        e.IdeTrabSemVInc.cpfTrab = trabalhador->NOCPF_FUNC.value();
        e.IdeTrabSemVInc.nisTrab = trabalhador->NOPIS_FUNC.value();
        e.IdeTrabSemVInc.codCateg = categoria;

        s2399::TInfoTSVTermino& termino = e.InfoTSVTermino;
        // The reason is taken from the first statement even if that one is marked semContracheque.
        // Reason 1 is written as "01"; without any statement the field stays unset.
        if (fContem(categoriasComMotivo, categoria) && !folhas.isEmpty())
            termino.mtvDesligTSV = fFormatarNumero(folhas.first().mtvDeslig, 2);
        termino.dtTerm = rescisao->DTRES_RESC;

        // The payslips go only from the company's first competence of the
        // periodic events on; a termination without payslip has none.
        if (fStrToInt(cpRes) < fCompetenciaeSocial(r.Empre, GrupoPeriodicos))
            continue;
        for (const r_Esocial_S2299& folha : folhas) {
            // Such an entry carries no payslip, so it must not create an empty statement.
            if (folha.semContracheque)
                continue;
            // Each remaining payslip gets its own statement with a single establishment; payslips
            // of the same establishment are not merged.
            s2399::TDmDevCollectionItem& dm = termino.verbasResc.dmDev.Add();
            dm.ideDmDev = folha.ideDmDev;
            TideEstabLotItem& estab = dm.ideEstabLot.Add();
            pValor(estab.tpInsc, construtores::tabInscricao, folha.ideEstabLot_tpInsc, "IdeEstabLot.tpTpInsc");
            estab.nrInsc = folha.ideEstabLot_nrInsc;
            estab.codLotacao = folha.ideEstabLot_codLotacao;
            for (const r_Esocial_2299_Verbas& v : folha.detVerbas)
                construtores::pRubrica(estab.detVerbas.Add(), v);
            // The group is passed as a function, so infoSaudeColet() is called only when
            // pPlanosSaude asks for it. The second function lists a dependant's type that has no
            // written code.
            construtores::pPlanosSaude(
                folha.detPlano, [&estab]() -> TInfoSaudeColet& { return estab.infoSaudeColet(); },
                [this] { pCampoSemValor(FEvento, QStringLiteral("DetPlano.tpTpDep"), FChave); });
            // A degree or an indicator that is not a number stops the build.
            if (fContem(categoriasComGrauExp, categoria))
                pValor(estab.infoAgNocivo().grauExp, construtores::tabGrauExp,
                       fStrToInt(QStringLiteral("0") + folha.grauExp.trimmed()), "InfoAgNocivo.tpGrauExp");
            // Unlike the degree of exposure, an empty indicator skips the group altogether and
            // lists nothing.
            if (fPreenchido(folha.indSimples))
                pValor(estab.infoSimples().indSimples, construtores::tabIndSimples,
                       fStrToInt(QStringLiteral("0") + folha.indSimples.trimmed()), "InfoSimples.tpIndSimples");
        }
    }
    return fValidarDadosExportacao(lista, 2399);
}
