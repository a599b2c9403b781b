// SPDX-License-Identifier: MIT
// Several windows in one program, each with a tree of its own, as the program makes them.
#include "app/editors.h"
#include "commands/commands.h"
#include "document/recoveryfile.h"
#include "settings/settingstext.h"
#include "support/outline.h"
#include "support/programfixture.h"
#include "support/scripteddialogs.h"
#include "support/settingsfixture.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace quendle;
using test::ScriptedDialogs;

namespace {

// The program's windows; each window answers its boxes from a script of its own.
struct Program : test::ProgramFixture {
    Editors::Editor& window(int i) { return *editors.all().at(std::size_t(i)); }
    static TreeView& tree(Editors::Editor& e) { return *e.window->treeView(); }
    static QStringList outline(Editors::Editor& e) { return test::outlineOf(tree(e).treeModel()); }
    static void append(Editors::Editor& e, const QString& label)
    {
        dialogs(e).type(label);
        e.commands->edit().appendNode();
    }
    // The node labelled `label` among the roots, 0 when none is.
    static int root(Editors::Editor& e, const QString& label)
    {
        const Nodes& nodes = tree(e).nodes();
        for (int row = 0; row < nodes.childCountOf(0); ++row) {
            if (nodes.item(nodes.childAt(0, row)).text == label)
                return nodes.childAt(0, row);
        }
        return 0;
    }
    // Two windows shown: the first with the roots Fruit (Apple) and Nuts, the second with Veg.
    void twoWindows()
    {
        Editors::Editor& first = editors.add();
        first.window->show();
        append(first, QStringLiteral("Fruit"));
        tree(first).selectNode(1);
        dialogs(first).type(QStringLiteral("Apple"));
        first.commands->edit().addChildNode();
        append(first, QStringLiteral("Nuts"));
        first.window->action(CommandId::NewWindow)->trigger();
        append(window(1), QStringLiteral("Veg"));
    }
};

// The items of the Window menu of `e`: the checked one marked "* ", each with its key.
QStringList windowMenu(Editors::Editor& e)
{
    QStringList items;
    for (const QAction* item : e.window->menu(MenuId::Window)->actions()) {
        items << (item->isChecked() ? QStringLiteral("* ") : QString()) + item->text() +
                     QStringLiteral(" [%1]").arg(item->shortcut().toString());
    }
    return items;
}

// Makes `e` the active window, its tree with the focus, as a click on it would.
bool activate(Editors::Editor& e)
{
    e.window->activateWindow();
    if (!QTest::qWaitForWindowActive(e.window.get()))
        return false;
    e.window->treeView()->setFocus();
    return QApplication::focusWidget() == e.window->treeView();
}

// A drag of `node` from `from` dropped on the middle of `onto`'s node `target`, with Shift
// held or not, then ended in `from` as the real drag ends.
void dragBetween(TreeView& from, int node, TreeView& onto, int target, bool shift)
{
    const NodeId dragged = from.nodes().idOf(node);
    std::unique_ptr<QMimeData> data = from.dragData(node);
    const QPoint at = onto.visualRect(onto.treeModel().indexOf(target)).center();
    const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
    QWidget* viewport = onto.viewport();
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, keys);
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, keys);
    QApplication::sendEvent(viewport, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), shift ? Qt::MoveAction : Qt::CopyAction);
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, keys);
    QApplication::sendEvent(viewport, &drop);
    from.finishDrag(dragged, *data);
}

}  // namespace

class TestWindows : public QObject {
    Q_OBJECT

private slots:
    void newWindow_hasAnEmptyTreeOfItsOwn_besideTheOther();
    void undo_inEachWindow_touchesItsOwnTreeOnly();
    void drag_betweenWindows_copies_orMovesWithShift_data();
    void drag_betweenWindows_copies_orMovesWithShift();
    void severalNodes_movedWithShift_asOneStepEachSide();
    void fontAndRecentFiles_areThoseOfEveryWindow();
    void closingOne_leavesTheOtherWorking_andTheLastEnds();
    void lastWindowClosed_isThePlacementSaved();
    void histories_shareOneBudget_theOldestStepsGoFirst();
    void windowMenu_listsEveryWindow_activeChecked_followsOpenSaveAndClose();
    void windowMenu_altKey_activatesThatWindow_data();
    void windowMenu_altKey_activatesThatWindow();
};

void TestWindows::newWindow_hasAnEmptyTreeOfItsOwn_besideTheOther()
{
    Program p;
    p.twoWindows();
    QCOMPARE(p.editors.all().size(), std::size_t(2));
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    QVERIFY(second.window->isVisible());
    QCOMPARE(second.window->windowTitle(), QStringLiteral("Quendle"));
    QCOMPARE(Program::outline(first), QStringList({"Fruit", "Fruit\\Apple", "Nuts"}));
    QCOMPARE(Program::outline(second), QStringList{"Veg"});
    // Compared by address: equal contents would be fine, but a shared document or history would
    // let one window change the other.
    QVERIFY(&second.window->document() != &first.window->document());
    QVERIFY(&second.commands->history() != &first.commands->history());
    // A new window has the size of the one it came from but another place, so that it does not
    // hide it.
    QVERIFY(second.window->pos() != first.window->pos());
    QCOMPARE(second.window->size(), first.window->size());
    // Every window has the whole menu and toolbar.
    QCOMPARE(second.window->action(CommandId::NewWindow)->shortcut(),
             QKeySequence(Qt::CTRL | Qt::Key_N));
    QVERIFY(second.window->action(CommandId::SaveTree));
    QVERIFY(second.window->action(CommandId::ShowToolbar)->isChecked());
}

void TestWindows::undo_inEachWindow_touchesItsOwnTreeOnly()
{
    Program p;
    p.twoWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    second.commands->edit().undo();
    QCOMPARE(Program::outline(second), QStringList{});
    QCOMPARE(Program::outline(first), QStringList({"Fruit", "Fruit\\Apple", "Nuts"}));
    first.commands->edit().undo();
    QCOMPARE(Program::outline(first), QStringList({"Fruit", "Fruit\\Apple"}));
    // Veg was the one step of the second window. The undo made in the first window since then
    // neither gave it a step nor took away its redo, which the next call uses.
    QVERIFY(!second.commands->history().canUndo());
    second.commands->edit().redo();
    QCOMPARE(Program::outline(second), QStringList{"Veg"});
    QCOMPARE(Program::outline(first), QStringList({"Fruit", "Fruit\\Apple"}));
}

void TestWindows::drag_betweenWindows_copies_orMovesWithShift_data()
{
    QTest::addColumn<bool>("shift");
    QTest::newRow("a plain drag copies") << false;
    QTest::newRow("with Shift it moves") << true;
}

void TestWindows::drag_betweenWindows_copies_orMovesWithShift()
{
    QFETCH(bool, shift);
    Program p;
    p.twoWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    const QStringList before = Program::outline(first);
    dragBetween(Program::tree(first), Program::root(first, QStringLiteral("Fruit")),
                Program::tree(second), Program::root(second, QStringLiteral("Veg")), shift);
    QCOMPARE(Program::outline(second), QStringList({"Veg", "Veg\\Fruit", "Veg\\Fruit\\Apple"}));
    // Fruit takes Apple along, so a move leaves just Nuts. A copy leaves the first tree as it was.
    QCOMPARE(Program::outline(first), shift ? QStringList{"Nuts"} : before);
    // One step in the tree it came into; a move is one in the tree it left too, and each
    // undo puts its own side back.
    QCOMPARE(second.commands->history().count(), 2);
    // Three steps built the first tree. The move adds a fourth for the removal, while a copy adds
    // nothing on this side.
    QCOMPARE(first.commands->history().count(), shift ? 4 : 3);
    if (shift) {
        // The histories are not linked. Undoing the removal brings Fruit back here while the other
        // tree keeps its own Fruit, so for a moment both have it.
        first.commands->edit().undo();
        QCOMPARE(Program::outline(first), before);
        QCOMPARE(Program::outline(second), QStringList({"Veg", "Veg\\Fruit", "Veg\\Fruit\\Apple"}));
    }
    second.commands->edit().undo();
    QCOMPARE(Program::outline(second), QStringList{"Veg"});
    // True for both rows: a copy did not touch the first tree, and a move has been undone in it
    // above.
    QCOMPARE(Program::outline(first), before);
}

void TestWindows::severalNodes_movedWithShift_asOneStepEachSide()
{
    Program p;
    p.twoWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    TreeView& from = Program::tree(first);
    TreeView& onto = Program::tree(second);
    const QStringList before = Program::outline(first);
    const std::vector<int> chosen{Program::root(first, QStringLiteral("Fruit")),
                                  Program::root(first, QStringLiteral("Nuts"))};
    std::vector<NodeId> dragged;
    QItemSelection selection;
    for (const int node : chosen) {
        dragged.push_back(from.nodes().idOf(node));
        const QModelIndex index = from.treeModel().indexOf(node);
        selection.select(index, index);
    }
    from.selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    std::unique_ptr<QMimeData> data = from.dragData(from.selectedNodes());
    const QPoint at =
        onto.visualRect(onto.treeModel().indexOf(Program::root(second, QStringLiteral("Veg"))))
            .center();
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                          Qt::ShiftModifier);
    QApplication::sendEvent(onto.viewport(), &enter);
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                    Qt::ShiftModifier);
    QApplication::sendEvent(onto.viewport(), &drop);
    from.finishDrag(dragged, *data);
    QCOMPARE(Program::outline(second),
             QStringList({"Veg", "Veg\\Fruit", "Veg\\Fruit\\Apple", "Veg\\Nuts"}));
    QCOMPARE(Program::outline(first), QStringList{});
    QCOMPARE(first.commands->history().count(), 4);  // three to build, one for the move
    first.commands->edit().undo();
    QCOMPARE(Program::outline(first), before);
}

void TestWindows::fontAndRecentFiles_areThoseOfEveryWindow()
{
    Program p;
    p.twoWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    // The function changes the request in place, standing for what a user would pick in the font
    // box. The font is chosen in the second window and read in the first.
    Program::dialogs(second).pickFont([](FontRequest& font) {
        font.pointSize = 21;
        font.italic = true;
    });
    second.commands->view().chooseTreeFont();
    QCOMPARE(Program::tree(first).font().pointSize(), 21);
    QVERIFY(Program::tree(first).font().italic());
    const QString file = p.settings.filePath(QStringLiteral("veg.nod"));
    Program::dialogs(second).chooseFile(file).ok();
    second.commands->files().saveTree();
    // The save runs as a task, and the file joins the recent ones through it. The list is
    // therefore read after the wait.
    QVERIFY(Program::dialogs(second).waitForTasks());
    QCOMPARE(first.commands->files().recentFiles(), QStringList{file});
    // A window opened later has both.
    first.window->action(CommandId::NewWindow)->trigger();
    Editors::Editor& third = p.window(2);
    QCOMPARE(Program::tree(third).font().pointSize(), 21);
    QCOMPARE(third.commands->files().recentFiles(), QStringList{file});
    QVERIFY(third.window->pos() != second.window->pos());
}

void TestWindows::closingOne_leavesTheOtherWorking_andTheLastEnds()
{
    Program p;
    p.twoWindows();
    // Set up before the first close, since a spy records just the signals sent after it was made.
    QSignalSpy gone(&p.editors, &Editors::windowGone);
    // The second window's tree is unsaved: its close keeps it for recovery.
    QVERIFY(p.window(1).window->close());
    // close() returns before the window is gone. QTRY_COMPARE runs the event loop until the count
    // is reached or its time is up, which a plain comparison would not do.
    QTRY_COMPARE(gone.count(), 1);
    QCOMPARE(gone.first().first().toInt(), 1);
    // Its tree, kept, can be recovered in the other window.
    QCOMPARE(p.store.leftOver().size(), 1);
    Editors::Editor& first = p.window(0);
    Program::append(first, QStringLiteral("Seeds"));
    QCOMPARE(Program::outline(first).last(), QStringLiteral("Seeds"));
    // Exit closes the window it is chosen in; the last one ends the program.
    first.window->action(CommandId::Exit)->trigger();
    QTRY_COMPARE(gone.count(), 2);
    QVERIFY(p.editors.all().empty());
    // With no window left, Qt's event loop ends the program.
    QVERIFY(QGuiApplication::quitOnLastWindowClosed());
    const QWidgetList left = QApplication::topLevelWidgets();
    // Qt may still list hidden top-level widgets, so the test asks whether any is visible and not
    // whether the list is empty.
    QVERIFY(std::none_of(left.begin(), left.end(), [](QWidget* w) { return w->isVisible(); }));
    QCOMPARE(p.store.leftOver().size(), 2);  // both unsaved trees, once their windows are gone
}

void TestWindows::lastWindowClosed_isThePlacementSaved()
{
    Program p;
    p.twoWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    // A twip is 1/1440 of an inch. At 96 dots an inch a pixel is 15 twips, so 1500 and 900 are 100
    // and 60 whole pixels and lose nothing to rounding.
    second.window->setLeftTwips(1500);
    second.window->setTopTwips(900);
    // The same QSettings object the windows write to, so a value is seen here as soon as it is
    // set.
    QSettings& saved = *p.settingsStore;
    QVERIFY(first.window->close());
    QVERIFY(!saved.contains(QStringLiteral("Settings/MainLeft")));  // another window is open
    // The values are checked right after this call, without waiting, so the placement has to be
    // written during close() itself. The text compared is made by twipsToText, the form in which
    // it is stored.
    QVERIFY(second.window->close());
    QCOMPARE(saved.value(QStringLiteral("Settings/MainLeft")).toString(), twipsToText(1500));
    QCOMPARE(saved.value(QStringLiteral("Settings/MainTop")).toString(), twipsToText(900));
}

void TestWindows::histories_shareOneBudget_theOldestStepsGoFirst()
{
    Program p;
    p.twoWindows();  // 3 steps in the first window, then 1 in the second
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    first.window->action(CommandId::NewWindow)->trigger();
    Editors::Editor& third = p.window(2);
    const QString label(2000, u'x');
    const auto cost = [](Editors::Editor& e) { return e.window->document().historyCost(); };
    Program::append(third, label);
    const qint64 step = cost(third);  // one step with a long label
    QVERIFY(step > 4000);
    // Room for the long step and a little more: the first window's steps go, oldest first,
    // down to its newest, which stays; the second's one step is its newest, and stays too.
    p.editors.historyBudget().setBytes(step + cost(first) / 2);
    Program::append(third, label);
    QCOMPARE(first.commands->history().count(), 1);
    QCOMPARE(second.commands->history().count(), 1);
    QCOMPARE(third.commands->history().count(), 1);
    QVERIFY(p.editors.historyBudget().cost() > p.editors.historyBudget().bytes());
    QCOMPARE(Program::outline(first), QStringList({"Fruit", "Fruit\\Apple", "Nuts"}));
    first.commands->edit().undo();
    QCOMPARE(Program::outline(first), QStringList({"Fruit", "Fruit\\Apple"}));
    QVERIFY(!first.commands->history().canUndo());

    // A saved tree keeps the steps back to what its file holds, whatever the budget.
    p.editors.historyBudget().setBytes(1);
    Program::dialogs(second).chooseFile(p.settings.filePath(QStringLiteral("veg.nod"))).ok();
    second.commands->files().saveTree();
    QVERIFY(Program::dialogs(second).waitForTasks());
    Program::append(second, QStringLiteral("Beans"));
    Program::append(second, QStringLiteral("Peas"));
    Program::append(third, label);
    QCOMPARE(second.commands->history().count(), 2);
    QCOMPARE(third.commands->history().count(), 1);
    second.commands->edit().undo();
    second.commands->edit().undo();
    QVERIFY(second.commands->history().isClean());
    QCOMPARE(Program::outline(second), QStringList{"Veg"});
}

void TestWindows::windowMenu_listsEveryWindow_activeChecked_followsOpenSaveAndClose()
{
    Program p;
    p.twoWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    // Two trees never saved, told apart by their order; the one opened last is active.
    const QStringList two{"Not saved (1) [Alt+1]", "* Not saved (2) [Alt+2]"};
    QTRY_COMPARE(windowMenu(second), two);
    QCOMPARE(windowMenu(first), two);
    // A window on the subtree of Fruit adds its top, as its title does.
    Program::tree(first).selectNode(Program::root(first, QStringLiteral("Fruit")));
    first.window->action(CommandId::OpenInNewWindow)->trigger();
    Editors::Editor& third = p.window(2);
    const QStringList three{"Not saved (1) [Alt+1]", "Not saved (2) [Alt+2]",
                            "* Not saved \u2014 Fruit [Alt+3]"};
    QTRY_COMPARE(windowMenu(third), three);
    QCOMPARE(windowMenu(first), three);
    QCOMPARE(windowMenu(second), three);
    // A save under a name: the name, the others no longer alike.
    Program::dialogs(second).chooseFile(p.settings.filePath(QStringLiteral("veg.nod"))).ok();
    second.commands->files().saveTree();
    QVERIFY(Program::dialogs(second).waitForTasks());
    const QStringList saved{"Not saved [Alt+1]", "veg.nod [Alt+2]",
                            "* Not saved \u2014 Fruit [Alt+3]"};
    QTRY_COMPARE(windowMenu(third), saved);
    QCOMPARE(windowMenu(first), saved);
    // The first closes: the others move up, and a name alone again needs no top.
    QVERIFY(first.window->close());
    QTRY_COMPARE(int(p.editors.all().size()), 2);
    const QStringList left{"veg.nod [Alt+1]", "* Not saved [Alt+2]"};
    QCOMPARE(windowMenu(p.window(0)), left);
    QCOMPARE(windowMenu(p.window(1)), left);
}

void TestWindows::windowMenu_altKey_activatesThatWindow_data()
{
    QTest::addColumn<int>("pressedIn");
    QTest::addColumn<int>("chosen");
    QTest::newRow("Alt+2 in the first") << 0 << 1;
    QTest::newRow("Alt+1 in the last") << 2 << 0;
    QTest::newRow("Alt+3 in the middle one") << 1 << 2;
    QTest::newRow("its own key") << 1 << 1;
}

void TestWindows::windowMenu_altKey_activatesThatWindow()
{
    QFETCH(int, pressedIn);
    QFETCH(int, chosen);
    Program p;
    for (int i = 0; i < 3; ++i) {
        Editors::Editor& e = p.editors.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(e.window.get()));
    }
    QVERIFY(activate(p.window(pressedIn)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(Qt::Key_1 + chosen), Qt::AltModifier);
    QVERIFY(QTest::qWaitForWindowActive(p.window(chosen).window.get()));
    // Every window's menu checks the window chosen, and that one alone.
    for (int i = 0; i < 3; ++i) {
        QTRY_COMPARE(windowMenu(p.window(i)).filter(QStringLiteral("* ")),
                     QStringList{QStringLiteral("* Not saved (%1) [Alt+%1]").arg(chosen + 1)});
    }
}

QTEST_MAIN(TestWindows)
#include "tst_windows.moc"
