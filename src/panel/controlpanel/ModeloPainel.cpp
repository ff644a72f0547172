/*
 * Presents the panel's rows to Qt as a flat, read-only table. Carregar swaps the whole list, and
 * the view then asks data for texts, colours and alignment, which are derived from the stored row
 * on each request.
 */
#include "panel/controlpanel/ModeloPainel.h"

#include <QColor>

namespace panel {

void TModeloPainel::Carregar(const QList<TDadosGrid>& linhas)
{
    // The pair of reset calls must enclose the assignment: views drop their old indexes, and the
    // form's empty-grid label listens to the closing signal.
    beginResetModel();
    FLinhas = linhas;
    endResetModel();
}

int TModeloPainel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloPainel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : colQuantidade;
}

QColor TModeloPainel::fCorFundo(int nComErrosPendentes)
{
    return nComErrosPendentes > 0 ? QColor(Qt::red) : QColor(0, 128, 0);
}

QVariant TModeloPainel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FLinhas.size())
        return {};
    const TDadosGrid& l = FLinhas.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        switch (index.column()) {
        case colTabelas:
            return TPainelControleController::fDescricaoTabela(l.Tabela);
        case colRegistros:
            return l.Registros;
        case colFinalizados:
            return l.Finalizados;
        case colComErrosPendentes:
            return l.ComErrosPendentes;
        case colPrazo:
            return l.Prazo.isEmpty() ? QVariant() : QVariant(l.Prazo);
        case colCompetencia:
            return l.Competencia;
        }
        return {};
    // Colours ignore the column, so one count decides the look of the whole line.
    case Qt::BackgroundRole:
        return fCorFundo(l.ComErrosPendentes);
    case Qt::ForegroundRole:
        // An invalid value leaves the text in the view's default colour.
        return l.ComErrosPendentes > 0 ? QVariant(QColor(Qt::white)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == colTabelas ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TModeloPainel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The titles follow the order of Coluna, which indexes them; a new column needs its title at
    // the same position.
    static const char* const titulos[] = {"Tabelas", "Registros", "Finalizados", "Com Erro/Pendentes", "Prazo", "Competência"};
    return section >= 0 && section < colQuantidade ? QString::fromUtf8(titulos[section]) : QVariant();
}

Qt::ItemFlags TModeloPainel::flags(const QModelIndex& index) const
{
    // Rows can be selected but no cell is edited or focused.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace panel
