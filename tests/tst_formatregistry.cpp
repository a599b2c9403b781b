// SPDX-License-Identifier: MIT
// The table of file formats: the dialogs' file types and default extension made from it, the
// format of a file by its name and the file type chosen, the files a drop takes and whether it
// opens or imports them, and each format's reader and writer.
#include <interchange/formats.h>
#include "support/outlinelines.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

using namespace quendle;
using quendle::test::lines;
using quendle::test::outlineOfLines;

Q_DECLARE_METATYPE(quendle::Direction)

namespace {

// Brackets every text of the formats' context, and only those.
class BracketingTranslator final : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override
    {
        if (QByteArrayView(context) != "quendle::ExchangeFormats")
            return {};
        return u'[' + QString::fromUtf8(source) + u']';
    }
    bool isEmpty() const override { return false; }
};

}  // namespace

class TestFormatRegistry : public QObject {
    Q_OBJECT

private slots:
    void fileFilter_readsAsTheDialogsShowIt_data();
    void fileFilter_readsAsTheDialogsShowIt();
    void fileFilter_translatesNamesNotPatterns_data();
    void fileFilter_translatesNamesNotPatterns();
    void defaultExtension_isTheTreeFilesForOpenAndSave_data();
    void defaultExtension_isTheTreeFilesForOpenAndSave();
    void formatOf_byExtensionThenFileType_data();
    void formatOf_byExtensionThenFileType();
    void droppedExtensions_areTheTreeFileAndEveryImport();
    void droppedFormat_opensTheTreeFileImportsTheRest_data();
    void droppedFormat_opensTheTreeFileImportsTheRest();
    void droppedExtensions_areThoseADropTakes();
    void everyFormat_goesEachWayItSays();
    void writtenThenRead_givesTheTreeBack_data();
    void writtenThenRead_givesTheTreeBack();
};

void TestFormatRegistry::fileFilter_readsAsTheDialogsShowIt_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("filter");
    // Open's and Save's, as they have always read: a translation of its names alone.
    QTest::newRow("Open") << Direction::Open
                          << "Tree view files (*.nod)|*.nod|Text files (*.txt)|*.txt|"
                             "All files (*.*)|*.*";
    QTest::newRow("Save") << Direction::Save
                          << "Tree view files (*.nod)|*.nod|Text files (*.txt)|*.txt|"
                             "All files (*.*)|*.*";
    QTest::newRow("Import") << Direction::Import
                            << "OPML files (*.opml)|*.opml|Markdown files (*.md)|*.md|"
                               "Text files (*.txt)|*.txt|Web page (*.html *.htm)|*.html;*.htm|"
                               "All files (*.*)|*.*";
    QTest::newRow("Export") << Direction::Export
                            << "OPML files (*.opml)|*.opml|Markdown files (*.md)|*.md|"
                               "Text files (*.txt)|*.txt|PDF (*.pdf)|*.pdf|"
                               "Web page (*.html *.htm)|*.html;*.htm|All files (*.*)|*.*";
}

void TestFormatRegistry::fileFilter_readsAsTheDialogsShowIt()
{
    QFETCH(Direction, direction);
    QFETCH(QString, filter);
    QCOMPARE(fileFilter(direction), filter);
}

void TestFormatRegistry::fileFilter_translatesNamesNotPatterns_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("filter");
    QTest::newRow("Export") << Direction::Export
                            << "[OPML files] (*.opml)|*.opml|[Markdown files] (*.md)|*.md|"
                               "[Text files] (*.txt)|*.txt|[PDF] (*.pdf)|*.pdf|"
                               "[Web page] (*.html *.htm)|*.html;*.htm|[All files] (*.*)|*.*";
    QTest::newRow("Open") << Direction::Open
                          << "[Tree view files] (*.nod)|*.nod|[Text files] (*.txt)|*.txt|"
                             "[All files] (*.*)|*.*";
}

// The names are looked up in the formats' own context; a translation never touches the
// patterns, which the dialog reads the files' names by.
void TestFormatRegistry::fileFilter_translatesNamesNotPatterns()
{
    QFETCH(Direction, direction);
    QFETCH(QString, filter);
    BracketingTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    const QString shown = fileFilter(direction);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, filter);
}

void TestFormatRegistry::defaultExtension_isTheTreeFilesForOpenAndSave_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("extension");
    QTest::newRow("Open") << Direction::Open << ".nod";
    QTest::newRow("Save") << Direction::Save << ".nod";
    // A name's own extension chooses the format there: none is added.
    QTest::newRow("Import") << Direction::Import << "";
    QTest::newRow("Export") << Direction::Export << "";
}

void TestFormatRegistry::defaultExtension_isTheTreeFilesForOpenAndSave()
{
    QFETCH(Direction, direction);
    QFETCH(QString, extension);
    QCOMPARE(defaultExtension(direction), extension);
}

void TestFormatRegistry::formatOf_byExtensionThenFileType_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fileType");  // 1-based, as the dialog tells it; 0 for none (a drop)
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("format");
    const auto row = [](const char* what, const char* name, int fileType, Direction direction,
                        const char* format) {
        QTest::newRow(what) << QString::fromUtf8(name) << fileType << direction
                            << QString::fromUtf8(format);
    };
    const Direction in = Direction::Import;
    const Direction out = Direction::Export;
    const Direction open = Direction::Open;
    const Direction save = Direction::Save;
    // The extension, in any case, over the file type chosen.
    row("opml over Markdown", "x.opml", 2, in, "OPML files");
    row("XML is OPML", "x.XML", 3, out, "OPML files");
    row("md over OPML", "x.md", 1, in, "Markdown files");
    row("MARKDOWN is Markdown", "x.MARKDOWN", 1, out, "Markdown files");
    row("txt over OPML, exported", "x.txt", 1, out, "Text files");
    row("Txt over Markdown, imported", "x.Txt", 2, in, "Text files");
    row("pdf exported", "x.pdf", 1, out, "PDF");
    row("html exported", "x.html", 1, out, "Web page");
    row("HTM exported", "x.HTM", 2, out, "Web page");
    row("the last extension counts", "notes.opml.md", 1, in, "Markdown files");
    // A PDF is never read: the file type chosen tells, as for any other name.
    row("pdf imported by its file type", "x.pdf", 1, in, "OPML files");
    row("pdf dropped", "x.PDF", 0, in, "Text files");
    row("htm imported", "x.htm", 2, in, "Web page");
    row("HTML dropped", "x.HTML", 0, in, "Web page");
    // No extension a format knows: the file type chosen, counted among the formats that go
    // that way; "All files", none, or one past the list is indented text.
    row("Import, OPML", "notes", 1, in, "OPML files");
    row("Import, Markdown", "notes", 2, in, "Markdown files");
    row("Import, Text", "notes", 3, in, "Text files");
    row("Import, Web page", "notes", 4, in, "Web page");
    row("Import, All files", "notes", 5, in, "Text files");
    row("Import, past the list", "notes", 6, in, "Text files");
    row("Import, none chosen", "notes", 0, in, "Text files");
    row("Export, OPML", "notes", 1, out, "OPML files");
    row("Export, Markdown", "notes", 2, out, "Markdown files");
    row("Export, Text", "notes", 3, out, "Text files");
    row("Export, PDF", "notes", 4, out, "PDF");
    row("Export, Web page", "notes", 5, out, "Web page");
    row("Export, All files", "notes", 6, out, "Text files");
    row("Export, past the list", "notes", 7, out, "Text files");
    row("Export, none chosen", "notes", 0, out, "Text files");
    row("Export, below the list", "notes", -1, out, "Text files");
    row("an unknown extension", "x.doc", 4, out, "PDF");
    row("a dot at the end", "x.", 2, out, "Markdown files");
    // The extension is the file's, not its folder's.
    row("a folder named .md", "/home/a.md/notes", 1, out, "OPML files");
    // Open and Save know the tree file alone, under either name; "All files" or none is the
    // tree file's own.
    row("nod opened", "x.nod", 2, open, "Tree view files");
    row("NOD saved", "x.NOD", 2, save, "Tree view files");
    row("txt opened as a tree file", "x.txt", 1, open, "Text files");
    row("Open, Text", "notes", 2, open, "Text files");
    row("Save, All files", "notes", 3, save, "Tree view files");
    row("Open, none chosen", "notes", 0, open, "Tree view files");
    row("opml opened by its file type", "x.opml", 2, open, "Text files");
    // A tree file is never imported or exported by its extension.
    row("nod imported by its file type", "x.nod", 2, in, "Markdown files");
    row("nod exported, All files", "x.nod", 6, out, "Text files");
}

void TestFormatRegistry::formatOf_byExtensionThenFileType()
{
    QFETCH(QString, name);
    QFETCH(int, fileType);
    QFETCH(Direction, direction);
    QFETCH(QString, format);
    const FileFormat& found = formatOf(name, fileType, direction);
    QCOMPARE(QString::fromUtf8(found.name), format);
    // Two formats are "Text files": the one found goes the way asked.
    QVERIFY(found.goes(direction));
}

void TestFormatRegistry::droppedExtensions_areTheTreeFileAndEveryImport()
{
    QCOMPARE(droppedExtensions(),
             QStringList({"nod", "opml", "xml", "md", "markdown", "txt", "html", "htm"}));
}

void TestFormatRegistry::droppedFormat_opensTheTreeFileImportsTheRest_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");  // empty: the drop is refused
    QTest::addColumn<bool>("opens");      // else it is imported
    QTest::newRow("tree file") << "/home/a/tree.nod"
                               << "Tree view files" << true;
    QTest::newRow("tree file in capitals") << "TREE.NOD"
                                           << "Tree view files" << true;
    // Text is indented text, imported, though Open reads a .txt as a tree file.
    QTest::newRow("text") << "notes.txt"
                          << "Text files" << false;
    QTest::newRow("text, a tree file's name before") << "tree.nod.TXT"
                                                     << "Text files" << false;
    QTest::newRow("opml") << "x.opml"
                          << "OPML files" << false;
    QTest::newRow("xml") << "x.Xml"
                         << "OPML files" << false;
    QTest::newRow("markdown") << "x.markdown"
                              << "Markdown files" << false;
    QTest::newRow("a PDF, never read") << "x.pdf"
                                       << "" << false;
    QTest::newRow("a web page") << "x.html"
                                << "Web page" << false;
    QTest::newRow("a web page by its short name") << "Saved.HTM"
                                                  << "Web page" << false;
    QTest::newRow("no extension") << "nod"
                                  << "" << false;
    QTest::newRow("a folder named .nod") << "/home/a.nod/tree"
                                         << "" << false;
}

void TestFormatRegistry::droppedFormat_opensTheTreeFileImportsTheRest()
{
    QFETCH(QString, name);
    QFETCH(QString, format);
    QFETCH(bool, opens);
    const FileFormat* dropped = droppedFormat(name);
    QCOMPARE(dropped ? QString::fromUtf8(dropped->name) : QString(), format);
    if (!dropped)
        return;
    QCOMPARE(dropped->goes(Direction::Open), opens);
    QCOMPARE(dropped->goes(Direction::Import), !opens);
}

// The window takes a file by droppedExtensions() and the commands open or import it by
// droppedFormat(): the two agree on every extension of the table.
void TestFormatRegistry::droppedExtensions_areThoseADropTakes()
{
    QStringList taken = droppedExtensions();
    for (const FileFormat& format : fileFormats()) {
        for (const QString& extension : format.extensions) {
            const QString name = QStringLiteral("x.") + extension;
            QVERIFY2(taken.contains(extension) == (droppedFormat(name) != nullptr),
                     qPrintable(extension));
        }
    }
    QCOMPARE(taken.removeDuplicates(), 0);
}

// What a new entry must keep to: a format imported has a reader and one exported a writer (or
// is drawn on pages, which the commands write); Open and Save are the tree file's, which
// goes both and has neither; a pattern shown is taken by the name; no name is claimed twice
// in one way; each way has one fallback, which for Import and Export goes both.
void TestFormatRegistry::everyFormat_goesEachWayItSays()
{
    for (const Direction direction :
         {Direction::Open, Direction::Save, Direction::Import, Direction::Export}) {
        QStringList claimed;
        int fallbacks = 0;
        for (const FileFormat& format : fileFormats()) {
            const QString name = QString::fromUtf8(format.name);
            QVERIFY2(format.ways, qPrintable(name));
            QCOMPARE(format.goes(Direction::Import), format.read != nullptr);
            QCOMPARE(format.goes(Direction::Export) && !format.paged, format.write != nullptr);
            const bool treeFile = format.goes(Direction::Open) || format.goes(Direction::Save);
            if (treeFile)
                QCOMPARE(format.ways, Direction::Open | Direction::Save);
            QVERIFY2(!format.paged || format.showsExpanded, qPrintable(name));
            QVERIFY2(!format.patterns.isEmpty(), qPrintable(name));
            for (const QString& pattern : format.patterns) {
                QVERIFY2(pattern.startsWith(u"*.") &&
                             format.extensions.contains(pattern.mid(2).toLower()),
                         qPrintable(name + u' ' + pattern));
            }
            for (const QString& extension : format.extensions) {
                QCOMPARE(extension, extension.toLower());
                if (format.goes(direction)) {
                    QVERIFY2(!claimed.contains(extension), qPrintable(extension));
                    claimed << extension;
                }
            }
            if (format.goes(direction) && format.fallback) {
                ++fallbacks;
                if (!treeFile)
                    QVERIFY(format.goes(Direction::Import) && format.goes(Direction::Export));
            }
        }
        QCOMPARE(fallbacks, 1);
    }
}

void TestFormatRegistry::writtenThenRead_givesTheTreeBack_data()
{
    QTest::addColumn<int>("entry");  // in fileFormats()
    const std::vector<FileFormat>& formats = fileFormats();
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (formats[i].goes(Direction::Import) && formats[i].goes(Direction::Export))
            QTest::newRow(formats[i].name) << int(i);
    }
}

// Each reader is its writer's: labels with what Markdown escapes (a backslash that only
// Markdown reads as one), and an OPML head that comes back to be written again.
void TestFormatRegistry::writtenThenRead_givesTheTreeBack()
{
    QFETCH(int, entry);
    const FileFormat& format = fileFormats()[std::size_t(entry)];
    ExportInputs inputs;
    const QStringList tree{"*starred*", ">[link](x) & <b>", ">>C:\\*.txt", "# not a heading"};
    inputs.outline = outlineOfLines(tree);
    inputs.title = QStringLiteral("Title");
    inputs.head = QStringLiteral("<head><title>Kept</title></head>");
    QString head;
    const ReadOutcome read = format.read(format.write(inputs), 100, &head);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(lines(read.outline), tree);
    if (QByteArrayView(format.name) == "OPML files")
        QVERIFY2(head.contains(u"Kept"), qPrintable(head));
    else
        QVERIFY(head.isEmpty());
}

QTEST_GUILESS_MAIN(TestFormatRegistry)
#include "tst_formatregistry.moc"
