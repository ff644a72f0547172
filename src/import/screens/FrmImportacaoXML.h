#pragma once
// The import screen ("Importação XML"): the user picks one event, one XML
// file or a folder of them and the event's options; "Importar" runs the
// event's importer over the documents, shows its lines and offers to save
// them as "Retorno Importação XML - S" + event code + ".txt" (Windows-1252,
// CR LF).
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

#include "foundation/forms/FormStyle.h"
#include "import/base/OpcoesImportacao.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

class TFrmImportacaoXML : public TFormStyle {
public:
    explicit TFrmImportacaoXML(QWidget* AOwner = nullptr);
    ~TFrmImportacaoXML() override;

    void FormShow();
    void cxCmbEventoPropertiesChange();
    void cxCmbTipoImportacaoPropertiesChange();
    void cxCmbExtrairXMLPropertiesChange();
    void cxCmbTpEst_S1005PropertiesChange();
    void cxCmbTpIns_S1000PropertiesChange();
    void cxButArquivoClick();
    void cxBtnEmpresaClick();
    void cxBtnEmpre_S1005Click();
    void cxBarImportarClick();

    // The event code of the chosen item ("1000").
    QString fCodigoEvento() const;
    // The names of the documents the current source lists, in order.
    const QStringList& Arquivos() const { return FlbArquivos; }

    // File choices (tests replace them): the XML file to import (from the
    // folder given), and the result file to save (the proposed path given);
    // an empty answer is a cancel.
    std::function<QString(const QString& cPasta)> FEscolherArquivo;
    std::function<QString(const QString& cProposto)> FEscolherRetorno;

    QComboBox* cxCmbEvento;
    QComboBox* cxCmbTipoImportacao;
    QLineEdit* cxTxtArquivo;
    QPushButton* cxButArquivo;
    QLineEdit* cxTxtCaminho;
    QGroupBox* cxGrbConfigPadrao;
    QGroupBox* cxGrbAtualizar;
    QCheckBox* cxChkAtualizar;
    QGroupBox* cxGrbCargo;
    QComboBox* cxCmbIdentificadorCargo;
    QGroupBox* cxGrbExtrairXML;
    QComboBox* cxCmbExtrairXML;
    QGroupBox* cxGrbEmpresa;
    QLineEdit* cxTxtEmpresa;
    QPushButton* cxBtnEmpresa;
    QLineEdit* cxMmEmpresa;
    QGroupBox* cxGrbS1000;
    QLineEdit* cxTxtEmpre_S1000;
    QLineEdit* cxDatIniat_S1000;
    QComboBox* cxCmbTpIns_S1000;
    QLineEdit* cxTxtInscr_S1000;
    QGroupBox* cxGrbS1005;
    QComboBox* cxCmbTpEst_S1005;
    QLabel* cxLblEmpre_S1005;
    QLineEdit* cxTxtEmpre_S1005;
    QPushButton* cxBtnEmpre_S1005;
    QLineEdit* cxMmEmpre_S1005;
    QLabel* cxLblEstab_S1005;
    QLineEdit* cxTxtEstab_S1005;
    QGroupBox* cxGrbS1010;
    QComboBox* cxCmbOperacao_1010;
    QGroupBox* cxGrbS1030;
    QComboBox* cxCmbIdentificador_1030;
    QGroupBox* cxGrbMensagens;
    QPlainTextEdit* cxMmMensagens;
    QPushButton* cxBarImportar;
    QPushButton* dxBarHelp;
    QLabel* StbMensagem;

    QString cPath;
    rImportacaoXMLTab1000 r1000Tab;
    rImportacaoXMLTab1005 r1005Tab;
    rImportacaoXMLTab1010 r1010Tab;
    rImportacaoXMLTab1020 r1020Tab;
    rImportacaoXMLTab1030 r1030Tab;
    rImportacaoXMLTab1040 r1040Tab;
    rImportacaoXMLTab1050 r1050Tab;
    rImportacaoXMLTab2200 r2200Tab;
    rImportacaoXMLTab2230 r2230Tab;
    rImportacaoXMLTab2299 r2299Tab;
    rImportacaoXMLTab2300 r2300Tab;
    rImportacaoXMLTab1200 r1200Tab;
    rImportacaoXMLTab1210 r1210Tab;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pMontarTela();
    void pAjustarAltura();
    // The checks; each failing one warns, focuses its field and answers false.
    bool fValidarArquivo();
    bool fValidarCaminho();
    bool fValidarEmpresa();
    bool fValidarEmpre_S1000();
    bool fValidarData_S1000();
    bool fValidarInscr_S1000();
    bool fValidarS1000();
    bool fValidarEmpre_S1005();
    bool fValidarEstab_S1005();
    bool fValidarS1005();
    bool fFalha(QWidget* campo, const QString& cMensagem);
    void pCarregarArquivos(const QString& cPasta, const QString& cMascara);
    // Runs the event's importer; the lines of its documents.
    QStringList fExecutarImportador(const QString& cEvento);
    void pSalvarRetorno(const QString& cEvento);
    bool fTemGrupoEmpresa() const;

    QStringList FlbArquivos;
    QString FUltimoRetorno;
    QVBoxLayout* FLayout = nullptr;
};

// The screen while it is open.
extern QPointer<TFrmImportacaoXML> FrmImportacaoXML;
