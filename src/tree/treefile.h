// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <QByteArrayView>
#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <functional>

namespace quendle {

// Why a file's reading or writing failed, in words ("permission denied", "no space left on
// device"), or `fallback` when the system says nothing more.
QString fileErrorReason(const QFileDevice& file, const QString& fallback);

// The bytes this program may still write in the folder at `folder`, as its file system tells
// (QStorageInfo::bytesAvailable()); -1 when it does not tell. Safe to call from any thread.
qint64 freeBytesIn(const QString& folder);
// Has freeBytesIn() ask `source` in place of the file system, so that a test can fill a
// disk; an empty function gives the file system back.
void setFreeBytesSource(std::function<qint64(const QString& folder)> source);

// Writes the tree file at `path`: one record per node, in tree order (each node before its
// children, siblings in the order they are shown). Throws Failure; a failed write leaves
// whatever file was there before as it was. A file that would take more than its folder has
// free is not begun: nothing is written, not even the temporary file.
void writeTreeFile(const QString& path, const Nodes& nodes);

// Rebuilds one node per item of the tree file at `path` into `nodes`: each item becomes a
// child of the newest node whose full path, followed by the separator, begins it, or a new
// root when none does. Throws Failure; the nodes rebuilt before the failure stay.
void readTreeFile(const QString& path, Nodes& nodes);

// Rebuilds one node per item of a tree file's `bytes` into `nodes`, as readTreeFile does
// with the file's contents. `fileName` names the file in failure descriptions.
void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName);

// Told how many bytes of `total` a reading or writing has done so far; it answers false
// to have it stop, which it does by throwing Cancelled.
using FileProgress = std::function<bool(qint64 done, qint64 total)>;

// writeTreeFile() telling `progress` of every piece written; a cancelled write leaves the
// old file as it was and no other file behind.
void writeTreeFile(const QString& path, const Nodes& nodes, const FileProgress& progress);

// readTreeFile() telling `progress` of every piece read. Anything but a regular file (a
// named pipe, a socket, a device) is refused before a byte is read; a file that cannot be
// opened at all throws CannotOpen. The file is read in
// pieces, so that no more than its text is held at a time; a cancelled read takes back the
// nodes it added.
void readTreeFile(const QString& path, Nodes& nodes, const FileProgress& progress);

// What a look at a tree file tells without rebuilding its tree.
struct TreeFileSummary {
    // What the look is asked for: how many of the first roots are named, and how much of
    // each label.
    struct Asked {
        int roots = 3;
        qsizetype labelLength = 80;
    };
    int nodes = 0;  // the nodes readTreeFile() rebuilds
    // The labels of the first roots, each cut to the length asked for, an ellipsis after one
    // that was cut.
    QStringList firstRoots;
};

// Tells `summary` what readTreeFile() would rebuild from the file at `path`, reading it in
// pieces as it does and holding no more than a piece and a little of the first roots,
// whatever the file holds. Throws as readTreeFile() does, a file with more items than a
// tree holds included (`summary` then tells of the nodes a reading keeps), and Cancelled
// once `progress` answers false.
void summarizeTreeFile(const QString& path, TreeFileSummary& summary,
                       const TreeFileSummary::Asked& asked, const FileProgress& progress);

// readTreeBytes() handing the bytes over `piece` bytes at a time, as a file is read.
void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName, qsizetype piece);

}  // namespace quendle
