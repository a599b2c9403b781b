// SPDX-License-Identifier: MIT
#include <interchange/clipboardtree.h>
#include <interchange/indentedtext.h>
#include <interchange/opml.h>
#include <interchange/outline.h>
#include "support/outlinelines.h"

#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

#include <algorithm>

using namespace quendle;
using quendle::test::baseSeed;
using quendle::test::chain;
using quendle::test::lines;

namespace {

// Checks that outlines survive being written and read back as OPML, clipboard form, Markdown and
// indented text, and that damaged or oversized input is refused with a precise message. Most tests
// are table-driven: Qt Test runs the slot ending in _data to fill the rows, then the slot without
// that ending once for each row, which fetches its columns by name. Round trips go through
// throughFormat(), which picks writer and reader from the Format column. Random trees come from an
// OutlineGenerator built afresh for each seed, so a seed in a failure message is enough to rebuild
// its outline. Results are mostly compared as lines() renders them, with one ">" for each level.
enum class Format { Opml, Clipboard, Markdown, IndentedText };

// Writes `outline` in `format` and reads it back.
ReadOutcome throughFormat(Format format, const Outline& outline, int maxEntries = MaxNodes)
{
    // There is no default case, so a compiler can warn when a new format is added but not handled
    // here.
    switch (format) {
        case Format::Opml:
            return readOpml(writeOpml(outline, "Title"), maxEntries);
        case Format::Clipboard:
            return readClipboardTree(writeClipboardTree(outline), maxEntries);
        case Format::Markdown:
            // Markdown has to be read in its own flavour to round-trip. In the default flavour,
            // which indented text uses below, a label that itself begins with a marker would lose
            // it.
            return readIndentedText(writeMarkdown(outline), maxEntries, TextFlavour::Markdown);
        case Format::IndentedText:
            return readIndentedText(writeIndentedText(outline), maxEntries);
    }
    // Reached only for a value that is none of the enumerators; it keeps the function from running
    // off its end.
    return {};
}

// Which labels a generated outline may hold: any UTF-16, what XML can carry, or what
// Markdown or indented text give back.
enum class Labels { Any, Xml, Markdown, IndentedText };

// Random well-formed outlines: flat, deep, bushy or anything, with labels put together
// from pieces that trouble the formats.
class OutlineGenerator final {
public:
    // The seed fixes the whole sequence of draws, so one seed and one kind of labels give the same
    // outline on each run.
    explicit OutlineGenerator(quint32 seed) : m_rng(seed) {}

    // Draws a shape and a size first, then a depth and a label for each node. Each depth lies
    // between 0 and one more than the depth before it, which is the rule of a well-formed outline.
    // With previous at -1 the first node can only get depth 0. A size of 0 is possible, so empty
    // outlines are tested too.
    Outline outline(Labels labels)
    {
        const int shape = int(m_rng.bounded(4));
        const int size = int(m_rng.bounded(120));
        Outline outline;
        int previous = -1;
        for (int i = 0; i < size; ++i) {
            int depth = 0;
            switch (shape) {
                case 0:  // flat
                    break;
                case 1:  // mostly one long chain
                    // Nine times in ten the node goes one level down; otherwise it lands anywhere
                    // allowed. After depth 4 that means mostly 5, and now and then a value from 0
                    // to 5.
                    depth = m_rng.bounded(10) ? previous + 1 : int(m_rng.bounded(previous + 2));
                    break;
                case 2:  // bushy: many siblings on few levels
                    // Capping can only make a node shallower, so the outline stays well formed.
                    // After depth 3 the draw is 0 to 4, and a 4 becomes 3.
                    depth = std::min(int(m_rng.bounded(previous + 2)), 3);
                    break;
                default:
                    depth = int(m_rng.bounded(previous + 2));
            }
            // The label draws from the same generator as the depths, so the kind of labels also
            // affects the shapes that follow: one seed need not give the same tree for two kinds.
            outline.push_back({depth, label(labels)});
            previous = depth;
        }
        return outline;
    }

private:
    // Builds a label by trial: joins up to four random pieces and, for the text formats, throws
    // the result away if the format would not give it back. Checking the whole label matters,
    // because pieces that are harmless alone can trouble a format once joined, such as a blank
    // that ends up last.
    QString label(Labels labels)
    {
        // The number of attempts is bounded so that unlucky draws cannot loop for ever; after 50
        // rejections the plain label "x" below is used.
        for (int attempt = 0; attempt < 50; ++attempt) {
            QString text;
            // Zero pieces is a possible draw, so empty labels occur wherever the format keeps
            // them.
            for (int n = int(m_rng.bounded(5)); n > 0; --n)
                text += piece(labels);
            // Any and Xml labels take the first draw, since their restriction lies in the pieces
            // that piece() may choose from.
            if ((labels == Labels::Markdown && !markdownKeeps(text)) ||
                (labels == Labels::IndentedText && !indentedTextKeeps(text)))
                continue;
            return text;
        }
        return "x";
    }

    // Picks one piece evenly from three lists laid end to end, the later ones being reachable only
    // for the wider kinds of labels. The 26 common pieces take indexes 0 to 25, the 6 XML ones 26
    // to 31 and the 8 others 32 to 39. So 30 gives xml[4], U+FDD0, and 33 gives any[1], U+0001.
    QString piece(Labels labels)
    {
        static const QStringList common{
            "a",      "Zed",   "x y", "\"",   "'",   "<",  ">",      "&",
            "&amp;",  " ",     "é",   "東京", "😀",   "\\", "-",      "- ",
            "1. ",    "2)",    "*",   "+",    "]]>", "\t", "\u00A0", QString(QChar(0xFEFF)),
            "\u0085", "\u2028"};
        static const QStringList xml{"\n", "\r", "\r\n", "\u007F", "\uFDD0", "\U0001FFFE"};
        // NUL is built from a QChar because a string literal would end at it, and the surrogates
        // because a literal cannot name half a pair. If U+D800 and U+DC00 happen to be drawn one
        // after the other, they join into one valid character.
        static const QStringList any{QString(QChar(0)),
                                     "\x01",
                                     "\x1B",
                                     "\v",
                                     QString(QChar(0xD800)),
                                     QString(QChar(0xDC00)),
                                     QString(QChar(0xFFFE)),
                                     QString(QChar(0xFFFF))};
        // How far past the common pieces the draw may go. A kind that stops at the XML pieces can
        // never reach the last return below, so that return needs no check of its own.
        const int extra = labels == Labels::Any   ? int(xml.size() + any.size())
                          : labels == Labels::Xml ? int(xml.size())
                                                  : 0;
        const int k = int(m_rng.bounded(int(common.size()) + extra));
        if (k < common.size())
            return common[k];
        if (k < common.size() + xml.size())
            return xml[k - common.size()];
        return any[k - common.size() - xml.size()];
    }

    // Shape, size, depths and labels all draw from this one generator. Adding, dropping or
    // reordering a draw changes the outline that a given seed stands for.
    QRandomGenerator m_rng;
};

}  // namespace

// Lets QTest::addColumn and QFETCH carry these types, which travel as QVariant. The macro has to
// stand at global scope, after the types and before the tests that use them.
Q_DECLARE_METATYPE(Format)
Q_DECLARE_METATYPE(Labels)
Q_DECLARE_METATYPE(quendle::Outline)

// The readers and writers of every interchange form.
class TestInterchange final : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds these slots by name through the meta-object and runs them in the order
    // declared. A data slot must carry the exact name of its test plus _data, or the test runs
    // without its rows and its QFETCH fails.
    void isWellFormed_data();
    void isWellFormed();
    void replaceInLabels_countsTheLabelsChanged();

    void roundTrip_randomOutlines_data();
    void roundTrip_randomOutlines();
    void exported_importsAsTheSameShape_data();
    void exported_importsAsTheSameShape();
    void exportedRandomTrees_keepTheirShape_data();
    void exportedRandomTrees_keepTheirShape();
    void roundTrip_deepChain_data();
    void roundTrip_deepChain();
    void moreNodesThanRoom_refused_data();
    void moreNodesThanRoom_refused();
    void deeperThanTheLimit_refused_data();
    void deeperThanTheLimit_refused();
    void defaultLimits_areThoseOfATree();

    void indentedText_read_data();
    void indentedText_read();
    void indentedText_messyText_keptByMarkdown();
    void indentedTextFile_decoded_data();
    void indentedTextFile_decoded();
    void indentedText_keeps_data();
    void indentedText_keeps();

    void opml_writtenDocument();
    void opml_unwritableCharacters_replaced_data();
    void opml_unwritableCharacters_replaced();
    void opml_read_data();
    void opml_read();
    void opml_refused_data();
    void opml_refused();
    void opml_invisibleCharacter_namedInTheError_data();
    void opml_invisibleCharacter_namedInTheError();
    void opml_keepsWhatItDoesNotShow();
    void opml_manyAttributes_refusedBeforeTheReaderSlowsDown_data();
    void opml_manyAttributes_refusedBeforeTheReaderSlowsDown();

    void clipboard_writtenForm();
    void clipboard_refused_data();
    void clipboard_refused();
    void clipboard_damaged_refusedOrWellFormed();
};

void TestInterchange::isWellFormed_data()
{
    QTest::addColumn<QList<int>>("depths");
    QTest::addColumn<bool>("wellFormed");
    QTest::newRow("empty") << QList<int>{} << true;
    QTest::newRow("roots") << QList<int>{0, 0, 0} << true;
    // Going up may skip levels, here from 2 straight to 0; only going down is bound to one level
    // at a time.
    QTest::newRow("down one, back to the top") << QList<int>{0, 1, 2, 0, 1} << true;
    QTest::newRow("first entry not a root") << QList<int>{1} << false;
    // From 1 the deepest allowed next depth is 2, so 3 would leave the node without a parent.
    QTest::newRow("two levels down at once") << QList<int>{0, 1, 3} << false;
    QTest::newRow("negative depth") << QList<int>{0, -1} << false;
}

void TestInterchange::isWellFormed()
{
    QFETCH(QList<int>, depths);
    Outline outline;
    for (int depth : depths)
        outline.push_back({depth, "x"});
    QFETCH(bool, wellFormed);
    // The namespace is spelled out because inside this class the plain name finds the test slot,
    // which takes no arguments.
    QCOMPARE(quendle::isWellFormed(outline), wellFormed);
}

void TestInterchange::replaceInLabels_countsTheLabelsChanged()
{
    // Two of the four labels hold a backslash, and one of these holds two, so a count of
    // characters would give 3 where a count of labels gives 2.
    Outline outline{{0, "a"}, {1, "b"}, {1, "c\\d\\e"}, {0, "\\"}};
    QCOMPARE(replaceInLabels(outline, u'\\', u'/'), 2);  // labels, not characters
    QCOMPARE(lines(outline), QStringList({"a", ">b", ">c/d/e", "/"}));
    // The first call left no backslash behind, so a second one finds nothing to change and has to
    // report 0.
    QCOMPARE(replaceInLabels(outline, u'\\', u'/'), 0);
    Outline none;
    QCOMPARE(replaceInLabels(none, u'\\', u'/'), 0);
}

// Pairs each format with a kind of labels it is expected to give back unchanged. The pairing is
// what allows the test to ask for full equality rather than for the same shape alone.
void TestInterchange::roundTrip_randomOutlines_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<Labels>("labels");
    QTest::newRow("OPML, labels XML can carry") << Format::Opml << Labels::Xml;
    QTest::newRow("clipboard, any labels") << Format::Clipboard << Labels::Any;
    QTest::newRow("Markdown") << Format::Markdown << Labels::Markdown;
    QTest::newRow("indented text") << Format::IndentedText << Labels::IndentedText;
}

void TestInterchange::roundTrip_randomOutlines()
{
    QFETCH(Format, format);
    QFETCH(Labels, labels);
    const quint32 base = baseSeed();
    // Each of the 300 seeds gets its own generator, so the outlines do not depend on one another
    // and a failing one can be repeated alone.
    for (quint32 seed = base; seed < base + 300; ++seed) {
        const Outline outline = OutlineGenerator(seed).outline(labels);
        // Checks the generator before the format: an ill-formed outline should be reported here,
        // not show up later as a reader's error.
        QVERIFY(quendle::isWellFormed(outline));
        const ReadOutcome back = throughFormat(format, outline);
        QVERIFY2(back.ok(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(back.error)));
        // The outlines themselves are compared; lines() only makes the failure message readable.
        QVERIFY2(back.outline == outline,
                 qPrintable(QStringLiteral("seed %1: %2 instead of %3")
                                .arg(seed)
                                .arg(lines(back.outline).join(u'|'), lines(outline).join(u'|'))));
    }
}

namespace {
// Reduces an outline to its depths in order. For a well-formed outline these fix the shape of the
// tree, so two results can be compared while their labels differ.
std::vector<int> depthsOf(const Outline& outline)
{
    std::vector<int> depths;
    for (const OutlineEntry& entry : outline)
        depths.push_back(entry.depth);
    return depths;
}
}  // namespace

// Rows are labels that the text formats cannot all give back, with the label expected instead.
// What goes missing must be part of a label and never the node itself.
void TestInterchange::exported_importsAsTheSameShape_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QString>("label");  // of a node with a child and a sibling after it
    QTest::addColumn<QString>("back");   // as it comes back
    for (const Format format : {Format::Markdown, Format::IndentedText}) {
        const bool md = format == Format::Markdown;
        // Puts the format's name before the row's, so that the same case has a different name in
        // the output for each of the two formats.
        const auto row = [&](const char* name, const QString& label, const QString& back) {
            QTest::newRow(qPrintable(QString::fromLatin1(md ? "Markdown, " : "text, ") +
                                     QString::fromLatin1(name)))
                << format << label << back;
        };
        row("two leading blanks", QStringLiteral("  two spaces"), QStringLiteral("two spaces"));
        row("a leading tab", QStringLiteral("\tindented"), QStringLiteral("indented"));
        row("trailing blanks", QStringLiteral("end  "), QStringLiteral("end"));
        // A label of blanks comes back empty, but its node must still be there. If it were written
        // as a bare blank line, the reader would pass over it and the child would hang from the
        // wrong node.
        row("blanks alone", QStringLiteral("   "), QString());
        row("empty", QString(), QString());
        row("a line break", QStringLiteral("two\nlines"), QStringLiteral("two lines"));
        // Each line-break character turns into one blank, so a carriage return and line feed leave
        // two.
        row("a carriage return and line feed", QStringLiteral("a\r\nb"), QStringLiteral("a  b"));
        // Markdown gives the label's own marker back. In indented text the same characters read as
        // a list marker and are dropped, so "- item" comes back as "item".
        row("a list marker", QStringLiteral("- item"),
            md ? QStringLiteral("- item") : QStringLiteral("item"));
        row("a number marker", QStringLiteral("1. first"),
            md ? QStringLiteral("1. first") : QStringLiteral("first"));
        row("a dash alone", QStringLiteral("-"), md ? QStringLiteral("-") : QString());
    }
}

void TestInterchange::exported_importsAsTheSameShape()
{
    QFETCH(Format, format);
    QFETCH(QString, label);
    QFETCH(QString, back);
    // The tested label sits between a parent, a child, a sibling and a later root. Were its line
    // lost or split in two, one of these neighbours would change depth or the number of nodes
    // would change.
    const Outline outline{{0, QStringLiteral("before")},
                          {1, label},
                          {2, QStringLiteral("child")},
                          {1, QStringLiteral("sibling")},
                          {0, QStringLiteral("after")}};
    const ReadOutcome read = throughFormat(format, outline);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(lines(read.outline), lines({{0, QStringLiteral("before")},
                                         {1, back},
                                         {2, QStringLiteral("child")},
                                         {1, QStringLiteral("sibling")},
                                         {0, QStringLiteral("after")}}));
}

void TestInterchange::exportedRandomTrees_keepTheirShape_data()
{
    QTest::addColumn<Format>("format");
    QTest::newRow("Markdown") << Format::Markdown;
    QTest::newRow("indented text") << Format::IndentedText;
}

void TestInterchange::exportedRandomTrees_keepTheirShape()
{
    QFETCH(Format, format);
    // Any labels at all: what the format cannot keep of them goes, the tree's shape stays.
    const quint32 base = baseSeed();
    // These labels may hold line breaks, NULs and lone surrogates. Comparing depths alone also
    // compares the number of nodes, so a line break inside a label must not produce a second node.
    for (quint32 seed = base; seed < base + 300; ++seed) {
        const Outline outline = OutlineGenerator(seed).outline(Labels::Any);
        const ReadOutcome back = throughFormat(format, outline);
        QVERIFY2(back.ok(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(back.error)));
        QVERIFY2(depthsOf(back.outline) == depthsOf(outline),
                 qPrintable(QStringLiteral("seed %1: %2 instead of %3")
                                .arg(seed)
                                .arg(lines(back.outline).join(u'|'), lines(outline).join(u'|'))));
    }
}

void TestInterchange::roundTrip_deepChain_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<int>("length");
    // The text forms of a chain grow with the square of its length.
    QTest::newRow("OPML") << Format::Opml << MaxLevels;
    QTest::newRow("clipboard") << Format::Clipboard << MaxLevels;
    // A chain of 3000 nodes already needs 2999 × 3000 / 2, about 4.5 million, steps of
    // indentation. At 32767 levels it would be about 537 million, too much for a test.
    QTest::newRow("Markdown") << Format::Markdown << 3000;
    QTest::newRow("indented text") << Format::IndentedText << 3000;
}

void TestInterchange::roundTrip_deepChain()
{
    QFETCH(Format, format);
    QFETCH(int, length);
    // The chain has one node on each level, so its length is also its number of levels. In the
    // rows with MaxLevels it is as deep as a reader may accept.
    const Outline outline = chain(length);
    const ReadOutcome back = throughFormat(format, outline);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QVERIFY(back.outline == outline);
    if (format == Format::Opml) {
        // The indentation stops growing, so a deep tree's file grows only with its nodes.
        QCOMPARE_LT(writeOpml(outline, {}).size(), 200 * length);
    }
}

// Rows pair ready-made input with the room for its nodes. Exactly as many nodes as room must be
// read, and one more must be refused.
void TestInterchange::moreNodesThanRoom_refused_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<bool>("refused");
    const Outline four{{0, "a"}, {1, "b"}, {0, "c"}, {0, "d"}};
    const QByteArray opml = writeOpml(four, {});
    QTest::newRow("OPML, one node too many") << Format::Opml << opml << 3 << true;
    QTest::newRow("OPML, as many nodes as room") << Format::Opml << opml << 4 << false;
    // Cuts the file before its </body> and puts broken XML there. With room for 3, the reader must
    // give up at the fourth outline element and report the nodes, not the malformed end it has yet
    // to reach.
    QTest::newRow("OPML stops before a later fault")
        << Format::Opml << opml.left(opml.indexOf("</body>")) + "<<<" << 3 << true;
    const QByteArray clipboard = writeClipboardTree(four);
    QTest::newRow("clipboard, one node too many") << Format::Clipboard << clipboard << 3 << true;
    QTest::newRow("clipboard, as many nodes as room")
        << Format::Clipboard << clipboard << 4 << false;
    // Only the first line is given, and it promises 4 nodes. The refusal must come from that
    // number, without a single node to count.
    QTest::newRow("clipboard, first line promises too many")
        << Format::Clipboard << QByteArray("quendle-tree 1 4\n") << 3 << true;
    QTest::newRow("text, one line too many")
        << Format::IndentedText << QByteArray("a\n\tb\nc\nd\n") << 3 << true;
    // Seven lines, but only a, b and c hold anything, so they fit in a room of 3. Counting lines
    // instead of nodes would refuse this text.
    QTest::newRow("text, blank lines do not count")
        << Format::IndentedText << QByteArray("a\n\n  \n\tb\n\t\nc\n\n") << 3 << false;
    QTest::newRow("Markdown, one item too many")
        << Format::Markdown << writeMarkdown(four).toUtf8() << 3 << true;
}

void TestInterchange::moreNodesThanRoom_refused()
{
    QFETCH(Format, format);
    QFETCH(QByteArray, input);
    QFETCH(int, maxEntries);
    QFETCH(bool, refused);
    ReadOutcome outcome;
    // The input is read directly rather than through throughFormat(), because some rows hold text
    // that no writer would produce.
    switch (format) {
        case Format::Opml:
            outcome = readOpml(input, maxEntries);
            break;
        case Format::Clipboard:
            outcome = readClipboardTree(input, maxEntries);
            break;
        // Both text forms use the default flavour here, since only the number of nodes and the
        // error are checked, not the labels.
        case Format::Markdown:
        case Format::IndentedText:
            outcome = readIndentedText(QString::fromUtf8(input), maxEntries);
            break;
    }
    if (refused) {
        // The message must name the limit that was in force, and a refused read must not hand over
        // the part it had already read.
        QCOMPARE(outcome.error, tooManyNodes(maxEntries));
        QVERIFY(outcome.outline.empty());
    } else {
        QVERIFY2(outcome.ok(), qPrintable(outcome.error));
        QVERIFY(int(outcome.outline.size()) <= maxEntries);
    }
}

void TestInterchange::deeperThanTheLimit_refused_data()
{
    QTest::addColumn<Format>("format");
    QTest::addColumn<Outline>("outline");
    QTest::addColumn<int>("levels");  // the limit in force; 0: the real one
    QTest::addColumn<bool>("refused");
    // A chain one deeper than the limit, after a wide start that the limit leaves alone.
    Outline wideThenDeep;
    // A hundred roots followed by a chain of 21 levels: the first node that is too deep for a
    // limit of 20 is the 121st. A check made only on the first nodes would miss it.
    for (int i = 0; i < 100; ++i)
        wideThenDeep.push_back({0, QStringLiteral("root")});
    for (const OutlineEntry& entry : chain(21))
        wideThenDeep.push_back(entry);
    const std::pair<const char*, Format> formats[] = {{"OPML", Format::Opml},
                                                      {"clipboard", Format::Clipboard},
                                                      {"Markdown", Format::Markdown},
                                                      {"indented text", Format::IndentedText}};
    // Each format gets the same three trees, with 20 levels as the last depth accepted and 21 as
    // the first refused.
    for (const auto& [name, format] : formats) {
        QTest::addRow("%s, as deep as the limit", name) << format << chain(20) << 20 << false;
        QTest::addRow("%s, one level deeper", name) << format << chain(21) << 20 << true;
        QTest::addRow("%s, deep after wide", name) << format << wideThenDeep << 20 << true;
    }
    // The real limit, once: a chain of 32768 levels in the forms that stay small.
    QTest::newRow("clipboard, past the real limit")
        << Format::Clipboard << chain(MaxLevels + 1) << 0 << true;
    QTest::newRow("OPML, past the real limit") << Format::Opml << chain(MaxLevels + 1) << 0 << true;
}

// Writes and reads one tree while a lowered limit is in force, then expects either the exact
// refusal or the same outline back.
void TestInterchange::deeperThanTheLimit_refused()
{
    QFETCH(Format, format);
    QFETCH(Outline, outline);
    QFETCH(int, levels);
    QFETCH(bool, refused);
    // The limit lasts as long as this object does, so it has to be a named variable that outlives
    // the read below. Leaving the test puts the former limit back for the next row.
    const ScopedTreeLimits limits({.levels = levels > 0 ? levels : MaxLevels});
    const ReadOutcome outcome = throughFormat(format, outline);
    if (refused) {
        // The expected message is built from the limit actually in force, so a reader that quotes
        // the built-in number under a lowered limit fails.
        QCOMPARE(outcome.error, tooDeep(levels > 0 ? levels : MaxLevels));
        QVERIFY(outcome.outline.empty());
    } else {
        QVERIFY2(outcome.ok(), qPrintable(outcome.error));
        QVERIFY(outcome.outline == outline);
    }
}

void TestInterchange::defaultLimits_areThoseOfATree()
{
    // Written as plain numbers on purpose: a change to the constants themselves then shows up
    // here, which a comparison with MaxNodes could not reveal.
    QCOMPARE(nodeLimit(), 16777215);
    QCOMPARE(levelLimit(), 32767);
    {
        // The inner block ends the life of the lowered limits, so the two checks after it show
        // that the defaults come back.
        const ScopedTreeLimits lowered({.nodes = 300, .levels = 20});
        QCOMPARE(nodeLimit(), 300);
        QCOMPARE(levelLimit(), 20);
    }
    QCOMPARE(nodeLimit(), MaxNodes);
    QCOMPARE(levelLimit(), MaxLevels);
    // A form that says it holds one node more than a tree is refused before it is read.
    const QByteArray promised = "quendle-tree 1 " + QByteArray::number(MaxNodes + 1) + "\n";
    // The form is its first line alone, promising 16777216 nodes. The error must be about the
    // number, not about the nodes that do not follow.
    QCOMPARE(readClipboardTree(promised, nodeLimit()).error, tooManyNodes(MaxNodes));
    // The number has to appear in the message as plain digits, without separators between
    // thousands.
    QVERIFY(tooManyNodes(nodeLimit()).contains(QStringLiteral("16777215")));
}

// Each row gives a text and the outline it must be read as. Indentation is judged against the
// lines above it, not by a fixed width, and the rows with mixed tabs and spaces show what a tab is
// then worth.
void TestInterchange::indentedText_read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    using L = QStringList;
    QTest::newRow("tabs") << "a\n\tb\n\t\tc\n\td\ne" << L{"a", ">b", ">>c", ">d", "e"};
    QTest::newRow("two spaces") << "a\n  b\n    c\n  d\n" << L{"a", ">b", ">>c", ">d"};
    QTest::newRow("four spaces") << "a\n    b\n        c\n    d\n" << L{"a", ">b", ">>c", ">d"};
    // With a tab worth 2, the lines stand at 0, 2, 2, 4 and 4, which puts c beside b, and d and e
    // under c.
    QTest::newRow("a tab is one step of two spaces")
        << "a\n  b\n\tc\n\t  d\n    e" << L{"a", ">b", ">c", ">>d", ">>e"};
    QTest::newRow("a tab is one step of four spaces")
        << "a\n    b\n\tc\n\t\td" << L{"a", ">b", ">c", ">>d"};
    // The indents in spaces are 2 and 4. With a tab worth 2, c stands beside b and d goes under c;
    // with a tab worth 4, c would wrongly become a child of b.
    QTest::newRow("a tab is the smallest step, not the last one")
        << "a\n  b\n\tc\n    d\ne" << L{"a", ">b", ">c", ">>d", "e"};
    // No step can be learnt from the spaces before the tab. Counted as one space, it puts b at 3,
    // under a at 2, and c with its three spaces beside b.
    QTest::newRow("spaces never change, a tab is one space")
        << "  a\n  \tb\n   c" << L{"a", ">b", ">c"};
    // However far a line is indented, it goes down one level only, which keeps the outline well
    // formed. The line d, at one tab, lies between a at 0 and c at three, and so joins the deeper
    // of the two levels.
    QTest::newRow("over-indented line is a child")
        << "a\n\t\t\tb\n\t\t\tc\n\td" << L{"a", ">b", ">c", ">d"};
    // The widths are 0, 4, 8, 6, 8 and 2. The 6 falls between b at 4 and c at 8, so d joins c's
    // level, and that level now stands at 6, which makes e at 8 a child of d. The 2 falls between
    // a and b, so f joins b's level.
    QTest::newRow("dedent between two levels joins the deeper")
        << "a\n    b\n        c\n      d\n        e\n  f"
        << L{"a", ">b", ">>c", ">>d", ">>>e", ">f"};
    QTest::newRow("dedent past several levels") << "a\n  b\n    c\nd" << L{"a", ">b", ">>c", "d"};
    QTest::newRow("every line indented") << "    a\n      b\n    c" << L{"a", ">b", "c"};
    // A line shallower than the first cannot go above the top level, so b and c become further
    // roots. After c the top level stands at 0, and d at 2 is its child.
    QTest::newRow("lines shallower than the first are roots")
        << "    a\n  b\nc\n  d" << L{"a", "b", "c", ">d"};
    // A number counts as a marker with up to nine digits; the ten digits in a later row make it
    // plain text.
    QTest::newRow("every marker") << "- a\n* b\n+ c\n1. d\n12. e\n3) f\n123456789. g"
                                  << L{"a", "b", "c", "d", "e", "f", "g"};
    QTest::newRow("bullets of lists copied as text")
        << QString::fromUtf8("\u2022 a\n\t\u25E6 b\n\t\t\u25AA c\n\u2023 d\n\u2013 e\n\u2022\tf")
        << L{"a", ">b", ">>c", "d", "e", "f"};
    QTest::newRow("bullets of lists copied from outliners")
        << QString::fromUtf8(
               "\u25C7 a\n\t\u25C6 b\n\t\t\u25CB c\n\u25CF d\n\u25A0 e\n\u25A1\tf\n"
               "\u2610 g\n\t\u2611 h\n\u2713 i\n\u27A4 j")
        << L{"a", ">b", ">>c", "d", "e", "f", "g", ">h", "i", "j"};
    // U+2714 is not among the markers, so the last line keeps it, while U+2713 is one and is
    // dropped once.
    QTest::newRow("an outliner's bullet: text before a character, alone an empty label")
        << QString::fromUtf8("\u25CFa\n\u2611\n\u2713 \u2713 done\n\u2714 k")
        << L{"\u25CFa", "", "\u2713 done", "\u2714 k"};
    // The en dash U+2013 is a marker but the em dash U+2014 is not, even with a blank after it.
    QTest::newRow("a bullet without a blank after it is text")
        << QString::fromUtf8("\u2022a\n\u2013 \u2013 b\n\u2014 c")
        << L{"\u2022a", "\u2013 b", "\u2014 c"};
    QTest::newRow("nested Markdown list")
        << "- a\n  - b\n    * c\n- d\n  1. e" << L{"a", ">b", ">>c", "d", ">e"};
    QTest::newRow("numbered list with a list under it")
        << "1. a\n   - b\n2. c" << L{"a", ">b", "c"};
    QTest::newRow("only one marker dropped") << "- - a\n* 1. b\n1. + c" << L{"- a", "1. b", "+ c"};
    QTest::newRow("marker without a blank after it is text")
        << "-a\n*b*\n1.5\n2024\n+1\n1234567890. x"
        << L{"-a", "*b*", "1.5", "2024", "+1", "1234567890. x"};
    // A marker with nothing after it still makes a node with an empty label, unlike a blank line,
    // which makes none.
    QTest::newRow("marker alone is an empty label") << "-\n  *\n1.\n\t2) " << L{"", ">", "", ">"};
    // The no-break space after the marker goes too, although a no-break space does not count as
    // indentation at the start of a line.
    QTest::newRow("blanks after the marker dropped")
        << "-   a\n-\tb\n- \u00A0c" << L{"a", "b", "c"};
    QTest::newRow("blank lines passed over") << "a\n\n   \n\t\n  b\n\n" << L{"a", ">b"};
    QTest::newRow("CR LF") << "a\r\n\tb\r\nc\r\n" << L{"a", ">b", "c"};
    QTest::newRow("CR alone") << "a\r\tb\rc\r" << L{"a", ">b", "c"};
    // A carriage return directly followed by a line feed is one line end; either of them alone is
    // one as well.
    QTest::newRow("every line end mixed") << "a\r\n\tb\rc\n\r\n\td" << L{"a", ">b", "c", ">d"};
    QTest::newRow("trailing blanks dropped") << "a  \t\n\tb \u3000\n" << L{"a", ">b"};
    QTest::newRow("tab inside a label kept") << "a\tb\n\tc  d" << L{"a\tb", ">c  d"};
    // Built from a QChar: QString::fromUtf8 would drop the mark itself.
    const QString byteOrderMark(QChar(0xFEFF));
    // Only a mark at the very start of the text is skipped. The second one stands after a tab on a
    // later line and belongs to its label.
    QTest::newRow("byte-order mark at the start skipped")
        << byteOrderMark + "a\n\t" + byteOrderMark + "b" << L{"a", ">" + byteOrderMark + "b"};
    // The wide and no-break spaces are trimmed from the labels but do not indent, so all three
    // lines are roots.
    QTest::newRow("other blanks are no indentation")
        << "a\n\u3000b\n\u00A0\u00A0c" << L{"a", "b", "c"};
    // Text without a single node is no error: the reader succeeds and gives an empty outline.
    QTest::newRow("empty text") << "" << L{};
    QTest::newRow("blank lines only") << "\n \r\n\t\r" << L{};
}

void TestInterchange::indentedText_read()
{
    QFETCH(QString, text);
    const ReadOutcome outcome = readIndentedText(text, MaxNodes);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QFETCH(QStringList, expected);
    QCOMPARE(lines(outcome.outline), expected);
}

// Whatever text is pasted, the outline read from it is well formed and survives Markdown;
// and indented text too when its labels allow.
void TestInterchange::indentedText_messyText_keptByMarkdown()
{
    // The pieces are meant to collide when joined: a carriage return may meet a line feed, a
    // marker may follow a marker, and blanks may end up at either end of a line.
    static const QStringList pieces{" ",
                                    "  ",
                                    "\t",
                                    "- ",
                                    "-",
                                    "* ",
                                    "1. ",
                                    "12)",
                                    "a",
                                    "b c",
                                    "é",
                                    "😀",
                                    "\n",
                                    "\r",
                                    "\r\n",
                                    "\n\n",
                                    QString(QChar(0xFEFF)),
                                    "\u3000",
                                    "- - ",
                                    "  -",
                                    "x\t"};
    const quint32 base = baseSeed();
    for (quint32 seed = base; seed < base + 300; ++seed) {
        QRandomGenerator rng(seed);
        QString text;
        for (int n = int(rng.bounded(80)); n > 0; --n)
            text += pieces[int(rng.bounded(int(pieces.size())))];
        const ReadOutcome first = readIndentedText(text, MaxNodes);
        QVERIFY2(first.ok() && quendle::isWellFormed(first.outline),
                 qPrintable(QStringLiteral("seed %1").arg(seed)));
        // Reading has already trimmed the labels and split them at line breaks, so nothing is left
        // in them that Markdown could not keep. That is why full equality may be asked for without
        // a condition.
        const ReadOutcome markdown =
            readIndentedText(writeMarkdown(first.outline), MaxNodes, TextFlavour::Markdown);
        QVERIFY2(markdown.outline == first.outline,
                 qPrintable(QStringLiteral("seed %1: %2 instead of %3")
                                .arg(seed)
                                .arg(lines(markdown.outline).join(u'|'),
                                     lines(first.outline).join(u'|'))));
        // A text such as "- - a" gives the label "- a", which indented text would shorten again to
        // "a". Outlines with such a label are left out here; an empty outline passes the condition
        // and is checked too.
        if (std::all_of(first.outline.begin(), first.outline.end(),
                        [](const OutlineEntry& e) { return indentedTextKeeps(e.label); })) {
            const ReadOutcome plain = readIndentedText(writeIndentedText(first.outline), MaxNodes);
            QVERIFY2(plain.outline == first.outline,
                     qPrintable(QStringLiteral("seed %1, indented text").arg(seed)));
        }
    }
}

void TestInterchange::indentedTextFile_decoded_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");  // empty: refused
    const QString text = QStringLiteral("- Café\n  - 東京\n");
    const QStringList tree{"Café", ">東京"};
    // The flag makes the encoder write the byte-order mark, which it would not do by default. An
    // encoder keeps state and writes the mark once, so each of these encodes a single text.
    QStringEncoder le(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QStringEncoder be(QStringEncoder::Utf16BE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16, little-endian, with its mark") << QByteArray(le(text)) << tree;
    QTest::newRow("UTF-16, big-endian, with its mark") << QByteArray(be(text)) << tree;
    QTest::newRow("UTF-8") << text.toUtf8() << tree;
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBF" + text.toUtf8()) << tree;
    // The byte E9 followed by a blank is not valid UTF-8, so the file is read as Windows-1252,
    // where E9 is é and 80 is the euro sign.
    QTest::newRow("Windows-1252") << QByteArray("- Caf\xE9 \x80\n") << QStringList{"Café €"};
    // In UTF-16 the ASCII characters of this text carry a zero byte each. Without a mark to say
    // so, these bytes look like NULs, and the file is refused.
    QTest::newRow("UTF-16 without its mark: no text")
        << QByteArray(QStringEncoder(QStringEncoder::Utf16LE)(text)) << QStringList{};
    // The literal is split because the E of ELF would otherwise be read as a further digit of the
    // hexadecimal escape. The length is given because the bytes end in NULs.
    QTest::newRow("binary bytes") << QByteArray(
                                         "\x7F"
                                         "ELF\x02\x01\0\0",
                                         8)
                                  << QStringList{};
}

void TestInterchange::indentedTextFile_decoded()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    const ReadOutcome read = readIndentedTextFile(bytes, MaxNodes);
    // An empty list marks a row that must be refused, so this table cannot hold a file that is
    // read as an empty outline. The early return leaves the decoded rows to the checks below.
    if (lines.isEmpty()) {
        QVERIFY(!read.ok());
        QVERIFY2(read.error.contains(u"NUL"), qPrintable(read.error));
        return;
    }
    QVERIFY2(read.ok(), qPrintable(read.error));
    // The fetched variable hides the helper of the same name, so the helper is called through the
    // global scope.
    QCOMPARE(::lines(read.outline), lines);
}

// Rows say for each format whether a label comes back unchanged. Labels beginning with a marker,
// and empty ones, separate the two: Markdown keeps them, indented text does not.
void TestInterchange::indentedText_keeps_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("markdown");
    QTest::addColumn<bool>("indentedText");
    QTest::newRow("plain") << "Apple pie" << true << true;
    QTest::newRow("tab inside") << "a\tb" << true << true;
    QTest::newRow("marker-like but not a marker") << "-x" << true << true;
    QTest::newRow("number with decimals") << "1.5 kg" << true << true;
    const QString byteOrderMark(QChar(0xFEFF));
    QTest::newRow("byte-order mark inside") << "a" + byteOrderMark << true << true;
    QTest::newRow("empty") << "" << true << false;
    QTest::newRow("begins with a marker") << "- x" << true << false;
    QTest::newRow("only a marker") << "12." << true << false;
    QTest::newRow("begins with a bullet") << QString::fromUtf8("\u2022 x") << true << false;
    QTest::newRow("begins with an outliner's bullet")
        << QString::fromUtf8("\u2610 x") << true << false;
    // A leading mark would be skipped as the file's own if the label came first in an indented
    // text, while the mark further inside a label, in the row above, does no harm.
    QTest::newRow("begins with a byte-order mark") << byteOrderMark + "a" << true << false;
    QTest::newRow("leading blank") << " a" << false << false;
    // The readers trim this kind of blank from the end of a line, so neither format can give it
    // back.
    QTest::newRow("trailing no-break space") << "a\u00A0" << false << false;
    QTest::newRow("line feed") << "a\nb" << false << false;
    QTest::newRow("carriage return") << "a\rb" << false << false;
}

void TestInterchange::indentedText_keeps()
{
    QFETCH(QString, label);
    QFETCH(bool, markdown);
    QFETCH(bool, indentedText);
    QCOMPARE(markdownKeeps(label), markdown);
    QCOMPARE(indentedTextKeeps(label), indentedText);
}

void TestInterchange::opml_writtenDocument()
{
    const Outline outline{{0, "Fruit"}, {1, "Apple \"Cox\""}, {2, "a\tb\nc"}, {0, "<Veg> & co"}};
    // Pins the exact bytes. The tab and line break in a label are written as references, because
    // an XML reader turns literal ones in an attribute into blanks. A node without children closes
    // its own tag, and the line break in the title becomes a blank.
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<opml version=\"2.0\">\n"
        "  <head>\n"
        "    <title>Shopping &amp; more</title>\n"
        "  </head>\n"
        "  <body>\n"
        "    <outline text=\"Fruit\">\n"
        "      <outline text=\"Apple &quot;Cox&quot;\">\n"
        "        <outline text=\"a&#9;b&#10;c\"/>\n"
        "      </outline>\n"
        "    </outline>\n"
        "    <outline text=\"&lt;Veg&gt; &amp; co\"/>\n"
        "  </body>\n"
        "</opml>\n";
    QCOMPARE(writeOpml(outline, "Shopping\n& more"), expected);
}

// Rows give a label and what is read after writing it to OPML. Each UTF-16 unit that XML cannot
// carry becomes one U+FFFD, so the label keeps its length.
void TestInterchange::opml_unwritableCharacters_replaced_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("readBack");
    const QString r(QChar::ReplacementCharacter);
    // Together these two make one valid character. Alone or in the wrong order, each half is
    // replaced on its own, so the reversed pair gives two U+FFFD.
    const QChar high(0xD83D), low(0xDE00);
    QTest::newRow("NUL and U+0001") << QString("a") + QChar(0) + "b\x01"
                                    << "a" + r + "b" + r;
    QTest::newRow("vertical tab, form feed, escape") << "\v\f\x1B" << r + r + r;
    QTest::newRow("lone high surrogate") << QString("a") + high << "a" + r;
    QTest::newRow("lone low surrogate") << low + QString("a") << r + "a";
    QTest::newRow("pair the wrong way round") << QString(low) + high << r + r;
    QTest::newRow("U+FFFE and U+FFFF") << QString(QChar(0xFFFE)) + QChar(0xFFFF) << r + r;
    QTest::newRow("pair kept") << QString(high) + low << QString(high) + low;
    // The carriage return survives only if it is written as a reference, since an XML reader turns
    // a literal one into a line feed or blank.
    QTest::newRow("tab, line feed, carriage return kept") << "\ta\r\nb\r"
                                                          << "\ta\r\nb\r";
    QTest::newRow("rarer characters XML allows kept") << "\u007F\u0085\uFDD0\U0001FFFE\U0010FFFF"
                                                      << "\u007F\u0085\uFDD0\U0001FFFE\U0010FFFF";
}

void TestInterchange::opml_unwritableCharacters_replaced()
{
    QFETCH(QString, label);
    QFETCH(QString, readBack);
    // The label also serves as the title, so an unwritable character there must not spoil the file
    // either. The child after it shows that the rest of the tree is still read.
    const ReadOutcome outcome = readOpml(writeOpml({{0, label}, {1, "next"}}, label), MaxNodes);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(lines(outcome.outline), (QStringList{readBack, ">next"}));
}

// Rows are whole files with the outline they must give. They fix which elements count as nodes,
// where a label comes from, and what is passed over without an error.
void TestInterchange::opml_read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    using L = QStringList;
    QTest::newRow("another outliner's export")
        << QByteArray(R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- exported by an outliner -->
<opml version="2.0">
  <head>
    <title>Groceries</title>
    <dateCreated>Mon, 02 Feb 2026 10:00:00 GMT</dateCreated>
    <ownerName>Sam</ownerName>
    <expansionState>1,3</expansionState>
  </head>
  <body>
    <outline text="Fruit" _note="fresh only" created="Mon, 02 Feb 2026 10:00:00 GMT">
      <outline type="link" url="http://example.org/apple" text="Apple &amp; pear"/>
      <outline _status="checked" text="Caf&#233; &lt;au lait&gt;">
        <outline text='&#x6771;&#x4EAC; &quot;q&quot; &apos;s&apos; "d"'/>
      </outline>
    </outline>
    <outline text="Feeds" type="rss" xmlUrl="http://example.org/feed.xml" htmlUrl="http://example.org/"/>
    <outline title="no text attribute"/>
  </body>
</opml>
)") << L{"Fruit", ">Apple & pear",    ">Café <au lait>", ">>東京 \"q\" 's' \"d\"",
         "Feeds", "no text attribute"};
    QTest::newRow("outlines in the head passed over")
        << QByteArray(
               "<opml><head><outline text='no'/></head><body><outline text='yes'/>"
               "</body></opml>")
        << L{"yes"};
    // The outline inside the unknown element is skipped with it, but b, which follows, is still a
    // child of a.
    QTest::newRow("other elements passed over with what they hold")
        << QByteArray(
               "<opml><body><outline text='a'><extra><outline text='no'/></extra>"
               "<outline text='b'/></outline><outline text='c'/></body></opml>")
        << L{"a", ">b", "c"};
    QTest::newRow("a later body passed over")
        << QByteArray(
               "<opml><body><outline text='a'/></body><body><outline text='no'/>"
               "</body></opml>")
        << L{"a"};
    QTest::newRow("prefixed outline is another element")
        << QByteArray(
               "<opml xmlns:x='urn:x'><body><x:outline text='no'/><outline text='a'/>"
               "</body></opml>")
        << L{"a"};
    QTest::newRow("comments, text, CDATA and instructions passed over")
        << QByteArray(
               "<opml><body>words<!-- c --><?pi x?><outline text='a'><![CDATA[<x>]]>"
               "</outline></body></opml>")
        << L{"a"};
    // In the first outline the line feed and tab stand literally in the attribute, and XML turns
    // them into blanks. In the second they are references, which XML leaves alone.
    QTest::newRow("a literal line break is a blank, a reference is kept")
        << QByteArray(
               "<opml><body><outline text='a\nb\tc'/><outline text='a&#10;b&#9;c'/>"
               "</body></opml>")
        << L{"a b c", "a\nb\tc"};
    // The byte E9 before the quote would be malformed in UTF-8, so the file can only be read by
    // following its declaration.
    QTest::newRow("ISO-8859-1 declared")
        << QByteArray(
               "<?xml version='1.0' encoding='ISO-8859-1'?><opml><body><outline text='Caf\xE9'/>"
               "</body></opml>")
        << L{"Café"};
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    QTest::newRow("UTF-16 with a byte-order mark")
        << QByteArray(utf16(u"<opml><body><outline text='東京'/></body></opml>")) << L{"東京"};
    QTest::newRow("empty body") << QByteArray("<opml><head/><body/></opml>") << L{};
    // What counts is whether the text attribute is there, not whether it holds anything: the last
    // outline has an empty text, so its title is not used.
    QTest::newRow("the label: text, else title, else empty")
        << QByteArray(
               "<opml version='1.0'><body><outline title='Feed' text='Shown'/>"
               "<outline title='Title alone'/><outline type='rss'/>"
               "<outline text='' title='an empty text wins'/></body></opml>")
        << L{"Shown", "Title alone", "", ""};
    QTest::newRow("version 1.0 without a head")
        << QByteArray("<opml version='1.0'><body><outline text='a'/></body></opml>") << L{"a"};
    QTest::newRow("blanks around a label kept")
        << QByteArray("<opml><body><outline text='  a  '/></body></opml>") << L{"  a  "};
}

void TestInterchange::opml_read()
{
    QFETCH(QByteArray, bytes);
    const ReadOutcome outcome = readOpml(bytes, MaxNodes);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QFETCH(QStringList, expected);
    QCOMPARE(lines(outcome.outline), expected);
}

void TestInterchange::opml_refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    // The rows give only the beginning of the message, as much as matters for each case. Where a
    // position follows, it is part of what is checked.
    const QString malformed = "The file is not well-formed XML (";
    QTest::newRow("empty input") << QByteArray() << "The file is empty.";
    QTest::newRow("blanks only") << QByteArray(" \n") << "The file is empty.";
    QTest::newRow("garbage bytes") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << malformed;
    QTest::newRow("plain text") << QByteArray("Fruit\n\tApple\n") << malformed;
    QTest::newRow("unclosed tag") << QByteArray(
                                         "<opml>\n<body>\n<outline text='a'>\n</body>\n</opml>")
                                  << malformed + "line 4, column 7";
    QTest::newRow("cut short") << QByteArray("<opml><body><outline text='a'/>")
                               << malformed + "line 1, column 31): Premature end of document.";
    QTest::newRow("bad byte in UTF-8")
        << QByteArray("<opml><body><outline text='\xFF'/></body></opml>") << malformed;
    // XML knows only five named entities without a declaration, and this one from HTML is not
    // among them.
    QTest::newRow("undeclared entity")
        << QByteArray("<opml><body><outline text='&nbsp;'/></body></opml>") << malformed;
    QTest::newRow("reference to a character XML cannot hold")
        << QByteArray("<opml><body><outline text='&#1;'/></body></opml>") << malformed;
    // The fault comes after the outline has been read in full, so the reader must go on to the end
    // of the document before it reports success.
    QTest::newRow("second top element") << QByteArray("<opml><body/></opml><opml/>") << malformed;
    QTest::newRow("wrong top element")
        << QByteArray("<?xml version='1.0'?>\n<rss version='2.0'><channel/></rss>")
        << "The file's top element is <rss>, not <opml> (line 2, column 19).";
    QTest::newRow("no body")
        << QByteArray("<opml>\n<head><title>t</title></head>\n</opml>")
        << "The file has no <body> inside <opml>, so it holds no outline (<opml> ends at line "
           "3, column 7).";
    // Only a body directly inside the top element counts. This one is inside the head and is
    // passed over with it.
    QTest::newRow("body outside opml")
        << QByteArray("<opml><head><body><outline text='a'/></body></head></opml>")
        << "The file has no <body>";
    // The rows below differ in what the document type holds, but each is refused for declaring one
    // at all.
    const QString declaresType = "The file declares a document type (line ";
    QTest::newRow("billion laughs") << QByteArray(R"(<?xml version="1.0"?>
<!DOCTYPE opml [
 <!ENTITY a "aaaaaaaaaa">
 <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
 <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
 <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
 <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
 <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
 <!ENTITY g "&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;">
 <!ENTITY h "&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;">
 <!ENTITY i "&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;">
]>
<opml><body><outline text="&i;&i;&i;&i;&i;&i;&i;&i;">&i;&i;&i;&i;</outline></body></opml>
)") << declaresType + "12, column 2)";
    QTest::newRow("parameter entities") << QByteArray(R"(<!DOCTYPE opml [
 <!ENTITY % a "<!ENTITY b 'bbbbbbbbbbbbbbbb'>">
 %a;
]>
<opml><body><outline text="&b;"/></body></opml>)")
                                        << declaresType;
    QTest::newRow("external entity") << QByteArray(R"(<!DOCTYPE opml [
 <!ENTITY x SYSTEM "file:///etc/passwd">
]>
<opml><body><outline text="&x;"/></body></opml>)")
                                     << declaresType;
    QTest::newRow("external document type")
        << QByteArray("<!DOCTYPE opml SYSTEM 'http://example.org/opml.dtd'><opml><body/></opml>")
        << declaresType;
}

void TestInterchange::opml_refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    const ReadOutcome outcome = readOpml(bytes, MaxNodes);
    QVERIFY2(outcome.error.startsWith(says), qPrintable(outcome.error));
    // A refused file must not leave a partial outline behind, even where the fault comes after
    // nodes that were already read.
    QVERIFY(outcome.outline.empty());
}

void TestInterchange::opml_invisibleCharacter_namedInTheError_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("named");
    // The length is given because a byte array built from the literal alone would end at the NUL.
    QTest::newRow("a NUL in a label")
        << QByteArray("<opml>\n<body><outline text='a\0b'/></body></opml>", 46) << "U+0000";
    QTest::newRow("a NUL between elements")
        << QByteArray("<opml>\n<body>\n\0<outline text='a'/></body></opml>", 45) << "U+0000";
    // The literal is split after the escape, as the d that follows would otherwise count as
    // another hexadecimal digit.
    QTest::newRow("a control character in a name") << QByteArray(
                                                          "<opml>\n<bo\x01"
                                                          "dy/></opml>")
                                                   << "U+0001";
}

void TestInterchange::opml_invisibleCharacter_namedInTheError()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, named);
    const ReadOutcome outcome = readOpml(bytes, MaxNodes);
    QVERIFY(!outcome.ok());
    QVERIFY2(outcome.error.contains(named), qPrintable(outcome.error));
    QVERIFY2(outcome.error.contains(u"line "), qPrintable(outcome.error));
    // The message has to name the character by its code. Quoting it raw would put a control
    // character into text meant for display.
    for (const QChar c : outcome.error)
        QVERIFY2(c.category() != QChar::Other_Control, qPrintable(outcome.error));
}

// Reads a file with attributes, a head and prefixed names that the outline does not show, writes
// it again and reads that. The second read must give the same outline and the same head, so that
// nothing is lost by opening and saving.
void TestInterchange::opml_keepsWhatItDoesNotShow()
{
    const QByteArray file = R"(<?xml version="1.0" encoding="UTF-8"?>
<opml version="2.0">
  <head>
    <title>Groceries &amp; more</title>
    <ownerName>Sam</ownerName>
    <expansionState>1,3</expansionState>
    <dc:creator xmlns:dc="http://purl.org/dc/elements/1.1/">Sam S.</dc:creator>
  </head>
  <body>
    <outline text="Fruit" _note="fresh only" created="Mon, 02 Feb 2026 10:00:00 GMT">
      <outline type="link" url="http://example.org/apple" text="Apple"/>
    </outline>
    <outline title="Feed" type="rss" xmlUrl="http://example.org/feed.xml"/>
    <outline text="Plain"/>
    <outline xmlns:q="urn:q" text="Marked" q:done="yes"/>
  </body>
</opml>
)";
    QString head;
    // The third argument receives the file's head, which is not part of the outline and has to be
    // handed to the writer separately.
    const ReadOutcome read = readOpml(file, MaxNodes, &head);
    QVERIFY2(read.ok(), qPrintable(read.error));
    QCOMPARE(read.outline.size(), std::size_t(5));
    QVERIFY(read.outline[0].attributes);
    // The text attribute is missing from the list because it became the label. The others are kept
    // in the order of the file.
    QCOMPARE(
        *read.outline[0].attributes,
        (NodeAttributes{{"_note", "fresh only"}, {"created", "Mon, 02 Feb 2026 10:00:00 GMT"}}));
    QCOMPARE(*read.outline[1].attributes,
             (NodeAttributes{{"type", "link"}, {"url", "http://example.org/apple"}}));
    QCOMPARE(read.outline[2].label, QStringLiteral("Feed"));
    // This node has no text, so its title gave the label. The title stays among the attributes all
    // the same, so it is not lost on writing.
    QCOMPARE(*read.outline[2].attributes,
             (NodeAttributes{
                 {"title", "Feed"}, {"type", "rss"}, {"xmlUrl", "http://example.org/feed.xml"}}));
    // A node with nothing but its text holds no attribute list at all, rather than an empty one.
    QVERIFY(!read.outline[3].attributes);
    // Names with a prefix are kept as written, their declarations with them.
    QCOMPARE(*read.outline[4].attributes,
             (NodeAttributes{{"xmlns:q", "urn:q"}, {"q:done", "yes"}}));
    QVERIFY2(head.contains(u"<ownerName>Sam</ownerName>"), qPrintable(head));

    // Written back with the head it came with, and read again: the same, to the attribute.
    const QByteArray written = writeOpml(read.outline, QStringLiteral("ignored"), head);
    // When a head is given, its own title is used, and the title passed as an argument must not
    // appear anywhere in the file.
    QVERIFY2(written.contains("<ownerName>Sam</ownerName>") &&
                 written.contains("<title>Groceries &amp; more</title>") &&
                 written.contains("<dc:creator xmlns:dc=\"http://purl.org/dc/elements/1.1/\">"
                                  "Sam S.</dc:creator>") &&
                 !written.contains("ignored"),
             written.constData());
    QString again;
    const ReadOutcome back = readOpml(written, MaxNodes, &again);
    QVERIFY2(back.ok(), qPrintable(back.error));
    QVERIFY(back.outline == read.outline);
    QCOMPARE(again, head);
}

// The limit is 10000 attributes on one element, the text included. So 9999 extra ones are just
// read and 10000 are refused. It applies to the head as well as to outline elements.
void TestInterchange::opml_manyAttributes_refusedBeforeTheReaderSlowsDown_data()
{
    QTest::addColumn<int>("attributes");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QByteArray>("around");  // where the attributes stand
    QTest::newRow("ten thousand with its text: read") << 9999 << false << QByteArray("outline");
    QTest::newRow("one more: refused") << 10000 << true << QByteArray("outline");
    QTest::newRow("half a million: refused") << 500000 << true << QByteArray("outline");
    QTest::newRow("on the head: refused") << 20000 << true << QByteArray("head");
}

void TestInterchange::opml_manyAttributes_refusedBeforeTheReaderSlowsDown()
{
    QFETCH(int, attributes);
    QFETCH(bool, refused);
    QFETCH(QByteArray, around);
    QByteArray many;
    for (int i = 0; i < attributes; ++i)
        many += " a" + QByteArray::number(i) + "='v=\"1\"'";  // an "=" in a value counts not
    const QByteArray file =
        around == "head"
            ? "<opml>\n<!-- a=1 b=2 -->\n<head" + many + "/><body><outline text='x'/></body></opml>"
            : "<opml>\n<!-- a=1 b=2 -->\n<body><outline text='x'" + many + "/></body></opml>";
    const ReadOutcome read = readOpml(file, MaxNodes);
    if (!refused) {
        QVERIFY2(read.ok(), qPrintable(read.error));
        QCOMPARE(lines(read.outline), QStringList{"x"});
        return;
    }
    QVERIFY(!read.ok());
    QCOMPARE(read.error, QStringLiteral("An element on line 3 has more than 10000 attributes; an "
                                        "outline needs a handful, so Quendle does not read it."));
}

// Pins the written form byte for byte: a first line with the version and the number of nodes, then
// for each node its depth, a tab and its label.
void TestInterchange::clipboard_writtenForm()
{
    const Outline outline{{0, "Fruit"},
                          {1, "Apple \\ pear"},
                          {0, "Two\r\nlines"},
                          {1, QString("\t") + QChar(0) + QChar(0xDBFF) + "é\x7F"}};
    // A backslash is doubled, and control characters are escaped, so a label can never break its
    // line or its tab. The lone surrogate is escaped too, as it has no valid UTF-8 form, while é
    // is written as its plain bytes.
    QCOMPARE(writeClipboardTree(outline), QByteArray("quendle-tree 1 4\n"
                                                     "0\tFruit\n"
                                                     "1\tApple \\\\ pear\n"
                                                     "0\tTwo\\r\\nlines\n"
                                                     "1\t\\t\\u0000\\udbff\xC3\xA9\\u007f\n"));
    // An empty outline still gives a first line, which tells it apart from an empty clipboard.
    QCOMPARE(writeClipboardTree({}), QByteArray("quendle-tree 1 0\n"));
}

void TestInterchange::clipboard_refused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("says");
    const QString notATree = "The clipboard does not hold a Quendle tree.";
    const QString damaged = "The tree on the clipboard is damaged (line ";
    QTest::newRow("empty") << QByteArray() << notATree;
    QTest::newRow("plain text") << QByteArray("Fruit\n\tApple\n") << notATree;
    QTest::newRow("newer form") << QByteArray("quendle-tree 2 1\n0\ta\n")
                                << "The clipboard holds a tree in form 2, which";
    QTest::newRow("no version") << QByteArray("quendle-tree \n") << damaged + "1: no version";
    QTest::newRow("no count") << QByteArray("quendle-tree 1\n") << damaged + "1: no number";
    QTest::newRow("count not a number") << QByteArray("quendle-tree 1 -1\n") << damaged + "1:";
    // The number in the first line reveals the loss: the text ends neatly after a line, but after
    // 2 nodes of the promised 3.
    QTest::newRow("cut short at a line end")
        << QByteArray("quendle-tree 1 3\n0\ta\n1\tb\n") << damaged + "3: 2 of 3 nodes).";
    // A line counts as whole only with its line feed. Without that rule, "ab" could be the start
    // of a longer label cut short without notice.
    QTest::newRow("cut short inside a line")
        << QByteArray("quendle-tree 1 1\n0\tab") << damaged + "2: a broken label).";
    QTest::newRow("more nodes than promised")
        << QByteArray("quendle-tree 1 1\n0\ta\n0\tb\n") << damaged + "3: more nodes";
    QTest::newRow("first node not a root")
        << QByteArray("quendle-tree 1 1\n1\ta\n") << damaged + "2: deeper";
    QTest::newRow("depth jumps two levels")
        << QByteArray("quendle-tree 1 2\n0\ta\n2\tb\n") << damaged + "3: deeper";
    QTest::newRow("no depth") << QByteArray("quendle-tree 1 1\n\ta\n") << damaged + "2: no depth";
    // Ten zeros would still be 0 as a number, so it is the length of the digits that is refused
    // here.
    QTest::newRow("depth too long to be one")
        << QByteArray("quendle-tree 1 1\n0000000000\ta\n") << damaged + "2: no depth";
    QTest::newRow("depth and label not split by a tab")
        << QByteArray("quendle-tree 1 1\n0 a\n") << damaged + "2: no depth";
    QTest::newRow("unknown escape")
        << QByteArray("quendle-tree 1 1\n0\ta\\x\n") << damaged + "2: a broken label";
    QTest::newRow("escape cut short")
        << QByteArray("quendle-tree 1 1\n0\t\\u12\n") << damaged + "2: a broken label";
    QTest::newRow("escape not hexadecimal")
        << QByteArray("quendle-tree 1 1\n0\t\\u12g4\n") << damaged + "2: a broken label";
    QTest::newRow("backslash at the very end")
        << QByteArray("quendle-tree 1 1\n0\ta\\") << damaged + "2: a broken label";
    // C3 begins a sequence of two bytes in UTF-8, and a line feed cannot be the second.
    QTest::newRow("invalid UTF-8") << QByteArray("quendle-tree 1 1\n0\t\xC3\n")
                                   << "The tree on the clipboard is damaged: it is not valid";
}

void TestInterchange::clipboard_refused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, says);
    const ReadOutcome outcome = readClipboardTree(bytes, MaxNodes);
    QVERIFY2(outcome.error.startsWith(says), qPrintable(outcome.error));
    QVERIFY(outcome.outline.empty());
}

// Every form cut short is refused, and a changed byte gives an error or a well-formed tree
// that writes and reads back the same.
void TestInterchange::clipboard_damaged_refusedOrWellFormed()
{
    const quint32 base = baseSeed();
    for (quint32 seed = base; seed < base + 100; ++seed) {
        const QByteArray form = writeClipboardTree(OutlineGenerator(seed).outline(Labels::Any));
        // Each shorter length is tried, from nothing up to the form without its last line feed.
        // Cuts may fall inside the number of nodes, an escape or a UTF-8 sequence, and none may
        // pass for a whole tree.
        for (qsizetype cut = 0; cut < form.size(); ++cut) {
            QVERIFY2(!readClipboardTree(form.left(cut), MaxNodes).ok(),
                     qPrintable(QStringLiteral("seed %1, cut at %2").arg(seed).arg(cut)));
        }
        QRandomGenerator rng(seed);
        for (int change = 0; change < 50; ++change) {
            // Each change starts from the intact form, so just one byte is touched at a time. The
            // byte drawn may equal the one it replaces, in which case the form is simply read as
            // before.
            QByteArray changed = form;
            changed[rng.bounded(int(changed.size()))] = char(rng.bounded(256));
            const ReadOutcome outcome = readClipboardTree(changed, MaxNodes);
            // A refusal is a good outcome here. The checks below are for changes that still give a
            // readable form, such as one letter of a label turned into another.
            if (!outcome.ok())
                continue;
            QVERIFY2(quendle::isWellFormed(outcome.outline),
                     qPrintable(QStringLiteral("seed %1, change %2").arg(seed).arg(change)));
            // Whatever the reader accepts must also be something the writer can express, or a
            // damaged form could yield an outline that changes when copied again.
            QVERIFY2(readClipboardTree(writeClipboardTree(outcome.outline), MaxNodes).outline ==
                         outcome.outline,
                     qPrintable(QStringLiteral("seed %1, change %2").arg(seed).arg(change)));
        }
    }
}

// The tests need no windows, so this main sets up a core application only. The moc file has to be
// included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestInterchange)
#include "tst_interchange.moc"
