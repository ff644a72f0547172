#pragma once
// The exception of the whole document framework and the one for a certificate
// without private key. Messages are kept as QString; what() gives them in UTF-8.
#include <QString>
#include <exception>
#include <stdexcept>
#include <string>

namespace dfe {

// What a failed call to a service came to, as far as the transport knows it.
enum class TCausaFalha {
    Indefinida,            // not a transport failure (or not known)
    ServidorInacessivel,   // the server could not be reached (name, connection, proxy)
    RespostaComFalha,      // the server answered with a failure status (a SOAP fault)
    TempoEsgotado,         // no answer within the time-out
    ConexaoInterrompida,   // the server closed the connection
    CertificadoCliente,    // our certificate: expired, unusable or refused by the server
    ServidorNaoConfiavel,  // the server's certificate: untrusted or not for that name
};

class EQzDFeException : public std::runtime_error {
public:
    explicit EQzDFeException(const QString& Msg, TCausaFalha causa = TCausaFalha::Indefinida)
        : std::runtime_error(Msg.toStdString()), m_message(Msg), m_causa(causa) {}
    static EQzDFeException Create(const QString& Msg) { return EQzDFeException(Msg); }
    static EQzDFeException CreateDef(const QString& Msg) { return EQzDFeException(Msg); }

    const QString& Message() const { return m_message; }
    TCausaFalha Causa() const { return m_causa; }

private:
    QString m_message;
    TCausaFalha m_causa;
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

// The cause a failure carries (Indefinida for any other exception).
inline TCausaFalha CausaDaExcecao(const std::exception& e)
{
    if (const auto* q = dynamic_cast<const EQzDFeException*>(&e))
        return q->Causa();
    return TCausaFalha::Indefinida;
}

// The message of any exception as text (the framework's own keep theirs unchanged).
inline QString MensagemDaExcecao(const std::exception& e)
{
    if (const auto* q = dynamic_cast<const EQzDFeException*>(&e))
        return q->Message();
    return QString::fromUtf8(e.what());
}

}  // namespace dfe
