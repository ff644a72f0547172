#pragma once
// Qt's own texts in Portuguese.
#include <QString>

namespace plat {

// Loads the Portuguese translation of Qt's own texts (the buttons "Sim" and
// "Não" of a confirmation, the standard dialogs' captions) from the folder
// given, or Qt's translations folder, and installs it in the application.
// False, with everything left in English, when the folder has none.
bool installQtTranslations(const QString& folder = QString());

}  // namespace plat
