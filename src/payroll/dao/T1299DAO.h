#pragma once
// Period closing: which kinds of periodic information were sent for a company
// and period, and the competence without movement when none was.
#include <QString>

#include "foundation/data/CustomDAO.h"

// Each answer true for "S" (sim), false for "N" (não).
struct rDados1299 {
    bool snReNum = false;
    bool snPgtos = false;
    bool snAqProd = false;
    bool snComProd = false;
    bool snContratAvNP = false;
    bool snInfoComplPer = false;
    QString cCompSemMovto;  // yyyy-mm, or empty
};

class T1299DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // A competence has movement for an event when, among the finished rows of
    // the user's environment, the newest operation of any of its rows (worker,
    // branch, period) is an insertion or an alteration. The annual period
    // (nApura other than 1) counts only the 13th-salary remuneration.
    rDados1299 Obter(int nEmpre, int nApura, const QString& cCompe);

    QString FEmpre;
    QString FApura;
    QString FCompe;
};
