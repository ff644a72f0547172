#pragma once
// The help page of a screen, shared by every screen that has a "Help" button.
#include <QString>

// Opens the help page of a screen (the setting "QzAjuda" names the help
// site; the query is "sistema=7&menu=" + cMenu). Nothing when no site is set.
void pAbrirAjudaTela(const QString& cMenu);
