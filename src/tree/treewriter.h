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
// About how many bytes treeFileBytes(nodes) holds, worked out without making them.
qint64 treeFileSize(const Nodes& nodes);

void writeTreeRecords(const Nodes& nodes, qsizetype chunk,
                      const std::function<void(QByteArrayView)>& flush);

}  // namespace quendle
