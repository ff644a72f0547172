#pragma once
// The message of the document framework's exception raised by f, to compare
// with the exact texts users see.
#include <QString>
#include <functional>

#include "dfe/ssl/DFeException.h"

namespace dfetest {

inline QString mensagem(const std::function<void()>& f)
{
    try {
        f();
    } catch (const dfe::EQzDFeException& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QStringLiteral("other exception: ") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("no exception");
}

}  // namespace dfetest
