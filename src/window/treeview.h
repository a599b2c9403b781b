#pragma once

#include "tree/nodes.h"
#include "window/treemodel.h"

#include <QTreeView>

#include <functional>

namespace quendle {

// The tree on the main window: a view over the node collection that offers what the
// commands rely on. Nodes are addressed by their index in the order of addition.
class TreeView final : public QTreeView {
    Q_OBJECT

public:
    explicit TreeView(QWidget* parent = nullptr);

    TreeModel& treeModel() { return m_model; }
    const Nodes& nodes() const { return m_model.nodes(); }

    int count() const { return nodes().count(); }
    int add(const QString& text) { return m_model.add(text); }
    int add(int relative, Relationship relationship, const QString& text)
    {
        return m_model.add(relative, relationship, text);
    }
    void remove(int i) { m_model.remove(i); }
    void clear() { m_model.clear(); }
    QString fullPath(int i) const { return nodes().fullPath(i); }
    QString label(int i) const { return nodes().item(i).text; }
    int parentOf(int i) const { return nodes().parentOf(i); }
    void moveUnder(int i, int newParent) { m_model.moveUnder(i, newParent); }
    void moveToRow(int i, int newParent, int row) { m_model.moveToRow(i, newParent, row); }
    void rebuild(const std::function<void(Nodes&)>& build) { m_model.rebuild(build); }

    bool isNodeExpanded(int i) const;
    // Every node expanded or collapsed, laid out in one pass.
    void setAllExpanded(bool expanded);
    void ensureVisible(int i);
    // The selected node, 0 when none is.
    int selectedNode() const;
    void selectNode(int i);

    // The font of every label; its size is held to four decimal places, as it is stored.
    void setTreeFont(const QFont& font);
    void refresh();

    // Asked before a click on the selected node opens its label editor.
    void setClickEditAllowed(std::function<bool()> allowed)
    {
        m_clickEditAllowed = std::move(allowed);
    }

signals:
    // A click on a node, after it became the selected node.
    void nodeClicked(int index);
    // A mouse button pressed over the tree, with every button held down at that moment.
    void mousePressed(Qt::MouseButtons buttons);
    // The key that asks for a context menu, with the place to show it.
    void contextMenuKeyPressed(const QPoint& globalPos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
    TreeModel m_model;
    std::function<bool()> m_clickEditAllowed;

public:
    // Also scrolls sideways to a row indented beyond the visible part of the column.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // Keeps the column wider than the indentation of the deepest row shown, so that rows
    // as deep as a tree goes can be clicked, selected with the keys and scrolled to.
    void updateGeometries() override;

private:
    void setDeepest(int level);
    // Rows may show at `level` now.
    void reachLevel(int level);
    // How many levels down `node` stands: 0 for a root.
    static int levelOf(const Node& node);
    // How many levels the subtree of `top` reaches below it: through the nodes expanded
    // under it, or through all.
    int heightBelow(const Node& top, bool shownOnly) const;

    int m_deepest = 0;  // no row shows deeper than this level; the column is sized for it
    bool m_deepestChanged = true;
    int m_minimumColumn = 0;  // the header's own minimum width of the column
};

}  // namespace quendle
