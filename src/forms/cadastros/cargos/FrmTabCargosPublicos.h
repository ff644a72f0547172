#pragma once
// Posts (S-1030): the eSocial attributes of a job position of the payroll
// table TabFpCarg (description, CBO, accumulation, exclusive dedication,
// special retirement time, the law behind a public post).
#include "forms/cadastros/framework/TelaCadastro.h"

class TFrmTabCargosPublicos : public forms::TTelaCadastro {
public:
    explicit TFrmTabCargosPublicos(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the position nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pPreencherDadosRegistro() override;
};
