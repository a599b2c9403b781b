// SPDX-License-Identifier: MIT
// The options of Print and Export as values: the person's paper, the page they set up, and
// the texts the settings keep them as, read back whatever another program left there.
#include "settings/printoptions.h"
#include "support/settingsfixture.h"

#include <QTest>

using namespace quendle;

// QTest::addColumn takes a type known to Qt's meta-type system, and a std::optional of a paper id
// is not one until it is declared here.
Q_DECLARE_METATYPE(std::optional<QPageSize::PageSizeId>)

class TestPrintOptions : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this before the first test. The C locale is the starting point that
    // saveThenLoad_roundTrip() returns to after saving under a German one.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void personsPaper_data();
    void personsPaper();
    void defaults_printWhatShowsExportTheWholeTree();
    void pageLayout_isTheOptions_data();
    void pageLayout_isTheOptions();
    void storedText_read_data();
    void storedText_read();
    void saveThenLoad_roundTrip_data();
    void saveThenLoad_roundTrip();
};

// A row gives the printer's paper or none, the locale's measurement system and the paper expected.
// The enums travel as int, so that they need no declaration of their own.
void TestPrintOptions::personsPaper_data()
{
    using Paper = std::optional<QPageSize::PageSizeId>;
    QTest::addColumn<Paper>("printer");
    QTest::addColumn<int>("system");
    QTest::addColumn<int>("paper");
    QTest::newRow("no printer, metric: A4")
        << Paper() << int(QLocale::MetricSystem) << int(QPageSize::A4);
    QTest::newRow("no printer, United States: Letter")
        << Paper() << int(QLocale::ImperialUSSystem) << int(QPageSize::Letter);
    QTest::newRow("no printer, imperial (United Kingdom): Letter")
        << Paper() << int(QLocale::ImperialUKSystem) << int(QPageSize::Letter);
    QTest::newRow("a printer's Legal, metric")
        << Paper(QPageSize::Legal) << int(QLocale::MetricSystem) << int(QPageSize::Legal);
    QTest::newRow("a printer's A4, United States")
        << Paper(QPageSize::A4) << int(QLocale::ImperialUSSystem) << int(QPageSize::A4);
    // The printer does name a paper here, but one that is not offered, so the choice falls back to
    // the locale: Envelope10 under the metric system gives A4, as if there were no printer.
    QTest::newRow("a printer's paper not offered: the locale's")
        << Paper(QPageSize::Envelope10) << int(QLocale::MetricSystem) << int(QPageSize::A4);
}

void TestPrintOptions::personsPaper()
{
    QFETCH(std::optional<QPageSize::PageSizeId>, printer);
    QFETCH(int, system);
    QFETCH(int, paper);
    // The namespace is spelled out because inside the class the plain name finds this test slot
    // first, which hides the function under test.
    QCOMPARE(int(quendle::personsPaper(printer, QLocale::MeasurementSystem(system))), paper);
}

// Print and the PDF give what the window shows, the other exports the whole tree, as each
// did before it had options.
void TestPrintOptions::defaults_printWhatShowsExportTheWholeTree()
{
    // Built with no arguments, so the values checked are the member initialisers of PrintOptions.
    // The rows of storedText_read_data() that keep a field rely on these same values.
    const PrintOptions options;
    QCOMPARE(options.printed, PrintedPart::Shown);
    QCOMPARE(options.exported, PrintedPart::WholeTree);
    QCOMPARE(options.margin, 15.0);
    QVERIFY(options.footerFileName);
    QVERIFY(options.footerPageNumbers);
    QCOMPARE(options.pageFolds, PageFolds::AsShown);
    QCOMPARE(options.orientation, QPageLayout::Portrait);
    // Read from an empty store, they stay so.
    test::TemporarySettings settings;
    // The second argument supplies what a missing key leaves in place, so an empty store has to
    // hand it back unchanged.
    QCOMPARE(loadPrintOptions(*settings.store(), options), options);
}

// The printable size is the sheet less the margin on both sides. A4 is 210 x 297 mm, and 15 mm off
// each edge leaves 180 x 267.
void TestPrintOptions::pageLayout_isTheOptions_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("orientation");
    QTest::addColumn<double>("margin");
    QTest::addColumn<QSizeF>("printable");  // in millimetres
    QTest::newRow("A4 portrait, 15 mm")
        << int(QPageSize::A4) << int(QPageLayout::Portrait) << 15.0 << QSizeF(180, 267);
    // Landscape turns the sheet before the margins come off: 297 - 30 = 267 wide and 210 - 30 =
    // 180 high.
    QTest::newRow("A4 landscape, 15 mm")
        << int(QPageSize::A4) << int(QPageLayout::Landscape) << 15.0 << QSizeF(267, 180);
    // Letter is 215.9 x 279.4 mm. Two margins of 25.4 take 50.8 from each side, which leaves 165.1
    // x 228.6.
    QTest::newRow("Letter portrait, 25.4 mm")
        << int(QPageSize::Letter) << int(QPageLayout::Portrait) << 25.4 << QSizeF(165.1, 228.6);
    // A margin of zero is a value like the others and leaves the full A5 sheet.
    QTest::newRow("A5, no margin")
        << int(QPageSize::A5) << int(QPageLayout::Portrait) << 0.0 << QSizeF(148, 210);
}

void TestPrintOptions::pageLayout_isTheOptions()
{
    QFETCH(int, paper);
    QFETCH(int, orientation);
    QFETCH(double, margin);
    QFETCH(QSizeF, printable);
    PrintOptions options;
    options.paper = QPageSize::PageSizeId(paper);
    options.orientation = QPageLayout::Orientation(orientation);
    options.margin = margin;
    const QPageLayout layout = pageLayoutOf(options);
    QCOMPARE(layout.pageSize().id(), options.paper);
    QCOMPARE(layout.orientation(), options.orientation);
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(margin, margin, margin, margin));
    const QSizeF got = layout.paintRect(QPageLayout::Millimeter).size();
    // Half a millimetre absorbs rounding between page units, yet still catches real mistakes: a
    // margin of 15 left off one edge would be out by 15, a wrong orientation on A4 by 87.
    QVERIFY2(qAbs(got.width() - printable.width()) < 0.5 &&
                 qAbs(got.height() - printable.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
}

// A row is one line of the settings file, the field it should reach and that field's value after
// loading. Where the text is refused, the value is the default.
void TestPrintOptions::storedText_read_data()
{
    QTest::addColumn<QByteArray>("line");  // of the section [Print]
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");  // what the field holds afterwards
    // QVariant lets int, double and bool share the one column. Enums are passed as int, the same
    // form storedText_read() puts them in, so that the two variants compare equal.
    const auto row = [](const char* name, const char* line, const char* field, QVariant value) {
        QTest::newRow(name) << QByteArray(line) << QString::fromLatin1(field) << value;
    };
    row("printed: whole tree", "PrintedPart=WholeTree", "printed", int(PrintedPart::WholeTree));
    row("printed: selected branches, any case", "PrintedPart=selectedbranches", "printed",
        int(PrintedPart::SelectedBranches));
    row("printed: garbled keeps it", "PrintedPart=Visible", "printed", int(PrintedPart::Shown));
    row("exported: shown", "ExportedPart=Shown", "exported", int(PrintedPart::Shown));
    row("exported: selected branches, any case", "ExportedPart=SELECTEDBRANCHES", "exported",
        int(PrintedPart::SelectedBranches));
    row("exported: garbled keeps it", "ExportedPart=All", "exported", int(PrintedPart::WholeTree));
    row("paper: Letter", "Paper=Letter", "paper", int(QPageSize::Letter));
    row("paper: a3", "Paper=a3", "paper", int(QPageSize::A3));
    // Envelope10 is a real paper name of Qt's, so being a known name is not enough: a paper that
    // is not offered is refused and A4 stays.
    row("paper: not offered keeps it", "Paper=Envelope10", "paper", int(QPageSize::A4));
    row("orientation: landscape", "Orientation=Landscape", "orientation",
        int(QPageLayout::Landscape));
    row("orientation: garbled keeps it", "Orientation=2", "orientation",
        int(QPageLayout::Portrait));
    row("margin: 12.5", "Margin=12.5", "margin", 12.5);
    // Zero is accepted while -1 below is refused, so the lower bound belongs to the range.
    row("margin: 0", "Margin=0", "margin", 0.0);
    // In the INI format of QSettings a bare comma splits a value into a list. The quotes keep 12,5
    // one string, which is then refused as a number.
    row("margin: a decimal comma keeps it", "Margin=\"12,5\"", "margin", 15.0);
    row("margin: negative keeps it", "Margin=-1", "margin", 15.0);
    row("margin: beyond 50 keeps it", "Margin=51", "margin", 15.0);
    // Qt's text-to-number conversion accepts "nan", and comparisons with NaN are false, so a check
    // for below the minimum or above the maximum would let it through.
    row("margin: not a number keeps it", "Margin=nan", "margin", 15.0);
    row("file name: False", "FooterFileName=False", "fileName", false);
    row("file name: 0", "FooterFileName=0", "fileName", false);
    row("page numbers: false", "FooterPageNumbers=false", "pageNumbers", false);
    row("page numbers: garbled keeps it", "FooterPageNumbers=maybe", "pageNumbers", true);
    row("folds: all closed", "WebPageFolds=AllClosed", "folds", int(PageFolds::AllClosed));
    row("folds: garbled keeps it", "WebPageFolds=Open", "folds", int(PageFolds::AsShown));
}

void TestPrintOptions::storedText_read()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    test::TemporarySettings settings;
    // The line is written as raw text and not through savePrintOptions(), which would never
    // produce the garbled values.
    QVERIFY(settings.write("[Print]\n" + line + '\n'));
    const PrintOptions read = loadPrintOptions(*settings.store(), PrintOptions{});
    // The names are those used in the field column. One that is missing here would look up an
    // invalid QVariant and fail the comparison.
    const QHash<QString, QVariant> fields{
        {QStringLiteral("printed"), int(read.printed)},
        {QStringLiteral("exported"), int(read.exported)},
        {QStringLiteral("paper"), int(read.paper)},
        {QStringLiteral("orientation"), int(read.orientation)},
        {QStringLiteral("margin"), read.margin},
        {QStringLiteral("fileName"), read.footerFileName},
        {QStringLiteral("pageNumbers"), read.footerPageNumbers},
        {QStringLiteral("folds"), int(read.pageFolds)},
    };
    QCOMPARE(fields.value(field), value);
    // The other fields keep their values.
    const PrintOptions defaults;
    // Each comparison adds 0 or 1, so the sum is the number of fields that differ from the
    // defaults: Margin=12.5 gives 1, Margin=51 gives 0.
    int changed = 0;
    changed += read.printed != defaults.printed;
    changed += read.exported != defaults.exported;
    changed += read.paper != defaults.paper;
    changed += read.orientation != defaults.orientation;
    changed += read.margin != defaults.margin;
    changed += read.footerFileName != defaults.footerFileName;
    changed += read.footerPageNumbers != defaults.footerPageNumbers;
    changed += read.pageFolds != defaults.pageFolds;
    // Not exactly one, since the rows with refused text change nothing. Together with the check of
    // the named field, this shows that a line touches no field but its own.
    QVERIFY(changed <= 1);
}

// The bool columns landscape and closed stand for enums of which the test uses two values;
// saveThenLoad_roundTrip() turns them back.
void TestPrintOptions::saveThenLoad_roundTrip_data()
{
    QTest::addColumn<int>("printed");
    QTest::addColumn<int>("exported");
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("margin");
    QTest::addColumn<bool>("fileName");
    QTest::addColumn<bool>("pageNumbers");
    QTest::addColumn<bool>("closed");
    const int shown = int(PrintedPart::Shown);
    const int whole = int(PrintedPart::WholeTree);
    const int branches = int(PrintedPart::SelectedBranches);
    // Defaults have to be written too. If saving left out a margin of 15 as being the default,
    // loading over the other options would give 3.
    QTest::newRow("the defaults") << shown << whole << int(QPageSize::A4) << false << 15.0 << true
                                  << true << false;
    // Each field differs from its default, and 7.5 has a fraction that would become 7,5 if the
    // German locale reached the text.
    QTest::newRow("every value another")
        << branches << shown << int(QPageSize::Legal) << true << 7.5 << false << false << true;
    // The widest margin must survive loading, so the upper bound is part of the range. With the
    // two rows above, both parts have now taken all three of their values.
    QTest::newRow("the whole tree printed, the branches exported, Letter, the widest margin")
        << whole << branches << int(QPageSize::Letter) << false << MaxMarginMillimetres << true
        << false << false;
    // A row for each paper on offer shows that the text saved for it is one that loading
    // recognises.
    for (const QPageSize::PageSizeId paper : offeredPapers()) {
        QTest::addRow("paper %s", qPrintable(QPageSize::key(paper)))
            << shown << whole << int(paper) << false << 15.0 << true << true << false;
    }
}

// Saved in one store and read in a fresh one over other values: what was saved comes back,
// the decimal point whatever the locale.
void TestPrintOptions::saveThenLoad_roundTrip()
{
    QFETCH(int, printed);
    QFETCH(int, exported);
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(double, margin);
    QFETCH(bool, fileName);
    QFETCH(bool, pageNumbers);
    QFETCH(bool, closed);
    const PrintOptions saved{
        .printed = PrintedPart(printed),
        .exported = PrintedPart(exported),
        .paper = QPageSize::PageSizeId(paper),
        .orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        .margin = margin,
        .footerFileName = fileName,
        .footerPageNumbers = pageNumbers,
        .pageFolds = closed ? PageFolds::AllClosed : PageFolds::AsShown,
    };
    test::TemporarySettings settings;
    // German writes a decimal comma. It is in force for the saving alone and is reset before any
    // check, so a failure cannot leave it behind for a later test.
    QLocale::setDefault(QLocale(QLocale::German));
    savePrintOptions(*settings.store(), saved);
    QLocale::setDefault(QLocale::c());
    // Each part another than the one saved, so that neither comes back by chance.
    const auto another = [](PrintedPart part) {
        // Shown becomes SelectedBranches, and the other two become Shown, so the result is never
        // the part passed in.
        return part == PrintedPart::Shown ? PrintedPart::SelectedBranches : PrintedPart::Shown;
    };
    // Fields not named here keep their defaults. For those, the telling rows are the ones that
    // save something else, such as landscape and closed folds in "every value another".
    PrintOptions other{.printed = another(saved.printed),
                       .exported = another(saved.exported),
                       .paper = QPageSize::A5,
                       .margin = 3};
    other.footerFileName = !fileName;
    QCOMPARE(loadPrintOptions(*settings.store(), other), saved);
}

QTEST_MAIN(TestPrintOptions)
#include "tst_printoptions.moc"
