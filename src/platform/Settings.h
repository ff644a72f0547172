#pragma once
// The program's settings under the key "QzTech". User preferences are read
// from the user scope, with the system scope (the machine-wide settings) as a
// read-only fallback for values still empty there. Installation settings
// (passwords of the database administrator, the auto-login token, the key
// file, the schema folders) belong to the installation: they are read from
// the system scope only, so that no user can set them in his own settings.
#include <QString>
#include <QVariant>

namespace plat {

namespace installation {
inline constexpr const char* SysdbaPadrao = "QzSysdbaPadrao";
inline constexpr const char* SysdbaAlternativa = "QzSysdbaAlternativa";
inline constexpr const char* TokenAutoLogin = "QzTokenAutoLogin";
inline constexpr const char* ArquivoChave = "Instalacao/ArquivoChave";
inline constexpr const char* SchemasOficial = "Instalacao/SchemasOficial";
inline constexpr const char* SchemasRestrita = "Instalacao/SchemasRestrita";
// The token road: the PKCS#11 module of the tokens (default: the p11-kit proxy), the certificate
// folder (default: "Certificados" under the base folder) and the external signing library
// (default: "libsha256sign.so"). The module and the library are code the program loads.
inline constexpr const char* ModuloPKCS11 = "Instalacao/ModuloPKCS11";
inline constexpr const char* PastaCertificados = "Instalacao/PastaCertificados";
inline constexpr const char* BibliotecaAssinatura = "Instalacao/BibliotecaAssinatura";
// How long the eSocial services may take to answer a send or a consult, in seconds (default 60);
// a connection itself must be made within a short time whatever this says.
inline constexpr const char* TempoRespostaServicos = "Instalacao/TempoRespostaServicos";
}

class Settings {
public:
    static constexpr const char* Organisation = "QzTech";
    static constexpr const char* Application = "eSocial";

    // An installation setting: of the system scope only. User preferences:
    // the user scope, then the system scope when empty there.
    static QString read(const QString& key, const QString& defaultValue = QString());
    // Writes a user preference (an installation setting written here is never read).
    static void write(const QString& key, const QString& value);
    static void remove(const QString& key);
    static bool isInstallationSetting(const QString& key);

    // The system scope, written by an installation's set-up and by tests.
    static void writeSystem(const QString& key, const QString& value);
    static void removeSystem(const QString& key);

    // Points both scopes at a folder (tests, portable installs).
    static void useFolder(const QString& folder);
};

}  // namespace plat
