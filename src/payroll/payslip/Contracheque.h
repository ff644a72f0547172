#pragma once
// The payslip walk shared by the remuneration, payments and termination
// builders: the rows of a payslip statement (one per payslip item, in payment
// type, payslip item and pay item order) are cut into payslips, each with its
// identification, establishment, indicators, rubric lines, health-plan items
// and alimony total. The builders differ only in their statements, in the rule
// lists they hand in and in the records they fill.
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <stdexcept>

#include "platform/Currency.h"
#include "platform/TDateTime.h"

namespace payroll {

// An identifier (company, worker, payslip item) that does not fit the width
// the payslip identifier gives it: the row is refused instead of being cut.
class EIdentificadorLongo : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A competence that is blank or not a month (yyyymm): the payslip or the call
// is refused instead of being compared as text.
class ECompetenciaInvalida : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One row of a payslip statement. An item-less row (a payslip without items,
// or a termination without payslip) has semItem set.
struct LinhaContracheque {
    int empresa = 0;
    int funcionario = 0;
    QString competencia;  // the payslip's competence (yyyymm)
    QString tppgt;  // payment type as stored ("01", "06", ...)
    int itemf = 0;  // payslip item
    QDate dtpgt;    // null when the payment date is NULL
    bool semContracheque = false;  // no payslip row joined (termination without payslip)

    // Work place of the payslip and company.
    QString s1005Loca, nocgcLoca, noceiLoca, nocnoLoca;
    QString nocgcEmpr, noceiEmpr, nocpfEmpr;
    QString ocorrFunc, simpnEmpr, atvsnFun2;
    int lotacFun3 = 0;
    // The worker: CPF, NIS, contract number and category (0 when NULL).
    QString nocpfFunc, nopisFunc, matriFun3;
    int categFun3 = 0;

    // The item.
    bool semItem = false;
    int evento = 0;
    double referencia = 0;
    Currency valor;
    QString descricao;
    int rotina = 0;
    int iirrf = 0;
    int iinss = 0;
    QString natureza;
};

// The rule lists of one builder (data, not code).
struct RegrasContracheque {
    QSet<int> irrfSemLinha;  // IRRF incidences that give no rubric line
    QSet<int> inssSemLinha;  // social-security incidences that give no rubric line
};

// The IRRF incidences of withheld tax, alimony and their judicial deposits.
const QSet<int>& irrfRetencoes();
// The social-security incidences of S-1200 that give no rubric line.
const QSet<int>& inssSemLinhaRemuneracao();

// Quantity, factor and unit value of an item by its routine.
struct Figuras {
    double qtdRubr = 0;
    double fatorRubr = 0;
    double vrUnit = 0;
};
Figuras figurasPorRotina(int rotina, double referencia, Currency valor, const QString& descricao);

// One alimony beneficiary of a rubric line and the amount due to it.
struct PensaoBeneficiario {
    QString cpfBenef;
    TDateTime dtNasctoBenef;
    QString nmBenefic;
    Currency vlrPensao;
};

// A rubric line. The payments' lines also carry the IRRF incidence and base
// and the alimony shares; the other builders leave them empty.
struct LinhaRubrica {
    QString codRubr;
    QString ideTabRubr;
    double qtdRubr = 0;
    double fatorRubr = 0;
    double vrUnit = 0;
    Currency vrRubr;
    QString tpBcIRRF;
    Currency vrBcIRRF;
    QList<PensaoBeneficiario> detPenAlim;
};

struct ItemPlanoSaude {
    int evento = 0;
    Currency valor;
};

struct Estabelecimento {
    int tpInsc = 0;  // 1 CNPJ, 2 CPF, 4 CEI or CNO
    QString nrInsc;  // digits only
};

struct Contracheque {
    QString tppgt;
    int itemf = 0;
    bool semContracheque = false;
    int primeiraLinha = 0;  // index of the payslip's first row in the statement
    QString ideDmDev;
    Estabelecimento estab;
    QString codLotacao;
    QString grauExp;
    QString indSimples;
    QList<LinhaRubrica> verbas;
    QList<ItemPlanoSaude> itensPlano;  // the 9219-nature items, in payslip order
    Currency totalAlimentos;           // sum of the items in the alimony list
};

// A number in the given count of digits; a negative number or one that does
// not fit raises EIdentificadorLongo naming what it is.
QString digitosFixos(qint64 valor, int tamanho, const QString& oQue);
// "tt-eeee.ffffff.ii-dd/mm/yyyy".
QString ideDmDev(const QString& tppgt, int empresa, int funcionario, int itemf, const QDate& dtpgt);
Estabelecimento estabelecimento(const LinhaContracheque& linha);
QString grauExposicao(const QString& ocorrFunc);
QString indicadorSimples(const QString& simpnEmpr, const QString& atvsnFun2);

// The alimony pay items of the payroll parameter (20 groups of 3 digits).
QSet<int> listaPensao(const QString& valorParametro);

// Cuts the rows into payslips (runs of equal payment type and payslip item,
// compared by their raw values).
QList<Contracheque> percorrerContracheques(const QList<LinhaContracheque>& linhas, const RegrasContracheque& regras,
                                           const QSet<int>& pensao = {});

// The alimony of one item split between beneficiaries: each share is the
// beneficiary's percentage over the sum of the percentages (equal shares when
// a percentage is 0 or the sum is 0), rounded half away from zero to cents;
// the last one takes the rest, so the shares always add up to the total.
// Percentages are exact (four decimals), as stored.
QList<Currency> dividirPensao(Currency total, const QList<Currency>& percentuais);

// A competence as yyyymm digits with a month from 01 to 12.
bool competenciaValida(const QString& competencia);

}  // namespace payroll
