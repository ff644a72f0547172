#pragma once
// Keeps secrets (certificate, proxy and database passwords) in a protected,
// reversible form: AES-256-GCM with a per-installation key kept in a key file
// outside the database, readable by its owner and the installation's OS group
// only (plat::PrivateFiles). The key belongs to the installation: every
// account of that group, on every workstation sharing the base folder, reads
// the same key file. Clear copies made here are wiped after each use. A protected value carries the prefix "enc1:"; a value without
// it is a legacy clear value and is read as it stands.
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
    // The clear value of a stored setting for its one reader. A protected value
    // that does not open (another installation's key, damage) gives an empty
    // value and a warning naming the setting that asks for the password to be
    // typed again (once per stored value in a process): never the protected
    // text, never an exception.
    static QString revealSetting(const QString& stored, const QString& setting);
    // The warning of revealSetting.
    static QString undecryptableMessage(const QString& setting);

    // The key file: the installation setting "Instalacao/ArquivoChave", else
    // "esocial.key" in the base folder.
    static QString keyFilePath();
    // Tests and installations may name another key file.
    static void setKeyFilePath(const QString& path);
    static void resetKeyFilePath();

private:
    static QByteArray key();
};

}  // namespace plat
