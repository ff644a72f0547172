/*
 * Keeps opened PKCS#12 credentials in one process-wide table, so the costly decryption is not
 * repeated for the same bytes and password. Obter looks the digest key up under the lock, opens
 * the file without the lock on a miss, and locks again to store the result.
 */
#include "dfe/openssl/CredentialCache.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRandomGenerator>

#include <mutex>

namespace dfe::openssl {

namespace {

// A handful of certificates serve one installation; a long run that opens
// many different files must not keep them all.
constexpr int kMaximoEntradas = 16;

// trava guards both other members. sal is filled on the first lookup and must not change
// afterwards, or the existing entries could no longer be found.
struct Estado {
    std::mutex trava;
    QByteArray sal;
    QHash<QByteArray, std::shared_ptr<const Credential>> entradas;
};

Estado& estado()
{
    static Estado e;
    return e;
}

QByteArray chaveDe(const QByteArray& sal, const QByteArray& pkcs12, const QByteArray& password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(sal);
    // The length marks where the file ends. Without it "ab" with password "c" and "a" with
    // password "bc" would hash the same text; with it they begin "2:" and "1:".
    const QByteArray tamanho = QByteArray::number(pkcs12.size()) + ':';
    h.addData(tamanho);
    h.addData(pkcs12);
    h.addData(password);
    return h.result();
}

}  // namespace

std::shared_ptr<const Credential> CredentialCache::Obter(const QByteArray& pkcs12, const QByteArray& password,
                                                         Credential::Pkcs12Error& error)
{
    Estado& e = estado();
    QByteArray chave;
    {
        std::lock_guard trava(e.trava);
        if (e.sal.isEmpty()) {
            e.sal.resize(32);
            // Eight 32-bit values fill the 32 bytes exactly.
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(e.sal.data()), 8);
        }
        chave = chaveDe(e.sal, pkcs12, password);
        if (const auto it = e.entradas.constFind(chave); it != e.entradas.cend()) {
            error = Credential::Pkcs12Error::None;
            return it.value();
        }
    }

    // Runs unlocked so that other threads are not held up by the decryption. Two threads may open
    // the same file at once; each gets a valid credential and the later insert replaces the
    // earlier.
    auto lida = std::make_shared<const Credential>(Credential::fromPkcs12(pkcs12, password, error));
    std::lock_guard trava(e.trava);
    if (error != Credential::Pkcs12Error::None || lida->isNull()) {
        e.entradas.clear();
        return nullptr;
    }
    // No order of use is kept, so a full table is emptied: storing a new credential when 16 are
    // held leaves one entry.
    if (e.entradas.size() >= kMaximoEntradas) e.entradas.clear();
    e.entradas.insert(chave, lida);
    return lida;
}

void CredentialCache::Esvaziar()
{
    Estado& e = estado();
    std::lock_guard trava(e.trava);
    e.entradas.clear();
}

int CredentialCache::Quantidade()
{
    Estado& e = estado();
    std::lock_guard trava(e.trava);
    return static_cast<int>(e.entradas.size());
}

}  // namespace dfe::openssl
