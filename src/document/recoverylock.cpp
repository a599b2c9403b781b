// SPDX-License-Identifier: MIT
#include "document/recoverylock.h"

#include "document/recoverypaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>

#include <mutex>
#include <optional>
#include <set>
#include <utility>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#else
#include <QLockFile>
#endif

namespace quendle {

namespace {

using recovery::isPlainFile;
using recovery::taken;

const QString LockExtension = QStringLiteral(".lock");
// A lock is a few lines; a longer file is no lock of ours.
constexpr qint64 LockLimit = 4096;

// This run of the program, told apart from every other, a later one with the same process
// id included (in a sandbox of its own, every run may be process 1).
const QByteArray& runId()
{
    static const QByteArray id = [] {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        return QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex();
    }();
    return id;
}

// What a lock file says of the editor that wrote it.
struct LockOwner {
    qint64 pid = 0;
    QByteArray host;
    QByteArray run;    // empty in a lock of an older Quendle
    QByteArray boot;   // the boot it was written in, where the system tells it
    QByteArray start;  // when its process started, in the system's own count
};

#ifdef Q_OS_UNIX
QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(LockLimit).trimmed() : QByteArray();
}

QByteArray bootId()
{
    static const QByteArray id = readSmallFile(QStringLiteral("/proc/sys/kernel/random/boot_id"));
    return id;
}

// When process `pid` started, counted from the boot; empty where the system does not say.
QByteArray startTimeOf(qint64 pid)
{
    const QByteArray stat = readSmallFile(QStringLiteral("/proc/%1/stat").arg(pid));
    // The name in parentheses may hold anything: the fields are counted after it.
    const qsizetype name = stat.lastIndexOf(')');
    if (name < 0)
        return {};
    const QList<QByteArray> fields = stat.mid(name + 2).split(' ');
    constexpr int StartTime = 22 - 3;  // the 22nd field, the state being the 3rd
    return fields.size() > StartTime ? fields.at(StartTime) : QByteArray();
}
#endif

QByteArray lockContent()
{
    QByteArray content = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                         QByteArrayLiteral("quendle\n") + QSysInfo::machineHostName().toUtf8() +
                         '\n' + "run " + runId() + '\n';
#ifdef Q_OS_UNIX
    content += "boot " + bootId() + '\n' + "start " +
               startTimeOf(QCoreApplication::applicationPid()) + '\n';
#endif
    return content;
}

// The owner a lock file's text names; nothing when the text is no whole lock: empty,
// cut short, or anything else.
std::optional<LockOwner> ownerOf(const QByteArray& content)
{
    if (!content.endsWith('\n'))
        return std::nullopt;
    const QList<QByteArray> lines = content.chopped(1).split('\n');
    if (lines.size() < 3)
        return std::nullopt;
    LockOwner owner;
    bool number = false;
    owner.pid = lines.at(0).toLongLong(&number);
    if (!number || owner.pid <= 0)
        return std::nullopt;
    owner.host = lines.at(2);
    for (const QByteArray& line : lines.sliced(3)) {
        if (line.startsWith("run "))
            owner.run = line.sliced(4);
        else if (line.startsWith("boot "))
            owner.boot = line.sliced(5);
        else if (line.startsWith("start "))
            owner.start = line.sliced(6);
    }
    return owner;
}

#ifdef Q_OS_UNIX
// The lock files this process holds, by device and inode: its own, whatever they say.
std::mutex ownLocksGuard;
std::set<std::pair<dev_t, ino_t>>& ownLocks()
{
    static std::set<std::pair<dev_t, ino_t>> locks;
    return locks;
}

bool writeWhole(int fd, const QByteArray& bytes)
{
    for (qsizetype at = 0; at < bytes.size();) {
        const ssize_t wrote = ::write(fd, bytes.constData() + at, std::size_t(bytes.size() - at));
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        at += wrote;
    }
    return true;
}

// Makes what was put in `folder` last through a power cut, where the system allows it.
void syncFolder(const QString& folder)
{
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Whether process `owner.pid` is the one that wrote the lock: the same host, the same boot,
// running, and started when the lock says.
bool ownerRuns(const LockOwner& owner)
{
    if (owner.host != QSysInfo::machineHostName().toUtf8() || owner.boot.isEmpty() ||
        owner.boot != bootId() || owner.start.isEmpty())
        return false;
    if (::kill(pid_t(owner.pid), 0) != 0 && errno != EPERM)
        return false;
    return startTimeOf(owner.pid) == owner.start;
}
#endif

}  // namespace

#ifdef Q_OS_UNIX
std::unique_ptr<RecoveryLock> RecoveryLock::create(const QString& path, Outcome& outcome)
{
    outcome = Outcome::Failed;
    const QByteArray name = QFile::encodeName(path);
    const QByteArray temporary = name + '.' + runId().left(8) + '.' +
                                 QByteArray::number(QRandomGenerator::global()->generate()) +
                                 ".tmp";
    const int fd =
        ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return nullptr;
    // Held before it has its name, so that it is never seen unheld. Where the file system
    // keeps no such locks, the process and its start show the owner instead.
    ::flock(fd, LOCK_EX | LOCK_NB);
    const bool written = writeWhole(fd, lockContent()) && ::fsync(fd) == 0;
    // A new name for the same file, only where nothing stands: of two editors, one has it.
    int placed = written ? ::link(temporary.constData(), name.constData()) : -1;
    int error = errno;
#ifdef RENAME_NOREPLACE
    if (written && placed != 0 && error != EEXIST) {  // a file system without hard links
        placed = ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(),
                             RENAME_NOREPLACE);
        error = errno;
    }
#endif
    ::unlink(temporary.constData());
    struct stat status {};
    if (placed != 0 || ::fstat(fd, &status) != 0) {
        ::close(fd);
        if (placed != 0 && error == EEXIST)
            outcome = Outcome::Taken;
        return nullptr;
    }
    syncFolder(QFileInfo(path).absolutePath());
    std::unique_ptr<RecoveryLock> lock(new RecoveryLock);
    lock->m_path = path;
    lock->m_fd = fd;
    lock->m_device = status.st_dev;
    lock->m_inode = status.st_ino;
    {
        const std::lock_guard<std::mutex> guard(ownLocksGuard);
        ownLocks().insert({status.st_dev, status.st_ino});
    }
    outcome = Outcome::Locked;
    return lock;
}

RecoveryLock::~RecoveryLock()
{
    // Only the file that is still this lock: nothing else that came to stand at its name.
    struct stat status {};
    const QByteArray name = QFile::encodeName(m_path);
    if (::lstat(name.constData(), &status) == 0 && status.st_dev == m_device &&
        status.st_ino == m_inode)
        ::unlink(name.constData());
    {
        const std::lock_guard<std::mutex> guard(ownLocksGuard);
        ownLocks().erase({m_device, m_inode});
    }
    ::close(m_fd);
}

bool heldByARunningEditor(const QString& lockPath)
{
    const QByteArray name = QFile::encodeName(lockPath);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size > LockLimit)
        return false;
    {
        const std::lock_guard<std::mutex> guard(ownLocksGuard);
        if (ownLocks().count({status.st_dev, status.st_ino}))
            return true;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    QByteArray content(LockLimit + 1, Qt::Uninitialized);
    qsizetype got = 0;
    for (ssize_t read = 0; got < content.size(); got += read) {
        read = ::read(fd, content.data() + got, std::size_t(content.size() - got));
        if (read < 0 && errno == EINTR) {
            read = 0;
            continue;
        }
        if (read <= 0)
            break;
    }
    content.truncate(got);
    const std::optional<LockOwner> owner = ownerOf(content);
    bool held = false;
    if (!owner) {
        held = false;  // a lock that cannot be read shows no owner
    } else if (owner->run == runId()) {
        held = true;
    } else if (::flock(fd, LOCK_SH | LOCK_NB) == 0) {
        ::flock(fd, LOCK_UN);  // nobody holds it: its editor has ended
    } else if (errno == EWOULDBLOCK) {
        held = true;
    } else {
        held = ownerRuns(*owner);
    }
    ::close(fd);
    return held;
}
#else
std::unique_ptr<RecoveryLock> RecoveryLock::create(const QString& path, Outcome& outcome)
{
    auto file = std::make_unique<QLockFile>(path);
    file->setStaleLockTime(0);
    if (QFileInfo(path).exists() || taken(path) || !file->tryLock(0)) {
        outcome = taken(path) ? Outcome::Taken : Outcome::Failed;
        return nullptr;
    }
    std::unique_ptr<RecoveryLock> lock(new RecoveryLock);
    lock->m_path = path;
    lock->m_lock = std::move(file);
    outcome = Outcome::Locked;
    return lock;
}

RecoveryLock::~RecoveryLock() = default;

bool heldByARunningEditor(const QString& lockPath)
{
    QFile file(lockPath);
    if (!isPlainFile(lockPath) || file.size() > LockLimit || !file.open(QIODevice::ReadOnly))
        return false;
    QLockFile lock(lockPath);
    lock.setStaleLockTime(0);
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return false;
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return true;
}
#endif

QString lockPathOf(const QString& recoveryPath)
{
    return recoveryPath + LockExtension;
}

void removeStaleLock(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir().rmdir(path);
    else if (taken(path))
        QFile::remove(path);
}

}  // namespace quendle
