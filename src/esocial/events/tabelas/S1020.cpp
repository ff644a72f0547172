/*
 * Writes the key and the data of a tax unit from infoLotacao, entered through GerarChave and
 * GerarDados. The data writer first checks the unit's kind, then writes its inscription, the FPAS
 * group with its lawsuits, and the partial contract. The last two holders exist whether or not
 * they were filled, so their writers look at the content and return early when there is nothing to
 * write.
 */
#include "esocial/events/tabelas/S1020.h"

#include "esocial/events/base/EQzeSocialException.h"

using dfe::tcStr;

namespace esocial {

void TevtTabLotacao::GerarChave() { GerarIdeLotacao(); }

void TevtTabLotacao::GerarDados() { GerarDadosLotacao(); }

void TevtTabLotacao::GerarIdeLotacao()
{
    const TIdeLotacao& ide = infoLotacao.ideLotacao;
    Grupo(QStringLiteral("ideLotacao"));
    Campo(tcStr, QStringLiteral("codLotacao"), 1, 30, 1, ide.codLotacao);
    GerarValidade(ide.iniValid, ide.fimValid);
    Grupo(QStringLiteral("/ideLotacao"));
}

void TevtTabLotacao::GerarDadosLotacao()
{
    // Written even when the builder never read it: the getter makes it.
    TDadosLotacao& d = infoLotacao.dadosLotacao();
    bool inteiro = false;
    // The number serves the range test alone; the text itself is written, which keeps its leading
    // zero. "05" becomes 5 and brings tpInsc, "10" is accepted without it, and an empty or
    // non-numeric text throws. The check comes before the opening tag, so a failure leaves no
    // half-written dadosLotacao.
    const int tipo = d.tpLotacao.toInt(&inteiro);
    if (!inteiro)
        throw EQzeSocialException(QStringLiteral("tpLotacao inválido: '") + d.tpLotacao +
                                  QStringLiteral("' não é um número inteiro"));

    Grupo(QStringLiteral("dadosLotacao"));
    Campo(tcStr, QStringLiteral("tpLotacao"), 2, 2, 1, d.tpLotacao);
    // Only the kinds 02 to 09 are identified by an inscription kind.
    if (tipo >= 2 && tipo <= 9)
        Campo(tcStr, QStringLiteral("tpInsc"), 1, 1, 0, TpInscToStr(d.tpInsc));
    // Stands outside the range test, so the inscription number is passed on for every kind.
    Campo(tcStr, QStringLiteral("nrInsc"), 1, 15, 0, d.nrInsc);
    GerarFPasLotacao(d.fPasLotacao);
    GerarInfoEmprParcial(d.infoEmprParcial);
    Grupo(QStringLiteral("/dadosLotacao"));
}

// The parameter is not const because the getter for the lawsuits may have to make their holder.
void TevtTabLotacao::GerarFPasLotacao(TFPasLotacao& pFPasLotacao)
{
    Grupo(QStringLiteral("fpasLotacao"));
    Campo(tcStr, QStringLiteral("fpas"), 1, 3, 1, pFPasLotacao.Fpas);
    Campo(tcStr, QStringLiteral("codTercs"), 1, 4, 1, pFPasLotacao.codTercs);
    Campo(tcStr, QStringLiteral("codTercsSusp"), 1, 4, 0, pFPasLotacao.codTercsSusp);
    // Read through the getter, which makes the holder.
    GerarInfoProcJudTerceiros(pFPasLotacao.infoProcJudTerceiros());
    Grupo(QStringLiteral("/fpasLotacao"));
}

void TevtTabLotacao::GerarInfoProcJudTerceiros(const TInfoProcJudTerceiros& pInfoProcJudTerceiros)
{
    const TProcJudTerceiroCollection& lista = pInfoProcJudTerceiros.procJudTerceiro;
    // The caller's getter has just made the holder if it was missing, so its existence proves
    // nothing and the item count decides. Without this return, a unit with no lawsuits would get
    // an empty infoProcJudTerceiros group.
    if (lista.Count() == 0)
        return;
    Grupo(QStringLiteral("infoProcJudTerceiros"));
    GerarLista(lista, QStringLiteral("procJudTerceiro"), 99, QStringLiteral("Lista de Processos Judic. Terceiros"),
               [this](const TProcJudTerceiroCollectionItem& item) {
                   Campo(tcStr, QStringLiteral("codTerc"), 1, 4, 1, item.codTerc);
                   // Comes from the item's own nrProcJud. A number stored in the nrProc inherited
                   // from TProcesso is not written here.
                   Campo(tcStr, QStringLiteral("nrProcJud"), 1, 20, 1, item.nrProcJud);
                   // Required by the layout: a blank one is refused by validation.
                   Campo(tcStr, QStringLiteral("codSusp"), 1, 14, 1, item.codSusp.trimmed());
               });
    Grupo(QStringLiteral("/infoProcJudTerceiros"));
}

void TevtTabLotacao::GerarInfoEmprParcial(const TInfoEmprParcial& pInfoEmprParcial)
{
    const TInfoEmprParcial& p = pInfoEmprParcial;
    // The contractor's number decides for the whole group, because both inscription kinds start at
    // real values and cannot show that nothing was filled. When it is empty, the owner's fields
    // are left out too.
    if (p.NrInscContrat.isEmpty())
        return;
    Grupo(QStringLiteral("infoEmprParcial"));
    Campo(tcStr, QStringLiteral("tpInscContrat"), 1, 1, 1, TpInscContratanteToStr(p.tpInscContrat));
    Campo(tcStr, QStringLiteral("nrInscContrat"), 1, 14, 1, p.NrInscContrat);
    Campo(tcStr, QStringLiteral("tpInscProp"), 1, 1, 1, TpInscPropToStr(p.tpInscProp));
    Campo(tcStr, QStringLiteral("nrInscProp"), 1, 14, 1, p.nrInscProp);
    Grupo(QStringLiteral("/infoEmprParcial"));
}

}  // namespace esocial
