#pragma once
// The shared progress windows of long loops. Both are shown non-modally while
// the caller works on the window thread and keep the event loop running.
#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

// One-bar progress window with one process-wide instance; every operation is
// class-level and works on that instance (Executar first).
class TFrmProgressDev : public QDialog {
public:
    static void Executar(const QString& cMsg, QWidget* AOwner = nullptr, bool bAguarde = false);
    static void IniciarProgresso(int nMaxValue);
    static void IncrementarProgresso();
    static void AlterarMensagem(const QString& cMsg);
    static void EmpresaCompetencia(const QString& cEmpre, const QString& cCompe);
    static void Encerrar();

    // The window while it exists (nullptr otherwise).
    static TFrmProgressDev* instancia();

    QLabel* LblMensagem;
    QLabel* LblEmpre;
    QLabel* LblCompe;
    QProgressBar* PrgProgr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    explicit TFrmProgressDev(QWidget* AOwner);
    ~TFrmProgressDev() override;
    void atualizar();
    bool FCursorAlterado = false;
};

// The process-wide instance of the one-bar window.
extern QPointer<TFrmProgressDev> FrmProgressDev;

// Two-bar progress window; a new one replaces the instance at every Iniciar.
// Every call processes pending window messages, so timers and clicks can run
// in the middle of the caller's loop.
class TFrmProgressoDev : public QDialog {
public:
    static TFrmProgressoDev* Iniciar();

    void SetTitulo(const QString& cTitulo);
    void SetTextoPrincipal(const QString& cTextoPrincipal);
    void SetTextoSecundario(const QString& cTextoSecundario);
    void SetValorMaximoPrincipal(int Valor);
    void SetValorMaximoSecundario(int Valor);
    void IncPrincipal();
    void IncSecundario();
    void LimpaPrincipal();
    void LimpaSecundario();

    QLabel* LblPrincipal;
    QProgressBar* ProgPrincipal;
    QLabel* LblSecundario;
    QProgressBar* ProgSecundario;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    TFrmProgressoDev();
    ~TFrmProgressoDev() override;
    static void processar();
    bool FCursorAlterado = false;
};

extern QPointer<TFrmProgressoDev> FrmProgressoDev;
