/*
 * Holds the program's menus as data: one list of tabs and one of commands, each built on its first
 * call and then returned by reference. A command row gives its place (tab, quick access or
 * application menu), group, caption and action, and where needed a screen, submenu, hint or name.
 * The helpers aba and outro turn literals into such rows. The list behind tabelasAdicionarDados is
 * not kept here but taken from servicosMenu.
 */
#include "CommandTable.h"

#include "foundation/shell/ShellServices.h"

namespace {

using A = TAcaoMenu;
using L = TLocalComando;

// Builds a row for a tab. The optional texts are positional, so a row that needs only a name still
// passes "" for the submenu and the hint before it, as the Analisador row does.
TComandoMenu aba(const char* cAba, int nGrupo, const char* cGrupo, const char* cLegenda, A eAcao,
                 const char* cTela = "", const char* cSubmenu = "", const char* cDica = "", const char* cNome = "")
{
    // The values follow the declaration order of TComandoMenu. Most fields are texts, so swapping
    // two of them there would still compile and put captions or screens in the wrong place.
    return TComandoMenu{L::Aba,
                        QString::fromUtf8(cAba),
                        nGrupo,
                        QString::fromUtf8(cGrupo),
                        QString::fromUtf8(cLegenda),
                        eAcao,
                        QString::fromUtf8(cTela),
                        QString::fromUtf8(cSubmenu),
                        QString::fromUtf8(cDica),
                        QString::fromUtf8(cNome)};
}

// Builds a row outside the tabs: tab, group title, submenu and hint stay empty, and only nGrupo
// separates the groups.
TComandoMenu outro(L eLocal, int nGrupo, const char* cLegenda, A eAcao, const char* cTela = "",
                   const char* cNome = "")
{
    return TComandoMenu{eLocal, QString(), nGrupo, QString(), QString::fromUtf8(cLegenda), eAcao,
                        QString::fromUtf8(cTela), QString(), QString(), QString::fromUtf8(cNome)};
}

}  // namespace

const std::vector<TAbaMenu>& abasMenu()
{
    // The rows of comandosMenu repeat these names in cAba, accents included, so a renamed tab must
    // be changed in both lists. Importações is the one entry whose flag is false.
    static const std::vector<TAbaMenu> abas{
        {QStringLiteral("Arquivos"), true},       {QStringLiteral("Tabelas"), true},
        {QStringLiteral("Exportações"), true},    {QStringLiteral("Processamentos"), true},
        {QStringLiteral("Importações"), false},   {QStringLiteral("Logout"), true},
        {QStringLiteral("Janelas"), true},
    };
    // The list is const and lives until the program ends, so callers may keep references to its
    // entries.
    return abas;
}

const std::vector<TComandoMenu>& comandosMenu()
{
    // Group numbers start again at 1 in each tab and place. The title does not identify a group:
    // both groups of Janelas have the same one, and the two of Arquivos differ only by a trailing
    // blank. Captions repeat as well: the two "Painel de Controle" rows share group, action and
    // screen and differ only in their name. One screen may also have different actions, as
    // TFrmParam does in quick access and in the application menu. For example, "Fechar Tudo" is a
    // row of tab Janelas, group 2, submenu "Organizar Estado", with an empty screen.
    static const std::vector<TComandoMenu> comandos{
        aba("Arquivos", 1, "Arquivos", " Usuários", A::AbrirTela, "TFrmUsuario"),
        aba("Arquivos", 2, "Arquivos ", " Logradouros", A::AbrirTela, "TFrmTipLog"),

        aba("Tabelas", 1, "Tabelas", "S-1000 Empregador", A::AbrirTela, "TFrmTabEmpregador"),
        aba("Tabelas", 1, "Tabelas", "S-1005 Locais", A::AbrirTela, "TFrmTabEstabelecimentos"),
        aba("Tabelas", 1, "Tabelas", "S-1010 Rubricas ", A::AbrirTela, "TFrmTabRubricas"),
        aba("Tabelas", 1, "Tabelas", "S-1020 Lotações", A::AbrirTela, "TFrmTabLotacao"),
        aba("Tabelas", 1, "Tabelas", "S-1030 Cargos Públicos", A::AbrirTela, "TFrmTabCargosPublicos"),
        aba("Tabelas", 1, "Tabelas", "S-1040 Funções/Cargos", A::AbrirTela, "TFrmTabFuncCarg"),
        aba("Tabelas", 1, "Tabelas", "S-1050 Jornadas", A::AbrirTela, "TFrmTabJornada"),
        aba("Tabelas", 1, "Tabelas", "S-1070 Processos", A::AbrirTela, "TFrmTabProcesso"),
        aba("Tabelas", 1, "Tabelas", "S-2200 - Cadastro Inicial do Vínculo", A::AbrirTela, "TFrmTabCadIniVinculo"),
        aba("Tabelas", 1, "Tabelas", "S-2200  Dependentes", A::AbrirTela, "TFrmTabDependentes"),
        aba("Tabelas", 1, "Tabelas", "S-2230 Afastamento Temporário", A::AbrirTela, "TFrmTabAfastamentos"),
        aba("Tabelas", 1, "Tabelas", "S-2250 Aviso Prévio", A::AbrirTela, "TFrmTabAvisoPrevio"),
        aba("Tabelas", 1, "Tabelas", "S-2299 Desligamento", A::AbrirTela, "TFrmTabDesligamentos"),

        aba("Exportações", 1, "Xml", "Exportação em XML", A::ExportacaoXml, "TFrmExportacao"),
        aba("Exportações", 1, "Xml", "Adicionar Dados", A::AdicionarDados),
        aba("Exportações", 1, "Xml", "Consulta Protocolo", A::AbrirTelaModal, "TFrmConsultaProtocolo"),
        aba("Exportações", 2, "Certificado", "Certificado Procurador", A::AbrirTela, "TFrmCertificadoProcurador"),
        aba("Exportações", 2, "Certificado", "Consultar Certificados", A::AbrirTela, "TFrmConsultaCertificados", "",
            "Consultar informações de certificados"),

        aba("Processamentos", 1, "Analisador", " Analisador", A::Analisador, "TFrmAnalisador", "", "",
            NomeGrupoAnalisador),
        aba("Processamentos", 2, "Alteração em Lote", "S-1010 Rubricas", A::AbrirTelaModal, "TFrmAltLotRubricas"),
        aba("Processamentos", 3, "Exclusão da Homologação", "Limpar Banco de Dados de Homologação",
            A::LimparHomologacao, "", "", "", NomeGrupoHomologacao),

        aba("Importações", 1, "Importação", "Importação XML", A::AbrirTela, "TFrmImportacaoXML"),

        aba("Logout", 1, "Logout", " Logout", A::Logout),
        aba("Logout", 2, "Sair", " Sair", A::Sair),

        aba("Janelas", 1, "Janelas", "Cascata", A::Cascata, "", "Organizar Posições"),
        aba("Janelas", 1, "Janelas", "Horizontal", A::Horizontal, "", "Organizar Posições"),
        aba("Janelas", 1, "Janelas", "Vertical", A::Vertical, "", "Organizar Posições"),
        aba("Janelas", 1, "Janelas", "Organizar", A::Organizar, "", "Organizar Posições"),
        aba("Janelas", 2, "Janelas", "Restaurar Tudo", A::RestaurarTudo, "", "Organizar Estado"),
        aba("Janelas", 2, "Janelas", "Fechar Tudo", A::FecharTudo, "", "Organizar Estado"),

        outro(L::AcessoRapido, 1, "Analisador", A::Analisador, "TFrmAnalisador", "dxBtnAnalisadorRapido"),
        outro(L::AcessoRapido, 1, "Exportação em XML", A::ExportacaoXml, "TFrmExportacao"),
        outro(L::AcessoRapido, 1, "Alterar Esquema de Cores", A::AbrirTela, "TFrmAltEsquemaCor"),
        outro(L::AcessoRapido, 1, "Parâmetros", A::ParametrosComAtualizacao, "TFrmParam"),
        outro(L::AcessoRapido, 1, "Ajuda", A::Ajuda),
        outro(L::AcessoRapido, 2, "Painel de Controle", A::PainelControle, "TFrmPainelControle",
              NomeBotaoControleOk),
        outro(L::AcessoRapido, 2, "Painel de Controle", A::PainelControle, "TFrmPainelControle",
              NomeBotaoControleAtencao),

        outro(L::MenuAplicacao, 1, "Parâmetros", A::Parametros, "TFrmParam"),
        outro(L::MenuAplicacao, 1, "Competência/Empresa", A::CompetenciaEmpresa, "TFrmProce",
              NomeComandoCompetencia),
    };
    return comandos;
}

const std::vector<int>& tabelasAdicionarDados()
{
    // Asked anew on each call, unlike the two fixed lists above. The reference points into the
    // object servicosMenu gives, so it is valid only as long as that object and its list are.
    return servicosMenu().TabelasAdicionarDados;
}
