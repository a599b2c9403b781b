// SPDX-License-Identifier: MIT
#include "document/recoverystore.h"

#include "document/recoverylock.h"
#include "document/recoverypaths.h"
#include "tree/failure.h"
#include "tree/treefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QStandardPaths>

#include <algorithm>
#include <new>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#else
#include <QRegularExpression>
#endif

namespace quendle {

namespace {

using recovery::Extension;
using recovery::isPlainFile;
using recovery::taken;

const QString NoteExtension = QStringLiteral(".path");
const QString FallbackPrefix = QStringLiteral("quendle-recovery-");
constexpr int RootsNamed = 3;
// The characters of a label the list of left-over trees shows.
constexpr qsizetype LabelShown = 80;
// A path is far shorter; a note longer than this is no note of ours.
constexpr qint64 NoteLimit = 64 * 1024;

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

}  // namespace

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

}  // namespace quendle
