// SPDX-License-Identifier: MIT
#pragma once

#include "tree/outline.h"

#include <QFont>

#include <vector>

namespace quendle {

// A document's tree as one window shows it, as far as the commands need it: the top of
// what shows, the nodes selected there, its label editor in place, what is expanded and
// the font. The commands hold this, never the window: they change the tree through the
// document, and show or select what a change touched through this. The window's tree view
// is one. Nodes are the document's, numbered as its Nodes number them; 0 is no node.
class ShownTree {
public:
    // The node that stands for the tree in this window: 0, the invisible root above the
    // roots, or the node whose subtree alone shows (a focus, or a window on a subtree).
    virtual int topNode() const = 0;
    // Shows the subtree of `top` alone, or with 0 the whole tree.
    virtual void setTopNode(int top) = 0;

    // The node the keys act on, selected or not; 0 when none is current.
    virtual int currentNode() const = 0;
    // The selected node: the current node when it is among several selected.
    virtual int selectedNode() const = 0;
    // Every selected node whose ancestors are none of them selected, in tree order: what
    // Delete, Cut and Copy take.
    virtual std::vector<int> selectedNodes() const = 0;
    // Every selected node, those under another selected one too, in tree order.
    virtual std::vector<int> everySelectedNode() const = 0;
    // That node alone becomes current and selected; with 0, no node is either.
    virtual void selectNode(int node) = 0;
    // These nodes alone are selected, none when it is empty; the current node stays.
    virtual void selectNodes(const std::vector<int>& nodes) = 0;
    // Opens the ancestors of `node`, so that it shows, and scrolls to it.
    virtual void ensureVisible(int node) = 0;

    // Opens the label editor in place on `node`.
    virtual void openLabelEditor(int node) = 0;
    virtual bool isEditing() const = 0;
    // Gives the text of an open label editor to whoever takes labels, as Enter would, and
    // closes it.
    virtual void commitOpenEditor() = 0;

    // Every node expanded or collapsed.
    virtual void setAllExpanded(bool expanded) = 0;
    // Node `node` and every node under it expanded or collapsed.
    virtual void setSubtreeExpanded(int node, bool expanded) = 0;
    // Draws the rows again.
    virtual void refresh() = 0;

    // What the window shows, as an outline: the whole tree, or the subtree of its top
    // without the top itself. Print and Export take it.
    virtual Outline shownOutline() const = 0;
    // For each node of shownOutline(), in its order, whether it shows its children.
    virtual std::vector<bool> expandedInReadingOrder() const = 0;
    // For each node of shownOutline(), in its order, whether it is among selectedNodes():
    // the selected branches Print and Export may take.
    virtual std::vector<bool> selectedInReadingOrder() const = 0;

    // The font of every label.
    virtual QFont treeFont() const = 0;
    virtual void setTreeFont(const QFont& font) = 0;

protected:
    ShownTree() = default;
    ShownTree(const ShownTree&) = default;
    ShownTree& operator=(const ShownTree&) = default;
    // Not owned through this: whoever shows the tree owns it.
    ~ShownTree() = default;
};

}  // namespace quendle
