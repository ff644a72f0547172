/*
 * Turns an employer document into a company record and its complement and writes both together.
 * fImportarXMLTab1000 keeps the screen's options and starts the run, which leads to pProcessar for
 * a document of this event. pProcessar settles the code and inscription, turns away an employer or
 * code already held, and only then reads the registration groups and passes the records to
 * TImportacaoXML1000DAO through pGravar. Many absent values are marked with -1 or left blank, and
 * the writer's column rules turn those marks into NULL.
 */
#include "ImportacaoXMLTab1000.h"

#include "foundation/routines/NumberRoutines.h"
#include "platform/db/Query.h"

using payroll::WriteRule;

QStringList TImportacaoXMLTab1000::fImportarXMLTab1000(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1000& rTab1000)
{
    // pProcessar receives only the event, so the options have to be stored before the run starts.
    FrTab1000 = rTab1000;
    return fExecutar(cPath, flbArquivos);
}

void TImportacaoXMLTab1000::pProcessar(const TCampos& evento)
{
    TTabGrEmpr Obj;
    auto* ObjGrEmp2 = new TTabGrEmp2;
    Obj.TABGREMP2 = ObjGrEmp2;
    Obj.ESTAB_EMPR = 0;
    ObjGrEmp2->ESOCI_EMP2 = "S";

    if (FrTab1000.bXml) {
        const TCampos ide = evento.grupo(QStringLiteral("ideEmpregador"));
        bool ok = false;
        // The company code comes from the Encam attribute and must be a whole number above 0:
        // blank text or "12a" clears ok, and "0" fails the second test.
        Obj.CODIG_EMPR = ide.atributo(QStringLiteral("Encam")).trimmed().toInt(&ok);
        if (!ok || Obj.CODIG_EMPR <= 0) {
            pAdicionar(QStringLiteral("ERRO - Código da empresa não informado no XML"));
            return;
        }
        if (ide.texto(QStringLiteral("tpInsc")).trimmed() == QStringLiteral("1"))
            Obj.NOCGC_EMPR = ide.texto(QStringLiteral("nrInsc"));
        else
            Obj.NOCPF_EMPR = ide.texto(QStringLiteral("nrInsc"));
        // iniValid gives year and month, so the first day is added: "2018-07" becomes
        // "2018-07-01".
        Obj.INIAT_EMPR = fConverteStrXMLeSocialToDate(evento.texto(QStringLiteral("iniValid")) + QStringLiteral("-01"));
    } else {
        Obj.CODIG_EMPR = FrTab1000.nEmpre;
        Obj.INIAT_EMPR = FrTab1000.dtIniat;
        if (FrTab1000.cTpIns == QStringLiteral("CNPJ"))
            Obj.NOCGC_EMPR = FrTab1000.cInscr;
        else
            Obj.NOCPF_EMPR = FrTab1000.cInscr;
    }
    ObjGrEmp2->CODIG_EMP2 = Obj.CODIG_EMPR;

    // The same employer already held (a CNPJ by its root).
    if (!Obj.NOCGC_EMPR.isEmpty()) {
        const int existente = fRetornarEmpregador(QStringLiteral("1"), Obj.NOCGC_EMPR);
        if (existente > 0) {
            pAdicionar(QStringLiteral("IGNORADO - A empresa %1 tem o mesmo CNPJ").arg(existente));
            return;
        }
    } else if (!Obj.NOCPF_EMPR.isEmpty()) {
        const int existente = fRetornarEmpresaPorCPF(Obj.NOCPF_EMPR);
        if (existente > 0) {
            pAdicionar(QStringLiteral("IGNORADO - A empresa %1 tem o mesmo CPF").arg(existente));
            return;
        }
    }
    // The code already belongs to another employer.
    if (fConsultarInteiro(QStringLiteral("Select Count(*) From TabGrEmpr Where Codig_Empr = :CODIGO"),
                          {{QStringLiteral("CODIGO"), Obj.CODIG_EMPR}}, 0) > 0) {
        // The lookups above found no company with this inscription, so one holding the code is
        // taken to be another employer. Stopping here matters because the writer updates or
        // inserts by key and could otherwise overwrite that company's data.
        pAdicionar(QStringLiteral("ERRO - Já existe a empresa %1 com outra inscrição").arg(Obj.CODIG_EMPR));
        return;
    }

    const TCampos cad = pLerGrupo(evento, QStringLiteral("infoCadastro"));
    Obj.RAZAO_EMPR = cad.texto(QStringLiteral("nmRazao"));
    // The fallback -1 pairs with NullIfNegative in the writer: a missing classTrib is stored as
    // NULL, while an indCoop of 0 stays 0. indDesFolha is read without a fallback, and its column
    // has no NULL rule.
    ObjGrEmp2->CLTRI_EMP2 = cad.numeroOu(QStringLiteral("classTrib"), -1);
    if (!cad.texto(QStringLiteral("natJurid")).isEmpty())
        Obj.NONAT_EMPR = cad.texto(QStringLiteral("natJurid"));
    ObjGrEmp2->COOPE_EMP2 = cad.numeroOu(QStringLiteral("indCoop"), -1);
    ObjGrEmp2->CONST_EMP2 = cad.numeroOu(QStringLiteral("indConstr"), -1);
    ObjGrEmp2->DARFP_EMP2 = cad.numero(QStringLiteral("indDesFolha"));
    ObjGrEmp2->REGIS_EMP2 = cad.numeroOu(QStringLiteral("indOptRegEletron"), -1);
    ObjGrEmp2->EDUCA_EMP2 = cad.texto(QStringLiteral("indEntEd"));
    if (!cad.texto(QStringLiteral("nrRegEtt")).isEmpty())
        ObjGrEmp2->RGETT_EMP2 = cad.texto(QStringLiteral("nrRegEtt"));

    // The exemption group is optional, so its four dates start as -1, the same value the converter
    // gives for blank text, and are stored as NULL unless filled below.
    ObjGrEmp2->ISEMI_EMP2 = ObjGrEmp2->ISVCT_EMP2 = ObjGrEmp2->ISDPR_EMP2 = ObjGrEmp2->ISDDU_EMP2 = TDateTime(-1);
    const TCampos isencao = pLerGrupo(cad, QStringLiteral("dadosIsencao"));
    if (isencao.existe()) {
        ObjGrEmp2->ISORG_EMP2 = isencao.texto(QStringLiteral("ideMinLei"));
        ObjGrEmp2->ISCER_EMP2 = isencao.texto(QStringLiteral("nrCertif"));
        ObjGrEmp2->ISEMI_EMP2 = fConverteStrXMLeSocialToDate(isencao.texto(QStringLiteral("dtEmisCertif")));
        ObjGrEmp2->ISVCT_EMP2 = fConverteStrXMLeSocialToDate(isencao.texto(QStringLiteral("dtVencCertif")));
        ObjGrEmp2->ISPRO_EMP2 = isencao.texto(QStringLiteral("nrProtRenov"));
        ObjGrEmp2->ISDPR_EMP2 = fConverteStrXMLeSocialToDate(isencao.texto(QStringLiteral("dtProtRenov")));
        ObjGrEmp2->ISDDU_EMP2 = fConverteStrXMLeSocialToDate(isencao.texto(QStringLiteral("dtDou")));
        if (!isencao.texto(QStringLiteral("pagDou")).isEmpty())
            ObjGrEmp2->ISNDU_EMP2 = isencao.numero(QStringLiteral("pagDou"));
    }

    const TCampos contato = pLerGrupo(cad, QStringLiteral("contato"));
    if (contato.existe()) {
        ObjGrEmp2->NOMCT_EMP2 = contato.texto(QStringLiteral("nmCtt"));
        ObjGrEmp2->CPFCT_EMP2 = contato.texto(QStringLiteral("cpfCtt"));
        ObjGrEmp2->FIXCT_EMP2 = contato.texto(QStringLiteral("foneFixo"));
        ObjGrEmp2->CELCT_EMP2 = contato.texto(QStringLiteral("foneCel"));
        ObjGrEmp2->EMACT_EMP2 = contato.texto(QStringLiteral("email"));
    }

    // The two situation groups are read with grupo, which leaves FTag alone, so it is set by hand
    // and a filling error here names infoComplementares.
    FTag = QStringLiteral("infoComplementares");
    const TCampos pf = cad.grupo(QStringLiteral("situacaoPF"));
    // An absent group must differ from a value of 0: with only situacaoPJ present and indSitPJ 0,
    // SITPJ_EMP2 becomes 0 and SITPF_EMP2 becomes -1, stored as NULL.
    ObjGrEmp2->SITPF_EMP2 = pf.existe() ? pf.numero(QStringLiteral("indSitPF")) : -1;
    const TCampos pj = cad.grupo(QStringLiteral("situacaoPJ"));
    ObjGrEmp2->SITPJ_EMP2 = pj.existe() ? pj.numero(QStringLiteral("indSitPJ")) : -1;

    pGravar([&] { return TImportacaoXML1000DAO().Importar(Obj); });
}

bool TImportacaoXML1000DAO::Importar(const TTabGrEmpr& Obj) const
{
    // pProcessar fills either the CNPJ or the CPF, so the one left blank is written as NULL under
    // DigitsOrNull.
    static const payroll::WriteStep Empresa = passoGravar(
        TTabGrEmpr::staticMeta(),
        {{"RAZAO_EMPR"}, {"NOCPF_EMPR", WriteRule::DigitsOrNull}, {"NOCGC_EMPR", WriteRule::DigitsOrNull},
         {"NONAT_EMPR", WriteRule::DigitsOrNull}, {"ESTAB_EMPR"}, {"INIAT_EMPR", WriteRule::DateAlways}});
    static const payroll::WriteStep Complemento = passoGravar(
        TTabGrEmp2::staticMeta(),
        {{"ESOCI_EMP2"}, {"CLTRI_EMP2", WriteRule::NullIfNegative}, {"COOPE_EMP2", WriteRule::NullIfNegative},
         {"CONST_EMP2", WriteRule::NullIfNegative}, {"DARFP_EMP2"}, {"REGIS_EMP2", WriteRule::NullIfNegative},
         {"RGETT_EMP2", WriteRule::NullIfEmpty}, {"ISORG_EMP2", WriteRule::NullIfEmpty},
         {"ISCER_EMP2", WriteRule::NullIfEmpty}, {"ISEMI_EMP2", WriteRule::NullIfNoDate},
         {"ISVCT_EMP2", WriteRule::NullIfNoDate}, {"ISPRO_EMP2", WriteRule::NullIfEmpty},
         {"ISDPR_EMP2", WriteRule::NullIfNoDate}, {"ISDDU_EMP2", WriteRule::NullIfNoDate},
         {"ISNDU_EMP2", WriteRule::NullIfBelowOne}, {"NOMCT_EMP2", WriteRule::NullIfEmpty},
         {"CPFCT_EMP2", WriteRule::NullIfEmpty}, {"FIXCT_EMP2", WriteRule::NullIfEmpty},
         {"CELCT_EMP2", WriteRule::NullIfEmpty}, {"EMACT_EMP2", WriteRule::NullIfEmpty},
         {"SITPJ_EMP2", WriteRule::NullIfNegative}, {"SITPF_EMP2", WriteRule::NullIfNegative},
         {"EDUCA_EMP2", WriteRule::NullIfEmpty}});
    // The second task dereferences the complement; without one nothing is written, and the false
    // answer makes pGravar add the database-error line.
    if (!Obj.TABGREMP2)
        return false;
    // The two records are tied by the code pProcessar put in both. A failure in either answers
    // false, and the document's transaction is then not committed.
    return fExecutar({{Empresa, Obj}, {Complemento, *Obj.TABGREMP2}});
}
