// SPDX-License-Identifier: MIT
// The format of a file chosen by its name: every extension the Import and Export dialogs
// offer, in lower and in upper case, read as its format by Import and by a drop from a file
// manager, and written as its format by Export, whatever file type the dialog has chosen.
#include "support/editorfixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QFile>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using namespace quendle;
using quendle::test::Editor;

namespace {

// The file formats, each with a file that reads as the tree A (B) C only in that format: read
// as another, it gives other nodes or an error.
enum class Kind { Opml, Markdown, Text, Pdf, WebPage };

struct Known {
    const char* extension;
    Kind kind;
};

// Every extension a file is taken by, beside the dialogs' patterns: the table the filters'
// patterns are checked against.
const Known Extensions[] = {
    {"opml", Kind::Opml},         {"xml", Kind::Opml},    {"md", Kind::Markdown},
    {"markdown", Kind::Markdown}, {"txt", Kind::Text},    {"pdf", Kind::Pdf},
    {"html", Kind::WebPage},      {"htm", Kind::WebPage},
};

std::optional<Kind> kindOf(const QString& extension)
{
    for (const Known& known : Extensions) {
        if (extension == QLatin1String(known.extension))
            return known.kind;
    }
    return std::nullopt;
}

const QStringList Tree{"A", "A\\B", "C"};

QByteArray fileOf(Kind kind)
{
    switch (kind) {
        case Kind::Opml:
            return "<?xml version=\"1.0\"?><opml version=\"2.0\"><head/><body>"
                   "<outline text=\"A\"><outline text=\"B\"/></outline><outline text=\"C\"/>"
                   "</body></opml>";
        case Kind::Markdown:
            return "- A\n  - B\n- C\n";
        case Kind::Text:
            return "A\n\tB\nC\n";
        // As a browser saves a page with a list, in the charset it declares, its heading the
        // title's (which only that charset reads as the euro sign the heading names).
        case Kind::WebPage:
            return "<!DOCTYPE html>\n<html><head><meta charset=\"windows-1252\">"
                   "<title>Saved \x80 list</title><style>li{margin:0}</style></head>\n<body>"
                   "<h1>Saved &euro; list</h1>\n<ul>\n<li>A\n<ul><li>B</li></ul></li>\n<li>C</ul>"
                   "<script>document.write('<li>D')</script></body></html>\n";
        default:
            return {};
    }
}

// The file patterns of the dialog that `command` shows, in its filter's order, without "*.*":
// each "*.ext" as "ext".
QStringList offeredExtensions(void (ExchangeCommands::*command)())
{
    Editor e;
    e.dialogs.cancelFile();
    (e.commands.exchange().*command)();
    if (e.dialogs.shown().isEmpty())
        return {};
    const QStringList parts = e.dialogs.shown().first().file.filter.split(u'|');
    QStringList extensions;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        for (const QString& pattern : parts[i].split(u';', Qt::SkipEmptyParts)) {
            if (pattern.trimmed() != u"*.*")
                extensions << pattern.trimmed().mid(2);
        }
    }
    return extensions;
}

// Drops the file at `path` on the tree, as a file manager does; false when the window
// refuses it as it comes in.
bool dropFile(Editor& e, const QString& path)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = e.tree().viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(e.tree().viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(e.tree().viewport(), &drop);
    return true;
}

}  // namespace

Q_DECLARE_METATYPE(Kind)

class TestFormats : public QObject {
    Q_OBJECT

private slots:
    void dialogs_offerOnlyExtensionsThatAreTaken();
    void importedFile_isReadAsItsFormat_data();
    void importedFile_isReadAsItsFormat();
    void exportedFile_isWrittenAsItsFormat_data();
    void exportedFile_isWrittenAsItsFormat();
};

// The rows below try every extension a dialog offers, taken from its filter: one the table
// of formats does not know would go untried.
void TestFormats::dialogs_offerOnlyExtensionsThatAreTaken()
{
    for (const auto command : {&ExchangeCommands::importTree, &ExchangeCommands::exportTree}) {
        const QStringList offered = offeredExtensions(command);
        QVERIFY(!offered.isEmpty());
        for (const QString& extension : offered)
            QVERIFY2(kindOf(extension), qPrintable(extension));
    }
}

void TestFormats::importedFile_isReadAsItsFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<bool>("dropped");  // on the window from a file manager, else by Import
    QStringList extensions = offeredExtensions(&ExchangeCommands::importTree);
    extensions << QStringLiteral("markdown")  // the long name of Markdown files
               << QStringLiteral("xml");      // OPML by its other name
    for (const QString& extension : extensions) {
        const std::optional<Kind> kind = kindOf(extension);
        if (!kind)
            continue;  // the test above names it
        for (const QString& name :
             {QStringLiteral("x.") + extension, QStringLiteral("X.") + extension.toUpper()}) {
            for (const bool dropped : {false, true}) {
                QTest::addRow("%s, %s", qPrintable(name), dropped ? "dropped" : "by Import")
                    << name << *kind << dropped;
            }
        }
    }
}

// Import's dialog starts on the file type OPML and a drop has none: only the name tells.
void TestFormats::importedFile_isReadAsItsFormat()
{
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QFETCH(bool, dropped);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileOf(kind));
    }
    Editor e;
    e.build({"+before"});
    if (dropped) {
        QVERIFY(e.showActive());
        QVERIFY2(dropFile(e, path), "the window refused the file");
    } else {
        e.dialogs.chooseFile(path);
        e.commands.exchange().importTree();
    }
    QTRY_COMPARE(e.dialogs.tasks().size(), 1);
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.texts(), QStringList());  // no "Error"
    QCOMPARE(e.outline().join(u" | "), Tree.join(u" | "));
}

void TestFormats::exportedFile_isWrittenAsItsFormat_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Kind>("kind");
    QStringList extensions = offeredExtensions(&ExchangeCommands::exportTree);
    // The names the dialog does not show that a file is still written by.
    extensions << QStringLiteral("markdown") << QStringLiteral("xml") << QStringLiteral("htm");
    for (const QString& extension : extensions) {
        const std::optional<Kind> kind = kindOf(extension);
        if (!kind)
            continue;
        for (const QString& name :
             {QStringLiteral("x.") + extension, QStringLiteral("X.") + extension.toUpper()})
            QTest::newRow(qPrintable(name)) << name << *kind;
    }
}

// Export's dialog starts on the file type OPML: only the name tells the others.
void TestFormats::exportedFile_isWrittenAsItsFormat()
{
    QFETCH(QString, name);
    QFETCH(Kind, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    Editor e;
    e.build({"+A", "1>B", "+C"});
    e.dialogs.chooseFile(path);
    e.commands.exchange().exportTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.texts(), QStringList());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    switch (kind) {
        case Kind::Markdown:
        case Kind::Text:
            QCOMPARE(bytes, fileOf(kind));
            break;
        case Kind::Opml:
            QVERIFY2(bytes.startsWith("<?xml") && bytes.contains("<opml version=\"2.0\">"),
                     bytes.constData());
            break;
        case Kind::Pdf:
            QVERIFY(bytes.startsWith("%PDF-"));
            break;
        case Kind::WebPage:
            QVERIFY2(bytes.startsWith("<!DOCTYPE html>") && bytes.contains("<summary>A</summary>"),
                     bytes.constData());
            break;
    }
}

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
