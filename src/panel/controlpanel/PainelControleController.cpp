/*
 * Gathers the panel's figures by walking the export's list of events, dropping those whose work
 * table is absent from the database and asking the DAO for the counts of the rest. The catalogue
 * is consulted first because a query on an absent table would fail, and the DAO would show a
 * warning for it. The waiting-rows check starts from the same catalogue lookup, with the login
 * values, and stops at the first table that has a row to report. Both use FDao, which works on
 * this object's own connection.
 */
#include "panel/controlpanel/PainelControleController.h"

#include "export/codes/TabelasEventos.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/LoginContext.h"
#include "foundation/data/DataModule.h"
#include "foundation/routines/EsocialRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <QSet>

namespace panel {

namespace {

struct TDescricaoTabela {
    int numero;
    const char* texto;
};

// Searched by number from the top, so the order is free, but a repeated number would hide its
// later entry. The texts are decoded as UTF-8 when read.
const TDescricaoTabela descricoes[] = {
    {1000, "S-1000 - Informações do Empregador/Contribuinte/Órgão Público"},
    {1005, "S-1005 - Tabela de Estabelecimentos, Obras ou Unidades de Órgãos Públicos"},
    {1010, "S-1010 - Tabela de Rubricas"},
    {1020, "S-1020 - Tabela de Lotações Tributárias"},
    {1030, "S-1030 - Tabela de Cargos/Empregos Públicos"},
    {1035, "S-1035 - Tabela de Carreiras Públicas"},
    {1040, "S-1040 - Tabela de Funções/Cargos em Comissão"},
    {1050, "S-1050 - Tabela de Horários/Turnos de Trabalho"},
    {1060, "S-1060 - Tabela de Ambientes de Trabalho"},
    {1070, "S-1070 - Tabela de Processos Administrativos/Judiciais"},
    {1080, "S-1080 - Tabela de Operadores Portuários"},
    {1200, "S-1200 - Remuneração de trabalhador vinculado ao Regime Geral de Previd Social "},
    {1202, "S-1202 - Remuneração de servidor vinculado a Regime Próprio de Previd Social"},
    {1207, "S-1207 - Benefícios previdenciários - RPPS"},
    {1210, "S-1210 - Pagamentos de Rendimentos do Trabalho"},
    {1250, "S-1250 - Aquisição de Produção Rural"},
    {1260, "S-1260 - Comercialização da Produção Rural Pessoa Física"},
    {1270, "S-1270 - Contratação de Trabalhadores Avulsos Não Portuários"},
    {1280, "S-1280 - Informações Complementares aos Eventos Periódicos"},
    {1295, "S-1295 - Solicitação de Totalização para Pagamento em Contingência"},
    {1298, "S-1298 - Reabertura dos Eventos Periódicos"},
    {1299, "S-1299 - Fechamento dos Eventos Periódicos"},
    {1300, "S-1300 - Contribuição Sindical Patronal"},
    {2190, "S-2190 - Admissão de Trabalhador - Registro Preliminar"},
    {2200, "S-2200 - Cadastramento Inicial do Vínculo e Admissão/Ingresso de Trabalhador"},
    {2205, "S-2205 - Alteração de Dados Cadastrais do Trabalhador"},
    {2206, "S-2206 - Alteração de Contrato de Trabalho"},
    {2210, "S-2210 - Comunicação de Acidente de Trabalho"},
    {2220, "S-2220 - Monitoramento da Saúde do Trabalhador"},
    {2230, "S-2230 - Afastamento Temporário"},
    {2240, "S-2240 - Condições Ambientais do Trabalho - Fatores de Risco"},
    {2241, "S-2241 - Insalubridade, Periculosidade e Aposentadoria Especial"},
    {2250, "S-2250 - Aviso Prévio"},
    {2298, "S-2298 - Reintegração"},
    {2299, "S-2299 - Desligamento"},
    {2300, "S-2300 - Trabalhador Sem Vínculo de Emprego/Estatutário - Início"},
    {2306, "S-2306 - Trabalhador Sem Vínculo de Emprego/Estatutário - Alteração Contratual"},
    {2399, "S-2399 - Trabalhador Sem Vínculo de Emprego/Estatutário - Término"},
    {2400, "S-2400 - Cadastro de Benefícios Previdenciários - RPPS"},
    {3000, "S-3000 - Exclusão de eventos"},
};

}  // namespace

// FConexao must stay declared before FDao: members are initialised in declaration order, and the
// DAO receives the raw connection pointer. The data module has to exist by then, since its
// database is used here.
TPainelControleController::TPainelControleController()
    : FConexao(std::make_unique<TConexao>(Dm->IdbKorven)), FDao(std::make_unique<TPainelControleDAO>(FConexao.get()))
{
}

TPainelControleController::~TPainelControleController()
{
    // The DAO goes first because it was given a pointer to the connection.
    FDao.reset();
    FConexao.reset();
}

const QStringList& TPainelControleController::FCamposPadroesGrids()
{
    static const QStringList campos = {QStringLiteral("Tabelas"), QStringLiteral("Registros"),
                                       QStringLiteral("Finalizados"), QStringLiteral("ComErrosPendentes"),
                                       QStringLiteral("Prazo")};
    return campos;
}

QString TPainelControleController::fDescricaoTabela(int nTabela)
{
    for (const TDescricaoTabela& d : descricoes)
        if (d.numero == nTabela)
            return QString::fromUtf8(d.texto);
    // A number without an entry gives an empty text, so its row would appear with counts but no
    // name.
    return QString();
}

QString TPainelControleController::fCompetenciaDaContagem(int nTabela, const QString& cCompetencia)
{
    // Uses the same test as the DAO's condition, so the label agrees with what was really counted.
    if (!TPainelControleDAO::fContaPorCompetencia(nTabela))
        return QStringLiteral("Todas");
    // Turns the stored form back into the displayed one: "202403" gives "03" + "/" + "2024" =
    // "03/2024".
    return cCompetencia.mid(4, 2) + QLatin1Char('/') + cCompetencia.left(4);
}

QString TPainelControleController::fBuscarPrazo(int)
{
    return QString();
}

QList<TDadosGrid> TPainelControleController::fObterDadosGridPrimaria(const TBuscarDadosPainel& dados) const
{
    // The plain numbers set the row order, while the prefixed names are what the catalogue is
    // asked about.
    const QStringList numeros = TTabelasEventos::getListaTabelaseSocial();
    const QStringList existentes =
        TBaseExportacaoDAO().fExistemTabelasNoBanco(TTabelasEventos::getListaTabelaseSocial({OpcaoListaTabelaseSocial::TabFp}));
    const QSet<QString> existe(existentes.begin(), existentes.end());
    QList<TDadosGrid> grade;
    for (const QString& numero : numeros) {
        // The comparison is case-sensitive: number "1010" matches only a catalogue name returned
        // as "TABFP1010".
        if (!existe.contains(QStringLiteral("TABFP") + numero))
            continue;
        // A copy per table keeps the caller's company, competence and environment while the event
        // number changes.
        TBuscarDadosPainel chave = dados;
        chave.Tabela = numero.toInt();
        TDadosGrid linha;
        linha.Tabela = chave.Tabela;
        // The finished and the error-or-pending conditions complement each other, so their counts
        // add up to Registros as long as the rows do not change between the queries: of 10 rows
        // with 7 finished, 3 remain.
        linha.Registros = FDao->fBuscarQtdRegistros(chave);
        linha.Finalizados = FDao->fBuscarQtdFinalizados(chave);
        linha.ComErrosPendentes = FDao->fBuscarQtdComErrosPendentes(chave);
        linha.Competencia = fCompetenciaDaContagem(chave.Tabela, dados.Competencia);
        linha.Prazo = fBuscarPrazo(chave.Tabela);
        grade << linha;
    }
    return grade;
}

bool TPainelControleController::fVerificarSeContemDadosParaExportar() const
{
    const int ambiente = fAmbienteUsuario().toInt();
    const QStringList existentes =
        TBaseExportacaoDAO().fExistemTabelasNoBanco(TTabelasEventos::getListaTabelaseSocial({OpcaoListaTabelaseSocial::TabFp}));
    for (const QString& tabela : existentes) {
        TBuscarDadosPainel chave;
        // The event number is recovered from the table name: "TABFP1200" gives 1200.
        chave.Tabela = fSomenteNumeros(tabela).toInt();
        chave.Empresa = IntEmpresaAtual;
        // Takes effect only for periodic events; for the others the DAO's query has no competence
        // parameter.
        chave.Competencia = StrCompe;
        chave.Ambiente = ambiente;
        // This is the status to exclude, not to find: the DAO looks for rows that differ from it
        // or have none.
        chave.Status = TStatusExportacao::Finalizado;
        // One hit settles the answer, so the remaining tables are not queried. A query that fails
        // counts as no hit, and the search goes on.
        if (FDao->fVerificarSeExiteDadosParaExportar(chave))
            return true;
    }
    return false;
}

}  // namespace panel
