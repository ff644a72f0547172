#pragma once
// "Detalhes da consulta": one work-table row that eSocial has answered: the
// answer's description and its occurrences, the XML sent or returned on
// request, and, by the row's state, a new inclusion, alteration or exclusion
// of the same record, a re-sent closing (S-1299), a reopening, and a new
// consult of the row's lot (the only way to consult S-1000). Every action
// ends with a consult and reloads the export screen's grid of the tab that
// opened the dialog. No action runs on a row that could not be read.
#include "export/engine/BaseExportacaoController.h"
#include "export/rows/OperacoesRegistros.h"
#include "export/screens/DetalhesDadosDAO.h"

#include <QDialog>
#include <cstdint>
#include <memory>

class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStandardItemModel;
class QTableView;
class QToolButton;
class QWidget;

struct TAcaoCopia;

class TFrmDetalhesDados : public QDialog {
public:
    // Opens the dialog modally for the row (nTabela and Consulta filled)
    // of the export-screen tab of group nGrupo; returns when it is closed.
    static void pVisualizarDetalhesDados(const rTransmissao& rDados, std::uint8_t nGrupo, QWidget* AOwner = nullptr);
    // The dialog while it is open.
    static TFrmDetalhesDados* instancia();

    TFrmDetalhesDados(const rTransmissao& rDados, std::uint8_t nGrupo, QWidget* AOwner = nullptr);
    ~TFrmDetalhesDados() override;

    // Actions (the buttons call them).
    void pConsultar();
    void pExportar();
    void pIncluir();
    void pAlterar();
    void pExcluir();
    void pReabrir();
    // "Exibir o XML", the choice panel's "Ok" and "Fechar".
    void pExibirXML();
    void pOkXML();
    void pFecharXML();
    void pFormatarXML();
    // Writes the memo to cArquivo; shows "Arquivo salvo com sucesso !". True when written.
    bool pSalvarXML(const QString& cArquivo);
    // Ctrl+F10: every button shown and enabled.
    void pLiberarBotoes();

    // The button rules for a row state (visible and enabled when true).
    struct TRegrasBotoes {
        bool excluir, alterar, incluir, exportar, reabrir;
    };
    static TRegrasBotoes fRegras(int nTabela, int nStatu, int nOpera);
    // Whether the row's event was rectified or excluded since (then neither
    // "Alterar" nor "Excluir" is offered on it).
    bool fSubstituida() const;
    // A rectification of a period closed in eSocial goes only after the
    // user's confirmation, told that the period must be reopened first.
    bool fRetificarPeriodoFechado();

    const rTransmissao& dados() const { return FDados; }
    bool atualizarGrade() const { return FAtualizarGridTelaExportacao; }
    QStringList ocorrencias() const;

    QTableView* GrdOcorrencias;
    QStandardItemModel* CdsMaster;
    QLabel* LblVazio;
    QPlainTextEdit* MmXML;
    QMenu* PpmXML;
    QAction* AcFormatarXML;
    QAction* AcSelecionarTudo;
    QAction* AcSalvarXML;
    QWidget* PanAM;
    QRadioButton* RbRetorno;
    QRadioButton* RbEnvio;
    QPushButton* BtnOk;
    QPushButton* BtnFechar;
    QToolButton* BtnExibirXML;
    QToolButton* BtnHelp;
    QWidget* Botoes;
    QPushButton* BtnReabrir;
    QPushButton* BtnExcluir;
    QPushButton* BtnAlterar;
    QPushButton* BtnIncluir;
    QPushButton* BtnConsultar;
    QPushButton* BtnExportar;
    QWidget* PanAguarde;
    QLabel* LblAguarde;
    QProgressBar* PbAguarde;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void pAplicarRegras();
    void pCarregarOcorrencias();
    void pIniciarAcao(const QString& cTexto);
    void pFimAcao();
    rDadosSoap fRequisicao() const;
    // The new row made by an inclusion, alteration, exclusion or reopening.
    void pNovaLinha(const rExportacao& rNova);
    void pReler();
    // Reads the row again before an action; false (every action off) when it cannot be read.
    bool fLinhaAindaLegivel();
    // Copies the row as a new event (insertion, alteration, exclusion or
    // reopening), sends it and moves the dialog to the new row.
    void pEnviarCopia(const TAcaoCopia& acao, bool bInverterReabertura);
    void pRecarregarTela();
    bool fEnviar(int nTabela, rDadosSoap& rDados);

    rTransmissao FDados;
    std::uint8_t FTipoExportacao;
    bool FAtualizarGridTelaExportacao = false;
    bool FLinhaValida = true;
    std::unique_ptr<TBaseExportacaoController> FBase;
    TOperacoesRegistros FOperacoes;
    TDetalhesDadosDAO FDao;
    bool FCursor = false;
};
