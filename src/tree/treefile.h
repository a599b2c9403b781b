#pragma once

#include "tree/nodes.h"

#include <QByteArrayView>
#include <QString>

namespace quendle {

// Writes the tree file at `path`: one record per node, in tree order (each node before its
// children, siblings in the order they are shown). Throws Failure; a failed write leaves
// whatever file was there before as it was.
void writeTreeFile(const QString& path, const Nodes& nodes);

// Rebuilds one node per item of the tree file at `path` into `nodes`: each item becomes a
// child of the newest node whose full path, followed by the separator, begins it, or a new
// root when none does. Throws Failure; the nodes rebuilt before the failure stay.
void readTreeFile(const QString& path, Nodes& nodes);

// Rebuilds one node per item of a tree file's `bytes` into `nodes`, as readTreeFile does
// with the file's contents. `fileName` names the file in failure descriptions.
void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName);

}  // namespace quendle
