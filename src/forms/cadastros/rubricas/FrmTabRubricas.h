#pragma once
// Pay items (S-1010): the eSocial columns of one pay item of TabFpEven, shared
// by every company: nature, the INSS, IRRF, FGTS and union incidences and the
// DSR, holiday, 13th salary and termination flags.
#include "forms/cadastros/framework/TelaCadastro.h"

class QLabel;
class QPlainTextEdit;

class TFrmTabRubricas : public forms::TTelaCadastro {
public:
    explicit TFrmTabRubricas(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the pay item nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

    void pLimparCampos() override;

    QLabel* cxLblTipEvent;
    QPlainTextEdit* cxMmRotin_Even;

protected:
    bool fValidarChave() override;
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;
};
