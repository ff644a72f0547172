#pragma once
// Keeps secrets (certificate, proxy and database passwords) in a protected,
// reversible form: AES-256-GCM with a per-installation key kept in a key file
// readable by its owner only, outside the database. A protected value carries
// the prefix "enc1:"; a value without it is a legacy clear value and is read
// as it stands.
#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace plat {

class SecretBoxError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SecretBox {
public:
    static constexpr const char* Prefix = "enc1:";

    // Protected form of a clear value; an empty value stays empty.
    static QString protect(const QString& clear);
    // Clear value of a protected one; a value without prefix is returned as it is.
    // Throws SecretBoxError when a protected value cannot be opened (wrong key, damage).
    static QString reveal(const QString& stored);
    static bool isProtected(const QString& stored);

    // The key file: ESOCIAL_KEY_FILE, else the user's configuration folder.
    static QString keyFilePath();
    // Tests and installations may name another key file.
    static void setKeyFilePath(const QString& path);
    static void resetKeyFilePath();

private:
    static QByteArray key();
};

}  // namespace plat
