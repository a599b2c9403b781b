// The model's filtered form: while a find is on, the views see only the nodes it shows.
//
// They see them as one list in reading order, every shown node a row of the invisible root,
// and the find's delegate draws each indented to its depth with its branch open. Shown as a
// tree, every shown node that holds others would have to be expanded after each key, and
// the view keeps each expanded node as a persistent index that the next reset drops again:
// at 32767 nodes in chains of 64 that took 35 to 45 ms for one key, against the 30 ms a key
// may take. As a list, a key costs a reset and a pass over the shown nodes.
#include "document/treemodel.h"
#include "tree/treefilter.h"

namespace quendle {

struct TreeModel::Filter {
    // Each node's row, by place in the order of addition; -1 for a hidden node.
    std::vector<int> row;
    // The shown nodes in reading order.
    std::vector<const Node*> rows;
};

// Here, where the filter is a whole type.
TreeModel::TreeModel(QObject* parent) : QAbstractItemModel(parent) {}
TreeModel::~TreeModel() = default;

int TreeModel::shownRow(const Node& node) const
{
    return m_filter ? m_filter->row[std::size_t(node.position)] : node.row();
}

int TreeModel::shownChildCount(const Node& parent) const
{
    if (!m_filter)
        return parent.childCount();
    return &parent == &m_nodes.root() ? int(m_filter->rows.size()) : 0;
}

const Node* TreeModel::shownChild(const Node& parent, int row) const
{
    if (!m_filter)
        return parent.children()[std::size_t(row)];
    return m_filter->rows[std::size_t(row)];
}

void TreeModel::setFilter(const FindResult& result)
{
    auto filter = std::make_unique<Filter>();
    filter->row = result.rank;
    filter->rows.reserve(result.order.size());
    for (const int node : result.order)
        filter->rows.push_back(&m_nodes.item(node));
    beginResetModel();
    m_filter = std::move(filter);
    endResetModel();
}

void TreeModel::clearFilter()
{
    if (!m_filter)
        return;
    beginResetModel();
    m_filter.reset();
    endResetModel();
}

void TreeModel::prepareChange()
{
    emit aboutToChange();
    clearFilter();
}

}  // namespace quendle
