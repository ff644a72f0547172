#pragma once
// Files the test processes of one user share because making them costs far
// more than a test (a database template, a test PKI): each is made once, by
// the first process that wants it, and found in place by the others. Header
// only, as the header-only test kits that use it.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QString>
#include <functional>
#include <stdexcept>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

// The folder "<temporary folder>/<name>-<user id>", made when missing. The
// temporary folder is everybody's: a folder of that name made by another
// user, or open to others, is refused rather than trusted.
inline QString sharedTestFolder(const QString& name)
{
    const QString folder = QDir::temp().filePath(QStringLiteral("%1-%2").arg(name).arg(getuid()));
    const QByteArray local = QFile::encodeName(folder);
    if (::mkdir(local.constData(), 0700) != 0 && errno != EEXIST)
        throw std::runtime_error("Cannot create the shared test folder " + folder.toStdString());
    struct stat st {};
    if (::lstat(local.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw std::runtime_error("The shared test folder " + folder.toStdString() +
                                 " is not a folder of this user that only he can write");
    // Nobody else reads it either (it holds test keys).
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(local.constData(), 0700) != 0)
        throw std::runtime_error("Cannot close the shared test folder " + folder.toStdString() + " to others");
    return folder;
}

// Puts the file or folder `path` in place when it is not there yet: `build`
// makes it under another name it is given, which is then renamed to `path`,
// so that no process ever sees half of it; meanwhile the others wait on a
// lock. When `build` throws, what it made is removed and the error goes on.
inline void buildOnce(const QString& path, const std::function<void(const QString& partial)>& build)
{
    const auto removeAll = [](const QString& p) {
        if (QFileInfo(p).isDir())
            QDir(p).removeRecursively();
        else
            QFile::remove(p);
    };
    if (QFileInfo::exists(path))
        return;
    QLockFile lock(path + QStringLiteral(".lock"));
    lock.setStaleLockTime(10 * 60 * 1000);
    if (!lock.lock())
        throw std::runtime_error("Cannot lock " + path.toStdString());
    if (QFileInfo::exists(path))
        return;
    const QString partial = path + QStringLiteral(".parcial-%1").arg(QCoreApplication::applicationPid());
    removeAll(partial);
    try {
        build(partial);
    } catch (...) {
        removeAll(partial);
        throw;
    }
    if (!QDir().rename(partial, path)) {
        removeAll(partial);
        throw std::runtime_error("Cannot put " + path.toStdString() + " in place");
    }
}

}  // namespace testsupport
