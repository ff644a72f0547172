#pragma once
// Test kit shared by the tests that sign, load certificates or talk HTTPS:
//   dfetest::pki()       a throw-away PKI made by tools/testcerts/make-test-pki.sh, by the build or once per user
//   dfetest::TestServer  the HTTPS test server tools/testserver/testserver.py, started and stopped per test
//   dfetest::verifyWithXmlSec1  a signed S-1000 checked by the xmlsec1 command-line verifier
// Header only, so any test program can include it as "dfe/TestKit.h".
#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QPair>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <stdexcept>

#include "support/BuiltOnce.h"
#include "support/TempFolder.h"

namespace dfetest {

// Password of every PKCS#12 file of the test PKI.
inline QString pfxPassword() { return QStringLiteral("senha-de-teste"); }

// The PKI a test program uses: the one the build made (ESOCIAL_TEST_PKI_DIR,
// target esocial_test_pki) or, without it, one made by the first test process
// of this user that wants it (its keys take seconds) in a shared folder named
// by a digest of the script, and then used by every such process.
class TestPki {
public:
    TestPki() {
#ifdef ESOCIAL_TEST_PKI_DIR
        if (QFile::exists(QStringLiteral(ESOCIAL_TEST_PKI_DIR "/serials.txt"))) m_folder = QStringLiteral(ESOCIAL_TEST_PKI_DIR);
#endif
        if (m_folder.isEmpty()) {
            const QString script = testsupport::sourceFolder() + QStringLiteral("/tools/testcerts/make-test-pki.sh");
            QFile f(script);
            if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("test PKI: cannot read make-test-pki.sh");
            const QByteArray digest =
                QCryptographicHash::hash(f.readAll() + pfxPassword().toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
            m_folder = testsupport::sharedTestFolder(QStringLiteral("esocial-test-pki")) + QLatin1Char('/') +
                       QString::fromLatin1(digest);
            testsupport::buildOnce(m_folder, [&script](const QString& partial) {
                QProcess p;
                p.start(QStringLiteral("bash"), {script, partial, pfxPassword()});
                if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
                    throw std::runtime_error("test PKI: make-test-pki.sh failed: " +
                                             p.readAllStandardError().toStdString());
            });
        }
        QFile serials(file(QStringLiteral("serials.txt")));
        if (serials.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : serials.readAll().split('\n')) {
                const int eq = line.indexOf('=');
                if (eq > 0) m_serials.insert(QString::fromLatin1(line.left(eq)), QString::fromLatin1(line.mid(eq + 1)));
            }
        }
    }
    QString folder() const { return m_folder; }
    QString file(const QString& name) const { return m_folder + QLatin1Char('/') + name; }
    QByteArray bytes(const QString& name) const {
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Serial number as printed by openssl (upper-case hexadecimal, an even number of digits).
    QString serial(const QString& name) const { return m_serials.value(name); }

private:
    QString m_folder;
    QHash<QString, QString> m_serials;
};

// The PKI of this test program.
inline const TestPki& pki() {
    static TestPki instance;
    return instance;
}

// The environment of an xmlsec1 run: OpenSSL's default trust store (the
// system's authorities, which OpenSSL reads whole at every start: most of a
// run's time) replaced by an empty file and emptyFolder, so that the run
// trusts only what it is given (--trusted-pem).
inline QProcessEnvironment xmlsec1Environment(const QString& emptyFolder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SSL_CERT_FILE"), QStringLiteral("/dev/null"));
    env.insert(QStringLiteral("SSL_CERT_DIR"), emptyFolder);
    return env;
}

// xmlsec1 --verify with the test CA as the only trusted root; with idAttr the
// signed S-1000 element's attribute of that name is declared as its Id.
struct Verification {
    bool ok;
    QString output;
};
inline Verification verifyWithXmlSec1(const QByteArray& xml, const QString& idAttr = QString()) {
    QTemporaryDir dir;
    QTemporaryDir noAuthorities;
    const QString file = dir.filePath(QStringLiteral("signed.xml"));
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(xml);
    f.close();
    QStringList args{QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), pki().file(QStringLiteral("ca.pem"))};
    if (!idAttr.isEmpty()) args << QStringLiteral("--id-attr:%1").arg(idAttr) << QStringLiteral("evtInfoEmpregador");
    args << file;
    QProcess p;
    p.setProcessEnvironment(xmlsec1Environment(noAuthorities.path()));
    p.start(QStringLiteral("xmlsec1"), args);
    p.waitForFinished(30000);
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    return {p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && out.contains(QStringLiteral("OK")), out};
}

// The Python interpreter the test servers run on: ESOCIAL_TEST_PYTHON when set, else the python3 found on
// PATH, resolved once per test program to the interpreter itself. python3 on PATH may be a version manager's
// launcher that runs dozens of shell processes before the interpreter starts; a test that starts a server per
// case would pay that at every start. The servers use the standard library only and run with -S (no site
// packages to scan at start-up).
inline QString python()
{
    static const QString program = [] {
        const QString fromEnvironment = qEnvironmentVariable("ESOCIAL_TEST_PYTHON");
        if (!fromEnvironment.isEmpty())
            return fromEnvironment;
        QProcess p;
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-S"), QStringLiteral("-c"), QStringLiteral("import sys; sys.stdout.write(sys.executable)")});
        if (p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0) {
            const QString path = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
            if (!path.isEmpty() && QFileInfo(path).isExecutable())
                return path;
        }
        return QStringLiteral("python3");
    }();
    return program;
}

// One request as the test server recorded it.
struct RecordedRequest {
    QString method, path, version, body, clientSerial, tls;
    QList<QPair<QString, QString>> headers;
    QString header(const QString& name) const {
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0) return h.second;
        return {};
    }
    bool hasHeader(const QString& name) const {
        for (const auto& h : headers)
            if (h.first.compare(name, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
};

class TestServer {
public:
    struct Options {
        QString clientCert = QStringLiteral("required");  // required | optional | none
        QString tls = QStringLiteral("1.2");              // 1.2 | 1.0
        QString certName = QStringLiteral("server");      // server | other-server
        QJsonObject script;                               // see tools/testserver/testserver.py
        // A companion server of tools/testserver (same options; e.g. fake_esocial.py) with its own extra
        // arguments, and the PKI name of the authority the client certificate must come from.
        QString serverScript = QStringLiteral("testserver.py");
        QStringList extraArguments;
        QString clientCa = QStringLiteral("ca");
    };

    explicit TestServer(const Options& options) {
        const TestPki& k = pki();
        const QString script = m_dir.filePath(QStringLiteral("script.json"));
        QFile f(script);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("test server: cannot write the script");
        f.write(QJsonDocument(options.script).toJson());
        f.close();
        m_record = m_dir.filePath(QStringLiteral("record.jsonl"));
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(python(),
                        QStringList{QStringLiteral("-S"),
                         testsupport::sourceFolder() + QStringLiteral("/tools/testserver/") + options.serverScript,
                         QStringLiteral("--cert"), k.file(options.certName + QStringLiteral(".pem")),
                         QStringLiteral("--key"), k.file(options.certName + QStringLiteral(".key")),
                         QStringLiteral("--ca"), k.file(options.clientCa + QStringLiteral(".pem")),
                         QStringLiteral("--client-cert"), options.clientCert,
                         QStringLiteral("--tls"), options.tls,
                         QStringLiteral("--record"), m_record,
                         QStringLiteral("--script"), script} + options.extraArguments);
        QByteArray out;
        while (!out.contains('\n')) {
            if (!m_process.waitForReadyRead(30000))
                throw std::runtime_error("test server did not start: " + m_process.readAllStandardError().toStdString());
            out += m_process.readAllStandardOutput();
        }
        m_port = out.mid(out.indexOf("PORT ") + 5).trimmed().toInt();
    }
    ~TestServer() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return m_port; }
    QString url(const QString& path = QStringLiteral("/ws")) const {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(m_port).arg(path);
    }

    // Everything recorded so far, in order ("request" and "tls-error" events).
    QList<QJsonObject> events() const {
        QList<QJsonObject> list;
        QFile f(m_record);
        if (!f.open(QIODevice::ReadOnly)) return list;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.trimmed().isEmpty()) list.append(QJsonDocument::fromJson(line).object());
        return list;
    }
    QList<RecordedRequest> requests() const {
        QList<RecordedRequest> list;
        for (const QJsonObject& e : events()) {
            if (e.value(QStringLiteral("event")).toString() != QStringLiteral("request")) continue;
            RecordedRequest r;
            r.method = e.value(QStringLiteral("method")).toString();
            r.path = e.value(QStringLiteral("path")).toString();
            r.version = e.value(QStringLiteral("version")).toString();
            r.body = e.value(QStringLiteral("body")).toString();
            r.clientSerial = e.value(QStringLiteral("clientSerial")).toString();
            r.tls = e.value(QStringLiteral("tls")).toString();
            for (const QJsonValue& h : e.value(QStringLiteral("headers")).toArray())
                r.headers.append({h.toArray().at(0).toString(), h.toArray().at(1).toString()});
            list.append(r);
        }
        return list;
    }
    QByteArray recordText() const {
        QFile f(m_record);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
    QString m_record;
    QProcess m_process;
    int m_port = 0;
};

// A script answer, for building TestServer::Options::script.
inline QJsonObject answer(int status, const QString& body, double delay = 0, bool drop = false) {
    QJsonObject a{{QStringLiteral("status"), status}, {QStringLiteral("body"), body}};
    if (delay > 0) a.insert(QStringLiteral("delay"), delay);
    if (drop) a.insert(QStringLiteral("drop"), true);
    return a;
}
inline QJsonObject scriptOf(const QJsonArray& answers) {
    return QJsonObject{{QStringLiteral("answers"), answers}};
}

// The CONNECT proxy tools/testserver/connect_proxy.py on 127.0.0.1, with a user and password,
// started and stopped per test; connects() lists the CONNECT requests it got.
class TestProxy {
public:
    struct Connect {
        QString target, user;
        bool authorized = false;
    };
    TestProxy(const QString& user, const QString& password) {
        m_record = m_dir.filePath(QStringLiteral("proxy.jsonl"));
        m_process.start(python(),
                        {QStringLiteral("-S"), testsupport::sourceFolder() + QStringLiteral("/tools/testserver/connect_proxy.py"),
                         QStringLiteral("--user"), user, QStringLiteral("--password"), password,
                         QStringLiteral("--record"), m_record});
        QByteArray out;
        while (!out.contains('\n')) {
            if (!m_process.waitForReadyRead(30000))
                throw std::runtime_error("test proxy did not start: " + m_process.readAllStandardError().toStdString());
            out += m_process.readAllStandardOutput();
        }
        m_port = out.mid(out.indexOf("PORT ") + 5).trimmed().toInt();
    }
    ~TestProxy() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    TestProxy(const TestProxy&) = delete;
    TestProxy& operator=(const TestProxy&) = delete;

    int port() const { return m_port; }
    QList<Connect> connects() const {
        QList<Connect> list;
        QFile f(m_record);
        if (!f.open(QIODevice::ReadOnly)) return list;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.trimmed().isEmpty()) continue;
            const QJsonObject o = QJsonDocument::fromJson(line).object();
            list.append({o.value(QStringLiteral("target")).toString(), o.value(QStringLiteral("user")).toString(),
                         o.value(QStringLiteral("authorized")).toBool()});
        }
        return list;
    }

private:
    QTemporaryDir m_dir;
    QString m_record;
    QProcess m_process;
    int m_port = 0;
};

}  // namespace dfetest
