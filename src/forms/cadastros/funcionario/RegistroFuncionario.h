#pragma once
// What the employee and dependants screens give the operations registry: the
// employee's keys for S-2205, S-2206 and S-2306 (the snapshot after a load, the
// alteration after a save), and the user's access values of the payroll
// product.
#include "panel/codes/PCDados.h"

#include <QString>

namespace panel {
class TPCPainelControle;
}

namespace funcionario {

// The facade's tables of both screens.
const panel::TArrEsocialTabelas& fTabelasFuncionario();

// Fills the keys of the employee cCodigo (as shown, six digits) of the login
// company: the three employee records (marked as the employee screens' data)
// with the head office, the company, the code and the categories without bond;
// the row keys with the head office, the company, the code, the current month
// and now.
void pPreencherChavesFuncionario(panel::TPCPainelControle& painel, panel::TPCDados& dados, const QString& cCodigo);
// Registers an alteration of the three tables (the registry decides whether and which).
void pRegistrarAlteracaoFuncionario(panel::TPCPainelControle& painel, panel::TPCDados& dados, const QString& cCodigo);

// The logged user's access value of an option of the payroll product
// (SPFPACES_UNI); without one, "0" for ALTSALAR and ALTFOTO and "2" for any other.
QString fAcessoUsuario(const QString& cOpcao);

}  // namespace funcionario
