// SPDX-License-Identifier: MIT
// The change of parent: confirmed, then completed by the next node clicked or chosen.
#include "commands/parentchange.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "document/showntree.h"
#include "window/findbar.h"
#include "window/mainwindow.h"
#include "window/treeview.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace quendle {

void ParentChange::beginChangeParent()
{
    if (refuseWithoutNodes())
        return;
    if (m_dialogs.message(tr("Will click mouse for select new parent node. Continue ?"),
                          MessageIcon::Information, MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    std::vector<int> moving = m_shown.selectedNodes();
    if (moving.size() <= 1)
        moving = {m_shown.selectedNode()};
    m_waiting.armChangeParent(moving);
}

void ParentChange::finishChangeParent()
{
    if (!m_waiting.isAwaitingNewParent())
        return;
    const int newParent = m_shown.selectedNode();
    std::vector<int> moving = m_waiting.takeMovingNodes();
    QString why;
    if (moving.empty() || moving.front() == 0)
        why = tr("The node chosen to be moved is no longer in the tree.");
    else if (newParent == 0)
        why = CommandPart::tr("No node selected");  // as the other commands say it
    moving.erase(std::remove(moving.begin(), moving.end(), 0), moving.end());
    const Nodes& nodes = m_document.nodes();
    for (std::size_t i = 0; i < moving.size() && why.isEmpty(); ++i)
        why = Nodes::moveRefusal(nodes.item(moving[i]), nodes.item(newParent));
    if (!why.isEmpty()) {
        m_dialogs.showError(why);
        return;
    }
    moveUnder(moving, newParent);
}

void ParentChange::moveUnder(const std::vector<int>& moving, int newParent)
{
    const Nodes& nodes = m_document.nodes();
    // Each becomes the new parent's last child, in tree order: one step for them all.
    auto group = std::make_unique<StepGroup>(m_document, tr("Change Node Parent"));
    for (const int node : moving) {
        const bool sibling = nodes.item(node).parent == &nodes.item(newParent);
        const int last = nodes.childCountOf(newParent) - (sibling ? 1 : 0);
        if (sibling && nodes.item(node).row() == last)
            continue;  // there already
        group->add(new MoveNode(m_document, tr("Change Node Parent"), node, newParent, last));
    }
    if (!group->isEmpty())
        record(group.release());
    // The new parent opens, so that the nodes moved show in it; it stays the node selected,
    // as the click that chose it made it.
    for (const int node : moving)
        m_shown.ensureVisible(node);
    m_shown.ensureVisible(newParent);
}

bool ParentChange::completeChangeParent()
{
    if (!m_waiting.isAwaitingNewParent())
        return false;
    finishChangeParent();
    return true;
}

bool ParentChange::cancelChangeParent()
{
    if (!m_waiting.isAwaitingNewParent())
        return false;
    m_waiting.disarmChangeParent();
    return true;
}

void ParentChange::connectTo(MainWindow& window)
{
    TreeView& tree = *window.treeView();
    QObject::connect(&tree, &TreeView::nodeClicked, &window, [this] { finishChangeParent(); });
    // The click that picks a new parent must not also start editing that node's label.
    tree.setClickEditAllowed([this] { return !isAwaitingNewParent(); });
    // The keys of an armed change of parent are the tree's own keys the rest of the time.
    QAction* finish = window.action(CommandId::FinishChangeParent);
    QAction* cancel = window.action(CommandId::CancelChangeParent);
    // While a change of parent waits for its click, the status line says so; it shows what
    // it showed before once the change is made or given up.
    auto before = std::make_shared<QString>();
    const auto armed = [this, finish, cancel, &window, before](bool on) {
        finish->setEnabled(on);
        cancel->setEnabled(on);
        if (on) {
            if (before->isNull())
                *before = window.statusBox()->text();
            const std::vector<int> moving = m_waiting.movingNodes();
            if (moving.size() > 1) {
                window.showStatus(QCoreApplication::translate(
                                      "quendle::Commands",
                                      "Click the new parent of %1 nodes \u2014 Escape gives up")
                                      .arg(moving.size()));
            } else {
                const QString label =
                    moving.empty() ? QString() : m_document.nodes().item(moving.front()).text;
                window.showStatus(
                    QCoreApplication::translate(
                        "quendle::Commands",
                        "Click the new parent of \u201C%1\u201D \u2014 Escape gives up")
                        .arg(label));
            }
        } else if (!before->isNull()) {
            window.showStatus(std::exchange(*before, QString()));
        }
    };
    m_waiting.setChangeParentArmed(armed);
    armed(isAwaitingNewParent());
    // The first Escape gives up a change of parent; the next one closes the find.
    window.findBar()->setEscapeFirst([this] { return cancelChangeParent(); });
}

}  // namespace quendle
