#pragma once
// The main window's commands as data: every tab, group, caption, action and
// screen of the command bar, the quick-access bar and the application menu.
// One builder walks this table (MainWindow.cpp); tests read it as it stands.
#include <QString>
#include <vector>

enum class TAcaoMenu {
    AbrirTela,              // pAbrirTela with the row's screen
    AbrirTelaModal,         // pAbrirTelaModal with the row's screen
    ExportacaoXml,          // optional pending rows, export screen, then the 1 ms check
    AdicionarDados,         // confirmation, pAdicionarDadosExportacao, information
    Analisador,             // analyser data update, then the analyser screen
    LimparHomologacao,      // clean-up of the test-environment rows
    Logout,
    Sair,
    Cascata,
    Horizontal,
    Vertical,
    Organizar,
    RestaurarTudo,
    FecharTudo,
    Minimizar,
    PainelControle,         // control panel, then the attention check
    ParametrosComAtualizacao,  // parameters, then the test-environment group's visibility
    Parametros,             // parameters (application menu: no visibility refresh)
    CompetenciaEmpresa,     // competence/company dialog, then the 1 ms check
    Ajuda,
};

enum class TLocalComando {
    Aba,            // a group of a command-bar tab
    AcessoRapido,   // the quick-access bar
    MenuAplicacao,  // the application button's menu
};

struct TComandoMenu {
    TLocalComando local;
    QString aba;        // tab caption (Aba only)
    int grupo;          // group number inside the tab (two groups may share a caption)
    QString legendaGrupo;
    QString legenda;    // caption as shown
    TAcaoMenu acao;
    QString tela;       // screen class for AbrirTela / AbrirTelaModal and the screen commands
    QString submenu;    // caption of the drop-down button that holds the command, if any
    QString dica;       // hint
    QString nome;       // component name of the button (for the ones the code addresses)
};

struct TAbaMenu {
    QString legenda;
    bool visivel;
};

// Tabs in order ("Importações" is kept hidden).
const std::vector<TAbaMenu>& abasMenu();
// Every command, in the order of the bar.
const std::vector<TComandoMenu>& comandosMenu();

// Names of the two control-panel buttons of the quick-access bar.
inline constexpr const char* NomeBotaoControleOk = "dxBtnControleOk";
inline constexpr const char* NomeBotaoControleAtencao = "dxBtnControleAtencao";
// Name of the "Exclusão da Homologação" group and of the "Analisador" group.
inline constexpr const char* NomeGrupoHomologacao = "dxRibExclusaoHomologacao";
inline constexpr const char* NomeGrupoAnalisador = "dxRibAnalisador";
// Name of the application menu's "Competência/Empresa" command.
inline constexpr const char* NomeComandoCompetencia = "dxBtnCompetencia";

// The event tables that pAdicionarDadosExportacao fills, in order: those the
// export registered (TServicosMenu::TabelasAdicionarDados); none without it.
const std::vector<int>& tabelasAdicionarDados();
