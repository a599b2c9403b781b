// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <QAbstractItemModel>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quendle {

// The item model over the node collection. Every change to the nodes goes through
// here, so that the views hear of it; an invalid index stands for the invisible root.
class TreeModel final : public QAbstractItemModel {
    Q_OBJECT

public:
    // The most characters of a label that the view is given to draw.
    static constexpr qsizetype MaxShownLength = 1000;

    explicit TreeModel(QObject* parent = nullptr) : QAbstractItemModel(parent) {}

    const Nodes& nodes() const { return m_nodes; }
    QModelIndex indexOf(int node) const;
    // The node index behind a model index, 0 for none.
    int nodeAt(const QModelIndex& index) const;

    int add(const QString& text);
    int add(int relative, Relationship relationship, const QString& text);
    void remove(int i);
    // Children of `parent` side by side, as one removal of rows.
    void removeChildren(int parent, int row, int count);
    void clear();
    void moveUnder(int i, int newParent);
    // Moves node i under `newParent` (0: among the roots) to stand at `row` there, as one
    // move of rows, so that the views keep its expansion and the current node.
    void moveToRow(int i, int newParent, int row);
    // A new node at `row` among the children of `parent` (0: the roots).
    int insertAt(int parent, int row, const QString& text);
    // The nodes of `outline` at `row` among the children of `parent`; the index of the first.
    // With `ids`, the nodes take those identities (see Nodes::insertOutline()).
    int insertOutline(int parent, int row, const Outline& outline,
                      std::span<const NodeId> ids = {});
    // The children of each parent given put in the order given (see Nodes::setChildOrder()),
    // as one change of layout: the views keep their expanded nodes, selection and current
    // node, each where it now stands.
    void setChildOrders(const std::vector<std::pair<int, std::vector<int>>>& orders);
    // The whole tree replaced by the one `outline` holds, as one reset; with `ids`, its
    // nodes take those identities.
    void replaceAll(const Outline& outline, std::span<const NodeId> ids = {});
    void setText(int i, const QString& text);
    // New labels for several nodes, as one change: node index, label.
    void setTexts(const std::vector<std::pair<int, QString>>& labels);
    // Tells whether a row is expanded, for the row's accessible description: of the views
    // that show the model, the one that had the focus last, while it is there.
    void setExpansionSource(const QObject* owner,
                            std::function<bool(const QModelIndex&)> isExpanded)
    {
        dropExpansionSource(owner);
        m_expansion.emplace_back(owner, std::move(isExpanded));
    }
    // The view of `owner` goes, or gives its place to another.
    void dropExpansionSource(const QObject* owner)
    {
        std::erase_if(m_expansion, [owner](const auto& source) { return source.first == owner; });
    }
    // What a screen reader says of a row besides its label: "level 2, 3 of 5, collapsed",
    // expanded or collapsed only for a node with children. Worked out for that row alone.
    QString accessibleDescription(const QModelIndex& index) const;
    // Runs `build` on the nodes as one change that the views take as a reset.
    void rebuild(const std::function<void(Nodes&)>& build);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Drops: nodes of this or another window, and plain text; the view carries them out.
    QStringList mimeTypes() const override;
    Qt::DropActions supportedDropActions() const override;

signals:
    // The nodes are about to change: whoever shows them narrowed shows the whole tree now.
    void aboutToChange();

private:
    // Tells of a change about to be made.
    void prepareChange() { emit aboutToChange(); }

    const Node& nodeFor(const QModelIndex& index) const;
    const Node& parentFor(int parent) const;
    QModelIndex indexFor(const Node& node) const;

    Nodes m_nodes;
    // The views that tell whether rows are expanded, the one with the focus last at the end.
    std::vector<std::pair<const QObject*, std::function<bool(const QModelIndex&)>>> m_expansion;
};

}  // namespace quendle
