#pragma once
// The one report of a send or consult run: what became of each lot (or
// protocol, or row left out), grouped by outcome with counts, each line
// naming the lot and the rows concerned, with the protocol or the cause.
// The engine fills it while it runs and shows it once, at the end; the same
// text goes to the export log.
#include <QList>
#include <QString>
#include <QStringList>

enum class TDesfechoLote {
    Recebido,        // the lot was received (its protocol)
    RecebidoComFalha,  // received (its protocol), but something failed after that
    SemResposta,     // went out whole, no answer: it may have been received
    JaRecebido,      // re-sent and refused because eSocial already has its events
    Recusado,        // eSocial refused it at reception (its lines)
    Falhou,          // not sent, or sent and failed (its cause)
    LinhaInvalida,   // a row left out of its lot by the filling validation
    NaoEnviado,      // left out because the run was cancelled
    Consultado,      // a protocol consulted and its answer stored
    ConsultaFalhou,  // a protocol whose consult failed (its cause)
    NaoConsultado,   // left out because the run was cancelled
};

class TResumoExportacao {
public:
    struct TItem {
        TDesfechoLote desfecho;
        QString descricao;  // the lot, protocol or row
        QString detalhe;    // the protocol received, or the cause
    };

    void pLimpar() { FItens.clear(); }
    void pAdicionar(TDesfechoLote desfecho, const QString& descricao, const QString& detalhe = QString());

    const QList<TItem>& Itens() const { return FItens; }
    int fQuantidade(TDesfechoLote desfecho) const;
    bool fVazio() const { return FItens.isEmpty(); }
    // True when everything went as asked (all received / consulted).
    bool fTudoCerto() const;
    // The report: per outcome that happened, its heading with the count, then one line per item.
    QString fTexto() const;
    // Whether an outcome is one the user asked for (received, consulted).
    static bool fCerto(TDesfechoLote desfecho);
    // The heading of an outcome ("Lotes recebidos pelo e-Social").
    static QString fTitulo(TDesfechoLote desfecho);

private:
    QList<TItem> FItens;
};
