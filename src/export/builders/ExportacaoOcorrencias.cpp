/*
 * Builds the events of prior notice (S-2250), leave and vacation (S-2230), termination (S-2299)
 * and work accident (S-2210) from payroll records read again at export time. The four builders
 * follow one path: load the lot's workers, then for each row set its position and key, add the
 * event, identify it and fill it. A row whose record has vanished or no longer fits the operation
 * is listed and left half filled, but its event stays, so events and rows keep matching. Listed
 * fields make the engine refuse the lot before signing, whereas a conversion error stops the build
 * at once.
 */
#include "export/builders/ExportacaoOcorrencias.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/MapeamentoTrabalhador.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/VerbasContracheque.h"
#include "export/support/ConversoesEvento.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/Datas.h"
#include "foundation/routines/DbRoutines.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/OccurrenceDAOs.h"
#include "payroll/dao/T1000DAO.h"
#include "payroll/dao/T2299DAO.h"
#include "payroll/dao/WorkerDAOs.h"

#include <optional>

using namespace esocial;
using construtores::fContem;
using construtores::pRetificacao;
using construtores::fValor;
using construtores::TabelaCodigos;
using construtores::tabGrauExp;
using construtores::tabIndSimples;
using construtores::tabInscricao;
using construtores::tabMotivoAfastamento;

namespace {

// ---- code tables (stored value -> written code) ----

const TabelaCodigos tabTipoAviso{{1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}};
// A code missing from one of these tables is not written: pValor leaves the field alone and lists
// it under the name passed to it.
const TabelaCodigos tabMotivoCancelamento{{1, "1"}, {2, "2"}, {3, "3"}, {9, "9"}};

// Zero is absent because the leave builder handles it before using the table, as "not a traffic
// accident".
const TabelaCodigos tabAcidenteTransito{{1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabTipoProcesso{{1, "1"}, {2, "2"}, {3, "3"}};
// Only two issuing bodies are accepted for a leave certificate; the accident's certificate has its
// own table, tabOrgaoCat, which also takes 3.
const TabelaCodigos tabOrgaoAtestado{{1, "1"}, {2, "2"}};
// Processes are given only for a rectification ordered by one.
const std::initializer_list<int> origensComProcesso{2, 3};
// Reasons whose leave carries the same-reason flag, the traffic accident and the certificates.
const std::initializer_list<int> motivosAcidenteDoenca{1, 3};
// Categories of workers without bond: identified by category, without contract number.
const std::initializer_list<int> categoriasSemVinculo{201, 202, 305, 308, 401, 410, 701, 711, 712,
                                                      721, 722, 723, 731, 734, 738, 741, 751, 761,
                                                      771, 781, 901, 902, 903, 904, 905};
// These three are also in categoriasSemVinculo, so their leave events carry CPF and category but
// neither NIS nor contract number.
const std::initializer_list<int> categoriasSemNis{901, 903, 904};

// A stored 1 has no entry, so a termination holding it is listed instead of sent.
const TabelaCodigos tabPensao{{0, "0"}, {2, "2"}};
// Terminations by succession or transfer of the employer: nothing is paid in them.
const std::initializer_list<int> motivosSemVerbas{11, 12, 13, 25, 28, 29, 30, 34};
// The two reasons for which the death certificate number is written.
constexpr int MotivoObito = 9;
constexpr int MotivoObitoAcidente = 10;
// The one reason for which the termination's free text is sent, and then only when there is some.
constexpr int MotivoComObservacao = 17;

const TabelaCodigos tabRegistrador{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"},
                                   {6, "6"}, {7, "7"}, {8, "8"}, {9, "9"}};
const TabelaCodigos tabTipoCat{{1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabIniciativa{{1, "1"}, {2, "2"}, {3, "3"}};
// The payroll numbers the places apart from the layout: 2 has no place.
const TabelaCodigos tabLocalAcidente{{1, "1"}, {3, "2"}, {4, "3"}, {5, "4"}, {6, "5"}, {9, "9"}};
const TabelaCodigos tabLateralidade{{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabOrgaoCat{{1, "1"}, {2, "2"}, {3, "3"}};
constexpr int RegistradorEmpregador = 1;
// The places of the employer or of the company it serves carry the place's CNPJ.
const std::initializer_list<int> locaisComCnpj{1, 3};
// Written as the country of the accident when the record holds none.
const QString PaisBrasil = QStringLiteral("105");

// "S" and "N" exactly; anything else has no value.
std::optional<tpSimNao> simNao(const QString& texto)
{
    if (texto == QLatin1String("S"))
        return tpSim;
    if (texto == QLatin1String("N"))
        return tpNao;
    return std::nullopt;
}

QString data(TDateTime d)
{
    // Serves the messages to the user and, in S-2210, the test of whether an attendance date was
    // given.
    return d.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString semPontos(const QString& texto)
{
    // Works on a copy because remove changes the string in place; "S61.0" becomes "S610".
    return QString(texto).remove(u'.');
}

// A number the termination must hold; the build stops with a conversion
// error that names the worker when it does not.
int numeroDaRescisao(const QString& texto, const QString& campo, const QString& chave)
{
    // Surrounding blanks are accepted, so " 02 " gives 2, while an empty text or "2a" raises. The
    // exception leaves the builder and ends the whole lot, unlike a listed field, which lets the
    // remaining rows be examined.
    bool ok = false;
    const int n = texto.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("%1 da rescisão do funcionário %2 não é um número: '%3'")
                                .arg(campo, chave, texto));
    return n;
}

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

QString TConstrutorOcorrencia::fChave(const rExportacao& rDados, const TTabFpFunc& trabalhador)
{
    // Filia 12 and Codig 345 give "0012.000345" followed by the name; trimmed drops the separating
    // blank when the name is empty.
    return QStringLiteral("%1.%2 %3")
        .arg(rDados.Filia, 4, 10, QLatin1Char('0'))
        .arg(rDados.Codig, 6, 10, QLatin1Char('0'))
        .arg(trabalhador.NOMEF_FUNC.value())
        .trimmed();
}

// Must run before the first fTrabalhadorDaLinha, which dereferences FTrabalhadores without testing
// it. emplace discards the workers of an earlier lot.
void TConstrutorOcorrencia::pLerTrabalhadores(const TArrExportacao& rDados)
{
    FTrabalhadores.emplace(construtores::fTrabalhadoresDoLote(FLeitor, rDados));
}

// Call it exactly once per row, before the row lists anything: it advances FEvento and sets
// FChave, and pListar receives only a text, so position and worker come from these two. A second
// call would shift the position of the following rows. The result is the address of a reference,
// so it is not null and the caller does not own it.
const TTabFpFunc* TConstrutorOcorrencia::fTrabalhadorDaLinha(const rExportacao& rDados)
{
    ++FEvento;
    const TTabFpFunc& trabalhador = FTrabalhadores->De(rDados).Funcionario(rDados.Codig);
    FChave = fChave(rDados, trabalhador);
    return &trabalhador;
}

// ---- S-2250 -------------------------------------------------------------------------------

bool TExportacaoTab2250::fAddDadosTab2250(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2250Collection& lista = QzeSocial1.NaoPeriodicos().S2250;
    pLerTrabalhadores(rDados);
    T2250DAO avisos;
    for (const rExportacao& r : rDados) {
        const std::unique_ptr<TTabFpAvis> aviso = avisos.Obter(r.Filia, r.Codig, r.DtIni);
        const TTabFpFunc* trabalhador = fTrabalhadorDaLinha(r);
        TEvtAvPrevio& e = lista.Add().EvtAvPrevio();
        fIdentificar(e, r);
        e.IdeVinculo.cpfTrab = trabalhador->NOCPF_FUNC.value();
        e.IdeVinculo.nisTrab = trabalhador->NOPIS_FUNC.value();
        e.IdeVinculo.matricula = trabalhador->TABFPFUN3->MATRI_FUN3.value();

        // An empty notice date is how a notice no longer in the payroll shows itself. The event
        // was already added above, so leaving here still gives this row its own event.
        if (aviso->DATAA_AVIS.isEmpty()) {
            pListar(QStringLiteral("O aviso prévio de %1 não existe mais na folha: a linha não pode ser enviada")
                         .arg(data(r.DtIni)));
            continue;
        }
        // Opera 0 sends the notice and 3 its cancellation. Other values are changes to a notice,
        // which are listed with advice to cancel it and enter a new one.
        if (r.Opera == 0) {
            TDetAvPrevio& d = e.InfoAvPrevio.DetAvPrevio;
            d.dtAvPrv = aviso->DATAA_AVIS;
            d.dtPrevDeslig = aviso->DATAD_AVIS;
            pValor(d.tpAvPrevio, tabTipoAviso, aviso->TIPOA_AVIS, "DetAvPrevio.tpTpAvPrevio");
            d.observacao = aviso->OBSER_AVIS.value();
        } else if (r.Opera == 3) {
            // A date can be missing in two ways, empty or holding the null marker, and both mean
            // that the cancellation was undone in the payroll after the row was made.
            if (aviso->DATAC_AVIS.isEmpty() || aviso->DATAC_AVIS.isNullMarker()) {
                pListar(QStringLiteral("O aviso prévio de %1 não está mais cancelado na folha: o cancelamento "
                                        "não pode ser enviado")
                             .arg(data(r.DtIni)));
                continue;
            }
            // A cancellation the notice's receipt does not come with goes as an original.
            if (r.Recib.trimmed().isEmpty()) {
                e.IdeEvento.indRetif = ireOriginal;
                e.IdeEvento.NrRecibo.clear();
            }
            TCancAvPrevio& c = e.InfoAvPrevio.CancAvPrevio;
            c.dtCancAvPrv = aviso->DATAC_AVIS;
            pValor(c.mtvCancAvPrevio, tabMotivoCancelamento, aviso->CANCE_AVIS, "CancAvPrevio.tpMtvCancAvPrevio");
            c.observacao = aviso->OBSEC_AVIS;
        } else {
            pListar(QStringLiteral("A alteração do aviso prévio de %1 não é enviada: cancele o aviso e informe "
                                    "um novo")
                         .arg(data(r.DtIni)));
        }
    }
    return fValidarDadosExportacao(lista, 2250);
}

// ---- S-2230 -------------------------------------------------------------------------------

bool TExportacaoTab2230::fAddDadosTab2230(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2230Collection& lista = QzeSocial1.NaoPeriodicos().S2230;
    pLerTrabalhadores(rDados);
    T2230DAO afastamentos;
    for (const rExportacao& r : rDados) {
        const TTabFpFunc* trabalhador = fTrabalhadorDaLinha(r);
        TEvtAfastTemp& e = lista.Add().EvtAfastTemp();
        e.Id = QStringLiteral("1");
        fIdentificar(e, r);

        const int categoria = trabalhador->TABFPFUN3->CATEG_FUN3;
        e.IdeVinculo.cpfTrab = trabalhador->NOCPF_FUNC.value();
        // The two category tests are independent: NIS depends on categoriasSemNis, and the choice
        // between category and contract number on categoriasSemVinculo. Category 701, for example,
        // sends NIS and category.
        if (!fContem(categoriasSemNis, categoria))
            e.IdeVinculo.nisTrab = trabalhador->NOPIS_FUNC.value();
        if (fContem(categoriasSemVinculo, categoria))
            e.IdeVinculo.codCateg = categoria;
        else
            e.IdeVinculo.matricula = trabalhador->TABFPFUN3->MATRI_FUN3.value();

        // TAfas tells the two sources apart: zero is a leave, anything else a vacation period.
        const bool ferias = r.TAfas != 0;
        const QString envio = r.TpEnv.trimmed();
        // Tested before the sources are read, so the code below can take whatever is not "F", or
        // not "I", as the other one.
        if (envio != QLatin1String("I") && envio != QLatin1String("F")) {
            pListar(QStringLiteral("A linha de %1 não diz se é o início (I) ou o fim (F) do %2: não pode ser enviada")
                         .arg(data(r.DtIni), ferias ? QStringLiteral("período de férias")
                                                    : QStringLiteral("afastamento")));
            continue;
        }
        s2230::TinfoAfastamento& info = e.infoAfastamento;

        if (ferias) {
            // The start of a vacation needs only the row's date and a fixed reason, so no record
            // is read. The end must be looked up, because the row does not supply it.
            if (envio == QLatin1String("I")) {
                info.iniAfastamento.DtIniAfast = r.DtIni;
                info.iniAfastamento.codMotAfast = mtvGozoFeriasRecesso;
            } else {
                const std::unique_ptr<TTabFpFeri> periodo = afastamentos.ObterFerias(r.DtIni, r.Codig, r.Filia);
                if (!periodo || periodo->GOZO2_FERI.isEmpty()) {
                    pListar(QStringLiteral("As férias iniciadas em %1 não existem mais na folha ou estão sem data "
                                            "final: o fim não pode ser enviado")
                                 .arg(data(r.DtIni)));
                    continue;
                }
                // Copied as it stands: the vacation record already holds the last day, so no day
                // is taken off as is done for a leave.
                info.fimAfastamento.dtTermAfast = periodo->GOZO2_FERI;
            }
            // Vacations end here; reason details, rectification origin and certificates belong to
            // leaves only.
            continue;
        }

        const std::unique_ptr<TTabFpAfas> afastamento = afastamentos.ObterAfas(r.DtIni, r.Codig, r.Filia);
        if (afastamento->DTINI_AFAS.isEmpty()) {
            pListar(QStringLiteral("O afastamento iniciado em %1 não existe mais na folha: a linha não pode ser "
                                    "enviada")
                         .arg(data(r.DtIni)));
            continue;
        }
        if (e.IdeEvento.indRetif == ireRetificacao && afastamento->RETIF_AFAS > 0) {
            info.infoRetif.origRetif = afastamento->RETIF_AFAS;
            if (fContem(origensComProcesso, afastamento->RETIF_AFAS)) {
                pValor(info.infoRetif.tpProc, tabTipoProcesso, afastamento->TPPRC_AFAS, "infoRetif.tpTpProc");
                info.infoRetif.nrProc = afastamento->PROCE_AFAS.value();
            }
        }
        if (envio == QLatin1String("F")) {
            // An end without a return date cannot be derived, so the row is listed. With one, a
            // day is subtracted: a return on the 11th is written as the 10th, and a return on the
            // 1st as the last day of the month before.
            if (afastamento->DTFIN_AFAS.isEmpty() || afastamento->DTFIN_AFAS.isNullMarker()) {
                pListar(QStringLiteral("O afastamento iniciado em %1 está sem data de retorno na folha: o fim não "
                                        "pode ser enviado")
                             .arg(data(r.DtIni)));
                continue;
            }
            // The payroll keeps the day of return; the event the last day away.
            info.fimAfastamento.dtTermAfast = TDateTime(afastamento->DTFIN_AFAS.value() - 1);
            continue;
        }

        s2230::TiniAfastamento& ini = info.iniAfastamento;
        ini.DtIniAfast = afastamento->DTINI_AFAS;
        ini.Observacao = afastamento->OBSER_AFAS.value();
        // pValor comes first because it also writes the reason. The row is then complete unless
        // the reason is 1 or 3; a reason outside the table has been listed by then and gets no
        // details either.
        if (!pValor(ini.codMotAfast, tabMotivoAfastamento, afastamento->MOTIV_AFAS,
                    "iniAfastamento.tpMotivosAfastamento") ||
            !fContem(motivosAcidenteDoenca, afastamento->MOTIV_AFAS))
            continue;
        // Anything but "S" counts as no, without being listed, unlike the strict reading by simNao
        // elsewhere.
        ini.infoMesmoMtv = afastamento->ANTER_AFAS == "S" ? tpSim : tpNao;
        // Not a traffic accident: nothing to write.
        if (afastamento->TRANS_AFAS == 0)
            ini.tpAcidTransito = tpatNao;
        else
            pValor(ini.tpAcidTransito, tabAcidenteTransito, afastamento->TRANS_AFAS,
                   "iniAfastamento.tpTpAcidTransito");
        // Certificates are found by the same start date, worker and branch as the leave, and one
        // item is added for each. With none found, infoAtestado is not touched.
        for (const std::unique_ptr<TTabFpAtaf>& a : afastamentos.ObterAtaf(r.DtIni, r.Codig, r.Filia)) {
            s2230::TinfoAtestadoItem& atestado = ini.infoAtestado().Add();
            atestado.codCID = semPontos(a->CDCID_ATAF);
            atestado.qtDiasAfast = a->NDIAS_ATAF;
            atestado.Emitente().nmEmit = a->MEDIC_ATAF.value();
            pValor(atestado.Emitente().ideOC, tabOrgaoAtestado, a->ORGAO_ATAF, "Emitente.tpIdeOC");
            atestado.Emitente().nrOc = a->NUORG_ATAF.value();
            atestado.Emitente().ufOC = a->UFORG_ATAF.value();
        }
    }
    return fValidarDadosExportacao(lista, 2230);
}

// ---- S-2299 -------------------------------------------------------------------------------

bool TExportacaoTab2299::fComVerbasRescisorias(int nMotivo, int nCompetencia, int nCompeObrigatoria)
{
    // Both conditions are needed, and the first obligatory month counts. With 202501 as the
    // obligatory competence and a reason outside the list, 202412 gives false and 202501 true;
    // reason 11 gives false for any month.
    return !fContem(motivosSemVerbas, nMotivo) && nCompetencia >= nCompeObrigatoria;
}

bool TExportacaoTab2299::fAddDadosTab2299(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2299Collection& lista = QzeSocial1.NaoPeriodicos().S2299;
    pLerTrabalhadores(rDados);
    T2299DAO rescisoes;
    for (const rExportacao& r : rDados) {
        const QString competencia = r.CpRes.trimmed();
        // The termination is read in two forms: this record gives the date, note and successor,
        // and the records of f_Esocial_S2299 give the reason, notice, alimony and payslips.
        const std::unique_ptr<TTabFpResc> rescisao = rescisoes.Obter(r.Filia, r.Codig, competencia, r.TpRes);
        const TTabFpFunc* trabalhador = fTrabalhadorDaLinha(r);
        const a_Esocial_S2299 registros = rescisoes.f_Esocial_S2299(r.Filia, r.Codig, competencia, r.TpRes);
        TEvtDeslig& e = lista.Add().EvtDeslig();
        fIdentificar(e, r);
        e.IdeVinculo.cpfTrab = trabalhador->NOCPF_FUNC.value();
        e.IdeVinculo.nisTrab = trabalhador->NOPIS_FUNC.value();
        e.IdeVinculo.matricula = trabalhador->TABFPFUN3->MATRI_FUN3.value();

        // No records means the termination is gone. The test must precede registros.first(), which
        // requires a non-empty list.
        if (registros.isEmpty()) {
            pListar(QStringLiteral("A rescisão da competência %1 (tipo %2) não existe mais na folha: a linha não "
                                    "pode ser enviada")
                         .arg(competencia)
                         .arg(r.TpRes));
            continue;
        }
        if (rescisao->DTRES_RESC.isEmpty() || rescisao->DTRES_RESC.isNullMarker()) {
            pListar(QStringLiteral("A rescisão da competência %1 (tipo %2) está sem data de desligamento na folha: "
                                    "a linha não pode ser enviada")
                         .arg(competencia)
                         .arg(r.TpRes));
            continue;
        }
        // The termination's own data come from the first record; the remaining ones matter only
        // for their payslip amounts in the loop below.
        const r_Esocial_S2299& primeiro = registros.first();
        // A reason or competence that is not a number stops the build with its conversion error.
        const int motivo = numeroDaRescisao(primeiro.mtvDeslig, QStringLiteral("O motivo"), FChave);
        s2299::TInfoDeslig& d = e.InfoDeslig;
        d.mtvDeslig = fFormatarNumero(motivo, 2);
        d.dtDeslig = rescisao->DTRES_RESC;
        // The projected end of the notice is written only for "S". A value that is neither "S" nor
        // "N" leaves both fields alone and is listed.
        if (const std::optional<tpSimNao> api = simNao(primeiro.indPagtoAPI)) {
            d.indPagtoAPI = *api;
            if (*api == tpSim)
                d.dtProjFimAPI = primeiro.dtProjFimAPI;
        } else {
            pListar(QStringLiteral("InfoDeslig.tpSimNao"));
        }
        // The conversion has to run first, since the second test looks at the value it has just
        // written. The amount follows only for paValorDePensaoAlimenticia.
        if (pValor(d.pensAlim, tabPensao, primeiro.pensAlim, "InfoDeslig.tpPensaoAlim") &&
            d.pensAlim == paValorDePensaoAlimenticia)
            d.vrAlim = primeiro.vlrAlim.toDouble();
        if (motivo == MotivoObito || motivo == MotivoObitoAcidente)
            d.nrCertObito = primeiro.nrCertObito;
        // Both conditions guard the Add call, so an empty note creates no item in the list.
        if (motivo == MotivoComObservacao && fPreenchido(rescisao->OBSER_RESC))
            d.observacoes.Add().observacao = rescisao->OBSER_RESC.value();
        d.SucessaoVinc.CnpjEmpSucessora = rescisao->CNPJS_RESC.value();

        // A termination without payslip pays nothing here.
        if (primeiro.semContracheque ||
            !fComVerbasRescisorias(motivo, numeroDaRescisao(competencia, QStringLiteral("A competência"), FChave),
                                   fCompetenciaeSocial(r.Empre, GrupoPeriodicos)))
            continue;
        // Exposure depends on the worker, not on the payslip, so it is decided once and applied to
        // the records below.
        const bool comGrauExposicao = trabalhador->TABFPFUN3->PREVI_FUN3 == 1;
        // Each record becomes one dmDev holding a single establishment, with its items, health
        // plans and, where they apply, exposure and Simples groups beneath it.
        for (const r_Esocial_S2299& c : registros) {
            s2299::TDMDevCollectionItem& dm = d.VerbasResc().dmDev.Add();
            dm.ideDmDev = c.ideDmDev;
            TideEstabLotItem& estab = dm.infoPerApur().ideEstabLot.Add();
            pValor(estab.tpInsc, tabInscricao, c.ideEstabLot_tpInsc, "IdeEstabLot.tpTpInsc");
            estab.nrInsc = c.ideEstabLot_nrInsc;
            estab.codLotacao = c.ideEstabLot_codLotacao;
            for (const r_Esocial_2299_Verbas& v : c.detVerbas)
                construtores::pRubrica(estab.detVerbas.Add(), v);
            // The health group is passed as a function, leaving pPlanosSaude to ask for it when it
            // has something to write. The second function lists the field under the current row.
            construtores::pPlanosSaude(
                c.detPlano, [&estab]() -> TInfoSaudeColet& { return estab.infoSaudeColet(); },
                [this] { pListar(QStringLiteral("DetPlano.tpTpDep")); });
            // The leading zero lets an empty code be read as a number: "" becomes "0", which is 0,
            // and "2" becomes "02", still 2. The result then goes through the table like other
            // codes.
            if (comGrauExposicao)
                pValor(estab.infoAgNocivo().grauExp, tabGrauExp, fStrToInt(QStringLiteral("0") + c.grauExp.trimmed()),
                       "InfoAgNocivo.tpGrauExp");
            // Unlike the exposure degree, an unfilled indicator is simply omitted and does not get
            // listed.
            if (fPreenchido(c.indSimples))
                pValor(estab.infoSimples().indSimples, tabIndSimples,
                       fStrToInt(QStringLiteral("0") + c.indSimples.trimmed()), "infoSimples.tpIndSimples");
        }
    }
    return fValidarDadosExportacao(lista, 2299);
}

// ---- S-2210 -------------------------------------------------------------------------------

bool TExportacaoTab2210::fAddDadosTab2210(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    TS2210Collection& lista = QzeSocial1.NaoPeriodicos().S2210;
    pLerTrabalhadores(rDados);
    T2210DAO comunicacoes;
    for (const rExportacao& r : rDados) {
        const std::unique_ptr<TTabFpCat1> cat = comunicacoes.Obter(r.Filia, r.Codig, r.DtIni);
        const TTabFpFunc* trabalhador = fTrabalhadorDaLinha(r);
        TEvtCAT& e = lista.Add().EvtCAT();
        // The employer returned by the identification is kept because the place of the accident
        // needs its registration further down.
        const TTabGrEmpr& empregador = fIdentificar(e, r);
        e.IdeTrabalhador.cpfTrab = trabalhador->NOCPF_FUNC.value();
        e.IdeTrabalhador.nisTrab = trabalhador->NOPIS_FUNC.value();
        // An empty accident date marks a communication no longer in the payroll. Worker and
        // employer are already filled by then, but nothing else of the event is.
        if (cat->DTACID.isEmpty()) {
            pListar(QStringLiteral("A comunicação de acidente de %1 não existe mais na folha: a linha não pode "
                                    "ser enviada")
                         .arg(data(r.DtIni)));
            continue;
        }

        pValor(e.IdeRegistrador.tpRegistrador, tabRegistrador, cat->TPREGISTRADOR, "IdeRegistrador.tpTpRegistrador");
        pValor(e.IdeRegistrador.tpInsc, tabInscricao, cat->TPINSC, "IdeRegistrador.tpTpInsc");
        e.IdeRegistrador.nrInsc = cat->NRINSC.value();

        TCat& c = e.Cat;
        c.dtAcid = cat->DTACID;
        c.TpAcid = cat->TPACID.value();
        c.hrAcid = cat->HRACID.value();
        c.hrsTrabAntesAcid = cat->HRSTRABANTESACID.value();
        pValor(c.tpCat, tabTipoCat, cat->TPCAT, "Cat.tpTpCat");
        // Writes the flag for "S" or "N" and otherwise leaves the destination as it was and lists
        // the field. It captures this, so the entry goes to the current row.
        const auto pSimNao = [this](tpSimNao& destino, const QString& texto, const char* campo) {
            if (const std::optional<tpSimNao> v = simNao(texto))
                destino = *v;
            else
                pListar(QString::fromLatin1(campo));
        };
        pSimNao(c.indCatObito, cat->INDCATOBITO, "Cat.tpSimNao");
        // The death date is sent only when the record says "S"; the stored text is compared again
        // because the flag keeps its old value when the text is unreadable.
        if (simNao(cat->INDCATOBITO) == tpSim)
            c.dtOBito = cat->DTOBITO;
        pSimNao(c.indComunPolicia, cat->INDCOMUNPOLICIA, "Cat.tpSimNao");
        c.codSitGeradora = cat->CODSITGERADORA;
        pValor(c.iniciatCAT, tabIniciativa, cat->INICIATCAT, "Cat.tpIniciatCAT");
        c.observacao = cat->OBSERVACAO.value();

        TLocalAcidente& l = c.LocalAcidente;
        pValor(l.tpLocal, tabLocalAcidente, cat->TPLOCAL, "LocalAcidente.tpTpLocal");
        l.dscLocal = cat->DSCLOCAL.value();
        l.dscLograd = cat->DSCLOGRAD.value();
        l.nrLograd = cat->NRLOGRAD.value();
        l.codMunic = construtores::TMapeamentoTrabalhador::fCodigoMunicipio(cat->CODMUNIC);
        // The state is derived from the municipality code, not read from a field of its own, so a
        // code that yields no state appears in the list as a missing state.
        if (const std::optional<tpuf> uf = conversoes::GetUF2(cat->CODMUNIC))
            l.uf = *uf;
        else
            pListar(QStringLiteral("LocalAcidente.tpuf"));
        // Zero or a negative number counts as no country and falls back to PaisBrasil.
        l.pais = cat->PAIS > 0 ? QString::number(cat->PAIS) : PaisBrasil;
        l.codPostal = cat->CODPOSTAL.value();
        // Three conditions must hold: the employer is the registrant, the place is one of
        // locaisComCnpj and the employer has a registration number. The place is compared by its
        // payroll number, not by the written code: stored 3 qualifies, although the table writes
        // it as "2".
        if (cat->TPREGISTRADOR == RegistradorEmpregador && fContem(locaisComCnpj, cat->TPLOCAL) &&
            fPreenchido(empregador.NOCGC_EMPR))
            l.cnpjLocalAcid = cat->CNPJLOCALACID.value();

        // Body parts, and the causing agents below, are searched by the key stored in the
        // communication itself, not by the fields of the row.
        for (const std::unique_ptr<TTabFpCat2>& p :
             comunicacoes.ObterListaCat2(cat->EMPRE_CAT1, cat->FUNCI_CAT1, cat->DATAC_CAT1)) {
            TParteAtingidaItem& parte = c.ParteAtingida.Add();
            parte.codParteAting = p->CODPARTEATING;
            pValor(parte.lateralidade, tabLateralidade, p->LATERALIDADE, "ParteAtingida.tpLateralidade");
        }
        for (const std::unique_ptr<TTabFpCat3>& a :
             comunicacoes.ObterListaCat3(cat->EMPRE_CAT1, cat->FUNCI_CAT1, cat->DATAC_CAT1))
            c.AgenteCausador.Add().codAgntCausador = a->CODAGNTCAUSADOR;

        const QString atendimento = data(cat->DTATENDIMENTO);
        // The certificate group depends on the attendance date. The date is turned into text so
        // that both an invalid date and the empty date StrDataVazia can be recognised; either one
        // leaves the whole group out, and its flags are then not listed as missing.
        if (fDataValida(atendimento) && atendimento != StrDataVazia) {
            TAtestado& a = c.Atestado;
            a.codCNES = cat->CODCNES.value();
            a.dtAtendimento = cat->DTATENDIMENTO;
            a.hrAtendimento = cat->HRATENDIMENTO.value();
            pSimNao(a.indInternacao, cat->INDINTERNACAO, "Atestado.tpSimNao");
            a.durTrat = cat->DURTRAT;
            pSimNao(a.indAfast, cat->INDAFAST, "Atestado.tpSimNao");
            a.dscLesao = cat->DSCLESAO;
            a.dscCompLesao = cat->DSCCOMPLESAO.value();
            a.diagProvavel = cat->DIAGPROVAVEL.value();
            // The same removal of dots as in the leave's certificates.
            a.codCID = semPontos(cat->CODCID);
            a.observacao = cat->OBSERVACAOATE.value();
            a.Emitente.nmEmit = cat->NMEMIT.value();
            pValor(a.Emitente.ideOC, tabOrgaoCat, cat->IDEOC, "Emitente.tpIdeOC");
            a.Emitente.nrOc = cat->NROC.value();
            a.Emitente.ufOC = cat->UFOC.value();
        }
        // Only a reopening or a death notice refers to an earlier communication. The test uses the
        // converted type, so it has to stay after the pValor that fills c.tpCat.
        if (c.tpCat == tcReabertura || c.tpCat == tcComunicacaoObito) {
            c.CatOrigem.dtCatOrig = cat->DTCATORIG;
            c.CatOrigem.nrCatOrig = cat->NRCATORIG.value();
        }
    }
    return fValidarDadosExportacao(lista, 0);
}
