#pragma once
// Sends one lot: the lot's builder fills one event per row (or the rows'
// signed events go again as they went out); rows whose events the filling
// validation refuses are left out, pending, with their own error; the
// component is set up, the events signed and the lot sent. The component's
// callback writes each row: the lot as sent, its own event's Id and digest
// (by position), flow 1; then the receipt, protocol, reception time, answer
// code and status (3 when the lot was received). A lot that fails before it
// went out leaves its rows with flow 1 and status 1 and the cause as their
// answer; a lot that went out whole and got no answer keeps its rows' signed
// events and Ids. Each lot's outcome goes to the run's report.
#include "esocial/events/CodeTables.gen.h"
#include "foundation/records/ExportRecords.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

class TBaseExportacaoDAO;
class TConstrutorEvento;
class TExecucaoExportacao;
class TMedicaoFases;
class TPreparacaoComponente;
class TReenvioLotes;

namespace esocial {
class TQzeSocial;
}

class TEnvioLotes {
public:
    TEnvioLotes(TBaseExportacaoDAO& dao, TExecucaoExportacao& execucao, TPreparacaoComponente& preparacao,
               TMedicaoFases& medicao, const TReenvioLotes& reenvio)
        : FDao(dao), FExecucao(execucao), FPreparacao(preparacao), FMedicao(medicao), FReenvio(reenvio)
    {
    }

    // One lot (bLinhaUnica: an S-1000 row alone). Rows whose last lot got no
    // answer go again with their own signed events when the run's question
    // was answered yes, else they wait; the others are built anew. True when
    // every row of the lot went as asked.
    bool fEnviar(int nTabela, const TArrExportacao& lote, bool bLinhaUnica);

private:
    // One lot: built and signed when assinados is empty, else those signed
    // documents (one per row, in the rows' order) go again as they are.
    bool fEnviarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica, const QList<QByteArray>& assinados);
    // The rows whose events the filling validation refuses (positions from 0)
    // with their own list of fields.
    QMap<int, QString> fLinhasRecusadas(esocial::TQzeSocial& componente, const TConstrutorEvento& construtor,
                                        int nTabela, int nCodigo, int nLinhas) const;
    // Leaves the refused rows out (their errors to the report) and sends the
    // others; false since rows of the selection were left out.
    bool fEnviarSemRecusadas(int nTabela, const TArrExportacao& lote, bool bLinhaUnica,
                             const QMap<int, QString>& recusadas);
    // The lines of a refused receipt, each once, with the row it names.
    QString fOcorrenciasRecibo(int nTabela, const TArrExportacao& lote, esocial::TQzeSocial& componente) const;
    // The rows of a lot that went out whole and got no answer keep their
    // signed event and Id, status 1, and a note as their answer.
    void pMarcarLoteSemResposta(const TArrExportacao& lote, const QString& cMotivo);
    // The rows of a lot that failed before it went out: status 1, and the
    // cause as their answer, so that the row's details show it.
    void pMarcarLoteComErro(const TArrExportacao& lote, const QString& cMotivo);

    void pTransmissaoExportacao(const QByteArray& AXML, esocial::TeSocialEventos ATipo);

    TBaseExportacaoDAO& FDao;
    TExecucaoExportacao& FExecucao;
    TPreparacaoComponente& FPreparacao;
    TMedicaoFases& FMedicao;
    const TReenvioLotes& FReenvio;

    rTransmissao FTransmissao;  // the lot in transmission
    QByteArray FLoteEnviado;    // the lot as it went out, while a send runs
    bool FRecebido = false;     // the current lot's receipt (with its protocol) is stored
    QString FProtocoloRecebido;
};
