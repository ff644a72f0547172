#pragma once
// The consult of a lot protocol typed by the user, apart from the work
// tables: a new eSocial component set up by the export engine's own routines
// (component settings, proxy, time-out, folders, the company's certificate
// and the identification), the environment of the user, and the answer of
// the consult-lot service as it came. Nothing is written to the database
// until the user applies the answer (fAplicarResultado) to the rows whose
// event Ids it lists: the way a lot sent without answer is adopted with the
// protocol eSocial named for it.
#include "export/engine/BaseExportacaoController.h"

#include <QString>

class TConsultaProtocoloController {
public:
    // The answer XML; "Erro ao tentar fazer a consulta !" when the consult
    // reports failure; empty after an error (its translated text shown).
    QString fConsultarProtocolo(const QString& cNumeroProtocolo, int nEmpresa);
    // Whether the last consult brought an answer (only an answer is saved).
    bool TemResposta() const { return FTemResposta; }
    // Applies the last answer to the unfinished work-table rows of the
    // consulted company whose event Ids it lists (only those, matched by Id):
    // they take the protocol and their own event's result. The rows applied to.
    int fAplicarResultado();

    // One digit, ".", one digit, ".", six digits, ".", nineteen digits.
    static bool fProtocoloValido(const QString& cNumeroProtocolo);

    // Called with the component once it is set up, before the consult (tests).
    std::function<void(esocial::TQzeSocial&)> OnComponenteConfigurado;

private:
    TBaseExportacaoController FBase;
    bool FTemResposta = false;
    QByteArray FResposta;  // the last answer as the service gave it
    QString FProtocolo;
    int FEmpresa = 0;
};
