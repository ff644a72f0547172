#pragma once
// Rows sent to restricted production (the test environment, Ambie_ = 1) that
// no longer match anything at eSocial once its test base has been emptied:
// tells whether such rows exist and deletes them from the local database
// only. The cut-off day is parameter AMBI 02 (fDataLimpezaHomologacao).
#include "foundation/data/CustomDAO.h"
#include "foundation/routines/EsocialRoutines.h"

#include <QDate>
#include <QList>

class TExclusaoDadosHomologacaoDAO : public TCustomDAO, public IExclusaoDadosHomologacaoDAO {
public:
    using TCustomDAO::TCustomDAO;

    // The work tables concerned, in the order they are processed.
    static const QList<int>& tabelas();
    // The cut-off day (AMBI 02 as day/month/year); EConvertError when the
    // stored text is not a date.
    static QDate fDataCorte();

    // True at the first table holding a restricted-production row processed
    // before the cut-off day.
    bool fVerificaSeHaDadosHomologacaoNaBase() override;
    // Asks the user, then deletes, table by table, the restricted-production
    // rows processed before the cut-off day or never sent / in error (status
    // null, 0 or 1); each table is committed on its own. A failure stops the
    // loop with a warning; the tables already handled stay deleted.
    void pLimparDadosHomologacaoNaBase() override;
};
