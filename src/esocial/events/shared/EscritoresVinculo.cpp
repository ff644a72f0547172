// Writers of the employment bond and its contract (members of TeSocialEvento).
// Fields in layout order: type, tag, minimum and maximum size, occurrence
// (1 required, 0 optional), value.
#include "esocial/events/base/eSocialEvento.h"

using dfe::tcDat;
using dfe::tcDe2;
using dfe::tcInt;
using dfe::tcStr;

namespace esocial {

// Tipo sets how much of the bond is written. Tipo 3 reduces it to tpRegPrev alone; any other value
// writes registration, regime, contract, succession and transfer; 1 and 2 also add leave and
// dismissal, and only 2 can carry nrRecInfPrelim.
void TeSocialEvento::GerarVinculo(const TVinculo& pVinculo, int Tipo)
{
    Grupo(QStringLiteral("vinculo"));
    // The same test appears twice because tpRegPrev, common to every Tipo, lies between the fields
    // it controls. Merging the two blocks would change the order of the fields.
    if (Tipo != 3) {
        Campo(tcStr, QStringLiteral("matricula"), 1, 30, 1, pVinculo.Matricula);
        Campo(tcStr, QStringLiteral("tpRegTrab"), 1, 1, 1, TpRegTrabToStr(pVinculo.TpRegTrab));
    }
    Campo(tcStr, QStringLiteral("tpRegPrev"), 1, 1, 1, TpRegPrevToStr(pVinculo.TpRegPrev));
    if (Tipo != 3) {
        // Both conditions must hold, so a receipt number filled for another Tipo is silently left
        // out.
        if (Tipo == 2 && !pVinculo.NrRecInfPrelim.isEmpty())
            Campo(tcStr, QStringLiteral("nrRecInfPrelim"), 0, 40, 0, pVinculo.NrRecInfPrelim);
        Campo(tcStr, QStringLiteral("cadIni"), 1, 1, 1, SimNaoToStr(pVinculo.cadIni));
        GerarInfoRegimeTrab(pVinculo.InfoRegimeTrab);
        // The regime is passed along as well because the contract writer needs its working time
        // regime to decide on the contractual hours.
        GerarInfoContrato(pVinculo.InfoContrato, Tipo, pVinculo.InfoRegimeTrab);
        GerarSucessaoVinc(pVinculo.SucessaoVinc);
        GerarTransfDom(pVinculo.transfDom);
        // Leave and dismissal also test their own dates, so Tipo 1 or 2 permits these groups but
        // does not force them.
        if (Tipo == 1 || Tipo == 2) {
            GerarAfastamento(pVinculo.Afastamento);
            GerarDesligamento(pVinculo.Desligamento);
        }
    }
    Grupo(QStringLiteral("/vinculo"));
}

// ---- regime ----

void TeSocialEvento::GerarInfoRegimeTrab(const TInfoRegimeTrab& pInfoRegimeTrab)
{
    // The two regimes are not treated as alternatives: each writer tests its own key field.
    // Filling both writes both groups, and filling neither leaves infoRegimeTrab without content,
    // so choosing one is up to whoever fills the data.
    Grupo(QStringLiteral("infoRegimeTrab"));
    GerarInfoCeletista(pInfoRegimeTrab.InfoCeletista);
    GerarInfoEstatutario(pInfoRegimeTrab.InfoEstatutario);
    Grupo(QStringLiteral("/infoRegimeTrab"));
}

void TeSocialEvento::GerarInfoCeletista(const TInfoCeletista& pInfoCeletista)
{
    const TInfoCeletista& c = pInfoCeletista;
    // The union's CNPJ decides whether the CLT group exists. With it empty, the admission date and
    // the nested FGTS, temporary work and apprentice data are all dropped, even if filled.
    if (c.cnpjSindCategProf.isEmpty())
        return;
    Grupo(QStringLiteral("infoCeletista"));
    Campo(tcDat, QStringLiteral("dtAdm"), 10, 10, 1, c.DtAdm);
    Campo(tcStr, QStringLiteral("tpAdmissao"), 1, 1, 1, TpAdmissaoToStr(c.TpAdmissao));
    Campo(tcStr, QStringLiteral("indAdmissao"), 1, 1, 1, TpIndAdmissaoToStr(c.IndAdmissao));
    Campo(tcStr, QStringLiteral("tpRegJor"), 1, 1, 1, TpRegJorToStr(c.TpRegJor));
    Campo(tcStr, QStringLiteral("natAtividade"), 1, 1, 1, NatAtividadeToStr(c.NatAtividade));
    // Only a month from 1 to 12 is passed; an unset 0 is skipped instead of going out as "0". The
    // text has no leading zero: 5 becomes "5" and 12 becomes "12".
    if (c.dtBase >= 1 && c.dtBase <= 12)
        Campo(tcStr, QStringLiteral("dtBase"), 0, 2, 0, QString::number(c.dtBase));
    Campo(tcStr, QStringLiteral("cnpjSindCategProf"), 14, 14, 1, c.cnpjSindCategProf);
    // FGTS is written whenever the CLT group is, while the two calls after it return at once when
    // their own data is absent.
    GerarFGTS(c.FGTS);
    GerarTrabTemporario(c.TrabTemporario);
    GerarAprend(c.aprend);
    Grupo(QStringLiteral("/infoCeletista"));
}

void TeSocialEvento::GerarFGTS(const TFGTS& pFGTS)
{
    Grupo(QStringLiteral("FGTS"));
    // The converted code is kept because it is both the value written and the value tested. The
    // option date is passed only for code "1"; for any other code a filled date is ignored.
    const QString opcao = OpcFGTSToStr(pFGTS.OpcFGTS);
    Campo(tcStr, QStringLiteral("opcFGTS"), 1, 1, 1, opcao);
    if (opcao == QStringLiteral("1"))
        Campo(tcDat, QStringLiteral("dtOpcFGTS"), 10, 10, 0, pFGTS.DtOpcFGTS);
    Grupo(QStringLiteral("/FGTS"));
}

void TeSocialEvento::GerarTrabTemporario(const TTrabTemporario& pTrabTemporario)
{
    const TTrabTemporario& t = pTrabTemporario;
    // Zero or a negative value means there is no temporary contract, and then neither the hiring
    // company nor the replaced workers are written.
    if (t.hipLeg <= 0)
        return;
    Grupo(QStringLiteral("trabTemporario"));
    Campo(tcInt, QStringLiteral("hipLeg"), 1, 1, 1, t.hipLeg);
    Campo(tcStr, QStringLiteral("justContr"), 1, 999, 1, t.justContr);
    Campo(tcInt, QStringLiteral("tpInclContr"), 1, 1, 1, InclContrToStr(t.tpinclContr));
    GerarIdeTomadorServ(t.IdeTomadorServ);
    GerarIdeTrabSubstituido(t.IdeTrabSubstituido);
    Grupo(QStringLiteral("/trabTemporario"));
}

void TeSocialEvento::GerarIdeTomadorServ(const TIdeTomadorServ& pIdeTomadorServ)
{
    // There is no test here because hipLeg has already decided in GerarTrabTemporario: once
    // temporary work is reported, the hiring company is required.
    Grupo(QStringLiteral("ideTomadorServ"));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(pIdeTomadorServ.TpInsc));
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, pIdeTomadorServ.NrInsc);
    GerarIdeEstabVinc(pIdeTomadorServ.ideEstabVinc);
    Grupo(QStringLiteral("/ideTomadorServ"));
}

void TeSocialEvento::GerarIdeEstabVinc(const TIdeEstabVinc& pIdeEstabVinc)
{
    // The establishment is an optional part of the hiring company. Its registration number
    // decides, since a type without a number would identify nothing.
    if (pIdeEstabVinc.NrInsc.isEmpty())
        return;
    Grupo(QStringLiteral("ideEstabVinc"));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(pIdeEstabVinc.TpInsc));
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, pIdeEstabVinc.NrInsc);
    Grupo(QStringLiteral("/ideEstabVinc"));
}

void TeSocialEvento::GerarAprend(const TAprend& pAprend)
{
    // An apprentice contract is recognised by the registration number alone; TpInsc by itself does
    // not open the group.
    if (pAprend.NrInsc.isEmpty())
        return;
    Grupo(QStringLiteral("aprend"));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(pAprend.TpInsc));
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, pAprend.NrInsc);
    Grupo(QStringLiteral("/aprend"));
}

void TeSocialEvento::GerarIdeTrabSubstituido(const TIdeTrabSubstituidoCollection& pIdeTrabSubstituido)
{
    // Each replaced worker is reduced to a CPF. The list follows ideTomadorServ directly inside
    // trabTemporario, with no wrapping group of its own.
    GerarLista(pIdeTrabSubstituido, QStringLiteral("ideTrabSubstituido"), 9,
               QStringLiteral("Lista de Trabalhadores Substituido"),
               [this](const TIdeTrabSubstituidoCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("cpfTrabSubst"), 11, 11, 1, item.CpfTrabSubst);
               });
}

void TeSocialEvento::GerarInfoEstatutario(const TInfoEstatutario& pInfoEstatutario)
{
    const TInfoEstatutario& e = pInfoEstatutario;
    // The appointment date is the key of the statutory regime, as the union's CNPJ is for the CLT
    // one. Without it, possession and exercise dates are not written, nor is the court decision.
    if (!DataDefinida(e.DtNomeacao))
        return;
    Grupo(QStringLiteral("infoEstatutario"));
    Campo(tcStr, QStringLiteral("indProvim"), 1, 1, 1, IndProvimToStr(e.IndProvim));
    Campo(tcStr, QStringLiteral("tpProv"), 1, 2, 1, TpProvToStr(e.TpProv));
    Campo(tcDat, QStringLiteral("dtNomeacao"), 10, 10, 1, e.DtNomeacao);
    Campo(tcDat, QStringLiteral("dtPosse"), 10, 10, 1, e.DtPosse);
    Campo(tcDat, QStringLiteral("dtExercicio"), 10, 10, 1, e.DtExercicio);
    Campo(tcInt, QStringLiteral("tpPlanRP"), 0, 1, 0, PlanRPToStr(e.tpPlanRP));
    // Must stay before the closing tag, because infoDecJud is nested in infoEstatutario and
    // appears only when it has a case number.
    GerarInfoDecJud(e.infoDecJud);
    Grupo(QStringLiteral("/infoEstatutario"));
}

void TeSocialEvento::GerarInfoDecJud(const TInfoDecJud& pInfoDecJud)
{
    // An empty case number means the appointment does not rest on a reported court decision, so no
    // group is opened.
    if (pInfoDecJud.nrProcJud.isEmpty())
        return;
    Grupo(QStringLiteral("infoDecJud"));
    Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 1, pInfoDecJud.nrProcJud);
    Grupo(QStringLiteral("/infoDecJud"));
}

// ---- contract ----

void TeSocialEvento::GerarInfoContrato(const TInfoContrato& pInfoContrato, int Tipo,
                                       const TInfoRegimeTrab& pInfoRegimeTrab)
{
    const TInfoContrato& c = pInfoContrato;
    // The contract group is opened unconditionally, and pay, duration and workplace always follow.
    // Hours, union membership, judicial permit and remarks depend on the data.
    Grupo(QStringLiteral("infoContrato"));
    Campo(tcStr, QStringLiteral("codCargo"), 0, 30, 0, c.CodCargo);
    Campo(tcStr, QStringLiteral("codFuncao"), 0, 30, 0, c.CodFuncao);
    // The category is a number turned into text without padding, so 101 goes out as "101". It is
    // the only required field written directly in this group.
    Campo(tcStr, QStringLiteral("codCateg"), 1, 3, 1, QString::number(c.CodCateg));
    Campo(tcStr, QStringLiteral("codCarreira"), 0, 30, 0, c.codCarreira);
    Campo(tcDat, QStringLiteral("dtIngrCarr"), 10, 10, 0, c.dtIngrCarr);
    GerarRemuneracao(c.Remuneracao);
    // Tipo is needed here only for the duration writer, which uses it to decide on clauAssec.
    GerarDuracao(c.Duracao, Tipo);
    GerarLocalTrabalho(c.LocalTrabalho);
    // Working hours only for a schedule of fixed hours (the first regime, also
    // when no CLT group was written).
    if (pInfoRegimeTrab.InfoCeletista.TpRegJor == rjSubmetidosHorarioTrabalho)
        GerarHorContratual(c.HorContratual);
    // The remaining parts follow the hours in layout order. Two of them are lists and go through
    // GerarLista, while the judicial permit checks its own case number.
    GerarFiliacaoSindical(c.FiliacaoSindical);
    GerarAlvaraJudicial(c.AlvaraJudicial);
    GerarObservacoes(c.observacoes);
    Grupo(QStringLiteral("/infoContrato"));
}

void TeSocialEvento::GerarRemuneracao(const TRemuneracao& pRemuneracao)
{
    Grupo(QStringLiteral("remuneracao"));
    // Converted once, so the unit written and the unit tested below cannot differ.
    const QString unidade = UndSalFixoToStr(pRemuneracao.UndSalFixo);
    Campo(tcDe2, QStringLiteral("vrSalFx"), 1, 14, 1, pRemuneracao.VrSalFx);
    Campo(tcStr, QStringLiteral("undSalFixo"), 1, 1, 1, unidade);
    // The description of variable pay goes out only with unit codes "6" and "7". For another unit,
    // such as "5", a filled DscSalVar is left out.
    if (unidade == QStringLiteral("6") || unidade == QStringLiteral("7"))
        Campo(tcStr, QStringLiteral("dscSalVar"), 0, 255, 0, pRemuneracao.DscSalVar);
    Grupo(QStringLiteral("/remuneracao"));
}

void TeSocialEvento::GerarDuracao(const TDuracao& pDuracao, int Tipo)
{
    Grupo(QStringLiteral("duracao"));
    const QString tipoContrato = TpContrToStr(pDuracao.TpContr);
    Campo(tcStr, QStringLiteral("tpContr"), 1, 1, 1, tipoContrato);
    // Only contract type "2" carries an end date, and clauAssec needs Tipo 1 or 2 on top of that.
    // Type "2" with another Tipo therefore gives dtTerm alone, and type "1" gives neither, even if
    // both are filled.
    if (tipoContrato == QStringLiteral("2")) {
        Campo(tcDat, QStringLiteral("dtTerm"), 10, 10, 0, pDuracao.dtTerm);
        if (Tipo == 1 || Tipo == 2)
            Campo(tcStr, QStringLiteral("clauAssec"), 1, 1, 0, SimNaoToStr(pDuracao.clauAssec));
    }
    Grupo(QStringLiteral("/duracao"));
}

void TeSocialEvento::GerarLocalTrabalho(const TLocalTrabalho& pLocalTrabalho)
{
    // Both kinds of workplace are tried and each checks its own key field, so the result may hold
    // one, both or neither. The code does not enforce a choice between them.
    Grupo(QStringLiteral("localTrabalho"));
    GerarLocalTrabGeral(pLocalTrabalho.LocalTrabGeral);
    GerarLocalTrabDom(pLocalTrabalho.LocalTrabDom);
    Grupo(QStringLiteral("/localTrabalho"));
}

void TeSocialEvento::GerarLocalTrabGeral(const TLocalTrabGeral& pLocalTrabGeral)
{
    // Without a registration number the workplace is skipped, including its description.
    if (pLocalTrabGeral.NrInsc.isEmpty())
        return;
    Grupo(QStringLiteral("localTrabGeral"));
    Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 1, TpInscToStr(pLocalTrabGeral.TpInsc));
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 1, pLocalTrabGeral.NrInsc);
    Campo(tcStr, QStringLiteral("descComp"), 0, 80, 0, pLocalTrabGeral.DescComp);
    Grupo(QStringLiteral("/localTrabGeral"));
}

void TeSocialEvento::GerarLocalTrabDom(const TLocalTrabDom& pLocalTrabDom)
{
    const TLocalTrabDom& d = pLocalTrabDom;
    // The street type stands for the whole address: if it is empty, the address is dropped even
    // when street, number and postal code are filled.
    if (d.TpLograd.isEmpty())
        return;
    Grupo(QStringLiteral("localTrabDom"));
    Campo(tcStr, QStringLiteral("tpLograd"), 1, 4, 1, d.TpLograd);
    Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 1, d.DscLograd);
    Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 1, d.NrLograd);
    // Complement and district accept size 0 here, whereas GerarEnderecoBrasil gives them a minimum
    // of 1.
    Campo(tcStr, QStringLiteral("complemento"), 0, 30, 0, d.Complemento);
    Campo(tcStr, QStringLiteral("bairro"), 0, 60, 0, d.Bairro);
    Campo(tcStr, QStringLiteral("cep"), 1, 8, 1, d.Cep);
    Campo(tcInt, QStringLiteral("codMunic"), 7, 7, 1, d.CodMunic);
    Campo(tcStr, QStringLiteral("uf"), 2, 2, 1, UFToStr(d.Uf));
    Grupo(QStringLiteral("/localTrabDom"));
}

// Takes the same TBrasil data as GerarEnderecoBrasil but follows other rules: it writes nothing
// when the street type is empty, and its complement tag is complem. GerarLocalTrabalho does not
// call it, so the contract group does not contain this address.
void TeSocialEvento::GerarLocalTrabInterm(const TBrasil& pLocalTrabInterm)
{
    const TBrasil& d = pLocalTrabInterm;
    if (d.TpLograd.isEmpty())
        return;
    Grupo(QStringLiteral("localTrabInterm"));
    Campo(tcStr, QStringLiteral("tpLograd"), 1, 4, 1, d.TpLograd);
    Campo(tcStr, QStringLiteral("dscLograd"), 1, 80, 1, d.DscLograd);
    Campo(tcStr, QStringLiteral("nrLograd"), 1, 10, 1, d.NrLograd);
    Campo(tcStr, QStringLiteral("complem"), 0, 30, 0, d.Complemento);
    Campo(tcStr, QStringLiteral("bairro"), 0, 60, 0, d.Bairro);
    Campo(tcStr, QStringLiteral("cep"), 1, 8, 1, d.Cep);
    Campo(tcInt, QStringLiteral("codMunic"), 7, 7, 1, d.CodMunic);
    Campo(tcStr, QStringLiteral("uf"), 2, 2, 1, UFToStr(d.UF));
    Grupo(QStringLiteral("/localTrabInterm"));
}

void TeSocialEvento::GerarHorContratual(const THorContratual& pHorContratual)
{
    const THorContratual& h = pHorContratual;
    // No test for empty data: GerarInfoContrato has already decided by the working time regime,
    // and from then on the group is written even if no schedule was filled.
    Grupo(QStringLiteral("horContratual"));
    const QString jornada = TpJornadaToStr(h.TpJornada);
    Campo(tcDe2, QStringLiteral("qtdHrsSem"), 0, 4, 0, h.QtdHrsSem);
    Campo(tcStr, QStringLiteral("tpJornada"), 1, 1, 1, jornada);
    // The free description accompanies only working day type "9"; for the other types the code
    // speaks for itself and DscTpJorn is ignored.
    if (jornada == QStringLiteral("9"))
        Campo(tcStr, QStringLiteral("dscTpJorn"), 0, 100, 0, h.DscTpJorn);
    Campo(tcStr, QStringLiteral("tmpParc"), 1, 1, 1, TmpParcToStr(h.tmpParc));
    GerarHorario(h.horario);
    Grupo(QStringLiteral("/horContratual"));
}

void TeSocialEvento::GerarHorario(const THorarioCollection& pHorario)
{
    // Each item pairs a day with the code of a schedule. The hours themselves are not written
    // here, only the reference in codHorContrat.
    GerarLista(pHorario, QStringLiteral("horario"), 99, QStringLiteral("Lista de Diárias do Horário Contatual"),
               [this](const THorarioCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("dia"), 1, 1, 1, TpDiaToStr(item.Dia));
                   Campo(tcStr, QStringLiteral("codHorContrat"), 1, 30, 1, item.CodHorContrat);
               });
}

void TeSocialEvento::GerarFiliacaoSindical(const TFiliacaoSindical& pFiliacaoSindical)
{
    // pFiliacaoSindical is itself the list, so it goes straight to GerarLista and each item holds
    // just the CNPJ of a union.
    GerarLista(pFiliacaoSindical, QStringLiteral("filiacaoSindical"), 2, QStringLiteral("Lista de Filiação Sindical"),
               [this](const TFiliacaoSindicalItem& item) {
                   Campo(tcStr, QStringLiteral("cnpjSindTrab"), 1, 14, 1, item.CnpjSindTrab);
               });
}

void TeSocialEvento::GerarAlvaraJudicial(const TAlvaraJudicial& pAlvaraJudicial)
{
    // The judicial permit exists only through its case number, the single field of the group.
    if (pAlvaraJudicial.NrProcJud.isEmpty())
        return;
    Grupo(QStringLiteral("alvaraJudicial"));
    Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 1, pAlvaraJudicial.NrProcJud);
    Grupo(QStringLiteral("/alvaraJudicial"));
}

void TeSocialEvento::GerarObservacoes(const TObservacoesCollection& pObservacoes)
{
    // The plural tag observacoes names the group of a list item, and the text goes in the singular
    // observacao inside it.
    GerarLista(pObservacoes, QStringLiteral("observacoes"), 99, QStringLiteral("Lista de Observações"),
               [this](const TObservacoesCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("observacao"), 1, 255, 1, item.observacao);
               });
}

// ---- succession, transfer, leave, dismissal, quarantine ----

void TeSocialEvento::GerarSucessaoVinc(const TSucessaoVinc& pSucessaoVinc)
{
    const TSucessaoVinc& s = pSucessaoVinc;
    // The previous employer's CNPJ is the key: without it no succession is reported, and the
    // transfer date and old registration are dropped.
    if (s.cnpjEmpregAnt.isEmpty())
        return;
    Grupo(QStringLiteral("sucessaoVinc"));
    Campo(tcStr, QStringLiteral("cnpjEmpregAnt"), 14, 14, 1, s.cnpjEmpregAnt);
    Campo(tcStr, QStringLiteral("matricAnt"), 0, 30, 0, s.MatricAnt);
    Campo(tcDat, QStringLiteral("dtTransf"), 10, 10, 1, s.dtTransf);
    Campo(tcStr, QStringLiteral("observacao"), 0, 255, 0, s.Observacao);
    Grupo(QStringLiteral("/sucessaoVinc"));
}

void TeSocialEvento::GerarTransfDom(const TtransfDom& pTransfDom)
{
    // Counterpart of sucessaoVinc for a person instead of a company: the key is a CPF of 11
    // characters, not a CNPJ of 14, and there is no remark field.
    if (pTransfDom.cpfSubstituido.isEmpty())
        return;
    Grupo(QStringLiteral("transfDom"));
    Campo(tcStr, QStringLiteral("cpfSubstituido"), 11, 11, 1, pTransfDom.cpfSubstituido);
    Campo(tcStr, QStringLiteral("matricAnt"), 0, 30, 0, pTransfDom.matricAnt);
    Campo(tcDat, QStringLiteral("dtTransf"), 10, 10, 1, pTransfDom.dtTransf);
    Grupo(QStringLiteral("/transfDom"));
}

void TeSocialEvento::GerarAfastamento(const TAfastamento& pAfastamento)
{
    // The start date decides whether there is a leave. A reason without a date is not written;
    // with a date, the reason becomes required and has exactly two characters.
    if (!DataDefinida(pAfastamento.DtIniAfast))
        return;
    Grupo(QStringLiteral("afastamento"));
    Campo(tcDat, QStringLiteral("dtIniAfast"), 10, 10, 1, pAfastamento.DtIniAfast);
    Campo(tcStr, QStringLiteral("codMotAfast"), 2, 2, 1, MotivosAfastamentoToStr(pAfastamento.codMotAfast));
    Grupo(QStringLiteral("/afastamento"));
}

void TeSocialEvento::GerarDesligamento(const TDesligamento& pDesligamento)
{
    // A bond without a dismissal date counts as still open, and the group is left out.
    if (!DataDefinida(pDesligamento.DtDeslig))
        return;
    Grupo(QStringLiteral("desligamento"));
    Campo(tcDat, QStringLiteral("dtDeslig"), 10, 10, 1, pDesligamento.DtDeslig);
    Grupo(QStringLiteral("/desligamento"));
}

void TeSocialEvento::GerarQuarentena(const TQuarentena& pQuarentena)
{
    // Follows the same date rule as leave and dismissal, but GerarVinculo does not call it; a
    // caller that needs the quarantine has to add it.
    if (!DataDefinida(pQuarentena.dtFimQuar))
        return;
    Grupo(QStringLiteral("quarentena"));
    Campo(tcDat, QStringLiteral("dtFimQuar"), 10, 10, 1, pQuarentena.dtFimQuar);
    Grupo(QStringLiteral("/quarentena"));
}

}  // namespace esocial
