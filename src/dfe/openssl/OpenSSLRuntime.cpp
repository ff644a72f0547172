#include "dfe/openssl/OpenSSLRuntime.h"

#include <openssl/provider.h>

#include <mutex>

namespace dfe::openssl {

namespace {
std::once_flag g_once;
bool g_legacy = false;
}  // namespace

void ensureRuntime()
{
    std::call_once(g_once, [] {
        // Loading "legacy" explicitly stops OpenSSL from loading "default"
        // on its own, so both are loaded here. They stay for the process.
        OSSL_PROVIDER_load(nullptr, "default");
        g_legacy = OSSL_PROVIDER_load(nullptr, "legacy") != nullptr;
    });
}

bool legacyProviderLoaded()
{
    ensureRuntime();
    return g_legacy;
}

}  // namespace dfe::openssl
