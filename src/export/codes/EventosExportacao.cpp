/*
 * Holds one constant table of event kinds and answers lookups by walking it from the top. The
 * table is built on first use and never changes, so pointers and references into it stay valid
 * while the program runs. Lists come out in table order, which is by group and not by ascending
 * code. Builders are stored as factory functions, so reading the table creates none of them.
 */
#include "export/codes/EventosExportacao.h"

#include "export/builders/ConstrutorEvento.h"
#include "export/builders/ExportacaoNaoPeriodicos.h"
#include "export/builders/ExportacaoOcorrencias.h"
#include "export/builders/ExportacaoPeriodicos.h"
#include "export/builders/ExportacaoSemVinculo.h"
#include "export/builders/ExportacaoTab1000.h"
#include "export/builders/ExportacaoTabelas.h"
#include "export/builders/ExportacaoTrabalhador.h"

namespace {

// Gives every builder class a plain function of the same signature, returning the base type, so
// that its address fits the table's construtor field. A new builder is created at each call, and
// the caller owns it.
template <class Construtor>
std::unique_ptr<TConstrutorEvento> criar()
{
    return std::make_unique<Construtor>();
}

using E = TExibicaoLinha;
// A null of the field's exact type, for kinds without a builder. Code that takes construtor from a
// row must test it before calling.
constexpr std::unique_ptr<TConstrutorEvento> (*semConstrutor)() = nullptr;

// Kinds with a work table take part in the all-events pass, except those
// whose rows come from the operations registry (S-2205, S-2206, S-2306).
const std::vector<TEventoExportacao>& tabela()
{
    // Values follow the field order of TEventoExportacao: code, group, caption, 13th-salary
    // caption, display, work table, all-events pass, builder. The two flags sit side by side and
    // are both bool, so swapping them would still compile. The fields are independent: S-3000 and
    // S-1298 have a builder but neither caption nor work table, and so stay off the screen. Moving
    // a row changes the order of the lists made below.
    static const std::vector<TEventoExportacao> eventos = {
        // Table group.
        {1000, 1, "S-1000 - Informações do Empregador/Contribuinte/Órgão Público", nullptr, E::Empresa, true, true,
         &criar<TExportacaoTab1000>},
        {1005, 1, "S-1005 - Tabela de Estabelecimentos, Obras ou Unidades de Órgãos Públicos", nullptr, E::Local, true,
         true, &criar<TExportacaoTab1005>},
        {1010, 1, "S-1010 - Tabela de Rúbricas", nullptr, E::Rubrica, true, true, &criar<TExportacaoTab1010>},
        {1020, 1, "S-1020 - Tabela de Lotações Tributárias", nullptr, E::Lotacao, true, true, &criar<TExportacaoTab1020>},
        {1030, 1, "S-1030 - Tabela de Cargos/Empregos Públicos", nullptr, E::Cargo, true, true, &criar<TExportacaoTab1030>},
        {1035, 1, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {1040, 1, "S-1040 - Tabela de Funções e Cargos em Comissão", nullptr, E::Cargo, true, true,
         &criar<TExportacaoTab1040>},
        {1050, 1, "S-1050 - Tabela de Horários/Turnos de Trabalho", nullptr, E::Jornada, true, true,
         &criar<TExportacaoTab1050>},
        {1060, 1, "S-1060 - Tabela de Ambientes de Trabalho", nullptr, E::Ambiente, true, true, &criar<TExportacaoTab1060>},
        {1070, 1, "S-1070 - Tabela de Processos Administrativos/Judiciais", nullptr, E::Processo, true, true,
         &criar<TExportacaoTab1070>},
        {1080, 1, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        // Non-periodic group.
        {2190, 2, "S-2190 - Admissão de Trabalhador - Registro Preliminar", nullptr, E::Funcionario, true, true,
         &criar<TExportacaoTab2190>},
        {2200, 2, "S-2200 - Cadastramento Inicial do Vínculo e Admissão/Ingresso de Trabalhador", nullptr, E::Funcionario,
         true, true, &criar<TExportacaoTab2200>},
        {2205, 2, "S-2205 - Alteração de Dados Cadastrais", nullptr, E::Funcionario, true, false,
         &criar<TExportacaoTab2205>},
        {2206, 2, "S-2206 - Alteração de Contrato de Trabalho", nullptr, E::Funcionario, true, false,
         &criar<TExportacaoTab2206>},
        {2210, 2, "S-2210 - Comunicação de Acidente de Trabalho", nullptr, E::Funcionario, true, true,
         &criar<TExportacaoTab2210>},
        {2220, 2, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {2230, 2, "S-2230 - Afastamento Temporário", nullptr, E::Afastamento, true, true, &criar<TExportacaoTab2230>},
        {2240, 2, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {2241, 2, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {2250, 2, "S-2250 - Aviso Prévio", nullptr, E::AvisoPrevio, true, true, &criar<TExportacaoTab2250>},
        {2298, 2, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {2299, 2, "S-2299 - Desligamento", nullptr, E::Funcionario, true, true, &criar<TExportacaoTab2299>},
        {2300, 2, "S-2300 - Trabalhador Sem Vínculo de Emprego/Estatutário - Início", nullptr, E::Funcionario, true, true,
         &criar<TExportacaoTab2300>},
        {2306, 2, "S-2306 - Trabalhador Sem Vínculo de Emprego/Estatutário - Alteração", nullptr, E::Funcionario, true,
         false, &criar<TExportacaoTab2306>},
        {2399, 2, "S-2399 - Trabalhador Sem Vínculo de Emprego/Estatutário - Término", nullptr, E::Funcionario, true, true,
         &criar<TExportacaoTab2399>},
        {2400, 2, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        // The exclusion of a non-periodic or periodic event.
        {3000, 2, nullptr, nullptr, E::Nenhuma, false, false, &criar<TExportacaoTab3000>},
        {4000, 2, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {4999, 2, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        // Periodic group.
        {1200, 3, "S-1200 - Remuneração MENSAL de Trabalhador - Regime Geral de Previd.Social",
         "S-1200 - Remuneração de 13o SALÁRIO de Trabalhador - Regime Geral de Previd.Social", E::Funcionario, true, true,
         &criar<TExportacaoTab1200>},
        {1202, 3, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {1207, 3, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {1210, 3, "S-1210 - Pagamentos de Rendimentos do Trabalho", nullptr, E::Funcionario, true, true,
         &criar<TExportacaoTab1210>},
        {1220, 3, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {1250, 3, "S-1250 - Aquisição de Produção Rural", nullptr, E::Filial, true, true, &criar<TExportacaoTab1250>},
        {1260, 3, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {1270, 3, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {1280, 3, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
        {1295, 3, "S-1295 - Solicitação de Totalização para Pagamento em Contingência - MENSAL",
         "S-1295 - Solicitação de Totalização para Pagamento em Contingência - 13o", E::Periodo, true, true,
         &criar<TExportacaoTab1295>},
        // The reopening is sent from the S-1299 rows that reopen.
        {1298, 3, nullptr, nullptr, E::Nenhuma, false, false, &criar<TExportacaoTab1298>},
        {1299, 3, "S-1299 / S-1298 - Fechamento/Reabertura dos Eventos Periódicos - MENSAL",
         "S-1299 / S-1298 - Fechamento/ Reabertura dos Eventos Periódicos - 13o", E::Fechamento, true, true,
         &criar<TExportacaoTab1299>},
        {1300, 3, nullptr, nullptr, E::Nenhuma, false, false, semConstrutor},
    };
    return eventos;
}

}  // namespace

// Hands out the table itself, not a copy, so callers may keep pointers to its rows.
const std::vector<TEventoExportacao>& TEventosExportacao::Todos()
{
    return tabela();
}

// Searches from the top because the codes are not sorted across groups: 1200 comes after 4999. The
// codes are unique, so the first match is the only one.
const TEventoExportacao* TEventosExportacao::fEvento(int nCodigo)
{
    // The loop variable must stay a reference: the address returned is that of the table's row,
    // whereas a copy would be gone on return.
    for (const TEventoExportacao& e : tabela())
        if (e.codigo == nCodigo)
            return &e;
    return nullptr;
}

// Includes kinds without a caption, so positions here do not match those in fNomes. In group 1,
// code 1040 is at index 6 here, but its caption is at index 5 there, because 1035 has none. A
// group number not in the table gives an empty list.
QList<int> TEventosExportacao::fCodigosGrupo(std::uint8_t nGrupo)
{
    QList<int> codigos;
    for (const TEventoExportacao& e : tabela())
        if (e.grupo == nGrupo)
            codigos.append(e.codigo);
    return codigos;
}

// For group 3 this gives five captions, or eight with b13, since 1200, 1295 and 1299 have a second
// one. The extra entries shift those after them: S-1210 moves from index 1 to index 2. A position
// in this list therefore depends on b13 and cannot be used as a row number of the table.
QStringList TEventosExportacao::fNomes(std::uint8_t nGrupo, bool b13)
{
    QStringList nomes;
    for (const TEventoExportacao& e : tabela()) {
        // A kind without a caption is skipped whole, before its 13th-salary caption is looked at.
        if (e.grupo != nGrupo || !e.nome)
            continue;
        // The captions are byte strings with accented letters, so they are decoded as UTF-8
        // explicitly.
        nomes.append(QString::fromUtf8(e.nome));
        if (b13 && e.nome13)
            nomes.append(QString::fromUtf8(e.nome13));
    }
    return nomes;
}

// Goes by the flag, not by the presence of a work table: 25 kinds have a table and 22 are
// returned, leaving out 2205, 2206 and 2306. Since table order is kept, the pass gets the table
// group first, then the non-periodic kinds, then the periodic ones.
std::vector<int> TEventosExportacao::fCodigosAdicionarDados()
{
    std::vector<int> codigos;
    for (const TEventoExportacao& e : tabela())
        if (e.adicionarDados)
            codigos.push_back(e.codigo);
    return codigos;
}

// An unknown code gives the same answer as a known kind that is not listed: 9999 and 1035 both
// yield Nenhuma. Use fEvento where the two must be told apart.
TExibicaoLinha TEventosExportacao::fExibicao(int nCodigo)
{
    const TEventoExportacao* e = fEvento(nCodigo);
    return e ? e->exibicao : TExibicaoLinha::Nenhuma;
}
