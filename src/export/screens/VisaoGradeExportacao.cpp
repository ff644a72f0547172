#include "export/screens/VisaoGradeExportacao.h"

#include <QSet>

namespace {

QString col(const char* stem, int nTabela)
{
    return QString::fromLatin1(stem) + u'_' + QString::number(nTabela);
}

// Leading columns of each event's view.
QList<TColunaVisao> principais(int n, const QString& tituloLocal)
{
    static const QSet<int> funcionario = {2190, 2200, 2205, 2206, 2210, 2230, 2250, 2299, 2300, 2306, 2399, 1200, 1210};
    switch (n) {
    case 1000: return {};
    case 1005: return {{"LOCAL", "Matriz/Filial.Local"}};
    case 1020: return {{"LOCAL", tituloLocal}};
    case 1010: return {{"EVENTO", "Evento"}};
    case 1030:
    case 1040: return {{"CARGO", "Cargo"}};
    case 1050: return {{"JORNADA", "Jornada"}};
    case 1060: return {{"AMBIENTE", "Ambiente"}};
    case 1070: return {{"PROCESSO", "Processo"}};
    case 1250: return {{"FILIAL", "Empresa"}};
    case 1295:
    case 1299: return {{"DESCR_PERI", "Período"}};
    default: break;
    }
    if (funcionario.contains(n))
        return {{"FUNCIONARIO", "Funcionário"}};
    return {};
}

}  // namespace

TVisaoGradeExportacao::TVisaoGradeExportacao(QObject* parent) : QAbstractProxyModel(parent) {}

QList<TColunaVisao> TVisaoGradeExportacao::colunas(int n, const QString& cTituloLocal)
{
    static const QSet<int> comVisao = {1000, 1005, 1010, 1020, 1030, 1040, 1050, 1060, 1070, 2190, 2200, 2205, 2206, 2210,
                                       2230, 2250, 2299, 2300, 2306, 2399, 1200, 1210, 1250, 1295, 1299};
    if (!comVisao.contains(n))
        return {};
    const bool alteracao = n == 2205 || n == 2206 || n == 2306;
    QList<TColunaVisao> lista = principais(n, cTituloLocal);
    // The company column is shown only on the S-1000 view.
    if (n == 1000)
        lista.append({QStringLiteral("EMPRESA"), QStringLiteral("Empresa")});
    if (alteracao) {
        lista.append({col("DTALT", n), QStringLiteral("Data Alteração")});
        lista.append({col("DTOPE", n), QStringLiteral("Data Registro")});
    } else if (n == 2250) {
        lista.append({col("DTINI", n), QStringLiteral("Data")});
        lista.append({QStringLiteral("DATACANCELAMENTO"), QStringLiteral("Cancelamento")});
    } else {
        lista.append({col("DTOPE", n), QStringLiteral("Data")});
    }
    lista.append({n == 1299 ? QStringLiteral("REABERTURA") : col("OPERA", n), QStringLiteral("Operação")});
    lista.append({col("DTREC", n), QStringLiteral("Recebimento")});
    if (!alteracao && n != 2250)
        lista.append({col("DTEST", n), QStringLiteral("Estimativa")});
    lista.append({col("DTPRO", n), QStringLiteral("Processamento")});
    lista.append({col("FLUXO", n), QStringLiteral("Fluxo")});
    lista.append({col("STATU", n), QStringLiteral("Status")});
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
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    QAbstractProxyModel::setSourceModel(source);
    if (source) {
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { beginResetModel(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] {
            pResolver();
            endResetModel();
        });
        connect(source, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& a, const QModelIndex& b, const QList<int>& roles) {
                    if (!FColunas.isEmpty())
                        emit dataChanged(index(a.row(), 0), index(b.row(), FColunas.size() - 1), roles);
                });
    }
    pResolver();
    endResetModel();
}

QModelIndex TVisaoGradeExportacao::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid() || !sourceModel() || proxyIndex.column() >= FOrigem.size())
        return {};
    const int c = FOrigem.at(proxyIndex.column());
    return c < 0 ? QModelIndex() : sourceModel()->index(proxyIndex.row(), c);
}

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
    return createIndex(row, column);
}

QModelIndex TVisaoGradeExportacao::parent(const QModelIndex&) const
{
    return {};
}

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
    if (orientation != Qt::Horizontal || section < 0 || section >= FColunas.size())
        return QAbstractProxyModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (FColunas.at(section).campo == QLatin1String("ENVIO"))
            return FImagemEnvio == 0 ? QStringLiteral("☑") : QStringLiteral("☐");
        return FColunas.at(section).titulo;
    }
    return {};
}
