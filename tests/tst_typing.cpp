// SPDX-License-Identifier: MIT
// Typing an outline through the real window, with real keys and clicks: a list typed line by
// line, indenting while typing, picking nodes with the mouse, and what a collapse, a move or
// a command on several nodes leaves in sight. Nothing typed may be lost.
#include "support/editorfixture.h"
#include "support/pendingedit.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

using namespace quendle;
using quendle::test::Editor;

namespace {

// A shown and focused window on the tree Fruit (Apple (Cox), Pear), Nuts, Grain (oats,
// rye), every node expanded.
struct Typing : Editor {
    // The nodes are numbered in the order given: Fruit=1, Apple=2, Cox=3, Pear=4, Nuts=5, Grain=6,
    // oats=7, rye=8. The window is shown and made active before the tree takes the focus, as
    // keys() and key() send to whatever widget has it.
    Typing()
    {
        build({"+Fruit", "1>Apple", "2>Cox", "1>Pear", "+Nuts", "+Grain", "6>oats", "6>rye"});
        tree().expandAll();
        window.resize(500, 500);
        showActive();
        tree().setFocus();
    }

    // The full paths of the selected nodes, in tree order.
    QStringList chosen()
    {
        QStringList paths;
        // Walks the rows from the top, which gives tree order; selectedRows() promises no such
        // order.
        for (QModelIndex i = tree().model()->index(0, 0); i.isValid(); i = tree().indexBelow(i)) {
            if (tree().selectionModel()->isSelected(i))
                paths << tree().fullPath(tree().nodeAt(i));
        }
        // Adds what is selected but was not met on the walk because an ancestor is closed. The "
        // (hidden)" mark makes a comparison with plain paths fail, so a selection left out of
        // sight cannot go unnoticed.
        for (const QModelIndex& i : tree().selectionModel()->selectedRows()) {
            if (!paths.contains(tree().fullPath(tree().nodeAt(i))))
                paths << tree().fullPath(tree().nodeAt(i)) + QStringLiteral(" (hidden)");
        }
        return paths;
    }

    // Keys go where a person's keys go: to the widget that has the focus.
    static void keys(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    static void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Lets queued work run: an editor closing, a node going after it, the next one opening.
    static void settle()
    {
        // Several rounds, because work done in one round may queue more for the next, as when an
        // editor closes and another opens after it.
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
    }

    void clickWith(int i, Qt::KeyboardModifiers modifiers)
    {
        // Brings the row into view first: a row under a collapsed node or scrolled away has no
        // place in the viewport to click.
        tree().ensureVisible(i);
        const QRect at = tree().visualRect(tree().indexOf(i));
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, modifiers, at.center());
    }
};

// A script of keys: a word is typed; <Enter>, <Esc>, <Tab>, <S-Tab>, <Clear> (empties the
// field) are pressed.
void run(const QStringList& script)
{
    for (const QString& step : script) {
        if (step == u"<Enter>")
            Typing::key(Qt::Key_Return);
        else if (step == u"<Esc>")
            Typing::key(Qt::Key_Escape);
        else if (step == u"<Tab>")
            Typing::key(Qt::Key_Tab);
        else if (step == u"<S-Tab>")
            Typing::key(Qt::Key_Backtab, Qt::ShiftModifier);
        else if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                 field && step == u"<Clear>")
            field->clear();
        else
            Typing::keys(step);
        // Lets the step take full effect before the next one looks up the focus, which may have
        // passed from the tree to a new editor or back.
        Typing::settle();
    }
}

}  // namespace

// Each test opens its own Typing window and acts on it with keys, clicks or menu actions, then
// compares outline, selection and history. Nodes are looked up by path, and node() gives 0 for a
// path that is not there. Where a test counts steps, one user action must be one step, so that a
// single undo takes it back.
class TestTyping : public QObject {
    Q_OBJECT

private slots:
    void typingAList_eachLineIsANode_data();
    void typingAList_eachLineIsANode();
    void enterOnAnExistingNode_onlyKeepsItsLabel();
    void nodeBeingNamed_isAStepFromTheStart();
    void tabWhileTyping_movesTheNodeAndKeepsTheEditor_data();
    void tabWhileTyping_movesTheNodeAndKeepsTheEditor();
    void modifiedClicks_neverOpenTheEditor_data();
    void modifiedClicks_neverOpenTheEditor();
    void collapseHidingTheCurrentNode_selectsWhatShows_data();
    void collapseHidingTheCurrentNode_selectsWhatShows();
    void movedUnderACollapsedNode_opensIt_data();
    void movedUnderACollapsedNode_opensIt();
    void severalSelected_sortAndSubtreeActOnEach();
    void severalSelected_questionsCountThem();
    void menuCommandWhileTyping_keepsTheLabel();
};

void TestTyping::typingAList_eachLineIsANode_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("roots");  // the roots afterwards
    QTest::addColumn<int>("steps");
    // The typed nodes follow Nuts, the node selected at the start, and come before Grain.
    const QStringList abc{"Fruit", "Nuts", "Alpha", "Beta", "Gamma", "Grain"};
    // Enter on the tree adds a node and opens its editor; Enter in the editor keeps the label and
    // opens the next. The fourth node is given up with Escape, which leaves three steps.
    QTest::newRow("Enter, text, Enter ... Escape")
        << QStringList{"<Enter>", "Alpha", "<Enter>", "Beta",
                       "<Enter>", "Gamma", "<Enter>", "<Esc>"}
        << abc << 3;
    // The fourth node is left with the label it came with, and Enter then drops it instead of
    // keeping it.
    QTest::newRow("the list ends with Enter on the untouched node")
        << QStringList{"<Enter>", "Alpha", "<Enter>", "Beta",
                       "<Enter>", "Gamma", "<Enter>", "<Enter>"}
        << abc << 3;
    QTest::newRow("the list ends with an emptied node")
        << QStringList{"<Enter>", "Alpha",   "<Enter>", "Beta",   "<Enter>",
                       "Gamma",   "<Enter>", "<Clear>", "<Enter>"}
        << abc << 3;
    // Unlike a later one, an untouched first node is kept, under the label "New Node". The second
    // Enter also opens another node, which Escape drops, so one step remains.
    QTest::newRow("the first node kept as it came")
        << QStringList{"<Enter>", "<Enter>", "<Esc>"}
        << QStringList{"Fruit", "Nuts", "New Node", "Grain"} << 1;
    QTest::newRow("Escape on the first node adds nothing")
        << QStringList{"<Enter>", "Alpha", "<Esc>"} << QStringList{"Fruit", "Nuts", "Grain"} << 0;
}

void TestTyping::typingAList_eachLineIsANode()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, roots);
    QFETCH(int, steps);
    Typing t;
    // Enter adds after the selected node, so this decides where the list goes.
    t.tree().selectNode(t.node(QStringLiteral("Nuts")));
    run(script);
    QVERIFY(!t.labelEditor());
    QStringList shown;
    // 0 as the parent gives the roots. Their labels are enough here, as the script adds nothing
    // deeper.
    for (const int root : t.tree().nodes().childrenOf(0))
        shown << t.tree().label(root);
    QCOMPARE(shown, roots);
    QCOMPARE(t.commands.history().count(), steps);
    // Dropping the last node has to happen without a question.
    QVERIFY(t.dialogs.shown().isEmpty());
    // Each node typed is a step of its own, which undo takes back.
    for (int i = 0; i < steps; ++i)
        t.window.action(CommandId::Undo)->trigger();
    // Back to Fruit, Nuts and Grain. childrenOf() counts in std::size_t, and QCOMPARE wants both
    // sides of the same type.
    QCOMPARE(t.tree().nodes().childrenOf(0).size(), std::size_t(3));
}

// Enter in the editor of a node that was there before must not go on to add another, as it does
// while a list is being typed.
void TestTyping::enterOnAnExistingNode_onlyKeepsItsLabel()
{
    Typing t;
    const QStringList before = t.outline();
    QLineEdit* editor = t.openEditor(t.node(QStringLiteral("Nuts")));
    QVERIFY(editor);
    // Typed text replaces a selection, so the label becomes "Walnuts" and not a mixture with the
    // old one.
    editor->selectAll();
    run({"Walnuts", "<Enter>"});
    QVERIFY(!t.labelEditor());
    QStringList after = before;
    // Nuts has no children, so the new label changes exactly one path in the outline.
    after.replace(after.indexOf(QStringLiteral("Nuts")), QStringLiteral("Walnuts"));
    QCOMPARE(t.outline(), after);
    QCOMPARE(t.selectedPath(), QStringLiteral("Walnuts"));
    // The next key goes to the tree again: Enter there adds a node after it.
    run({"<Enter>"});
    QVERIFY(t.labelEditor());
}

void TestTyping::nodeBeingNamed_isAStepFromTheStart()
{
    Typing t;
    // Marks the present state as clean, so that isClean() further down tells whether the abandoned
    // node left a trace.
    t.commands.history().setClean();
    const QStringList before = t.outline();
    t.tree().selectNode(t.node(QStringLiteral("Nuts")));
    // The node stands in the tree while its label is typed: the history holds it already.
    run({"<Enter>", "Pl"});
    QVERIFY(t.labelEditor());
    QCOMPARE(t.commands.history().count(), 1);
    QCOMPARE(t.commands.history().undoText(), QStringLiteral("Add Node"));
    // Given up, it leaves the history as it leaves the tree: nothing to redo, nothing changed.
    run({"<Esc>"});
    QVERIFY(!t.labelEditor());
    QCOMPARE(t.outline(), before);
    QCOMPARE(t.commands.history().count(), 0);
    // An undone step would still wait to be redone; a node given up must not come back that way.
    QVERIFY(!t.commands.history().canRedo());
    QVERIFY(t.commands.history().isClean());
    QCOMPARE(t.selectedPath(), QStringLiteral("Nuts"));
    // Kept, its label joins the step that added it.
    run({"<Enter>", "Plum", "<Enter>", "<Esc>"});
    QCOMPARE(t.commands.history().count(), 1);
    QVERIFY(t.node(QStringLiteral("Plum")) != 0);
    const QStringList typed = t.outline();
    t.window.action(CommandId::Undo)->trigger();
    QCOMPARE(t.outline(), before);
    // Redo has to bring back the node with its typed label, not with the one it was first given.
    t.window.action(CommandId::Redo)->trigger();
    QCOMPARE(t.outline(), typed);
}

void TestTyping::tabWhileTyping_movesTheNodeAndKeepsTheEditor_data()
{
    QTest::addColumn<QString>("after");  // the node the new one is added after
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("path");  // where the typed node ends
    QTest::addColumn<int>("steps");
    // The new node stands after Nuts, so Nuts is the sibling above and becomes its parent.
    // "shelled" lands behind "walnut" only if the editor keeps its text and cursor through the
    // move; had the text been selected anew, it would be replaced.
    QTest::newRow("Tab: into the node above")
        << "Nuts" << QStringList{"walnut", "<Tab>", "shelled", "<Enter>", "<Esc>"}
        << "Nuts\\walnutshelled" << 1;
    // After the first Tab the node is the only child of Nuts. With nobody above it there, the
    // second Tab has no node to move it into.
    QTest::newRow("Tab twice: the second is refused, no sibling above")
        << "Nuts" << QStringList{"walnut", "<Tab>", "<Tab>", "s", "<Enter>", "<Esc>"}
        << "Nuts\\walnuts" << 1;
    // Typed after Pear inside Fruit, the node moves out one level and ends as a root.
    QTest::newRow("Shift+Tab: out after its parent")
        << "Fruit\\Pear" << QStringList{"plum", "<S-Tab>", "s", "<Enter>", "<Esc>"} << "plums" << 1;
    QTest::newRow("Shift+Tab on a root: refused")
        << "Nuts" << QStringList{"hazel", "<S-Tab>", "<Enter>", "<Esc>"} << "hazel" << 1;
    // Three pieces typed around two moves form one label, and adding, moving and naming together
    // still count as one step.
    QTest::newRow("in, then out again")
        << "Nuts" << QStringList{"a", "<Tab>", "b", "<S-Tab>", "c", "<Enter>", "<Esc>"} << "abc"
        << 1;
}

void TestTyping::tabWhileTyping_movesTheNodeAndKeepsTheEditor()
{
    QFETCH(QString, after);
    QFETCH(QStringList, script);
    QFETCH(QString, path);
    QFETCH(int, steps);
    Typing t;
    // Nodes in other branches, one of them two levels deep, which a wrong move would carry off.
    const QStringList untouched{"Grain\\oats", "Grain\\rye", "Fruit\\Apple\\Cox"};
    t.tree().selectNode(t.node(after));
    // The leading Enter adds the node and opens the editor that the rest of the script types into.
    run(QStringList{"<Enter>"} + script);
    QVERIFY2(t.node(path) != 0, qPrintable(t.outline().join(u' ')));
    for (const QString& other : untouched)
        QVERIFY2(t.node(other) != 0, qPrintable(other));
    // The 8 nodes of the fixture and the one typed. The node that the last Enter opened is gone
    // after Escape.
    QCOMPARE(t.outline().size(), 9);
    QCOMPARE(t.commands.history().count(), steps);
    // The node is added where it was typed, in one step, and comes back there.
    const QStringList typed = t.outline();
    t.window.action(CommandId::Undo)->trigger();
    QCOMPARE(t.outline().size(), 8);
    QCOMPARE(t.node(path), 0);
    t.window.action(CommandId::Redo)->trigger();
    QCOMPARE(t.outline(), typed);
}

void TestTyping::modifiedClicks_neverOpenTheEditor_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("selected");  // what stays selected, in tree order
    // The first click adds Nuts to the selection and the second takes it out again, so only Fruit
    // is left.
    QTest::newRow("Ctrl+click twice") << int(Qt::ControlModifier) << "Fruit";
    // The range runs from Fruit to Nuts over all rows between, five in all, and the second click
    // gives the same range.
    QTest::newRow("Shift+click twice") << int(Qt::ShiftModifier)
                                       << "Fruit Fruit\\Apple "
                                          "Fruit\\Apple\\Cox Fruit\\Pear Nuts";
}

void TestTyping::modifiedClicks_neverOpenTheEditor()
{
    QFETCH(int, modifiers);
    QFETCH(QString, selected);
    Typing t;
    const QStringList before = t.outline();
    t.click(t.node(QStringLiteral("Fruit")));
    // Waits longer than the double-click time, so that the next press counts as a new single
    // click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    for (int i = 0; i < 2; ++i) {
        t.clickWith(t.node(QStringLiteral("Nuts")), Qt::KeyboardModifiers(modifiers));
        // The same wait gives a delayed editor time to open, so the check below would catch it.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QVERIFY2(!quendle::test::labelEditorOpenOrDue(t.tree()), "a modified click renames");
    }
    QCOMPARE(t.chosen().join(u' '), selected);
    QCOMPARE(t.outline(), before);
    // A plain click on the one node selected still renames it.
    t.click(t.node(QStringLiteral("Grain")));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QVERIFY(!quendle::test::labelEditorOpenOrDue(t.tree()));
    t.click(t.node(QStringLiteral("Grain")));
    QVERIFY(quendle::test::labelEditorOpenOrDue(t.tree()));
}

void TestTyping::collapseHidingTheCurrentNode_selectsWhatShows_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("shown");  // what becomes current and selected
    QTest::newRow("Collapse all") << "all"
                                  << "Fruit";
    QTest::newRow("its parent collapsed") << "parent"
                                          << "Fruit\\Apple";
    QTest::newRow("Collapse Subtree of its root") << "subtree"
                                                  << "Fruit";
}

void TestTyping::collapseHidingTheCurrentNode_selectsWhatShows()
{
    QFETCH(QString, how);
    QFETCH(QString, shown);
    Typing t;
    const int cox = t.node(QStringLiteral("Fruit\\Apple\\Cox"));
    // Cox is two levels down, so both of its ancestors can be collapsed over it.
    t.tree().selectNode(cox);
    if (how == u"all") {
        t.window.action(CommandId::CollapseAll)->trigger();
    } else if (how == u"parent") {
        t.tree().collapse(t.tree().indexOf(t.node(QStringLiteral("Fruit\\Apple"))));
    } else {
        // Fruit has to be selected for the command to act on its subtree, while Cox has to be the
        // current node that gets hidden. So Cox is added to the selection, then made current with
        // NoUpdate, which leaves the selection as it is.
        t.tree().selectNode(t.node(QStringLiteral("Fruit")));
        t.tree().selectionModel()->select(t.tree().indexOf(cox),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
        t.tree().selectionModel()->setCurrentIndex(t.tree().indexOf(cox),
                                                   QItemSelectionModel::NoUpdate);
        t.window.action(CommandId::CollapseSubtree)->trigger();
    }
    // The nearest ancestor still in sight takes over: Apple when only Apple closes, Fruit when
    // Fruit closes as well.
    QCOMPARE(t.tree().fullPath(t.tree().nodeAt(t.tree().currentIndex())), shown);
    // A Cox still selected out of sight would be listed here with the mark " (hidden)".
    QCOMPARE(t.chosen(), QStringList{shown});
    // Delete asks of the node that shows, and takes it.
    t.dialogs.ok();
    t.tree().setFocus();
    QTest::keyClick(&t.tree(), Qt::Key_Delete);
    QCOMPARE(t.node(shown), 0);
    QVERIFY(t.dialogs.allAnswered());
}

void TestTyping::movedUnderACollapsedNode_opensIt_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Tab: Move In") << "tab";
    QTest::newRow("Tab on two selected") << "tab2";
    QTest::newRow("a drop onto the node") << "drop";
    QTest::newRow("Paste as Child") << "paste";
    QTest::newRow("Change Node Parent") << "parent";
    QTest::newRow("Change Node Parent of two") << "parent2";
}

void TestTyping::movedUnderACollapsedNode_opensIt()
{
    QFETCH(QString, how);
    Typing t;
    // Replaces the fixture's tree. Fruit already has a child, so it can be collapsed, and Nuts
    // comes right after it, so Tab moves Nuts into it.
    t.build({"+Fruit", "1>Apple", "+Nuts", "+Grain", "+Seeds"});
    t.tree().collapseAll();
    const int fruit = t.node(QStringLiteral("Fruit"));
    // The first path replaces the selection and the others are added to it, so the first must not
    // be one of several already selected by hand.
    const auto select = [&t](const QStringList& paths) {
        t.tree().selectNode(t.node(paths.first()));
        for (const QString& path : paths.mid(1))
            t.tree().selectionModel()->select(
                t.tree().indexOf(t.node(path)),
                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    QStringList moved{"Fruit\\Nuts"};
    t.tree().setFocus();
    if (how == u"tab") {
        select({"Nuts"});
        QTest::keyClick(&t.tree(), Qt::Key_Tab);
    } else if (how == u"tab2") {
        select({"Nuts", "Grain"});
        QTest::keyClick(&t.tree(), Qt::Key_Tab);
        moved << "Fruit\\Grain";
    } else if (how == u"drop") {
        select({"Nuts"});
        // Sends the signal a finished drag would send, so no real drag has to be played with the
        // mouse.
        emit t.tree().nodeDropped(t.node(QStringLiteral("Nuts")), Place{fruit, 1});
    } else if (how == u"paste") {
        // Pasting leaves the original Nuts among the roots. The copy under Fruit is the one looked
        // for.
        select({"Nuts"});
        t.window.action(CommandId::Copy)->trigger();
        select({"Fruit"});
        t.window.action(CommandId::PasteAsChild)->trigger();
    } else {
        select(how == u"parent" ? QStringList{"Nuts"} : QStringList{"Nuts", "Grain"});
        if (how != u"parent")
            moved << "Fruit\\Grain";
        t.dialogs.ok();
        // The command only starts the change; the click on Fruit names the new parent and
        // completes it.
        t.window.action(CommandId::ChangeParent)->trigger();
        t.click(fruit);
    }
    // Fruit was closed before, so it can only have been opened by the move itself.
    QVERIFY(t.tree().isNodeExpanded(fruit));
    const QStringList visible = t.visible();
    const QStringList chosen = t.chosen();
    // Being in visible() shows that the row can be seen, beyond merely being in the tree.
    for (const QString& path : moved) {
        QVERIFY2(visible.contains(path), qPrintable(visible.join(u' ')));
        // The change of parent leaves the new parent selected, as its click made it; the
        // other ways select what they moved.
        if (!how.startsWith(u"parent"))
            QVERIFY2(chosen.contains(path), qPrintable(chosen.join(u' ')));
    }
    // Compared as a whole list, so a moved node that is also selected would fail.
    if (how.startsWith(u"parent"))
        QCOMPARE(chosen, QStringList{"Fruit"});
}

void TestTyping::severalSelected_sortAndSubtreeActOnEach()
{
    Typing t;
    // P holds c, a, b and Q holds z, y, with n, m under z. No group is in order, so a sort that
    // reaches one always shows.
    t.build({"+P", "1>c", "1>a", "1>b", "+Q", "5>z", "5>y", "6>n", "6>m"});
    t.tree().collapseAll();
    // Looks the node up afresh at each use, so the test does not lean on a number staying the same
    // through sorting and undoing.
    const auto path = [&t](const QString& p) { return t.node(p); };
    t.tree().selectNode(path("P"));
    t.tree().selectionModel()->select(t.tree().indexOf(path("Q")),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    t.window.action(CommandId::ExpandSubtree)->trigger();
    QVERIFY(t.tree().isNodeExpanded(path("P")));
    QVERIFY(t.tree().isNodeExpanded(path("Q")));
    QVERIFY(t.tree().isNodeExpanded(path("Q\\z")));
    // Sorts the children of P and of Q but goes no deeper: n and m under z keep their order.
    t.window.action(CommandId::SortAToZ)->trigger();
    QCOMPARE(t.outline(),
             QStringList({"P", "P\\a", "P\\b", "P\\c", "Q", "Q\\y", "Q\\z", "Q\\z\\n", "Q\\z\\m"}));
    // Two nodes were sorted by one command, so one undo restores both.
    QCOMPARE(t.commands.history().count(), 1);
    t.window.action(CommandId::Undo)->trigger();
    QCOMPARE(t.outline(),
             QStringList({"P", "P\\c", "P\\a", "P\\b", "Q", "Q\\z", "Q\\z\\n", "Q\\z\\m", "Q\\y"}));
    // The whole subtree of Q and of z inside it: z is sorted once, with Q.
    t.tree().selectNode(path("Q"));
    t.tree().selectionModel()->select(t.tree().indexOf(path("Q\\z")),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // This time the sort goes down through all levels, so m comes before n. P is not selected and
    // keeps c, a, b.
    t.window.action(CommandId::SortSubtree)->trigger();
    QCOMPARE(t.outline(),
             QStringList({"P", "P\\c", "P\\a", "P\\b", "Q", "Q\\y", "Q\\z", "Q\\z\\m", "Q\\z\\n"}));
    t.tree().selectNode(path("P"));
    t.tree().selectionModel()->select(t.tree().indexOf(path("Q")),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    t.window.action(CommandId::CollapseSubtree)->trigger();
    QVERIFY(!t.tree().isNodeExpanded(path("P")));
    QVERIFY(!t.tree().isNodeExpanded(path("Q")));
    QVERIFY(!t.tree().isNodeExpanded(path("Q\\z")));
}

void TestTyping::severalSelected_questionsCountThem()
{
    Typing t;
    // Fruit with its 3 below, Nuts, Grain with its 2, and oats inside Grain: 4 selected, and 4
    // more that go with them.
    t.tree().selectNode(t.node(QStringLiteral("Fruit")));
    for (const QString p : {"Nuts", "Grain", "Grain\\oats"})
        t.tree().selectionModel()->select(t.tree().indexOf(t.node(p)),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Cancelled, so the question can be read while all 8 nodes stay.
    t.dialogs.cancel();
    t.window.action(CommandId::DeleteNode)->trigger();
    QCOMPARE(t.dialogs.shown().last().text,
             QStringLiteral("Delete 4 selected nodes and the 4 nodes under them?"));
    QCOMPARE(t.dialogs.shown().last().caption, QStringLiteral("Delete Node"));
    QCOMPARE(t.outline().size(), 8);
    // A single node without children gets the other wording, with no count in it.
    t.tree().selectNode(t.node(QStringLiteral("Nuts")));
    t.dialogs.cancel();
    t.window.action(CommandId::DeleteNode)->trigger();
    QCOMPARE(t.dialogs.shown().last().text,
             QStringLiteral("Selected node will be delete. Continue ?"));

    // The change of parent of three says how many wait to move.
    t.tree().selectNode(t.node(QStringLiteral("Nuts")));
    for (const QString p : {"Grain\\oats", "Grain\\rye"})
        t.tree().selectionModel()->select(t.tree().indexOf(t.node(p)),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    t.dialogs.ok();
    t.window.action(CommandId::ChangeParent)->trigger();
    // Nuts, oats and rye make 3. No parent is clicked, so the command is still waiting when its
    // message is read.
    QCOMPARE(t.window.statusBox()->text(),
             QStringLiteral("Click the new parent of 3 nodes \u2014 Escape gives up"));
}

void TestTyping::menuCommandWhileTyping_keepsTheLabel()
{
    Typing t;
    t.tree().selectNode(t.node(QStringLiteral("Nuts")));
    // No Enter follows the word, so the label exists only in the open editor when the command
    // arrives.
    run({"<Enter>", "Almond"});
    QVERIFY(t.labelEditor());
    // A command chosen from the menu while the label is typed keeps the label first.
    t.window.action(CommandId::Duplicate)->trigger();
    Typing::settle();
    QVERIFY(!t.labelEditor());
    // The copy stands beside the original under the same label, so the same path appears twice.
    // Had the label been lost, "Almond" would not be found at all.
    QCOMPARE(t.outline().count(QStringLiteral("Almond")), 2);
    QCOMPARE(t.commands.history().count(), 2);  // the node, then its copy
}

// Supplies main() with the application object that the focus and clipboard calls need.
QTEST_MAIN(TestTyping)
#include "tst_typing.moc"
