#pragma once
// Employees ("Funcionários"): the eSocial data of one employee of the login
// company (TabFpFunc with TabFpFun2, TabFpFun3 and the internship row of
// TabFpEstg) on four pages: contract, personal data and documents, address and
// complementary data, internship. The screen neither admits nor removes
// employees.
#include "forms/cadastros/framework/TelaCadastro.h"

#include <functional>

// The street-type register opened for a type that TabGrLogr lacks (the
// register's screen by default; tests install a recorder). Returns the previous one.
using TCadastroTipoLogradouro = std::function<void(const QString& cTipo)>;
TCadastroTipoLogradouro pInstalarCadastroTipoLogradouro(TCadastroTipoLogradouro cadastro);

class TFrmTabCadIniVinculo : public forms::TTelaCadastro {
public:
    explicit TFrmTabCadIniVinculo(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on employee nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

    bool bAltSalar = false;  // the user may change the salary
    int nRegim_Func = 0;     // REGIM_FUNC of the loaded employee

    // A street type that TabGrLogr lacks opens the street-type register with it.
    static void pVerificarTipoLogradouro(const QString& cTipo);

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    TRecord* fParte(TRecord& registro, const QString& cRegistro) const override;
    bool fValidarChaveExtra() override;
    void pAjustarCampos() override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;
    void pMostrarAvisos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pLigarBotoes();
};

// The address lookups of the screen: the CEP of a group ("" the employee's
// address, "Ie" the teaching institution, "Ai" the integration agent) fills its
// street type, street, district, municipality (and, for the address, the
// complement) when the postal-code service finds it.
void pConsultarCepGrupo(forms::TTelaCadastro& tela, const QString& cGrupo);
