/*
 * Sets up the export log and clears the state shared during a run; pLog absorbs log write errors
 * so that callers need not handle them.
 */
#include "export/engine/ExecucaoExportacao.h"

#include "foundation/log/SistemaDeLogInterno.h"
#include "platform/Paths.h"

TExecucaoExportacao::TExecucaoExportacao()
{
    rSistemaLog log;
    log.Registrar = true;
    log.ExibirAlerta = false;
    log.SalvarArquivo = true;
    log.CaminhoParaSalvarLog = fPastaLogInterno();
    log.NomeDoArquivo = QString::fromLatin1(logfiles::Exportacao);
    log.CabecalhoDosLogs = QString::fromUtf8(logfiles::CabecalhoExportacao);
    FSistemaLogController = std::make_unique<TSistemaDeLogInterno>(log);
}

// Defined here because the header only declares TSistemaDeLogInterno, and unique_ptr needs the
// full type to delete it.
TExecucaoExportacao::~TExecucaoExportacao() = default;

void TExecucaoExportacao::pIniciar()
{
    // FalhaGravacao is not reset here, as it belongs to a lot and TEnvioLotes::pIniciarLote clears
    // it.
    Resumo.pLimpar();
    Falhas.clear();
    ErrosPreenchimento.clear();
    DescricaoLote.clear();
}

void TExecucaoExportacao::pLog(const QString& cMsg) const
{
    try {
        FSistemaLogController->pSistemaDeLogInterno(cMsg);
    } catch (const LogWriteError&) {
        // The log is a diagnosis aid: a log that cannot be written never stops a send.
    }
}
