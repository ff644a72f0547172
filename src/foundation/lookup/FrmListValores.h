#pragma once
// The list-of-values dialog over the fixed code lists of TListasValores:
// Consulta opens a modal pick list filtered as the user types; Pesquisa looks
// a text up in a list without showing anything.
//
//   QString linha = TFrmListValores::Consulta("CONSLOGR");     // "" on Esc
//   auto desc = TFrmListValores::Pesquisa("CONSLOGR", "AV  - "); // " Avenida"
#include <QString>
#include <QStringList>
#include <optional>

#include "foundation/forms/FormStyle.h"

class QLineEdit;
class QStandardItemModel;
class QTableView;
class QTimer;
struct TListaValores;

class TFrmListValores : public TFormStyle {
public:
    // The modal pick list: what a choice returns for the list (the whole line
    // or its code), or the empty text when the user leaves without choosing.
    // With bRetornaCod the grid stays empty and leaving with Esc returns every
    // code of the list, each preceded by "/".
    static QString Consulta(const QString& StrTabela, bool bRetornaCod = false);
    // The first line of the list containing StrPesq (case-sensitive), as the
    // text between its first and second "-" (untrimmed; empty when the line
    // has no "-"); nullopt when no line contains it.
    static std::optional<QString> Pesquisa(const QString& StrTabela, const QString& StrPesq);

    // The dialog while Consulta shows it (nullptr otherwise).
    static TFrmListValores* instancia();

    QLineEdit* cxTxtPesquisar;
    QTableView* cxDbgListValores;
    QTimer* Timer;

    // The timer fired: stop it and filter with the search text.
    void TimerTimer();
    // Enter or a double click in the grid: take the focused row and close.
    void pEscolher();
    // Lines shown now.
    QStringList fLinhasVisiveis() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TFrmListValores(QWidget* AOwner, const TListaValores* lista, bool bRetornaCod);
    ~TFrmListValores() override;
    void pFiltrar(const QString& cTexto);

    const TListaValores* FLista;
    bool FRetornaCod;
    QStringList FLinhas;
    QStandardItemModel* FModelo;
    bool FCarregou = false;
};
