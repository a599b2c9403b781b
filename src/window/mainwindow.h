// SPDX-License-Identifier: MIT
#pragma once

#include "document/document.h"
#include "window/commandrow.h"
#include "window/layout.h"
#include "window/toolbar.h"
#include "window/treeview.h"
#include "window/windowlist.h"

#include <QAction>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSet>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QActionGroup;

namespace quendle {

class Dialogs;
class FindBar;
class PathBar;

// How the window stands on the screen.
enum class PlacementState { Normal = 0, Minimized = 1, Maximized = 2 };  // the stored codes

// The main window: menus, toolbar, tree and status box, laid out to the window's size. It
// builds its menus, toolbar and pop-up from the command table it is given; the commands
// themselves live elsewhere.
class MainWindow final : public QMainWindow {
    Q_OBJECT

public:
    // `dialogs` shows "Unknown button"; the window does not own it. The window shows
    // `document`, which other windows may show too, or a new document of its own.
    explicit MainWindow(Dialogs& dialogs, std::shared_ptr<Document> document = {},
                        QWidget* parent = nullptr);
    ~MainWindow() override;

    // The tree this window shows, and edits through its commands.
    Document& document() { return *m_document; }
    const std::shared_ptr<Document>& sharedDocument() const { return m_document; }
    TreeView* treeView() const { return m_tree; }
    QLineEdit* statusBox() const { return m_status; }
    // Puts `text` in the status box, shown from its beginning: a line edit shows the end of a
    // text that is set, and what a message says first is what matters.
    void showStatus(const QString& text);
    // The right end of the status line: the file's name (or "Not saved"), a "•" while
    // there are unsaved changes, the number of nodes and the path of the current node.
    QLabel* wherePart() const { return m_where; }
    FindBar* findBar() const { return m_findBar; }
    QMenu* menu(MenuId id) const { return m_menus.value(id); }

    // Adds the commands' menu items, shortcuts and toolbar buttons, in the table's order.
    void addCommands(const std::vector<CommandRow>& table);
    // The menu item of a command of the table.
    QAction* action(CommandId id) const { return m_actions.value(id); }
    // Triggers the action of the toolbar button whose key is `key`, exactly and with case, as
    // a click on the button does; "Unknown button" when the toolbar has none.
    void runToolbarKey(const QString& key);

    // One item of the Window menu: a window of the program, checked while it is the active one.
    struct WindowChoice {
        WindowCaption caption;
        bool current = false;
        std::function<void()> choose;
    };
    // The Window menu lists `windows`, in their order; choosing one runs its `choose`.
    void setWindowList(std::vector<WindowChoice> windows);
    // What the Window menu names this window by: its tree's file, and the top it shows.
    WindowName windowName() const;

    // Runs when the window is asked to close, before it goes; false keeps it open.
    void setCloseHandler(std::function<bool()> handler) { m_onClose = std::move(handler); }
    // Every task has ended: a close asked for while one ran happens now.
    void tasksEnded();
    // The window closes once the tasks under way have ended (a save asked for by the close).
    void closeAfterTasks() { m_closeAfterTask = true; }

    // Places the toolbar, the status box, the find bar while it shows and the tree to the
    // window's size.
    void layoutControls();

    // The client area, in twips.
    double clientWidthTwips() const;
    double clientHeightTwips() const;

    // The outer frame's normal placement in twips, also while maximized or minimized.
    double leftTwips() const;
    double topTwips() const;
    double widthTwips() const;
    double heightTwips() const;
    void setLeftTwips(double twips);
    void setTopTwips(double twips);
    void setWidthTwips(double twips);
    void setHeightTwips(double twips);
    PlacementState placementState() const;
    void setPlacementState(PlacementState state);

signals:
    // A command of the table that may change the tree is about to run: what waits for the
    // person (a label being typed, a change of parent, the find) ends first, as `settles`
    // says.
    void treeCommandStarting(quendle::Settle settles);
    // One tree file, or a file Import reads, dropped on the window from a file manager.
    void fileDropped(const QString& path);
    // The window has closed, its close handler run.
    void closed();
    // What the Window menu names this window by may have changed (windowName).
    void nameChanged();
    // The window has become the active one.
    void activated();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // This window is the one its document's changes show in (Document::actingView).
    void act();
    void buildMenus();
    // The program's title, after the label of the top of the subtree shown, if any.
    void updateTitle();
    // The label of the top of the subtree shown, as the title shows it; empty for the whole tree.
    QString topLabel() const;
    // The top of what the tree shows is another node: the title and the where part follow.
    void followTop();
    // Tells the where part what is now so, once the change that asked for it is over.
    void updateWhere();
    void showWhere();
    // Fits the where part's text into the status line's right end.
    void placeWhere();
    QRect normalFrame() const;
    void learnFrame();

    Dialogs& m_dialogs;
    std::shared_ptr<Document> m_document;
    // The frame's widths around the client area, learned while the window is shown normal.
    QMargins m_frame;
    bool m_frameKnown = false;
    // An outer size asked for before the frame was known, put right once it is.
    QSize m_pendingOuter;

    QWidget* m_client = nullptr;
    TreeView* m_tree = nullptr;
    ToolBar* m_toolbar = nullptr;
    QLineEdit* m_status = nullptr;
    QLabel* m_where = nullptr;
    WhereParts m_whereParts;  // in full, before they are fitted to the room
    QTimer m_whereDue;        // changes in a row are told once, when they are over
    FindBar* m_findBar = nullptr;
    PathBar* m_pathBar = nullptr;
    QTimer m_titleDue;  // the title and the path bar, once the changes in a row are over

    QHash<MenuId, QMenu*> m_menus;
    QSet<MenuId> m_placedSubmenus;
    QHash<CommandId, QAction*> m_actions;
    // The Window menu's items, one a window, and what choosing each runs.
    QActionGroup* m_windowGroup = nullptr;
    std::vector<QAction*> m_windowItems;
    std::vector<std::function<void()>> m_windowChoices;
    std::function<bool()> m_onClose;
    bool m_closeAfterTask = false;
};

}  // namespace quendle
