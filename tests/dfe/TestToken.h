#pragma once
// A SoftHSM2 test token made once per test program by tools/testcerts/make-test-token.sh in a
// temporary folder, holding the test PKI's "token" certificate and its key (id 01). Making it
// points SOFTHSM2_CONF at the token's configuration, so the SoftHSM2 module, loaded directly or
// through the p11-kit proxy, sees that token. Header only: include it as "dfe/TestToken.h".
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QFile>
#include <stdexcept>

#include "dfe/TestKit.h"

namespace dfetest {

class TestToken {
public:
    TestToken() {
        if (!m_dir.isValid()) throw std::runtime_error("test token: no temporary folder");
        QProcess p;
        p.start(QStringLiteral("bash"), {testsupport::sourceFolder() + QStringLiteral("/tools/testcerts/make-test-token.sh"),
                                         m_dir.path(), pki().folder(), pin(), QStringLiteral("12345678")});
        if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            throw std::runtime_error("test token: make-test-token.sh failed: " + p.readAllStandardError().toStdString());
        qputenv("SOFTHSM2_CONF", QFile::encodeName(m_dir.filePath(QStringLiteral("softhsm2.conf"))));
        QFile f(m_dir.filePath(QStringLiteral("module.txt")));
        if (f.open(QIODevice::ReadOnly)) m_module = QString::fromLocal8Bit(f.readAll().trimmed());
    }
    // The user PIN of the token.
    static QString pin() { return QStringLiteral("123456"); }
    // The SoftHSM2 module itself (the store's default is the p11-kit proxy).
    QString module() const { return m_module; }
    QString folder() const { return m_dir.path(); }
    // Canonical serial of the token certificate.
    static QString serial() { return QStringLiteral("8A3A3A01"); }

private:
    QTemporaryDir m_dir;
    QString m_module;
};

// The token of this test program, made on first use and removed when the program ends.
inline const TestToken& token() {
    static TestToken instance;
    return instance;
}

}  // namespace dfetest
