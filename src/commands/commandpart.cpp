// SPDX-License-Identifier: MIT
// What the parts of the commands share.
#include "commands/commandpart.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "document/showntree.h"
#include "tree/failure.h"

#include <new>

namespace quendle {

// Holds the checks and steps that the parts of the commands take before, during and after their
// work. Most refuse methods show their reason and return true, so a caller stops on true. runTask
// passes work to the window's single runner; the end comes back through `then`, which can give the
// exception to succeeded to learn whether to carry on. The parts work on one CommandContext by
// reference, so it must outlive them.
CommandPart::CommandPart(CommandContext& context)
    : m_context(context),
      m_document(context.document),
      m_shown(context.shown),
      m_dialogs(context.dialogs),
      m_waiting(context.waiting)
{
}

int CommandPart::top() const
{
    return m_shown.topNode();
}

std::optional<Place> CommandPart::placeOutside(int node) const
{
    // A direct child of the window's top cannot move further out here, even when the document has
    // a level above. In a window on subtree 3, a child of 3 stays.
    if (m_document.nodes().parentOf(node) == top())
        return std::nullopt;
    return m_document.nodes().placeOutside(node);
}

void CommandPart::settle(Waiting::Keep keep)
{
    m_document.settleViews();
    m_waiting.settle(keep);
}

bool CommandPart::refuseLabel(const QString& text)
{
    const QString why = Nodes::labelRefusal(text);
    if (why.isEmpty())
        return false;
    m_dialogs.showError(why);
    return true;
}

bool CommandPart::refuseWhenFull()
{
    if (!m_document.nodes().isFull())
        return false;
    m_dialogs.showError(Nodes::fullTreeMessage());
    return true;
}

bool CommandPart::refuseWithoutSelection()
{
    if (m_shown.selectedNode() != 0)
        return false;
    m_dialogs.message(tr("No node selected"), MessageIcon::Information, MessageButtons::Ok);
    return true;
}

bool CommandPart::refuseWithoutNodes()
{
    if (m_document.nodes().childCountOf(top()) != 0)
        return refuseWithoutSelection();
    m_dialogs.message(tr("No nodes in tree view"), MessageIcon::Information, MessageButtons::Ok);
    return true;
}

void CommandPart::runTask(const TaskRequest& request, Task work, TaskDone then)
{
    if (m_context.tasks.isRunning())
        return;
    m_context.taskBusy = std::make_unique<BusyPointer>(m_dialogs);
    m_context.tasks.start(request, std::move(work),
                          [this, then = std::move(then)](std::exception_ptr thrown) {
                              // The pointer goes before `then` runs, because `then` may start
                              // another task with a pointer of its own, which a later reset would
                              // take away.
                              if (!m_context.tasks.isRunning())
                                  m_context.taskBusy.reset();
                              then(thrown);
                              // A follow-up task started by `then` holds the hook back until that
                              // one has ended too.
                              if (m_context.taskEnded && !m_context.tasks.isRunning())
                                  m_context.taskEnded();
                          });
}

bool CommandPart::refuseWhileTaskRuns() const
{
    // One task at a time: the window takes no input meanwhile, so only a second way in (a
    // drop, a signal, a timer) comes here.
    return m_context.tasks.isRunning();
}

void CommandPart::record(TreeChange* change)
{
    m_document.record(change);
}

bool CommandPart::succeeded(std::exception_ptr thrown, const QString& outOfMemory)
{
    try {
        // std::rethrow_exception must not be given a null pointer, and null here means that the
        // task threw nothing.
        if (thrown)
            std::rethrow_exception(thrown);
        return true;
    } catch (const Cancelled&) {
    } catch (const Failure& failure) {
        m_dialogs.showError(failure.description());
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(outOfMemory);
    }
    return false;
}

}  // namespace quendle
