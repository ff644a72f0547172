/*
 * Collects what became of each lot of a run and turns it into the report text. One table gives an
 * outcome its heading, its place in the report and whether it counts as success, and the text, the
 * headings and the success checks all read it. Items stay in the order they were added; grouping
 * happens only when the text is built.
 */
#include "export/engine/ResumoExportacao.h"

#include <algorithm>

namespace {

struct TGrupo {
    TDesfechoLote desfecho;
    const char* titulo;
    bool certo;  // an outcome the user asked for
};

// The outcomes in the order the report lists them.
const TGrupo kGrupos[] = {
    {TDesfechoLote::Recebido, "Lotes recebidos pelo e-Social", true},
    {TDesfechoLote::Consultado, "Protocolos consultados", true},
    {TDesfechoLote::RecebidoComFalha, "Lotes recebidos pelo e-Social, com uma falha depois do recebimento", false},
    {TDesfechoLote::JaRecebido, "Lotes que o e-Social já tinha recebido (aplique o resultado do primeiro protocolo "
                                "em \"Consulta Protocolo\")", false},
    {TDesfechoLote::SemResposta, "Lotes sem resposta do e-Social (podem ter sido recebidos: confira antes de enviar "
                                 "de novo)", false},
    {TDesfechoLote::Recusado, "Lotes recusados pelo e-Social", false},
    {TDesfechoLote::Falhou, "Lotes não enviados por falha", false},
    {TDesfechoLote::ConsultaFalhou, "Protocolos com falha na consulta", false},
    {TDesfechoLote::LinhaInvalida, "Linhas deixadas fora do lote por erro de preenchimento (continuam pendentes)",
     false},
    {TDesfechoLote::NaoEnviado, "Lotes não enviados (envio cancelado)", false},
    {TDesfechoLote::NaoConsultado, "Protocolos não consultados (consulta cancelada)", false},
};

// An outcome without an entry falls back to the first one, so a new enumerator needs its own line
// in kGrupos.
const TGrupo& grupo(TDesfechoLote d)
{
    for (const TGrupo& g : kGrupos)
        if (g.desfecho == d)
            return g;
    return kGrupos[0];
}

}  // namespace

void TResumoExportacao::pAdicionar(TDesfechoLote desfecho, const QString& descricao, const QString& detalhe)
{
    // Trimming turns a blank detail into an empty one, for which fTexto writes no colon.
    FItens.append({desfecho, descricao, detalhe.trimmed()});
}

int TResumoExportacao::fQuantidade(TDesfechoLote desfecho) const
{
    return static_cast<int>(
        std::count_if(FItens.begin(), FItens.end(), [desfecho](const TItem& i) { return i.desfecho == desfecho; }));
}

bool TResumoExportacao::fTudoCerto() const
{
    // An empty list gives true; fVazio tells that case apart.
    return std::all_of(FItens.begin(), FItens.end(), [](const TItem& i) { return grupo(i.desfecho).certo; });
}

bool TResumoExportacao::fCerto(TDesfechoLote desfecho)
{
    return grupo(desfecho).certo;
}

QString TResumoExportacao::fTitulo(TDesfechoLote desfecho)
{
    return QString::fromUtf8(grupo(desfecho).titulo);
}

QString TResumoExportacao::fTexto() const
{
    QStringList partes;
    // Looping over the table first makes the groups follow its order, whatever the order of
    // adding.
    for (const TGrupo& g : kGrupos) {
        QString texto;
        int n = 0;
        for (const TItem& i : FItens) {
            if (i.desfecho != g.desfecho)
                continue;
            ++n;
            texto += QStringLiteral("\r\n- ") + i.descricao;
            // Replace works in place, hence the copy. Later lines are indented under their item:
            // "a\r\nb" becomes "a\r\n  b".
            if (!i.detalhe.isEmpty())
                texto += QStringLiteral(": ") + QString(i.detalhe).replace(QStringLiteral("\r\n"), QStringLiteral("\r\n  "));
        }
        if (n > 0)
            partes.append(QStringLiteral("%1: %2").arg(QString::fromUtf8(g.titulo)).arg(n) + texto);
    }
    return partes.join(QStringLiteral("\r\n\r\n"));
}
