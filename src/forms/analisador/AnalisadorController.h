#pragma once
// One analysis of one analysis code: opens the code's query and, for every
// record and every rule, decides whether the rule applies and whether its
// column is missing. Lists the missing fields (a full run of the analyser
// screen, the warnings after a save) or the fields of one record that no
// longer miss anything (after a correction).
#include <QList>
#include <QString>

#include "forms/analisador/RegrasAnalise.h"
#include "foundation/CompanyFilter.h"

class TFrmProgressoDev;
class TLinhaAnalise;

enum class TOperacaoAnalise { oaListarErros = 0, oaListarCorrigidos = 1 };

struct rParametrosListaCamposAnalise {
    TOperacaoAnalise opAnalise = TOperacaoAnalise::oaListarErros;
    int nTabela = 0;
    foundation::CompanyFilter cEmpresaFiltro;  // the user's companies, or the record's company
    int nEvento = 0;                           // record key, 0 for all records
    int nItem = 0;                             // the dependant's item for 2201
    bool bBarraProgresso = false;
    TFrmProgressoDev* FrmProgressoDev = nullptr;  // two-bar window of a full run (not owned)
};

struct rArrayCampoAnalise {
    QString cRegistro;      // the record's description
    int nTabela = 0;
    QString cCampo;         // rule column
    int nChave = 0;         // record key
    int nEmpresa = 0;       // 0 for records of no company
    QString cRazaoEmpresa;  // "TODAS AS EMPRESAS" for records of no company
    int nItem = 0;          // dependant's item (2201), interval's sequence (1050), else 0
    QString cMensagem;

    bool operator==(const rArrayCampoAnalise&) const = default;
};
using TArrCampoAnalise = QList<rArrayCampoAnalise>;

// The name of a code in the progress texts ("S-1010 Rubricas").
QString fNomeTabelaAnalise(int nTabela);

class TAnalisadorController {
public:
    explicit TAnalisadorController(const rParametrosListaCamposAnalise& rParametros);

    TArrCampoAnalise fListaCamposAnalise();

    // A dependant counts for the income tax or the family allowance on the
    // last day of the month of hoje (kinship, condition and birth date of the row).
    static bool fDependenteRelevante(const TLinhaAnalise& linha);
    // The description of a record from its row ({COLUMN:digits} zero-padded).
    static QString fDescricaoRegistro(const QString& cModelo, const TLinhaAnalise& linha);

private:
    rParametrosListaCamposAnalise FParametros;
};
