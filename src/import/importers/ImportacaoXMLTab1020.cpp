/*
 * Loads one tax allotment per document into the allotment table. pProcessar settles the company,
 * then the allotment code, and uses that pair to learn whether the row is already held. That
 * answer is used twice: to skip the document when updating is off, and to tell the DAO whether the
 * description column belongs in the write.
 */
#include "ImportacaoXMLTab1020.h"

#include "payroll/dao/TableEventDAOs.h"

#include <QRegularExpression>

QStringList TImportacaoXMLTab1020::fImportarXMLTab1020(const QString& cPath, const QStringList& flbArquivos,
                                                      const rImportacaoXMLTab1020& rTab1020)
{
    FrTab1020 = rTab1020;
    return fExecutar(cPath, flbArquivos);
}

int TImportacaoXMLTab1020::fCodigoLotacao(const QString& cCodigo)
{
    // The export writes an allotment as its company and its code, "0001.0015".
    static const QRegularExpression empresaECodigo(QRegularExpression::anchoredPattern(QStringLiteral("\\d{4}\\.(\\d{4})")));
    // "0001.0015" matches and yields "0015", so the code is 15; the company part is dropped. Text
    // that does not match in full, such as a plain "15", is converted whole.
    const QRegularExpressionMatch m = empresaECodigo.match(cCodigo.trimmed());
    return fInteiroObrigatorio(m.hasMatch() ? m.captured(1) : cCodigo, QStringLiteral("codLotacao"));
}

void TImportacaoXMLTab1020::pProcessar(const TCampos& evento)
{
    TTabFpLota Obj;
    if (FrTab1020.bXml) {
        const TCampos ide = evento.grupo(QStringLiteral("ideEmpregador"));
        Obj.EMPRE_LOTA = fRetornarEmpregador(ide.texto(QStringLiteral("tpInsc")), ide.texto(QStringLiteral("nrInsc")));
        if (Obj.EMPRE_LOTA <= 0) {
            pAdicionar(importacao::msgEmpresaNaoEncontrada());
            return;
        }
    } else {
        Obj.EMPRE_LOTA = FrTab1020.nEmpresa;
    }
    const TCampos ide = pLerGrupo(evento, QStringLiteral("ideLotacao"));
    Obj.CODIG_LOTA = fCodigoLotacao(ide.texto(QStringLiteral("codLotacao")));
    // Looked up by code and company together, so the same code under another company does not
    // count as held.
    const bool existe = T1020DAO().ObterLota(Obj.CODIG_LOTA, Obj.EMPRE_LOTA)->CODIG_LOTA > 0;
    if (existe && !FrTab1020.bAtualizar) {
        // Both numbers are padded to four digits: company 1 and allotment 15 show as "0001.0015",
        // the same form fCodigoLotacao accepts.
        pAdicionar(QStringLiteral("IGNORADO - Lotação %1.%2 já está cadastrada")
                       .arg(Obj.EMPRE_LOTA, 4, 10, QLatin1Char('0'))
                       .arg(Obj.CODIG_LOTA, 4, 10, QLatin1Char('0')));
        return;
    }
    const TCampos dados = pLerGrupo(evento, QStringLiteral("dadosLotacao"));
    Obj.TPLOT_LOTA = dados.numero(QStringLiteral("tpLotacao"));
    if (!dados.texto(QStringLiteral("tpInsc")).isEmpty()) {
        const QString nrInsc = dados.texto(QStringLiteral("nrInsc"));
        // Only one of the three number columns is filled, by registration type; with another type
        // none is. The DAO writes all three, so the unfilled ones go out with the record's
        // defaults.
        switch (dados.numero(QStringLiteral("tpInsc"))) {
        case 1: Obj.NOCGC_LOTA = nrInsc; break;
        case 2: Obj.NOCPF_LOTA = nrInsc; break;
        case 4: Obj.NOCNO_LOTA = nrInsc; break;
        default: break;
        }
    }
    const TCampos fpas = pLerGrupo(dados, QStringLiteral("fpasLotacao"));
    Obj.CDFPA_LOTA = fpas.texto(QStringLiteral("fpas"));
    Obj.CDTER_LOTA = fpas.texto(QStringLiteral("codTercs"));
    const TCampos parcial = pLerGrupo(dados, QStringLiteral("infoEmprParcial"));
    // Contractor and owner numbers are read only when the partial-contract group is present;
    // otherwise both columns are written with their defaults.
    if (parcial.existe()) {
        Obj.CONTR_LOTA = parcial.texto(QStringLiteral("nrInscContrat"));
        Obj.PROPR_LOTA = parcial.texto(QStringLiteral("nrInscProp"));
    }
    pGravar([&] { return TImportacaoXML1020DAO().Importar(Obj, existe); });
}

bool TImportacaoXML1020DAO::Importar(const TTabFpLota& Obj, bool bExiste) const
{
    // Shared by both steps below. The description is added only for a new allotment, and as
    // pProcessar does not read one, it is the record's default.
    static const QList<payroll::ColumnWrite> colunas{{"TPLOT_LOTA"}, {"NOCGC_LOTA"}, {"NOCPF_LOTA"}, {"NOCNO_LOTA"},
                                                     {"CONTR_LOTA"}, {"PROPR_LOTA"}, {"CDFPA_LOTA"}, {"CDTER_LOTA"}};
    static const payroll::WriteStep Nova =
        passoGravar(TTabFpLota::staticMeta(), QList<payroll::ColumnWrite>{{"DESCR_LOTA"}} + colunas);
    static const payroll::WriteStep Existente = passoGravar(TTabFpLota::staticMeta(), colunas);
    return fExecutar({{bExiste ? Existente : Nova, Obj}});
}
