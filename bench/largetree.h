// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <array>
#include <vector>

namespace quendle::bench {

// The size most benchmarks time their trees at, and the figures of the README name.
inline constexpr int TreeSize = 32767;

// A tree shaped like a large real hierarchy (a disk's folders, a company's documents): a few
// hundred roots, most nodes five to seven levels down, labels of 10 to 30 characters, the
// same at every run. Besides them, the first root holds HeavySubtree nodes below it, and one
// folder of the last root holds WideFolder children, for the commands that take or reorder
// many nodes at once. LargeTreeQuery is in one label of a hundred and in no other.
inline constexpr int MillionNodes = 1'000'000;
inline constexpr int HeavySubtree = 100'000;
inline constexpr int WideFolder = 100'000;
inline constexpr char16_t LargeTreeQuery[] = u"zephyr";

namespace detail {

// Words of labels; none holds a "z", so that only the query's own labels match its first key.
inline constexpr std::array<const char*, 48> Words = {
    "Report",   "Budget",  "Minutes", "Invoice",  "Draft",    "Notes",   "Plan",    "Review",
    "Summary",  "Archive", "Project", "Meeting",  "Contract", "Design",  "Backup",  "Photos",
    "Letters",  "Orders",  "Tasks",   "Research", "Sales",    "Payroll", "Travel",  "Training",
    "Forecast", "Quarter", "Client",  "Vendor",   "Release",  "Sprint",  "Issue",   "Roadmap",
    "Sketch",   "Survey",  "Offer",   "Receipt",  "Lecture",  "Chapter", "Figure",  "Table",
    "Outline",  "Ideas",   "Journal", "Recipe",   "Garden",   "Music",   "Holiday", "Account",
};

// Mean children of a node at each level below the roots; the last level is the leaves'.
inline constexpr std::array<double, 7> Fanout = {4.0, 4.0, 4.0, 5.0, 4.0, 1.3, 0.0};

struct Grower {
    Nodes& nodes;
    int count;
    QRandomGenerator rng{20240607};

    QString label()
    {
        const int length = int(rng.bounded(10, 31));
        QString text;
        text.reserve(length + 12);
        if (rng.bounded(100) == 0)
            text = QStringLiteral("Zephyr ");
        while (text.size() < length) {
            if (!text.isEmpty())
                text += u' ';
            text += rng.bounded(4) == 0
                        ? QString::number(rng.bounded(1, 10000))
                        : QString::fromLatin1(Words[rng.bounded(int(Words.size()))]);
        }
        text.truncate(length);
        if (text.endsWith(u' '))
            text.back() = u'x';
        return text;
    }

    bool full() const { return nodes.count() >= count; }

    // Children of `parent` at `level` (1: the roots' children), each with its own subtree.
    void grow(int parent, int level)
    {
        const double mean = Fanout[std::size_t(level - 1)];
        const auto whole = int(mean);
        const int children = whole + (rng.generateDouble() < mean - whole ? 1 : 0) +
                             (whole > 1 ? int(rng.bounded(-whole / 2, whole / 2 + 1)) : 0);
        for (int i = 0; i < children && !full(); ++i) {
            const int child = nodes.add(parent, Relationship::Child, label());
            if (level + 1 < int(Fanout.size()))
                grow(child, level + 1);
        }
    }
};

}  // namespace detail

// Adds the large tree of `count` nodes to `nodes`, in reading order, as a file gives it.
inline void buildLargeTree(Nodes& nodes, int count = MillionNodes)
{
    detail::Grower g{nodes, std::min(count, HeavySubtree + 1)};
    const int heavy = nodes.add(g.label());
    while (!g.full())
        g.grow(heavy, 1);
    const int wide = std::max(0, std::min(WideFolder, count - nodes.count() - 2));
    g.count = count - wide - 2;
    while (!g.full())
        g.grow(nodes.add(g.label()), 1);
    g.count = count;
    if (g.full())
        return;
    const int last = nodes.add(g.label());
    const int folder = nodes.add(last, Relationship::Child, g.label());
    while (!g.full())
        nodes.add(folder, Relationship::Child, g.label());
}

// The node of the large tree whose children are the wide folder's: the last root's only child.
inline int wideFolderOf(const Nodes& nodes)
{
    const int last = nodes.childAt(0, nodes.childCountOf(0) - 1);
    return nodes.childAt(last, 0);
}

}  // namespace quendle::bench
