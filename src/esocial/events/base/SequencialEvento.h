#pragma once
// The source of the sequence part (the last five digits) of event Ids.
//
// An Id is "ID", the type digit, 14 inscription digits, the date and time to
// the second and the sequence. Two events of one inscription made in the same
// second therefore differ only by their sequence, and a lot refuses two equal
// Ids: the sequences given for one Id prefix (the first 31 characters) must
// never repeat within the process. The default source draws them at random
// among those not yet given; tests may put a source of their own in its place.
#include <QHash>
#include <QSet>
#include <QString>
#include <memory>
#include <mutex>

namespace esocial {

class TFonteSequencial {
public:
    virtual ~TFonteSequencial() = default;
    // A sequence from 0 to 99998 not given before for this prefix.
    virtual int Sortear(const QString& prefixo) = 0;
    // A sequence the caller chose: later draws for the prefix avoid it.
    virtual void Reservar(const QString& prefixo, int sequencial) = 0;
};

// Pseudo-random draws that never repeat a sequence for one prefix. Prefixes of
// earlier seconds are forgotten once many are held (their Ids cannot meet new ones).
class TFonteSequencialAleatoria : public TFonteSequencial {
public:
    int Sortear(const QString& prefixo) override;
    void Reservar(const QString& prefixo, int sequencial) override;

    static constexpr int Limite = 99999;  // draws are below this

private:
    QSet<int>& usados(const QString& prefixo);

    std::mutex m_trava;
    QHash<QString, QSet<int>> m_usados;
};

// The source used by every event of the process.
TFonteSequencial& fonteSequencial();
// Puts a source in place of the current one; nullptr brings back the random source.
void definirFonteSequencial(std::unique_ptr<TFonteSequencial> fonte);

}  // namespace esocial
