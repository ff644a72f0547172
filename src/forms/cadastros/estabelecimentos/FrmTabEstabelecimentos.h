#pragma once
// Work places (S-1005): the eSocial columns of one work place of the login
// company (TabFpLoca), whether it is reported as an establishment, and the
// entities and processes of its apprentice and disabled-person hiring.
#include "forms/cadastros/framework/TelaCadastro.h"

class TFrmTabEstabelecimentos : public forms::TTelaCadastro {
public:
    explicit TFrmTabEstabelecimentos(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the work place nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pAjustarCampos() override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;
    void pMostrarAvisos() override;
};
