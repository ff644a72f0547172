/*
 * Fills the admission, registration change and contract change events of a worker (S-2200, S-2205
 * and S-2206) from the payroll record each row names. Each builder loads the workers of the whole
 * lot first, then fills one event per row: identification, worker lookup through fLerLinha, and
 * the blocks of the event. A row whose worker is gone, or whose change has no date, is reported
 * through semValor and its event is left with what was filled up to that point. The admission and
 * the contract change gather their records in a DadosVinculo and share TRegrasContrato, so a rule
 * altered there alters both events. Codes pass through the tables below, and one without an entry
 * is mostly reported instead of sent.
 */
#include "export/builders/ExportacaoTrabalhador.h"

#include "esocial/service/QzeSocial.h"
#include "esocial/service/naoperiodicos/NaoPeriodicos.h"
#include "export/builders/IdentificacaoEvento.h"
#include "export/builders/MapeamentoTrabalhador.h"
#include "export/builders/TabelaCodigos.h"
#include "export/support/ConversoesEvento.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "payroll/dao/T1000DAO.h"
#include "payroll/dao/WorkerDAOs.h"
#include "platform/db/Query.h"

#include <cmath>

using namespace esocial;
using construtores::TCampoSemValor;
using construtores::fComplemento2;
using construtores::fComplemento3;
using construtores::fInteiroOuZero;
using construtores::TMapeamentoTrabalhador;
using construtores::fContem;
using construtores::fValor;
using construtores::TabelaCodigos;
using construtores::tabMotivoAfastamento;
using construtores::tabNatAtividade;
using construtores::tabUndSalFixo;
using construtores::pRetificacao;

namespace {

// ---- code tables of the bond and the contract (payroll value -> layout code) ----

const TabelaCodigos tabRegTrab{{1, "1"}, {2, "2"}};
// The tables map a code to itself, but they still matter: they are the list of accepted codes, and
// definir reports a stored value that has no entry.
const TabelaCodigos tabRegPrev{{1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabTpAdmissao{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
const TabelaCodigos tabIndAdmissao{{1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabRegJor{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}};
const TabelaCodigos tabInclContr{{1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabIndProvim{{1, "1"}, {2, "2"}};
const TabelaCodigos tabTpProv{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}};
const TabelaCodigos tabPlanRP{{1, "1"}, {2, "2"}};
const TabelaCodigos tabTpContr{{1, "1"}, {2, "2"}};
// pHorario repeats these four keys in its own test, so a code added here must be added there too.
const TabelaCodigos tabTpJornada{{1, "1"}, {2, "2"}, {3, "3"}, {9, "9"}};
// PARCI_FUN3 -> part time; any other value is "0" (not part time).
const TabelaCodigos tabTmpParc{{1, "1"}, {2, "2"}, {3, "3"}};
const TabelaCodigos tabDia{{1, "1"}, {2, "2"}, {3, "3"}, {4, "4"}, {5, "5"}, {6, "6"}, {7, "7"}, {8, "8"}};
// Decides whether the admission carries the temporary work block.
const int nCategoriaTemporario = 106;
// Exempts workers aged 14 or 15 from the court permit in pContrato.
const int nCategoriaEstagiario = 901;

// The employee's row key as the user knows it, and its name.
QString nomeFuncionario(const rExportacao& r, const TTabFpFunc* f)
{
    // Row 12 of branch 3 gives "funcionário 12 da empresa 3", followed by the name in parentheses
    // when there is one. The key comes from the row, so the text also works for a worker no longer
    // registered.
    QString texto = QStringLiteral("funcionário %1 da empresa %2").arg(r.Codig).arg(r.Filia);
    // fLerLinha passes a null record when the worker was not found.
    if (f && fPreenchido(f->NOMEF_FUNC))
        texto += QStringLiteral(" (%1)").arg(f->NOMEF_FUNC.value());
    return texto;
}

// The competence of a date as the integer yyyymm.
int competencia(TDateTime d)
{
    // 15 March 2024 gives 2024 * 100 + 3 = 202403. Such integers sort in calendar order, so two
    // months can be compared with a plain "<".
    const QDate data = d.date();
    return data.year() * 100 + data.month();
}

// Sets the field from the table, or lists it (group "." enumeration, and the stored value).
template <class E>
void definir(E& campo, const TabelaCodigos& tabela, int armazenado, const char* nome, const TCampoSemValor& semValor)
{
    // A value outside the table leaves the field as it was; only the report tells that it is
    // missing. A stored 7 in tabRegTrab is reported as "Vinculo.tpTpRegTrab (valor 7)".
    if (const auto v = fValor<E>(tabela, armazenado))
        campo = *v;
    else
        semValor(QStringLiteral("%1 (valor %2)").arg(QLatin1String(nome)).arg(armazenado));
}

// The inscription of a document number (a CPF or a CNPJ), or its listing.
void definirInscricao(TInscricao& inscricao, const QString& numero, const char* nome, const TCampoSemValor& semValor)
{
    // The type is derived from the number itself, since the payroll fields passed here have no
    // type beside them.
    if (const auto tipo = TMapeamentoTrabalhador::fTipoInscricao(numero))
        inscricao.TpInsc = *tipo;
    else
        semValor(QStringLiteral("%1 (inscrição \"%2\" não é CPF nem CNPJ)").arg(QLatin1String(nome), numero));
    // The digits are written even when the type could not be told, so the event then holds a
    // number without a matching type.
    inscricao.NrInsc = fSomenteNumeros(numero);
}

// What the admission and the contract change read of one row.
struct DadosVinculo {
    // These are references to the row's records, so a DadosVinculo must not outlive the filling of
    // its row. Only semValor is held by value.
    const rExportacao& linha;
    const TTabFpFunc& funcionario;
    const TTabFpFun2& fun2;
    const TTabFpFun3& fun3;
    const TTabGrEmpr& filial;
    T2200DAO& dao;
    TCampoSemValor semValor;
};

// The contract rules shared by the admission and the contract change.
class TRegrasContrato {
public:
    // Keeps a reference to d, not a copy: the caller's DadosVinculo must live as long as this
    // object.
    explicit TRegrasContrato(const DadosVinculo& d) : D(d) {}

    void pRegimeTrabalho(TVinculo& v) const
    {
        // Runs for either regime and before the regime blocks are chosen, so a regime that gets no
        // block has already been reported here.
        definir(v.TpRegTrab, tabRegTrab, D.fun3.REGIM_FUN3, "Vinculo.tpTpRegTrab", D.semValor);
        definir(v.TpRegPrev, tabRegPrev, D.fun3.PREVI_FUN3, "Vinculo.tpTpRegPrev", D.semValor);
    }

    void pCeletistaComum(TInfoCeletista& c) const
    {
        // Holds what the admission and the contract change have in common for regime 1; admission
        // date, admission type and FGTS are added by the admission alone.
        definir(c.TpRegJor, tabRegJor, D.fun3.JORNA_FUN3, "InfoCeletista.tpTpRegJor", D.semValor);
        definir(c.NatAtividade, tabNatAtividade, D.fun3.URBAN_FUN3, "InfoCeletista.tpNatAtividade", D.semValor);
        c.dtBase = D.fun3.DTBAS_FUN3;
        c.cnpjSindCategProf = D.dao.ObterSindicato(D.funcionario.SINDI_FUNC);
    }

    void pAprendiz(TInfoCeletista& c) const
    {
        // An empty field means there is no apprentice block. Without this test the blank number
        // would go through the CPF or CNPJ check for workers who are not apprentices.
        if (fPreenchido(D.fun3.IAPRE_FUN3))
            definirInscricao(c.aprend, D.fun3.IAPRE_FUN3, "Aprend.tpTpInsc", D.semValor);
    }

    void pPlanoRegimeProprio(TInfoEstatutario& e) const
    {
        // The only statutory field both events send; the admission adds the provision codes and
        // the three dates itself.
        definir(e.tpPlanRP, tabPlanRP, D.fun3.SEGRE_FUN3, "InfoEstatutario.tpPlanRP", D.semValor);
    }

    // Category, post, pay, term, work place, working hours, union and court permit.
    void pContrato(TInfoContrato& c, int nTamanhoDescricaoLocal) const
    {
        // nTamanhoDescricaoLocal limits the work place description: 0 sends it whole, as the
        // admission does, and the contract change passes 80.
        const TTabFpFunc& f = D.funcionario;
        c.CodCateg = D.fun3.CATEG_FUN3;
        c.CodCargo = fFormatarNumero(f.CARGO_FUNC, 4);
        if (D.fun3.PROVI_FUN3 == 2)
            c.CodFuncao = c.CodCargo;

        // Unlike the fields set through definir, a pay unit outside the table is not reported: it
        // becomes sfNaoaplicavel.
        if (const auto u = fValor<tpUndSalFixo>(tabUndSalFixo, fInteiroOuZero(f.PRAIS_FUNC)))
            c.Remuneracao.UndSalFixo = *u;
        else
            c.Remuneracao.UndSalFixo = sfNaoaplicavel;
        // Depends on the unit chosen just above, so the order matters. Without a fixed pay unit
        // the stored salary is withheld and a default amount goes out.
        c.Remuneracao.VrSalFx = c.Remuneracao.UndSalFixo == sfNaoaplicavel ? Currency() : f.SALAR_FUNC;
        c.Remuneracao.DscSalVar.clear();

        definir(c.Duracao.TpContr, tabTpContr, D.fun3.CONTR_FUN3, "Duracao.tpTpContr", D.semValor);
        // The end date belongs to contract type 2 alone; a date left in the record of another type
        // is not sent. The admission tests the same code before filling clauAssec.
        if (D.fun3.CONTR_FUN3 == 2)
            c.Duracao.dtTerm = D.fun2.DTFCO_FUN2;

        pLocalTrabalho(c.LocalTrabalho.LocalTrabGeral, nTamanhoDescricaoLocal);
        pHorario(c.HorContratual);

        // Values 1 and 3 add one union to the list; with another value the list stays empty.
        if (f.CONSI_FUNC.value() == QLatin1String("1") || f.CONSI_FUNC.value() == QLatin1String("3"))
            c.FiliacaoSindical.Add().CnpjSindTrab = D.dao.ObterCnpjSindicato(f.SINDI_FUNC);

        const int idade = TMapeamentoTrabalhador::fIdade(f.DTNAS_FUNC);
        // Under 14 the permit is sent whatever the category; at 14 or 15 it is sent unless the
        // category is 901; from 16 on it is not sent. So a 15-year-old of category 101 gets it and
        // one of category 901 does not.
        if (idade < 14 || ((idade == 14 || idade == 15) && D.fun3.CATEG_FUN3 != nCategoriaEstagiario))
            c.AlvaraJudicial.NrProcJud = D.fun3.ALVAR_FUN3;
    }

private:
    // The work place flagged as an establishment, else the branch.
    void pLocalTrabalho(TLocalTrabGeral& l, int nTamanhoDescricao) const
    {
        // A null result means that no work place applies, and the branch data is used instead.
        const std::unique_ptr<TTabFpLoca> local = D.dao.ObterLocalDeTrabalho(D.linha.Filia, D.funcionario.LOCAL_FUNC);
        QString descricao;
        if (local) {
            // The CNPJ wins when the work place has both numbers; the CNO is read only when the
            // CNPJ is blank.
            if (fPreenchido(local->NOCGC_LOCA)) {
                l.TpInsc = tiCNPJ;
                l.NrInsc = fSomenteNumeros(local->NOCGC_LOCA);
            } else if (fPreenchido(local->NOCNO_LOCA)) {
                l.TpInsc = tiCNO;
                l.NrInsc = fSomenteNumeros(local->NOCNO_LOCA);
            } else {
                // The branch is not used as a substitute here: the missing inscription is
                // reported, while the description below is still filled.
                D.semValor(QStringLiteral("LocalTrabGeral.tpTpInsc (local de trabalho %1 sem CNPJ nem CNO)")
                               .arg(D.funcionario.LOCAL_FUNC));
            }
            descricao = local->DESCR_LOCA.value();
        } else {
            // The branch goes out under its CNPJ, or under its CPF when it has none. Nothing is
            // reported if both are blank.
            const bool cnpj = fPreenchido(D.filial.NOCGC_EMPR);
            l.TpInsc = cnpj ? tiCNPJ : tiCPF;
            l.NrInsc = fSomenteNumeros(cnpj ? D.filial.NOCGC_EMPR.value() : D.filial.NOCPF_EMPR.value());
            descricao = D.filial.RAZAO_EMPR.value();
        }
        // With a limit of 80, a description of 100 characters keeps its first 80 and a shorter one
        // is unchanged.
        l.DescComp = nTamanhoDescricao > 0 ? descricao.left(nTamanhoDescricao) : descricao;
    }

    void pHorario(THorContratual& h) const
    {
        const TTabFpFun3& f3 = D.fun3;
        // The weekly hours are rounded before the test, so 0.4 counts as no hours and 0.5 as one.
        // The type of working hours must also be one that tabTpJornada accepts.
        const bool horasSemana = std::lround(f3.HRSEM_FUN3.toDouble()) > 0 && fContem({1, 2, 3, 9}, f3.JORNS_FUN3);
        // JORNA_FUN3 equal to 1 gets the block even without usable weekly hours; the other values
        // get it only when horasSemana holds, and otherwise the block stays empty.
        if (f3.JORNA_FUN3 != 1 && !horasSemana)
            return;
        h.QtdHrsSem = f3.HRSEM_FUN3;
        // Can report a code only when JORNA_FUN3 is 1, because for the others the test above has
        // already required a listed one.
        definir(h.TpJornada, tabTpJornada, f3.JORNS_FUN3, "HorContratual.tpTpJornada", D.semValor);
        if (f3.JORNS_FUN3 == 9)
            h.DscTpJorn = TMapeamentoTrabalhador::fDescricaoJornada(D.funcionario.HORAR_FUNC);
        if (const auto p = fValor<tpTmpParc>(tabTmpParc, f3.PARCI_FUN3))
            h.tmpParc = *p;
        else
            h.tmpParc = tpNaoeTempoParcial;
        // Type 9 is described by the text set above in place of a list of days, so it leaves
        // before the days are read.
        if (f3.JORNS_FUN3 == 9)
            return;
        for (const auto& j : D.dao.ObterListaJornadas(D.funcionario.HORAR_FUNC)) {
            // The item is added before its day is checked: a day outside 1 to 8 is reported, but
            // its entry stays in the list with the hours code.
            THorarioCollectionItem& item = h.horario.Add();
            definir(item.Dia, tabDia, j->NODIA_HORJ, "HorarioCollectionItem.tpTpDia", D.semValor);
            item.CodHorContrat = fFormatarNumero(j->JORNA_HORJ, 4);
        }
    }

    const DadosVinculo& D;
};

// The leave or vacation running on the obligation date (cadIni "S"), or on
// the transfer date of a bond that came with its worker (cadIni "N").
void pAfastamentoInicial(TAfastamento& a, const DadosVinculo& d, bool bCadastroInicial, TDateTime dObrigatoriedade)
{
    // For an initial registration the leave is judged against the obligation date and the mapping
    // does all the work; the transfer rule below must not run as well.
    if (bCadastroInicial) {
        TMapeamentoTrabalhador::pAfastamentoNaObrigatoriedade(a, d.funcionario, dObrigatoriedade, d.semValor);
        return;
    }
    const TTabFpFunc& f = d.funcionario;
    const TDateTime inicio = f.DTAFA_FUNC;
    const TDateTime retorno = f.RTAFA_FUNC;
    const TDateTime transferencia = d.fun3.INICS_FUN3;
    // The leave must start on or after admission, before the transfer, and still be open on that
    // day. With a transfer on 10 March, a leave from 1 March counts if the return is blank or
    // falls on 10 March or later; a return on 9 March, or a start on 10 March, leaves the block
    // empty.
    if (inicio >= f.DTADM_FUNC && fContem({2, 3, 4}, d.fun3.TPADM_FUN3) && inicio < transferencia &&
        (retorno.isEmpty() || retorno >= transferencia)) {
        a.DtIniAfast = inicio;
        definir(a.codMotAfast, tabMotivoAfastamento, f.TPAFA_FUNC, "Afastamento.tpMotivosAfastamento", d.semValor);
    }
}

}  // namespace

TConstrutorTrabalhador::TLinhaTrabalhador TConstrutorTrabalhador::fLerLinha(TFolhaLote<T2200Conjunto>& trabalhadores,
                                                                          const rExportacao& r, bool bChaveMatricula,
                                                                          const QString& cEvento)
{
    // The event number and the key are copied into the reporting function, which is returned
    // inside linha and called after this method has ended.
    const int nEvento = FEvento;
    TLinhaTrabalhador linha;
    // Points at the record reached through the lot, so trabalhadores must outlive the returned
    // line.
    linha.funcionario = &trabalhadores.De(r).Funcionario(r.Codig);
    // The registration number goes with each report of the admission and of the contract change;
    // the registration change passes false and reports with an empty key.
    const QString chave = bChaveMatricula ? fComplemento3(*linha.funcionario).MATRI_FUN3.value() : QString();
    linha.semValor = [this, nEvento, chave](const QString& campo) { pCampoSemValor(nEvento, campo, chave); };
    // A missing worker comes back as a record with code 0, not as a null pointer. This method only
    // reports it: each caller must test the code again and stop before reading the record.
    if (linha.funcionario->CODIG_FUNC == 0)
        linha.semValor(QStringLiteral("O %1 não existe mais no cadastro: %2 não pode ser enviada")
                           .arg(nomeFuncionario(r, nullptr), cEvento));
    return linha;
}

// ---- S-2200 -------------------------------------------------------------------------------

bool TExportacaoTab2200::fAddDadosTab2200(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    // Declared before the lot, so it is destroyed after it and stays available while the rows are
    // filled.
    const T2200DAO leitor;
    TFolhaLote<T2200Conjunto> trabalhadores = construtores::fTrabalhadoresDoLote(leitor, rDados);
    return fPreencherLote(QzeSocial1.NaoPeriodicos().S2200, rDados, 2200, [&](auto& item, const rExportacao& r) {
        TEvtAdmissao& e = item.EvtAdmissao();
        // Comes before the worker is looked up, so even the event of a missing worker says which
        // employer and which row it belongs to.
        construtores::fIdentificar(FEmpregadores, e.IdeEmpregador, e.IdeEvento, r);
        pRetificacao(e.IdeEvento, r);
        T2200DAO dao;
        const TLinhaTrabalhador linha = fLerLinha(trabalhadores, r, true, QStringLiteral("a admissão"));
        const TTabFpFunc* f = linha.funcionario;
        const TCampoSemValor& semValor = linha.semValor;
        if (f->CODIG_FUNC == 0)
            return;
        const TTabGrEmpr& filial = FEmpregadores.Obter(r.Filia);
        // Built only after the check above, because the complements are taken from a record that
        // must exist.
        const DadosVinculo d{r, *f, fComplemento2(*f), fComplemento3(*f), filial, dao, semValor};
        const TTabFpFun3& f3 = d.fun3;

        TMapeamentoTrabalhador::pPreencher(e.Trabalhador, *f, trabalhadores.De(r).Dependentes(r.Codig), r.Compe,
                                           semValor);

        const int nCompeObrigatoriedade = fCompetenciaeSocial(f->EMPRE_FUNC, 2);
        const TDateTime dObrigatoriedade = fDataObrigatoriedadeeSocial(f->EMPRE_FUNC, 2);
        const TRegrasContrato regras(d);
        TVinculo& v = e.Vinculo;
        v.Matricula = f3.MATRI_FUN3.value();
        regras.pRegimeTrabalho(v);
        v.NrRecInfPrelim = dao.ObterReciboS2190(r.Empre, r.Filia, r.Codig);
        // The comparison is by month, not by day. With an obligation of 201804, an admission on 31
        // March 2018 is an initial registration and one on 1 April is not. The result also selects
        // the leave rule further down.
        const bool cadastroInicial = competencia(f->DTADM_FUNC) < nCompeObrigatoriedade;
        v.cadIni = cadastroInicial ? tpSim : tpNao;

        // Exactly one regime block is filled. For a value other than 1 or 2 both stay empty, and
        // pRegimeTrabalho has already reported the code.
        if (f3.REGIM_FUN3 == 1) {
            TInfoCeletista& c = v.InfoRegimeTrab.InfoCeletista;
            c.DtAdm = f->DTADM_FUNC;
            definir(c.TpAdmissao, tabTpAdmissao, f3.TPADM_FUN3, "InfoCeletista.tpTpAdmissao", semValor);
            definir(c.IndAdmissao, tabIndAdmissao, f3.INADM_FUN3, "InfoCeletista.tpTpIndAdmissao", semValor);
            regras.pCeletistaComum(c);
            // The option is derived from the option date: no date means the worker has not opted.
            c.FGTS.OpcFGTS = f->DTFGT_FUNC.isEmpty() ? ofNaoOptante : ofOptante;
            c.FGTS.DtOpcFGTS = f->DTFGT_FUNC;
            if (f3.CATEG_FUN3 == nCategoriaTemporario) {
                TTrabTemporario& t = c.TrabTemporario;
                t.hipLeg = f3.TEMPO_FUN3;
                t.justContr = f3.FTEMP_FUN3.value();
                definir(t.tpinclContr, tabInclContr, f3.ITEMP_FUN3, "TrabTemporario.tpInclContr", semValor);
                definirInscricao(t.IdeTomadorServ, f3.CTEMP_FUN3, "IdeTomadorServ.tpTpInsc", semValor);
                definirInscricao(t.IdeTomadorServ.ideEstabVinc, f3.PTEMP_FUN3, "IdeEstabVinc.tpTpInsc", semValor);
                // A replaced worker missing from the payroll (an empty record comes
                // back) is listed, not sent with a blank CPF.
                const std::unique_ptr<TTabFpFunc> substituido = dao.ObterFuncionario(f3.SUBST_FUN3, r.Filia);
                // Both a null result and an empty record count as not found.
                if (substituido && substituido->CODIG_FUNC != 0)
                    t.IdeTrabSubstituido.Add().CpfTrabSubst = substituido->NOCPF_FUNC.value();
                else
                    semValor(QStringLiteral("IdeTrabSubstituido.cpfTrabSubst (trabalhador substituído %1 não encontrado)")
                                 .arg(f3.SUBST_FUN3));
            }
            // Stands outside the category test, so it applies to regime 1 as a whole, not only to
            // temporary workers.
            regras.pAprendiz(c);
        } else if (f3.REGIM_FUN3 == 2) {
            TInfoEstatutario& s = v.InfoRegimeTrab.InfoEstatutario;
            definir(s.IndProvim, tabIndProvim, f3.ESTAT_FUN3, "InfoEstatutario.tpIndProvim", semValor);
            definir(s.TpProv, tabTpProv, f3.PROVI_FUN3, "InfoEstatutario.tpTpProv", semValor);
            s.DtNomeacao = f3.NOMEA_FUN3;
            s.DtPosse = f3.POSSE_FUN3;
            s.DtExercicio = f3.EXERC_FUN3;
            regras.pPlanoRegimeProprio(s);
        }

        regras.pContrato(v.InfoContrato, 0);
        // Only "S" counts as yes; a blank or another letter is sent as no.
        if (f3.CONTR_FUN3 == 2)
            v.InfoContrato.Duracao.clauAssec = f3.ASSEC_FUN3.value() == QLatin1String("S") ? tpSim : tpNao;

        // The same three admission types open the transfer rule in pAfastamentoInicial, which also
        // takes INICS_FUN3 as the transfer date. The two lists must stay alike.
        if (fContem({2, 3, 4}, f3.TPADM_FUN3)) {
            v.SucessaoVinc.cnpjEmpregAnt = f3.CNPJS_FUN3.value();
            v.SucessaoVinc.MatricAnt = f3.MATRS_FUN3.value();
            v.SucessaoVinc.dtTransf = f3.INICS_FUN3;
            v.SucessaoVinc.Observacao.clear();
        }
        // Needs cadastroInicial, so it must follow the comparison of the months above.
        pAfastamentoInicial(v.Afastamento, d, cadastroInicial, dObrigatoriedade);
        // A bond already ended before the obligation: CPRES_FUNC holds the cause
        // of the termination, so its competence is the one of the termination date.
        if (fPreenchido(f->CPRES_FUNC) && !f->DTRES_FUNC.isEmpty() &&
            competencia(f->DTRES_FUNC) < nCompeObrigatoriedade)
            v.Desligamento.DtDeslig = f->DTRES_FUNC;
    });
}

// ---- S-2205 -------------------------------------------------------------------------------

bool TExportacaoTab2205::fAddDadosTab2205(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    const T2200DAO leitor;
    TFolhaLote<T2200Conjunto> trabalhadores = construtores::fTrabalhadoresDoLote(leitor, rDados);
    return fPreencherLote(QzeSocial1.NaoPeriodicos().S2205, rDados, 2205, [&](auto& item, const rExportacao& r) {
        TEvtAltCadastral& e = item.EvtAltCadastral();
        // The registration change names the branch of the row as its employer.
        construtores::fIdentificar(FEmpregadores, e.IdeEmpregador, e.IdeEvento, r, r.Filia);
        pRetificacao(e.IdeEvento, r);
        // False because this event does not use the registration number: its reports carry an
        // empty key and the worker is identified by CPF.
        const TLinhaTrabalhador linha = fLerLinha(trabalhadores, r, false, QStringLiteral("a alteração cadastral"));
        const TTabFpFunc* f = linha.funcionario;
        const TCampoSemValor& semValor = linha.semValor;
        if (f->CODIG_FUNC == 0)
            return;
        e.IdeTrabalhador.cpfTrab = f->NOCPF_FUNC.value();
        // The date comes from the recorded change, not from the worker's record, so it may be gone
        // by the time the row is exported.
        e.dtAlteracao = T2205DAO().ObterDataAlteracao(r);
        // Both forms of a missing date are tested. Stopping here leaves the event with its
        // identification and CPF but without personal data.
        if (e.dtAlteracao.isNullMarker() || e.dtAlteracao.isEmpty()) {
            semValor(QStringLiteral("A alteração cadastral do %1 (competência %2) não está mais registrada: "
                                    "não há data de alteração a enviar")
                         .arg(nomeFuncionario(r, f), r.Compe.trimmed()));
            return;
        }
        // Must run before CpfTrab is cleared below, since this call fills e.Trabalhador.
        TMapeamentoTrabalhador::pPreencher(e.Trabalhador, *f, trabalhadores.De(r).Dependentes(r.Codig), r.Compe,
                                           semValor);
        // The event carries the CPF in the worker's identification and no first-job flag.
        e.Trabalhador.CpfTrab.clear();
    });
}

// ---- S-2206 -------------------------------------------------------------------------------

bool TExportacaoTab2206::fAddDadosTab2206(TQzeSocial& QzeSocial1, const TArrExportacao& rDados)
{
    const T2200DAO leitor;
    TFolhaLote<T2200Conjunto> trabalhadores = construtores::fTrabalhadoresDoLote(leitor, rDados);
    return fPreencherLote(QzeSocial1.NaoPeriodicos().S2206, rDados, 2206, [&](auto& item, const rExportacao& r) {
        TEvtAltContratual& e = item.EvtAltContratual();
        // Read before the worker is looked up, but used only once the worker is known to exist.
        const rDadosAlteracao alteracao = T2206DAO().ObterDadosAlteracao(r);
        construtores::fIdentificar(FEmpregadores, e.IdeEmpregador, e.IdeEvento, r);
        pRetificacao(e.IdeEvento, r);
        T2200DAO dao;
        const TLinhaTrabalhador linha = fLerLinha(trabalhadores, r, true, QStringLiteral("a alteração contratual"));
        const TTabFpFunc* f = linha.funcionario;
        const TCampoSemValor& semValor = linha.semValor;
        if (f->CODIG_FUNC == 0)
            return;
        // Without a date there is no change to send, so the row is reported and no contract data
        // is filled.
        if (alteracao.DtAlt.isEmpty() || alteracao.DtAlt.isNullMarker()) {
            semValor(QStringLiteral("A alteração contratual do %1 (competência %2) não está mais registrada: "
                                    "não há data de alteração a enviar")
                         .arg(nomeFuncionario(r, f), r.Compe.trimmed()));
            return;
        }
        const TTabGrEmpr& filial = FEmpregadores.Obter(r.Filia);
        const DadosVinculo d{r, *f, fComplemento2(*f), fComplemento3(*f), filial, dao, semValor};
        const TTabFpFun3& f3 = d.fun3;

        e.IdeVinculo.cpfTrab = f->NOCPF_FUNC.value();
        e.IdeVinculo.nisTrab = f->NOPIS_FUNC.value();
        e.IdeVinculo.matricula = f3.MATRI_FUN3.value();

        TAltContratual& a = e.AltContratual;
        a.dtALteracao = alteracao.DtAlt;
        // The effective date is optional: a value of zero or less leaves dtEf untouched and is not
        // reported.
        if (alteracao.DtEfr.value() > 0)
            a.dtEf = alteracao.DtEfr;
        if (fPreenchido(alteracao.DscAl))
            a.dscAlt = alteracao.DscAl;

        const TRegrasContrato regras(d);
        // The same rules as in the admission, written into the change's own blocks. They send the
        // contract as the payroll holds it now, not just the fields that changed.
        regras.pRegimeTrabalho(a.Vinculo);
        if (f3.REGIM_FUN3 == 1) {
            TInfoCeletista& c = a.infoRegimeTrab.InfoCeletista;
            regras.pCeletistaComum(c);
            regras.pAprendiz(c);
        } else if (f3.REGIM_FUN3 == 2) {
            regras.pPlanoRegimeProprio(a.infoRegimeTrab.InfoEstatutario);
        }
        // This event limits the work place description to 80 characters, which the admission does
        // not.
        regras.pContrato(a.infoContrato, 80);
    });
}
