#pragma once
// The conversion error of the document framework: a value that cannot be read
// as the type asked for (a date, a time, a Boolean, a hexadecimal number).
#include <QString>
#include <stdexcept>

namespace dfe {

class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace dfe
