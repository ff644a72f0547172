#pragma once
// Digests and RSA signatures over a stream, by OpenSSL digest name ("sha1",
// "sha256", ...). The stream is read from its start in blocks of 32 KiB.
#include <QByteArray>
#include <QString>

class QIODevice;
typedef struct evp_pkey_st EVP_PKEY;

namespace dfe::openssl {

// The binary digest, or with a key the RSA PKCS#1 v1.5 signature of that
// digest. Raises EQzDFeException "Erro ao carregar Digest: " + name for a
// digest OpenSSL does not know (or does not offer any more).
QByteArray digestOrSign(const QString& digestName, QIODevice& stream, EVP_PKEY* signingKey);

// The same over bytes.
QByteArray digestOrSign(const QString& digestName, const QByteArray& data, EVP_PKEY* signingKey);

// Checks an RSA PKCS#1 v1.5 signature of the bytes with a public key.
bool verifySignature(const QString& digestName, const QByteArray& data, const QByteArray& signature,
                     EVP_PKEY* publicKey);

}  // namespace dfe::openssl
