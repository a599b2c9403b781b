// SPDX-License-Identifier: MIT
#include "app/windowsettings.h"
#include "support/editorfixture.h"
#include "support/settingsfixture.h"
#include "window/findbar.h"

#include <QCheckBox>
#include <QMenuBar>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>
#include <QToolButton>

#include <set>

using namespace quendle;
using quendle::test::Editor;

namespace {

// Types `text` into `widget` key by key; a character QTest has no key for comes as the
// text of a key that names none.
void type(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        // Below 0x80 a character fits the `char` that QTest turns into a key: 'a' is 0x61 and goes
        // this way, while 'é' is 0xE9 and takes the events built by hand below.
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, char(c.unicode()));
            continue;
        }
        // Both events can live on the stack, as sendEvent delivers before it returns and takes no
        // ownership.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }
}

// A shown window whose find is given keys as a person gives them.
struct Find : Editor {
    // Nodes are numbered from 1 in the order the script adds them. "+A" adds a root, "1>B" a child
    // of node 1, "2<C" a node just before node 2 among its siblings, and "1^2" moves node 1 under
    // node 2. Without a script the tree is left for the test to fill.
    explicit Find(const QStringList& script = {})
    {
        build(script);
        // A fixed, small size gives the tests about scrolling and geometry a known window: the 600
        // rows of the scrolling test cannot fit into 400 pixels of height.
        window.resize(500, 400);
    }

    FindBar& bar() { return *window.findBar(); }
    // What the bar says of the matches.
    QString countText() { return bar().findChild<QLabel*>(QStringLiteral("FindCount"))->text(); }

    // Ctrl+F, then `text` typed into the field; waits until the tree is narrowed to it.
    bool find(const QString& text)
    {
        // The key goes to the widget that has the focus, as it would from a keyboard, so the
        // shortcut is also tried from inside the bar. The window is the fallback when no widget
        // has the focus.
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_F, Qt::ControlModifier);
        // A false result makes the caller's QVERIFY fail in the test itself, instead of typing
        // into a field that did not get the focus.
        if (!bar().field()->hasFocus())
            return false;
        // An empty `text` sends no keys, so find(QString()) just opens the bar; the layout tests
        // use it that way.
        type(bar().field(), text);
        bar().flush();  // what a person sees once the bar's short wait is over
        return true;
    }

    // Ctrl+H, `text` typed into the find's field and `with` into the field of replacing.
    bool replace(const QString& text, const QString& with)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, Qt::Key_H, Qt::ControlModifier);
        // Both shortcuts put the focus into the find's field, so that alone would not tell Ctrl+H
        // from Ctrl+F. The visible field of replacing does.
        if (!bar().field()->hasFocus() || !bar().replaceField()->isVisible())
            return false;
        type(bar().field(), text);
        // The tree has to be narrowed to the whole text before the test goes on to the
        // replacement, or the matches would still be those from before the typing.
        bar().flush();
        // Tab goes on to the field of replacing, its text selected, as typing replaces it.
        QTest::keyClick(bar().field(), Qt::Key_Tab);
        if (!bar().replaceField()->hasFocus())
            return false;
        // An empty `with` sends no keys and leaves the field holding what it held. The row "made
        // empty" counts on that being nothing in a new window.
        type(bar().replaceField(), with);
        return true;
    }
    void press(const char* button)
    {
        // `button` is the object name, such as "ReplaceOne", not the caption. It has to be spelled
        // as the bar sets it, as findChild gives null for a name it does not know.
        QTest::mouseClick(bar().findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    }
    QStringList labels() const
    {
        QStringList all;
        // An outline entry is the node's path joined by backslashes, and the last section is its
        // own label: "A\A1\needle" gives "needle". A label that is empty comes out as an empty
        // string and keeps its place in the list.
        for (const QString& path : outline())
            all << path.section(u'\\', -1);
        return all;
    }
    // Steps that were undone but can still be redone count too: after one replace and one undo
    // this is still 1.
    int steps() { return commands.history().count(); }
    QString status() { return window.findChild<QLineEdit*>(QStringLiteral("TextStatus"))->text(); }

    // The node with label `label`, 0 for none.
    int node(const QString& label) const
    {
        // With namesakes the first one in the order of nodes() is returned, so a test that needs a
        // certain node should give it a label of its own.
        for (const auto& n : window.treeView()->nodes()) {
            if (n->text == label)
                return n->index();
        }
        return 0;
    }

    QString selectedLabel()
    {
        // No selection and a selected node with an empty label both compare equal to "", which is
        // what the row "made empty" of replace_data expects to read.
        return tree().selectedNode() ? tree().label(tree().selectedNode()) : QString();
    }

    // The nodes that are expanded, by label.
    QStringList expanded()
    {
        QStringList labels;
        // The order is that of the node numbers, not of the rows on screen. A node inside a
        // collapsed one is asked as well, so an expansion that cannot be seen, such as that of C1
        // under C, is listed too.
        for (int i = 1; i <= tree().count(); ++i) {
            if (tree().isNodeExpanded(i))
                labels << tree().label(i);
        }
        return labels;
    }

    bool isOnScreen(int i)
    {
        // visualRect is invalid for a row hidden by a collapsed ancestor. For the others the whole
        // rectangle has to lie inside the viewport, so a row cut off at an edge does not count as
        // on screen.
        const QRect at = tree().visualRect(tree().indexOf(i));
        return at.isValid() && tree().viewport()->rect().contains(at);
    }
};

// The columns of `row` of `image` painted in the find's mark colour.
std::pair<int, int> markedSpan(const QImage& image, const QRect& row)
{
    int first = -1;
    int last = -1;
    // One line of pixels through the middle of the row is enough, as the mark is a filled area
    // behind the letters. The row comes in viewport coordinates and is used on the image as it is,
    // so the grab must have one pixel for each unit.
    const int y = row.center().y();
    for (int x = 0; x < image.width(); ++x) {
        // The colour must match exactly. Pixels of the letters on top of the mark differ and are
        // passed over; they make gaps but do not end the span, as `last` moves on with each hit.
        if (image.pixelColor(x, y) == QColor(255, 214, 64)) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    // Without a mark both ends are -1, which the tests use to check that a row is not marked.
    return {first, last};
}

// The first column of `row` that is not the background: where the drawing of the row begins.
int firstInk(const QImage& image, const QRect& row)
{
    // The last column at the middle of the row is taken as background, so the row's text must end
    // before the right edge of the image.
    const QColor background = image.pixelColor(image.width() - 1, row.center().y());
    // Columns are the outer loop, so the first pixel that differs is in the leftmost drawn column,
    // at whatever height of the row it lies.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            if (image.pixelColor(x, y) != background)
                return x;
        }
    }
    return -1;
}

// A tree with its expansion set apart, for what closing the find gives back:
//   A (collapsed) > A1 (collapsed) > needle;  A > A2
//   B (expanded) > B1 (collapsed) > B11
//   C (collapsed) > C1 (expanded, unseen) > C11
const QStringList Layered = {"+A",   "1>A1",  "2>needle", "1>A2", "+B",
                             "5>B1", "6>B11", "+C",       "8>C1", "9>C11"};

void expandLayered(Find& f)
{
    // B is node 5 and C1 is node 9. C1 is expanded while its parent C stays collapsed; the view
    // keeps that state unseen, and the closing tests check that it survives the find.
    f.tree().expand(f.tree().treeModel().indexOf(f.node(QStringLiteral("B"))));
    f.tree().expand(f.tree().treeModel().indexOf(f.node(QStringLiteral("C1"))));
}

}  // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a `_data` partner
// runs once for each row of that table, and its QFETCH lines must name the columns with their
// types. Each test builds its own windows, so the tests do not depend on one another.
class TestFind : public QObject {
    Q_OBJECT

private slots:
    void menuItem_opensTheBarWithTheFocusInIt();
    void narrows_data();
    void narrows();
    void keys_narrowAndWidenAgain();
    void matchedLetters_areMarkedWhereTheTreeDrawsThem();
    void nextAndPrevious_data();
    void nextAndPrevious();
    void enter_findsTheTextJustTyped();
    void selectedMatch_isScrolledIntoView();
    void closing_data();
    void closing();
    void treeCommand_closesTheFindAndRunsOnTheWholeTree_data();
    void treeCommand_closesTheFindAndRunsOnTheWholeTree();
    void renameInPlace_closesTheFindThenEdits();
    void changeOutsideTheTable_closesTheFind_data();
    void changeOutsideTheTable_closesTheFind();
    void dragAndDrop_isOffWhileNarrowed();
    void changeParent_saysItWaits_andEscapeGivesItUpFirst_data();
    void changeParent_saysItWaits_andEscapeGivesItUpFirst();
    void replace_opensTheBarWithItsSecondRow();
    void replace_data();
    void replace();
    void replaceAll_data();
    void replaceAll();
    void replace_refusesALabelTheTreeCannotHold_data();
    void replace_refusesALabelTheTreeCannotHold();
    void replaceAll_overAFullTree();
    void count_roomForAsManyMatchesAsATreeHolds();
    void layout_treeGivesUpTheBarsHeight_data();
    void layout_treeGivesUpTheBarsHeight();
    void layout_boxesShowTheirCaptionsWholeAtAnyWidth();
    void optionBoxes_haveAccessKeysOfTheirOwn();
    void optionBoxes_narrowAgainAtOnce_data();
    void optionBoxes_narrowAgainAtOnce();
    void optionBoxes_keptInTheSettings();
    void badPattern_saysWhyAndChangesNothing();
    void replace_statusLineSaysHowManyLabelsChanged_data();
    void replace_statusLineSaysHowManyLabelsChanged();
    void undo_afterAReplaceTakesItBack_data();
    void undo_afterAReplaceTakesItBack();
};

void TestFind::menuItem_opensTheBarWithTheFocusInIt()
{
    Find f({"+A"});
    QVERIFY(f.showActive());
    QStringList edit;
    for (QAction* item : f.window.menu(MenuId::Edit)->actions())
        edit << (item->isSeparator() ? QStringLiteral("-") : item->text());
    // The three last entries are compared, so other entries may be added further up the menu
    // without touching this test.
    QCOMPARE(edit.mid(edit.size() - 3), QStringList({"-", "&Find...", "&Replace..."}));
    QAction* find = f.window.action(CommandId::Find);
    QCOMPARE(find->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
    QVERIFY(!f.bar().isVisible());

    find->trigger();
    QVERIFY(f.bar().isVisible());
    QVERIFY(f.bar().field()->hasFocus());
    // With an empty field the count is blank, not "No matches": there is nothing being looked for
    // yet.
    QCOMPARE(f.countText(), QString());
}

void TestFind::narrows_data()
{
    // `visible` lists the paths of the rows on screen from top to bottom, while `count` speaks of
    // matches only. An ancestor shown to lead to a match adds a row but no match: "cox" shows
    // three rows and says "1 match".
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QString>("count");

    // By number: Fruit 1, Apple 2, Cox 3, Pear 4, Vegetables 5, Leek 6. Cox thus lies two levels
    // down, and the roots start collapsed.
    const QStringList fruit = {"+Fruit", "1>Apple", "2>Cox", "1>Pear", "+Vegetables", "5>Leek"};
    QTest::newRow("no match") << fruit << "kiwi" << QStringList() << "No matches";
    QTest::newRow("one match, with its ancestors")
        << fruit << "cox" << QStringList({"Fruit", "Fruit\\Apple", "Fruit\\Apple\\Cox"})
        << "1 match";
    QTest::newRow("many, in the order of the tree")
        << QStringList({"+Pear", "+Apple", "1>Prickly pear", "2<Pearl"}) << "pear"
        << QStringList({"Pear", "Pear\\Prickly pear", "Pearl"}) << "3 matches";
    // Narrowing has to open four collapsed levels on the way to Needle. E, a sibling of the match,
    // and the root F are hidden although their neighbours are shown.
    QTest::newRow("deep in a collapsed subtree")
        << QStringList({"+A", "1>B", "2>C", "3>D", "4>Needle", "4>E", "+F"}) << "needle"
        << QStringList({"A", "A\\B", "A\\B\\C", "A\\B\\C\\D", "A\\B\\C\\D\\Needle"}) << "1 match";
    // "branch" does not match but stays, as it leads from one match to the other; "leaf" leads
    // nowhere and goes.
    QTest::newRow("an ancestor and its descendant")
        << QStringList({"+apple tree", "1>branch", "2>apple", "2>leaf"}) << "apple"
        << QStringList({"apple tree", "apple tree\\branch", "apple tree\\branch\\apple"})
        << "2 matches";
    QTest::newRow("a label that holds the text twice counts once")
        << QStringList({"+banana", "+band"}) << "an" << QStringList({"banana", "band"})
        << "2 matches";
    QTest::newRow("case does not count") << QStringList({"+Cox ORANGE", "+orange"}) << "Orange"
                                         << QStringList({"Cox ORANGE", "orange"}) << "2 matches";
    QTest::newRow("accents do not count, either way")
        << QStringList({"+Café", QString::fromUtf8("+cafe\u0301 noir"), "+Cafeteria", "+Caffè"})
        << "CAFÉ" << QStringList({"Café", QString::fromUtf8("cafe\u0301 noir"), "Cafeteria"})
        << "3 matches";
    // Unicode has no decomposition for Æ and ø, so taking off accents leaves them as they are and
    // "Ærø" does not become "aero".
    QTest::newRow("letters that do not decompose stay apart")
        << QStringList({"+Ærø", "+Aero"}) << "aero" << QStringList({"Aero"}) << "1 match";
    // After the move node 1 is a child of node 2, so a parent can have the higher number. Code
    // that walked the nodes by number and took a parent to come before its children would lose the
    // ancestor here.
    QTest::newRow("a node moved under a newer one")
        << QStringList({"+child", "+parent", "1^2"}) << "child"
        << QStringList({"parent", "parent\\child"}) << "1 match";
    // A combining accent by itself leaves no letters once accents are taken off. That counts as an
    // empty text: the tree stays whole and collapsed, and the count stays blank.
    QTest::newRow("accents alone find nothing: the whole tree")
        << fruit << QString::fromUtf8("\u0301") << QStringList({"Fruit", "Vegetables"}) << "";
    QTest::newRow("blanks alone find nothing: the whole tree")
        << fruit << "   " << QStringList({"Fruit", "Vegetables"}) << "";
    QTest::newRow("a blank inside the text counts")
        << QStringList({"+Cox orange", "+Coxorange"}) << "x o" << QStringList({"Cox orange"})
        << "1 match";
}

void TestFind::narrows()
{
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(QStringList, visible);
    QFETCH(QString, count);
    Find f(script);
    QVERIFY(f.showActive());
    QVERIFY(f.find(text));
    QCOMPARE(f.visible(), visible);
    QCOMPARE(f.countText(), count);
}

void TestFind::keys_narrowAndWidenAgain()
{
    Find f({"+Fruit", "1>Apple", "1>Apricot", "1>Pear", "+Grape"});
    QVERIFY(f.showActive());
    QVERIFY(f.find(QStringLiteral("ap")));
    // "ap" is in Apple, in Apricot and in the middle of Grape. Fruit is there only as the parent
    // of the first two.
    QCOMPARE(f.visible(), QStringList({"Fruit", "Fruit\\Apple", "Fruit\\Apricot", "Grape"}));
    QTest::keyClick(f.bar().field(), Qt::Key_P);
    // This key was sent without a flush, so the bar's own wait has to run out first; QTRY_COMPARE
    // keeps the event loop going until it has.
    QTRY_COMPARE(f.visible(), QStringList({"Fruit", "Fruit\\Apple"}));
    QCOMPARE(f.countText(), QStringLiteral("1 match"));
    QTest::keyClick(f.bar().field(), Qt::Key_Backspace);
    QTest::keyClick(f.bar().field(), Qt::Key_Backspace);
    // Two Backspaces turn "app" into "a", which Apple, Apricot, Pear and Grape hold.
    QTRY_COMPARE(f.countText(), QStringLiteral("4 matches"));
    QCOMPARE(f.visible(),
             QStringList({"Fruit", "Fruit\\Apple", "Fruit\\Apricot", "Fruit\\Pear", "Grape"}));
}

// The mark lies on the matched letters, and every row stands where the tree draws it, so
// each match is seen in place.
void TestFind::matchedLetters_areMarkedWhereTheTreeDrawsThem()
{
    Find f({"+Apple", "+Pineapple", "2>Pine", "3>applet"});
    QVERIFY(f.showActive());
    // Opened in full, the tree shows "applet" both before and during the find, so the place of its
    // text can be compared between the two images.
    f.tree().expandAll();
    // The rectangle is asked anew at each call, since narrowing hides rows and moves others; one
    // kept from the whole tree would point at the wrong place.
    const auto row = [&f](const QString& label) {
        return f.tree().visualRect(f.tree().indexOf(f.node(label)));
    };
    // Pending layout and paint events are handled before the grab, so that the image shows the
    // tree in its present state.
    QApplication::processEvents();
    const QImage whole = f.tree().viewport()->grab().toImage();
    const int deepText = firstInk(whole, row(QStringLiteral("applet")));
    QCOMPARE(markedSpan(whole, row(QStringLiteral("Apple"))).first, -1);

    QVERIFY(f.find(QStringLiteral("APPLE")));
    QApplication::processEvents();
    const QImage found = f.tree().viewport()->grab().toImage();
    const auto [appleFirst, appleLast] = markedSpan(found, row(QStringLiteral("Apple")));
    const auto [pineFirst, pineLast] = markedSpan(found, row(QStringLiteral("Pineapple")));
    const auto [deepFirst, deepLast] = markedSpan(found, row(QStringLiteral("applet")));
    const QFontMetrics metrics(f.tree().font());
    QVERIFY(appleFirst >= 0);
    // The mark is as wide as the word itself. The 2 pixels allow for the rounding of the font's
    // advance and for edge pixels that letters cover.
    QVERIFY(qAbs(appleLast - appleFirst - metrics.horizontalAdvance(QStringLiteral("Apple"))) <= 2);
    // Apple and Pineapple are both roots, so their texts begin in the same column. The mark in
    // Pineapple must therefore start further right by the width of "Pine".
    QVERIFY(qAbs(pineFirst - appleFirst - metrics.horizontalAdvance(QStringLiteral("Pine"))) <= 2);
    QVERIFY(qAbs(pineLast - pineFirst - (appleLast - appleFirst)) <= 2);
    QVERIFY(qAbs(deepFirst - deepText) <= 2);  // two levels in, as in the whole tree
    // In "applet" the mark stops before the "t": it covers the letters that match, not the whole
    // label.
    QVERIFY(deepLast - deepFirst < metrics.horizontalAdvance(QStringLiteral("applet")));
    // Pine is shown only because it leads to "applet", so its row carries no mark.
    QCOMPARE(markedSpan(found, row(QStringLiteral("Pine"))).first, -1);

    QTest::keyClick(f.bar().field(), Qt::Key_Escape);
    QApplication::processEvents();
    // Closing the find has to take the marks away too; the row is on screen again in the whole
    // tree, painted plain.
    QCOMPARE(markedSpan(f.tree().viewport()->grab().toImage(), row(QStringLiteral("Apple"))).first,
             -1);
}

void TestFind::nextAndPrevious_data()
{
    QTest::addColumn<QString>("before");  // the node selected before the find, if any
    QTest::addColumn<bool>("inTree");     // the keys given with the focus in the tree
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<QStringList>("selected");

    const QKeyCombination enter(Qt::Key_Return);
    const QKeyCombination back(Qt::ShiftModifier, Qt::Key_Return);
    const QKeyCombination f3(Qt::Key_F3);
    const QKeyCombination backF3(Qt::ShiftModifier, Qt::Key_F3);
    // Reading order x3, x1, y holding x2: not the order the nodes were added in.
    QTest::newRow("Enter steps on and wraps") << "" << false << QList{enter, enter, enter, enter}
                                              << QStringList({"x3", "x1", "x2", "x3"});
    // With nothing selected, stepping back starts from the end, so the first press gives the last
    // match, x2, and the third reaches x3, the first in reading order.
    QTest::newRow("Shift+Enter steps back and wraps")
        << "" << false << QList{back, back, back} << QStringList({"x2", "x1", "x3"});
    QTest::newRow("F3 and Shift+F3 in the field")
        << "" << false << QList{f3, f3, backF3, backF3} << QStringList({"x3", "x1", "x3", "x2"});
    QTest::newRow("F3 and Shift+F3 in the tree")
        << "" << true << QList{f3, f3, backF3} << QStringList({"x3", "x1", "x3"});
    // y is not a match itself but gives the starting place: the next match after it is x2. Going
    // back from there passes over y to x1, then to x3.
    QTest::newRow("from the node selected before")
        << "y" << false << QList{enter, back, back} << QStringList({"x2", "x1", "x3"});
}

void TestFind::nextAndPrevious()
{
    QFETCH(QString, before);
    QFETCH(bool, inTree);
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(QStringList, selected);
    // The numbers are x1 1, y 2, x2 3 and x3 4, but x3 is put before x1. Stepping by number would
    // give x1, x2, x3 and fail the table.
    Find f({"+x1", "+y", "2>x2", "1<x3"});
    QVERIFY(f.showActive());
    if (!before.isEmpty())
        f.tree().selectNode(f.node(before));
    QVERIFY(f.find(QStringLiteral("x")));
    QWidget* target = f.bar().field();
    if (inTree) {
        f.tree().setFocus();
        target = &f.tree();
    }
    QStringList chosen;
    for (const QKeyCombination key : keys) {
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        // The selection is noted after each key, so a failing row shows at which step the order
        // went wrong.
        chosen << f.selectedLabel();
    }
    QCOMPARE(chosen, selected);
    QVERIFY(f.bar().isOpen());
}

void TestFind::enter_findsTheTextJustTyped()
{
    Find f({"+pear", "+peach", "+plum"});
    QVERIFY(f.showActive());
    QVERIFY(f.find(QStringLiteral("p")));
    QTest::keyClicks(f.bar().field(), QStringLiteral("lu"));
    // "p" matches all three labels, and the letters "lu" have not been applied yet, so the old
    // count must still stand.
    QCOMPARE(f.countText(), QStringLiteral("3 matches"));  // the wait after the keys is not over
    // Enter has to apply the waiting text before it steps. Were it to step among the old matches,
    // it would select "pear" instead of "plum".
    QTest::keyClick(f.bar().field(), Qt::Key_Return);
    QCOMPARE(f.selectedLabel(), QStringLiteral("plum"));
    QCOMPARE(f.visible(), QStringList({"plum"}));
    QCOMPARE(f.countText(), QStringLiteral("1 match"));
}

void TestFind::selectedMatch_isScrolledIntoView()
{
    QStringList script;
    // Each turn adds a root and its child, so root number i is node 2i - 1. The second arg fills
    // both places of "%1>match %1": for i = 2 it gives "3>match 3", and for i = 300 "599>match
    // 599", the last match.
    for (int i = 1; i <= 300; ++i)
        script << QStringLiteral("+row %1").arg(i) << QStringLiteral("%1>match %1").arg(2 * i - 1);
    Find f(script);
    QVERIFY(f.showActive());
    QVERIFY(f.find(QStringLiteral("match")));
    // Going back with nothing selected lands on the last match, far below the window's height. The
    // Enter after it wraps to the first, so the view has to scroll both ways.
    QTest::keyClick(f.bar().field(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(f.selectedLabel(), QStringLiteral("match 599"));
    QVERIFY(f.isOnScreen(f.tree().selectedNode()));
    QTest::keyClick(f.bar().field(), Qt::Key_Return);
    QCOMPARE(f.selectedLabel(), QStringLiteral("match 1"));
    QVERIFY(f.isOnScreen(f.tree().selectedNode()));
}

void TestFind::closing_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("chooseMatch");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QStringList>("expanded");
    QTest::addColumn<QStringList>("visible");

    // The chosen match stays selected, so its ancestors open; all else is as it was.
    const QStringList opened = {"A", "A1", "B", "C1"};
    // A and A1 are open for the chosen needle. B was open before, and C1 is open inside the
    // collapsed C, so it is among the expanded nodes but its children are not among the visible
    // ones.
    const QStringList seen = {"A", "A\\A1", "A\\A1\\needle", "A\\A2", "B", "B\\B1", "C"};
    QTest::newRow("Escape in the field") << "escape" << true << "needle" << opened << seen;
    QTest::newRow("Escape in the tree") << "escape in tree" << true << "needle" << opened << seen;
    QTest::newRow("close button") << "button" << true << "needle" << opened << seen;
    QTest::newRow("field emptied, the bar stays") << "empty" << true << "needle" << opened << seen;
    // The whole tree showed the chosen match, opening its way; the next find closes with the
    // tree as it was before the first, and the way to its own match.
    QTest::newRow("field emptied, then another find")
        << "find again" << true << "B11" << QStringList({"B", "B1", "C1"})
        << QStringList({"A", "B", "B\\B1", "B\\B1\\B11", "C"});
    // Without a chosen match B is selected again and the way to needle closes: A is collapsed as
    // before the find, although narrowing had opened it.
    QTest::newRow("no match chosen: the selection from before")
        << "escape" << false << "B" << QStringList({"B", "C1"})
        << QStringList({"A", "B", "B\\B1", "C"});
}

void TestFind::closing()
{
    QFETCH(QString, how);
    QFETCH(bool, chooseMatch);
    QFETCH(QString, selected);
    QFETCH(QStringList, expanded);
    QFETCH(QStringList, visible);
    Find f(Layered);
    QVERIFY(f.showActive());
    expandLayered(f);
    // B is selected before the find, so each row can tell a selection given back from one made
    // during the find.
    f.tree().selectNode(f.node(QStringLiteral("B")));
    QVERIFY(f.find(QStringLiteral("needle")));
    if (chooseMatch)
        QTest::keyClick(f.bar().field(), Qt::Key_Return);

    if (how == u"escape") {
        QTest::keyClick(f.bar().field(), Qt::Key_Escape);
    } else if (how == u"escape in tree") {
        f.tree().setFocus();
        QTest::keyClick(&f.tree(), Qt::Key_Escape);
    } else if (how == u"button") {
        QTest::mouseClick(f.bar().findChild<QToolButton*>(QStringLiteral("FindClose")),
                          Qt::LeftButton);
    } else {
        f.bar().field()->selectAll();
        QTest::keyClick(f.bar().field(), Qt::Key_Backspace);
        // Emptying the field takes effect after the bar's wait, so the test waits for the whole
        // tree. The second find below must start from there, not from a tree still narrowed.
        QTRY_VERIFY(!f.tree().isShowingFound());
        if (how == u"find again") {
            type(f.bar().field(), QStringLiteral("B11"));
            f.bar().flush();
            // This selects B11. The Escape that follows must not leave A and A1 open, although the
            // whole tree shown in between had them open for needle.
            QTest::keyClick(f.bar().field(), Qt::Key_Return);
            QTest::keyClick(f.bar().field(), Qt::Key_Escape);
        }
    }
    // Only the emptied field leaves the bar open; "find again" empties it too but ends with
    // Escape.
    QCOMPARE(f.bar().isOpen(), how == u"empty");
    QCOMPARE(f.countText(), QString());
    QCOMPARE(f.expanded(), expanded);
    QCOMPARE(f.visible(), visible);
    QCOMPARE(f.selectedLabel(), selected);
    QVERIFY(f.isOnScreen(f.tree().selectedNode()));
    if (how != u"empty")
        QVERIFY(!f.bar().field()->hasFocus());
}

void TestFind::treeCommand_closesTheFindAndRunsOnTheWholeTree_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("outline");
    // The outline holds the whole tree whatever is collapsed or hidden, so these rows would show a
    // node lost to narrowing. Only the part under A1 differs between the commands.
    const QStringList rest = {"A\\A2", "B", "B\\B1", "B\\B1\\B11", "C", "C\\C1", "C\\C1\\C11"};
    QTest::newRow("Add Child by its key")
        << "add child" << QStringList({"A", "A\\A1", "A\\A1\\needle", "A\\A1\\needle\\new"}) + rest;
    QTest::newRow("Insert by its toolbar button")
        << "insert" << QStringList({"A", "A\\A1", "A\\A1\\new", "A\\A1\\needle"}) + rest;
    QTest::newRow("Delete from the pop-up menu") << "delete" << QStringList({"A", "A\\A1"}) + rest;
    QTest::newRow("Undo of a change made before the find")
        << "undo" << QStringList({"A", "A\\A1", "A\\A1\\needle"}) + rest;
}

void TestFind::treeCommand_closesTheFindAndRunsOnTheWholeTree()
{
    QFETCH(QString, command);
    QFETCH(QStringList, outline);
    Find f(Layered);
    QVERIFY(f.showActive());
    if (command == u"undo") {
        // The answer is set before the command runs, as the box appears and is closed within the
        // call. The appended root Z is the change that the "undo" row takes back later, which is
        // why it is not in that row's outline.
        f.dialogs.type(QStringLiteral("Z"));
        f.commands.edit().appendNode();
    }
    QVERIFY(f.find(QStringLiteral("needle")));
    QTest::keyClick(f.bar().field(), Qt::Key_Return);
    // The box a command asks with shows over the whole tree.
    bool findOpenWhenAsked = false;
    f.dialogs.whenShown([&f, &findOpenWhenAsked](const test::Shown&) {
        // The value is gathered over each box shown, so one box that appears while the find is
        // still open is enough to fail the test.
        findOpenWhenAsked = findOpenWhenAsked || f.bar().isOpen() || f.tree().isShowingFound();
    });
    // In the field Ctrl+C copies and Ctrl+Z takes back typing: these keys go to the tree.
    f.tree().setFocus();
    if (command == u"add child") {
        f.dialogs.type(QStringLiteral("new"));
        QTest::keyClick(&f.tree(), Qt::Key_C, Qt::ControlModifier);
    } else if (command == u"insert") {
        f.dialogs.type(QStringLiteral("new"));
        // The button is taken by its place, the second on the toolbar. Reordering the toolbar
        // would make this row run another command.
        QTest::mouseClick(f.window.findChild<ToolBar*>()->buttons().at(1), Qt::LeftButton);
    } else if (command == u"delete") {
        f.dialogs.ok();
        // popup returns at once, where exec would wait for a choice; so the D that picks Delete
        // can be sent from here.
        f.window.menu(MenuId::Nodes)->popup(QPoint());
        QTest::keyClick(f.window.menu(MenuId::Nodes), Qt::Key_D);
    } else {
        QTest::keyClick(&f.tree(), Qt::Key_Z, Qt::ControlModifier);
    }
    // An answer left over would mean that the command did not ask its question, that is, did not
    // run as expected.
    QVERIFY(f.dialogs.allAnswered());
    QVERIFY(!findOpenWhenAsked);
    QVERIFY(!f.bar().isOpen());
    QVERIFY(!f.tree().isShowingFound());
    QCOMPARE(f.outline(), outline);
}

void TestFind::renameInPlace_closesTheFindThenEdits()
{
    Find f(Layered);
    QVERIFY(f.showActive());
    QVERIFY(f.find(QStringLiteral("needle")));
    // The click makes needle the current row while the tree is narrowed. Closing the find has to
    // keep it current, or F2 would edit another node.
    f.click(f.node(QStringLiteral("needle")));
    QTest::keyClick(&f.tree(), Qt::Key_F2);
    QVERIFY(!f.bar().isOpen());
    QVERIFY(!f.tree().isShowingFound());
    auto* editor = f.tree().findChild<QLineEdit*>();
    QVERIFY(editor && editor->isVisible());
    QCOMPARE(f.tree().currentIndex(),
             f.tree().treeModel().indexOf(f.node(QStringLiteral("needle"))));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("pin"));
    QTest::keyClick(editor, Qt::Key_Return);
    // needle is node 3 in Layered. Qt commits the editor's text through the event loop after
    // Return, so the new label is waited for.
    QTRY_COMPARE(f.tree().label(3), QStringLiteral("pin"));
    QCOMPARE(f.outline().mid(0, 4), QStringList({"A", "A\\A1", "A\\A1\\pin", "A\\A2"}));
    QCOMPARE(f.outline().size(), Layered.size());
}

// Whatever changes the nodes outside the command table, such as a drop, finds the model
// shown whole before it changes; the model's tester sees every change told in order.
void TestFind::changeOutsideTheTable_closesTheFind_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("outline");
    QTest::newRow("a move") << "move"
                            << QStringList({"A", "A\\A1", "A\\A2", "B", "B\\needle", "B\\B1",
                                            "B\\B1\\B11", "C", "C\\C1", "C\\C1\\C11"});
    QTest::newRow("an insertion") << "insert"
                                  << QStringList({"A", "A\\A1", "A\\A1\\needle", "A\\A1\\new",
                                                  "A\\A2", "B", "B\\B1", "B\\B1\\B11", "C", "C\\C1",
                                                  "C\\C1\\C11"});
    QTest::newRow("a new label") << "label"
                                 << QStringList({"A", "A\\A1", "A\\A1\\pin", "A\\A2", "B", "B\\B1",
                                                 "B\\B1\\B11", "C", "C\\C1", "C\\C1\\C11"});
}

void TestFind::changeOutsideTheTable_closesTheFind()
{
    QFETCH(QString, change);
    QFETCH(QStringList, outline);
    Find f(Layered);
    QVERIFY(f.showActive());
    // Of the labels in Layered only "needle" holds an "e", so the tree is narrowed to A, A1 and
    // needle when the change comes.
    QVERIFY(f.find(QStringLiteral("e")));
    TreeModel& model = f.tree().treeModel();
    // Node 3, needle, goes under node 5, B, at row 0 and so before B1. The insertion below puts
    // "new" under node 2, A1, at row 1, right after needle. These rows are those of the whole
    // tree, not of the narrowed one.
    if (change == u"move")
        model.moveToRow(3, 5, 0);
    else if (change == u"insert")
        model.insertAt(2, 1, QStringLiteral("new"));
    else
        model.setText(3, QStringLiteral("pin"));
    // The model is called directly and no command runs, so what closes the find here has to hang
    // on the model's change itself.
    QVERIFY(!f.bar().isOpen());
    QVERIFY(!f.tree().isShowingFound());
    QCOMPARE(f.outline(), outline);
}

void TestFind::dragAndDrop_isOffWhileNarrowed()
{
    Find f(Layered);
    QVERIFY(f.showActive());
    // The mode is set here so that the test knows what the find must give back; in Qt this mode
    // also turns on dragging and the accepting of drops.
    f.tree().setDragDropMode(QAbstractItemView::InternalMove);
    QVERIFY(f.find(QStringLiteral("needle")));
    QCOMPARE(f.tree().dragDropMode(), QAbstractItemView::NoDragDrop);
    QVERIFY(!f.tree().dragEnabled());
    QVERIFY(!f.tree().acceptDrops());
    QTest::keyClick(f.bar().field(), Qt::Key_Escape);
    // Closing restores the mode found before narrowing. The two flags are checked as well, since
    // the view keeps them apart from the mode.
    QCOMPARE(f.tree().dragDropMode(), QAbstractItemView::InternalMove);
    QVERIFY(f.tree().dragEnabled());
    QVERIFY(f.tree().acceptDrops());
}

void TestFind::replace_opensTheBarWithItsSecondRow()
{
    Find f({"+A"});
    QVERIFY(f.showActive());
    QAction* replace = f.window.action(CommandId::Replace);
    QCOMPARE(replace->shortcut(), QKeySequence(QStringLiteral("Ctrl+H")));
    QVERIFY(f.find(QString()));
    // Taken with the find's row alone, this is the height that Ctrl+F must bring back after the
    // row of replacing was shown.
    const int findHeight = f.bar().height();
    QVERIFY(!f.bar().replaceField()->isVisible());

    replace->trigger();
    QVERIFY(f.bar().replaceField()->isVisible());
    QVERIFY(f.bar().field()->hasFocus());
    QVERIFY(f.bar().height() > findHeight);
    // QRect::bottom is the last line inside the rectangle, so one more is the first line below the
    // bar: the tree starts there with no gap and no overlap.
    QCOMPARE(f.tree().y(), f.bar().geometry().bottom() + 1);
    const auto* all = f.bar().findChild<QPushButton*>(QStringLiteral("ReplaceAll"));
    QCOMPARE(all->text(), QStringLiteral("Replace &All"));
    QCOMPARE(f.bar().findChild<QPushButton*>(QStringLiteral("ReplaceOne"))->text(),
             QStringLiteral("Replace"));

    // Ctrl+F goes back to the find alone.
    QTest::keyClick(f.bar().field(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(!f.bar().replaceField()->isVisible());
    QCOMPARE(f.bar().height(), findHeight);
    QCOMPARE(f.tree().y(), f.bar().geometry().bottom() + 1);
}

// Replace changes the selected match and goes on to the next; each press is one step, and
// undo gives back the labels as they were.
void TestFind::replace_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("selected");  // before the first press; empty for none
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("with");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("selectedAfter");
    QTest::addColumn<QString>("count");

    // Pear PIE, node 3, lies inside Fruit, which does not match. The matches in reading order are
    // Apple pie, Pear PIE and Plum pie.
    const QStringList pies = {"+Apple pie", "+Fruit", "2>Pear PIE", "+Plum pie"};
    // One press turns Apple pie into Apple tart, which no longer matches. It leaves the count,
    // three becoming two, and the selection goes on to Pear PIE.
    QTest::newRow("the selected match, then on to the next")
        << pies << "Apple pie"
        << "pie"
        << "tart" << 1 << QStringList({"Apple tart", "Fruit", "Pear PIE", "Plum pie"}) << "Pear PIE"
        << "2 matches";
    QTest::newRow("on through the tree, the nested ones too")
        << pies << "Apple pie"
        << "pie"
        << "tart" << 2 << QStringList({"Apple tart", "Fruit", "Pear tart", "Plum pie"})
        << "Plum pie"
        << "1 match";
    QTest::newRow("no node selected: the first press only goes to the first match")
        << pies << ""
        << "pie"
        << "tart" << 1 << QStringList({"Apple pie", "Fruit", "Pear PIE", "Plum pie"}) << "Apple pie"
        << "3 matches";
    // Fruit is selected and shown but holds no "pie", so the press changes nothing and goes on to
    // the match after it, Pear PIE.
    QTest::newRow("a shown ancestor is no match: moved on from")
        << pies << "Fruit"
        << "pie"
        << "tart" << 1 << QStringList({"Apple pie", "Fruit", "Pear PIE", "Plum pie"}) << "Pear PIE"
        << "3 matches";
    QTest::newRow("the last match wraps to the first")
        << pies << "Plum pie"
        << "pie"
        << "tart" << 1 << QStringList({"Apple pie", "Fruit", "Pear PIE", "Plum tart"})
        << "Apple pie"
        << "2 matches";
    // A press deals with a whole label, not with one place in it: the three forms of "cafe" are
    // replaced together in one step.
    QTest::newRow("every match of the label, without case or accents")
        << QStringList({"+Café CAFE cafe", "+tea"}) << "Café CAFE cafe"
        << "cafe"
        << "tea" << 1 << QStringList({"tea tea tea", "tea"}) << "tea tea tea"
        << "No matches";
    QTest::newRow("the only match goes from the find and stays selected")
        << QStringList({"+Draft", "+Final"}) << "Draft"
        << "draft"
        << "Plan" << 1 << QStringList({"Plan", "Final"}) << "Plan"
        << "No matches";
    QTest::newRow("made empty") << QStringList({"+x", "+y"}) << "x"
                                << "x"
                                << "" << 1 << QStringList({"", "y"}) << ""
                                << "No matches";
    // "PEAR" finds "pear", and the replacement gives the very same label. No step may be recorded
    // for it, or undo would have a step that does nothing.
    QTest::newRow("the same text as before: nothing changes, no step")
        << QStringList({"+pear", "+plum"}) << "pear"
        << "PEAR"
        << "pear" << 1 << QStringList({"pear", "plum"}) << "pear"
        << "1 match";
}

void TestFind::replace()
{
    QFETCH(QStringList, script);
    QFETCH(QString, selected);
    QFETCH(QString, text);
    QFETCH(QString, with);
    QFETCH(int, presses);
    QFETCH(QStringList, labels);
    QFETCH(QString, selectedAfter);
    QFETCH(QString, count);
    Find f(script);
    QVERIFY(f.showActive());
    const QStringList before = f.labels();
    if (!selected.isEmpty())
        f.tree().selectNode(f.node(selected));
    QVERIFY(f.replace(text, with));
    for (int i = 0; i < presses; ++i)
        f.press("ReplaceOne");
    QCOMPARE(f.labels(), labels);
    QVERIFY(f.bar().isOpen());
    QCOMPARE(f.bar().field()->text(), text);
    QCOMPARE(f.countText(), count);
    // Counts the labels the tree did not have before, which equals the number of nodes changed as
    // long as no row replaces a label by one already in its script. With Apple tart and Pear tart
    // it is 2.
    const int changed = int(std::count_if(labels.begin(), labels.end(),
                                          [&](const QString& l) { return !before.contains(l); }));
    QCOMPARE(f.steps(), changed);
    // What the find leaves selected is what stays selected once it closes.
    QTest::keyClick(f.bar().replaceField(), Qt::Key_Escape);
    QVERIFY(!f.bar().isOpen());
    QCOMPARE(f.selectedLabel(), selectedAfter);
    // One undo for each changed label, as each press is a step of its own.
    for (int i = 0; i < changed; ++i)
        f.commands.edit().undo();
    QCOMPARE(f.labels(), before);
}

// Replace All changes every match, in every part of the tree, as one step; Enter in the
// field of replacing replaces as the button does.
void TestFind::replaceAll_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("count");

    // The number in front names the parent: "4>COX" lies under Gala. The replacement goes in as it
    // was typed, so "COX" becomes "Fuji" and not "FUJI".
    QTest::newRow("namesakes across roots and levels, collapsed or not")
        << QStringList({"+Cox", "1>Cox", "2>Old cox", "+Gala", "4>COX", "+Pear"}) << "cox"
        << "Fuji" << QStringList({"Fuji", "Fuji", "Old Fuji", "Gala", "Fuji", "Pear"})
        << "No matches";
    // Each label is gone through once and the inserted text is not searched again, so "a" becomes
    // "aa" and stops there. The find then looks anew and still has one match.
    QTest::newRow("a result that holds the text is still found")
        << QStringList({"+a", "+b"}) << "a"
        << "aa" << QStringList({"aa", "b"}) << "1 match";
    QTest::newRow("accents of the labels go with their letters")
        << QStringList({QString::fromUtf8("+cafe\u0301"), "+Café", "+cafeteria"}) << "café"
        << "tea" << QStringList({"tea", "tea", "teateria"}) << "No matches";
}

void TestFind::replaceAll()
{
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(QString, with);
    QFETCH(QStringList, labels);
    QFETCH(QString, count);
    Find f(script);
    QVERIFY(f.showActive());
    const QStringList before = f.labels();
    QVERIFY(f.replace(text, with));
    f.press("ReplaceAll");
    QCOMPARE(f.labels(), labels);
    // One undo has to be enough for the whole tree, however many labels were changed.
    QCOMPARE(f.steps(), 1);
    QVERIFY(f.bar().isOpen());
    QCOMPARE(f.countText(), count);
    QVERIFY(f.window.document().isModified());

    f.commands.edit().undo();
    // Undo is a change to the tree like any other, so it closes the find; that is why replace()
    // opens it again further down.
    QVERIFY(!f.bar().isOpen());
    QCOMPARE(f.labels(), before);
    f.commands.edit().redo();
    QCOMPARE(f.labels(), labels);
    f.commands.edit().undo();

    // Enter in the field of replacing: one match at a time.
    QVERIFY(f.replace(text, with));
    // The first match has to be selected beforehand, since with no selection the first Enter would
    // only go to it. Among namesakes node() gives the first one.
    f.tree().selectNode(f.node(before.first()));
    QTest::keyClick(f.bar().replaceField(), Qt::Key_Return);
    QCOMPARE(f.labels().first(), labels.first());
    // The undone Replace All was still in the history for Redo. The new step takes its place, so
    // the count is 1 and not 2.
    QCOMPARE(f.steps(), 1);
}

void TestFind::replace_refusesALabelTheTreeCannotHold_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("Replace") << "ReplaceOne";
    QTest::newRow("Replace All") << "ReplaceAll";
}

// A label holding the tree file's separator is refused with the reason, and nothing
// changes: not the label refused, nor the others of Replace All.
void TestFind::replace_refusesALabelTheTreeCannotHold()
{
    QFETCH(QString, button);
    Find f({"+A/B", "1>C/D", "+E/F"});
    QVERIFY(f.showActive());
    f.tree().selectNode(f.node(QStringLiteral("A/B")));
    QVERIFY(f.replace(QStringLiteral("/"), QStringLiteral("\\")));
    f.press(qPrintable(button));
    // One box in all, also for Replace All, where three labels would be refused: the reason is
    // given once.
    QCOMPARE(f.dialogs.shown().size(), 1);
    QCOMPARE(f.dialogs.shown().first().caption, QStringLiteral("Error"));
    QCOMPARE(f.dialogs.shown().first().text, Nodes::labelRefusal(QStringLiteral("\\")));
    QCOMPARE(f.labels(), QStringList({"A/B", "C/D", "E/F"}));
    QCOMPARE(f.steps(), 0);
    QVERIFY(f.bar().isOpen());
    // The find stays open with its matches, so the person can type another replacement.
    QCOMPARE(f.countText(), QStringLiteral("3 matches"));
}

// Every label of a full tree at once: one step, undone whole.
void TestFind::replaceAll_overAFullTree()
{
    constexpr int Limit = 300;
    // Declared before the window, so that the lower limit is in force while the tree is built and
    // is lifted only after the window is gone.
    const ScopedTreeLimits limits({.nodes = Limit});
    Find f;
    f.tree().treeModel().rebuild([](Nodes& nodes) {
        nodes.add(QStringLiteral("n1"));
        // Node i goes under node i / 2: 2 and 3 under 1, and 300 under 150. The parent has the
        // lower number, so it is already there when its child is added.
        for (int i = 2; i <= Limit; ++i)
            nodes.add(i / 2, Relationship::Child, QStringLiteral("n%1").arg(i));
    });
    // Checks the setup: replacing has to work with no room left for another node.
    QVERIFY(f.tree().nodes().isFull());
    QVERIFY(f.showActive());
    QVERIFY(f.replace(QStringLiteral("N"), QStringLiteral("item ")));
    QCOMPARE(f.countText(), QStringLiteral("300 matches"));
    f.press("ReplaceAll");
    // "n1" becomes "item 1", which has no "n" in it, so the find comes up empty once the labels
    // are changed.
    QCOMPARE(f.countText(), QStringLiteral("No matches"));
    QCOMPARE(f.steps(), 1);
    for (int i = 1; i <= Limit; ++i)
        QCOMPARE(f.tree().label(i), QStringLiteral("item %1").arg(i));
    f.commands.edit().undo();
    for (int i = 1; i <= Limit; ++i)
        QCOMPARE(f.tree().label(i), QStringLiteral("n%1").arg(i));
}

// The count keeps its width from "No matches" up to a full tree, so the field does not jump.
void TestFind::count_roomForAsManyMatchesAsATreeHolds()
{
    // The bar is not opened here: its count must have the width from the start, before there is
    // anything to count.
    Find f;
    const auto* count = f.bar().findChild<QLabel*>(QStringLiteral("FindCount"));
    QVERIFY(count);
    const QFontMetrics metrics = count->fontMetrics();
    QCOMPARE_GE(count->minimumWidth(),
                metrics.horizontalAdvance(QStringLiteral("%1 matches").arg(MaxNodes)));
}

void TestFind::layout_treeGivesUpTheBarsHeight_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::newRow("under the toolbar") << true;
    QTest::newRow("at the top without the toolbar") << false;
}

void TestFind::layout_treeGivesUpTheBarsHeight()
{
    QFETCH(bool, toolbar);
    Find f({"+A"});
    QVERIFY(f.showActive());
    f.window.action(CommandId::ShowToolbar)->setChecked(toolbar);
    // Lays the controls out at once, so that the rectangle taken next is the one that goes with
    // the toolbar's new state.
    f.window.layoutControls();
    const QRect tree = f.tree().geometry();
    const int top = toolbar ? f.window.findChild<ToolBar*>()->height() : 0;
    QCOMPARE(tree.top(), top);

    QVERIFY(f.find(QString()));
    const QRect bar = f.bar().geometry();
    QCOMPARE(bar, QRect(0, top, f.window.centralWidget()->width(), f.bar().height()));
    QVERIFY(bar.height() > 0);
    // The top moves down by the bar's height and the height shrinks by as much, so the tree's
    // lower edge stays where it was.
    QCOMPARE(f.tree().geometry(),
             QRect(tree.left(), top + bar.height(), tree.width(), tree.height() - bar.height()));

    f.window.resize(f.window.width() + 40, f.window.height() + 30);
    // The window's new size reaches the bar through events, so its width is waited for before the
    // places are compared.
    QTRY_COMPARE(f.bar().width(), f.window.centralWidget()->width());
    QCOMPARE(f.tree().y(), top + bar.height());
    QCOMPARE(f.tree().y() + f.tree().height(), f.window.statusBox()->y());

    QTest::keyClick(f.bar().field(), Qt::Key_Escape);
    QVERIFY(!f.bar().isVisible());
    QCOMPARE(f.tree().y(), top);
    QCOMPARE(f.tree().y() + f.tree().height(), f.window.statusBox()->y());
}

// A window too narrow for the three boxes side by side puts them in further rows, the bar
// growing and the tree giving up what it takes; a wide one has them in one row.
void TestFind::layout_boxesShowTheirCaptionsWholeAtAnyWidth()
{
    Find f({"+A"});
    QVERIFY(f.showActive());
    QVERIFY(f.find(QString()));
    const QList<QCheckBox*> boxes{f.bar().matchCaseBox(), f.bar().wholeWordsBox(),
                                  f.bar().regularExpressionBox()};
    // Counts the rows by the different tops of the boxes. y() is relative to the parent, so this
    // holds while the three boxes share one parent.
    const auto rows = [&boxes] {
        QSet<int> tops;
        for (QCheckBox* box : boxes)
            tops.insert(box->y());
        return tops.size();
    };
    // A box is whole when it is at least as wide as its size hint, caption included, and lies
    // inside the bar in full. The second part needs its rectangle in the bar's coordinates, hence
    // mapTo.
    const auto whole = [&f, &boxes] {
        for (QCheckBox* box : boxes) {
            const QRect shown(box->mapTo(&f.bar(), QPoint(0, 0)), box->size());
            if (box->width() < box->sizeHint().width() || !f.bar().rect().contains(shown))
                return false;
        }
        return true;
    };
    f.window.resize(1000, f.window.height());
    QTRY_COMPARE(f.bar().width(), f.window.centralWidget()->width());
    QVERIFY(whole());
    QCOMPARE(rows(), 1);
    const int wideBar = f.bar().height();

    f.window.resize(300, f.window.height());
    QTRY_COMPARE(f.bar().width(), f.window.centralWidget()->width());
    QVERIFY(whole());
    QVERIFY(rows() > 1);
    QVERIFY(f.bar().height() > wideBar);
    // The extra rows push the tree down instead of covering its top.
    QCOMPARE(f.tree().y(), f.bar().y() + f.bar().height());

    // At every width, also with the row of replacing, which widens the labels' column.
    for (const bool replacing : {false, true}) {
        if (replacing)
            f.bar().openReplace();
        // Widths 260, 269 and so on up to 692, gone through twice: first with the find's row
        // alone, then with that of replacing. The odd step lands at many different places around
        // the width where a box goes to the next row.
        for (int width = 260; width <= 700; width += 9) {
            f.window.resize(width, f.window.height());
            QTRY_COMPARE(f.bar().width(), f.window.centralWidget()->width());
            QVERIFY2(whole(), qPrintable(QStringLiteral("at %1 pixels").arg(width)));
        }
    }
}

void TestFind::changeParent_saysItWaits_andEscapeGivesItUpFirst_data()
{
    QTest::addColumn<bool>("findOpen");  // the find opened again while the change waits
    QTest::newRow("the find closed by the command") << false;
    QTest::newRow("the find opened again meanwhile") << true;
}

void TestFind::changeParent_saysItWaits_andEscapeGivesItUpFirst()
{
    QFETCH(bool, findOpen);
    Find f(Layered);
    QVERIFY(f.showActive());
    QVERIFY(f.find(QStringLiteral("needle")));
    QTest::keyClick(f.bar().field(), Qt::Key_Return);  // selects the match
    // The number stays valid to the end of the test, as no node is added or removed.
    const int needle = f.node(QStringLiteral("needle"));
    QCOMPARE(f.tree().selectedNode(), needle);
    const QString status = f.window.statusBox()->text();
    // Answers the box that the command shows before it starts to wait for the new parent.
    f.dialogs.ok();
    // The focus is where Enter left it, so Ctrl+P is given from within the find, without going to
    // the tree first.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(f.commands.parentChange().isAwaitingNewParent());
    QCOMPARE(f.window.statusBox()->text(),
             QStringLiteral("Click the new parent of \u201Cneedle\u201D \u2014 Escape gives up"));
    if (findOpen)
        QVERIFY(f.find(QStringLiteral("needle")));
    // Noted before the Escape, to show at the end that needle has not moved.
    const int parent = f.tree().parentOf(needle);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!f.commands.parentChange().isAwaitingNewParent());
    QCOMPARE(f.window.statusBox()->text(), status);
    QCOMPARE(f.bar().isOpen(), findOpen);  // the first Escape gave up the change alone
    if (findOpen) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.bar().isOpen());
    }
    f.tree().setFocus();
    // Selects B, another possible parent, so that a change still waiting would really move needle
    // and be noticed below.
    f.tree().selectNode(f.node(QStringLiteral("B")));
    QTest::keyClick(&f.tree(), Qt::Key_Space);  // would complete a change still armed
    QCOMPARE(f.tree().parentOf(needle), parent);
    QVERIFY(f.dialogs.allAnswered());
}

// The boxes' captions and their access keys, which no other part of the bar takes.
void TestFind::optionBoxes_haveAccessKeysOfTheirOwn()
{
    Find f;
    QCOMPARE(f.bar().matchCaseBox()->text(), QStringLiteral("Match &case"));
    QCOMPARE(f.bar().wholeWordsBox()->text(), QStringLiteral("&Whole words"));
    QCOMPARE(f.bar().regularExpressionBox()->text(), QStringLiteral("Regular e&xpression"));
    QStringList captions;
    // findChildren also gives the buttons of the hidden row of replacing. They have to be checked
    // too, as they share the bar with the boxes once that row is shown.
    for (const auto* button : f.bar().findChildren<QAbstractButton*>())
        captions << button->text();
    for (const auto* label : f.bar().findChildren<QLabel*>())
        captions << label->text();
    std::set<QChar> keys;
    for (const QString& caption : captions) {
        const qsizetype at = caption.indexOf(u'&');
        // The character after the "&" is the access key, compared in lower case. insert reports
        // false in `second` when the key is already taken, and the message then names the caption
        // that came later.
        if (at >= 0 && at + 1 < caption.size())
            QVERIFY2(keys.insert(caption.at(at + 1).toLower()).second, qPrintable(caption));
    }
    // The four are c, w and x from the boxes and a from "Replace &All".
    QCOMPARE(keys.size(), std::size_t(4));
    // The menus' titles are reached by Alt and their key from the bar too: a key both take
    // would do neither.
    for (const QAction* menu : f.window.menuBar()->actions()) {
        // The same set goes on being filled, so a menu title is checked against the bar's keys and
        // against the other titles.
        const QString title = menu->text();
        const qsizetype at = title.indexOf(u'&');
        if (at >= 0 && at + 1 < title.size())
            QVERIFY2(keys.insert(title.at(at + 1).toLower()).second, qPrintable(title));
    }
}

// Each box narrows the tree again as soon as it changes, by its key or a click, and the
// marks follow; unchecked again, the find is as before.
void TestFind::optionBoxes_narrowAgainAtOnce_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("visible");

    // Without the box all three labels match "apple" in any case; with it only "apple pie" has the
    // letters as typed.
    QTest::newRow("Match case, Alt+C") << QStringList({"+Apple", "+apple pie", "+APPLE"}) << "apple"
                                       << int(Qt::Key_C) << "FindMatchCase"
                                       << "3 matches" << QStringList({"apple pie"});
    // In "Chapter 10" the text is followed by another digit, so it does not end at a word's end
    // there and drops out. "Chapter 1 notes" stays, as a blank follows.
    QTest::newRow("Whole words, Alt+W")
        << QStringList({"+Chapter 1", "+Chapter 10", "+Chapter 1 notes"}) << "chapter 1"
        << int(Qt::Key_W) << "FindWholeWords"
        << "3 matches" << QStringList({"Chapter 1", "Chapter 1 notes"});
    // Here the box finds more, not less. As plain text "a." is only in "a.b"; as a pattern the dot
    // stands for any character, so "a1" matches too, while "b2" has no "a".
    QTest::newRow("Regular expression, Alt+X")
        << QStringList({"+a1", "+b2", "+a.b"}) << "a." << int(Qt::Key_X) << "FindRegularExpression"
        << "1 match" << QStringList({"a1", "a.b"});
}

void TestFind::optionBoxes_narrowAgainAtOnce()
{
    QFETCH(QStringList, script);
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QString, box);
    QFETCH(QString, before);
    QFETCH(QStringList, visible);
    Find f(script);
    QVERIFY(f.showActive());
    QVERIFY(f.find(text));
    QCOMPARE(f.countText(), before);
    const QStringList all = f.visible();
    auto* check = f.bar().findChild<QCheckBox*>(box);
    QTest::keyClick(f.bar().field(), Qt::Key(key), Qt::AltModifier);
    // In Qt an access key presses the button and lets it go a moment later, so the check mark is
    // waited for. The rows are then compared without waiting, as the box must act at once.
    QTRY_VERIFY(check->isChecked());
    QCOMPARE(f.visible(), visible);
    const QString after = visible.size() == 1 ? QStringLiteral("1 match")
                                              : QStringLiteral("%1 matches").arg(visible.size());
    QCOMPARE(f.countText(), after);
    // A click leaves the focus in the field, and the find is as it was.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    QVERIFY(!check->isChecked());
    QCOMPARE(f.visible(), all);
    QCOMPARE(f.countText(), before);
    // The click is aimed 4 pixels from the left edge, on the check mark itself, since the widget
    // may be wider than the part that takes clicks.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
    QVERIFY(check->isChecked());
    QCOMPARE(f.visible(), visible);
    QVERIFY(f.bar().field()->hasFocus());
}

// The boxes are kept in the settings: a window made afterwards, and one already open once
// its find opens again, shows them as they were left.
void TestFind::optionBoxes_keptInTheSettings()
{
    const test::TemporarySettings settings;
    QVERIFY(settings.isValid());
    // Declared before the windows, which are given the store by reference, so it is still there
    // when they are destroyed.
    const std::unique_ptr<QSettings> store = settings.store();
    Find first({"+Word", "+words"});
    // This window is open, with its boxes unchecked, before `first` changes them; it has to take
    // up the new state later.
    Find other({"+Word"});
    keepFindOptions(first.window, *store);
    keepFindOptions(other.window, *store);
    QVERIFY(first.showActive());
    QVERIFY(first.find(QStringLiteral("word")));
    QCOMPARE(first.countText(), QStringLiteral("2 matches"));
    first.bar().matchCaseBox()->click();
    first.bar().wholeWordsBox()->click();
    // "Match case" rules out "Word" and "Whole words" rules out "words", so the two boxes together
    // leave nothing.
    QCOMPARE(first.countText(), QStringLiteral("No matches"));
    QTest::keyClick(first.bar().field(), Qt::Key_Escape);

    Find later({"+Word"});
    keepFindOptions(later.window, *store);
    const auto boxes = [](Find& f) {
        return QList<bool>({f.bar().matchCaseBox()->isChecked(),
                            f.bar().wholeWordsBox()->isChecked(),
                            f.bar().regularExpressionBox()->isChecked()});
    };
    // Read without opening the find: a window made after the change has its boxes set as soon as
    // the settings are connected.
    QCOMPARE(boxes(later), QList<bool>({true, true, false}));
    // The older window reads the settings again when its find opens, not at the moment the other
    // window changes them.
    other.bar().openFind();
    QCOMPARE(boxes(other), QList<bool>({true, true, false}));
    first.bar().openFind();
    QCOMPARE(boxes(first), QList<bool>({true, true, false}));

    // Read again from the file, as the next run of the program reads it.
    const std::unique_ptr<QSettings> again = settings.store();
    Find next;
    keepFindOptions(next.window, *again);
    QCOMPARE(boxes(next), QList<bool>({true, true, false}));
}

// A pattern that does not compile says why where the count shows, narrows nothing and
// replaces nothing.
void TestFind::badPattern_saysWhyAndChangesNothing()
{
    Find f({"+a(b", "+c"});
    QVERIFY(f.showActive());
    f.bar().regularExpressionBox()->setChecked(true);
    QVERIFY(f.replace(QStringLiteral("a("), QStringLiteral("x")));
    f.bar().flush();
    // The place is counted from 1. The text "a(" has two characters and the closing bracket is
    // missed at its end, so the place is 3.
    QVERIFY(f.countText().startsWith(QStringLiteral("Bad regular expression at 3: ")));
    // The opening words up to the blank after the colon take 29 characters, so more than 30 means
    // there is some text after them.
    QVERIFY(f.countText().size() > 30);  // the reason follows
    QVERIFY(!f.tree().isShowingFound());
    QCOMPARE(f.visible(), QStringList({"a(b", "c"}));
    // Both ways to replace are tried, the button and Enter; neither may touch a label while the
    // pattern is bad.
    f.press("ReplaceAll");
    QTest::keyClick(f.bar().replaceField(), Qt::Key_Return);
    QCOMPARE(f.labels(), QStringList({"a(b", "c"}));
    QCOMPARE(f.steps(), 0);
    // Not a pattern, the same text is found.
    f.bar().regularExpressionBox()->setChecked(false);
    // Unchecking the box looks again at once, with no flush needed, and "a(" is found as plain
    // text in "a(b".
    QCOMPARE(f.countText(), QStringLiteral("1 match"));
}

void TestFind::replace_statusLineSaysHowManyLabelsChanged_data()
{
    QTest::addColumn<int>("labels");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("says");
    QTest::newRow("Replace, one label") << 3 << "ReplaceOne"
                                        << "1 label changed";
    QTest::newRow("Replace All") << 3 << "ReplaceAll"
                                 << "3 labels changed";
    QTest::newRow("Replace All, the number as the locale writes it") << 2549 << "ReplaceAll"
                                                                     << "2,549 labels changed";
}

void TestFind::replace_statusLineSaysHowManyLabelsChanged()
{
    QFETCH(int, labels);
    QFETCH(QString, button);
    QFETCH(QString, says);
    // A QLocale made without arguments is the present default, kept here to be put back.
    const QLocale was;
    // The commas in "2,549" depend on the locale, so it is fixed for the test and does not follow
    // the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Runs on each way out, also when a failing QVERIFY returns early, so the tests that come
    // later get their own locale back.
    const auto back = qScopeGuard([&was] { QLocale::setDefault(was); });
    Find f;
    f.tree().treeModel().rebuild([labels](Nodes& nodes) {
        for (int i = 0; i < labels; ++i)
            nodes.add(QStringLiteral("item"));
    });
    QVERIFY(f.showActive());
    // Replace changes a label only when a match is selected; without this the single press would
    // go to the first match and report no change.
    f.tree().selectNode(1);
    QVERIFY(f.replace(QStringLiteral("item"), QStringLiteral("entry")));
    f.press(qPrintable(button));
    QCOMPARE(f.status(), says);
}

// Right after a replace, Ctrl+Z in either field takes the replace back (the find closes, as
// after any change); once the field is typed in, Ctrl+Z undoes the typing.
void TestFind::undo_afterAReplaceTakesItBack_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("typedAfter");
    QTest::newRow("Replace All, Ctrl+Z in the field of replacing") << "all" << false;
    QTest::newRow("Enter in the field of replacing, Ctrl+Z there") << "enter" << false;
    QTest::newRow("Replace All, Ctrl+Z in the find's field") << "all in find" << false;
    QTest::newRow("typed after the replace: the typing is undone") << "all" << true;
}

void TestFind::undo_afterAReplaceTakesItBack()
{
    QFETCH(QString, how);
    QFETCH(bool, typedAfter);
    Find f({"+Cox", "+Gala", "+cox pie"});
    QVERIFY(f.showActive());
    f.tree().selectNode(1);
    const QStringList before = f.labels();
    QVERIFY(f.replace(QStringLiteral("cox"), QStringLiteral("Fuji")));
    QLineEdit* field = f.bar().replaceField();
    if (how == u"enter") {
        QTest::keyClick(field, Qt::Key_Return);
    } else {
        f.press("ReplaceAll");
        if (how == u"all in find")
            field = f.bar().field();
        // Clicking the button may have moved the focus, so it is put into the field from which
        // Ctrl+Z is to be given.
        field->setFocus();
    }
    // Makes sure the replace did happen; otherwise labels equal to the old ones at the end would
    // prove nothing.
    QVERIFY(f.labels() != before);
    const QStringList replaced = f.labels();
    if (typedAfter) {
        type(field, QStringLiteral("x"));
        // The letter is added at the end, so the field still held "Fuji" after the replace and did
        // not have it selected.
        QCOMPARE(field->text(), QStringLiteral("Fujix"));
    }
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    if (typedAfter) {
        // The field's own undo, which takes back its typing in one go.
        QCOMPARE_NE(field->text(), QStringLiteral("Fujix"));
        // Here Ctrl+Z belongs to the field: the labels stay replaced and the find stays open.
        QCOMPARE(f.labels(), replaced);
        QVERIFY(f.bar().isOpen());
        return;
    }
    QCOMPARE(f.labels(), before);
    QVERIFY(!f.bar().isOpen());
    QCOMPARE(f.steps(), 1);  // undone, so Redo can do it again
    QVERIFY(f.commands.history().canRedo());
}

// QTEST_MAIN supplies a main with a QApplication, which the widgets need. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFind)
#include "tst_find.moc"
