#pragma once
// "Rescisões" (S-2299): the eSocial data of a termination that the payroll
// already calculated (reason, termination date, notice type, projected date,
// death certificate). Competence and employee are the key. The termination
// date warns about a CIPA member's job stability and the union's age
// indemnity, and sets the projected date from the notice type and the years
// of service.
#include "forms/cadastros/framework/TelaCadastro.h"
#include "platform/TDateTime.h"

class TFrmTabDesligamentos : public forms::TTelaCadastro {
public:
    explicit TFrmTabDesligamentos(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    QString cCompe;     // "yyyymm"
    QString cSindi;     // the employee's union
    QString cCares_Resc;
    QString cDtIniCipa;
    TDateTime DtFimEstab;
    bool bLimpa = false;

    bool fValidarCompetencia();
    bool fValidarFuncionario();
    // The termination date's checks: every one on Enter, (a), (d) and (f) before a save.
    bool fValidarDataRescisao(bool bCompleta);
    // The projected date for the termination date, notice type and service years ("" when none).
    QString pCalcularDataProjetada() const;
    void pConsultar() override;
    void pLimparCampos() override;

protected:
    bool fValidarChave() override;
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pRegistrarDados() override {}
    void pMostrarAvisos() override {}

private:
    void pConsultarFuncionario();
    TDateTime FAdmissao;
    TDateTime FNascimento;
};
