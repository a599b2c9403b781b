// SPDX-License-Identifier: MIT
#include "support/editorfixture.h"
#include "support/pendingedit.h"

#include <QAbstractItemModelTester>

#include <functional>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::Shown;

namespace {

// A command of the table, as its row runs it.
using Command = std::function<void(Commands&)>;

// The member is a template argument and the accessor a run-time one, so a row names both
// `of<&EditCommands::appendNode>(&Commands::edit)`. With `auto member` the same helper serves the
// methods of EditCommands and those of ParentChange. The result captures only the accessor's
// pointer and takes its Commands when it runs, because the data slots fill their tables before the
// test body has made an Editor. It returns Command, not a bare lambda, so that the value matches
// the type of the "command" column.
template <auto member>
Command of(auto& (Commands::*part)())
{
    return [part](Commands& commands) { ((commands.*part)().*member)(); };
}

// A tree of two roots: A with children A1 and A2 (A1 holding A11), and B.
void grow(Editor& e)
{
    // Nodes are numbered in the order they are added, not in outline order: A is 1, A1 is 2, A2 is
    // 3, A11 is 4 and B is 5. In "2>A11" the number before the sign is the parent. The tests below
    // use these numbers as literals and expect five nodes, so a changed script here changes what
    // they select and click.
    e.build({"+A", "1>A1", "1>A2", "2>A11", "+B"});
}

}  // namespace

// A Qt Test data column needs a type known to the meta-type system, and std::function is not one
// by itself. The macro has to stand at global scope, hence outside the unnamed namespace, and
// before the first addColumn<Command>.
Q_DECLARE_METATYPE(Command)

class TestEditCommands : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs slots by name: the one ending in _data fills the table, and the slot of the
    // same name without the ending runs once for each row. Renaming one of a pair without the
    // other leaves QFETCH with no column to read.
    void prompt_data();
    void prompt();
    void cancelOrEmptiedName_addsNothing_data();
    void cancelOrEmptiedName_addsNothing();
    void nameWithSeparator_isRefused_data();
    void nameWithSeparator_isRefused();
    void renameInPlace_withSeparator_isRefused_data();
    void renameInPlace_withSeparator_isRefused();
    void nameOfBlanks_isKeptAsItIs();
    void append_addsLastRootWhateverIsSelected();
    void insert_beforeTheSelectedRoot();
    void addChild_afterExistingChildren_andShowsItself();
    void delete_removesDescendantsAfterOneConfirmation();
    void delete_cancelKeepsTheTree();
    void emptyTree_data();
    void emptyTree();
    void clear_asksEvenWhenEmpty();
    void noSelection_showsNoNodeSelected_data();
    void noSelection_showsNoNodeSelected();
    void fullTree_refusesToAdd_data();
    void fullTree_refusesToAdd();
    void deepestLevel_refusesAChild_data();
    void deepestLevel_refusesAChild();
    void changeParent_movesTheSubtree();
    void changeParent_cancelDoesNotArm();
    void changeParent_clickWhileOffOnlySelects();
    void changeParent_armedTwice_movesTheSecond();
    void changeParent_refused_data();
    void changeParent_refused();
    void changeParent_indexGoneAfterClear();
    void changeParent_followsItsNodeWhenAnEarlierOneGoes();
    void changeParent_movesTheArmedNodeOrNothing();
    void collapseAll_thenExpandAll();
    void keysAndButtons_growTheTree();
};

// This table also feeds the tests for an empty name, a name with a separator and a full tree. A
// row added here therefore runs in all four tests, and its command has to work with node 1
// selected. Only prompt() reads the caption.
void TestEditCommands::prompt_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("caption");
    QTest::newRow("append") << of<&EditCommands::appendNode>(&Commands::edit) << "Append Node";
    QTest::newRow("insert") << of<&EditCommands::insertNode>(&Commands::edit) << "Insert Node";
    QTest::newRow("add child") << of<&EditCommands::addChildNode>(&Commands::edit)
                               << "Add Child Node";
}

void TestEditCommands::prompt()
{
    QFETCH(Command, command);
    QFETCH(QString, caption);
    Editor e;
    e.tree().treeModel().add(QStringLiteral("A"));
    e.tree().selectNode(1);
    // Answers are queued before the command runs, because the command opens its box and takes the
    // answer within the same call.
    e.dialogs.type(QStringLiteral("Z"));
    command(e.commands);
    QCOMPARE(e.dialogs.shown().size(), 1);
    const Shown& box = e.dialogs.shown().first();
    QCOMPARE(box.kind, Shown::Input);
    QCOMPARE(box.text, QStringLiteral("Enter Node Name:"));
    QCOMPARE(box.caption, caption);
    QCOMPARE(box.defaultText, QStringLiteral("New Node"));
    QCOMPARE(e.tree().count(), 2);
}

void TestEditCommands::cancelOrEmptiedName_addsNothing_data()
{
    prompt_data();
}

// The count of one box matters as much as the unchanged tree: an empty answer ends the command
// silently, with no error box after the prompt.
void TestEditCommands::cancelOrEmptiedName_addsNothing()
{
    QFETCH(Command, command);
    Editor e;
    grow(e);
    e.tree().selectNode(1);
    e.dialogs.type(QString());  // Cancel and an emptied field both give an empty text
    command(e.commands);
    QCOMPARE(e.tree().count(), 5);
    QCOMPARE(e.dialogs.shown().size(), 1);
}

void TestEditCommands::nameWithSeparator_isRefused_data()
{
    prompt_data();
}

// The backslash joins labels into paths, as in A\A1, so a label holding one could not be told from
// two levels. The name is refused after it is typed, which gives two boxes: the prompt, then the
// error.
void TestEditCommands::nameWithSeparator_isRefused()
{
    QFETCH(Command, command);
    Editor e;
    grow(e);
    e.tree().selectNode(1);
    const QStringList before = e.outline();
    e.dialogs.type(QStringLiteral("left\\right"));
    command(e.commands);
    QCOMPARE(e.outline(), before);
    QCOMPARE(e.dialogs.shown().size(), 2);
    const Shown& box = e.dialogs.shown().last();
    QCOMPARE(box.kind, Shown::Message);
    QVERIFY2(box.text.contains(u"backslash"), qPrintable(box.text));
    QCOMPARE(box.icon, MessageIcon::Warning);
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QCOMPARE(box.caption, QStringLiteral("Error"));
}

// The plain name is the control row. It shows that typing and Return do change the label, so the
// refused rows cannot pass merely because the editor took no input.
void TestEditCommands::renameInPlace_withSeparator_isRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("label");  // afterwards
    QTest::addColumn<bool>("refused");
    QTest::newRow("a plain name is taken") << "Z"
                                           << "Z" << false;
    QTest::newRow("a backslash is refused") << "Z\\Y"
                                            << "A" << true;
    QTest::newRow("a lone backslash is refused") << "\\"
                                                 << "A" << true;
}

void TestEditCommands::renameInPlace_withSeparator_isRefused()
{
    QFETCH(QString, typed);
    QFETCH(QString, label);
    QFETCH(bool, refused);
    Editor e;
    grow(e);
    QVERIFY(e.showActive());
    QLineEdit* editor = e.openEditor(1);
    QVERIFY(editor);
    // The old label has to be replaced as a whole; otherwise the typed text could be joined to "A"
    // and the expected "Z" would not come out.
    editor->selectAll();
    QTest::keyClicks(editor, typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor may be hidden before it is destroyed, so either state counts as closed. The macro
    // evaluates the condition again and again while events run, until it holds or times out.
    QTRY_VERIFY(!e.tree().findChild<QLineEdit*>() ||
                !e.tree().findChild<QLineEdit*>()->isVisible());
    // Whatever is still queued once the editor has closed runs here, before the label and the
    // number of boxes are read.
    QCoreApplication::processEvents();
    QCOMPARE(e.tree().label(1), label);
    QCOMPARE(e.dialogs.shown().size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
        QVERIFY(e.dialogs.shown().first().text.contains(u"backslash"));
    }
}

// Three blanks are a name, unlike an empty text, and are not trimmed. Adding the same name twice
// also shows that siblings may share a label.
void TestEditCommands::nameOfBlanks_isKeptAsItIs()
{
    Editor e;
    e.dialogs.type(QStringLiteral("   ")).type(QStringLiteral("   "));
    e.commands.edit().appendNode();
    e.commands.edit().appendNode();
    QCOMPARE(e.outline(), QStringList({"   ", "   "}));
}

void TestEditCommands::append_addsLastRootWhateverIsSelected()
{
    Editor e;
    grow(e);
    // The selection is placed where it would matter most if append looked at it: C still becomes a
    // root after B, and the selection stays on node 4.
    e.tree().selectNode(4);  // A11, deep inside A
    e.dialogs.type(QStringLiteral("C"));
    e.commands.edit().appendNode();
    QCOMPARE(e.outline(), QStringList({"A", "A\\A1", "A\\A1\\A11", "A\\A2", "B", "C"}));
    QCOMPARE(e.tree().selectedNode(), 4);
}

// Position and number are separate things. X stands before B in the outline, yet it is node 6, the
// next free number, and B keeps 5.
void TestEditCommands::insert_beforeTheSelectedRoot()
{
    Editor e;
    grow(e);
    e.tree().selectNode(5);
    e.dialogs.type(QStringLiteral("X"));
    e.commands.edit().insertNode();
    QCOMPARE(e.outline(), QStringList({"A", "A\\A1", "A\\A1\\A11", "A\\A2", "X", "B"}));
    QCOMPARE(e.tree().label(6), QStringLiteral("X"));
}

void TestEditCommands::addChild_afterExistingChildren_andShowsItself()
{
    Editor e;
    QVERIFY(e.showActive());
    grow(e);
    e.tree().selectNode(1);
    // This has to hold first, or the later check that node 1 is expanded would say nothing about
    // the command. Adding the child is what opens A and brings A3 into view.
    QVERIFY(!e.tree().isNodeExpanded(1));
    e.dialogs.type(QStringLiteral("A3"));
    e.commands.edit().addChildNode();
    QCOMPARE(e.outline(), QStringList({"A", "A\\A1", "A\\A1\\A11", "A\\A2", "A\\A3", "B"}));
    QVERIFY(e.tree().isNodeExpanded(1));
    QVERIFY(e.visible().contains(QStringLiteral("A\\A3")));
}

// Nodes 1 to 4 go together, A with A1, A2 and A11, and a single box covers them all: there is no
// further question for the children.
void TestEditCommands::delete_removesDescendantsAfterOneConfirmation()
{
    Editor e;
    grow(e);
    e.tree().selectNode(1);
    e.dialogs.ok();
    e.commands.edit().deleteNode();
    QCOMPARE(e.outline(), QStringList({"B"}));
    QCOMPARE(e.tree().count(), 1);
    QCOMPARE(e.dialogs.shown().size(), 1);
    const Shown& box = e.dialogs.shown().first();
    QCOMPARE(box.text, QStringLiteral("Selected node will be delete. Continue ?"));
    QCOMPARE(box.icon, MessageIcon::Question);
    QCOMPARE(box.buttons, MessageButtons::OkCancel);
    QCOMPARE(box.caption, QStringLiteral("Delete Node"));
}

void TestEditCommands::delete_cancelKeepsTheTree()
{
    Editor e;
    grow(e);
    e.tree().selectNode(2);
    e.dialogs.cancel();
    e.commands.edit().deleteNode();
    QCOMPARE(e.tree().count(), 5);
}

// The last two rows show the fallback: with no node to insert before or add under, both commands
// append a root instead. The "shows" column also tells the test which of the two outcomes to
// expect.
void TestEditCommands::emptyTree_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("shows");
    QTest::newRow("delete") << of<&EditCommands::deleteNode>(&Commands::edit)
                            << "No nodes in tree view";
    QTest::newRow("change parent")
        << of<&ParentChange::beginChangeParent>(&Commands::parentChange) << "No nodes in tree view";
    QTest::newRow("insert appends")
        << of<&EditCommands::insertNode>(&Commands::edit) << "Enter Node Name:";
    QTest::newRow("add child appends")
        << of<&EditCommands::addChildNode>(&Commands::edit) << "Enter Node Name:";
}

void TestEditCommands::emptyTree()
{
    QFETCH(Command, command);
    QFETCH(QString, shows);
    Editor e;
    // Only the rows that prompt get a name to answer with. The other two end at an information
    // box.
    if (shows == u"Enter Node Name:")
        e.dialogs.type(QStringLiteral("Root"));
    command(e.commands);
    QCOMPARE(e.dialogs.texts(), QStringList{shows});
    const Shown& box = e.dialogs.shown().first();
    if (box.kind == Shown::Input) {
        // The caption proves that the command turned into an append: insert and add child use
        // captions of their own when a node is selected.
        QCOMPARE(box.caption, QStringLiteral("Append Node"));
        QCOMPARE(e.outline(), QStringList{"Root"});
    } else {
        QCOMPARE(box.icon, MessageIcon::Information);
        QCOMPARE(box.buttons, MessageButtons::Ok);
        QCOMPARE(box.caption, QStringLiteral("Quendle"));
        // With no node to move, the command must not leave the window waiting for a click on a new
        // parent.
        QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
    }
}

// Three rounds run on one Editor: OK on an empty tree, Cancel on five nodes, then OK on the same
// five. The first can show only that the question is asked; the other two show that the answer
// decides.
void TestEditCommands::clear_asksEvenWhenEmpty()
{
    Editor e;
    e.dialogs.ok();
    e.commands.edit().clearTree();
    QCOMPARE(e.dialogs.texts(), QStringList{"Tree view control will be clear. Continue ?"});
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Clear Tree View"));
    QCOMPARE(e.dialogs.shown().first().icon, MessageIcon::Question);

    grow(e);
    e.dialogs.cancel();
    e.commands.edit().clearTree();
    QCOMPARE(e.tree().count(), 5);
    e.dialogs.ok();
    e.commands.edit().clearTree();
    QCOMPARE(e.tree().count(), 0);
}

// Append is not in the table because it needs no selection.
void TestEditCommands::noSelection_showsNoNodeSelected_data()
{
    QTest::addColumn<Command>("command");
    QTest::newRow("insert") << of<&EditCommands::insertNode>(&Commands::edit);
    QTest::newRow("add child") << of<&EditCommands::addChildNode>(&Commands::edit);
    QTest::newRow("delete") << of<&EditCommands::deleteNode>(&Commands::edit);
    QTest::newRow("change parent") << of<&ParentChange::beginChangeParent>(&Commands::parentChange);
}

void TestEditCommands::noSelection_showsNoNodeSelected()
{
    QFETCH(Command, command);
    Editor e;
    grow(e);
    // Node 0 stands for no selection, and building the tree selects nothing. Without this check, a
    // node selected by the build would send the commands down another path.
    QCOMPARE(e.tree().selectedNode(), 0);
    command(e.commands);
    QCOMPARE(e.dialogs.texts(), QStringList{"No node selected"});
    QCOMPARE(e.dialogs.shown().first().icon, MessageIcon::Information);
    QCOMPARE(e.dialogs.shown().first().buttons, MessageButtons::Ok);
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Quendle"));
    QCOMPARE(e.tree().count(), 5);
    QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
}

void TestEditCommands::fullTree_refusesToAdd_data()
{
    prompt_data();
}

// The rows cross two ways of adding, through a box or in place, with two positions, below the
// deepest node or beside it. Only a child would reach level 21; a sibling stays on level 20 and is
// accepted.
void TestEditCommands::deepestLevel_refusesAChild_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("asks");  // for the new node's name, in a box
    QTest::newRow("add child") << of<&EditCommands::addChildNode>(&Commands::edit) << true << false;
    // addNodeInPlace takes an argument, so of<>() cannot wrap it and a lambda does. The lambda is
    // converted to Command explicitly, as its own type would not match the column.
    QTest::newRow("add child in place")
        << Command([](Commands& c) { c.edit().addNodeInPlace(EditCommands::NewNode::Child); })
        << true << false;
    QTest::newRow("insert beside it")
        << of<&EditCommands::insertNode>(&Commands::edit) << false << true;
    QTest::newRow("add after it in place")
        << Command([](Commands& c) { c.edit().addNodeInPlace(EditCommands::NewNode::After); })
        << false << false;
}

// A chain as deep as the limit takes no child at its bottom, so that what is saved reads back.
void TestEditCommands::deepestLevel_refusesAChild()
{
    QFETCH(Command, command);
    QFETCH(bool, refused);
    QFETCH(bool, asks);
    // A limit of 20 lets a short chain reach it. The limit is in place before the tree is built,
    // and the refusal text below quotes the same number.
    const ScopedTreeLimits limits({.levels = 20});
    Editor e;
    // Each node is added under the one before it, so node k lies on level k: node 2 goes under
    // node 1, and node 20 under node 19 ends on level 20.
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        nodes.add(QStringLiteral("n"));
        for (int level = 2; level <= 20; ++level)
            nodes.add(level - 1, Relationship::Child, QStringLiteral("n"));
    });
    e.tree().selectNode(20);
    if (asks)
        e.dialogs.type(QStringLiteral("Z"));
    command(e.commands);
    if (refused) {
        // The error is the only box, so the refusal comes before any name is asked for.
        QCOMPARE(e.dialogs.texts(), QStringList{"The tree cannot be more than 20 levels deep."});
        QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
        QCOMPARE(e.tree().count(), 20);
        // A refused command leaves nothing to undo. The count can be compared with zero because
        // rebuild() adds no step to the history either.
        QCOMPARE(e.commands.history().count(), 0);
    } else {
        QCOMPARE(e.tree().count(), 21);
        // Node 21 is the new one. On level 20 it is a sibling of node 20, not its child.
        QCOMPARE(levelOf(e.tree().nodes(), 21), 20);
    }
}

// No answer is queued, and the error is the only text expected: a full tree refuses before it asks
// for a name. All 300 nodes are roots, so no level limit comes into play.
void TestEditCommands::fullTree_refusesToAdd()
{
    QFETCH(Command, command);
    const ScopedTreeLimits limits({.nodes = 300});
    Editor e;
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        for (int i = 0; i < 300; ++i)
            nodes.add(QStringLiteral("n"));
    });
    e.tree().selectNode(1);
    command(e.commands);
    QCOMPARE(e.dialogs.texts(), QStringList{"The tree cannot hold more than 300 nodes."});
    QCOMPARE(e.dialogs.shown().first().icon, MessageIcon::Warning);
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
    QCOMPARE(e.tree().count(), 300);
}

// The move takes two steps. beginChangeParent() asks and, on OK, remembers the selected node; the
// next click in the tree names the new parent and carries out the move.
void TestEditCommands::changeParent_movesTheSubtree()
{
    Editor e;
    QVERIFY(e.showActive());
    // The tester listens to the model's signals and reports any inconsistency as a test failure.
    // It is attached before the tree grows, so it follows the additions as well as the move.
    QAbstractItemModelTester tester(&e.tree().treeModel(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    grow(e);
    e.tree().selectNode(2);  // A1 with its child A11
    e.dialogs.ok();
    e.commands.parentChange().beginChangeParent();
    QCOMPARE(e.dialogs.texts(),
             QStringList{"Will click mouse for select new parent node. Continue ?"});
    QCOMPARE(e.dialogs.shown().first().icon, MessageIcon::Information);
    QCOMPARE(e.dialogs.shown().first().buttons, MessageButtons::OkCancel);
    // Only the top of the moved subtree is listed. A11 is not, as it travels with its parent.
    QCOMPARE(e.commands.waiting().movingNodes(), std::vector<int>{2});
    QVERIFY(e.commands.parentChange().isAwaitingNewParent());

    e.click(5);
    QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
    QCOMPARE(e.outline(), QStringList({"A", "A\\A2", "B", "B\\A1", "B\\A1\\A11"}));
    QVERIFY(e.visible().contains(QStringLiteral("B")));
    QCOMPARE(e.tree().label(2), QStringLiteral("A1"));  // a moved node keeps its index
    QCOMPARE(e.dialogs.shown().size(), 1);
    QVERIFY(!test::labelEditorOpenOrDue(e.tree()));  // the click opens no label editor
}

void TestEditCommands::changeParent_cancelDoesNotArm()
{
    Editor e;
    grow(e);
    e.tree().selectNode(2);
    e.dialogs.cancel();
    e.commands.parentChange().beginChangeParent();
    QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
    QVERIFY(e.commands.waiting().movingNodes().empty());
}

// This is the counterpart of the armed click: without beginChangeParent(), the same click on B
// changes the selection and nothing else. A parent of 0 means that B is still a root.
void TestEditCommands::changeParent_clickWhileOffOnlySelects()
{
    Editor e;
    QVERIFY(e.showActive());
    grow(e);
    e.click(5);
    QCOMPARE(e.tree().selectedNode(), 5);
    QCOMPARE(e.tree().parentOf(5), 0);
    QVERIFY(e.dialogs.shown().isEmpty());
}

void TestEditCommands::changeParent_armedTwice_movesTheSecond()
{
    Editor e;
    QVERIFY(e.showActive());
    grow(e);
    e.tree().selectNode(2);
    e.dialogs.ok().ok();
    e.commands.parentChange().beginChangeParent();
    // Selecting a node from code does not count as the awaited click. If it did, A1 would move
    // under A2 here, and the outline below shows it still under A.
    e.tree().selectNode(3);
    e.commands.parentChange().beginChangeParent();
    // Arming again replaces the first node instead of adding to it, so A2 alone goes under B.
    e.click(5);
    QCOMPARE(e.outline(), QStringList({"A", "A\\A1", "A\\A1\\A11", "B", "B\\A2"}));
}

// Node 4 is A11, the child of the armed A1. Either target would put A1 below itself and cut the
// subtree off from the roots.
void TestEditCommands::changeParent_refused_data()
{
    QTest::addColumn<int>("clicked");
    QTest::newRow("the node itself") << 2;
    QTest::newRow("its descendant") << 4;
}

void TestEditCommands::changeParent_refused()
{
    QFETCH(int, clicked);
    Editor e;
    QVERIFY(e.showActive());
    grow(e);
    e.tree().selectNode(2);
    e.dialogs.ok();
    e.commands.parentChange().beginChangeParent();
    // The confirmation is dropped from the record so that the texts below hold just what the click
    // brings up.
    e.dialogs.clearShown();
    e.click(clicked);
    QCOMPARE(e.dialogs.texts(),
             QStringList{"A node cannot be moved under itself or one of its descendants."});
    QCOMPARE(e.dialogs.shown().first().icon, MessageIcon::Warning);
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
    // A refused click also ends the waiting: to try another parent, the command has to be given
    // again.
    QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
    QCOMPARE(e.outline(), QStringList({"A", "A\\A1", "A\\A1\\A11", "A\\A2", "B"}));
}

// The armed node 3 goes with the clear, and the new tree has just node 1. The waiting outlasts the
// clear, so it is the click that reports the error and ends it.
void TestEditCommands::changeParent_indexGoneAfterClear()
{
    Editor e;
    QVERIFY(e.showActive());
    grow(e);
    e.tree().selectNode(3);
    // The answers are used in order: OK to arm, OK to clear, then the name for the append.
    e.dialogs.ok().ok().type(QStringLiteral("New"));
    e.commands.parentChange().beginChangeParent();
    e.commands.edit().clearTree();
    e.commands.edit().appendNode();
    e.dialogs.clearShown();
    e.click(1);
    QCOMPARE(e.dialogs.shown().size(), 1);
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
    QCOMPARE(e.dialogs.shown().first().icon, MessageIcon::Warning);
    QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
    QCOMPARE(e.outline(), QStringList{"New"});
}

// C is armed as node 3 and becomes node 2 once A is deleted. Had the number been kept as it was,
// the click on B would have moved D, which is node 3 by then.
void TestEditCommands::changeParent_followsItsNodeWhenAnEarlierOneGoes()
{
    Editor e;
    QVERIFY(e.showActive());
    e.build({"+A", "+B", "+C", "+D"});
    e.tree().setFocus();
    e.tree().selectNode(3);  // C
    e.dialogs.ok().ok();
    QTest::keyClick(&e.tree(), Qt::Key_P, Qt::ControlModifier);
    e.tree().selectNode(1);  // A goes: every later node moves up one index
    QTest::keyClick(&e.tree(), Qt::Key_D, Qt::ControlModifier);
    QCOMPARE(e.outline(), QStringList({"B", "C", "D"}));
    QVERIFY(e.commands.parentChange().isAwaitingNewParent());
    e.click(1);  // B
    QCOMPARE(e.outline(), QStringList({"B", "B\\C", "D"}));
    QVERIFY(e.dialogs.allAnswered());
    // Together with the line above, this shows that the two queued answers matched the boxes
    // exactly: none was left over, and no box came without one.
    QCOMPARE(e.dialogs.unscripted(), 0);
}

void TestEditCommands::changeParent_movesTheArmedNodeOrNothing()
{
    // Whatever happens to other nodes between arming and the click, the node that moves is
    // the one armed, under the node clicked, or nothing moves and the Error box says why.
    // QUENDLE_SEED=n replays the one script of seed n.
    const bool replay = qEnvironmentVariableIsSet("QUENDLE_SEED");
    // Without the variable, seeds 2100 to 2249 run, the same on every run. A value that is not a
    // number reads as 0 and replays seed 0.
    const quint32 first = replay ? quint32(qEnvironmentVariableIntValue("QUENDLE_SEED")) : 2100u;
    for (quint32 seed = first; seed < first + (replay ? 1u : 150u); ++seed) {
        QRandomGenerator rng(seed);
        Editor e(quendle::test::ModelChecks::Off);
        QStringList script;
        // The counter never goes back, so no two nodes of a script share a label. That makes the
        // label the lasting identity of a node, while its number shifts when earlier nodes are
        // deleted.
        int labels = 0;
        for (int i = 0; i < 6; ++i)
            script << QStringLiteral("+n%1").arg(++labels);
        for (int i = 0; i < 6; ++i) {
            // The upper bound is exclusive. At this point there are as many nodes as labels, so
            // with 6 labels the parent is drawn from 1 to 6, all of them present.
            const int parent = int(rng.bounded(1, labels + 1));
            script << QStringLiteral("%1>n%2").arg(parent).arg(++labels);
        }
        e.build(script);
        const auto pick = [&] { return int(rng.bounded(1, e.tree().count() + 1)); };
        const auto labelOf = [&](int node) { return e.tree().label(node); };

        const int armed = pick();
        const QString armedLabel = labelOf(armed);
        e.tree().selectNode(armed);
        e.dialogs.ok();
        e.commands.parentChange().beginChangeParent();
        QString log = QStringLiteral("arm %1").arg(armedLabel);

        // One to seven steps run, fewer if the tree shrinks to one node. The node is drawn afresh
        // each time and may be the armed one, its parent or its descendant.
        for (int step = int(rng.bounded(1, 8)); step > 0 && e.tree().count() > 1; --step) {
            const int node = pick();
            e.tree().selectNode(node);
            switch (rng.bounded(6)) {
                case 0:
                    e.dialogs.type(QStringLiteral("n%1").arg(++labels));
                    e.commands.edit().addChildNode();
                    log += QStringLiteral(", child of %1").arg(labelOf(node));
                    break;
                case 1:
                    // The label is read before the deletion, since afterwards the number belongs
                    // to another node or to none.
                    log += QStringLiteral(", delete %1").arg(labelOf(node));
                    e.dialogs.ok();
                    e.commands.edit().deleteNode();
                    break;
                case 2:
                    log += QStringLiteral(", up %1").arg(labelOf(node));
                    e.commands.edit().moveSelectedUp();
                    break;
                case 3:
                    log += QStringLiteral(", in %1").arg(labelOf(node));
                    e.commands.edit().moveSelectedIn();
                    break;
                case 4:
                    log += QStringLiteral(", out %1").arg(labelOf(node));
                    e.commands.edit().moveSelectedOut();
                    break;
                default:
                    log += QStringLiteral(", undo");
                    // Undo ignores the node picked for this step. It can bring back nodes deleted
                    // earlier, which is why the armed node is looked for only after the whole
                    // script has run.
                    e.commands.edit().undo();
                    break;
            }
        }
        const QStringList before = e.outline();
        const int target = pick();
        const QString targetLabel = labelOf(target);
        log += QStringLiteral(", click %1").arg(targetLabel);
        // This is the present number of the armed node, found by its label, or 0 if it is gone.
        // The number it was armed with is of no use after deletions.
        int stillThere = 0;
        for (int i = 1; i <= e.tree().count(); ++i)
            stillThere = labelOf(i) == armedLabel ? i : stillThere;
        const bool wasArmed = e.commands.parentChange().isAwaitingNewParent();
        e.dialogs.clearShown();
        // Selecting the target and finishing directly takes the place of a mouse click, so the
        // window need not be shown for each seed.
        e.tree().selectNode(target);
        e.commands.parentChange().finishChangeParent();

        // The first arg() fills both places marked %1, and the second adds the script, so a
        // failure message says how to replay it.
        const QString why = QStringLiteral("seed %1 (QUENDLE_SEED=%1): %2").arg(seed).arg(log);
        // The outline holds full paths, so a node under a new parent changes it, while a change of
        // selection does not.
        const bool moved = e.outline() != before;
        if (moved) {
            // A changed outline is right only if the window was waiting and the armed node still
            // exists. It must then lie under the clicked node, with no box shown.
            QVERIFY2(wasArmed && stillThere, qPrintable(why));
            const int parent = e.tree().parentOf(stillThere);
            QVERIFY2(parent != 0 && labelOf(parent) == targetLabel, qPrintable(why));
            QVERIFY2(e.dialogs.shown().isEmpty(), qPrintable(why));
        } else if (wasArmed && (!stillThere || e.tree().parentOf(stillThere) != target)) {
            // This branch covers a waiting move that changed nothing, where exactly one Error box
            // must explain it. A click on the node's present parent is left out: there, nothing
            // needs to change and no box is required.
            QVERIFY2(e.dialogs.shown().size() == 1, qPrintable(why));
            QVERIFY2(e.dialogs.shown().first().caption == u"Error", qPrintable(why));
        }
        // However the click turned out, moved, refused or with nothing to do, the waiting is over.
        QVERIFY2(!e.commands.parentChange().isAwaitingNewParent(), qPrintable(why));
    }
}

void TestEditCommands::collapseAll_thenExpandAll()
{
    Editor e;
    QVERIFY(e.showActive());
    grow(e);
    // Node 4 is two levels down, so showing it opens A and A1 and gives the collapse something to
    // close.
    e.tree().ensureVisible(4);
    e.commands.view().expandAllNodes(false);
    QCOMPARE(e.visible(), QStringList({"A", "B"}));
    // A depth of zero means that each busy state entered during the command has been left again.
    QCOMPARE(e.dialogs.busyDepth(), 0);
    e.commands.view().expandAllNodes(true);
    QCOMPARE(e.visible(), QStringList({"A", "A\\A1", "A\\A1\\A11", "A\\A2", "B"}));
    QCOMPARE(e.dialogs.busyDepth(), 0);
}

void TestEditCommands::keysAndButtons_growTheTree()
{
    Editor e;
    QVERIFY(e.showActive());
    e.tree().setFocus();
    e.dialogs.type(QStringLiteral("Root"))
        .type(QStringLiteral("Child"))
        .type(QStringLiteral("First"));
    QTest::keyClick(&e.tree(), Qt::Key_A, Qt::ControlModifier);
    e.click(1);
    QTest::keyClick(&e.tree(), Qt::Key_C, Qt::ControlModifier);
    // Buttons are found by their place in the tool bar, 1 for insert and 2 for delete, so a new
    // order there breaks this test. First lands before Root because Root is still selected after
    // its child was added.
    QTest::mouseClick(e.window.findChild<ToolBar*>()->buttons().at(1), Qt::LeftButton);  // Insert
    QCOMPARE(e.outline(), QStringList({"First", "Root", "Root\\Child"}));

    e.dialogs.ok();
    QTest::mouseClick(e.window.findChild<ToolBar*>()->buttons().at(2),
                      Qt::LeftButton);  // Delete Root
    // The selection stayed on Root through the insert as well, so the delete takes Root and Child
    // and leaves First.
    QCOMPARE(e.outline(), QStringList{"First"});
    e.dialogs.ok();
    QTest::keyClick(&e.tree(), Qt::Key_T, Qt::ControlModifier);
    QCOMPARE(e.tree().count(), 0);
    QVERIFY(e.dialogs.allAnswered());
    QCOMPARE(e.dialogs.unscripted(), 0);
}

// The macro supplies main() with an application object. The .moc include has to follow, as the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestEditCommands)
#include "tst_editcommands.moc"
