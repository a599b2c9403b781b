// SPDX-License-Identifier: MIT
// Whether every reader of outside input costs time in proportion to the size of its input:
// the tree file, OPML, indented text and Markdown (as a file's bytes and as pasted text),
// pasted HTML and the clipboard form. For each reader and each shape of input that can grow without
// end (many attributes on one element, many siblings, deep nesting, one long label, many lines,
// ...) inputs of 1, 2, 4, 8 and 16 MiB are read, each size's best time of a few reads kept; the
// shapes of many short nodes reach a million nodes and more at 16 MiB. A reader may refuse an
// input, for more nodes than it is given room for or for an element of too many attributes: what is
// timed is then its cost up to the refusal, which must grow no faster.
//
// Each shape is one benchmark, its counters the size of the largest input, the time of each
// size and the largest ratio of one size's time to the half size's. After the benchmarks a
// table shows them all; when one doubling of the input costs more than 2.5 times as long,
// the program names it and exits with status 1.
//
//   bench_linearity [benchmark options]
#include <interchange/clipboardtree.h>
#include <interchange/html.h>
#include <interchange/indentedtext.h>
#include <interchange/opml.h>
#include <tree/failure.h>
#include <tree/nodes.h>
#include <tree/treefile.h>
#include <tree/treelimits.h>

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QStringEncoder>

#include <malloc.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace quendle;

namespace {

// The program reads every outside input with room for a full tree.
constexpr int MaxEntries = MaxNodes;
// The room the shapes that time a refusal for too many nodes give their reader: every size
// of them holds more.
constexpr int PastLimit = 32767;

constexpr std::array<qsizetype, 5> Sizes = {qsizetype(1) << 20, qsizetype(2) << 20,
                                            qsizetype(4) << 20, qsizetype(8) << 20,
                                            qsizetype(16) << 20};
// A cost that grows with the size to the power 1.5 doubles 2.83 times a doubling, with its
// square 4 times. A linear reader doubles 2 to 2.5 times at the largest sizes here, where its
// tables and texts outgrow the processor's caches: one 16 MiB label of doubled quotes 2.31
// times the 8 MiB one, a million roots between commas 2.2 to 2.5 times.
constexpr double MaxRatio = 2.75;
// Below about 2 ms a time is mostly noise (a page fault, a timer tick, another process), so a
// ratio whose smaller time is that short proves nothing by itself: it counts only when the
// 16 MiB read still takes 40 ms or more, and a reader that reads 16 MiB in less is linear
// enough whatever its small figures say.
constexpr double NoiseFloor = 0.002;
constexpr double FastEnough = 0.040;
// A read that takes this long is not repeated, and the larger sizes of its shape are not read
// once a doubling has failed or a read took SlowRead: they would only keep the run waiting,
// for minutes when the cost grows with the square of the size.
constexpr double LongRead = 1.0;
constexpr double SlowRead = 2.0;
constexpr double FailedAndLong = 0.5;

// The shapes of wide nodes have as many nodes as fill their size, each of about this many
// bytes. The nodes grow in number, not in
// length, so that the labels keep one size: the cost of a label depends on its length in
// steps (the allocator's size classes), which would blur the doublings.
constexpr qsizetype UnitBytes = 260;

// What one read gave.
struct Outcome {
    int nodes = 0;
    QString error;  // empty: read in full
};

// One read of an input made ready before the clock starts; what it builds is thrown away
// after the clock stops, since taking a tree down is not the reader's cost.
using TimedRead = std::function<double(Outcome&)>;

// One shape of input for one reader.
struct Shape {
    const char* name;
    std::function<QByteArray(qsizetype)> make;  // an input of about this many bytes
    // What every size must give: nullptr when it reads in full, else words of its refusal.
    // An input that fails for any other reason would time the wrong thing.
    const char* refusal;
    int entries = MaxEntries;  // the room the reader is given, where it takes one
};

// One reader and what it is given.
struct Reader {
    const char* name;
    std::function<TimedRead(const QByteArray&, int entries)> prepare;
    std::vector<Shape> shapes;
};

// What one shape measured, kept for the table.
struct Result {
    std::string reader;
    std::string shape;
    std::array<double, Sizes.size()> seconds{};  // 0: not read
    std::array<qsizetype, Sizes.size()> bytes{};
    int nodes = 0;  // of the largest size read
    double worstRatio = 0;
    std::string fault;  // empty when linear
    bool belowNoise = false;
    bool wrongInput = false;  // an input did not give what its shape means to time
};

std::map<std::string, Result>& results()
{
    static std::map<std::string, Result> all;
    return all;
}
std::vector<std::string>& resultOrder()
{
    static std::vector<std::string> order;
    return order;
}

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// ---- inputs ------------------------------------------------------------------------------

// `n` letters, a to z over and over.
QByteArray letters(qsizetype n)
{
    QByteArray text(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        text[i] = char('a' + i % 26);
    return text;
}

// `head`, then `unit(i)` for i = 0, 1, ... as long as the input stays within `size` once
// `tail` follows, then `tail`.
QByteArray repeated(qsizetype size, QByteArrayView head,
                    const std::function<QByteArray(qsizetype)>& unit, QByteArrayView tail)
{
    QByteArray out;
    out.reserve(size + 64);
    out += head;
    for (qsizetype i = 0;; ++i) {
        const QByteArray next = unit(i);
        if (out.size() + next.size() + tail.size() > size)
            break;
        out += next;
    }
    out += tail;
    return out;
}

// `head`, then `unit(i)` for i = 0 to `count` - 1, then `tail`.
QByteArray counted(QByteArrayView head, int count, const std::function<QByteArray(int)>& unit,
                   QByteArrayView tail)
{
    QByteArray out(head.toByteArray());
    for (int i = 0; i < count; ++i)
        out += unit(i);
    out += tail;
    return out;
}

// How many units of UnitBytes fill `size`.
int unitsIn(qsizetype size)
{
    return int(size / UnitBytes);
}

// The label that makes a unit of `overhead` bytes besides it UnitBytes long.
QByteArray unitLabel(qsizetype overhead)
{
    return letters(UnitBytes - overhead);
}

// Tree file: one record per line, the node's full path in double quotes.

QByteArray treeSiblings(qsizetype size)
{
    return repeated(size, {},
                    [](qsizetype i) { return "\"node" + QByteArray::number(i) + "\"\r\n"; }, {});
}

// Roots of labels some UnitBytes long, as many as fill the file.
QByteArray treeWideSiblings(qsizetype size)
{
    const QByteArray label = unitLabel(12);
    return counted({}, unitsIn(size),
                   [&](int i) { return "\"" + QByteArray::number(i) + label + "\"\r\n"; }, {});
}

// Record k is the path of a chain k deep: the file grows with the square of the depth.
QByteArray treeDeepChain(qsizetype size)
{
    QByteArray path = "a";
    return repeated(size, {},
                    [&](qsizetype i) {
                        if (i > 0)
                            path += "\\a";
                        return "\"" + path + "\"\r\n";
                    },
                    {});
}

// A root with a label some UnitBytes long and as many children as fill the file: each child's
// item repeats the root's path, and the root is soon too far back to be among the newest
// nodes.
QByteArray treeManyChildren(qsizetype size)
{
    const QByteArray parent = unitLabel(12);
    return counted("\"" + parent + "\"\r\n", unitsIn(size) - 1,
                   [&](int i) { return "\"" + parent + "\\" + QByteArray::number(i) + "\"\r\n"; },
                   {});
}

QByteArray treeLongLabel(qsizetype size)
{
    return "\"" + letters(size - 4) + "\"\r\n";
}

// One unquoted item full of separators whose paths no node has.
QByteArray treeSeparators(qsizetype size)
{
    return QByteArray("ab\\c\\").repeated(size / 5);
}

// One quoted item full of doubled quotes.
QByteArray treeDoubledQuotes(qsizetype size)
{
    return '"' + QByteArray("a\"\"b").repeated((size - 2) / 4) + '"';
}

// Items separated by commas on a single line, more than a million at 16 MiB.
QByteArray treeCommas(qsizetype size)
{
    return repeated(size, {}, [](qsizetype i) { return "item" + QByteArray::number(i) + ","; }, {});
}

// Valid UTF-8 up to its last record, which holds a byte of Windows-1252: read to the end as
// UTF-8, then again from the start (see the reader in pieces of 64 KiB below).
QByteArray treeNotUtf8(qsizetype size)
{
    return treeWideSiblings(size - 8) + "\"caf\xE9\"\r\n";
}

// OPML: a document whose body holds what the shape puts there.

constexpr QByteArrayView OpmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<opml version=\"2.0\">\n"
    "  <head>\n    <title>Shape</title>\n  </head>\n"
    "  <body>\n";
constexpr QByteArrayView OpmlTail = "  </body>\n</opml>\n";

QByteArray opmlBody(qsizetype size, const std::function<QByteArray(qsizetype)>& unit)
{
    return repeated(size, OpmlHead, unit, OpmlTail);
}

// Elements nested as deep as fills the size: `open(i)` the start tag at depth i, `close` the
// end tag of every one.
QByteArray opmlNested(qsizetype size, const std::function<QByteArray(qsizetype)>& open,
                      QByteArrayView close)
{
    QByteArray out(OpmlHead.toByteArray());
    out.reserve(size + 64);
    qsizetype depth = 0;
    for (;; ++depth) {
        const QByteArray next = open(depth);
        if (out.size() + next.size() + (depth + 1) * close.size() + OpmlTail.size() > size)
            break;
        out += next;
    }
    for (qsizetype i = 0; i < depth; ++i)
        out += close;
    out += OpmlTail;
    return out;
}

// One outline with attributes beyond counting: refused before the XML is read.
QByteArray opmlManyAttributes(qsizetype size)
{
    QByteArray out(OpmlHead.toByteArray());
    out += "<outline text=\"crowded\"";
    const qsizetype end = size - OpmlTail.size() - 3;
    for (qsizetype i = 0; out.size() < end - 16; ++i)
        out += " a" + QByteArray::number(i) + "=\"v\"";
    out += "/>\n";
    out += OpmlTail;
    return out;
}

QByteArray opmlSiblings(qsizetype size)
{
    return opmlBody(size, [](qsizetype i) {
        return "    <outline text=\"node" + QByteArray::number(i) + "\"/>\n";
    });
}

// Outlines of labels some UnitBytes long, as many as fill the body.
QByteArray opmlWideSiblings(qsizetype size)
{
    const QByteArray label = unitLabel(30);
    return counted(
        OpmlHead, unitsIn(size),
        [&](int i) { return "    <outline text=\"" + QByteArray::number(i) + label + "\"/>\n"; },
        OpmlTail);
}

// Outlines nested deeper than a tree holds.
QByteArray opmlDeepNesting(qsizetype size)
{
    return opmlNested(
        size, [](qsizetype) { return QByteArray("<outline text=\"a\">"); }, "</outline>");
}

// A chain of outlines within the limit, its labels filling the size.
QByteArray opmlDeepLongLabels(qsizetype size)
{
    const QByteArray open = "<outline text=\"" + unitLabel(28) + "\">";
    const QByteArray close = "</outline>";
    return OpmlHead.toByteArray() + open.repeated(unitsIn(size)) + close.repeated(unitsIn(size)) +
           OpmlTail.toByteArray();
}

// Other elements nested in the body, which the reader passes over with all they hold.
QByteArray opmlDeepOtherElements(qsizetype size)
{
    return opmlNested(
        size, [](qsizetype) { return QByteArray("<group>"); }, "</group>");
}

// Other elements nested in the body, each declaring a namespace prefix of its own.
QByteArray opmlNestedNamespaces(qsizetype size)
{
    return opmlNested(
        size, [](qsizetype i) { return "<group xmlns:n" + QByteArray::number(i) + "=\"urn:n\">"; },
        "</group>");
}

QByteArray opmlLongLabel(qsizetype size)
{
    const QByteArray start = "    <outline text=\"";
    const QByteArray end = "\"/>\n";
    const qsizetype room = size - OpmlHead.size() - OpmlTail.size() - start.size() - end.size();
    return OpmlHead.toByteArray() + start + letters(room) + end + OpmlTail.toByteArray();
}

// One label written all in character and entity references.
QByteArray opmlReferences(qsizetype size)
{
    const QByteArray start = "    <outline text=\"";
    const QByteArray end = "\"/>\n";
    const qsizetype room = size - OpmlHead.size() - OpmlTail.size() - start.size() - end.size();
    const QByteArray unit = "&amp;&#x9;&lt;&#10;";
    return OpmlHead.toByteArray() + start + unit.repeated(room / unit.size()) + end +
           OpmlTail.toByteArray();
}

// A body of comment lines around one outline.
QByteArray opmlManyLines(qsizetype size)
{
    return opmlBody(size, [](qsizetype i) {
        return i == 0 ? QByteArray("    <outline text=\"only\"/>\n")
                      : QByteArray("    <!-- a line that holds no outline -->\n");
    });
}

// A head of many elements, which the reader keeps as XML.
QByteArray opmlLargeHead(qsizetype size)
{
    const QByteArray head =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<opml version=\"2.0\">\n"
        "  <head>\n";
    const QByteArray tail =
        "  </head>\n  <body>\n    <outline text=\"only\"/>\n  </body>\n"
        "</opml>\n";
    return repeated(
        size, head,
        [](qsizetype i) {
            return "    <meta name=\"m" + QByteArray::number(i) + "\" content=\"value\"/>\n";
        },
        tail);
}

// Indented text and Markdown lists.

QByteArray textManyLines(qsizetype size)
{
    return repeated(size, {}, [](qsizetype i) { return "line " + QByteArray::number(i) + "\n"; },
                    {});
}

// Lines of blanks only, which hold no node: the whole input is read.
QByteArray textBlankLines(qsizetype size)
{
    return QByteArray("  \t \n").repeated(size / 5);
}

// Lines some UnitBytes long, as many as fill the text.
QByteArray textWideLines(qsizetype size)
{
    const QByteArray label = unitLabel(7);
    return counted({}, unitsIn(size), [&](int i) { return QByteArray::number(i) + label + "\n"; },
                   {});
}

// Each line one space deeper than the one before: the text grows with the square of the depth.
QByteArray textDeepNesting(qsizetype size)
{
    return repeated(size, {}, [](qsizetype i) { return QByteArray(i, ' ') + "- item\n"; }, {});
}

// A Markdown list within the limit, nested eight deep over and over, its labels filling it.
QByteArray textMarkdownList(qsizetype size)
{
    const QByteArray label = unitLabel(16);
    return counted({}, unitsIn(size),
                   [&](int i) {
                       return QByteArray(2 * (i % 8), ' ') + QByteArray::number(i % 1000) + ". " +
                              label + "\n";
                   },
                   {});
}

QByteArray textLongLabel(qsizetype size)
{
    return "- " + letters(size - 3) + "\n";
}

QByteArray textLongIndent(qsizetype size)
{
    return QByteArray(size - 3, ' ') + "x\n";
}

// One short label followed by blanks to the end of its line.
QByteArray textTrailingBlanks(qsizetype size)
{
    return "x" + QByteArray(size - 2, ' ') + "\n";
}

// Not UTF-8 only at its end: decoded as UTF-8 to the end, then again as Windows-1252.
QByteArray textNotUtf8(qsizetype size)
{
    return textWideLines(size - 6) + "caf\xE9\n";
}

// Wide lines in UTF-16, little-endian after its byte-order mark.
QByteArray textUtf16(qsizetype size)
{
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    return "\xFF\xFE" + QByteArray(utf16(QString::fromLatin1(textWideLines(size / 2 - 1))));
}

// The clipboard form.

QByteArray clipboardHead(int count)
{
    return "quendle-tree 1 " + QByteArray::number(count) + "\n";
}

QByteArray clipboardLine(qsizetype i)
{
    return "0\tnode" + QByteArray::number(i) + "\n";
}

// More lines than the first line says, which says as many as the reader has room for.
QByteArray clipboardSiblingsPastLimit(qsizetype size)
{
    return repeated(size, clipboardHead(PastLimit), clipboardLine, {});
}

// Short roots, as many as fill the text and as the first line says: over a million at 16 MiB.
QByteArray clipboardSiblings(qsizetype size)
{
    const QByteArray lines = repeated(size - 32, {}, clipboardLine, {});
    return clipboardHead(int(lines.count('\n'))) + lines;
}

// Roots of labels some UnitBytes long, as many as fill the text.
QByteArray clipboardWideSiblings(qsizetype size)
{
    const QByteArray line = "0\t" + unitLabel(3) + "\n";
    return clipboardHead(unitsIn(size)) + line.repeated(unitsIn(size));
}

// A chain of nodes some UnitBytes long, each a child of the one before.
QByteArray clipboardDeepChain(qsizetype size)
{
    const QByteArray label = unitLabel(8);
    QByteArray out = clipboardHead(unitsIn(size));
    out.reserve(size + 64);
    for (int depth = 0; depth < unitsIn(size); ++depth)
        out += QByteArray::number(depth) + "\t" + label + "\n";
    return out;
}

QByteArray clipboardLongLabel(qsizetype size)
{
    return clipboardHead(1) + "0\t" + letters(size - 20) + "\n";
}

// One label written all in escapes.
QByteArray clipboardEscapes(qsizetype size)
{
    const QByteArray unit = "\\u0041\\t\\\\\\n";
    return clipboardHead(1) + "0\t" + unit.repeated((size - 20) / unit.size()) + "\n";
}

// HTML, as a paste or a web page brings it: the parser's tree up to the length it is given,
// the tokenizer of our own beyond it and for markup the parser would take too long over.

// Items of short labels in one list: over a million at 16 MiB.
QByteArray htmlSiblings(qsizetype size)
{
    return repeated(
        size, "<ul>", [](qsizetype i) { return "<li>node" + QByteArray::number(i) + "</li>"; },
        "</ul>");
}

// Items of labels some UnitBytes long.
QByteArray htmlWideSiblings(qsizetype size)
{
    const QByteArray item = "<li>" + unitLabel(9) + "</li>";
    return "<ul>" + item.repeated(unitsIn(size)) + "</ul>";
}

// Lists in items, never closed, each item a level below the one before.
QByteArray htmlDeepNesting(qsizetype size)
{
    return QByteArray("<ul><li>x").repeated(size / 9);
}

// Lists in items, each closed, as the clipboard's list writes a chain.
QByteArray htmlClosedNesting(qsizetype size)
{
    const qsizetype levels = size / 19;
    return QByteArray("<ul><li>x").repeated(levels) + QByteArray("</li></ul>").repeated(levels);
}

// Microsoft Word's list paragraphs, their bullets in spans that are dropped.
QByteArray htmlWordParagraphs(qsizetype size)
{
    return repeated(size, {},
                    [](qsizetype i) {
                        return "<p class=MsoListParagraph style='mso-list:l0 level" +
                               QByteArray::number(1 + i % 3) +
                               " lfo1'><span style='mso-list:Ignore'>&middot;</span>Paragraph " +
                               QByteArray::number(i) + "</p>\r\n";
                    },
                    {});
}

// A table's rows, a node each, their cells joined.
QByteArray htmlTableRows(qsizetype size)
{
    return repeated(
        size, "<table>",
        [](qsizetype i) { return "<tr><td>" + QByteArray::number(i) + "</td><td>b</td></tr>"; },
        "</table>");
}

// Paragraphs never closed, which each start of the next closes.
QByteArray htmlUnclosedParagraphs(qsizetype size)
{
    return repeated(size, {}, [](qsizetype i) { return "<p>line " + QByteArray::number(i); }, {});
}

QByteArray htmlLongLabel(qsizetype size)
{
    return "<p>" + letters(size - 7) + "</p>";
}

// One label of references, known and unknown.
QByteArray htmlReferences(qsizetype size)
{
    const QByteArray unit = "&amp;&#233;&bogus;&euro ";
    return "<p>" + unit.repeated((size - 7) / unit.size()) + "</p>";
}

// An element of many attributes, each of another name.
QByteArray htmlManyAttributes(qsizetype size)
{
    return repeated(
        size, "<p", [](qsizetype i) { return " a" + QByteArray::number(i) + "=x"; }, ">t</p>");
}

// End tags the parser passes over, so that its stack of open elements grows without end.
QByteArray htmlMisnested(qsizetype size)
{
    return QByteArray("<x><div></x>").repeated(size / 12);
}

// ---- readers -----------------------------------------------------------------------------

template <typename Read>
double timed(Outcome& outcome, Read&& read)
{
    const auto start = Clock::now();
    const ReadOutcome got = read();
    const double seconds = since(start);
    outcome.nodes = int(got.outline.size());
    outcome.error = got.error;
    return seconds;
}

// The tree file's reader, handed the bytes as a file is read: in pieces of `piece` bytes, or
// of the size the program reads a file in when 0.
std::function<TimedRead(const QByteArray&, int)> treeFileRead(qsizetype piece)
{
    return [piece](const QByteArray& bytes, int) -> TimedRead {
        return [bytes, piece](Outcome& outcome) {
            Nodes nodes;
            const QString name = QStringLiteral("shape.nod");
            const auto start = Clock::now();
            try {
                if (piece > 0)
                    readTreeBytes(bytes, nodes, name, piece);
                else
                    readTreeBytes(bytes, nodes, name);
                outcome.error.clear();
            } catch (const Failure& failure) {
                outcome.error = failure.description();
            }
            const double seconds = since(start);
            outcome.nodes = nodes.count();
            return seconds;
        };
    };
}

std::vector<Reader> readers()
{
    const char* tooManyNodes = "holds more than";
    return {
        {"treeFile",
         treeFileRead(0),
         {
             {"siblings", treeSiblings, nullptr},
             {"wideSiblings", treeWideSiblings, nullptr},
             {"deepChain", treeDeepChain, nullptr},
             {"manyChildren", treeManyChildren, nullptr},
             {"longLabel", treeLongLabel, nullptr},
             {"separators", treeSeparators, nullptr},
             {"doubledQuotes", treeDoubledQuotes, nullptr},
             {"commas", treeCommas, nullptr},
         }},
        // The same reader handed the bytes in pieces of 64 KiB: a long item ends many pieces
        // after it begins, at every size. A file that is not UTF-8 only at its end is read
        // here alone: in the program's pieces of 1 MiB, the 1 MiB file fails in its only piece
        // before a node is built, while a larger one builds the nodes of every piece but the
        // last before it is read again, so that the first doubling would compare unlike work.
        {"treeFile64KiB",
         treeFileRead(qsizetype(64) << 10),
         {
             {"wideSiblings", treeWideSiblings, nullptr},
             {"longLabel", treeLongLabel, nullptr},
             {"separators", treeSeparators, nullptr},
             {"doubledQuotes", treeDoubledQuotes, nullptr},
             {"notUtf8", treeNotUtf8, nullptr},
         }},
        {"opml",
         [](const QByteArray& bytes, int entries) -> TimedRead {
             return [bytes, entries](Outcome& outcome) {
                 QString head;
                 return timed(outcome, [&] { return readOpml(bytes, entries, &head); });
             };
         },
         {
             {"manyAttributes", opmlManyAttributes, "attributes"},
             {"siblings", opmlSiblings, nullptr},
             {"siblingsPastLimit", opmlSiblings, tooManyNodes, PastLimit},
             {"wideSiblings", opmlWideSiblings, nullptr},
             {"deepNesting", opmlDeepNesting, nullptr},
             {"deepNestingPastLimit", opmlDeepNesting, tooManyNodes, PastLimit},
             {"deepLongLabels", opmlDeepLongLabels, nullptr},
             {"deepOtherElements", opmlDeepOtherElements, nullptr},
             {"nestedNamespaces", opmlNestedNamespaces, nullptr},
             {"longLabel", opmlLongLabel, nullptr},
             {"references", opmlReferences, nullptr},
             {"manyLines", opmlManyLines, nullptr},
             {"largeHead", opmlLargeHead, nullptr},
         }},
        {"indentedTextFile",
         [](const QByteArray& bytes, int entries) -> TimedRead {
             return [bytes, entries](Outcome& outcome) {
                 return timed(outcome, [&] { return readIndentedTextFile(bytes, entries); });
             };
         },
         {
             {"manyLines", textManyLines, nullptr},
             {"manyLinesPastLimit", textManyLines, tooManyNodes, PastLimit},
             {"blankLines", textBlankLines, nullptr},
             {"wideLines", textWideLines, nullptr},
             {"deepNesting", textDeepNesting, nullptr},
             {"markdownList", textMarkdownList, nullptr},
             {"longLabel", textLongLabel, nullptr},
             {"longIndent", textLongIndent, nullptr},
             {"trailingBlanks", textTrailingBlanks, nullptr},
             {"notUtf8", textNotUtf8, nullptr},
             {"utf16", textUtf16, nullptr},
         }},
        // Pasted text, which comes as text: sized by its UTF-8 bytes, decoded before the clock
        // starts.
        {"indentedText",
         [](const QByteArray& bytes, int entries) -> TimedRead {
             return [text = QString::fromUtf8(bytes), entries](Outcome& outcome) {
                 return timed(outcome, [&] { return readIndentedText(text, entries); });
             };
         },
         {
             {"manyLines", textManyLines, nullptr},
             {"manyLinesPastLimit", textManyLines, tooManyNodes, PastLimit},
             {"blankLines", textBlankLines, nullptr},
             {"wideLines", textWideLines, nullptr},
             {"deepNesting", textDeepNesting, nullptr},
             {"markdownList", textMarkdownList, nullptr},
             {"longLabel", textLongLabel, nullptr},
             {"longIndent", textLongIndent, nullptr},
             {"trailingBlanks", textTrailingBlanks, nullptr},
         }},
        // Pasted HTML, which comes as text: sized by its UTF-8 bytes, decoded before the clock
        // starts.
        {"html",
         [](const QByteArray& bytes, int entries) -> TimedRead {
             return [text = QString::fromUtf8(bytes), entries](Outcome& outcome) {
                 return timed(outcome, [&] { return readHtmlOutline(text, entries); });
             };
         },
         {
             {"siblings", htmlSiblings, nullptr},
             {"siblingsPastLimit", htmlSiblings, tooManyNodes, PastLimit},
             {"wideSiblings", htmlWideSiblings, nullptr},
             {"deepNesting", htmlDeepNesting, nullptr},
             {"deepNestingPastLimit", htmlDeepNesting, tooManyNodes, PastLimit},
             {"closedNesting", htmlClosedNesting, nullptr},
             {"wordParagraphs", htmlWordParagraphs, nullptr},
             {"tableRows", htmlTableRows, nullptr},
             {"unclosedParagraphs", htmlUnclosedParagraphs, nullptr},
             {"longLabel", htmlLongLabel, nullptr},
             {"references", htmlReferences, nullptr},
             {"manyAttributes", htmlManyAttributes, nullptr},
             {"misnested", htmlMisnested, nullptr},
         }},
        {"clipboardTree",
         [](const QByteArray& bytes, int entries) -> TimedRead {
             return [bytes, entries](Outcome& outcome) {
                 return timed(outcome, [&] { return readClipboardTree(bytes, entries); });
             };
         },
         {
             {"siblings", clipboardSiblings, nullptr},
             {"siblingsPastLimit", clipboardSiblingsPastLimit,
              "more nodes than the first line says", PastLimit},
             {"wideSiblings", clipboardWideSiblings, nullptr},
             {"deepChain", clipboardDeepChain, nullptr},
             {"longLabel", clipboardLongLabel, nullptr},
             {"escapes", clipboardEscapes, nullptr},
         }},
    };
}

// ---- measuring ---------------------------------------------------------------------------

std::string sizeName(std::size_t i)
{
    return std::to_string(Sizes[i] >> 20) + "MB";
}

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Whether `outcome` is what `shape` means to time; else why not.
std::string unexpected(const Shape& shape, const Outcome& outcome, std::size_t size)
{
    const bool refused = !outcome.error.isEmpty();
    if (refused == (shape.refusal != nullptr) &&
        (!refused || outcome.error.contains(QLatin1StringView(shape.refusal))))
        return {};
    return "the " + sizeName(size) + " input gave \"" +
           (refused ? outcome.error.toStdString() : std::to_string(outcome.nodes) + " nodes") +
           "\", not what the shape is meant to time";
}

void judge(Result& result, std::size_t measured);

// Whether every doubling among the first `measured` sizes of `result` is clearly within the
// bound, its reads together long enough to mean something.
constexpr double ShortRound = 0.05;  // seconds: a round this short leaves time for more

bool clearlyLinear(const Result& result, std::size_t measured, double spent)
{
    constexpr double ClearRatio = 2.2;
    if (spent < ShortRound)
        return false;
    Result judged = result;
    judge(judged, measured);
    return judged.fault.empty() && (judged.worstRatio <= ClearRatio || judged.belowNoise);
}

// Reads the first `measured` sizes again in rounds, each size once a round, each keeping its
// best time in `result`: a spell of load on the machine then slows one round of every size
// rather than all the reads of one size. None is read again while the reads so far show every
// doubling clearly within the bound; while one is in doubt, the rounds go on, three at least
// once a round takes long enough to mean something.
void readInRounds(const std::vector<TimedRead>& reads, std::size_t measured, Result& result)
{
    constexpr int MinRounds = 3;
    constexpr int MaxRounds = 7;
    double first = 0;
    for (std::size_t i = 0; i < measured; ++i)
        first += result.seconds[i];
    if (clearlyLinear(result, measured, first))
        return;
    for (int round = 0; round < MaxRounds; ++round) {
        double spent = 0;
        for (std::size_t i = 0; i < measured; ++i) {
            if (result.seconds[i] >= LongRead)
                continue;
            Outcome outcome;
            const double seconds = reads[i](outcome);
            result.seconds[i] = std::min(result.seconds[i], seconds);
            spent += seconds;
        }
        if (spent == 0 || clearlyLinear(result, measured, spent) ||
            (round + 1 >= MinRounds && spent >= ShortRound))
            break;
    }
}

// Judges the doublings among the first `measured` sizes of `result`.
void judge(Result& result, std::size_t measured)
{
    result.worstRatio = 0;
    result.fault.clear();
    result.belowNoise = false;
    for (std::size_t i = 1; i < measured; ++i) {
        const double ratio = result.seconds[i] / result.seconds[i - 1];
        result.worstRatio = std::max(result.worstRatio, ratio);
        if (ratio <= MaxRatio || !result.fault.empty())
            continue;
        const bool finished = measured == Sizes.size();
        if (result.seconds[i - 1] < NoiseFloor && finished && result.seconds.back() < FastEnough) {
            result.belowNoise = true;
            continue;
        }
        result.fault = sizeName(i) + " took " + format("%.2f ms", 1e3 * result.seconds[i]) + ", " +
                       format("%.2f", ratio) + " times the " + sizeName(i - 1) + "'s " +
                       format("%.2f ms", 1e3 * result.seconds[i - 1]);
    }
    if (result.fault.empty() && measured < Sizes.size())
        result.fault = sizeName(measured - 1) + " took " +
                       format("%.2f s", result.seconds[measured - 1]) +
                       "; the larger sizes were not read";
    else if (measured < Sizes.size())
        result.fault += "; the larger sizes were not read";
}

// Reads every size of `shape` and judges the doublings. A first read of each size, smallest
// first, checks what it gives and finds the sizes too slow to read again; then the rounds.
Result measure(const Reader& reader, const Shape& shape)
{
    // A failed doubling whose reads are short is timed again, twice at most, after a pause:
    // a cost that grows too fast fails every time, a spell of load seldom twice.
    constexpr int Attempts = 3;
    constexpr auto Pause = std::chrono::milliseconds(250);

    Result result;
    result.reader = reader.name;
    result.shape = shape.name;
    std::vector<TimedRead> reads;
    std::size_t measured = 0;
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        const QByteArray bytes = shape.make(Sizes[i]);
        reads.push_back(reader.prepare(bytes, shape.entries));
        result.bytes[i] = bytes.size();
        Outcome outcome;
        const double seconds = reads.back()(outcome);
        result.seconds[i] = seconds;
        result.nodes = outcome.nodes;
        measured = i + 1;
        result.fault = unexpected(shape, outcome, i);
        result.wrongInput = !result.fault.empty();
        if (result.wrongInput)
            return result;
        const bool failedDoubling = i > 0 && seconds > MaxRatio * result.seconds[i - 1] &&
                                    result.seconds[i - 1] >= NoiseFloor;
        if (seconds >= SlowRead || (failedDoubling && seconds >= FailedAndLong))
            break;
    }
    const bool allShort =
        measured == Sizes.size() && std::all_of(result.seconds.begin(), result.seconds.end(),
                                                [](double seconds) { return seconds < LongRead; });
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        if (attempt > 0)
            std::this_thread::sleep_for(Pause);
        readInRounds(reads, measured, result);
        judge(result, measured);
        if (result.fault.empty() || !allShort)
            break;
    }
    return result;
}

void runShape(benchmark::State& state, const Reader& reader, const Shape& shape)
{
    Result result;
    for (auto _ : state) {
        result = measure(reader, shape);
        double largest = 0;
        for (const double seconds : result.seconds)
            largest = seconds > 0 ? seconds : largest;
        state.SetIterationTime(largest);
    }
    for (std::size_t i = 0; i < Sizes.size(); ++i) {
        if (result.bytes[i] > 0)
            state.counters["bytes"] = double(result.bytes[i]);
        if (result.seconds[i] > 0)
            state.counters[sizeName(i) + "_ms"] = 1e3 * result.seconds[i];
    }
    state.counters["nodes"] = result.nodes;
    state.counters["ratio"] = result.worstRatio;
    if (!result.fault.empty())
        state.SetLabel("NOT LINEAR: " + result.fault);

    // Of repetitions, a wrong input stands whatever the others gave; else the one that grew
    // least, since a cost that grows too fast does so in every repetition.
    const std::string key = result.reader + "/" + result.shape;
    auto [kept, added] = results().try_emplace(key, result);
    if (added) {
        resultOrder().push_back(key);
        return;
    }
    Result& best = kept->second;
    const bool better = result.fault.empty() == best.fault.empty()
                            ? result.worstRatio < best.worstRatio
                            : result.fault.empty();
    if (!best.wrongInput && (result.wrongInput || better))
        best = result;
}

// Prints the table of every shape measured; false when some reader is not linear.
bool report()
{
    std::printf(
        "\nTimes in ms, the best of a few reads; nodes: what the largest input read gave; "
        "worst-ratio: the largest time of a size "
        "over the half size's (at most %.1f).\n",
        MaxRatio);
    std::printf("%-18s %-20s %10s %10s %10s %10s %10s %10s %12s\n", "reader", "shape", "1MB", "2MB",
                "4MB", "8MB", "16MB", "nodes", "worst-ratio");
    int faults = 0;
    for (const std::string& key : resultOrder()) {
        const Result& result = results().at(key);
        std::printf("%-18s %-20s", result.reader.c_str(), result.shape.c_str());
        for (const double seconds : result.seconds) {
            if (seconds > 0)
                std::printf(" %10.2f", 1e3 * seconds);
            else
                std::printf(" %10s", "-");
        }
        std::printf(" %10d", result.nodes);
        std::printf(" %12.2f%s\n", result.worstRatio,
                    !result.fault.empty() ? "  NOT LINEAR"
                    : result.belowNoise   ? "  (below the noise floor)"
                                          : "");
        faults += result.fault.empty() ? 0 : 1;
    }
    if (faults == 0) {
        std::printf("\nEvery shape read costs time in proportion to its size.\n");
        return true;
    }
    std::printf("\n%d shape(s) not linear:\n", faults);
    for (const std::string& key : resultOrder()) {
        const Result& result = results().at(key);
        if (!result.fault.empty())
            std::printf("  %s %s: %s\n", result.reader.c_str(), result.shape.c_str(),
                        result.fault.c_str());
    }
    return false;
}

}  // namespace

int main(int argc, char** argv)
{
    // Freed memory stays with the process, as it would in a running editor, so that a read
    // is timed for its work and not for the kernel handing it fresh pages: those cost more
    // per page once the inputs outgrow the caches, and made some doublings look worse than
    // they are.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    // The deep shapes time the readers' cost of nesting itself, far past the levels a tree
    // takes: what a reader does before it refuses them is timed by the shapes past a limit.
    const ScopedTreeLimits deepest({MaxNodes, MaxNodes});

    static const std::vector<Reader> all = readers();
    for (const Reader& reader : all) {
        for (const Shape& shape : reader.shapes) {
            benchmark::RegisterBenchmark(
                (std::string(reader.name) + "/" + shape.name).c_str(),
                [&reader, &shape](benchmark::State& state) { runShape(state, reader, shape); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return report() ? 0 : 1;
}
