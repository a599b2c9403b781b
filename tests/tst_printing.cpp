// SPDX-License-Identifier: MIT
// The tree set on pages, as Print and Export to PDF give it: what shows, where each row
// stands, and that every label comes out whole, in order, as text a PDF reader finds.
#include "printing/treepages.h"
#include "support/outlinelines.h"
#include "support/pdftext.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace quendle;

namespace {

// A page's text: an image stands in for a page, measured as a screen measures.
struct Paper {
    // Only measured against, not painted on. Handing the same device and font to setOnPages keeps
    // the test's widths and line heights in the units the layout works in.
    QImage device{800, 600, QImage::Format_RGB32};
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    PageFrame frame;

    // The height is a whole number of lines, so a page's capacity is known beforehand: the default
    // of 10 lines gives a page that holds ten. The step of 20 with the default width of 400 is
    // what the indentation cases count on.
    explicit Paper(qreal width = 400, int lines = 10)
    {
        const QFontMetricsF metrics(font, &device);
        frame.width = width;
        frame.lineHeight = metrics.lineSpacing();
        frame.height = frame.lineHeight * lines;
        frame.indentStep = 20;
    }
    // The width of the text as setOnPages would measure it, which lets a test check that a line
    // fits beside its indent.
    qreal widthOf(const QString& text) const
    {
        return QFontMetricsF(font, const_cast<QImage*>(&device)).horizontalAdvance(text);
    }
};

}  // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data after it, so the
// two names must change together. Since shownRows and chosenRows are also the names of the
// functions tested, calls inside the class need the quendle:: in front, or they would find the
// slots.
class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void shownRows_data();
    void shownRows();
    void chosenRows_data();
    void chosenRows();
    void rows_areIndentedByDepthUpToHalfTheLine_data();
    void rows_areIndentedByDepthUpToHalfTheLine();
    void longLabel_goesOnInFurtherLines();
    void pages_holdEveryRowInOrder();
    void pdf_holdsEveryLabelAsText();
    void footer_tellsWhatIsChosen_data();
    void footer_tellsWhatIsChosen();
};

void TestPrinting::shownRows_data()
{
    // Each > in front of a label is one level of depth. The flags of the second column go by row,
    // in the outline's order: for this tree A, A1, A11, A2, B, B1.
    QTest::addColumn<QStringList>("outline");
    QTest::addColumn<QList<bool>>("expanded");
    QTest::addColumn<QStringList>("shown");
    const QStringList tree{"A", ">A1", ">>A11", ">A2", "B", ">B1"};
    QTest::newRow("all collapsed: the roots")
        << tree << QList<bool>{false, false, false, false, false, false} << QStringList{"A", "B"};
    QTest::newRow("all expanded: every row")
        << tree << QList<bool>{true, true, false, false, true, false} << tree;
    // A1's flag is false, which takes away A11 alone; A2 comes after it but is A1's sibling, so it
    // stays.
    QTest::newRow("a collapsed child hides its own only")
        << tree << QList<bool>{true, false, false, false, true, false}
        << QStringList{"A", ">A1", ">A2", "B", ">B1"};
    // A1's own flag is true, yet A above it is collapsed. A row shows only if all its ancestors
    // are expanded, not just its parent.
    QTest::newRow("expanded under a collapsed parent stays hidden")
        << tree << QList<bool>{false, true, false, false, false, false} << QStringList{"A", "B"};
}

void TestPrinting::shownRows()
{
    QFETCH(QStringList, outline);
    QFETCH(QList<bool>, expanded);
    QFETCH(QStringList, shown);
    const std::vector<bool> open(expanded.begin(), expanded.end());
    QCOMPARE(test::lines(quendle::shownRows(test::outlineOfLines(outline), open)), shown);
}

void TestPrinting::chosenRows_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QList<bool>>("selected");
    QTest::addColumn<QStringList>("rows");
    // The flags are counted over the rows taken, not over the tree: a row left out must take its
    // flag with it, or the flags after it would belong to the wrong rows.
    QTest::addColumn<QList<bool>>("expanded");  // of each row, as the window has it
    // A expanded, A1 collapsed (A11 hidden), B collapsed (B1 hidden).
    const QList<bool> none{false, false, false, false, false, false};
    const QList<bool> a1AndB{false, true, false, false, true, false};
    // The selection is given here and for the whole tree too, to show that it counts for the
    // selected branches only.
    QTest::newRow("what the window shows: no row a collapsed node hides")
        << int(PrintedPart::Shown) << a1AndB << QStringList{"A", ">A1", ">A2", "B"}
        << QList<bool>{true, false, false, false};
    QTest::newRow("the whole tree: every row")
        << int(PrintedPart::WholeTree) << a1AndB
        << QStringList{"A", ">A1", ">>A11", ">A2", "B", ">B1"}
        << QList<bool>{true, false, false, false, false, false};
    // A1 moves from depth 1 to 0 and A11 from 2 to 1, while B is a root already and keeps its
    // depth. Each branch is shifted by the depth of its own top.
    QTest::newRow("the selected branches: each whole, its top a root")
        << int(PrintedPart::SelectedBranches) << a1AndB << QStringList{"A1", ">A11", "B", ">B1"}
        << QList<bool>{false, false, false, false};
    // A and A1 are both selected, but A1 comes with A's branch. It is neither repeated nor made a
    // root of its own.
    QTest::newRow("a selected branch takes in a selected node under it")
        << int(PrintedPart::SelectedBranches) << QList<bool>{true, true, false, false, false, false}
        << QStringList{"A", ">A1", ">>A11", ">A2"} << QList<bool>{true, false, false, false};
    QTest::newRow("a selected leaf alone") << int(PrintedPart::SelectedBranches)
                                           << QList<bool>{false, false, false, true, false, false}
                                           << QStringList{"A2"} << QList<bool>{false};
    QTest::newRow("none selected: the whole tree")
        << int(PrintedPart::SelectedBranches) << none
        << QStringList{"A", ">A1", ">>A11", ">A2", "B", ">B1"}
        << QList<bool>{true, false, false, false, false, false};
}

void TestPrinting::chosenRows()
{
    QFETCH(int, part);
    QFETCH(QList<bool>, selected);
    QFETCH(QStringList, rows);
    QFETCH(QList<bool>, expanded);
    const Outline tree = test::outlineOfLines({"A", ">A1", ">>A11", ">A2", "B", ">B1"});
    const std::vector<bool> open{true, false, false, false, false, false};
    const ChosenRows chosen = quendle::chosenRows(
        tree, open, std::vector<bool>(selected.begin(), selected.end()), PrintedPart(part));
    QCOMPARE(test::lines(chosen.outline), rows);
    QCOMPARE(QList<bool>(chosen.expanded.begin(), chosen.expanded.end()), expanded);
    // Moving branches up changes depths, and the result must still pass as an outline.
    QVERIFY(isWellFormed(chosen.outline));
}

void TestPrinting::rows_areIndentedByDepthUpToHalfTheLine_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<qreal>("indent");
    QTest::addColumn<QString>("text");
    // A line of 400 with steps of 20: ten levels make half of it.
    QTest::newRow("a root at the left") << 0 << 0.0 << "x";
    QTest::newRow("one step a level") << 3 << 60.0 << "x";
    QTest::newRow("the last level indented") << 10 << 200.0 << "x";
    // Depth 11 would need 220, past the half line of 200. The indent stays at 200 and the level,
    // counted from 1 and so 12, is written before the label.
    QTest::newRow("deeper: at the last step, its level in front") << 11 << 200.0 << "[12] x";
    QTest::newRow("as deep as a tree goes") << 32766 << 200.0 << "[32767] x";
}

void TestPrinting::rows_areIndentedByDepthUpToHalfTheLine()
{
    QFETCH(int, depth);
    QFETCH(qreal, indent);
    QFETCH(QString, text);
    Paper paper;
    // Half of 400 divided by the step of 20. The expected indents in the data rest on this number.
    QCOMPARE(indentCap(paper.frame), 10);
    Outline rows;
    // One row for each depth down to the one wanted, because a row can be only one level deeper
    // than the row before it.
    for (int d = 0; d <= depth; ++d)
        rows.push_back({d, QStringLiteral("x")});
    const std::vector<PrintedPage> pages = setOnPages(rows, paper.font, paper.device, paper.frame);
    // The deepest row is added last and its short label takes a single line, so the last line of
    // the last page is that row.
    const PrintedLine& last = pages.back().back();
    QCOMPARE(last.indent, indent);
    QCOMPARE(last.text, text);
}

void TestPrinting::longLabel_goesOnInFurtherLines()
{
    Paper paper(200);
    QString words;
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    // Set at depth 1, it has 200 less one step of 20, so 180, for each line and must be broken
    // inside the word.
    const QString unbroken(300, u'm');  // no place between words to break at
    const Outline rows{{0, words.trimmed()}, {1, unbroken}, {0, QStringLiteral("after")}};
    const std::vector<PrintedPage> pages = setOnPages(rows, paper.font, paper.device, paper.frame);
    QStringList texts;
    for (const PrintedPage& page : pages) {
        for (const PrintedLine& line : page) {
            // The indent takes its share of the width, on the further lines as well. The half unit
            // allows for rounding in the measuring.
            QVERIFY2(paper.widthOf(line.text) <= paper.frame.width - line.indent + 0.5,
                     qPrintable(line.text));
            texts << line.text;
        }
    }
    // There are three rows, so more than three lines means that labels were in fact wrapped.
    QVERIFY(texts.size() > 3);
    // Nothing cut off: the lines give the labels back, the words broken between them.
    QCOMPARE(texts.last(), QStringLiteral("after"));
    // Spaces are taken out on both sides, since a space where a line breaks may not be kept.
    QCOMPARE(texts.join(QString()).remove(u' '),
             QString(words).remove(u' ') + unbroken + QStringLiteral("after"));
    // The words' lines break between words.
    for (const QString& text : texts) {
        // Only lines from the first label can start with w. Each of its words ends in a number, so
        // a line that ends in a letter was cut inside a word, and one that ends in a space kept
        // the space it broke at.
        if (text.startsWith(u'w'))
            QVERIFY2(text.back().isDigit(), qPrintable(text));
    }
}

// For random trees: every row is on a page, in order, each page holding as many lines as
// fit and no more; indentation never passes half the line.
void TestPrinting::pages_holdEveryRowInOrder()
{
    // A new seed for each run, given in every failure message; put in place of this call, it
    // repeats the failing trees.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    for (int round = 0; round < 30; ++round) {
        Paper paper(300 + rng.bounded(300), 1 + int(rng.bounded(40)));
        Outline rows;
        const int count = int(rng.bounded(400));
        for (int i = 0; i < count; ++i) {
            // The bound is exclusive, so after a row at depth 2 the next gets 0 to 3: a child, a
            // sibling or a row further up. The first row has to be a root.
            const int depth = rows.empty() ? 0 : int(rng.bounded(rows.back().depth + 2));
            rows.push_back({depth, QStringLiteral("n%1").arg(i)});
        }
        const std::vector<PrintedPage> pages =
            setOnPages(rows, paper.font, paper.device, paper.frame);
        const int perPage = int(paper.frame.height / paper.frame.lineHeight);
        QStringList printed;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            QVERIFY2(int(pages[p].size()) <= perPage, qPrintable(QString::number(seed)));
            // Only the last page may be short. The labels are short enough for one line each, so
            // lines and rows can be counted alike.
            if (p + 1 < pages.size())
                QVERIFY2(int(pages[p].size()) == perPage, qPrintable(QString::number(seed)));
            for (const PrintedLine& line : pages[p]) {
                QVERIFY2(line.indent <= paper.frame.width / 2, qPrintable(QString::number(seed)));
                // A deep row carries its level in front, as in "[12] n7". The labels hold no
                // space, so what follows the last one is the label.
                printed << line.text.section(u' ', -1);
            }
        }
        QStringList expected;
        for (const OutlineEntry& row : rows)
            expected << row.label;
        // Comparing the whole lists finds a row that is missing, repeated or out of place.
        QVERIFY2(printed == expected, qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
}

// The PDF Export and Print make, read back by a PDF text extractor: every label in order,
// a deep chain's rows with their levels, and the footer's page numbers.
void TestPrinting::pdf_holdsEveryLabelAsText()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tree.pdf"));
    Outline rows;
    // The first 200 rows are a chain, each a level below the one before; the other 200 are roots.
    for (int i = 0; i < 400; ++i)
        rows.push_back({i < 200 ? i : 0, QStringLiteral("Label%1").arg(i)});
    rows.push_back({1, QStringLiteral("Café Noël \u00E6\u00F8\u00E5")});
    {
        // The block ends the writer's life, which completes the file before it is read back.
        QPdfWriter pdf(file);
        printTree(pdf, rows, QFont(QStringLiteral("DejaVu Sans"), 10),
                  {QStringLiteral("tree.nod")});
    }
    const QString text = test::pdfText(file);
    QVERIFY2(!text.isNull(), "pdftotext (poppler-utils, from scripts/deps.sh) could not read it");
    // Each search starts where the label before it ended, so a label that stands too early in the
    // text is not found.
    qsizetype at = 0;
    for (const OutlineEntry& row : rows) {
        const qsizetype found = text.indexOf(row.label, at);
        QVERIFY2(found >= 0,
                 qPrintable(QStringLiteral("%1 not found after %2").arg(row.label).arg(at)));
        at = found + row.label.size();
    }
    QVERIFY(text.contains(QStringLiteral("[200] Label199")));
    // A form feed ends a page. If the text does not finish with one, the last page has not been
    // counted yet and is added.
    const qsizetype pages = text.count(u'\f') + (text.endsWith(u'\f') ? 0 : 1);
    QVERIFY(pages > 1);
    QVERIFY(text.contains(QStringLiteral("Page 1 of %1").arg(pages)));
    QVERIFY(text.contains(QStringLiteral("tree.nod")));
}

void TestPrinting::footer_tellsWhatIsChosen_data()
{
    QTest::addColumn<bool>("fileName");
    QTest::addColumn<bool>("pageNumbers");
    QTest::newRow("both") << true << true;
    QTest::newRow("the file's name alone") << true << false;
    QTest::newRow("the page numbers alone") << false << true;
    QTest::newRow("neither") << false << false;
}

// The footer holds what is chosen and nothing else; without one, a page's text goes down to
// its bottom margin.
void TestPrinting::footer_tellsWhatIsChosen()
{
    QFETCH(bool, fileName);
    QFETCH(bool, pageNumbers);
    QTemporaryDir dir;
    Outline rows;
    // Enough rows to go past one page, so the first page is full and its rows tell how much room
    // the footer left.
    for (int i = 0; i < 300; ++i)
        rows.push_back({0, QStringLiteral("Label%1").arg(i)});
    // Both PDFs get the same layout, font and rows, which leaves the footer as the only thing that
    // can change the first page.
    const auto print = [&](const QString& file, const PageFooter& footer) {
        QPdfWriter pdf(file);
        pdf.setPageLayout(pageLayoutOf(PrintOptions{}));
        printTree(pdf, rows, QFont(QStringLiteral("DejaVu Sans"), 10), footer);
    };
    const QString chosen = dir.filePath(QStringLiteral("chosen.pdf"));
    const QString full = dir.filePath(QStringLiteral("full.pdf"));
    // An empty name stands for no file name in the footer.
    print(chosen, {fileName ? QStringLiteral("fruit.nod") : QString(), pageNumbers});
    print(full, {QStringLiteral("fruit.nod"), true});
    const QString text = test::pdfText(chosen);
    QVERIFY2(!text.isNull(), "pdftotext (poppler-utils, from scripts/deps.sh) could not read it");
    QCOMPARE(text.contains(QStringLiteral("fruit.nod")), fileName);
    QCOMPARE(text.contains(QStringLiteral("Page 1 of")), pageNumbers);
    // The rows of the first page: a footer's room given back holds one more at least.
    const auto firstPageRows = [](const QString& pdf) {
        return pdf.section(u'\f', 0, 0).count(QStringLiteral("Label"));
    };
    const qsizetype onFull = firstPageRows(test::pdfText(full));
    // A PDF that could not be read would count 0 here and make the comparison below meaningless.
    QVERIFY(onFull > 1);
    // Either half of the footer takes the same room as both together; only leaving out both gives
    // the room back to the rows.
    if (fileName || pageNumbers)
        QCOMPARE(firstPageRows(text), onFull);
    else
        QVERIFY2(firstPageRows(text) > onFull, qPrintable(QString::number(firstPageRows(text))));
}

// Fonts and their metrics need a GUI application object, which this main creates before the tests
// run.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
