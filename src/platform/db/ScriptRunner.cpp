/*
 * Runs an isql-style SQL script against a database. The text is first cut into statements at the
 * current terminator, each with its starting line, and then each statement is classified as SQL to
 * send, a setting to skip, a transaction command or something to refuse. One transaction and one
 * query serve the whole run, so uncommitted work carries over from statement to statement until a
 * COMMIT, a ROLLBACK or a DDL statement ends it. Failures in a statement surface as ScriptError
 * with source, line and text.
 */
#include "ScriptRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "Database.h"
#include "Error.h"
#include "Query.h"
#include "Transaction.h"

namespace db {

namespace {

// isql settings with no meaning here.
const char* const skippedSettings[] = {"NAMES",  "AUTODDL", "ECHO",    "BAIL",  "WARNINGS", "WNG",
                                       "LIST",   "HEADING", "STATS",   "COUNT", "PLAN",     "PLANONLY",
                                       "TIME",   "BLOB",    "ROWCOUNT", "WIDTH", "SQLDA_DISPLAY", "EXPLAIN",
                                       "MAXROWS", "BLOBDISPLAY"};

enum class Command { Sql, Skip, Commit, Rollback, Refuse };

// Decides by the leading words alone; why is written only when the result is Refuse. Whatever
// matches no rule is left to the engine as Sql, for example SET GENERATOR.
Command classify(const QString& text, QString* why)
{
    // The normalised copy serves only for comparing, so line breaks and case inside a command
    // don't matter; the caller sends the original text.
    const QStringList words = text.simplified().toUpper().split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return Command::Skip;
    const QString& w0 = words[0];
    const QString w1 = words.size() > 1 ? words[1] : QString();
    // Only the bare command or the form with WORK is handled here; COMMIT RETAIN falls through and
    // goes to the engine as Sql.
    if ((w0 == u"COMMIT" || w0 == u"ROLLBACK") && (words.size() == 1 || (words.size() == 2 && w1 == u"WORK")))
        return w0 == u"COMMIT" ? Command::Commit : Command::Rollback;
    if (w0 == u"CONNECT" || (w0 == u"CREATE" && (w1 == u"DATABASE" || w1 == u"SCHEMA"))) {
        *why = QStringLiteral("A script must not create or connect to a database; the builder creates it.");
        return Command::Refuse;
    }
    if (w0 == u"SET") {
        if (w1 == u"SQL" && words.size() == 4 && words[2] == u"DIALECT") {
            if (words[3] == u"3")
                return Command::Skip;
            *why = QStringLiteral("Only SQL dialect 3 is supported.");
            return Command::Refuse;
        }
        if (w1 == u"TRANSACTION") {
            *why = QStringLiteral("SET TRANSACTION is not supported in a script.");
            return Command::Refuse;
        }
        for (const char* s : skippedSettings)
            if (w1 == QLatin1String(s))
                return Command::Skip;
    }
    if (w0 == u"INPUT" || w0 == u"OUTPUT" || w0 == u"SHOW" || w0 == u"QUIT" || w0 == u"EXIT") {
        *why = QStringLiteral("The isql command %1 is not supported in a script.").arg(w0);
        return Command::Refuse;
    }
    return Command::Sql;
}

}  // namespace

// SET TERM is consumed here and never reaches classify(). Throws ScriptError for an unclosed quote
// or comment, or a last statement without its terminator.
std::vector<ScriptStatement> ScriptRunner::split(const QString& script, const QString& source)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    std::vector<ScriptStatement> out;
    const QString& s = script;
    const qsizetype n = s.size();
    QString terminator = QStringLiteral(";");
    qsizetype i = 0;
    int line = 1;
    // Every move of i goes through here, since this is what keeps line in step with the position.
    auto advance = [&](qsizetype to) {
        for (; i < to && i < n; ++i)
            if (s.at(i) == u'\n')
                ++line;
    };
    auto fail = [&](const QString& reason, int at, qsizetype from) {
        throw ScriptError(reason, source, at, s.mid(from, 200).trimmed());
    };
    for (;;) {
        // Blanks and comments before a statement.
        for (;;) {
            while (i < n && s.at(i).isSpace())
                advance(i + 1);
            if (i + 1 < n && s.at(i) == u'-' && s.at(i + 1) == u'-') {
                const qsizetype e = s.indexOf(u'\n', i);
                advance(e < 0 ? n : e + 1);
            } else if (i + 1 < n && s.at(i) == u'/' && s.at(i + 1) == u'*') {
                const int at = line;
                const qsizetype from = i;
                const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
                if (e < 0)
                    fail(QStringLiteral("Unterminated comment."), at, from);
                advance(e + 2);
            } else {
                break;
            }
        }
        // Input may end only here, between statements, so blanks and comments after the last
        // terminator are fine.
        if (i >= n)
            break;
        const qsizetype start = i;
        const int startLine = line;
        qsizetype end = -1;
        while (i < n) {
            const QChar c = s.at(i);
            if (c == u'\'' || c == u'"') {
                const int at = line;
                const qsizetype from = i;
                qsizetype j = i + 1;
                bool closed = false;
                while (j < n) {
                    if (s.at(j) == c) {
                        // A doubled quote is an escaped one: in 'a''b' the quote at offset 2 is
                        // followed by another, j jumps to 4, and the literal closes at 5.
                        if (j + 1 < n && s.at(j + 1) == c) {
                            j += 2;
                            continue;
                        }
                        closed = true;
                        break;
                    }
                    ++j;
                }
                if (!closed)
                    fail(c == u'\'' ? QStringLiteral("Unterminated string literal.")
                                    : QStringLiteral("Unterminated quoted identifier."),
                         at, from);
                advance(j + 1);
            } else if (c == u'-' && i + 1 < n && s.at(i + 1) == u'-') {
                const qsizetype e = s.indexOf(u'\n', i);
                advance(e < 0 ? n : e);
            } else if (c == u'/' && i + 1 < n && s.at(i + 1) == u'*') {
                const int at = line;
                const qsizetype from = i;
                const qsizetype e = s.indexOf(QStringLiteral("*/"), i + 2);
                if (e < 0)
                    fail(QStringLiteral("Unterminated comment."), at, from);
                advance(e + 2);
            } else if (QStringView(s).mid(i).startsWith(terminator)) {
                // Reached only outside quotes and comments, so a terminator inside those doesn't
                // split. The whole terminator is stepped over, two characters for "!!".
                end = i;
                advance(i + terminator.size());
                break;
            } else {
                advance(i + 1);
            }
        }
        if (end < 0) {
            fail(QStringLiteral("The last statement has no terminator \"%1\".").arg(terminator), startLine, start);
        }
        const QString text = s.mid(start, end - start).trimmed();
        // With ";" in force, "SET TERM ^ ;" arrives here as "SET TERM ^" and makes "^" the
        // terminator from the next statement on.
        const auto m = setTerm.match(text);
        if (m.hasMatch()) {
            terminator = m.captured(1);
            continue;
        }
        if (!text.isEmpty())
            out.push_back(ScriptStatement{text, startLine});
    }
    return out;
}

ScriptRunner::ScriptRunner(Database& database) : m_database(database) {}

// Returns how many statements the engine ran; skipped settings, COMMIT and ROLLBACK don't count.
// Splitting comes first, so a malformed script fails before anything is sent.
int ScriptRunner::run(const QString& script, const QString& source)
{
    const std::vector<ScriptStatement> statements = split(script, source);
    Transaction tr(m_database);
    Query q(m_database, &tr);
    // Procedure and trigger bodies use ":name" for local variables, which parameter parsing would
    // turn into "?".
    q.setParamCheck(false);
    int sent = 0;
    for (const ScriptStatement& st : statements) {
        QString why;
        try {
            switch (classify(st.text, &why)) {
            case Command::Skip:
                continue;
            case Command::Refuse:
                throw ScriptError(why, source, st.line, st.text);
            case Command::Commit:
                // After a DDL statement the work is already committed, so a COMMIT following it
                // may find no transaction.
                if (tr.inTransaction())
                    tr.commit();
                continue;
            case Command::Rollback:
                if (tr.inTransaction())
                    tr.rollback();
                continue;
            case Command::Sql:
                break;
            }
            q.setSql(st.text);
            q.exec();
            ++sent;
            // This also commits data changes still pending from earlier statements, which a later
            // ROLLBACK can no longer undo.
            if (q.statementType() == StatementType::Ddl)
                tr.commit();  // as isql's autoddl
        } catch (const ScriptError&) {
            // Already carries its source and line, so it must not be wrapped again by the next
            // handler.
            throw;
        } catch (const Error& e) {
            // A failing rollback is swallowed so that the statement's own error is the one
            // reported.
            try {
                if (tr.inTransaction())
                    tr.rollback();
            } catch (const Error&) {
            }
            throw ScriptError(e.message(), source, st.line, st.text, e.sqlCode(), e.gdsCode());
        }
    }
    if (tr.inTransaction())
        tr.commit();
    return sent;
}

// The script is decoded as UTF-8, and errors name the file without its directory.
int ScriptRunner::runFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Cannot read the script \"%1\": %2").arg(path, file.errorString()));
    return run(QString::fromUtf8(file.readAll()), QFileInfo(path).fileName());
}

}  // namespace db
