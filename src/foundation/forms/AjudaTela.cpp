/*
 * Builds the help address of a screen from a setting and opens it on the desktop, or shows a
 * message when the setting is blank.
 */
#include "foundation/forms/AjudaTela.h"

#include <QDesktopServices>
#include <QUrl>

#include "foundation/shell/ScreenRegistry.h"
#include "platform/Messages.h"
#include "platform/Settings.h"

void pAbrirAjudaTela(const QString& cMenu)
{
    const QString endereco = plat::Settings::read(QStringLiteral("QzAjuda")).trimmed();
    if (endereco.isEmpty()) {
        plat::messages().information(fMensagemTelaIndisponivel(QStringLiteral("Help")));
        return;
    }
    QUrl url(endereco);
    // Replaces whatever path the setting carries.
    url.setPath(QStringLiteral("/"));
    url.setQuery(QStringLiteral("sistema=7&menu=") + cMenu);
    QDesktopServices::openUrl(url);
}
