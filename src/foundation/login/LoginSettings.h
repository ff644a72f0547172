#pragma once
// The login's saved settings under the key "QzTech" (user scope, then the
// system scope for values still empty there) and the installation settings
// the login needs, read from the system scope only: the database
// administrator's default and alternative passwords and the auto-login token.
// No password is ever built in.
#include <QString>

#include "platform/Settings.h"

struct TConfiguracoesLogin {
    QString Servidor;    // QzServer
    QString Drive;       // QzDrive, with the defaults applied
    QString Usuario;     // QzUser, or the system logon name when it fits
    QString Sysdba;      // QzSysdba in clear (memory only); empty when none is saved
    bool Remoto = false; // QzLocal = "REMOTO"
    QString Impressora;  // QzPrinter, "LPT1" when empty
    QString Cor;         // QzCor, "Blue" when empty
    bool SysdbaEmClaro = false;  // the saved value was a legacy clear one
};

namespace chaves {
inline constexpr const char* Usuario = "QzUser";
inline constexpr const char* Servidor = "QzServer";
inline constexpr const char* Drive = "QzDrive";
inline constexpr const char* Sysdba = "QzSysdba";
inline constexpr const char* Local = "QzLocal";
inline constexpr const char* Impressora = "QzPrinter";
inline constexpr const char* Cor = "QzCor";
inline constexpr const char* CaminhoCRM = "QzCaminhoCRM";
inline constexpr const char* Skin = "QzSkin";
// Installation settings (system scope only).
inline constexpr const char* SysdbaPadrao = plat::installation::SysdbaPadrao;
inline constexpr const char* SysdbaAlternativa = plat::installation::SysdbaAlternativa;
inline constexpr const char* TokenAutoLogin = plat::installation::TokenAutoLogin;
}

// Reads the settings and applies the defaults.
TConfiguracoesLogin pCarregarConfiguracoes();
// Writes QzUser, QzServer, QzPrinter, QzDrive, QzSysdba (protected) and QzLocal
// under the user scope.
void pGravarConfiguracoes(const TConfiguracoesLogin& cfg);

// The folder rule of QzDrive: one letter X gives "X:\PALUMTECH\DATABASE\"; an
// empty value gives the default folder (the base folder on this platform).
QString fAplicarPadraoDrive(const QString& cDrive);
// The system logon name when it fits the user field (at most 9 characters).
QString fNomeUsuarioSistema();
// Test hook: the logon name to use instead of the system's (empty: the system's).
void definirNomeUsuarioSistema(const QString& cNome);

// Installation passwords of SYSDBA (kept through the secrets box; clear values
// of earlier installations are read as they stand).
QString fSenhaPadraoSysdba();
QString fSenhaAlternativaSysdba();

// The auto-login token is 32 lower-case hexadecimal digits kept as an
// installation setting; the argument matches when, trimmed, it equals the
// token. The comparison takes the same time wherever the texts differ. A
// missing or malformed token never matches.
bool fTokenAutoLoginConfere(const QString& cArgumento);
bool fTokenAutoLoginValido(const QString& cToken);
// Equality of two texts in time independent of where they differ.
bool fIguaisTempoConstante(const QByteArray& a, const QByteArray& b);
