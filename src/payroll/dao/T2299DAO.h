#pragma once
// Terminations: the eSocial columns of a termination row of TABFPRESC, read
// and written for the terminations screen, the import and the builders.
#include <QList>
#include <QString>
#include <memory>

#include "foundation/data/CustomDAO.h"
#include "payroll/payslip/LeituraContracheque.h"
#include "payroll/records/EmployeeRecords.h"

using r_Esocial_2299_Verbas = payroll::LinhaRubrica;

using r_Esocial_2299_Plano = payroll::LinhaPlano;

struct r_Esocial_S2299 {
    QString cpfTrab;
    QString nisTrab;
    QString matricula;
    QString mtvDeslig;
    TDateTime dtDeslig;
    QString indPagtoAPI;
    TDateTime dtProjFimAPI;
    int pensAlim = 0;
    Currency vlrAlim;
    QString nrCertObito;
    QString dmDev;
    QString ideDmDev;
    int ideEstabLot_tpInsc = 0;
    QString ideEstabLot_nrInsc;
    QString ideEstabLot_codLotacao;
    QList<r_Esocial_2299_Verbas> detVerbas;
    QList<r_Esocial_2299_Plano> detPlano;
    QString grauExp;
    QString indSimples;
    // The termination has no payslip in its competence: the record carries
    // the termination fields only (no payslip identifier, no lines), so the
    // event leaves the pay items out.
    bool semContracheque = false;
};

using a_Esocial_S2299 = QList<r_Esocial_S2299>;

class T2299DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // The termination of the four keys; an empty record when there is none.
    std::unique_ptr<TTabFpResc> Obter(int nEmpresa, int nFuncionario, const QString& cCompetencia,
                                      int nTipoResc) const;
    // Reason (NULL at 0 or below), termination and projected dates (NULL at -1
    // or below), notice kind (NULL when blank) and death certificate.
    bool Gravar(const TTabFpResc& Obj) const;
    // One record per payslip of the termination competence (every payment
    // type), with the termination fields, the alimony total of the payslip's
    // items in the payroll's alimony list and the health-plan lines; a
    // termination without payslip gives its single marked record, a missing
    // termination none. An identifier that does not fit raises
    // payroll::EIdentificadorLongo and gives no record.
    a_Esocial_S2299 f_Esocial_S2299(int nEmpre, int nFunci, const QString& cCompe, int nTipor) const;
};
