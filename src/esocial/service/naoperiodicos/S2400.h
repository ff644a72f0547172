/*
 * Holds the data of the benefit event and declares the class that writes it. The caller fills the
 * public members of TEvtCdBenPrRP, and GerarCorpo then reads them. The start, change, end and
 * death pension groups exist on demand: the writer asks for them through the Existente() accessors
 * and skips those that give null, so creating one puts it in the event.
 */
#pragma once
// S-2400, beneficiary of a public servants' social security regime and the
// start, change or end of a benefit (root tag evtCdBenPrRP).
#include "esocial/events/base/eSocialEvento.h"
#include "esocial/events/containers/ColecaoEventos.h"
#include "esocial/events/shared/Identificacao.h"
#include "esocial/events/shared/Trabalhador.h"

#include <QString>

namespace esocial {
namespace s2400 {

class TDadosBenef {
public:
    TNascimento dadosNasc;
    // The foreign part is written when Exterior.PaisResid has a value.
    TEndereco endereco;
};

class TIdeBenef {
public:
    QString cpfBenef;
    QString nmBenefic;
    TDadosBenef dadosBenef;
};

class TInfoPenMorte {
public:
    QString idQuota;
    QString cpfInst;
};

// Used for both the start and the change of a benefit; the group name passed to GerarBeneficio
// tells them apart.
class TBeneficio {
public:
    int tpBenef = 0;
    QString nrBenefic;
    TDateTime dtIniBenef;
    double vrBenef = 0;
    ESOCIAL_SOB_DEMANDA(TInfoPenMorte, infoPenMorte, infoPenMorteInst)
};

// Separate from TBeneficio because the end carries an end date and a reason, but no amount or
// pension data.
class TFimBeneficio {
public:
    int tpBenef = 0;
    QString nrBenefic;
    TDateTime dtFimBenef;
    int mtvFim = 0;
};

class TInfoBeneficio {
public:
    ::esocial::tpPlanRP tpPlanRP = prpPlanoPrevidenciarioOuUnico;
    ESOCIAL_SOB_DEMANDA(TBeneficio, iniBeneficio, iniBeneficioInst)
    ESOCIAL_SOB_DEMANDA(TBeneficio, altBeneficio, altBeneficioInst)
    ESOCIAL_SOB_DEMANDA(TFimBeneficio, fimBeneficio, fimBeneficioInst)
};

}  // namespace s2400

class TEvtCdBenPrRP : public TeSocialEvento {
public:
    using TeSocialEvento::TeSocialEvento;

    TIdeEvento2 IdeEvento;
    TIdeEmpregador IdeEmpregador;
    s2400::TIdeBenef ideBenef;
    s2400::TInfoBeneficio infoBeneficio;

    TTipoEvento TipoEvento() const override { return teS2400; }

protected:
    QString InscricaoEmpregador() const override { return IdeEmpregador.NrInsc; }
    void GerarCorpo() override;

private:
    // Grupo is the bare tag name, without a slash, since the closing tag is derived from it.
    void GerarBeneficio(const s2400::TBeneficio& b, const QString& Grupo);
};

class TS2400CollectionItem : public TColecaoEventoItem<TEvtCdBenPrRP, teS2400> {
public:
    using TColecaoEventoItem::TColecaoEventoItem;
    TEvtCdBenPrRP& evtCdBenPrRP() { return Evento(); }
};

class TS2400Collection : public TColecaoEventos<TS2400CollectionItem> {
public:
    using TColecaoEventos::TColecaoEventos;
};

}  // namespace esocial
