/*
 * Turns one establishment document into database rows: a company with its complement and twelve
 * monthly fiscal rows, or a single work place. pProcessar settles the kind and the codes first,
 * then fills a work place record and a company record side by side from the same groups, and hands
 * only the one that applies to the DAO through pGravar. The kind in FrTab1005.nTpEst steers the
 * branches after that: 0 is a head office, 1 a branch, 2 a work place. In the DAO the column lists
 * decide what is stored, and their rules decide what becomes null.
 */
#include "ImportacaoXMLTab1005.h"

#include "foundation/LoginContext.h"
#include "platform/Currency.h"

using payroll::WriteRule;

QStringList TImportacaoXMLTab1005::fImportarXMLTab1005(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1005& rTab1005)
{
    // Both copies are needed before fExecutar starts: pProcessar overwrites FrTab1005 with what it
    // works out, and fEmpresaEscolhida reads FrTab1005.
    FrOpcoes = FrTab1005 = rTab1005;
    return fExecutar(cPath, flbArquivos);
}

void TImportacaoXMLTab1005::pProcessar(const TCampos& evento)
{
    // Each document starts again from the screen's options; otherwise it would inherit the kind
    // and codes worked out for the document before it.
    FrTab1005 = FrOpcoes;
    const TCampos estab = evento.grupo(QStringLiteral("ideEstab"));
    if (FrTab1005.bXml) {
        const TCampos ide = evento.grupo(QStringLiteral("ideEmpregador"));
        const int encam = fInteiroObrigatorio(ide.atributo(QStringLiteral("Encam")), QStringLiteral("Encam"));
        // Encam names a company of the user under the document's own employer:
        // never one of another employer, nor a new one.
        if (!fEmpresaDoEmpregador(encam, evento)) {
            pAdicionar(importacao::msgEncam());
            return;
        }
        const QString local = estab.atributo(QStringLiteral("Local")).trimmed();
        // Head office or branch by the establishment's own CNPJ.
        const QString nrEstab = estab.texto(QStringLiteral("nrInsc")).trimmed();
        // The Local attribute is tested first, so a work place stays one even when its number has
        // the shape of a head office's CNPJ.
        if (!local.isEmpty()) {
            FrTab1005.nTpEst = 2;
            FrTab1005.nEmpre = encam;
            FrTab1005.nEstab = fInteiroObrigatorio(local, QStringLiteral("Local"));
        } else if (nrEstab.mid(8, 4) == QStringLiteral("0001")) {
            // Characters 9 to 12 of a CNPJ are its branch order: "11222333000181" gives "0001", a
            // head office, while "0002" there falls through to the branch case.
            FrTab1005.nTpEst = 0;
            FrTab1005.nEmpre = encam;
        } else {
            FrTab1005.nTpEst = 1;
            // Here Encam is the branch itself, so it goes to nEstab, and nEmpre takes the head
            // office found by CNPJ. In the other two cases nEmpre is Encam.
            FrTab1005.nEmpre = fRetornarMatrizPorCNPJ(nrEstab);
            FrTab1005.nEstab = encam;
        }
    }
    // Also covers a branch chosen on the screen. The head office code ends up in ESTAB_EMPR, where
    // 0 is what a head office stores, so a branch must not go on without it.
    if (FrTab1005.nTpEst == 1 && FrTab1005.nEmpre <= 0) {
        pAdicionar(QStringLiteral("ERRO - Matriz não encontrada"));
        return;
    }
    const bool bLocal = FrTab1005.nTpEst == 2;

    TTabFpLoca W;
    TTabGrEmpr C;
    // C2 is a shorthand for the complement hanging from C: what is filled through it is what
    // ImportarEmpresa reads as Obj.TABGREMP2.
    auto* C2 = new TTabGrEmp2;
    C.TABGREMP2 = C2;
    if (bLocal) {
        W.EMPRE_LOCA = FrTab1005.nEmpre;
        W.CODIG_LOCA = FrTab1005.nEstab;
        W.S1005_LOCA = "1";
    } else {
        // A company row carries its own code, plus its head office's when it is a branch: branch 7
        // of head office 5 gets CODIG_EMPR 7 and ESTAB_EMPR 5, head office 5 gets 5 and 0.
        C.CODIG_EMPR = FrTab1005.nTpEst == 0 ? FrTab1005.nEmpre : FrTab1005.nEstab;
        C.ESTAB_EMPR = FrTab1005.nTpEst == 0 ? 0 : FrTab1005.nEmpre;
        C2->CODIG_EMP2 = C.CODIG_EMPR;
    }

    pLerGrupo(evento, QStringLiteral("ideEstab"));
    const int tpInsc = estab.numero(QStringLiteral("tpInsc"));
    const QString nrInsc = estab.texto(QStringLiteral("nrInsc"));
    W.DESCR_LOCA = nrInsc;
    // The number goes to the column of its type, 1 for CNPJ, 3 for CAEPF and 4 for CNO; the other
    // columns keep the record's defaults. Type 4 fills only the work place record.
    if (tpInsc == 1) {
        W.NOCGC_LOCA = nrInsc;
        C.NOCGC_EMPR = nrInsc;
    } else if (tpInsc == 3) {
        W.CAEPF_LOCA = nrInsc;
        C2->CAEPF_EMP2 = nrInsc;
    } else if (tpInsc == 4) {
        W.NOCNO_LOCA = nrInsc;
    }
    // The number stands in as the branch's name. It reaches the table only for a new company, as
    // the DAO leaves RAZAO_EMPR out for one already held.
    if (FrTab1005.nTpEst == 1)
        C.RAZAO_EMPR = nrInsc;

    const TCampos dados = pLerGrupo(evento, QStringLiteral("dadosEstab"));
    C.CDATI_EMPR = dados.texto(QStringLiteral("cnaePrep"));

    const TCampos gilrat = pLerGrupo(dados, QStringLiteral("aliqGilrat"));
    const Currency rat = Currency::fromInt(gilrat.numero(QStringLiteral("aliqRat")));
    Currency fap;
    // A blank factor leaves fap at its default. A decimal comma is refused whatever fromString
    // made of it: "1.5" can pass, "1,5" raises the filling error.
    if (const QString texto = gilrat.texto(QStringLiteral("fap")).trimmed(); !texto.isEmpty()) {
        bool ok = false;
        fap = Currency::fromString(texto, &ok);
        if (!ok || texto.contains(u','))
            throw EErroPreenchimento("fap");
    }

    const TCampos caepf = pLerGrupo(dados, QStringLiteral("infoCaepf"));
    if (caepf.existe())
        W.TPCAE_LOCA = C2->TPCAE_EMP2 = caepf.numero(QStringLiteral("tpCaepf"));

    const TCampos obra = pLerGrupo(dados, QStringLiteral("infoObra"));
    // Without infoObra the work place gets -1, while the complement gets 0, which its
    // NullIfNegative rule does not turn into null. With the group but no indicator both get -1.
    W.PATRO_LOCA = obra.existe() ? obra.numeroOu(QStringLiteral("indSubstPatrObra"), -1) : -1;
    C2->PATRO_EMP2 = obra.existe() ? W.PATRO_LOCA : 0;

    const TCampos trab = pLerGrupo(dados, QStringLiteral("infoTrab"));
    // -1 marks a number the document does not give, here and for contApr and contPCD below;
    // columns with NullIfNegative in the DAO store it as null.
    W.REGPT_LOCA = C2->REGPT_EMP2 = trab.numeroOu(QStringLiteral("regPt"), -1);
    const TCampos apr = pLerGrupo(trab, QStringLiteral("infoApr"));
    W.CONAP_LOCA = C2->CONAP_EMP2 = apr.numeroOu(QStringLiteral("contApr"), -1);
    W.PROAP_LOCA = C2->PROAP_EMP2 = apr.texto(QStringLiteral("nrProcJud"));
    W.INTAP_LOCA = C2->INTAP_EMP2 = apr.texto(QStringLiteral("contEntEd"));
    FTag = QStringLiteral("infoEntEduc");
    const QList<TCampos> entidades = apr.repeticoes(QStringLiteral("infoEntEduc"));
    if (!entidades.isEmpty()) {
        QString ented;
        // Each number is followed by a semicolon, the last one too: "111" and "222" give
        // "111;222;". With no entity the field keeps its default.
        for (const TCampos& e : entidades)
            ented += e.texto(QStringLiteral("nrInsc")) + u';';
        W.ENTED_LOCA = C2->ENTED_EMP2 = ented;
    }
    const TCampos pcd = pLerGrupo(trab, QStringLiteral("infoPCD"));
    W.CONDF_LOCA = C2->CONDF_EMP2 = pcd.numeroOu(QStringLiteral("contPCD"), -1);
    W.PRODF_LOCA = C2->PRODF_EMP2 = pcd.texto(QStringLiteral("nrProcJud"));

    if (bLocal) {
        // The return after this write keeps a work place out of the company code below, since
        // CODIG_EMPR was not filled for it.
        pGravar([&] { return TImportacaoXML1005DAO().ImportarLocal(W); },
                QStringLiteral("ERRO - Ocorreu um imprevisto nas operações de banco de dados na tag"));
        return;
    }
    // The twelve months of the login competence's year.
    TObjectList<TTabFiEmpr> fiscais;
    // With a login competence of "202403" the rows run from "202401" to "202412", all with the
    // same two rates, so an import replaces them for the whole year and not just from the current
    // month.
    for (int mes = 1; mes <= 12; ++mes) {
        auto f = std::make_unique<TTabFiEmpr>();
        f->CODIG_EMPR = C.CODIG_EMPR;
        f->COMPE_EMPR = StrCompe.left(4) + QStringLiteral("%1").arg(mes, 2, 10, QLatin1Char('0'));
        f->PESAT_EMPR = rat;
        f->PCFAP_EMPR = fap;
        fiscais.push_back(std::move(f));
    }
    // Counted before the write, because the answer picks the column lists for the company and for
    // its fiscal rows alike.
    const bool existe = fConsultarInteiro(QStringLiteral("Select Count(*) From TabGrEmpr Where Codig_Empr = :CODIGO"),
                                          {{QStringLiteral("CODIGO"), C.CODIG_EMPR}}, 0) > 0;
    pGravar([&] { return TImportacaoXML1005DAO().ImportarEmpresa(C, fiscais, existe); },
            QStringLiteral("ERRO - Ocorreu um imprevisto nas operações de banco de dados na tag"));
}

bool TImportacaoXML1005DAO::ImportarEmpresa(const TTabGrEmpr& Obj, const TObjectList<TTabFiEmpr>& Fiscais,
                                            bool bExiste) const
{
    // Columns written for new and held companies alike. The new-company step only adds the name in
    // front, so a column added here reaches both.
    static const QList<payroll::ColumnWrite> empresa{{"NOCGC_EMPR", WriteRule::DigitsOrNull},
                                                     {"CDATI_EMPR", WriteRule::DigitsOrNull},
                                                     {"ESTAB_EMPR"}};
    static const payroll::WriteStep EmpresaNova =
        passoGravar(TTabGrEmpr::staticMeta(), QList<payroll::ColumnWrite>{{"RAZAO_EMPR"}} + empresa);
    static const payroll::WriteStep EmpresaExistente = passoGravar(TTabGrEmpr::staticMeta(), empresa);
    static const payroll::WriteStep Complemento = passoGravar(
        TTabGrEmp2::staticMeta(),
        {{"CAEPF_EMP2"}, {"TPCAE_EMP2", WriteRule::NullIfBelowOne}, {"REGPT_EMP2", WriteRule::NullIfNegative},
         {"CONAP_EMP2", WriteRule::NullIfNegative}, {"PROAP_EMP2"}, {"INTAP_EMP2", WriteRule::NullIfEmpty},
         {"CONDF_EMP2", WriteRule::NullIfNegative}, {"PRODF_EMP2"}, {"ENTED_EMP2"},
         {"PATRO_EMP2", WriteRule::NullIfNegative}});
    static const QList<payroll::ColumnWrite> aliquotas{{"PESAT_EMPR"}, {"PCFAP_EMPR"}};
    // pProcessar does not set the six flags, so a new company's rows get the record's defaults.
    // The choice follows the company's existence, not that of each month's row.
    static const payroll::WriteStep FiscalNovo = passoGravar(
        TTabFiEmpr::staticMeta(), QList<payroll::ColumnWrite>{{"SIMPF_EMPR"}, {"SIMPE_EMPR"}, {"APICM_EMPR"},
                                                              {"APIPI_EMPR"}, {"APISS_EMPR"}, {"APIRP_EMPR"}} +
                                      aliquotas);
    static const payroll::WriteStep FiscalExistente = passoGravar(TTabFiEmpr::staticMeta(), aliquotas);
    // The complement is dereferenced just below; without one the method gives up before anything
    // is written.
    if (!Obj.TABGREMP2)
        return false;
    // Company first, then the complement and the fiscal rows that carry its code. For the twelve
    // months that makes 14 tasks, passed to fExecutar in one call.
    std::vector<payroll::WriteTask> tarefas{{bExiste ? EmpresaExistente : EmpresaNova, Obj},
                                            {Complemento, *Obj.TABGREMP2}};
    for (const auto& f : Fiscais)
        tarefas.emplace_back(bExiste ? FiscalExistente : FiscalNovo, *f);
    return fExecutar(tarefas);
}

bool TImportacaoXML1005DAO::ImportarLocal(const TTabFpLoca& Obj) const
{
    // There is no split between new and held as in ImportarEmpresa: the same columns are written
    // either way, description included.
    static const payroll::WriteStep Local = passoGravar(
        TTabFpLoca::staticMeta(),
        {{"DESCR_LOCA"}, {"NOCGC_LOCA"}, {"CAEPF_LOCA"}, {"NOCNO_LOCA"}, {"TPCAE_LOCA", WriteRule::NullIfBelowOne},
         {"PATRO_LOCA"}, {"REGPT_LOCA"}, {"CONAP_LOCA", WriteRule::NullIfNegative},
         {"CONDF_LOCA", WriteRule::NullIfNegative}, {"PROAP_LOCA"}, {"INTAP_LOCA", WriteRule::NullIfEmpty},
         {"PRODF_LOCA"}, {"ENTED_LOCA"}, {"S1005_LOCA"}});
    return fExecutar({{Local, Obj}});
}
