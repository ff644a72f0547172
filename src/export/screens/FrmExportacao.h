#pragma once
// "Exportação eSocial": the rows of one event's work table in the user's
// environment, by event group on three tabs, with their operation, dates,
// flow and status. The user ticks rows and presses "Exportar", presses
// "Consultar" to fetch the results of the lots sent, deletes an unsent row
// with the Delete key and opens a row's details with Enter or a double
// click. The screen owns one export engine; every message goes through the
// message service. Opened modally by the main window's "Exportação em XML";
// it frees itself when closed.
#include "export/engine/BaseExportacaoController.h"
#include "export/rows/OperacoesRegistros.h"
#include "foundation/forms/FormStyle.h"

#include <QPointer>
#include <array>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class QWidget;
class TModeloRegistrosExportacao;
class TVisaoGradeExportacao;

class TFrmExportacao : public TFormStyle {
public:
    // One tab: an event group with its list, company box, grid and row boxes.
    struct TAba {
        int grupo = 0;  // 1, 2 or 3
        QWidget* pagina = nullptr;
        QComboBox* cxCmbEvento = nullptr;
        QLineEdit* cxTxtCodig_Empr = nullptr;
        QToolButton* cxButCodig_Empr = nullptr;
        QLabel* cxMmCodig_Empr = nullptr;
        QLabel* LblEmpresa = nullptr;
        QTableView* Grade = nullptr;
        TModeloRegistrosExportacao* Cds = nullptr;
        TVisaoGradeExportacao* Visao = nullptr;
        QLabel* LblVazio = nullptr;
        QLineEdit* cxTxtProtocolo = nullptr;
        QLineEdit* cxTxtIdEvento = nullptr;
        QLineEdit* cxTxtRecibo = nullptr;
        bool carregada = false;
    };

    explicit TFrmExportacao(QWidget* AOwner = nullptr);
    ~TFrmExportacao() override;

    // The screen while it exists (the details dialog reloads its grids through it).
    static TFrmExportacao* instancia();

    // The event list entries of the tabs; the periodic ones for the month
    // of the competence ("12" adds the 13th-salary entries).
    static QStringList eventosIniciais();
    static QStringList eventosNaoPeriodicos();
    static QStringList eventosPeriodicos(const QString& cMes);
    // "1" for monthly, "2" for the 13th-salary entries of 1200, 1295 and 1299.
    static QString fApuraDoEvento(const QString& cEntrada);

    // The change handler of the three event lists: reloads the tab of the list.
    void cxCmbEventoPropertiesChange(QComboBox* Sender);
    // Reloads the tab of an event group (1, 2 or 3), as after the details dialog.
    void pRecarregarGrupo(int nGrupo);

    // Actions of the screen.
    void pExportar();
    void pConsultar();
    // The Delete key on the focused row of the active tab.
    void pDeletarLinha();
    // Enter or a double click on the focused row of the active tab.
    void pAbrirDetalhes();
    // A click on the header of the check-box column of the active tab.
    void pAlternarMarcacao();
    // "Cancelar" of the wait panel: the running send or consult stops before its next lot.
    void pCancelar();
    // The rows whose lot still waits for a result (what "Consultar" asks for).
    static TListaLinhasExportacao fLinhasAguardandoResultado(const TListaLinhasExportacao& linhas);

    TAba& aba(int nIndice) { return FAbas[nIndice]; }
    TAba& abaAtiva();
    int tabela() const { return FTabela; }
    QString apura() const { return FApura; }
    int ambiente() const { return FAmbiente; }
    TBaseExportacaoController& base() { return *FBase; }

    QTabWidget* PgcEventos;
    QPushButton* BtnConsultar;
    QPushButton* BtnExportar;
    QPushButton* BtnConfigurar;
    QPushButton* BtnHelp;
    QCheckBox* ChkLimparBaseHomologacao;
    QWidget* PanAguarde;
    QLabel* LblAguarde;
    QProgressBar* PBCarregamento;
    QPushButton* BtnCancelar;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TAba criarAba(int nGrupo, const QString& cTitulo, const QStringList& eventos);
    int indiceDaAba(const TAba& a) const;
    int fEvento(const TAba& a) const;
    static bool fEventoComEmpresa(int nTabela);
    int fEmpresaDaAba(const TAba& a) const;
    void pCarregarEvento(TAba& a);
    void pPreencherGrade(TAba& a, bool bLotacaoComoLocal);
    bool fValidarEmpresa(TAba& a);
    bool fPassouPortao(TAba& a);
    void pHabilitar(bool bHabilitar);
    void pAguarde(const QString& cTexto, bool bBarra);
    void pFimAguarde();
    void pLimparCaixas(TAba& a);
    // After a send or a consult: the rows as stored, the screen usable again.
    void pMostrarLinhasGravadas(TAba& a, int n);
    void pLinhaFocada(TAba& a);
    void pAvisoS1020();
    void pAdicionarPendentes(int nTabela, int nEmpresa);
    void pValidacaoFalhou(TAba& a, const QString& cMensagem);
    // The one box at the end of a send or consult: its report (cFalha first when something failed).
    void pMostrarResumo(bool bOk, const QString& cFalha);

    std::array<TAba, 3> FAbas;
    std::unique_ptr<TBaseExportacaoController> FBase;
    TOperacoesRegistros FOperacoes;
    int FTabela = 0;
    QString FApura = QStringLiteral("1");
    int FAmbiente = 1;
    bool bCarregaComboEventosPeriodicos = false;
    bool FExibido = false;
    int FCursores = 0;
    QString FResumo;  // the report of the last run
};
