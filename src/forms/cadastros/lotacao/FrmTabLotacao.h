#pragma once
// Tax allotments (S-1020): one allotment of the login company (TabFpLota):
// its type, the registration numbers the type requires, the FPAS and
// Terceiros codes, and the contractor and owner of a construction work, whose
// kind (CNPJ or CPF) is read from the stored number.
#include "forms/cadastros/framework/TelaCadastro.h"

class TFrmTabLotacao : public forms::TTelaCadastro {
public:
    explicit TFrmTabLotacao(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the allotment nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;
    void pMostrarAvisos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pAplicarMascaras();
};
