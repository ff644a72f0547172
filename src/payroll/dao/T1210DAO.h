#pragma once
// Payments: the payslip items paid to one worker within the month of a
// competence, grouped by payment date and payment type, each payslip with its
// net amount, its IRRF-relevant rubric lines and the alimony beneficiaries'
// shares; and the receipt of the termination a termination payment refers to.
#include <QHash>
#include <QList>
#include <optional>
#include <QString>

#include "foundation/data/CustomDAO.h"
#include "payroll/payslip/LeituraContracheque.h"

using r_Esocial_Pensao = payroll::PensaoBeneficiario;

// Shared with the remuneration builder, which leaves the IRRF incidence, its
// base and the alimony shares empty.
using r_Esocial_Verbas = payroll::LinhaRubrica;

// One payslip of a payment.
struct r_Esocial_S1210_Pagto {
    QString infoPagto;  // "detPgtoFl", "detPgtoAnt" or "detPgtoFer"
    QString perRef;     // yyyy-mm, or yyyy for a 13th-salary payslip
    QString ideDmDev;
    QString indPgtoTt;
    Currency vrLiq;
    QString nrRecArq;    // left empty: the exporter asks ObterNrRecArq
    TDateTime dtIniGoz;  // vacation payments; empty when the vacation row is missing
    int qtDias = 0;
    QList<r_Esocial_Verbas> detVerbas;
};

// One payment: a payment date and payment type.
struct r_Esocial_S1210 {
    QString cpfBenef;
    QString matricula;
    QString codCateg;
    Currency vrDedDep;
    QString dtPgto;  // dd/mm/yyyy
    QString tpPgto;  // "1", "2", "3", "7" or "9"
    QString indResBr;
    QList<r_Esocial_S1210_Pagto> infoPagto;
};

using a_Esocial_S1210 = QList<r_Esocial_S1210>;

// The payments of several workers of one company in the month of a
// competence, read together: the payslip rows of them all with one statement
// per block of workers, each worker's records made in memory when taken,
// exactly as T1210DAO::f_Esocial_S1210 gives them (which reads a set of one
// worker). The company's first competence of the periodic events is read
// once for the set; vacation rows and alimony beneficiaries, which few
// payments need, per worker that needs them. A blank or malformed competence
// raises payroll::ECompetenciaInvalida when the set is made.
class T1210Conjunto {
public:
    T1210Conjunto(const TCustomDAO& dao, int nEmpre, const QList<int>& funcionarios, const QString& cCompe);
    // The worker's records; a worker outside the set has none. The errors are
    // those of f_Esocial_S1210, raised here.
    a_Esocial_S1210 Registros(int nFunci);

private:
    struct Linha {
        payroll::LinhaContracheque contracheque;
        bool desligamento = false;  // the payslip's competence has a termination
    };
    TCustomDAO m_dao;
    int m_empre = 0;
    QHash<int, QList<Linha>> m_linhas;
    std::optional<QString> m_obrigacao;
};

class T1210DAO : public TCustomDAO {
public:
    using TCustomDAO::TCustomDAO;
    // The payments of the month of cCompe (yyyymm) to the worker, whatever
    // the payslips' own competences. A company, worker or payslip item that
    // does not fit its identifier raises payroll::EIdentificadorLongo, and a
    // blank or malformed competence (the call's or a payslip's)
    // payroll::ECompetenciaInvalida; either gives no record.
    a_Esocial_S1210 f_Esocial_S1210(int nEmpre, int nFunci, const QString& cCompe) const;
    // The receipt of the worker's newest finished termination event of the
    // user's environment, for a termination payment: tpPgto is the payment
    // type's eSocial code, "2" for an employee's termination, "3" for a
    // worker without bond; any other type gives empty without reading.
    QString ObterNrRecArq(int nEmpre, int nFilia, int nFunci, const QString& cCompe, const QString& tpPgto) const;
};
