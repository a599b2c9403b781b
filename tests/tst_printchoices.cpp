// SPDX-License-Identifier: MIT
// Printing Options through the window: what Print and Export take of the tree, the one page
// Print's printer and the PDF are set up with, the web page's folds, and the options kept
// from one run of the program to the next.
#include "app/startup.h"
#include "support/editorfixture.h"
#include "support/pdftext.h"
#include "support/programfixture.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quendle;
using quendle::test::Editor;

namespace {

// Fruit (Apple (Cox, Gala), Pear), Vegetables (Leek): Apple and Vegetables collapsed and
// selected.
struct Garden : Editor {
    Garden()
    {
        build({"+Fruit", "1>Apple", "2>Cox", "2>Gala", "1>Pear", "+Vegetables", "6>Leek"});
        tree().expandAll();
        tree().collapse(tree().indexOf(2));
        tree().collapse(tree().indexOf(6));
        tree().selectNodes({2, 6});
    }

    // Sets the options as a person does in Printing Options.
    void choose(std::function<void(PrintOptions&)> change)
    {
        dialogs.setPrintOptions(std::move(change));
        window.action(CommandId::ChoosePrintOptions)->trigger();
        QCOMPARE(dialogs.shown().last().kind, test::Shown::PrintOptions);
    }

    // Print, its pages drawn into the PDF `file` on a printer set up as the preview's is.
    void print(const QString& file)
    {
        dialogs.print([file](const PrintRequest& request) {
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            printer.setPageLayout(request.pageLayout);
            request.paint(printer);
        });
        window.action(CommandId::PrintTree)->trigger();
    }

    void exportTo(const QString& file)
    {
        dialogs.chooseFile(file);
        window.action(CommandId::ExportTree)->trigger();
        QVERIFY(dialogs.waitForTasks());
    }
};

QString contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The pages of a PDF as a reader finds them.
qsizetype pageCount(const QString& pdf)
{
    const QString text = test::pdfText(pdf);
    return text.isNull() ? -1 : text.count(u'\f');
}

const QList<std::pair<PrintedPart, const char*>> parts{
    {PrintedPart::Shown, "what the window shows"},
    {PrintedPart::WholeTree, "the whole tree"},
    {PrintedPart::SelectedBranches, "the selected branches"},
};

// What `format` ("print", or the extension Export is given) gives of the garden's `part`:
// the words a PDF reader finds, the footer's too, or the file as it is written.
QString writtenOf(const QString& format, PrintedPart part)
{
    const QHash<QString, QStringList> written{
        {QStringLiteral("print"),
         {"Fruit Apple Pear Vegetables Page 1 of 1",
          "Fruit Apple Cox Gala Pear Vegetables Leek Page 1 of 1",
          "Apple Cox Gala Vegetables Leek Page 1 of 1"}},
        {QStringLiteral("txt"),
         {"Fruit\n\tApple\n\tPear\nVegetables\n",
          "Fruit\n\tApple\n\t\tCox\n\t\tGala\n\tPear\nVegetables\n\tLeek\n",
          "Apple\n\tCox\n\tGala\nVegetables\n\tLeek\n"}},
        {QStringLiteral("md"),
         {"- Fruit\n  - Apple\n  - Pear\n- Vegetables\n",
          "- Fruit\n  - Apple\n    - Cox\n    - Gala\n  - Pear\n- Vegetables\n  - Leek\n",
          "- Apple\n  - Cox\n  - Gala\n- Vegetables\n  - Leek\n"}},
    };
    return written.value(format == u"pdf" ? QStringLiteral("print") : format).value(int(part));
}

// Print or Export the garden to `format`, and what a reader finds in it.
QString printOrExport(Garden& e, const QString& format)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("garden.") +
                                      (format == u"print" ? QStringLiteral("pdf") : format));
    if (format == u"print")
        e.print(file);
    else
        e.exportTo(file);
    if (!e.dialogs.texts().isEmpty())  // a message: it did not go through
        return e.dialogs.texts().join(u'\n');
    if (format != u"print" && format != u"pdf")
        return contents(file);
    const QString text = test::pdfText(file);
    if (text.isNull())
        return QStringLiteral("pdftotext (poppler-utils, from scripts/deps.sh) could not read it");
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).join(u' ');
}

}  // namespace

class TestPrintChoices : public QObject {
    Q_OBJECT

private slots:
    void part_givesItsRows_data();
    void part_givesItsRows();
    void onePart_leavesTheOtherAlone_data();
    void onePart_leavesTheOtherAlone();
    void webPageFolds_followTheOption_data();
    void webPageFolds_followTheOption();
    void footer_namesTheTreeFileUnlessToldNot_data();
    void footer_namesTheTreeFileUnlessToldNot();
    void printAndPdf_haveTheSamePages_data();
    void printAndPdf_haveTheSamePages();
    void cancel_keepsTheOptions();
    void options_keptForTheNextRun();
};

void TestPrintChoices::part_givesItsRows_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("format");
    for (const auto& [part, name] : parts) {
        QTest::addRow("print: %s", name) << int(part) << "print";
        QTest::addRow("PDF: %s", name) << int(part) << "pdf";
        QTest::addRow("text: %s", name) << int(part) << "txt";
        QTest::addRow("Markdown: %s", name) << int(part) << "md";
    }
}

// The part chosen in Printing Options for Print is what Print and the PDF take; the one
// chosen for Export, what the other formats take.
void TestPrintChoices::part_givesItsRows()
{
    QFETCH(int, part);
    QFETCH(QString, format);
    Garden e;
    const bool printed = format == u"print" || format == u"pdf";
    e.choose([part, printed](PrintOptions& options) {
        (printed ? options.printed : options.exported) = PrintedPart(part);
    });
    QCOMPARE(printOrExport(e, format), writtenOf(format, PrintedPart(part)));
}

void TestPrintChoices::onePart_leavesTheOtherAlone_data()
{
    QTest::addColumn<bool>("printedChosen");  // else the part of Export
    QTest::addColumn<int>("part");
    QTest::addColumn<QString>("format");
    // Each part but the one the other command keeps, which would hide a part read wrongly.
    const PrintOptions defaults;
    for (const auto& [part, name] : parts) {
        if (part != defaults.printed) {
            QTest::addRow("Export's part %s: print", name) << false << int(part) << "print";
            QTest::addRow("Export's part %s: PDF", name) << false << int(part) << "pdf";
        }
        if (part != defaults.exported) {
            QTest::addRow("Print's part %s: text", name) << true << int(part) << "txt";
            QTest::addRow("Print's part %s: Markdown", name) << true << int(part) << "md";
        }
    }
}

// Print and the PDF keep what the window shows whatever Export is told to take, and the
// other formats keep the whole tree whatever Print is told.
void TestPrintChoices::onePart_leavesTheOtherAlone()
{
    QFETCH(bool, printedChosen);
    QFETCH(int, part);
    QFETCH(QString, format);
    Garden e;
    e.choose([part, printedChosen](PrintOptions& options) {
        (printedChosen ? options.printed : options.exported) = PrintedPart(part);
    });
    const PrintOptions defaults;
    const PrintedPart kept = printedChosen ? defaults.exported : defaults.printed;
    QCOMPARE(printOrExport(e, format), writtenOf(format, kept));
}

void TestPrintChoices::webPageFolds_followTheOption_data()
{
    QTest::addColumn<int>("folds");
    QTest::addColumn<int>("part");
    QTest::addColumn<int>("open");     // folds written open
    QTest::addColumn<int>("details");  // folds written at all
    QTest::newRow("as the window shows, the whole tree")
        << int(PageFolds::AsShown) << int(PrintedPart::WholeTree) << 1 << 3;
    QTest::newRow("all closed, the whole tree")
        << int(PageFolds::AllClosed) << int(PrintedPart::WholeTree) << 0 << 3;
    QTest::newRow("as the window shows, what it shows")
        << int(PageFolds::AsShown) << int(PrintedPart::Shown) << 1 << 1;
    QTest::newRow("all closed, the selected branches")
        << int(PageFolds::AllClosed) << int(PrintedPart::SelectedBranches) << 0 << 2;
}

// Fruit is open in the window, Apple and Vegetables closed.
void TestPrintChoices::webPageFolds_followTheOption()
{
    QFETCH(int, folds);
    QFETCH(int, part);
    QFETCH(int, open);
    QFETCH(int, details);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("garden.html"));
    Garden e;
    e.choose([folds, part](PrintOptions& options) {
        options.pageFolds = PageFolds(folds);
        options.exported = PrintedPart(part);
    });
    e.exportTo(file);
    const QString page = contents(file);
    QCOMPARE(page.count(QStringLiteral("<details")), details);
    QCOMPARE(page.count(QStringLiteral("open=\"open\"")), open);
}

void TestPrintChoices::footer_namesTheTreeFileUnlessToldNot_data()
{
    QTest::addColumn<bool>("print");  // else Export to PDF
    QTest::addColumn<bool>("fileName");
    QTest::addColumn<bool>("pageNumbers");
    for (const bool print : {true, false}) {
        const char* how = print ? "print" : "PDF";
        QTest::addRow("%s: both", how) << print << true << true;
        QTest::addRow("%s: the name alone", how) << print << true << false;
        QTest::addRow("%s: the numbers alone", how) << print << false << true;
    }
}

void TestPrintChoices::footer_namesTheTreeFileUnlessToldNot()
{
    QFETCH(bool, print);
    QFETCH(bool, fileName);
    QFETCH(bool, pageNumbers);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("garden.pdf"));
    Garden e;
    e.window.document().markSaved(dir.filePath(QStringLiteral("garden.nod")));
    e.choose([fileName, pageNumbers](PrintOptions& options) {
        options.footerFileName = fileName;
        options.footerPageNumbers = pageNumbers;
    });
    if (print)
        e.print(file);
    else
        e.exportTo(file);
    const QString text = test::pdfText(file);
    QVERIFY2(!text.isNull(), "pdftotext (poppler-utils, from scripts/deps.sh) could not read it");
    QCOMPARE(text.contains(QStringLiteral("garden.nod")), fileName);
    QCOMPARE(text.contains(QStringLiteral("Page 1 of 1")), pageNumbers);
}

void TestPrintChoices::printAndPdf_haveTheSamePages_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("margin");
    QTest::addColumn<bool>("footer");
    QTest::newRow("the defaults: A4, 15 mm") << int(QPageSize::A4) << false << 15.0 << true;
    QTest::newRow("Letter landscape, 25 mm") << int(QPageSize::Letter) << true << 25.0 << true;
    QTest::newRow("A5, 5 mm, no footer") << int(QPageSize::A5) << false << 5.0 << false;
}

// The preview's printer and the PDF are set up from the same options: the same pages, and
// other options give other pages.
void TestPrintChoices::printAndPdf_haveTheSamePages()
{
    QFETCH(int, paper);
    QFETCH(bool, landscape);
    QFETCH(double, margin);
    QFETCH(bool, footer);
    QTemporaryDir dir;
    Editor e;
    QStringList script;
    for (int i = 0; i < 400; ++i)
        script << (i % 5 == 0 ? QStringLiteral("+Root %1").arg(i)
                              : QStringLiteral("%1>Node %2").arg(i - i % 5 + 1).arg(i));
    e.build(script);
    e.tree().expandAll();
    const QString defaultPdf = dir.filePath(QStringLiteral("default.pdf"));
    e.dialogs.chooseFile(defaultPdf);
    e.commands.exchange().exportTree();
    QVERIFY(e.dialogs.waitForTasks());

    e.dialogs.setPrintOptions([&](PrintOptions& options) {
        options.paper = QPageSize::PageSizeId(paper);
        options.orientation = landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
        options.margin = margin;
        options.footerFileName = footer;
        options.footerPageNumbers = footer;
    });
    e.commands.exchange().choosePrintOptions();
    const QString printed = dir.filePath(QStringLiteral("printed.pdf"));
    const QString exported = dir.filePath(QStringLiteral("exported.pdf"));
    e.dialogs.print([printed](const PrintRequest& request) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        printer.setPageLayout(request.pageLayout);
        request.paint(printer);
    });
    e.commands.exchange().printTree();
    e.dialogs.chooseFile(exported);
    e.commands.exchange().exportTree();
    QVERIFY(e.dialogs.waitForTasks());
    const qsizetype pages = pageCount(exported);
    QVERIFY2(pages > 1, "pdftotext (poppler-utils, from scripts/deps.sh) could not read it");
    QCOMPARE(pageCount(printed), pages);
    if (paper != QPageSize::A4)
        QVERIFY(pageCount(defaultPdf) != pages);
}

void TestPrintChoices::cancel_keepsTheOptions()
{
    Garden e;
    e.choose([](PrintOptions& options) { options.margin = 20; });
    e.dialogs.cancelPrintOptions();
    e.commands.exchange().choosePrintOptions();
    // The dialog opened on the options as they stood.
    QCOMPARE(e.dialogs.shown().last().printOptions.margin, 20.0);
    QCOMPARE(e.commands.preferences().printOptions().margin, 20.0);
}

// Set in one run, closed, and there in the next, as every window's.
void TestPrintChoices::options_keptForTheNextRun()
{
    const PrintOptions chosen{.printed = PrintedPart::WholeTree,
                              .exported = PrintedPart::SelectedBranches,
                              .paper = QPageSize::Legal,
                              .orientation = QPageLayout::Landscape,
                              .margin = 22.5,
                              .footerFileName = false,
                              .footerPageNumbers = true,
                              .pageFolds = PageFolds::AllClosed};
    test::ProgramFixture program;
    {
        Editors::Editor& first = program.editors.add();
        runStartup(*first.window, *first.commands, *program.settingsStore, QString());
        QVERIFY(first.commands->preferences().printOptions() != chosen);
        test::ProgramFixture::dialogs(first).setPrintOptions(
            [&chosen](PrintOptions& options) { options = chosen; });
        first.window->action(CommandId::ChoosePrintOptions)->trigger();
        // Every window of the program prints so.
        Editors::Editor& second = program.editors.add();
        QCOMPARE(second.commands->preferences().printOptions(), chosen);
        QVERIFY(second.window->close());
        QVERIFY(first.window->close());
    }
    const std::unique_ptr<QSettings> store = program.settings.store();
    Editors next(*store, test::ProgramFixture::scripted(test::Script::Strict),
                 {program.settings.filePath(QStringLiteral("data"))});
    Editors::Editor& window = next.add();
    runStartup(*window.window, *window.commands, *store, QString());
    QCOMPARE(window.commands->preferences().printOptions(), chosen);
}

QTEST_MAIN(TestPrintChoices)
#include "tst_printchoices.moc"
