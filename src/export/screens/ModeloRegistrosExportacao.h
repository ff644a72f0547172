#pragma once
// The rows of one event as the export screens' grids show them: an in-memory
// table standing in for the client dataset of the list. One column per field
// of the list (TCamposLista::campos), addressed by name; the display role
// gives the texts the grids show (operation, flow and status names, dates),
// the edit role the stored value (an invalid QVariant for null). The ENVIO
// column is the only editable one: a check box, greyed and not tickable on
// rows that may not be sent. Each row is coloured by its status.
#include "export/rows/LinhaExportacao.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QVector>
#include <vector>

class TModeloRegistrosExportacao : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TModeloRegistrosExportacao(QObject* parent = nullptr);

    // Replaces the rows (the event's list as fObterDados gives it; moved in, so that
    // ordering them copies no row).
    void pCarregar(int nTabela, TListaLinhasExportacao linhas);
    // Empties and closes the list (no event, no columns).
    void pFechar();
    bool aberto() const { return FTabela != 0; }
    int tabela() const { return FTabela; }

    // Columns by name (without regard to case); -1 when the list has none.
    int coluna(const QString& cCampo) const;
    QString nomeCampo(int nColuna) const;
    // The stored value of a field of a row (invalid for null or unknown).
    QVariant valor(int nLinha, const QString& cCampo) const;
    const TLinhaExportacao& linha(int nLinha) const { return FLinhas.at(nLinha); }
    const TListaLinhasExportacao& linhas() const { return FLinhas; }

    // Ticks (true) or unticks (false) ENVIO on every row that may be sent;
    // rows that may not be sent stay as they are.
    void pMarcarTodos(bool bMarcar);
    // Rows ticked for sending, in grid order.
    TListaLinhasExportacao linhasMarcadas() const;
    // Orders the rows by the given fields (stable; nulls first, as the
    // dataset's index does).
    void pOrdenar(const QStringList& campos);

    // Text shown for a value of a field: operation, flow and status names
    // (an empty cell counting as 0; other values unchanged), the closing or
    // reopening of S-1299, dates as dd/mm/yyyy, times as dd/mm/yyyy hh:mm:ss.
    static QString textoExibicao(const QString& cCampo, const QVariant& valor);
    // Row colours by status: background and text (invalid: the grid's own).
    static QColor corFundo(const QVariant& statu);
    static QColor corTexto(const QVariant& statu);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    // A row was unticked by the user (the screen turns its header glyph).
    void linhaDesmarcada(int nLinha);

private:
    // The stored value of a cell. A row's values are read from it the first time one is asked
    // for (the rows shown, measured or asked about), not when the list is loaded.
    const QVariant& celula(int nLinha, int nColuna) const;

    int FTabela = 0;
    QList<TCampoLista> FCampos;
    QList<TCamposLista::TLeitorCampo> FLeitores;  // one per column of FCampos
    TListaLinhasExportacao FLinhas;
    mutable std::vector<QVector<QVariant>> FValores;  // per row, by column; empty until first read
    int FColunaEnvio = -1;
    int FColunaStatus = -1;
};
