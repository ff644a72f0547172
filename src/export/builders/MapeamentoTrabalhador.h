#pragma once
// The worker rules shared by the builders of the admission, the registration
// and contract changes and the worker without bond: the personal data of an
// employee (documents, address, foreign worker, disabilities, dependants and
// contact), the code tables they go through, the dependants' counts, the
// lookups of municipality, street type and working hours, the worker's age
// (from the program's clock) and the inscription type of a document number.
//
// A payroll code outside a table gives no layout value: the field is left
// alone and handed to the caller's listing (TConstrutorEvento::pCampoSemValor),
// so the lot is not signed.
#include "esocial/events/CodeTables.gen.h"
#include "payroll/records/EmployeeRecords.h"
#include "platform/TDateTime.h"

#include <QString>
#include <functional>
#include <optional>

class TTabGrMuni;

namespace esocial {
class TAfastamento;
class TTrabalhador;
class TDependenteCollection;
}

namespace construtores {

// Receives the field (group "." enumeration type) that has no layout value.
using TCampoSemValor = std::function<void(const QString& campo)>;

// What one dependant counts for.
struct TContagemDependente {
    int nSalarioFamilia = 0;
    int nIRRF = 0;
};

// The employee's complements; an empty record when the employee has none.
const TTabFpFun2& fComplemento2(const TTabFpFunc& funcionario);
const TTabFpFun3& fComplemento3(const TTabFpFunc& funcionario);

class TMapeamentoTrabalhador {
public:
    // Fills every field of the worker group from the employee and its
    // dependants; the dependants are counted at the end of the competence
    // month cCompe (yyyymm). Database failures and a kinship, kind or
    // competence that is not a number (EConvertError) reach the caller.
    static void pPreencher(esocial::TTrabalhador& trabalhador, const TTabFpFunc& funcionario,
                           const TObjectList<TTabFpDepe>& dependentes, const QString& cCompe,
                           const TCampoSemValor& semValor);

    // The dependants that count for the family allowance or the income tax,
    // each with its flags.
    static void pPreencherDependentes(esocial::TDependenteCollection& lista, const TTabFpFunc& funcionario,
                                      const TObjectList<TTabFpDepe>& dependentes, const QString& cCompe,
                                      const TCampoSemValor& semValor);

    // Adds to the counts what one dependant row counts for: its age in whole
    // months at the reference date, its kinship and its kind.
    static void pContar(TContagemDependente& contagem, int nMeses, int nParentesco, int nTipo);

    // The last day of the competence month (yyyymm); EConvertError when the
    // year or the month is not a number.
    static TDateTime fFimCompetencia(const QString& cCompe);

    // Code tables of the personal data.
    static int fRacaCor(const QString& cRaca);
    static int fEstCiv(const QString& cCivil);
    static QString fGrauInstr(const QString& cGrau);
    static std::optional<esocial::tpTpDep> fTpDep(int nTipo);
    static std::optional<esocial::tpClassTrabEstrang> fClassTrabEstrang(int nClasse);
    static std::optional<esocial::tpCnh> fCategoriaCnh(const QString& cCategoria);

    // Whole years of age today (the program's clock): the integer part of
    // the days since birth divided by 365.25.
    static int fIdade(TDateTime dNascimento);

    // "S" when the text of digits passes the CPF check (a number of zeros
    // included), else "1" when it passes the CNPJ check; nothing otherwise.
    static std::optional<esocial::tpTpInsc> fTipoInscricao(const QString& cNumero);

    // Lookups (stored procedures on the data module's scratch dataset).
    static int fCodigoMunicipio(int nMunicipio);      // official code; 0 when none
    static int fCodigoMunicipio(const TTabGrMuni* municipio);  // the record's official code; 0 when none
    static QString fNomeMunicipio(int nMunicipio);    // empty when none
    static QString fTipoLogradouro(const QString& cTipo);  // layout code; empty when none
    static QString fDescricaoJornada(int nHorario);   // the description; empty when none

    // The leave running on the obligation date dObrigatoriedade: the
    // employee's current leave when it started on or after the admission,
    // before that date, and had not ended before it (its reason); otherwise
    // the first vacation across that date, when it started on or after the
    // admission (reason 15). Whether there was one.
    static bool pAfastamentoNaObrigatoriedade(esocial::TAfastamento& afastamento, const TTabFpFunc& funcionario,
                                              TDateTime dObrigatoriedade, const TCampoSemValor& semValor);
};

}  // namespace construtores
