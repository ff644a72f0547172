#pragma once
// The program's settings under the key "QzTech": the user scope is read and
// written; the system scope (the machine-wide settings)
// is a read-only fallback for values still empty in the user scope.
#include <QString>
#include <QVariant>

namespace plat {

class Settings {
public:
    static constexpr const char* Organisation = "QzTech";
    static constexpr const char* Application = "eSocial";

    // Value of the user scope, then of the system scope when empty there.
    static QString read(const QString& key, const QString& defaultValue = QString());
    static void write(const QString& key, const QString& value);
    static void remove(const QString& key);
    // Points both scopes at a folder (tests, portable installs).
    static void useFolder(const QString& folder);
};

}  // namespace plat
