/*
 * Builds the exceptions of the database layer, keeping the message both as UTF-8 for what() and as
 * a QString, and composes a script error's message from place, reason and statement.
 */
#include "Error.h"

namespace db {

Error::Error(const QString& message) : Error(message, 0, 0) {}

Error::Error(const QString& message, int sqlCode, long gdsCode)
    : std::runtime_error(message.toStdString()), m_message(message), m_sqlCode(sqlCode), m_gdsCode(gdsCode)
{
}

namespace {
QString scriptMessage(const QString& reason, const QString& source, int line, const QString& statement)
{
    QString where = source.isEmpty() ? QStringLiteral("line %1").arg(line) : QStringLiteral("%1:%2").arg(source).arg(line);
    QString text = statement;
    // Only the message is shortened; statement() still returns the full text.
    if (text.size() > 2000)
        text = text.left(2000) + QStringLiteral("...");
    return QStringLiteral("%1: %2\nStatement: %3").arg(where, reason, text);
}
}  // namespace

ScriptError::ScriptError(const QString& reason, const QString& source, int line, const QString& statement, int sqlCode,
                         long gdsCode)
    : Error(scriptMessage(reason, source, line, statement), sqlCode, gdsCode),
      m_reason(reason),
      m_source(source),
      m_line(line),
      m_statement(statement)
{
}

}  // namespace db
