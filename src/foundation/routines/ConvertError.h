#pragma once
// Raised when a text that must hold a number (or a date) does not.
#include <QString>
#include <stdexcept>

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The integer written in the text (blanks around it allowed); EConvertError otherwise.
int fStrToInt(const QString& cTexto);
