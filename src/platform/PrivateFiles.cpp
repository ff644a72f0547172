/*
 * Creates folders and writes files whose mode and group do not depend on the umask. One group
 * lookup decides every mode: with a usable group the files are shared with it, without one they
 * stay with the owner. write() takes one of two routes, QSaveFile or a hand-made temporary file,
 * and on both the protection comes before the bytes and the rename last.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace plat {

namespace {
// Root may give a file to any group; another account only to a group it belongs to, so a group
// that exists but is out of reach counts as absent.
gid_t findGroup()
{
    const struct group* g = ::getgrnam(PrivateFiles::GroupName);
    if (!g)
        return gid_t(-1);
    if (::geteuid() == 0 || ::getegid() == g->gr_gid)
        return g->gr_gid;
    // The first call only asks for the number of supplementary groups, the second fills the list;
    // a count that differs between them is treated as no membership.
    const int n = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(n > 0 ? n : 0);
    if (n > 0 && ::getgroups(n, groups.data()) == n) {
        for (gid_t id : groups)
            if (id == g->gr_gid)
                return g->gr_gid;
    }
    return gid_t(-1);
}
}  // namespace

gid_t PrivateFiles::group()
{
    // Looked up once per process: a group created or joined later is seen only after a restart.
    static const gid_t id = findGroup();
    return id;
}

mode_t PrivateFiles::fileMode() { return group() == gid_t(-1) ? 0600 : 0640; }

mode_t PrivateFiles::folderMode() { return group() == gid_t(-1) ? 0700 : 02770; }

bool PrivateFiles::protect(int fd)
{
    if (fd < 0)
        return false;
    // The group first: a change of group may clear the mode's special bits.
    if (group() != gid_t(-1) && ::fchown(fd, uid_t(-1), group()) != 0)
        return ::fchmod(fd, 0600) == 0;
    return ::fchmod(fd, fileMode()) == 0;
}

bool PrivateFiles::protect(QFileDevice& file) { return protect(file.handle()); }

bool PrivateFiles::makeFolder(const QString& folder, bool parents)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (QFileInfo(path).isDir())
        return true;
    // The missing folders, top first.
    QStringList missing;
    QString step = path;
    // Climbs until a folder exists: for /srv/a/b with only /srv present the list becomes /srv/a,
    // /srv/a/b. Without parents only the last one is tried, and mkdir fails if the folder above it
    // is missing.
    while (!step.isEmpty() && !QFileInfo::exists(step)) {
        missing.prepend(step);
        if (!parents)
            break;
        const QString parent = QFileInfo(step).path();
        if (parent == step)
            break;
        step = parent;
    }
    for (const QString& f : missing) {
        const QByteArray native = QFile::encodeName(f);
        // Starts closed to others; the wider mode is set by chmod only after the group is right,
        // since mkdir's own mode is cut by the umask.
        if (::mkdir(native.constData(), 0700) != 0) {
            if (errno == EEXIST && QFileInfo(f).isDir())
                continue;  // made by another process in the meantime
            return false;
        }
        if (group() != gid_t(-1) && ::chown(native.constData(), uid_t(-1), group()) != 0) {
            ::chmod(native.constData(), 0700);
            continue;
        }
        ::chmod(native.constData(), folderMode());
    }
    return QFileInfo(path).isDir();
}

namespace {

// The temporary file beside the path, renamed over it once whole.
bool writeCopy(const QString& path, const QByteArray& bytes, QString* error)
{
    // In the same folder as the target, because rename replaces a file in one step only within a
    // file system.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    bool ok = PrivateFiles::protect(fd);
    for (qsizetype done = 0; ok && done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write may take only part of the bytes, so the loop goes on from done; zero bytes taken
        // counts as a failure.
        ok = n > 0;
        done += ok ? n : 0;
    }
    // Kept now because close and unlink may change errno.
    int cause = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        cause = errno;
    }
    if (ok && ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        cause = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(cause ? cause : EIO));
    }
    return ok;
}

}  // namespace

bool PrivateFiles::write(const QString& path, const QByteArray& bytes, QString* error, Wait wait)
{
    if (wait == Wait::Copy)
        return writeCopy(path, bytes, error);
    QSaveFile file(path);
    const bool ok = file.open(QIODevice::WriteOnly) && protect(file) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok && error)
        *error = file.errorString();
    return ok;
}

}  // namespace plat
