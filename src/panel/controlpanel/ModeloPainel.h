#pragma once
// The control panel's grid: one row per existing event work table with its
// name, its counts, the hidden deadline and the competence the counts cover. A row with rows in error or
// pending is red with a white font, any other green (RGB 0,128,0).
#include "panel/controlpanel/PainelControleController.h"

#include <QAbstractTableModel>
#include <QList>

namespace panel {

class TModeloPainel : public QAbstractTableModel {
public:
    enum Coluna {
        colTabelas,
        colRegistros,
        colFinalizados,
        colComErrosPendentes,
        colPrazo,
        colCompetencia,  // what the counts cover: "mm/yyyy" or "Todas"
        colQuantidade
    };

    using QAbstractTableModel::QAbstractTableModel;

    void Carregar(const QList<TDadosGrid>& linhas);
    void Fechar() { Carregar({}); }
    const QList<TDadosGrid>& Linhas() const { return FLinhas; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The background of a row by its count of rows in error or pending.
    static QColor fCorFundo(int nComErrosPendentes);

private:
    QList<TDadosGrid> FLinhas;
};

}  // namespace panel
