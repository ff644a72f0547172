/*
 * Stores a text as its UTF-8 bytes XORed with a random key of the same length. Both arrays are
 * filled together or empty together, and temporary plain byte arrays are overwritten before
 * release.
 */
#include "dfe/ssl/SenhaProtegida.h"

#include <QRandomGenerator>

namespace dfe {

namespace {
void zerar(QByteArray& b)
{
    if (!b.isEmpty())
        b.fill('\0');
    b.clear();
}
}  // namespace

// XOR undoes itself, so this both scrambles and restores: 0x41 with key 0x0F gives 0x4E, and 0x4E
// gives 0x41 again. The key must not be empty when dados has bytes, because of the modulo.
QByteArray SenhaProtegida::misturar(const QByteArray& dados, const QByteArray& chave)
{
    QByteArray r(dados.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < dados.size(); ++i)
        r[i] = static_cast<char>(dados[i] ^ chave[i % chave.size()]);
    return r;
}

bool SenhaProtegida::Igual(const QString& valor) const
{
    QByteArray claro = valor.toUtf8();
    bool igual;
    if (claro.isEmpty() || m_misturada.isEmpty())
        igual = claro.isEmpty() && m_misturada.isEmpty();
    else
        igual = claro.size() == m_misturada.size() && misturar(claro, m_chave) == m_misturada;
    zerar(claro);
    return igual;
}

bool SenhaProtegida::Definir(const QString& valor)
{
    if (Igual(valor))
        return false;
    // Wipes the old pair first; an empty valor then simply leaves both arrays empty.
    Limpar();
    QByteArray claro = valor.toUtf8();
    if (!claro.isEmpty()) {
        m_chave.resize(claro.size());
        for (qsizetype i = 0; i < m_chave.size(); ++i)
            m_chave[i] = static_cast<char>(QRandomGenerator::system()->generate() & 0xFF);
        m_misturada = misturar(claro, m_chave);
    }
    zerar(claro);
    return true;
}

QString SenhaProtegida::Valor() const
{
    if (m_misturada.isEmpty())
        return QString();
    QByteArray claro = misturar(m_misturada, m_chave);
    const QString v = QString::fromUtf8(claro);
    zerar(claro);
    return v;
}

void SenhaProtegida::Limpar()
{
    zerar(m_misturada);
    zerar(m_chave);
}

}  // namespace dfe
