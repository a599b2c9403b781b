// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace quendle::test {

// The one place tests and benchmarks build trees: from a tiny script, or in a generated
// shape of any size.

// Runs one step of a tiny script on `nodes`, so tables can spell trees out:
//   "+T"   a new root with the text T (T may be empty)
//   "i>T"  a new last child T of node i
//   "i<T"  a new node T just before node i
//   "-i"   removes node i with its subtree
//   "i^j"  moves node i under node j
//   "i=T"  gives node i the text T
//   "clear"
inline void apply(Nodes& nodes, const QString& step)
{
    if (step == u"clear") {
        nodes.clear();
        return;
    }
    if (step.startsWith(u'+')) {
        nodes.add(step.mid(1));
        return;
    }
    static const QRegularExpression form(QStringLiteral("^(-?\\d+)([<>^=])(.*)$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(step);
    if (!m.hasMatch()) {
        bool ok = false;
        const int i = step.startsWith(u'-') ? step.mid(1).toInt(&ok) : 0;
        if (!ok)
            throw std::invalid_argument("unknown script step");
        nodes.remove(i);
        return;
    }
    const int i = m.captured(1).toInt();
    const QChar op = m.captured(2).at(0);
    if (op == u'>')
        nodes.add(i, Relationship::Child, m.captured(3));
    else if (op == u'<')
        nodes.add(i, Relationship::Previous, m.captured(3));
    else if (op == u'=')
        nodes.setText(i, m.captured(3));
    else
        nodes.moveUnder(i, m.captured(3).toInt());
}

inline void apply(Nodes& nodes, const QStringList& script)
{
    for (const QString& step : script)
        apply(nodes, step);
}

// Calls `visit(node, depth)` for every node in reading order: each node before its
// children, siblings in order, roots at depth 0. No call per level, however deep the tree.
template <typename Visit>
void forEachInReadingOrder(const Nodes& nodes, Visit&& visit)
{
    std::vector<std::pair<const Node*, int>> pending;
    for (auto c = nodes.root().children().rbegin(); c != nodes.root().children().rend(); ++c)
        pending.emplace_back(*c, 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        visit(*node, depth);
        for (auto c = node->children().rbegin(); c != node->children().rend(); ++c)
            pending.emplace_back(*c, depth + 1);
    }
}

// The tree in sibling order, depth first: each text in brackets, two spaces per level.
inline QStringList outline(const Nodes& nodes)
{
    QStringList lines;
    forEachInReadingOrder(nodes, [&lines](const Node& node, int depth) {
        lines << QString(2 * depth, u' ') + u'[' + node.text + u']';
    });
    return lines;
}

// Every node in the order of addition with its parent's index and its place among its
// siblings: two collections that give the same list hold the same tree.
inline QStringList structure(const Nodes& nodes)
{
    QStringList lines;
    for (const auto& node : nodes) {
        const int parent = node->parent == &nodes.root() ? 0 : node->parent->index();
        lines << QStringLiteral("%1 under %2 at %3: [%4]")
                     .arg(node->index())
                     .arg(parent)
                     .arg(node->row())
                     .arg(node->text);
    }
    return lines;
}

// Trees of generated shapes, for benchmarks and tests of large trees.
enum class TreeShape {
    FlatRoots,
    BreadthFirst,    // eight children a node, level by level
    RandomParents,   // each node under a random earlier one
    DepthFirst,      // paths of up to twelve levels, as an outline grows
    LongChains,      // chains of 64 levels
    Rearranged,      // inserted before random nodes, then a tenth moved under random others
    BalancedBinary,  // node i under node i / 2
};

inline const char* shapeName(TreeShape shape)
{
    switch (shape) {
        case TreeShape::FlatRoots:
            return "flatRoots";
        case TreeShape::BreadthFirst:
            return "breadthFirst";
        case TreeShape::RandomParents:
            return "randomParents";
        case TreeShape::DepthFirst:
            return "depthFirst";
        case TreeShape::LongChains:
            return "longChains";
        case TreeShape::Rearranged:
            return "rearranged";
        case TreeShape::BalancedBinary:
            return "balancedBinary";
    }
    return "";
}

inline constexpr int ChainLength = 64;

// A tree of `count` nodes with texts of 3 to 10 letters, added in the order the shape says.
inline void buildTree(Nodes& nodes, TreeShape shape, int count)
{
    QRandomGenerator rng(quint32(count) * 7 + quint32(shape));
    const auto word = [&rng] {
        QString text(int(rng.bounded(3, 11)), Qt::Uninitialized);
        for (QChar& c : text)
            c = QChar(char16_t(u'a' + rng.bounded(26)));
        return text;
    };
    std::vector<int> open;  // depth first: the path from a root to the last node
    for (int i = 1; i <= count; ++i) {
        int parent = 0;
        switch (shape) {
            case TreeShape::FlatRoots:
                break;
            case TreeShape::BreadthFirst:
                parent = i == 1 ? 0 : (i - 2) / 8 + 1;  // eight children a node, level by level
                break;
            case TreeShape::RandomParents:
                parent = int(rng.bounded(i));
                break;
            case TreeShape::DepthFirst:
                while (!open.empty() && (open.size() >= 12 || rng.bounded(3) == 0))
                    open.pop_back();
                parent = open.empty() ? 0 : open.back();
                open.push_back(i);
                break;
            case TreeShape::LongChains:
                parent = (i - 1) % ChainLength == 0 ? 0 : i - 1;
                break;
            case TreeShape::BalancedBinary:
                parent = i / 2;
                break;
            case TreeShape::Rearranged:
                // Inserted before a random node, so that the order of addition and the
                // order in the tree part ways.
                if (i > 1 && rng.bounded(2) == 0) {
                    nodes.add(int(rng.bounded(1, i)), Relationship::Previous, word());
                    continue;
                }
                parent = int(rng.bounded(i));
                break;
        }
        if (parent)
            nodes.add(parent, Relationship::Child, word());
        else
            nodes.add(word());
    }
    if (shape == TreeShape::Rearranged) {
        // A tenth of the nodes moved under random others, newer ones included.
        for (int moves = 0; moves < count / 10; ++moves) {
            const int node = int(rng.bounded(1, count + 1));
            const int target = int(rng.bounded(1, count + 1));
            if (Nodes::moveRefusal(nodes.item(node), nodes.item(target)).isEmpty())
                nodes.moveUnder(node, target);
        }
    }
}

// A tree of `count` nodes whose first root holds `heavy` descendants, each node hanging
// under a random earlier node of its own root; the rest spread over further roots.
inline void buildHeavyTree(Nodes& nodes, int count, int heavy)
{
    QRandomGenerator random(7);
    nodes.add(QStringLiteral("heavy root"));
    for (int i = 1; i <= heavy && nodes.count() < count; ++i) {
        const int parent = 1 + static_cast<int>(random.bounded(nodes.count()));
        nodes.add(parent, Relationship::Child, QStringLiteral("node %1").arg(i));
    }
    const int lightStart = nodes.count() + 1;
    while (nodes.count() < count) {
        if (nodes.count() + 1 == lightStart || random.bounded(50) == 0) {
            nodes.add(QStringLiteral("root %1").arg(nodes.count()));
        } else {
            const int parent =
                lightStart + static_cast<int>(random.bounded(nodes.count() - lightStart + 1));
            nodes.add(parent, Relationship::Child, QStringLiteral("leaf %1").arg(nodes.count()));
        }
    }
}

}  // namespace quendle::test
