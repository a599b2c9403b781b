// SPDX-License-Identifier: MIT
// The command table: every command the window offers, once, with its handler.
#include "commands/commands.h"

#include "document/document.h"
#include "window/findbar.h"
#include "window/mainwindow.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoStack>

#include <memory>
#include <utility>

namespace quendle {

namespace {

QList<QKeySequence> keys(QKeyCombination key)
{
    return {QKeySequence(key)};
}

// Puts `text` in the status box, shown from its beginning: a line edit shows the end of a
// text that is set, and what a message says first is what matters.
void showStatus(MainWindow& window, const QString& text)
{
    QLineEdit* status = window.statusBox();
    status->setText(text);
    status->setCursorPosition(0);
}

CommandRow separator(MenuId menu, const char* objectName)
{
    return {std::nullopt, menu, nullptr, objectName, {}, std::nullopt, false, {}};
}

// The command table. Its captions and tool tips are marked for translation in the window's
// context: the window translates them with its own tr() as it shows them.
class CommandTable final {
    Q_DECLARE_TR_FUNCTIONS(quendle::MainWindow)

public:
    static std::vector<CommandRow> rows(MainWindow& w, Commands& c);
};

std::vector<CommandRow> CommandTable::rows(MainWindow& w, Commands& c)
{
    using enum CommandId;
    const auto ctrl = [](Qt::Key key) { return keys(QKeyCombination(Qt::ControlModifier, key)); };
    const auto ctrlShift = [](Qt::Key key) {
        return keys(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key));
    };
    // clang-format off
    return {
        {AppendNode, MenuId::Nodes, QT_TR_NOOP("&Append Node"), "mnuNodeMas(0)", ctrl(Qt::Key_A),
         ToolButtonRow{QT_TR_NOOP("Append"), "Append Node", QT_TR_NOOP("Append Node As Last Node"),
                       "append"}, false,
         [&c] { c.edit().appendNode(); }, true, false,
         Settle::AllButChangeOfParent},
        {InsertNode, MenuId::Nodes, QT_TR_NOOP("&Insert Node"), "mnuNodeMas(1)", ctrl(Qt::Key_I),
         ToolButtonRow{QT_TR_NOOP("Insert"), "Insert Node", QT_TR_NOOP("Insert Node Before Selected Node"),
                       "insert"}, false,
         [&c] { c.edit().insertNode(); }, true, false,
         Settle::AllButChangeOfParent},
        // Del as well, on the tree: the label editor and the other fields keep their own.
        {DeleteNode, MenuId::Nodes, QT_TR_NOOP("&Delete Node"), "mnuNodeMas(2)",
         {QKeySequence(Qt::CTRL | Qt::Key_D), QKeySequence(Qt::Key_Delete)},
         ToolButtonRow{QT_TR_NOOP("Delete"), "Delete Node", QT_TR_NOOP("Delete Selected Node"),
                       "delete"}, false,
         [&c] { c.edit().deleteNode(); }, true, false,
         Settle::AllButChangeOfParent},
        {AddChildNode, MenuId::Nodes, QT_TR_NOOP("Add &Child Node"), "mnuNodeMas(3)", ctrl(Qt::Key_C),
         ToolButtonRow{QT_TR_NOOP("Add Child"), "Add Child Node", QT_TR_NOOP("Add Child Node"),
                       "addchild"}, false,
         [&c] { c.edit().addChildNode(); }, true, false,
         Settle::AllButChangeOfParent},
        {ClearTree, MenuId::Nodes, QT_TR_NOOP("Clear &Tree View"), "mnuNodeMas(4)", ctrl(Qt::Key_T),
         ToolButtonRow{QT_TR_NOOP("Clear"), "Clear Tree View", QT_TR_NOOP("Clear Tree View"), "clear"}, false,
         [&c] { c.edit().clearTree(); }, true, false,
         Settle::AllButChangeOfParent},
        {ChangeParent, MenuId::Nodes, QT_TR_NOOP("Change Node &Parent"), "mnuNodeMas(5)", ctrl(Qt::Key_P),
         std::nullopt, false, [&c] { c.parentChange().beginChangeParent(); }, true, false,
         Settle::AllButChangeOfParent},
        separator(MenuId::Nodes, "mnuSep1"),
        {SaveTree, MenuId::Nodes, QT_TR_NOOP("&Save tree view"), "mnuNodeSave", ctrl(Qt::Key_S),
         std::nullopt, false, [&c] { c.files().saveTree(); }},
        {OpenTree, MenuId::Nodes, QT_TR_NOOP("&Open tree view"), "mnuNodeOpen", ctrl(Qt::Key_O),
         std::nullopt, false, [&c] { c.files().openTree(QString()); }, true, false,
         Settle::AllButChangeOfParent},
        // Open Recent: the files come before this separator, each time the menu opens.
        separator(MenuId::Recent, "mnuRecentSep"),
        {ClearRecentFiles, MenuId::Recent, QT_TR_NOOP("&Clear Recent Files"), "mnuRecentClear", {},
         std::nullopt, false, [&c] { c.files().clearRecentFiles(); }},
        {NewWindow, MenuId::Nodes, QT_TR_NOOP("&New Window"), "mnuNodeNewWindow", ctrl(Qt::Key_N),
         std::nullopt, false, [&c] { c.openNewWindow(); }},
        {.id = OpenInNewWindow,
         .menu = MenuId::Nodes,
         .caption = QT_TR_NOOP("Open in New &Window"),
         .objectName = "mnuNodeOpenInNewWindow",
         .shortcuts = ctrlShift(Qt::Key_N),
         .run = [&c] { c.openInNewWindow(); },
         .changesTree = true},
        {ImportTree, MenuId::Nodes, QT_TR_NOOP("I&mport..."), "mnuNodeImport", {}, std::nullopt, false,
         [&c] { c.exchange().importTree(); }, true},
        // Export and Print give the tree as the window shows it: the find closes first, as
        // what waits is settled.
        {ExportTree, MenuId::Nodes, QT_TR_NOOP("Export to &File..."), "mnuNodeExport", {}, std::nullopt, false,
         [&c] { c.exchange().exportTree(); }, true},
        {PrintTree, MenuId::Nodes, QT_TR_NOOP("&Print..."), "mnuNodePrint", ctrlShift(Qt::Key_P), std::nullopt,
         false, [&c] { c.exchange().printTree(); }, true},
        separator(MenuId::Nodes, "mnuSep3"),
        {ExpandAll, MenuId::Nodes, QT_TR_NOOP("&Expand all nodes"), "mnuNodeExpandMas(0)", ctrl(Qt::Key_E),
         std::nullopt, false, [&c] { c.view().expandAllNodes(true); }},
        {CollapseAll, MenuId::Nodes, QT_TR_NOOP("Co&llapse all nodes"), "mnuNodeExpandMas(1)", ctrl(Qt::Key_L),
         std::nullopt, false, [&c] { c.view().expandAllNodes(false); }},
        {ExpandSubtree, MenuId::Nodes, QT_TR_NOOP("Expand S&ubtree"), "mnuNodeExpandSubtree",
         ctrlShift(Qt::Key_E), std::nullopt, false, [&c] { c.view().expandSubtree(true); }},
        {CollapseSubtree, MenuId::Nodes, QT_TR_NOOP("Collapse Su&btree"), "mnuNodeCollapseSubtree",
         ctrlShift(Qt::Key_L), std::nullopt, false, [&c] { c.view().expandSubtree(false); }},
        separator(MenuId::Nodes, "mnuSep4"),
        {Exit, MenuId::Nodes, QT_TR_NOOP("E&xit"), "mnuExit", {}, std::nullopt, false, [&w] { w.close(); }},

        {Undo, MenuId::Edit, QT_TR_NOOP("&Undo"), "mnuEditUndo",
         keys(QKeyCombination(Qt::ControlModifier, Qt::Key_Z)), std::nullopt, false,
         [&c] { c.edit().undo(); }, true},
        {Redo, MenuId::Edit, QT_TR_NOOP("Re&do"), "mnuEditRedo",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         std::nullopt, false, [&c] { c.edit().redo(); }, true},
        separator(MenuId::Edit, "mnuEditSep1"),
        {RecoverTree, MenuId::Edit, QT_TR_NOOP("Reco&ver Unsaved Tree"), "mnuEditRecover", {}, std::nullopt,
         false, [&c] { c.recovery().recoverTree(); }, true},
        separator(MenuId::Edit, "mnuEditSep2"),
        // Ctrl+C stays Add Child Node: Copy takes Ctrl+Shift+C and Ctrl+Ins.
        {Cut, MenuId::Edit, QT_TR_NOOP("Cu&t"), "mnuEditCut",
         {QKeySequence(Qt::CTRL | Qt::Key_X), QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
         std::nullopt, false, [&c] { c.exchange().cutNode(); }, true, true},
        {Copy, MenuId::Edit, QT_TR_NOOP("&Copy"), "mnuEditCopy",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)},
         std::nullopt, false, [&c] { c.exchange().copyNode(); }, false, true},
        {Paste, MenuId::Edit, QT_TR_NOOP("&Paste"), "mnuEditPaste",
         {QKeySequence(Qt::CTRL | Qt::Key_V), QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
         std::nullopt, false, [&c] { c.exchange().paste(); }, true, true},
        {PasteAsChild, MenuId::Edit, QT_TR_NOOP("Paste as C&hild"), "mnuEditPasteChild",
         ctrlShift(Qt::Key_V), std::nullopt, false, [&c] { c.exchange().pasteAsChild(); }, true, true},
        {Duplicate, MenuId::Edit, QT_TR_NOOP("Dup&licate"), "mnuEditDuplicate", ctrlShift(Qt::Key_D),
         std::nullopt, false, [&c] { c.edit().duplicateSelected(); }, true, true},
        separator(MenuId::Edit, "mnuEditSep3"),
        // Adding in place and reordering: keys of the tree, so that fields keep theirs.
        {NewNodeAfter, MenuId::Edit, QT_TR_NOOP("New Node &After"), "mnuEditNewAfter",
         {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}, std::nullopt, false,
         [&c] { c.edit().addNodeInPlace(EditCommands::NewNode::After); }, true, true, Settle::Nothing},
        {NewNodeBefore, MenuId::Edit, QT_TR_NOOP("New Node &Before"), "mnuEditNewBefore",
         {QKeySequence(Qt::SHIFT | Qt::Key_Return), QKeySequence(Qt::SHIFT | Qt::Key_Enter)},
         std::nullopt, false, [&c] { c.edit().addNodeInPlace(EditCommands::NewNode::Before); }, true, true},
        {NewChildNode, MenuId::Edit, QT_TR_NOOP("New Child &Node"), "mnuEditNewChild",
         keys(Qt::Key_Insert), std::nullopt, false,
         [&c] { c.edit().addNodeInPlace(EditCommands::NewNode::Child); }, true, true},
        {MoveUp, MenuId::Move, QT_TR_NOOP("Move &Up"), "mnuEditMoveUp", ctrlShift(Qt::Key_Up), std::nullopt,
         false, [&c] { c.edit().moveSelectedUp(); }, true, true},
        {MoveDown, MenuId::Move, QT_TR_NOOP("Move &Down"), "mnuEditMoveDown", ctrlShift(Qt::Key_Down),
         std::nullopt, false, [&c] { c.edit().moveSelectedDown(); }, true, true},
        // Tab and Shift+Tab too, as in outliners: the label editor keeps its own Tab.
        {MoveIn, MenuId::Move, QT_TR_NOOP("Move &In"), "mnuEditMoveIn",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Right), QKeySequence(Qt::Key_Tab)}, std::nullopt,
         false, [&c] { c.edit().moveSelectedIn(); }, true, true},
        {MoveOut, MenuId::Move, QT_TR_NOOP("Move &Out"), "mnuEditMoveOut",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Left), QKeySequence(Qt::SHIFT | Qt::Key_Backtab),
          QKeySequence(Qt::Key_Backtab)},
         std::nullopt, false, [&c] { c.edit().moveSelectedOut(); }, true, true},
        {SortAToZ, MenuId::Sort, QT_TR_NOOP("Children &A to Z"), "mnuEditSortAToZ", {}, std::nullopt, false,
         [&c] { c.edit().sortChildren(SortOrder::AToZ); }, true},
        {SortZToA, MenuId::Sort, QT_TR_NOOP("Children &Z to A"), "mnuEditSortZToA", {}, std::nullopt, false,
         [&c] { c.edit().sortChildren(SortOrder::ZToA); }, true},
        {SortSubtree, MenuId::Sort, QT_TR_NOOP("Whole S&ubtree A to Z"), "mnuEditSortSubtree", {}, std::nullopt,
         false, [&c] { c.edit().sortSubtree(); }, true},
        separator(MenuId::Edit, "mnuEditSep4"),
        {Find, MenuId::Edit, QT_TR_NOOP("&Find..."), "mnuEditFind", ctrl(Qt::Key_F), std::nullopt, false,
         [&w] { w.findBar()->openFind(); }},
        {Replace, MenuId::Edit, QT_TR_NOOP("&Replace..."), "mnuEditReplace", ctrl(Qt::Key_H), std::nullopt,
         false, [&w] { w.findBar()->openReplace(); }},
        // While a change of parent is armed: Space completes it on the selected node (Enter
        // does too, above), Escape ends it.
        {FinishChangeParent, MenuId::None, QT_TR_NOOP("Complete Change of Parent"), "treeFinishChangeParent",
         keys(Qt::Key_Space), std::nullopt, false, [&c] { c.parentChange().completeChangeParent(); }, true, true,
         Settle::Nothing},
        {CancelChangeParent, MenuId::None, QT_TR_NOOP("Cancel Change of Parent"), "treeCancelChangeParent",
         keys(Qt::Key_Escape), std::nullopt, false, [&c] { c.parentChange().cancelChangeParent(); }, false, true},

        // Checkable, so the mark shows and flips as the item is chosen.
        {ShowToolbar, MenuId::View, QT_TR_NOOP("&Toolbar"), "mnuViewToolbar", {}, std::nullopt, true,
         [&w] { w.layoutControls(); }},
        {ShowStatusBar, MenuId::View, QT_TR_NOOP("&Statusbar"), "mnuViewStatusbar", {}, std::nullopt, true,
         [&w] { w.layoutControls(); }},

        {ChooseFont, MenuId::Params, QT_TR_NOOP("&Font..."), "mnuParamsMas(0)", {},
         ToolButtonRow{QT_TR_NOOP("Font"), "Font", QT_TR_NOOP("Set Font"),
                       "font"}, false, [&c] { c.view().chooseTreeFont(); }},

        {Help, MenuId::Help, QT_TR_NOOP("&Call help"), "mnuHelpF1", keys(Qt::Key_F1), std::nullopt, false,
         [&c] { c.view().showHelp(); }},
        separator(MenuId::Help, "mnuSep2"),
        {About, MenuId::Help, QT_TR_NOOP("&About"), "mnuAbout", ctrl(Qt::Key_F1), std::nullopt, false,
         [&c] { c.view().showAbout(); }},
    };
    // clang-format on
}

}  // namespace

Commands::Commands(Document& document, TreeView& tree, Dialogs& dialogs, Preferences* preferences)
    : m_ownPreferences(preferences ? nullptr : std::make_unique<Preferences>()),
      m_waiting(tree),
      m_context{
          document, tree,    dialogs, m_waiting, preferences ? *preferences : *m_ownPreferences,
          nullptr,  nullptr, {},      {}}
{
    m_context.parentChange = &m_parentChange;
    m_context.view = &m_view;
}

void Commands::openInNewWindow()
{
    if (!m_openSharedWindow)
        return;
    const int selected = m_context.tree.selectedNode();
    m_openSharedWindow(selected != 0 ? selected : m_context.tree.topNode());
}

Commands::~Commands()
{
    m_context.dialogs.abandonTasks();
}

void installCommands(MainWindow& window, Commands& commands)
{
    window.addCommands(CommandTable::rows(window, commands));
    TreeView& tree = *window.treeView();
    // Every command of the table that may change the tree settles what waits first, and so
    // does any other way in that changes it (see Waiting).
    QObject::connect(&window, &MainWindow::treeCommandStarting, &window,
                     [&commands](Settle settles) {
                         if (settles != Settle::Nothing)
                             commands.document().settleViews();
                         switch (settles) {
                             case Settle::Everything:
                                 commands.waiting().settle();
                                 break;
                             case Settle::AllButChangeOfParent:
                                 commands.waiting().settle(Waiting::Keep::ChangeOfParent);
                                 break;
                             case Settle::Nothing:
                                 break;
                         }
                     });
    commands.waiting().setFindCloser([&window] { window.findBar()->closeFind(); });
    // Before another window on the tree changes it, a label typed here is kept first.
    QObject::connect(&commands.document(), &Document::settling, &window,
                     [&commands] { commands.waiting().settleNamed(); });
    QObject::connect(&tree, &TreeView::nodeClicked, &window,
                     [&commands] { commands.parentChange().finishChangeParent(); });
    // The click that picks a new parent must not also start editing that node's label.
    tree.setClickEditAllowed(
        [&commands] { return !commands.parentChange().isAwaitingNewParent(); });
    tree.setLabelTaker([&commands](int node, const QString& text) {
        return commands.edit().renameNode(node, text);
    });

    QObject::connect(&tree, &TreeView::editorClosed, &window,
                     [&commands](bool byEnter) { commands.edit().labelEditorClosed(byEnter); });
    QObject::connect(&tree, &TreeView::editorIndent, &window,
                     [&commands](bool in) { commands.edit().indentWhileTyping(in); });
    QObject::connect(&tree, &TreeView::nodeDropped, &window,
                     [&commands](int node, Place drop) { commands.edit().dropNode(node, drop); });
    QObject::connect(&tree, &TreeView::mimeDropped, &window,
                     [&commands](const QMimeData* data, Place drop, bool moved) {
                         if (data && commands.exchange().dropData(*data, drop) && moved)
                             TreeView::markMovedIn(*data);
                     });
    QObject::connect(&tree, &TreeView::nodeMovedOut, &window,
                     [&commands](int node) { commands.edit().removeMovedOut(node); });
    QObject::connect(&tree, &TreeView::nodesDropped, &window,
                     [&commands](const std::vector<int>& nodes, Place drop) {
                         commands.edit().dropNodes(nodes, drop);
                     });
    QObject::connect(
        &tree, &TreeView::nodesMovedOut, &window,
        [&commands](const std::vector<int>& nodes) { commands.edit().removeMovedOut(nodes); });
    // The keys of an armed change of parent are the tree's own keys the rest of the time.
    QAction* finish = window.action(CommandId::FinishChangeParent);
    QAction* cancel = window.action(CommandId::CancelChangeParent);
    // While a change of parent waits for its click, the status line says so; it shows what
    // it showed before once the change is made or given up.
    auto before = std::make_shared<QString>();
    const auto armed = [finish, cancel, &window, &commands, before](bool on) {
        finish->setEnabled(on);
        cancel->setEnabled(on);
        QLineEdit* status = window.statusBox();
        if (on) {
            if (before->isNull())
                *before = status->text();
            const std::vector<int> moving = commands.waiting().movingNodes();
            if (moving.size() > 1) {
                showStatus(window, QCoreApplication::translate(
                                       "quendle::Commands",
                                       "Click the new parent of %1 nodes \u2014 Escape gives up")
                                       .arg(moving.size()));
            } else {
                const QString label =
                    moving.empty() ? QString() : window.treeView()->label(moving.front());
                showStatus(window,
                           QCoreApplication::translate(
                               "quendle::Commands",
                               "Click the new parent of \u201C%1\u201D \u2014 Escape gives up")
                               .arg(label));
            }
        } else if (!before->isNull()) {
            showStatus(window, std::exchange(*before, QString()));
        }
    };
    commands.waiting().setChangeParentArmed(armed);
    armed(commands.parentChange().isAwaitingNewParent());
    // The first Escape gives up a change of parent; the next one closes the find.
    window.findBar()->setEscapeFirst(
        [&commands] { return commands.parentChange().cancelChangeParent(); });

    // Replace changes labels through the history, as every other change does.
    window.findBar()->setReplacer([&commands](const std::vector<int>& nodes, const QString& query,
                                              const QString& with, const QString& caption) {
        return commands.edit().replaceInLabels(nodes, query, with, caption);
    });

    // Open Recent lists the files, numbered, each with its full path as its status tip.
    QMenu* recent = window.menu(MenuId::Recent);
    const auto listRecent = [recent, &window, &commands] {
        const QList<QAction*> items = recent->actions();
        for (QAction* item : items) {
            if (item->property("recentFile").isValid())
                delete item;
        }
        QAction* separator = recent->actions().value(0);
        const QStringList& files = commands.files().recentFiles();
        for (int i = 0; i < files.size(); ++i) {
            auto* item =
                new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(
                                QFileInfo(files[i]).fileName().replace(u'&', QStringLiteral("&&"))),
                            recent);
            item->setObjectName(QStringLiteral("mnuRecentFile(%1)").arg(i + 1));
            item->setStatusTip(files[i]);
            item->setProperty("recentFile", files[i]);
            QObject::connect(item, &QAction::triggered, recent, [&window, &commands, i] {
                emit window.treeCommandStarting(Settle::AllButChangeOfParent);
                commands.files().openRecent(i);
            });
            recent->insertAction(separator, item);
        }
        recent->menuAction()->setEnabled(!files.isEmpty());
    };
    commands.files().onRecentChanged(listRecent);
    listRecent();
    // A tree file dropped on the window opens as if chosen in the Open dialog.
    QObject::connect(&window, &MainWindow::fileDropped, &window,
                     [&window, &commands](const QString& path) {
                         emit window.treeCommandStarting(Settle::AllButChangeOfParent);
                         if (QFileInfo(path).suffix().compare(u"nod", Qt::CaseInsensitive) == 0)
                             commands.files().openTree(path);
                         else
                             commands.exchange().importFile(path);
                     });

    // Undo and Redo name what they would undo or redo, and are disabled when there is none.
    QUndoStack& history = commands.history();
    // The caption of the table, followed by what would be undone or done again.
    const auto follow = [&window, &history](CommandId id, auto canSignal, auto textSignal,
                                            bool (QUndoStack::*can)() const,
                                            QString (QUndoStack::*text)() const) {
        QAction* action = window.action(id);
        const QString caption = action->text();
        const auto update = [action, &history, caption, can, text] {
            const QString what = (history.*text)();
            action->setText(what.isEmpty()
                                ? caption
                                : QCoreApplication::translate("quendle::Commands", "%1 %2",
                                                              "Undo or Redo, then the step")
                                      .arg(caption, what));
            action->setEnabled((history.*can)());
        };
        QObject::connect(&history, canSignal, action, update);
        QObject::connect(&history, textSignal, action, update);
        update();
    };
    follow(CommandId::Undo, &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged,
           &QUndoStack::canUndo, &QUndoStack::undoText);
    // Recover is there only while a recovery file is.
    QAction* recover = window.action(CommandId::RecoverTree);
    const auto updateRecover = [recover, &commands] {
        recover->setEnabled(commands.recovery().canRecover());
    };
    QObject::connect(window.menu(MenuId::Edit), &QMenu::aboutToShow, recover, updateRecover);
    updateRecover();
    commands.setTaskEnded([&window] { window.tasksEnded(); });
    commands.recovery().setStatusHook([&window](const QString& text) { showStatus(window, text); });
    commands.exchange().setStatusHook([&window](const QString& text) { showStatus(window, text); });
    QObject::connect(
        &commands.document(), &Document::recoveryFailed, &window, [&window](const QString& reason) {
            showStatus(window,
                       QCoreApplication::translate(
                           "quendle::Commands", "The unsaved tree cannot be kept for recovery: %1")
                           .arg(reason));
        });
    follow(CommandId::Redo, &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged,
           &QUndoStack::canRedo, &QUndoStack::redoText);
}

}  // namespace quendle
