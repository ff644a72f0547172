/*
 * Converts the panel's enumerations to and from the numbers and texts used for them. The table
 * codes all derive from one array that pairs each enumerator with its number, so listing,
 * formatting and parsing stay consistent. The functions keep no changing state.
 */
#include "panel/codes/PCConversao.h"

#include <stdexcept>

namespace panel {

namespace {

struct TTabelaNumero {
    TEsocialTabelas tabela;
    int numero;
};

// fNumeroTabela uses the enumerator's value as index here, so the rows must follow the values of
// TEsocialTabelas, starting at 0 and without gaps. A new table needs its row at the matching
// position, or later codes shift.
constexpr TTabelaNumero tabelas[] = {
    {TEsocialTabelas::S1000, 1000}, {TEsocialTabelas::S1005, 1005}, {TEsocialTabelas::S1010, 1010},
    {TEsocialTabelas::S1020, 1020}, {TEsocialTabelas::S1030, 1030}, {TEsocialTabelas::S1040, 1040},
    {TEsocialTabelas::S1050, 1050}, {TEsocialTabelas::S1070, 1070}, {TEsocialTabelas::S1200, 1200},
    {TEsocialTabelas::S1210, 1210}, {TEsocialTabelas::S1299, 1299}, {TEsocialTabelas::S2190, 2190},
    {TEsocialTabelas::S2200, 2200}, {TEsocialTabelas::S2205, 2205}, {TEsocialTabelas::S2206, 2206},
    {TEsocialTabelas::S2230, 2230}, {TEsocialTabelas::S2250, 2250}, {TEsocialTabelas::S2299, 2299},
    {TEsocialTabelas::S2300, 2300}, {TEsocialTabelas::S2306, 2306}, {TEsocialTabelas::S2399, 2399},
};

// Indexed by the value of TPcOperacao in PcOperacaoToStr, so the order must match that
// enumeration.
const char* const operacoes[] = {"Inserir", "Alterar", "Excluir", "Cancelar"};

}  // namespace

const TArrEsocialTabelas& fTodasTabelas()
{
    static const TArrEsocialTabelas todas = [] {
        TArrEsocialTabelas lista;
        for (const TTabelaNumero& t : tabelas)
            lista << t.tabela;
        return lista;
    }();
    return todas;
}

TArrEsocialTabelas TabelasToArray(std::initializer_list<TEsocialTabelas> lista)
{
    return TArrEsocialTabelas(lista);
}

int fNumeroTabela(TEsocialTabelas tabela)
{
    return tabelas[static_cast<int>(tabela)].numero;
}

QString EsocialTabelasToStr(TEsocialTabelas tabela)
{
    return QStringLiteral("S") + QString::number(fNumeroTabela(tabela));
}

QString EsocialTabelasToStr(TEsocialTabelas tabela, std::initializer_list<TOpcaoTabelaStr> opcoes)
{
    QString texto = EsocialTabelasToStr(tabela);
    // Two passes make the result independent of the order of the options: the hyphen is applied
    // first, then digits alone replace the whole text. S1000 gives "S-1000" with toComHifen and
    // "1000" when both are given.
    for (TOpcaoTabelaStr opcao : opcoes) {
        if (opcao == TOpcaoTabelaStr::toComHifen)
            texto.replace(QStringLiteral("S"), QStringLiteral("S-"));
    }
    for (TOpcaoTabelaStr opcao : opcoes) {
        if (opcao == TOpcaoTabelaStr::toSomenteNumeros)
            texto = QString::number(fNumeroTabela(tabela));
    }
    return texto;
}

// Accepts just the plain form, case included: "S1000" is found, while "S-1000", "1000" and "s1000"
// give nullopt.
std::optional<TEsocialTabelas> StrToEsocialTabelas(const QString& texto)
{
    for (const TTabelaNumero& t : tabelas)
        if (EsocialTabelasToStr(t.tabela) == texto)
            return t.tabela;
    return std::nullopt;
}

QString TpAmbienteToStr(TTpAmbiente ambiente, bool bMaiusculo)
{
    // Any value other than tpOficial reads as "Homologação".
    const QString texto = ambiente == TTpAmbiente::tpOficial ? QStringLiteral("Oficial") : QStringLiteral("Homologação");
    return bMaiusculo ? texto.toUpper() : texto;
}

QString PcOperacaoToStr(TPcOperacao operacao, bool bMaiusculo)
{
    const QString texto = QString::fromLatin1(operacoes[static_cast<int>(operacao)]);
    return bMaiusculo ? texto.toUpper() : texto;
}

int TpAmbienteToInt(TTpAmbiente ambiente)
{
    return static_cast<int>(ambiente);
}

int PcOperacaoToInt(TPcOperacao operacao)
{
    return static_cast<int>(operacao);
}

int StatusExportacaoToInt(TStatusExportacao status)
{
    return static_cast<int>(status);
}

// Accepts 0 and 1; any other number throws, so callers must be ready for std::invalid_argument.
// For 2 the message is "Ambiente desconhecido: 2".
TTpAmbiente IntToTpAmbiente(int nAmbiente)
{
    if (nAmbiente == 0)
        return TTpAmbiente::tpOficial;
    if (nAmbiente == 1)
        return TTpAmbiente::tpHomologacao;
    throw std::invalid_argument("Ambiente desconhecido: " + std::to_string(nAmbiente));
}

}  // namespace panel
