// SPDX-License-Identifier: MIT
#include "window/layout.h"

#include <QTest>

using namespace quendle;

// Checks how computeLayout divides a window's height among toolbar, find bar, path bar, tree and
// status box, and how fitWhere shortens a line of file name, node count and path to a given room.
// The tree gets the height the others leave, so its expected rectangles come from one subtraction.
// Qt Test runs a slot ending in _data first, then calls the slot of the same name once per row,
// which fetches its values by column name. The tests share no state, and text is measured by
// functions they pass in, so no font is involved. The metatype declarations let these types travel
// in the columns.
Q_DECLARE_METATYPE(std::optional<TwipsRect>)
Q_DECLARE_METATYPE(WhereParts)

namespace {

// A width in characters, one for each UTF-16 unit, so rows can count them.
int units(const QString& text)
{
    return int(text.size());
}

// A saved tree with unsaved changes, 333 nodes, a node four levels down current.
WhereParts fourLevelsDown()
{
    // The flag after the name is what makes the dot appear behind it. The path holds 13 units,
    // counting the spaces around its three separators.
    return {QStringLiteral("tree.nod"), true, QStringLiteral("333 nodes"),
            QString::fromUtf8("A \u203A B \u203A C \u203A D")};
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void tooLow_treeKeepsItsPlace();
    void findBar_standsOverTheTree_data();
    void findBar_standsOverTheTree();
    void findBar_hidden_changesNothing();
    void pathBar_standsRightAboveTheTree_underTheFindBar();
    void where_fitsTheRoom_data();
    void where_fitsTheRoom();
    void where_everyRoom_pathGoesFirstCountLast();
};

void TestLayout::places_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("status");
    QTest::addColumn<std::optional<TwipsRect>>("toolbarAt");
    QTest::addColumn<std::optional<TwipsRect>>("statusAt");
    QTest::addColumn<TwipsRect>("treeAt");

    // Values streamed into a row must have exactly the type of their column, so an absent
    // rectangle is a typed empty optional and a present one is wrapped.
    const std::optional<TwipsRect> none;
    // The status box is placed from the bottom: 3375 - 285 = 3090. The tree fills the gap under
    // the toolbar: 3090 - 630 = 2460.
    QTest::newRow("both shown") << true << true << std::optional(TwipsRect{0, 0, 5055, 630})
                                << std::optional(TwipsRect{0, 3090, 5055, 285})
                                << TwipsRect{0, 630, 5055, 2460};
    QTest::newRow("toolbar hidden")
        << false << true << none << std::optional(TwipsRect{0, 3090, 5055, 285})
        << TwipsRect{0, 0, 5055, 3090};
    // Without the status box the tree reaches the bottom: 3375 - 630 = 2745.
    QTest::newRow("status hidden") << true << false << std::optional(TwipsRect{0, 0, 5055, 630})
                                   << none << TwipsRect{0, 630, 5055, 2745};
    QTest::newRow("both hidden") << false << false << none << none << TwipsRect{0, 0, 5055, 3375};
}

void TestLayout::places()
{
    QFETCH(bool, toolbar);
    QFETCH(bool, status);
    QFETCH(std::optional<TwipsRect>, toolbarAt);
    QFETCH(std::optional<TwipsRect>, statusAt);
    QFETCH(TwipsRect, treeAt);

    const LayoutResult out = computeLayout({5055, 3375, toolbar, status, 630, 285});
    QCOMPARE(out.toolbar, toolbarAt);
    QCOMPARE(out.status, statusAt);
    QVERIFY(out.tree.has_value());
    QCOMPARE(*out.tree, treeAt);
}

void TestLayout::roundsHalfToEven_data()
{
    QTest::addColumn<double>("scaleHeight");
    QTest::addColumn<double>("treeHeight");
    // Toolbar and status box take 630 + 285 = 915, so 3375.5 leaves 2460.5. That tie goes to the
    // even 2460, where rounding half up would give 2461.
    QTest::newRow("2460.5 goes down") << 3375.5 << 2460.0;
    // 3376.5 - 915 = 2461.5, a tie whose even neighbour lies above. With the row before, it tells
    // half-to-even from always rounding ties down or up.
    QTest::newRow("2461.5 goes up") << 3376.5 << 2462.0;
    QTest::newRow("2460.4 goes down") << 3375.4 << 2460.0;
}

void TestLayout::roundsHalfToEven()
{
    QFETCH(double, scaleHeight);
    QFETCH(double, treeHeight);
    const LayoutResult out = computeLayout({5055, scaleHeight, true, true, 630, 285});
    QVERIFY(out.tree.has_value());
    QCOMPARE(out.tree->height, treeHeight);
}

void TestLayout::tooLow_treeKeepsItsPlace()
{
    // 600 - 915 is negative, so there is no tree rectangle to apply. The bars are still placed and
    // overlap: the status box starts at 600 - 285 = 315, inside the toolbar's 630.
    const LayoutResult low = computeLayout({5055, 600, true, true, 630, 285});
    QVERIFY(!low.tree.has_value());
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(*low.toolbar, (TwipsRect{0, 0, 5055, 630}));
    QCOMPARE(*low.status, (TwipsRect{0, 315, 5055, 285}));

    // The boundary: 915 - 915 leaves a height of zero, which still counts as a place for the tree.
    const LayoutResult exact = computeLayout({5055, 915, true, true, 630, 285});
    QCOMPARE(*exact.tree, (TwipsRect{0, 630, 5055, 0}));
}

void TestLayout::findBar_standsOverTheTree_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("status");
    QTest::addColumn<double>("scaleHeight");
    QTest::addColumn<TwipsRect>("barAt");
    QTest::addColumn<std::optional<TwipsRect>>("treeAt");

    // The bar starts where the toolbar ends, and the tree moves down by the bar's height: 630 +
    // 390 = 1020, with 3375 - 285 - 1020 = 2070 left.
    QTest::newRow("under the toolbar") << true << true << 3375.0 << TwipsRect{0, 630, 5055, 390}
                                       << std::optional(TwipsRect{0, 1020, 5055, 2070});
    QTest::newRow("at the top without the toolbar")
        << false << true << 3375.0 << TwipsRect{0, 0, 5055, 390}
        << std::optional(TwipsRect{0, 390, 5055, 2700});
    QTest::newRow("down to the bottom without the status box")
        << true << false << 3375.0 << TwipsRect{0, 630, 5055, 390}
        << std::optional(TwipsRect{0, 1020, 5055, 2355});
    // 3375.5 - 285 - 1020 = 2070.5, a tie that goes to the even 2070.
    QTest::newRow("tree rounded half to even")
        << true << true << 3375.5 << TwipsRect{0, 630, 5055, 390}
        << std::optional(TwipsRect{0, 1020, 5055, 2070});
    // 630 + 390 + 285 = 1305 is the least height that still yields a tree rectangle.
    QTest::newRow("exactly room for the bar: a tree of no height")
        << true << true << 1305.0 << TwipsRect{0, 630, 5055, 390}
        << std::optional(TwipsRect{0, 1020, 5055, 0});
    // At 1200 the tree would need a height of -105, so it has no rectangle, while the bar still
    // gets its own.
    QTest::newRow("too low for the bar: the tree keeps its place")
        << true << true << 1200.0 << TwipsRect{0, 630, 5055, 390} << std::optional<TwipsRect>();
}

void TestLayout::findBar_standsOverTheTree()
{
    QFETCH(bool, toolbar);
    QFETCH(bool, status);
    QFETCH(double, scaleHeight);
    QFETCH(TwipsRect, barAt);
    QFETCH(std::optional<TwipsRect>, treeAt);

    const LayoutResult out =
        computeLayout({5055, scaleHeight, toolbar, status, 630, 285, true, 390});
    QCOMPARE(out.findBar, std::optional(barAt));
    QCOMPARE(out.tree, treeAt);
    // The others stand where they stand without the bar.
    const LayoutResult without = computeLayout({5055, scaleHeight, toolbar, status, 630, 285});
    QCOMPARE(out.toolbar, without.toolbar);
    QCOMPARE(out.status, without.status);
}

void TestLayout::findBar_hidden_changesNothing()
{
    for (const bool toolbar : {true, false}) {
        // The heights cover a plain case, a tie in rounding, and, with the toolbar shown, a tree
        // of no height and no tree at all. The bar's height of 390 is passed although its flag is
        // off, so a height counted without looking at the flag would show here.
        for (const double height : {3375.0, 3376.5, 915.0, 600.0}) {
            const LayoutResult hidden =
                computeLayout({5055, height, toolbar, true, 630, 285, false, 390});
            const LayoutResult without = computeLayout({5055, height, toolbar, true, 630, 285});
            QVERIFY(!hidden.findBar.has_value());
            QCOMPARE(hidden.tree, without.tree);
            QCOMPARE(hidden.toolbar, without.toolbar);
            QCOMPARE(hidden.status, without.status);
        }
    }
}

void TestLayout::pathBar_standsRightAboveTheTree_underTheFindBar()
{
    // The bars stack: the find bar ends at 630 + 390 = 1020, the path bar at 1320, and the tree
    // gets 3090 - 1320 = 1770.
    const LayoutResult both =
        computeLayout({5055, 3375, true, true, 630, 285, true, 390, true, 300});
    QCOMPARE(both.findBar, std::optional(TwipsRect{0, 630, 5055, 390}));
    QCOMPARE(both.pathBar, std::optional(TwipsRect{0, 1020, 5055, 300}));
    QCOMPARE(both.tree, std::optional(TwipsRect{0, 1320, 5055, 1770}));
    // With neither toolbar nor find bar above it, the path bar moves to the top.
    const LayoutResult alone =
        computeLayout({5055, 3375, false, true, 630, 285, false, 390, true, 300});
    QCOMPARE(alone.pathBar, std::optional(TwipsRect{0, 0, 5055, 300}));
    QCOMPARE(alone.tree, std::optional(TwipsRect{0, 300, 5055, 2790}));
    QVERIFY(!computeLayout({5055, 3375, true, true, 630, 285}).pathBar.has_value());
}

void TestLayout::where_fitsTheRoom_data()
{
    QTest::addColumn<WhereParts>("parts");
    QTest::addColumn<int>("room");
    QTest::addColumn<QString>("shown");
    const WhereParts deep = fourLevelsDown();
    const auto row = [](const char* name, const WhereParts& parts, int room, const char* shown) {
        QTest::newRow(name) << parts << room << QString::fromUtf8(shown);
    };
    // "tree.nod •" 10, separators 5 each, "333 nodes" 9, the path 13: 42 in all.
    row("all of it fits", deep, 42,
        "tree.nod \u2022  |  333 nodes  |  A \u203A B \u203A C \u203A D");
    // The path has 41 - 29 = 12 units left. The ellipsis takes one, so the last 11 units stay and
    // "A " goes.
    row("the path loses its beginning first", deep, 41,
        "tree.nod \u2022  |  333 nodes  |  \u2026\u203A B \u203A C \u203A D");
    row("the path down to its ellipsis", deep, 30, "tree.nod \u2022  |  333 nodes  |  \u2026");
    // One unit less than the lone ellipsis needs, so the path's separator goes too and the text
    // drops from 30 units to 24.
    row("then the path goes, its separator with it", deep, 29, "tree.nod \u2022  |  333 nodes");
    row("exactly the name and the count", deep, 24, "tree.nod \u2022  |  333 nodes");
    // The name part has 23 - 14 = 9 units, two of them for the space and the dot. The other seven
    // hold three units from each end around the ellipsis.
    row("then the name is cut, its dot kept", deep, 23, "tre\u2026nod \u2022  |  333 nodes");
    row("the name down to its ellipsis", deep, 17, "\u2026 \u2022  |  333 nodes");
    // Even a name cut to its ellipsis needs 3 + 5 + 9 = 17 units, so the name goes with its dot
    // and separator.
    row("then the count alone", deep, 16, "333 nodes");
    row("exactly the count", deep, 9, "333 nodes");
    row("the count is never cut", deep, 8, "");
    row("no room", deep, 0, "");
    row("less than none", deep, -10, "");
    const WhereParts fresh{QStringLiteral("Not saved"), false, QStringLiteral("0 nodes"), {}};
    row("nothing current, nothing to save", fresh, 21, "Not saved  |  0 nodes");
    // Eight units are left for a name of nine. The ellipsis takes one, and of the seven kept the
    // odd one goes to the front: four before, three after.
    row("nothing current, the name cut", fresh, 20, "Not \u2026ved  |  0 nodes");
    // An accent written as a second code unit stays with its letter.
    const WhereParts accents{QStringLiteral("x"), false, QStringLiteral("1 node"),
                             QString::fromUtf8("e\u0301e\u0301e\u0301e\u0301")};
    row("accents whole", accents, 22, "x  |  1 node  |  \u2026e\u0301e\u0301");
    // Four units are left for the path, three after the ellipsis. A second letter would need four,
    // so one unit of the room stays unused.
    row("accents whole, one unit less", accents, 21, "x  |  1 node  |  \u2026e\u0301");
    const WhereParts accentedName{
        QString::fromUtf8("e\u0301e\u0301e\u0301"), false, QStringLiteral("1 node"), {}};
    row("accents whole in a name", accentedName, 14, "e\u0301\u2026  |  1 node");
    const WhereParts emoji{QStringLiteral("x"), false, QStringLiteral("1 node"),
                           QString::fromUtf8("\U0001F600\U0001F600\U0001F600")};
    // Each emoji is a surrogate pair. Three units follow the ellipsis, enough for one pair, and
    // half of another must not appear.
    row("a character of two units stays whole", emoji, 21, "x  |  1 node  |  \u2026\U0001F600");
}

void TestLayout::where_fitsTheRoom()
{
    QFETCH(WhereParts, parts);
    QFETCH(int, room);
    QFETCH(QString, shown);
    QCOMPARE(fitWhere(parts, room, units), shown);
}

void TestLayout::where_everyRoom_pathGoesFirstCountLast()
{
    // With a width that measures each character differently, so a cut is not a count of
    // characters: every room from none to the whole.
    const auto width = [](const QString& text) {
        int sum = 0;
        for (const QChar c : text)
            sum += 1 + c.unicode() % 7;
        return sum;
    };
    const WhereParts parts = fourLevelsDown();
    const QString file = parts.file + QString::fromUtf8(" \u2022");
    const QString whole = whereText(parts);
    QCOMPARE(whole,
             QString::fromUtf8("tree.nod \u2022  |  333 nodes  |  A \u203A B \u203A C \u203A D"));
    QString before;
    // Runs one step past the full width, so the text must also stay whole when there is room to
    // spare.
    for (int room = 0; room <= width(whole) + 1; ++room) {
        const QString shown = fitWhere(parts, room, width);
        const QByteArray at = "room " + QByteArray::number(room) + ": " + shown.toUtf8();
        QVERIFY2(width(shown) <= room, at.constData());
        // Whatever shows holds the count whole; the path shows only beside the whole name.
        QVERIFY2(shown.isEmpty() || shown.contains(parts.count), at.constData());
        // The count with separators on both sides is the sign that a path is shown.
        QVERIFY2(shown.startsWith(file) || !shown.contains(QStringLiteral("  |  333 nodes  |  ")),
                 at.constData());
        // More room never shows less.
        QVERIFY2(width(shown) >= width(before), at.constData());
        before = shown;
    }
    // The last room tried was wider than the whole text, so nothing may be missing from it.
    QCOMPARE(before, whole);
}

// Creates a QCoreApplication without a GUI, which is enough because no test opens a window. The
// moc output included below it is needed because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
