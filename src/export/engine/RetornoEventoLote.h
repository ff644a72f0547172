#pragma once
// The part of a processing result (retornoProcessamentoLoteEventos) that
// belongs to one event of the lot, found by the event's Id with the XML parser
// (no network, no external entities): the evento element whose Id is the
// event's (or whose retornoEvento carries that Id), in whatever order the
// answer lists the events.
#include <QByteArray>
#include <QString>

struct TRetornoEventoLote {
    bool Legivel = false;     // the answer parsed
    bool TemEventos = false;  // it lists at least one evento (a lot still waiting lists none)
    bool Encontrado = false;  // one of them is the event asked for
    // The matched event's own answer (its eSocial document with retornoEvento), as text.
    QString Parte;
};

TRetornoEventoLote fRetornoEventoLote(const QByteArray& cResposta, const QString& cEvento);
