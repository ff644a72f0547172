#pragma once
// TBaseExportacaoController: the export engine. It sends the work-table rows
// of one event table and consults the protocols of their lots, storing every
// step in the rows through the work-table writers (TBaseExportacaoDAO).
//
// Sending (fExportarDados): S-1000 rows go one per lot; the rows of any other
// table are cut, in their order, into lots of at most 50 rows, and rows that
// the first row of a lot would decide differently for (another company, an
// exclusion among inclusions, a reopening among closings) go in lots of their
// own. Per lot: one eSocial component; the lot's builder fills one event per
// row; then component settings, certificate, identification, signing, send.
// The component's transmission callback writes each row: the lot as sent,
// its own event's Id and digest (by position in the lot), flow 1; then the
// receipt, protocol, reception time, answer code and status (3 when the lot
// was received). A lot that fails anywhere leaves its rows with flow 1 and
// status 1 and shows one translated message with its real cause (the same
// text goes to the export log). A lot that went out whole and got no answer
// (time-out, connection dropped after sending) may have been received: its
// rows keep their signed event and Id, and their next send, once the user
// confirms, carries the same signed events again, never new ones. Once a
// receipt with its protocol is stored, a later failure is reported but never
// takes the rows back from status 3.
//
// Consulting (fConsultarDados): per protocol one component and one consult;
// the callback moves the protocol's rows to flow 2 and stores the answer,
// giving each row the part of its own event (matched by event Id). A row
// whose event is not in a processed answer keeps its state.
//
// Results: true only when every lot (protocol) succeeded and every database
// write succeeded; Falhas() then lists which failed, and after several lots
// (protocols) a summary message names them.
//
// Progress: OnProgresso (position, maximum) and an optional progress bar; the
// window message loop runs between lots so a screen stays responsive, and
// nothing needs a window.
//
//   TBaseExportacaoController engine;
//   rDadosSoap d; d.aExportacao = rows;           // rows from the work-table list
//   if (!engine.fExportarDados(1000, d)) ...      // engine.Falhas()
//   d.aConsulta = one entry per distinct protocol;
//   engine.fConsultarDados(1000, d);
#include "esocial/events/CodeTables.gen.h"
#include "export/engine/ConfigCert.h"
#include "export/worktables/BaseExportacaoDAO.h"
#include "foundation/data/CustomDAO.h"
#include "foundation/records/ExportRecords.h"

#include <QByteArray>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class QProgressBar;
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

// Raised before signing when a builder left enumerated fields without a value;
// its message is the list of fields to fill.
class EValorEnumeradoAusente : public std::runtime_error {
public:
    explicit EValorEnumeradoAusente(const QString& lista)
        : std::runtime_error(lista.toStdString()), FLista(lista) {}
    const QString& Lista() const { return FLista; }

private:
    QString FLista;
};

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

    // What failed in the last fExportarDados / fConsultarDados, one line each.
    const QStringList& Falhas() const { return FFalhas; }

    // ---- lots ----------------------------------------------------------------
    static constexpr int TamanhoLote = 50;
    // The lots of the rows: S-1000 one row each; otherwise groups of rows
    // that are decided alike (company, exclusion, reopening), each cut into
    // lots of TamanhoLote in the rows' order.
    static QList<TArrExportacao> fLotes(int nTabela, const TArrExportacao& rDados);
    // The group a lot is sent in: the event's group, except that an exclusion
    // of a periodic event goes in group 2 (its events are S-3000).
    static int fGrupoEnvio(int nTabela, const rExportacao& primeira);
    // The builder code of a lot: 3000 for an exclusion of a non-periodic or
    // periodic event, 1298 for S-1299 rows that reopen, else nTabela.
    static int fCodigoConstrutor(int nTabela, const rExportacao& primeira);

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
    // Shows the list of fields to fill of a refused lot; without it the list
    // goes to the message service as an error.
    std::function<void(const QString& cLista)> OnErrosPreenchimento;
    // Pause between A3 token probes (milliseconds).
    int IntervaloEsperaA3 = 1000;
    // Time-out of the web services (milliseconds).
    int TimeOutWebServices = 5000;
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
    bool fConsultarProtocolo(int nTabela, const rConsulta& entrada);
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
    void pResumirFalhas(int nTotal, const QString& cTipo);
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
    QByteArray FLoteEnviado;  // the lot as it went out, while a send runs
    bool FRecebido = false;   // the current lot's receipt (with its protocol) is stored
    QString FProtocoloRecebido;
    bool FLoteSemEventos = false;  // the consulted lot was processed but lists no event
    qint64 FNanosGravacao = 0;     // time spent storing during the current send (with an observer)
};
