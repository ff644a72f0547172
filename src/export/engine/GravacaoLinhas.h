#pragma once
// What one message of the component (the lot as sent, its receipt, the
// consult request, the processing answer) writes into one work-table row.
// Send and consult share it; the answer's code gives the status through the
// one answer-code table (3 "Consultar" for a lot received at a send).
#include "esocial/events/CodeTables.gen.h"
#include "foundation/records/ExportRecords.h"

#include <QString>
#include <functional>

class TBaseExportacaoDAO;
class TExecucaoExportacao;

enum class TTipoOperacao { tpExportar = 0, tpConsultar = 1 };

// The statements the rows of one lot (or one answer) share, forgotten when
// they are written (unless the run keeps them: TBaseExportacaoDAO::TComandosDaExecucao).
struct TComandosDoLote {
    const TBaseExportacaoDAO& dao;
    ~TComandosDoLote();
};

class TGravacaoLinhas {
public:
    TGravacaoLinhas(const TBaseExportacaoDAO& dao, TExecucaoExportacao& execucao) : FDao(dao), FExecucao(execucao) {}

    // Stores the message AXML of kind ATipo in the row t; nPosicao: the row's
    // event in the lot (its Id and digest), for the lot as sent.
    void pGravarXmlBanco(const QString& AXML, esocial::TeSocialEventos ATipo, const rTransmissao& t,
                         TTipoOperacao operacao, int nPosicao = 0);

    // True when the answer code means received (201, 202).
    static bool fRecebido(int nCodigo);

    // Writes the rows of one message, gravar(k) for each row k from 0 to
    // nLinhas - 1 in order, in one transaction, the statements shared by the
    // rows. When anything raises, that transaction is undone (no row keeps a
    // part of it) and the rows are written again one statement at a time, each
    // committed alone: every row then ends as such a write leaves it (a failed
    // statement warns and the rest goes on; what raises still raises).
    // bUmComandoPorLinha: in that transaction, what gravar(k) writes in row k
    // goes as one statement (TBaseExportacaoDAO::TLinhaJunta); gravar(k) then
    // only writes row k.
    static void pGravarLinhas(const TBaseExportacaoDAO& dao, int nLinhas, const std::function<void(int k)>& gravar,
                              bool bUmComandoPorLinha = false);

private:
    const TBaseExportacaoDAO& FDao;
    TExecucaoExportacao& FExecucao;
};
