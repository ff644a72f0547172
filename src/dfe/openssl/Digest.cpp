#include "dfe/openssl/Digest.h"

#include "dfe/openssl/OpenSSLRuntime.h"
#include "dfe/ssl/DFeException.h"

#include <QBuffer>
#include <QIODevice>

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace dfe::openssl {

namespace {

struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

const EVP_MD* digestByName(const QString& name)
{
    ensureRuntime();
    const EVP_MD* md = EVP_get_digestbyname(name.toLatin1().constData());
    if (!md) {
        ERR_clear_error();
        throw EQzDFeException(QStringLiteral("Erro ao carregar Digest: ") + name);
    }
    return md;
}

[[noreturn]] void failure(const QString& what)
{
    ERR_clear_error();
    throw EQzDFeException(what);
}

}  // namespace

QByteArray digestOrSign(const QString& digestName, QIODevice& stream, EVP_PKEY* signingKey)
{
    const EVP_MD* md = digestByName(digestName);
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx) failure(QStringLiteral("Erro ao carregar Digest: ") + digestName);
    const bool ok = signingKey ? EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, signingKey) == 1
                               : EVP_DigestInit_ex(ctx.get(), md, nullptr) == 1;
    if (!ok) failure(QStringLiteral("Erro ao carregar Digest: ") + digestName);

    stream.seek(0);
    QByteArray block(32768, '\0');
    while (stream.pos() < stream.size()) {
        const qint64 n = stream.read(block.data(), block.size());
        if (n <= 0) break;
        const int r = signingKey ? EVP_DigestSignUpdate(ctx.get(), block.constData(), static_cast<size_t>(n))
                                 : EVP_DigestUpdate(ctx.get(), block.constData(), static_cast<size_t>(n));
        if (r != 1) failure(QStringLiteral("Erro ao calcular o Digest: ") + digestName);
    }

    if (signingKey) {
        size_t len = 0;
        if (EVP_DigestSignFinal(ctx.get(), nullptr, &len) != 1)
            failure(QStringLiteral("Erro ao assinar o Digest: ") + digestName);
        QByteArray out(static_cast<int>(len), '\0');
        if (EVP_DigestSignFinal(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len) != 1)
            failure(QStringLiteral("Erro ao assinar o Digest: ") + digestName);
        out.resize(static_cast<int>(len));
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
    QByteArray copy = data;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return digestOrSign(digestName, buffer, signingKey);
}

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
