// SPDX-License-Identifier: MIT
// What waits for the person, and the one way it ends before the tree changes otherwise.
#include "commands/waiting.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "document/showntree.h"
#include "window/findbar.h"
#include "window/mainwindow.h"

#include <QCoreApplication>

#include <utility>

namespace quendle {

void Waiting::connectTo(MainWindow& window)
{
    // Every command of the table that may change the tree settles what waits first; the
    // other ways in that change it settle it themselves.
    QObject::connect(&window, &MainWindow::treeCommandStarting, &window,
                     [this, &window](Settle settles) {
                         // What the other windows on the tree hold unfinished goes first.
                         if (settles != Settle::Nothing)
                             window.document().settleViews();
                         switch (settles) {
                             case Settle::Everything:
                                 settle();
                                 break;
                             case Settle::AllButChangeOfParent:
                                 settle(Keep::ChangeOfParent);
                                 break;
                             case Settle::Nothing:
                                 break;
                         }
                     });
    setFindCloser([&window] { window.findBar()->closeFind(); });
    // Before another window on the tree changes it, a label typed here is kept first.
    QObject::connect(&window.document(), &Document::settling, &window, [this] { settleNamed(); });
}

void Waiting::settle(Keep keep)
{
    if (keep != Keep::ChangeOfParent)
        setArmed(false);
    settleNamed();
    if (keep != Keep::Find && m_closeFind)
        m_closeFind();
}

void Waiting::settleNamed()
{
    // A label being typed is kept, as Enter keeps it: what the person typed is not lost to
    // a menu item or a button chosen meanwhile, in this window or another. A new node whose
    // label cannot be kept goes now, before the command acts on the tree.
    m_shown.commitOpenEditor();
    dropNamed();
}

void Waiting::beginNaming(int added, int beside, bool inList)
{
    const Nodes& nodes = m_document.nodes();
    m_named = nodes.idOf(added);
    m_namedBeside = nodes.idOf(beside);
    m_namedInList = inList;
}

int Waiting::namedNode() const
{
    return m_document.nodes().find(m_named);
}

void Waiting::keepNamed()
{
    m_named = {};
    m_namedBeside = {};
    m_namedInList = false;
}

void Waiting::dropNamed()
{
    const Nodes& nodes = m_document.nodes();
    const int node = nodes.find(std::exchange(m_named, {}));
    const int beside = nodes.find(std::exchange(m_namedBeside, {}));
    m_namedInList = false;
    if (node == 0)
        return;
    const int parent = nodes.parentOf(node);
    const int row = nodes.item(node).row();
    // The step that added it is the history's last: undone, it leaves the history.
    QUndoStack& history = m_document.history();
    const auto* adding =
        history.index() > 0 ? dynamic_cast<const InsertNodes*>(history.command(history.index() - 1))
                            : nullptr;
    if (adding && adding->isNaming(nodes.idOf(node)))
        history.undo();
    else
        m_document.record(new RemoveNode(
            m_document, QCoreApplication::translate("quendle::CommandPart", "Delete Node"), node));
    // The selection goes back to the node the new one was added beside, or, should that be
    // gone meanwhile, near the place of the node that went.
    int back = beside;
    if (back == 0) {
        const int children = nodes.childCountOf(parent);
        back = row < children ? nodes.childAt(parent, row)
               : children     ? nodes.childAt(parent, children - 1)
                              : parent;
    }
    if (back)
        m_shown.selectNode(back);
}

void Waiting::armChangeParent(const std::vector<int>& moving)
{
    m_moving.clear();
    for (const int node : moving)
        m_moving.push_back(m_document.nodes().idOf(node));
    setArmed(!m_moving.empty());
}

std::vector<int> Waiting::movingNodes() const
{
    std::vector<int> nodes;
    if (!m_awaitingNewParent)
        return nodes;
    for (const NodeId id : m_moving) {
        if (const int node = m_document.nodes().find(id))
            nodes.push_back(node);
    }
    return nodes;
}

std::vector<int> Waiting::takeMovingNodes()
{
    std::vector<int> nodes;
    for (const NodeId id : std::exchange(m_moving, {}))
        nodes.push_back(m_document.nodes().find(id));
    setArmed(false);
    return nodes;
}

void Waiting::setArmed(bool armed)
{
    const bool changed = armed != m_awaitingNewParent;
    m_awaitingNewParent = armed;
    if (!armed)
        m_moving.clear();
    // Armed again, it is told again: other nodes now wait to move.
    if ((changed || armed) && m_armedChanged)
        m_armedChanged(armed);
}

}  // namespace quendle
