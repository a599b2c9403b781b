// SPDX-License-Identifier: MIT
#include "tree/nodes.h"

#include "tree/failure.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>

namespace quendle {

namespace {
// Identities go up across every tree of the process, so one never names a node of another
// tree, nor a node other than the one an undo gives back.
std::atomic<quint64> lastId{0};
}  // namespace

// The pool is held by pointer, so swap() can hand it over together with the nodes that live in it.
Nodes::Nodes() : m_pool(std::make_unique<std::pmr::unsynchronized_pool_resource>()) {}

// Nodes are built by placement new inside the pool, so no owner runs their destructors. Each is
// destroyed by hand here, which frees its text and list of children, while the pool still exists.
Nodes::~Nodes()
{
    for (Node* node : m_order)
        destroy(node);
}

Node* Nodes::make()
{
    return new (m_pool->allocate(sizeof(Node), alignof(Node))) Node();
}

void Nodes::destroy(Node* node)
{
    node->~Node();
    m_pool->deallocate(node, sizeof(Node), alignof(Node));
}

// Rebuilds the cached list and every child's row by walking the sibling links, which are the truth
// the cache is made from. It is const because children() and row() call it on reading; the cached
// fields are mutable.
void Node::refresh() const
{
    if (!m_children)
        m_children = std::make_unique<std::vector<Node*>>();
    m_children->clear();
    // clear() keeps the vector's capacity, so a rebuild allocates only when the children have
    // outgrown it.
    m_children->reserve(static_cast<std::size_t>(m_count));
    int row = 0;
    for (Node* child = m_first; child; child = child->m_next) {
        child->m_row = row++;
        m_children->push_back(child);
    }
    m_stale = false;
}

const std::vector<Node*>& Node::noChildren()
{
    static const std::vector<Node*> none;
    return none;
}

// Hooks a node into the sibling links before `before`, or last when that is null. The node must
// not be linked elsewhere at the time, as its old neighbours are not touched.
void Nodes::link(Node& parent, Node& node, Node* before)
{
    node.parent = &parent;
    node.m_next = before;
    node.m_prev = before ? before->m_prev : parent.m_last;
    (node.m_prev ? node.m_prev->m_next : parent.m_first) = &node;
    (before ? before->m_prev : parent.m_last) = &node;
    // Adding last to an up-to-date list keeps it up to date: the new row is the old count, so a
    // fourth child gets row 3. That is why the count goes up only afterwards. Any other insertion
    // shifts later rows and leaves the list to refresh().
    if (!before && !parent.m_stale) {
        node.m_row = parent.m_count;
        if (!parent.m_children)
            parent.m_children = std::make_unique<std::vector<Node*>>();
        parent.m_children->push_back(&node);
    } else {
        parent.m_stale = true;
    }
    ++parent.m_count;
}

// Takes a node out of its siblings but leaves its `parent` and its own children as they are, so
// the subtree stays whole for link() or markGone().
void Nodes::unlink(Node& node)
{
    Node& parent = *node.parent;
    (node.m_prev ? node.m_prev->m_next : parent.m_first) = node.m_next;
    (node.m_next ? node.m_next->m_prev : parent.m_last) = node.m_prev;
    node.m_prev = node.m_next = nullptr;
    --parent.m_count;
    // Taking away the last child shifts no other row, so dropping it from the list is enough.
    // Otherwise the list is marked stale and rebuilt when next read.
    if (!parent.m_stale && parent.m_children && !parent.m_children->empty() &&
        parent.m_children->back() == &node)
        parent.m_children->pop_back();
    else
        parent.m_stale = true;
}

int Nodes::add(const QString& text)
{
    return append(&m_root, nullptr, text).index();
}

// With Previous, a root as relative works without a special case, since its parent is the
// invisible root.
int Nodes::add(int relative, Relationship relationship, const QString& text)
{
    Node& rel = mutableItem(relative);
    if (relationship == Relationship::Child)
        return append(&rel, nullptr, text).index();
    return append(rel.parent, &rel, text).index();
}

// Every way of adding a node ends here. Room is checked before anything is allocated, so a full
// tree is left untouched.
Node& Nodes::append(Node* parent, Node* before, const QString& text, NodeId id)
{
    checkRoom();
    Node& node = *make();
    // If the order cannot grow, the node is in no list yet and nothing else would free it.
    try {
        m_order.push_back(&node);
    } catch (...) {
        destroy(&node);
        throw;
    }
    node.text = text;
    // The node is already in m_order, so its 0-based place is the count less one.
    node.position = count() - 1;
    node.id = id.isNull() ? NodeId{++lastId} : id;
    link(*parent, node, before);
    indexId(node);
    return node;
}

NodeId Nodes::idOf(int i) const
{
    if (i == 0)
        return {};
    return item(i).id;
}

// Keeps m_byId sorted without ever inserting in its middle. With identities 3 and 7 there, a 9 is
// put at the end, while a 5 that comes back goes to the hash.
void Nodes::indexId(Node& node)
{
    if (m_byId.empty() || m_byId.back()->id.value < node.id.value)
        m_byId.push_back(&node);
    else
        m_byIdLate.insert(node.id.value, &node);
}

void Nodes::mergeLateIds()
{
    const auto byId = [](const Node* a, const Node* b) { return a->id.value < b->id.value; };
    // Kept as an offset, not an iterator, because the reserve and the additions below may move the
    // vector's storage.
    const auto middle = std::ptrdiff_t(m_byId.size());
    m_byId.reserve(m_byId.size() + std::size_t(m_byIdLate.size()));
    for (Node* node : std::as_const(m_byIdLate))
        m_byId.push_back(node);
    // Only the added tail needs sorting, as the hash gives its nodes in no order; the front part
    // is sorted already and the two are then merged.
    std::sort(m_byId.begin() + middle, m_byId.end(), byId);
    std::inplace_merge(m_byId.begin(), m_byId.begin() + middle, m_byId.end(), byId);
    m_byIdLate.clear();
}

// A node is in either the sorted vector or the hash, so both are asked before null is returned.
Node* Nodes::withId(quint64 id) const
{
    const auto found =
        std::lower_bound(m_byId.begin(), m_byId.end(), id,
                         [](const Node* n, quint64 value) { return n->id.value < value; });
    if (found != m_byId.end() && (*found)->id.value == id)
        return *found;
    return m_byIdLate.value(id);
}

NodeIds Nodes::newIds(std::size_t count)
{
    // Claims the whole run in one atomic step. If lastId is 10 and count is 3, fetch_add returns
    // 10, the identities are 11 to 13, and the next node made gets 14.
    const quint64 first = lastId.fetch_add(count) + 1;
    NodeIds ids(count);
    for (std::size_t i = 0; i < count; ++i)
        ids[i] = NodeId{first + i};
    return ids;
}

int Nodes::find(NodeId id) const
{
    const Node* node = id.isNull() ? nullptr : withId(id.value);
    return node ? node->index() : 0;
}

QString Nodes::fullTreeMessage()
{
    return QCoreApplication::translate("quendle::Nodes", "The tree cannot hold more than %1 nodes.")
        .arg(nodeLimit());
}

void Nodes::checkRoom() const
{
    if (isFull())
        throw Failure(fullTreeMessage());
}

void Nodes::remove(int i)
{
    Node& node = mutableItem(i);
    unlink(node);
    markGone(node);
    closeGaps();
}

// `count` must not go past the last child, since the loop follows the sibling links that many
// times.
void Nodes::removeChildren(int parent, int row, int count)
{
    Node* node = &mutableItem(childAt(parent, row));
    for (int taken = 0; taken < count; ++taken) {
        // Read before unlink(), which clears the node's links.
        Node* next = node->m_next;
        unlink(*node);
        markGone(*node);
        node = next;
    }
    closeGaps();
}

// Uses its own stack instead of recursion, so a very deep subtree cannot exhaust the call stack.
// Position -1 is the mark closeGaps() looks for.
void Nodes::markGone(Node& top)
{
    std::vector<Node*> pending{&top};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        n->position = -1;
        for (Node* child = n->m_first; child; child = child->m_next)
            pending.push_back(child);
    }
}

void Nodes::closeGaps()
{
    // This has to come before the nodes are destroyed below, since the test reads each node's
    // position through its pointer.
    std::erase_if(m_byId, [](const Node* n) { return n->position < 0; });
    std::erase_if(m_order, [this](Node* n) {
        if (n->position >= 0)
            return false;
        if (!m_byIdLate.isEmpty())
            m_byIdLate.remove(n->id.value);
        // The attributes are keyed by address, and the pool may give the same address to a later
        // node, which would then inherit them.
        if (!m_attributes.isEmpty())
            m_attributes.remove(n);
        destroy(n);
        return true;
    });
    // Renumbers what is left. If the second of four nodes goes, positions 0, 2, 3 become 0, 1, 2.
    for (std::size_t p = 0; p < m_order.size(); ++p)
        m_order[p]->position = static_cast<int>(p);
}

void Nodes::truncate(int count)
{
    if (count >= this->count())
        return;
    if (count <= 0) {
        clear();
        return;
    }
    // Goes from the newest node back. A node moved under a later one goes with it even when it is
    // among the first `count`, so fewer than `count` nodes may remain.
    for (std::size_t p = m_order.size(); p-- > std::size_t(count);) {
        Node& node = *m_order[p];
        // A node already marked went with an ancestor and stays linked inside that subtree; only
        // the top of a removed subtree is unlinked.
        if (node.position >= 0)
            unlink(node);
        markGone(node);
    }
    closeGaps();
}

void Nodes::swap(Nodes& other) noexcept
{
    // Nodes keep their addresses, so the pool, the order, both identity indexes and the attributes
    // must change hands together: each node has to go back to the pool it came from.
    std::swap(m_order, other.m_order);
    std::swap(m_pool, other.m_pool);
    std::swap(m_byId, other.m_byId);
    m_byIdLate.swap(other.m_byIdLate);
    m_attributes.swap(other.m_attributes);
    std::swap(m_root.m_first, other.m_root.m_first);
    std::swap(m_root.m_last, other.m_root.m_last);
    std::swap(m_root.m_count, other.m_root.m_count);
    std::swap(m_root.m_children, other.m_root.m_children);
    std::swap(m_root.m_stale, other.m_root.m_stale);
    // The roots name their collection's invisible root as their parent.
    for (Nodes* nodes : {this, &other}) {
        for (Node* root = nodes->m_root.m_first; root; root = root->m_next)
            root->parent = &nodes->m_root;
    }
}

void Nodes::clear()
{
    m_root.m_first = m_root.m_last = nullptr;
    m_root.m_count = 0;
    m_root.m_children.reset();
    m_root.m_stale = false;
    // The destructors must run before release(), which gives the nodes' memory back all at once.
    for (Node* node : m_order)
        destroy(node);
    m_order.clear();
    m_pool->release();
    m_byId.clear();
    m_byIdLate.clear();
    m_attributes.clear();
}

const Node& Nodes::item(int i) const
{
    if (i < 1 || i > count()) {
        throw Failure(count() == 0
                          ? QStringLiteral("There is no node %1: the tree is empty.").arg(i)
                          : QStringLiteral("There is no node %1: the tree holds nodes 1 to %2.")
                                .arg(i)
                                .arg(count()));
    }
    return *m_order[static_cast<std::size_t>(i - 1)];
}

// Shares the range check with item(). Casting const away is sound because this collection is not
// const here and its nodes were not made const.
Node& Nodes::mutableItem(int i)
{
    return const_cast<Node&>(std::as_const(*this).item(i));
}

QString Nodes::fullPath(const Node& node)
{
    // Starts at -1 because there is one separator fewer than labels. For "bc" under "a" it goes
    // -1, 2, 4, the length of a\bc. The text is then filled from its end backwards, so it is
    // allocated once.
    qsizetype length = -1;
    for (const Node* n = &node; n->parent; n = n->parent)
        length += n->text.size() + 1;
    QString path(length, Qt::Uninitialized);
    qsizetype end = length;
    for (const Node* n = &node; n->parent; n = n->parent) {
        end -= n->text.size();
        std::copy(n->text.begin(), n->text.end(), path.begin() + end);
        if (end > 0)
            path[--end] = PathSeparator;
    }
    return path;
}

QString Nodes::fullPath(int i) const
{
    return fullPath(item(i));
}

void Nodes::setText(int i, const QString& text)
{
    mutableItem(i).text = text;
}

int Nodes::parentOf(int i) const
{
    const Node& node = item(i);
    // The invisible root needs its own test: its position is 0, so its index() would be 1, the
    // index of a real node.
    return node.parent == &m_root ? 0 : node.parent->index();
}

void Nodes::moveUnder(int i, int newParent)
{
    Node& node = mutableItem(i);
    Node& target = mutableItem(newParent);
    // Refusal is settled before unlink(), so a failed move leaves the tree as it was. A move
    // changes only links; the node's index stays the same.
    if (const QString why = moveRefusal(node, target); !why.isEmpty())
        throw Failure(why);
    unlink(node);
    link(target, node, nullptr);
}

void Nodes::moveToRow(int i, int newParent, int row)
{
    Node& node = mutableItem(i);
    Node& target = parentNode(newParent);
    if (const QString why = moveRefusal(node, target); !why.isEmpty())
        throw Failure(why);
    // Counts the target's children without the node itself, as `row` is its place after the move.
    const int siblings = target.childCount() - (node.parent == &target ? 1 : 0);
    if (row < 0 || row > siblings)
        throw Failure(QStringLiteral("There is no place %1 among the children of node %2.")
                          .arg(row)
                          .arg(newParent));
    unlink(node);
    // Looked up after unlink(), so rows already leave the node out. Moving A of A, B, C to row 1
    // puts it before C, giving B, A, C; row 2 equals the remaining count and puts it last.
    link(target, node, row < target.childCount() ? target.children()[std::size_t(row)] : nullptr);
}

Node& Nodes::parentNode(int parent)
{
    return parent == 0 ? m_root : mutableItem(parent);
}

int Nodes::childCountOf(int parent) const
{
    return parent == 0 ? m_root.childCount() : item(parent).childCount();
}

int Nodes::childAt(int parent, int row) const
{
    const Node& p = parent == 0 ? m_root : item(parent);
    if (row < 0 || row >= p.childCount())
        throw Failure(QStringLiteral("There is no child %1 of node %2.").arg(row).arg(parent));
    return p.children()[std::size_t(row)]->index();
}

// Equal count, the right parent for each and no duplicate together prove that the list is a
// reordering of the same children. All of it is checked before the first link changes.
void Nodes::setChildOrder(int parent, const std::vector<int>& children)
{
    Node& p = parentNode(parent);
    if (int(children.size()) != p.childCount())
        throw Failure(QStringLiteral("Node %1 has %2 children, not %3.")
                          .arg(parent)
                          .arg(p.childCount())
                          .arg(children.size()));
    std::vector<Node*> order;
    order.reserve(children.size());
    for (const int child : children) {
        Node& node = mutableItem(child);
        if (node.parent != &p)
            throw Failure(QStringLiteral("Node %1 is no child of node %2.").arg(child).arg(parent));
        order.push_back(&node);
    }
    // Sorted by address only to bring duplicates side by side; `order` keeps the sequence asked
    // for.
    std::vector<Node*> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        throw Failure(
            QStringLiteral("The new order of node %1's children names one twice.").arg(parent));
    Node* previous = nullptr;
    for (std::size_t row = 0; row < order.size(); ++row) {
        Node* node = order[row];
        node->m_prev = previous;
        node->m_next = row + 1 < order.size() ? order[row + 1] : nullptr;
        node->m_row = int(row);
        previous = node;
    }
    p.m_first = order.empty() ? nullptr : order.front();
    p.m_last = previous;
    // The new order becomes the cached list itself, and the rows were set in the loop, so no
    // refresh is needed.
    p.m_children = std::make_unique<std::vector<Node*>>(std::move(order));
    p.m_stale = false;
}

std::vector<int> Nodes::childrenOf(int parent) const
{
    const Node& p = parent == 0 ? m_root : item(parent);
    std::vector<int> children;
    children.reserve(std::size_t(p.childCount()));
    for (const Node* child : p.children())
        children.push_back(child->index());
    return children;
}

int Nodes::insertAt(int parent, int row, const QString& text)
{
    Node& p = parentNode(parent);
    // A row at or past the number of children means last.
    Node* before = row < p.childCount() ? p.children()[std::size_t(row)] : nullptr;
    return append(&p, before, text).index();
}

// Collected from the node upwards, then reversed. The first child of the second root gives 1, 0.
std::vector<int> Nodes::rowPath(int i) const
{
    std::vector<int> path;
    for (const Node* n = &item(i); n->parent; n = n->parent)
        path.push_back(n->row());
    std::reverse(path.begin(), path.end());
    return path;
}

// The reverse of rowPath(): starts at the invisible root, 0, and goes down one row at a time.
// childAt() throws when a row on the way does not exist.
int Nodes::atRowPath(const std::vector<int>& path) const
{
    int node = 0;
    for (const int row : path)
        node = childAt(node, row);
    return node;
}

}  // namespace quendle
