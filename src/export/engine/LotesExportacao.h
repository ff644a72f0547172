#pragma once
// How the rows of one send are cut into lots: S-1000 rows one per lot; the
// rows of any other event grouped by what the first row of a lot decides for
// all (company, exclusion, reopening), each group cut, in the rows' order,
// into lots of at most TamanhoLote rows.
#include "foundation/records/ExportRecords.h"

#include <QList>
#include <QString>

class TLotesExportacao {
public:
    static constexpr int TamanhoLote = 50;

    static QList<TArrExportacao> fLotes(int nTabela, const TArrExportacao& rDados);
    // The group a lot is sent in: the event's group, except that an exclusion
    // of a periodic event goes in group 2 (its events are S-3000).
    static int fGrupoEnvio(int nTabela, const rExportacao& primeira);
    // The builder code of a lot: 3000 for an exclusion of a non-periodic or
    // periodic event, 1298 for S-1299 rows that reopen, else nTabela.
    static int fCodigoConstrutor(int nTabela, const rExportacao& primeira);
    // "Lote 2 de 21 (empresa 1, linhas 51 a 100)"; nPrimeira: the lot's first row in the send, from 0.
    static QString fDescricao(int nLote, int nTotal, const TArrExportacao& lote, int nPrimeira);
    // A row as the user finds it in the grid: "S-1010 da empresa 1, código 120, competência 201811".
    static QString fDescricaoLinha(int nTabela, const rExportacao& r);
};
