// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <memory>

#ifdef Q_OS_UNIX
#include <sys/types.h>
#else
class QLockFile;
#endif

namespace quendle {

// The lock beside a recovery file: it names this editor (its process, its host, and the id
// of this run, which no later process shares) and is held locked by it (flock) for as long as
// the editor keeps it, which the editor's end undoes however it comes. It is written whole to
// another name, synced, and only then put in place, so that it never stands half written.
class RecoveryLock final {
public:
    enum class Outcome { Locked, Taken, Failed };

    // Makes the lock at `path` when nothing stands there.
    static std::unique_ptr<RecoveryLock> create(const QString& path, Outcome& outcome);
    // Takes the lock file away and lets it go.
    ~RecoveryLock();
    RecoveryLock(const RecoveryLock&) = delete;
    RecoveryLock& operator=(const RecoveryLock&) = delete;

private:
    RecoveryLock() = default;

    QString m_path;
#ifdef Q_OS_UNIX
    int m_fd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
#else
    std::unique_ptr<QLockFile> m_lock;
#endif
};

// The lock file beside a recovery file.
QString lockPathOf(const QString& recoveryPath);
// Whether a running editor can be shown to hold the lock file at `lockPath`: it reads whole
// as a lock, and it is this editor's own, or its owner holds it locked (or, where the file
// system keeps no such locks, the process it names still runs, started when it says).
bool heldByARunningEditor(const QString& lockPath);
// Takes away the lock an ended editor left at `path`, whatever it turned out to be: a file,
// a link, or an empty folder.
void removeStaleLock(const QString& path);

}  // namespace quendle
