// SPDX-License-Identifier: MIT
// Trees in and out through the real window: cut, copy and paste, text from other programs,
// and Import and Export of OPML, Markdown and indented text.
#include "interchange/clipboardtree.h"
#include "interchange/html.h"
#include "support/editorfixture.h"
#include "support/pdftext.h"
#include "window/findbar.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPdfWriter>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

using namespace quendle;
using quendle::test::Editor;

namespace {

// A window with A (A1 (A11), A2) and B.
struct Exchange : Editor {
    // In the build scripts "+" adds a root and "n>" adds a child under node n, counted from one:
    // "1>A1" goes under A and "2>A11" under A1. So A is 1, A1 is 2, A11 is 3, A2 is 4 and B is 5,
    // which tests that use bare node numbers rely on.
    Exchange()
    {
        build({"+A", "1>A1", "2>A11", "1>A2", "+B"});
        tree().expandAll();
    }

    // Finds the node by its full path, labels joined by backslashes as in A\A1\A11, and makes it
    // the selection the commands act on. Node numbers start at 1. On an unknown path QFAIL marks
    // the test failed but returns from this helper alone, so the calling test runs on with the
    // former selection.
    void select(const QString& path)
    {
        for (int i = 1; i <= tree().count(); ++i) {
            if (tree().fullPath(i) == path) {
                tree().selectNode(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no node %1").arg(path)));
    }
};

// Replaces whatever the clipboard held, HTML and the tree's own format included, by plain text.
// The clipboard belongs to the application, not to an Exchange, so its contents outlast a test.
void setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

// The file is closed when `file` goes out of scope, so the bytes are on disk by the time the
// caller lets the window read them. An empty array still creates an empty file.
void putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The limits the tests of what a tree cannot take set: a few hundred nodes, a few levels.
constexpr TreeLimits SmallLimits{.nodes = 300, .levels = 20};

// Indented text of a chain of `levels` nodes, each under the line before.
QString chainText(int levels)
{
    // The first line has no tab and each later one has one more, so 3 gives "x", tab "x", tab tab
    // "x": the count of lines is also the depth of the last node.
    QString text;
    for (int level = 0; level < levels; ++level)
        text += QString(level, u'\t') + QStringLiteral("x\n");
    return text;
}

}  // namespace

// Qt Test runs the private slots as tests and pairs a slot with the one of the same name plus
// "_data", which supplies its rows; renaming one of the pair means renaming the other. The rows
// reach the test by column name and type, so each QFETCH has to match its addColumn.
class TestExchange : public QObject {
    Q_OBJECT

private slots:
    void copy_putsBothForms();
    void paste_afterAndAsChild_data();
    void paste_afterAndAsChild();
    void paste_onEmptyTree_givesRoots();
    void cut_thenUndo();
    void pastedText_data();
    void pastedText();
    void pastedTextAndHtml_data();
    void pastedTextAndHtml();
    void pastedHtmlBytes_readAsWhatTheyAre_data();
    void pastedHtmlBytes_readAsWhatTheyAre();
    void pastedHtmlWithoutText_saysSo_data();
    void pastedHtmlWithoutText_saysSo();
    void pastedText_refused_data();
    void pastedText_refused();
    void pastedChain_asDeepAsTheLimit_fits();
    void importedOpml_keepsItsNotesAndHead_throughEdits();
    void printAndPdf_showTheTreeAsTheWindowDoes_data();
    void printAndPdf_showTheTreeAsTheWindowDoes();
    void exportedWebPage_opensAsTheWindowShows();
    void importThroughTheWindow_data();
    void importThroughTheWindow();
    void exportThenImport_keepsTheShape_data();
    void exportThenImport_keepsTheShape();
    void backslashesFromElsewhere_comeInAsLookAlikes_data();
    void backslashesFromElsewhere_comeInAsLookAlikes();
    void keys_reachTheCommands_data();
    void keys_reachTheCommands();
    void exportThenImport_roundTrip_data();
    void exportThenImport_roundTrip();
    void import_badFile_leavesTheTree_data();
    void import_badFile_leavesTheTree();
    void import_fileWithoutNodes_saysSoAndLeavesTheTree_data();
    void import_fileWithoutNodes_saysSoAndLeavesTheTree();
};

void TestExchange::copy_putsBothForms()
{
    Exchange e;
    e.select(QStringLiteral("A\\A1"));
    e.commands.exchange().copyNode();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data);
    QVERIFY(data->hasFormat(ClipboardTreeMimeType));
    // Plain text carries one tab per level, counted from the copied node: A1 stands at the margin
    // though it is at level 2 in the tree.
    QCOMPARE(data->text(), QStringLiteral("A1\n\tA11\n"));
    // A bulleted list for word processors, which reads back as the same nodes.
    QVERIFY(data->html().contains(QStringLiteral("<ul><li>A1<ul><li>A11</li></ul></li></ul>")));
    // Node 2 is A1. Reading the HTML back has to give that node's outline with its child, not just
    // the same labels.
    QCOMPARE(readHtmlOutline(data->html(), MaxNodes).outline, e.tree().nodes().outlineOf(2));
    // Copy changes nothing in the tree, so it leaves no step to undo.
    QCOMPARE(e.commands.history().count(), 0);

    // Pasted where only the HTML is taken, as from a program that reads no other form.
    e.build({});
    // `data` belongs to the clipboard and is gone once other contents are set, so its HTML is
    // copied into the new object first. setMimeData takes ownership, hence the release().
    auto html = std::make_unique<QMimeData>();
    html->setHtml(data->html());
    QGuiApplication::clipboard()->setMimeData(html.release());
    e.commands.exchange().paste();
    QCOMPARE(e.outline(), QStringList({"A1", "A1\\A11"}));
}

void TestExchange::paste_afterAndAsChild_data()
{
    QTest::addColumn<bool>("asChild");
    QTest::addColumn<QStringList>("after");
    // A1 brings its child along in both rows. Pasted with B selected, the pair becomes a root
    // after B, or goes under B.
    QTest::newRow("paste: the next sibling")
        << false << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\A2", "B", "A1", "A1\\A11"};
    QTest::newRow("paste as child: the last child")
        << true << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\A2", "B", "B\\A1", "B\\A1\\A11"};
}

void TestExchange::paste_afterAndAsChild()
{
    QFETCH(bool, asChild);
    QFETCH(QStringList, after);
    Exchange e;
    const QStringList before = e.outline();
    e.select(QStringLiteral("A\\A1"));
    e.commands.exchange().copyNode();
    e.select(QStringLiteral("B"));
    if (asChild)
        e.commands.exchange().pasteAsChild();
    else
        e.commands.exchange().paste();
    QCOMPARE(e.outline(), after);
    // The paste moves the selection from B to the top node of what came in, so a further command
    // acts on the new node.
    QCOMPARE(e.tree().label(e.tree().selectedNode()), QStringLiteral("A1"));
    // Two nodes came in but they make one step, so a single Undo gives back the outline as it was.
    QCOMPARE(e.commands.history().count(), 1);
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
}

// With no node to be a child of, even Paste as Child makes roots, and the nesting within the text
// still holds: "two" lands under "one".
void TestExchange::paste_onEmptyTree_givesRoots()
{
    Exchange e;
    e.build({});
    setClipboardText(QStringLiteral("one\n\ttwo\nthree\n"));
    e.commands.exchange().pasteAsChild();
    QCOMPARE(e.outline(), QStringList({"one", "one\\two", "three"}));
}

void TestExchange::cut_thenUndo()
{
    Exchange e;
    const QStringList before = e.outline();
    e.select(QStringLiteral("A\\A1"));
    e.commands.exchange().cutNode();
    // Delete asks before it removes a node, as the OPML test below has to answer; Cut does not,
    // since the node is still on the clipboard.
    QVERIFY(e.dialogs.shown().isEmpty());  // no question
    QCOMPARE(e.outline(), QStringList({"A", "A\\A2", "B"}));
    // The menu text names the step that Undo would take back next.
    QCOMPARE(e.window.action(CommandId::Undo)->text(), QStringLiteral("&Undo Cut"));
    e.select(QStringLiteral("B"));
    e.commands.exchange().paste();
    QCOMPARE(e.outline(), QStringList({"A", "A\\A2", "B", "A1", "A1\\A11"}));
    // Cut and Paste are separate steps, undone last first: the first Undo removes the pasted A1
    // after B, the second puts the cut one back under A with its child.
    e.commands.edit().undo();
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
}

void TestExchange::pastedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pasted");  // under the empty tree
    QTest::newRow("tabs") << "a\n\tb\n\t\tc\nd" << QStringList{"a", "a\\b", "a\\b\\c", "d"};
    // The indents are 0, 2, 4 and 2 columns. The last line returns to the indent of "b", so "d" is
    // its sibling under "a", not a child of "c".
    QTest::newRow("two spaces") << "a\n  b\n    c\n  d"
                                << QStringList{"a", "a\\b", "a\\b\\c", "a\\d"};
    // The width of a step comes from the text itself: four spaces are one level here, as two are
    // in the row above.
    QTest::newRow("four spaces") << "a\n    b\n        c" << QStringList{"a", "a\\b", "a\\b\\c"};
    // Three tabs under a line at the margin would skip two levels. A node can be at most one level
    // below the line before it, so "b" becomes a plain child.
    QTest::newRow("over-indented becomes a child") << "a\n\t\t\tb" << QStringList{"a", "a\\b"};
    // The markers -, *, + and "1." are taken off the labels, and the indent before them sets the
    // level: "b" and "c" are siblings though their markers differ.
    QTest::newRow("Markdown markers")
        << "- a\n  * b\n  + c\n1. d" << QStringList{"a", "a\\b", "a\\c", "d"};
    // Lines that are empty or hold blanks alone make no node and do not break the run of siblings.
    // Blanks at the end of a line are left out of the label.
    QTest::newRow("blank lines and trailing blanks") << "a  \n\n   \nb\t" << QStringList{"a", "b"};
    // A carriage return left in place would show as part of the label.
    QTest::newRow("CR LF") << "a\r\n\tb\r\n" << QStringList{"a", "a\\b"};
}

void TestExchange::pastedText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pasted);
    Exchange e;
    e.build({});
    setClipboardText(text);
    e.commands.exchange().paste();
    QCOMPARE(e.outline(), pasted);
    // build leaves the history empty, so the one step counted here is the paste, however many
    // lines it had.
    QCOMPARE(e.commands.history().count(), 1);
}

// What Paste takes when the clipboard holds plain text and HTML, as browsers and word
// processors put a list there.
void TestExchange::pastedTextAndHtml_data()
{
    QTest::addColumn<QString>("text");  // null for none
    QTest::addColumn<QString>("html");  // null for none
    QTest::addColumn<QStringList>("pasted");
    // The comments around the list are the fragment marks browsers write, which must not turn into
    // nodes. "&amp;" has to come out as a plain ampersand.
    const QString nested = QStringLiteral(
        "<html><body><!--StartFragment--><ul><li>Fruit<ul><li>Apple</li><li>Pear &amp; "
        "quince</li></ul></li><li>Leek</li></ul><!--EndFragment--></body></html>");
    const QStringList fromHtml{"Fruit", "Fruit\\Apple", "Fruit\\Pear & quince", "Leek"};
    // The text lists the same four labels but all at the margin. It has lost the nesting which the
    // HTML still holds, so the HTML is used.
    QTest::newRow("flat text: the HTML's nesting")
        << "Fruit\nApple\nPear & quince\nLeek" << nested << fromHtml;
    // Bullet characters alone show no levels, so this text counts as flat too and its bullets must
    // not reach the labels.
    QTest::newRow("bulleted text: the HTML's nesting")
        << QString::fromUtf8("\u2022 Fruit\n\u2022 Apple\n\u2022 Pear & quince\n\u2022 Leek")
        << nested << fromHtml;
    // Text with an indent has a shape of its own and wins over the HTML. It leaves out "Pear &
    // quince", so the result shows which of the two was read.
    QTest::newRow("text that nests: the text")
        << "Fruit\n\tApple\nLeek" << nested << QStringList{"Fruit", "Fruit\\Apple", "Leek"};
    QTest::newRow("HTML alone") << QString() << nested << fromHtml;
    // An image gives no label, so the paste falls back on the text beside it.
    QTest::newRow("HTML without text: the text") << "picture"
                                                 << "<img src='a.png'>" << QStringList{"picture"};
    // Both forms hold the same two lines. Were the HTML taken with its script as content, a third
    // node would show.
    QTest::newRow("paragraphs of a page, one node each")
        << "One\nTwo"
        << "<p>One</p><script>var x;</script><p>Two</p>" << QStringList{"One", "Two"};
}

void TestExchange::pastedTextAndHtml()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    QFETCH(QStringList, pasted);
    Exchange e;
    e.build({});
    auto data = std::make_unique<QMimeData>();
    // The test is for null, not for empty: a null string leaves the format off the clipboard
    // altogether, which is a different case from offering the format with nothing in it.
    if (!text.isNull())
        data->setText(text);
    if (!html.isNull())
        data->setHtml(html);
    QGuiApplication::clipboard()->setMimeData(data.release());
    e.commands.exchange().paste();
    QCOMPARE(e.outline(), pasted);
    QCOMPARE(e.commands.history().count(), 1);
}

// The clipboard's HTML as bytes: the charset it declares is believed unless the bytes cannot
// be in it.
void TestExchange::pastedHtmlBytes_readAsWhatTheyAre_data()
{
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QStringList>("pasted");
    // The bytes are UTF-8 whatever charset name is put in the tag, so the rows can declare one
    // encoding and hold another.
    const auto list = [](const char* charset) {
        return QStringLiteral("<meta charset=\"%1\"><ul><li>Café<ul><li>東京</li></ul></li></ul>")
            .arg(QLatin1String(charset))
            .toUtf8();
    };
    const QStringList nested{"Café", "Café\\東京"};
    // The tag that names utf-16 is itself written in single bytes, which UTF-16 text could not be.
    QTest::newRow("UTF-8 that declares utf-16") << list("utf-16") << nested;
    // Read as windows-1252, the two bytes of "é" would come out as two wrong letters. The UTF-8 of
    // 東 is E6 9D B1, and that charset assigns no character to 9D.
    QTest::newRow("UTF-8 that declares windows-1252") << list("windows-1252") << nested;
    // The opposite case: E9 followed by "<" is no valid UTF-8, so here the declared charset has to
    // be followed.
    QTest::newRow("Windows-1252 that declares it")
        << QByteArray("<meta charset=windows-1252><ul><li>Caf\xE9</li></ul>")
        << QStringList{"Café"};
}

void TestExchange::pastedHtmlBytes_readAsWhatTheyAre()
{
    QFETCH(QByteArray, html);
    QFETCH(QStringList, pasted);
    Exchange e;
    e.build({});
    auto data = std::make_unique<QMimeData>();
    // setHtml takes a string and would encode it itself. Raw data keeps the bytes as another
    // program would have put them there, wrong declaration and all.
    data->setData(QStringLiteral("text/html"), html);
    QGuiApplication::clipboard()->setMimeData(data.release());
    e.commands.exchange().paste();
    QCOMPARE(e.outline(), pasted);
    QCOMPARE(e.commands.history().count(), 1);
}

// A paste of HTML that gives no node says why nothing came, unless the plain text beside it
// gives nodes, which are pasted.
void TestExchange::pastedHtmlWithoutText_saysSo_data()
{
    QTest::addColumn<QString>("text");  // null for none
    QTest::addColumn<QByteArray>("html");
    QTest::addColumn<QStringList>("pasted");  // after B
    const QByteArray markup("<div><img src=\"a.png\"><br><hr></div>");
    // The quote opened before "x" is not closed, so the attribute's value runs on to the end and
    // takes both items with it. No text is left outside a tag.
    QTest::newRow("items after an unclosed quote")
        << QString() << QByteArray("<ul><li class=\"x>One</li><li>Two</li></ul>") << QStringList{};
    QTest::newRow("only markup") << QString() << markup << QStringList{};
    // This text is present but holds blanks alone, so it gives no node and cannot stand in for the
    // HTML.
    QTest::newRow("blank text beside it") << " \n\t\n" << markup << QStringList{};
    QTest::newRow("text beside it that gives nodes")
        << "One\nTwo" << markup << QStringList{"One", "Two"};
}

void TestExchange::pastedHtmlWithoutText_saysSo()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, html);
    QFETCH(QStringList, pasted);
    Exchange e;
    e.select(QStringLiteral("B"));
    const QStringList before = e.outline();
    // Kept so that the last check can tell that a paste which succeeds leaves the status text as
    // it was.
    const QString status = e.window.statusBox()->text();
    auto data = std::make_unique<QMimeData>();
    if (!text.isNull())
        data->setText(text);
    data->setData(QStringLiteral("text/html"), html);
    QGuiApplication::clipboard()->setMimeData(data.release());
    e.commands.exchange().paste();
    // B is the last root and has no children, so what is pasted after it lands at the end of the
    // outline. For the rows that paste nothing this is the unchanged tree.
    QCOMPARE(e.outline(), before + pasted);
    // An empty paste is reported in the status box, without a dialog to dismiss.
    QVERIFY(e.dialogs.shown().isEmpty());
    if (pasted.isEmpty()) {
        QCOMPARE(e.window.statusBox()->text(),
                 QStringLiteral("Nothing to paste: the clipboard's HTML holds no text"));
        QCOMPARE(e.commands.history().count(), 0);
    } else {
        QCOMPARE(e.window.statusBox()->text(), status);
    }
}

void TestExchange::pastedText_refused_data()
{
    QTest::addColumn<QString>("at");  // the node selected
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("says");
    const QString full = QStringLiteral("The tree cannot hold more than 300 nodes.");
    const QString deep = QStringLiteral("The tree cannot be more than 20 levels deep.");
    // The tree holds five nodes, three levels deep.
    QTest::newRow("more than the tree can hold")
        << "B" << QStringLiteral("line\n").repeated(296) << full;
    // 301 lines are too many for any tree under these limits, whatever it holds already, and the
    // message is a different one.
    QTest::newRow("more than a tree holds")
        << "B" << QStringLiteral("line\n").repeated(301) << tooManyNodes(300);
    // The chain is 21 levels deep by itself, so no place in a tree could take it.
    QTest::newRow("deeper than a tree goes") << "B" << chainText(21) << tooDeep(20);
    // After A11, at level 3: a chain of 19 would end at level 21.
    QTest::newRow("too deep for where it goes") << "A\\A1\\A11" << chainText(19) << deep;
}

void TestExchange::pastedText_refused()
{
    QFETCH(QString, at);
    QFETCH(QString, text);
    QFETCH(QString, says);
    // Declared before the window, so the small limits are in force when it is built and, as locals
    // are destroyed in reverse order, until after it is gone.
    const ScopedTreeLimits limits(SmallLimits);
    Exchange e;
    const QStringList before = e.outline();
    e.select(at);
    setClipboardText(text);
    e.commands.exchange().paste();
    // A refused paste is refused whole: no first part of the text stays in the tree, and the
    // history gets no step.
    QCOMPARE(e.outline(), before);
    QCOMPARE(e.dialogs.shown().size(), 1);
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
    QVERIFY2(e.dialogs.shown().first().text.contains(says),
             qPrintable(e.dialogs.shown().first().text));
    QCOMPARE(e.commands.history().count(), 0);
}

void TestExchange::pastedChain_asDeepAsTheLimit_fits()
{
    const ScopedTreeLimits limits(SmallLimits);
    Exchange e;
    e.select(QStringLiteral("A\\A1\\A11"));  // level 3: a chain of 17 under it ends at 20
    setClipboardText(chainText(17));
    e.commands.exchange().pasteAsChild();
    QVERIFY2(e.dialogs.shown().isEmpty(), qPrintable(e.dialogs.texts().join(u'|')));
    QCOMPARE(e.tree().count(), 5 + 17);
    // New nodes are numbered after those already there, so the highest number, 22, is the end of
    // the chain, though A2 and B come after it in reading order. It starts at level 4, and 17
    // levels from there end at 20.
    QCOMPARE(levelOf(e.tree().nodes(), e.tree().count()), 20);
}

void TestExchange::importedOpml_keepsItsNotesAndHead_throughEdits()
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("notes.opml"));
    putFile(in,
            "<opml version='2.0'><head><title>Mine</title><ownerName>Sam</ownerName></head>"
            "<body><outline text='Fruit' _note='fresh only'>"
            "<outline text='Apple' url='http://example.org/apple'/></outline>"
            "<outline text='Gone' _note='deleted, then back'/></body></opml>");
    Exchange e;
    // The window has to be active for the keys typed into the label editor below to arrive.
    QVERIFY(e.showActive());
    // Answers are queued before the command that asks for them. Here the file dialog opened by
    // importTree takes this path.
    e.dialogs.chooseFile(in);
    e.commands.exchange().importTree();
    // Reading the file runs as a task, so the new tree is there only once the tasks are done.
    QVERIFY(e.dialogs.waitForTasks());
    // Renamed in place, moved, deleted and its delete undone: each keeps what it kept.
    QLineEdit* editor = e.openEditor(1);
    QVERIFY(editor);
    // With the old label selected, the typed one replaces it rather than adding to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Fruits"));
    QTest::keyClick(editor, Qt::Key_Return);
    // The new label may arrive through the event loop after Return, so the check waits for it.
    QTRY_COMPARE(e.tree().label(1), QStringLiteral("Fruits"));
    e.select(QStringLiteral("Fruits\\Apple"));
    // Apple leaves Fruits and becomes the root after it, taking its url attribute along.
    e.commands.edit().moveSelectedOut();
    e.select(QStringLiteral("Gone"));
    // Answers the question that Delete is about to ask. Without it the node would not be deleted
    // and the Undo after it would take back the move.
    e.dialogs.ok();
    e.commands.edit().deleteNode();
    e.commands.edit().undo();
    // A node pasted from text has none.
    e.select(QStringLiteral("Gone"));
    setClipboardText(QStringLiteral("Pasted"));
    e.commands.exchange().paste();
    QCOMPARE(e.outline(), QStringList({"Fruits", "Apple", "Gone", "Pasted"}));

    const QString out = dir.filePath(QStringLiteral("out.opml"));
    e.dialogs.chooseFile(out);
    e.commands.exchange().exportTree();
    QVERIFY(e.dialogs.waitForTasks());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    // Attributes are looked for beside the label they came with, so a note on the wrong node
    // fails. The last fragment closes right after the label, which shows that the pasted node was
    // given no attributes from Gone, the node it was pasted after.
    for (const char* kept :
         {"<ownerName>Sam</ownerName>", "<title>Mine</title>",
          "text=\"Fruits\" _note=\"fresh only\"", "text=\"Apple\" url=\"http://example.org/apple\"",
          "text=\"Gone\" _note=\"deleted, then back\"", "<outline text=\"Pasted\"/>"})
        QVERIFY2(written.contains(kept),
                 qPrintable(QString::fromLatin1(kept) + u'\n' + QString::fromUtf8(written)));
}

void TestExchange::printAndPdf_showTheTreeAsTheWindowDoes_data()
{
    QTest::addColumn<bool>("print");  // else Export to a .pdf file
    QTest::newRow("Print, by its key") << true;
    QTest::newRow("Export to PDF") << false;
}

// The rows the window shows, in order, and no others: a collapsed node's children stay
// out, and a find open when the command is given closes first.
void TestExchange::printAndPdf_showTheTreeAsTheWindowDoes()
{
    QFETCH(bool, print);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("fruit.pdf"));
    Exchange e;
    e.build({"+Fruit", "1>Apple", "2>Cox", "2>Gala", "1>Pear", "+Vegetables", "6>Leek"});
    e.tree().expandAll();
    // Apple hides Cox and Gala, and Vegetables hides Leek, so four of the seven rows are left to
    // print.
    e.tree().collapse(e.tree().indexOf(2));  // Apple
    e.tree().collapse(e.tree().indexOf(6));  // Vegetables
    QVERIFY(e.showActive());
    // The search is for a label inside the collapsed Apple. If a node opened to show the match
    // stayed open, Cox and Gala would be on the page too.
    e.window.findBar()->openFind();
    e.window.findBar()->field()->setText(QStringLiteral("gala"));
    e.window.findBar()->flush();
    if (print) {
        // Stands in for the print dialog: the request paints into a PDF file instead of a printer,
        // so both rows can be checked by the same reading of a PDF.
        e.dialogs.print([&pdf](const PrintRequest& request) {
            QPdfWriter writer(pdf);
            request.paint(writer);
        });
        QTest::keyClick(&e.window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(e.dialogs.shown().size(), 1);
        QCOMPARE(e.dialogs.shown().first().kind, test::Shown::Print);
    } else {
        // The .pdf ending of the chosen name is what makes Export write a PDF.
        e.dialogs.chooseFile(pdf);
        e.window.action(CommandId::ExportTree)->trigger();
        QVERIFY(e.dialogs.waitForTasks());
    }
    QVERIFY(!e.window.findBar()->isOpen());
    const QString text = test::pdfText(pdf);
    QVERIFY2(!text.isNull(), "pdftotext (poppler-utils, from scripts/deps.sh) could not read it");
    // Splitting at any run of blanks leaves out spacing and line breaks, which depend on the
    // layout, and keeps the order of the words.
    QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    // The last four words are the page line, "Page 1 of 1".
    QCOMPARE(words, QStringList({"Fruit", "Apple", "Pear", "Vegetables", "Page", "1", "of", "1"}));
}

// A web page of the whole tree, each node open on it as the window shows it.
void TestExchange::exportedWebPage_opensAsTheWindowShows()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("fruit.html"));
    Exchange e;
    e.build({"+Fruit", "1>Apple", "2>Cox", "1>Pear", "+Vegetables", "5>Leek"});
    // Fruit alone is expanded. Apple and Vegetables have children too but stay collapsed, so the
    // page must hold both states.
    e.tree().expand(e.tree().indexOf(1));
    e.dialogs.chooseFile(file);
    e.window.action(CommandId::ExportTree)->trigger();
    QVERIFY(e.dialogs.waitForTasks());
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(written.readAll());
    QVERIFY(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    // The title is the name of the file without its ending.
    QVERIFY(page.contains(QStringLiteral("<title>fruit</title>")));
    QVERIFY(page.contains(QStringLiteral(
        "<details open=\"open\"><summary>Fruit</summary><ul>\n<li><details><summary>Apple")));
    QVERIFY(page.contains(QStringLiteral("<li><details><summary>Vegetables</summary>")));
    // Fruit is the one open node. Apple and Vegetables are written with their children, folded
    // away by the details element, which needs no script to open.
    QCOMPARE(page.count(QStringLiteral("open=\"open\"")), 1);
    QVERIFY(!page.contains(QStringLiteral("<script")));
}

void TestExchange::importThroughTheWindow_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("dropped");  // on the window from a file manager, else by Import
    QTest::addColumn<QStringList>("tree");
    // These outlines have a title but no text attribute, so the title has to serve as the label.
    const QByteArray opml(
        "<opml version='1.0'><body><outline title='News'>"
        "<outline title='Local' type='rss'/></outline></body></opml>");
    // The encoder writes the byte order mark before its first output, so the bytes open with the
    // mark by which UTF-16 is known.
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    const QByteArray markdown(utf16(u"- Caf\u00E9\n  - T\u00F4t\n"));
    for (const bool dropped : {false, true}) {
        const char* how = dropped ? "dropped" : "by Import";
        QTest::addRow("OPML 1.0 with titles alone, %s", how)
            << "feeds.opml" << opml << dropped << QStringList({"News", "News\\Local"});
        QTest::addRow("UTF-16 Markdown with its mark, %s", how)
            << "list.md" << markdown << dropped << QStringList({"Café", "Café\\Tôt"});
        // The ending is in capitals to show that its case does not matter when the format is
        // chosen.
        QTest::addRow("indented text, %s", how) << "notes.TXT" << QByteArray("a\n\tb\nc\n")
                                                << dropped << QStringList({"a", "a\\b", "c"});
    }
}

void TestExchange::importThroughTheWindow()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, dropped);
    QFETCH(QStringList, tree);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    putFile(path, bytes);
    Exchange e;
    const QStringList before = e.outline();
    if (dropped) {
        QVERIFY(e.showActive());
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The events go to the viewport, the widget inside the tree view that Qt delivers drags
        // to.
        const QPoint at = e.tree().viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(e.tree().viewport(), &enter);
        // Qt sends a drop after an accepted enter alone, so the handmade drop below stands for a
        // real one only if this holds.
        QVERIFY(enter.isAccepted());
        QCOMPARE(enter.dropAction(), Qt::CopyAction);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(e.tree().viewport(), &drop);
        // The import may start after the drop event has returned, so the test waits until its task
        // exists before it waits for that task to end.
        QTRY_COMPARE(e.dialogs.tasks().size(), 1);
    } else {
        e.dialogs.chooseFile(path);
        e.commands.exchange().importTree();
    }
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.outline(), tree);
    QCOMPARE(e.dialogs.tasks().first().caption, QStringLiteral("Importing"));
    QCOMPARE(e.dialogs.shown().size(), dropped ? 0 : 1);  // the file dialog alone
    QVERIFY(QFile::exists(path));                         // read, never taken
    // One step, as Import is.
    QCOMPARE(e.commands.history().undoText(), QStringLiteral("Import"));
    e.commands.edit().undo();
    QCOMPARE(e.outline(), before);
}

void TestExchange::exportThenImport_keepsTheShape_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("indented text") << "tree.txt";
    QTest::newRow("Markdown") << "tree.md";
    QTest::newRow("OPML") << "tree.opml";
}

void TestExchange::exportThenImport_keepsTheShape()
{
    QFETCH(QString, name);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    Exchange e;
    // Labels that indented text and Markdown cannot carry as they are: leading spaces, a tab, a
    // marker, an empty one and a line break. Written raw, the line break would add a ninth node
    // and the empty label might lose one, which would put "deep" under the wrong parent.
    e.build({"+one", "1>  two spaces", "2>child", "1>tab\tinside", "+- a marker", "5>", "6>deep",
             "+last\nline"});
    // A path has one backslash per level below the root, and no label here holds one, so the count
    // of backslashes is the node's depth.
    QStringList depths;
    for (const QString& row : e.outline())
        depths << QString::number(row.count(u'\\'));
    e.dialogs.chooseFile(path);
    e.commands.exchange().exportTree();
    QVERIFY(e.dialogs.waitForTasks());
    // Another tree takes the place of the first, so what is compared afterwards can only have come
    // from the file.
    e.build({"+other"});
    e.dialogs.chooseFile(path);
    e.commands.exchange().importTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.tree().count(), 8);
    QStringList back;
    for (const QString& row : e.outline())
        back << QString::number(row.count(u'\\'));
    QCOMPARE(back, depths);  // each node at its depth, under the same parent
    // OPML keeps the label in an attribute and so keeps its two leading spaces. In the other two
    // formats leading blanks mean indent, so they are gone from the label.
    QCOMPARE(e.tree().label(2),
             QStringLiteral("two spaces").prepend(name.endsWith(u"opml") ? "  " : ""));
}

// The backslash separates the labels of a full path, so a label holding one could not be told from
// two levels. Text from elsewhere gets the full-width U+FF3C in its place, and the user is told
// how many labels were changed.
void TestExchange::backslashesFromElsewhere_comeInAsLookAlikes_data()
{
    QTest::addColumn<bool>("import");
    QTest::addColumn<QByteArray>("bytes");    // pasted as text, or the OPML file imported
    QTest::addColumn<QStringList>("labels");  // the labels that came in, in reading order
    QTest::addColumn<int>("changed");
    QTest::newRow("a Windows path pasted")
        << false << QByteArray("fine\n\tC:\\temp\nalso fine")
        << QStringList({"fine", "C:\uFF3Ctemp", "also fine"}) << 1;
    // The count is of labels, not of backslashes: "c\d\e" has two replaced but counts once, which
    // with "a\b" makes 2. "plain" is not counted.
    QTest::newRow("a code outline imported")
        << true
        << QByteArray(
               "<opml version='2.0'><body><outline text='a\\b'>"
               "<outline text='c\\d\\e'/></outline><outline text='plain'/></body></opml>")
        << QStringList({"a\uFF3Cb", "c\uFF3Cd\uFF3Ce", "plain"}) << 2;
}

void TestExchange::backslashesFromElsewhere_comeInAsLookAlikes()
{
    QFETCH(bool, import);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, labels);
    QFETCH(int, changed);
    Exchange e;
    e.build({"+B"});
    e.select(QStringLiteral("B"));
    QTemporaryDir dir;
    if (import) {
        const QString path = dir.filePath(QStringLiteral("code.opml"));
        putFile(path, bytes);
        e.dialogs.chooseFile(path);
        e.commands.exchange().importTree();
        QVERIFY(e.dialogs.waitForTasks());
    } else {
        setClipboardText(QString::fromUtf8(bytes));
        e.commands.exchange().paste();
    }
    QStringList came;
    for (int i = 1; i <= e.tree().count(); ++i) {
        // After a paste B is still there beside the new nodes; after an import it has been
        // replaced. Leaving it out lets both rows compare just what came in.
        if (e.tree().label(i) != u"B")
            came << e.tree().label(i);
    }
    QCOMPARE(came, labels);
    // An import shows the file dialog first, so the message is the last thing shown, not the
    // first.
    const test::Shown& told = e.dialogs.shown().last();
    QCOMPARE(told.icon, MessageIcon::Information);
    QCOMPARE(told.caption, import ? QStringLiteral("Import") : QStringLiteral("Paste"));
    QVERIFY2(told.text.startsWith(changed == 1 ? QStringLiteral("1 label held")
                                               : QStringLiteral("%1 labels held").arg(changed)),
             qPrintable(told.text));
    QCOMPARE(e.commands.history().count(), 1);  // one step, which Undo takes back
    e.commands.edit().undo();
    QCOMPARE(e.outline(), QStringList{"B"});
}

void TestExchange::keys_reachTheCommands_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QStringList>("after");
    const int ctrl = int(Qt::ControlModifier);
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+X cuts") << int(Qt::Key_X) << ctrl << QStringList{"A", "A\\A2", "B"};
    QTest::newRow("Shift+Del cuts")
        << int(Qt::Key_Delete) << shift << QStringList{"A", "A\\A2", "B"};
    QTest::newRow("Ctrl+V pastes after")
        << int(Qt::Key_V) << ctrl
        << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\pasted", "A\\A2", "B"};
    QTest::newRow("Shift+Ins pastes after")
        << int(Qt::Key_Insert) << shift
        << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\pasted", "A\\A2", "B"};
    // With A1 selected the new node goes after A11, the child A1 already has. The plain paste rows
    // put it beside A1, before A2.
    QTest::newRow("Ctrl+Shift+V pastes as child")
        << int(Qt::Key_V) << (ctrl | shift)
        << QStringList{"A", "A\\A1", "A\\A1\\A11", "A\\A1\\pasted", "A\\A2", "B"};
}

void TestExchange::keys_reachTheCommands()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QStringList, after);
    Exchange e;
    // Key events have to travel the way a user's would, through the shortcuts of an active window
    // with the focus in the tree.
    QVERIFY(e.showActive());
    e.tree().setFocus();
    setClipboardText(QStringLiteral("pasted"));
    e.select(QStringLiteral("A\\A1"));
    QTest::keyClick(&e.tree(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(e.outline(), after);
    // Copy by its two keys; Ctrl+C stays Add Child Node.
    for (const auto& [copyKey, copyModifiers] :
         {std::pair{Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier},
          std::pair{Qt::Key_Insert, Qt::KeyboardModifiers(Qt::ControlModifier)}}) {
        // Emptied before each key, so that the text left by the key tried before cannot pass for a
        // copy that worked.
        setClipboardText(QString());
        e.select(QStringLiteral("B"));
        QTest::keyClick(&e.tree(), copyKey, copyModifiers);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("B\n"));
    }
    // Queued first, because Ctrl+C opens the name prompt and would wait for an answer.
    e.dialogs.type(QString());  // Cancel in the name prompt
    QTest::keyClick(&e.tree(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(e.dialogs.shown().last().caption, QStringLiteral("Add Child Node"));
}

void TestExchange::exportThenImport_roundTrip_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("script");
    // Characters that XML has to escape, outer spaces, letters beyond Latin, a label that looks
    // like a list item, and an empty root: in OPML they have to come back exactly.
    QTest::newRow("OPML keeps every label")
        << "tree.opml"
        << QStringList{"+<Fruit & \"veg\">", "1>  spaced  ", "2>東京", "1>- not a marker", "+"};
    // Markdown and indented text get plain labels here, since the whole outline is compared. What
    // they do with harder labels is tested by shape alone, above.
    QTest::newRow("Markdown") << "tree.md" << QStringList{"+Fruit", "1>Apple", "2>Cox", "+Veg"};
    QTest::newRow("indented text")
        << "tree.txt" << QStringList{"+Fruit", "1>Apple", "+Veg", "3>Leek"};
}

void TestExchange::exportThenImport_roundTrip()
{
    QFETCH(QString, name);
    QFETCH(QStringList, script);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    Exchange e;
    e.build(script);
    const QStringList saved = e.outline();
    e.dialogs.chooseFile(path);
    e.commands.exchange().exportTree();
    QVERIFY(e.dialogs.waitForTasks());
    QVERIFY(QFile::exists(path));
    QCOMPARE(e.dialogs.shown().last().kind, test::Shown::Save);
    // The save dialog itself is told to ask before it overwrites a file.
    QVERIFY(e.dialogs.shown().last().file.options.testFlag(FileDialogOption::OverwritePrompt));

    e.build({"+other"});
    e.dialogs.chooseFile(path);
    e.commands.exchange().importTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.outline(), saved);
    QCOMPARE(e.window.action(CommandId::Undo)->text(), QStringLiteral("&Undo Import"));
    // Import replaced the whole tree in one step, so one Undo brings back the tree that stood
    // there before it.
    e.commands.edit().undo();
    QCOMPARE(e.outline(), QStringList{"other"});
}

void TestExchange::import_badFile_leavesTheTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // null: no file at all
    QTest::addColumn<QString>("says");      // besides the file's path, in part
    QTest::newRow("not valid XML")
        << "bad.opml" << QByteArray("<opml version=\"2.0\"><body><outline") << "";
    QTest::newRow("not OPML") << "bad.opml" << QByteArray("<html><body/></html>") << "";
    QTest::newRow("a file that is not there") << "missing.md" << QByteArray() << "";
    QTest::newRow("more nodes than a tree holds")
        << "many.md" << QByteArray("- n\n").repeated(301) << "300 nodes";
    QTest::newRow("deeper than a tree goes")
        << "deep.txt" << chainText(21).toUtf8() << "20 levels deep";
    QTest::newRow("OPML holding a NUL")
        << "nul.opml" << QByteArray("<opml>\n<body><outline text='a\0'/></body></opml>", 45)
        << "U+0000";
    // The attributes are named a0 to a19999, all different, because a repeated name would already
    // make the XML invalid and the count would not be what is refused.
    QByteArray crowded = "<opml><body><outline text='x'";
    for (int i = 0; i < 20000; ++i)
        crowded += " a" + QByteArray::number(i) + "='v'";
    crowded += "/></body></opml>";
    QTest::newRow("an outline of 20000 attributes")
        << "crowded.opml" << crowded << "more than 10000 attributes";
    // The literal is in two parts because the E of "ELF" would otherwise be read as another hex
    // digit of \x7F. The length is given so that the two NUL bytes at the end are included.
    QTest::newRow("bytes that are no text") << "binary.txt"
                                            << QByteArray(
                                                   "\x7F"
                                                   "ELF\0\0",
                                                   6)
                                            << "NUL";
}

void TestExchange::import_badFile_leavesTheTree()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    const ScopedTreeLimits limits(SmallLimits);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (!bytes.isNull())
        putFile(path, bytes);
    Exchange e;
    const QStringList before = e.outline();
    e.dialogs.chooseFile(path);
    e.commands.exchange().importTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.outline(), before);
    // The file dialog, then one error message.
    QCOMPARE(e.dialogs.shown().size(), 2);
    QCOMPARE(e.dialogs.shown().last().caption, QStringLiteral("Error"));
    QVERIFY(e.dialogs.shown().last().text.contains(path));
    QVERIFY2(e.dialogs.shown().last().text.contains(says),
             qPrintable(e.dialogs.shown().last().text));
    QCOMPARE(e.commands.history().count(), 0);
    // The busy state has to be ended when reading fails too, not just after a tree came in.
    QCOMPARE(e.dialogs.busyDepth(), 0);
}

void TestExchange::import_fileWithoutNodes_saysSoAndLeavesTheTree_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("OPML with an empty body")
        << "empty.opml" << QByteArray("<opml version='2.0'><head/><body/></opml>");
    // Unlike in the test above, a null array here still makes a file, an empty one.
    QTest::newRow("an empty Markdown file") << "empty.md" << QByteArray();
    QTest::newRow("text of blank lines") << "blank.txt" << QByteArray("\n  \n\t\n");
}

void TestExchange::import_fileWithoutNodes_saysSoAndLeavesTheTree()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    putFile(path, bytes);
    Exchange e;
    e.build({"+kept"});
    e.dialogs.chooseFile(path);
    e.commands.exchange().importTree();
    QVERIFY(e.dialogs.waitForTasks());
    // A file that is well formed but has no nodes does not empty the tree: the import is dropped
    // with a notice, and as nothing changed there is nothing to undo.
    QCOMPARE(e.outline(), QStringList{"kept"});
    QCOMPARE(e.commands.history().count(), 0);
    const test::Shown& said = e.dialogs.shown().last();
    QCOMPARE(said.text, QStringLiteral("The file holds no nodes"));
    // Nothing went wrong with the file, so this is information with a lone OK, not the error that
    // unreadable files get.
    QCOMPARE(said.icon, MessageIcon::Information);
    QCOMPARE(said.buttons, MessageButtons::Ok);
}

// Makes the application object that windows and the clipboard need, then runs the tests. The moc
// include after it is needed because a class with Q_OBJECT is declared in a .cpp file.
QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
