#pragma once
// "Certificado do procurador": the certificate of an attorney who reports for
// many companies (module "CERT" of the parameter table, per company, company
// 0 for all): model, PFX file, serial number, password (stored protected,
// shown masked, never in a message) and the attorney's CNPJ/CPF. Saving may
// also switch every company without a certificate model to the attorney's.
#include "foundation/data/CustomDAO.h"
#include "foundation/forms/FormStyle.h"

#include <QString>
#include <functional>

class QComboBox;
class QLineEdit;
class QPushButton;

class TCertificadoProcuradorDao : public TCustomDAO {
public:
    // Modct_Emp2 := nModelo where it is null or 0; false on any error.
    bool AlterarModeloCertificadoTodasEmpresas(int nModelo) const;
    // Deletes the company's "CERT" rows; false on any error.
    bool fExcluirParametro(const QString& AEmpresa) const;
    // Whether the company has "CERT" rows; false when none or on error.
    bool fExisteRegistroParametro(const QString& AEmpresa) const;

private:
    // One statement with its parameters, committed; on any error undone and
    // false, without a message (the screen shows its own).
    bool fGravar(const QString& cSql, const std::function<void(db::Query&)>& pParametros) const;
};

class TFrmCertificadoProcurador : public TFormStyle {
public:
    explicit TFrmCertificadoProcurador(QWidget* AOwner = nullptr);

    // The company check: blank or 0 is every company; loads its settings and
    // starts editing. False (with its warning) when refused.
    bool fVerificarEmpresa();
    // The checks of "Gravar" in their order, with their warnings; the A1
    // certificate file is loaded with the typed password and its expiry and
    // serial number checked.
    bool fVerificarCampos();
    // "Gravar": checks, the all-companies question, the write. True when saved.
    bool pGravar();
    // "Excluir": asks, then deletes the company's settings.
    void pExcluir();
    // "Cancelar": back to choosing a company, every field cleared.
    void pCancelar();
    bool Editando() const { return FEditando; }

    QLineEdit* cxTxtCodig_Empr;
    QPushButton* tbuCodig_Empr;
    QLineEdit* cxMmCodig_Empr;
    QComboBox* cxCmbModelo;
    QLineEdit* cxTxtArquivoPFX;
    QPushButton* tbuConsCert;
    QLineEdit* cxTxtNumeroSerie;
    QPushButton* tbuNumeroSerie;
    QLineEdit* cxTxtSenha;
    QLineEdit* cxMaskInscricao;
    QPushButton* BtnExcluir;
    QPushButton* BtnCancelar;
    QPushButton* BtnGravar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pEditar(bool bEditando);
    void pCarregar(int nEmpresa);
    void pModeloAlterado();

    TCertificadoProcuradorDao FDao;
    bool FTodasAsEmpresas = false;
    bool FEditando = false;
    int FEmpresa = 0;
};
