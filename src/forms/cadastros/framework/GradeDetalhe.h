#pragma once
// The detail-grid editor of the registration screens: the child rows of the
// record on the screen (a schedule's intervals, a process's suspensions) in a
// grid, with a row of editors below it.
//
// - Insert in the grid starts a new row ("INSERIR") with empty editors;
// - Enter on a row starts editing it ("ALTERAR") with its values in the editors;
// - Delete removes the current row at once;
// - Enter in an editor runs the screen's check for that editor and moves to the
//   next one; Enter in the last editor (or where the screen says the row is
//   complete) runs the full check and stores the row;
// - Esc in an editor ends editing without storing.
//
// While a row is edited the grid is disabled and the editors enabled; the
// screen hears of both changes to lock what it must. The rows are records of
// the child table, read and written through the editors' field table.
#include "forms/cadastros/framework/CampoCadastro.h"

#include <QGroupBox>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QStandardItemModel;
class QTableView;
class TRecord;

namespace payroll {
struct RecordMeta;
}

namespace forms {

class TTelaCadastro;

// A column of the grid: its title, the row's column, and how a value is shown.
struct TColunaGrade {
    QString cTitulo;
    QString cColuna;
    std::function<QString(const QVariant& valor)> exibir{};
};

struct TDefinicaoGrade {
    QString cGrupo;        // object name of the group box
    QString cTituloGrupo;  // its caption
    QString cGrade;        // object name of the grid view
    std::vector<TColunaGrade> colunas;
    TTabelaCampos editores;  // the editors in order; cColuna names the row's column
    const payroll::RecordMeta* meta = nullptr;  // record class of the rows
    QString cFixoAoAlterar{};  // editor that stays disabled when an existing row is edited
    QString cFocoAoAlterar{};  // editor focused when an existing row is edited (first editor when empty)
    bool bMostrarLinhaAtual = false;  // while no row is edited the editors show the current row
};

inline const QString OperacaoInserir = QStringLiteral("INSERIR");
inline const QString OperacaoAlterar = QStringLiteral("ALTERAR");

class TGradeDetalhe : public QGroupBox {
public:
    TGradeDetalhe(TTelaCadastro& tela, TDefinicaoGrade definicao, QWidget* pai);
    ~TGradeDetalhe() override;

    // Runs before Insert, Delete and Enter in the grid; false: the key does nothing.
    std::function<bool()> permitirTecla;
    // The check of one editor, or of all (nullptr) before the row is stored;
    // a failing check has shown its message and focused its editor.
    std::function<bool(QWidget* editor)> validar;
    // After a valid editor: true when the row is complete and is stored at once.
    std::function<bool(QWidget* editor)> completaApos;
    // The row that holds the same key as the editors (-1: none); storing then edits it.
    std::function<int()> linhaMesmaChave;
    // Editing started (true) or ended (false).
    std::function<void(bool bEditando)> aoMudarEdicao;

    QTableView* grade() const { return FGrade; }
    int linhas() const { return static_cast<int>(FLinhas.size()); }
    const TRecord& linha(int n) const { return *FLinhas.at(static_cast<size_t>(n)); }
    int linhaAtual() const;
    bool emEdicao() const { return FEditando; }
    const QString& operacao() const { return FOperacao; }

    // Replaces every row with copies of the records.
    void pDefinirLinhas(const std::vector<const TRecord*>& registros);
    void pLimpar();

    void pInserir();
    void pAlterar();
    void pExcluir();
    // Checks everything and stores the editors in the grid; false when a check failed.
    bool fArmazenar();
    // Ends editing without storing.
    void pCancelarEdicao();
    // The editors show the current row (empty when none).
    void pMostrarLinhaAtual();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pEditar(bool bEditando);
    void pLimparEditores();
    void pAtualizarGrade();
    void pAjustarLargura();
    QWidget* editor(int n) const;

    TTelaCadastro& FTela;
    TDefinicaoGrade FDefinicao;
    QTableView* FGrade;
    QStandardItemModel* FModelo;
    std::vector<std::unique_ptr<TRecord>> FLinhas;
    QString FOperacao = OperacaoInserir;
    bool FEditando = false;
};

}  // namespace forms
