#pragma once
#include <QString>
#include <QTemporaryDir>

#include "platform/SecretBox.h"

namespace testsupport {

// A value protected under another installation's key: it never opens here.
inline QString protectedUnderAnotherKey(const QString& clear)
{
    const QString own = plat::SecretBox::keyFilePath();
    QTemporaryDir other;
    plat::SecretBox::setKeyFilePath(other.filePath(QStringLiteral("other.key")));
    const QString stored = plat::SecretBox::protect(clear);
    plat::SecretBox::setKeyFilePath(own);
    return stored;
}

}  // namespace testsupport
