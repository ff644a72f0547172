#pragma once
// "Consulta de protocolo": a company (its certificate signs the request) and
// a lot protocol; "Consultar" shows the answer of the consult-lot service as
// it came, which can be formatted, selected and saved as "Consulta_" +
// protocol + ".xml". "Aplicar às linhas" stores the answer in the rows whose
// event Ids it lists. "Configurar" opens the export settings.
#include "export/protocol/ConsultaProtocoloController.h"
#include "foundation/forms/FormStyle.h"

class QAction;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

class TFrmConsultaProtocolo : public TFormStyle {
public:
    explicit TFrmConsultaProtocolo(QWidget* AOwner = nullptr);

    // The checks of the fields, with their warnings; true when they pass.
    bool fVerificarProtocolo();
    bool fVerificarEmpresa();
    // "Consultar": both checks, then the consult; the answer goes to the memo.
    void pConsultar();
    void pFormatarXML();
    // "Aplicar às linhas": after a confirmation, the last answer goes to the
    // rows whose event Ids it lists; the rows applied to.
    int pAplicarResultado();
    // "Salvar arquivo XML" into the given file (the dialog proposes
    // fArquivoProposto); "Por favor, faça antes uma consulta !" while there
    // is no answer to save. True when written.
    bool pSalvarXML(const QString& cArquivo);
    // The folder of cArquivoAnterior (the dialog's previous file) + "Consulta_" + protocol + ".xml".
    QString fArquivoProposto(const QString& cArquivoAnterior) const;

    TConsultaProtocoloController& Controller() { return FController; }
    const QString& Protocolo() const { return FProtocolo; }
    int Empresa() const { return FEmpresa; }

    QLineEdit* dxBarConsultaProtocolo;
    QLineEdit* cxTxtCodig_Empr;
    QPushButton* cxButCodig_Empr;
    QLineEdit* cxMmCodig_Empr;
    QPlainTextEdit* MmXML;
    QMenu* PpmXML;
    QAction* AcFormatarXML;
    QAction* AcSelecionarTudo;
    QAction* AcSalvarXML;
    QPushButton* BtnConfigurar;
    QPushButton* BtnConsultar;
    QPushButton* BtnAplicar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TConsultaProtocoloController FController;
    QString FProtocolo;
    int FEmpresa = 0;
    QString FArquivoAnterior;
};
