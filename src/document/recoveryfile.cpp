// SPDX-License-Identifier: MIT
#include "document/recoveryfile.h"

#include "tree/failure.h"
#include "tree/nodes.h"
#include "tree/treefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <new>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace quendle {

namespace {

const QString Extension = QStringLiteral(".nod");
const QString LockExtension = QStringLiteral(".lock");
const QString NoteExtension = QStringLiteral(".path");
constexpr int RootsNamed = 3;
// A path is far shorter; a note longer than this is no note of ours.
constexpr qint64 NoteLimit = 64 * 1024;

// A lock held by a running editor is never taken as stale, however old it is; one whose
// editor has ended is.
std::unique_ptr<QLockFile> lockFor(const QString& recoveryPath)
{
    auto lock = std::make_unique<QLockFile>(lockPathOf(recoveryPath));
    lock->setStaleLockTime(0);
    return lock;
}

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

QStringList defaultFolders()
{
    QStringList folders{QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = QString::number(QCoreApplication::applicationPid());
    folders << QDir(QDir::tempPath()).filePath(QStringLiteral("quendle-recovery-") + user)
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

// Whether a running editor holds the file at `path`; a lock left by one that ended is
// taken away on the way.
bool heldByAnEditor(const QString& path)
{
    const std::unique_ptr<QLockFile> lock = lockFor(path);
    if (!lock->tryLock(0))
        return true;
    lock->unlock();
    return false;
}

}  // namespace

QString lockPathOf(const QString& recoveryPath)
{
    return recoveryPath + LockExtension;
}

QString treeFileNoteOf(const QString& recoveryPath)
{
    return recoveryPath + NoteExtension;
}

RecoveryStore::RecoveryStore(QStringList folders)
    : m_folders(folders.isEmpty() ? defaultFolders() : std::move(folders))
{
}

QStringList RecoveryStore::leftOverPaths() const
{
    QStringList paths;
    for (const QString& folder : m_folders) {
        const QFileInfoList files = QDir(folder).entryInfoList(
            {u'*' + Extension}, QDir::Files | QDir::NoSymLinks, QDir::Time);
        for (const QFileInfo& file : files) {
            if (isPlainFile(file.filePath()) && !heldByAnEditor(file.filePath()))
                paths << file.filePath();
        }
    }
    return paths;
}

bool RecoveryStore::hasLeftOver() const
{
    return !leftOverPaths().isEmpty();
}

QList<KeptTree> RecoveryStore::leftOver() const
{
    QList<KeptTree> trees;
    for (const QString& path : leftOverPaths()) {
        KeptTree tree;
        tree.path = path;
        tree.written = QFileInfo(path).lastModified();
        tree.file = readNote(path);
        Nodes nodes;
        try {
            readTreeFile(path, nodes);
        } catch (const Failure& failure) {
            tree.problem = failure.description();
        } catch (const std::bad_alloc&) {
            tree.problem = QCoreApplication::translate(
                "quendle::RecoveryFile", "There is not enough memory to read the tree.");
        }
        tree.nodes = nodes.count();
        for (int row = 0; row < std::min(RootsNamed, nodes.childCountOf(0)); ++row)
            tree.firstLabels << nodes.item(nodes.childAt(0, row)).text;
        trees << tree;
    }
    std::stable_sort(trees.begin(), trees.end(),
                     [](const KeptTree& a, const KeptTree& b) { return a.written > b.written; });
    return trees;
}

bool RecoveryStore::discard(const QString& path) const
{
    if (!leftOverPaths().contains(path))
        return false;
    const std::unique_ptr<QLockFile> lock = lockFor(path);
    if (!lock->tryLock(0))
        return false;
    removeKept(path);
    return true;
}

RecoveryFile::RecoveryFile(const RecoveryStore& store) : m_store(store) {}

RecoveryFile::~RecoveryFile() = default;

bool RecoveryFile::exists() const
{
    return !m_path.isEmpty() && isPlainFile(m_path);
}

bool RecoveryFile::claimName(const QString& folder)
{
    // Process and document apart, so that no two editors and no two documents meet.
    static std::atomic<int> documents{0};
    const QString stem = QStringLiteral("recovery-%1-%2")
                             .arg(QDateTime::currentDateTime().toString(u"yyyyMMdd-HHmmss"))
                             .arg(QCoreApplication::applicationPid());
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path =
            QDir(folder).filePath(stem + QStringLiteral("-%1").arg(++documents) + Extension);
        if (taken(path) || taken(treeFileNoteOf(path)))
            continue;
        std::unique_ptr<QLockFile> lock = lockFor(path);
        if (!lock->tryLock(0)) {
            if (lock->error() == QLockFile::LockFailedError)
                continue;
            return false;  // the folder takes no lock file: nor will it take the tree
        }
        release();
        m_path = path;
        m_lock = std::move(lock);
        return true;
    }
    return false;
}

void RecoveryFile::release()
{
    m_lock.reset();
    m_path.clear();
}

bool RecoveryFile::write(const Nodes& nodes, const QString& file, QString& reason)
{
    const QString before = m_path;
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
        // The note goes first: a tree on disk has its file's name beside it.
        if ((!keepName && !claimName(folder)) || !writeNote(m_path, file)) {
            fail(QCoreApplication::translate("quendle::RecoveryFile",
                                             "Nothing can be written in the folder \"%1\".")
                     .arg(folder));
            continue;
        }
        try {
            writeTreeFile(m_path, nodes);
        } catch (const Failure& failure) {
            fail(failure.description());
            continue;
        } catch (const std::bad_alloc&) {
            reason = QCoreApplication::translate("quendle::RecoveryFile",
                                                 "There is not enough memory to keep the tree.");
            return false;
        }
        if (!before.isEmpty() && before != m_path && isPlainFile(before))
            removeKept(before);  // the tree kept under its old name is older
        return true;
    }
    reason = first;
    return false;
}

bool RecoveryFile::adopt(const QString& path)
{
    std::unique_ptr<QLockFile> lock = lockFor(path);
    if (!lock->tryLock(0) || !isPlainFile(path))
        return false;
    remove();
    m_path = path;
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
