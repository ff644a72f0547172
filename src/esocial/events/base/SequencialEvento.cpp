#include "esocial/events/base/SequencialEvento.h"

#include "esocial/events/base/EQzeSocialException.h"

#include <QRandomGenerator>

namespace esocial {

namespace {

// Characters of the date and time inside an Id prefix ("ID" + type digit + 14 digits).
constexpr int kInicioDataHora = 17;
constexpr int kPrefixosAntesDeLimpar = 256;

std::unique_ptr<TFonteSequencial>& fonteAtual()
{
    static std::unique_ptr<TFonteSequencial> fonte = std::make_unique<TFonteSequencialAleatoria>();
    return fonte;
}

}  // namespace

QSet<int>& TFonteSequencialAleatoria::usados(const QString& prefixo)
{
    if (!m_usados.contains(prefixo) && m_usados.size() >= kPrefixosAntesDeLimpar) {
        const QString momento = prefixo.mid(kInicioDataHora);
        for (auto it = m_usados.begin(); it != m_usados.end();) {
            if (it.key().mid(kInicioDataHora) != momento)
                it = m_usados.erase(it);
            else
                ++it;
        }
    }
    return m_usados[prefixo];
}

int TFonteSequencialAleatoria::Sortear(const QString& prefixo)
{
    std::lock_guard trava(m_trava);
    QSet<int>& dados = usados(prefixo);
    if (dados.size() >= Limite)
        throw EQzeSocialException(QStringLiteral("Não há mais números sequenciais livres para o Id ") + prefixo);
    int n = static_cast<int>(QRandomGenerator::global()->bounded(Limite));
    // Past the first draws a free number is found by walking on from the draw.
    while (dados.contains(n))
        n = (n + 1) % Limite;
    dados.insert(n);
    return n;
}

void TFonteSequencialAleatoria::Reservar(const QString& prefixo, int sequencial)
{
    std::lock_guard trava(m_trava);
    if (sequencial >= 0 && sequencial < Limite)  // no draw can give the others
        usados(prefixo).insert(sequencial);
}

TFonteSequencial& fonteSequencial() { return *fonteAtual(); }

void definirFonteSequencial(std::unique_ptr<TFonteSequencial> fonte)
{
    fonteAtual() = fonte ? std::move(fonte) : std::make_unique<TFonteSequencialAleatoria>();
}

}  // namespace esocial
