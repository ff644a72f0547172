/*
 * Runs the analyser's checks for a single record and turns the findings into the text of one
 * warning box. pMostrarAvisosCamposeSocial() asks for the text, which is built by listing the
 * findings through TAnalisadorController and formatting them, and shows the box only if that text
 * is not empty.
 */
#include "forms/analisador/ListaAvisosCampos.h"

#include "platform/Messages.h"

namespace {
const QChar CR(u'\r');
}

TArrCampoAnalise fListarAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem)
{
    rParametrosListaCamposAnalise p;
    p.opAnalise = TOperacaoAnalise::oaListarErros;
    p.nTabela = nTabela;
    p.cEmpresaFiltro = foundation::CompanyFilter::equal(nEmpresa);
    p.nEvento = nEvento;
    p.nItem = nItem;
    p.bBarraProgresso = false;
    return TAnalisadorController(p).fListaCamposAnalise();
}

QString fTextoAvisosCampos(const TArrCampoAnalise& achados)
{
    QString texto;
    QString vistos;
    for (qsizetype i = 0; i < achados.size(); ++i) {
        const rArrayCampoAnalise& a = achados[i];
        if (!vistos.contains(a.cRegistro)) {
            texto += CR + QLatin1Char('[') + a.cRegistro + QLatin1Char(']') + CR;
            vistos += a.cRegistro + QLatin1Char(';');
        }
        texto += QLatin1Char('*') + a.cMensagem;
        // The separator goes between messages, not after the last. Messages m1 and m2 for A, then
        // m3 for B, give CR [A] CR *m1 CR *m2 CR CR [B] CR *m3, with an empty line before the
        // second heading.
        if (i + 1 < achados.size())
            texto += CR;
    }
    return texto;
}

QString fTextoAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem)
{
    return fTextoAvisosCampos(fListarAvisosCamposeSocial(nTabela, nEvento, nEmpresa, nItem));
}

QString fRotuloEventoAvisos(int nTabela)
{
    if (nTabela == 2201)
        return QStringLiteral("S-2200");
    if (nTabela == 1006)
        return QStringLiteral("S-1005");
    return QStringLiteral("S-") + QString::number(nTabela);
}

void pMostrarAvisosCamposeSocial(int nTabela, int nEvento, int nEmpresa, int nItem)
{
    const QString texto = fTextoAvisosCamposeSocial(nTabela, nEvento, nEmpresa, nItem);
    if (texto.isEmpty())
        return;
    plat::messages().warning(QStringLiteral("AVISOS PARA EXPORTAÇÃO NO ESOCIAL DO EVENTO ") +
                             fRotuloEventoAvisos(nTabela) + QStringLiteral(": ") + CR + texto);
}
