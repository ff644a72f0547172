#pragma once
// The exception of the whole document framework and the one for a certificate
// without private key. Messages are kept as QString; what() gives them in UTF-8.
#include <QString>
#include <exception>
#include <stdexcept>
#include <string>

namespace dfe {

class EQzDFeException : public std::runtime_error {
public:
    explicit EQzDFeException(const QString& Msg)
        : std::runtime_error(Msg.toStdString()), m_message(Msg) {}
    static EQzDFeException Create(const QString& Msg) { return EQzDFeException(Msg); }
    static EQzDFeException CreateDef(const QString& Msg) { return EQzDFeException(Msg); }

    const QString& Message() const { return m_message; }

private:
    QString m_message;
};

class EQzDFeExceptionNoPrivateKey : public EQzDFeException {
public:
    using EQzDFeException::EQzDFeException;
};

// A request that went out whole and got no answer (time-out, connection
// dropped after sending): the server may have received and kept it.
class EQzDFeEnvioIncerto : public EQzDFeException {
public:
    using EQzDFeException::EQzDFeException;
};

// The platform's resource error: an embedded text that is not there.
class EResNotFound : public std::runtime_error {
public:
    explicit EResNotFound(const QString& name)
        : std::runtime_error(QStringLiteral("Resource %1 not found").arg(name).toStdString()) {}
};

// The message of any exception as text (the framework's own keep theirs unchanged).
inline QString MensagemDaExcecao(const std::exception& e)
{
    if (const auto* q = dynamic_cast<const EQzDFeException*>(&e))
        return q->Message();
    return QString::fromUtf8(e.what());
}

}  // namespace dfe
