#pragma once
// Dependants ("Dependentes"): the eSocial data of the dependants of one
// employee of the login company (birth date, CPF, the payroll product's
// situation and the eSocial dependant type, TabFpDepe). The screen neither adds
// nor removes dependants nor changes their names.
#include "forms/cadastros/framework/CampoCadastro.h"
#include "foundation/forms/FormStyle.h"
#include "panel/codes/PCDados.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QToolButton;

namespace panel {
class TPCPainelControle;
}

class TFrmTabDependentes : public TFormStyle {
public:
    explicit TFrmTabDependentes(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);
    ~TFrmTabDependentes() override;

    // Opens the screen modally on dependant nItem of employee nEvento to correct
    // the column cCampo; true when the user saved.
    static bool fCorrigirCampo(int nEvento, int nItem, const QString& cCampo);

    int nEventoCorrigir = 0;
    int nItemCorrigir = 0;
    QString cCampoCorrigir;
    bool bAnalisar = false;
    int nFuncAtual = 0;  // the employee whose dependants are listed (0 none)
    int nItemAtual = 0;  // the dependant being edited

    std::unique_ptr<panel::TPCPainelControle> FPainelControle;
    panel::TPCDados FDadosPainelControle;

    QLineEdit* cxTxtFunci_Depe;
    QToolButton* cxButFunci_Depe;
    QPlainTextEdit* cxMmFunci_Depe;
    QComboBox* cxCmbItemd_Depe;
    QPushButton* dxBarConsultar;
    QPushButton* dxBarHelp;
    QPushButton* dxBarLbCancelar;
    QPushButton* dxBarLbGravar;
    QStatusBar* StbMensagem;

    // Enables the dependant's fields, "Cancelar" and "Gravar" and disables "Consultar" (or the reverse).
    void pHabilitarCampos(bool bHabilitar);
    void pLimparCampos();
    // The rule of Sender (Enter), or, without Sender, the check before a save.
    bool fValidarCampo(QWidget* Sender);
    // 1: load the dependant; 3: save it.
    bool fManterDados(int nTipo);
    // The employee's dependants: a blank item, then "NN - name" by item.
    void pCarregarItens();

    void pConsultar();
    void pGravar();
    void pCancelar();
    QWidget* controle(const QString& cNome) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fValidarFuncionario();
    bool fValidarItem();
    void pConsultarFuncionario();

    forms::TTabelaCampos FCampos;
    bool FMostrada = false;
};
