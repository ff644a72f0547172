#pragma once
// The columns an export grid shows for one event, over the event's list
// (TModeloRegistrosExportacao): which fields, in which order, under which
// captions. The check-box column on ENVIO is the last and untitled; its
// header shows whether a click ticks (☐) or unticks (☑) every row.
#include <QAbstractProxyModel>
#include <QList>
#include <QString>

struct TColunaVisao {
    QString campo;   // field of the list ("DTOPE_1000", "FUNCIONARIO")
    QString titulo;  // caption
};

class TVisaoGradeExportacao : public QAbstractProxyModel {
    Q_OBJECT
public:
    explicit TVisaoGradeExportacao(QObject* parent = nullptr);

    // The view of an event (an empty list for an event without one). For
    // S-1020 cTituloLocal captions the leading column.
    static QList<TColunaVisao> colunas(int nTabela, const QString& cTituloLocal = QStringLiteral("Matriz/Filial.Local"));

    void pDefinirColunas(const QList<TColunaVisao>& colunas);
    const QList<TColunaVisao>& colunasVisao() const { return FColunas; }
    // The column of a field in the view; -1 when not shown.
    int colunaDoCampo(const QString& cCampo) const;
    // Header glyph of the check-box column: 0 all ticked, 1 some unticked.
    void pDefinirImagemEnvio(int nImagem);
    int imagemEnvio() const { return FImagemEnvio; }

    void setSourceModel(QAbstractItemModel* source) override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void pResolver();

    QList<TColunaVisao> FColunas;
    QList<int> FOrigem;  // source column of each view column (-1 when the list lacks it)
    int FImagemEnvio = 0;
};
