#pragma once
// Remuneration: the payslips of one worker in one competence turned into the
// per-payslip figures of the remuneration event.
#include <QHash>
#include <QList>
#include <QString>

#include "foundation/data/CustomDAO.h"
#include "payroll/payslip/LeituraContracheque.h"

using r_Esocial_Verbas = payroll::LinhaRubrica;

using r_Esocial_Plano = payroll::LinhaPlano;

struct r_Esocial_S1200 {
    QString cpfTrab;
    QString nisTrab;
    QString matricula;
    int codCateg = 0;
    int qtdDiasInterm = 0;
    QString grauExp;
    QString indSimples;
    QString ideEstabLot_tpInsc;
    QString ideEstabLot_nrInsc;
    QString ideEstabLot_codLotacao;
    QString ideDmDev;
    QList<r_Esocial_Verbas> detVerbas;
    QList<r_Esocial_Plano> detPlano;
};

using a_Esocial_S1200 = QList<r_Esocial_S1200>;

// The remuneration records of several workers of one company, competence and
// assessment, read together: the payslip rows of them all with one statement
// per block of workers, their health plans as payroll::LeituraPlanos reads
// them; each worker's records are made in memory when taken, exactly as
// T1200DAO::f_Esocial_S1200 gives them (which reads a set of one worker).
class T1200Conjunto {
public:
    T1200Conjunto(const TCustomDAO& dao, int nEmpre, const QList<int>& funcionarios, const QString& cCompe,
                  int nApura);
    // The worker's records; a worker outside the set has none. A company, worker
    // or item that does not fit its identifier raises payroll::EIdentificadorLongo here.
    a_Esocial_S1200 Registros(int nFunci);

private:
    int m_empre = 0;
    QString m_compe;
    QHash<int, QList<payroll::LinhaContracheque>> m_linhas;
    payroll::LeituraPlanos m_planos;
};

class T1200DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // One record per payslip of the competence: nApura 1 the monthly payslips
    // (every payment type but "06" and "07"), otherwise the 13th salary ("06").
    // A company, worker or item that does not fit its identifier raises
    // payroll::EIdentificadorLongo and gives no record.
    a_Esocial_S1200 f_Esocial_S1200(int nEmpre, int nFunci, const QString& cCompe, int nApura) const;
};
