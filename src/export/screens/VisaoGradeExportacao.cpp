/*
 * Presents a flat source table with its rows unchanged and its columns chosen and ordered by field
 * name. The column list for an event is built by colunas and stored by pDefinirColunas; pResolver
 * then turns each name into a source column number, which the two mapping methods read. Those
 * numbers are valid for one column list and one source layout, so a change of either resolves them
 * again inside a model reset.
 */
#include "export/screens/VisaoGradeExportacao.h"

#include "export/codes/EventosExportacao.h"
#include "export/codes/TabelasEventos.h"
#include "export/rows/LinhaExportacao.h"

#include <optional>

using T = TTabelasEventos;

namespace {

// The event number completes the field name: "DTOPE" and 1000 give "DTOPE_1000".
QString col(const char* stem, int nTabela)
{
    return QString::fromLatin1(stem) + u'_' + QString::number(nTabela);
}

}  // namespace

TVisaoGradeExportacao::TVisaoGradeExportacao(QObject* parent) : QAbstractProxyModel(parent) {}

QList<TColunaVisao> TVisaoGradeExportacao::colunas(int n, const QString& cTituloLocal)
{
    const std::optional<TColunaPrincipal> principal = TCamposLista::colunaPrincipal(n);
    if (!T::fTemTabelaTrabalho(n) || !principal)
        return {};
    const TExibicaoLinha exibicao = TEventosExportacao::fExibicao(n);
    const bool alteracao = T::colunasExtras(n).contains(TColunaExtra::DtAlt);
    QList<TColunaVisao> lista = {
        {principal->campo, exibicao == TExibicaoLinha::Lotacao ? cTituloLocal : principal->titulo}};
    // The alteration date is tested first, so an event having it gets the alteration and
    // registration dates whatever its display kind. The estimate column further down is left out
    // for the same two special layouts.
    if (alteracao) {
        lista.append({col("DTALT", n), QStringLiteral("Data Alteração")});
        lista.append({col("DTOPE", n), QStringLiteral("Data Registro")});
    } else if (exibicao == TExibicaoLinha::AvisoPrevio) {
        lista.append({col("DTINI", n), QStringLiteral("Data")});
        lista.append({QStringLiteral("DATACANCELAMENTO"), QStringLiteral("Cancelamento")});
    } else {
        lista.append({col("DTOPE", n), QStringLiteral("Data")});
    }
    // A closing event shows REABERTURA under the operation caption in place of its OPERA field.
    lista.append({exibicao == TExibicaoLinha::Fechamento ? QStringLiteral("REABERTURA") : col("OPERA", n),
                  QStringLiteral("Operação")});
    lista.append({col("DTREC", n), QStringLiteral("Recebimento")});
    if (!alteracao && exibicao != TExibicaoLinha::AvisoPrevio)
        lista.append({col("DTEST", n), QStringLiteral("Estimativa")});
    lista.append({col("DTPRO", n), QStringLiteral("Processamento")});
    lista.append({col("FLUXO", n), QStringLiteral("Fluxo")});
    lista.append({col("STATU", n), QStringLiteral("Status")});
    // The caption stays empty because headerData draws a check-box glyph for this field.
    lista.append({QStringLiteral("ENVIO"), QString()});
    return lista;
}

void TVisaoGradeExportacao::pDefinirColunas(const QList<TColunaVisao>& colunas)
{
    beginResetModel();
    FColunas = colunas;
    pResolver();
    endResetModel();
}

// Matches fields against the source's horizontal header texts, so the source must give field names
// there. An unmatched field still appends -1, which keeps FOrigem parallel to FColunas; the first
// matching source column wins.
void TVisaoGradeExportacao::pResolver()
{
    FOrigem.clear();
    QAbstractItemModel* origem = sourceModel();
    for (const TColunaVisao& c : FColunas) {
        int achada = -1;
        if (origem)
            for (int i = 0; i < origem->columnCount() && achada < 0; ++i)
                if (origem->headerData(i, Qt::Horizontal).toString().compare(c.campo, Qt::CaseInsensitive) == 0)
                    achada = i;
        FOrigem.append(achada);
    }
}

int TVisaoGradeExportacao::colunaDoCampo(const QString& cCampo) const
{
    for (int i = 0; i < FColunas.size(); ++i)
        if (FColunas.at(i).campo.compare(cCampo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// The value is kept even when ENVIO is not among the columns; with the column present, just its
// header section is announced as changed.
void TVisaoGradeExportacao::pDefinirImagemEnvio(int nImagem)
{
    if (FImagemEnvio == nImagem)
        return;
    FImagemEnvio = nImagem;
    const int c = colunaDoCampo(QStringLiteral("ENVIO"));
    if (c >= 0)
        emit headerDataChanged(Qt::Horizontal, c, c);
}

void TVisaoGradeExportacao::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    // Must come before the base call, after which sourceModel() already returns the new source and
    // the old one's signals could no longer be cut off here.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        // A source reset is passed on in two halves. The columns are resolved in between, since
        // the source may come back with other columns and views read the proxy again as soon as
        // endResetModel runs.
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            pResolver();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                    // Source columns may appear here in another order or not at all, so a changed
                    // range has no matching range in the view; the affected rows are reported over
                    // their full width. Without columns the last column would be -1, hence the
                    // test.
                    if (!FColunas.isEmpty())
                        emit dataChanged(index(a.row(), 0), index(b.row(), FColunas.size() - 1), roles);
                });
    }
    pResolver();
    endResetModel();
}

// A view column whose field the source lacks maps to an invalid index.
QModelIndex TVisaoGradeExportacao::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.column() >= FOrigem.size())
        return {};
    const int c = FOrigem.at(proxyIndex.column());
    return c < 0 ? QModelIndex() : sourceModel()->index(proxyIndex.row(), c);
}

// A source column that is not shown gives an invalid index. If two view columns read the same
// source column, the first one is returned.
QModelIndex TVisaoGradeExportacao::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!sourceIndex.isValid())
        return {};
    const int c = FOrigem.indexOf(sourceIndex.column());
    return c < 0 ? QModelIndex() : index(sourceIndex.row(), c);
}

QModelIndex TVisaoGradeExportacao::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return {};
    // Row and column identify a cell completely in a flat table, so no internal pointer is stored.
    return createIndex(row, column);
}

QModelIndex TVisaoGradeExportacao::parent(const QModelIndex&) const
{
    return {};
}

// With no columns set the view also reports zero rows, even if the source holds some.
int TVisaoGradeExportacao::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !sourceModel() || FColunas.isEmpty() ? 0 : sourceModel()->rowCount();
}

int TVisaoGradeExportacao::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FColunas.size();
}

QVariant TVisaoGradeExportacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections are left to the base class; for the view's own
    // columns, roles other than display give an empty value.
    if (orientation != Qt::Horizontal || section < 0 || section >= FColunas.size())
        return QAbstractProxyModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (FColunas.at(section).campo == QLatin1String("ENVIO"))
            return FImagemEnvio == 0 ? QStringLiteral("☑") : QStringLiteral("☐");
        return FColunas.at(section).titulo;
    }
    return {};
}
