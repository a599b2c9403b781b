// SPDX-License-Identifier: MIT
#pragma once

#include "tree/treefilter.h"

#include <QStyledItemDelegate>

namespace quendle {

class TreeView;

// Draws the rows of a narrowed tree. The model shows them as one list in reading order
// (see findmodel.h), so each row is drawn here as the tree view draws it: indented to its
// depth, with an open branch before a node that holds shown nodes. The label is laid out
// here too, with the style's margin and elision, since the view's own drawing cannot mark
// some of its letters: the stretches that hold the text looked for are marked.
class MatchDelegate final : public QStyledItemDelegate {
public:
    MatchDelegate(const TreeView& tree, const FindResult& result, QObject* parent)
        : QStyledItemDelegate(parent), m_tree(tree), m_result(result)
    {
    }

    void setQuery(const FindQuery& query) { m_query = query; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // Where the row's label begins: one step for each level, and one for the branch.
    int indentOf(const QModelIndex& index) const;

    const TreeView& m_tree;
    const FindResult& m_result;
    FindQuery m_query;
};

}  // namespace quendle
