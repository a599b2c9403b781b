#pragma once

#include "tree/nodes.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace quendle::test {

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

// The tree in sibling order, depth first: each text in brackets, two spaces per level.
inline QStringList outline(const Nodes& nodes)
{
    QStringList lines;
    std::vector<std::pair<const Node*, int>> pending;
    for (auto c = nodes.root().children().rbegin(); c != nodes.root().children().rend(); ++c)
        pending.emplace_back(*c, 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        lines << QString(2 * depth, u' ') + u'[' + node->text + u']';
        for (auto c = node->children().rbegin(); c != node->children().rend(); ++c)
            pending.emplace_back(*c, depth + 1);
    }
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

}  // namespace quendle::test
