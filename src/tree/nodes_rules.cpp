// SPDX-License-Identifier: MIT
// What the tree allows: the labels a node may have, where a node may move, and the places
// the moves by keys and by a drop take it to.
#include "tree/nodes.h"

#include <QCoreApplication>

namespace quendle {

QString Nodes::labelRefusal(QStringView text)
{
    if (text.contains(PathSeparator))
        return QCoreApplication::translate(
            "quendle::Nodes",
            "A node name cannot hold a backslash \"\\\": the tree file uses it "
            "to separate the names of a node and its parents.");
    return {};
}

QString Nodes::moveRefusal(const Node& node, const Node& target)
{
    for (const Node* n = &target; n; n = n->parent) {
        if (n == &node)
            return QCoreApplication::translate(
                "quendle::Nodes", "A node cannot be moved under itself or one of its descendants.");
    }
    return {};
}

std::optional<Place> Nodes::placeAbove(int i) const
{
    const Node& node = item(i);
    if (node.row() == 0)
        return std::nullopt;
    return Place{parentOf(i), node.row() - 1};
}

std::optional<Place> Nodes::placeBelow(int i) const
{
    const Node& node = item(i);
    if (node.row() + 1 >= node.parent->childCount())
        return std::nullopt;
    return Place{parentOf(i), node.row() + 1};
}

std::optional<Place> Nodes::placeInside(int i) const
{
    const Node& node = item(i);
    if (node.row() == 0)
        return std::nullopt;
    const Node& previous = *node.parent->children()[std::size_t(node.row() - 1)];
    return Place{previous.index(), previous.childCount()};
}

std::optional<Place> Nodes::placeOutside(int i) const
{
    const Node& node = item(i);
    if (node.parent == &m_root)
        return std::nullopt;
    const Node& parent = *node.parent;
    return Place{parentOf(parent.index()), parent.row() + 1};
}

std::optional<Place> Nodes::placeDropped(int i, Place drop) const
{
    const Node& node = item(i);
    const Node& target = drop.parent == 0 ? m_root : item(drop.parent);
    if (!moveRefusal(node, target).isEmpty())
        return std::nullopt;
    Place place = drop;
    if (node.parent == &target && drop.row > node.row())
        --place.row;  // it leaves a gap before the place it goes to
    if (node.parent == &target && place.row == node.row())
        return std::nullopt;
    return place;
}
}  // namespace quendle
