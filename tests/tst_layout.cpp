#include "window/layout.h"

#include <QTest>

using namespace quendle;

Q_DECLARE_METATYPE(std::optional<TwipsRect>)

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    void places_data();
    void places();
    void roundsHalfToEven_data();
    void roundsHalfToEven();
    void tooLow_treeKeepsItsPlace();
};

void TestLayout::places_data()
{
    QTest::addColumn<bool>("toolbar");
    QTest::addColumn<bool>("status");
    QTest::addColumn<std::optional<TwipsRect>>("toolbarAt");
    QTest::addColumn<std::optional<TwipsRect>>("statusAt");
    QTest::addColumn<TwipsRect>("treeAt");

    const std::optional<TwipsRect> none;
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
    QVERIFY(out.tree.has_value());
    QCOMPARE(*out.tree, treeAt);
}

void TestLayout::roundsHalfToEven_data()
{
    QTest::addColumn<double>("scaleHeight");
    QTest::addColumn<double>("treeHeight");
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
    const LayoutResult low = computeLayout({5055, 600, true, true, 630, 285});
    QVERIFY(!low.tree.has_value());
    QCOMPARE(*low.toolbar, (TwipsRect{0, 0, 5055, 630}));
    QCOMPARE(*low.status, (TwipsRect{0, 315, 5055, 285}));

    const LayoutResult exact = computeLayout({5055, 915, true, true, 630, 285});
    QCOMPARE(*exact.tree, (TwipsRect{0, 630, 5055, 0}));
}

QTEST_GUILESS_MAIN(TestLayout)
#include "tst_layout.moc"
