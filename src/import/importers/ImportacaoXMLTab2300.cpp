#include "ImportacaoXMLTab2300.h"

#include "foundation/routines/NumberRoutines.h"
#include "payroll/dao/WorkerDAOs.h"

QStringList TImportacaoXMLTab2300::fImportarXMLTab2300(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab2300& rTab2300)
{
    FrTab2300 = rTab2300;
    return fExecutar(cPath, flbArquivos);
}

QPair<QString, QString> TImportacaoXMLTab2300::fSepararLogradouro(const QString& cDscLograd)
{
    const qsizetype branco = cDscLograd.indexOf(u' ');
    if (branco < 0)
        return {QString(), cDscLograd};
    return {cDscLograd.left(branco), cDscLograd.mid(branco + 1)};
}

void TImportacaoXMLTab2300::pProcessar(const TCampos& evento)
{
    pNovoTrabalhador();
    if (!fEmpresa(evento, FrTab2300.bXml, FrTab2300.nEmpresa))
        return;
    if (!fCodigo(evento.grupo(QStringLiteral("trabalhador")).atributo(QStringLiteral("Matricula"))))
        return;
    if (!FrTab2300.bAtualizar &&
        T2300DAO().ObterFuncionario(ObjFpFunc->CODIG_FUNC, ObjFpFunc->EMPRE_FUNC)->CODIG_FUNC > 0) {
        pAdicionar(QStringLiteral("IGNORADO - Funcionário %1 já está cadastrado").arg(ObjFpFunc->CODIG_FUNC));
        return;
    }
    pLerTrabalhador(evento, false);
    pLerInicio(evento);
    if (!fCargoExiste())
        return;
    pGravar([&] { return TImportacaoXML2300DAO().Importar(*ObjFpFunc, ListaDependentes); });
}

void TImportacaoXMLTab2300::pLerInicio(const TCampos& evento)
{
    const TCampos inicio = pLerGrupo(evento, QStringLiteral("infoTSVInicio"));
    ObjFpFun3->CATEG_FUN3 = inicio.numero(QStringLiteral("codCateg"));
    ObjFpFunc->REGIM_FUNC = fRetornaRegimeDaCategoria(ObjFpFun3->CATEG_FUN3);
    ObjFpFunc->DTADM_FUNC = fConverteStrXMLeSocialToDate(inicio.texto(QStringLiteral("dtInicio")));
    ObjFpFun3->URBAN_FUN3 = inicio.numero(QStringLiteral("natAtividade"));

    const TCampos complementares = pLerGrupo(inicio, QStringLiteral("infoComplementares"));
    if (complementares.existe()) {
        const TCampos cargo = pLerGrupo(complementares, QStringLiteral("cargoFuncao"));
        if (cargo.existe())
            pLerCargo(cargo, FrTab2300.nIdentificadorCargo);
        const TCampos remuneracao = pLerGrupo(complementares, QStringLiteral("remuneracao"));
        ObjFpFunc->SALAR_FUNC = fDecimal(remuneracao.texto(QStringLiteral("vrSalFx")));
        ObjFpFunc->PRAIS_FUNC = remuneracao.texto(QStringLiteral("undSalFixo"));
        const TCampos fgts = pLerGrupo(complementares, QStringLiteral("fgts"));
        if (fgts.existe() && !fgts.texto(QStringLiteral("dtOpcFGTS")).isEmpty())
            ObjFpFunc->DTFGT_FUNC = fConverteStrXMLeSocialToDate(fgts.texto(QStringLiteral("dtOpcFGTS")));
        pLerEstagio(complementares);
    }
    const TCampos afastamento = pLerGrupo(inicio, QStringLiteral("afastamento"));
    if (afastamento.existe()) {
        ObjFpFunc->DTAFA_FUNC = fConverteStrXMLeSocialToDate(afastamento.texto(QStringLiteral("dtIniAfast")));
        ObjFpFunc->TPAFA_FUNC = afastamento.numero(QStringLiteral("codMotAfast"));
    }
    const TCampos termino = pLerGrupo(inicio, QStringLiteral("termino"));
    if (termino.existe())
        ObjFpFunc->DTRES_FUNC = fConverteStrXMLeSocialToDate(termino.texto(QStringLiteral("dtTerm")));
}

void TImportacaoXMLTab2300::pLerEstagio(const TCampos& complementares)
{
    const TCampos estagio = pLerGrupo(complementares, QStringLiteral("infoEstagiario"));
    if (!estagio.existe())
        return;
    TTabFpEstg& e = *ObjFpEstg;
    e.NATUR_ESTG = estagio.texto(QStringLiteral("natEstagio"));
    e.NIVEL_ESTG = estagio.numero(QStringLiteral("nivEstagio"));
    e.AREAA_ESTG = estagio.texto(QStringLiteral("areaAtuacao"));
    e.NAPOL_ESTG = estagio.texto(QStringLiteral("nrApol"));
    e.VLBOL_ESTG = fDecimal(estagio.texto(QStringLiteral("vlrBolsa")));
    e.PREVT_ESTG = fConverteStrXMLeSocialToDate(estagio.texto(QStringLiteral("dtPrevTerm")));

    const TCampos ensino = pLerGrupo(estagio, QStringLiteral("instEnsino"));
    if (ensino.existe()) {
        e.IECGC_ESTG = fSomenteNumeros(ensino.texto(QStringLiteral("cnpjInstEnsino")));
        e.IERAZ_ESTG = ensino.texto(QStringLiteral("nmRazao"));
        const auto [tipo, rua] = fSepararLogradouro(ensino.texto(QStringLiteral("dscLograd")));
        e.IETPE_ESTG = tipo;
        e.IEEND_ESTG = rua;
        e.IENUM_ESTG = ensino.texto(QStringLiteral("nrLograd"));
        e.IEBAI_ESTG = ensino.texto(QStringLiteral("bairro"));
        e.IECEP_ESTG = ensino.texto(QStringLiteral("cep"));
        e.IEMUN_ESTG = fRetornarCodigoMunicipioPorIBGE(ensino.texto(QStringLiteral("codMunic")));
    }
    const TCampos agente = pLerGrupo(estagio, QStringLiteral("ageIntegracao"));
    if (agente.existe()) {
        e.AICGC_ESTG = fSomenteNumeros(agente.texto(QStringLiteral("cnpjAgntInteg")));
        e.AIRAZ_ESTG = agente.texto(QStringLiteral("nmRazao"));
        const auto [tipo, rua] = fSepararLogradouro(agente.texto(QStringLiteral("dscLograd")));
        e.AITPE_ESTG = tipo;
        e.AIEND_ESTG = rua;
        e.AINUM_ESTG = agente.texto(QStringLiteral("nrLograd"));
        e.AIBAI_ESTG = agente.texto(QStringLiteral("bairro"));
        e.AICEP_ESTG = agente.texto(QStringLiteral("cep"));
        e.AIMUN_ESTG = fRetornarCodigoMunicipioPorIBGE(agente.texto(QStringLiteral("codMunic")));
    }
    const TCampos supervisor = pLerGrupo(estagio, QStringLiteral("supervisorEstagio"));
    if (supervisor.existe()) {
        e.SECPF_ESTG = fSomenteNumeros(supervisor.texto(QStringLiteral("cpfSupervisor")));
        e.SENOM_ESTG = supervisor.texto(QStringLiteral("nmSuperv"));
    }
}
