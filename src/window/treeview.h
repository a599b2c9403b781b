// SPDX-License-Identifier: MIT
#pragma once

#include "document/document.h"
#include "document/showntree.h"
#include "tree/nodes.h"

#include <QTreeView>

#include <QMimeData>

#include <functional>
#include <memory>
#include <optional>

namespace quendle {

class FindModel;

// The tree on the main window: a view over a document's model, and the tree as this window
// shows it to the commands (ShownTree). Nodes are addressed by their index in the order of
// addition.
class TreeView final : public QTreeView, public ShownTree {
    Q_OBJECT

public:
    explicit TreeView(TreeModel& model, QWidget* parent = nullptr);
    ~TreeView() override;

    TreeModel& treeModel() { return m_model; }
    const Nodes& nodes() const { return m_model.nodes(); }

    int count() const { return nodes().count(); }
    QString fullPath(int i) const { return nodes().fullPath(i); }
    QString label(int i) const { return nodes().item(i).text; }
    int parentOf(int i) const { return nodes().parentOf(i); }

    // Shows only the subtree of node `top` (0: the whole tree): its children stand as the
    // roots do, and the top itself stands for the tree. Once the top has gone from the tree,
    // the nearest node left above it is the top (topLost()); once the whole tree is
    // replaced, the whole tree shows.
    void setTopNode(int top) override;
    int topNode() const override { return nodeAt(m_top); }
    // Shows the nodes `found` lists in place of the whole tree; null shows the tree again.
    void showFound(FindModel* found);
    bool isShowingFound() const { return m_found != nullptr; }
    // The node behind an index of the tree or of the find's list, 0 for none.
    int nodeAt(const QModelIndex& index) const;
    // Node i's index in what the view shows; invalid when it does not show.
    QModelIndex indexOf(int i) const;

    bool isNodeExpanded(int i) const;
    // Every node expanded or collapsed, laid out in one pass.
    void setAllExpanded(bool expanded) override;
    // Expands or collapses node `i` and every node under it.
    void setSubtreeExpanded(int i, bool expanded) override;
    void ensureVisible(int i) override;
    // The place of the row of `index` among all the rows the view holds, from the top, as
    // its accessible table counts them; -1 when it shows no row.
    int shownRow(const QModelIndex& index) const;
    // What the view shows, as an outline: the whole tree, or the subtree of its top without
    // the top itself (see setTopNode()).
    Outline shownOutline() const override;
    // For each node of shownOutline(), in its order, whether it shows its children: false
    // for every node without any.
    std::vector<bool> expandedInReadingOrder() const override;
    std::vector<bool> selectedInReadingOrder() const override;
    // The node behind the current index, 0 when none is current.
    int currentNode() const override { return nodeAt(currentIndex()); }
    // The selected node, 0 when none is.
    int selectedNode() const override;
    // Every selected node whose ancestors are none of them selected, in tree order: what
    // Delete, Cut and Copy take when Ctrl+click or Shift has selected several.
    std::vector<int> selectedNodes() const override;
    // Every selected node, those under another selected one too, in tree order.
    std::vector<int> everySelectedNode() const override;
    // Node i alone, current and selected; 0: none current, none selected.
    void selectNode(int i) override;
    // These nodes alone selected, as rows; the current index stays.
    void selectNodes(const std::vector<int>& nodes) override;
    // What a change of the document asks of the window it was made in (Document::show).
    void showChange(ChangeShown how, int node);

    // The font of every label; its size is held to four decimal places, as it is stored.
    void setTreeFont(const QFont& font) override;
    QFont treeFont() const override { return font(); }
    void refresh() override;

    using QTreeView::edit;
    // Whether a label editor is open.
    bool isEditing() const override { return state() == EditingState; }
    // Opens the label editor on node `node`, as F2 on it would.
    void openLabelEditor(int node) override;
    // Gives the text of an open label editor to the model, as Enter would, and closes it.
    void commitOpenEditor() override;
    // What a drag of node `node` carries: its nodes for other programs and windows, and a
    // mark that tells this view the drop is a move of its own node.
    std::unique_ptr<QMimeData> dragData(int node) const;
    // The same for several nodes, in tree order, none under another.
    std::unique_ptr<QMimeData> dragData(const std::vector<int>& nodes) const;
    // What a drag of `node` with `mime` does once it has been dropped: a node moved into the
    // tree of another window goes from this one (nodeMovedOut).
    void finishDrag(NodeId node, const QMimeData& mime);
    void finishDrag(const std::vector<NodeId>& nodes, const QMimeData& mime);
    // Tells the view a drag came from that its nodes were taken in as a move, not a copy.
    static void markMovedIn(const QMimeData& mime);
    // Takes the text of a label editor as it closes, for node `node`, and returns whether
    // the label was taken; without one the label editor changes nothing.
    void setLabelTaker(std::function<bool(int node, const QString& text)> taker)
    {
        m_labelTaker = std::move(taker);
    }
    // Asked before a click on the selected node opens its label editor.
    void setClickEditAllowed(std::function<bool()> allowed)
    {
        m_clickEditAllowed = std::move(allowed);
    }

signals:
    // The top of what the view shows is another node (setTopNode()).
    void topChanged();
    // The top left the tree: the view shows the nearest node above it that is left.
    void topLost();
    // A click on a node, after it became the selected node.
    void nodeClicked(int index);
    // A mouse button pressed over the tree, with every button held down at that moment.
    void mousePressed(Qt::MouseButtons buttons);
    // The key that asks for a context menu, with the place to show it.
    void contextMenuKeyPressed(const QPoint& globalPos);
    // The label editor closed, whether or not it gave its text to the model; `byEnter`:
    // Enter closed it.
    void editorClosed(bool byEnter);
    // Tab (`in`) or Shift+Tab pressed in the label editor, which keeps it and stays open.
    void editorIndent(bool in);
    // Node `node` dragged here and dropped at `drop`, counted with the node still in its place.
    void nodeDropped(int node, Place drop);
    // Several of this view's nodes, in tree order, dragged here and dropped at `drop`.
    void nodesDropped(const std::vector<int>& nodes, Place drop);
    // Nodes or text from another program, or another window, dropped at `drop`.
    // `moved`: a node of another window's tree, dragged with Shift held, which goes from
    // there once it is taken in here (markMovedIn()).
    void mimeDropped(const QMimeData* data, Place drop, bool moved);
    // Node `node` was moved into another window's tree by a drag: it goes from this one.
    void nodeMovedOut(int node);
    // Several nodes, in tree order, moved into another window's tree by one drag.
    void nodesMovedOut(const std::vector<int>& nodes);
    // The view shows the tree after the find's list, or the list after the tree: its
    // selection model is another.
    void shownModelChanged();
    // A label editor is about to open: an edit in place is a change to the tree, and
    // whoever filters the tree takes the filter away here.
    void editStarting();

protected:
    // The view with the focus tells the model whether its rows are expanded.
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    // The editor's text goes to the label taker, not into the model: the model is the
    // document's, changed by the steps of its history.
    void commitData(QWidget* editor) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The label editor's Enter, Tab and Shift+Tab.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Where a drop at the pointer lands, as Qt's drop indicator shows it.
    Place dropPlace(const QPoint& at) const;
    // Every node dragged from this view that is still in the tree, in tree order.
    std::vector<int> draggedNodes(const QDropEvent& event) const;
    // Whether the drop is of a node dragged from another view of this program with Shift
    // held: a move.
    bool isMoveFromAnotherView(const QDropEvent& event) const;
    // The nodes of shownOutline(), in its order.
    std::vector<int> shownOrder() const;

    TreeModel& m_model;
    QPersistentModelIndex m_top;  // the node whose subtree shows; invalid: the whole tree
    // The parent of nodes being taken away with the top among them: the next top.
    std::optional<QPersistentModelIndex> m_topLeftFor;
    void watchTop();
    FindModel* m_found = nullptr;
    // Nodes being expanded from the bottom up, by expandUpward(): the last one so far.
    bool m_expandingSubtree = false;
    QPersistentModelIndex m_lastExpanded;
    std::function<bool()> m_clickEditAllowed;
    std::function<bool(int, const QString&)> m_labelTaker;
    QPersistentModelIndex m_edited;  // the node whose label editor is open
    // Whether the press of the click under way may open the label editor: a plain press
    // on the one node selected.
    bool m_pressMayEdit = false;
    // Whether Enter is closing the label editor.
    bool m_closingByEnter = false;
    bool m_collapsingSubtree = false;  // the selection is looked at once, afterwards

    // A collapse hid the current node or selected ones: the nearest shown ancestor of the
    // current node becomes current and selected, and no hidden node stays selected.
    void keepSelectionShown();

public:
    // Also scrolls sideways to a row indented beyond the visible part of the column.
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

protected:
    // Keeps the column wider than the indentation of the deepest row shown, so that rows
    // as deep as a tree goes can be clicked, selected with the keys and scrolled to.
    void updateGeometries() override;

private:
    void setDeepest(int level);
    // Runs `expandSome`, which expands nodes each above the one before, or each in the
    // subtree of the last: the depth the rows reach is counted once, at the end.
    void expandUpward(const std::function<void()>& expandSome);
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
