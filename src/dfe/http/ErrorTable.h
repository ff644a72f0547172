#pragma once
// The numbers and texts under which the transports report a failed request.
// The WinHTTP numbers and Portuguese texts are the system's own error table;
// the socket numbers are those the Synapse transport reports for the same
// failure (where a failure has no socket number, the WinHTTP one is used).
// The error translation recognises these texts (for example "O nome do
// servidor não pode ser resolvido").
#include "platform/http/HttpCore.h"

#include <QString>

namespace dfe::http {

using plat::http::Failure;

struct ErrorEntry {
    Failure failure;
    int winHttpCode;
    int socketCode;
    const char* text;  // UTF-8
};

// The entry of a failure (Failure::Other gives codes 0 and an empty text).
const ErrorEntry& errorEntry(Failure failure);

// "Erro: " + code + " - " + text, as the WinHTTP error texts are written.
QString winHttpErrorText(int code);

// Portuguese text of a WinHTTP code (empty when the table has none).
QString textOfWinHttpCode(int code);

}  // namespace dfe::http
