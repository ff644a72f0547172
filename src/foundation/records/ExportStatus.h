#pragma once
// State and stage of a work-table row, the environment of a row or user, and
// the mapping of the government's answer codes to a row state.
#include <QString>
#include <cstdint>

enum class TStatusExportacao : std::uint8_t {
    Nenhum = 0,
    Erro = 1,
    Aguardando = 2,
    Consultar = 3,
    Finalizado = 4
};

enum class TFluxoExportacao : std::uint8_t {
    SemOperacao = 0,
    EnvioLote = 1,
    RetornoEventos = 2
};

// Operation codes of a work-table row.
enum TOperacaoRegistro { opInclusao = 0, opAlteracao = 1, opExclusao = 2, opCancelar = 3 };

// Row state for an answer code of the government's services.
TStatusExportacao fStatusPorCodigoResposta(int nCdResposta);
// The state's name ("Nenhum" ... "Finalizado"); empty outside 0 to 4.
QString fDescricaoStatus(int nStatus);
// "Sem operação", "Envio do Lote", "Retorno Eventos"; empty otherwise.
QString fDescricaoFluxo(int nFluxo);
// Text of an environment index: 0 production, 1 restricted production; a text
// that is not a number counts as 1; any other number gives an empty text.
QString fDescricaoAmbiente(int nAmbiente);
QString fDescricaoAmbiente(const QString& cAmbiente);
// Code passed to the eSocial component for an environment index (0 -> 1, 1 -> 2).
int fCodigoAmbiente(int nAmbiente);
// Text of an operation code ("Inclusão", "Alteração", "Exclusão", "Cancelar").
QString fDescricaoOperacao(int nOperacao);
