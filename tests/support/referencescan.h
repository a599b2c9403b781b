// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"
#include "tree/treefile.h"
#include "tree/treetext.h"

#include <QByteArrayView>
#include <QStringList>

#include <vector>

namespace quendle::test {

// The items of a tree file's bytes, as the reader splits them.
inline QStringList treeItems(QByteArrayView bytes)
{
    const QString text = decodeTreeFile(bytes);
    TreeItemReader reader(text);
    QStringList items;
    while (const auto item = reader.next())
        items << item->toString();
    return items;
}

// The rebuild done the plain way, to hold the reader's index against: each item is
// compared with every node present, newest first, and the first node whose full path and
// a separator begin the item takes the rest of the item as a new child; no match gives a
// new root with the whole item. Full paths are worked out once per node.
inline void referenceScan(const QStringList& items, Nodes& nodes)
{
    std::vector<QString> paths;
    paths.reserve(std::size_t(nodes.count() + items.size()));
    for (int i = 1; i <= nodes.count(); ++i)
        paths.push_back(nodes.fullPath(i));
    for (const QString& item : items) {
        int parent = 0;
        for (int i = int(paths.size()); i >= 1 && parent == 0; --i) {
            const QString& path = paths[std::size_t(i - 1)];
            if (item.size() > path.size() && item[path.size()] == PathSeparator &&
                item.startsWith(path))
                parent = i;
        }
        const int added = parent ? nodes.add(parent, Relationship::Child,
                                             item.mid(paths[std::size_t(parent - 1)].size() + 1))
                                 : nodes.add(item);
        paths.push_back(nodes.fullPath(added));
    }
}

}  // namespace quendle::test
