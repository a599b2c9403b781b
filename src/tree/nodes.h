// SPDX-License-Identifier: MIT
#pragma once

#include "tree/outline.h"
#include "tree/treelimits.h"

#include <QHash>
#include <QString>

#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <vector>

namespace quendle {

// Joins the texts of a node's ancestors and its own into its full path.
inline constexpr QChar PathSeparator = u'\\';
// What stands for the separator in a label brought in from elsewhere: FULLWIDTH REVERSE
// SOLIDUS, which looks the same and separates nothing.
inline constexpr QChar SeparatorLookAlike = u'\uFF3C';

// Where Add places a node relative to an existing one.
enum class Relationship {
    Previous = 3,  // immediately before the relative, among its siblings
    Child = 4,     // last child of the relative
};

// A node's identity: given once, when the node is made, never to another node of any tree,
// and given back to it when an undo brings it back. It names the same node however other
// nodes are added, taken away or moved, and names none while that node is gone. A node's
// index is not such a thing: taking a node away renumbers every later one.
struct NodeId {
    quint64 value = 0;
    bool isNull() const { return value == 0; }
    friend bool operator==(NodeId, NodeId) = default;
};
using NodeIds = std::vector<NodeId>;

// One node: its text, where it hangs and where it stands in both orders. Kept small, since a
// tree may hold millions: what few nodes have (children, what another format kept of them)
// is held apart.
struct Node {
    QString text;
    Node* parent = nullptr;  // the invisible root for a root node
    NodeId id;               // its identity (see NodeId)
    int position = 0;        // 0-based place in the order of addition
    int index() const { return position + 1; }

    // The children in sibling order.
    const std::vector<Node*>& children() const
    {
        if (m_stale)
            refresh();
        return m_children ? *m_children : noChildren();
    }
    int childCount() const { return m_count; }
    // The 0-based place among its siblings.
    int row() const
    {
        if (parent && parent->m_stale)
            parent->refresh();
        return m_row;
    }

private:
    friend class Nodes;
    // Siblings are linked, so a node goes in before another at once; the list of children
    // and the rows are brought up to date when next asked for.
    void refresh() const;
    static const std::vector<Node*>& noChildren();

    int m_count = 0;  // beside `position`, where it costs no room
    Node* m_first = nullptr;
    Node* m_last = nullptr;
    Node* m_prev = nullptr;
    Node* m_next = nullptr;
    // The children in order, made for a node once it has any.
    mutable std::unique_ptr<std::vector<Node*>> m_children;
    mutable int m_row = 0;
    mutable bool m_stale = false;
};

// A place in the tree: `row` among the children of `parent` (0: among the roots).
struct Place {
    int parent = 0;
    int row = 0;
    friend bool operator==(const Place&, const Place&) = default;
};

// The tree's node collection: every node in the order of addition, each with its
// place in the tree. Nodes are addressed by their 1-based index in that order.
// Failing operations throw Failure and change nothing.
class Nodes final {
public:
    Nodes();
    ~Nodes();
    Nodes(const Nodes&) = delete;
    Nodes& operator=(const Nodes&) = delete;

    int count() const { return static_cast<int>(m_order.size()); }

    // A new root after the last root; returns the new node's index.
    int add(const QString& text);
    // A new node placed relative to node `relative`; returns its index.
    int add(int relative, Relationship relationship, const QString& text);
    // Removes node i with its whole subtree; later nodes close up.
    void remove(int i);
    // Removes `count` children of `parent` (0: roots) side by side from `row`, each with
    // its subtree, closing up once.
    void removeChildren(int parent, int row, int count);
    void clear();
    // Removes the nodes after the first `count` in the order of addition, each with its
    // subtree, in one pass: what a reading added, taken back.
    void truncate(int count);
    // Exchanges every node with those of `other`.
    void swap(Nodes& other) noexcept;

    // The identity of node i, a null one for 0.
    NodeId idOf(int i) const;
    // The index of the node `id` names, 0 when it is not in this tree: at once, whatever the
    // tree's size.
    int find(NodeId id) const;
    // `count` identities no node has had: for nodes to be added by insertOutline().
    static NodeIds newIds(std::size_t count);

    // Node i; throws when i names no node.
    const Node& item(int i) const;
    QString fullPath(int i) const;
    void setText(int i, const QString& text);
    // The index of node i's parent, 0 for a root.
    int parentOf(int i) const;
    // Moves node i with its subtree to be the last child of node newParent.
    void moveUnder(int i, int newParent);
    // Moves node i with its subtree under `newParent` (0: among the roots), to stand at
    // `row` among its children once it is there.
    void moveToRow(int i, int newParent, int row);

    // Parents and rows: `parent` 0 stands for the invisible root.
    int childCountOf(int parent) const;
    // The index of the child at 0-based `row` of `parent`.
    int childAt(int parent, int row) const;
    // A new node at `row` among the children of `parent` (their count: last).
    int insertAt(int parent, int row, const QString& text);
    // Puts the children of `parent` (0: the roots) in the order `children` gives, by node
    // index: the same children, each once.
    void setChildOrder(int parent, const std::vector<int>& children);
    // The children of `parent` by node index, in their order.
    std::vector<int> childrenOf(int parent) const;
    // The nodes of `outline` at `row` among the children of `parent`, its top entries
    // side by side; returns the index of the first. Adds nothing when they would not fit.
    // With `ids` (one for each entry, none naming a node of the tree), the nodes take those
    // identities back: what an undo gives back is the node it took away.
    int insertOutline(int parent, int row, const Outline& outline,
                      std::span<const NodeId> ids = {});
    // What node i kept of the format it came in; null for none.
    KeptAttributes attributesOf(const Node& node) const { return m_attributes.value(&node); }
    // Node i with its subtree, node i at depth 0; the whole forest for 0. With `ids`, the
    // identity of each entry's node goes there, in the same order.
    Outline outlineOf(int i, NodeIds* ids = nullptr) const;
    // Where an outline of the whole tree taken a slice at a time has got to.
    struct OutlineCursor {
        const Node* next = nullptr;
        int depth = 0;
        bool started = false;
    };
    // Adds to `outline` the next `count` entries at most of the whole tree's outline, from
    // `cursor` on; true once the last is added. The tree must not change meanwhile: a large
    // tree is copied so in pieces between other work.
    bool continueOutline(OutlineCursor& cursor, int count, Outline& outline) const;
    // Every node's index in reading order: a node's place there names it as surely as its
    // row path does, and is found for all nodes in one walk however deep the tree.
    std::vector<int> readingOrder() const;

    // Where node i goes when it moves with its subtree, as the row it takes once there; none
    // at the ends. Up: before its previous sibling. Down: after its next sibling. In: last
    // child of its previous sibling. Out: the sibling right after its parent.
    std::optional<Place> placeAbove(int i) const;
    std::optional<Place> placeBelow(int i) const;
    std::optional<Place> placeInside(int i) const;
    std::optional<Place> placeOutside(int i) const;
    // Where node i goes when it is dropped at `drop`, counted among the children as they are
    // with node i still in its place; none when it would land in its own subtree or stay.
    std::optional<Place> placeDropped(int i, Place drop) const;

    // Where node i stands: the row of each node from its root down to it.
    std::vector<int> rowPath(int i) const;
    // The node at `path`; 0 for an empty path.
    int atRowPath(const std::vector<int>& path) const;

    // The invisible root whose children are the tree's roots.
    const Node& root() const { return m_root; }
    bool isFull() const { return !hasRoomFor(1); }
    // Whether `more` nodes fit beside those there are: the one check of every command
    // that adds nodes.
    bool hasRoomFor(qsizetype more) const { return count() + more <= nodeLimit(); }
    // Throws when the tree holds as many nodes as it can.
    void checkRoom() const;
    // Why nothing more can be added to a full tree.
    static QString fullTreeMessage();

    // Every node in the order of addition.
    auto begin() const { return m_order.begin(); }
    auto end() const { return m_order.end(); }

    // Why `text` may not be a node's label, or an empty text when it may: the tree file could
    // not tell where a label holding the separator ends.
    static QString labelRefusal(QStringView text);
    // Why node `node` may not hang under `target`, or an empty text when it may.
    static QString moveRefusal(const Node& node, const Node& target);
    static QString fullPath(const Node& node);

private:
    Node& mutableItem(int i);
    Node& parentNode(int parent);
    // A new node in `parent`, before `before` or last when that is null; with a null `id`,
    // a new identity.
    Node& append(Node* parent, Node* before, const QString& text, NodeId id = {});
    static void link(Node& parent, Node& node, Node* before);
    static void unlink(Node& node);
    // Marks node `top` and its subtree as gone, to be taken out by closeGaps().
    static void markGone(Node& top);
    // Takes the nodes marked gone out of the order of addition; the rest close up.
    void closeGaps();

    // A node made in the pool, and one taken back to it.
    Node* make();
    void destroy(Node* node);

    Node m_root;
    // Where the nodes live: one allocation for many of them, and none of the bookkeeping
    // a node of its own would cost.
    std::unique_ptr<std::pmr::unsynchronized_pool_resource> m_pool;
    std::vector<Node*> m_order;
    // Every node by its identity, kept with each add and removal: the steps of the history
    // name their nodes by identity, and an undo of a thousand nodes finds each at once. The
    // nodes stand in the order of their identities, which a new node keeps by coming last:
    // 8 bytes a node, and a look-up is a binary search. Those an undo gave back their
    // identities wait in a hash until there are enough of them to merge in.
    std::vector<Node*> m_byId;
    QHash<quint64, Node*> m_byIdLate;
    void indexId(Node& node);
    void mergeLateIds();
    Node* withId(quint64 id) const;
    // What the nodes that came from another format kept of it (see KeptAttributes): few
    // nodes have any.
    QHash<const Node*, KeptAttributes> m_attributes;
};

}  // namespace quendle
