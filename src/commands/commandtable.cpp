// The command table: every command the window offers, once, with its handler.
#include "commands/commands.h"
#include "window/findbar.h"
#include "window/mainwindow.h"

#include <QUndoStack>

namespace quendle {

namespace {

QList<QKeySequence> keys(QKeyCombination key)
{
    return {QKeySequence(key)};
}

CommandSpec separator(MenuId menu, const char* objectName)
{
    return {std::nullopt, menu, nullptr, objectName, {}, std::nullopt, false, {}};
}

std::vector<CommandSpec> commandTable(MainWindow& w, Commands& c)
{
    using enum CommandId;
    const auto ctrl = [](Qt::Key key) { return keys(QKeyCombination(Qt::ControlModifier, key)); };
    // clang-format off
    return {
        {AppendNode, MenuId::Nodes, "&Append Node", "mnuNodeMas(0)", ctrl(Qt::Key_A),
         ToolButtonSpec{"Append", "Append Node", "Append Node As Last Node", "append"}, false,
         [&c] { c.appendNode(); }, true},
        {InsertNode, MenuId::Nodes, "&Insert Node", "mnuNodeMas(1)", ctrl(Qt::Key_I),
         ToolButtonSpec{"Insert", "Insert Node", "Insert Node Before Selected Node", "insert"}, false,
         [&c] { c.insertNode(); }, true},
        {DeleteNode, MenuId::Nodes, "&Delete Node", "mnuNodeMas(2)", ctrl(Qt::Key_D),
         ToolButtonSpec{"Delete", "Delete Node", "Delete Selected Node", "delete"}, false,
         [&c] { c.deleteNode(); }, true},
        {AddChildNode, MenuId::Nodes, "Add &Child Node", "mnuNodeMas(3)", ctrl(Qt::Key_C),
         ToolButtonSpec{"Add Child", "Add Child Node", "Add Child Node", "addchild"}, false,
         [&c] { c.addChildNode(); }, true},
        {ClearTree, MenuId::Nodes, "Clear &Tree View", "mnuNodeMas(4)", ctrl(Qt::Key_T),
         ToolButtonSpec{"Clear", "Clear Tree View", "Clear Tree View", "clear"}, false,
         [&c] { c.clearTree(); }, true},
        {ChangeParent, MenuId::Nodes, "Change Node &Parent", "mnuNodeMas(5)", ctrl(Qt::Key_P),
         std::nullopt, false, [&c] { c.beginChangeParent(); }, true},
        separator(MenuId::Nodes, "mnuSep1"),
        {SaveTree, MenuId::Nodes, "&Save tree view", "mnuNodeSave", ctrl(Qt::Key_S),
         std::nullopt, false, [&c] { c.saveTree(); }},
        {OpenTree, MenuId::Nodes, "&Open tree view", "mnuNodeOpen", ctrl(Qt::Key_O),
         std::nullopt, false, [&c] { c.openTree(QString()); }, true},
        separator(MenuId::Nodes, "mnuSep3"),
        {ExpandAll, MenuId::Nodes, "&Expand all nodes", "mnuNodeExpandMas(0)", ctrl(Qt::Key_E),
         std::nullopt, false, [&c] { c.expandAllNodes(true); }},
        {CollapseAll, MenuId::Nodes, "Co&llapse all nodes", "mnuNodeExpandMas(1)", ctrl(Qt::Key_L),
         std::nullopt, false, [&c] { c.expandAllNodes(false); }},
        separator(MenuId::Nodes, "mnuSep4"),
        {Exit, MenuId::Nodes, "E&xit", "mnuExit", {}, std::nullopt, false, [&w] { w.close(); }},

        {Undo, MenuId::Edit, "&Undo", "mnuEditUndo", keys(QKeyCombination(Qt::ControlModifier, Qt::Key_Z)),
         std::nullopt, false, [&c] { c.undo(); }, true},
        {Redo, MenuId::Edit, "&Redo", "mnuEditRedo",
         {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)},
         std::nullopt, false, [&c] { c.redo(); }, true},
        separator(MenuId::Edit, "mnuEditSep1"),
        {RecoverTree, MenuId::Edit, "Re&cover Unsaved Tree", "mnuEditRecover", {}, std::nullopt,
         false, [&c] { c.recoverTree(); }, true},
        separator(MenuId::Edit, "mnuEditSep2"),
        {Find, MenuId::Edit, "&Find...", "mnuEditFind", ctrl(Qt::Key_F), std::nullopt, false,
         [&w] { w.findBar()->openFind(); }},

        // Checkable, so the mark shows and flips as the item is chosen.
        {ShowToolbar, MenuId::View, "&Toolbar", "mnuViewToolbar", {}, std::nullopt, true,
         [&w] { w.layoutControls(); }},
        {ShowStatusBar, MenuId::View, "&Statusbar", "mnuViewStatusbar", {}, std::nullopt, true,
         [&w] { w.layoutControls(); }},

        {ChooseFont, MenuId::Params, "&Font...", "mnuParamsMas(0)", {},
         ToolButtonSpec{"Font", "Font", "Set Font", "font"}, false, [&c] { c.chooseTreeFont(); }},

        {Help, MenuId::Help, "&Call help", "mnuHelpF1", keys(Qt::Key_F1), std::nullopt, false,
         [&c] { c.showHelp(); }},
        separator(MenuId::Help, "mnuSep2"),
        {About, MenuId::Help, "&About", "mnuAbout", ctrl(Qt::Key_F1), std::nullopt, false,
         [&c] { c.showAbout(); }},
    };
    // clang-format on
}

}  // namespace

void installCommands(MainWindow& window, Commands& commands)
{
    window.addCommands(commandTable(window, commands));
    TreeView& tree = *window.treeView();
    QObject::connect(&tree, &TreeView::nodeClicked, &window,
                     [&commands] { commands.finishChangeParent(); });
    // The click that picks a new parent must not also start editing that node's label.
    tree.setClickEditAllowed([&commands] { return !commands.isAwaitingNewParent(); });
    tree.treeModel().setRenameHandler(
        [&commands](int node, const QString& text) { return commands.renameNode(node, text); });

    // Undo and Redo name what they would undo or redo, and are disabled when there is none.
    QUndoStack& history = commands.history();
    const auto follow = [&window, &history](CommandId id, const QString& caption, auto canSignal,
                                            auto textSignal, bool (QUndoStack::*can)() const,
                                            QString (QUndoStack::*text)() const) {
        QAction* action = window.action(id);
        const auto update = [action, &history, caption, can, text] {
            const QString what = (history.*text)();
            action->setText(what.isEmpty() ? caption : caption + u' ' + what);
            action->setEnabled((history.*can)());
        };
        QObject::connect(&history, canSignal, action, update);
        QObject::connect(&history, textSignal, action, update);
        update();
    };
    follow(CommandId::Undo, QObject::tr("&Undo"), &QUndoStack::canUndoChanged,
           &QUndoStack::undoTextChanged, &QUndoStack::canUndo, &QUndoStack::undoText);
    // Recover is there only while a recovery file is.
    QAction* recover = window.action(CommandId::RecoverTree);
    const auto updateRecover = [recover, &commands] { recover->setEnabled(commands.canRecover()); };
    QObject::connect(window.menu(MenuId::Edit), &QMenu::aboutToShow, recover, updateRecover);
    commands.setRecoveryWritten(updateRecover);
    updateRecover();
    follow(CommandId::Redo, QObject::tr("&Redo"), &QUndoStack::canRedoChanged,
           &QUndoStack::redoTextChanged, &QUndoStack::canRedo, &QUndoStack::redoText);
}

}  // namespace quendle
