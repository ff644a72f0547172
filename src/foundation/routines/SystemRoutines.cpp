/*
 * Answers version, administrator and confirmation queries; the administrator test uses the
 * effective user id, so a process started through sudo counts too.
 */
#include "foundation/routines/SystemRoutines.h"

#include "foundation/LoginContext.h"
#include "platform/Messages.h"

#include <unistd.h>

QString fVersaoSistema()
{
    const QString version = QString::fromLatin1(VersaoSistema);
    pExtrairBibliotecas();
    return version;
}

void pExtrairBibliotecas() {}

bool fUsuarioAdministrador()
{
    return geteuid() == 0;
}

bool fMensagemDlgSim(const QString& cMsg, const QString& cTitulo)
{
    return plat::messages().confirm(cMsg, cTitulo);
}
