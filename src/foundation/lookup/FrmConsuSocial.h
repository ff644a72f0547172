#pragma once
// The one lookup dialog of the system: a search box and a grid over one of the
// payroll tables of TTabelaConsultas, filtered 300 ms after the last key.
//
//   if (auto chave = TFrmConsuSocial::Consulta("TABFPCARG", 0, IntEmpresaAtual))
//       campo->setText(*chave);        // "003"
//
// The result is empty (std::nullopt) when the user leaves with Esc or chooses
// on an empty grid. Keys come back in the callers' field form: codes
// zero-padded, composite keys joined by ";" (see TabelaConsultas.cpp).
#include <QString>
#include <optional>

#include "foundation/forms/FormStyle.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;
struct TDefinicaoConsulta;

namespace db {
class Query;
}

class TFrmConsuSocial : public TFormStyle {
public:
    // IntOpcao, StrParam2 and StrParam3 are accepted and have no effect.
    // dataSet: the dataset to query on (none: the data module's IdsConsulta,
    // closed again when the dialog closes). Database errors reach the caller.
    static std::optional<QString> Consulta(const QString& StrTabela, int IntOpcao = 0, int IntEmpresa = 0,
                                           const QString& StrParam = QString(), const QString& StrParam2 = QString(),
                                           const QString& StrParam3 = QString(), db::Query* dataSet = nullptr);

    // The dialog while Consulta shows it (nullptr otherwise).
    static TFrmConsuSocial* instancia();

    QLineEdit* cxTxtPesquisar;
    QTableView* cxDbgConsulta;
    QTimer* Timer;

    // Runs the lookup's query with the search box's text now.
    void pConsultar();
    // The timer fired: stop it and query again.
    void TimerTimer();
    // Enter or a double click in the grid: take the focused row (when there
    // is one) and close.
    void pEscolher();
    // Rows shown in the grid.
    int fQuantidadeLinhas() const;
    // Text of a cell of the grid.
    QString fTextoCelula(int nLinha, int nColuna) const;
    // Captions of the grid's columns.
    QStringList fLegendas() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmConsuSocial(QWidget* AOwner, const TDefinicaoConsulta* def, db::Query& dataset);
    ~TFrmConsuSocial() override;

    const TDefinicaoConsulta* FDefinicao;
    db::Query& FDataset;
    QStandardItemModel* FModelo;
    bool FConsultou = false;
};
