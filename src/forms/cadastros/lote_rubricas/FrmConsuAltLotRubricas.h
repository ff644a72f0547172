#pragma once
// The list of the stored batch-change rules ("Consulta"): column and value of
// each rule. Enter or a double click on a row answers "column;code".
#include <QDialog>
#include <QString>
#include <optional>

class QTableWidget;

class TFrmConsuAltLotRubricas : public QDialog {
public:
    explicit TFrmConsuAltLotRubricas(QWidget* AOwner = nullptr);

    // Opens the list modally: the chosen rule as "column;code", or nothing.
    static std::optional<QString> Consulta();

    // Reads the rules again (as when the list becomes active).
    void pCarregar();
    // Answers the current row and closes (nothing without rows).
    void pEscolher();
    const std::optional<QString>& resultado() const { return FResultado; }

    QTableWidget* cxGrdConsulta;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::optional<QString> FResultado;
};
