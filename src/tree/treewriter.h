// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>

namespace quendle {

// The bytes of the tree file for `nodes`: each node's full path in double quotes, inner
// double quotes doubled, then CR LF; UTF-8 without a byte-order mark; in tree order (each
// node before its children, siblings in the order they are shown).
QByteArray treeFileBytes(const Nodes& nodes);

// The same bytes, handed to `flush` in pieces of about `chunk` bytes, so that a large tree
// is written without holding its whole file.
void writeTreeRecords(const Nodes& nodes, qsizetype chunk,
                      const std::function<void(QByteArrayView)>& flush);

// How many bytes treeFileBytes(nodes) holds, exactly, worked out from the labels in one
// walk over the tree without making a path: what a file is known to take before a byte of it
// is written. Whatever the tree's depth, the walk holds no more than a few numbers.
qint64 treeFileSize(const Nodes& nodes);

}  // namespace quendle
