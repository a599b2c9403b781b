// SPDX-License-Identifier: MIT
// Every export as other programs read it: each file Export writes is read back by a reader
// of its format that is none of ours (tests/check_exports.py: Python's XML parser by the rules
// of OPML 2.0, cmark for Markdown, html5lib for the web page, pdftotext for the PDF, the tabs
// counted for indented text), and what it finds must be the tree. Our own importer forgives
// what other programs do not: a level indented one step too deep still reads back here.
#include "support/editorfixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace quendle;
using quendle::test::Editor;

namespace {

// What a reader of `format` finds of one node: a '>' per level, the label, and for a web
// page whether a node with children shows them open.
QString row(int depth, const QString& label, const QJsonValue& open = {})
{
    QString line = QString(depth, u'>') + label;
    if (open.isBool())
        line += open.toBool() ? QStringLiteral("  (open)") : QStringLiteral("  (closed)");
    return line;
}

// The label as `format` promises to carry it: OPML and the web page exactly; Markdown and
// indented text on one line without blanks at its edges, an empty label in indented text a
// lone "-"; the PDF as words.
QString carried(const QString& format, const QString& label)
{
    if (format == u"opml" || format == u"html")
        return label;
    if (format == u"pdf")
        return label.simplified();
    QString line = label;
    line = line.replace(u'\r', u' ').replace(u'\n', u' ').trimmed();
    return format == u"text" && line.isEmpty() ? QStringLiteral("-") : line;
}

// What the reader of `format` must find in the window's tree: every node, or for a PDF the
// rows the window shows, a row with no words being none that a reader can see.
QStringList expectedRows(Editor& e, const QString& format)
{
    const QStringList shown = e.visible();
    QStringList rows;
    const TreeModel& model = e.tree().treeModel();
    // Depth first, in reading order.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int r = 0; r < model.rowCount(parent); ++r) {
            const QModelIndex child = model.index(r, 0, parent);
            const int node = model.nodeAt(child);
            const QString label = carried(format, e.tree().label(node));
            QJsonValue open;
            if (format == u"html" && model.rowCount(child) > 0)
                open = e.tree().isNodeExpanded(node);
            const bool seen =
                format != u"pdf" || (shown.contains(e.tree().fullPath(node)) && !label.isEmpty());
            if (seen)
                rows << row(depth, label, open);
            walk(child, depth + 1);
        }
    };
    walk({}, 0);
    return rows;
}

// The tree the independent reader finds in `path`, or the reason it gives.
QStringList readBack(const QString& format, const QString& path, QString& why)
{
    QProcess reader;
    reader.start(QStringLiteral(QUENDLE_PYTHON),
                 {QStringLiteral(QUENDLE_EXPORT_READER), format, path});
    if (!reader.waitForFinished(60000) || reader.exitStatus() != QProcess::NormalExit ||
        reader.exitCode() != 0) {
        why = QStringLiteral("%1 %2 (%3): %4%5")
                  .arg(QStringLiteral(QUENDLE_EXPORT_READER), format, reader.errorString(),
                       QString::fromUtf8(reader.readAllStandardError()),
                       reader.exitCode() == 0
                           ? QString()
                           : QStringLiteral(" (status %1)").arg(reader.exitCode()));
        return {};
    }
    QStringList rows;
    const QJsonArray found = QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
    for (const QJsonValue& entry : found) {
        const QJsonArray r = entry.toArray();
        rows << row(r.at(0).toInt(), r.at(1).toString(), r.at(2));
    }
    return rows;
}

}  // namespace

class TestExports : public QObject {
    Q_OBJECT

private slots:
    void export_isReadByAnotherReaderOfItsFormat_data();
    void export_isReadByAnotherReaderOfItsFormat();
};

void TestExports::export_isReadByAnotherReaderOfItsFormat_data()
{
    QTest::addColumn<QString>("format");        // as check_exports.py names it
    QTest::addColumn<QString>("file");          // the name Export is given
    QTest::addColumn<QStringList>("script");    // the tree (see treebuilder.h)
    QTest::addColumn<QList<int>>("collapsed");  // nodes collapsed in the window

    struct Tree {
        const char* name;
        QStringList script;
        QList<int> collapsed;
    };
    const QList<Tree> trees{
        {"one level", {"+Fruit", "+Vegetables", "+Herbs"}, {}},
        {"two levels", {"+Fruit", "1>Apple", "1>Pear", "+Vegetables", "4>Leek"}, {}},
        {"three levels, back to the top from the third",
         {"+A", "1>B", "2>C", "2>C2", "+D", "5>E"},
         {}},
        {"four levels, back up one level at a time",
         {"+A", "1>B", "2>C", "3>D", "3>D2", "2>C2", "1>B2", "+A2"},
         {}},
        {"six levels, each with a sibling below it",
         {"+L1", "1>L2", "2>L3", "3>L4", "4>L5", "5>L6", "5>L6b", "4>L5b", "3>L4b", "2>L3b",
          "1>L2b", "+L1b"},
         {}},
        {"labels that need escaping or mean markup",
         {"+Fish & chips", "1><b>bold</b>", "2>a < b > c", "2>\"double\" and 'single'",
          "1>Ærøskøbing, Ελλάδα, Café", "5>  two leading blanks", "+* a star", "7>1. a number",
          "8>x *y* z", "+&amp; already written", "+# heading", "+`code`"},
         {}},
        {"an empty label with children", {"+", "1>under the empty one", "2>", "+after"}, {}},
        {"a collapsed subtree", {"+Fruit", "1>Apple", "2>Cox", "1>Pear", "+Veg", "5>Leek"}, {2, 5}},
    };
    const QList<std::pair<const char*, const char*>> formats{{"opml", "tree.opml"},
                                                             {"markdown", "tree.md"},
                                                             {"text", "tree.txt"},
                                                             {"html", "tree.html"},
                                                             {"pdf", "tree.pdf"}};
    for (const auto& [format, file] : formats) {
        for (const Tree& tree : trees) {
            QTest::addRow("%s: %s", format, tree.name)
                << QString::fromLatin1(format) << QString::fromLatin1(file) << tree.script
                << tree.collapsed;
        }
    }
}

// Written by Export through the window, as a person exports, then read by the other reader.
void TestExports::export_isReadByAnotherReaderOfItsFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, file);
    QFETCH(QStringList, script);
    QFETCH(QList<int>, collapsed);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    Editor e;
    e.build(script);
    e.tree().expandAll();
    for (const int node : collapsed)
        e.tree().collapse(e.tree().indexOf(node));
    e.dialogs.chooseFile(path);
    e.commands.exchange().exportTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.texts(), QStringList());  // no box: the export succeeded
    QString why;
    const QStringList found = readBack(format, path, why);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    const QStringList expected = expectedRows(e, format);
    // Both in full: a shape read otherwise shows where the rows part ways.
    QVERIFY2(found == expected, qPrintable(QStringLiteral("the reader found\n  %1\nnot\n  %2")
                                               .arg(found.join(u"\n  "), expected.join(u"\n  "))));
}

QTEST_MAIN(TestExports)
#include "tst_exports.moc"
