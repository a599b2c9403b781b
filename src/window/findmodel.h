// SPDX-License-Identifier: MIT
#pragma once

#include "tree/treefilter.h"

#include <QAbstractListModel>

namespace quendle {

class TreeModel;

// What the tree view shows while a find narrows it: the nodes the find shows, as one list in
// reading order, each row a node of the document's tree, its label and the rest as the tree
// model has them. The tree model stays a tree for every other view. A list, not a tree: shown
// as a tree, every shown node that holds others would have to be expanded after each key,
// and the view keeps each expanded node as a persistent index that the next reset drops
// again (at 32767 nodes in chains of 64 that took 35 to 45 ms a key); as a list, a key costs
// a reset and a pass over the shown nodes.
class FindModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit FindModel(TreeModel& tree, QObject* parent = nullptr);

    // Shows what `result` shows, as one reset; the result lives as long as it is shown.
    void show(const FindResult& result);
    void clear();

    // The node index behind a row, 0 for none; the row of node `node`, invalid when hidden.
    int nodeAt(const QModelIndex& index) const;
    QModelIndex indexOf(int node) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // As the tree model's, but nothing is dragged or dropped: a drop would name its place
    // by rows that are not the tree's.
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QModelIndex treeIndex(const QModelIndex& index) const;

    TreeModel& m_tree;
    const FindResult* m_result = nullptr;
};

}  // namespace quendle
