// SPDX-License-Identifier: MIT
// Editing without prompts, through the real window: adding in place, reordering by keys,
// drag and drop, and the keys of an armed change of parent. Each change is one undo step.
#include "support/editorfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

using namespace quendle;
using quendle::test::Editor;

namespace {

// A window with the tree A (A1, A2 (A21), A3), B, shown and focused, every node expanded.
struct Fluent : Editor {
    // Builds and expands before showing, so the drag tests can ask for the on-screen rectangle of
    // a deep row such as A2's child straight away. The tree built here is the one that the tables
    // below spell out by path, so a change here changes their expected outlines too.
    Fluent()
    {
        // The number before ">" is that of the parent, counting nodes from 1 in the order they are
        // listed: A is 1, A1 is 2, A2 is 3, so "3>A21" puts A21 under A2. The outline is depth
        // first, which is why A21 comes before A3 there though it is added later.
        build({"+A", "1>A1", "1>A2", "1>A3", "3>A21", "+B"});
        tree().expandAll();
        window.resize(500, 500);
        showActive();
        tree().setFocus();
    }

    // Lets queued work run: an editor closing, a node going after it.
    static void settle()
    {
        // More than one round, because work handled in one can queue more: the editor closes
        // first, and only then does its node go or the next editor open.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

// Key presses as QTest takes them, by name.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// A name has to match the table exactly. Any other gives a Key of zeros, which is no error here
// and would simply be pressed as it is.
Key keyNamed(const QString& name)
{
    // Enter is Key_Return, the main key and not the keypad's. The four arrow names stand for
    // Ctrl+Shift with the arrow; the bare arrows only move the selection. Shift+Tab is Key_Backtab
    // with Shift, as Qt reports that press, since Key_Tab with Shift would be a different key to
    // the tree.
    static const QHash<QString, Key> keys{
        {"Enter", {Qt::Key_Return, Qt::NoModifier}},
        {"Shift+Enter", {Qt::Key_Return, Qt::ShiftModifier}},
        {"Insert", {Qt::Key_Insert, Qt::NoModifier}},
        {"Up", {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier}},
        {"Down", {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier}},
        {"Right", {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier}},
        {"Left", {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier}},
        {"Tab", {Qt::Key_Tab, Qt::NoModifier}},
        {"Shift+Tab", {Qt::Key_Backtab, Qt::ShiftModifier}},
    };
    return keys.value(name);
}

// Sends the key to the tree itself, even when a label editor is open. Keys meant for the editor
// have to go to labelEditor() instead.
void press(Fluent& f, const QString& name)
{
    // QTest offers a press to the shortcuts before the widget, so a key bound to an action of the
    // window works here as well as one the tree handles itself.
    const Key key = keyNamed(name);
    QTest::keyClick(&f.tree(), key.key, key.modifiers);
}

}  // namespace

// QTest runs the private slots as tests and pairs a slot with its table by name: moveByKeys runs
// once for each row of moveByKeys_data. Renaming one without the other parts them. Each test
// builds its own Fluent, so no tree, history or dialog carries over from one row to the next.
class TestFluent : public QObject {
    Q_OBJECT

private slots:
    void addInPlace_data();
    void addInPlace();
    void addInPlace_onEmptyTree_addsTheFirstRoot();
    void addInPlace_typingAList();
    void editorKeepsItsKeys();
    void moveByKeys_data();
    void moveByKeys();
    void moveByKeys_keepsExpansionAndSelection();
    void dragAndDrop_data();
    void dragAndDrop();
    void dragIntoOwnSubtree_refusedInEveryState_data();
    void dragIntoOwnSubtree_refusedInEveryState();
    void dropFromElsewhere_isPastedWhereItLands();
    void dragFromAnotherTree_isCopiedNeverMoved_data();
    void dragFromAnotherTree_isCopiedNeverMoved();
    void deleteKey_runsDeleteNode();
    void changeParent_byKeys_data();
    void changeParent_byKeys();
};

// Paths join labels with a backslash, and "tree" is the whole outline in depth-first order, so a
// row checks both the parent and the place among the siblings.
void TestFluent::addInPlace_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("typed");  // "<Esc>": Escape instead
    // The tree after: the new node in its place; or, when none stays, the tree as it was.
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QString>("selected");  // the node selected afterwards
    // Has to equal the outline that Fluent builds: addInPlace takes a "tree" equal to it as the
    // sign that no node stays, and then checks for an empty history instead of an undo step.
    const QStringList before{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3", "B"};
    QTest::newRow("Enter after a first sibling")
        << "A\\A1"
        << "Enter"
        << "x" << QStringList{"A", "A\\A1", "A\\x", "A\\A2", "A\\A2\\A21", "A\\A3", "B"} << "A\\x";
    QTest::newRow("Enter after a last sibling")
        << "A\\A3"
        << "Enter"
        << "x" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3", "A\\x", "B"} << "A\\x";
    // "After A" means after its whole subtree: x becomes a root between A3, the last row under A,
    // and B.
    QTest::newRow("Enter after a root")
        << "A"
        << "Enter"
        << "x" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3", "x", "B"} << "x";
    QTest::newRow("Shift+Enter before a middle sibling")
        << "A\\A2"
        << "Shift+Enter"
        << "x" << QStringList{"A", "A\\A1", "A\\x", "A\\A2", "A\\A2\\A21", "A\\A3", "B"} << "A\\x";
    QTest::newRow("Shift+Enter before a first sibling")
        << "A\\A1"
        << "Shift+Enter"
        << "x" << QStringList{"A", "A\\x", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3", "B"} << "A\\x";
    QTest::newRow("Shift+Enter before a deep node")
        << "A\\A2\\A21"
        << "Shift+Enter"
        << "x" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\x", "A\\A2\\A21", "A\\A3", "B"}
        << "A\\A2\\x";
    // A2 already has A21, so x landing behind it shows that Insert appends and does not put the
    // child first.
    QTest::newRow("Insert: a last child")
        << "A\\A2"
        << "Insert"
        << "x" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A2\\x", "A\\A3", "B"}
        << "A\\A2\\x";
    QTest::newRow("Insert under a leaf")
        << "B"
        << "Insert"
        << "x" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3", "B", "B\\x"} << "B\\x";
    // A node taken away gives the selection back to the node it was added beside.
    QTest::newRow("Escape after Enter takes the node away") << "A\\A1"
                                                            << "Enter"
                                                            << "<Esc>" << before << "A\\A1";
    QTest::newRow("Escape after Shift+Enter") << "A\\A3"
                                              << "Shift+Enter"
                                              << "<Esc>" << before << "A\\A3";
    QTest::newRow("Escape after Insert") << "A\\A2"
                                         << "Insert"
                                         << "<Esc>" << before << "A\\A2";
    // An empty "typed" still clears the editor and presses Enter, so this is the case of a label
    // confirmed with nothing in it.
    QTest::newRow("an emptied label takes it away") << "A\\A1"
                                                    << "Insert"
                                                    << "" << before << "A\\A1";
    // The text typed is x\y, with one backslash. That character separates the labels of a path, so
    // a label holding it could not be told from two levels.
    QTest::newRow("a backslash is refused") << "A\\A1"
                                            << "Enter"
                                            << "x\\y" << before << "A\\A1";
    // "<Keep>" types nothing at all, so Enter confirms the label the editor opened with, and New
    // Node becomes a real node.
    QTest::newRow("the label as it opens is kept")
        << "B"
        << "Enter"
        << "<Keep>" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3", "B", "New Node"}
        << "New Node";
}

// Follows one add from the key press to undo and redo. Rows split on whether the expected tree
// differs from the one before: if it does, a node stayed and exactly one step is expected; if not,
// the add must leave no trace in the history.
void TestFluent::addInPlace()
{
    // QFETCH looks a column up by the variable's name, so these names and types must match the
    // addColumn calls of the table.
    QFETCH(QString, on);
    QFETCH(QString, key);
    QFETCH(QString, typed);
    QFETCH(QStringList, tree);
    QFETCH(QString, selected);
    Fluent f;
    const QStringList before = f.outline();
    f.tree().selectNode(f.node(on));
    press(f, key);
    // Used only until settle() below. Once the label is confirmed or cancelled this editor closes,
    // so the next one is asked for anew.
    QLineEdit* editor = f.labelEditor();
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("New Node"));
    // The whole label has to be selected, so that the first letter typed replaces it. The tests
    // that type without clearing first rely on this.
    QCOMPARE(editor->selectedText(), QStringLiteral("New Node"));
    if (typed == u"<Esc>") {
        QTest::keyClick(editor, Qt::Key_Escape);
    } else {
        if (typed != u"<Keep>") {
            // Clearing by hand is what makes the row with an empty label work: with no keys to
            // send, nothing would replace the selected text.
            editor->selectAll();
            editor->del();
            QTest::keyClicks(editor, typed);
        }
        QTest::keyClick(editor, Qt::Key_Return);
    }
    Fluent::settle();
    // The extra editor has to be cancelled before the outline and selection are compared, because
    // its unnamed node is not part of the expected tree.
    if (tree != before) {
        // Enter kept the label, and the next node opens after it, named in place: Escape
        // ends the list and takes that one away.
        QLineEdit* next = f.labelEditor();
        QVERIFY(next);
        QCOMPARE(next->text(), QStringLiteral("New Node"));
        QTest::keyClick(next, Qt::Key_Escape);
        Fluent::settle();
    }
    QCOMPARE(f.outline(), tree);
    // After the cancelled follow-up the selection is back on the node just added, so a row that
    // keeps x expects x here.
    QCOMPARE(f.selectedPath(), selected);

    if (tree == before) {
        // An add that is taken back must not leave a step behind, or the next undo would appear to
        // do nothing.
        QCOMPARE(f.commands.history().count(), 0);
        // The only row typed with a backslash is the refused one, so the text itself tells whether
        // an error is due.
        const bool refused = typed.contains(u'\\');
        // Polls for a while instead of comparing once, since the error may be shown after the
        // events already settled. With 0 expected it passes at once if no dialog has been shown.
        QTRY_COMPARE(f.dialogs.shown().size(), refused ? 1 : 0);
        if (refused)
            QCOMPARE(f.dialogs.shown().first().caption, QStringLiteral("Error"));
        return;
    }
    QVERIFY(f.dialogs.shown().isEmpty());
    // One step, which undo takes back whole and redo puts back in its place.
    QCOMPARE(f.commands.history().count(), 1);
    // Comparing the whole outline after undo and again after redo also checks the place: a redo
    // that put x back as the last child would fail the rows that add in the middle.
    f.commands.edit().undo();
    QCOMPARE(f.outline(), before);
    f.commands.edit().redo();
    QCOMPARE(f.outline(), tree);
}

void TestFluent::addInPlace_onEmptyTree_addsTheFirstRoot()
{
    // With no node selected there is nothing to be before, after or under, so all three keys have
    // to come to the same result, a root.
    for (const QString key : {"Enter", "Shift+Enter", "Insert"}) {
        Fluent f;
        // Replaces the tree made by the constructor with an empty one.
        f.build({});
        f.tree().setFocus();
        press(f, key);
        // The loop has no data rows to name a failure, so the key is given as the message.
        QVERIFY2(f.labelEditor(), qPrintable(key));
        QTest::keyClicks(f.labelEditor(), QStringLiteral("first"));
        QTest::keyClick(f.labelEditor(), Qt::Key_Return);
        Fluent::settle();
        QTest::keyClick(f.labelEditor(), Qt::Key_Escape);  // the next line, left empty
        Fluent::settle();
        QCOMPARE(f.outline(), QStringList{"first"});
    }
}

// Checks that a list can be typed without leaving the keyboard, with each line a step of its own.
// Three lines confirmed and a fourth cancelled give three steps, not four.
void TestFluent::addInPlace_typingAList()
{
    Fluent f;
    f.tree().selectNode(f.node(QStringLiteral("B")));
    // Enter on the tree, then each line ended by Enter in the editor opens the next one.
    press(f, QStringLiteral("Enter"));
    for (const QString label : {"one", "two", "three"}) {
        // The editor of this line was opened by the Enter before it: the one on the tree for
        // "one", the one in the previous editor for the others. settle() at the end of the loop is
        // what lets it open in time.
        QVERIFY(f.labelEditor());
        QTest::keyClicks(f.labelEditor(), label);
        QTest::keyClick(f.labelEditor(), Qt::Key_Return);
        Fluent::settle();
    }
    QTest::keyClick(f.labelEditor(), Qt::Key_Escape);
    Fluent::settle();
    // B is the last root, so the outline from B to its end holds just B and the lines typed after
    // it. The labels have no path in front, which shows that they became roots and not children of
    // B.
    QCOMPARE(f.outline().mid(f.outline().indexOf(QStringLiteral("B"))),
             QStringList({"B", "one", "two", "three"}));
    QCOMPARE(f.selectedPath(), QStringLiteral("three"));
    QCOMPARE(f.commands.history().count(), 3);
}

// Several keys mean one thing to the tree and another in a text field. While a label is edited the
// text field must get them, with Tab as the exception, which moves the node.
void TestFluent::editorKeepsItsKeys()
{
    Fluent f;
    f.tree().selectNode(f.node(QStringLiteral("B")));
    QTest::keyClick(&f.tree(), Qt::Key_F2);
    QLineEdit* editor = f.labelEditor();
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);  // selects the text
    QCOMPARE(editor->selectedText(), QStringLiteral("B"));
    QTest::keyClicks(editor, QStringLiteral("Bee"));
    // On the tree this key moves a node out. Here it selects back to the start of the word, so
    // "Bee" is selected, Delete clears it, Insert changes nothing, and the letters that follow
    // leave just "Bo".
    QTest::keyClick(editor, Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClick(editor, Qt::Key_Insert);
    QTest::keyClicks(editor, QStringLiteral("Bo"));
    QTest::keyClick(editor, Qt::Key_Return);
    Fluent::settle();
    QVERIFY(f.dialogs.shown().isEmpty());  // no prompt of Append, no Delete question
    QCOMPARE(f.tree().label(f.tree().selectedNode()), QStringLiteral("Bo"));
    // Still the six nodes of the start: Insert in the editor added none and Delete removed none.
    QCOMPARE(f.outline().size(), 6);
    // Tab in the editor moves the node in, as Move In, and the editor stays open on it with
    // what was typed; Enter then keeps the label.
    f.tree().selectNode(f.node(QStringLiteral("A\\A3")));
    QTest::keyClick(&f.tree(), Qt::Key_F2);
    QVERIFY(f.labelEditor());
    QTest::keyClicks(f.labelEditor(), QStringLiteral("x"));
    QTest::keyClick(f.labelEditor(), Qt::Key_Tab);
    Fluent::settle();
    QVERIFY(f.labelEditor());
    QCOMPARE(f.labelEditor()->text(), QStringLiteral("x"));
    // node() gives 0 for a path that is not there. The path still ends in A3, because the "x" is
    // so far only text in the editor; the move must not confirm it early.
    QCOMPARE(f.node(QStringLiteral("A\\A2\\A3")) != 0, true);
    QTest::keyClick(f.labelEditor(), Qt::Key_Return);
    Fluent::settle();
    QCOMPARE(f.node(QStringLiteral("A\\A2\\x")) != 0, true);
    QCOMPARE(f.commands.history().count(), 3);  // the rename, the move, the rename
}

// Each key is tried where it can move the node and where it cannot, such as the first sibling
// going up or a root going out.
void TestFluent::moveByKeys_data()
{
    QTest::addColumn<QString>("on");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("after");  // empty: nothing moves
    const QStringList nothing;
    QTest::newRow("up: a middle sibling")
        << "A\\A2"
        << "Up" << QStringList{"A", "A\\A2", "A\\A2\\A21", "A\\A1", "A\\A3", "B"};
    QTest::newRow("up: the first sibling stays") << "A\\A1"
                                                 << "Up" << nothing;
    // B goes past A together with everything under it, not past one row at a time.
    QTest::newRow("up: a root") << "B"
                                << "Up"
                                << QStringList{"B", "A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3"};
    QTest::newRow("down: a first sibling")
        << "A\\A1"
        << "Down" << QStringList{"A", "A\\A2", "A\\A2\\A21", "A\\A1", "A\\A3", "B"};
    QTest::newRow("down: the last sibling stays") << "A\\A3"
                                                  << "Down" << nothing;
    QTest::newRow("down: the last root stays") << "B"
                                               << "Down" << nothing;
    QTest::newRow("in: under the previous sibling")
        << "A\\A3"
        << "Right" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A2\\A3", "B"};
    QTest::newRow("in: a root under the root before")
        << "B"
        << "Right" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A3", "A\\B"};
    QTest::newRow("in: a first sibling stays") << "A\\A1"
                                               << "Right" << nothing;
    QTest::newRow("out: a deep node after its parent")
        << "A\\A2\\A21"
        << "Left" << QStringList{"A", "A\\A1", "A\\A2", "A\\A21", "A\\A3", "B"};
    // A1 lands directly after A, its former parent, and so before B, not at the end of the roots.
    QTest::newRow("out: a child of a root becomes a root")
        << "A\\A1"
        << "Left" << QStringList{"A", "A\\A2", "A\\A2\\A21", "A\\A3", "A1", "B"};
    QTest::newRow("out: a root stays") << "A"
                                       << "Left" << nothing;
    QTest::newRow("Tab: in, under the previous sibling")
        << "A\\A3"
        << "Tab" << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A2\\A3", "B"};
    QTest::newRow("Tab: a first sibling stays") << "A\\A1"
                                                << "Tab" << nothing;
    QTest::newRow("Shift+Tab: out, after its parent")
        << "A\\A2\\A21"
        << "Shift+Tab" << QStringList{"A", "A\\A1", "A\\A2", "A\\A21", "A\\A3", "B"};
}

// Nothing is settled between the press and the checks: the move has to be complete when the key
// press returns.
void TestFluent::moveByKeys()
{
    QFETCH(QString, on);
    QFETCH(QString, key);
    QFETCH(QStringList, after);
    Fluent f;
    const QStringList before = f.outline();
    // Moving in or out changes the path but not the label, so the last part of the path is what
    // identifies the node afterwards.
    const QString label = on.section(u'\\', -1);
    f.tree().selectNode(f.node(on));
    press(f, key);
    QVERIFY(f.dialogs.shown().isEmpty());
    if (after.isEmpty()) {
        QCOMPARE(f.outline(), before);
        // A key that cannot move the node must add no empty step to the history.
        QCOMPARE(f.commands.history().count(), 0);
        return;
    }
    QCOMPARE(f.outline(), after);
    QCOMPARE(f.tree().label(f.tree().selectedNode()), label);
    QCOMPARE(f.commands.history().count(), 1);
    f.commands.edit().undo();
    QCOMPARE(f.outline(), before);
}

// A moved node could easily come back closed and unselected in the view. This checks that it does
// not, and that its neighbours do not change either.
void TestFluent::moveByKeys_keepsExpansionAndSelection()
{
    Fluent f;
    // Numbers as in Fluent: A is 1, A1 is 2, A11 is 3 and B is 4, so "4>B1" goes under B.
    f.build({"+A", "1>A1", "2>A11", "+B", "4>B1"});
    // Only A and A1 are opened again, which leaves B closed. With everything open, a view that
    // lost or mixed up the state of its rows could still pass.
    f.tree().collapseAll();
    f.tree().expand(f.tree().treeModel().indexOf(f.node(QStringLiteral("A"))));
    f.tree().expand(f.tree().treeModel().indexOf(f.node(QStringLiteral("A\\A1"))));
    f.tree().selectNode(f.node(QStringLiteral("A")));
    press(f, QStringLiteral("Down"));
    QCOMPARE(f.outline(), QStringList({"B", "B\\B1", "A", "A\\A1", "A\\A1\\A11"}));
    QVERIFY(f.tree().isNodeExpanded(f.node(QStringLiteral("A"))));
    QVERIFY(f.tree().isNodeExpanded(f.node(QStringLiteral("A\\A1"))));
    // B now stands in the first row, where the open A was. It has to stay closed, as expansion
    // belongs to the node and not to the row.
    QVERIFY(!f.tree().isNodeExpanded(f.node(QStringLiteral("B"))));
    QCOMPARE(f.selectedPath(), QStringLiteral("A"));
    // The current index is separate from the selection, and the arrow keys start from it, so it
    // has to follow the move too.
    QCOMPARE(f.tree().currentIndex(), f.tree().treeModel().indexOf(f.node(QStringLiteral("A"))));
    // In under B, which opens to show it.
    press(f, QStringLiteral("Right"));
    QCOMPARE(f.selectedPath(), QStringLiteral("B\\A"));
    QVERIFY(f.tree().isNodeExpanded(f.node(QStringLiteral("B"))));
    QVERIFY(f.tree().isNodeExpanded(f.node(QStringLiteral("B\\A\\A1"))));
}

// The same target row gives three results depending on the height of the drop: before it, under it
// or after it.
void TestFluent::dragAndDrop_data()
{
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");     // empty: below the last row
    QTest::addColumn<int>("where");          // -1 upper edge, 0 middle, 1 lower edge
    QTest::addColumn<QStringList>("after");  // empty: refused
    QTest::newRow("on the middle: last child")
        << "B"
        << "A\\A2" << 0 << QStringList{"A", "A\\A1", "A\\A2", "A\\A2\\A21", "A\\A2\\B", "A\\A3"};
    QTest::newRow("on the upper edge: before")
        << "B"
        << "A\\A2" << -1 << QStringList{"A", "A\\A1", "A\\B", "A\\A2", "A\\A2\\A21", "A\\A3"};
    QTest::newRow("on the lower edge: after")
        << "A\\A1"
        << "A\\A3" << 1 << QStringList{"A", "A\\A2", "A\\A2\\A21", "A\\A3", "A\\A1", "B"};
    // With no target "where" has no effect. A21 comes along, as a moved node takes its subtree
    // with it.
    QTest::newRow("below the last row: the last root")
        << "A\\A2"
        << "" << 0 << QStringList{"A", "A\\A1", "A\\A3", "B", "A2", "A2\\A21"};
    // Accepting this would make A a descendant of itself and cut the branch off from the roots.
    QTest::newRow("into its own subtree: refused") << "A"
                                                   << "A\\A2\\A21" << 0 << QStringList{};
    QTest::newRow("onto itself: refused") << "A\\A2"
                                          << "A\\A2" << 0 << QStringList{};
}

namespace {

// A drag over `viewport` to `at` with `data`, dropped there when the view takes it; whether
// it took it.
bool sendDrag(QWidget* viewport, QMimeData* data, const QPoint& at)
{
    // Enter, move, drop is the order in which Qt delivers a drag. Both actions are offered, so the
    // view itself has to choose between moving and copying. The data stays the caller's and must
    // outlive these calls.
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    // The answer to the move decides, as in a real drag: a view that refuses the position gets a
    // leave and no drop. The result therefore tells that the position was taken, not what the drop
    // then did.
    if (!move.isAccepted()) {
        QDragLeaveEvent leave;
        QApplication::sendEvent(viewport, &leave);
        return false;
    }
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    return true;
}

// Drags the node at `path` to `target` (empty: below the last row), `dx` pixels right of the
// row's middle, and drops it when the view takes it; whether it took it.
bool dragTo(Fluent& f, const QString& path, const QString& target, int dx = 0)
{
    // Looked up by path each time, so it also works after an earlier drop has changed the tree.
    const int node = f.node(path);
    f.tree().selectNode(node);  // a drag starts from the selected row
    QPoint at;
    if (target.isEmpty()) {
        // Walks down the visible rows until there is no index below, leaving the rectangle of the
        // last one. It is found this way because an earlier drop may have put another node than B
        // at the bottom.
        QRect bottom;  // the last row shown
        for (QModelIndex i = f.tree().model()->index(0, 0); i.isValid(); i = f.tree().indexBelow(i))
            bottom = f.tree().visualRect(i);
        // 20 pixels under the last row is empty space in the view, where no row can be the target.
        at = QPoint(bottom.center().x(), bottom.bottom() + 20);
    } else {
        const QRect row = f.tree().visualRect(f.tree().indexOf(f.node(target)));
        at = QPoint(row.center().x() + dx, row.center().y());
    }
    // Takes the data the view would give a drag of this node, without starting one, which would
    // wait for the mouse.
    std::unique_ptr<QMimeData> data = f.tree().dragData(node);
    return sendDrag(f.tree().viewport(), data.get(), at);
}

}  // namespace

// Three rows first drop A1 below the last row, making it the last root, and then try the refused
// drag. They check that a successful drop leaves nothing behind that lets the next one through.
void TestFluent::dragIntoOwnSubtree_refusedInEveryState_data()
{
    QTest::addColumn<QString>("first");  // dropped below the last row first; empty: none
    QTest::addColumn<QString>("dragged");
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("dx");
    QTest::newRow("onto its grandchild, in a fresh window") << ""
                                                            << "A"
                                                            << "A\\A2\\A21" << 0;
    QTest::newRow("onto its grandchild, after a drop below the last row") << "A\\A1"
                                                                          << "A"
                                                                          << "A\\A2\\A21" << 0;
    // A2 is dropped on its own row, 60 pixels right of the middle, so the sideways distance must
    // not turn it into a drop somewhere else.
    QTest::newRow("sideways on its own row, after a drop below the last row") << "A\\A1"
                                                                              << "A\\A2"
                                                                              << "A\\A2" << 60;
    QTest::newRow("onto its child, after a drop below the last row") << "A\\A1"
                                                                     << "A"
                                                                     << "A\\A3" << 0;
}

void TestFluent::dragIntoOwnSubtree_refusedInEveryState()
{
    QFETCH(QString, first);
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, dx);
    Fluent f;
    // Synthetic events come from no view; as a move within one view, Qt's own check of a
    // drop onto the dragged rows takes them as the real drag's.
    f.tree().setDragDropMode(QAbstractItemView::InternalMove);
    if (!first.isEmpty())
        QVERIFY(dragTo(f, first, QString()));
    // Taken after the first drop, as is the step count, so that drop counts as part of the
    // starting state.
    const QStringList before = f.outline();
    const int steps = f.commands.history().count();
    // The result is not checked: what matters is that tree and history are the same afterwards,
    // whether the view refuses the position or takes the drop and does nothing.
    dragTo(f, dragged, target, dx);
    QCOMPARE(f.outline(), before);
    QCOMPARE(f.commands.history().count(), steps);
}

void TestFluent::dragAndDrop()
{
    QFETCH(QString, dragged);
    QFETCH(QString, target);
    QFETCH(int, where);
    QFETCH(QStringList, after);
    Fluent f;
    const QStringList before = f.outline();
    const int node = f.node(dragged);
    f.tree().selectNode(node);
    QPoint at;
    if (target.isEmpty()) {
        // In a fresh window B is the last row, so its rectangle marks the bottom.
        const QRect last =
            f.tree().visualRect(f.tree().treeModel().indexOf(f.node(QStringLiteral("B"))));
        at = QPoint(last.center().x(), last.bottom() + 20);
    } else {
        const QRect row = f.tree().visualRect(f.tree().treeModel().indexOf(f.node(target)));
        // One pixel inside the row, so that the point is still on it but within the strip that
        // counts as its edge. For a row from y 40 that is 20 high, bottom() is 59, and the three
        // points are 41, 49 and 58.
        at = QPoint(row.center().x(), where < 0   ? row.top() + 1
                                      : where > 0 ? row.bottom() - 1
                                                  : row.center().y());
    }
    std::unique_ptr<QMimeData> data = f.tree().dragData(node);
    const bool taken = sendDrag(f.tree().viewport(), data.get(), at);
    QCOMPARE(taken, !after.isEmpty());
    if (!taken) {
        QCOMPARE(f.outline(), before);
        QVERIFY(f.dialogs.shown().isEmpty());
        return;
    }
    QCOMPARE(f.outline(), after);
    // Compared by label, since the path of the moved node is a new one.
    QCOMPARE(f.tree().label(f.tree().selectedNode()), dragged.section(u'\\', -1));
    QVERIFY(f.tree().isNodeExpanded(f.node(QStringLiteral("A"))));
    QCOMPARE(f.commands.history().count(), 1);
    f.commands.edit().undo();
    QCOMPARE(f.outline(), before);
}

// Text from outside arrives as an indented list and becomes a branch: "two" is indented under
// "one", so dropping on B gives B\one\two. Both nodes together are one undo step.
void TestFluent::dropFromElsewhere_isPastedWhereItLands()
{
    Fluent f;
    QMimeData data;
    data.setText(QStringLiteral("- one\n  - two\n"));
    const QRect row =
        f.tree().visualRect(f.tree().treeModel().indexOf(f.node(QStringLiteral("B"))));
    const QPoint at = row.center();
    QWidget* viewport = f.tree().viewport();
    // Only copying is offered here, unlike in sendDrag, so the view has to accept a source that
    // cannot be moved from.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(f.outline().contains(QStringLiteral("B\\one\\two")));
    QCOMPARE(f.commands.history().count(), 1);
}

void TestFluent::dragFromAnotherTree_isCopiedNeverMoved_data()
{
    QTest::addColumn<bool>("otherProgram");  // else another view of this program
    QTest::newRow("from another view") << false;
    QTest::newRow("from another Quendle, whose node has the number of one of ours") << true;
}

// sendDrag offers moving as well as copying, so it is the view that has to see that the node is
// not its own. If it went by the node's number alone, it would move our A2 instead of adding a
// copy.
void TestFluent::dragFromAnotherTree_isCopiedNeverMoved()
{
    QFETCH(bool, otherProgram);
    Fluent f;
    const QStringList before = f.outline();
    // Declared before its view, so that it is destroyed after it.
    TreeModel otherModel;
    TreeView other(otherModel);
    std::unique_ptr<QMimeData> data;
    if (otherProgram) {
        // Its nodes are numbered as ours are: what it drags names a node of ours but for the
        // program it comes from.
        data = f.tree().dragData(f.node(QStringLiteral("A\\A2")));
        for (const QString& format : data->formats()) {
            if (format.contains(u"dragged-node")) {
                QList<QByteArray> parts = data->data(format).split(' ');
                // Checks the layout before changing it: if the format ever gets more or fewer
                // parts, the test stops here instead of altering the wrong one.
                QCOMPARE(parts.size(), 3);
                // The first part tells which program the drag comes from. One higher makes it
                // another program, while the node's number stays that of our A2.
                parts[0] = QByteArray::number(parts[0].toLongLong() + 1);
                data->setData(format, parts.join(' '));
            }
        }
    } else {
        const int a2 = other.treeModel().add(QStringLiteral("A2"));
        other.treeModel().add(a2, Relationship::Child, QStringLiteral("A21"));
        data = other.dragData(a2);
    }
    const QRect row =
        f.tree().visualRect(f.tree().treeModel().indexOf(f.node(QStringLiteral("B"))));
    QVERIFY(sendDrag(f.tree().viewport(), data.get(), row.center()));
    // A copy under B, and A2 where it was.
    QStringList copied = before;
    // B is the last row of the outline, so the copies under it can simply be added at the end.
    copied << QStringLiteral("B\\A2") << QStringLiteral("B\\A2\\A21");
    QCOMPARE(f.outline(), copied);
    QCOMPARE(f.commands.history().count(), 1);
    f.commands.edit().undo();
    QCOMPARE(f.outline(), before);
}

void TestFluent::deleteKey_runsDeleteNode()
{
    Fluent f;
    f.tree().selectNode(f.node(QStringLiteral("A\\A2")));
    // The answer is set before the key, because the question is asked while the key press is being
    // handled.
    f.dialogs.ok();
    QTest::keyClick(&f.tree(), Qt::Key_Delete);
    // Compared letter for letter, so a change to the wording of the question has to be made here
    // too.
    QCOMPARE(f.dialogs.texts(), QStringList{"Selected node will be delete. Continue ?"});
    QCOMPARE(f.node(QStringLiteral("A\\A2")), 0);
    // The child goes with its parent and does not move up to take its place.
    QCOMPARE(f.node(QStringLiteral("A\\A2\\A21")), 0);
}

void TestFluent::changeParent_byKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("moves");
    QTest::newRow("Escape cancels") << int(Qt::Key_Escape) << false;
    QTest::newRow("Enter completes") << int(Qt::Key_Return) << true;
    QTest::newRow("Space completes") << int(Qt::Key_Space) << true;
}

// While a change of parent is armed, Enter and Space complete it and Escape drops it, in place of
// what they do in the tree otherwise. Enter would normally open a new node, which is why the label
// editor is checked below.
void TestFluent::changeParent_byKeys()
{
    QFETCH(int, key);
    QFETCH(bool, moves);
    Fluent f;
    f.tree().selectNode(f.node(QStringLiteral("B")));
    f.dialogs.ok();
    f.commands.parentChange().beginChangeParent();
    QVERIFY(f.commands.parentChange().isAwaitingNewParent());
    // Without modifiers Up only moves the selection. The row above B is A3, the last child of the
    // expanded A, and moving there must leave the change armed.
    QTest::keyClick(&f.tree(), Qt::Key_Up);  // to A3, by the keyboard alone
    QCOMPARE(f.selectedPath(), QStringLiteral("A\\A3"));
    QTest::keyClick(&f.tree(), static_cast<Qt::Key>(key));
    QVERIFY(!f.commands.parentChange().isAwaitingNewParent());
    QVERIFY(!f.labelEditor());  // no label editor, no new node
    QCOMPARE(f.node(QStringLiteral("A\\A3\\B")) != 0, moves);
    // Together with the check before it: B is in exactly one of the two places, so it is neither
    // copied nor lost.
    QCOMPARE(f.node(QStringLiteral("B")) != 0, !moves);
    QCOMPARE(f.commands.history().count(), moves ? 1 : 0);
    // Disarmed, Escape and Space are the tree's own keys again.
    QTest::keyClick(&f.tree(), Qt::Key_Escape);
    // A completed move only changes a parent, so six nodes are right for each row of the table.
    QCOMPARE(f.outline().size(), 6);
}

// Supplies main() with the QApplication that widgets need. The moc file is included after the
// class because the class is defined in this source file and not in a header.
QTEST_MAIN(TestFluent)
#include "tst_fluent.moc"
