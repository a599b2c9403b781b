// SPDX-License-Identifier: MIT
#include "support/outline.h"
#include "support/pendingedit.h"
#include "support/treebuilder.h"
#include "tree/failure.h"
#include "window/treeview.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace quendle;

using quendle::test::outlineOf;

// Exercises a tree view together with its model and checks what the two report after a change.
// Each test makes a TreeModel and a TreeView on it, then changes the tree through
// view.treeModel(), and reads the result back as an outline, signal counts, expansion, selection
// or the text of the accessible table. Nodes go by numbers from 1 in the order they were added,
// wherever they stand in the tree; a removal renumbers the later ones, and 0 stands for no node. A
// slot ending in _data fills the table for the slot of the same name, which runs once per row.
class TestTreeView : public QObject {
    Q_OBJECT

private slots:
    void modelFollowsEveryChange();
    void moveOntoItself_isRefusedAndChangesNothing();
    void fullTree_refusesAddWithoutNotifying();
    void rebuild_isOneReset();
    void selection_noneUntilChosenOrCleared();
    void ensureVisible_expandsAncestors();
    void expandAll_andCollapseAll();
    void subtree_expandedAndCollapsed_aloneAndWhole();
    void labelEditing_data();
    void labelEditing();
    void clickEdit_canBeHeldBack();
    void rightButton_reportsCode_selectsTheRowButClicksNothing();
    void accessibleRows_sayLevelPlaceAndState();
    void accessibleRow_isFoundWhereItIsDrawn_data();
    void accessibleRow_isFoundWhereItIsDrawn();
};

namespace {

// What a screen reader reads of the row that shows node `node`: its label and description.
QString spoken(TreeView& view, int node)
{
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&view);
    // Both failures come back as text instead of stopping here, so the caller's QCOMPARE prints
    // them beside the expected words.
    if (!tree || !tree->tableInterface())
        return QStringLiteral("(no table)");
    // Starts at -1 because the loop counts the node's own row too: the topmost node ends at 0.
    // indexAbove() walks the laid-out rows only, so the node must not be inside a collapsed one.
    int row = -1;
    for (QModelIndex i = view.treeModel().indexOf(node); i.isValid(); i = view.indexAbove(i))
        ++row;
    QAccessibleInterface* cell = tree->tableInterface()->cellAt(row, 0);
    if (!cell)
        return QStringLiteral("(no cell)");
    return cell->text(QAccessible::Name) + QStringLiteral(": ") +
           cell->text(QAccessible::Description);
}

}  // namespace

void TestTreeView::accessibleRows_sayLevelPlaceAndState()
{
    TreeModel model;
    TreeView view(model);
    // The number before ">" is the parent, so the nodes become A=1, A1=2, A2=3, A21=4, A3=5, B=6.
    // The checks below use these numbers.
    view.treeModel().rebuild([](Nodes& nodes) {
        test::apply(nodes, {"+A", "1>A1", "1>A2", "3>A21", "1>A3", "+B"});
    });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Only A is opened. A2 stays closed, so A21 has no row yet and is not asked for until node 3
    // is expanded.
    view.expand(view.treeModel().indexOf(1));
    QCOMPARE(spoken(view, 1), QStringLiteral("A: level 1, 1 of 2, expanded"));
    // A1 has no children, so its description ends after its place: neither "expanded" nor
    // "collapsed" is said of a leaf.
    QCOMPARE(spoken(view, 2), QStringLiteral("A1: level 2, 1 of 3"));
    QCOMPARE(spoken(view, 3), QStringLiteral("A2: level 2, 2 of 3, collapsed"));
    QCOMPARE(spoken(view, 5), QStringLiteral("A3: level 2, 3 of 3"));
    QCOMPARE(spoken(view, 6), QStringLiteral("B: level 1, 2 of 2"));

    view.expand(view.treeModel().indexOf(3));
    QCOMPARE(spoken(view, 3), QStringLiteral("A2: level 2, 2 of 3, expanded"));
    QCOMPARE(spoken(view, 4), QStringLiteral("A21: level 3, 1 of 1"));
    // B keeps its number 6 although it now stands above A1. With four children under A, A3 goes
    // from 3 of 3 to 4 of 4.
    view.treeModel().moveToRow(6, 1, 0);  // B becomes A's first child
    QCOMPARE(spoken(view, 6), QStringLiteral("B: level 2, 1 of 4"));
    QCOMPARE(spoken(view, 5), QStringLiteral("A3: level 2, 4 of 4"));
    view.treeModel().remove(2);  // A1 goes; the nodes after it close up
    // A is the only root left since B moved in. A3 was node 5 and is now 4, and its place drops
    // from 4 to 3.
    QCOMPARE(spoken(view, 1), QStringLiteral("A: level 1, 1 of 1, expanded"));
    QCOMPARE(spoken(view, 4), QStringLiteral("A3: level 2, 3 of 3"));
}

void TestTreeView::accessibleRow_isFoundWhereItIsDrawn_data()
{
    QTest::addColumn<bool>("scrolled");   // to the bottom, so that rows stand above the view
    QTest::addColumn<bool>("collapsed");  // some nodes collapsed, so that rows are left out
    QTest::newRow("from the top, all open") << false << false;
    QTest::newRow("scrolled to the bottom") << true << false;
    QTest::newRow("scrolled, some closed") << true << true;
}

// The row a screen reader is told of when a node opens or closes is found from where the row
// is drawn: for every row, whatever the scrolling, it is the one the accessible table holds
// for that node, as counting the rows above it one by one finds.
void TestTreeView::accessibleRow_isFoundWhereItIsDrawn()
{
    QFETCH(bool, scrolled);
    QFETCH(bool, collapsed);
    TreeModel model;
    TreeView view(model);
    view.treeModel().rebuild([](Nodes& nodes) {
        // One hundred roots, each with a child and a grandchild. The tree starts empty, so the
        // label "Node n" belongs to node n: for i = 2 these are 4, 5 and 6.
        for (int i = 1; i <= 100; ++i) {
            const int parent = nodes.add(QStringLiteral("Node %1").arg(3 * i - 2));
            const int child =
                nodes.add(parent, Relationship::Child, QStringLiteral("Node %1").arg(3 * i - 1));
            nodes.add(child, Relationship::Child, QStringLiteral("Node %1").arg(3 * i));
        }
    });
    // Far too small for 300 rows, so most of them lie outside the viewport and scrolling to the
    // bottom really moves the content.
    view.resize(300, 200);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setAllExpanded(true);
    if (collapsed) {
        // Steps of 7 meet roots, children and grandchildren in turn: 1, 8, 15, and so on. That
        // closes 15 roots, hiding two rows each, and 14 children, hiding one each. count() is the
        // number of nodes, not of rows, so collapsing does not shorten the loop.
        for (int i = 1; i <= view.count(); i += 7)
            view.collapse(view.indexOf(i));
    }
    // Comes after the collapsing, which shortens the content; done the other way round, the view
    // might no longer stand at the bottom.
    if (scrolled)
        view.scrollToBottom();
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(&view);
    QVERIFY(tree && tree->tableInterface());
    int counted = 0;
    // Advances the index and the count together, so that counted is the number of rows above i.
    // This slow count is the measure for shownRow().
    for (QModelIndex i = view.model()->index(0, 0); i.isValid();
         i = view.indexBelow(i), ++counted) {
        QCOMPARE(view.shownRow(i), counted);
        QAccessibleInterface* cell = tree->tableInterface()->cellAt(counted, 0);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), view.label(view.nodeAt(i)));
    }
    // Guards against a loop that ended early and so compared next to nothing. There are 300 rows
    // with all open, and 300 - 30 - 14 = 256 with some closed.
    QVERIFY(counted > 100);
    QCOMPARE(view.shownRow(QModelIndex()), -1);  // no node: no row
}

// Takes the model through adding, moving, renaming, removing and clearing, comparing the whole
// outline after the steps that change its shape.
void TestTreeView::modelFollowsEveryChange()
{
    TreeModel model;
    TreeView view(model);
    // Attached before the first change, the tester checks the model's indexes and signals
    // throughout and reports a breach as a test failure.
    QAbstractItemModelTester tester(&view.treeModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int a = view.treeModel().add(QStringLiteral("A"));
    const int b = view.treeModel().add(QStringLiteral("B"));
    const int a1 = view.treeModel().add(a, Relationship::Child, QStringLiteral("A1"));
    // Relationship::Previous puts the new node before A1 under the same parent, so A0 comes first
    // in the outline though it was added later.
    view.treeModel().add(a1, Relationship::Previous, QStringLiteral("A0"));
    view.treeModel().add(b, Relationship::Child, QStringLiteral("B1"));
    QCOMPARE(outlineOf(view.treeModel()), QStringList({"A", "A\\A0", "A\\A1", "B", "B\\B1"}));

    // B takes its child B1 along, and both paths grow by the new ancestors.
    view.treeModel().moveUnder(b, a1);
    QCOMPARE(outlineOf(view.treeModel()),
             QStringList({"A", "A\\A0", "A\\A1", "A\\A1\\B", "A\\A1\\B\\B1"}));
    view.treeModel().moveUnder(a1, a);  // already the last child: nothing changes
    QCOMPARE(view.parentOf(a1), a);

    // Nodes were added in the order A, B, A1, A0, B1, so 5 is B1. Renaming the root shows in the
    // path of a node three levels below it.
    view.treeModel().setText(a, QStringLiteral("Z"));
    QCOMPARE(view.fullPath(5), QStringLiteral("Z\\A1\\B\\B1"));

    // A1 goes with B and B1 beneath it, that is nodes 3, 2 and 5. A0 closes up from 4 to 2, which
    // the label check below relies on.
    view.treeModel().remove(a1);
    QCOMPARE(outlineOf(view.treeModel()), QStringList({"Z", "Z\\A0"}));
    QCOMPARE(view.count(), 2);
    QCOMPARE(view.label(2), QStringLiteral("A0"));
    view.treeModel().clear();
    QCOMPARE(view.count(), 0);
    QCOMPARE(view.treeModel().rowCount(), 0);
}

void TestTreeView::moveOntoItself_isRefusedAndChangesNothing()
{
    TreeModel model;
    TreeView view(model);
    QAbstractItemModelTester tester(&view.treeModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    const int a = view.treeModel().add(QStringLiteral("A"));
    const int b = view.treeModel().add(a, Relationship::Child, QStringLiteral("B"));
    const int c = view.treeModel().add(b, Relationship::Child, QStringLiteral("C"));
    // Watches the announcement that precedes a move: a refusal has to come before any view is told
    // that rows are about to go.
    QSignalSpy moves(&view.treeModel(), &QAbstractItemModel::rowsAboutToBeMoved);
    // The three targets are the node itself, its child and its grandchild. Each lies in the
    // subtree being moved, which would cut it off from the root.
    for (int target : {a, b, c}) {
        QVERIFY_THROWS_EXCEPTION(Failure, view.treeModel().moveUnder(a, target));
    }
    QCOMPARE(moves.count(), 0);
    QCOMPARE(outlineOf(view.treeModel()), QStringList({"A", "A\\B", "A\\B\\C"}));
}

void TestTreeView::fullTree_refusesAddWithoutNotifying()
{
    // Sets the node limit to 300 for this test, so that a full tree is cheap to build and the
    // limit shows in the message.
    const ScopedTreeLimits limits({.nodes = 300});
    TreeModel model;
    TreeView view(model);
    view.treeModel().rebuild([](Nodes& nodes) {
        for (int i = 0; i < 300; ++i)
            nodes.add(QString::number(i));
    });
    // Created after the filling, so that it counts only what the refused add sends out.
    QSignalSpy inserts(&view.treeModel(), &QAbstractItemModel::rowsAboutToBeInserted);
    try {
        // A Failure skips the QFAIL line, which is reached only when the add returns normally.
        view.treeModel().add(1, Relationship::Child, QStringLiteral("one too many"));
        QFAIL("the 301st node was added");
    } catch (const Failure& failure) {
        QCOMPARE(failure.description(),
                 QStringLiteral("The tree cannot hold more than 300 nodes."));
    }
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(view.count(), 300);
}

// The callback throws after one node. The exception must reach the caller, yet the reset has to be
// completed, or attached views would stay in the middle of it; the node added before the throw
// remains.
void TestTreeView::rebuild_isOneReset()
{
    TreeModel model;
    TreeView view(model);
    QAbstractItemModelTester tester(&view.treeModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&view.treeModel(), &QAbstractItemModel::modelReset);
    QSignalSpy inserts(&view.treeModel(), &QAbstractItemModel::rowsInserted);
    QVERIFY_THROWS_EXCEPTION(Failure, view.treeModel().rebuild([](Nodes& nodes) {
        nodes.add(QStringLiteral("kept"));
        throw Failure(QStringLiteral("cut short"));
    }));
    QCOMPARE(resets.count(), 1);
    // Nodes added inside rebuild() are covered by the reset and must not be announced a second
    // time as inserted rows.
    QCOMPARE(inserts.count(), 0);
    QCOMPARE(outlineOf(view.treeModel()), QStringList({"kept"}));
}

void TestTreeView::selection_noneUntilChosenOrCleared()
{
    TreeModel model;
    TreeView view(model);
    QCOMPARE(view.selectedNode(), 0);
    view.treeModel().add(QStringLiteral("A"));
    const int b = view.treeModel().add(QStringLiteral("B"));
    // Adding nodes selects none of them, not even the first.
    QCOMPARE(view.selectedNode(), 0);

    view.selectNode(b);
    QCOMPARE(view.selectedNode(), b);
    view.treeModel().remove(b);
    QCOMPARE(view.selectedNode(), 1);  // a neighbour takes the selection over
    view.treeModel().add(QStringLiteral("C"));
    // Two nodes, A and C, stand in the tree here. Clearing leaves no neighbour to take the
    // selection, so it falls back to 0.
    view.treeModel().clear();
    QCOMPARE(view.selectedNode(), 0);
}

void TestTreeView::ensureVisible_expandsAncestors()
{
    TreeModel model;
    TreeView view(model);
    const int a = view.treeModel().add(QStringLiteral("A"));
    const int b = view.treeModel().add(a, Relationship::Child, QStringLiteral("B"));
    const int c = view.treeModel().add(b, Relationship::Child, QStringLiteral("C"));
    QVERIFY(!view.isNodeExpanded(a));
    // Opens the nodes above C, which is what brings its row into view; C itself has no reason to
    // open.
    view.ensureVisible(c);
    QVERIFY(view.isNodeExpanded(a));
    QVERIFY(view.isNodeExpanded(b));
    QVERIFY(!view.isNodeExpanded(c));
}

void TestTreeView::subtree_expandedAndCollapsed_aloneAndWhole()
{
    TreeModel model;
    TreeView view(model);
    // A, with a chain of 20000 under it, and B with a child: only A's subtree changes.
    const int a = view.treeModel().add(QStringLiteral("A"));
    // Starts at A and moves down with each add, so every new node hangs under the one before. It
    // ends at the deepest, a leaf. rebuild() adds to the tree as it stands, so A is still there as
    // the first parent.
    int last = a;
    view.treeModel().rebuild([&last](Nodes& nodes) {
        for (int i = 0; i < 20000; ++i)
            last = nodes.add(last, Relationship::Child, QStringLiteral("n"));
    });
    const int b = view.treeModel().add(QStringLiteral("B"));
    view.treeModel().add(b, Relationship::Child, QStringLiteral("B1"));
    view.setSubtreeExpanded(a, true);
    QVERIFY(view.isNodeExpanded(a));
    // The parent of the deepest node is the last one that can open, so this shows that the
    // expansion went all the way down.
    QVERIFY(view.isNodeExpanded(view.nodes().parentOf(last)));
    QVERIFY(!view.isNodeExpanded(last));  // a leaf: nothing to open
    QVERIFY(!view.isNodeExpanded(b));
    // B is opened by hand first, so that the collapse of A's subtree would be caught if it closed
    // B too.
    view.expand(view.treeModel().indexOf(b));
    view.setSubtreeExpanded(a, false);
    QVERIFY(!view.isNodeExpanded(a));
    QVERIFY(!view.isNodeExpanded(view.nodes().parentOf(last)));
    QVERIFY(view.isNodeExpanded(b));
}

void TestTreeView::expandAll_andCollapseAll()
{
    TreeModel model;
    TreeView view(model);
    const int a = view.treeModel().add(QStringLiteral("A"));
    const int b = view.treeModel().add(a, Relationship::Child, QStringLiteral("B"));
    view.treeModel().add(b, Relationship::Child, QStringLiteral("C"));
    const int d = view.treeModel().add(QStringLiteral("D"));
    view.treeModel().add(d, Relationship::Child, QStringLiteral("E"));
    view.setAllExpanded(true);
    // Only A, B and D have children; C and E are leaves and are left out.
    for (int i : {a, b, d})
        QVERIFY(view.isNodeExpanded(i));
    view.setAllExpanded(false);
    for (int i : {a, b, d})
        QVERIFY(!view.isNodeExpanded(i));
}

void TestTreeView::labelEditing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("taken");  // what the label taker was given
    QTest::newRow("enter gives the text as typed")
        << "  two  words " << int(Qt::Key_Return) << QStringList{"  two  words "};
    // An empty list means the taker was not called at all. The next row's list holds one empty
    // string: it was called, with no text.
    QTest::newRow("escape gives nothing") << "other" << int(Qt::Key_Escape) << QStringList{};
    QTest::newRow("an emptied label is given too") << "" << int(Qt::Key_Return) << QStringList{""};
    QTest::newRow("a separator is given as typed")
        << "a\\b" << int(Qt::Key_Return) << QStringList{"a\\b"};
}

void TestTreeView::labelEditing()
{
    QFETCH(QString, typed);
    QFETCH(int, key);
    QFETCH(QStringList, taken);

    TreeModel model;
    TreeView view(model);
    const int node = view.treeModel().add(QStringLiteral("Old"));
    QStringList given;
    // Records the text of each call, so an extra call would lengthen the list and fail the
    // comparison. The captures are references, and the locals outlive the editing.
    view.setLabelTaker([&](int edited, const QString& text) {
        given << text;
        return edited == node;
    });
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    view.selectNode(node);
    // F2 goes to the view and edits the current node, which is why the view was focused and the
    // node selected first.
    QTest::keyClick(&view, Qt::Key_F2);
    auto* editor = view.findChild<QLineEdit*>();
    QVERIFY(editor);
    // The field opens with the old label. It is emptied by hand, because the row with nothing to
    // type would otherwise leave "Old" in it.
    editor->selectAll();
    editor->del();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, static_cast<Qt::Key>(key));
    // A closed editor may be deleted only when events are next handled, so being hidden counts as
    // gone as well.
    QTRY_VERIFY(!view.findChild<QLineEdit*>() || !view.findChild<QLineEdit*>()->isVisible());
    QCOMPARE(given, taken);
    // The view changes no label itself: the commands keep it as a step of the history.
    QCOMPARE(view.label(node), QStringLiteral("Old"));
}

void TestTreeView::clickEdit_canBeHeldBack()
{
    TreeModel model;
    TreeView view(model);
    const int node = view.treeModel().add(QStringLiteral("A"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // Selected beforehand, since it is a click on an already selected node that starts editing.
    view.selectNode(node);
    bool allowed = false;
    // Captures the flag by reference, so the same callback answers differently once the test sets
    // it to true.
    view.setClickEditAllowed([&allowed] { return allowed; });
    QSignalSpy clicks(&view, &TreeView::nodeClicked);
    const QPoint at = view.visualRect(view.treeModel().indexOf(node)).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    // Holding back the editor must not hold back the click: nodeClicked is still sent, with the
    // node's number.
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(clicks.first().first().toInt(), node);
    QVERIFY(!test::labelEditorOpenOrDue(view));  // no editor opens
    // Allowed, the same click on the selected node does open one.
    allowed = true;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, at);
    QVERIFY(test::labelEditorOpenOrDue(view));
    // The editor may open a moment after the click, so the test waits for the field itself.
    QTRY_VERIFY(view.findChild<QLineEdit*>());
}

void TestTreeView::rightButton_reportsCode_selectsTheRowButClicksNothing()
{
    TreeModel model;
    TreeView view(model);
    const int a = view.treeModel().add(QStringLiteral("A"));
    const int b = view.treeModel().add(QStringLiteral("B"));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // A is selected first, so that finding B selected later can only come from the press.
    view.selectNode(a);
    QSignalSpy presses(&view, &TreeView::mousePressed);
    QSignalSpy clicks(&view, &TreeView::nodeClicked);
    const QPoint atB = view.visualRect(view.treeModel().indexOf(b)).center();
    QTest::mousePress(view.viewport(), Qt::RightButton, Qt::ShiftModifier, atB);
    QCOMPARE(presses.count(), 1);
    QCOMPARE(presses.first().at(0).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::RightButton));
    // The row under the pointer is selected before its menu opens, as in every tree view.
    QCOMPARE(view.selectedNode(), b);
    QTest::mouseRelease(view.viewport(), Qt::RightButton, Qt::ShiftModifier, atB);
    QCOMPARE(view.selectedNode(), b);
    // Checked after the release, since a click is complete only then.
    QCOMPARE(clicks.count(), 0);  // no click: an armed change of parent is not completed
}

// Supplies main() with an application object and runs the slots. The moc output is included below
// because the class is declared in this source file.
QTEST_MAIN(TestTreeView)
#include "tst_treeview.moc"
