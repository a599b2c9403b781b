// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

namespace quendle {

class Nodes;

// A tree that an editor kept in a recovery file and that no running editor holds: its
// editor ended with it unsaved.
struct KeptTree {
    QString path;
    QDateTime written;
    int nodes = 0;
    QStringList firstLabels;  // the labels of its first roots, to tell trees apart
    QString problem;          // why the file cannot be read, empty when it can
    // The tree file it was last opened from or saved to; empty for a tree never saved, and
    // for one kept before its file was kept beside it.
    QString file;
};

// The folders where editors keep their unsaved trees: one file for each document, locked
// for as long as its editor runs, so that no editor takes or overwrites another's.
class RecoveryStore final {
public:
    // The per-user data folder, then a folder of the person's own in the temporary folder,
    // then one in the home folder, unless `folders` names others.
    explicit RecoveryStore(QStringList folders = {});
    const QStringList& folders() const { return m_folders; }

    // The trees kept by editors that have ended, newest first; each file is read.
    QList<KeptTree> leftOver() const;
    // Whether there is one, reading none.
    bool hasLeftOver() const;
    // Takes away a left-over tree, with the name of its file beside it; false when it is
    // not one (another editor holds it).
    bool discard(const QString& path) const;

private:
    QStringList leftOverPaths() const;

    QStringList m_folders;
};

// One document's recovery file: a name of its own in the first folder of the store that
// takes it, and the lock that tells every other editor the file is in use. Beside it, the
// name of the tree file the document was opened from or saved to. Its writes may run on
// another thread than the rest of its calls, but never at the same time as one of them.
class RecoveryFile final {
public:
    explicit RecoveryFile(const RecoveryStore& store);
    // Lets the lock go: the file, if any, is then a left-over for the next editor.
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // The file the tree was last kept in; empty before the first write.
    const QString& path() const { return m_path; }
    bool exists() const;

    // Writes `nodes`, whole or not at all, and beside them `file`, the document's tree file
    // (empty: none). Never through a link nor onto anything that is not a regular file: such
    // a thing is left alone and another name taken. A folder that cannot be written gives
    // way to the next; false, with the reason, when none takes it.
    bool write(const Nodes& nodes, const QString& file, QString& reason);
    // Takes the file of a left-over tree for this document's own, in place of the one it
    // had; false when another editor took it first.
    bool adopt(const QString& path);
    // Takes away the file kept, if any.
    void remove();

private:
    // Locks a new name in `folder`; false when the folder takes none.
    bool claimName(const QString& folder);
    void release();

    const RecoveryStore& m_store;
    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
};

// The lock file beside a recovery file.
QString lockPathOf(const QString& recoveryPath);
// The file beside a recovery file that names the tree file its tree came from.
QString treeFileNoteOf(const QString& recoveryPath);

}  // namespace quendle
