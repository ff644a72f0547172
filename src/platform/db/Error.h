#pragma once
// Errors of the database layer. what() is the message in UTF-8.
#include <QList>
#include <QString>
#include <stdexcept>

namespace db {

class Error : public std::runtime_error {
public:
    // A layer error (no Firebird status): sqlCode and gdsCode are 0.
    explicit Error(const QString& message);
    Error(const QString& message, int sqlCode, long gdsCode);

    // The whole message: the Firebird status text for engine errors.
    QString message() const { return m_message; }
    // SQLCODE of the status (e.g. -803 for a duplicate key), 0 for layer errors.
    int sqlCode() const { return m_sqlCode; }
    // The first GDS code of the status (isc_* numbers, e.g. 335544665), 0 for layer errors.
    long gdsCode() const { return m_gdsCode; }
    // Whether the status holds the GDS code anywhere (a cause given after the first code).
    bool hasGdsCode(long code) const { return code == m_gdsCode || m_causes.contains(code); }
    // The status's further GDS codes, after the first.
    void setCauses(QList<long> causes) { m_causes = std::move(causes); }

private:
    QString m_message;
    int m_sqlCode = 0;
    long m_gdsCode = 0;
    QList<long> m_causes;
};

// A statement of a script that failed: where it is and what it says.
class ScriptError : public Error {
public:
    ScriptError(const QString& reason, const QString& source, int line, const QString& statement, int sqlCode = 0,
                long gdsCode = 0);
    QString reason() const { return m_reason; }        // the engine's or the runner's message alone
    QString source() const { return m_source; }        // the script's name (file name), may be empty
    int line() const { return m_line; }                // 1-based line of the statement's first character
    QString statement() const { return m_statement; }  // the statement's text as written

private:
    QString m_reason;
    QString m_source;
    int m_line;
    QString m_statement;
};

}  // namespace db
