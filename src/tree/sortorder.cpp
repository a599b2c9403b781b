// SPDX-License-Identifier: MIT
#include "tree/sortorder.h"

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace quendle {

std::vector<int> sortedChildren(const Nodes& nodes, int parent, SortOrder order)
{
    std::vector<int> children = nodes.childrenOf(parent);
    // The C locale collates by character codes alone, without numbers or case; a system
    // without a language of its own sorts as English does.
    const QLocale system;
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A sort key for each label once, rather than a collation at every comparison: sorting
    // thirty thousand labels makes half a million comparisons.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(children.size());
    for (const int child : children)
        keys.push_back(collator.sortKey(nodes.item(child).text));
    std::vector<std::size_t> rows(children.size());
    std::iota(rows.begin(), rows.end(), std::size_t(0));
    std::stable_sort(rows.begin(), rows.end(), [&keys, order](std::size_t a, std::size_t b) {
        const int compared = keys[a].compare(keys[b]);
        return order == SortOrder::AToZ ? compared < 0 : compared > 0;
    });
    std::vector<int> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t row : rows)
        sorted.push_back(children[row]);
    return sorted;
}

}  // namespace quendle
