#pragma once
// The analyser's vocabulary: for each of the eleven analysis codes, the rules
// in their fixed order. A rule names one column of the analysed record, the
// kind of value it holds, the message shown when it is missing, and when the
// column is required at all. The queries, the per-record checks, the warnings
// after a save and the analyser screen all work from this one table.
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "forms/analisador/CondicaoAnalise.h"
#include "foundation/records/ExportRecords.h"

struct TRegraAnalise {
    int nTabela = 0;     // analysis code
    QString cCampo;      // column (or pseudo-column of an "Especial" rule)
    TTipoCampo tipo = TTipoCampo::Varchar;
    QString cMensagem;   // shown as it stands
    TCondicao exigido;   // the column is required when this holds
    // "Especial" rules: missing when every one of these text columns is blank.
    QStringList colunasEspeciais;
};


// The eleven codes in the analyser's order.
const QList<int>& fCodigosAnalise();
// The rules of a code in order (empty for any other code).
const std::vector<TRegraAnalise>& fRegrasAnalise(int nTabela);
// Every rule of the eleven codes in the analyser's order.
const std::vector<TRegraAnalise>& fTodasRegrasAnalise();
// The 25 categories of workers without employment bond.
const QList<int>& fCategoriasSemVinculo();

// The three parallel lists of a code's rules.
class TAnalisadorArray {
public:
    static int fQuantidadeCampoObrigatorio(int nTabela);
    static TArrStr fArrayCampos(int nTabela);
    static TArrStr fArrayTipos(int nTabela);
    static TArrStr fArrayMensagensErro(int nTabela);
};
