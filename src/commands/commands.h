// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"
#include "commands/editcommands.h"
#include "commands/exchangecommands.h"
#include "commands/filecommands.h"
#include "commands/parentchange.h"
#include "commands/recoverycommands.h"
#include "commands/viewcommands.h"
#include "settings/preferences.h"

#include <QUndoStack>

namespace quendle {

class MainWindow;

// The commands of one window, in their parts, over the window's document and the tree as
// the window shows it: the command table calls into them. They ask the person through
// `dialogs`, change the document through its history and show what changed in `shown`.
class Commands final {
public:
    // `preferences`: the program's, shared with its other windows; null, its own.
    Commands(Document& document, ShownTree& shown, Dialogs& dialogs,
             Preferences* preferences = nullptr);
    // A task still running is stopped: nothing is left to carry on after it.
    ~Commands();
    Commands(const Commands&) = delete;
    Commands& operator=(const Commands&) = delete;

    EditCommands& edit() { return m_edit; }
    ParentChange& parentChange() { return m_parentChange; }
    ExchangeCommands& exchange() { return m_exchange; }
    FileCommands& files() { return m_files; }
    RecoveryCommands& recovery() { return m_recovery; }
    ViewCommands& view() { return m_view; }
    // What waits for the person: a label being typed, a change of parent, the find.
    Waiting& waiting() { return m_waiting; }

    Document& document() { return m_context.document; }
    Preferences& preferences() { return m_context.preferences; }
    // Every change to the tree, as steps that can be undone.
    QUndoStack& history() { return m_edit.history(); }
    // Whether a command waits for its task; while one does, no other starts.
    bool isTaskRunning() const { return m_context.tasks.isRunning(); }
    // Runs once the last task has ended and its command has carried on.
    void setTaskEnded(std::function<void()> hook) { m_context.taskEnded = std::move(hook); }
    // New Window: another window with a tree of its own, opened by whoever keeps the windows.
    void setNewWindowOpener(std::function<void()> open) { m_openNewWindow = std::move(open); }
    void openNewWindow()
    {
        if (m_openNewWindow)
            m_openNewWindow();
    }
    // Open in New Window: another window on this document, showing the subtree of the node
    // given (0: the whole tree), opened by whoever keeps the windows.
    void setSharedWindowOpener(std::function<void(int top)> open)
    {
        m_openSharedWindow = std::move(open);
    }
    // The selected node's subtree, or with none selected the tree this window shows.
    void openInNewWindow();

private:
    std::unique_ptr<Preferences> m_ownPreferences;
    Waiting m_waiting;
    CommandContext m_context;
    EditCommands m_edit{m_context};
    ParentChange m_parentChange{m_context};
    ExchangeCommands m_exchange{m_context};
    FileCommands m_files{m_context};
    RecoveryCommands m_recovery{m_context};
    ViewCommands m_view{m_context};
    std::function<void()> m_openNewWindow;
    std::function<void(int)> m_openSharedWindow;
};

// Gives the window its menus, keys and toolbar buttons, one row of the command table each,
// then has each part of the commands connect itself to the window (connectTo); the recent
// files, the files dropped on the window and the recovery file are connected here.
void installCommands(MainWindow& window, Commands& commands);

}  // namespace quendle
