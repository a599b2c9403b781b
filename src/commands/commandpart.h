// SPDX-License-Identifier: MIT
#pragma once

#include "commands/waiting.h"
#include "dialogs/dialogs.h"
#include "tasks/taskrunner.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace quendle {

class Document;
class ParentChange;
class Preferences;
class ShownTree;
class TreeChange;
class ViewCommands;

// What the parts of the commands share: one window's document and the tree as the window
// shows it, the dialogs, what waits for the person, and the runner of the window's tasks.
struct CommandContext {
    Document& document;
    ShownTree& shown;
    Dialogs& dialogs;
    Waiting& waiting;
    // The font and the recent files, the same for every window.
    Preferences& preferences;
    ParentChange* parentChange = nullptr;
    ViewCommands* view = nullptr;
    // Runs once the last task has ended and its command has carried on.
    std::function<void()> taskEnded = {};
    std::unique_ptr<BusyPointer> taskBusy = {};  // while a task runs
    // One task at a time, its progress shown by the dialogs; it goes first, abandoning the
    // task still running.
    TaskRunner tasks{&dialogs};
};

// A part of the commands: what each works on, and the checks and steps they all take.
// Each part translates its texts in a context of its own, named after it.
class CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::CommandPart)

protected:
    explicit CommandPart(CommandContext& context);

    // Shows why nothing can be added when the tree is full; true when it was.
    bool refuseWhenFull();
    // Shows "No node selected" when nodes exist but none is selected; true when it did.
    bool refuseWithoutSelection();
    // Shows "No nodes in tree view" on an empty tree, else refuses without a selection.
    bool refuseWithoutNodes();
    // Shows why `text` cannot be a label; true when it cannot.
    bool refuseLabel(const QString& text);
    // The node that stands for the tree in this window: 0, the invisible root above the
    // roots, or the top of the subtree it shows.
    int top() const;
    // Where Move Out takes node `node`: none for a node at the top of what the window shows.
    std::optional<Place> placeOutside(int node) const;
    // Does `change` and keeps it in the document's history.
    void record(TreeChange* change);
    // Runs `work` as a task, with the busy pointer; `then` carries the command on once the
    // task has ended. One task at a time: while one runs, this refuses.
    void runTask(const TaskRequest& request, Task work, TaskDone then);
    bool refuseWhileTaskRuns() const;
    // Whether the task that threw `thrown` (null: nothing) did its work. A failure shows under
    // "Error", running out of memory as `outOfMemory`; a Cancel shows nothing.
    bool succeeded(std::exception_ptr thrown, const QString& outOfMemory);
    // What waits for the person ends before the tree changes otherwise: a label being
    // typed, an armed change of parent, the find (see Waiting). The command table does it
    // for its commands; the other ways in (drops, the ends of tasks) call it themselves.
    void settle(Waiting::Keep keep = Waiting::Keep::Nothing);

    CommandContext& m_context;
    Document& m_document;
    ShownTree& m_shown;
    Dialogs& m_dialogs;
    Waiting& m_waiting;
    // The context of the calls a part queues to run once the event at hand is over: they
    // never run once the part has gone.
    QObject m_queued;
};

}  // namespace quendle
