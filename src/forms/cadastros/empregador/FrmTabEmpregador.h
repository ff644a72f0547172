#pragma once
// Employer (S-1000, and the company's own S-1005 data): the eSocial columns of
// one company (TabGrEmpr), of its complement (TabGrEmp2) and of its fiscal row
// of the login competence (TabFiEmpr), on three pages.
#include "forms/cadastros/framework/TelaCadastro.h"

#include <functional>
#include <optional>

// The list of the workstation's certificates: the chosen serial number, empty
// when the list is closed without a choice. Until the list is installed the
// serial-number button leaves the field alone (nullopt).
using TSelecaoCertificado = std::function<std::optional<QString>()>;
TSelecaoCertificado pInstalarSelecaoCertificado(TSelecaoCertificado selecao);

class TFrmTabEmpregador : public forms::TTelaCadastro {
public:
    explicit TFrmTabEmpregador(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the company nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    TRecord* fParte(TRecord& registro, const QString& cRegistro) const override;
    bool fValidarChaveExtra() override;
    void pAjustarCampos() override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;

private:
    void pLigarBotoes();
};
