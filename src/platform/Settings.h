#pragma once
// The program's settings under the key "QzTech". User preferences are read
// from the user scope, with the system scope (the machine-wide settings of
// XDG_CONFIG_DIRS) as a read-only fallback for values still empty there.
//
// Installation settings belong to the installation and never come from a
// user's own settings. The protected ones (the database administrator's
// passwords, the auto-login token, the key file, the token module, the signing
// library, the CA file, the answer limit) come only from the installation's
// settings file, "/etc/xdg/QzTech/eSocial.ini": a place the environment cannot
// move, trusted only while the file and every folder above it belong to root
// or to the installation's owner (the owner of the program's executable) and
// nobody else can write them. Anything else is ignored with one log line
// naming it. The others (schema folders, certificate folder, software-house
// data, log size) may be moved by the environment's system scope for a demo
// or a test, and fall back on the installation's file.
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
// The CA file of the government's servers, the answer limit and the internal logs' size.
inline constexpr const char* ArquivoCA = "Certificados/ArquivoCA";
inline constexpr const char* TamanhoMaximoRespostaKB = "eSocial/TamanhoMaximoRespostaKB";
inline constexpr const char* TamanhoMaximoLogKB = "QzTamanhoMaximoLogKB";
// Every key of the group: the software house's identification in S-1000.
inline constexpr const char* GrupoSoftwareHouse = "SoftwareHouse";
// How long the eSocial services may take to answer a send or a consult, in seconds (default 60);
// a connection itself must be made within a short time whatever this says.
inline constexpr const char* TempoRespostaServicos = "Instalacao/TempoRespostaServicos";
}

class Settings {
public:
    static constexpr const char* Organisation = "QzTech";
    static constexpr const char* Application = "eSocial";
    // The installation's settings file of a real installation.
    static constexpr const char* InstallationFile = "/etc/xdg/QzTech/eSocial.ini";

    // An installation setting: from the installation only (see above). User
    // preferences: the user scope, then the system scope when empty there.
    static QString read(const QString& key, const QString& defaultValue = QString());
    // Writes a user preference (an installation setting written here is never read).
    static void write(const QString& key, const QString& value);
    static void remove(const QString& key);
    static bool isInstallationSetting(const QString& key);
    // An installation setting that only the installation's file gives.
    static bool isProtectedSetting(const QString& key);

    // The installation's file, written by an installation's set-up and by tests.
    static void writeSystem(const QString& key, const QString& value);
    static void removeSystem(const QString& key);

    // The installation's settings file in use, and whether it is trusted now
    // (false with the reason when not, or when it does not exist).
    static QString installationFile();
    static bool trustedInstallationFile(QString* reason = nullptr);

    // Points both scopes and the installation's file at a folder
    // ("<folder>/user", "<folder>/system/QzTech/eSocial.ini") and takes the
    // running account as the installation's owner: tests and benchmarks only,
    // never the environment.
    static void useFolder(const QString& folder);
};

}  // namespace plat
