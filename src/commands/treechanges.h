// SPDX-License-Identifier: MIT
#pragma once

#include "commands/packedoutline.h"
#include "document/document.h"
#include "tree/outline.h"

#include <memory>
#include <utility>
#include <vector>

namespace quendle {

// A change to a document's tree that can be undone and done again. The first time it is
// done it leaves the selection to the command that made it; done again or undone, the
// window the person last used makes the node it changed the current, selected and visible
// one (Document::show). It holds the document and its nodes' identities (NodeId), nothing
// of a window: the nodes it takes away come back with their identities when it is undone,
// so every step of the history names its nodes the same way whatever was done since.
class TreeChange : public HistoryStep {
public:
    TreeChange(Document& document, const QString& text) : HistoryStep(text), m_document(document) {}

protected:
    // A copy of `other` as it stands, for carriedOver(): its first redo changes nothing.
    TreeChange(const TreeChange& other)
        : HistoryStep(other.text()),
          m_document(other.m_document),
          m_doneBefore(other.m_doneBefore),
          m_carried(true),
          m_skipRedo(true)
    {
    }
    // True once, for the redo a copy is pushed with.
    bool skipRedo() { return std::exchange(m_skipRedo, false); }

public:
    // A copy taken into a copied group is done and undone with it, its first redo too.
    void doneWithItsGroup() { m_skipRedo = false; }
    // The step is part of naming a node added in place (its label, a move by Tab while it
    // is typed): pushed right after the step that added the node, it joins that step.
    void joinNaming() { m_joinsNaming = true; }
    int id() const override { return m_joinsNaming ? NamingStep : -1; }

protected:
    // The id of the steps that join the step adding a node named in place.
    static constexpr int NamingStep = 2;
    bool joinsNaming() const { return m_joinsNaming; }

protected:
    // Shows node `node` (nothing for 0) after an undo or a second redo.
    void showChanged(int node) { m_document.show(ChangeShown::Selected, node); }
    TreeModel& model() { return m_document.model(); }
    const Nodes& nodes() const { return m_document.nodes(); }
    // The index of the node `id` names now; 0 for a null one, the invisible root.
    int at(NodeId id) const { return nodes().find(id); }
    NodeId idOf(int node) const { return nodes().idOf(node); }
    // The node at `row` among the children of `parent`, else the one before it, else the
    // parent itself: what is left where nodes were taken away.
    int nodeNear(int parent, int row) const;

    Document& m_document;
    bool m_doneBefore = false;
    bool m_carried = false;  // a copy: it merges with no other step

private:
    bool m_skipRedo = false;
    bool m_joinsNaming = false;
};

// How a node comes: as it stands, or to be named in place.
enum class Naming { None, InPlace };

// New nodes at a place: Append, Insert, Add Child, and a node added in place to be named.
// A node named in place is in the history from the start: the steps that follow while its
// label is typed (a move by Tab, the label kept) join this one, and an undo while it is
// still being named (Escape) takes it out of the history too.
class InsertNodes final : public TreeChange {
public:
    InsertNodes(const InsertNodes&) = default;
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new InsertNodes(*this); }
    InsertNodes(Document& document, const QString& text, int parent, int row, Outline nodes,
                Naming naming = Naming::None);
    void redo() override;
    void undo() override;
    int id() const override { return m_naming ? NamingStep : -1; }
    bool mergeWith(const QUndoCommand* other) override;
    // The first node added, once done.
    int added() const { return m_added; }
    // Whether the step added `node` in place and its label is still being typed.
    bool isNaming(NodeId node) const
    {
        return m_naming && !m_topIds.empty() && m_topIds.front() == node;
    }

private:
    NodeId m_parent;
    int m_row;
    PackedOutline m_nodes;
    int m_tops = 0;    // how many nodes of the outline stand side by side at its top
    NodeIds m_ids;     // the identities of the nodes added, once done
    NodeIds m_topIds;  // those of the nodes at the outline's top
    int m_added = 0;
    bool m_naming;
};

// Nodes taken away with their subtrees: Delete, Cut.
class RemoveNode final : public TreeChange {
public:
    RemoveNode(const RemoveNode&) = default;
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new RemoveNode(*this); }
    RemoveNode(Document& document, const QString& text, int node);
    // Several nodes, in tree order, none under another.
    RemoveNode(Document& document, const QString& text, const std::vector<int>& nodes);
    void redo() override;
    void undo() override;

private:
    struct Removed {
        NodeId parent;
        int row;
        PackedOutline nodes;  // with their identities, its first the node taken away
    };
    // The last in tree order first: taking a node away moves none that comes before it, so
    // each place, found before any goes, holds when its node goes.
    std::vector<Removed> m_removed;
};

// The whole tree replaced: Clear, Open, Recover.
class ReplaceTree final : public TreeChange {
public:
    ReplaceTree(const ReplaceTree&) = default;
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new ReplaceTree(*this); }
    // The tree as it stands replaced by the one `after` holds.
    ReplaceTree(Document& document, const QString& text, Outline after);
    // The tree replaced by the nodes `read` (a file's), taken in whole at the first redo,
    // which is faster than building them again; undone, it keeps them as an outline, and
    // done again, it builds them from it.
    ReplaceTree(Document& document, const QString& text, std::shared_ptr<Nodes> read);
    void redo() override;
    void undo() override;

private:
    PackedOutline m_before;
    PackedOutline m_after;
    std::shared_ptr<Nodes> m_read;  // until the first redo
    bool m_afterKept = true;        // m_after holds the tree after the step
};

// A node moved with its subtree to another place: Change Node Parent.
class MoveNode final : public TreeChange {
public:
    MoveNode(const MoveNode&) = default;
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new MoveNode(*this); }
    // Node `node` to stand at `row` among the children of `newParent`. Done the first time,
    // it shows the new parent, or, with `selectMoved`, selects the moved node.
    MoveNode(Document& document, const QString& text, int node, int newParent, int row,
             bool selectMoved = false);
    void redo() override;
    void undo() override;
    NodeId node() const { return m_node; }

private:
    NodeId m_node;
    NodeId m_toParent;
    int m_toRow;
    NodeId m_fromParent;  // where it stood before, once done
    int m_fromRow = 0;
    bool m_selectMoved;
};

// The children of some nodes put in another order: Sort.
class ReorderChildren final : public TreeChange {
public:
    ReorderChildren(const ReorderChildren&) = default;
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new ReorderChildren(*this); }
    // For each parent (0: the roots), its children by node index in their new order;
    // `focus`, the node selected (0: none), shown again after an undo or a redo.
    ReorderChildren(Document& document, const QString& text,
                    const std::vector<std::pair<int, std::vector<int>>>& orders, int focus);
    void redo() override;
    void undo() override;

private:
    struct Reordered {
        NodeId parent;
        std::vector<int> rows;  // for each new row, the row its node had before
    };
    void apply(bool forward);

    std::vector<Reordered> m_orders;
    NodeId m_focus;  // the node selected, shown again after an undo or a redo
};

// Changes made one after another as one step: what a command does to several nodes. Each
// change is made as it is added, found in the tree as it then stands; undo takes them back
// the other way round.
class StepGroup final : public TreeChange {
public:
    StepGroup(Document& document, const QString& text) : TreeChange(document, text) {}
    StepGroup(const StepGroup& other);
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new StepGroup(*this); }
    // Makes `change` now and keeps it.
    void add(TreeChange* change);
    bool isEmpty() const { return m_changes.empty(); }
    void redo() override;
    void undo() override;

private:
    std::vector<std::unique_ptr<TreeChange>> m_changes;
};

// A new label for one node; renames of the same node one after the other are one step.
class RenameNode final : public TreeChange {
public:
    RenameNode(const RenameNode&) = default;
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new RenameNode(*this); }
    RenameNode(Document& document, const QString& text, int node, const QString& label);
    void redo() override;
    void undo() override;
    int id() const override { return joinsNaming() ? NamingStep : RenameStep; }
    bool mergeWith(const QUndoCommand* other) override;
    NodeId node() const { return m_node; }
    const QString& label() const { return m_new; }

private:
    static constexpr int RenameStep = 1;
    NodeId m_node;
    QString m_old;
    QString m_new;
};

// New labels for several nodes at once: Replace, Replace All.
class RelabelNodes final : public TreeChange {
public:
    RelabelNodes(const RelabelNodes&) = default;
    qint64 memoryCost() const override;
    HistoryStep* carriedOver() const override { return new RelabelNodes(*this); }
    // Each node given (in any order) with its new label.
    RelabelNodes(Document& document, const QString& text,
                 const std::vector<std::pair<int, QString>>& labels);
    void redo() override;
    void undo() override;

private:
    void apply(bool forward);

    struct Relabelled {
        NodeId node;
        QString before;
        QString after;
    };
    std::vector<Relabelled> m_labels;  // in reading order
};

}  // namespace quendle
