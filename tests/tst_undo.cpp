// SPDX-License-Identifier: MIT
// Undo and redo of every change to the tree, through the real window and its commands.
#include "support/editorfixture.h"
#include "tree/treefile.h"
#include "tree/treewriter.h"

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace quendle;
using quendle::test::Editor;

namespace {

// The commands a table row runs, each with the answers its boxes need.
enum class Step {
    // The failure messages of the random test print a step as its number, counted from 0 here:
    // "step 3" is Delete and "step 9" is Save. A value put in the middle shifts the numbers after
    // it.
    Append,
    Insert,
    AddChild,
    Delete,
    Clear,
    ChangeParent,
    Rename,
    Open,
    OpenBroken,
    Save,
};

// The tree as a person sees it and as a save would write it.
struct Seen {
    QStringList outline;
    QByteArray bytes;
    // Each node's identity, in reading order: an undo gives back the very nodes it took.
    std::vector<quint64> ids;
    friend bool operator==(const Seen&, const Seen&) = default;
};

Seen seen(Editor& e)
{
    const Nodes& nodes = e.tree().nodes();
    std::vector<quint64> ids;
    for (const int node : nodes.readingOrder())
        ids.push_back(nodes.idOf(node).value);
    return {e.outline(), treeFileBytes(nodes), ids};
}

// A file holding the tree "Fruit" with "Apple" and "Pear".
QString fruitFile(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("fruit.nod"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("\"Fruit\"\r\n\"Fruit\\Apple\"\r\n\"Fruit\\Pear\"\r\n");
    return path;
}

// Where a node stands: its row at each level from the top.
using Rows = QList<int>;

Rows rowsOf(const Nodes& nodes, int node)
{
    Rows rows;
    for (int i = node; i != 0; i = nodes.parentOf(i))
        rows.prepend(nodes.item(i).row());
    return rows;
}

// The node an undo or a redo shows, by where it stands in the tree that step leaves: the
// node at `rows`, or, `near` a place nodes were taken away from, the node now there, else the
// sibling before it, else their parent (none when that is the top).
struct Spot {
    Rows rows;
    bool near = false;

    int in(const Nodes& nodes) const
    {
        int parent = 0;
        for (qsizetype level = 0; level + 1 < rows.size(); ++level) {
            if (rows[level] >= nodes.childCountOf(parent))
                return -1;
            parent = nodes.childAt(parent, rows[level]);
        }
        const int row = rows.isEmpty() ? 0 : rows.back();
        const int children = nodes.childCountOf(parent);
        if (row < children)
            return nodes.childAt(parent, row);
        if (!near)
            return -1;
        return children > 0 ? nodes.childAt(parent, children - 1) : parent;
    }
};

// What a step shows when it is undone, and when it is done again.
struct Shows {
    Spot undone;
    Spot redone;
};

// Where `step` on `node` with `target` shows a node, worked out in the tree before it; the
// place a node is moved to is filled in once it has moved.
Shows showsOf(const Nodes& nodes, Step step, int node)
{
    const Rows at = node ? rowsOf(nodes, node) : Rows();
    switch (step) {
        case Step::Append: {
            const Rows added{nodes.childCountOf(0)};
            return {{added, true}, {added, false}};
        }
        case Step::Insert:
            return {{at, true}, {at, false}};
        case Step::AddChild: {
            const Rows added = at + Rows{nodes.childCountOf(node)};
            return {{added, true}, {added, false}};
        }
        case Step::Delete:
            return {{at, false}, {at, true}};
        default:  // a rename, a change of parent
            return {{at, false}, {at, false}};
    }
}

// Empty when the node `spot` names in the window's tree is the current node, the only one
// selected, and shown, every node above it expanded; else what is wrong.
QString shownWrongly(Editor& e, const Spot& spot)
{
    const Nodes& nodes = e.tree().nodes();
    const int expected = spot.in(nodes);
    if (expected < 0)
        return QStringLiteral("no node stands where the step was");
    const int current = e.tree().nodeAt(e.tree().currentIndex());
    if (current != expected)
        return QStringLiteral("current %1, not %2")
            .arg(current ? nodes.fullPath(current) : QStringLiteral("none"),
                 expected ? nodes.fullPath(expected) : QStringLiteral("none"));
    if (expected == 0)
        return {};
    if (e.tree().everySelectedNode() != std::vector<int>{expected})
        return QStringLiteral("%1 selected beside or without %2")
            .arg(e.tree().everySelectedNode().size())
            .arg(nodes.fullPath(expected));
    for (int above = nodes.parentOf(expected); above != 0; above = nodes.parentOf(above)) {
        if (!e.tree().isNodeExpanded(above))
            return QStringLiteral("%1 hidden under the collapsed %2")
                .arg(nodes.fullPath(expected), nodes.fullPath(above));
    }
    return {};
}

// Runs `step` on node `node` (by index, 0 for none) with `target` as the second node.
void run(Editor& e, Step step, int node, int target, const QTemporaryDir& dir)
{
    if (node)
        e.tree().selectNode(node);
    switch (step) {
        case Step::Append:
            e.dialogs.type(QStringLiteral("new"));
            e.commands.edit().appendNode();
            break;
        case Step::Insert:
            e.dialogs.type(QStringLiteral("new"));
            e.commands.edit().insertNode();
            break;
        case Step::AddChild:
            e.dialogs.type(QStringLiteral("new"));
            e.commands.edit().addChildNode();
            break;
        case Step::Delete:
            e.dialogs.ok();
            e.commands.edit().deleteNode();
            break;
        case Step::Clear:
            e.dialogs.ok();
            e.commands.edit().clearTree();
            break;
        case Step::ChangeParent:
            e.dialogs.ok();
            e.commands.parentChange().beginChangeParent();
            e.tree().selectNode(target);
            e.commands.parentChange().finishChangeParent();
            break;
        case Step::Rename:
            e.commands.edit().renameNode(node, QStringLiteral("renamed"));
            break;
        case Step::Open:
            e.dialogs.ok().cancel();
            e.commands.files().openTree(fruitFile(dir));
            QVERIFY(e.dialogs.waitForTasks());
            break;
        case Step::OpenBroken: {
            // More items than a tree holds: it fails once the tree is full, with what was
            // read shown.
            const QString broken = dir.filePath(QStringLiteral("too many.nod"));
            QFile file(broken);
            QVERIFY(file.open(QIODevice::WriteOnly));
            for (int i = 0; i <= nodeLimit(); ++i)
                file.write("\"n\"\r\n");
            file.close();
            e.dialogs.ok();
            e.commands.files().openTree(broken);
            QVERIFY(e.dialogs.waitForTasks());
            break;
        }
        case Step::Save:
            e.dialogs.chooseFile(dir.filePath(QStringLiteral("saved.nod"))).ok();
            e.commands.files().saveTree();
            QVERIFY(e.dialogs.waitForTasks());
            break;
    }
}

}  // namespace

// Lets Step be a column type in the data tables, where addColumn and QFETCH go by the type's
// metatype. The macro must stand outside any namespace, so it comes after the unnamed one has
// closed.
Q_DECLARE_METATYPE(Step)

class TestUndo : public QObject {
    Q_OBJECT

private slots:
    void undoRedo_putTheTreeBack_data();
    void undoRedo_putTheTreeBack();
    void undoneNode_isSelectedAndVisible();
    void randomSteps_matchEveryMomentOfHistory_data();
    void randomSteps_matchEveryMomentOfHistory();
    void editMenu_namesWhatItUndoes();
    void ctrlZ_whileTheTreeHasFocus();
    void editorOwnCtrlZ_undoesTyping();
    void undo_disarmsChangeParent();
    void consecutiveRenames_ofOneNode_areOneStep();
    void noChange_isNoStep();
};

void TestUndo::undoRedo_putTheTreeBack_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<Step>("step");
    QTest::addColumn<int>("node");
    QTest::addColumn<int>("target");
    // "+A" adds a root and "1>A1" a child of node 1, with nodes numbered in the order they are
    // added. This gives A 1, A1 2, A2 3, A3 4, A21 5, x 6, B 7 and C 8. So deleting node 3 takes
    // A2, A21 and x from between A1 and A3, and the undo has to put A2 back between those two.
    const QStringList tree{"+A", "1>A1", "1>A2", "1>A3", "3>A21", "5>x", "+B", "+C"};
    QTest::newRow("append") << tree << Step::Append << 0 << 0;
    QTest::newRow("insert before a middle sibling") << tree << Step::Insert << 3 << 0;
    QTest::newRow("add child") << tree << Step::AddChild << 3 << 0;
    QTest::newRow("delete a subtree in the middle of its siblings")
        << tree << Step::Delete << 3 << 0;
    QTest::newRow("delete a root") << tree << Step::Delete << 1 << 0;
    QTest::newRow("clear") << tree << Step::Clear << 0 << 0;
    QTest::newRow("move under a newer node") << tree << Step::ChangeParent << 1 << 8;
    QTest::newRow("move a middle child under its cousin") << tree << Step::ChangeParent << 3 << 7;
    QTest::newRow("rename") << tree << Step::Rename << 5 << 0;
    QTest::newRow("open over a tree") << tree << Step::Open << 0 << 0;
    QTest::newRow("a failed open") << tree << Step::OpenBroken << 0 << 0;
    // Long labels are kept apart from the short ones by a step: each must come back whole.
    const QStringList longLabels{"+A",  "1>" + QString(4096, u'x'),  "2>" + QString(4095, u'y'),
                                 "1>B", "2>" + QString(70000, u'z'), "+" + QString(4097, u'w')};
    // Here node 1 is A, 2 has 4096 characters, 3 has 4095, 4 is B, 5 has 70000 and 6, a root, has
    // 4097. Deleting node 1 takes nodes 2 to 5 with it and leaves node 6. The move below puts node
    // 2 under node 6, with nodes 3 and 5 still beneath it.
    QTest::newRow("delete a subtree with labels of 4096 characters and more")
        << longLabels << Step::Delete << 1 << 0;
    QTest::newRow("clear of a tree with long labels") << longLabels << Step::Clear << 0 << 0;
    QTest::newRow("move of a node with a long label") << longLabels << Step::ChangeParent << 2 << 6;
    // An empty script tells the test to fill the tree to MaxNodes instead of building from a list.
    // Undo then has to bring back a tree with no room to spare.
    QTest::newRow("clear of a full tree") << QStringList{} << Step::Clear << 0 << 0;
    QTest::newRow("delete in a full tree") << QStringList{} << Step::Delete << 2 << 0;
}

void TestUndo::undoRedo_putTheTreeBack()
{
    QFETCH(QStringList, script);
    QFETCH(Step, step);
    QFETCH(int, node);
    QFETCH(int, target);
    // A full tree, and a file that overfills one, of a few hundred nodes.
    const ScopedTreeLimits limits({.nodes = 300});
    QTemporaryDir dir;
    Editor e;
    if (script.isEmpty()) {
        e.tree().treeModel().rebuild([](Nodes& nodes) {
            test::buildTree(nodes, test::TreeShape::RandomParents, nodeLimit());
        });
    } else {
        e.build(script);
    }
    const Seen before = seen(e);
    run(e, step, node, target, dir);
    const Seen after = seen(e);
    QVERIFY(after != before);
    QCOMPARE(e.commands.history().count(), 1);

    e.commands.edit().undo();
    QCOMPARE(seen(e), before);
    e.commands.edit().redo();
    QCOMPARE(seen(e), after);
    e.commands.edit().undo();
    QCOMPARE(seen(e), before);
}

void TestUndo::undoneNode_isSelectedAndVisible()
{
    Editor e;
    e.build({"+A", "1>A1", "2>A11", "1>A2", "+B"});
    e.tree().collapseAll();
    e.tree().selectNode(3);  // A11, inside a collapsed subtree
    e.dialogs.ok();
    e.commands.edit().deleteNode();
    // Collapsed again after the delete, so that the open branches found below are the work of the
    // undo and not left from selecting the node earlier.
    e.tree().collapseAll();
    e.commands.edit().undo();
    // The index is read from the selection, not assumed to be 3 again: what must come back is the
    // node with this path, under whatever number.
    const int restored = e.tree().selectedNode();
    QVERIFY(restored != 0);
    QCOMPARE(e.tree().fullPath(restored), QStringLiteral("A\\A1\\A11"));
    QCOMPARE(e.tree().currentIndex(), e.tree().treeModel().indexOf(restored));
    QVERIFY(e.tree().isNodeExpanded(e.tree().nodes().parentOf(restored)));
    QVERIFY(e.visible().contains(QStringLiteral("A\\A1\\A11")));
}

void TestUndo::randomSteps_matchEveryMomentOfHistory_data()
{
    // A fixed seed gives the same run of moves each time, so a failure can be repeated from the
    // row's name. The values streamed into a row must have exactly the column's type, hence the
    // qint64 around the small budget, 3 << 10 or 3072.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<qint64>("budget");  // of the history's memory
    for (quint32 seed = 1; seed <= 12; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed)))
            << seed << Document::DefaultHistoryBudget;
    // So small that the oldest steps go all the time: what is left undoes as it did.
    for (quint32 seed = 101; seed <= 106; ++seed)
        QTest::newRow(qPrintable(QStringLiteral("seed %1, a history of 3 KiB").arg(seed)))
            << seed << qint64(3 << 10);
}

void TestUndo::randomSteps_matchEveryMomentOfHistory()
{
    QFETCH(quint32, seed);
    QFETCH(qint64, budget);
    QTemporaryDir dir;
    Editor e;
    e.window.document().setHistoryBudget(budget);
    e.build({"+A", "1>B", "+C"});
    QRandomGenerator rng(seed);
    // The plain model: the tree at every moment of the history, and where we stand in it.
    QList<Seen> moments{seen(e)};
    // For each moment after the first, what the step that led to it shows.
    QList<Shows> shows{Shows()};
    qsizetype now = 0;
    qsizetype saved = 0;  // the moment the file holds, -1 once none of those kept does
    int pushed = 0;       // steps added
    for (int i = 0; i < 400; ++i) {
        const int count = e.tree().count();
        const auto any = [&] { return count ? int(rng.bounded(1, count + 1)) : 0; };
        const quint32 pick = rng.bounded(20);
        QString what;
        // After an undo or a redo, the node the step changed is current, selected and shown.
        QString shownWrong;
        if (pick < 4 && now > 0) {
            e.commands.edit().undo();
            shownWrong = shownWrongly(e, shows[now].undone);
            --now;
            what = QStringLiteral("undo");
        } else if (pick < 6 && now + 1 < moments.size()) {
            e.commands.edit().redo();
            ++now;
            shownWrong = shownWrongly(e, shows[now].redone);
            what = QStringLiteral("redo");
        } else {
            static const Step steps[] = {Step::Append,   Step::Insert, Step::AddChild,
                                         Step::AddChild, Step::Delete, Step::ChangeParent,
                                         Step::Rename,   Step::Insert, Step::Save};
            Step step = steps[rng.bounded(int(std::size(steps)))];
            if (count < 3 && step == Step::Delete)
                step = Step::Append;
            if (count == 0)
                step = Step::Append;
            const int node = any();
            int target = any();
            if (step == Step::ChangeParent &&
                !Nodes::moveRefusal(e.tree().nodes().item(node), e.tree().nodes().item(target))
                     .isEmpty())
                step = Step::Rename;
            // Renames may join the step before; with a small history that is told apart from
            // a new step by nothing a person sees, so those runs rename nothing.
            if (step == Step::Rename && budget < Document::DefaultHistoryBudget)
                step = Step::Append;
            const int before = e.commands.history().index();
            const QUndoCommand* top =
                before > 0 ? e.commands.history().command(before - 1) : nullptr;
            Shows stepShows = showsOf(e.tree().nodes(), step, node);
            run(e, step, node, target, dir);
            if (step == Step::ChangeParent)
                stepShows.redone.rows = rowsOf(e.tree().nodes(), node);
            what = QStringLiteral("step %1 on %2, %3").arg(int(step)).arg(node).arg(target);
            const int after = e.commands.history().index();
            const int kept = e.commands.history().count();
            const bool added = after == before + 1 ||
                               (after > 0 && e.commands.history().command(after - 1) != top);
            if (added) {
                moments.resize(now + 1);
                shows.resize(now + 1);
                if (saved > now)
                    saved = -1;  // the saved moment was undone, and is now replaced
                moments.append(seen(e));
                shows.append(stepShows);
                // The oldest moments go with the steps that led from them.
                const qsizetype gone = moments.size() - 1 - kept;
                moments.remove(0, gone);
                shows.remove(0, gone);
                saved = saved >= gone ? saved - gone : -1;
                now = moments.size() - 1;
                ++pushed;
                // Over the budget only with the newest step alone, or with the saved tree at
                // the bottom of the history: undo must still reach what the file holds.
                QVERIFY(e.window.document().historyCost() <= budget || kept == 1 || saved == 0);
            } else {
                QCOMPARE(after, before);
                // No step: nothing changed, or a rename joined the rename of the step before.
                if (step == Step::Rename)
                    moments[now] = seen(e);
                if (step == Step::Save)
                    saved = now;
            }
        }
        QVERIFY2(seen(e) == moments[now],
                 qPrintable(QStringLiteral("seed %1, move %2 (%3)").arg(seed).arg(i).arg(what)));
        QVERIFY2(shownWrong.isEmpty(), qPrintable(QStringLiteral("seed %1, move %2 (%3): %4")
                                                      .arg(seed)
                                                      .arg(i)
                                                      .arg(what, shownWrong)));
        // Unsaved changes are told exactly when the tree differs from the moment saved.
        QVERIFY2(e.commands.history().isClean() == (now == saved),
                 qPrintable(QStringLiteral("seed %1, move %2 (%3): clean %4, saved at %5 of %6")
                                .arg(seed)
                                .arg(i)
                                .arg(what)
                                .arg(e.commands.history().isClean())
                                .arg(saved)
                                .arg(now)));
    }
    if (budget < Document::DefaultHistoryBudget)
        QVERIFY(e.commands.history().count() < pushed);  // the oldest went
    // Back to the start and forward to the end again.
    while (e.commands.history().canUndo())
        e.commands.edit().undo();
    QVERIFY2(seen(e) == moments.first(), qPrintable(QStringLiteral("seed %1").arg(seed)));
    while (e.commands.history().canRedo())
        e.commands.edit().redo();
    QVERIFY2(seen(e) == moments.last(), qPrintable(QStringLiteral("seed %1").arg(seed)));
}

void TestUndo::editMenu_namesWhatItUndoes()
{
    Editor e;
    QAction* undo = e.window.action(CommandId::Undo);
    QAction* redo = e.window.action(CommandId::Redo);
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("Re&do"));
    QVERIFY(!redo->isEnabled());
    // The comparison covers the order too. The first shortcut in the list is the one Qt shows in
    // the menu.
    QCOMPARE(redo->shortcuts(), QList<QKeySequence>({QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                                     QKeySequence(QStringLiteral("Ctrl+Y"))}));

    e.build({"+A"});
    e.tree().selectNode(1);
    e.dialogs.ok();
    e.commands.edit().deleteNode();
    QCOMPARE(undo->text(), QStringLiteral("&Undo Delete Node"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // Triggered through the action, as the menu would do it, so the link from action to command is
    // tested along with the text and enabled state.
    undo->trigger();
    QCOMPARE(e.tree().count(), 1);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(redo->text(), QStringLiteral("Re&do Delete Node"));
    QVERIFY(redo->isEnabled());
    redo->trigger();
    QCOMPARE(e.tree().count(), 0);
}

void TestUndo::ctrlZ_whileTheTreeHasFocus()
{
    Editor e;
    QVERIFY(e.showActive());
    e.tree().setFocus();
    e.dialogs.type(QStringLiteral("A"));
    // Ctrl+A appends a node here, as the outline shows. The key is sent to the tree view itself,
    // so each shortcut has to work from the widget that has the focus.
    QTest::keyClick(&e.tree(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(e.outline(), QStringList{"A"});
    QTest::keyClick(&e.tree(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(e.outline(), QStringList{});
    QTest::keyClick(&e.tree(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(e.outline(), QStringList{"A"});
    QTest::keyClick(&e.tree(), Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&e.tree(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(e.outline(), QStringList{"A"});
}

void TestUndo::editorOwnCtrlZ_undoesTyping()
{
    Editor e;
    e.build({"+A"});
    QVERIFY(e.showActive());
    QLineEdit* editor = e.openEditor(1);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("xyz"));
    // Read back rather than assumed, and below just checked for having changed: how much of the
    // typing one undo takes back is the line edit's affair.
    const QString typed = editor->text();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(editor->text() != typed);  // the editor's own undo took the key
    QCOMPARE(e.tree().label(1), QStringLiteral("A"));
    // Text being typed is not yet a change to the tree, so both the label and the history are
    // untouched while the editor is open.
    QCOMPARE(e.commands.history().count(), 0);
    QTest::keyClick(editor, Qt::Key_Escape);
}

void TestUndo::undo_disarmsChangeParent()
{
    Editor e;
    e.build({"+A", "+B"});
    e.tree().selectNode(1);
    e.dialogs.type(QStringLiteral("C"));
    e.commands.edit().appendNode();
    e.dialogs.ok();
    e.commands.parentChange().beginChangeParent();
    QVERIFY(e.commands.parentChange().isAwaitingNewParent());
    e.window.action(CommandId::Undo)->trigger();
    QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
    QCOMPARE(e.outline(), QStringList({"A", "B"}));
    e.tree().selectNode(2);
    e.commands.parentChange().finishChangeParent();  // a click now moves nothing
    QCOMPARE(e.outline(), QStringList({"A", "B"}));
}

void TestUndo::consecutiveRenames_ofOneNode_areOneStep()
{
    Editor e;
    e.build({"+A", "+B"});
    e.commands.edit().renameNode(1, QStringLiteral("A1"));
    e.commands.edit().renameNode(1, QStringLiteral("A2"));
    e.commands.edit().renameNode(2, QStringLiteral("B1"));
    // The two renames of node 1 share a step, and the rename of node 2 starts another. The first
    // undo turns B1 into B; the second goes from A2 straight to A, without stopping at A1.
    QCOMPARE(e.commands.history().count(), 2);
    e.commands.edit().undo();
    QCOMPARE(e.outline(), QStringList({"A2", "B"}));
    e.commands.edit().undo();
    QCOMPARE(e.outline(), QStringList({"A", "B"}));
}

void TestUndo::noChange_isNoStep()
{
    Editor e;
    e.build({"+A", "1>B"});
    e.tree().selectNode(2);
    e.dialogs.ok();
    e.commands.parentChange().beginChangeParent();
    e.tree().selectNode(1);
    e.commands.parentChange().finishChangeParent();  // B is A's last child already
    e.commands.edit().renameNode(1, QStringLiteral("A"));
    e.tree().selectNode(1);
    e.dialogs.cancel();
    e.commands.edit().deleteNode();
    e.commands.view().expandAllNodes(true);
    // One check covers all four: a move to the place the node already has, a rename to the same
    // label, a delete answered with cancel, and opening branches, which is a matter of view. A
    // step from any of them would raise the count.
    QCOMPARE(e.commands.history().count(), 0);
}

// Widgets need a QApplication, which this main creates before it runs the slots. The moc file is
// included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
