#pragma once
// TBaseExportacaoController: the export engine. It sends the work-table rows
// of one event table and consults the protocols of their lots, storing every
// step in the rows through the work-table writers (TBaseExportacaoDAO).
// It runs the lots (protocols) of a run with progress, cancel and one report;
// each job of the road is a class of its own:
//   TLotesExportacao       how the rows are cut into lots
//   TEnvioLotes            one lot built, signed, sent and written
//   TReenvioLotes          the rows whose last lot got no answer
//   TConsultaLotes         one protocol consulted and its answer stored
//   TPreparacaoComponente  component, certificate and identification set-up
//   TGravacaoLinhas        what one message of the component writes in a row
//   TMedicaoFases          the times of the phases, for an observer
//   TExecucaoExportacao    the export log and the report of the run
//
// Sending (fExportarDados): the rows are cut into lots (TLotesExportacao).
// Per lot: one eSocial component; the lot's builder fills one event per
// row; rows whose events the filling validation refuses are left out with
// their own error and stay pending, the others go; then component settings,
// certificate, identification, signing, send. The component's transmission
// callback writes each row: the lot as sent, its own event's Id and digest
// (by position in the lot), flow 1; then the receipt, protocol, reception
// time, answer code and status (3 when the lot was received). A lot that
// fails anywhere leaves its rows with flow 1 and status 1. A lot that went
// out whole and got no answer (time-out, connection dropped after sending)
// may have been received: its rows keep their signed event and Id, and
// their next send, once the user confirms (one question for the whole run),
// carries the same signed events again, never new ones; when eSocial refuses
// that re-send because it already has the Ids, the rows keep them and wait
// for the first lot's result (fAdotarProtocolo applies it). Once a receipt
// with its protocol is stored, a later failure is reported but never takes
// the rows back from status 3.
//
// Consulting (fConsultarDados): per protocol one component and one consult;
// the callback moves the protocol's rows to flow 2 and stores the answer,
// giving each row the part of its own event (matched by event Id). A row
// whose event is not in a processed answer keeps its state. The answer of a
// protocol is stored while the request of the next one is on the wire (after
// that request wrote its own rows' flow 2), so each row goes through the same
// states in the same order as in a consult of its protocol alone, and each
// protocol's outcome is reported in the protocols' order.
//
// One report: no lot stops the run with a message box; each lot's (or
// protocol's) outcome goes to the export log and to Resumo(), which is
// shown once at the end (OnResumo, or one message when something failed).
// Every failure names its kind and its real cause (MensagemFalha.h).
//
// Progress and cancel: OnProgresso (position, maximum) per lot and
// OnSituacao (a sentence with the counts); pCancelar() stops the run before
// the next lot (protocol): the rows not sent stay as they were. During a
// lot the network call runs off the window's thread while the window keeps
// painting (plat::http::WaitWithEvents); the database stays on this thread.
//
// Threads (ThreadsAssinatura, all of the machine's by default): the network
// call of a lot runs on a thread of its own; meanwhile this thread builds the
// lots after it (up to that many ahead) and their events are generated,
// signed and validated on the signing threads (with one, on this thread)
// (TEnvioLotes::pAdiantar). The lots still go out one at a time, and are
// written and reported one after the other in their order: the lot's rows
// are written (flow 1) before it goes out and its receipt after it came
// back, both on this thread; a lot built ahead has written nothing, so a
// cancel or a failure leaves its rows as they were. With 0, each lot is
// built, signed and sent in turn on this thread.
//
// The answer time-out is the installation setting TempoRespostaServicos
// (seconds, default 60); a connection is tried for a short time only.
//
//   TBaseExportacaoController engine;
//   rDadosSoap d; d.aExportacao = rows;           // rows from the work-table list
//   if (!engine.fExportarDados(1000, d)) ...      // engine.Resumo(), engine.Falhas()
//   d.aConsulta = one entry per distinct protocol;
//   engine.fConsultarDados(1000, d);
#include "export/engine/ConfigCert.h"
#include "export/engine/ConsultaLotes.h"
#include "export/engine/EnvioLotes.h"
#include "export/engine/ExecucaoExportacao.h"
#include "export/engine/GravacaoLinhas.h"
#include "export/engine/LotesExportacao.h"
#include "export/engine/MedicaoExportacao.h"
#include "export/engine/PreparacaoComponente.h"
#include "export/engine/ReenvioLotes.h"
#include "export/engine/ResumoExportacao.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/records/ExportRecords.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QProgressBar;

namespace esocial {
class TQzeSocial;
}

class TBaseExportacaoController : public TCustomDAO {
public:
    // Progress is also shown on PBCarregamento when given (it stays the caller's).
    explicit TBaseExportacaoController(QProgressBar* PBCarregamento = nullptr);
    ~TBaseExportacaoController();
    TBaseExportacaoController(const TBaseExportacaoController&) = delete;
    TBaseExportacaoController& operator=(const TBaseExportacaoController&) = delete;

    // ---- sending -------------------------------------------------------------
    // Sends rDados.aExportacao of event nTabela. True when there was nothing to
    // send or every lot was received; builder failures raise and end the export.
    bool fExportarDados(int nTabela, const rDadosSoap& rDados);
    // One lot (at most 50 rows, all decided alike).
    bool fExportarDadosSOAP(int nTabela, const TArrExportacao& rDados);
    // One S-1000 row alone.
    bool fExportarDadosSOAP(int nTabela, const rExportacao& rDados);

    // ---- consulting ----------------------------------------------------------
    // Consults every entry of rDados.aConsulta with a protocol (blank ones are
    // skipped). True when none was consulted or every consult succeeded.
    bool fConsultarDados(int nTabela, const rDadosSoap& rDados);

    // Applies the answer of a consult of cProtocolo (as the protocol query
    // got it) to the rows of company nEmpresa, of any event, whose event Id
    // the answer lists and that are not finished: they take the protocol and
    // their own event's result. Rows are matched by Id only. The number of
    // rows it applied to.
    int fAdotarProtocolo(int nEmpresa, const QString& cProtocolo, const QByteArray& AResposta);

    // What failed in the last fExportarDados / fConsultarDados, one line each.
    const QStringList& Falhas() const { return FExecucao.Falhas; }
    // The report of the last run.
    const TResumoExportacao& Resumo() const { return FExecucao.Resumo; }

    // Stops the running send (consult) before its next lot (protocol).
    void pCancelar() { FCancelar = true; }
    bool Cancelado() const { return FCancelar; }

    static constexpr int TamanhoLote = TLotesExportacao::TamanhoLote;
    // The answer time-out of the installation (milliseconds).
    static int fTempoRespostaPadrao();

    // ---- component set-up (TPreparacaoComponente) -----------------------------
    void pAguardarConectarCertificadoA3SeNecessario(int nEmpresa);
    void pConfigurarComponenteQzeSocial(esocial::TQzeSocial& AQzeSocial, int nEmpresa);
    void pConfigurarCertificacao(esocial::TQzeSocial& AQzeSocial, int nEmpresa);
    void pConfigurarIdentificacao(esocial::TQzeSocial& AQzeSocial, int nEmpresa);

    QVariant getConfigPadraoComponenteQzNoBanco(TConfigCert configCert) const
    {
        return FConfig.getConfigPadraoComponenteQzNoBanco(configCert);
    }
    bool getPedirSenhaA3() const { return FConfig.getPedirSenhaA3(); }
    // The CPF written after "CN=...:" in a certificate's subject; empty unless
    // its check digits are right.
    static QString getCPFCertificado(const QString& SubjectName)
    {
        return TPreparacaoComponente::getCPFCertificado(SubjectName);
    }

    // ---- hooks ---------------------------------------------------------------
    std::function<void(int nPosicao, int nMaximo)> OnProgresso;
    // Told, before each lot (protocol), what is being done, with the counts.
    std::function<void(const QString& cSituacao)> OnSituacao;
    // Shows, once per run, the list of fields to fill of the rows left out;
    // without it the list goes to the message service as an error.
    std::function<void(const QString& cLista)> OnErrosPreenchimento;
    // Shows the report of a run; without it the report goes to the message
    // service as a warning when something was not received (consulted).
    std::function<void(const TResumoExportacao& resumo)> OnResumo;
    // Pause between A3 token probes (milliseconds).
    int IntervaloEsperaA3 = 1000;
    // Answer time-out of the web services (milliseconds).
    int TimeOutWebServices = fTempoRespostaPadrao();
    // Threads that sign lots built ahead of their send (1: this one; 0: none
    // is built ahead; see above).
    int ThreadsAssinatura = fThreadsPadrao();
    // The machine's processors (at least 1).
    static int fThreadsPadrao();
    // Told the time of each phase of each lot (or protocol) with its number
    // of events; without it (the default) the engine reads no clock for it.
    TObservadorFases ObservadorFases;

private:
    // A new run: empty report, no cancel, the set-up's time-outs.
    void pIniciarExecucao();
    // The set-up with this engine's time-out and A3 pause.
    TPreparacaoComponente& fPreparacao();
    // Logs the report and shows it (and the list of fields to fill) once.
    void pConcluir();

    void pIniciarProgresso(int nMaximo);
    void pAvancarProgresso(int nPosicao);
    void pEncerrarProgresso();

    TBaseExportacaoDAO FDao;
    QPointer<QProgressBar> FPBCarregamento;
    int FMaximo = 0;
    TConfiguracaoComponente FConfig;
    TExecucaoExportacao FExecucao;
    TPreparacaoComponente FPreparacao{FConfig};
    TMedicaoFases FMedicao{ObservadorFases};
    TReenvioLotes FReenvio{FDao};
    TEnvioLotes FEnvio{FDao, FExecucao, FPreparacao, FMedicao, FReenvio};
    TConsultaLotes FConsulta{FDao, FExecucao, FPreparacao, FMedicao};
    bool FCancelar = false;
};
