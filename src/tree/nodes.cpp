#include "nodes.h"

#include "failure.h"

#include <algorithm>

namespace quendle {

Nodes::Nodes() = default;
Nodes::~Nodes() = default;

int Nodes::Add(const QString& text)
{
    return append(&m_root, m_root.children.size(), text).index();
}

int Nodes::Add(int relative, Relationship relationship, const QString& text)
{
    Node& rel = item(relative);
    if (relationship == Relationship::Child)
        return append(&rel, rel.children.size(), text).index();
    return append(rel.parent, static_cast<std::size_t>(rel.row), text).index();
}

Node& Nodes::append(Node* parent, std::size_t row, const QString& text)
{
    checkRoom();
    auto owned = std::make_unique<Node>();
    Node& node = *owned;
    node.text = text;
    node.parent = parent;
    node.position = Count();
    parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(row), &node);
    renumberRows(*parent, row);
    m_order.push_back(std::move(owned));
    return node;
}

void Nodes::checkRoom() const
{
    if (isFull())
        throw Failure(QStringLiteral("The tree cannot hold more than %1 nodes.").arg(MaxNodes));
}

void Nodes::renumberRows(Node& parent, std::size_t from)
{
    for (std::size_t r = from; r < parent.children.size(); ++r)
        parent.children[r]->row = static_cast<int>(r);
}

void Nodes::Remove(int i)
{
    Node& node = item(i);
    Node& parent = *node.parent;
    const auto row = static_cast<std::size_t>(node.row);
    parent.children.erase(parent.children.begin() + static_cast<std::ptrdiff_t>(row));
    renumberRows(parent, row);

    // Mark the subtree, then close the gaps in one pass over the order.
    std::vector<Node*> pending{&node};
    while (!pending.empty()) {
        Node* n = pending.back();
        pending.pop_back();
        n->position = -1;
        pending.insert(pending.end(), n->children.begin(), n->children.end());
    }
    std::erase_if(m_order, [](const std::unique_ptr<Node>& n) { return n->position < 0; });
    for (std::size_t p = 0; p < m_order.size(); ++p)
        m_order[p]->position = static_cast<int>(p);
}

void Nodes::Clear()
{
    m_root.children.clear();
    m_order.clear();
}

const Node& Nodes::Item(int i) const
{
    if (i < 1 || i > Count()) {
        throw Failure(Count() == 0
                          ? QStringLiteral("There is no node %1: the tree is empty.").arg(i)
                          : QStringLiteral("There is no node %1: the tree holds nodes 1 to %2.")
                                .arg(i)
                                .arg(Count()));
    }
    return *m_order[static_cast<std::size_t>(i - 1)];
}

Node& Nodes::item(int i)
{
    return const_cast<Node&>(std::as_const(*this).Item(i));
}

QString Nodes::fullPath(const Node& node)
{
    qsizetype length = -1;
    int depth = 0;
    for (const Node* n = &node; n->parent; n = n->parent, ++depth)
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

QString Nodes::FullPath(int i) const
{
    return fullPath(Item(i));
}

void Nodes::SetText(int i, const QString& text)
{
    item(i).text = text;
}

int Nodes::Parent(int i) const
{
    const Node& node = Item(i);
    return node.parent == &m_root ? 0 : node.parent->index();
}

QString Nodes::moveRefusal(const Node& node, const Node& target)
{
    for (const Node* n = &target; n; n = n->parent) {
        if (n == &node)
            return QStringLiteral("A node cannot be moved under itself or one of its descendants.");
    }
    return {};
}

void Nodes::SetParent(int i, int newParent)
{
    Node& node = item(i);
    Node& target = item(newParent);
    if (const QString why = moveRefusal(node, target); !why.isEmpty())
        throw Failure(why);
    Node& old = *node.parent;
    const auto row = static_cast<std::size_t>(node.row);
    old.children.erase(old.children.begin() + static_cast<std::ptrdiff_t>(row));
    renumberRows(old, row);
    node.parent = &target;
    node.row = static_cast<int>(target.children.size());
    target.children.push_back(&node);
}

}  // namespace quendle
