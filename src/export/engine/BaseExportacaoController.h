#pragma once
// TBaseExportacaoController: the export engine. It sends the work-table rows
// of one event table and consults the protocols of their lots, storing every
// step in the rows through the work-table writers (TBaseExportacaoDAO).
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
// whose event is not in a processed answer keeps its state.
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
// The answer time-out is the installation setting TempoRespostaServicos
// (seconds, default 60); a connection is tried for a short time only.
//
//   TBaseExportacaoController engine;
//   rDadosSoap d; d.aExportacao = rows;           // rows from the work-table list
//   if (!engine.fExportarDados(1000, d)) ...      // engine.Resumo(), engine.Falhas()
//   d.aConsulta = one entry per distinct protocol;
//   engine.fConsultarDados(1000, d);
#include "esocial/events/CodeTables.gen.h"
#include "export/engine/ConfigCert.h"
#include "export/engine/LotesExportacao.h"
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
class TConstrutorEvento;
class TSistemaDeLogInterno;

namespace esocial {
class TQzeSocial;
}

enum class TTipoOperacao { tpExportar = 0, tpConsultar = 1 };

// The phases of an export whose times an optional observer is told: the
// events built from the rows, generated and signed, validated against their
// schemas, the lot sent (without the storing), the rows written, a protocol
// consulted (with the storing of its answer).
enum class TFaseExportacao { Construir, Assinar, Validar, Enviar, Gravar, Consultar };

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
    const QStringList& Falhas() const { return FFalhas; }
    // The report of the last run.
    const TResumoExportacao& Resumo() const { return FResumo; }

    // Stops the running send (consult) before its next lot (protocol).
    void pCancelar() { FCancelar = true; }
    bool Cancelado() const { return FCancelar; }

    static constexpr int TamanhoLote = TLotesExportacao::TamanhoLote;
    // The answer time-out of the installation (milliseconds).
    static int fTempoRespostaPadrao();

    // ---- component set-up ----------------------------------------------------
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
    static QString getCPFCertificado(const QString& SubjectName);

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
    // Told the time of each phase of each lot (or protocol) with its number
    // of events; without it (the default) the engine reads no clock for it.
    std::function<void(TFaseExportacao fase, qint64 nanossegundos, int nEventos)> ObservadorFases;

private:
    // Rows whose last lot went out and got no answer go again with their own
    // signed events (after a confirmation); the others are built anew.
    bool fEnviarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica);
    // One lot: built and signed when assinados is empty, else those signed
    // documents (one per row, in the rows' order) go again as they are.
    bool fEnviarLote(int nTabela, const TArrExportacao& lote, bool bLinhaUnica, const QList<QByteArray>& assinados);
    // The rows of a lot that went out whole and got no answer keep their
    // signed event and Id, status 1, and a note as their answer.
    void pMarcarLoteSemResposta(const TArrExportacao& lote, const QString& cMotivo);
    // The rows whose events the filling validation refuses (positions from 0)
    // with their own list of fields; the full list goes to FErrosPreenchimento.
    QMap<int, QString> fLinhasRecusadas(esocial::TQzeSocial& componente, const TConstrutorEvento& construtor,
                                        int nTabela, int nCodigo, int nLinhas);
    // Asks once whether the rows of the run whose last send got no answer go again.
    void pConfirmarReenvio(int nTabela, const TArrExportacao& linhas);
    // The lines of a refused receipt, each once, with the row it names.
    QString fOcorrenciasRecibo(int nTabela, const TArrExportacao& lote, esocial::TQzeSocial& componente) const;
    // Logs the report and shows it (and the list of fields to fill) once.
    void pConcluir();
    // One protocol; cCausa: what went wrong when it did not succeed.
    bool fConsultarProtocolo(int nTabela, const rConsulta& entrada, QString& cCausa);
    // Generates, signs and validates the component's events, telling the
    // observer (when there is one) the times of signing and validating.
    void pAssinarEventos(esocial::TQzeSocial& componente, int nEventos);

    void pTransmissaoExportacao(const QByteArray& AXML, esocial::TeSocialEventos ATipo);
    void pTransmissaoConsultar(const QByteArray& AXML, esocial::TeSocialEventos ATipo);
    // Stores one callback for the row in FTransmissao.Exportacao (nPosicao: its event in the lot).
    void pGravarXmlBanco(const QString& AXML, esocial::TeSocialEventos ATipo, int nPosicao = 0);
    void pGravarXmlBancoConsulta(const QByteArray& AXML);
    // The rows of a lot that failed before it went out: status 1, and the
    // cause as their answer, so that the row's details show it.
    void pMarcarLoteComErro(const TArrExportacao& lote, const QString& cMotivo);

    void pLog(const QString& cMsg);
    void pIniciarProgresso(int nMaximo);
    void pAvancarProgresso(int nPosicao);
    void pEncerrarProgresso();
    void pGravou(bool bOk) { FFalhaGravacao = FFalhaGravacao || !bOk; }

    QString FTabela;
    rTransmissao FTransmissao;
    TBaseExportacaoDAO FDao;
    QPointer<QProgressBar> FPBCarregamento;
    int FMaximo = 0;
    bool FConsultar = false;
    TTipoOperacao FOperacao = TTipoOperacao::tpExportar;
    TConfiguracaoComponente FConfig;
    std::unique_ptr<TSistemaDeLogInterno> FSistemaLogController;

    bool FFalhaGravacao = false;      // a writer failed during the current lot or protocol
    QStringList FEventosNaoLocalizados;  // rows of the protocol whose event the answer lacks
    QStringList FFalhas;
    TResumoExportacao FResumo;
    bool FCancelar = false;
    QString FDescricaoLote;      // the lot being sent, as the report names it
    QString FErrosPreenchimento;  // the lists of fields to fill of the run
    bool FReenviar = false;       // the user agreed to send again the events that got no answer
    QByteArray FLoteEnviado;  // the lot as it went out, while a send runs
    bool FRecebido = false;   // the current lot's receipt (with its protocol) is stored
    QString FProtocoloRecebido;
    bool FLoteSemEventos = false;  // the consulted lot was processed but lists no event
    qint64 FNanosGravacao = 0;     // time spent storing during the current send (with an observer)
};
