#pragma once
// A screen's own list of records (the notices, the terminations of the
// company): a grid over the rows of one statement of the login company, read
// again each time the list is shown. Enter or a double click on a row answers
// the row's key text and closes the list; closing it otherwise answers nothing.
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

class QTableWidget;

namespace forms {

struct TColunaLista {
    QString cTitulo;  // "Data Aviso"
    QString cCampo;   // field of the statement ("DATAA_AVIS")
    // The text shown from the field's value (the value's text when empty).
    std::function<QString(const QVariant& valor)> exibir{};
    // The text shown from the whole row (for a column that depends on another one).
    std::function<QString(const QVariantMap& linha)> exibirLinha{};
};

struct TDefinicaoLista {
    QString cNome;    // object name ("FrmConsAvisoPrevio")
    QString cTitulo;  // caption
    QString cSql;     // :Empresa, where it appears, is the login company
    std::vector<TColunaLista> colunas;
    // The answer of a chosen row (its fields by name).
    std::function<QString(const QVariantMap& linha)> resposta;
};

class TListaCadastro : public QDialog {
public:
    TListaCadastro(QWidget* AOwner, TDefinicaoLista definicao);

    // Reads the rows of the login company again.
    void pCarregar();
    // Answers the current row and closes (nothing without rows).
    void pEscolher();
    const std::optional<QString>& resultado() const { return FResultado; }

    // Shows the list modally; the answer, or nothing.
    static std::optional<QString> fExecutar(TDefinicaoLista definicao);

    QTableWidget* cxGrdConsulta;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDefinicaoLista FDefinicao;
    std::vector<QVariantMap> FLinhas;
    std::optional<QString> FResultado;
};

// Common display texts: a code zero-padded, a date "dd/mm/yyyy" (empty for none),
// a competence "yyyymm" as "mm/yyyy", a notice type "1-Trabalhado".
QString fExibirCodigo(const QVariant& valor, int nDigitos);
QString fExibirData(const QVariant& valor);
QString fExibirCompetencia(const QVariant& valor);
QString fExibirTipoAviso(const QVariant& valor);

}  // namespace forms
