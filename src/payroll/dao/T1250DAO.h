#pragma once
// Rural production: the company's incoming invoices of one competence from
// rural producers, grouped by acquisition indicator, producer and invoice.
#include <QList>
#include <QString>

#include "foundation/data/CustomDAO.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

struct r_Esocial_S1250_nfs {
    QString serie;
    QString nrDocto;
    TDateTime dtEmisNF;
    Currency vlrBruto;
    Currency vrCPDescPR;
    Currency vrRatDescPR;
    Currency vrSenarDesc;
};

struct r_Esocial_S1250_ideProdutor {
    QString tpInscProd;  // "1" CNPJ, "2" CPF
    QString nrInscProd;  // digits only
    Currency vlrBruto;
    Currency vrCPDescPR;
    Currency vrRatDescPR;
    Currency vrSenarDesc;
    QList<r_Esocial_S1250_nfs> nfs;
};

struct r_Esocial_S1250 {
    QString indAquis;
    Currency vlrTotAquis;
    QList<r_Esocial_S1250_ideProdutor> ideProdutor;
};

using a_Esocial_S1250 = QList<r_Esocial_S1250>;

class T1250DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // Incoming entries not cancelled (a missing invoice situation counts as a
    // normal invoice) of suppliers with a rural producer number and a CNPJ or
    // CPF; a company outside the food acquisition programme takes only
    // suppliers without CNPJ.
    a_Esocial_S1250 f_Esocial_S1250(int nEmpre, const QString& cCompe) const;
};
