/*
 * Holds the rows of one event's work table and serves them to a grid as a table model. pCarregar
 * takes the rows and sets up the columns with a reader for each; celula runs the readers when a
 * row is first needed and caches the values in FValores, which runs parallel to FLinhas. Ticking a
 * row has to update both its Envio and any cached cell. Loading, closing and sorting happen inside
 * a model reset, while data() turns the stored values into texts, colours and check states.
 */
#include "export/screens/ModeloRegistrosExportacao.h"

#include "export/codes/TabelasEventos.h"
#include "foundation/records/ExportStatus.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The columns whose codes have names, by stem.
enum class Nomeado { Nenhum, Operacao, Fluxo, Status };

// Only the stem is compared, so the rest of the field name may differ from table to table. The
// comparison is case-sensitive; textoExibicao passes the name in upper case.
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
    // The difference of the two flags gives the order: null against a value is 0 - 1 = -1, a value
    // against null is 1, and two nulls are 0.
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
    // Values that QVariant cannot order also count as equal here, so the next ordering column
    // decides.
    return 0;
}

}  // namespace

TModeloRegistrosExportacao::TModeloRegistrosExportacao(QObject* parent) : QAbstractTableModel(parent) {}

void TModeloRegistrosExportacao::pCarregar(int nTabela, TListaLinhasExportacao linhas)
{
    // A different table can change the columns as well as the rows, so the views are told to drop
    // everything they hold.
    beginResetModel();
    FTabela = nTabela;
    FCampos = TCamposLista::campos(nTabela);
    FLeitores.clear();
    // The readers are looked up once per load, at the same positions as the fields, so filling a
    // row needs no search by name.
    for (const TCampoLista& campo : FCampos)
        FLeitores.append(TCamposLista::leitor(nTabela, campo.nome));
    FLinhas = std::move(linhas);
    // An empty entry means that the row has not been read yet; celula fills it on demand.
    FValores.assign(FLinhas.size(), {});
    // Cleared first, because the new table may lack one of these columns and a position left from
    // the previous table would point at another field.
    FColunaEnvio = -1;
    FColunaStatus = -1;
    for (int c = 0; c < FCampos.size(); ++c) {
        if (FCampos.at(c).nome == QLatin1String("ENVIO"))
            FColunaEnvio = c;
        else if (FCampos.at(c).nome.startsWith(QLatin1String("STATU_")))
            FColunaStatus = c;
    }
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

// The first access to a row reads all its columns at once, and later ones use the cache, so rows
// that are not shown or asked for cost nothing. The indexes must be in range; the callers check
// them. The reference points into FValores, so it must not be kept across a load, a close or a
// sort.
const QVariant& TModeloRegistrosExportacao::celula(int nLinha, int nColuna) const
{
    QVector<QVariant>& valores = FValores[nLinha];
    if (valores.isEmpty()) {
        valores.reserve(FCampos.size());
        for (int c = 0; c < FCampos.size(); ++c)
            valores.append(FLeitores.at(c)(FLinhas.at(nLinha)));
    }
    return valores.at(nColuna);
}

// The name asked for is trimmed and put in upper case, but the field names are compared as they
// stand. An unknown name gives -1.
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
    // An unknown field or a row out of range gives an invalid QVariant, which the caller cannot
    // tell from a null value.
    if (c < 0 || nLinha < 0 || nLinha >= FLinhas.size())
        return {};
    return celula(nLinha, c);
}

// Rows whose Envio has no value are passed over and keep their greyed box. Unlike setData, this
// does not emit linhaDesmarcada for the rows it unticks.
void TModeloRegistrosExportacao::pMarcarTodos(bool bMarcar)
{
    if (FLinhas.isEmpty())
        return;
    for (int l = 0; l < FLinhas.size(); ++l)
        if (FLinhas.at(l).Envio.has_value()) {
            FLinhas[l].Envio = bMarcar;
            // A row not read yet needs no update here, since its cache is filled later from the
            // changed row.
            if (FColunaEnvio >= 0 && !FValores[l].isEmpty())
                FValores[l][FColunaEnvio] = bMarcar;
        }
    // One signal covers the whole column. The early return for an empty list keeps the last index
    // from being row -1.
    if (FColunaEnvio >= 0)
        emit dataChanged(index(0, FColunaEnvio), index(FLinhas.size() - 1, FColunaEnvio), {Qt::CheckStateRole});
}

// Returns copies in the present order of the grid; a null Envio counts as not ticked.
TListaLinhasExportacao TModeloRegistrosExportacao::linhasMarcadas() const
{
    TListaLinhasExportacao marcadas;
    for (const TLinhaExportacao& l : FLinhas)
        if (l.Envio.value_or(false))
            marcadas.append(l);
    return marcadas;
}

// Sorts by the given fields in ascending order, the first one deciding and the later ones breaking
// ties. Positions are sorted first, and the rows are moved once at the end.
void TModeloRegistrosExportacao::pOrdenar(const QStringList& campos)
{
    // The values of the ordering columns only, read once per row (no row's values kept).
    std::vector<std::vector<QVariant>> chaves;
    for (const QString& campo : campos) {
        const int c = coluna(campo);
        // A field that this table does not have is left out of the ordering.
        if (c < 0)
            continue;
        std::vector<QVariant>& valores = chaves.emplace_back();
        valores.reserve(FLinhas.size());
        for (int l = 0; l < FLinhas.size(); ++l)
            valores.push_back(FLeitores.at(c)(FLinhas.at(l)));
    }
    std::vector<int> ordem(FLinhas.size());
    for (int i = 0; i < static_cast<int>(ordem.size()); ++i)
        ordem[i] = i;
    // The stable sort keeps rows with equal keys in their previous order.
    std::stable_sort(ordem.begin(), ordem.end(), [&chaves](int a, int b) {
        for (const std::vector<QVariant>& valores : chaves) {
            const int r = comparar(valores[a], valores[b]);
            if (r != 0)
                return r < 0;
        }
        return false;
    });
    // The reset starts only now, because reading the keys and sorting the positions leave the rows
    // untouched.
    beginResetModel();
    // The rows put in their places where they are (position i takes the row ordem[i]),
    // cycle by cycle: no row copied, no second list.
    std::vector<bool> posta(ordem.size(), false);
    // With rows A, B, C and ordem {2, 0, 1}, A is set aside, C moves to place 0, B to place 2, and
    // A lands in place 1, giving C, A, B. The cached values move along with their rows so that
    // both lists stay parallel.
    for (int i = 0; i < static_cast<int>(ordem.size()); ++i) {
        if (posta[i] || ordem[i] == i)
            continue;
        TLinhaExportacao guardada = std::move(FLinhas[i]);
        QVector<QVariant> valoresGuardados = std::move(FValores[i]);
        int j = i;
        for (;;) {
            posta[j] = true;
            const int k = ordem[j];
            if (k == i) {
                FLinhas[j] = std::move(guardada);
                FValores[j] = std::move(valoresGuardados);
                break;
            }
            FLinhas[j] = std::move(FLinhas[k]);
            FValores[j] = std::move(FValores[k]);
            j = k;
        }
    }
    endResetModel();
}

QString TModeloRegistrosExportacao::textoExibicao(const QString& cCampo, const QVariant& valor)
{
    const QString campo = cCampo.trimmed().toUpper();
    // Named codes and REABERTURA are handled before the null test below, because a null in those
    // columns can still have a text to show.
    const Nomeado nomeado = nomeadoPor(campo);
    if (nomeado != Nomeado::Nenhum) {
        bool ok = true;
        // A null or empty code is read as 0. A text that is not a number clears ok and is shown as
        // it is, as is a code without a name.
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
    // Anything but "S", null included, reads as "Fechamento".
    if (campo == QLatin1String("REABERTURA"))
        return valor.toString() == QLatin1String("S") ? QStringLiteral("Reabertura") : QStringLiteral("Fechamento");
    if (!valor.isValid())
        return {};
    if (valor.typeId() == QMetaType::QDate)
        return valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (valor.typeId() == QMetaType::QDateTime)
        return valor.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    // A flag gets no text, which would otherwise appear as "true" or "false"; the tick is served
    // under CheckStateRole.
    if (valor.typeId() == QMetaType::Bool)
        return {};
    return valor.toString();
}

// A null status is treated as 0. Codes without a colour give an invalid QColor, which data() turns
// into an empty QVariant so that the view keeps its own colours.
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
    // White text goes with the red background of status 1, so this test must change together with
    // corFundo.
    return statu.isValid() && statu.toInt() == 1 ? QColor(Qt::white) : QColor();
}

int TModeloRegistrosExportacao::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells have no children in a table.
    return parent.isValid() ? 0 : FLinhas.size();
}

int TModeloRegistrosExportacao::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : FCampos.size();
}

QVariant TModeloRegistrosExportacao::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= FLinhas.size() || index.column() >= FCampos.size())
        return {};
    // A lambda, so that the status is looked up only for the two colour roles.
    const auto statu = [&] { return FColunaStatus >= 0 ? celula(index.row(), FColunaStatus) : QVariant(); };
    switch (role) {
    case Qt::DisplayRole:
        return textoExibicao(FCampos.at(index.column()).nome, celula(index.row(), index.column()));
    case Qt::EditRole:
        return celula(index.row(), index.column());
    case Qt::CheckStateRole: {
        if (index.column() != FColunaEnvio)
            return {};
        const QVariant v = celula(index.row(), index.column());
        // A null Envio marks a row that may not be sent; it is shown as a half-ticked box.
        if (!v.isValid())
            return Qt::PartiallyChecked;
        return v.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::BackgroundRole: {
        const QColor cor = corFundo(statu());
        return cor.isValid() ? QVariant(cor) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor cor = corTexto(statu());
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
    // Any state other than Checked unticks the row.
    const bool marcar = value.toInt() == Qt::Checked;
    l.Envio = marcar;
    // The cache is updated before the signal, because the view answers dataChanged by reading the
    // cell again through celula.
    if (!FValores[index.row()].isEmpty())
        FValores[index.row()][FColunaEnvio] = marcar;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    // Sent last, so that a receiver finds the row already unticked.
    if (!marcar)
        emit linhaDesmarcada(index.row());
    return true;
}

Qt::ItemFlags TModeloRegistrosExportacao::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // The same condition as in setData: a box that setData would refuse to change is not offered
    // as checkable.
    if (index.column() == FColunaEnvio && FLinhas.at(index.row()).Envio.has_value())
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant TModeloRegistrosExportacao::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The columns are headed by their raw field names. Other requests go to the base class, which
    // numbers the rows from 1.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < FCampos.size())
        return FCampos.at(section).nome;
    return QAbstractTableModel::headerData(section, orientation, role);
}
