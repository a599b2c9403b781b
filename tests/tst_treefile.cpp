// SPDX-License-Identifier: MIT
#include "support/referencescan.h"
#include "support/treebuilder.h"
#include "tree/failure.h"
#include "tree/nodes.h"
#include "tree/treefile.h"
#include "tree/treewriter.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

using namespace quendle;
using quendle::test::apply;
using quendle::test::outline;
using quendle::test::structure;

namespace {

// A file that cannot be opened gives a text of its own rather than no bytes, so a missing file is
// never taken for an empty one in a comparison.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "(cannot open)";
    return file.readAll();
}

// True only if the file opened, took every byte and was flushed; a short write or a failed flush
// makes the caller's QVERIFY stop the test.
bool putFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Hidden entries count too, so a temporary file that a writer left behind shows up in the
// comparison even if its name starts with a dot.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

// `count` records "1" to `count`, or the same as unquoted items on one line.
QByteArray manyItems(int count, bool oneLine)
{
    // For a count of 3 the one line is `1,2,3,`. The comma at the end of the file closes the last
    // item without starting another, so this too is three items.
    QByteArray bytes;
    for (int i = 1; i <= count; ++i) {
        if (oneLine)
            bytes += QByteArray::number(i) + ',';
        else
            bytes += '"' + QByteArray::number(i) + "\"\r\n";
    }
    return bytes;
}

// A chain of `levels` records, record k the first k of a chain of one-letter labels.
QByteArray chainItems(int levels)
{
    QByteArray bytes;
    QByteArray path;
    for (int k = 1; k <= levels; ++k) {
        if (k > 1)
            path += '\\';
        // The letters go round the alphabet from "b": k = 1 gives "b", k = 25 gives "z", k = 26
        // gives "a". With that, records 1 to 3 are `b`, `b\c` and `b\c\d`, each the child of the
        // one before.
        path += char('a' + k % 26);
        bytes += '"' + path + "\"\r\n";
    }
    return bytes;
}

// The limit the tests of a full tree set: a full tree of a few hundred nodes.
constexpr int SmallLimit = 300;

// A tree of a few megabytes in two levels, for writes that a size limit cuts off.
void bigTree(Nodes& nodes)
{
    // The long text is repeated in each child's record through its parent's path. That makes 200 *
    // 101 = 20200 nodes and a file of about 6.3 million bytes.
    const QString text(150, u'x');
    for (int i = 0; i < 200; ++i) {
        const int root = nodes.add(QStringLiteral("root %1 ").arg(i) + text);
        for (int j = 0; j < 100; ++j)
            nodes.add(root, Relationship::Child, QString::number(j) + text);
    }
}

// What the writer must produce for `nodes`, put together the plain way: each node's full
// path, each node before its children, siblings in order.
QByteArray expectedRecords(const Nodes& nodes)
{
    // The quotes are doubled in the whole path at once, since each record is one quoted item: the
    // path `say "hi"` becomes `"say ""hi"""`. Separators within labels are left as they are.
    QByteArray bytes;
    test::forEachInReadingOrder(nodes, [&bytes](const Node& node, int) {
        bytes +=
            '"' + Nodes::fullPath(node).replace(u'"', QStringLiteral("\"\"")).toUtf8() + "\"\r\n";
    });
    return bytes;
}

// Runs `script`, skipping the moves that the tree refuses.
void applyWhereAllowed(Nodes& nodes, const QStringList& script)
{
    for (const QString& step : script) {
        // The try stands inside the loop, so a refused step costs only itself and the script goes
        // on. The generators follow their own scripts the same way, which keeps the node numbers
        // in later steps in agreement.
        try {
            apply(nodes, step);
        } catch (const Failure&) {
        }
    }
}

// Seeded scripts of the edits a person can make: append, insert before, add child, delete,
// move under another node (newer ones included) and rename, with labels from a few letters
// so that namesakes and empty labels are common. Labels never hold the separator.
QStringList editScript(QRandomGenerator& rng, int length)
{
    static const QStringList labels{"", "a", "b", "ab", "a b", "\"q\"", "é", "😀", "a,b", " "};
    const auto label = [&] { return labels[int(rng.bounded(labels.size()))]; };
    QStringList steps;
    Nodes tree;  // follows the script, so that each step names a node that is there
    // Stops early when the tree is full; otherwise the script has exactly `length` steps, moves
    // that are refused among them.
    for (int s = 0; s < length && tree.count() < MaxNodes; ++s) {
        const int count = tree.count();
        const auto any = [&] { return QString::number(rng.bounded(1, count + 1)); };
        QString step;
        // An empty tree can only be appended to, as the other steps need a node to name.
        // Otherwise, out of 12: two appends, two inserts, three children, one removal, one
        // renaming and three moves.
        switch (count ? rng.bounded(12) : 0) {
            case 0:
            case 1:
                step = u'+' + label();
                break;
            case 2:
            case 3:
                step = any() + u'<' + label();
                break;
            case 4:
            case 5:
            case 6:
                step = any() + u'>' + label();
                break;
            case 7:
                step = u'-' + any();
                break;
            case 8:
                step = any() + u'=' + label();
                break;
            default:
                // The two numbers are drawn independently, so a step may ask to move a node under
                // itself or under one of its own descendants. Such steps stay in the script and
                // are passed over when it is applied.
                step = any() + u'^' + any();
        }
        steps << step;
        // Keeps `tree` in step with the script, so that the next numbers are drawn from the nodes
        // there after this step, removals included.
        applyWhereAllowed(tree, {step});
    }
    return steps;
}

// Random tree files for holding the reader against the reference scan. Items are built
// from earlier ones so that they find parents, and are full of the awkward cases: namesakes,
// empty texts, separators inside texts, texts that begin alike, quotes, commas, spaces,
// blank lines and every kind of line end.
class FileGenerator final {
public:
    explicit FileGenerator(quint32 seed) : m_rng(seed) {}

    // Some pieces hold separators themselves, such as `A\B`, so an item's text does not tell how
    // many levels it was meant to have. Only the nodes read before it decide that.
    QString piece()
    {
        static const QStringList pieces{"A",    "B",       "AB", "",         "a b", "x,y",
                                        "q\"t", "é",       "😀",  "\\",       " s",  "\\\\",
                                        "Test", "Testing", "\"", "New Node", "\t",  "A\\B"};
        return pieces[int(m_rng.bounded(pieces.size()))];
    }

    QString path()
    {
        const auto pick = [this] { return m_made[int(m_rng.bounded(m_made.size()))]; };
        // With nothing made yet there is no earlier path to pick, and the choice falls to a fresh
        // piece. Otherwise half of the draws, 4 to 7, extend an earlier path by a separator and a
        // piece.
        switch (m_made.isEmpty() ? 0 : m_rng.bounded(8)) {
            case 0:
                return piece();
            case 1:
                return pick();  // a namesake
            case 2: {
                // An earlier path cut short at one of its separators, then extended.
                const QString base = pick();
                const qsizetype cut = base.lastIndexOf(u'\\');
                // From `A\B\C` and the piece `x` this makes `A\B\x`, a sibling of the last part. A
                // base without a separator is kept whole, so `A` gives `A\x`.
                return (cut < 0 ? base : base.left(cut)) + u'\\' + piece();
            }
            case 3:
                // From `A` and the piece `B` this makes `AB`, which shares its beginning with `A`
                // but must not become its child, as no separator follows the `A`.
                return pick() + piece();  // begins like an earlier path
            default:
                return pick() + u'\\' + piece();
        }
    }

    // Writes the item in one of three forms, then a random end. In the unquoted form a comma or a
    // quote in the text can change what is read, which is wanted: the reference scan gets the same
    // bytes and settles what they mean.
    QByteArray record(const QString& item)
    {
        QByteArray bytes;
        switch (m_rng.bounded(10)) {
            case 0:
                bytes = item.toUtf8();  // typed by hand, unquoted
                break;
            case 1:
                // Blanks before the opening quote and characters after the closing one: both are
                // to be dropped by the reader, while the text between the quotes stays whole.
                bytes = " \t\"" + QString(item).replace(u'"', QStringLiteral("\"\"")).toUtf8() +
                        "\" junk";
                break;
            default:
                bytes = '"' + QString(item).replace(u'"', QStringLiteral("\"\"")).toUtf8() + '"';
        }
        // CR LF stands three times so that it comes up most often. The commas put the next record
        // on the same line, and the doubled CR LF adds a blank line, which is an item of its own.
        static const QByteArrayList ends{"\r\n", "\r\n", "\r\n", "\n",
                                         "\r",   ",",    " , ",  "\r\n\r\n"};
        return bytes + ends[int(m_rng.bounded(ends.size()))];
    }

    QByteArray file()
    {
        // The paths belong to one file. Left in place, those of an earlier file would be picked as
        // if this one held their parents.
        m_made.clear();
        QByteArray bytes;
        if (m_rng.bounded(5) == 0) {
            // Raw bytes from the characters that matter to the reader.
            static const char alphabet[] = {'A', 'B', '\\', '\\', '"', ',', '\r', '\n', ' ', '\t'};
            // From 0 to 399 bytes, so an empty file can come up too. The separator stands twice in
            // the alphabet, which doubles its share, and the array has no terminating null that
            // could slip into the file.
            const int size = int(m_rng.bounded(400));
            for (int i = 0; i < size; ++i)
                bytes += alphabet[m_rng.bounded(int(sizeof alphabet))];
            return bytes;
        }
        const int count = int(m_rng.bounded(1, 300));
        for (int i = 0; i < count; ++i) {
            const QString item = path();
            // Remembered as the text before quoting, so that later paths are built on what the
            // item says and not on how its record was written.
            m_made << item;
            bytes += record(item);
        }
        return bytes;
    }

    // A script that leaves a tree with moved nodes and gaps from removals.
    QStringList script()
    {
        QStringList steps;
        Nodes tree;  // follows the script, so that each step names a node that is there
        const int length = int(m_rng.bounded(40));
        for (int s = 0; s < length; ++s) {
            const int count = tree.count();
            // With no nodes both numbers are "0", but then the switch takes the append, which uses
            // neither.
            const QString i = QString::number(count ? m_rng.bounded(1, count + 1) : 0);
            const QString j = QString::number(count ? m_rng.bounded(1, count + 1) : 0);
            QString step;
            // Out of 7 draws: one append, two children, one insert, one removal and two moves, so
            // a tree is often rearranged before a file is read into it.
            switch (count ? m_rng.bounded(7) : 0) {
                case 0:
                    step = u'+' + piece();
                    break;
                case 1:
                case 2:
                    step = i + u'>' + piece();
                    break;
                case 3:
                    step = i + u'<' + piece();
                    break;
                case 4:
                    step = u'-' + i;
                    break;
                default:
                    step = i + u'^' + j;
            }
            steps << step;
            applyWhereAllowed(tree, {step});
        }
        return steps;
    }

private:
    // One stream feeds both script() and file(), so the order of the calls matters: asking for a
    // script first gives a different file for the same seed.
    QRandomGenerator m_rng;
    // The items of the file being made, from which path() picks parents, namesakes and
    // look-alikes.
    QStringList m_made;
};

// Seeded random trees for the size of their file: labels of every width in UTF-8, quotes,
// halves of surrogate pairs alone (written as U+FFFD), long labels, and deep chains beside
// wide levels, nodes inserted before others so that the order of addition is not the file's.
class SizedTreeGenerator final {
public:
    explicit SizedTreeGenerator(quint32 seed) : m_rng(seed) {}

    QString label()
    {
        // The pieces lie on both sides of the points where UTF-8 grows: U+007F takes one byte and
        // U+0080 two, U+07FF two and U+0800 three. A high half followed by a low one in the same
        // label joins into a pair of four bytes, where the two alone take three each.
        static const QStringList pieces{"a",
                                        "Zz",
                                        " ",
                                        ",",
                                        "\"",
                                        "\"\"",
                                        "\\",
                                        "\r\n",
                                        "é",
                                        "\u07FF",
                                        "\u0800",
                                        "日本",
                                        "\uFFFF",
                                        "😀",
                                        QString(QChar(0xD800)),
                                        QString(QChar(0xDBFF)),
                                        QString(QChar(0xDC00)),
                                        QString(QChar(0)),
                                        QString(QChar(0x7F)),
                                        QString(QChar(0x80))};
        QString text;
        // One label in 40 has 500 to 2999 pieces; the rest have 0 to 5, and 0 makes an empty
        // label.
        const int count =
            m_rng.bounded(40) == 0 ? int(m_rng.bounded(500, 3000)) : int(m_rng.bounded(6));
        for (int i = 0; i < count; ++i)
            text += pieces[int(m_rng.bounded(pieces.size()))];
        return text;
    }

    // Adds to `nodes` until it holds the drawn count of 1 to 399. The loop asks the tree itself
    // for its count, so each round picks from the nodes that are there.
    void tree(Nodes& nodes)
    {
        const int count = int(m_rng.bounded(1, 400));
        // One tree in four is a single chain: after the first root, each node goes under the
        // newest, down to 399 levels at most.
        const bool chain = m_rng.bounded(4) == 0;
        while (nodes.count() < count) {
            const int n = nodes.count();
            const int any = n ? int(m_rng.bounded(1, n + 1)) : 0;
            switch (n == 0 ? 0 : chain ? 1 : m_rng.bounded(6)) {
                case 0:
                    nodes.add(label());
                    break;
                case 1:
                    nodes.add(n, Relationship::Child, label());  // under the newest: deeper
                    break;
                case 2:
                    // Placing a node before an older one makes the order in the file differ from
                    // the order of the numbers, which a size worked out in the wrong order would
                    // get wrong.
                    nodes.add(any, Relationship::Previous, label());
                    break;
                default:
                    nodes.add(any, Relationship::Child, label());
            }
        }
    }

private:
    QRandomGenerator m_rng;
};

// Why reading the file at `file` into `nodes` stopped, or an empty text when it read it all.
QString readRefusal(const QString& file, Nodes& nodes)
{
    // Only a Failure is turned into its text. Another exception, a Cancelled for one, goes on to
    // the caller and fails the test there.
    try {
        readTreeFile(file, nodes);
        return {};
    } catch (const Failure& failure) {
        return failure.description();
    }
}

}  // namespace

class TestTreeFile : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and each of its data rows, so no row sees the
    // files of another.
    void init();

    void read_rebuildsTree_data();
    void read_rebuildsTree();
    void read_fails_data();
    void read_fails();
    void read_tooManyItems_keepsWhatTheTreeHolds_data();
    void read_tooManyItems_keepsWhatTheTreeHolds();
    void read_tooDeep_keepsWhatCameBefore_data();
    void read_tooDeep_keepsWhatCameBefore();
    void read_pastSixteenBitIndexes_findsParents();
    void read_matchesReferenceScan_data();
    void read_matchesReferenceScan();
    void read_inPiecesOfAnySize_matchesReferenceScan();
    void read_notARegularFile_refusedBeforeReading_data();
    void read_notARegularFile_refusedBeforeReading();
    void read_cancelled_takesBackItsNodes();
    void write_cancelled_leavesOldFile_data();
    void write_cancelled_leavesOldFile();
    void deepestChain_writtenAndReadBack();

    void write_records_data();
    void write_records();
    void write_recordsEveryFullPath_data();
    void write_recordsEveryFullPath();
    void saveThenOpen_roundTrip_data();
    void saveThenOpen_roundTrip();
    void editedTrees_readBackAsTheyWere_data();
    void editedTrees_readBackAsTheyWere();
    void write_fails_leavesNoFile_data();
    void write_fails_leavesNoFile();
    void write_cutOffHalfWay_leavesOldFile_data();
    void write_cutOffHalfWay_leavesOldFile();
    void size_isTheFilesBeforeWriting_data();
    void size_isTheFilesBeforeWriting();
    void size_ofRandomTrees_isTheWrittenFiles();

private:
    // Replacing the pointer in init() destroys the folder before it, and QTemporaryDir removes its
    // files with it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString& name) const { return m_dir->filePath(name); }
};

void TestTreeFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestTreeFile::read_rebuildsTree_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("tree");

    QTest::newRow("zero-byte file") << QByteArray() << QStringList{};
    // An item goes under the newest node whose path, followed by a separator, begins it, and keeps
    // the rest as its text. `A\E` still finds A although D came between, so E is A's second child
    // and stands before D in the outline.
    QTest::newRow("newest match is the parent")
        << QByteArray("\"A\"\r\n\"A\\B\"\r\n\"A\\B\\C\"\r\n\"D\"\r\n\"A\\E\"\r\n")
        << QStringList{"[A]", "  [B]", "    [C]", "  [E]", "[D]"};
    // `B\A` comes while there is no B and so becomes a root with that whole text. `B\A\C` then
    // fits both roots; the newer `B` wins over the longer `B\A`, and the rest, `A\C`, is the text.
    QTest::newRow("a path seen before its parent's node stays whole")
        << QByteArray("\"B\\A\"\r\n\"B\"\r\n\"B\\A\\C\"\r\n")
        << QStringList{"[B\\A]", "[B]", "  [A\\C]"};
    QTest::newRow("separator in a text with nothing to match")
        << QByteArray("\"P\\Q\"\r\n") << QStringList{"[P\\Q]"};
    QTest::newRow("separator in a text after its prefix")
        << QByteArray("\"P\"\r\n\"P\\Q\"\r\n") << QStringList{"[P]", "  [Q]"};
    // `Testing\x` begins with `Test` too, but the next character is `i` and not a separator, so
    // only Testing fits.
    QTest::newRow("siblings Test and Testing")
        << QByteArray("\"Test\"\r\n\"Testing\"\r\n\"Testing\\x\"\r\n\"Test\\y\"\r\n")
        << QStringList{"[Test]", "  [y]", "[Testing]", "  [x]"};
    QTest::newRow("a path that goes on without a separator matches nothing")
        << QByteArray("\"P\"\r\n\"PQR\"\r\n\"PQ\"\r\n") << QStringList{"[P]", "[PQR]", "[PQ]"};
    QTest::newRow("duplicate roots") << QByteArray("\"New Node\"\r\n\"New Node\"\r\n")
                                     << QStringList{"[New Node]", "[New Node]"};
    // Two nodes have the path `A\B`; C goes under the second, since the newest is taken.
    QTest::newRow("duplicate children, the newer one takes later items")
        << QByteArray("\"A\"\r\n\"A\\B\"\r\n\"A\\B\"\r\n\"A\\B\\C\"\r\n")
        << QStringList{"[A]", "  [B]", "  [B]", "    [C]"};
    // When `A\B\C` comes, the second A is newer than the B under the first. It is taken although
    // B's path is longer, and `B\C` stays in one piece.
    QTest::newRow("a namesake root takes the items after it")
        << QByteArray("\"A\"\r\n\"A\\B\"\r\n\"A\"\r\n\"A\\B\\C\"\r\n\"A\\D\"\r\n")
        << QStringList{"[A]", "  [B]", "[A]", "  [B\\C]", "  [D]"};
    // The blank line is a root with an empty text, so its path is empty too. `\Y` is that path, a
    // separator and `Y`, and goes under it past the newer XY.
    QTest::newRow("a blank line is an empty root")
        << QByteArray("\r\n\"XY\"\r\n\"\\Y\"\r\n") << QStringList{"[]", "  [Y]", "[XY]"};
    QTest::newRow("a blank line after the last record")
        << QByteArray("\"A\"\r\n\r\n") << QStringList{"[A]", "[]"};
    QTest::newRow("a line of spaces and tabs is an empty root")
        << QByteArray(" \t \r\n") << QStringList{"[]"};
    // The third record is a lone separator: the empty root's path, the separator and nothing after
    // it, which makes a child with an empty text.
    QTest::newRow("an empty-text root and its child")
        << QByteArray("\"\"\r\n\"\\x\"\r\n\"\\\"\r\n") << QStringList{"[]", "  [x]", "  []"};
    // The empty child's path is `A\`. With one more separator it begins `A\\B`, and being newer
    // than A it takes B.
    QTest::newRow("an empty-text child") << QByteArray("\"A\"\r\n\"A\\\"\r\n\"A\\\\B\"\r\n")
                                         << QStringList{"[A]", "  []", "    [B]"};
    QTest::newRow("a comma inside quotes") << QByteArray("\"a,b\"\r\n") << QStringList{"[a,b]"};
    QTest::newRow("doubled double quotes")
        << QByteArray("\"say \"\"hi\"\"\"\r\n\"\"\"\"\r\n") << QStringList{"[say \"hi\"]", "[\"]"};
    QTest::newRow("spaces inside quotes are kept")
        << QByteArray("\"  a b \"\r\n") << QStringList{"[  a b ]"};
    QTest::newRow("a line end inside quotes belongs to the text")
        << QByteArray("\"a\r\nb\"\r\n") << QStringList{"[a\r\nb]"};
    // Blanks around an unquoted item are dropped. `D\E` finds no D in the tree, so it keeps its
    // separator as a root.
    QTest::newRow("hand-typed line with commas and spaces")
        << QByteArray("  A , A\\B ,C  \r\n   D\\E\r\n")
        << QStringList{"[A]", "  [B]", "[C]", "[D\\E]"};
    QTest::newRow("tabs count as spaces")
        << QByteArray("\tA\t,\t\"B\"\t\r\n") << QStringList{"[A]", "[B]"};
    // A quote opens a quoted item only at the item's start; further in, it is a character like the
    // others.
    QTest::newRow("a double quote inside an unquoted item is kept")
        << QByteArray("a\"b\" c\r\n") << QStringList{"[a\"b\" c]"};
    // After the closing quote the reader passes over everything up to the next comma or line end,
    // so `"D"` is lost and not an item of its own.
    QTest::newRow("characters after a closing quote are dropped")
        << QByteArray("\"A\" junk, \"B\"x\r\n\"C\" \"D\"\r\n") << QStringList{"[A]", "[B]", "[C]"};
    // A line end after the comma closes an empty item. The next row differs only in that the file
    // ends there, and no item follows.
    QTest::newRow("a comma at the end of a line leaves an empty item")
        << QByteArray("A,\r\nB") << QStringList{"[A]", "[]", "[B]"};
    QTest::newRow("a comma at the end of the file ends the last item")
        << QByteArray("A,B,") << QStringList{"[A]", "[B]"};
    QTest::newRow("no line end after the last record")
        << QByteArray("\"A\"\r\n\"A\\B\"") << QStringList{"[A]", "  [B]"};
    // The missing quote lets the item run to the end of the file, so the comma and the space
    // belong to the text.
    QTest::newRow("a quoted item cut off by the end of the file")
        << QByteArray("\"A\"\r\n\"A\\B, c") << QStringList{"[A]", "  [B, c]"};
    QTest::newRow("a lone quote at the end of the file")
        << QByteArray("\"A\"\r\n\"") << QStringList{"[A]", "[]"};
    QTest::newRow("lone LF line ends")
        << QByteArray("A\nA\\B\n\nC") << QStringList{"[A]", "  [B]", "[]", "[C]"};
    QTest::newRow("lone CR line ends")
        << QByteArray("A\rA\\B\r\rC") << QStringList{"[A]", "  [B]", "[]", "[C]"};
    // CR LF is one line end, but in the other order each counts by itself and there is an empty
    // item between them.
    QTest::newRow("LF CR is two line ends")
        << QByteArray("A\n\rB") << QStringList{"[A]", "[]", "[B]"};
    QTest::newRow("non-Latin text and emoji")
        << QByteArray("\"Ελληνικά\"\r\n\"Ελληνικά\\日本語\"\r\n\"Ελληνικά\\日本語\\😀 ok\"\r\n")
        << QStringList{"[Ελληνικά]", "  [日本語]", "    [😀 ok]"};
    QTest::newRow("a UTF-8 byte-order mark is skipped")
        << QByteArray("\xEF\xBB\xBF\"Caf\xC3\xA9\"\r\n") << QStringList{"[Café]"};
    // `\xE9` before a separator or a quote cannot be UTF-8, so the whole file is taken as
    // Windows-1252: `\x80` is the euro sign, `\x93` and `\x94` are curly quotes. `\x81` has no
    // character there and comes out as U+0081.
    QTest::newRow("Windows-1252 bytes")
        << QByteArray("\"Caf\xE9\"\r\n\"Caf\xE9\\\x80 5 \x93q\x94\"\r\n\"\x81\"\r\n")
        << QStringList{"[Café]", "  [€ 5 “q”]", "[\u0081]"};
    // The mark is dropped even though what follows turns out not to be UTF-8; its three bytes must
    // not appear as characters.
    QTest::newRow("a byte-order mark before Windows-1252 bytes")
        << QByteArray("\xEF\xBB\xBF\"\xE9t\xE9\"\r\n") << QStringList{"[été]"};
    // `\xC3` begins a sequence of two bytes, but a quote follows, so the bytes are not UTF-8 and
    // it reads as Ã.
    QTest::newRow("UTF-8 cut off at the end is Windows-1252")
        << QByteArray("\"A\xC3\"") << QStringList{"[AÃ]"};
    // `\xC0\xAF` would spell a slash in two bytes where one is enough. UTF-8 forbids that, so each
    // byte is a character of its own.
    QTest::newRow("an overlong UTF-8 form is Windows-1252")
        << QByteArray("\"\xC0\xAF\"") << QStringList{"[À¯]"};
    const QByteArray filler(3 << 20, 'x');  // more than one piece of the file
    // The last byte changes how the first record reads: `\xC3\xA9` passed for é until then and
    // must end up as Ã and ©. The nodes made under the first reading must not stay beside those of
    // the second, so the outline has three roots and no more.
    QTest::newRow("UTF-8 for megabytes, then a Windows-1252 byte: all of it is Windows-1252")
        << QByteArray("\"Caf\xC3\xA9\"\r\n\"" + filler + "\"\r\n\"\xE9\"")
        << QStringList{"[CafÃ©]", '[' + QString::fromLatin1(filler) + ']', "[é]"};
}

void TestTreeFile::read_rebuildsTree()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, tree);

    const QString file = path(QStringLiteral("tree.nod"));
    QVERIFY(putFile(file, bytes));
    Nodes nodes;
    readTreeFile(file, nodes);
    QCOMPARE(outline(nodes), tree);
}

void TestTreeFile::read_fails_data()
{
    QTest::addColumn<QString>("name");  // within the test's folder; empty: the folder itself
    QTest::addColumn<QString>("description");

    QTest::newRow("missing file") << "none.nod"
                                  << "Cannot open \"%1\": no such file.";
    QTest::newRow("a folder given as the file")
        << ""
        << "Cannot open \"%1\": it is a folder, not a file.";
}

void TestTreeFile::read_fails()
{
    QFETCH(QString, name);
    QFETCH(QString, description);

    const QString file = name.isEmpty() ? m_dir->path() : path(name);
    Nodes nodes;
    // A node from before the read shows that a file that cannot be opened leaves the tree as it
    // was, neither cleared nor added to.
    nodes.add(QStringLiteral("kept"));
    try {
        readTreeFile(file, nodes);
        QFAIL("the read did not fail");
    } catch (const Failure& failure) {
        QCOMPARE(failure.description(), description.arg(file));
    }
    QCOMPARE(outline(nodes), QStringList{"[kept]"});
}

void TestTreeFile::read_tooManyItems_keepsWhatTheTreeHolds_data()
{
    QTest::addColumn<int>("present");  // nodes in the tree before the read
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fails");

    QTest::newRow("as many records as the limit") << 0 << manyItems(SmallLimit, false) << false;
    QTest::newRow("one record more") << 0 << manyItems(SmallLimit + 1, false) << true;
    QTest::newRow("400 items on one line") << 0 << manyItems(400, true) << true;
    // Ten nodes and 291 records make 301, one more than the limit, although the file alone would
    // fit.
    QTest::newRow("a tree with nodes already fills sooner")
        << 10 << manyItems(SmallLimit - 9, false) << true;
    // The tree is full before the byte that is not UTF-8 comes. The message and the nodes must be
    // the same as without that byte, with no record taken twice.
    QTest::newRow("too many items, then a Windows-1252 byte")
        << 0 << manyItems(SmallLimit + 1, false) + "\"\xE9\"\r\n"
        << true;
}

void TestTreeFile::read_tooManyItems_keepsWhatTheTreeHolds()
{
    QFETCH(int, present);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fails);

    // Lowers the limit of nodes for as long as `limits` lives, so it has to stand before the tree
    // is filled and stay until the checks are done.
    const ScopedTreeLimits limits({.nodes = SmallLimit});
    const QString file = path(QStringLiteral("many.nod"));
    QVERIFY(putFile(file, bytes));
    Nodes nodes;
    for (int i = 0; i < present; ++i)
        nodes.add(QStringLiteral("present"));
    const QString refusal = readRefusal(file, nodes);
    QCOMPARE(refusal.isEmpty(), !fails);
    // The message spells out 300, so it has to be changed together with SmallLimit.
    if (fails) {
        QCOMPARE(refusal,
                 QStringLiteral("Cannot read all of \"%1\": the tree cannot hold more than "
                                "300 nodes, and the file holds more.")
                     .arg(file));
    }
    // Each row ends with a full tree, whether the read failed or not: what fitted is kept. The
    // last node tells which records those are; with 10 nodes present it is record 290.
    QCOMPARE(nodes.count(), SmallLimit);
    QCOMPARE(nodes.item(SmallLimit).text, QString::number(SmallLimit - present));
}

void TestTreeFile::read_tooDeep_keepsWhatCameBefore_data()
{
    QTest::addColumn<int>("present");  // levels of a chain in the tree before the read
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("kept");  // the nodes after the read
    const QByteArray deeper = chainItems(21);
    QTest::newRow("as deep as the limit") << 0 << chainItems(20) << false << 20;
    QTest::newRow("one level deeper") << 0 << deeper << true << 20;
    // The read stops at the record that is too deep, so the root after it is not added, though
    // there would be room for it.
    QTest::newRow("one level deeper, then a root") << 0 << deeper + "\"r\"\r\n" << true << 20;
    QTest::newRow("one level deeper, then a Windows-1252 byte") << 0 << deeper + "\"\xE9\"\r\n"
                                                                << true << 20;
    // Record 20 is there twice. The split leaves its CR and takes its LF, which is put back here.
    // The second one is a sibling on level 20, so the tree has 21 nodes and still only 20 levels.
    QTest::newRow("siblings at the limit")
        << 0 << chainItems(20) + chainItems(20).split('\n').at(19) + "\n"
        << false << 21;
    // The records of 15 levels are the beginning of those of 21, so cutting them off leaves
    // records 16 to 21. The first of these must find its parent among the nodes that were in the
    // tree before the read.
    QTest::newRow("the file goes on under a chain in the tree")
        << 15 << chainItems(21).mid(chainItems(15).size()) << true << 20;
}

void TestTreeFile::read_tooDeep_keepsWhatCameBefore()
{
    QFETCH(int, present);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fails);
    QFETCH(int, kept);

    const ScopedTreeLimits limits({.levels = 20});
    const QString file = path(QStringLiteral("deep.nod"));
    QVERIFY(putFile(file, bytes));
    Nodes nodes;
    if (present > 0)
        readTreeBytes(chainItems(present), nodes, file);
    const QString refusal = readRefusal(file, nodes);
    QCOMPARE(refusal.isEmpty(), !fails);
    if (fails) {
        QCOMPARE(refusal, QStringLiteral("Cannot read all of \"%1\": the tree cannot be more than "
                                         "20 levels deep, and the file goes deeper.")
                              .arg(file));
    }
    QCOMPARE(nodes.count(), kept);
    // In a chain, node k is the child of node k - 1. The 21st node of the siblings row is left
    // out, as its parent is node 19.
    for (int k = 2; k <= std::min(kept, 20); ++k)
        QCOMPARE(nodes.parentOf(k), k - 1);
}

void TestTreeFile::read_pastSixteenBitIndexes_findsParents()
{
    // 70000 roots, then children of roots past what 16 bits count, each too far back to be
    // among the newest nodes the reader tries first.
    QByteArray bytes = manyItems(70000, false);
    // 65535 is the last number that 16 bits hold; 65536 would turn into 0 and 66000 into 464, so
    // an index cut short would give the wrong parent here.
    for (const int root : {65535, 65536, 66000, 69000})
        bytes += '"' + QByteArray::number(root) + "\\child\"\r\n";
    Nodes nodes;
    readTreeBytes(bytes, nodes, QStringLiteral("many.nod"));
    QCOMPARE(nodes.count(), 70004);
    QCOMPARE(nodes.parentOf(70001), 65535);
    QCOMPARE(nodes.parentOf(70002), 65536);
    QCOMPARE(nodes.parentOf(70003), 66000);
    QCOMPARE(nodes.parentOf(70004), 69000);
    // The children of 0 are the roots. None of the four last records may be among them, which they
    // would be if their parents had not been found.
    QCOMPARE(nodes.childCountOf(0), 70000);
}

void TestTreeFile::read_matchesReferenceScan_data()
{
    QTest::addColumn<bool>("startWithNodes");
    QTest::newRow("into an empty tree") << false;
    QTest::newRow("into a tree with moved and removed nodes") << true;
}

void TestTreeFile::read_matchesReferenceScan()
{
    QFETCH(bool, startWithNodes);

    // Reads the same bytes with the reader and with the reference scan, into trees prepared by the
    // same script, and compares their structure. The seed in the message is enough to make the
    // file again.
    for (quint32 seed = 1; seed <= 600; ++seed) {
        FileGenerator generate(seed);
        const QStringList script = startWithNodes ? generate.script() : QStringList{};
        const QByteArray bytes = generate.file();
        Nodes read, scanned;
        applyWhereAllowed(read, script);
        applyWhereAllowed(scanned, script);
        readTreeBytes(bytes, read, QStringLiteral("generated.nod"));
        test::referenceScan(test::treeItems(bytes), scanned);
        const QStringList got = structure(read), expected = structure(scanned);
        if (got != expected) {
            // The sizes are compared first, because the loop after it uses the index of one list
            // in the other.
            QCOMPARE(got.size(), expected.size());
            for (int i = 0; i < got.size(); ++i)
                QVERIFY2(got[i] == expected[i],
                         qPrintable(QStringLiteral("seed %1: %2 instead of %3")
                                        .arg(seed)
                                        .arg(got[i], expected[i])));
        }
    }
}

void TestTreeFile::read_inPiecesOfAnySize_matchesReferenceScan()
{
    // Pieces of a few bytes cut every item, line end, doubled quote, byte-order mark and
    // UTF-8 sequence somewhere; some files turn out not to be UTF-8 far into them.
    for (quint32 seed = 1; seed <= 800; ++seed) {
        FileGenerator generate(seed);
        // A second generator with the same seed makes the changes, so the file itself is still the
        // one that this seed gives elsewhere.
        QRandomGenerator rng(seed);
        QByteArray bytes = generate.file();
        if (rng.bounded(4) == 0)
            bytes.prepend("\xEF\xBB\xBF");
        // Puts a byte from 0x80 to 0xFF in a random place, which mostly breaks the UTF-8. It may
        // also hit the byte-order mark just added. An empty file has no byte to replace.
        if (rng.bounded(4) == 0 && !bytes.isEmpty())
            bytes[qsizetype(rng.bounded(int(bytes.size())))] = char(0x80 + rng.bounded(0x80));
        // Pieces of 1 to 9 bytes; at 1 or 2 the byte-order mark is always cut, and at 1 so is each
        // CR LF and each doubled quote.
        const qsizetype piece = 1 + rng.bounded(9);
        Nodes read, scanned;
        readTreeBytes(bytes, read, QStringLiteral("generated.nod"), piece);
        test::referenceScan(test::treeItems(bytes), scanned);
        QVERIFY2(structure(read) == structure(scanned),
                 qPrintable(QStringLiteral("seed %1, pieces of %2 bytes").arg(seed).arg(piece)));
    }
}

void TestTreeFile::read_notARegularFile_refusedBeforeReading_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a named pipe") << "fifo"
                                  << "it is a named pipe (FIFO), not a regular file";
    // The reason names what the link leads to and not the link, while the message keeps the path
    // that was asked for.
    QTest::newRow("a link to a named pipe") << "link"
                                            << "it is a named pipe (FIFO), not a regular file";
    QTest::newRow("a socket") << "socket"
                              << "it is a socket, not a regular file";
    QTest::newRow("/dev/zero") << "/dev/zero"
                               << "it is a character device, not a regular file";
    QTest::newRow("a block device") << "block"
                                    << "it is a block device, not a regular file";
}

void TestTreeFile::read_notARegularFile_refusedBeforeReading()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);

    QString file = path(QStringLiteral("special.nod"));
    int socketFd = -1;
    if (kind == u"fifo" || kind == u"link") {
        QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        if (kind == u"link") {
            QVERIFY(QFile::link(file, path(QStringLiteral("link.nod"))));
            file = path(QStringLiteral("link.nod"));
        }
    } else if (kind == u"socket") {
        socketFd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(file);
        // A socket's address has little room for its path. A long temporary folder fails here
        // rather than overrunning the array, and being strictly shorter leaves the zero that ends
        // the path.
        QVERIFY(name.size() < qsizetype(sizeof address.sun_path));
        std::copy(name.begin(), name.end(), address.sun_path);
        // Binding is what creates the socket's entry in the folder; nobody has to listen on it for
        // the read to come upon it.
        QCOMPARE(bind(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    } else if (kind == u"block") {
        file.clear();
        for (const QString& candidate : QDir(QStringLiteral("/dev")).entryList(QDir::System)) {
            struct stat status {};
            const QString device = QStringLiteral("/dev/") + candidate;
            // QDir::System also lists character devices, pipes and the like, so each candidate is
            // asked for its type and the first block device is taken.
            if (stat(QFile::encodeName(device).constData(), &status) == 0 &&
                S_ISBLK(status.st_mode)) {
                file = device;
                break;
            }
        }
        if (file.isEmpty())
            QSKIP("No block device in /dev.");
    } else {
        // For the row that remains, the kind is itself the path of the device.
        file = kind;
    }
    Nodes nodes;
    nodes.add(QStringLiteral("kept"));
    qint64 reported = 0;
    try {
        // A named pipe without a writer would hold the read forever.
        readTreeFile(file, nodes, [&reported](qint64 done, qint64) {
            reported = done;
            return true;
        });
        QFAIL("the read did not fail");
    } catch (const Failure& failure) {
        QCOMPARE(failure.description(),
                 QStringLiteral("Cannot open \"%1\": %2.").arg(file, reason));
    }
    // Closed before the last checks, since a check that fails returns from the function at once.
    if (socketFd >= 0)
        close(socketFd);
    // Still 0, so no report told of any bytes read before the refusal.
    QCOMPARE(reported, 0);
    QCOMPARE(outline(nodes), QStringList{"[kept]"});
}

void TestTreeFile::read_cancelled_takesBackItsNodes()
{
    const QString file = path(QStringLiteral("tree.nod"));
    // The records take up about 0.26 million of the file's 3.4 million bytes and come first. When
    // the report past the half cancels the read, they have all been passed, so there are thousands
    // of nodes to take back.
    QVERIFY(putFile(file, manyItems(30000, false) + QByteArray(3 << 20, 'x')));
    Nodes nodes;
    nodes.add(QStringLiteral("kept"));
    int reports = 0;
    QVERIFY_THROWS_EXCEPTION(Cancelled, readTreeFile(file, nodes, [&](qint64 done, qint64 total) {
                                 ++reports;
                                 return done < total / 2;
                             }));
    // The first report was answered with true and a later one with false, so the read was stopped
    // on its way and not at its start.
    QVERIFY(reports >= 2);
    QCOMPARE(outline(nodes), QStringList{"[kept]"});
}

void TestTreeFile::write_cancelled_leavesOldFile_data()
{
    QTest::addColumn<bool>("atTheLast");  // at the report after the last write, else the first
    QTest::newRow("cancelled after the first chunk") << false;
    QTest::newRow("cancelled after the last chunk, before the new file takes its place") << true;
}

void TestTreeFile::write_cancelled_leavesOldFile()
{
    QFETCH(bool, atTheLast);
    Nodes nodes;
    bigTree(nodes);
    const QString file = path(QStringLiteral("tree.nod"));
    const QByteArray old = "\"the old tree\"\r\n";
    QVERIFY(putFile(file, old));
    QList<qint64> reports;
    // The report answers false either at once or only when `done` has reached the total. In the
    // second case all bytes are written and only the replacing of the old file is left to prevent.
    QVERIFY_THROWS_EXCEPTION(Cancelled, writeTreeFile(file, nodes, [&](qint64 done, qint64 total) {
                                 reports << done;
                                 return atTheLast ? done < total : false;
                             }));
    QCOMPARE(fileBytes(file), old);
    QCOMPARE(entries(m_dir->path()), QStringList{"tree.nod"});
    // Every chunk is told of, and the total is the size the file would have had.
    const qint64 size = treeFileBytes(nodes).size();
    QCOMPARE(treeFileSize(nodes), size);
    if (atTheLast) {
        // More reports than whole mebibytes in the file: its 6339490 bytes hold 6 of them, so at
        // least 7 are wanted, and the last one must name the full size.
        QVERIFY(reports.size() > size >> 20);
        QCOMPARE(reports.last(), size);
    } else {
        // A report answered with false is the last: no further chunk is written or told of.
        QCOMPARE(reports.size(), 1);
    }
}

void TestTreeFile::deepestChain_writtenAndReadBack()
{
    // Node k is the only child of node k - 1: record k holds k labels and k - 1 separators,
    // 2k + 3 bytes with its quotes and line end, and the file, at 32767 levels, over 1 GiB.
    Nodes chain;
    int parent = chain.add(QStringLiteral("a"));
    for (int k = 2; k <= MaxLevels; ++k)
        parent = chain.add(parent, Relationship::Child, QString(QChar(char16_t(u'a' + k % 26))));
    const qint64 size = treeFileSize(chain);
    // The sum of 2k + 3 for k from 1 to n is n * n + 4n; two levels give 5 + 7 = 12 = 4 + 8. The
    // product is made in 64 bits, which a longer chain or another factor would soon need.
    QCOMPARE(size, qint64(MaxLevels) * MaxLevels + 4 * qint64(MaxLevels));
    // Asks for one GiB beyond the file itself, so that the test does not fill the disk; with less
    // it is skipped and not failed.
    if (QStorageInfo(m_dir->path()).bytesAvailable() < size + (qint64(1) << 30))
        QSKIP("Too little free space in the temporary folder for the chain's file of 1 GiB.");

    const QString file = path(QStringLiteral("chain.nod"));
    writeTreeFile(file, chain);
    QCOMPARE(QFileInfo(file).size(), size);
    Nodes read;
    readTreeFile(file, read);
    QCOMPARE(read.count(), MaxLevels);
    // Compares by hand, so that a message is put together only for a node that is wrong. Node 1
    // has no parent in the chain, so the loop starts at 2.
    for (int k = 2; k <= MaxLevels; ++k) {
        if (read.parentOf(k) != k - 1 || read.item(k).text != chain.item(k).text)
            QFAIL(qPrintable(QStringLiteral("node %1 is not in its place").arg(k)));
    }
    // Gives back the GiB now, rather than when the folder goes with the next init() or the end of
    // the tests.
    QFile::remove(file);
}

void TestTreeFile::write_records_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("an empty tree is zero bytes") << QStringList{} << QByteArray();
    // C is the third node added but is placed before B, the second, so its record comes first. E,
    // the last one added, still comes before D, because B's subtree is written out before the next
    // root.
    QTest::newRow("one record per node in tree order, not in order of addition")
        << QStringList{"+A", "1>B", "2<C", "+D", "2>E"}
        << QByteArray("\"A\"\r\n\"A\\C\"\r\n\"A\\B\"\r\n\"A\\B\\E\"\r\n\"D\"\r\n");
    // `1^3` puts A under B, though B has the higher number. The reader looks for parents only
    // among nodes it has already made, so B's record has to come first.
    QTest::newRow("a node moved under a newer node comes after its parent")
        << QStringList{"+A", "1>C", "+B", "1^3"}
        << QByteArray("\"B\"\r\n\"B\\A\"\r\n\"B\\A\\C\"\r\n");
    // The last record holds a label of one quote and a child's label of two: two quotes, the
    // separator, four quotes, all between the two that enclose the record.
    QTest::newRow("double quotes are doubled")
        << QStringList{"+say \"hi\"", "+\"", "2>\"\""}
        << QByteArray("\"say \"\"hi\"\"\"\r\n\"\"\"\"\r\n\"\"\"\\\"\"\"\"\"\r\n");
    QTest::newRow("double quotes after a letter beyond ASCII are doubled too")
        << QStringList{"+Café \"Noir\"", "1>日\"本"}
        << QByteArray(
               "\"Caf\xC3\xA9 \"\"Noir\"\"\"\r\n"
               "\"Caf\xC3\xA9 \"\"Noir\"\"\\\xE6\x97\xA5\"\"\xE6\x9C\xAC\"\r\n");
    // Each level adds just its separator, so the three records hold no character, one separator
    // and two.
    QTest::newRow("empty texts") << QStringList{"+", "1>", "2>"}
                                 << QByteArray("\"\"\r\n\"\\\"\r\n\"\\\\\"\r\n");
    // The separator in `c\d` is not marked in any way. It reads back as one label because no node
    // with the path ` a, b \c` comes before it.
    QTest::newRow("commas, spaces and separators are written as they are")
        << QStringList{"+ a, b ", "1>c\\d"} << QByteArray("\" a, b \"\r\n\" a, b \\c\\d\"\r\n");
    QTest::newRow("UTF-8 without a byte-order mark")
        << QStringList{"+Café", "1>日本😀"}
        << QByteArray(
               "\"Caf\xC3\xA9\"\r\n\"Caf\xC3\xA9\\\xE6\x97\xA5\xE6\x9C\xAC\xF0\x9F\x98\x80\"\r\n");
}

void TestTreeFile::write_records()
{
    QFETCH(QStringList, script);
    QFETCH(QByteArray, bytes);

    Nodes nodes;
    apply(nodes, script);
    const QString file = path(QStringLiteral("out.nod"));
    writeTreeFile(file, nodes);
    QCOMPARE(fileBytes(file), bytes);
    // The bytes made in memory and the file go the same way, so the other tests may use either for
    // what a save produces.
    QCOMPARE(treeFileBytes(nodes), bytes);
    QCOMPARE(entries(m_dir->path()), QStringList{"out.nod"});
}

void TestTreeFile::write_recordsEveryFullPath_data()
{
    QTest::addColumn<int>("trees");
    QTest::addColumn<int>("length");  // of the script that builds each tree
    QTest::newRow("small trees with moves and removals") << 300 << 40;
    QTest::newRow("large trees over many chunks") << 3 << 40000;
}

void TestTreeFile::write_recordsEveryFullPath()
{
    QFETCH(int, trees);
    QFETCH(int, length);

    const QString file = path(QStringLiteral("tree.nod"));
    for (int seed = 1; seed <= trees; ++seed) {
        QRandomGenerator rng{quint32(seed)};
        static const QStringList texts{"A", "", "\"q\"", "é😀", "a,b", "\\", "  ", "long text here"};
        QStringList script;
        // Counts the nodes the script adds, as there is no tree here to ask. It must match the
        // real numbers, since the steps name nodes by it.
        int count = 0;
        for (int s = 0; s < length && count < MaxNodes; ++s) {
            const int i = count ? int(rng.bounded(1, count + 1)) : 0;
            const QString text = texts[int(rng.bounded(texts.size()))];
            switch (count ? rng.bounded(10) : 0) {
                case 0:
                    script << u'+' + text;
                    break;
                // A move adds no node, so `continue` passes over the counting after the switch.
                case 1:
                    script << QStringLiteral("%1^%2").arg(i).arg(rng.bounded(1, count + 1));
                    continue;
                case 2:
                    script << QString::number(i) + u'<' + text;
                    break;
                default:
                    // Mostly under one of the newest nodes, so that paths grow deep.
                    script << QString::number(std::max(1, count - int(rng.bounded(4)))) + u'>' +
                                  text;
            }
            ++count;
        }
        Nodes nodes;
        applyWhereAllowed(nodes, script);
        writeTreeFile(file, nodes);
        const QByteArray written = fileBytes(file);
        // Compared with records put together node by node from full paths. Paths that the writer
        // carries over wrongly from one record to the next would show here, above all after a deep
        // subtree.
        QVERIFY2(written == expectedRecords(nodes),
                 qPrintable(QStringLiteral("seed %1").arg(seed)));
    }
}

void TestTreeFile::saveThenOpen_roundTrip_data()
{
    QTest::addColumn<QStringList>("script");

    QTest::newRow("empty tree") << QStringList{};
    QTest::newRow("built by append, add child and delete")
        << QStringList{"+A", "1>B", "2>C", "+D", "4>E", "2>F", "-3", "1>G", "+H", "-4"};
    QTest::newRow("insert before an older sibling keeps its place")
        << QStringList{"+A", "1>B", "2<C", "+D", "1<E"};
    // A has the lower number but must come after B in the file. Written by number, `B\A` would
    // come before any B and be read as a root.
    QTest::newRow("a node moved under a newer node stays under it")
        << QStringList{"+A", "1>C", "+B", "1^3"};
    // The last step gives the older N a child after the newer N already has one. In the file both
    // children of the older N come before the newer N, so "the newest fits" finds the right one
    // for each.
    QTest::newRow("the edits of a new user: moves, inserts and namesakes")
        << QStringList{"+A", "1>C", "+B", "3<X", "1^3", "+N", "+N", "5>k1", "6>k2", "5>k3"};
    QTest::newRow("texts with separators, commas, quotes and spaces")
        << QStringList{"+P\\Q", "1>a,b", "2>say \"hi\"", "+\"", "4> lead", "+trail  "};
    QTest::newRow("siblings that begin alike")
        << QStringList{"+Test", "+Testing", "1>x", "2>x", "+doc", "+doc-base", "5>a", "6>a"};
    QTest::newRow("namesake roots and children")
        << QStringList{"+New Node", "+New Node", "2>New Node", "2>New Node", "4>leaf"};
    // C belongs to the older B. The file has `A\B`, `A\B\C`, `A\B` in that order, so only the
    // older B is there when C is read.
    QTest::newRow("a namesake older child keeps its later children")
        << QStringList{"+A", "1>B", "1>B", "2>C"};
    QTest::newRow("empty texts") << QStringList{"+", "1>x", "1>", "3>", "+y", "5>"};
    QTest::newRow("a text that is only a separator") << QStringList{"+\\", "1>\\", "+A", "3>\\"};
    QTest::newRow("non-Latin text and emoji")
        << QStringList{"+Ελληνικά", "1>日本語", "2>😀", "+עברית"};
    QTest::newRow("a text holding a line end") << QStringList{"+a\r\nb", "1>c\nd"};
    QTest::newRow("quotes after letters beyond ASCII")
        << QStringList{"+Café \"Noir\"", "1>«\"»", "2>\"", "+Ω\"\""};
}

void TestTreeFile::saveThenOpen_roundTrip()
{
    QFETCH(QStringList, script);

    Nodes saved;
    apply(saved, script);
    const QString file = path(QStringLiteral("tree.nod"));
    writeTreeFile(file, saved);
    Nodes opened;
    readTreeFile(file, opened);
    // Equal outlines mean the same texts at the same depths in the same order; the node numbers
    // may differ, since the opened tree is numbered in file order.
    QCOMPARE(outline(opened), outline(saved));
    // The tree as read is written as the same bytes again.
    QCOMPARE(treeFileBytes(opened), fileBytes(file));
}

void TestTreeFile::editedTrees_readBackAsTheyWere_data()
{
    QTest::addColumn<int>("scripts");
    QTest::addColumn<int>("longest");
    QTest::newRow("thousands of small trees") << 4000 << 60;
    QTest::newRow("trees of a few thousand nodes") << 20 << 4000;
}

void TestTreeFile::editedTrees_readBackAsTheyWere()
{
    QFETCH(int, scripts);
    QFETCH(int, longest);
    // QUENDLE_SEED=n replays the one script of seed n.
    const bool replay = qEnvironmentVariableIsSet("QUENDLE_SEED");
    // Each row has seeds of its own: 6000000 and up for scripts of at most 60 steps, 400000000 and
    // up for those of at most 4000.
    const quint32 first =
        replay ? quint32(qEnvironmentVariableIntValue("QUENDLE_SEED")) : quint32(longest) * 100000u;
    for (int run = 0; run < (replay ? 1 : scripts); ++run) {
        const quint32 seed = first + quint32(run);
        QRandomGenerator rng(seed);
        // The length is drawn first and depends on the row's `longest`. A replayed seed therefore
        // gives the failing script only in the row that reported it; the other row makes a
        // different one of it.
        const QStringList script = editScript(rng, int(rng.bounded(1, longest + 1)));
        Nodes saved;
        applyWhereAllowed(saved, script);
        Nodes opened;
        readTreeBytes(treeFileBytes(saved), opened, QStringLiteral("edited.nod"));
        const QStringList want = outline(saved);
        const QStringList got = outline(opened);
        // The message has the seed for a replay and the first 80 steps, which for a small tree are
        // the whole script.
        QVERIFY2(got == want, qPrintable(QStringLiteral("seed %1 (QUENDLE_SEED=%1), %2 steps: %3")
                                             .arg(seed)
                                             .arg(script.size())
                                             .arg(script.mid(0, 80).join(u' '))));
    }
}

void TestTreeFile::write_fails_leavesNoFile_data()
{
    QTest::addColumn<QString>("name");  // within the test's folder; empty: the folder itself
    QTest::addColumn<QString>("description");

    QTest::newRow("a folder that does not exist")
        << "missing/tree.nod"
        << "Cannot save \"%1\": the folder \"%2/missing\" does not exist.";
    QTest::newRow("a folder given as the file") << ""
                                                << "Cannot save \"%1\": it is a folder.";
    QTest::newRow("a file given as the folder")
        << "file/tree.nod"
        << "Cannot save \"%1\": \"%2/file\" is not a folder.";
}

void TestTreeFile::write_fails_leavesNoFile()
{
    QFETCH(QString, name);
    QFETCH(QString, description);

    // Present in each row, though only one uses it as a folder: it shows that a refused write
    // neither adds an entry nor touches the file that is there.
    QVERIFY(putFile(path(QStringLiteral("file")), "old"));
    const QString file = name.isEmpty() ? m_dir->path() : path(name);
    Nodes nodes;
    nodes.add(QStringLiteral("A"));
    try {
        writeTreeFile(file, nodes);
        QFAIL("the write did not fail");
    } catch (const Failure& failure) {
        // Not each description names the folder. replace() leaves such a text alone, where arg()
        // would warn of a place marker that is not there.
        QCOMPARE(failure.description(), QString(description)
                                            .replace(QStringLiteral("%1"), file)
                                            .replace(QStringLiteral("%2"), m_dir->path()));
    }
    QCOMPARE(entries(m_dir->path()), QStringList{"file"});
    QCOMPARE(fileBytes(path(QStringLiteral("file"))), QByteArray("old"));
}

void TestTreeFile::write_cutOffHalfWay_leavesOldFile_data()
{
    QTest::addColumn<qint64>("limit");  // the most bytes a file may take in the writing process
    QTest::addColumn<bool>("saves");

    Nodes nodes;
    bigTree(nodes);
    const qint64 size = treeFileBytes(nodes).size();
    QTest::newRow("no room at all") << qint64(0) << false;
    QTest::newRow("cut off in the first chunk") << qint64(5000) << false;
    QTest::newRow("cut off after some chunks") << qint64(2500000) << false;
    // Fails on the very last byte, so a writer that overlooks an error at the end would put a file
    // cut short in place of the old one.
    QTest::newRow("one byte short") << size - 1 << false;
    QTest::newRow("room for all of it") << size << true;
}

void TestTreeFile::write_cutOffHalfWay_leavesOldFile()
{
    QFETCH(qint64, limit);
    QFETCH(bool, saves);

    Nodes nodes;
    bigTree(nodes);
    const QByteArray bytes = treeFileBytes(nodes);
    // Keeps the middle row meaningful: a limit of 2500000 bytes has to fall well inside the file.
    QVERIFY(bytes.size() > 3 * 1024 * 1024);

    const QString file = path(QStringLiteral("tree.nod"));
    const QByteArray old = "\"the old tree\"\r\n";
    QVERIFY(putFile(file, old));

    // A child process writes under a file-size limit; the failed write reaches it as an
    // error rather than as a signal.
    int channel[2];
    QCOMPARE(pipe(channel), 0);
    // The limit holds for a whole process, and a hard limit once lowered cannot be raised again
    // without privileges. In a child it ends with the child and leaves the other tests alone.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        close(channel[0]);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Ignored, it
        // leaves the write to fail with an error that the writer can turn into a Failure.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &size);
        // Tells the parent how the write ended: 0 saved, 1 a Failure whose text goes through the
        // pipe, 2 some other exception, which no row accepts.
        int code = 0;
        QByteArray said;
        try {
            writeTreeFile(file, nodes);
        } catch (const Failure& failure) {
            code = 1;
            said = failure.description().toUtf8();
        } catch (...) {
            code = 2;
        }
        // The limit counts for files and not for pipes, so the text gets through even in the row
        // with no room at all.
        [[maybe_unused]] const auto written = write(channel[1], said.constData(), said.size());
        // Leaves without destructors or exit handlers. A normal exit could have the child remove
        // the temporary folder or finish the test run that belongs to the parent.
        _exit(code);
    }
    // While the parent holds this end open, its own read would wait for more after the child is
    // gone and never come to the end.
    close(channel[1]);
    QByteArray said;
    char buffer[512];
    // Reads until the child's end closes and read() gives 0. Only then does the parent wait for
    // the child, so a child with a long text is not left stuck on a full pipe.
    for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, got);
    close(channel[0]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A child ended by a signal fails here, so the exit codes after this are ones that it chose
    // itself.
    QVERIFY(WIFEXITED(status));

    if (saves) {
        QCOMPARE(WEXITSTATUS(status), 0);
        QVERIFY(fileBytes(file) == bytes);
    } else {
        QCOMPARE(WEXITSTATUS(status), 1);
        const QString description = QString::fromUtf8(said);
        QVERIFY2(description.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(file)) &&
                     description.endsWith(u"; the old file is left as it was."),
                 qPrintable(description));
        QCOMPARE(fileBytes(file), old);
    }
    // In the failed rows too: what was written of the new file has to be gone, not just kept from
    // taking the old one's place.
    QCOMPARE(entries(m_dir->path()), QStringList{"tree.nod"});
}

void TestTreeFile::size_isTheFilesBeforeWriting_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("labels");  // given afterwards to nodes 1, 2, ...
    QTest::addColumn<qint64>("size");
    const QString high(QChar(0xD800));
    const QString low(QChar(0xDC00));

    QTest::newRow("an empty tree") << QStringList{} << QStringList{} << qint64(0);
    QTest::newRow("a root: its label, two quotes, CR LF")
        << QStringList{"+A"} << QStringList{} << qint64(5);
    QTest::newRow("an empty label") << QStringList{"+"} << QStringList{} << qint64(4);
    QTest::newRow("a quote is written twice") << QStringList{"+\""} << QStringList{} << qint64(6);
    // The records are `ab`, `ab\c` and `ab\c\d`, of 2, 4 and 6 bytes, each with 4 more for its
    // quotes and line end.
    QTest::newRow("each label counts in every record below it, with its separator")
        << QStringList{"+ab", "1>c", "2>d"} << QStringList{} << qint64(6 + 8 + 10);
    // In file order the records are `A`, `A\B`, `A\B\C`, `A\D` and `E`. After C the length has to
    // fall back to A's path, or D would count 9 or 11 bytes and not 7.
    QTest::newRow("a sibling after a deep subtree starts from its own parent's path")
        << QStringList{"+A", "1>B", "2>C", "1>D", "+E"} << QStringList{}
        << qint64(5 + 7 + 9 + 7 + 5);
    QTest::newRow("two, three and four bytes of UTF-8")
        << QStringList{"+é", "+日", "+😀"} << QStringList{} << qint64(6 + 7 + 8);
    // U+FFFD takes three bytes: 3 + 4 for each half alone, and 1 + 3 + 1 + 4 for the one between
    // two letters.
    QTest::newRow("half a surrogate pair alone is written as U+FFFD")
        << QStringList{"+" + high, "+" + low, "+a" + high + "b"} << QStringList{}
        << qint64(7 + 7 + 9);
    QTest::newRow("halves in the wrong order are two U+FFFD")
        << QStringList{"+" + low + high} << QStringList{} << qint64(10);
    // The halves would make a pair if they met, but in the child's record the separator stands
    // between them. So it has 3 + 1 + 3 bytes and 4 more, and the root's has 3 + 4.
    QTest::newRow("a pair split between a label and its child's")
        << QStringList{"+", "1>"} << QStringList{high, low} << qint64(7 + 11);
}

void TestTreeFile::size_isTheFilesBeforeWriting()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, labels);
    QFETCH(qint64, size);
    Nodes nodes;
    apply(nodes, script);
    // The labels go to nodes that the script has already made; nodes are numbered from 1 and the
    // list from 0.
    for (int i = 0; i < labels.size(); ++i)
        nodes.setText(i + 1, labels.at(i));
    // Asked before the file exists, so the size can only come from the tree.
    QCOMPARE(treeFileSize(nodes), size);
    const QString file = path(QStringLiteral("sized.nod"));
    writeTreeFile(file, nodes);
    QCOMPARE(QFileInfo(file).size(), size);
}

void TestTreeFile::size_ofRandomTrees_isTheWrittenFiles()
{
    // QUENDLE_SEED=n replays the one tree of seed n.
    const bool replay = qEnvironmentVariableIsSet("QUENDLE_SEED");
    const quint32 first = replay ? quint32(qEnvironmentVariableIntValue("QUENDLE_SEED")) : 1;
    const QString file = path(QStringLiteral("random.nod"));
    // One seed makes one tree, so the seed that a failure names makes the same tree in a replay,
    // which runs this loop just once.
    for (quint32 seed = first; seed < first + (replay ? 1 : 400); ++seed) {
        SizedTreeGenerator generate(seed);
        Nodes nodes;
        generate.tree(nodes);
        writeTreeFile(file, nodes);
        const qint64 written = QFileInfo(file).size();
        // The written file is the measure here. Its bytes have gone through the real encoding,
        // while treeFileSize() has to reach the same number for lone surrogates, doubled quotes
        // and repeated paths.
        QVERIFY2(treeFileSize(nodes) == written,
                 qPrintable(QStringLiteral("seed %1 (QUENDLE_SEED=%1), %2 nodes: %3 bytes "
                                           "worked out, %4 written")
                                .arg(seed)
                                .arg(nodes.count())
                                .arg(treeFileSize(nodes))
                                .arg(written)));
    }
}

QTEST_GUILESS_MAIN(TestTreeFile)
#include "tst_treefile.moc"
