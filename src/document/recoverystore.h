// SPDX-License-Identifier: MIT
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace quendle {

// A tree that an editor kept in a recovery file and that no running editor holds: its
// editor ended with it unsaved.
struct KeptTree {
    QString path;
    QDateTime written;
    int nodes = 0;
    // The labels of its first roots, to tell trees apart, each cut to its first characters.
    QStringList firstLabels;
    QString problem;  // why the file cannot be read, empty when it can
    // The tree file it was last opened from or saved to; empty for a tree never saved, and
    // for one kept before its file was kept beside it.
    QString file;
};

// The folders where editors keep their unsaved trees: one file for each document, locked
// for as long as its editor runs, so that no editor takes or overwrites another's. A tree
// counts as another editor's only while that editor can be shown to run: a lock that cannot
// be read, or whose owner is gone, hides nothing.
class RecoveryStore final {
public:
    // The per-user data folder, then a folder of the person's own in the temporary folder
    // (named by the user id), then one in the home folder, unless `folders` names others.
    explicit RecoveryStore(QStringList folders = {});
    // Where trees are kept, the first that takes them: the usual folder first.
    const QStringList& folders() const { return m_folders; }
    // Where left-over trees are looked for: the folders, and with the usual ones every
    // folder of the person's own that an older Quendle may have kept a tree in.
    QStringList lookedIn() const;

    // Told how many bytes of `total` a look has read; false stops it (Cancelled).
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // The trees kept by editors that have ended, newest first. Each file is read a piece at
    // a time to count its nodes and name its first roots, and no tree is built. Throws
    // Cancelled once `progress` answers false.
    QList<KeptTree> leftOver(const Progress& progress = {}) const;
    // Whether there is one, reading none.
    bool hasLeftOver() const;
    // Takes away a left-over tree, with the name of its file beside it; false when it is
    // not one (another editor holds it, or has taken it).
    bool discard(const QString& path) const;

private:
    QStringList leftOverPaths() const;

    bool m_usual;  // the usual folders, not folders named by the caller
    QStringList m_folders;
};

// The file beside a recovery file that names the tree file its tree came from.
QString treeFileNoteOf(const QString& recoveryPath);

}  // namespace quendle
