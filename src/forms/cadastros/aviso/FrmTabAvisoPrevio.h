#pragma once
// "Aviso Prévio" (S-2250): the eSocial data of a notice of dismissal that the
// payroll already holds for an employee of the company (type, forecast
// termination date, notes, and its cancellation). Employee and notice date
// are the key; a save with a valid cancellation date registers the notice's
// cancellation with the operations registry.
#include "forms/cadastros/framework/TelaCadastro.h"

class TFrmTabAvisoPrevio : public forms::TTelaCadastro {
public:
    explicit TFrmTabAvisoPrevio(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // The checks of the employee (step of the key) and of the notice date (which loads).
    bool fValidarFuncionario();
    bool fValidarDataAviso();
    // The reasons offered: the four reasons while a cancellation date is
    // given (the first chosen when they appear), else "0 - Não se aplica".
    void pAjustarMotivos(bool bComData);
    void pConsultar() override;

protected:
    bool fValidarChave() override;
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pRegistrarDados() override;
    void pMostrarAvisos() override {}
    void pAjustarCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pConsultarFuncionario();
};
