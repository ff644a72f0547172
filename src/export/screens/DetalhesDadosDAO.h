#pragma once
// Reading side of the details dialog: one work-table row read again by its
// key, its stored XML (expanded when kept compressed) and the list of what
// eSocial answered for it: the answer's description, then one line per
// occurrence.
#include "foundation/data/CustomDAO.h"
#include "foundation/records/ExportRecords.h"

#include <QString>
#include <QStringList>

enum TTipoXML { xmlEnvio = 0, xmlRetorno = 1 };

class TDetalhesDadosDAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;

    // The occurrence list of the row (nTabela and Consulta, protocol
    // included): the description of its answer, then each occurrence's
    // description until the first empty one. On failure the warning
    // "Não foi possível consultar detalhes do dado !" and the lines so far.
    QStringList fConsultar(const rTransmissao& rDados) const;
    // The row read again by its key (protocol left out): XMLRT/XMLEN
    // expanded, Exportacao and Consulta filled from the row. On failure (or
    // when no row has that key) the warning "Não foi possível consultar o
    // dado !" and an empty row (nTabela 0).
    rTransmissao getDados(const rTransmissao& rDados) const;
    // The sent or returned XML of the row ("" when the row cannot be read).
    QString getXML(const rTransmissao& rDados, TTipoXML eTipo) const;

    // The part of a consult answer that belongs to the event cEvento: the
    // inner text of the eSocial element of the evento whose Id (or whose
    // retornoEvento's Id) is cEvento; the whole text when no evento matches.
    static QString fTrechoDoEvento(const QString& cXML, const QString& cEvento);
    // The lines of the occurrence list of an answer text (fTrechoDoEvento's result).
    static QStringList fLinhasOcorrencias(const QString& cTrecho);
};
