// SPDX-License-Identifier: MIT
#include "document/recoveryfile.h"

#include "tree/failure.h"
#include "tree/nodes.h"
#include "tree/treefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSysInfo>
#include <QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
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
#include <QRegularExpression>
#endif

namespace quendle {

namespace {

const QString Extension = QStringLiteral(".nod");
const QString LockExtension = QStringLiteral(".lock");
const QString NoteExtension = QStringLiteral(".path");
const QString FallbackPrefix = QStringLiteral("quendle-recovery-");
constexpr int RootsNamed = 3;
// The characters of a label the list of left-over trees shows.
constexpr qsizetype LabelShown = 80;
// A path is far shorter; a note longer than this is no note of ours.
constexpr qint64 NoteLimit = 64 * 1024;
// A lock is a few lines; a longer file is no lock of ours.
constexpr qint64 LockLimit = 4096;

// Whether something, a dangling link included, stands at `path`.
bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A regular file, not a link to one.
bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

// Makes `folder` when it is not there, readable by its owner alone, and takes it only when
// it is a folder of the person's own: the fallback lies in the temporary folder, where
// anyone may have made it first.
bool preparedFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QFileInfo info(folder);
    if (!info.exists()) {
        QDir().mkpath(info.absolutePath());
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QFileInfo made(folder);
    if (!made.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (made.ownerId() != ::getuid())
        return false;
#endif
    return true;
}

// Who the person is, for the name of a folder of their own: the same in every run, and
// whatever the environment holds.
QString userTag()
{
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    QString user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QDir::home().dirName();
    user.replace(QRegularExpression(QStringLiteral("[^\\w.-]")), QStringLiteral("_"));
    return user.isEmpty() ? QStringLiteral("user") : user;
#endif
}

QStringList defaultFolders()
{
    QStringList folders;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty())
        folders << data;
    folders << QDir(QDir::tempPath()).filePath(FallbackPrefix + userTag())
            << QDir(QDir::homePath()).filePath(QStringLiteral(".quendle-recovery"));
    return folders;
}

// The tree file named beside the recovery file at `path`; empty when none is.
QString readNote(const QString& path)
{
    const QString note = treeFileNoteOf(path);
    if (!isPlainFile(note))
        return {};
    QFile file(note);
    if (file.size() > NoteLimit || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Names `file` beside the recovery file at `path`, whole or not at all; no file, no note.
bool writeNote(const QString& path, const QString& file)
{
    const QString note = treeFileNoteOf(path);
    if (file.isEmpty())
        return !isPlainFile(note) || QFile::remove(note);
    QSaveFile saved(note);
    return saved.open(QIODevice::WriteOnly) && saved.write(file.toUtf8()) >= 0 && saved.commit();
}

// Takes away the recovery file at `path` and its note.
void removeKept(const QString& path)
{
    QFile::remove(path);
    if (isPlainFile(treeFileNoteOf(path)))
        QFile::remove(treeFileNoteOf(path));
}

// Takes away the lock an ended editor left at `path`, whatever it turned out to be: a file,
// a link, or an empty folder.
void removeStaleLock(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir().rmdir(path);
    else if (taken(path))
        QFile::remove(path);
}

// Moves the recovery file at `from` to `to`, where nothing stands; false when it is no
// longer there (another editor took it first). Of two editors moving one file, one does.
bool moveKept(const QString& from, const QString& to)
{
#ifdef Q_OS_UNIX
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#else
    return QFile::rename(from, to);
#endif
}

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

QString treeFileNoteOf(const QString& recoveryPath)
{
    return recoveryPath + NoteExtension;
}

RecoveryStore::RecoveryStore(QStringList folders)
    : m_usual(folders.isEmpty()), m_folders(m_usual ? defaultFolders() : std::move(folders))
{
}

QStringList RecoveryStore::lookedIn() const
{
    QStringList folders = m_folders;
    if (!m_usual)
        return folders;
    // Older Quendles named the fallback by the user's name, or by their process when the
    // environment named no user: a tree kept there is still the person's.
    const QFileInfoList others =
        QDir(QDir::tempPath())
            .entryInfoList({FallbackPrefix + u'*'},
                           QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden,
                           QDir::Name);
    for (const QFileInfo& folder : others) {
#ifdef Q_OS_UNIX
        if (folder.ownerId() != ::getuid())
            continue;
#endif
        const QString path = folder.filePath();
        if (!std::any_of(folders.begin(), folders.end(),
                         [&path](const QString& known) { return QDir(known) == QDir(path); }))
            folders << path;
    }
    return folders;
}

QStringList RecoveryStore::leftOverPaths() const
{
    QStringList paths;
    for (const QString& folder : lookedIn()) {
        const QFileInfoList files = QDir(folder).entryInfoList(
            {u'*' + Extension}, QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Time);
        for (const QFileInfo& file : files) {
            if (isPlainFile(file.filePath()) && !heldByARunningEditor(lockPathOf(file.filePath())))
                paths << file.filePath();
        }
    }
    return paths;
}

bool RecoveryStore::hasLeftOver() const
{
    return !leftOverPaths().isEmpty();
}

QList<KeptTree> RecoveryStore::leftOver(const Progress& progress) const
{
    const QStringList paths = leftOverPaths();
    qint64 total = 0;
    for (const QString& path : paths)
        total += QFileInfo(path).size();
    qint64 before = 0;  // read in the files before the one at hand
    QList<KeptTree> trees;
    for (const QString& path : paths) {
        KeptTree tree;
        tree.path = path;
        const QFileInfo info(path);
        tree.written = info.lastModified();
        tree.file = readNote(path);
        TreeFileSummary summary;
        const auto told = [&](qint64 done, qint64) {
            return !progress || progress(std::min(before + done, total), total);
        };
        try {
            summarizeTreeFile(path, summary, {RootsNamed, LabelShown}, told);
        } catch (const CannotOpen& failure) {
            if (!taken(path))
                continue;  // taken away meanwhile: it is left over no more
            tree.problem = failure.description();
        } catch (const Failure& failure) {
            tree.problem = failure.description();
        } catch (const std::bad_alloc&) {
            tree.problem = QCoreApplication::translate(
                "quendle::RecoveryFile", "There is not enough memory to read the tree.");
        }
        before += info.size();
        tree.nodes = summary.nodes;
        tree.firstLabels = summary.firstRoots;
        trees << tree;
    }
    std::stable_sort(trees.begin(), trees.end(),
                     [](const KeptTree& a, const KeptTree& b) { return a.written > b.written; });
    return trees;
}

QFuture<QList<KeptTree>> RecoveryStore::lookForLeftOvers(Progress progress) const
{
    return QtConcurrent::run(
        [this, progress = std::move(progress)](QPromise<QList<KeptTree>>& promise) {
            try {
                promise.addResult(leftOver([&](qint64 done, qint64 total) {
                    return !promise.isCanceled() && (!progress || progress(done, total));
                }));
            } catch (const Cancelled&) {
            } catch (const std::bad_alloc&) {
            }
        });
}

bool RecoveryStore::discard(const QString& path) const
{
    if (!leftOverPaths().contains(path))
        return false;
    // Of an editor taking the tree and one taking it away, the one that gets to the file
    // first has it; the other finds it gone.
    if (!QFile::remove(path))
        return false;
    if (isPlainFile(treeFileNoteOf(path)))
        QFile::remove(treeFileNoteOf(path));
    removeStaleLock(lockPathOf(path));
    return true;
}

RecoveryFile::RecoveryFile(const RecoveryStore& store) : m_store(store) {}

RecoveryFile::~RecoveryFile() = default;

bool RecoveryFile::exists() const
{
    return !m_path.isEmpty() && isPlainFile(m_path);
}

namespace {

// Locks a new name in `folder` into `path` and `lock`; false when the folder takes none.
bool claimIn(const QString& folder, QString& path, std::unique_ptr<RecoveryLock>& lock)
{
    // Process and document apart, so that no two editors and no two documents meet.
    static std::atomic<int> documents{0};
    const QString stem = QStringLiteral("recovery-%1-%2")
                             .arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"))
                             .arg(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString candidate =
            QDir(folder).filePath(stem + QStringLiteral("-%1").arg(++documents) + Extension);
        if (taken(candidate) || taken(treeFileNoteOf(candidate)))
            continue;
        RecoveryLock::Outcome outcome = RecoveryLock::Outcome::Failed;
        std::unique_ptr<RecoveryLock> made = RecoveryLock::create(lockPathOf(candidate), outcome);
        if (outcome == RecoveryLock::Outcome::Taken)
            continue;
        if (!made)
            return false;  // the folder takes no lock file: nor will it take the tree
        path = candidate;
        lock = std::move(made);
        return true;
    }
    return false;
}

}  // namespace

void RecoveryFile::release()
{
    m_lock.reset();
    m_path.clear();
}

bool RecoveryFile::write(const Nodes& nodes, const QString& file, QString& reason)
{
    QString first;  // the reason the first folder gave: the one a person looks in
    const auto fail = [&first](const QString& why) {
        if (first.isEmpty())
            first = why;
    };
    for (const QString& folder : m_store.folders()) {
        if (!preparedFolder(folder)) {
            fail(QCoreApplication::translate("quendle::RecoveryFile",
                                             "The folder \"%1\" cannot be used.")
                     .arg(folder));
            continue;
        }
        // The name is kept while it and its note still hold this document's files; once
        // something else stands there (a link, a folder), nothing is written through it nor
        // over it, and another name is taken.
        const auto ours = [](const QString& path) { return !taken(path) || isPlainFile(path); };
        const bool keepName = !m_path.isEmpty() && QFileInfo(m_path).dir() == QDir(folder) &&
                              ours(m_path) && ours(treeFileNoteOf(m_path));
        QString path = m_path;
        std::unique_ptr<RecoveryLock> lock;  // of a new name, until the tree is in it
        // The note goes first: a tree on disk has its file's name beside it.
        if ((!keepName && !claimIn(folder, path, lock)) || !writeNote(path, file)) {
            fail(QCoreApplication::translate("quendle::RecoveryFile",
                                             "Nothing can be written in the folder \"%1\".")
                     .arg(folder));
            continue;
        }
        const auto abandon = [&] {
            if (lock)
                removeKept(path);  // a new name's note, and whatever part of it was written
        };
        try {
            writeTreeFile(path, nodes);
        } catch (const Failure& failure) {
            abandon();
            fail(failure.description());
            continue;
        } catch (const std::bad_alloc&) {
            abandon();
            reason = QCoreApplication::translate("quendle::RecoveryFile",
                                                 "There is not enough memory to keep the tree.");
            return false;
        }
        if (lock) {
            // The tree kept under its old name is older; its lock goes once it has.
            if (!m_path.isEmpty() && isPlainFile(m_path))
                removeKept(m_path);
            m_path = path;
            m_lock = std::move(lock);
        }
        return true;
    }
    reason = first;
    return false;
}

bool RecoveryFile::adopt(const QString& path)
{
    if (!isPlainFile(path) || heldByARunningEditor(lockPathOf(path)))
        return false;
    // A name of this editor's beside it, locked; then the tree moves there, unless another
    // editor moved it first. The lock it had may be anything an editor left: it goes.
    QString name;
    std::unique_ptr<RecoveryLock> lock;
    if (!claimIn(QFileInfo(path).absolutePath(), name, lock))
        return false;
    if (!moveKept(path, name))
        return false;
    if (isPlainFile(treeFileNoteOf(path)))
        moveKept(treeFileNoteOf(path), treeFileNoteOf(name));
    removeStaleLock(lockPathOf(path));
    remove();
    m_path = name;
    m_lock = std::move(lock);
    return true;
}

void RecoveryFile::remove()
{
    if (exists())
        removeKept(m_path);
    release();
}

}  // namespace quendle
