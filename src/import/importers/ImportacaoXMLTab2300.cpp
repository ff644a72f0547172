/*
 * Turns an evtTSVInicio document into one worker with dependants and, for a trainee, the
 * internship data. pProcessar fixes the company and the code, has pLerTrabalhador and pLerInicio
 * fill the shared worker records, checks the job and writes once through the DAO. pLerInicio calls
 * pLerEstagio, which fills ObjFpEstg and uses fSepararLogradouro for the addresses.
 */
#include "ImportacaoXMLTab2300.h"

#include "foundation/routines/NumberRoutines.h"
#include "payroll/codes/CodigosTrabalhador.h"
#include "payroll/dao/WorkerDAOs.h"

QStringList TImportacaoXMLTab2300::fImportarXMLTab2300(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab2300& rTab2300)
{
    FrTab2300 = rTab2300;
    return fExecutar(cPath, flbArquivos);
}

// Splits at the first blank into street type and street name: RUA DAS FLORES gives RUA and DAS
// FLORES. A text without a blank has no type and comes back whole as the name; an empty text gives
// two empty parts.
QPair<QString, QString> TImportacaoXMLTab2300::fSepararLogradouro(const QString& cDscLograd)
{
    const qsizetype branco = cDscLograd.indexOf(u' ');
    if (branco < 0)
        return {QString(), cDscLograd};
    return {cDscLograd.left(branco), cDscLograd.mid(branco + 1)};
}

// The records are renewed first, so nothing of the previous document remains in them. The lookup
// of a stored worker then needs both company and code, and the job check needs pLerInicio to have
// run.
void TImportacaoXMLTab2300::pProcessar(const TCampos& evento)
{
    pNovoTrabalhador();
    if (!fEmpresa(evento, FrTab2300.bXml, FrTab2300.nEmpresa))
        return;
    // Here the code is the Matricula attribute of the trabalhador element, not the text of a child
    // element.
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
    // Read first because both the regime and the rule for natAtividade below depend on the
    // category.
    ObjFpFun3->CATEG_FUN3 = inicio.numero(QStringLiteral("codCateg"));
    ObjFpFunc->REGIM_FUNC = fRetornaRegimeDaCategoria(ObjFpFun3->CATEG_FUN3);
    ObjFpFunc->DTADM_FUNC = fConverteStrXMLeSocialToDate(inicio.texto(QStringLiteral("dtInicio")));
    // The layout gives these categories no nature of the activity; the others must carry one.
    static const QList<int> semNatureza{305, 721, 722, 771, 901};
    // Category 721 without natAtividade gives 0. A category outside the list, such as 701, is read
    // with numero, which takes no fallback.
    ObjFpFun3->URBAN_FUN3 = semNatureza.contains(ObjFpFun3->CATEG_FUN3)
                                ? inicio.numeroOu(QStringLiteral("natAtividade"), 0)
                                : inicio.numero(QStringLiteral("natAtividade"));

    const TCampos complementares = pLerGrupo(inicio, QStringLiteral("infoComplementares"));
    if (complementares.existe()) {
        // The job is optional here, so pLerCargo runs just when the group is present; pProcessar
        // calls fCargoExiste in either case.
        const TCampos cargo = pLerGrupo(complementares, QStringLiteral("cargoFuncao"));
        if (cargo.existe())
            pLerCargo(cargo, FrTab2300.nIdentificadorCargo);
        const TCampos remuneracao = pLerGrupo(complementares, QStringLiteral("remuneracao"));
        ObjFpFunc->SALAR_FUNC = fDecimal(remuneracao, QStringLiteral("vrSalFx"));
        ObjFpFunc->PRAIS_FUNC = codigos::folha(codigos::UndSalFixo(), remuneracao.texto(QStringLiteral("undSalFixo")));
        const TCampos fgts = pLerGrupo(complementares, QStringLiteral("fgts"));
        // An empty option date is treated as if the group were absent, leaving DTFGT_FUNC as it
        // was.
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

// Fills the internship record, and returns at once for a worker who isn't a trainee, leaving
// ObjFpEstg untouched.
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
    e.VLBOL_ESTG = fDecimal(estagio, QStringLiteral("vlrBolsa"));
    e.PREVT_ESTG = fConverteStrXMLeSocialToDate(estagio.texto(QStringLiteral("dtPrevTerm")));

    // The school and the integration agent: the same fields under their column prefixes.
    const struct {
        // Each row holds the XML group, its CNPJ tag and the column prefix, so one loop serves
        // both entities. Another entity needs the same set of columns under its own prefix.
        const char* grupo;
        const char* cnpj;
        const char* prefixo;
    } entidades[] = {{"instEnsino", "cnpjInstEnsino", "IE"}, {"ageIntegracao", "cnpjAgntInteg", "AI"}};
    for (const auto& ent : entidades) {
        const TCampos grupo = pLerGrupo(estagio, QString::fromLatin1(ent.grupo));
        // An entity missing from the document is skipped without ending the loop, so an agent is
        // still read when the school is absent.
        if (!grupo.existe())
            continue;
        // Builds the column name as text: IE and CGC give IECGC_ESTG, AI and CGC give AICGC_ESTG.
        // The compiler can't check these names, so renaming a column in the record means changing
        // the pieces here too.
        const auto coluna = [&](const char* nome) {
            return QString::fromLatin1(ent.prefixo) + QString::fromLatin1(nome) + QStringLiteral("_ESTG");
        };
        const auto [tipo, rua] = fSepararLogradouro(grupo.texto(QStringLiteral("dscLograd")));
        e.setValue(coluna("CGC"), fSomenteNumeros(grupo.texto(QString::fromLatin1(ent.cnpj))));
        e.setValue(coluna("RAZ"), grupo.texto(QStringLiteral("nmRazao")));
        e.setValue(coluna("TPE"), tipo);
        e.setValue(coluna("END"), rua);
        e.setValue(coluna("NUM"), grupo.texto(QStringLiteral("nrLograd")));
        e.setValue(coluna("BAI"), grupo.texto(QStringLiteral("bairro")));
        e.setValue(coluna("CEP"), grupo.texto(QStringLiteral("cep")));
        // The document carries the IBGE code; the column takes the municipality code looked up
        // from it.
        e.setValue(coluna("MUN"), fRetornarCodigoMunicipioPorIBGE(grupo.texto(QStringLiteral("codMunic"))));
    }
    // The supervisor has no prefix and is a person with a CPF, so it stays outside the loop and
    // sets its fields directly.
    const TCampos supervisor = pLerGrupo(estagio, QStringLiteral("supervisorEstagio"));
    if (supervisor.existe()) {
        e.SECPF_ESTG = fSomenteNumeros(supervisor.texto(QStringLiteral("cpfSupervisor")));
        e.SENOM_ESTG = supervisor.texto(QStringLiteral("nmSuperv"));
    }
}
