/*
 * Overwrites secrets before their memory is released and keeps the process out of core dumps.
 */
#include "SecretMemory.h"

#include <openssl/crypto.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace plat {

void wipe(QByteArray& bytes)
{
    // Only for a sole owner: data() on a shared value would first make a copy, and the overwrite
    // would hit that copy.
    if (!bytes.isEmpty() && bytes.isDetached())
        OPENSSL_cleanse(bytes.data(), size_t(bytes.size()));
    bytes.clear();
}

void wipe(QString& text)
{
    if (!text.isEmpty() && text.isDetached())
        OPENSSL_cleanse(text.data(), size_t(text.size()) * sizeof(QChar));
    text.clear();
}

SecretBytes secretUtf8(QString text)
{
    SecretBytes bytes(text.toUtf8());
    wipe(text);
    return bytes;
}

bool disableCoreDumps()
{
    const struct rlimit none {0, 0};
    const bool limit = ::setrlimit(RLIMIT_CORE, &none) == 0;
    const bool dumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
    return limit && dumpable;
}

}  // namespace plat
