/*
 * Computes digests, signatures and signature checks over OpenSSL's EVP interface. The algorithm is
 * found by name in a shared, locked table, while each call has its own context, so calls do not
 * share digest state. digestOrSign runs the same steps for a plain digest and for a signature and
 * switches on whether a key is given. Failures there throw EQzDFeException, whereas a failed check
 * in verifySignature returns false.
 */
#include "dfe/openssl/Digest.h"

#include "dfe/openssl/OpenSSLRuntime.h"
#include "dfe/ssl/DFeException.h"

#include <QBuffer>
#include <QHash>
#include <QIODevice>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>
#include <mutex>

namespace dfe::openssl {

namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// Digests fetched once per name and kept for the process: a fetch looks the
// name up in OpenSSL's provider tables under a lock, which costs more than
// digesting an event.
const EVP_MD* digestByName(const QString& name)
{
    ensureRuntime();
    static std::mutex trava;
    // The name is the key exactly as written, so two spellings of one algorithm take two entries.
    // Entries are never removed, which keeps the returned pointers valid after the lock is
    // released.
    static QHash<QString, const EVP_MD*> buscados;
    std::lock_guard guarda(trava);
    if (const auto it = buscados.constFind(name); it != buscados.cend()) return it.value();
    const QByteArray nome = name.toLatin1();
    const EVP_MD* md = EVP_MD_fetch(nullptr, nome.constData(), nullptr);
    if (!md) md = EVP_get_digestbyname(nome.constData());  // names only the legacy table knows
    if (!md) {
        ERR_clear_error();
        throw EQzDFeException(QStringLiteral("Erro ao carregar Digest: ") + name);
    }
    // A failed fetch leaves errors queued even when the legacy lookup then succeeds.
    ERR_clear_error();
    buscados.insert(name, md);
    return md;
}

// Empties OpenSSL's error queue before throwing, so a later call does not find this failure's
// errors.
[[noreturn]] void failure(const QString& what)
{
    ERR_clear_error();
    throw EQzDFeException(what);
}

}  // namespace

// Digests the whole stream whatever its current position and returns raw bytes, not hex. With a
// signing key the result is the signature over that digest; a null key gives the digest itself.
QByteArray digestOrSign(const QString& digestName, QIODevice& stream, EVP_PKEY* signingKey)
{
    const EVP_MD* md = digestByName(digestName);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx) failure(QStringLiteral("Erro ao carregar Digest: ") + digestName);
    const bool ok = signingKey ? EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, signingKey) == 1
                               : EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
    if (!ok) failure(QStringLiteral("Erro ao carregar Digest: ") + digestName);
    // Tells OpenSSL that the context will not be updated after the final call, so it can finish in
    // place. This holds because each context serves one result.
    EVP_MD_CTX_set_flags(ctx.get(), EVP_MD_CTX_FLAG_FINALISE);

    const auto update = [&](const char* data, size_t n) {
        const int r = signingKey ? EVP_DigestSignUpdate(ctx.get(), data, n) : EVP_DigestUpdate(ctx.get(), data, n);
        if (r != 1) failure(QStringLiteral("Erro ao calcular o Digest: ") + digestName);
    };
    if (auto* buffer = qobject_cast<QBuffer*>(&stream)) {
        // Bytes already in memory are digested where they are.
        const QByteArray& bytes = buffer->data();
        update(bytes.constData(), static_cast<size_t>(bytes.size()));
    } else {
        stream.seek(0);
        QByteArray block(32768, '\0');
        // Reads in blocks, so a large file is not held in memory: 70000 bytes are processed as
        // 32768, 32768 and 4464.
        while (stream.pos() < stream.size()) {
            const qint64 n = stream.read(block.data(), block.size());
            if (n <= 0) break;
            update(block.constData(), static_cast<size_t>(n));
        }
    }
    if (signingKey) {
        // One final call into a buffer of the key's size: asking for the size
        // first would make OpenSSL copy the signing context to keep it usable.
        size_t len = static_cast<size_t>(EVP_PKEY_get_size(signingKey));
        QByteArray out(static_cast<qsizetype>(len), '\0');
        if (len == 0 ||
            EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len) != 1)
            failure(QStringLiteral("Erro ao assinar o Digest: ") + digestName);
        // The key's size is only an upper limit. An RSA 2048 signature fills its 256 bytes, but an
        // ECDSA P-256 one often needs fewer than the 72 reserved, and the unused tail must not be
        // returned.
        out.resize(static_cast<qsizetype>(len));
        return out;
    }
    unsigned char value[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_DigestFinal_ex(ctx.get(), value, &len) != 1)
        failure(QStringLiteral("Erro ao calcular o Digest: ") + digestName);
    return QByteArray(reinterpret_cast<const char*>(value), static_cast<int>(len));
}

QByteArray digestOrSign(const QString& digestName, const QByteArray& data, EVP_PKEY* signingKey)
{
    // QBuffer needs a non-const array. The copy shares its bytes with data, and since the buffer
    // is only read they are not duplicated.
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return digestOrSign(digestName, buffer, signingKey);
}

// A wrong signature, a null key and an OpenSSL error all give false; only an unknown digest name
// throws. The comparison with 1 matters because OpenSSL can report errors as negative values,
// which would count as true.
bool verifySignature(const QString& digestName, const QByteArray& data, const QByteArray& signature,
                     EVP_PKEY* publicKey)
{
    const EVP_MD* md = digestByName(digestName);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    const bool ok = ctx && publicKey && EVP_DigestVerifyInit(ctx.get(), nullptr, md, nullptr, publicKey) == 1 &&
                    EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                                     static_cast<size_t>(signature.size()),
                                     reinterpret_cast<const unsigned char*>(data.constData()),
                                     static_cast<size_t>(data.size())) == 1;
    ERR_clear_error();
    return ok;
}

}  // namespace dfe::openssl
