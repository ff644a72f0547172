#pragma once
// Processes (S-1070): an administrative or judicial process of the login
// company (TabFpProc), found by its type and number, with its suspensions of
// payability (TabFpSusp) in a grid on the second page.
#include "forms/cadastros/framework/TelaCadastro.h"

namespace forms {
class TGradeDetalhe;
}

class TFrmTabProcesso : public forms::TTelaCadastro {
public:
    explicit TFrmTabProcesso(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Type and number stay, so the same process can be loaded again with Enter.
    void pLimparCampos() override;
    // The lookup answers "type;number;...": both go in and the process loads.
    void pConsultar() override;

    forms::TGradeDetalhe* cxGrbSuspensoes = nullptr;

protected:
    bool fValidarChave() override;
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pAjustarCampos() override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;
    void pMostrarAvisos() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fValidarSuspensao(QWidget* Sender);
    void pMontarIndicativos();
    QString fNumero() const;
};
