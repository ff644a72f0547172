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
//
// Lots can be built ahead (pAdiantar): built and set up on this thread, their
// events generated, signed and validated on a signing thread (with one
// thread: on this one, at once), while the lot before them is on the wire; at
// its turn such a lot goes on exactly as one built then (same log lines,
// report, rows written, failures where they would have been raised). A lot
// goes ahead only when it needs nothing at its turn: no row waiting for an
// unknown outcome, no rectification without its receipt, a builder, and no A3
// certificate (the token signs on the thread that logged in to it).
#include "esocial/events/CodeTables.gen.h"
#include "foundation/records/ExportRecords.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <memory>

class TAssinaturaLotes;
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
               TMedicaoFases& medicao, const TReenvioLotes& reenvio);
    ~TEnvioLotes();
    TEnvioLotes(const TEnvioLotes&) = delete;
    TEnvioLotes& operator=(const TEnvioLotes&) = delete;

    // Threads that sign lots built ahead: 1 signs them on this thread; 0 (or
    // less): none is built ahead, each lot is built and signed at its turn.
    void pDefinirThreads(int nThreads);
    // Builds the lot ahead of its turn when it can go ahead (see above) and
    // hands it to a signing thread; otherwise it goes the usual way at its
    // turn. The lot is one of the run's: the caller keeps it alive and sends
    // it (fEnviar with this very list) in the order it handed the lots over.
    void pAdiantar(int nTabela, const TArrExportacao& lote);
    // Drops the lots built ahead and not sent (a cancelled or ended run),
    // once their signing ended; nothing of theirs was written.
    void pDescartarAdiantados();

    // One lot (bLinhaUnica: an S-1000 row alone). Rows whose last lot got no
    // answer go again with their own signed events when the run's question
    // was answered yes, else they wait; the others are built anew. True when
    // every row of the lot went as asked.
    bool fEnviar(int nTabela, const TArrExportacao& lote, bool bLinhaUnica);

private:
    struct TLoteAdiantado;
    // The lot built ahead, at its turn.
    bool fEnviarAdiantado(TLoteAdiantado& adiantado);
    // A new lot in transmission: the log's first line, the lot's state reset.
    void pIniciarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica);
    // The lot from its set-up on: prepararEAssinar sets the component up and
    // signs (or waits for the signing), then the lot is sent and its rows
    // written; every failure from the set-up on is handled here.
    bool fTransmitir(int nTabela, const TArrExportacao& lote, bool bLinhaUnica, bool bReenvio,
                     esocial::TQzeSocial& componente, const std::function<void()>& prepararEAssinar);
    // One lot: built and signed when assinados is empty, else those signed
    // documents (one per row, in the rows' order) go again as they are.
    bool fEnviarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica, const QList<QByteArray>& assinados);
    // The builder fills the component with one event per row (its time told);
    // false when it dropped the lot, else recusadas gets the rows the filling
    // validation refuses. What the builder raises passes on.
    bool fConstruir(esocial::TQzeSocial& componente, TConstrutorEvento& construtor, int nTabela, int nCodigo,
                    const TArrExportacao& lote, QMap<int, QString>& recusadas) const;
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

    std::unique_ptr<TAssinaturaLotes> FAssinatura;  // with more than one thread
    int FThreads = 0;
    std::deque<std::unique_ptr<TLoteAdiantado>> FAdiantados;  // in the order of their turns

    rTransmissao FTransmissao;  // the lot in transmission
    QByteArray FLoteEnviado;    // the lot as it went out, while a send runs
    bool FRecebido = false;     // the current lot's receipt (with its protocol) is stored
    QString FProtocoloRecebido;
};
