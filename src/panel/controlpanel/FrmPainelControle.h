#pragma once
// "Painel de Controle": for one company, one competence and the logged
// user's environment, one row per existing event work table with its number
// of rows, of finished rows and of rows with an error or pending, red or
// green. Opened modally by the main window's control-panel buttons; the main
// window checks for waiting rows again when it closes.
#include "foundation/forms/FormStyle.h"
#include "panel/controlpanel/ModeloPainel.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;

namespace panel {

class TFrmPainelControle : public TFormStyle {
public:
    explicit TFrmPainelControle(QWidget* AOwner = nullptr);
    ~TFrmPainelControle() override;

    // The field check: with the company field (or none) the company, with the
    // competence field (or none) the competence. False after the warning,
    // with the focus on the field; the earlier accepted values stay.
    bool fValidarCampos(QWidget* sender);
    // Loads the grid for the accepted company and competence.
    void pBuscarDados();
    // The lookup button's choice (none: the company field takes the focus).
    void pEscolherEmpresa(const std::optional<QString>& escolha);

    int FEmpresa = 0;
    int FAmbiente = 0;
    QString FCompetencia;  // "yyyymm"

    QLineEdit* cxTxtCodig_Empr;
    QPushButton* cxButCodig_Empr;
    QLineEdit* cxMmCodig_Empr;
    QLineEdit* cxTxtCompetencia;
    QPushButton* BtnHelp;
    QTableView* cxGrdTabelas;
    QLabel* LblVazio;       // "<Nenhum Dado Encontrado>"
    QLabel* PnlCarregando;  // "Carregando dados..."
    QTimer* TimerBuscarDados;
    TModeloPainel* CdsTabelas;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool fValidarEmpresa();
    bool fValidarCompetencia();
    void pFalhou(QLineEdit* campo, const QString& mensagem);
    void pSeguro(const std::function<void()>& passo);

    std::unique_ptr<TPainelControleController> FController;
};

}  // namespace panel
