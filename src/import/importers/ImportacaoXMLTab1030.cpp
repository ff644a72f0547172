/*
 * Imports posts and functions, two kinds of document that end in the same post table. Each has its
 * own controller and DAO: the post side writes the public-post and law details, the function side
 * only a name, an occupation code and the mark that makes the row a function. A post can be
 * identified by the document's code or by its description and occupation, which decides how early
 * its code is known.
 */
#include "ImportacaoXMLTab1030.h"

#include "payroll/dao/TableEventDAOs.h"

using payroll::WriteRule;

// ---------------------------------------------------------------- posts

QStringList TImportacaoXMLTab1030::fImportarXMLTab1030(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1030& rTab1030)
{
    FrTab1030 = rTab1030;
    return fExecutar(cPath, flbArquivos);
}

void TImportacaoXMLTab1030::pProcessar(const TCampos& evento)
{
    TTabFpCarg Obj;
    // Stands for no date: it stays unless leiCargo is read below, and the DAO's NullIfNoDate rule
    // keeps it out of the column.
    Obj.DTLEI_CARG = TDateTime(-1);
    const TCampos ide = pLerGrupo(evento, QStringLiteral("ideCargo"));
    const QString codCargo = ide.texto(QStringLiteral("codCargo"));
    // With identifier 0 the document's code is the post's own. Otherwise the code is cut by
    // position, skipping characters 1 and 6, so "A1234B5678" gives "1234.5678", which is kept as
    // the activity code.
    if (FrTab1030.nIdentificador == 0)
        Obj.CODIG_CARG = ide.numero(QStringLiteral("codCargo"));
    else
        FCodigo = codCargo.mid(1, 4) + u'.' + codCargo.mid(6, 4);

    const TCampos dados = pLerGrupo(evento, QStringLiteral("dadosCargo"));
    // Cut to 70 characters before the lookup below, so the description searched for is the same
    // one that is stored.
    Obj.DESCR_CARG = dados.texto(QStringLiteral("nmCargo")).left(70);
    Obj.NOCBO_CARG = dados.texto(QStringLiteral("codCBO"));
    if (FrTab1030.nIdentificador != 0) {
        // This lookup needs both the description and the occupation code, so the post's code is
        // not known until dadosCargo has been read.
        Obj.CODIG_CARG = fRetornarCodigoCargoPorDescricaoCBO(Obj.DESCR_CARG, Obj.NOCBO_CARG);
        Obj.ATIVI_CARG = FCodigo;
    }
    const TCampos publico = pLerGrupo(dados, QStringLiteral("cargoPublico"));
    if (publico.existe()) {
        Obj.ACUMU_CARG = publico.numero(QStringLiteral("acumCargo"));
        Obj.ESPEC_CARG = publico.numero(QStringLiteral("contagemEsp"));
        Obj.EXCLU_CARG = publico.texto(QStringLiteral("dedicExcl"));
        const TCampos lei = pLerGrupo(publico, QStringLiteral("leiCargo"));
        if (lei.existe()) {
            Obj.NOLEI_CARG = lei.texto(QStringLiteral("nrLei"));
            Obj.DTLEI_CARG = fConverteStrXMLeSocialToDate(lei.texto(QStringLiteral("dtLei")));
            Obj.STLEI_CARG = lei.numero(QStringLiteral("sitCargo"));
        }
    }
    // The check waits until here because CODIG_CARG may come from the lookup above; the function
    // importer can do it as soon as it has read the code.
    if (!FrTab1030.bAtualizar && T1030DAO().Obter(Obj.CODIG_CARG)->CODIG_CARG > 0) {
        pAdicionar(QStringLiteral("IGNORADO - Cargo %1 já está cadastrado").arg(Obj.CODIG_CARG));
        return;
    }
    pGravar([&] { return TImportacaoXML1030DAO().Importar(Obj); });
}

bool TImportacaoXML1030DAO::Importar(const TTabFpCarg& Obj) const
{
    static const payroll::WriteStep Cargo = passoGravar(
        TTabFpCarg::staticMeta(),
        {{"DESCR_CARG"}, {"NOCBO_CARG"}, {"ACUMU_CARG"}, {"EXCLU_CARG"}, {"ESPEC_CARG"}, {"NOLEI_CARG"},
         {"DTLEI_CARG", WriteRule::NullIfNoDate}, {"STLEI_CARG"}, {"ATIVI_CARG"}});
    return fExecutar({{Cargo, Obj}});
}

// ---------------------------------------------------------------- functions

QStringList TImportacaoXMLTab1040::fImportarXMLTab1040(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1040& rTab1040)
{
    FrTab1040 = rTab1040;
    return fExecutar(cPath, flbArquivos);
}

void TImportacaoXMLTab1040::pProcessar(const TCampos& evento)
{
    TTabFpCarg Obj;
    const TCampos ide = pLerGrupo(evento, QStringLiteral("ideFuncao"));
    Obj.CODIG_CARG = ide.numero(QStringLiteral("codFuncao"));
    if (!FrTab1040.bAtualizar && T1040DAO().Obter(Obj.CODIG_CARG)->CODIG_CARG > 0) {
        pAdicionar(QStringLiteral("IGNORADO - Cargo %1 já está cadastrado").arg(Obj.CODIG_CARG));
        return;
    }
    // The mark that tells a function from a post in the shared table; the post DAO does not write
    // this column.
    Obj.S1040_CARG = "S";
    const TCampos dados = pLerGrupo(evento, QStringLiteral("dadosFuncao"));
    Obj.DESCR_CARG = dados.texto(QStringLiteral("dscFuncao"));
    Obj.NOCBO_CARG = dados.texto(QStringLiteral("codCBO"));
    pGravar([&] { return TImportacaoXML1040DAO().Importar(Obj); });
}

bool TImportacaoXML1040DAO::Importar(const TTabFpCarg& Obj) const
{
    // Only three columns are listed, so updating a row leaves its public-post and law columns as
    // they were.
    static const payroll::WriteStep Funcao =
        passoGravar(TTabFpCarg::staticMeta(), {{"DESCR_CARG"}, {"NOCBO_CARG"}, {"S1040_CARG"}});
    return fExecutar({{Funcao, Obj}});
}
