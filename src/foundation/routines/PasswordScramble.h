#pragma once
// The payroll product's password form: every character combined by exclusive
// or with each letter of a 10-letter key in turn. The payroll product reads the
// same user table, so passwords are compared and stored only in this form.
// Applying it twice gives the text back. It is an obfuscation, not a protection.
#include <QString>

inline constexpr const char* ChaveEmbaralhamento = "PALUMTECHS";

QString fEmbaralharSenha(const QString& cTexto);
