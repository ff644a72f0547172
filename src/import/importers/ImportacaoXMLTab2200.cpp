/*
 * Turns an evtAdmissao document into one worker with dependants and schedule, handed to the DAO in
 * one write. pProcessar settles the company and the worker's code, lets pLerTrabalhador and
 * pLerVinculo fill the records piece by piece, and checks the outcome before pGravar. The readers
 * return nothing: a schedule, an unknown jornada or a union's CNPJ is left in rHorarios,
 * FJornadaXMLErro and FCnpjSindicato, and pProcessar acts on them afterwards. A document that
 * fails one of its checks returns before the worker is written.
 */
#include "ImportacaoXMLTab2200.h"

#include "foundation/routines/NumberRoutines.h"
#include "payroll/codes/CodigosTrabalhador.h"
#include "payroll/dao/WorkerDAOs.h"

// The options go into FrTab2200 before fExecutar starts, because fEmpresaEscolhida and pProcessar
// read them from the member and take no options of their own.
QStringList TImportacaoXMLTab2200::fImportarXMLTab2200(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab2200& rTab2200)
{
    FrTab2200 = rTab2200;
    return fExecutar(cPath, flbArquivos);
}

// The order of the checks matters. The lookup of a stored worker needs the company and the code,
// the job and jornada checks need the readers to have run, and the union comes last because
// looking it up may create it.
void TImportacaoXMLTab2200::pProcessar(const TCampos& evento)
{
    pNovoTrabalhador();
    // These members live as long as the importer. Without the reset, a document with no
    // horContratual or no union would be written with the schedule, the error or the CNPJ of the
    // document before it.
    rHorarios = THorarios();
    FJornadaXMLErro.clear();
    FCnpjSindicato.clear();
    if (!fEmpresa(evento, FrTab2200.bXml, FrTab2200.nEmpresa))
        return;
    if (!fCodigo(evento.grupo(QStringLiteral("vinculo")).texto(QStringLiteral("matricula"))))
        return;
    // Without bAtualizar, a worker already stored under this code and company is reported as
    // ignored and left as it is; a CODIG_FUNC above zero in the record returned counts as found.
    // With bAtualizar the lookup is skipped and the document goes on towards the write.
    if (!FrTab2200.bAtualizar &&
        T2200DAO().ObterFuncionario(ObjFpFunc->CODIG_FUNC, ObjFpFunc->EMPRE_FUNC)->CODIG_FUNC > 0) {
        pAdicionar(QStringLiteral("IGNORADO - Funcionário %1 já está cadastrado").arg(ObjFpFunc->CODIG_FUNC));
        return;
    }
    pLerTrabalhador(evento, true);
    pLerVinculo(evento);
    if (!fCargoExiste())
        return;
    // pLerHorario can't end the import itself, so it leaves the unknown code here. Returning at
    // this point keeps its half-filled rHorarios away from the write.
    if (!FJornadaXMLErro.isEmpty()) {
        pAdicionar(QStringLiteral("ERRO - Jornada ") + FJornadaXMLErro + QStringLiteral(" não encontrada"));
        return;
    }
    // The union is looked up (and created) only for a document that is written.
    if (!FCnpjSindicato.isEmpty()) {
        ObjFpFunc->SINDI_FUNC = fRetornarCodigoSindicatoPorCNPJ(FCnpjSindicato);
        if (ObjFpFunc->SINDI_FUNC < 0) {
            pAdicionar(QStringLiteral("ERRO - Não foi possível criar o sindicato ") + FCnpjSindicato);
            return;
        }
    }
    pGravar([&] { return TImportacaoXML2200DAO().Importar(*ObjFpFunc, ListaDependentes, rHorarios); });
}

void TImportacaoXMLTab2200::pLerVinculo(const TCampos& evento)
{
    const TCampos vinculo = pLerGrupo(evento, QStringLiteral("vinculo"));
    ObjFpFun3->REGIM_FUN3 = vinculo.numero(QStringLiteral("tpRegTrab"));
    ObjFpFun3->PREVI_FUN3 = vinculo.numero(QStringLiteral("tpRegPrev"));
    // Contract before regime: both may set FCnpjSindicato and the later one wins. With 111 in
    // cnpjSindTrab and 222 in cnpjSindCategProf the worker gets 222; with the calls swapped it
    // would get 111.
    pLerContrato(vinculo);
    pLerRegime(vinculo);

    // The optional groups are tested with existe() so that an absent one leaves its columns as the
    // earlier steps left them, instead of overwriting them with empty values.
    const TCampos sucessao = pLerGrupo(vinculo, QStringLiteral("sucessaoVinc"));
    if (sucessao.existe()) {
        ObjFpFun3->CNPJS_FUN3 = fSomenteNumeros(sucessao.texto(QStringLiteral("cnpjEmpregAnt")));
        ObjFpFun3->MATRS_FUN3 = sucessao.texto(QStringLiteral("matricAnt"));
        ObjFpFun3->INICS_FUN3 = fConverteStrXMLeSocialToDate(sucessao.texto(QStringLiteral("dtTransf")));
    }
    const TCampos afastamento = pLerGrupo(vinculo, QStringLiteral("afastamento"));
    if (afastamento.existe()) {
        ObjFpFunc->DTAFA_FUNC = fConverteStrXMLeSocialToDate(afastamento.texto(QStringLiteral("dtIniAfast")));
        ObjFpFunc->TPAFA_FUNC = afastamento.numero(QStringLiteral("codMotAfast"));
    }
    const TCampos desligamento = pLerGrupo(vinculo, QStringLiteral("desligamento"));
    if (desligamento.existe())
        ObjFpFunc->DTRES_FUNC = fConverteStrXMLeSocialToDate(desligamento.texto(QStringLiteral("dtDeslig")));
}

void TImportacaoXMLTab2200::pLerContrato(const TCampos& vinculo)
{
    const TCampos contrato = pLerGrupo(vinculo, QStringLiteral("infoContrato"));
    if (!contrato.existe())
        return;
    pLerCargo(contrato, FrTab2200.nIdentificadorCargo);
    // The category has to be read before the next line, which derives the worker's regime from it.
    ObjFpFun3->CATEG_FUN3 = contrato.numero(QStringLiteral("codCateg"));
    ObjFpFunc->REGIM_FUNC = fRetornaRegimeDaCategoria(ObjFpFun3->CATEG_FUN3);

    const TCampos remuneracao = pLerGrupo(contrato, QStringLiteral("remuneracao"));
    ObjFpFunc->SALAR_FUNC = fDecimal(remuneracao, QStringLiteral("vrSalFx"));
    // PRAIS_FUNC takes the value that the UndSalFixo table gives for undSalFixo, not the
    // document's text itself.
    ObjFpFunc->PRAIS_FUNC = codigos::folha(codigos::UndSalFixo(), remuneracao.texto(QStringLiteral("undSalFixo")));

    const TCampos duracao = pLerGrupo(contrato, QStringLiteral("duracao"));
    if (duracao.existe()) {
        ObjFpFun3->CONTR_FUN3 = duracao.numero(QStringLiteral("tpContr"));
        ObjFpFun2->DTFCO_FUN2 = fConverteStrXMLeSocialToDate(duracao.texto(QStringLiteral("dtTerm")));
        ObjFpFun3->ASSEC_FUN3 = duracao.texto(QStringLiteral("clauAssec"));
    }
    const TCampos geral = pLerGrupo(contrato.grupo(QStringLiteral("localTrabalho")), QStringLiteral("localTrabGeral"));
    if (geral.existe())
        ObjFpFunc->LOCAL_FUNC = fRetornarCodigoLocalPorInscricao(geral.texto(QStringLiteral("tpInsc")),
                                                                 geral.texto(QStringLiteral("nrInsc")));
    const TCampos horContratual = pLerGrupo(contrato, QStringLiteral("horContratual"));
    if (horContratual.existe()) {
        ObjFpFun3->HRSEM_FUN3 = fDecimal(horContratual, QStringLiteral("qtdHrsSem"));
        ObjFpFun3->JORNS_FUN3 = horContratual.numero(QStringLiteral("tpJornada"));
        ObjFpFun3->PARCI_FUN3 = horContratual.numero(QStringLiteral("tmpParc"));
        pLerHorario(horContratual);
    }
    const TCampos filiacao = pLerGrupo(contrato, QStringLiteral("filiacaoSindical"));
    if (filiacao.existe())
        FCnpjSindicato = fSomenteNumeros(filiacao.texto(QStringLiteral("cnpjSindTrab")));
    const TCampos alvara = pLerGrupo(contrato, QStringLiteral("alvaraJudicial"));
    if (alvara.existe()) {
        const QString processo = alvara.texto(QStringLiteral("nrProcJud"));
        // The flag follows the process number, not the group: an alvaraJudicial with an empty
        // nrProcJud gives N and an empty ALVAR_FUN3.
        ObjFpFunc->ALVAR_FUNC = processo.isEmpty() ? QStringLiteral("N") : QStringLiteral("S");
        ObjFpFun3->ALVAR_FUN3 = processo;
    }
}

// Builds the schedule from the repeated horario groups, one line per group and all under one code.
// A stored schedule with the same description lends its code; otherwise a new number is taken.
// With no horario group, rHorarios stays as it was reset and HORAR_FUNC isn't touched.
void TImportacaoXMLTab2200::pLerHorario(const TCampos& horContratual)
{
    FTag = QStringLiteral("horario");
    const QList<TCampos> dias = horContratual.repeticoes(QStringLiteral("horario"));
    if (dias.isEmpty())
        return;
    // The first day names the whole schedule, cut to 12 characters: COMERCIAL-0800 becomes
    // COMERCIAL-08. The lookup below must use this same cut text, since it is also the description
    // handed to the DAO. The jornada of a day is looked up by the uncut code.
    rHorarios.cDescricao = dias.first().texto(QStringLiteral("codHorContrat")).left(12);
    rHorarios.nCodigo = fRetornarHorarioPorDescricao(rHorarios.cDescricao);
    // Zero means that no schedule has this description. The number settled here is shared by the
    // worker and the lines of the schedule, which ties them together.
    if (rHorarios.nCodigo == 0)
        rHorarios.nCodigo = fRetornarProximoSequencialHorario();
    ObjFpFunc->HORAR_FUNC = rHorarios.nCodigo;
    for (const TCampos& dia : dias) {
        FTag = QStringLiteral("horario");
        auto linha = std::make_unique<TTabFpHorj>();
        linha->CODIG_HORJ = rHorarios.nCodigo;
        linha->NODIA_HORJ = dia.numero(QStringLiteral("dia"));
        // The size is taken before the line is added, so the lines are numbered 0, 1, 2 in
        // document order, whatever their dia holds.
        linha->SEQUE_HORJ = static_cast<int>(rHorarios.ListaHorarios.size());
        const QString codigo = dia.texto(QStringLiteral("codHorContrat"));
        linha->JORNA_HORJ = fRetornarJornadaPorDescricao(codigo);
        // The first unknown jornada stops the reading, so the message names that code and later
        // days aren't looked at.
        if (linha->JORNA_HORJ == 0) {
            FJornadaXMLErro = codigo;
            return;
        }
        rHorarios.ListaHorarios.push_back(std::move(linha));
    }
}

// The infoCeletista and infoEstatutario groups are tested independently, so neither excludes the
// other, and a document with neither leaves the columns of both untouched.
void TImportacaoXMLTab2200::pLerRegime(const TCampos& vinculo)
{
    const TCampos regime = vinculo.grupo(QStringLiteral("infoRegimeTrab"));
    const TCampos celetista = pLerGrupo(regime, QStringLiteral("infoCeletista"));
    if (celetista.existe()) {
        ObjFpFunc->DTADM_FUNC = fConverteStrXMLeSocialToDate(celetista.texto(QStringLiteral("dtAdm")));
        ObjFpFun3->TPADM_FUN3 = celetista.numero(QStringLiteral("tpAdmissao"));
        ObjFpFun3->INADM_FUN3 = celetista.numero(QStringLiteral("indAdmissao"));
        ObjFpFun3->JORNA_FUN3 = celetista.numero(QStringLiteral("tpRegJor"));
        ObjFpFun3->URBAN_FUN3 = celetista.numero(QStringLiteral("natAtividade"));
        // dtBase may be missing, which gives 0; the fields around it are read with numero, which
        // takes no fallback.
        ObjFpFun3->DTBAS_FUN3 = celetista.numeroOu(QStringLiteral("dtBase"), 0);
        // The category's union wins over the worker's own.
        const QString categoria = fSomenteNumeros(celetista.texto(QStringLiteral("cnpjSindCategProf")));
        if (!categoria.isEmpty())
            FCnpjSindicato = categoria;

        const TCampos fgts = pLerGrupo(celetista, QStringLiteral("FGTS"));
        // An FGTS group with an empty option date is treated like an absent group, so DTFGT_FUNC
        // keeps its value.
        if (fgts.existe() && !fgts.texto(QStringLiteral("dtOpcFGTS")).isEmpty())
            ObjFpFunc->DTFGT_FUNC = fConverteStrXMLeSocialToDate(fgts.texto(QStringLiteral("dtOpcFGTS")));
        const TCampos temporario = pLerGrupo(celetista, QStringLiteral("trabTemporario"));
        if (temporario.existe()) {
            ObjFpFun3->TEMPO_FUN3 = temporario.numero(QStringLiteral("hipLeg"));
            ObjFpFun3->FTEMP_FUN3 = temporario.texto(QStringLiteral("justContr"));
            ObjFpFun3->ITEMP_FUN3 = temporario.numero(QStringLiteral("tpInclContr"));
            const TCampos tomador = pLerGrupo(temporario, QStringLiteral("ideTomadorServ"));
            ObjFpFun3->CTEMP_FUN3 = fSomenteNumeros(tomador.texto(QStringLiteral("nrInsc")));
            const TCampos estab = pLerGrupo(tomador, QStringLiteral("ideEstabVinc"));
            if (estab.existe())
                ObjFpFun3->PTEMP_FUN3 = fSomenteNumeros(estab.texto(QStringLiteral("nrInsc")));
            // The replaced worker is stored by code, looked up by CPF within the same company.
            // EMPRE_FUNC must therefore be set before this reader runs.
            const TCampos substituido = pLerGrupo(temporario, QStringLiteral("ideTrabSubstituido"));
            if (substituido.existe())
                ObjFpFun3->SUBST_FUN3 = fRetornarCodigoFuncionarioPorCPF(
                    ObjFpFunc->EMPRE_FUNC, fSomenteNumeros(substituido.texto(QStringLiteral("cpfTrabSubst"))));
        }
        const TCampos aprendiz = pLerGrupo(celetista, QStringLiteral("aprend"));
        if (aprendiz.existe())
            ObjFpFun3->IAPRE_FUN3 = fSomenteNumeros(aprendiz.texto(QStringLiteral("nrInsc")));
    }
    const TCampos estatutario = pLerGrupo(regime, QStringLiteral("infoEstatutario"));
    if (estatutario.existe()) {
        ObjFpFun3->ESTAT_FUN3 = estatutario.numero(QStringLiteral("indProvim"));
        ObjFpFun3->PROVI_FUN3 = estatutario.numero(QStringLiteral("tpProv"));
        ObjFpFun3->NOMEA_FUN3 = fConverteStrXMLeSocialToDate(estatutario.texto(QStringLiteral("dtNomeacao")));
        ObjFpFun3->POSSE_FUN3 = fConverteStrXMLeSocialToDate(estatutario.texto(QStringLiteral("dtPosse")));
        ObjFpFun3->EXERC_FUN3 = fConverteStrXMLeSocialToDate(estatutario.texto(QStringLiteral("dtExercicio")));
        ObjFpFun3->SEGRE_FUN3 = estatutario.numero(QStringLiteral("tpPlanRP"));
        const TCampos decisao = pLerGrupo(estatutario, QStringLiteral("infoDecJud"));
        if (decisao.existe())
            ObjFpFun3->PESTA_FUN3 = fSomenteNumeros(decisao.texto(QStringLiteral("nrProcJud")));
    }
}
