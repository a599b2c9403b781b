// SPDX-License-Identifier: MIT
// What the tree allows: the labels a node may have, where a node may move, and the places
// the moves by keys and by a drop take it to.
#include "tree/nodes.h"

#include <QCoreApplication>

#include <utility>
#include <vector>

namespace quendle {

namespace {

// Whether the subtree of `top`, `top` its first level, has more than `levels` levels.
bool deeperThan(const Node& top, int levels)
{
    std::vector<std::pair<const Node*, int>> pending{{&top, 1}};
    while (!pending.empty()) {
        const auto [node, level] = pending.back();
        pending.pop_back();
        if (level > levels)
            return true;
        for (const Node* child : node->children())
            pending.emplace_back(child, level + 1);
    }
    return false;
}

}  // namespace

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
    int targetLevel = -1;  // the invisible root's is 0
    for (const Node* n = &target; n; n = n->parent) {
        if (n == &node)
            return QCoreApplication::translate(
                "quendle::Nodes", "A node cannot be moved under itself or one of its descendants.");
        ++targetLevel;
    }
    // A subtree that does not go down cannot pass the deepest level the tree takes; one that
    // does is looked through, as far as the limit.
    int level = 0;
    for (const Node* n = &node; n->parent; n = n->parent)
        ++level;
    if (targetLevel + 1 > level && deeperThan(node, levelLimit() - targetLevel))
        return tooDeepMessage();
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
    if (!moveRefusal(node, previous).isEmpty())
        return std::nullopt;  // the tree would be too deep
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
