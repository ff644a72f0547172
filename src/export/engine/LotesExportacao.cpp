/*
 * Cuts the rows of a send into lots and words the texts that name a lot or a row. fLotes computes
 * the builder code and the sending group of each row and keeps together the rows that agree on
 * both and on the company. Whoever handles a lot can therefore take these decisions from its first
 * row alone.
 */
#include "export/engine/LotesExportacao.h"

#include "export/codes/TabelasEventos.h"
#include "export/support/ConversoesEvento.h"
#include "foundation/records/ExportStatus.h"

#include <algorithm>

int TLotesExportacao::fGrupoEnvio(int nTabela, const rExportacao& primeira)
{
    const int grupo = TTabelasEventos::getTipoGrupo(nTabela);
    // Only the sending group changes here; fCodigoConstrutor reads the event's own group and turns
    // the same exclusion into 3000.
    if (grupo == GrupoPeriodicos && primeira.Opera == opExclusao)
        return GrupoNaoPeriodicos;
    return grupo;
}

int TLotesExportacao::fCodigoConstrutor(int nTabela, const rExportacao& primeira)
{
    const int grupo = TTabelasEventos::getTipoGrupo(nTabela);
    if ((grupo == GrupoNaoPeriodicos || grupo == GrupoPeriodicos) &&
        conversoes::GetTipoOperacao(primeira.Opera) == esocial::mlExclusao)
        return 3000;
    // Blanks and case do not matter: " s " reopens as "S" does, while an empty Reabe keeps 1299.
    if (nTabela == 1299 && primeira.Reabe.trimmed().toUpper() == QLatin1String("S"))
        return 1298;
    return nTabela;
}

QList<TArrExportacao> TLotesExportacao::fLotes(int nTabela, const TArrExportacao& rDados)
{
    QList<TArrExportacao> lotes;
    // Two rows of the same company still give two lots here.
    if (nTabela == 1000) {
        for (const rExportacao& r : rDados)
            lotes.append(TArrExportacao{r});
        return lotes;
    }
    // Rows decided alike, in the order their first row appears.
    struct Grupo {
        int empresa, construtor, envio;
        TArrExportacao linhas;
    };
    QList<Grupo> grupos;
    for (const rExportacao& r : rDados) {
        const int construtor = fCodigoConstrutor(nTabela, r);
        const int envio = fGrupoEnvio(nTabela, r);
        // A row joins its group even when other rows stand between them: companies 1, 2, 1 give a
        // group with the first and third rows, then one with the second.
        auto it = std::find_if(grupos.begin(), grupos.end(), [&](const Grupo& g) {
            return g.empresa == r.Empre && g.construtor == construtor && g.envio == envio;
        });
        if (it == grupos.end())
            grupos.append({r.Empre, construtor, envio, {r}});
        else
            it->linhas.append(r);
    }
    // A group of 120 rows gives lots of 50, 50 and 20, as mid stops at the end of the list. Lots
    // never mix groups, and no rows give no lots.
    for (const Grupo& g : grupos)
        for (qsizetype i = 0; i < g.linhas.size(); i += TamanhoLote)
            lotes.append(g.linhas.mid(i, TamanhoLote));
    return lotes;
}

QString TLotesExportacao::fDescricao(int nLote, int nTotal, const TArrExportacao& lote, int nPrimeira)
{
    // An empty lot does not fail here: value(0) then gives a default row.
    return QStringLiteral("Lote %1 de %2 (empresa %3, linhas %4 a %5)")
        .arg(nLote)
        .arg(nTotal)
        .arg(lote.value(0).Empre)
        .arg(nPrimeira + 1)
        .arg(nPrimeira + lote.size());
}

QString TLotesExportacao::fDescricaoLinha(int nTabela, const rExportacao& r)
{
    QString texto = QStringLiteral("S-%1 da empresa %2").arg(nTabela, 4, 10, QLatin1Char('0')).arg(r.Empre);
    if (TTabelasEventos::fContemAtributoCodigNaTabela(nTabela))
        texto += QStringLiteral(", código %1").arg(r.Codig);
    if (TTabelasEventos::fContemAtributoProceNaTabela(nTabela))
        texto += QStringLiteral(", processo %1").arg(r.Proce.trimmed());
    return texto + QStringLiteral(", competência %1").arg(r.Compe.trimmed());
}
