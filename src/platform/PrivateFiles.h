#pragma once
// Files and folders that hold personal data (logs, saved lots, receipts,
// event files, the key file): readable by their owner and the installation's
// group only, whatever the umask. The group is the installation's OS group
// ("esocial", made by the set-up) when it exists and the account may give
// files to it; without it, owner only.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

class QFileDevice;

namespace plat {

class PrivateFiles {
public:
    // The installation's OS group.
    static constexpr const char* GroupName = "esocial";

    // The group's id, or -1 when the group does not exist or this account
    // cannot give files to it (not root and not a member).
    static gid_t group();
    // Modes of a new file and folder: 0640 / 02770 with the group, 0600 / 0700 without.
    static mode_t fileMode();
    static mode_t folderMode();

    // Gives an open file its mode and group (before anything is written into it).
    static bool protect(int fd);
    static bool protect(QFileDevice& file);
    // Makes the folder (and, with parents, the folders missing above it) with
    // the folder mode; existing folders stay as they are.
    static bool makeFolder(const QString& folder, bool parents = true);
    // How long a write waits: ToDisk until the bytes are on the disk (a file
    // the user keeps); Copy not (a working copy of what the database already
    // holds, such as the documents folder's lots, answers and signed events:
    // waiting for the disk at each of them made a send of 1,000 events wait
    // seconds on a busy disk).
    enum class Wait { ToDisk, Copy };
    // Writes the whole file through a temporary one renamed over it, protected
    // before the first byte; false with the reason on a failure.
    static bool write(const QString& path, const QByteArray& bytes, QString* error = nullptr,
                      Wait wait = Wait::ToDisk);
};

}  // namespace plat
