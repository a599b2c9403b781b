// SPDX-License-Identifier: MIT
// One tree shown in two windows: Open in New Window, the whole tree or a subtree of it.
#include "app/editors.h"
#include "commands/commands.h"
#include "document/recoveryfile.h"
#include "support/outline.h"
#include "support/programfixture.h"
#include "support/scripteddialogs.h"
#include "support/settingsfixture.h"
#include "window/findbar.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace quendle;
using test::ScriptedDialogs;

namespace {

// The program's windows, each window's boxes answered from a loose script.
struct Program : test::ProgramFixture {
    Program() : ProgramFixture(test::Script::Loose) {}

    Editors::Editor& window(int i) { return *editors.all().at(std::size_t(i)); }
    static TreeView& tree(Editors::Editor& e) { return *e.window->treeView(); }
    // What the window shows, from its top, each node by its full path.
    static QStringList shown(Editors::Editor& e)
    {
        return test::outlineOf(tree(e).treeModel(), tree(e).rootIndex());
    }
    static void append(Editors::Editor& e, const QString& label)
    {
        dialogs(e).type(label);
        e.commands->edit().appendNode();
    }
    // The node at `path` of labels from the roots down, 0 when there is none.
    int node(const QStringList& path)
    {
        const Nodes& nodes = window(0).window->document().nodes();
        int at = 0;
        for (const QString& label : path) {
            int found = 0;
            for (const int child : nodes.childrenOf(at)) {
                if (nodes.item(child).text == label)
                    found = child;
            }
            if (found == 0)
                return 0;
            at = found;
        }
        return at;
    }
    // A first window with Fruit (Apple, Pear) and Nuts; then, with `selected` selected in
    // it (none when empty), Open in New Window.
    void sharedWindows(const QStringList& selected = {})
    {
        Editors::Editor& first = editors.openWindow();
        QVERIFY(QTest::qWaitForWindowExposed(first.window.get()));
        append(first, QStringLiteral("Fruit"));
        append(first, QStringLiteral("Nuts"));
        tree(first).selectNode(node({"Fruit"}));
        for (const char* child : {"Apple", "Pear"}) {
            dialogs(first).type(QLatin1String(child));
            first.commands->edit().addChildNode();
        }
        tree(first).expandAll();
        if (selected.isEmpty())
            tree(first).selectionModel()->clear();
        else
            tree(first).selectNode(node(selected));
        first.window->action(CommandId::OpenInNewWindow)->trigger();
        QCOMPARE(editors.all().size(), std::size_t(2));
        QVERIFY(QTest::qWaitForWindowExposed(window(1).window.get()));
        tree(window(1)).expandAll();
    }
};

}  // namespace

class TestSharedWindows : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void bothWindows_showEveryChange_eachWithItsOwnSelection();
    void oneHistory_undoInEitherWindow_showsInThatWindow();
    void closingOne_keepsTheDocument_theLastKeepsItOnce();
    void rowDescription_isThatOfTheWindowWithTheFocus_orOfOneLeft();
    void deleteInOne_whileTheOtherWaitsForANewParent();
    void changeInOne_whileALabelIsTypedInTheOther_keepsTheLabelFirst();
    void dragBetweenThem_isAMoveWithinTheTree();
    void subtreeWindow_itsTopStandsForTheTree();
    void subtreeWindow_showsTheWholeTree_onceItsTopHasGone();
};

void TestSharedWindows::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestSharedWindows::bothWindows_showEveryChange_eachWithItsOwnSelection()
{
    Program p;
    p.sharedWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    QCOMPARE(&second.window->document(), &first.window->document());
    QCOMPARE(&second.commands->history(), &first.commands->history());
    const QStringList all{"Fruit", "Fruit\\Apple", "Fruit\\Pear", "Nuts"};
    QCOMPARE(Program::shown(second), all);
    // A change in either shows in both.
    Program::append(second, QStringLiteral("Seeds"));
    QCOMPARE(Program::shown(first), all + QStringList{"Seeds"});
    Program::tree(first).selectNode(p.node({"Nuts"}));
    Program::tree(second).selectNode(p.node({"Fruit", "Pear"}));
    Program::dialogs(first).ok();
    first.commands->edit().deleteNode();  // "Nuts" goes, asked for in the first window
    QCOMPARE(Program::shown(second),
             QStringList({"Fruit", "Fruit\\Apple", "Fruit\\Pear", "Seeds"}));
    // Each window keeps its own selection.
    QCOMPARE(Program::tree(second).selectedNode(), p.node({"Fruit", "Pear"}));
    // The unsaved changes are the document's: both windows tell of them.
    QTRY_VERIFY(second.window->wherePart()->toolTip().contains(QStringLiteral("\u2022")));
    QTRY_VERIFY(first.window->wherePart()->toolTip().contains(QStringLiteral("\u2022")));
}

void TestSharedWindows::oneHistory_undoInEitherWindow_showsInThatWindow()
{
    Program p;
    p.sharedWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    Program::tree(first).selectNode(p.node({"Nuts"}));
    Program::tree(second).selectNode(p.node({"Fruit", "Apple"}));
    // Renamed in the first, taken back from the second.
    first.commands->edit().renameNode(p.node({"Nuts"}), QStringLiteral("Seeds"));
    QVERIFY(second.window->action(CommandId::Undo)->isEnabled());
    QCOMPARE(second.window->action(CommandId::Undo)->text(), QStringLiteral("&Undo Rename Node"));
    second.window->action(CommandId::Undo)->trigger();
    QVERIFY(p.node({"Nuts"}) != 0);
    // The second window, where Undo was given, shows the node; the first keeps its own.
    QCOMPARE(Program::tree(second).selectedNode(), p.node({"Nuts"}));
    Program::tree(first).selectNode(p.node({"Fruit"}));
    second.window->action(CommandId::Redo)->trigger();
    QCOMPARE(Program::tree(first).selectedNode(), p.node({"Fruit"}));
    QCOMPARE(Program::tree(second).selectedNode(), p.node({"Seeds"}));
    // Undo in the first now, of the same step.
    first.window->action(CommandId::Undo)->trigger();
    QCOMPARE(Program::tree(first).selectedNode(), p.node({"Nuts"}));
}

void TestSharedWindows::closingOne_keepsTheDocument_theLastKeepsItOnce()
{
    Program p;
    p.sharedWindows();
    QSignalSpy gone(&p.editors, &Editors::windowGone);
    Document& document = p.window(1).window->document();
    // The first window closes; the tree stays open in the second, unsaved and kept by no
    // left-over file.
    QVERIFY(p.window(0).window->close());
    QTRY_COMPARE(gone.count(), 1);
    QCOMPARE(&p.window(0).window->document(), &document);
    QCOMPARE(p.store.leftOver().size(), 0);
    Program::append(p.window(0), QStringLiteral("Seeds"));
    QCOMPARE(Program::shown(p.window(0)).last(), QStringLiteral("Seeds"));
    QVERIFY(p.window(0).window->close());
    QTRY_COMPARE(gone.count(), 2);
    // One tree, one recovery file.
    QCOMPARE(p.store.leftOver().size(), 1);
}

void TestSharedWindows::rowDescription_isThatOfTheWindowWithTheFocus_orOfOneLeft()
{
    Program p;
    p.sharedWindows();
    TreeView& first = Program::tree(p.window(0));
    TreeView& second = Program::tree(p.window(1));
    const QModelIndex fruit = first.treeModel().indexOf(p.node({"Fruit"}));
    first.expand(fruit);
    second.collapse(fruit);
    const auto description = [&fruit] {
        return fruit.data(Qt::AccessibleDescriptionRole).toString();
    };
    QFocusEvent focus(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&second, &focus);
    QCOMPARE(description(), QStringLiteral("level 1, 1 of 2, collapsed"));
    QApplication::sendEvent(&first, &focus);
    QCOMPARE(description(), QStringLiteral("level 1, 1 of 2, expanded"));
    QApplication::sendEvent(&second, &focus);
    // The window with the focus goes: the one left tells.
    QSignalSpy gone(&p.editors, &Editors::windowGone);
    QVERIFY(p.window(1).window->close());
    QTRY_COMPARE(gone.count(), 1);
    QCOMPARE(description(), QStringLiteral("level 1, 1 of 2, expanded"));
}

void TestSharedWindows::deleteInOne_whileTheOtherWaitsForANewParent()
{
    Program p;
    p.sharedWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    Program::tree(second).selectNode(p.node({"Fruit", "Apple"}));
    Program::dialogs(second).ok();
    second.commands->parentChange().beginChangeParent();
    QVERIFY(second.commands->parentChange().isAwaitingNewParent());
    // Apple goes in the first window meanwhile.
    Program::tree(first).selectNode(p.node({"Fruit", "Apple"}));
    Program::dialogs(first).ok();
    first.commands->edit().deleteNode();
    QVERIFY(p.node({"Fruit", "Apple"}) == 0);
    // The click on Nuts in the second window moves nothing and says why.
    const int steps = second.commands->history().count();
    Program::tree(second).selectNode(p.node({"Nuts"}));
    second.commands->parentChange().finishChangeParent();
    QCOMPARE(Program::dialogs(second).texts().last(),
             QStringLiteral("The node chosen to be moved is no longer in the tree."));
    QCOMPARE(second.commands->history().count(), steps);
    QCOMPARE(Program::shown(first), QStringList({"Fruit", "Fruit\\Pear", "Nuts"}));
}

void TestSharedWindows::changeInOne_whileALabelIsTypedInTheOther_keepsTheLabelFirst()
{
    Program p;
    p.sharedWindows();
    Editors::Editor& first = p.window(0);
    Editors::Editor& second = p.window(1);
    const QStringList before = Program::shown(first);
    // A node added in place before Fruit in the second window, its label being typed.
    Program::tree(second).selectNode(p.node({"Fruit"}));
    second.commands->edit().addNodeInPlace(EditCommands::NewNode::Before);
    auto* editor = Program::tree(second).viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    editor->setText(QStringLiteral("Seeds"));
    // Fruit deleted in the first window meanwhile: the label typed is kept first, as a step.
    Program::tree(first).selectNode(p.node({"Fruit"}));
    Program::dialogs(first).ok();
    first.window->action(CommandId::DeleteNode)->trigger();
    QCOMPARE(Program::shown(first), QStringList({"Seeds", "Nuts"}));
    // Every step undone, the tree is as it was: the history holds them in the tree's order.
    QUndoStack& history = first.commands->history();
    history.undo();
    QCOMPARE(Program::shown(first),
             QStringList({"Seeds", "Fruit", "Fruit\\Apple", "Fruit\\Pear", "Nuts"}));
    history.undo();
    QCOMPARE(Program::shown(first), before);
}

void TestSharedWindows::dragBetweenThem_isAMoveWithinTheTree()
{
    Program p;
    p.sharedWindows();
    TreeView& from = Program::tree(p.window(0));
    TreeView& onto = Program::tree(p.window(1));
    const int apple = p.node({"Fruit", "Apple"});
    const int nuts = p.node({"Nuts"});
    const int steps = p.window(0).commands->history().count();
    std::unique_ptr<QMimeData> data = from.dragData(apple);
    const QPoint at = onto.visualRect(onto.treeModel().indexOf(nuts)).center();
    QWidget* viewport = onto.viewport();
    QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::MoveAction);  // no Shift needed: it is one tree
    QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    from.finishDrag(from.nodes().idOf(p.node({"Nuts", "Apple"})), *data);
    QCOMPARE(Program::shown(p.window(0)),
             QStringList({"Fruit", "Fruit\\Pear", "Nuts", "Nuts\\Apple"}));
    QCOMPARE(p.window(0).commands->history().count(), steps + 1);  // one step, a move
    p.window(0).commands->history().undo();
    QCOMPARE(Program::shown(p.window(1)),
             QStringList({"Fruit", "Fruit\\Apple", "Fruit\\Pear", "Nuts"}));
}

void TestSharedWindows::subtreeWindow_itsTopStandsForTheTree()
{
    Program p;
    p.sharedWindows({"Fruit"});
    Editors::Editor& first = p.window(0);
    Editors::Editor& branch = p.window(1);
    QCOMPARE(Program::tree(branch).topNode(), p.node({"Fruit"}));
    QCOMPARE(Program::shown(branch), QStringList({"Fruit\\Apple", "Fruit\\Pear"}));
    QCOMPARE(branch.window->windowTitle(), QStringLiteral("Fruit \u2014 Quendle"));
    first.commands->edit().renameNode(p.node({"Fruit"}), QStringLiteral("Fruits"));
    QTRY_COMPARE(branch.window->windowTitle(), QStringLiteral("Fruits \u2014 Quendle"));
    first.commands->history().undo();
    // Append adds the top's last child.
    Program::append(branch, QStringLiteral("Quince"));
    QCOMPARE(Program::shown(branch), QStringList({"Fruit\\Apple", "Fruit\\Pear", "Fruit\\Quince"}));
    QCOMPARE(Program::shown(first),
             QStringList({"Fruit", "Fruit\\Apple", "Fruit\\Pear", "Fruit\\Quince", "Nuts"}));
    // The find looks in the subtree alone: "u" is in Quince, and in Nuts outside it.
    branch.window->findBar()->openFind();
    branch.window->findBar()->field()->setText(QStringLiteral("u"));
    branch.window->findBar()->flush();
    QStringList found;
    QAbstractItemModel* list = Program::tree(branch).model();
    for (int row = 0; row < list->rowCount(); ++row)
        found << list->index(row, 0).data().toString();
    QCOMPARE(found, QStringList{"Quince"});
    branch.window->findBar()->closeFind();
    QCOMPARE(Program::tree(branch).topNode(), p.node({"Fruit"}));
    QCOMPARE(Program::shown(branch), QStringList({"Fruit\\Apple", "Fruit\\Pear", "Fruit\\Quince"}));
    // Export gives what the window shows: the subtree, from its top's children down.
    const QString exported = p.settings.filePath(QStringLiteral("branch.txt"));
    Program::dialogs(branch).chooseFile(exported);
    branch.commands->exchange().exportTree();
    QVERIFY(Program::dialogs(branch).waitForTasks());
    QFile file(exported);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), QStringLiteral("Apple\nPear\nQuince\n"));
    // Move Out takes nothing beyond the top.
    Program::tree(branch).selectNode(p.node({"Fruit", "Apple"}));
    const int steps = branch.commands->history().count();
    branch.commands->edit().moveSelectedOut();
    QCOMPARE(branch.commands->history().count(), steps);
    QCOMPARE(Program::shown(branch), QStringList({"Fruit\\Apple", "Fruit\\Pear", "Fruit\\Quince"}));
    // A Sort with none selected sorts what the window shows.
    Program::tree(branch).selectionModel()->clear();
    branch.commands->edit().sortChildren(SortOrder::ZToA);
    QCOMPARE(Program::shown(branch), QStringList({"Fruit\\Quince", "Fruit\\Pear", "Fruit\\Apple"}));
    // Clear clears the subtree; its top, and the rest of the tree, stay.
    Program::dialogs(branch).ok();
    branch.commands->edit().clearTree();
    QCOMPARE(Program::shown(branch), QStringList());
    QCOMPARE(Program::shown(first), QStringList({"Fruit", "Nuts"}));
    // Open in New Window from a window on a subtree, nothing selected: the same subtree.
    Program::tree(branch).selectionModel()->clear();
    branch.window->action(CommandId::OpenInNewWindow)->trigger();
    QCOMPARE(Program::tree(p.window(2)).topNode(), p.node({"Fruit"}));
}

void TestSharedWindows::subtreeWindow_showsTheWholeTree_onceItsTopHasGone()
{
    Program p;
    p.sharedWindows({"Fruit"});
    Program::tree(p.window(0)).selectNode(p.node({"Fruit"}));
    Program::dialogs(p.window(0)).ok();
    p.window(0).commands->edit().deleteNode();
    QCOMPARE(Program::tree(p.window(1)).topNode(), 0);
    QCOMPARE(Program::shown(p.window(1)), QStringList{"Nuts"});
    QCOMPARE(p.window(1).window->windowTitle(), QStringLiteral("Quendle"));
}

QTEST_MAIN(TestSharedWindows)
#include "tst_sharedwindows.moc"
