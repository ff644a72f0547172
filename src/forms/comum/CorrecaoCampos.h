#pragma once
// The registration screens announce here how they correct one field of one
// record, under the analysis codes they serve (1000, 1005, 2201, ...); the
// analyser's "Corrigir" asks here. A code that no screen has announced yet
// has no correction, and the analyser says the screen is not available.
//
//   TCorrecaoCampos::registrar(1030, "TFrmTabCargosPublicos",
//       [](QWidget* pai, const TPedidoCorrecao& p) { return TFrmTabCargosPublicos::fCorrigirCampo(p.nEvento, p.cCampo); });
#include <QHash>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

// One field of one record to correct.
struct TPedidoCorrecao {
    int nEvento = 0;   // the record key (company, work place, employee, ...)
    int nItem = 0;     // the dependant's item for code 2201, else 0
    QString cCampo;    // the column name, as the analyser gives it
};

// Opens the screen modally on the record and field; true when the user saved.
using TCorretorCampo = std::function<bool(QWidget* pai, const TPedidoCorrecao& pedido)>;

class TCorrecaoCampos {
public:
    static void registrar(int nCodigoAnalise, const QString& cClasseTela, TCorretorCampo corretor);
    static void remover(int nCodigoAnalise);
    static bool disponivel(int nCodigoAnalise);
    // The class name of the screen that corrects the code, empty when none.
    static QString classeTela(int nCodigoAnalise);
    // Runs the correction; empty when no screen corrects the code.
    static std::optional<bool> corrigir(int nCodigoAnalise, QWidget* pai, const TPedidoCorrecao& pedido);

private:
    struct Entrada {
        QString classe;
        TCorretorCampo corretor;
    };
    static QHash<int, Entrada>& tabela();
};
