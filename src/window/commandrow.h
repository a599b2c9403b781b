// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QList>

#include <functional>
#include <optional>

namespace quendle {

// Every command a person can give, by menu, key, toolbar button or pop-up.
enum class CommandId {
    AppendNode,
    InsertNode,
    DeleteNode,
    AddChildNode,
    ClearTree,
    ChangeParent,
    SaveTree,
    OpenTree,
    ExpandAll,
    CollapseAll,
    Exit,
    ShowToolbar,
    ShowStatusBar,
    ChooseFont,
    Help,
    About,
    Undo,
    Redo,
    RecoverTree,
    NewNodeAfter,
    NewNodeBefore,
    NewChildNode,
    MoveUp,
    MoveDown,
    MoveIn,
    MoveOut,
    FinishChangeParent,
    CancelChangeParent,
    Cut,
    Copy,
    Paste,
    PasteAsChild,
    ImportTree,
    ExportTree,
    ClearRecentFiles,
    Find,
    NewWindow,
    OpenInNewWindow,
    ExpandSubtree,
    CollapseSubtree,
    SortAToZ,
    SortZToA,
    SortSubtree,
    SortSubtreeZToA,
    Duplicate,
    Replace,
    PrintTree,
    FocusOnNode,
    FocusOut,
    ShowWholeTree,
    ChoosePrintOptions,
};

// The menus of the menu bar, left to right, Move and Sort, submenus of Edit, and Recent, of Nodes;
// None for commands
// that only keys reach. The Window menu holds no command of the table: it lists the windows.
enum class MenuId { Nodes, Edit, View, Params, Window, Help, Move, Recent, Sort, None };

// What waits for the person (a label being typed, an armed change of parent, the find) that
// a command ends before it runs.
enum class Settle {
    Everything,
    // The commands the editor began with leave an armed change of parent armed: only the
    // click that completes it ends it.
    AllButChangeOfParent,
    // It settles what waits itself: Enter and Space complete an armed change of parent
    // before anything else.
    Nothing,
};

// A command's button on the toolbar, which triggers the row's action and is disabled while
// it is. The caption and the tool tip are translated as the window shows them; the key is not.
struct ToolButtonRow {
    const char* caption;
    const char* key;  // what MainWindow::runToolbarKey() knows the button by
    const char* toolTip;
    const char* icon;  // the name of its picture among the program's icons
};

// One row of the command table: where the command shows and what it runs. A row without a
// caption is a separator. The captions are marked for translation in the context of
// quendle::MainWindow, which translates them as it shows them. The table names each field it
// sets and leaves out those that keep their defaults here; every row names its menu and its
// object name.
struct CommandRow {
    std::optional<CommandId> id = std::nullopt;  // none for a separator
    MenuId menu;
    const char* caption = nullptr;  // with "&" before the access key
    const char* objectName;
    QList<QKeySequence> shortcuts = {};
    std::optional<ToolButtonRow> button = std::nullopt;
    bool checkable = false;
    std::function<void()> run = {};
    // Whether it may change the tree, or works on the whole tree as it stands: it waits for a
    // task that will replace or write the tree, and the window tells of it before it runs
    // (treeCommandStarting), so that what waits for the person is settled first.
    bool changesTree = false;
    // Whether its keys work only while the tree has the focus, so that they stay the
    // keys of every other control.
    bool treeKeys = false;
    // What it ends of what waits before it runs, when it may change the tree.
    Settle settles = Settle::Everything;

    bool isSeparator() const { return caption == nullptr; }
};

}  // namespace quendle
