// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"

#include <functional>
#include <vector>

namespace quendle {

class Document;
class MainWindow;
class ShownTree;

// What waits for the person while they edit: a node added in place whose label is being
// typed, a change of parent waiting for the click that picks the new parent, and the find
// narrowing the tree. Each has its state here and nowhere else, and settle() ends them all:
// every command that changes the tree otherwise calls it once, first. The command table
// does so for each of its commands that may change the tree.
class Waiting final {
public:
    Waiting(Document& document, ShownTree& shown) : m_document(document), m_shown(shown) {}

    // Settles what waits before each command of `window`'s table that may change the tree,
    // as its row says, and closes the window's find when it settles.
    void connectTo(MainWindow& window);

    // What settle() leaves as it is: Replace works on what the find shows; the commands the
    // editor began with leave a change of parent armed until the click that completes it.
    enum class Keep { Nothing, Find, ChangeOfParent };
    // Ends what waits: a label being typed is kept as Enter would keep it (a new node whose
    // label cannot be kept goes), an armed change of parent ends without moving anything, and
    // the find closes, but for what `keep` keeps.
    void settle(Keep keep = Keep::Nothing);
    // Ends only the node added in place: its label is kept as Enter would keep it, or it
    // goes. What another window on the tree does before it changes the tree.
    void settleNamed();

    // The node added in place: there while its label is typed, a step of the history only
    // once the label is kept. `beside`: the node selected when it was added, selected again
    // should it go. `inList`: it was opened by Enter on the node typed before it, so that
    // Enter or Escape on it while it still holds its first label ends the list.
    void beginNaming(int added, int beside, bool inList);
    // The node being named, 0 when none is.
    int namedNode() const;
    bool isNamingInList() const { return !m_named.isNull() && m_namedInList; }
    // Its label was kept: it no longer waits.
    void keepNamed();
    // Takes it away, its label not kept, and selects the node it was added beside.
    void dropNamed();

    // The change of parent: the nodes that move, in tree order, the first the one named
    // in the status line.
    void armChangeParent(const std::vector<int>& moving);
    // Ends it without moving anything.
    void disarmChangeParent() { setArmed(false); }
    bool isAwaitingNewParent() const { return m_awaitingNewParent; }
    // The nodes that would move that are still in the tree, in tree order; empty when none
    // is armed.
    std::vector<int> movingNodes() const;
    // Ends it and gives the nodes that move, the first of them 0 when it has gone.
    std::vector<int> takeMovingNodes();
    // Runs whenever a change of parent is armed or ends.
    void setChangeParentArmed(std::function<void(bool)> hook) { m_armedChanged = std::move(hook); }

    // How the find closes: set by whoever shows it.
    void setFindCloser(std::function<void()> close) { m_closeFind = std::move(close); }

private:
    void setArmed(bool armed);

    Document& m_document;
    ShownTree& m_shown;

    NodeId m_named;
    NodeId m_namedBeside;
    bool m_namedInList = false;

    std::vector<NodeId> m_moving;
    bool m_awaitingNewParent = false;
    std::function<void(bool)> m_armedChanged;

    std::function<void()> m_closeFind;
};

}  // namespace quendle
