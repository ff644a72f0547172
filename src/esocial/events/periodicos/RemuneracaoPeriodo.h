#pragma once
// What the remuneration events (S-1200 and S-1202) write alike: the pay
// statements with their current-period branch (infoPerApur) and their
// earlier-period branch (infoPerAnt: agreements, their periods), and the
// remunPerApur / remunPerAnt lists of a contract. The events hand in what
// differs: the establishment list and the fields of an agreement and of a
// contract.
#include "esocial/events/periodicos/EventoPeriodico.h"

namespace esocial {

class TeSocialEventoRemuneracao : public TeSocialEventoPeriodico {
public:
    using TeSocialEventoPeriodico::TeSocialEventoPeriodico;

protected:
    static QString TagRemunPerApur() { return QStringLiteral("remunPerApur"); }
    static QString TagRemunPerAnt() { return QStringLiteral("remunPerAnt"); }

    // The two branches of a statement. Estabs(holder, remunTag) writes the
    // establishment list of the current period's group or of an earlier
    // period; CamposAdc(agreement) writes an agreement's own fields.
    template <class DmDev, class Estabs, class CamposAdc>
    void GerarPeriodosDmDev(const DmDev& dm, int MaximoPeriodos, Estabs estabs, CamposAdc camposAdc)
    {
        if (const auto* apur = dm.infoPerApurExistente()) {
            Grupo(QStringLiteral("infoPerApur"));
            estabs(*apur, TagRemunPerApur());
            Grupo(QStringLiteral("/infoPerApur"));
        }
        if (const auto* ant = dm.infoPerAntExistente()) {
            Grupo(QStringLiteral("infoPerAnt"));
            GerarLista(ant->ideADC, QStringLiteral("ideADC"), 8, QStringLiteral("Lista de ideADC"),
                       [&](const auto& adc) {
                           camposAdc(adc);
                           GerarLista(adc.idePeriodo, QStringLiteral("idePeriodo"), MaximoPeriodos,
                                      QStringLiteral("Lista de idePeriodo"), [&](const auto& periodo) {
                                          Campo(dfe::tcStr, QStringLiteral("perRef"), 7, 7, 1, periodo.perRef);
                                          estabs(periodo, TagRemunPerAnt());
                                      });
                       });
            Grupo(QStringLiteral("/infoPerAnt"));
        }
    }

    // A remunPerApur or remunPerAnt list: matricula, Antes(item), the pay
    // items, the health plan (current period only), Depois(item).
    template <class Lista, class Antes, class Depois>
    void GerarRemunPer(const Lista& pLista, const QString& Tag, int Maximo, Antes antes, Depois depois)
    {
        const bool periodoAtual = Tag == TagRemunPerApur();
        GerarLista(pLista, Tag, Maximo, QStringLiteral("Lista de ") + Tag, [&](const auto& item) {
            Campo(dfe::tcStr, QStringLiteral("matricula"), 1, 30, 0, item.matricula);
            antes(item);
            GerarRubricas(item.itensRemun, QStringLiteral("itensRemun"));
            if (periodoAtual)
                if (const TInfoSaudeColet* saude = item.infoSaudeColetExistente())
                    GerarInfoSaudeColet(*saude);
            depois(item);
        });
    }
};

}  // namespace esocial
