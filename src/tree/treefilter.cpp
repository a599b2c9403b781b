// SPDX-License-Identifier: MIT
#include "tree/treefilter.h"

#include <QList>

#include <algorithm>

namespace quendle {

namespace {

// Appends the folded form of the code point at `at` (one or two UTF-16 units) to `out`;
// returns how many units it took.
qsizetype foldOne(QStringView text, qsizetype at, QString& out)
{
    const char16_t c = text[at].unicode();
    // ASCII decomposes to itself and holds no mark, and folds to its lower case; the labels
    // of most trees are nothing else, so they cost no conversion.
    if (c < 0x80) {
        out += QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
        return 1;
    }
    qsizetype length = 1;
    char32_t point = c;
    if (QChar::isHighSurrogate(c) && at + 1 < text.size() && text[at + 1].isLowSurrogate()) {
        point = QChar::surrogateToUcs4(c, text[at + 1].unicode());
        length = 2;
    }
    // Decomposing one code point at a time gives what decomposing the whole text gives once
    // the marks are gone: the canonical reordering of the whole text moves only marks.
    const QString decomposed =
        QString::fromUcs4(&point, 1).normalized(QString::NormalizationForm_D);
    QString kept;
    const QList<uint> points = decomposed.toUcs4();
    for (const uint p : points) {
        const auto code = char32_t(p);
        if (!QChar::isMark(code))
            kept += QString::fromUcs4(&code, 1);
    }
    out += kept.toCaseFolded();
    return length;
}

// Appends the folded form of `text` to `out`. A text of ASCII alone is written straight
// into place: opening a find folds every label of the tree.
void appendFolded(QStringView text, QString& out)
{
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + start;
    qsizetype at = 0;
    for (; at < text.size(); ++at) {
        const char16_t c = text[at].unicode();
        if (c >= 0x80)
            break;
        to[at] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    out.truncate(start + at);
    while (at < text.size())
        at += foldOne(text, at, out);
}

}  // namespace

QString foldForFind(QStringView text)
{
    QString out;
    appendFolded(text, out);
    return out;
}

FoldedText foldWithOrigins(QStringView text)
{
    FoldedText folded;
    folded.text.reserve(text.size());
    folded.from.reserve(std::size_t(text.size()) + 1);
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype before = folded.text.size();
        const qsizetype taken = foldOne(text, at, folded.text);
        folded.from.insert(folded.from.end(), std::size_t(folded.text.size() - before), at);
        at += taken;
    }
    folded.from.push_back(text.size());
    return folded;
}

std::vector<TextRange> matchRanges(QStringView text, QStringView query)
{
    return FindQuery(query.toString()).ranges(text);
}

QString replaceMatches(QStringView text, QStringView query, QStringView with)
{
    return FindQuery(query.toString()).replaced(text, with);
}

int FindResult::nextMatch(int node) const
{
    if (matches.empty())
        return 0;
    if (node == 0)
        return matches.front();
    const int at = rank[std::size_t(node - 1)];
    const auto after = std::upper_bound(matches.begin(), matches.end(), at, [this](int r, int m) {
        return r < rank[std::size_t(m - 1)];
    });
    return after == matches.end() ? matches.front() : *after;
}

int FindResult::previousMatch(int node) const
{
    if (matches.empty())
        return 0;
    if (node == 0)
        return matches.back();
    const int at = rank[std::size_t(node - 1)];
    const auto from = std::lower_bound(matches.begin(), matches.end(), at, [this](int m, int r) {
        return rank[std::size_t(m - 1)] < r;
    });
    return from == matches.begin() ? matches.back() : *(from - 1);
}

LabelFinder::LabelFinder(const Nodes& nodes) : m_nodes(nodes)
{
    qsizetype size = 0;
    for (const auto& node : nodes)
        size += node->text.size();
    m_folded.reserve(size);
    m_ends.reserve(std::size_t(nodes.count()));
    for (const auto& node : nodes) {
        appendFolded(node->text, m_folded);
        m_ends.push_back(m_folded.size());
    }
}

std::vector<std::size_t> LabelFinder::matchedLabels(const FindQuery& query) const
{
    std::vector<std::size_t> matched;
    if (!query.isFolded()) {
        for (const auto& node : m_nodes) {
            if (query.matches(node->text))
                matched.push_back(std::size_t(node->position));
        }
        return matched;
    }
    // One search through all the labels, rather than one for each: a hit that runs from one
    // label into the next matches neither, and after a match the search goes on with the
    // next label.
    const QString& needle = query.needle();
    const bool wholeWords = query.options().wholeWords;
    const QStringView all(m_folded);
    std::size_t label = 0;
    for (qsizetype at = needle.isEmpty() ? -1 : all.indexOf(needle); at >= 0;) {
        while (m_ends[label] <= at)  // the label the hit begins in
            ++label;
        const qsizetype begin = label == 0 ? 0 : m_ends[label - 1];
        const qsizetype end = at + needle.size();
        const QStringView own = all.mid(begin, m_ends[label] - begin);
        if (end <= m_ends[label] &&
            !(wholeWords && (cutsWord(own, at - begin) || cutsWord(own, end - begin)))) {
            matched.push_back(label);
            at = all.indexOf(needle, m_ends[label]);
        } else {
            at = all.indexOf(needle, at + 1);
        }
    }
    return matched;
}

FindResult LabelFinder::find(const FindQuery& query, int top) const
{
    const std::size_t count = std::size_t(m_nodes.count());
    FindResult result;
    result.kind.assign(count, FindResult::Hidden);
    result.rank.assign(count, -1);

    // The matches in the order of addition, so that only they are visited below, not every
    // node of the tree; an empty query makes every node a match, and none an ancestor only.
    std::vector<std::size_t> matched;
    if (query.text().isEmpty() || (query.isFolded() && query.needle().isEmpty()))
        std::fill(result.kind.begin(), result.kind.end(), FindResult::Match);
    else
        matched = matchedLabels(query);
    for (const std::size_t position : matched)
        result.kind[position] = FindResult::Match;
    // Each match marks its ancestors up to the first one already shown: every shown node's
    // parent is then shown, and no node is marked twice. The order of addition cannot stand
    // in for this, since a node moved under a newer one comes before its parent there.
    const Node* root = &m_nodes.root();
    for (const std::size_t position : matched) {
        const Node* node = &m_nodes.item(int(position) + 1);
        for (const Node* up = node->parent;
             up != root && result.kind[std::size_t(up->position)] == FindResult::Hidden;
             up = up->parent)
            result.kind[std::size_t(up->position)] = FindResult::Ancestor;
    }

    // Reading order, with a stack of its own rather than a call per level.
    std::vector<std::pair<const Node*, int>> pending;
    const auto pushShownChildren = [&](const Node& parent, int depth) {
        const std::vector<Node*>& children = parent.children();
        for (auto c = children.rbegin(); c != children.rend(); ++c) {
            if (result.kind[std::size_t((*c)->position)] != FindResult::Hidden)
                pending.emplace_back(*c, depth);
        }
    };
    pushShownChildren(top == 0 ? *root : m_nodes.item(top), 0);
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        const auto p = std::size_t(node->position);
        result.rank[p] = result.shown();
        result.order.push_back(node->index());
        result.depth.push_back(depth);
        if (result.kind[p] == FindResult::Match)
            result.matches.push_back(node->index());
        pushShownChildren(*node, depth + 1);
    }
    // What lies outside the subtree shown is hidden, its matches and the top's ancestors.
    if (top != 0) {
        for (std::size_t p = 0; p < count; ++p) {
            if (result.rank[p] < 0)
                result.kind[p] = FindResult::Hidden;
        }
    }
    return result;
}

}  // namespace quendle
