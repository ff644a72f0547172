/*
 * Turns the numeric codes of a work-table row into a row state or a display text. The names sit in
 * arrays indexed by the code itself and are read through one lookup that checks the bounds, so the
 * order of each array must follow the codes declared in the header. Answer codes are sparse and go
 * through a table of ranges instead.
 */
#include "ExportStatus.h"

#include <array>
#include <utility>

namespace {

// Both ends belong to the range: 401 to 408 covers eight codes, and a single code is written
// twice.
struct CodeRange {
    int first;
    int last;
    TStatusExportacao status;
};

// Answer codes of the government's services and the row state each gives.
constexpr std::array<CodeRange, 10> answerCodes{{
    {101, 101, TStatusExportacao::Aguardando},
    {201, 202, TStatusExportacao::Finalizado},
    {301, 301, TStatusExportacao::Erro},
    {401, 408, TStatusExportacao::Erro},
    {411, 411, TStatusExportacao::Erro},
    {501, 501, TStatusExportacao::Erro},
    {504, 504, TStatusExportacao::Erro},
    {604, 604, TStatusExportacao::Erro},
    {605, 605, TStatusExportacao::Erro},
    {607, 607, TStatusExportacao::Erro},
}};

const char* const statusNames[] = {"Nenhum", "Erro", "Aguardando", "Consultar", "Finalizado"};
const char* const flowNames[] = {"Sem operação", "Envio do Lote", "Retorno Eventos"};
const char* const environmentNames[] = {"1 - Produção ( Ambiente Oficial )",
                                        "2 - Produção Restrita ( Ambiente de Teste )"};
const char* const operationNames[] = {"Inclusão", "Alteração", "Exclusão", "Cancelar"};

// N is deduced from the array, so a name added at the end is accepted with no other change. With
// the two environment names, -1 and 2 both give an empty text.
template <std::size_t N>
QString nameAt(const char* const (&names)[N], int index)
{
    if (index < 0 || index >= static_cast<int>(N))
        return QString();
    return QString::fromUtf8(names[index]);
}

}  // namespace

TStatusExportacao fStatusPorCodigoResposta(int nCdResposta)
{
    for (const auto& range : answerCodes)
        if (nCdResposta >= range.first && nCdResposta <= range.last)
            return range.status;
    // Reached by a code between the ranges, such as 203 or 409.
    return TStatusExportacao::Nenhum;
}

QString fDescricaoStatus(int nStatus) { return nameAt(statusNames, nStatus); }

QString fDescricaoFluxo(int nFluxo) { return nameAt(flowNames, nFluxo); }

QString fDescricaoAmbiente(int nAmbiente) { return nameAt(environmentNames, nAmbiente); }

QString fDescricaoAmbiente(const QString& cAmbiente)
{
    // toInt leaves ok false for a blank text too, so a blank environment reads as restricted
    // production.
    bool ok = false;
    int n = cAmbiente.trimmed().toInt(&ok);
    return fDescricaoAmbiente(ok ? n : 1);
}

int fCodigoAmbiente(int nAmbiente) { return nAmbiente + 1; }

QString fDescricaoOperacao(int nOperacao) { return nameAt(operationNames, nOperacao); }
