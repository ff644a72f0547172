#pragma once
// "Afastamentos" (S-2230): the eSocial data of the leaves that the payroll
// holds for an employee of the company, with their medical certificates. The
// user picks the employee, then one of his leaves in the grid; the leave's
// start is its key. No lookup of its own and no registry.
#include "forms/cadastros/framework/TelaCadastro.h"
#include "platform/TDateTime.h"

#include <vector>

class QTableWidget;

class TFrmTabAfastamentos : public forms::TTelaCadastro {
public:
    explicit TFrmTabAfastamentos(QWidget* AOwner, TCriacao eCriacao = TCriacao::Normal);

    // One medical certificate of the leave being edited.
    struct TAtestado {
        QString cCid;
        int nDias = 0;
        QString cMedico;
        int nOrgao = 1;
        QString cInscricao;
        QString cUf;
    };

    int nFuncAtual = 0;
    TDateTime dtAfasAtual;
    TDateTime dtAdmFunc;
    QString cOperacaoAtestado;  // "INSERIR" or "ALTERAR"
    std::vector<TAtestado> atestados;  // the certificate grid's rows

    QTableWidget* cxAfastamentoView = nullptr;
    QTableWidget* cxAtestadoView = nullptr;

    // Enter on the leaves grid: the chosen leave opened for editing.
    bool fEscolherAfastamento();
    // The certificate editors' checks (one editor, or all of them with nullptr),
    // and with all of them the row written into the grid.
    bool fValidarAtestado(QWidget* Sender);
    // Esc in a leave field: the leave closed unsaved, back to the grid.
    void pSairAfastamento();
    void pCancelarTela();
    void pGravarTela();

protected:
    bool fValidarChave() override;
    std::unique_ptr<TRecord> fObter(int nCodigo) override;
    bool fGravar(const TRecord& registro) override;
    std::unique_ptr<TRecord> fNovoRegistro() const override;
    void pRegistrarDados() override {}
    void pMostrarAvisos() override {}
    void pAjustarCampos() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pCarregarAfastamentos();
    void pMostrarAtestados();
    void pMostrarAtestado(int nLinha);
    void pEditarAtestado(bool bInserir);
    void pFecharEditorAtestado();
    void pLimparEditoresAtestado();
    void pConsultarCodigo(const QString& cCampo, const QString& cTabela, int nEmpresa, bool bSegundoCampo);
    bool FEditandoAtestado = false;
};
