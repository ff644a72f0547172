#pragma once
// Routines the registration screens, the analyser and the import need around
// their fields. Free routines without state; the ones that query run on the
// data module's shared datasets and let database errors reach the caller.
#include <QString>

class QComboBox;
class QWidget;

// Index of the first item whose first Length(cTexto) characters equal cTexto
// ignoring case; nPadrao when none.
int fLocalizarItemCombo(const QComboBox* Combo, const QString& cTexto, int nPadrao);
// A Brazilian decimal as an SQL number: trimmed, "." removed, "," turned into ".".
QString fDecimalSQL(const QString& cValor);
// Yes/No box titled "Confirmação" with No as default; true for Yes.
bool fConfirmar(const QString& cMsg);
// Focuses the field the analyser asks to correct: every control of the form
// whose object name contains cNomeCampo (ignoring case), in creation order
// (the focus chain);
// the last one that can take the focus keeps it, its page shown.
void pFocarCampo(const QString& cNomeCampo, QWidget* Formulario);
// Descr_Cnae of the CNAE code; empty when none.
QString fDescricaoCNAE(const QString& cCodigo);
// Years of service counted for the proportional prior notice (dates "dd/mm/yyyy",
// notice types "1", "2", "3"; any other type counts as "2"); at most 20.
int fAnosAvisoPrevioProporcional(const QString& cAdmissao, const QString& cDesligamento, const QString& cTipo);
// Key "cccc.ffffff" of the first employee matching the filled arguments
// (CPF and PIS by their digits, name contained); "0000.000000" when none.
QString fLocalizarFuncionario(const QString& cCPF, const QString& cPIS, const QString& cNome);

// Name of the dynamic property that holds a control's page number plus one
// for the paged registration screens.
inline constexpr const char* PropriedadeTag = "Tag";
