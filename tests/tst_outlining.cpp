// SPDX-License-Identifier: MIT
// The outliner's commands through the real window: sort, and expand or collapse one subtree.
#include "support/editorfixture.h"

#include <QApplication>
#include <QClipboard>
#include <QCollator>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace quendle;
using quendle::test::Editor;

namespace {

// The labels of the children of the node at `path` (empty: the roots), in order.
QStringList childrenOf(Editor& e, const QString& path)
{
    const Nodes& nodes = e.tree().nodes();
    // Node 0 stands for the level above the roots, so an empty path lists the roots; a path that
    // matches no node leaves 0 here too.
    int parent = 0;
    if (!path.isEmpty()) {
        // Nodes are numbered from 1 to count(), and the loop ends at the first match. Where
        // several nodes share a path, the lowest number wins.
        for (int i = 1; i <= nodes.count() && parent == 0; ++i) {
            if (nodes.fullPath(i) == path)
                parent = i;
        }
    }
    QStringList labels;
    for (const int child : nodes.childrenOf(parent))
        labels << nodes.item(child).text;
    return labels;
}

// The number of the first node whose full path is `path`, labels joined by backslashes, or 0 when
// there is none. Equal siblings have equal paths, so tests look nodes up while the path is still
// unique.
int nodeAtPath(Editor& e, const QString& path)
{
    for (int i = 1; i <= e.tree().count(); ++i) {
        if (e.tree().fullPath(i) == path)
            return i;
    }
    return 0;
}

}  // namespace

// QTest runs each private slot as a test, and a slot ending in _data fills the table of rows for
// the test of the same name. Every test makes its own Editor, so no tree, selection or history
// carries over from one to the next.
class TestOutlining : public QObject {
    Q_OBJECT

private slots:
    void sortChildren_data();
    void sortChildren();
    void sortChildren_inOrderAlready_isNoStep();
    void sortSubtree_everyLevel_andUndoPutsEveryLevelBack();
    void sortSubtreeZToA_everyLevelReversed_andUndoPutsItBack_data();
    void sortSubtreeZToA_everyLevelReversed_andUndoPutsItBack();
    void sortSubtree_randomTrees_undoAndRedoExactly_data();
    void sortSubtree_randomTrees_undoAndRedoExactly();
    void subtreeExpandAndCollapse_byTheirKeys();
    void duplicate_putsACopyRightAfter_data();
    void duplicate_putsACopyRightAfter();
    void duplicate_refusedWhenTheTreeCannotHoldIt();
    void wherePart_followsEveryKindOfChange();
    void severalSelected_deleteCutAndCopy_data();
    void severalSelected_deleteCutAndCopy();
    void severalSelected_byCtrlAndShiftClicks();
    void severalSelected_moveChangeParentDuplicate_data();
    void severalSelected_moveChangeParentDuplicate();
    void severalSelected_draggedTogether();
};

void TestOutlining::sortChildren_data()
{
    QTest::addColumn<QStringList>("script");  // children of "P", or roots when "P" is absent
    QTest::addColumn<bool>("zToA");
    QTest::addColumn<QStringList>("sorted");
    const auto under = [](const QStringList& labels) {
        QStringList script{"+P"};
        for (const QString& label : labels)
            script << "1>" + label;
        return script;
    };
    // Compared as plain text, "file10" would come before "file2"; here the digits count as
    // numbers, so 2 comes before 10.
    QTest::newRow("numbers by their value")
        << under({"file10", "file2", "file1", "file20"}) << false
        << QStringList{"file1", "file2", "file10", "file20"};
    QTest::newRow("without case") << under({"banana", "Cherry", "apple", "Apple2"}) << false
                                  << QStringList{"apple", "Apple2", "banana", "Cherry"};
    // The accent decides only between labels whose letters are otherwise the same: "é" stays ahead
    // of "ea" because it is the shorter word, not after every label in "e".
    QTest::newRow("accents after their letter, before the next")
        << under({"f", "é", "e", "ea"}) << false << QStringList{"e", "é", "ea", "f"};
    QTest::newRow("Z to A") << under({"b", "c", "a"}) << true << QStringList{"c", "b", "a"};
    // "B" and "b" compare as equal, so "B" stays first only because it was first in the script.
    QTest::newRow("equal but for case: kept in their order")
        << under({"B", "a", "b"}) << false << QStringList{"a", "B", "b"};
    // Enough equal labels that a sort which is not stable mixes them up.
    QStringList many;
    QStringList manySorted;
    // Odd places get "a" and even ones a spelling of "same", 20 of each. The even places 0, 2, 4
    // give "Same", "SAME", "same", and manySorted collects them in that order, which a stable sort
    // has to keep after the 20 "a" labels.
    for (int i = 0; i < 40; ++i) {
        const QString same = i % 3 == 0   ? QStringLiteral("Same")
                             : i % 3 == 1 ? QStringLiteral("same")
                                          : QStringLiteral("SAME");
        many << (i % 2 ? QStringLiteral("a") : same);
        if (i % 2 == 0)
            manySorted << same;
    }
    manySorted = QStringList(20, QStringLiteral("a")) + manySorted;
    QTest::newRow("many equal labels keep their order") << under(many) << false << manySorted;
    QTest::newRow("empty labels first")
        << under({"b", "", "a"}) << false << QStringList{"", "a", "b"};
    // This script does not begin with "+P", so the test selects nothing and the command sorts the
    // roots. "x" hangs under "b", the first line, and is not among the labels compared.
    QTest::newRow("the roots when nothing is selected")
        << QStringList{"+b", "+a", "1>x", "+c"} << false << QStringList{"a", "b", "c"};
}

void TestOutlining::sortChildren()
{
    QFETCH(QStringList, script);
    QFETCH(bool, zToA);
    QFETCH(QStringList, sorted);
    Editor e;
    e.build(script);
    const bool roots = script.first() != u"+P";
    if (!roots)
        e.tree().selectNode(1);
    const QStringList before = e.outline();
    const QString parent = roots ? QString() : QStringLiteral("P");
    e.window.action(zToA ? CommandId::SortZToA : CommandId::SortAToZ)->trigger();
    QCOMPARE(childrenOf(e, parent), sorted);
    // However many children change places, the sort is one step, so a single undo has to restore
    // the outline.
    QCOMPARE(e.commands.history().count(), 1);
    if (!roots)
        QCOMPARE(e.tree().selectedNode(), 1);  // the selection stays on its node
    const QStringList after = e.outline();
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
    e.commands.edit().redo();
    QCOMPARE(e.outline(), after);
}

void TestOutlining::sortChildren_inOrderAlready_isNoStep()
{
    Editor e;
    e.build({"+a", "+b", "+b", "+c"});
    e.window.action(CommandId::SortAToZ)->trigger();
    // A sort that changes nothing must leave the history empty, or undo would have a step with no
    // visible effect.
    QCOMPARE(e.commands.history().count(), 0);
    // Equal labels keep their order, either way round: the second "b" has a child here.
    e.build({"+a", "+b", "2>first", "+b", "4>second", "+c"});
    // Turning the A to Z order round would put "second" before "first". Z to A reverses the
    // comparison only, so the two equal "b" nodes stay as they were, each with its own child.
    e.window.action(CommandId::SortZToA)->trigger();
    QCOMPARE(e.outline(), QStringList({"c", "b", "b\\first", "b", "b\\second", "a"}));
}

void TestOutlining::sortSubtree_everyLevel_andUndoPutsEveryLevelBack()
{
    Editor e;
    // Z, with children whose own children are out of order, and Y; the subtree of Z alone.
    e.build({"+Z", "1>n10", "2>b", "2>a", "1>n9", "5>d", "5>c", "+Y", "8>q", "8>p"});
    e.tree().selectNode(1);
    const QStringList before = e.outline();
    e.window.action(CommandId::SortSubtree)->trigger();
    // Both levels under Z are sorted: n9 before n10 by value, then c before d and a before b. Y
    // keeps q before p, since it lies outside the selected subtree.
    QCOMPARE(e.outline(), QStringList({"Z", "Z\\n9", "Z\\n9\\c", "Z\\n9\\d", "Z\\n10", "Z\\n10\\a",
                                       "Z\\n10\\b", "Y", "Y\\q", "Y\\p"}));
    QCOMPARE(e.commands.history().count(), 1);
    const QStringList after = e.outline();
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
    e.commands.edit().redo();
    QCOMPARE(e.outline(), after);
    // Undoing once more after the redo shows that the redone step can itself be taken back.
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
}

void TestOutlining::sortSubtreeZToA_everyLevelReversed_andUndoPutsItBack_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QStringList>("sorted");
    // M, whose children and grandchildren are A to Z, then Z, whose children are too.
    QTest::newRow("the selected node's subtree, every level")
        << true << QStringList{"M",        "M\\n10",   "M\\n10\\d", "M\\n10\\c", "M\\n9",
                               "M\\n9\\b", "M\\n9\\a", "Z",         "Z\\p",      "Z\\q"};
    // With no node selected the roots are sorted as well, so Z moves ahead of M, and its children
    // turn round too. In the row above they stay p, q.
    QTest::newRow("the whole tree with nothing selected")
        << false << QStringList{"Z",         "Z\\q",      "Z\\p",  "M",        "M\\n10",
                                "M\\n10\\d", "M\\n10\\c", "M\\n9", "M\\n9\\b", "M\\n9\\a"};
}

void TestOutlining::sortSubtreeZToA_everyLevelReversed_andUndoPutsItBack()
{
    QFETCH(bool, selected);
    QFETCH(QStringList, sorted);
    Editor e;
    e.build({"+M", "1>n9", "2>a", "2>b", "1>n10", "5>c", "5>d", "+Z", "8>p", "8>q"});
    if (selected)
        e.tree().selectNode(1);
    const QStringList before = e.outline();
    e.window.action(CommandId::SortSubtreeZToA)->trigger();
    QCOMPARE(e.outline(), sorted);
    QCOMPARE(e.commands.history().count(), 1);
    // The menu text names the step it would undo; the "&" marks the mnemonic letter.
    QCOMPARE(e.window.action(CommandId::Undo)->text(), QStringLiteral("&Undo Sort Subtree Z to A"));
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
    e.commands.edit().redo();
    QCOMPARE(e.outline(), sorted);
}

void TestOutlining::sortSubtree_randomTrees_undoAndRedoExactly_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<bool>("zToA");
    for (quint32 seed = 1; seed <= 20; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << false;
    // The direction plays no part in making the tree, so each seed is tried on the same tree both
    // ways.
    for (quint32 seed = 1; seed <= 20; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1, Z to A").arg(seed))) << seed << true;
}

void TestOutlining::sortSubtree_randomTrees_undoAndRedoExactly()
{
    QFETCH(quint32, seed);
    QFETCH(bool, zToA);
    QRandomGenerator rng(seed);
    Editor e;
    // A random tree of few distinct labels, so that many are equal.
    QStringList script;
    // The upper bound is exclusive: trees have from 2 to 199 nodes.
    const int count = int(rng.bounded(2, 200));
    for (int i = 1; i <= count; ++i) {
        const QString label = QStringLiteral("n%1").arg(rng.bounded(12));
        // bounded(i) gives 0 to i - 1, so a parent is always an earlier line of the script, or 0
        // for a new root. The first node has no earlier line and must be a root.
        const int parent = i == 1 ? 0 : int(rng.bounded(i));
        script << (parent == 0 ? "+" + label : QStringLiteral("%1>").arg(parent) + label);
    }
    e.build(script);
    const QStringList before = e.outline();
    // About one run in three takes 0, the whole tree; the others take some node from 1 to count.
    const int top = rng.bounded(3) == 0 ? 0 : int(rng.bounded(1, count + 1));
    e.tree().selectNode(top);
    e.commands.edit().sortSubtree(zToA ? SortOrder::ZToA : SortOrder::AToZ);
    const QStringList after = e.outline();
    // Every level under the top is in order.
    QCollator collator(QLocale(QLocale::English));
    // The test judges the order with a collator of its own, set up for numbers by value and no
    // regard to case, and not with the code that did the sorting.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const Nodes& nodes = e.tree().nodes();
    // The top is read again from the selection instead of reusing `top`, so the check does not
    // rely on the sort leaving node numbers alone. 0 starts the walk at the roots.
    std::vector<int> pending{top ? e.tree().selectedNode() : 0};
    // Takes one parent at a time, compares each pair of neighbouring children, then queues those
    // children as parents. The order of the walk does not matter, only that each level is reached;
    // a leaf adds nothing.
    while (!pending.empty()) {
        const int parent = pending.back();
        pending.pop_back();
        const std::vector<int> children = nodes.childrenOf(parent);
        for (std::size_t i = 1; i < children.size(); ++i) {
            const int compared =
                collator.compare(nodes.item(children[i - 1]).text, nodes.item(children[i]).text);
            // Equal neighbours pass in both directions, as the few labels make them common. The
            // message names the seed, from which the same tree can be built again.
            QVERIFY2(zToA ? compared >= 0 : compared <= 0,
                     qPrintable(QStringLiteral("seed %1 (QUENDLE_SEED=%1)").arg(seed)));
        }
        pending.insert(pending.end(), children.begin(), children.end());
    }
    // A tree that was in order already leaves no step, and then there is nothing to undo. Two
    // rounds show that undo and redo can be repeated without the outline drifting.
    for (int round = 0; round < 2 && e.commands.history().count() > 0; ++round) {
        e.commands.edit().undo();
        QVERIFY2(e.outline() == before, qPrintable(QStringLiteral("seed %1").arg(seed)));
        e.commands.edit().redo();
        QVERIFY2(e.outline() == after, qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
}

void TestOutlining::subtreeExpandAndCollapse_byTheirKeys()
{
    Editor e;
    e.build({"+A", "1>A1", "2>A11", "+B", "4>B1"});
    QVERIFY(e.showActive());
    // Everything starts collapsed, so any node found expanded below was expanded by the key.
    e.tree().collapseAll();
    e.tree().selectNode(1);
    e.tree().setFocus();
    QTest::keyClick(&e.tree(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(e.tree().isNodeExpanded(1));
    QVERIFY(e.tree().isNodeExpanded(2));
    // Node 4 is B, beside the selected subtree of A, and must stay closed.
    QVERIFY(!e.tree().isNodeExpanded(4));
    QTest::keyClick(&e.tree(), Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!e.tree().isNodeExpanded(1));
    // A1 is hidden once A is closed, but it has to be collapsed itself; otherwise opening A again
    // would show A11 at once.
    QVERIFY(!e.tree().isNodeExpanded(2));
    QCOMPARE(e.commands.history().count(), 0);  // a view, not a change of the tree
    QCOMPARE(nodeAtPath(e, QStringLiteral("B\\B1")), 5);
}

void TestOutlining::duplicate_putsACopyRightAfter_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("after");
    // A copy keeps its label, so its paths are the same as those of the original: A\A1 and A\A1\x
    // simply appear twice in the outline.
    QTest::newRow("a middle child with its subtree")
        << "A\\A1" << QStringList{"A", "A\\A1", "A\\A1\\x", "A\\A1", "A\\A1\\x", "A\\A2", "B"};
    QTest::newRow("a last child") << "A\\A2"
                                  << QStringList{"A", "A\\A1", "A\\A1\\x", "A\\A2", "A\\A2", "B"};
    QTest::newRow("a root with everything under it")
        << "A"
        << QStringList{"A", "A\\A1", "A\\A1\\x", "A\\A2", "A", "A\\A1", "A\\A1\\x", "A\\A2", "B"};
}

void TestOutlining::duplicate_putsACopyRightAfter()
{
    QFETCH(QString, selected);
    QFETCH(QStringList, after);
    Editor e;
    e.build({"+A", "1>A1", "2>x", "1>A2", "+B"});
    const QStringList before = e.outline();
    e.tree().selectNode(nodeAtPath(e, selected));
    // The row among the siblings is noted before the command, because the selection moves to the
    // copy.
    const int row = e.tree().nodes().item(e.tree().selectedNode()).row();
    QVERIFY(e.showActive());
    e.tree().setFocus();
    QTest::keyClick(&e.tree(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.outline(), after);
    // The copy is selected, right after the node it copies.
    QCOMPARE(e.tree().nodes().item(e.tree().selectedNode()).row(), row + 1);
    QCOMPARE(e.commands.history().count(), 1);
    QVERIFY(e.dialogs.shown().isEmpty());  // no question: undo takes it back
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
}

void TestOutlining::duplicate_refusedWhenTheTreeCannotHoldIt()
{
    // A limit of 300 lets the test reach a full tree with few nodes; the message checked below
    // quotes this number.
    const ScopedTreeLimits limits({.nodes = 300});
    Editor e;
    // The nodes go straight into the model and not through the edit commands, so the history is
    // still empty when the duplicate is tried.
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        const int top = nodes.add(QStringLiteral("top"));
        // The loop adds 297 children to the one top node, 298 in all. Room is left for 2 more, but
        // a copy of the top needs another 298.
        for (int i = 1; i < 300 - 2; ++i)
            nodes.add(top, Relationship::Child, QStringLiteral("n"));
    });
    e.tree().selectNode(1);
    e.commands.edit().duplicateSelected();
    // The count is unchanged, so the copy was refused as a whole and not stopped halfway when the
    // room ran out.
    QCOMPARE(e.tree().count(), 300 - 2);
    QCOMPARE(Nodes::fullTreeMessage(), QStringLiteral("The tree cannot hold more than 300 nodes."));
    QCOMPARE(e.commands.history().count(), 0);
    QCOMPARE(e.dialogs.texts(), QStringList{Nodes::fullTreeMessage()});
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
}

void TestOutlining::wherePart_followsEveryKindOfChange()
{
    QTemporaryDir dir;
    Editor e;
    QLabel* where = e.window.wherePart();
    QVERIFY(where);
    // The whole text is its tooltip; the part shows as much as fits.
    const auto says = [where] { return where->toolTip(); };
    // The QTRY_ macros keep the event loop running until the text matches or time runs out, so the
    // label need not be up to date the moment a command returns.
    QTRY_COMPARE(says(), QStringLiteral("Not saved  |  0 nodes"));
    // The answer is given to the dialogs before the command that asks for it.
    e.dialogs.type(QStringLiteral("Fruit"));
    e.commands.edit().appendNode();
    e.tree().selectNode(1);
    // The bullet after the name marks changes that are not saved, and a single node is counted as
    // "1 node".
    QTRY_COMPARE(says(), QStringLiteral("Not saved \u2022  |  1 node  |  Fruit"));
    e.dialogs.type(QStringLiteral("Apple"));
    e.commands.edit().addChildNode();
    e.tree().selectNode(2);
    QTRY_COMPARE(says(), QStringLiteral("Not saved \u2022  |  2 nodes  |  Fruit \u203A Apple"));
    const QString file = dir.filePath(QStringLiteral("fruit.nod"));
    e.dialogs.chooseFile(file).ok();
    e.commands.files().saveTree();
    // The save must have finished before the label can show the file's name without the bullet.
    QVERIFY(e.dialogs.waitForTasks());
    QTRY_COMPARE(says(), QStringLiteral("fruit.nod  |  2 nodes  |  Fruit \u203A Apple"));
    // The selected node is Apple, but its parent is renamed: the path shown has to follow a change
    // to any node on it.
    e.commands.edit().renameNode(1, QStringLiteral("Fruits"));
    QTRY_COMPARE(says(), QStringLiteral("fruit.nod \u2022  |  2 nodes  |  Fruits \u203A Apple"));
    // This returns the tree to its saved state, so the bullet goes as well.
    e.commands.edit().undo();  // which selects the node it puts back
    QTRY_COMPARE(says(), QStringLiteral("fruit.nod  |  2 nodes  |  Fruit"));
    // The query "FRUIT" finds "Fruit" without regard to case. Apple has no match and keeps its
    // label.
    QVERIFY(e.commands.edit().replaceInLabels({1, 2}, FindQuery(QStringLiteral("FRUIT")),
                                              QStringLiteral("Berry"),
                                              QStringLiteral("Replace All")));
    QTRY_COMPARE(says(), QStringLiteral("fruit.nod \u2022  |  2 nodes  |  Berry"));
    e.commands.edit().undo();
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        nodes.clear();
        for (int i = 0; i < 32767; ++i)
            nodes.add(QStringLiteral("n"));
    });
    QTRY_VERIFY(says().contains(u"32,767 nodes"));
    // A deep chain: its top levels and its last ones, the middle left out.
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        // Starting from an empty tree, each node is added under the one before, so n0 is node 1
        // and n39, the end of the chain, is node 40.
        nodes.clear();
        int last = 0;
        for (int i = 0; i < 40; ++i)
            last = last ? nodes.add(last, Relationship::Child, QStringLiteral("n%1").arg(i))
                        : nodes.add(QStringLiteral("n0"));
    });
    e.tree().selectNode(40);
    // Of the 40 levels the first three and the last eight are named, and one ellipsis stands for
    // n3 to n31.
    QTRY_VERIFY(
        says().endsWith(u"n0 \u203A n1 \u203A n2 \u203A \u2026 \u203A n32 \u203A n33 \u203A n34 "
                        u"\u203A n35 \u203A n36 "
                        u"\u203A n37 \u203A n38 \u203A n39"));
    // Never wider than half the status line.
    QVERIFY(where->width() <= e.window.statusBox()->width() / 2);
}

namespace {

// By script line the numbers are A 1, A1 2, A11 3, A2 4, B 5, C 6 and C1 7, which is why C1 is
// written "6>C1".
const QStringList Several{"+A", "1>A1", "2>A11", "1>A2", "+B", "+C", "6>C1"};

// Selects the nodes at `paths`, as Ctrl+clicks do, the last of them current.
void selectSeveral(Editor& e, const QStringList& paths)
{
    // The current node and the selection are separate things, so both are cleared before the first
    // path is added.
    e.tree().setCurrentIndex({});
    QItemSelectionModel& selection = *e.tree().selectionModel();
    selection.clearSelection();
    for (const QString& path : paths) {
        // Without the Clear flag each call adds to what is selected already, where a plain click
        // would replace it.
        selection.setCurrentIndex(e.tree().treeModel().indexOf(nodeAtPath(e, path)),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

}  // namespace

void TestOutlining::severalSelected_deleteCutAndCopy_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("left");   // after Delete or Cut
    QTest::addColumn<QString>("clipboard");  // after Copy or Cut, as plain text
    // C is selected before A, yet the text comes out in tree order. Each node taken starts at the
    // margin, with one tab for each level below it.
    QTest::newRow("the first and the last root")
        << QStringList{"C", "A"} << QStringList{"B"} << "A\n\tA1\n\t\tA11\n\tA2\nC\n\tC1\n";
    // A11 is selected in its own right but appears once, under A1, and is not written or removed a
    // second time.
    QTest::newRow("a child of a node selected too goes with it")
        << QStringList{"A\\A1", "A\\A1\\A11", "B"} << QStringList{"A", "A\\A2", "C", "C\\C1"}
        << "A1\n\tA11\nB\n";
    // Nodes from different depths all start at the margin, since none lies under another. A11
    // comes before A2 because the tree has it so.
    QTest::newRow("a middle child, a deep node and a child of another root")
        << QStringList{"A\\A2", "A\\A1\\A11", "C\\C1"} << QStringList{"A", "A\\A1", "B", "C"}
        << "A11\nA2\nC1\n";
    QTest::newRow("one node, as before")
        << QStringList{"B"} << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\A2", "C", "C\\C1"}
        << "B\n";
}

void TestOutlining::severalSelected_deleteCutAndCopy()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, left);
    QFETCH(QString, clipboard);
    // Each command gets a fresh editor, since Delete and Cut change the tree that the next one
    // needs whole.
    for (const CommandId command : {CommandId::DeleteNode, CommandId::Cut, CommandId::Copy}) {
        Editor e;
        e.build(Several);
        const QStringList before = e.outline();
        selectSeveral(e, selected);
        if (command == CommandId::DeleteNode)
            e.dialogs.ok();  // asked once, for them all
        e.window.action(command)->trigger();
        if (command != CommandId::DeleteNode)
            QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
        if (command == CommandId::Copy) {
            QCOMPARE(e.outline(), before);
            continue;
        }
        QCOMPARE(e.outline(), left);
        QCOMPARE(e.commands.history().count(), 1);
        // Delete asks a single question for the whole selection, while Cut asks none.
        QCOMPARE(e.dialogs.shown().size(), command == CommandId::DeleteNode ? 1 : 0);
        e.commands.edit().undo();
        QCOMPARE(e.outline(), before);
        e.commands.edit().redo();
        QCOMPARE(e.outline(), left);
    }
}

void TestOutlining::severalSelected_byCtrlAndShiftClicks()
{
    Editor e;
    e.build(Several);
    QVERIFY(e.showActive());
    // Only rows that are laid out have a rectangle to click, so every branch is opened first.
    e.tree().expandAll();
    const auto click = [&e](const QString& path, Qt::KeyboardModifiers keys) {
        // visualRect() is in the coordinates of the viewport, so the click is sent there and not
        // to the tree widget.
        const QRect row = e.tree().visualRect(e.tree().treeModel().indexOf(nodeAtPath(e, path)));
        QTest::mouseClick(e.tree().viewport(), Qt::LeftButton, keys, row.center());
    };
    click(QStringLiteral("A\\A1"), {});
    click(QStringLiteral("B"), Qt::ControlModifier);
    QCOMPARE(e.tree().selectedNodes(), (std::vector<int>{nodeAtPath(e, QStringLiteral("A\\A1")),
                                                         nodeAtPath(e, QStringLiteral("B"))}));
    click(QStringLiteral("A\\A1"), {});
    click(QStringLiteral("A\\A2"), Qt::ShiftModifier);  // a range: A1 and what is under it, A2
    // The range covers the row of A11 too, but selectedNodes() leaves out a node whose ancestor is
    // selected, so commands do not handle it twice.
    QCOMPARE(e.tree().selectedNodes(), (std::vector<int>{nodeAtPath(e, QStringLiteral("A\\A1")),
                                                         nodeAtPath(e, QStringLiteral("A\\A2"))}));
    click(QStringLiteral("C"), {});  // a click alone selects one node, as ever
    QCOMPARE(e.tree().selectedNodes(), std::vector<int>{nodeAtPath(e, QStringLiteral("C"))});
    QCOMPARE(e.tree().selectedNode(), nodeAtPath(e, QStringLiteral("C")));
}

void TestOutlining::severalSelected_moveChangeParentDuplicate_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("after");  // empty: nothing moves, no step
    const QStringList none;
    // A2 and C have different parents, and each passes the sibling above it in its own list: A2
    // goes over A1, C over B.
    QTest::newRow("up: each above its sibling")
        << QStringList{"A\\A2", "C"} << int(CommandId::MoveUp)
        << QStringList{"A", "A\\A2", "A\\A1", "A\\A1\\A11", "C", "C\\C1", "B"};
    // A cannot rise any further, and B must not pass it, as that would only reorder the selected
    // nodes among themselves.
    QTest::newRow("up: a block at the top stays whole")
        << QStringList{"A", "B"} << int(CommandId::MoveUp) << none;
    QTest::newRow("down: a block at the bottom stays whole")
        << QStringList{"A\\A1", "A\\A2"} << int(CommandId::MoveDown) << none;
    // Both pass C and stay A, B. Taken singly from the top, A would only change places with B.
    QTest::newRow("down: two roots keep their order")
        << QStringList{"A", "B"} << int(CommandId::MoveDown)
        << QStringList{"C", "C\\C1", "A", "A\\A1", "A\\A1\\A11", "A\\A2", "B"};
    // The root just before C is B, but B is selected too, so C joins it under A instead of going
    // into B.
    QTest::newRow("in: both into the root before them, in their order")
        << QStringList{"B", "C"} << int(CommandId::MoveIn)
        << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\A2", "A\\B", "A\\C", "A\\C\\C1"};
    QTest::newRow("out: both after their parent, in their order")
        << QStringList{"A\\A1", "A\\A2"} << int(CommandId::MoveOut)
        << QStringList{"A", "A1", "A1\\A11", "A2", "B", "C", "C\\C1"};
    QTest::newRow("duplicate: each copied right after itself")
        << QStringList{"A\\A1", "C"} << int(CommandId::Duplicate)
        << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\A1", "A\\A1\\A11", "A\\A2",
                       "B", "C",     "C\\C1",      "C",     "C\\C1"};
    // C keeps its own child first; A1, with A11 still under it, and B are added after C1.
    QTest::newRow("change of parent: all under the node clicked, in tree order")
        << QStringList{"A\\A1", "B"} << int(CommandId::ChangeParent)
        << QStringList{"A", "A\\A2", "C", "C\\C1", "C\\A1", "C\\A1\\A11", "C\\B"};
}

void TestOutlining::severalSelected_moveChangeParentDuplicate()
{
    QFETCH(QStringList, selected);
    QFETCH(int, command);
    QFETCH(QStringList, after);
    Editor e;
    e.build(Several);
    const QStringList before = e.outline();
    selectSeveral(e, selected);
    if (CommandId(command) == CommandId::ChangeParent) {
        e.dialogs.ok();
        // The nodes to move are those selected when the change begins. Selecting C afterwards
        // replaces that selection and names the new parent, so the order of these calls matters.
        e.commands.parentChange().beginChangeParent();
        e.tree().selectNode(nodeAtPath(e, QStringLiteral("C")));
        e.commands.parentChange().finishChangeParent();
    } else {
        e.window.action(CommandId(command))->trigger();
    }
    // An empty `after` means the command had nothing it could move: the outline stays, and no step
    // is recorded.
    if (after.isEmpty()) {
        QCOMPARE(e.outline(), before);
        QCOMPARE(e.commands.history().count(), 0);
        return;
    }
    QCOMPARE(e.outline(), after);
    QCOMPARE(e.commands.history().count(), 1);
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
    e.commands.edit().redo();
    QCOMPARE(e.outline(), after);
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
}

void TestOutlining::severalSelected_draggedTogether()
{
    Editor e;
    e.build(Several);
    QVERIFY(e.showActive());
    e.tree().expandAll();
    const QStringList before = e.outline();
    selectSeveral(e, {QStringLiteral("A\\A1"), QStringLiteral("B")});
    // The drag events below take a plain pointer and do not own the data, so it has to live until
    // the drop has been handled.
    std::unique_ptr<QMimeData> data = e.tree().dragData(e.tree().selectedNodes());
    // The middle of C's row means a drop onto C; near the upper or lower edge a view may take it
    // as a place between rows.
    const QPoint at =
        e.tree()
            .visualRect(e.tree().treeModel().indexOf(nodeAtPath(e, QStringLiteral("C"))))
            .center();
    QWidget* viewport = e.tree().viewport();
    // The events are sent by hand in the order a real drag gives them, enter, move, drop, because
    // a real one would run an event loop of its own and wait for the mouse.
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QVERIFY(move.isAccepted());
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    // Both the last children of C, in tree order, as one step.
    QCOMPARE(e.outline(), QStringList({"A", "A\\A2", "C", "C\\C1", "C\\A1", "C\\A1\\A11", "C\\B"}));
    QCOMPARE(e.commands.history().count(), 1);
    // The two nodes moved are still the selection after the drop; A11 went along with A1 and is
    // not counted.
    QCOMPARE(e.tree().selectedNodes().size(), std::size_t(2));
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
}

// The main function made here sets up a QApplication, which the widgets need. The moc output is
// included after it because the Q_OBJECT class is declared in a source file, not a header.
QTEST_MAIN(TestOutlining)
#include "tst_outlining.moc"
