// SPDX-License-Identifier: MIT
// Growing and pruning the tree, in prompts and in place, Sort, Duplicate, Replace, and undo
// and redo; the moves and drops are in editmoves.cpp.
#include "commands/editcommands.h"

#include "commands/parentchange.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "document/showntree.h"
#include "tree/failure.h"
#include "tree/treefilter.h"
#include "window/findbar.h"
#include "window/mainwindow.h"
#include "window/treeview.h"

#include <QLocale>

#include <memory>

namespace quendle {

bool EditCommands::askNodeName(QString& text, const QString& caption)
{
    text = m_dialogs.inputText(tr("Enter Node Name:"), caption, text);
    return !text.isEmpty() && !refuseLabel(text);
}

bool EditCommands::renameNode(int node, const QString& text)
{
    const bool named = node != 0 && node == m_waiting.namedNode();
    // A node Enter opened after the one typed before it, left as it came or emptied: the
    // list ends there, and the node goes with its editor.
    if (named && m_waiting.isNamingInList() && (text.isEmpty() || text == tr("New Node")))
        return false;
    if (named && (text.isEmpty() || !Nodes::labelRefusal(text).isEmpty())) {
        // An emptied label adds nothing, as Cancel in the prompt; a refused one too, with the
        // reason. The node goes once the editor has.
        if (!text.isEmpty())
            QMetaObject::invokeMethod(
                &m_queued, [this, text] { refuseLabel(text); }, Qt::QueuedConnection);
        return false;
    }
    if (named) {
        m_waiting.keepNamed();
        m_keptNamed = m_document.nodes().idOf(node);
        // The label joins the step that added the node.
        auto* label = new RenameNode(m_document, tr("Add Node"), node, text);
        label->joinNaming();
        record(label);
        return true;
    }
    if (text.isEmpty())
        return false;  // an emptied label keeps its old text
    if (!Nodes::labelRefusal(text).isEmpty()) {
        // The editor is still closing: a box shown now would take its focus and have it
        // commit again, so the refusal shows once the editor is gone.
        QMetaObject::invokeMethod(
            &m_queued, [this, text] { refuseLabel(text); }, Qt::QueuedConnection);
        return false;
    }
    if (m_document.nodes().item(node).text != text)
        record(new RenameNode(m_document, tr("Rename Node"), node, text));
    return true;
}

void EditCommands::appendNode()
{
    if (refuseWhenFull())
        return;
    QString text = tr("New Node");
    if (!askNodeName(text, tr("Append Node")))
        return;
    record(new InsertNodes(m_document, tr("Append Node"), top(),
                           m_document.nodes().childCountOf(top()), {{0, text}}));
}

void EditCommands::addBesideSelected(const QString& caption, bool asChild)
{
    if (m_document.nodes().childCountOf(top()) == 0) {
        appendNode();
        return;
    }
    if (refuseWithoutSelection() || refuseWhenFull())
        return;
    if (asChild && levelOf(m_document.nodes(), m_shown.selectedNode()) >= levelLimit()) {
        m_dialogs.showError(tooDeepMessage());
        return;
    }
    QString text = tr("New Node");
    if (!askNodeName(text, caption))
        return;
    const int selected = m_shown.selectedNode();
    if (selected == 0)
        return;
    const Nodes& nodes = m_document.nodes();
    const int parent = asChild ? selected : nodes.parentOf(selected);
    const int row = asChild ? nodes.childCountOf(selected) : nodes.item(selected).row();
    record(new InsertNodes(m_document, caption, parent, row, {{0, text}}));
}

void EditCommands::insertNode()
{
    addBesideSelected(tr("Insert Node"), false);
}

void EditCommands::addChildNode()
{
    addBesideSelected(tr("Add Child Node"), true);
}

void EditCommands::deleteNode()
{
    if (refuseWithoutNodes())
        return;
    // Every node selected, with its subtree, as one step.
    const std::vector<int> chosen = m_shown.selectedNodes();
    if (m_dialogs.message(deleteQuestion(chosen), MessageIcon::Question, MessageButtons::OkCancel,
                          tr("Delete Node")) != MessageResult::Ok)
        return;
    if (!chosen.empty())
        record(new RemoveNode(m_document, tr("Delete Node"), chosen));
}

QString EditCommands::deleteQuestion(const std::vector<int>& chosen) const
{
    const int selected = int(m_shown.everySelectedNode().size());
    if (selected <= 1)
        return tr("Selected node will be delete. Continue ?");
    qsizetype going = 0;  // every node the step takes, iteratively: a chain may be deep
    std::vector<const Node*> pending;
    for (const int node : chosen)
        pending.push_back(&m_document.nodes().item(node));
    while (!pending.empty()) {
        const Node* node = pending.back();
        pending.pop_back();
        ++going;
        for (const Node* child : node->children())
            pending.push_back(child);
    }
    const QLocale locale;
    const qsizetype under = going - selected;
    if (under == 0)
        return tr("Delete %1 selected nodes?").arg(locale.toString(selected));
    if (under == 1)
        return tr("Delete %1 selected nodes and the node under them?")
            .arg(locale.toString(selected));
    return tr("Delete %1 selected nodes and the %2 nodes under them?")
        .arg(locale.toString(selected), locale.toString(under));
}

void EditCommands::clearTree()
{
    if (m_dialogs.message(tr("Tree view control will be clear. Continue ?"), MessageIcon::Question,
                          MessageButtons::OkCancel, tr("Clear Tree View")) != MessageResult::Ok)
        return;
    if (top() != 0) {
        // A window on a subtree clears that subtree; its top stands for the tree and stays.
        const std::vector<int> children = m_document.nodes().childrenOf(top());
        if (!children.empty())
            record(new RemoveNode(m_document, tr("Clear Tree View"), children));
        return;
    }
    record(new ReplaceTree(m_document, tr("Clear Tree View"), Outline()));
}

void EditCommands::addNodeInPlace(NewNode where)
{
    if (where == NewNode::After && m_context.parentChange->completeChangeParent())
        return;  // Enter completes an armed change of parent
    settle();
    addInPlaceBeside(m_shown.selectedNode(), where, false);
}

void EditCommands::addInPlaceBeside(int selected, NewNode where, bool inList)
{
    if (m_waiting.namedNode() != 0 || refuseWhenFull())
        return;
    const Nodes& nodes = m_document.nodes();
    // On an empty tree, or with none selected: the last root.
    Place place{top(), nodes.childCountOf(top())};
    if (selected != 0) {
        const int row = nodes.item(selected).row();
        switch (where) {
            case NewNode::After:
                place = {nodes.parentOf(selected), row + 1};
                break;
            case NewNode::Before:
                place = {nodes.parentOf(selected), row};
                break;
            case NewNode::Child:
                place = {selected, nodes.childCountOf(selected)};
                break;
        }
    }
    if (levelOf(nodes, place.parent) >= levelLimit()) {
        m_dialogs.showError(tooDeepMessage());
        return;
    }
    // The node is a step of the history from the start; its label, once kept, joins it, and
    // Escape takes the step back out.
    record(new InsertNodes(m_document, tr("Add Node"), place.parent, place.row,
                           {{0, tr("New Node")}}, Naming::InPlace));
    const int added = m_document.nodes().childAt(place.parent, place.row);
    m_waiting.beginNaming(added, selected, inList);
    m_shown.ensureVisible(added);
    m_shown.selectNode(added);
    m_shown.openLabelEditor(added);
}

void EditCommands::labelEditorClosed(bool byEnter)
{
    // The editor is still going: what follows it waits until it has.
    const NodeId kept = std::exchange(m_keptNamed, {});
    if (m_waiting.namedNode() != 0) {
        // Closed without a label kept: Escape, an emptied or refused label, or the end of
        // a list typed line by line. The node goes.
        QMetaObject::invokeMethod(
            &m_queued, [this] { m_waiting.dropNamed(); }, Qt::QueuedConnection);
        return;
    }
    if (!byEnter || kept.isNull())
        return;
    // Enter kept the label of a node added in place: the next line typed is the next node,
    // after it, named in place.
    QMetaObject::invokeMethod(
        &m_queued,
        [this, kept] {
            if (const int node = m_document.nodes().find(kept); node != 0 && !m_shown.isEditing())
                addInPlaceBeside(node, NewNode::After, true);
        },
        Qt::QueuedConnection);
}

void EditCommands::sortChildren(SortOrder order)
{
    // The children of every node selected, each parent once; the roots when none is.
    std::vector<int> parents = m_shown.everySelectedNode();
    if (parents.empty())
        parents.push_back(top());
    std::vector<std::pair<int, std::vector<int>>> orders;
    for (const int parent : parents) {
        std::vector<int> sorted = sortedChildren(m_document.nodes(), parent, order);
        if (sorted != m_document.nodes().childrenOf(parent))
            orders.emplace_back(parent, std::move(sorted));
    }
    if (orders.empty())
        return;  // in order already: no step
    record(new ReorderChildren(m_document,
                               order == SortOrder::AToZ ? tr("Sort A to Z") : tr("Sort Z to A"),
                               orders, m_shown.selectedNode()));
}

void EditCommands::sortSubtree(SortOrder order)
{
    const Nodes& nodes = m_document.nodes();
    std::vector<std::pair<int, std::vector<int>>> orders;
    // Every level of each selected node's subtree, a subtree inside another's once; the
    // whole tree when none is selected. Iterative, for a chain may be as deep as the tree
    // holds nodes.
    std::vector<int> pending = m_shown.selectedNodes();
    if (pending.empty())
        pending.push_back(top());
    while (!pending.empty()) {
        const int parent = pending.back();
        pending.pop_back();
        const std::vector<int> children = nodes.childrenOf(parent);
        if (children.size() > 1) {
            std::vector<int> sorted = sortedChildren(nodes, parent, order);
            if (sorted != children)
                orders.emplace_back(parent, std::move(sorted));
        }
        for (const int child : children) {
            if (nodes.childCountOf(child) > 0)
                pending.push_back(child);
        }
    }
    if (orders.empty())
        return;  // in order already: no step
    record(new ReorderChildren(
        m_document, order == SortOrder::AToZ ? tr("Sort Subtree") : tr("Sort Subtree Z to A"),
        orders, m_shown.selectedNode()));
}

int EditCommands::replaceInLabels(const std::vector<int>& nodes, const FindQuery& query,
                                  const QString& with, const QString& caption)
{
    settle(Waiting::Keep::Find);
    const Nodes& all = m_document.nodes();
    std::vector<std::pair<int, QString>> labels;
    for (const int node : nodes) {
        QString label = query.replaced(all.item(node).text, with);
        if (label == all.item(node).text)
            continue;
        // Every label is checked before any changes: all of them, or none.
        if (refuseLabel(label))
            return 0;
        labels.emplace_back(node, std::move(label));
    }
    if (labels.empty())
        return 0;
    record(new RelabelNodes(m_document, caption, labels));
    return int(labels.size());
}

QString EditCommands::labelsChangedMessage(int changed)
{
    if (changed == 1)
        return tr("1 label changed");
    return tr("%1 labels changed").arg(QLocale().toString(changed));
}

void EditCommands::duplicateSelected()
{
    const std::vector<int> chosen = m_shown.selectedNodes();
    if (chosen.empty())
        return;
    const Nodes& nodes = m_document.nodes();
    qsizetype copies = 0;
    for (const int node : chosen)
        copies += qsizetype(nodes.outlineOf(node).size());
    if (!nodes.hasRoomFor(copies)) {
        m_dialogs.showError(Nodes::fullTreeMessage());
        return;
    }
    // The last first, so that each copy goes in before the nodes above it move.
    auto group = std::make_unique<StepGroup>(m_document, tr("Duplicate"));
    std::vector<int> added;
    for (auto node = chosen.rbegin(); node != chosen.rend(); ++node) {
        auto* step = new InsertNodes(m_document, tr("Duplicate"), nodes.parentOf(*node),
                                     nodes.item(*node).row() + 1, nodes.outlineOf(*node));
        group->add(step);
        added.push_back(step->added());
    }
    record(group.release());
    if (added.size() == 1)
        m_shown.selectNode(added.front());
    else
        m_shown.selectNodes(added);
}

QUndoStack& EditCommands::history()
{
    return m_document.history();
}

void EditCommands::undo()
{
    m_document.history().undo();
}

void EditCommands::redo()
{
    m_document.history().redo();
}

void EditCommands::connectTo(MainWindow& window)
{
    TreeView& tree = *window.treeView();
    tree.setLabelTaker([this](int node, const QString& text) { return renameNode(node, text); });
    QObject::connect(&tree, &TreeView::editorClosed, &window,
                     [this](bool byEnter) { labelEditorClosed(byEnter); });
    QObject::connect(&tree, &TreeView::editorIndent, &window,
                     [this](bool in) { indentWhileTyping(in); });
    QObject::connect(&tree, &TreeView::nodeDropped, &window,
                     [this](int node, Place drop) { dropNode(node, drop); });
    QObject::connect(&tree, &TreeView::nodeMovedOut, &window,
                     [this](int node) { removeMovedOut(node); });
    QObject::connect(&tree, &TreeView::nodesDropped, &window,
                     [this](const std::vector<int>& nodes, Place drop) { dropNodes(nodes, drop); });
    QObject::connect(&tree, &TreeView::nodesMovedOut, &window,
                     [this](const std::vector<int>& nodes) { removeMovedOut(nodes); });

    // Replace changes labels through the history, as every other change does, and the
    // status line says how many.
    window.findBar()->setReplacer([this, &window](const std::vector<int>& nodes,
                                                  const FindQuery& query, const QString& with,
                                                  const QString& caption) {
        const int changed = replaceInLabels(nodes, query, with, caption);
        if (changed > 0)
            window.showStatus(labelsChangedMessage(changed));
        return changed;
    });

    // Undo and Redo name what they would undo or redo, and are disabled when there is none:
    // the caption of the table, followed by what would be undone or done again.
    QUndoStack& steps = history();
    const auto follow = [&window, &steps](CommandId id, auto canSignal, auto textSignal,
                                          bool (QUndoStack::*can)() const,
                                          QString (QUndoStack::*text)() const) {
        QAction* action = window.action(id);
        const QString caption = action->text();
        const auto update = [action, &steps, caption, can, text] {
            const QString what = (steps.*text)();
            action->setText(what.isEmpty()
                                ? caption
                                : QCoreApplication::translate("quendle::Commands", "%1 %2",
                                                              "Undo or Redo, then the step")
                                      .arg(caption, what));
            action->setEnabled((steps.*can)());
        };
        QObject::connect(&steps, canSignal, action, update);
        QObject::connect(&steps, textSignal, action, update);
        update();
    };
    follow(CommandId::Undo, &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged,
           &QUndoStack::canUndo, &QUndoStack::undoText);
    follow(CommandId::Redo, &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged,
           &QUndoStack::canRedo, &QUndoStack::redoText);
}

}  // namespace quendle
