// SPDX-License-Identifier: MIT
#include "document/recoveryfile.h"

#include "document/recoverypaths.h"
#include "tree/failure.h"
#include "tree/nodes.h"
#include "tree/treefile.h"
#include "tree/treewriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <atomic>
#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#include <cstdio>
#endif

namespace quendle {

namespace {

using recovery::Extension;
using recovery::isPlainFile;
using recovery::taken;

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

}  // namespace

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
    const qint64 size = treeFileSize(nodes);
    for (const QString& folder : m_store.folders()) {
        if (!preparedFolder(folder)) {
            fail(QCoreApplication::translate("quendle::RecoveryFile",
                                             "The folder \"%1\" cannot be used.")
                     .arg(folder));
            continue;
        }
        // A folder without room for the tree gets nothing, not even the note or a lock.
        if (const qint64 free = freeBytesIn(folder); free >= 0 && size > free) {
            const QLocale locale;
            fail(QCoreApplication::translate("quendle::RecoveryFile",
                                             "The tree would take %1, but the folder \"%2\" "
                                             "has only %3 free.")
                     .arg(locale.formattedDataSize(size), folder, locale.formattedDataSize(free)));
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
