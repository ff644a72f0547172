#pragma once
// What the parts of one send or consult run share: the export log, the one
// report of the run, the lots (protocols) that failed, the lists of fields to
// fill of the rows left out, the lot being worked on, and whether a write of
// the work tables failed during the current lot.
#include "export/engine/ResumoExportacao.h"

#include <QString>
#include <QStringList>
#include <memory>

class TSistemaDeLogInterno;

class TExecucaoExportacao {
public:
    // The export log "Log_Exportacao.Txt" in the internal log folder.
    TExecucaoExportacao();
    ~TExecucaoExportacao();
    TExecucaoExportacao(const TExecucaoExportacao&) = delete;
    TExecucaoExportacao& operator=(const TExecucaoExportacao&) = delete;

    // A new run: an empty report, no failures, no fields to fill.
    void pIniciar();

    // One line in the export log; a log that cannot be written never stops a run.
    void pLog(const QString& cMsg) const;
    // Remembers a failed write of the work tables (the lot then does not count as done).
    void pGravou(bool bOk) { FalhaGravacao = FalhaGravacao || !bOk; }

    TResumoExportacao Resumo;
    QStringList Falhas;              // the lots (protocols) that did not go as asked
    QString ErrosPreenchimento;      // the lists of fields to fill of the run
    QString DescricaoLote;           // the lot being sent, as the report names it
    bool FalhaGravacao = false;      // a writer failed during the current lot or protocol

private:
    std::unique_ptr<TSistemaDeLogInterno> FSistemaLogController;
};
