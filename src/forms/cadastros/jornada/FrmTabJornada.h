#pragma once
// Working hours (S-1050): a schedule of TabFpJor1 (description, entry and exit,
// duration, flexibility) and its break intervals (TabFpJor2) in a grid.
#include "forms/cadastros/framework/TelaCadastro.h"

#include <QHash>

namespace forms {
class TGradeDetalhe;
}

class TFrmTabJornada : public forms::TTelaCadastro {
public:
    explicit TFrmTabJornada(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // Opens the screen modally on the schedule nEvento to correct the column cCampo.
    static bool fCorrigirCampo(int nEvento, const QString& cCampo);

    void pLimparCampos() override;

    forms::TGradeDetalhe* cxGrbIntervalo = nullptr;

protected:
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pPreencherDadosRegistro() override;
    void pRegistrarDados() override;
    void showEvent(QShowEvent* event) override;

private:
    bool fValidarIntervalo(QWidget* Sender);
    void pHabilitarIntervalo(bool bEditando);

    QHash<QWidget*, bool> FEstadoCabecalho;  // the header's state while an interval is edited
};
