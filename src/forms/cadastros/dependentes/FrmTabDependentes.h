#pragma once
// Dependants ("Dependentes"): the eSocial data of the dependants of one
// employee of the login company (birth date, CPF, the payroll product's
// situation and the eSocial dependant type, TabFpDepe). The screen neither adds
// nor removes dependants nor changes their names.
//
// On the registration framework, with a key of two steps: the employee (the
// key), then one of the employee's dependants from a list (a further key);
// the dependant is loaded once chosen.
#include "forms/cadastros/framework/TelaCadastro.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class TFrmTabDependentes : public forms::TTelaCadastro {
public:
    explicit TFrmTabDependentes(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on dependant nItem of employee nEvento to correct
    // the column cCampo; true when the user saved.
    static bool fCorrigirCampo(int nEvento, int nItem, const QString& cCampo);

    int nItemCorrigir = 0;
    int nFuncAtual = 0;  // the employee whose dependants are listed (0 none)
    int nItemAtual = 0;  // the dependant being edited

    QLineEdit* cxTxtFunci_Depe;
    QPlainTextEdit* cxMmFunci_Depe;
    QComboBox* cxCmbItemd_Depe;

    // The employee's dependants: a blank item, then "NN - name" by item.
    void pCarregarItens();
    // The dependant chosen in the list: loaded for editing (false on the blank item).
    bool fValidarItem();

    void pLimparCampos() override;
    void pConsultar() override;

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;
    void pMostrarAvisos() override;
    void pAjustarCampos() override;
    // The employee: its name shown and its dependants listed.
    bool fValidarChave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pConsultarFuncionario();
};
