#pragma once
// The competence and company dialog ("Competência / Processamento "): all
// companies, one company or a group, the competence, the company situation
// and the environment the user sends to. Its work is done by TProceDAO.
#include <QList>

#include "foundation/forms/FormStyle.h"
#include "foundation/forms/ProceDAO.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTimer;

class TFrmProce : public TFormStyle {
public:
    explicit TFrmProce(QWidget* AOwner);
    ~TFrmProce() override;

    void dxBarLbGravarClick();
    void dxBarLbCancelarClick();
    void pCarregarGrade();
    TOpcaoProce opcao() const;
    void pSelecionarOpcao(TOpcaoProce eOpcao);
    const QList<TLinhaProce>& linhas() const { return FLinhas; }
    // The selected row of the list, -1 when none.
    int linhaAtual() const;
    void pSelecionarLinha(int nLinha);

    QTableWidget* cxDbgProce;
    QLabel* LblSemDados;
    QRadioButton* RadTodas;
    QRadioButton* RadEmpresa;
    QRadioButton* RadGrupo;
    QLineEdit* cxTxtPesquisa;
    QLineEdit* cxDatCompe;
    QComboBox* cxCmbEmpresas;
    QComboBox* cxCmbAmbExportacao;
    QPushButton* BtnCancelar;
    QPushButton* BtnGravar;
    QTimer* Timer;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pLocalizarRegistro();
    void pFecharDialogo();

    TProceDAO FDao;
    QButtonGroup* FRadios;
    QList<TLinhaProce> FLinhas;
    bool FRecarregar = true;
    bool FFechado = false;
    int FEmpresaInicial = 0;
    QString FCompeInicial;
    bool FSomenteObrigadas = true;
};
