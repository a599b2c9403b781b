// SPDX-License-Identifier: MIT
#pragma once

#include "document/historybudget.h"
#include "document/recoverystore.h"
#include "settings/preferences.h"

#include <QObject>
#include <QSettings>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace quendle {

class Commands;
class Dialogs;
class Document;
class MainWindow;

// The program's windows, each showing a document (history, file, recovery file) with its
// commands and its dialogs, and the folders the documents keep their unsaved trees in. New
// Window adds one with a tree of its own, Open in New Window one on the same document; a
// window closes on its own, and goes once it has, its document with it when no other window
// shows it. The tree font and the list of recent files are the same in every window. The
// end of the program, by a close, a termination signal or the session's end, keeps every
// document's unsaved tree once, over these windows (shutdown.h). Every window's Window menu
// lists the windows, the active one checked, and follows their opening, closing and names.
class Editors final : public QObject {
    Q_OBJECT

public:
    // How a window gets its dialogs: made before the window, then given it as their parent.
    struct DialogsMaker {
        std::function<std::unique_ptr<Dialogs>()> make;
        std::function<void(Dialogs&, QWidget&)> attach;
    };

    // One window and what works in it, taken down in the right order: the commands (which
    // stop a task still running), the window, then its dialogs.
    struct Editor {
        std::unique_ptr<Dialogs> dialogs;
        std::unique_ptr<MainWindow> window;
        std::unique_ptr<Commands> commands;
        ~Editor();
    };

    // The recovery files go to `recoveryFolders`, the usual folders when none are named.
    Editors(QSettings& settings, DialogsMaker dialogs, QStringList recoveryFolders = {});
    ~Editors() override;

    // A window, not yet shown, with its commands installed and its end wired, on a new
    // document or on `document`, which another window shows, then showing the subtree of
    // `top` (0: the whole tree). A window after the first takes the font of the newest one
    // and a place beside it.
    Editor& add(std::shared_ptr<Document> document = {}, int top = 0);
    // New Window, and Open in New Window: a window added and shown.
    Editor& openWindow(std::shared_ptr<Document> document = {}, int top = 0);
    // The windows open, oldest first.
    const std::vector<std::unique_ptr<Editor>>& all() const { return m_editors; }
    // The memory budget every window's history shares.
    HistoryBudget& historyBudget() { return m_historyBudget; }
    // The font and the recent files, the same in every window.
    Preferences& preferences() { return m_preferences; }
    // Where every document keeps its unsaved tree, and the trees left by editors that ended.
    const RecoveryStore& recoveryStore() const { return m_store; }

    // Whether a window other than `window` is open.
    bool anotherOpen(const MainWindow& window) const;
    // Whether a window other than `window` is open on its document.
    bool documentShownElsewhere(const MainWindow& window) const;
    // Keeps every document's unsaved tree once, however many windows show it, with what
    // each window has waiting (a label being typed) kept first.
    void keepEveryTree();

signals:
    // A window has closed and gone; `left` are still open.
    void windowGone(int left);

private:
    void remove(MainWindow* window);
    // Tells every window's Window menu the windows as they now are.
    void updateWindowMenus();
    // The Window menu's choice: `window` raised, shown again if minimized, and made the active
    // one. Every window's list is told anew when one goes, so `window` is open.
    void raise(MainWindow* window);

    // Before the windows, which keep their trees in it, and after them.
    const RecoveryStore m_store;
    QSettings& m_settings;
    DialogsMaker m_dialogs;
    // One memory budget for the histories of every window's tree; it outlives them.
    HistoryBudget m_historyBudget;
    Preferences m_preferences;
    std::vector<std::unique_ptr<Editor>> m_editors;
    // The window activated last, which the Window menus check.
    MainWindow* m_active = nullptr;
};

}  // namespace quendle
