#pragma once
// A password held in memory only in scrambled form: the value is mixed with a
// key made afresh at every change, so a memory dump or a debugger print of the
// object never shows it as it is. The plain value exists only while a caller
// holds the result of Valor().
#include <QByteArray>
#include <QString>

namespace dfe {

class SenhaProtegida {
public:
    SenhaProtegida() = default;
    SenhaProtegida(const SenhaProtegida&) = delete;
    SenhaProtegida& operator=(const SenhaProtegida&) = delete;
    ~SenhaProtegida() { Limpar(); }

    // Stores the value; answers false (and keeps the key) when it equals the current one.
    bool Definir(const QString& valor);
    QString Valor() const;
    bool Vazia() const { return m_misturada.isEmpty(); }
    // Compares without revealing the stored value.
    bool Igual(const QString& valor) const;
    void Limpar();

private:
    static QByteArray misturar(const QByteArray& dados, const QByteArray& chave);

    QByteArray m_misturada;
    QByteArray m_chave;
};

}  // namespace dfe
