#pragma once
// The "Tipo de Logradouro" screen: maintains TabGrLogr, validating the eSocial
// and NIS codes against the built-in lists. Opened normally, it first
// registers the employees' street types missing from the table; opened by
// fCadTipLog for one street type, it starts on that type and closes after
// saving or cancelling.
#include <QString>

#include "foundation/forms/FormStyle.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TFrmTipLog : public TFormStyle {
public:
    explicit TFrmTipLog(QWidget* AOwner = nullptr, TCriacao eCriacao = TCriacao::Normal);
    ~TFrmTipLog() override;

    // Opens the screen modally for the street type StrCod.
    static void fCadTipLog(const QString& StrCod);
    // The screen while it exists (nullptr otherwise).
    static TFrmTipLog* instancia();

    int IntTipo = 2;  // 2 insert, 3 update
    QString cCod;     // the street type given to fCadTipLog

    QLineEdit* cxTxtCodig_Logr;
    QLineEdit* cxTxtDescr_Logr;
    QLineEdit* cxTxtEsoci_Logr;
    QPushButton* cxButEsoci_Logr;
    QPlainTextEdit* cxMmEsoci_Logr;
    QLineEdit* cxTxtLgnis_Logr;
    QPushButton* cxButLgnis_Logr;
    QPlainTextEdit* cxMmLgnis_Logr;
    QPushButton* dxBarConsultar;
    QPushButton* dxBarGravar;
    QPushButton* dxBarCancelar;
    QPushButton* dxBarHelp;
    QStatusBar* StbMensagem;

    // Validates field F (nullptr: every field but the type); true when valid.
    bool fValidarCampos(QWidget* F);
    void dxBarConsultarClick();
    void dxBarGravarClick();
    void dxBarCancelarClick();
    void dxBarHelpClick();
    void cxButEsoci_LogrClick();
    void cxButLgnis_LogrClick();
    // Edit mode (true) or browse mode (false).
    void pModoEdicao(bool bEdicao);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool fValidarTipo();
    bool fValidarCodigo(QLineEdit* campo, QPlainTextEdit* memo, const QString& cLista, const QString& cSufixo,
                        const QString& cObrigatorio, const QString& cInvalido, bool bFocarInvalido);
    void pMostrarDescricao(const QString& cLista, const QString& cCodigo, QPlainTextEdit* memo);
    bool FAberta = false;
};
