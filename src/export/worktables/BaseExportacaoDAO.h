#pragma once
// The event work tables TabFp<event>: one row per event operation to report,
// being reported or reported, with its place in the send/consult flow and what
// eSocial gave back. Every statement on them goes through this class.
//
// Statements run on the data module's database in its shared transaction.
// Each writer runs one statement and commits; on failure it shows its warning,
// rolls back and returns false, so that callers can count the failure.
// Table and column names come only from the fixed list of work tables
// (TTabelasEventos); every value is a parameter.
// A finished row (status 4) is never changed or deleted by a writer: every
// update and the single-row delete carry "Statu_ Is Null Or Statu_ <> 4".
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "export/worktables/RespostaXml.h"

#include <QHash>
#include <memory>
#include "foundation/data/CustomDAO.h"
#include "foundation/records/ExportRecords.h"
#include "foundation/records/ExportStatus.h"

// One work-table row as listed for the user, with its state.
struct TRegistroTrabalho {
    rExportacao Dados;  // key, DtAlt/DtEfr/DscAl, Recib, Event; Envio = offered for sending
    QString Razao;      // company name (TabGrEmpr.Razao_Empr)
    QString Proto;
    QString Hashe;
    std::optional<int> Statu;
    std::optional<int> Fluxo;
    std::optional<int> Respo;
    std::optional<QDateTime> Dtrec;
    std::optional<QDateTime> Dtpro;
    std::optional<QDateTime> Dtest;  // estimated processing time
    bool TemXmlRetorno = false;      // Xmlrt_ holds something
};

class TBaseExportacaoDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // ---- Copies with a new operation ---------------------------------------
    // Insert a copy of the row rDados with operation 0, 1 or 2, the next
    // sequence of that operation (getSequeIncrementada), the key columns,
    // Local_1020 (1020), DtAlt_ (2205, 2206, 2306), DtEfr_/DscAl_ (2206);
    // state columns null. Warning "Não foi possível duplicar o registro !".
    // nSequeGravada, when given, receives the sequence the insert wrote.
    bool fDuplicarRegistroComOperacaoParaIncluir(int nTabela, const rExportacao& rDados,
                                                 int* nSequeGravada = nullptr) const;
    bool fDuplicarRegistroComOperacaoParaAlterar(int nTabela, const rExportacao& rDados,
                                                 int* nSequeGravada = nullptr) const;
    bool fDuplicarRegistroComOperacaoParaExcluir(int nTabela, const rExportacao& rDados,
                                                 int* nSequeGravada = nullptr) const;

    // ---- Sequences ---------------------------------------------------------
    // Highest Seque_ among the rows with the key of the row but Seque_ (no
    // status condition); 0 when none, and 0 after the warning
    // "Não foi possível consultar o número da sequência !".
    int getSeque(const rTransmissao& rDados) const;  // nTabela and Consulta
    int getSeque(int nTabela, const rExportacao& rDados) const;
    int getSequeIncrementada(int nTabela, const rExportacao& rDados) const;
    int getSequeIncrementada(const rTransmissao& rDados) const;

    // ---- Reading -----------------------------------------------------------
    // The rows whose Proto_ is the trimmed protocol, in database order; each
    // with nTabela, the key in Exportacao and Event_ in Consulta.Event.
    // Warning "Não foi possível consultar o lista de dados do protocolo !"
    // and an empty list on failure.
    rArrTransmissao fPegarTodosRegistrosComMesmoProtocolo(const QString& cProtocolo, int nTabela) const;
    // The rows of company nEmpresa whose event Id is cEvento and that are not finished.
    rArrTransmissao fRegistrosAbertosDoEvento(const QString& cEvento, int nEmpresa, int nTabela) const;

    // The rows of an event in one environment as the export lists them
    // (competence and assessment conditions of the event, the company when
    // the event is filtered by company, the obligation filter, the
    // latest-state option "EXML" "01"), ordered by company, operation date
    // and reception time, and only of the companies the logged user may
    // access. Database errors reach the caller.
    QList<TRegistroTrabalho> fListarRegistros(int nAmbiente, int nTabela, int nEmpresa,
                                              const QString& cApura = QString()) const;

    // Whether a row of that status (none counts as 0) and operation is offered
    // for sending from the export screen: a row not yet sent or refused, that
    // includes, alters (the alteration rows the registry writes after a
    // registration screen's save) or cancels.
    static bool fOferecidaParaEnvio(int nStatu, int nOpera);

    // The alteration row of the same key (company, the event's key columns,
    // environment and, for the periodic events, the competence) that is not
    // yet sent or was refused, the earliest first; none when there is none.
    // Database errors reach the caller.
    std::optional<rExportacao> fAlteracaoEmAberto(int nTabela, const rExportacao& rDados) const;

    // Whether the event of the row was rectified or excluded since: a row of
    // the same key (as fAlteracaoEmAberto) with operation 1 or 2, sent or
    // finished (status 2, 3 or 4), received after the row. Database errors
    // reach the caller.
    bool fSubstituida(int nTabela, const rExportacao& rDados) const;
    // Whether the company's period of the row (competence and assessment) is
    // closed in eSocial: its latest finished S-1299 closes it (and no later
    // reopening). Database errors reach the caller.
    bool fPeriodoFechado(const rExportacao& rDados) const;

    // ---- Writers (row found from ATransmissao.nTabela and .Exportacao) -----
    // Xmlen_ := stored form of AXML. "Não foi possível salvar o XML de envio!"
    bool pSalvarXMLEnvioConsulta(const QString& AXML, const rTransmissao& ATransmissao) const;
    // Xmlrt_ := stored form of AXML. "Não foi possível salvar o XML de retorno!"
    bool pSalvarXMLRetornoConsulta(const QString& AXML, const rTransmissao& ATransmissao) const;
    bool pSalvarXMLDoRetornoLote(const QString& AXML, const rTransmissao& ATransmissao) const;
    // From the lot as sent: Event_ and Hashe_ of the lot's event at nPosicao
    // (0-based, lot order), read with the XML parser; empty values when the
    // lot has no such event.
    // "Não foi possível salvar os dados do retorno da consulta !"
    bool pSalvarDadosDoEnvioConsulta(const QString& AXML, const rTransmissao& ATransmissao, int nPosicao = 0) const;
    // Event_ and Hashe_ given directly (same warning).
    bool pSalvarIdentificacaoEvento(const QString& cEvento, const QString& cHashe,
                                    const rTransmissao& ATransmissao) const;
    // From a lot receipt: Proto_ (first protocoloEnvio), Dtrec_ (first
    // dhRecepcao), Respo_ (first cdResposta). A cdResposta that is missing or
    // not an integer raises EConvertError before any statement.
    // "Não foi possível salvar os dados do retorno da consulta !"
    bool pSalvarDadosDoRetornoConsulta(const QString& AXML, const rTransmissao& ATransmissao) const;
    // From the answer part of one event: Dtrec_, Dtpro_ (null when absent),
    // Respo_ (null when absent; a code that is not an integer raises
    // EConvertError before any statement), Recib_ (empty when absent).
    // "Não foi possível salvar os dados do retorno do lote !"
    bool pSalvarDadosDoRetornoLote(const QString& AXML, const rTransmissao& ATransmissao) const;
    // "Não foi possível salvar o fluxo de envio!"
    bool pSalvarFluxo(TFluxoExportacao nFluxo, const rTransmissao& ATransmissao) const;
    bool pSalvarProtocolo(const QString& cProtocolo, const rTransmissao& ATransmissao) const;
    // "Não foi possível salvar o status de envio!"
    bool pSalvarStatus(TStatusExportacao nStatus, const rTransmissao& ATransmissao) const;
    // Status of an answer: fStatusPorCodigoResposta of its code (the one of
    // "processamento", else the first; empty counts as 0).
    bool pSalvarStatus(const QString& AXML, const rTransmissao& ATransmissao) const;

    // ---- A lot that went out and got no answer ------------------------------
    // The note stored as the answer (Xmlrt_) of the rows of a lot that went
    // out whole and got no answer: eSocial may have received it.
    static QString NotaEnvioSemResposta(const QString& cEvento, const QDateTime& dhEnvio, const QString& cMotivo);
    static bool EhNotaEnvioSemResposta(const QString& AXML);
    // The note stored as the answer of the rows of a lot that failed before
    // it went out (a schema, a certificate, a missing value): the cause as its
    // "descResposta", the line the row's details show.
    static QString NotaFalhaAntesEnvio(const QDateTime& dhFalha, const QString& cMotivo);
    // The row's own signed event, byte for byte as it went out, when the
    // row's lot got no answer (status 1, no protocol, the note above as its
    // answer); empty otherwise.
    QByteArray fEventoEnviadoSemResposta(int nTabela, const rExportacao& rDados) const;

    // ---- Deleting ----------------------------------------------------------
    // The row itself, unless finished. "Não foi possível deletar o registro !"
    bool pDeletarRegistroDoBanco(const rTransmissao& ATransmissao) const;
    // Every restricted-production row (Ambie_ 1) of the company in every
    // existing work table, finished rows included: used only once eSocial has
    // removed the employer from restricted production. One commit per table;
    // a failing table shows "Não foi possível deletar o registro!" and the
    // next table still runs. True when every table succeeded.
    bool pDeletarTodosDadosEmpresaNoBanco(int nEmpresa) const;

    // ---- Catalogue ---------------------------------------------------------
    // Whether a user table of that name exists (name trimmed, upper case).
    // "Não foi possível verificar se a tabela existe no banco de dados!" then false.
    bool fExisteTabelaNoBanco(const QString& cTabela) const;
    // The given names that are existing user tables, trimmed, in database order.
    // "Não foi possível verificar se as tabelas existem no banco de dados!"
    QStringList fExistemTabelasNoBanco(const QStringList& listaTabelas) const;

    // The stored-XML form of AXML (TCompactacaoService).
    static QByteArray CompactarXML(const QString& AXML);
    // A stored XML ready to show: decompressed when it has the stored form,
    // else the text as it is (older rows keep plain XML).
    static QString GetXMLBanco(const QByteArray& AXML);

    // The writers above keep each statement they prepared, to run it again
    // for the next row of the same lot; the engine forgets them when the
    // lot's (or the answer's) rows are written, or, during a run (a
    // TComandosDaExecucao alive), when the run ends: the next lots and
    // answers then run them without preparing them again.
    db::Query& fComando(const QString& cSql) const;
    void pEsquecerComandos() const { FComandos.clear(); }
    // The lot's rows are written: its statements are forgotten unless a run keeps them.
    void pEsquecerComandosDoLote() const
    {
        if (FManterComandos == 0)
            pEsquecerComandos();
    }
    class TComandosDaExecucao {
    public:
        explicit TComandosDaExecucao(const TBaseExportacaoDAO& dao) : FDao(dao) { ++FDao.FManterComandos; }
        ~TComandosDaExecucao()
        {
            if (--FDao.FManterComandos == 0)
                FDao.pEsquecerComandos();
        }
        TComandosDaExecucao(const TComandosDaExecucao&) = delete;
        TComandosDaExecucao& operator=(const TComandosDaExecucao&) = delete;

    private:
        const TBaseExportacaoDAO& FDao;
    };

    // While one is alive, the one-statement writers of this object neither
    // commit nor warn: a failing statement raises, and the one who made it
    // commits or undoes what was written under it as a whole.
    class TTransacaoUnica {
    public:
        explicit TTransacaoUnica(const TBaseExportacaoDAO& dao) : FDao(dao), FAntes(dao.FTransacaoUnica)
        {
            FDao.FTransacaoUnica = true;
        }
        ~TTransacaoUnica() { FDao.FTransacaoUnica = FAntes; }
        TTransacaoUnica(const TTransacaoUnica&) = delete;
        TTransacaoUnica& operator=(const TTransacaoUnica&) = delete;

    private:
        const TBaseExportacaoDAO& FDao;
        bool FAntes;
    };
    bool EmTransacaoUnica() const { return FTransacaoUnica; }

    // While one is alive (inside a TTransacaoUnica), the one-statement writers
    // of this object called for one row do not run: they add their columns to
    // one update of that row, which pGravar runs (what it raises passes on).
    // The row ends as the writers one after the other would leave it, with one
    // statement instead of several.
    class TLinhaJunta {
    public:
        explicit TLinhaJunta(const TBaseExportacaoDAO& dao);
        ~TLinhaJunta();
        TLinhaJunta(const TLinhaJunta&) = delete;
        TLinhaJunta& operator=(const TLinhaJunta&) = delete;
        void pGravar();

        struct TDados;
        TDados& Dados() { return *FDados; }

    private:
        const TBaseExportacaoDAO& FDao;
        TLinhaJunta* FAntes;
        std::unique_ptr<TDados> FDados;
    };
    TLinhaJunta* LinhaJunta() const { return FLinhaJunta; }

private:
    // The rows of nTabela matching cCondicao (parameters :Valor, and :Empresa when it names it).
    rArrTransmissao fRegistrosOnde(int nTabela, const QString& cCondicao, const QString& cValor, int nEmpresa) const;
    bool fDuplicar(int nTabela, const rExportacao& rDados, int nOperacao, int* nSequeGravada) const;

    mutable QHash<QString, std::shared_ptr<db::Query>> FComandos;
    mutable int FManterComandos = 0;
    mutable bool FTransacaoUnica = false;
    mutable TLinhaJunta* FLinhaJunta = nullptr;
};
