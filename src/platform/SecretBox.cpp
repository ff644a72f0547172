/*
 * Turns a clear setting into prefixed base64 text encrypted with AES-256-GCM, and back again. Both
 * directions fetch the key from its file on every call, so a changed key path takes effect at
 * once; the first call that finds no file creates one. Failures travel as SecretBoxError up to
 * revealSetting, which turns them into an empty value and a warning.
 */
#include "SecretBox.h"

#include "Messages.h"
#include "Paths.h"
#include "PrivateFiles.h"
#include "SecretMemory.h"
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <memory>
#include <optional>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace plat {

namespace {
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

std::optional<QString>& keyPathOverride()
{
    static std::optional<QString> path;
    return path;
}

// Frees the context on every way out, including the throws in the middle of protect and reveal.
struct CipherCtx {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    ~CipherCtx() { EVP_CIPHER_CTX_free(ctx); }
};
}

QString SecretBox::keyFilePath()
{
    if (keyPathOverride())
        return *keyPathOverride();
    const QString configured = Settings::read(QString::fromLatin1(installation::ArquivoChave)).trimmed();
    if (!configured.isEmpty())
        return configured;
    return Paths::under(QStringLiteral("esocial.key"));
}

void SecretBox::setKeyFilePath(const QString& path) { keyPathOverride() = path; }
void SecretBox::resetKeyFilePath() { keyPathOverride().reset(); }

QByteArray SecretBox::key()
{
    const QString path = keyFilePath();
    const QByteArray native = QFile::encodeName(path);
    // Opened by descriptor so that errno tells a missing file from an unreadable one; only a
    // missing file leads to a new key.
    const int in = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (in >= 0) {
        QFile file;
        QByteArray text;
        // Once the open succeeds, the QFile owns the descriptor and closes it; when it fails, the
        // descriptor must be closed by hand.
        if (file.open(in, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
            text = file.readAll();
        else
            ::close(in);
        QByteArray k = QByteArray::fromBase64(text.trimmed());
        wipe(text);
        // The 32 key bytes are stored as 44 base64 characters, and trimming allows a line end
        // after them. Any other decoded length is refused rather than padded or replaced.
        if (k.size() != KeySize) {
            wipe(k);
            throw SecretBoxError("Arquivo de chave inválido: " + path.toStdString());
        }
        return k;
    }
    // A key that is there but out of this account's reach (not of the
    // installation's group) is never replaced by a new one.
    if (errno != ENOENT)
        throw SecretBoxError("Não foi possível ler o arquivo de chave " + path.toStdString() + " (" +
                             std::strerror(errno) + ")");
    PrivateFiles::makeFolder(QFileInfo(path).absolutePath());
    QByteArray k(KeySize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(k.data()), KeySize) != 1)
        throw SecretBoxError("Não foi possível gerar a chave de proteção");
    // Created readable by its owner only, then given to the installation's
    // group (readable by it, never by others), before anything is written into it.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        // Saved before wipe can disturb it, because the EEXIST test below depends on it.
        const int error = errno;
        wipe(k);
        // Another process may have created it in the meantime.
        if (error == EEXIST)
            return key();
        throw SecretBoxError("Não foi possível criar o arquivo de chave " + path.toStdString());
    }
    PrivateFiles::protect(fd);
    QByteArray text = k.toBase64();
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    wipe(text);
    // A partly written file must not stay: later calls would find it, reject its length and never
    // create a new key.
    if (::close(fd) != 0 || !written) {
        wipe(k);
        QFile::remove(path);
        throw SecretBoxError("Não foi possível gravar o arquivo de chave " + path.toStdString());
    }
    return k;
}

bool SecretBox::isProtected(const QString& stored)
{
    return stored.startsWith(QLatin1String(Prefix));
}

QString SecretBox::protect(const QString& clear)
{
    if (clear.isEmpty())
        return QString();
    SecretBytes k(key());
    SecretBytes plain = secretUtf8(clear);
    QByteArray nonce(NonceSize, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), NonceSize);
    // GCM output is as long as its input, so the only extra room needed is for the tag.
    QByteArray out(plain.size() + TagSize, '\0');
    CipherCtx c;
    int len = 0, total = 0;
    auto u = [](QByteArray& b) { return reinterpret_cast<unsigned char*>(b.data()); };
    auto cu = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    if (!c.ctx || EVP_EncryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, cu(k), cu(nonce)) != 1
        || EVP_EncryptUpdate(c.ctx, u(out), &len, cu(plain), plain.size()) != 1)
        throw SecretBoxError("Falha ao proteger o valor");
    total = len;
    if (EVP_EncryptFinal_ex(c.ctx, u(out) + total, &len) != 1)
        throw SecretBoxError("Falha ao proteger o valor");
    total += len;
    // The tag exists only after the final step; it goes right behind the ciphertext.
    if (EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_GET_TAG, TagSize, u(out) + total) != 1)
        throw SecretBoxError("Falha ao proteger o valor");
    out.truncate(total + TagSize);
    // Layout is nonce, ciphertext, tag. An 8-byte password gives 12 + 8 + 16 = 36 bytes, 48 base64
    // characters, 53 with the prefix. reveal cuts the value by these same sizes, so changing them
    // makes stored values unreadable.
    return QLatin1String(Prefix) + QString::fromLatin1((nonce + out).toBase64());
}

QString SecretBox::reveal(const QString& stored)
{
    if (!isProtected(stored))
        return stored;
    const QByteArray blob = QByteArray::fromBase64(stored.mid(int(qstrlen(Prefix))).toLatin1());
    // At least 28 bytes are needed for nonce and tag; this also keeps the ciphertext length
    // computed below from going negative.
    if (blob.size() < NonceSize + TagSize)
        throw SecretBoxError("Valor protegido danificado");
    SecretBytes k(key());
    const QByteArray nonce = blob.left(NonceSize);
    const QByteArray tag = blob.right(TagSize);
    const QByteArray cipher = blob.mid(NonceSize, blob.size() - NonceSize - TagSize);
    SecretBytes plain(QByteArray(cipher.size() + 16, '\0'));
    char* const plainData = plain.data();
    CipherCtx c;
    int len = 0, total = 0;
    auto cu = [](const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); };
    // The bytes produced here are not yet authenticated; nothing may use them before the final
    // step has accepted the tag.
    if (!c.ctx || EVP_DecryptInit_ex(c.ctx, EVP_aes_256_gcm(), nullptr, cu(k), cu(nonce)) != 1
        || EVP_DecryptUpdate(c.ctx, reinterpret_cast<unsigned char*>(plainData), &len, cu(cipher), cipher.size()) != 1)
        throw SecretBoxError("Valor protegido danificado");
    total = len;
    QByteArray tagCopy = tag;
    EVP_CIPHER_CTX_ctrl(c.ctx, EVP_CTRL_GCM_SET_TAG, TagSize, tagCopy.data());
    // Compares the tag set just above, so another key or a single altered byte fails here and not
    // as garbled text.
    if (EVP_DecryptFinal_ex(c.ctx, reinterpret_cast<unsigned char*>(plainData) + total, &len) != 1)
        throw SecretBoxError("Valor protegido não confere com a chave desta instalação");
    total += len;
    return QString::fromUtf8(plainData, total);
}

QString SecretBox::undecryptableMessage(const QString& setting)
{
    return QStringLiteral("A senha guardada em \"%1\" não pode ser lida com a chave desta instalação (%2). "
                          "Digite a senha novamente.")
        .arg(setting, keyFilePath());
}

QString SecretBox::revealSetting(const QString& stored, const QString& setting)
{
    // Errors of key() arrive here too, so an unreadable key file also ends in an empty value and
    // the warning.
    try {
        return reveal(stored);
    } catch (const SecretBoxError&) {
        // Once per stored value and process: a value read again and again
        // (parameters are) does not repeat the question.
        static QMutex mutex;
        // Holds the protected text, not the clear one. Two settings with the same stored text
        // share one warning.
        static QSet<QString> warned;
        bool first = false;
        {
            // The lock covers only the lookup and is released before the message is shown, so an
            // open box does not block other threads.
            QMutexLocker lock(&mutex);
            first = !warned.contains(stored);
            warned.insert(stored);
        }
        if (first)
            messages().warning(undecryptableMessage(setting));
        return QString();
    }
}

}  // namespace plat
