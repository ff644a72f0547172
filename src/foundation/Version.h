#pragma once
#include <QString>

namespace foundation {
// Title of the program's windows and of the application.
inline QString applicationTitle() { return QStringLiteral("KORVEN eSocial"); }
}
