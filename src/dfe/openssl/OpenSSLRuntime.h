#pragma once
// Process-wide start-up of OpenSSL for the certificate, signing and transport
// code: the "default" provider and the "legacy" one (PKCS#12 files exported
// by other systems are often protected with RC2-40 or 3DES, which OpenSSL 3
// only reads through the legacy provider). Safe to call from any thread and
// any number of times; the first call does the work.
namespace dfe::openssl {

void ensureRuntime();

// True when the legacy provider could be loaded (it is a separate module).
bool legacyProviderLoaded();

}  // namespace dfe::openssl
