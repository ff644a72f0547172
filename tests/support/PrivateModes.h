#pragma once
// Modes of files that hold personal data: a umask set for a test's life, and
// the check that a file or folder is not open to other accounts.
#include <QFile>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/PrivateFiles.h"

namespace testsupport {

class ScopedUmask {
public:
    explicit ScopedUmask(mode_t mask) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_previous;
};

// Nothing for other accounts; the group's read (and, on folders, its write)
// only when the installation's group exists and owns the path.
inline ::testing::AssertionResult onlyOwnerAndGroup(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " does not exist";
    const mode_t mode = st.st_mode & 07777;
    const bool folder = S_ISDIR(st.st_mode);
    const bool ofTheGroup = plat::PrivateFiles::group() != gid_t(-1) && st.st_gid == plat::PrivateFiles::group();
    const mode_t expected = ofTheGroup ? (folder ? 02770 : 0640) : (folder ? 0700 : 0600);
    if (mode != expected)
        return ::testing::AssertionFailure() << path.toStdString() << " has mode 0" << std::oct << mode << ", not 0"
                                             << expected;
    return ::testing::AssertionSuccess();
}

}  // namespace testsupport
