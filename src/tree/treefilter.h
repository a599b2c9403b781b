// SPDX-License-Identifier: MIT
#pragma once

#include "tree/findquery.h"
#include "tree/nodes.h"

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

namespace quendle {

// Text as the find compares it: each character decomposed, its accents and other combining
// marks dropped, and the rest case-folded, so that "CAFÉ", "Café" and "cafe" are one text.
QString foldForFind(QStringView text);

// Folded text with where each of its characters came from in the text it was folded from.
struct FoldedText {
    QString text;
    // For each character of `text`, the place in the original of the character it came from;
    // one entry more at the end, the original's length.
    std::vector<qsizetype> from;
};
FoldedText foldWithOrigins(QStringView text);

// The stretches of `text` that hold `query` as the find compares them without options,
// left to right and apart; a stretch takes in the accents that follow its last letter. None
// for an empty query. (FindQuery::ranges() with the options.)
std::vector<TextRange> matchRanges(QStringView text, QStringView query);

// `text` with each stretch that matchRanges() finds for `query` made `with`: what Replace
// makes of a label. The text itself when nothing matches.
QString replaceMatches(QStringView text, QStringView query, QStringView with);

// What a find shows of a tree: the nodes whose labels hold the text and their ancestors,
// so that each match is seen in place.
struct FindResult {
    enum Kind : std::uint8_t { Hidden, Ancestor, Match };
    // Each node's kind, by its place in the order of addition (its index less one).
    std::vector<Kind> kind;
    // For each node, its place among the shown nodes in reading order; -1 when hidden.
    std::vector<int> rank;
    // The shown nodes' indexes in reading order, and the depth of each below the roots.
    std::vector<int> order;
    std::vector<int> depth;
    // The matching nodes' indexes in reading order.
    std::vector<int> matches;

    int shown() const { return int(order.size()); }
    // Whether the shown node at place `at` in reading order holds other shown nodes.
    bool holdsShown(int at) const
    {
        return at + 1 < shown() && depth[std::size_t(at + 1)] > depth[std::size_t(at)];
    }

    bool isShown(int node) const { return kind[std::size_t(node - 1)] != Hidden; }
    // The first match after node `node` in reading order (0: before all), the first when
    // none follows it; 0 when nothing matches. `node` is shown or 0.
    int nextMatch(int node) const;
    // The last match before node `node` (0: after all), the last when none comes before.
    int previousMatch(int node) const;
};

// Every label of a tree folded once, so that each text to find is one search of them. It
// holds on to `nodes` and is valid while they do not change.
class LabelFinder final {
public:
    explicit LabelFinder(const Nodes& nodes);

    // The nodes whose label holds `query` (an empty query is held by every label), and
    // their ancestors, in the subtree of `top` (0: the whole tree; the top itself is never
    // shown, its children stand at depth 0). Takes time in proportion to the labels' length
    // and the number of nodes, however deep the tree: a folded query is one search of all
    // the labels together, any other is tried on each label.
    FindResult find(const FindQuery& query, int top = 0) const;
    FindResult find(QStringView query, int top = 0) const
    {
        return find(FindQuery(query.toString()), top);
    }

private:
    // The labels that hold `query`, by their place in the order of addition.
    std::vector<std::size_t> matchedLabels(const FindQuery& query) const;

    const Nodes& m_nodes;
    // The folded labels one after the other in the order of addition, with where each ends.
    QString m_folded;
    std::vector<qsizetype> m_ends;
};

}  // namespace quendle
