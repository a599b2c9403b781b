// SPDX-License-Identifier: MIT
#include "window/layout.h"

#include <QTest>

using namespace quendle;

// Makes the optional rectangle known to Qt's meta-type system, which addColumn and QFETCH use to
// carry a column's values. It stands outside any namespace, as the macro needs.
Q_DECLARE_METATYPE(std::optional<TwipsRect>)

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a test with its table by name: places_data() fills the rows, then places()
    // runs once for each row. Renaming one of a pair means renaming the other.
    void places_data();
    void places();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void tooLow_treeKeepsItsPlace();
    void findBar_standsOverTheTree_data();
    void findBar_standsOverTheTree();
    void findBar_hidden_changesNothing();
};

void TestLayout::places_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("status");
    QTest::addColumn<std::optional<TwipsRect>>("toolbarAt");
    QTest::addColumn<std::optional<TwipsRect>>("statusAt");
    QTest::addColumn<TwipsRect>("treeAt");

    // A hidden part is expected as an empty optional, not as a rectangle of no height.
    const std::optional<TwipsRect> none;
    // The status box is set from the bottom, 3375 - 285 = 3090, and the tree gets what lies
    // between: 3090 - 630 = 2460.
    QTest::newRow("both shown") << true << true << std::optional(TwipsRect{0, 0, 5055, 630})
                                << std::optional(TwipsRect{0, 3090, 5055, 285})
                                << TwipsRect{0, 630, 5055, 2460};
    QTest::newRow("toolbar hidden")
        << false << true << none << std::optional(TwipsRect{0, 3090, 5055, 285})
        << TwipsRect{0, 0, 5055, 3090};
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
    // A failed QVERIFY leaves the function, so the optional below is never dereferenced while
    // empty.
    QVERIFY(out.tree.has_value());
    QCOMPARE(*out.tree, treeAt);
}

void TestLayout::roundsHalfToEven_data()
{
    QTest::addColumn<double>("scaleHeight");
    QTest::addColumn<double>("treeHeight");
    // The bars take 630 + 285 = 915, so 3375.5 leaves 2460.5. This row and the next belong
    // together: rounding half up would give 2461 here, and cutting off the fraction would give
    // 2461 there.
    QTest::newRow("2460.5 goes down") << 3375.5 << 2460.0;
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
    // 600 - 915 is below zero, so there is no rectangle for the tree. The bars are placed all the
    // same and overlap: the status box starts at 600 - 285 = 315, above the toolbar's lower edge
    // at 630.
    const LayoutResult low = computeLayout({5055, 600, true, true, 630, 285});
    QVERIFY(!low.tree.has_value());
    // The parentheses keep the macro from splitting its arguments at the commas inside the braces.
    QCOMPARE(*low.toolbar, (TwipsRect{0, 0, 5055, 630}));
    QCOMPARE(*low.status, (TwipsRect{0, 315, 5055, 285}));

    // The limit itself still counts as room: 915 - 915 gives a tree of height 0, not an empty
    // optional.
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

    QTest::newRow("under the toolbar") << true << true << 3375.0 << TwipsRect{0, 630, 5055, 390}
                                       << std::optional(TwipsRect{0, 1020, 5055, 2070});
    QTest::newRow("at the top without the toolbar")
        << false << true << 3375.0 << TwipsRect{0, 0, 5055, 390}
        << std::optional(TwipsRect{0, 390, 5055, 2700});
    QTest::newRow("down to the bottom without the status box")
        << true << false << 3375.0 << TwipsRect{0, 630, 5055, 390}
        << std::optional(TwipsRect{0, 1020, 5055, 2355});
    // The fraction survives until the bar is taken off too: 3375.5 - 630 - 390 - 285 = 2070.5,
    // which goes to the even 2070.
    QTest::newRow("tree rounded half to even")
        << true << true << 3375.5 << TwipsRect{0, 630, 5055, 390}
        << std::optional(TwipsRect{0, 1020, 5055, 2070});
    // 630 + 390 + 285 = 1305, the lowest height at which the tree still gets a rectangle.
    QTest::newRow("exactly room for the bar: a tree of no height")
        << true << true << 1305.0 << TwipsRect{0, 630, 5055, 390}
        << std::optional(TwipsRect{0, 1020, 5055, 0});
    // Without the bar 1200 would leave the tree 285; with it the rest is -105, so the tree's
    // result is empty while the bar is still placed.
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
    // Comparing whole optionals makes a missing bar a plain mismatch.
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
        // With the toolbar shown, these heights reach the ordinary case, a half to round (2461.5),
        // a tree of no height and no tree at all.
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

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
