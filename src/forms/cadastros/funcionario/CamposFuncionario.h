#pragma once
// The employee screen's controls as data: the header (code and name) and the
// four pages (contract, personal data and documents, address and
// complementary data, internship), one row per control with the column it
// edits, its kind, its page and how correction mode locks it.
#include "forms/cadastros/framework/CampoCadastro.h"

namespace funcionario {

// The parts of the employee record a row's column lives in (cRegistro).
inline const QString ParteFun2 = QStringLiteral("TABFPFUN2");
inline const QString ParteFun3 = QStringLiteral("TABFPFUN3");
inline const QString ParteEstagio = QStringLiteral("TABFPESTG");

// The three fields that take a CNPJ or a CPF: no mask while edited, the mask of
// what they hold once checked.
inline const QStringList CamposCnpjOuCpf{QStringLiteral("cxTxtCtemp_Fun3"), QStringLiteral("cxTxtPtemp_Fun3"),
                                         QStringLiteral("cxTxtIapre_Fun3")};

forms::TTabelaCampos fCamposFuncionario();

}  // namespace funcionario
