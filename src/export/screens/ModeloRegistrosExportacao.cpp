#include "export/screens/ModeloRegistrosExportacao.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/records/ExportStatus.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <utility>

namespace {

// The columns whose codes have names, by stem.
enum class Nomeado { Nenhum, Operacao, Fluxo, Status };

Nomeado nomeadoPor(const QString& campo)
{
    if (campo.startsWith(QLatin1String("OPERA_")))
        return Nomeado::Operacao;
    if (campo.startsWith(QLatin1String("FLUXO_")))
        return Nomeado::Fluxo;
    if (campo.startsWith(QLatin1String("STATU_")))
        return Nomeado::Status;
    return Nomeado::Nenhum;
}

// Ordering of two stored values: null first, then by type.
int comparar(const QVariant& a, const QVariant& b)
{
    if (!a.isValid() || !b.isValid())
        return a.isValid() - b.isValid();
    // Texts (the display columns a list is ordered by) compared directly, as
    // QVariant would compare them, without its dispatch per comparison.
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString)
        return static_cast<const QString*>(a.constData())->compare(*static_cast<const QString*>(b.constData()));
    const QPartialOrdering o = QVariant::compare(a, b);
    if (o == QPartialOrdering::Less)
        return -1;
    if (o == QPartialOrdering::Greater)
        return 1;
    return 0;
}

}  // namespace

TModeloRegistrosExportacao::TModeloRegistrosExportacao(QObject* parent) : QAbstractTableModel(parent) {}

void TModeloRegistrosExportacao::pCarregar(int nTabela, TListaLinhasExportacao linhas)
{
    beginResetModel();
    FTabela = nTabela;
    FCampos = TCamposLista::campos(nTabela);
    FLeitores.clear();
    for (const TCampoLista& campo : FCampos)
        FLeitores.append(TCamposLista::leitor(nTabela, campo.nome));
    FLinhas = std::move(linhas);
    FColunaEnvio = -1;
    FColunaStatus = -1;
    for (int c = 0; c < FCampos.size(); ++c) {
        if (FCampos.at(c).nome == QLatin1String("ENVIO"))
            FColunaEnvio = c;
        else if (FCampos.at(c).nome.startsWith(QLatin1String("STATU_")))
            FColunaStatus = c;
    }
    FValores.resize(FLinhas.size());
    for (int l = 0; l < FLinhas.size(); ++l)
        pRecalcular(l);
    endResetModel();
}

void TModeloRegistrosExportacao::pFechar()
{
    beginResetModel();
    FTabela = 0;
    FCampos.clear();
    FLeitores.clear();
    FLinhas.clear();
    FValores.clear();
    FColunaEnvio = FColunaStatus = -1;
    endResetModel();
}

void TModeloRegistrosExportacao::pRecalcular(int nLinha)
{
    QVector<QVariant>& valores = FValores[nLinha];
    valores.resize(FCampos.size());
    for (int c = 0; c < FCampos.size(); ++c)
        valores[c] = FLeitores.at(c)(FLinhas.at(nLinha));
}

int TModeloRegistrosExportacao::coluna(const QString& cCampo) const
{
    const QString nome = cCampo.trimmed().toUpper();
    for (int c = 0; c < FCampos.size(); ++c)
        if (FCampos.at(c).nome == nome)
            return c;
    return -1;
}

QString TModeloRegistrosExportacao::nomeCampo(int nColuna) const
{
    return nColuna >= 0 && nColuna < FCampos.size() ? FCampos.at(nColuna).nome : QString();
}

QVariant TModeloRegistrosExportacao::valor(int nLinha, const QString& cCampo) const
{
    const int c = coluna(cCampo);
    if (c < 0 || nLinha < 0 || nLinha >= FValores.size())
        return {};
    return FValores.at(nLinha).at(c);
}

void TModeloRegistrosExportacao::pMarcarTodos(bool bMarcar)
{
    if (FLinhas.isEmpty())
        return;
    for (int l = 0; l < FLinhas.size(); ++l)
        if (FLinhas.at(l).Envio.has_value()) {
            FLinhas[l].Envio = bMarcar;
            if (FColunaEnvio >= 0)
                FValores[l][FColunaEnvio] = bMarcar;
        }
    if (FColunaEnvio >= 0)
        emit dataChanged(index(0, FColunaEnvio), index(FLinhas.size() - 1, FColunaEnvio), {Qt::CheckStateRole});
}

TListaLinhasExportacao TModeloRegistrosExportacao::linhasMarcadas() const
{
    TListaLinhasExportacao marcadas;
    for (const TLinhaExportacao& l : FLinhas)
        if (l.Envio.value_or(false))
            marcadas.append(l);
    return marcadas;
}

void TModeloRegistrosExportacao::pOrdenar(const QStringList& campos)
{
    QList<int> colunas;
    for (const QString& campo : campos) {
        const int c = coluna(campo);
        if (c >= 0)
            colunas.append(c);
    }
    QList<int> ordem(FLinhas.size());
    for (int i = 0; i < ordem.size(); ++i)
        ordem[i] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        for (int c : colunas) {
            const int r = comparar(FValores.at(a).at(c), FValores.at(b).at(c));
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    beginResetModel();
    TListaLinhasExportacao linhas;
    QVector<QVector<QVariant>> valores;
    linhas.reserve(ordem.size());
    valores.reserve(ordem.size());
    for (int i : ordem) {
        linhas.append(std::move(FLinhas[i]));
        valores.append(std::move(FValores[i]));
    }
    FLinhas = std::move(linhas);
    FValores = std::move(valores);
    endResetModel();
}

QString TModeloRegistrosExportacao::textoExibicao(const QString& cCampo, const QVariant& valor)
{
    const QString campo = cCampo.trimmed().toUpper();
    const Nomeado nomeado = nomeadoPor(campo);
    if (nomeado != Nomeado::Nenhum) {
        bool ok = true;
        const int codigo = valor.isValid() && !valor.toString().isEmpty() ? valor.toString().toInt(&ok) : 0;
        QString nome;
        if (ok) {
            if (nomeado == Nomeado::Operacao)
                nome = fDescricaoOperacao(codigo);
            else if (nomeado == Nomeado::Fluxo)
                nome = fDescricaoFluxo(codigo);
            else
                nome = fDescricaoStatus(codigo);
        }
        return nome.isEmpty() ? valor.toString() : nome;
    }
    if (campo == QLatin1String("REABERTURA"))
        return valor.toString() == QLatin1String("S") ? QStringLiteral("Reabertura") : QStringLiteral("Fechamento");
    if (!valor.isValid())
        return {};
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (valor.typeId() == QMetaType::Bool)
        return {};
    return valor.toString();
}

QColor TModeloRegistrosExportacao::corFundo(const QVariant& statu)
{
    switch (statu.isValid() ? statu.toInt() : 0) {
    case 1:
        return QColor(Qt::red);
    case 2:
    case 3:
        return QColor(Qt::yellow);
    case 4:
        return QColor(Qt::green);
    default:
        return {};
    }
}

QColor TModeloRegistrosExportacao::corTexto(const QVariant& statu)
{
    return statu.isValid() && statu.toInt() == 1 ? QColor(Qt::white) : QColor();
}

int TModeloRegistrosExportacao::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FLinhas.size();
}

int TModeloRegistrosExportacao::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FCampos.size();
}

QVariant TModeloRegistrosExportacao::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FValores.size() || index.column() >= FCampos.size())
        return {};
    const QVariant& v = FValores.at(index.row()).at(index.column());
    const QVariant statu = FColunaStatus >= 0 ? FValores.at(index.row()).at(FColunaStatus) : QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return textoExibicao(FCampos.at(index.column()).nome, v);
    case Qt::EditRole:
        return v;
    case Qt::CheckStateRole:
        if (index.column() != FColunaEnvio)
            return {};
        if (!v.isValid())
            return Qt::PartiallyChecked;
        return v.toBool() ? Qt::Checked : Qt::Unchecked;
    case Qt::BackgroundRole: {
        const QColor cor = corFundo(statu);
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor cor = corTexto(statu);
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    default:
        return {};
    }
}

bool TModeloRegistrosExportacao::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.column() != FColunaEnvio || role != Qt::CheckStateRole)
        return false;
    TLinhaExportacao& l = FLinhas[index.row()];
    if (!l.Envio.has_value())
        return false;  // a row that may not be sent keeps its greyed box
    const bool marcar = value.toInt() == Qt::Checked;
    l.Envio = marcar;
    FValores[index.row()][FColunaEnvio] = marcar;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    if (!marcar)
        emit linhaDesmarcada(index.row());
    return true;
}

Qt::ItemFlags TModeloRegistrosExportacao::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (index.column() == FColunaEnvio && FLinhas.at(index.row()).Envio.has_value())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloRegistrosExportacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FCampos.size())
        return FCampos.at(section).nome;
    return QAbstractTableModel::headerData(section, orientation, role);
}
