// SPDX-License-Identifier: MIT
#pragma once

#include "document/treemodel.h"

#include <QStringList>

namespace quendle::test {

// Every node's full path in display order, depth first: the tree as a list of lines.
inline QStringList outlineOf(const TreeModel& model, const QModelIndex& parent = {})
{
    QStringList lines;
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex child = model.index(r, 0, parent);
        lines << model.nodes().fullPath(model.nodeAt(child));
        lines << outlineOf(model, child);
    }
    return lines;
}

}  // namespace quendle::test
