/*
 * Turns the rows of an export lot into the periodic events, with one fPreencherLote call per
 * builder and a lambda that fills a single event. The lambda reads whatever payroll facts the
 * event needs, has pIdentificar write the employer, event and period, then copies the facts group
 * by group. Stored codes go through tables by fValor: a code without an entry leaves its field
 * unset and is listed by pCampoSemValor against FEvento, and filling goes on. A payment date that
 * cannot be read, or text refused by fStrToInt, throws and stops the whole lot instead.
 */
#include "export/builders/ExportacaoPeriodicos.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/events/containers/Eventos.h"
#include "export/builders/FolhaLote.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/TabelaCodigos.h"
#include "export/builders/VerbasContracheque.h"
#include "export/support/ConversoesEvento.h"
#include "export/support/RotinasConstrutor.h"
#include "foundation/routines/ConvertError.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T1000DAO.h"
#include "payroll/dao/T1200DAO.h"
#include "payroll/dao/T1210DAO.h"
#include "payroll/dao/T1250DAO.h"
#include "payroll/dao/T1299DAO.h"

#include <QDate>
#include <type_traits>

using namespace esocial;
using construtores::fContem;
using construtores::fInteiroOuZero;
using construtores::tabGrauExp;
using construtores::tabIndSimples;
using construtores::fValor;
using construtores::TabelaCodigos;
using construtores::tabIncIRRF;

namespace {

// ---- code tables (stored value -> written code) ----

const TabelaCodigos tabInscEstab{{1, "1"}, {4, "4"}};
// Types 4 and 8 have no entry, so a payment stored with one of them is listed and its TpPgto stays
// unset.
const TabelaCodigos tabTpPgto{{1, "1"}, {2, "2"}, {3, "3"}, {5, "5"}, {6, "6"}, {7, "7"}, {9, "9"}};
const TabelaCodigos tabIndAquis{{1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabInscProdutor{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
// The employer's tax classification of the simple regime.
constexpr int ClassificacaoSimples = 3;

// Categories whose remuneration carries no contract number nor exposure degree.
const std::initializer_list<int> categoriasSemMatricula1200{201, 202, 401, 410, 701, 711, 712, 721, 722, 723,
                                                           731, 734, 738, 741, 751, 761, 771, 781, 901, 902};
// Categories whose vacation payment carries no contract number.
const std::initializer_list<int> categoriasSemMatriculaFerias{201, 202, 401, 410, 712, 721, 722, 723,
                                                             731, 734, 738, 761, 771, 901, 902};

// Adds the alimony of one payslip line to the item already filled by pRubrica. Only the item types
// of full payments and vacations take it, hence the TRubricasComPensaoItem parameter.
void pPensoes(s1210::TRubricasComPensaoItem& item, const r_Esocial_Verbas& v)
{
    // penAlim() is called only inside the loop, so a line without alimony never touches that
    // optional group.
    for (const r_Esocial_Pensao& p : v.detPenAlim) {
        TPensaoAlimCollectionItem& pensao = item.penAlim().Add();
        pensao.cpfBenef = p.cpfBenef;
        pensao.dtNasctoBenef = p.dtNasctoBenef;
        pensao.nmBenefic = p.nmBenefic;
        pensao.vlrPensao = p.vlrPensao;
    }
}

}  // namespace

// ---- shared ---------------------------------------------------------------------------------

template <class Ide>
const TTabGrEmpr& TConstrutorPeriodico::pIdentificar(TIdeEmpregador& empregador, Ide& ide, const rExportacao& rDados,
                                                     int nApura)
{
    const TTabGrEmpr& registro = construtores::fIdentificar(FEmpregadores, empregador, ide, rDados);
    // Tested at compile time because pRetificacao takes a TIdeEvento2: for an identification not
    // derived from it the call would not compile. Such events carry no rectification data.
    if constexpr (std::is_base_of_v<TIdeEvento2, Ide>)
        pRetificacao(ide, rDados);
    pPeriodo(ide, rDados, nApura);
    return registro;
}

// Both templates are defined here and not in the header, so only code in this source file can
// instantiate them. A builder placed in another file would compile but fail to link.
template <class Ide>
void TConstrutorPeriodico::pPeriodo(Ide& ide, const rExportacao& rDados, int nApura)
{
    // The competence starts with year and month. For "202403", a monthly event takes the first six
    // characters and writes 2024-03, and an annual one takes the first four and writes 2024.
    const QString compe = rDados.Compe.trimmed();
    if (nApura == 1) {
        ide.IndApuracao = iapuMensal;
        ide.perApur = TRotinasConstrutor::fCompeFormatada(compe.left(6));
    } else if (nApura == 2) {
        ide.IndApuracao = ipaAnual;
        ide.perApur = compe.left(4);
    } else {
        // Neither IndApuracao nor perApur is set here. A row with an employee code is listed under
        // that worker, and a row without one (Codig 0) under the company.
        pCampoSemValor(FEvento, QStringLiteral("IdeEvento.tpIndApuracao"), fChave(rDados, rDados.Codig > 0));
    }
}

void TConstrutorPeriodico::pRetificacao(TIdeEvento2& ide, const rExportacao& rDados)
{
    // The row's operation decides between original and rectification. An original leaves NrRecibo
    // untouched even if the row holds a receipt.
    ide.indRetif = conversoes::GetIndRetificacao(rDados.Opera);
    if (ide.indRetif == ireRetificacao)
        ide.NrRecibo = rDados.Recib.trimmed();
}

QString TConstrutorPeriodico::fChave(const rExportacao& rDados, bool bTrabalhador)
{
    // The worker form names the branch (Filia) and employee, while the other names the company
    // (Empre), so the two numbers before the competence are not interchangeable.
    if (bTrabalhador)
        return QStringLiteral("%1/%2, competência %3").arg(rDados.Filia).arg(rDados.Codig).arg(rDados.Compe.trimmed());
    return QStringLiteral("empresa %1, competência %2").arg(rDados.Empre).arg(rDados.Compe.trimmed());
}

// ---- S-1200 -------------------------------------------------------------------------------

bool TExportacaoTab1200::fAddDadosTab1200(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // The loader takes a list of workers for one branch, competence and period kind, so one
    // reading can serve many rows. The lambda below then picks its own worker by Codig.
    TFolhaLote<T1200Conjunto> folha(rDados, [](int filial, const QList<int>& funcionarios, const QString& compe,
                                               int apura) {
        return T1200Conjunto(T1200DAO(), filial, funcionarios, compe, apura);
    });
    return fPreencherLote(QzeSocial1.Eventos().Periodicos().S1200, rDados, 1200, [&](auto& item, const rExportacao& r) {
        const QString chave = fChave(r, true);
        const a_Esocial_S1200 contracheques = folha.De(r).Registros(r.Codig);
        TEvtRemun& e = item.evtRemun();
        const TTabGrEmpr& empregador = pIdentificar(e.ideEmpregador, e.ideEvento, r, r.Apura);
        // Needs the TABGREMP2 part of the employer record, which is dereferenced without a test.
        // The flag is worked out once per event because the classification belongs to the employer
        // and not to the payslip.
        const bool simples = empregador.TABGREMP2->CLTRI_EMP2 == ClassificacaoSimples;
        // first() needs a list that is not empty. Without payslips the event is still added, but
        // with no worker identification and no dmDev. All payslips of the row belong to one
        // worker, so the first one is enough.
        if (!contracheques.isEmpty()) {
            e.ideTrabalhador.cpfTrab = contracheques.first().cpfTrab;
            e.ideTrabalhador.nisTrab = contracheques.first().nisTrab;
        }
        // Each payslip becomes its own dmDev with exactly one establishment and one remuneration;
        // payslips of the same establishment are not merged.
        for (const r_Esocial_S1200& c : contracheques) {
            s1200::TDMDevCollectionItem& dm = e.dmDev.Add();
            dm.ideDmDev = c.ideDmDev;
            dm.codCateg = c.codCateg;
            s1200::TIdeEstabLotCollectionItem& estab = dm.infoPerApur().ideEstabLot.Add();
            // Only 1 and 4 are accepted: a stored 3 leaves tpInsc unset and lists it, yet the
            // number and the lot below are still copied.
            if (const auto v = fValor<tpTpInsc>(tabInscEstab, fInteiroOuZero(c.ideEstabLot_tpInsc)))
                estab.tpInsc = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("IdeEstabLot.tpTpInsc"), chave);
            estab.nrInsc = c.ideEstabLot_nrInsc;
            estab.codLotacao = c.ideEstabLot_codLotacao;

            s1200::TRemunPer1200CollectionItem& remun = estab.remunPerApur.Add();
            // One flag governs both the contract number and, further down, the exposure degree, so
            // a category added to the list loses the two together. Category 101 is not in the list
            // and gets both; 701 gets neither.
            const bool comMatricula = !fContem(categoriasSemMatricula1200, c.codCateg);
            if (comMatricula)
                remun.matricula = c.matricula;
            // The lookup stays inside the test, otherwise every employer outside the simple regime
            // would have this field listed as missing.
            if (simples) {
                if (const auto v = fValor<tpIndSimples>(tabIndSimples, fInteiroOuZero(c.indSimples)))
                    remun.indSimples = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("RemunPerApur.tpIndSimples"), chave);
            }
            for (const r_Esocial_Verbas& v : c.detVerbas)
                construtores::pRubrica(remun.itensRemun.Add(), v);

            // The group is passed as a function, so infoSaudeColet() is called only if
            // pPlanosSaude asks for it. The second function lists a dependent type that has no
            // code.
            construtores::pPlanosSaude(
                c.detPlano, [&remun]() -> TInfoSaudeColet& { return remun.infoSaudeColet(); },
                [&] { pCampoSemValor(FEvento, QStringLiteral("DetPlano.tpTpDep"), chave); });
            // The "0" put before the text lets a blank degree read as 0 instead of failing the
            // conversion, and leaves a real one unchanged: "2" becomes "02", which is 2. The
            // result must still be found in tabGrauExp.
            if (comMatricula) {
                // A degree that is not a number stops the lot.
                if (const auto v = fValor<tpGrauExp>(tabGrauExp, fStrToInt(QStringLiteral("0") + c.grauExp.trimmed())))
                    remun.infoAgNocivo().grauExp = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("InfoAgNocivo.tpGrauExp"), chave);
            }
        }
    });
}

// ---- S-1210 -------------------------------------------------------------------------------

bool TExportacaoTab1210::fAddDadosTab1210(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // Declared before folha because the loader keeps a reference to it, and used again below to
    // look up the receipt of each payslip payment.
    const T1210DAO dao;
    TFolhaLote<T1210Conjunto> folha(rDados, [&dao](int filial, const QList<int>& funcionarios, const QString& compe,
                                                  int) { return T1210Conjunto(dao, filial, funcionarios, compe); });
    return fPreencherLote(QzeSocial1.Eventos().Periodicos().S1210, rDados, 1210, [&](auto& item, const rExportacao& r) {
        const QString chave = fChave(r, true);
        const QString compe = r.Compe.trimmed();
        const a_Esocial_S1210 pagamentos = folha.De(r).Registros(r.Codig);
        TEvtPgtos& e = item.evtPgtos();
        // The period is fixed as monthly, whatever the row's Apura says; the loader above ignores
        // that value too.
        pIdentificar(e.IdeEmpregador, e.IdeEvento, r, 1);
        if (!pagamentos.isEmpty()) {
            e.IdeBenef.CpfBenef = pagamentos.first().cpfBenef;
            // A deduction of nothing is no deduction: the group stays out.
            if (pagamentos.first().vrDedDep > Currency())
                e.IdeBenef.deps().vrDedDep = pagamentos.first().vrDedDep;
        }
        for (const r_Esocial_S1210& p : pagamentos) {
            s1210::TInfoPgtoItem& info = e.IdeBenef.InfoPgto.Add();
            const QDate data = QDate::fromString(p.dtPgto.trimmed(), QStringLiteral("dd/MM/yyyy"));
            // Impossible dates are caught as well as malformed ones: "31/02/2024" fits the pattern
            // but is not valid, so it stops the lot.
            if (!data.isValid())
                throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(p.dtPgto));
            info.DtPgto = TDateTime::fromDate(data);
            // Kept as an optional because the receipt lookup further down also needs a known type.
            const std::optional<tpTpPgto> tipo = fValor<tpTpPgto>(tabTpPgto, fInteiroOuZero(p.tpPgto));
            if (tipo)
                info.TpPgto = *tipo;
            else
                pCampoSemValor(FEvento, QStringLiteral("InfoPgto.tpTpPgto"), chave);
            // Only an exact "N" means no; a blank or any other text is written as yes.
            info.IndResBr = p.indResBr == QLatin1String("N") ? tpNao : tpSim;

            // The text in infoPagto chooses the group that the detail fills. A name other than the
            // four tested below adds nothing.
            for (const r_Esocial_S1210_Pagto& d : p.infoPagto) {
                const bool total = d.indPgtoTt == QLatin1String("S");
                if (d.infoPagto == QLatin1String("detPgtoFl")) {
                    s1210::TdetPgtoFlItem& fl = info.detPgtoFl().Add();
                    // A payment type that is not a number stops the lot here.
                    const int nTipo = fStrToInt(p.tpPgto.trimmed());
                    // Only types 1 and 5 write the reference period; for the others perRef stays
                    // unset even when the detail has one.
                    if (nTipo == 1 || nTipo == 5)
                        fl.perRef = d.perRef;
                    fl.ideDmDev = d.ideDmDev;
                    fl.indPagtoTt = total ? tpSim : tpNao;
                    fl.vrLiq = d.vrLiq;
                    if (tipo)
                        fl.nrRecArq = dao.ObterNrRecArq(r.Empre, r.Filia, r.Codig, compe, TpPgtoToStr(*tipo));
                    for (const r_Esocial_Verbas& v : d.detVerbas) {
                        // A full payment puts its lines in retPagtoTot together with their
                        // alimony, while a partial one puts them in infoPgtoParc without it. The
                        // inner item hides the event item of the lambda.
                        if (total) {
                            s1210::TRubricasComPensaoItem& item = fl.retPagtoTot().Add();
                            construtores::pRubrica(item, v);
                            pPensoes(item, v);
                        } else {
                            construtores::pRubrica(fl.infoPgtoParc().Add(), v);
                        }
                    }
                } else if (d.infoPagto == QLatin1String("detPgtoFer")) {
                    s1210::TDetPgtoFerItem& fer = info.detPgtoFer().Add();
                    fer.codCateg = fStrToInt(p.codCateg.trimmed());
                    // Tests the category just written to fer, so the conversion above must come
                    // first.
                    if (!fContem(categoriasSemMatriculaFerias, fer.codCateg))
                        fer.matricula = p.matricula;
                    fer.dtIniGoz = d.dtIniGoz;
                    fer.qtDias = d.qtDias;
                    fer.vrLiq = d.vrLiq;
                    for (const r_Esocial_Verbas& v : d.detVerbas) {
                        s1210::TRubricasComPensaoItem& item = fer.detRubrFer.Add();
                        construtores::pRubrica(item, v);
                        pPensoes(item, v);
                    }
                } else if (d.infoPagto == QLatin1String("detPgtoAnt")) {
                    s1210::TDetPgtoAntItem& ant = info.detPgtoAnt().Add();
                    ant.codCateg = fStrToInt(p.codCateg.trimmed());
                    for (const r_Esocial_Verbas& v : d.detVerbas) {
                        s1210::TInfoPgtoAntItem& item = ant.infoPgtoAnt.Add();
                        // Read with toInt and not fStrToInt, so a blank or non-numeric code is
                        // listed like an unknown one and does not stop the lot. The amount is
                        // written either way.
                        bool numero = false;
                        const int incidencia = v.tpBcIRRF.trimmed().toInt(&numero);
                        const auto codigo = numero ? fValor<tpCodIncIRRF>(tabIncIRRF, incidencia) : std::nullopt;
                        if (codigo)
                            item.tpBcIRRF = *codigo;
                        else
                            pCampoSemValor(FEvento, QStringLiteral("InfoPgtoAnt.tpCodIncIRRF"), chave);
                        item.vrBcIRRF = v.vrBcIRRF;
                    }
                } else if (d.infoPagto == QLatin1String("detPgtoBenPr")) {
                    // A single group, unlike the other three kinds, which add an item to a
                    // collection for each detail.
                    s1210::TDetPgtoBenPr& ben = info.detPgtoBenPr();
                    ben.perRef = d.perRef;
                    ben.ideDmDev = d.ideDmDev;
                    ben.indPgtoTt = total ? tpSim : tpNao;
                    ben.vrLiq = d.vrLiq;
                    // Only the chosen branch is evaluated, so the group for the other kind of
                    // payment is not touched.
                    for (const r_Esocial_Verbas& v : d.detVerbas)
                        construtores::pRubrica(total ? ben.retPgtoTot().Add() : ben.infoPgtoParc().Add(), v);
                }
            }
        }
    });
}

// ---- S-1250 -------------------------------------------------------------------------------

bool TExportacaoTab1250::fAddDadosTab1250(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    return fPreencherLote(QzeSocial1.Eventos().Periodicos().S1250, rDados, 1250, [&](auto& item, const rExportacao& r) {
        const QString chave = fChave(r, false);
        // Purchases are read per row by establishment and competence. There is no worker here, so
        // the list names the company.
        const a_Esocial_S1250 compras = T1250DAO().f_Esocial_S1250(r.Filia, r.Compe.trimmed());
        const TTabGrEmpr& estabelecimento = FEmpregadores.Obter(r.Filia);
        TEvtAqProd& e = item.EvtAqProd();
        pIdentificar(e.IdeEmpregador, e.IdeEvento, r, 1);
        TIdeEstabAdquir& adquirente = e.InfoAquisProd.IdeEstabAdquir;
        // The CNPJ wins when it is filled in, otherwise the CPF is used. Type and number both
        // follow this one flag, so they cannot disagree.
        const bool cnpj = fPreenchido(estabelecimento.NOCGC_EMPR);
        adquirente.tpInscAdq = cnpj ? tiCNPJ : tiCPF;
        adquirente.nrInscAdq =
            fSomenteNumeros(cnpj ? estabelecimento.NOCGC_EMPR.value() : estabelecimento.NOCPF_EMPR.value());
        adquirente.TpAquis.Clear();
        for (const r_Esocial_S1250& a : compras) {
            TTpAquisItem& aquisicao = adquirente.TpAquis.Add();
            // Text that is not a number stops the lot, while a number outside 1 to 3, such as 4,
            // is only listed.
            if (const auto v = fValor<tpIdAquis>(tabIndAquis, fStrToInt(a.indAquis.trimmed())))
                aquisicao.indAquis = *v;
            else
                pCampoSemValor(FEvento, QStringLiteral("TpAquis.tpIdAquis"), chave);
            aquisicao.vlrTotAquis = a.vlrTotAquis;
            aquisicao.IdeProdutor.Clear();
            for (const r_Esocial_S1250_ideProdutor& p : a.ideProdutor) {
                TIdeProdutorItem& produtor = aquisicao.IdeProdutor.Add();
                if (const auto v = fValor<tpTpInsc>(tabInscProdutor, fStrToInt(p.tpInscProd.trimmed())))
                    produtor.tpInscProd = *v;
                else
                    pCampoSemValor(FEvento, QStringLiteral("IdeProdutor.tpTpInsc"), chave);
                produtor.nrInscProd = p.nrInscProd;
                produtor.vlrBruto = p.vlrBruto;
                produtor.vrCPDescPR = p.vrCPDescPR;
                produtor.vrRatDescPR = p.vrRatDescPR;
                produtor.vrSenarDesc = p.vrSenarDesc;
                produtor.Nfs.Clear();
                for (const r_Esocial_S1250_nfs& n : p.nfs) {
                    TNfsItem& nota = produtor.Nfs.Add();
                    nota.serie = n.serie;
                    nota.nrDocto = n.nrDocto;
                    nota.dtEmisNF = n.dtEmisNF;
                    nota.vlrBruto = n.vlrBruto;
                    nota.vrCPDescPR = n.vrCPDescPR;
                    nota.vrRatDescPR = n.vrRatDescPR;
                    nota.vrSenarDesc = n.vrSenarDesc;
                }
                produtor.InfoProcJud.Clear();
            }
        }
    });
}

// ---- S-1295, S-1298, S-1299 -------------------------------------------------------------------

namespace {

// The person responsible for the information: the employer's contact.
void pResponsavel(TIdeRespInf& resp, const TTabGrEmpr& empregador)
{
    // Relies on the employer record having its TABGREMP2 part, since the pointer is not tested.
    const TTabGrEmp2& comp = *empregador.TABGREMP2;
    resp.nmResp = comp.NOMCT_EMP2.value();
    resp.cpfResp = comp.CPFCT_EMP2.value();
    resp.telefone = comp.FIXCT_EMP2.value();
    resp.email = comp.EMACT_EMP2.value();
}

}  // namespace

bool TExportacaoTab1295::fAddDadosTab1295(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    return fPreencherLote(QzeSocial1.Eventos().Periodicos().S1295, rDados, 1295, [&](auto& item, const rExportacao& r) {
        TEvtTotConting& e = item.evtTotConting();
        const TTabGrEmpr& empregador = pIdentificar(e.IdeEmpregador, e.IdeEvento, r, r.Apura);
        pResponsavel(e.IdeRespInf, empregador);
    });
}

bool TExportacaoTab1298::fAddDadosTab1298(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // A reopening carries nothing beyond the identification and period, so the returned employer
    // record is not used.
    return fPreencherLote(QzeSocial1.Eventos().Periodicos().S1298, rDados, 1298, [&](auto& item, const rExportacao& r) {
        TEvtReabreEvPer& e = item.EvtReabreEvPer();
        pIdentificar(e.IdeEmpregador, e.IdeEvento, r, r.Apura);
    });
}

bool TExportacaoTab1299::fAddDadosTab1299(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    return fPreencherLote(QzeSocial1.Eventos().Periodicos().S1299, rDados, 1299, [&](auto& item, const rExportacao& r) {
        // The answers belong to the whole company, so they are looked up by Empre and not by
        // branch, for the row's period kind and competence.
        const rDados1299 respostas = T1299DAO().Obter(r.Empre, r.Apura, r.Compe.trimmed());
        TEvtFechaEvPer& e = item.EvtFechaEvPer();
        const TTabGrEmpr& empregador = pIdentificar(e.IdeEmpregador, e.IdeEvento, r, r.Apura);
        pResponsavel(e.IdeRespInf, empregador);
        const auto sn = [](bool b) { return b ? tpSim : tpNao; };
        TInfoFech& f = e.InfoFech;
        f.evtRemun = sn(respostas.snReNum);
        f.evtPgtos = sn(respostas.snPgtos);
        f.evtAqProd = sn(respostas.snAqProd);
        f.evtComProd = sn(respostas.snComProd);
        f.evtContratAvNP = sn(respostas.snContratAvNP);
        f.evtInfoComplPer = sn(respostas.snInfoComplPer);
        // A blank competence leaves compSemMovto untouched instead of assigning an empty text.
        if (!respostas.cCompSemMovto.trimmed().isEmpty())
            f.compSemMovto = respostas.cCompSemMovto.trimmed();
    });
}
