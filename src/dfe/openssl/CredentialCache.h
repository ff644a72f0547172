#pragma once
// Certificates with their private keys read from PKCS#12 once per process.
// An entry is found by a digest of the PKCS#12 bytes and of the password
// (salted per process; neither is kept), so changed bytes or another password
// never find a key read before: they are read again and their own failure
// shows. A failure empties the cache, and so does Esvaziar, which the signing
// facade calls when a certificate setting of a loaded certificate changes.
// Entries are shared: a facade keeps the credential it got even after the
// cache drops it. Safe to use from several threads.
#include "dfe/openssl/Credential.h"

#include <QByteArray>

#include <memory>

namespace dfe::openssl {

class CredentialCache {
public:
    // The credential of the bytes opened with the password, read now or
    // earlier in this process. On failure a null pointer, error tells why.
    static std::shared_ptr<const Credential> Obter(const QByteArray& pkcs12, const QByteArray& password,
                                                   Credential::Pkcs12Error& error);
    static void Esvaziar();
    // Entries kept now (for tests and diagnostics).
    static int Quantidade();
};

}  // namespace dfe::openssl
