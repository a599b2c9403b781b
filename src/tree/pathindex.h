// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <QHashSeed>
#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace quendle {

// Asks the processor to fetch what `address` points to, where the compiler can say so; the
// table is read at random places, and the fetches of one item overlap this way.
inline void prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

// Finds, for an item, the newest node whose full path followed by a separator begins the
// item: the node that a scan of every node, newest first, would stop at.
//
// Every full path is kept as its length and a running hash of its characters, so one pass
// along an item gives the hash of each part of it that ends before a separator. A table
// maps each hash to the newest node whose path has it, and each node to the next older one
// in the same slot of the table; a candidate counts only once its path compares equal, so
// the answer is exact, and an item costs time in proportion to its length. The paths
// themselves are not kept: a candidate is compared label by label, up its line of
// parents, so the index holds no more text than the tree does. The newest few nodes are
// tried first, as the scan would, since in most trees an item's parent was added shortly
// before it; their paths are kept while they are short, so that a long chain of items
// each under the one before costs one comparison of characters each.
class PathIndex final {
public:
    struct Match {
        int parent = 0;               // the matching node; 0: none
        qsizetype separator = -1;     // where the separator after its path stands in the item
        std::optional<quint64> hash;  // the item's hash, when the search worked it out
    };

    explicit PathIndex(const Nodes& nodes)
        : m_start(0xCBF29CE484222325ull ^ QHashSeed::globalSeed()), m_slots(64)
    {
        // Node indexes start at 1.
        m_nodes.push_back(nullptr);
        m_lengths.push_back(0);
        m_hashes.push_back(0);
        m_older.push_back(0);
        m_levels.push_back(0);
        seed(nodes);
    }

    Match find(QStringView item)
    {
        const int newest = int(m_nodes.size()) - 1;
        for (int i = newest; i > 0 && i > newest - RecentChecks; --i) {
            if (begins(item, i))
                return {i, m_lengths[std::size_t(i)], {}};
        }
        // The hash at each separator first, so that the table is read in one sweep, and
        // then the newest node of each of those hashes, the newest of them first.
        m_probes.clear();
        quint64 hash = m_start;
        const qsizetype size = item.size();
        for (qsizetype at = 0; at < size; ++at) {
            const QChar c = item[at];
            if (c == PathSeparator && mayBeLength(at)) {
                const quint64 mixed = mix(hash);
                prefetch(&m_slots[std::size_t(mixed) & (m_slots.size() - 1)]);
                m_probes.push_back({at, mixed});
            }
            hash = feed(hash, c);
        }
        // The item's own slot, which add() writes once its node is made.
        prefetch(&m_slots[std::size_t(mix(hash)) & (m_slots.size() - 1)]);
        m_candidates.clear();
        Candidate best;
        for (const auto& [at, mixed] : m_probes) {
            if (const int node = slotOf(mixed).newest()) {
                m_candidates.push_back({node, at});
                best = std::max(best, m_candidates.back());
            }
        }
        if (best.node == 0 || matches(item, best))
            return {best.node, best.separator, hash};
        // Another path had the same hash: try the rest in order, older namesakes included.
        std::make_heap(m_candidates.begin(), m_candidates.end());
        while (!m_candidates.empty()) {
            std::pop_heap(m_candidates.begin(), m_candidates.end());
            const Candidate next = m_candidates.back();
            m_candidates.pop_back();
            if (matches(item, next))
                return {next.node, next.separator, hash};
            if (const int older = int(m_older[std::size_t(next.node)])) {
                m_candidates.push_back({older, next.separator});
                std::push_heap(m_candidates.begin(), m_candidates.end());
            }
        }
        return {0, -1, hash};
    }

    // Records node `index`, the newest, made from `item` as find(item) matched it: its full
    // path is `item`, and its label is in place before the next find().
    void add(QStringView item, int index, const Match& match, const Nodes& nodes)
    {
        Q_ASSERT(index == int(m_nodes.size()));
        const quint64 hash =
            match.hash ? *match.hash
                       : feed(m_hashes[std::size_t(match.parent)], item.sliced(match.separator));
        m_nodes.push_back(&nodes.item(index));
        m_lengths.push_back(item.size());
        m_hashes.push_back(hash);
        m_older.push_back(0);
        m_levels.push_back(m_levels[std::size_t(match.parent)] + 1);
        enter(index);
        Recent& recent = m_recent[std::size_t(index) % RecentChecks];
        recent.node = index;
        if (item.size() <= RecentKeptLength)
            recent.path = item.toString();
        else
            recent.path.clear();
    }

    // The level of node `node` (1: a root), or 0 for none: where a child of it would stand
    // is one below.
    int levelOf(int node) const { return m_levels[std::size_t(node)]; }

private:
    static constexpr int RecentChecks = 8;
    // The longest path of a recent node kept as text; longer ones are compared label by label.
    static constexpr qsizetype RecentKeptLength = qsizetype(1) << 17;
    // Up to this length, which lengths some full path has is kept bit by bit; beyond it every
    // separator is tried.
    static constexpr qsizetype TrackedLength = qsizetype(1) << 20;

    struct Candidate {
        int node = 0;
        qsizetype separator = -1;
        auto operator<=>(const Candidate&) const = default;
    };

    // A slot is four bytes, so that sixteen share a line of the cache: a node's index in the
    // low 24 bits, eight more bits of the hash above them.
    static constexpr int IndexBits = 24;
    static_assert(MaxNodes < (1 << IndexBits));
    struct Slot {
        quint32 bits = 0;
        // The newest node of the slot's hash; 0: empty.
        int newest() const { return int(bits & ((1u << IndexBits) - 1)); }
        // Two hashes with the same tag in one slot cost a comparison of paths.
        quint8 tag() const { return quint8(bits >> IndexBits); }
        void set(quint8 tag, int index) { bits = quint32(tag) << IndexBits | quint32(index); }
    };

    struct Recent {
        int node = 0;
        QString path;  // empty when the path is too long to keep
    };

    bool mayBeLength(qsizetype length) const
    {
        return length < TrackedLength
                   ? std::size_t(length) < m_lengthSeen.size() && m_lengthSeen[std::size_t(length)]
                   : m_longPaths;
    }

    bool begins(QStringView item, int node) const
    {
        const qsizetype length = m_lengths[std::size_t(node)];
        return item.size() > length && item[length] == PathSeparator &&
               pathIs(node, item.first(length));
    }

    bool matches(QStringView item, const Candidate& candidate) const
    {
        return pathIs(candidate.node, item.first(candidate.separator));
    }

    // Whether `text` is the full path of node `node`.
    bool pathIs(int node, QStringView text) const
    {
        if (m_lengths[std::size_t(node)] != text.size())
            return false;
        const Recent& recent = m_recent[std::size_t(node) % RecentChecks];
        if (recent.node == node && (!recent.path.isEmpty() || text.isEmpty()))
            return recent.path == text;
        // From the node up to its root, each label against the part of the text it ends.
        qsizetype end = text.size();
        for (const Node* n = m_nodes[std::size_t(node)];; n = n->parent) {
            const qsizetype start = end - n->text.size();
            if (start < 0 || text.sliced(start, n->text.size()) != n->text)
                return false;
            if (!n->parent->parent)  // a root
                return start == 0;
            if (start == 0 || text[start - 1] != PathSeparator)
                return false;
            end = start - 1;
        }
    }

    static quint64 feed(quint64 hash, QChar c) { return (hash ^ c.unicode()) * 0x100000001B3ull; }

    static quint64 feed(quint64 hash, QStringView text)
    {
        for (const QChar c : text)
            hash = feed(hash, c);
        return hash;
    }

    // Spreads a running hash over all its bits, for the table.
    static quint64 mix(quint64 hash)
    {
        hash ^= hash >> 33;
        hash *= 0xFF51AFD7ED558CCDull;
        return hash ^ (hash >> 33);
    }

    // The slot of a mixed hash: its own, or the empty one where it belongs.
    Slot& slotOf(quint64 mixed)
    {
        const auto tag = quint8(mixed >> 56);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t i = std::size_t(mixed) & mask;; i = (i + 1) & mask) {
            Slot& s = m_slots[i];
            if (s.newest() == 0 || s.tag() == tag)
                return s;
        }
    }

    // Makes node `index`, whose length and hash are stored, the newest of its hash; the
    // table doubles, and takes in every node again, before it is half full.
    void enter(int index)
    {
        if (std::size_t(2 * index) >= m_slots.size()) {
            m_slots.assign(2 * m_slots.size(), Slot{});
            // Each node's slot is fetched some nodes ahead of its turn: the table is larger
            // than the caches once the tree is large, and read at random places.
            constexpr int Ahead = 16;
            for (int i = 1; i < index; ++i) {
                if (i + Ahead < index) {
                    const quint64 ahead = mix(m_hashes[std::size_t(i + Ahead)]);
                    prefetch(&m_slots[std::size_t(ahead) & (m_slots.size() - 1)]);
                }
                link(i);
            }
        }
        link(index);
        const qsizetype length = m_lengths[std::size_t(index)];
        if (length >= TrackedLength) {
            m_longPaths = true;
            return;
        }
        if (std::size_t(length) >= m_lengthSeen.size())
            m_lengthSeen.resize(std::max(std::size_t(length) + 1, 2 * m_lengthSeen.size()));
        m_lengthSeen[std::size_t(length)] = true;
    }

    // Paths whose hashes share a slot share a line of older nodes, newest first; comparing
    // paths sorts them out.
    void link(int index)
    {
        const quint64 mixed = mix(m_hashes[std::size_t(index)]);
        Slot& s = slotOf(mixed);
        m_older[std::size_t(index)] = quint32(s.newest());
        s.set(quint8(mixed >> 56), index);
    }

    // Takes in the nodes already present: each full path extends its parent's.
    void seed(const Nodes& nodes)
    {
        const auto count = std::size_t(nodes.count());
        m_nodes.resize(count + 1);
        m_lengths.resize(count + 1);
        m_hashes.resize(count + 1);
        m_older.resize(count + 1);
        m_levels.resize(count + 1);
        std::vector<const Node*> pending(nodes.root().children().begin(),
                                         nodes.root().children().end());
        while (!pending.empty()) {
            const Node* node = pending.back();
            pending.pop_back();
            const auto at = std::size_t(node->index());
            m_nodes[at] = node;
            if (node->parent == &nodes.root()) {
                m_lengths[at] = node->text.size();
                m_hashes[at] = feed(m_start, node->text);
                m_levels[at] = 1;
            } else {
                const auto up = std::size_t(node->parent->index());
                m_lengths[at] = m_lengths[up] + 1 + node->text.size();
                m_hashes[at] = feed(feed(m_hashes[up], PathSeparator), node->text);
                m_levels[at] = m_levels[up] + 1;
            }
            pending.insert(pending.end(), node->children().begin(), node->children().end());
        }
        for (std::size_t i = 1; i <= count; ++i)
            enter(int(i));
    }

    quint64 m_start;
    std::vector<Slot> m_slots;                  // open addressing, never more than half full
    std::vector<const Node*> m_nodes;           // by node index, as all the following
    std::vector<qsizetype> m_lengths;           // the length of the full path
    std::vector<quint64> m_hashes;              // the running hash of the path's characters
    std::vector<quint32> m_older;               // the next older node in the same slot
    std::vector<int> m_levels;                  // the node's level: 1 for a root
    std::vector<bool> m_lengthSeen;             // which lengths below TrackedLength some path has
    bool m_longPaths = false;                   // whether some path is as long as that or longer
    std::array<Recent, RecentChecks> m_recent;  // the newest nodes, at index % RecentChecks
    std::vector<std::pair<qsizetype, quint64>> m_probes;  // separator, mixed hash
    std::vector<Candidate> m_candidates;
};

}  // namespace quendle
