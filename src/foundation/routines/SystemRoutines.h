#pragma once
// Version, administrator check and the Yes/No question.
#include <QString>

// The release version ("02.650"); afterwards pExtrairBibliotecas.
QString fVersaoSistema();
// The libraries the program needs are linked or installed with it; nothing is
// ever written into system folders.
void pExtrairBibliotecas();
// The process runs with administrator rights; false also when the test fails.
bool fUsuarioAdministrador();
// Yes/No question; true when the answer is Yes.
bool fMensagemDlgSim(const QString& cMsg, const QString& cTitulo = QStringLiteral("Confirmação"));
