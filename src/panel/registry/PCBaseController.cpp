/*
 * Gives table controllers default operations that raise, and the shared means to decide whether an
 * alteration or exclusion may go on. fPodeContinuarOperacao asks two yes-or-no questions, both
 * built by fExisteLinha as one query on the event table's key columns, and hands a refusal to the
 * message functions. A separate part keeps row sets by index: pGuardarInstantaneo must have run
 * for an index before fComparar can hold that query against its earlier rows.
 */
#include "panel/registry/PCBaseController.h"

#include "export/codes/TabelasEventos.h"
#include "platform/Messages.h"
#include "platform/db/Query.h"

namespace panel {

namespace {

using T = TTabelasEventos;

}  // namespace

TPCBaseController::TPCBaseController(TConexao* AConexao) : FDao(std::make_unique<TPCBaseDAO>(AConexao)), FConexao(AConexao)
{
}

TPCBaseController::~TPCBaseController() = default;

QString TPCBaseController::MsgMetodoNaoImplementado()
{
    return QStringLiteral("Método não implementado!");
}

// The default raises ERegistro because TPCPainelControle shows that type as a plain warning with
// its own text, so a table without this operation ends in a message and a false answer.
bool TPCBaseController::RegistrarOperacao(TPCDados&, TPcOperacao)
{
    throw ERegistro(MsgMetodoNaoImplementado());
}

bool TPCBaseController::fVerificarSeHouveAlteracao(TPCDados&)
{
    throw ERegistro(MsgMetodoNaoImplementado());
}

void TPCBaseController::GuardarDadosIniciais(TPCDados&)
{
    throw ERegistro(MsgMetodoNaoImplementado());
}

bool TPCBaseController::ContemRegistroNoBanco(TPCDados&)
{
    throw ERegistro(MsgMetodoNaoImplementado());
}

void TPCBaseController::pPreencherLista(TPCDados&)
{
    throw ERegistro(MsgMetodoNaoImplementado());
}

TEsocialTabelas TPCBaseController::fTabelaInsercao(TEsocialTabelas tabela)
{
    switch (tabela) {
    case TEsocialTabelas::S2205:
    case TEsocialTabelas::S2206:
    case TEsocialTabelas::S2306:
        return TEsocialTabelas::S2200;
    default:
        return tabela;
    }
}

QString TPCBaseController::fMsgVerificaoSePodeContinuarOperacao(bool bInsercaoEncontrada, bool bOperacaoAberta,
                                                                const TPCOpcoesExibirMsg& opcoes)
{
    const QString ambiente = TpAmbienteToStr(opcoes.Ambiente, true);
    const QString operacao = PcOperacaoToStr(opcoes.Operacao, true);
    const QString tabela = EsocialTabelasToStr(opcoes.Tabela, {TOpcaoTabelaStr::toComHifen});
    QString motivo;
    // A missing insertion is tested first, so when both reasons hold only this one is named. The
    // text gives the insertion table, not the requested one: a refused S2206 names S2200 here.
    // With an insertion found and nothing open the reason stays empty.
    if (!bInsercaoEncontrada)
        motivo = QStringLiteral("pois não existe registro de \"INSERÇÃO\" com status \"FINALIZADO\", \"CONSULTAR\" ou "
                                "\"AGUARDANDO\" \r\nna tabela \"%1\" no ambiente \"%2\"")
                     .arg(EsocialTabelasToStr(fTabelaInsercao(opcoes.Tabela), {TOpcaoTabelaStr::toComHifen}), ambiente);
    else if (bOperacaoAberta)
        motivo = QStringLiteral("pois existe uma operação de \"%1\" na tabela \"%2\" que ainda está em aberta no "
                                "ambiente \"%3\"")
                     .arg(operacao, tabela, ambiente);
    return QStringLiteral("Não foi possível adicionar a operação de \"%1\" na exportação da tabela \"%2\", %3 ")
        .arg(operacao, tabela, QStringLiteral("\r\n") + motivo);
}

void TPCBaseController::pExibirMsgVerificaoSePodeContinuarOperacao(bool bInsercaoEncontrada, bool bOperacaoAberta,
                                                                   const TPCOpcoesExibirMsg& opcoes)
{
    plat::messages().warning(fMsgVerificaoSePodeContinuarOperacao(bInsercaoEncontrada, bOperacaoAberta, opcoes));
}

bool TPCBaseController::fExisteLinha(const TPCDados& dados, TEsocialTabelas tabela, const QString& condicao,
                                     const std::function<void(db::Query&)>& preencher) const
{
    const int n = fNumeroTabela(tabela);
    QStringList condicoes;
    // Adds one key column to the condition, with the column's own name as the parameter name;
    // PreencherWhereChavesPrimarias is then left to give those parameters their values.
    auto chave = [&](const char* stem) {
        const QString coluna = T::nomeColuna(stem, n);
        condicoes << QStringLiteral("%1 = :%2").arg(T::colunaSql(stem, n), coluna);
    };
    chave("EMPRE");
    for (TColunaChave coluna : T::colunasChave(n))
        chave(T::stem(coluna));
    // The caller's condition carries two markers, %1 for the operation column and %2 for the
    // status column. One row is enough to answer, hence First 1.
    auto q = FDao->CriarQuery(QStringLiteral("Select First 1 1 From %1 Where %2 And %3 = :AmbienteRegra And %4")
                                  .arg(T::tabelaSql(n), condicoes.join(QStringLiteral(" And ")),
                                       T::colunaSql("AMBIE", n), condicao.arg(T::colunaSql("OPERA", n), T::colunaSql("STATU", n))));
    FDao->PreencherWhereChavesPrimarias(dados, tabela, *q);
    q->param(QStringLiteral("AmbienteRegra")).setInteger(TpAmbienteToInt(dados.Esocial.Ambiente));
    if (preencher)
        preencher(*q);
    q->open();
    return !q->eof();
}

bool TPCBaseController::fExisteInsercao(const TPCDados& dados, TEsocialTabelas tabela) const
{
    return fExisteLinha(dados, fTabelaInsercao(tabela), QStringLiteral("%1 = 0 And %2 In (4, 3, 2)"), {});
}

bool TPCBaseController::fExisteOperacaoAberta(const TPCDados& dados, TEsocialTabelas tabela, TPcOperacao operacao) const
{
    // The Is Null test is needed because in SQL a null status makes Not In unknown, and a row with
    // no status yet would not count as open.
    return fExisteLinha(dados, tabela, QStringLiteral("%1 = :OperacaoRegra And (%2 Not In (4, 3, 2) Or %2 Is Null)"),
                        [operacao](db::Query& q) { q.param(QStringLiteral("OperacaoRegra")).setInteger(PcOperacaoToInt(operacao)); });
}

bool TPCBaseController::fPodeContinuarOperacao(const TPCDados& dados, TEsocialTabelas tabela, TPcOperacao operacao,
                                               bool bExibirMensagem) const
{
    if (operacao != TPcOperacao::opAlterar && operacao != TPcOperacao::opExcluir)
        return true;
    // Both questions are asked before deciding, since the message needs both answers to pick its
    // reason.
    const bool insercao = fExisteInsercao(dados, tabela);
    const bool aberta = fExisteOperacaoAberta(dados, tabela, operacao);
    if (insercao && !aberta)
        return true;
    if (bExibirMensagem)
        pExibirMsgVerificaoSePodeContinuarOperacao(insercao, aberta, {tabela, operacao, dados.Esocial.Ambiente});
    return false;
}

void TPCBaseController::pGuardarInstantaneo(std::size_t indice, db::Query& query)
{
    // Indexes may arrive in any order: storing index 2 first grows the vector to three, with empty
    // sets at 0 and 1.
    if (FDadosIniciais.size() <= indice)
        FDadosIniciais.resize(indice + 1);
    // The copy appends from the query's current row to its end, so a query already read further
    // would lose its first rows in the snapshot.
    query.first();
    FDadosIniciais[indice].Copiar(query);
}

bool TPCBaseController::fComparar(std::size_t indice, db::Query& query, const TCondicoes& condicao) const
{
    // An index beyond the stored snapshots falls back to this empty set instead of reading past
    // the vector. It is static because the comparison takes a reference.
    static const TConjuntoLinhas vazio;
    return ContemAlteracaoRegistros(query, indice < FDadosIniciais.size() ? FDadosIniciais[indice] : vazio, condicao);
}

}  // namespace panel
