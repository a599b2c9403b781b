// SPDX-License-Identifier: MIT
// Focus on a node: the window shows one node's subtree, its children as the top rows, and
// the way back up.
#include "support/editorfixture.h"

#include <QAccessible>
#include <QTest>
#include <QToolButton>

using namespace quendle;
using quendle::test::Editor;

namespace {

// Fruit (Apple (Cox, Gala), Pear), Nuts (Almond).
struct Focusing : Editor {
    Focusing()
    {
        build({"+Fruit", "1>Apple", "2>Cox", "2>Gala", "1>Pear", "+Nuts", "6>Almond"});
        tree().expandAll();
    }
    void trigger(CommandId id) { window.action(id)->trigger(); }
    // Focus on the node at `path`, by its menu item.
    void focusOn(const QString& path)
    {
        tree().selectNode(node(path));
        trigger(CommandId::FocusOnNode);
    }
    QString top() { return tree().topNode() ? tree().fullPath(tree().topNode()) : QString(); }
};

}  // namespace

class TestFocus : public QObject {
    Q_OBJECT

private slots:
    void focus_showsTheSubtree_focusOutGoesUpALevelAtATime();
    void showWholeTree_leavesTheFocus_theFocusedNodeSelected();
    void commandsInsideAFocus_actOnTheSubtree();
    void focusedNodeTakenAway_theFocusGoesToTheNearestLeft_andSaysSo();
    void pathBar_namesTheWayBack_eachPartFocusesThere();
};

void TestFocus::focus_showsTheSubtree_focusOutGoesUpALevelAtATime()
{
    Focusing e;
    const int steps = e.commands.history().count();
    e.focusOn(QStringLiteral("Fruit\\Apple"));
    QCOMPARE(e.top(), QStringLiteral("Fruit\\Apple"));
    QCOMPARE(e.visible(), QStringList({"Fruit\\Apple\\Cox", "Fruit\\Apple\\Gala"}));
    QCOMPARE(e.selectedPath(), QStringLiteral("Fruit\\Apple\\Cox"));  // the keys go on there
    QCOMPARE(e.window.windowTitle(), QStringLiteral("Apple \u2014 Quendle"));
    QCOMPARE(e.commands.history().count(), steps);  // no step of the history
    // Focus Out: one level up each time, the node that was focused selected.
    e.trigger(CommandId::FocusOut);
    QCOMPARE(e.top(), QStringLiteral("Fruit"));
    QCOMPARE(e.selectedPath(), QStringLiteral("Fruit\\Apple"));
    e.trigger(CommandId::FocusOut);
    QCOMPARE(e.top(), QString());
    QCOMPARE(e.selectedPath(), QStringLiteral("Fruit"));
    QCOMPARE(e.window.windowTitle(), QStringLiteral("Quendle"));
    e.trigger(CommandId::FocusOut);  // the whole tree shows already: nothing changes
    QCOMPARE(e.selectedPath(), QStringLiteral("Fruit"));
    // A leaf: nothing shows under it, and nothing is selected.
    e.focusOn(QStringLiteral("Nuts\\Almond"));
    QCOMPARE(e.visible(), QStringList());
    QCOMPARE(e.tree().selectedNode(), 0);
    // With no node current, the status line's path names the focus.
    QTRY_VERIFY(e.window.wherePart()->toolTip().endsWith(QStringLiteral("Nuts \u203A Almond")));
    // With none selected, the box says so and the focus stays.
    e.trigger(CommandId::FocusOnNode);
    QCOMPARE(e.dialogs.texts().last(), QStringLiteral("No node selected"));
    QCOMPARE(e.top(), QStringLiteral("Nuts\\Almond"));
}

void TestFocus::showWholeTree_leavesTheFocus_theFocusedNodeSelected()
{
    Focusing e;
    e.focusOn(QStringLiteral("Fruit\\Apple"));
    e.trigger(CommandId::ShowWholeTree);
    QCOMPARE(e.top(), QString());
    QCOMPARE(e.selectedPath(), QStringLiteral("Fruit\\Apple"));
    QCOMPARE(e.visible().size(), 7);
}

void TestFocus::commandsInsideAFocus_actOnTheSubtree()
{
    Focusing e;
    e.focusOn(QStringLiteral("Fruit"));
    e.dialogs.type(QStringLiteral("Quince"));
    e.trigger(CommandId::AppendNode);
    QCOMPARE(e.outline().mid(0, 7),
             QStringList({"Fruit", "Fruit\\Apple", "Fruit\\Apple\\Cox", "Fruit\\Apple\\Gala",
                          "Fruit\\Pear", "Fruit\\Quince", "Nuts"}));
    e.tree().selectionModel()->clear();
    e.trigger(CommandId::SortZToA);
    QCOMPARE(e.visible().first(), QStringLiteral("Fruit\\Quince"));
    QCOMPARE(e.outline().mid(7), QStringList({"Nuts\\Almond"}));  // the rest stays as it was
    e.tree().selectNode(e.node(QStringLiteral("Fruit\\Pear")));
    const int steps = e.commands.history().count();
    e.trigger(CommandId::MoveOut);
    QCOMPARE(e.commands.history().count(), steps);  // not beyond the focus
}

void TestFocus::focusedNodeTakenAway_theFocusGoesToTheNearestLeft_andSaysSo()
{
    Focusing e;
    // The focused node goes by an undo.
    e.tree().selectNode(e.node(QStringLiteral("Fruit\\Pear")));
    e.dialogs.type(QStringLiteral("Plum"));
    e.trigger(CommandId::AddChildNode);
    e.focusOn(QStringLiteral("Fruit\\Pear\\Plum"));
    e.trigger(CommandId::Undo);
    QCOMPARE(e.top(), QStringLiteral("Fruit\\Pear"));
    QVERIFY(e.window.statusBox()->text().startsWith(
        QStringLiteral("The node the window focused on is gone")));
    // Taken away with a node above it: the parent of what was taken away.
    e.trigger(CommandId::ShowWholeTree);
    e.focusOn(QStringLiteral("Fruit\\Apple\\Cox"));
    e.window.document().model().remove(e.node(QStringLiteral("Fruit\\Apple")));
    QCOMPARE(e.top(), QStringLiteral("Fruit"));
}

void TestFocus::pathBar_namesTheWayBack_eachPartFocusesThere()
{
    Focusing e;
    QVERIFY(e.showActive());
    auto* bar = e.window.findChild<QWidget*>(QStringLiteral("PathBar"));
    QVERIFY(bar);
    QVERIFY(!bar->isVisible());  // the whole tree shows: no way back to show
    e.focusOn(QStringLiteral("Fruit\\Apple"));
    QVERIFY(bar->isVisible());
    QVERIFY(bar->geometry().bottom() < e.tree().geometry().top());  // above the tree
    const auto parts = [bar] {
        QStringList names;
        for (const auto* part : bar->findChildren<QToolButton*>(QStringLiteral("PathBarPart"))) {
            QAccessibleInterface* accessible =
                QAccessible::queryAccessibleInterface(const_cast<QToolButton*>(part));
            names << accessible->text(QAccessible::Name);
            if (!(part->focusPolicy() & Qt::TabFocus))
                names << QStringLiteral("(no Tab)");
        }
        return names;
    };
    QCOMPARE(parts(), QStringList({"Whole tree", "Fruit", "Apple"}));
    // A rename above the focus shows in the path.
    e.commands.edit().renameNode(e.node(QStringLiteral("Fruit")), QStringLiteral("Fruits"));
    QTRY_COMPARE(parts(), QStringList({"Whole tree", "Fruits", "Apple"}));
    // Its parts focus there, the node that was focused selected.
    bar->findChildren<QToolButton*>(QStringLiteral("PathBarPart")).at(1)->click();
    QCOMPARE(e.top(), QStringLiteral("Fruits"));
    QCOMPARE(e.selectedPath(), QStringLiteral("Fruits\\Apple"));
    QCOMPARE(parts(), QStringList({"Whole tree", "Fruits"}));
    bar->findChildren<QToolButton*>(QStringLiteral("PathBarPart")).at(0)->click();
    QCOMPARE(e.top(), QString());
    QCOMPARE(e.selectedPath(), QStringLiteral("Fruits"));
    QVERIFY(!bar->isVisible());
}

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
