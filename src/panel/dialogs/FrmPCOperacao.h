#pragma once
// The registry's operation dialogs: the widgets over TPCOperacaoDialogo and
// TPC2205_2206_2306Dialogo, which do the checking and the writing. Opened
// modally by the registry's facade through TPCExibirTelaController.
#include "panel/dialogs/PCOperacaoDialogo.h"

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
namespace foundation {
class TData;
}

namespace panel {

// Insertion, alteration, exclusion and cancellation.
class TFrmPCOperacao : public QDialog {
public:
    TFrmPCOperacao(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao, QWidget* parent = nullptr);
    ~TFrmPCOperacao() override;

    void pGravar();
    bool Gravou() const { return FLogica.Gravou(); }

    QGroupBox* GrbAmbiente;
    QCheckBox* ChkAmbOficial;
    QCheckBox* ChkAmbTeste;
    foundation::TData* DatAlteracao = nullptr;  // alteration only
    QProgressBar* ProgressBar = nullptr;  // not in the cancellation
    QPushButton* BibGravar;
    QPushButton* BibCancelar;

private:
    void pFocar(TPCCampoDialogo campo);

    TPCOperacaoDialogo FLogica;
};

// The employee changes S-2205, S-2206 and S-2306 together.
class TFrmPC2205_2206_2306 : public QDialog {
public:
    explicit TFrmPC2205_2206_2306(TPCDados& dados, bool bChamadaAposGravarFunc = true, QWidget* parent = nullptr);
    ~TFrmPC2205_2206_2306() override;

    void pGravar();
    bool Gravou() const { return FLogica.Gravou(); }

    QGroupBox* GrbS2205;
    QGroupBox* GrbS2206;
    QGroupBox* GrbS2306;
    foundation::TData* DatS2205;
    foundation::TData* DatS2206;
    foundation::TData* DatInici;
    QPlainTextEdit* MemS2206;
    foundation::TData* DatS2306;
    QLineEdit* TxtFunci;
    QLineEdit* TxtNomef;
    QCheckBox* ChkAmbTeste;
    QCheckBox* ChkAmbOficial;
    QPushButton* BibGravar;
    QPushButton* BibCancelar;

private:
    QWidget* fCampo(TPCCampoDialogo campo) const;

    TPC2205_2206_2306Dialogo FLogica;
};

// Opens the dialog of an operation for the facade; true when it wrote a row.
class TPCExibirTelaController {
public:
    static bool pExibirTela(TEsocialTabelas tabela, TPCDados& dados, TPcOperacao operacao);
};

}  // namespace panel
