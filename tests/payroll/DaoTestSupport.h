#pragma once
// What the data-access object tests share: the stored value of one column and
// the stored rows of a table, read through the fixture's own connection.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

#include "PayrollDatabase.h"
#include "platform/Messages.h"

namespace payrolltest {

// The stored value: an invalid QVariant for NULL, "<no row>" when the row is
// missing; a date as TDateTime, an amount as Currency, else its text.
QVariant stored(PayrollDatabase& pdb, const QString& table, const QString& column, const QString& where);

// Every column of every row that the statement selects, as "NAME=value" lines
// (a snapshot to compare before and after a write).
QStringList rows(PayrollDatabase& pdb, const QString& select);

// Every row of the tables, in key order (a snapshot to compare before and after).
QStringList tableRows(PayrollDatabase& pdb, const QStringList& tables);

// A write that must be refused: it answers false, shows exactly that warning,
// and leaves every row of the tables as it was.
void expectRefused(PayrollDatabase& pdb, plat::RecordingMessageService& messages, const QStringList& tables,
                   const std::function<bool()>& write, const QString& warning);

// While alive, the first competence of obligation of every company and group
// is the given text (as the export's data-access object would answer it).
class ScopedObrigacao {
public:
    explicit ScopedObrigacao(const QString& competencia);
    ~ScopedObrigacao();
    ScopedObrigacao(const ScopedObrigacao&) = delete;
    ScopedObrigacao& operator=(const ScopedObrigacao&) = delete;
};

}  // namespace payrolltest
