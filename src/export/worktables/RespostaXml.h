#pragma once
// Pieces of the government's answers and of a lot as sent that the work
// tables keep: reception and processing times, and the Id and digest of each
// event of a lot, by its position.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

// A time of an answer ("2018-08-31T10:20:30.123-03:00"): the first 19
// characters read as year-month-day "T" hours:minutes:seconds, as written
// (fraction and offset dropped). Empty, the "no date" value
// "01/01/0001 00:00:00" and a text that is no valid date give nothing.
std::optional<QDateTime> fDataHoraResposta(const QString& cTexto);

// Id and signature digest of one event of a lot.
struct TIdentificacaoEvento {
    QString Id;      // Id attribute of the evento element
    QString Digest;  // first DigestValue inside that evento
};

// The events of a lot message (envioLoteEventos), in lot order, read with the
// XML parser (no network, no external entities). A text that does not parse,
// or has no eventos element, gives an empty list.
QList<TIdentificacaoEvento> fIdentificacoesEventosLote(const QByteArray& cXML);
