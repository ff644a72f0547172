/*
 * Copies the eSocial attributes of a rubric onto the payroll pay item related to its code.
 * pProcessar translates the code first and reports it when no item answers; the data is read and
 * handed to the DAO only when the options ask for an import. Those options are stored before
 * fExecutar runs, since pProcessar consults them for each document.
 */
#include "ImportacaoXMLTab1010.h"

#include "payroll/dao/TableEventDAOs.h"

QStringList TImportacaoXMLTab1010::fImportarXMLTab1010(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1010& rTab1010)
{
    FrTab1010 = rTab1010;
    return fExecutar(cPath, flbArquivos);
}

void TImportacaoXMLTab1010::pProcessar(const TCampos& evento)
{
    TTabFpEven Obj;
    const TCampos ide = pLerGrupo(evento, QStringLiteral("ideRubrica"));
    const QString codRubr = ide.texto(QStringLiteral("codRubr"));
    Obj.CODIG_EVEN = fRetornarEventoAssociado(ide.numeroOu(QStringLiteral("codRubr"), -1));
    if (Obj.CODIG_EVEN == 0) {
        // The message shows the code as the document wrote it, not the number used for the lookup.
        pAdicionar(QStringLiteral("ERRO - Não existe rúbrica associada com o código ") + codRubr);
        return;
    }
    // Validation alone ends here, silently, because a code without a pay item has already been
    // reported above.
    if (!FrTab1010.bImportar)
        return;
    // The stored item is looked up only when updating is off; with bAtualizar on, the write goes
    // ahead whether or not the item is held.
    if (!FrTab1010.bAtualizar && T1010DAO().Obter(Obj.CODIG_EVEN)->CODIG_EVEN > 0) {
        pAdicionar(QStringLiteral("IGNORADO - Rúbrica %1 já está cadastrada").arg(Obj.CODIG_EVEN));
        return;
    }
    const TCampos dados = pLerGrupo(evento, QStringLiteral("dadosRubrica"));
    Obj.DESCR_EVEN = dados.texto(QStringLiteral("dscRubr"));
    Obj.NATUR_EVEN = dados.numero(QStringLiteral("natRubr"));
    Obj.IINSS_EVEN = dados.numero(QStringLiteral("codIncCP"));
    Obj.IIRRF_EVEN = dados.numero(QStringLiteral("codIncIRRF"));
    Obj.IFGTS_EVEN = dados.numero(QStringLiteral("codIncFGTS"));
    Obj.ISIND_EVEN = dados.numero(QStringLiteral("codIncSIND"));
    if (!dados.texto(QStringLiteral("observacao")).isEmpty())
        Obj.OBSER_EVEN = dados.texto(QStringLiteral("observacao"));
    pGravar([&] { return TImportacaoXML1010DAO().Importar(Obj); });
}

bool TImportacaoXML1010DAO::Importar(const TTabFpEven& Obj) const
{
    static const payroll::WriteStep Rubrica =
        passoGravar(TTabFpEven::staticMeta(), {{"DESCR_EVEN"}, {"NATUR_EVEN"}, {"IINSS_EVEN"}, {"IFGTS_EVEN"},
                                               {"IIRRF_EVEN"}, {"ISIND_EVEN"}, {"OBSER_EVEN"}});
    return fExecutar({{Rubrica, Obj}});
}
