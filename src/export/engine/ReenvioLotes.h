#pragma once
// The rows whose last lot went out whole and got no answer (it may have been
// received): they keep their signed event and Id until that outcome is known.
// One question per run asks whether they go again; if so they carry the same
// signed events, never new ones; if not they wait, untouched. A re-send that
// eSocial refuses because it already has the Ids names the first lot's
// protocol, and the rows keep their Ids for its result.
#include "foundation/records/ExportRecords.h"

#include <QByteArray>
#include <QList>
#include <QString>

class TBaseExportacaoDAO;

class TReenvioLotes {
public:
    explicit TReenvioLotes(const TBaseExportacaoDAO& dao) : FDao(dao) {}

    // Asks once, for the rows of the run, whether those whose last send got no
    // answer go again (a count and the list of their Ids).
    void pConfirmar(int nTabela, const TArrExportacao& linhas);
    bool Reenviar() const { return FReenviar; }

    // The rows of a lot split into the ones built anew and the ones that go
    // again with their signed events (one per row, in the rows' order).
    struct TSeparacao {
        TArrExportacao novas;
        TArrExportacao reenvio;
        QList<QByteArray> assinados;
    };
    TSeparacao fSeparar(int nTabela, const TArrExportacao& lote) const;

    // The protocol a refusal names when eSocial already has the events
    // ("Evento com identificador já recebido no protocolo ..."), "?" when it
    // names none; empty when the refusal says something else.
    static QString fProtocoloJaRecebido(const QString& cOcorrencias);

private:
    const TBaseExportacaoDAO& FDao;
    bool FReenviar = false;  // the user agreed to send again the events that got no answer
};
