// SPDX-License-Identifier: MIT
// The tree as an outline: its nodes written out in reading order with their depths, and an
// outline put back as nodes.
#include "tree/nodes.h"

#include "tree/failure.h"

#include <vector>

namespace quendle {

int Nodes::insertOutline(int parent, int row, const Outline& outline, std::span<const NodeId> ids)
{
    if (outline.empty())
        return 0;
    if (!hasRoomFor(qsizetype(outline.size())))
        throw Failure(fullTreeMessage());
    if (!isWellFormed(outline))
        throw Failure(QStringLiteral("The nodes to add do not form a tree."));
    if (!ids.empty()) {
        if (ids.size() != outline.size())
            throw Failure(QStringLiteral("The nodes to add and their identities do not match."));
        for (const NodeId id : ids) {
            if (id.isNull() || withId(id.value))
                throw Failure(QStringLiteral("A node to add is in the tree already."));
        }
    }
    Node& p = parentNode(parent);
    Node* before = row < p.childCount() ? p.children()[std::size_t(row)] : nullptr;
    // The newest node at each depth, for the entries that follow it one level deeper.
    std::vector<Node*> open;
    Node* first = nullptr;
    for (std::size_t e = 0; e < outline.size(); ++e) {
        const OutlineEntry& entry = outline[e];
        const NodeId id = ids.empty() ? NodeId() : ids[e];
        open.resize(std::size_t(entry.depth));
        Node& added = entry.depth == 0 ? append(&p, before, entry.label, id)
                                       : append(open.back(), nullptr, entry.label, id);
        if (entry.attributes && !entry.attributes->empty())
            m_attributes.insert(&added, entry.attributes);
        if (!first)
            first = &added;
        open.push_back(&added);
    }
    // Identities an undo gave back join the others once there are many: until then each is
    // found in the hash.
    if (m_byIdLate.size() > 4096)
        mergeLateIds();
    return first->index();
}

Outline Nodes::outlineOf(int i, NodeIds* ids) const
{
    // Walks the sibling links in reading order: no list of children is made, and no call is
    // made per level, however deep the tree.
    const Node& top = i == 0 ? m_root : item(i);
    Outline outline;
    const Node* node = i == 0 ? top.m_first : &top;
    int depth = 0;
    while (node) {
        outline.push_back({depth, node->text, attributesOf(*node)});
        if (ids)
            ids->push_back(node->id);
        if (node->m_first) {
            node = node->m_first;
            ++depth;
            continue;
        }
        // Up to the nearest node with a next sibling, without leaving the subtree.
        while (node != &top && !node->m_next && node->parent != &top) {
            node = node->parent;
            --depth;
        }
        node = node == &top ? nullptr : node->m_next;
    }
    return outline;
}

bool Nodes::continueOutline(OutlineCursor& cursor, int count, Outline& outline) const
{
    if (!cursor.started) {
        cursor = {m_root.m_first, 0, true};
        outline.reserve(outline.size() + std::size_t(this->count()));
    }
    const Node* node = cursor.next;
    int depth = cursor.depth;
    for (int taken = 0; node && taken < count; ++taken) {
        outline.push_back({depth, node->text, attributesOf(*node)});
        if (node->m_first) {
            node = node->m_first;
            ++depth;
            continue;
        }
        while (!node->m_next && node->parent != &m_root) {
            node = node->parent;
            --depth;
        }
        node = node->m_next;
    }
    cursor.next = node;
    cursor.depth = depth;
    return node == nullptr;
}

std::vector<int> Nodes::readingOrder() const
{
    std::vector<int> order;
    order.reserve(std::size_t(count()));
    const Node* node = m_root.m_first;
    while (node) {
        order.push_back(node->index());
        if (node->m_first) {
            node = node->m_first;
            continue;
        }
        while (!node->m_next && node->parent != &m_root)
            node = node->parent;
        node = node->m_next;
    }
    return order;
}

bool isWellFormed(const Outline& outline)
{
    int previous = -1;
    for (const OutlineEntry& entry : outline) {
        if (entry.depth < 0 || entry.depth > previous + 1)
            return false;
        previous = entry.depth;
    }
    return true;
}
}  // namespace quendle
