#pragma once
// A screen's own list of records (the notices, the terminations of the
// company): a grid over the rows of one statement of the login company, read
// again each time the list is shown. Enter or a double click on a row answers
// the row's key text and closes the list; closing it otherwise answers nothing.
// Above the grid its filter row ("Clique aqui para definir um filtro"): one
// text per column; a row stays shown while each column holds its filter's text
// (any case), and the rows shown are those the user can choose.
#include <QDialog>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QVBoxLayout;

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

    // Shows the list modally (with the main window's icon); the answer, or nothing.
    static std::optional<QString> fExecutar(TDefinicaoLista definicao);

    QTableWidget* cxGrdConsulta;
    // The filter row: the invitation shown while no filter is being defined,
    // and one text per column ("cxFiltro" + the column's field).
    QPushButton* cxBtnFiltro;
    std::vector<QLineEdit*> cxFiltros;

    // Shows only the rows that match every column's filter; the current row
    // moves to the first one shown when it was hidden.
    void pFiltrar();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pMontarFiltro(QVBoxLayout* layout);
    // Lines each filter text up under its column.
    void pAlinharFiltros();
    // Back to the invitation when no filter text is left and the focus went elsewhere.
    void pRecolherFiltro();

    TDefinicaoLista FDefinicao;
    QStackedWidget* FLinhaFiltro = nullptr;
    std::vector<QVariantMap> FLinhas;
    std::optional<QString> FResultado;
};

// Opens a screen's own list: the screens' installed lookup answers for it by
// the list's class name ("T" + cNome) when one is installed (tests), else the
// list runs modally. The answer, or nothing. (Beside the screens' lookup, in TelaCadastro.cpp.)
std::optional<QString> fConsultarLista(const TDefinicaoLista& definicao);

// A screen's own list, made from its definition (a static definicao()):
// Consulta opens it through fConsultarLista.
template <class Lista>
struct TConsultaLista {
    static std::optional<QString> Consulta() { return fConsultarLista(Lista::definicao()); }
};

// Common display texts: a code zero-padded, a date "dd/mm/yyyy" (empty for none),
// a competence "yyyymm" as "mm/yyyy", a notice type "1-Trabalhado".
QString fExibirCodigo(const QVariant& valor, int nDigitos);
QString fExibirData(const QVariant& valor);
QString fExibirCompetencia(const QVariant& valor);
QString fExibirTipoAviso(const QVariant& valor);

}  // namespace forms
