// SPDX-License-Identifier: MIT
#include "window/findmodel.h"

#include "document/treemodel.h"

namespace quendle {

// Presents a find result as flat rows over the tree model, copying neither. A row becomes a node
// number through the result's order, then a tree index that answers for data and flags; rank leads
// back from node to row. With no result set, the list is empty.
FindModel::FindModel(TreeModel& tree, QObject* parent) : QAbstractListModel(parent), m_tree(tree) {}

void FindModel::show(const FindResult& result)
{
    // A reset invalidates every index handed out before, so a node to keep must be looked up again
    // with indexOf.
    beginResetModel();
    m_result = &result;
    endResetModel();
}

void FindModel::clear()
{
    beginResetModel();
    m_result = nullptr;
    endResetModel();
}

int FindModel::nodeAt(const QModelIndex& index) const
{
    if (!m_result || !index.isValid() || index.model() != this || index.row() >= m_result->shown())
        return 0;
    return m_result->order[std::size_t(index.row())];
}

QModelIndex FindModel::indexOf(int node) const
{
    if (!m_result || node < 1 || std::size_t(node) > m_result->rank.size())
        return {};
    // Nodes count from 1 and rank from 0: node 5 is at rank[4], negative when hidden.
    const int row = m_result->rank[std::size_t(node - 1)];
    return row < 0 ? QModelIndex() : index(row, 0);
}

QModelIndex FindModel::treeIndex(const QModelIndex& index) const
{
    const int node = nodeAt(index);
    return node ? m_tree.indexOf(node) : QModelIndex();
}

int FindModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_result ? 0 : m_result->shown();
}

QVariant FindModel::data(const QModelIndex& index, int role) const
{
    return m_tree.data(treeIndex(index), role);
}

Qt::ItemFlags FindModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return m_tree.flags(treeIndex(index)) & ~(Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
}

}  // namespace quendle
