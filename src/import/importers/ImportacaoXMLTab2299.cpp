/*
 * Reads one evtDeslig document into a TTabFpResc record and writes it through
 * TImportacaoXML2299DAO. The company, the worker and the month taken from dtDeslig form the key,
 * so they are settled before the stored termination is looked up and the remaining fields are
 * read.
 */
#include "ImportacaoXMLTab2299.h"

#include "foundation/routines/NumberRoutines.h"
#include "payroll/dao/T2299DAO.h"

using payroll::WriteRule;

QStringList TImportacaoXMLTab2299::fImportarXMLTab2299(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab2299& rTab2299)
{
    FrTab2299 = rTab2299;
    return fExecutar(cPath, flbArquivos);
}

void TImportacaoXMLTab2299::pProcessar(const TCampos& evento)
{
    int FEmpresa = fEmpresaDoDocumento(evento, FrTab2299.bXml, FrTab2299.nEmpresa);
    if (FEmpresa <= 0)
        return;
    const TCampos vinculo = pLerGrupo(evento, QStringLiteral("ideVinculo"));
    const int FFuncionario = fFuncionarioDoVinculo(vinculo, FEmpresa, false);
    if (FFuncionario <= 0)
        return;

    const TCampos deslig = pLerGrupo(evento, QStringLiteral("infoDeslig"));
    const QString dtDeslig = deslig.texto(QStringLiteral("dtDeslig"));
    // Year and month are cut out by position: 2024-03-15 gives 202403. An empty date gives no
    // digits and 2024-3-15 gives 20243, and both are turned away by the length test below.
    const QString FCompeResc = fSomenteNumeros(dtDeslig.mid(0, 4) + dtDeslig.mid(5, 2));
    if (FCompeResc.size() != 6) {
        pAdicionar(QStringLiteral("ERRO - valor inválido na tag dtDeslig"));
        return;
    }
    TTabFpResc Obj;
    Obj.EMPRE_RESC = FEmpresa;
    Obj.FUNCI_RESC = FFuncionario;
    Obj.COMPE_RESC = FCompeResc;
    // Must match the 0 passed to Obter below, or the check would look at another termination than
    // the one written.
    Obj.TIPOR_RESC = 0;
    // This code and the next are fixed for all documents; neither is read from the XML.
    Obj.CARES_RESC = QStringLiteral("11");
    Obj.CAGED_RESC = QStringLiteral("31");
    // A termination date above zero in the record returned is what counts as already stored.
    if (!FrTab2299.bAtualizar && T2299DAO().Obter(FEmpresa, FFuncionario, FCompeResc, 0)->DTRES_RESC > TDateTime(0)) {
        pAdicionar(QStringLiteral("IGNORADO - Recisão já está cadastrado"));
        return;
    }
    Obj.MOESO_RESC = deslig.numero(QStringLiteral("mtvDeslig"));
    Obj.DTRES_RESC = fConverteStrXMLeSocialToDate(dtDeslig);
    // The payment date is taken from the termination date, so DTRES_RESC has to be set first.
    Obj.DTPGT_RESC = Obj.DTRES_RESC;
    // S becomes 1 and N becomes 2. Anything else, including a missing tag, gives an empty text,
    // which NullIfBlank covers in the writer.
    const QString aviso = deslig.texto(QStringLiteral("indPagtoAPI"));
    Obj.TPAVI_RESC = aviso == QStringLiteral("S") ? QStringLiteral("1")
                     : aviso == QStringLiteral("N") ? QStringLiteral("2")
                                                    : QString();
    Obj.PROJE_RESC = fConverteStrXMLeSocialToDate(deslig.texto(QStringLiteral("dtProjFimAPI")));
    Obj.CEROB_RESC = deslig.texto(QStringLiteral("nrCertObito"));
    pGravar([&] { return TImportacaoXML2299DAO().Importar(Obj); });
}

bool TImportacaoXML2299DAO::Importar(const TTabFpResc& Obj) const
{
    static const payroll::WriteStep Rescisao = passoGravar(
        TTabFpResc::staticMeta(),
        {{"DTPGT_RESC", WriteRule::DateAlways}, {"CARES_RESC"}, {"CAGED_RESC"},
         {"MOESO_RESC", WriteRule::NullIfBelowOne}, {"DTRES_RESC", WriteRule::NullIfNoDate},
         {"TPAVI_RESC", WriteRule::NullIfBlank}, {"CEROB_RESC", WriteRule::NullIfBlank},
         {"PROJE_RESC", WriteRule::NullIfNoDate}});
    return fExecutar({{Rescisao, Obj}});
}
