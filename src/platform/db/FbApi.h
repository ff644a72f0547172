#pragma once
// Internal helpers over the Firebird client's OO API (not for callers).
#include <firebird/Interface.h>

#include <QString>

#include "platform/db/Error.h"

namespace db::fb {

Firebird::IMaster* master();
Firebird::IUtil* util();
Firebird::IProvider* provider();

// Frees a prepared statement on the server; when that fails (the attachment
// is gone), releases its handle anyway.
void freeStatement(Firebird::IStatement* statement);

// Days between Firebird's date zero (17/11/1858) and TDateTime's (30/12/1899).
constexpr int DateOffset = 15018;
constexpr unsigned Win1252CharSet = 53;
constexpr unsigned NoneCharSet = 0;
constexpr unsigned OctetsCharSet = 1;

// A status vector owned for one call sequence; check() turns an error into db::Error.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;

    Firebird::CheckStatusWrapper* operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper* get() { return &m_wrapper; }
    bool failed() const;
    void clear() { m_wrapper.init(); }
    // Throws db::Error with the status text when the last call failed.
    void check();
    Error error() const;

private:
    Firebird::IStatus* m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

Error errorFrom(Firebird::IStatus* status);

}  // namespace db::fb
