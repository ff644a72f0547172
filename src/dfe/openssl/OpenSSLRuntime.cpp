#include "dfe/openssl/OpenSSLRuntime.h"

#include <openssl/provider.h>

#include <mutex>

namespace dfe::openssl {

namespace {
std::once_flag g_once;
// Held for the process: the providers are never unloaded, and a pointer kept
// here is what tells a leak checker they are not lost.
OSSL_PROVIDER* g_default = nullptr;
OSSL_PROVIDER* g_legacy = nullptr;
}  // namespace

void ensureRuntime()
{
    std::call_once(g_once, [] {
        // Loading "legacy" explicitly stops OpenSSL from loading "default"
        // on its own, so both are loaded here. They stay for the process.
        g_default = OSSL_PROVIDER_load(nullptr, "default");
        g_legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    });
}

bool legacyProviderLoaded()
{
    ensureRuntime();
    return g_legacy != nullptr;
}

}  // namespace dfe::openssl
