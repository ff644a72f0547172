#pragma once
// Functions (S-1040): description and CBO of a function or position of the
// payroll table TabFpCarg; the posts' other attributes stay as stored.
#include "forms/cadastros/framework/TelaCadastro.h"

class TFrmTabFuncCarg : public forms::TTelaCadastro {
public:
    explicit TFrmTabFuncCarg(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the position nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pPreencherDadosRegistro() override;
};
