// SPDX-License-Identifier: MIT
#include "support/editorfixture.h"
#include "window/layout.h"

#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStyleOptionFrame>
#include <QTest>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::Shown;

namespace {

// What a command did first, told by the first box it showed: the kind of box and its
// caption or text; "expanded" or "collapsed" for the two commands that show none.
QString firstEffect(Editor& e)
{
    // An empty record cannot tell a command that worked from one that did nothing: either way the
    // state of node 1 is reported. A caller has to put the tree in the opposite state first, or
    // the answer proves nothing.
    if (e.dialogs.shown().isEmpty())
        return e.tree().isNodeExpanded(1) ? QStringLiteral("expanded")
                                          : QStringLiteral("collapsed");
    const Shown& box = e.dialogs.shown().first();
    switch (box.kind) {
        case Shown::Message:
            return QStringLiteral("message: ") + box.text;
        case Shown::Input:
            return QStringLiteral("input: ") + box.caption;
        case Shown::Open:
            return QStringLiteral("open: ") + box.caption;
        case Shown::Save:
            return QStringLiteral("save: ") + box.caption;
        case Shown::Font:
            return QStringLiteral("font: ") + box.caption;
        case Shown::KeptTrees:
            return QStringLiteral("kept trees: ") + box.caption;
        case Shown::Print:
            return QStringLiteral("print: ") + box.text;
        case Shown::PrintOptions:
            return QStringLiteral("print options: ") + box.caption;
    }
    // A kind without a case above gives a null string, which matches none of the effects in the
    // data tables, so the comparison in the test fails.
    return {};
}

// A window with two nodes, A holding B, the first selected; A is collapsed after Ctrl+L
// and expanded after Ctrl+E.
struct Window : Editor {
    Window()
    {
        // The inner call runs first and what it returns for A serves as the parent in the outer
        // one, so B becomes the child of A. A is node 1, the number used below and in
        // firstEffect().
        tree().treeModel().add(tree().treeModel().add(QStringLiteral("A")), Relationship::Child,
                               QStringLiteral("B"));
        tree().selectNode(1);
        // B has to be in view at the start: Ctrl+L could otherwise pass as "collapsed" without
        // doing a thing.
        tree().expand(tree().treeModel().indexOf(1));
        // Showing and activating only ask the window system, and the answer comes later. Tests
        // that send shortcuts or measure geometry therefore wait for the window to be active or
        // exposed themselves.
        window.show();
        window.activateWindow();
    }
};

}  // namespace

// Qt Test runs each private slot as a test, once for each row where a slot of the same name with
// "_data" supplies rows. The class holds no fields and no init or cleanup; each test builds its
// own Editor or Window, so no tree, dialog record or disabled action carries over to the next.
class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void menus_data();
    void menus();
    void caption_andInitialClientArea();
    void accessKeys_areUniqueInEachMenu();
    void shortcutsReachCommands_whileTreeHasFocus_data();
    void shortcutsReachCommands_whileTreeHasFocus();
    void toolbar_data();
    void toolbar();
    void toolbarButtons_areWired();
    void toolbarButton_sharesItsAction_data();
    void toolbarButton_sharesItsAction();
    void disabledItem_doesNothingByAnyRoad();
    void popup_onRightPressOnly_data();
    void popup_onRightPressOnly();
    void rightClick_selectsTheRowUnderThePointer_data();
    void rightClick_selectsTheRowUnderThePointer();
    void helpAndAbout();
    void manPage_saysWhatF1Shows();
    void viewToggles_layOutTheWindow();
    void tooLow_thenLargeAgain();
    void controlsFillTheClientArea_data();
    void controlsFillTheClientArea();
    void statusBox();
    void wherePart_neverOverlapsTheMessage_countGoesLast_data();
    void wherePart_neverOverlapsTheMessage_countGoesLast();
};

void TestMainWindow::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    // The first column is the action's object name, by which menus() finds it; an empty third
    // column means the action must have no shortcut at all.
    const char* rows[][3] = {
        {"mnuNodeMas(0)", "&Append Node", "Ctrl+A"},
        {"mnuNodeMas(1)", "&Insert Node", "Ctrl+I"},
        {"mnuNodeMas(2)", "&Delete Node", "Ctrl+D"},
        {"mnuNodeMas(3)", "Add &Child Node", "Ctrl+C"},
        {"mnuNodeMas(4)", "Clear &Tree View", "Ctrl+T"},
        {"mnuNodeMas(5)", "Change Node &Parent", "Ctrl+P"},
        {"mnuNodeSave", "&Save tree view", "Ctrl+S"},
        {"mnuNodeOpen", "&Open tree view", "Ctrl+O"},
        {"mnuNodeExpandMas(0)", "&Expand all nodes", "Ctrl+E"},
        {"mnuNodeExpandMas(1)", "Co&llapse all nodes", "Ctrl+L"},
        {"mnuExit", "E&xit", ""},
        {"mnuEditUndo", "&Undo", "Ctrl+Z"},
        {"mnuEditRedo", "Re&do", "Ctrl+Shift+Z"},
        {"mnuEditRecover", "Reco&ver Unsaved Tree", ""},
        {"mnuNodeImport", "I&mport...", ""},
        {"mnuNodeExport", "Export to &File...", ""},
        {"mnuNodePrint", "&Print...", "Ctrl+Shift+P"},
        {"mnuEditCut", "Cu&t", "Ctrl+X"},
        {"mnuEditCopy", "&Copy", "Ctrl+Shift+C"},
        {"mnuEditPaste", "&Paste", "Ctrl+V"},
        {"mnuEditPasteChild", "Paste as C&hild", "Ctrl+Shift+V"},
        {"mnuEditNewAfter", "New Node &After", "Return"},
        {"mnuEditNewBefore", "New Node &Before", "Shift+Return"},
        {"mnuEditNewChild", "New Child &Node", "Ins"},
        {"mnuEditMoveUp", "Move &Up", "Ctrl+Shift+Up"},
        {"mnuEditMoveDown", "Move &Down", "Ctrl+Shift+Down"},
        {"mnuEditMoveIn", "Move &In", "Ctrl+Shift+Right"},
        {"mnuEditMoveOut", "Move &Out", "Ctrl+Shift+Left"},
        {"mnuViewToolbar", "&Toolbar", ""},
        {"mnuViewStatusbar", "&Statusbar", ""},
        {"mnuParamsMas(0)", "&Font...", ""},
        {"mnuHelpF1", "&Call help", "F1"},
        {"mnuAbout", "&About", "Ctrl+F1"},
    };
    // The object name doubles as the row's label, so it has to stay unique for a failure to point
    // at one item. Qt Test stores these char pointers as QString, the type the columns declare.
    for (const auto& row : rows)
        QTest::newRow(row[0]) << row[0] << row[1] << row[2];
}

void TestMainWindow::menus()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    Editor e;
    // The search goes by object name through the whole window, so the action is found whichever
    // menu holds it.
    auto* action = e.window.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    // The portable form does not change with platform or language, so "Ctrl+Shift+Z" compares
    // alike everywhere; an action without a shortcut gives an empty string.
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    // What can be undone, redone or recovered depends on what happened before.
    const bool dependsOnHistory =
        name == u"mnuEditUndo" || name == u"mnuEditRedo" || name == u"mnuEditRecover";
    // The editor is new, so undo, redo and recover must be disabled, and each other row enabled:
    // for mnuEditUndo the flag is true and false is expected.
    QCOMPARE(action->isEnabled(), !dependsOnHistory);
}

void TestMainWindow::caption_andInitialClientArea()
{
    Editor e;
    MainWindow& window = e.window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Quendle"));
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    // Comparing whole lists pins the order and the number of menus as well as their captions.
    QCOMPARE(menus, QStringList({"&Nodes", "&Edit", "&View", "&Params", "W&indow", "&?"}));
    // Separators stand where the menu has them.
    QStringList nodeMenu;
    for (QAction* item : window.menu(MenuId::Nodes)->actions())
        nodeMenu << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // Joining the items into one string checks order, separators and completeness at once: an item
    // added to the menu fails here until it is added to this text too.
    QCOMPARE(
        nodeMenu.join(u'|'),
        QStringLiteral("&Append Node|&Insert Node|&Delete Node|Add &Child Node|Clear &Tree "
                       "View|Change Node &Parent|-|&Save tree view|&Open tree "
                       "view|Open &Recent|&New Window|Open in New &Window|I&mport...|Export to "
                       "&File...|&Print...|Printin&g Options...|-|&Expand "
                       "all nodes|Co&llapse all nodes|Expand S&ubtree|Collapse Su&btree|-|E&xit"));
    QStringList editMenu;
    for (QAction* item : window.menu(MenuId::Edit)->actions())
        editMenu << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(editMenu.join(u'|'),
             QStringLiteral("&Undo|Re&do|-|Reco&ver Unsaved Tree|-|Cu&t|&Copy|&Paste|Paste as "
                            "C&hild|Dup&licate|-|New Node &After|New Node &Before|New Child "
                            "&Node|&Move|&Sort|-|&Find...|&Replace..."));
    QStringList moveMenu;
    // These items sit in a submenu, the "&Move" entry of the Edit menu, so the list above shows
    // only its title and they are checked separately.
    for (QAction* item : window.menu(MenuId::Move)->actions())
        moveMenu << item->text();
    QCOMPARE(moveMenu, QStringList({"Move &Up", "Move &Down", "Move &In", "Move &Out"}));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At 15 twips to the pixel this is 5055 / 15 = 337 pixels wide and 3375 / 15 = 225 high. The
    // status line test relies on the same 337.
    QCOMPARE(window.clientWidthTwips(), 5055.0);
    QCOMPARE(window.clientHeightTwips(), 3375.0);
}

// Every letter of "Print..." is another item's key in the Nodes menu: it shares P with
// "Change Node &Parent", and pressing P in the menu goes from one to the other.
void TestMainWindow::accessKeys_areUniqueInEachMenu()
{
    // The order in a pair matters: first the item that comes earlier in the menu, then the later
    // one that may take the same key.
    const QSet<QPair<QString, QString>> shared{{"Change Node &Parent", "&Print..."}};
    Editor e;
    // The paths are set before the menus are gathered, so that whatever items they bring are among
    // those checked.
    e.commands.files().setRecentFiles({QStringLiteral("/a.nod"), QStringLiteral("/b.nod")});
    // The menu bar, then every menu and submenu it holds.
    QList<QPair<QString, QList<QAction*>>> menus{
        {QStringLiteral("menu bar"), e.window.menuBar()->actions()}};
    // The list grows while it is walked, as each submenu found is appended to be visited later.
    // The loop goes by index and reads the size anew each time, since appending can invalidate
    // iterators.
    for (qsizetype i = 0; i < menus.size(); ++i) {
        QHash<QChar, QString> taken;
        for (QAction* item : std::as_const(menus[i].second)) {
            if (item->menu())
                menus.append({item->text(), item->menu()->actions()});
            const QString text = item->text();
            // Steps over two characters at a time, so that both halves of a written "&&" are
            // passed together. In "A && &B" the mark at 2 is skipped, the search resumes at 4 and
            // finds the one at 5, giving the key B. A lone "&" at the end is ignored.
            for (qsizetype at = text.indexOf(u'&'); at >= 0 && at + 1 < text.size();
                 at = text.indexOf(u'&', at + 2)) {
                if (text[at + 1] == u'&')
                    continue;  // a "&" written as such
                // Access keys do not depend on case, so "&P" and "&p" have to collide here.
                const QChar key = text[at + 1].toLower();
                // For a key not yet taken, value() gives an empty string, the pair matches nothing
                // and the check below runs. When the shared pair does match, the key stays
                // recorded for the earlier item, so a third item using P would still fail.
                if (shared.contains({taken.value(key), text}))
                    break;
                QVERIFY2(!taken.contains(key),
                         qPrintable(QStringLiteral("%1: \"%2\" and \"%3\" share the key %4")
                                        .arg(menus[i].first, taken.value(key), text, key)));
                taken.insert(key, text);
                // Only the first marked letter of an item counts as its key.
                break;
            }
        }
    }
    // Guards against passing on nothing: had the bar's items yielded no menus, the list would
    // still hold just its first entry and the loop would have found no clash.
    QVERIFY(menus.size() > 5);
}

void TestMainWindow::shortcutsReachCommands_whileTreeHasFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("effect");
    // The effects are written the way firstEffect() builds them: the kind of box, a colon, then
    // the caption for most boxes but the text for a message.
    QTest::newRow("Ctrl+A append") << int(Qt::Key_A) << "input: Append Node";
    QTest::newRow("Ctrl+I insert") << int(Qt::Key_I) << "input: Insert Node";
    QTest::newRow("Ctrl+D delete")
        << int(Qt::Key_D) << "message: Selected node will be delete. Continue ?";
    QTest::newRow("Ctrl+C add child") << int(Qt::Key_C) << "input: Add Child Node";
    QTest::newRow("Ctrl+T clear") << int(Qt::Key_T)
                                  << "message: Tree view control will be clear. Continue ?";
    QTest::newRow("Ctrl+P change parent")
        << int(Qt::Key_P) << "message: Will click mouse for select new parent node. Continue ?";
    QTest::newRow("Ctrl+S save") << int(Qt::Key_S) << "save: Save tree view";
    QTest::newRow("Ctrl+O open") << int(Qt::Key_O) << "open: Open tree view";
    QTest::newRow("Ctrl+E expand") << int(Qt::Key_E) << "expanded";
    QTest::newRow("Ctrl+L collapse") << int(Qt::Key_L) << "collapsed";
}

void TestMainWindow::shortcutsReachCommands_whileTreeHasFocus()
{
    QFETCH(int, key);
    QFETCH(QString, effect);
    Window w;
    w.dialogs.looseScript();  // only the first box counts: it is left to be cancelled
    // Qt delivers shortcuts only in an active window; a key sent too early would be lost and the
    // test would fail for no fault of the command.
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    // Node A starts expanded, so without this Ctrl+E would seem to work even if it did nothing.
    // Ctrl+L needs no such step.
    if (key == Qt::Key_E)
        w.tree().collapseAll();
    w.tree().setFocus();
    // The key goes to the tree itself, so the test also shows that the tree does not swallow it
    // for its own use, such as a search by typed letters.
    QTest::keyClick(&w.tree(), static_cast<Qt::Key>(key), Qt::ControlModifier);
    QCOMPARE(firstEffect(w), effect);
}

void TestMainWindow::toolbar_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("effect");
    // Labels count from 1, while the button column is an index from 0. Caption and key differ for
    // some buttons: the one that reads "Append" has the key "Append Node".
    QTest::newRow("1") << 0 << "Append"
                       << "Append Node"
                       << "Append Node As Last Node"
                       << "input: Append Node";
    QTest::newRow("2") << 1 << "Insert"
                       << "Insert Node"
                       << "Insert Node Before Selected Node"
                       << "input: Insert Node";
    QTest::newRow("3") << 2 << "Delete"
                       << "Delete Node"
                       << "Delete Selected Node"
                       << "message: Selected node will be delete. Continue ?";
    QTest::newRow("4") << 3 << "Add Child"
                       << "Add Child Node"
                       << "Add Child Node"
                       << "input: Add Child Node";
    QTest::newRow("5") << 4 << "Clear"
                       << "Clear Tree View"
                       << "Clear Tree View"
                       << "message: Tree view control will be clear. Continue ?";
    QTest::newRow("6") << 5 << "Font"
                       << "Font"
                       << "Set Font"
                       << "font: Select font";
}

void TestMainWindow::toolbar()
{
    QFETCH(int, button);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QString, toolTip);
    QFETCH(QString, effect);
    Window w;
    w.dialogs.looseScript();  // only the first box counts: it is left to be cancelled
    // Six is the number of rows in toolbar_data(); a new button needs a row there as well as a new
    // count here.
    QCOMPARE(w.window.findChild<ToolBar*>()->buttons().size(), 6);
    QToolButton* b = w.window.findChild<ToolBar*>()->buttons().at(button);
    QCOMPARE(b->text(), caption);
    // The key names the action the button triggers.
    QAction* action = w.window.findChild<ToolBar*>()->action(key);
    QVERIFY(action);
    // The spy has to exist before the click, as it records only signals sent after it is made.
    QSignalSpy triggered(action, &QAction::triggered);
    QCOMPARE(b->toolTip(), toolTip);
    QVERIFY(!b->icon().isNull());
    // An icon can be non-null and still have nothing to draw, for instance when its image fails to
    // load, so a pixmap is asked for as well.
    QVERIFY(!b->icon().pixmap(16, 16).isNull());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(firstEffect(w), effect);
    // A cancelled first box must end the command: a second one would mean it went on regardless,
    // or ran twice.
    QCOMPARE(w.dialogs.shown().size(), 1);
}

void TestMainWindow::toolbarButtons_areWired()
{
    Window w;
    // Keys are matched exactly: a different case, a trailing space and a name that belongs to no
    // button each lead to the warning.
    w.window.runToolbarKey(QStringLiteral("append node"));
    w.window.runToolbarKey(QStringLiteral("Append Node "));
    w.window.runToolbarKey(QStringLiteral("Save"));
    // Three copies of the text, one for each call above, so a call that stays silent fails here
    // too.
    QCOMPARE(w.dialogs.texts(), QStringList(3, QStringLiteral("Unknown button")));
    for (const auto& shown : w.dialogs.shown()) {
        QCOMPARE(shown.icon, MessageIcon::Warning);
        QCOMPARE(shown.buttons, MessageButtons::Ok);
        QCOMPARE(shown.caption, QStringLiteral("Error"));
    }
}

void TestMainWindow::toolbarButton_sharesItsAction_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("key");
    QTest::addColumn<CommandId>("command");
    QTest::newRow("Append") << 0 << "Append Node" << CommandId::AppendNode;
    QTest::newRow("Insert") << 1 << "Insert Node" << CommandId::InsertNode;
    QTest::newRow("Delete") << 2 << "Delete Node" << CommandId::DeleteNode;
    QTest::newRow("Add Child") << 3 << "Add Child Node" << CommandId::AddChildNode;
    QTest::newRow("Clear") << 4 << "Clear Tree View" << CommandId::ClearTree;
    QTest::newRow("Font") << 5 << "Font" << CommandId::ChooseFont;
}

// A button is its menu item's action: disabled while the action is, and a click triggers that
// action once, as its key does.
void TestMainWindow::toolbarButton_sharesItsAction()
{
    QFETCH(int, button);
    QFETCH(QString, key);
    QFETCH(CommandId, command);
    Window w;
    w.dialogs.looseScript();  // each box shown is left to be cancelled
    QToolButton* b = w.window.findChild<ToolBar*>()->buttons().at(button);
    // The action is fetched by its command and not by the key, which ties button, key and command
    // to one and the same object.
    QAction* action = w.window.action(command);
    QSignalSpy triggered(action, &QAction::triggered);
    QVERIFY(b->isEnabled());

    action->setEnabled(false);
    QVERIFY(!b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    // With the action disabled the key must do nothing at all. The empty record below also rules
    // out the "Unknown button" warning: the key is known, just not available.
    w.window.runToolbarKey(key);
    QCOMPARE(triggered.size(), 0);
    QVERIFY(w.dialogs.shown().isEmpty());

    action->setEnabled(true);
    QVERIFY(b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
    QCOMPARE(w.dialogs.shown().size(), 1);  // the command ran once
    // The key is the second road to the same action, so both counts go from 1 to 2.
    w.window.runToolbarKey(key);
    QCOMPARE(triggered.size(), 2);
    QCOMPARE(w.dialogs.shown().size(), 2);
}

void TestMainWindow::disabledItem_doesNothingByAnyRoad()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    QAction* remove = w.window.action(CommandId::DeleteNode);
    remove->setEnabled(false);
    w.tree().setFocus();
    QTest::keyClick(&w.tree(), Qt::Key_D, Qt::ControlModifier);
    // QAction::trigger() has no effect on a disabled action, so code that calls the action is held
    // back just as a user is.
    remove->trigger();
    // Index 2 is the Delete button, as in toolbar_data().
    QTest::mouseClick(w.window.findChild<ToolBar*>()->buttons().at(2), Qt::LeftButton);
    w.window.runToolbarKey(QStringLiteral("Delete Node"));
    QVERIFY(w.dialogs.shown().isEmpty());
    // The counter-check: once enabled, the same key does bring up the question, so the empty
    // record above came from the disabled state and not from a key that leads nowhere.
    remove->setEnabled(true);
    w.dialogs.cancel();
    w.window.runToolbarKey(QStringLiteral("Delete Node"));
    QCOMPARE(firstEffect(w), QStringLiteral("message: Selected node will be delete. Continue ?"));
}

void TestMainWindow::popup_onRightPressOnly_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << int(Qt::RightButton) << true;
    QTest::newRow("left") << int(Qt::LeftButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
    // The right button goes down while the left is held, and the menu must stay shut.
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
}

void TestMainWindow::popup_onRightPressOnly()
{
    QFETCH(int, buttons);
    QFETCH(bool, opens);
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QWidget* viewport = w.window.treeView()->viewport();
    const QPoint at(10, 10);
    const auto held = static_cast<Qt::MouseButtons>(buttons);
    // Picks the button that caused the event: right before left before middle. For "left and
    // right" that is the right one, with both in the held state.
    const Qt::MouseButton pressed = held & Qt::RightButton  ? Qt::RightButton
                                    : held & Qt::LeftButton ? Qt::LeftButton
                                                            : Qt::MiddleButton;
    // The event is built by hand because the pressed button and the set of held ones have to be
    // given separately, which QTest::mousePress() does not allow.
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), pressed, held,
                      Qt::NoModifier);
    // sendEvent() returns only after the event has been handled, so the menu's state can be read
    // at once.
    QApplication::sendEvent(viewport, &press);
    QMenu* nodes = w.window.menu(MenuId::Nodes);
    QCOMPARE(nodes->isVisible(), opens);  // on the press, before any release
    // The menu is closed so that no pop-up outlives the check and takes input meant for something
    // else.
    nodes->hide();
}

void TestMainWindow::rightClick_selectsTheRowUnderThePointer_data()
{
    QTest::addColumn<QString>("under");      // the row right-clicked, empty: below the last one
    QTest::addColumn<QStringList>("after");  // the tree after Delete Node from the pop-up
    QTest::newRow("another row") << "Tasks" << QStringList({"Fruit", "Fruit\\Apple"});
    QTest::newRow("the selected row") << "Fruit" << QStringList{"Tasks"};
    QTest::newRow("below the last row") << QString() << QStringList{"Tasks"};
}

void TestMainWindow::rightClick_selectsTheRowUnderThePointer()
{
    QFETCH(QString, under);
    QFETCH(QStringList, after);
    Editor e;
    QVERIFY(e.showActive());
    // "+" adds a root and "1>" a child of node 1, which makes Fruit 1, Apple 2 and Tasks 3.
    e.build({"+Fruit", "1>Apple", "+Tasks"});
    e.tree().expandAll();
    e.tree().selectNode(1);  // Fruit
    QWidget* viewport = e.tree().viewport();
    // 0 stands for the empty space below the rows, which has no node; the point is then taken 5
    // pixels above the lower edge of the viewport.
    const int node = under == u"Tasks" ? 3 : under == u"Fruit" ? 1 : 0;
    const QPoint at = node ? e.tree().visualRect(e.tree().indexOf(node)).center()
                           : QPoint(10, viewport->height() - 5);
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QMenu* nodes = e.window.menu(MenuId::Nodes);
    QVERIFY(nodes->isVisible());
    // A press on empty space leaves the selection as it was, so node 1 is expected there.
    QCOMPARE(e.tree().selectedNode(), node ? node : 1);
    // The answer to the delete question is given ahead of time, since the box comes up while
    // trigger() is still running.
    e.dialogs.ok();
    e.window.action(CommandId::DeleteNode)->trigger();
    nodes->hide();
    // Deleting Fruit takes its child Apple along, which leaves Tasks alone; deleting Tasks leaves
    // the other two.
    QCOMPARE(e.outline(), after);
    QVERIFY(e.dialogs.allAnswered());
}

void TestMainWindow::helpAndAbout()
{
    Window w;
    w.window.action(CommandId::Help)->trigger();
    w.window.action(CommandId::About)->trigger();
    const auto& shown = w.dialogs.shown();
    // Both commands have run by now, so entry 0 belongs to Help and entry 1 to About.
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("Help not implemented, sorry..."));
    QCOMPARE(shown[0].icon, MessageIcon::Information);
    QCOMPARE(shown[0].buttons, MessageButtons::Ok);
    QCOMPARE(shown[0].caption, QStringLiteral("Quendle"));
    QVERIFY(shown[1].text.startsWith(QStringLiteral("Velquist\nCopyright ")));
    QCOMPARE(shown[1].icon, MessageIcon::Information);
    QCOMPARE(shown[1].caption, QStringLiteral("About"));
}

void TestMainWindow::manPage_saysWhatF1Shows()
{
    Window w;
    QAction* help = w.window.action(CommandId::Help);
    QCOMPARE(help->shortcut(), QKeySequence(Qt::Key_F1));
    help->trigger();
    QCOMPARE(w.dialogs.shown().size(), 1);
    const QString box = w.dialogs.shown().first().text;
    // The page's entry for F1: the lines after ".B F1", up to the next request.
    QFile page(QFINDTESTDATA("../data/quendle.1"));
    QVERIFY2(page.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(page.fileName()));
    const QStringList lines = QString::fromUtf8(page.readAll()).split(u'\n');
    // The whole line has to equal the request, so a mention of F1 elsewhere in the page is not
    // taken for its entry.
    const qsizetype key = lines.indexOf(QStringLiteral(".B F1"));
    QVERIFY(key >= 0);
    QString says;
    // Lines are joined with a blank, as the formatter would fill them, so a sentence broken across
    // source lines can still be found.
    for (qsizetype i = key + 1; i < lines.size() && !lines[i].startsWith(u'.'); ++i)
        says += lines[i] + u' ';
    // The page writes curly quotes as roff escapes; they are turned into the characters themselves
    // before the search.
    says.replace(QStringLiteral("\\(lq"), QStringLiteral("\u201C"))
        .replace(QStringLiteral("\\(rq"), QStringLiteral("\u201D"));
    // The quotes are part of what is looked for, so the page must quote the box's text in full and
    // not merely contain it within a longer quotation.
    QVERIFY2(says.contains(u'\u201C' + box + u'\u201D'), qPrintable(says));
}

void TestMainWindow::viewToggles_layOutTheWindow()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    MainWindow& f = w.window;
    QAction* toolbar = f.action(CommandId::ShowToolbar);
    QAction* status = f.action(CommandId::ShowStatusBar);
    // Turns a widget's pixel geometry into twips at 15 to the pixel, so it can be compared with
    // the window's own measures; 337 pixels become 5055.
    auto twips = [](const QWidget* widget) {
        const QRect g = widget->geometry();
        return TwipsRect{g.x() * 15.0, g.y() * 15.0, g.width() * 15.0, g.height() * 15.0};
    };
    // These sizes are taken once, before the bars are switched. The client area must not change
    // with them, only the way it is shared out.
    const double W = f.clientWidthTwips();
    const double H = f.clientHeightTwips();
    const double toolbarH = f.findChild<ToolBar*>()->height() * 15.0;
    const double statusH = f.statusBox()->height() * 15.0;
    QVERIFY(toolbarH > 0);
    QCOMPARE(twips(f.findChild<ToolBar*>()), (TwipsRect{0, 0, W, toolbarH}));
    QCOMPARE(twips(f.statusBox()), (TwipsRect{0, H - statusH, W, statusH}));
    QCOMPARE(twips(f.treeView()), (TwipsRect{0, toolbarH, W, H - toolbarH - statusH}));

    toolbar->trigger();
    QVERIFY(!toolbar->isChecked());
    QVERIFY(!f.findChild<ToolBar*>()->isVisible());
    // The tree moves up to 0 and gains the toolbar's height, while its lower edge stays at the
    // status line.
    QCOMPARE(twips(f.treeView()), (TwipsRect{0, 0, W, H - statusH}));
    status->trigger();
    QVERIFY(!status->isChecked());
    QVERIFY(!f.statusBox()->isVisible());
    QCOMPARE(twips(f.treeView()), (TwipsRect{0, 0, W, H}));
    toolbar->trigger();
    status->trigger();
    QVERIFY(toolbar->isChecked());
    // Switching both back must restore the first rectangle exactly, with no drift from the
    // toggles.
    QCOMPARE(twips(f.treeView()), (TwipsRect{0, toolbarH, W, H - toolbarH - statusH}));
}

void TestMainWindow::tooLow_thenLargeAgain()
{
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    MainWindow& f = w.window;
    const QRect before = f.treeView()->geometry();
    // Leaves at most 20 pixels below the menu bar, 20 * 15 = 300 twips, which is too little for
    // the tree between the two bars.
    f.resize(f.width(), f.menuBar()->height() + 20);
    // A resize may take effect only after events are processed, so the condition is polled.
    QTRY_VERIFY(f.clientHeightTwips() <= 20 * 15);
    // With no room for it, the tree keeps its last rectangle instead of getting a tiny or negative
    // height; the status line still follows the lower edge.
    QCOMPARE(f.treeView()->geometry(), before);
    QCOMPARE(f.statusBox()->y() + f.statusBox()->height(), f.centralWidget()->height());
    f.resize(600, 500);
    // Once there is room again, the tree must be laid out anew and fill the space between toolbar
    // and status line, not stay at the rectangle it kept.
    QTRY_COMPARE(f.treeView()->width(), f.centralWidget()->width());
    QCOMPARE(f.treeView()->y(), f.findChild<ToolBar*>()->height());
    QCOMPARE(f.treeView()->y() + f.treeView()->height(), f.statusBox()->y());
}

void TestMainWindow::controlsFillTheClientArea_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("status");
    // Three sizes with four on and off combinations make 12 rows, labelled like "800x600 toolbar
    // on status off".
    for (const QSize size : {QSize(337, 246), QSize(800, 600), QSize(1200, 300)}) {
        for (const auto& [toolbar, status] : {std::pair{true, true}, std::pair{false, true},
                                              std::pair{true, false}, std::pair{false, false}}) {
            QTest::newRow(qPrintable(QStringLiteral("%1x%2 toolbar %3 status %4")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(toolbar ? "on" : "off", status ? "on" : "off")))
                << size << toolbar << status;
        }
    }
}

void TestMainWindow::controlsFillTheClientArea()
{
    QFETCH(QSize, size);
    QFETCH(bool, toolbar);
    QFETCH(bool, status);
    Window w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    // setChecked() names the wanted state, whatever the current one; trigger() would flip it.
    w.window.action(CommandId::ShowToolbar)->setChecked(toolbar);
    w.window.action(CommandId::ShowStatusBar)->setChecked(status);
    w.window.resize(size);
    QTRY_COMPARE(w.window.size(), size);
    // Asked for directly, so the geometry measured below does not hang on whether a layout caused
    // by the resize has already run.
    w.window.layoutControls();
    const QWidget* client = w.window.centralWidget();
    const QWidget* tree = w.window.treeView();
    // Top to bottom, edge to edge, with nothing left over.
    const int top = toolbar ? w.window.findChild<ToolBar*>()->height() : 0;
    // Without a status line the tree reaches down to the client's lower edge; with one it ends
    // where that line begins.
    const int bottom = status ? w.window.statusBox()->y() : client->height();
    QCOMPARE(tree->geometry(), QRect(0, top, client->width(), bottom - top));
    if (status) {
        // QRect::bottom() is y + height - 1, hence the 1 taken off the client's height.
        QCOMPARE(w.window.statusBox()->geometry().bottom(), client->height() - 1);
        QCOMPARE(w.window.statusBox()->width(), client->width());
    }
    if (toolbar)
        QCOMPARE(w.window.findChild<ToolBar*>()->geometry().topLeft(), QPoint(0, 0));
    // The client area itself must end at the window's lower edge, or the checks above could pass
    // with a strip left over beneath it.
    QCOMPARE(client->geometry().bottom(), w.window.rect().bottom());
}

void TestMainWindow::statusBox()
{
    Editor e;
    QLineEdit* status = e.window.statusBox();
    QCOMPARE(status->text(), QStringLiteral("Ready"));
    QVERIFY(status->isReadOnly());
    // A read-only line drawn in the button colour looks like part of the window and not like a
    // field to type in.
    QCOMPARE(status->palette().color(QPalette::Base), status->palette().color(QPalette::Button));
}

void TestMainWindow::wherePart_neverOverlapsTheMessage_countGoesLast_data()
{
    QTest::addColumn<int>("width");      // of the window; 0 for the size it is built with
    QTest::addColumn<QString>("shows");  // "all", "the count" (at least), or "" (no promise)
    QTest::newRow("first size") << 0 << "the count";
    QTest::newRow("wide") << 1600 << "all";
    QTest::newRow("500") << 500 << "the count";
    QTest::newRow("250") << 250 << "";
    QTest::newRow("180") << 180 << "";
    QTest::newRow("120") << 120 << "";
    QTest::newRow("very narrow") << 40 << "";
}

void TestMainWindow::wherePart_neverOverlapsTheMessage_countGoesLast()
{
    QFETCH(int, width);
    QFETCH(QString, shows);
    Editor e;
    // 333 nodes, the ninth of them eight levels below the first.
    QStringList script{QStringLiteral("+Level 0")};
    // Each step hangs a child on the node made just before: "1>Level 1" becomes node 2, and so on
    // to "8>Level 8", node 9.
    for (int i = 1; i <= 8; ++i)
        script << QStringLiteral("%1>Level %2").arg(i).arg(i);
    // Runs from 9 to 332 and adds 324 roots, which with the nine nodes above makes 333.
    for (int i = 9; i < 333; ++i)
        script << QStringLiteral("+Root %1").arg(i);
    e.build(script);
    // Node 9 is the deepest one, so the path to show has nine names and is far too long for a
    // narrow line.
    e.tree().selectNode(9);
    QLineEdit* status = e.window.statusBox();
    status->setText(
        QStringLiteral("An unsaved tree from 14:05, 23 nodes, can be recovered: Edit \u2192 "
                       "Recover Unsaved Tree"));
    QVERIFY(e.showActive());
    if (width)
        e.window.resize(width, e.window.height());
    else
        QCOMPARE(e.window.centralWidget()->width(), 337);
    QLabel* where = e.window.wherePart();
    const QString whole = QStringLiteral(
        "Not saved  |  333 nodes  |  Level 0 \u203A Level 1 \u203A Level 2 \u203A Level 3 "
        "\u203A Level 4 \u203A Level 5 \u203A Level 6 \u203A Level 7 \u203A Level 8");
    // The tool tip carries the full text at any width, even when the label shows less or is
    // hidden.
    QTRY_COMPARE(where->toolTip(), whole);
    // Waits until the status line has its new width; measured earlier, the geometry below could
    // belong to the old size.
    QTRY_COMPARE(status->width(), e.window.centralWidget()->width());

    // A hidden label counts as showing nothing, whatever text it still holds.
    const QString shown = where->isVisible() ? where->text() : QString();
    const QByteArray said = "shown: \"" + shown.toUtf8() + "\" in a status line of " +
                            QByteArray::number(status->width());
    // The message keeps at least half of the line, and the text it draws in stops a blank
    // before the where part begins; the part stays inside the line's frame.
    QStyleOptionFrame frame;
    frame.initFrom(status);
    // initFrom() does not set the frame's width, and the style needs it to work out the rectangle
    // inside the frame.
    frame.lineWidth = status->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, status);
    const QRect contents =
        status->style()->subElementRect(QStyle::SE_LineEditContents, &frame, status);
    // The text margins keep the message out of the label's space, so taking them off gives the
    // area the message can draw in.
    const QRect message = contents - status->textMargins();
    QVERIFY2(where->width() <= status->width() / 2, said.constData());
    if (!shown.isEmpty()) {
        QVERIFY2(status->rect().contains(where->geometry()), said.constData());
        QVERIFY2(where->geometry().right() <= contents.right(), said.constData());
        // Asks for at least 4 free pixels: if the message area ends at 160, the label may begin at
        // 165 at the earliest.
        QVERIFY2(message.right() + 4 < where->geometry().left(), said.constData());
        QVERIFY2(where->fontMetrics().horizontalAdvance(shown) <= where->contentsRect().width(),
                 said.constData());
        // The count is the last to go, never cut; the path goes before the file's name.
        QVERIFY2(shown.contains(u"333 nodes"), said.constData());
        // The path may appear only while the file part is still whole. "Not saved  |  333 nodes"
        // and a bare "333 nodes" pass; "333 nodes  |  Level 8" does not.
        QVERIFY2(shown.startsWith(u"Not saved  |  ") || !shown.contains(u"Level"),
                 said.constData());
    }
    // Rows with an empty promise end here: at those widths the label may vanish altogether, and
    // only the checks on its place and shape apply.
    if (shows == u"all")
        QCOMPARE(shown, whole);
    else if (shows == u"the count")
        QVERIFY2(shown.contains(u"333 nodes"), said.constData());
}

// Supplies main() with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
