// SPDX-License-Identifier: MIT
// The command table: every command the window offers, once, with its handler.
#include "commands/commands.h"

#include "document/document.h"
#include "interchange/formats.h"
#include "window/findbar.h"
#include "window/mainwindow.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace quendle {

namespace {

// Ties a window to its commands. One table pairs menu items, keys and toolbar buttons with
// handlers; installCommands gives the rows to the window and then connects the parts. The handlers
// keep references to the window and to Commands, so both must be alive whenever an action runs.
// Commands owns the context its parts share and links the parts to each other once they are built.
// Recent and dropped files do not pass through the table, so they announce themselves to the
// window before they act.
QList<QKeySequence> keys(QKeyCombination key)
{
    // A row carries a list of keys, so a single key becomes a list of one. A bare key, as in
    // keys(Qt::Key_F1), converts to a combination without modifiers.
    return {QKeySequence(key)};
}

// The command table. Its captions and tool tips are marked for translation in the window's
// context: the window translates them with its own tr() as it shows them.
class CommandTable final {
    // QT_TR_NOOP only marks a text and leaves it unchanged; the translation tools file it under
    // the context declared here. Under another name the window's tr() would find no entry and show
    // the English caption, even with a translation installed.
    Q_DECLARE_TR_FUNCTIONS(quendle::MainWindow)

public:
    // The rows have to be built inside a class, because the translation context for the marked
    // texts is taken from the class around them.
    static std::vector<CommandRow> rows(MainWindow& w, Commands& c);
};

// Designated initializers must follow the order in which CommandRow declares its fields: one may
// be left out, none moved. `changesTree` is set on more than the commands that edit: Export, Print
// and Focus on Node carry it so that what waits, such as a label being typed, is settled first.
// New Node After and the row for Space settle nothing, since Enter and Space complete an armed
// change of parent and it must still be armed when their handlers run. A new row that changes the
// tree needs `changesTree` as well.
std::vector<CommandRow> CommandTable::rows(MainWindow& w, Commands& c)
{
    using enum CommandId;
    // ctrl(Qt::Key_A) gives a list holding only Ctrl+A. A command with several keys, such as
    // Delete Node with Ctrl+D and Del, writes its list out in its row instead. On macOS Qt takes
    // this modifier for the Command key.
    const auto ctrl = [](Qt::Key key) { return keys(QKeyCombination(Qt::ControlModifier, key)); };
    const auto ctrlShift = [](Qt::Key key) {
        // The two modifiers are joined into one combination, so ctrlShift(Qt::Key_N) is
        // Ctrl+Shift+N, a different key from the Ctrl+N of New Window. Before giving a row a new
        // key, look through the whole table: Qt runs neither action when two enabled ones in the
        // same scope share a key.
        return keys(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key));
    };
    // clang-format off
    return {
        {.id = AppendNode, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&Append Node"),
         .objectName = "mnuNodeMas(0)", .shortcuts = ctrl(Qt::Key_A),
         .button = ToolButtonRow{.caption = QT_TR_NOOP("Append"), .key = "Append Node",
                                 .toolTip = QT_TR_NOOP("Append Node As Last Node"),
                                 .icon = "append"},
         .run = [&c] { c.edit().appendNode(); }, .changesTree = true,
         .settles = Settle::AllButChangeOfParent},
        {.id = InsertNode, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&Insert Node"),
         .objectName = "mnuNodeMas(1)", .shortcuts = ctrl(Qt::Key_I),
         .button = ToolButtonRow{.caption = QT_TR_NOOP("Insert"), .key = "Insert Node",
                                 .toolTip = QT_TR_NOOP("Insert Node Before Selected Node"),
                                 .icon = "insert"},
         .run = [&c] { c.edit().insertNode(); }, .changesTree = true,
         .settles = Settle::AllButChangeOfParent},
        // Del as well, on the tree: the label editor and the other fields keep their own.
        {.id = DeleteNode, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&Delete Node"),
         .objectName = "mnuNodeMas(2)",
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::Key_Delete)},
         .button = ToolButtonRow{.caption = QT_TR_NOOP("Delete"), .key = "Delete Node",
                                 .toolTip = QT_TR_NOOP("Delete Selected Node"), .icon = "delete"},
         .run = [&c] { c.edit().deleteNode(); }, .changesTree = true,
         .settles = Settle::AllButChangeOfParent},
        {.id = AddChildNode, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Add &Child Node"),
         .objectName = "mnuNodeMas(3)", .shortcuts = ctrl(Qt::Key_C),
         .button = ToolButtonRow{.caption = QT_TR_NOOP("Add Child"), .key = "Add Child Node",
                                 .toolTip = QT_TR_NOOP("Add Child Node"), .icon = "addchild"},
         .run = [&c] { c.edit().addChildNode(); }, .changesTree = true,
         .settles = Settle::AllButChangeOfParent},
        {.id = ClearTree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Clear &Tree View"),
         .objectName = "mnuNodeMas(4)", .shortcuts = ctrl(Qt::Key_T),
         .button = ToolButtonRow{.caption = QT_TR_NOOP("Clear"), .key = "Clear Tree View",
                                 .toolTip = QT_TR_NOOP("Clear Tree View"), .icon = "clear"},
         .run = [&c] { c.edit().clearTree(); }, .changesTree = true,
         .settles = Settle::AllButChangeOfParent},
        {.id = ChangeParent, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Change Node &Parent"),
         .objectName = "mnuNodeMas(5)", .shortcuts = ctrl(Qt::Key_P),
         .run = [&c] { c.parentChange().beginChangeParent(); }, .changesTree = true,
         .settles = Settle::AllButChangeOfParent},
        {.menu = MenuId::Nodes, .objectName = "mnuSep1"},
        {.id = SaveTree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&Save tree view"),
         .objectName = "mnuNodeSave", .shortcuts = ctrl(Qt::Key_S),
         .run = [&c] { c.files().saveTree(); }},
        {.id = OpenTree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&Open tree view"),
         .objectName = "mnuNodeOpen", .shortcuts = ctrl(Qt::Key_O),
         .run = [&c] { c.files().openTree(QString()); }, .changesTree = true,
         .settles = Settle::AllButChangeOfParent},
        // Open Recent: the files come before this separator, each time the menu opens.
        {.menu = MenuId::Recent, .objectName = "mnuRecentSep"},
        {.id = ClearRecentFiles, .menu = MenuId::Recent,
         .caption = QT_TR_NOOP("&Clear Recent Files"), .objectName = "mnuRecentClear",
         .run = [&c] { c.files().clearRecentFiles(); }},
        {.id = NewWindow, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&New Window"),
         .objectName = "mnuNodeNewWindow", .shortcuts = ctrl(Qt::Key_N),
         .run = [&c] { c.openNewWindow(); }},
        {.id = OpenInNewWindow, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Open in New &Window"),
         .objectName = "mnuNodeOpenInNewWindow", .shortcuts = ctrlShift(Qt::Key_N),
         .run = [&c] { c.openInNewWindow(); }, .changesTree = true},
        {.id = ImportTree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("I&mport..."),
         .objectName = "mnuNodeImport", .run = [&c] { c.exchange().importTree(); },
         .changesTree = true},
        // Export and Print give the tree as the window shows it: the find closes first, as
        // what waits is settled.
        {.id = ExportTree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Export to &File..."),
         .objectName = "mnuNodeExport", .run = [&c] { c.exchange().exportTree(); },
         .changesTree = true},
        {.id = PrintTree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&Print..."),
         .objectName = "mnuNodePrint", .shortcuts = ctrlShift(Qt::Key_P),
         .run = [&c] { c.exchange().printTree(); }, .changesTree = true},
        // What Print and Export take, Print's page and the PDF's, the footer, the web
        // page's folds.
        {.id = ChoosePrintOptions, .menu = MenuId::Nodes,
         .caption = QT_TR_NOOP("Printin&g Options..."), .objectName = "mnuNodePrintOptions",
         .run = [&c] { c.exchange().choosePrintOptions(); }},
        {.menu = MenuId::Nodes, .objectName = "mnuSep3"},
        {.id = ExpandAll, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("&Expand all nodes"),
         .objectName = "mnuNodeExpandMas(0)", .shortcuts = ctrl(Qt::Key_E),
         .run = [&c] { c.view().expandAllNodes(true); }},
        {.id = CollapseAll, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Co&llapse all nodes"),
         .objectName = "mnuNodeExpandMas(1)", .shortcuts = ctrl(Qt::Key_L),
         .run = [&c] { c.view().expandAllNodes(false); }},
        {.id = ExpandSubtree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Expand S&ubtree"),
         .objectName = "mnuNodeExpandSubtree", .shortcuts = ctrlShift(Qt::Key_E),
         .run = [&c] { c.view().expandSubtree(true); }},
        {.id = CollapseSubtree, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("Collapse Su&btree"),
         .objectName = "mnuNodeCollapseSubtree", .shortcuts = ctrlShift(Qt::Key_L),
         .run = [&c] { c.view().expandSubtree(false); }},
        {.menu = MenuId::Nodes, .objectName = "mnuSep4"},
        {.id = Exit, .menu = MenuId::Nodes, .caption = QT_TR_NOOP("E&xit"), .objectName = "mnuExit",
         .run = [&w] { w.close(); }},

        {.id = Undo, .menu = MenuId::Edit, .caption = QT_TR_NOOP("&Undo"),
         .objectName = "mnuEditUndo", .shortcuts = ctrl(Qt::Key_Z),
         .run = [&c] { c.edit().undo(); }, .changesTree = true},
        {.id = Redo, .menu = MenuId::Edit, .caption = QT_TR_NOOP("Re&do"),
         .objectName = "mnuEditRedo",
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                       QKeySequence(Qt::CTRL | Qt::Key_Y)},
         .run = [&c] { c.edit().redo(); }, .changesTree = true},
        {.menu = MenuId::Edit, .objectName = "mnuEditSep1"},
        {.id = RecoverTree, .menu = MenuId::Edit, .caption = QT_TR_NOOP("Reco&ver Unsaved Tree"),
         .objectName = "mnuEditRecover", .run = [&c] { c.recovery().recoverTree(); },
         .changesTree = true},
        {.menu = MenuId::Edit, .objectName = "mnuEditSep2"},
        // Ctrl+C stays Add Child Node: Copy takes Ctrl+Shift+C and Ctrl+Ins.
        {.id = Cut, .menu = MenuId::Edit, .caption = QT_TR_NOOP("Cu&t"), .objectName = "mnuEditCut",
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_X),
                       QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
         .run = [&c] { c.exchange().cutNode(); }, .changesTree = true, .treeKeys = true},
        {.id = Copy, .menu = MenuId::Edit, .caption = QT_TR_NOOP("&Copy"),
         .objectName = "mnuEditCopy",
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C),
                       QKeySequence(Qt::CTRL | Qt::Key_Insert)},
         .run = [&c] { c.exchange().copyNode(); }, .treeKeys = true},
        {.id = Paste, .menu = MenuId::Edit, .caption = QT_TR_NOOP("&Paste"),
         .objectName = "mnuEditPaste",
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::Key_V),
                       QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         .run = [&c] { c.exchange().paste(); }, .changesTree = true, .treeKeys = true},
        {.id = PasteAsChild, .menu = MenuId::Edit, .caption = QT_TR_NOOP("Paste as C&hild"),
         .objectName = "mnuEditPasteChild", .shortcuts = ctrlShift(Qt::Key_V),
         .run = [&c] { c.exchange().pasteAsChild(); }, .changesTree = true, .treeKeys = true},
        {.id = Duplicate, .menu = MenuId::Edit, .caption = QT_TR_NOOP("Dup&licate"),
         .objectName = "mnuEditDuplicate", .shortcuts = ctrlShift(Qt::Key_D),
         .run = [&c] { c.edit().duplicateSelected(); }, .changesTree = true, .treeKeys = true},
        {.menu = MenuId::Edit, .objectName = "mnuEditSep3"},
        // Adding in place and reordering: keys of the tree, so that fields keep theirs.
        {.id = NewNodeAfter, .menu = MenuId::Edit, .caption = QT_TR_NOOP("New Node &After"),
         .objectName = "mnuEditNewAfter",
         .shortcuts = {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)},
         .run = [&c] { c.edit().addNodeInPlace(EditCommands::NewNode::After); },
         .changesTree = true, .treeKeys = true, .settles = Settle::Nothing},
        {.id = NewNodeBefore, .menu = MenuId::Edit, .caption = QT_TR_NOOP("New Node &Before"),
         .objectName = "mnuEditNewBefore",
         .shortcuts = {QKeySequence(Qt::SHIFT | Qt::Key_Return),
                       QKeySequence(Qt::SHIFT | Qt::Key_Enter)},
         .run = [&c] { c.edit().addNodeInPlace(EditCommands::NewNode::Before); },
         .changesTree = true, .treeKeys = true},
        {.id = NewChildNode, .menu = MenuId::Edit, .caption = QT_TR_NOOP("New Child &Node"),
         .objectName = "mnuEditNewChild", .shortcuts = keys(Qt::Key_Insert),
         .run = [&c] { c.edit().addNodeInPlace(EditCommands::NewNode::Child); },
         .changesTree = true, .treeKeys = true},
        {.id = MoveUp, .menu = MenuId::Move, .caption = QT_TR_NOOP("Move &Up"),
         .objectName = "mnuEditMoveUp", .shortcuts = ctrlShift(Qt::Key_Up),
         .run = [&c] { c.edit().moveSelectedUp(); }, .changesTree = true, .treeKeys = true},
        {.id = MoveDown, .menu = MenuId::Move, .caption = QT_TR_NOOP("Move &Down"),
         .objectName = "mnuEditMoveDown", .shortcuts = ctrlShift(Qt::Key_Down),
         .run = [&c] { c.edit().moveSelectedDown(); }, .changesTree = true, .treeKeys = true},
        // Tab and Shift+Tab too, as in outliners: the label editor keeps its own Tab.
        {.id = MoveIn, .menu = MenuId::Move, .caption = QT_TR_NOOP("Move &In"),
         .objectName = "mnuEditMoveIn",
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right),
                       QKeySequence(Qt::Key_Tab)},
         .run = [&c] { c.edit().moveSelectedIn(); }, .changesTree = true, .treeKeys = true},
        {.id = MoveOut, .menu = MenuId::Move, .caption = QT_TR_NOOP("Move &Out"),
         .objectName = "mnuEditMoveOut",
         .shortcuts = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left),
                       QKeySequence(Qt::SHIFT | Qt::Key_Backtab), QKeySequence(Qt::Key_Backtab)},
         .run = [&c] { c.edit().moveSelectedOut(); }, .changesTree = true, .treeKeys = true},
        {.id = SortAToZ, .menu = MenuId::Sort, .caption = QT_TR_NOOP("Children &A to Z"),
         .objectName = "mnuEditSortAToZ", .run = [&c] { c.edit().sortChildren(SortOrder::AToZ); },
         .changesTree = true},
        {.id = SortZToA, .menu = MenuId::Sort, .caption = QT_TR_NOOP("Children &Z to A"),
         .objectName = "mnuEditSortZToA", .run = [&c] { c.edit().sortChildren(SortOrder::ZToA); },
         .changesTree = true},
        {.id = SortSubtree, .menu = MenuId::Sort, .caption = QT_TR_NOOP("Whole S&ubtree A to Z"),
         .objectName = "mnuEditSortSubtree", .run = [&c] { c.edit().sortSubtree(); },
         .changesTree = true},
        {.id = SortSubtreeZToA, .menu = MenuId::Sort,
         .caption = QT_TR_NOOP("Whole Subtree Z t&o A"), .objectName = "mnuEditSortSubtreeZToA",
         .run = [&c] { c.edit().sortSubtree(SortOrder::ZToA); }, .changesTree = true},
        {.menu = MenuId::Edit, .objectName = "mnuEditSep4"},
        {.id = Find, .menu = MenuId::Edit, .caption = QT_TR_NOOP("&Find..."),
         .objectName = "mnuEditFind", .shortcuts = ctrl(Qt::Key_F),
         .run = [&w] { w.findBar()->openFind(); }},
        {.id = Replace, .menu = MenuId::Edit, .caption = QT_TR_NOOP("&Replace..."),
         .objectName = "mnuEditReplace", .shortcuts = ctrl(Qt::Key_H),
         .run = [&w] { w.findBar()->openReplace(); }},
        // While a change of parent is armed: Space completes it on the selected node (Enter
        // does too, above), Escape ends it.
        {.id = FinishChangeParent, .menu = MenuId::None,
         .caption = QT_TR_NOOP("Complete Change of Parent"),
         .objectName = "treeFinishChangeParent", .shortcuts = keys(Qt::Key_Space),
         .run = [&c] { c.parentChange().completeChangeParent(); }, .changesTree = true,
         .treeKeys = true, .settles = Settle::Nothing},
        {.id = CancelChangeParent, .menu = MenuId::None,
         .caption = QT_TR_NOOP("Cancel Change of Parent"),
         .objectName = "treeCancelChangeParent", .shortcuts = keys(Qt::Key_Escape),
         .run = [&c] { c.parentChange().cancelChangeParent(); }, .treeKeys = true},

        // Checkable, so the mark shows and flips as the item is chosen.
        {.id = ShowToolbar, .menu = MenuId::View, .caption = QT_TR_NOOP("&Toolbar"),
         .objectName = "mnuViewToolbar", .checkable = true, .run = [&w] { w.layoutControls(); }},
        {.id = ShowStatusBar, .menu = MenuId::View, .caption = QT_TR_NOOP("&Statusbar"),
         .objectName = "mnuViewStatusbar", .checkable = true, .run = [&w] { w.layoutControls(); }},
        {.menu = MenuId::View, .objectName = "mnuViewSep1"},
        // The window shows one node's subtree: a label being typed is kept first. The keys
        // are the tree's, so that a text field keeps Alt+Left and Alt+Right to itself.
        {.id = FocusOnNode, .menu = MenuId::View, .caption = QT_TR_NOOP("&Focus on Node"),
         .objectName = "mnuViewFocus", .shortcuts = keys(QKeyCombination(Qt::AltModifier, Qt::Key_Right)),
         .run = [&c] { c.view().focusOnNode(); }, .changesTree = true, .treeKeys = true},
        {.id = FocusOut, .menu = MenuId::View, .caption = QT_TR_NOOP("Focus &Out"),
         .objectName = "mnuViewFocusOut", .shortcuts = keys(QKeyCombination(Qt::AltModifier, Qt::Key_Left)),
         .run = [&c] { c.view().focusOut(); }, .changesTree = true, .treeKeys = true},
        {.id = ShowWholeTree, .menu = MenuId::View, .caption = QT_TR_NOOP("Show &Whole Tree"),
         .objectName = "mnuViewWholeTree", .run = [&c] { c.view().showWholeTree(); },
         .changesTree = true},

        {.id = ChooseFont, .menu = MenuId::Params, .caption = QT_TR_NOOP("&Font..."),
         .objectName = "mnuParamsMas(0)",
         .button = ToolButtonRow{.caption = QT_TR_NOOP("Font"), .key = "Font",
                                 .toolTip = QT_TR_NOOP("Set Font"), .icon = "font"},
         .run = [&c] { c.view().chooseTreeFont(); }},

        {.id = Help, .menu = MenuId::Help, .caption = QT_TR_NOOP("&Call help"),
         .objectName = "mnuHelpF1", .shortcuts = keys(Qt::Key_F1),
         .run = [&c] { c.view().showHelp(); }},
        {.menu = MenuId::Help, .objectName = "mnuSep2"},
        {.id = About, .menu = MenuId::Help, .caption = QT_TR_NOOP("&About"),
         .objectName = "mnuAbout", .shortcuts = ctrl(Qt::Key_F1),
         .run = [&c] { c.view().showAbout(); }},
    };
    // clang-format on
}

}  // namespace

// Members are built in the order the class declares them, whatever the order written here: the own
// preferences, Waiting, the context that refers to both, and then the parts, which take the
// context by reference. Moving a declaration could leave a reference to something not yet built.
// With null `preferences` an own set is made and used. With a pointer given, m_ownPreferences
// stays null and is not read, and the caller's object must outlive this one.
Commands::Commands(Document& document, ShownTree& shown, Dialogs& dialogs, Preferences* preferences)
    : m_ownPreferences(preferences ? nullptr : std::make_unique<Preferences>()),
      m_waiting(document, shown),
      m_context{.document = document,
                .shown = shown,
                .dialogs = dialogs,
                .waiting = m_waiting,
                .preferences = preferences ? *preferences : *m_ownPreferences}
{
    // The context is built before the parts, so both links are null until this body runs. A part
    // must not follow them in its own constructor, only once a command is under way.
    m_context.parentChange = &m_parentChange;
    m_context.view = &m_view;
}

void Commands::openInNewWindow()
{
    // Until an opener has been set, the command does nothing and shows nothing, just as
    // openNewWindow does.
    if (!m_openSharedWindow)
        return;
    const int selected = m_context.shown.selectedNode();
    // The selection wins over the window's top. With node 7 selected the new window shows the
    // subtree of 7. With none selected, a window on subtree 3 passes 3, and a window on the whole
    // tree passes 0, which means the whole tree again.
    m_openSharedWindow(selected != 0 ? selected : m_context.shown.topNode());
}

Commands::~Commands()
{
    // Members are destroyed in reverse order, so the parts go before the context that holds the
    // runner. The end of a task calls back into the part that started it, so tasks are given up
    // here, while the parts are still there. The dialogs are used for this and must therefore
    // outlive Commands.
    m_context.dialogs.abandonTasks();
}

namespace {

// Open Recent lists the files, numbered, each with its full path as its status tip; a file
// dropped on the window opens, or is imported.
void connectFiles(MainWindow& window, Commands& commands)
{
    QMenu* recent = window.menu(MenuId::Recent);
    // Rebuilds the file items from nothing rather than matching old ones against new, and leaves
    // the separator and Clear Recent Files in place. It runs once as the menu is connected and
    // again each time the hook below calls it.
    const auto listRecent = [recent, &window, &commands] {
        // Deleting an action takes it out of its menu, so the loop walks a list taken beforehand
        // instead of one that shrinks under it.
        const QList<QAction*> items = recent->actions();
        for (QAction* item : items) {
            // Only the file items are given this property. An action without it returns an invalid
            // value and is kept.
            if (item->property("recentFile").isValid())
                delete item;
        }
        // With the file items gone, the first action left is the separator, the first row the
        // table has for this menu. A row placed before it in the table would become the point of
        // insertion instead. On an empty menu value(0) is null, and insertAction then adds at the
        // end.
        QAction* separator = recent->actions().value(0);
        const QStringList& files = commands.files().recentFiles();
        for (int i = 0; i < files.size(); ++i) {
            // A single & in a menu text marks the key that picks the item, so those in the file
            // name are doubled. For i = 2 and the file notes/R&D.txt the text is "&3 R&&D.txt",
            // which shows as "3 R&D.txt" and is picked with 3. The number is filled in before the
            // name, so a name that itself holds %1 or %2 is not taken for a place to fill.
            auto* item =
                new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
                                QFileInfo(files[i]).fileName().replace(u'&', QStringLiteral("&&"))),
                            recent);
            // Object names count from 1, like the numbers shown, while openRecent takes the index
            // from 0: mnuRecentFile(1) opens index 0.
            item->setObjectName(QStringLiteral("mnuRecentFile(%1)").arg(i + 1));
            item->setStatusTip(files[i]);
            // The clearing loop asks only whether this is set. An item added without it would stay
            // in the menu at the next rebuild and show twice.
            item->setProperty("recentFile", files[i]);
            // The item remembers its index, not its path, so it is right only while the menu
            // matches the list: whatever changes the list has to run this rebuild. With `recent`
            // as the context object, the connection ends with the menu.
            QObject::connect(item, &QAction::triggered, recent, [&window, &commands, i] {
                // These items are not rows of the table, so the settling a row asks for has to be
                // requested here. It comes before the open, so that a label being typed is dealt
                // with while its own tree is still there. The value is the one the row of Open
                // tree view uses.
                emit window.treeCommandStarting(Settle::AllButChangeOfParent);
                commands.files().openRecent(i);
            });
            // Each item goes right before the same separator and so after the items already added,
            // which keeps the order of the list: index 0 ends up at the top.
            recent->insertAction(separator, item);
        }
        // An empty list greys the whole submenu, and with it Clear Recent Files, which would have
        // nothing to clear.
        recent->menuAction()->setEnabled(!files.isEmpty());
    };
    // The hook refers to the window and its menu, so both must still be there whenever the list
    // changes.
    commands.files().onRecentChanged(listRecent);
    // The first filling, for the list as it stands now. Without it the submenu could be opened
    // with no files in it until the hook first runs.
    listRecent();
    // A tree file dropped on the window opens as if chosen in the Open dialog.
    QObject::connect(&window, &MainWindow::fileDropped, &window,
                     [&window, &commands](const QString& path) {
                         // Sent before the path is looked at, so that opening and importing both
                         // start with what waits already settled.
                         emit window.treeCommandStarting(Settle::AllButChangeOfParent);
                         const FileFormat* format = droppedFormat(path);
                         // Only a format that can be opened goes to openTree. A format without
                         // that direction and a path for which no format was found both go to
                         // importFile. The null test has to come first, since the second test
                         // follows the pointer.
                         if (format && format->goes(Direction::Open))
                             commands.files().openTree(path);
                         else
                             commands.exchange().importFile(path);
                     });
}

// Recover is there only while a recovery file is; what the recovery file meets shows in the
// status line.
void connectRecovery(MainWindow& window, Commands& commands)
{
    QAction* recover = window.action(CommandId::RecoverTree);
    // Asks afresh at each run instead of keeping an answer, so the item is as current as the last
    // opening of the Edit menu.
    const auto updateRecover = [recover, &commands] {
        recover->setEnabled(commands.recovery().canRecover());
    };
    // A recovery file may come or go between two openings, so the item is brought up to date just
    // before the menu shows. With `recover` as the context object, the connection ends with the
    // action.
    QObject::connect(window.menu(MenuId::Edit), &QMenu::aboutToShow, recover, updateRecover);
    // Sets the item once now, so that its state is right even before the Edit menu has been opened
    // for the first time.
    updateRecover();
    // Both hooks hold the window by reference, so it must still be there whenever the recovery
    // part has something to report or reads the line.
    commands.recovery().setStatusHook([&window](const QString& text) { window.showStatus(text); });
    // Gives back whatever the status box holds at that moment, which need not be a message about
    // recovery: runStartup puts the file description into the same box.
    commands.recovery().setStatusReader([&window] { return window.statusBox()->text(); });
}

}  // namespace

// The rows go in first because later steps look up what they made: connectFiles needs the
// separator of Open Recent, connectRecovery the action of Recover Unsaved Tree. The call has to
// come before runStartup, which checks the Toolbar and Statusbar items through their actions. It
// is meant for one call per window, as a second would make every connection again.
void installCommands(MainWindow& window, Commands& commands)
{
    window.addCommands(CommandTable::rows(window, commands));
    commands.waiting().connectTo(window);
    commands.parentChange().connectTo(window);
    commands.edit().connectTo(window);
    commands.exchange().connectTo(window);
    connectFiles(window, commands);
    connectRecovery(window, commands);
    // Commands keeps a single hook, so setting another later would replace this one and the window
    // would no longer hear that its tasks are over. When one task leads to another, the window is
    // told once, after the last.
    commands.setTaskEnded([&window] { window.tasksEnded(); });
}

}  // namespace quendle
