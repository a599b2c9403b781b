// SPDX-License-Identifier: MIT
#include "support/treebuilder.h"
#include "tree/treefilter.h"

#include <QRandomGenerator>
#include <QTest>

#include <set>

using namespace quendle;

// Tests the label search of the tree: folding a text for the find, marking and replacing the
// stretches a query finds, and listing the matching nodes with their ancestors. Tables of
// hand-worked rows fix the single cases, while random trees and texts are checked against a
// slower, plainer reckoning written here. The row tests run from text to folded form to ranges to
// replaced text; the tree tests build Nodes, run a LabelFinder over them and compare its
// FindResult with an independent walk. The random tests draw a fresh seed on each run and put it
// in their failure messages. Declaring the vector of ranges as a metatype lets it be a column of
// the tables.
Q_DECLARE_METATYPE(std::vector<TextRange>)

namespace {

// The folded form as its rule reads: the whole text decomposed, its marks dropped, the rest
// case-folded.
QString foldedByTheRule(const QString& text)
{
    // Works on whole code points, so that a letter made of two QChars is judged as one character
    // and kept or dropped as a whole.
    QString kept;
    for (const uint code : text.normalized(QString::NormalizationForm_D).toUcs4()) {
        const auto c = char32_t(code);
        if (!QChar::isMark(c))
            kept += QString::fromUcs4(&c, 1);
    }
    // Case is folded last, after the marks are gone: "İ" decomposes to "I" and a dot above, the
    // dot is dropped, and the "I" left over folds to a plain "i".
    return kept.toCaseFolded();
}

// Characters of every kind the folding treats apart: ASCII, precomposed and decomposed
// accents, letters that do not decompose, a letter beyond the first 65536, Greek, Hangul.
const QString Pool = QString::fromUtf8("aAbBzZ 09-éÉèÈçÇñÑüÜøØæÆßİıΑάἌσς한\u0301\u0308\u0327");
// Takes two QChars, which is why it stands apart from Pool: picking from Pool by index takes a
// single QChar and would yield half of the letter.
const char32_t Beyond = 0x1D400;  // MATHEMATICAL BOLD CAPITAL A

// The length counts picks, not QChars. About one pick in twelve adds the two-QChar letter, so the
// text can be up to twice as long as asked. A combining mark can come first or follow another
// mark.
QString randomText(QRandomGenerator& rng, int length)
{
    QString text;
    for (int i = 0; i < length; ++i) {
        if (rng.bounded(12) == 0)
            text += QString::fromUcs4(&Beyond, 1);
        else
            text += Pool.at(rng.bounded(int(Pool.size())));
    }
    return text;
}

// The options a row of a table names: "c" match case, "w" whole words, "x" a regular
// expression.
FindOptions optionsOf(const QString& flags)
{
    // The order of the letters does not matter, so "xw" and "wx" give the same options, and an
    // empty string leaves all three off.
    return {.matchCase = flags.contains(u'c'),
            .wholeWords = flags.contains(u'w'),
            .regularExpression = flags.contains(u'x')};
}

// The nodes in reading order, each with its depth: what the find's list must follow.
std::vector<std::pair<int, int>> readingOrder(const Nodes& nodes)
{
    // Pairs of node number and depth. Numbers start at 1, and top-level nodes have depth 0.
    std::vector<std::pair<int, int>> order;
    test::forEachInReadingOrder(
        nodes, [&order](const Node& node, int depth) { order.emplace_back(node.index(), depth); });
    return order;
}

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table for
// the slot of the same name, which then runs once for each row. A new test therefore needs both
// its declaration here and, if it fetches columns, a _data partner with the same stem.
class TestTreeFilter : public QObject {
    Q_OBJECT

private slots:
    void fold_data();
    void fold();
    void fold_isTheRuleForEveryText();
    void matchRanges_data();
    void matchRanges();
    void replaceMatches_data();
    void replaceMatches();
    void find_showsMatchesAndTheirAncestorsInReadingOrder();
    void find_oneChainAsDeepAsTheTreeHolds();
    void query_data();
    void query();
    void query_badPattern_saysWhyAndFindsNothing_data();
    void query_badPattern_saysWhyAndFindsNothing();
    void find_withOptions_matchesTheLabelsTheQueryFindsIn();
    void nextAndPrevious_data();
    void nextAndPrevious();
};

void TestTreeFilter::fold_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("ASCII goes to lower case") << "Apple PIE 42"
                                              << "apple pie 42";
    QTest::newRow("precomposed accents go") << "CAFÉ Crème"
                                            << "cafe creme";
    QTest::newRow("decomposed accents go") << QString::fromUtf8("cafe\u0301") << "cafe";
    // "Ø" and "æ" have no canonical decomposition, so there is no mark to drop and only their case
    // changes.
    QTest::newRow("letters that do not decompose stay")
        << QString::fromUtf8("Ærøskøbing") << QString::fromUtf8("ærøskøbing");
    QTest::newRow("dotted capital I") << QString::fromUtf8("İstanbul") << "istanbul";
    // The final sigma "ς" and the ordinary "σ" fold to the same letter, so a word is found
    // whichever form the query ends in.
    QTest::newRow("Greek: accents go, final sigma folds")
        << QString::fromUtf8("Ἄρης") << QString::fromUtf8("αρησ");
    QTest::newRow("a letter beyond the first 65536 stays whole")
        << QString::fromUtf8("x\U0001D400y") << QString::fromUtf8("x\U0001D400y");
    // The folded text is empty, but the origins still hold one entry, the end of the text, here 2.
    QTest::newRow("accents alone leave nothing") << QString::fromUtf8("\u0301\u0308") << "";
}

void TestTreeFilter::fold()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(foldForFind(text), folded);
    const FoldedText withOrigins = foldWithOrigins(text);
    QCOMPARE(withOrigins.text, folded);
    // There is one origin for each folded QChar and one more for the end, so a match that runs to
    // the end of the folded text can still look up where it stops. For "cafe" with a combining
    // accent, four folded characters give five origins, the last being 5, the full length of the
    // text.
    QCOMPARE(withOrigins.from.size(), std::size_t(folded.size()) + 1);
    QCOMPARE(withOrigins.from.back(), text.size());
}

// One code point at a time must give what the rule gives for the whole text, and each
// folded character must point at the character it came from.
void TestTreeFilter::fold_isTheRuleForEveryText()
{
    // The seed is kept by itself because the failure message prints it; putting that number here
    // replays the same texts.
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    for (int round = 0; round < 2000; ++round) {
        // The upper bound is exclusive, so lengths run from 0 to 11 and empty texts are drawn too.
        const QString text = randomText(rng, int(rng.bounded(0, 12)));
        const FoldedText folded = foldWithOrigins(text);
        QVERIFY2(folded.text == foldedByTheRule(text),
                 qPrintable(QStringLiteral("seed %1, text \"%2\"").arg(seed).arg(text)));
        QCOMPARE(foldForFind(text), folded.text);
        // The last origin is left out, since it is the end of the text and points at no character.
        // Writing the test as i + 1 < size keeps the unsigned arithmetic from wrapping below zero.
        for (std::size_t i = 0; i + 1 < folded.from.size(); ++i) {
            const qsizetype from = folded.from[i];
            // An origin must be the start of a character. For a letter of two QChars both folded
            // halves point at the first one, so a range cut at an origin does not split the pair.
            QVERIFY(from >= 0 && from < text.size() && !text.at(from).isLowSurrogate());
            // Origins may repeat but not go back. The Hangul syllable in Pool decomposes to three
            // letters that are not marks, and all three come from the same place.
            QVERIFY(i == 0 || folded.from[i - 1] <= from);
        }
    }
}

// A range is a start and a length, both counted in QChars of the text as written, not of its
// folded form.
void TestTreeFilter::matchRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<std::vector<TextRange>>("ranges");
    using R = std::vector<TextRange>;
    QTest::newRow("inside") << "Apple"
                            << "PP" << R{{1, 2}};
    // Ranges that touch stay apart: the first covers 1 and 2, the second starts at 3.
    QTest::newRow("each time, apart") << "banana"
                                      << "an" << R{{1, 2}, {3, 2}};
    // After the match at 0 the search goes on from 3, where a single "a" is left.
    QTest::newRow("never overlapping") << "aaaa"
                                       << "aaa" << R{{0, 3}};
    QTest::newRow("accent in the label") << "Café noir"
                                         << "CAFE" << R{{0, 4}};
    QTest::newRow("accent in the query") << "cafe"
                                         << "café" << R{{0, 4}};
    // The accent is the QChar at 4, between "e" and "!". The range ends where the next folded
    // character begins, at 5, so replacing it leaves no stray accent behind.
    QTest::newRow("decomposed accent belongs to its letter")
        << QString::fromUtf8("cafe\u0301!") << "cafe" << R{{0, 5}};
    // The folded text is "ete" with origins 0, 2, 3 and the end 5. The match starts at the second
    // origin, 2, past the first accent, and runs to 5, which takes in the last one.
    QTest::newRow("accent before the match stays out")
        << QString::fromUtf8("e\u0301te\u0301") << "te" << R{{2, 3}};
    // The bold letter fills positions 1 and 2 and "y" is at 3, hence a length of 3 for two
    // characters.
    QTest::newRow("a letter beyond the first 65536")
        << QString::fromUtf8("x\U0001D400y") << QString::fromUtf8("\U0001D400y") << R{{1, 3}};
    QTest::newRow("none") << "Apple"
                          << "pear" << R{};
    QTest::newRow("empty query marks nothing") << "Apple"
                                               << "" << R{};
    // The query is not empty as typed but folds to nothing, and must then behave like the empty
    // one.
    QTest::newRow("accent alone marks nothing") << "Café" << QString::fromUtf8("\u0301") << R{};
}

void TestTreeFilter::matchRanges()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(std::vector<TextRange>, ranges);
    // The qualified name is needed: inside the class, plain matchRanges would mean the test slot,
    // which hides the free function.
    QCOMPARE(quendle::matchRanges(text, query), ranges);
}

void TestTreeFilter::replaceMatches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");
    QTest::newRow("inside") << "Apple pie"
                            << "PIE"
                            << "tart"
                            << "Apple tart";
    QTest::newRow("every time") << "banana"
                                << "an"
                                << "AN"
                                << "bANANa";
    // Each of the three letters is replaced once, giving six. Searching the inserted text as well
    // would keep finding new matches.
    QTest::newRow("the result is not searched again") << "aaa"
                                                      << "a"
                                                      << "aa"
                                                      << "aaaaaa";
    QTest::newRow("the accented letter goes whole")
        << QString::fromUtf8("cafe\u0301 noir") << "cafe"
        << "tea"
        << "tea noir";
    QTest::newRow("case does not count") << "Cox COX cox"
                                         << "cox"
                                         << "Gala"
                                         << "Gala Gala Gala";
    QTest::newRow("made empty") << "Draft"
                                << "draft"
                                << ""
                                << "";
    // The text comes back as it was written, with its capital, and not in the folded form used for
    // the search.
    QTest::newRow("no match: the text itself") << "Apple"
                                               << "pear"
                                               << "x"
                                               << "Apple";
    QTest::newRow("empty query: the text itself") << "Apple"
                                                  << ""
                                                  << "x"
                                                  << "Apple";
    QTest::newRow("a letter beyond the first 65536")
        << QString::fromUtf8("x\U0001D400y") << QString::fromUtf8("\U0001D400") << "-"
        << "x-y";
}

void TestTreeFilter::replaceMatches()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QString, with);
    QFETCH(QString, result);
    QCOMPARE(quendle::replaceMatches(text, query, with), result);
}

// For random trees of every shape and random texts: a node matches when its folded label
// holds the folded text; the shown nodes are the matches and their ancestors, in reading
// order, each at its depth; the matches are listed in that order.
void TestTreeFilter::find_showsMatchesAndTheirAncestorsInReadingOrder()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    const QString letters = QStringLiteral("abcdeé");
    for (int round = 0; round < 200; ++round) {
        // Draws the values 0 to 6, so a shape whose value lies beyond 6 is not tried unless this
        // bound grows with it.
        const auto shape = test::TreeShape(rng.bounded(7));
        // From 0 to 299 nodes; with 0 the finder runs on a tree without labels.
        const int count = int(rng.bounded(0, 300));
        Nodes nodes;
        test::buildTree(nodes, shape, count);
        // Labels from few letters, so that texts of two or three letters match some nodes.
        for (int i = 1; i <= count; ++i) {
            QString label;
            for (int n = int(rng.bounded(0, 6)); n > 0; --n)
                label += letters.at(rng.bounded(int(letters.size())));
            // About one label in four is put in capitals while the query stays in small letters,
            // so matching depends on the case being folded.
            nodes.setText(i, rng.bounded(4) == 0 ? label.toUpper() : label);
        }
        // Up to three letters, and sometimes none. An empty text is contained in every label, so
        // then each node is a match and the whole tree is shown.
        QString query;
        for (int n = int(rng.bounded(0, 4)); n > 0; --n)
            query += letters.at(rng.bounded(int(letters.size())));
        const QString context = QStringLiteral("seed %1, round %2, %3 nodes %4, text \"%5\"")
                                    .arg(seed)
                                    .arg(round)
                                    .arg(count)
                                    .arg(QLatin1String(test::shapeName(shape)))
                                    .arg(query);

        const FindResult result = LabelFinder(nodes).find(query);
        // The expected set is built without the finder's help. Being a set, it takes an ancestor
        // shared by several matches only once.
        std::set<int> shown;
        for (const auto& node : nodes) {
            const bool matches = foldForFind(node->text).contains(foldForFind(query));
            QVERIFY2((result.kind[std::size_t(node->position)] == FindResult::Match) == matches,
                     qPrintable(context));
            // Climbs from the match itself to its top-level ancestor and stops before the root,
            // which is no node of the list. For a node that does not match, the loop ends at once.
            for (const Node* n = node; matches && n != &nodes.root(); n = n->parent)
                shown.insert(n->index());
        }
        std::vector<int> order;
        std::vector<int> depth;
        std::vector<int> matches;
        // The kinds and ranks have one entry for each node, found at its number less one, whereas
        // order and depth have one entry for each shown row.
        for (const auto& [node, d] : readingOrder(nodes)) {
            QVERIFY2(result.isShown(node) == (shown.count(node) > 0), qPrintable(context));
            if (!shown.count(node))
                continue;
            // Compared before the node is appended, so the size of the list so far is the row the
            // node is about to take, counted from 0.
            QVERIFY2(result.rank[std::size_t(node - 1)] == int(order.size()), qPrintable(context));
            order.push_back(node);
            depth.push_back(d);
            if (result.kind[std::size_t(node - 1)] == FindResult::Match)
                matches.push_back(node);
        }
        // Comparing the whole lists also catches surplus or repeated rows, which the checks of
        // single nodes above would let through.
        QVERIFY2(result.order == order, qPrintable(context));
        QVERIFY2(result.depth == depth, qPrintable(context));
        QVERIFY2(result.matches == matches, qPrintable(context));
    }
}

void TestTreeFilter::find_oneChainAsDeepAsTheTreeHolds()
{
    Nodes nodes;
    nodes.add(QStringLiteral("top"));
    // Each step hangs node i + 1 under node i, which makes one chain of MaxLevels nodes. Only the
    // deepest has the label searched for.
    for (int i = 1; i < MaxLevels; ++i)
        nodes.add(i, Relationship::Child,
                  i + 1 == MaxLevels ? QStringLiteral("Bottom") : QString());
    const FindResult result = LabelFinder(nodes).find(QStringLiteral("bottom"));
    QCOMPARE(result.matches, std::vector<int>{MaxLevels});
    // The single match brings in each node above it, so the number of rows is the full depth, and
    // the depths run from 0 to MaxLevels - 1.
    QCOMPARE(result.shown(), MaxLevels);
    QCOMPARE(result.depth.back(), MaxLevels - 1);
    QCOMPARE(result.order.front(), 1);
}

// What a query with options finds in a label, and what Replace makes of it.
void TestTreeFilter::query_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("options");
    QTest::addColumn<std::vector<TextRange>>("ranges");
    QTest::addColumn<QString>("with");
    QTest::addColumn<QString>("result");
    using R = std::vector<TextRange>;
    QTest::newRow("without options: case and accents folded") << "Café CAFE"
                                                              << "cafe"
                                                              << "" << R{{0, 4}, {5, 4}} << "tea"
                                                              << "tea tea";
    QTest::newRow("match case: the case counts") << "Apple APPLE apple"
                                                 << "apple"
                                                 << "c" << R{{12, 5}} << "pear"
                                                 << "Apple APPLE pear";
    // Matching case turns off the folding altogether, accents included, so "Café" is passed over
    // and only the word at 5 is found.
    QTest::newRow("match case: accents count too") << "Café cafe"
                                                   << "cafe"
                                                   << "c" << R{{5, 4}} << "tea"
                                                   << "Café tea";
    // The comma after the first "Chapter 1" ends the word; the 0 after the second continues it, so
    // that place is refused.
    QTest::newRow("whole words: a number is not the start of a greater one")
        << "Chapter 1, Chapter 10"
        << "Chapter 1"
        << "w" << R{{0, 9}} << "Part 1"
        << "Part 1, Chapter 10";
    QTest::newRow("whole words: the end of the label ends a word") << "Chapter 10 or Chapter 1"
                                                                   << "chapter 1"
                                                                   << "w" << R{{14, 9}} << "Part 1"
                                                                   << "Chapter 10 or Part 1";
    QTest::newRow("whole words: nor the end of another word") << "cart art"
                                                              << "art"
                                                              << "w" << R{{5, 3}} << "ink"
                                                              << "cart ink";
    // The places 0 and 1 are refused because another "a" follows or precedes them. The search goes
    // on to 4, where the word stands alone.
    QTest::newRow("whole words: the next place is tried after one refused")
        << "aaa aa"
        << "aa"
        << "w" << R{{4, 2}} << "b"
        << "aaa b";
    // An edge of the match needs a word boundary only where the match itself has a word character.
    // Here it begins with a blank and ends with a sign, so the letters on both sides do not
    // matter.
    QTest::newRow("whole words: an edge of blanks or signs cuts no word") << "a -b"
                                                                          << " -"
                                                                          << "w" << R{{1, 2}} << "+"
                                                                          << "a+b";
    // The first word is refused because "s" follows its accent. The second starts at 7 and has
    // length 5, its accent included.
    QTest::newRow("whole words: an accent belongs to its word")
        << QString::fromUtf8("cafe\u0301s cafe\u0301") << "cafe"
        << "w" << R{{7, 5}} << "tea" << QString::fromUtf8("cafe\u0301s tea");
    QTest::newRow("whole words with match case") << "Word word words"
                                                 << "word"
                                                 << "cw" << R{{5, 4}} << "term"
                                                 << "Word term words";
    QTest::newRow("regular expression: groups in the replacement") << "Smith, John"
                                                                   << "(\\w+), (\\w+)"
                                                                   << "x" << R{{0, 11}} << "\\2 \\1"
                                                                   << "John Smith";
    QTest::newRow("regular expression: the whole match, a backslash, a group past the last")
        << "ab"
        << "(b)"
        << "x" << R{{1, 1}} << "[\\0\\5]\\\\"
        << "a[b]\\";
    QTest::newRow("regular expression: case folded") << "ABC abc"
                                                     << "b+"
                                                     << "x" << R{{1, 1}, {5, 1}} << "-"
                                                     << "A-C a-c";
    QTest::newRow("regular expression with match case") << "ABC abc"
                                                        << "b+"
                                                        << "cx" << R{{5, 1}} << "-"
                                                        << "ABC a-c";
    // At 4 the first choice, "con", ends inside a word, so the pattern must go on to "concat" at
    // the same place. Checking the word edges only after a match was settled would lose it.
    QTest::newRow("regular expression with whole words, its choices tried")
        << "cat concat cats"
        << "con|cat|concat"
        << "xw" << R{{0, 3}, {4, 6}} << "dog"
        << "dog dog cats";
    QTest::newRow("regular expression: Unicode letters") << "Straße 12"
                                                         << "\\p{L}+"
                                                         << "x" << R{{0, 6}} << "Road"
                                                         << "Road 12";
    // The pattern matches the empty stretch at each position. Were those counted, Replace would
    // scatter dashes through the label.
    QTest::newRow("regular expression: empty matches mark nothing") << "abc"
                                                                    << "x*"
                                                                    << "x" << R{} << "-"
                                                                    << "abc";
    QTest::newRow("regular expression: a pattern that does not compile finds nothing")
        << "a(b"
        << "("
        << "x" << R{} << "-"
        << "a(b";
    QTest::newRow("not a regular expression: its signs are text") << "a(b"
                                                                  << "("
                                                                  << "" << R{{1, 1}} << "-"
                                                                  << "a-b";
}

void TestTreeFilter::query()
{
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(QString, options);
    QFETCH(std::vector<TextRange>, ranges);
    QFETCH(QString, with);
    QFETCH(QString, result);
    const FindQuery find(query, optionsOf(options));
    QCOMPARE(find.ranges(text), ranges);
    // The quick yes-or-no answer must agree with the list of ranges.
    QCOMPARE(find.matches(text), !ranges.empty());
    QCOMPARE(find.replaced(text, with), result);
}

// The offset counts from the start of the pattern. An open group or class shows only when the
// pattern runs out, so the offset is its length, 3 or 4; a repeat sign with nothing before it is
// reported where it stands, at 0.
void TestTreeFilter::query_badPattern_saysWhyAndFindsNothing_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("offset");
    QTest::newRow("a group left open") << "a(b" << 3;
    QTest::newRow("nothing to repeat") << "*a" << 0;
    QTest::newRow("a class left open") << "x[ab" << 4;
}

void TestTreeFilter::query_badPattern_saysWhyAndFindsNothing()
{
    QFETCH(QString, pattern);
    QFETCH(int, offset);
    const FindQuery query(pattern, {.regularExpression = true});
    QVERIFY(!query.patternError().isEmpty());
    QCOMPARE(query.patternErrorOffset(), offset);
    // A pattern that fails must not pass for an empty query, since an empty query matches each
    // node and this one must match none.
    QVERIFY(!query.isBlank());
    Nodes nodes;
    // The first label is the pattern itself, so falling back to a search for plain text would be
    // noticed: it would find node 1, as the last check does on purpose.
    test::apply(nodes, {"+" + pattern, "+other"});
    QVERIFY(LabelFinder(nodes).find(query).matches.empty());
    // As text, the same is no pattern and has no error.
    const FindQuery text(pattern);
    QVERIFY(text.patternError().isEmpty());
    // No error is -1, because 0 is a real offset.
    QCOMPARE(text.patternErrorOffset(), -1);
    QCOMPARE(LabelFinder(nodes).find(text).matches, std::vector<int>{1});
}

// For random trees and random queries with random options, the finder's matches (one
// search of all the labels when they are folded, one of each label else) are the labels
// the query finds a stretch in.
void TestTreeFilter::find_withOptions_matchesTheLabelsTheQueryFindsIn()
{
    const quint32 seed = QRandomGenerator::global()->generate();
    QRandomGenerator rng(seed);
    const QString letters = QStringLiteral("abAé _-");
    // These patterns depend on where a label begins and ends and on how groups are numbered. "^b"
    // and "é$" must hold at the edges of one label, and \1 would mean another group if whole words
    // wrapped the pattern in a capturing one.
    const QStringList patterns = {"a+", "\\bab", "(a|b)\\1", "[^ ]a", "é$", "^b"};
    for (int round = 0; round < 300; ++round) {
        const auto shape = test::TreeShape(rng.bounded(7));
        const int count = int(rng.bounded(0, 200));
        Nodes nodes;
        test::buildTree(nodes, shape, count);
        for (int i = 1; i <= count; ++i) {
            QString label;
            for (int n = int(rng.bounded(0, 7)); n > 0; --n)
                label += letters.at(rng.bounded(int(letters.size())));
            nodes.setText(i, label);
        }
        const FindOptions options{.matchCase = rng.bounded(2) == 0,
                                  .wholeWords = rng.bounded(2) == 0,
                                  .regularExpression = rng.bounded(3) == 0};
        QString text;
        if (options.regularExpression) {
            text = patterns.at(rng.bounded(int(patterns.size())));
        } else {
            // One to three letters, so the text typed is not empty, though it may be made only of
            // blanks and signs.
            for (int n = int(rng.bounded(1, 4)); n > 0; --n)
                text += letters.at(rng.bounded(int(letters.size())));
        }
        const FindQuery query(text, options);
        const QString context = QStringLiteral("seed %1, round %2, text \"%3\", options %4%5%6")
                                    .arg(seed)
                                    .arg(round)
                                    .arg(text)
                                    .arg(options.matchCase ? "c" : "")
                                    .arg(options.wholeWords ? "w" : "")
                                    .arg(options.regularExpression ? "x" : "");
        const FindResult result = LabelFinder(nodes).find(query);
        for (const auto& node : nodes) {
            // A folded query whose needle is empty marks no stretch, yet the finder counts each
            // node as a match, so that case is added to what the ranges say.
            const bool matches =
                !query.ranges(node->text).empty() || (query.isFolded() && query.needle().isEmpty());
            QVERIFY2((result.kind[std::size_t(node->position)] == FindResult::Match) == matches,
                     qPrintable(context + QStringLiteral(", label \"%1\"").arg(node->text)));
        }
    }
}

void TestTreeFilter::nextAndPrevious_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("next");
    QTest::addColumn<int>("previous");
    // Reading order: 4 x; 1 x holding 2 y holding 3 x; 5 y holding 6 x. The matches of "x"
    // in reading order: 4, 1, 3, 6; 2 and 5 are shown as their ancestors.
    QTest::newRow("from none: the first, the last") << 0 << 4 << 6;
    QTest::newRow("from the first match, wrapping back") << 4 << 1 << 6;
    QTest::newRow("from a match that holds one") << 1 << 3 << 4;
    // Node 2 is not a match itself, so its place in reading order decides: 3 comes after it and 1
    // before it.
    QTest::newRow("from an ancestor between two matches") << 2 << 3 << 1;
    QTest::newRow("from an ancestor before the last match") << 5 << 6 << 3;
    QTest::newRow("from the last match, wrapping on") << 6 << 4 << 3;
}

void TestTreeFilter::nextAndPrevious()
{
    QFETCH(int, from);
    QFETCH(int, next);
    QFETCH(int, previous);
    Nodes nodes;
    // Nodes are numbered in the order they are added, not by place. The fourth step puts node 4 in
    // front of node 1, so reading order and number order differ, and stepping by number would give
    // wrong answers.
    test::apply(nodes, {"+x", "1>y", "2>x", "1<x", "+y", "5>x"});
    const FindResult result = LabelFinder(nodes).find(QStringLiteral("x"));
    QCOMPARE(result.matches, (std::vector<int>{4, 1, 3, 6}));
    QCOMPARE(result.nextMatch(from), next);
    QCOMPARE(result.previousMatch(from), previous);
}

// Makes a main function with a QCoreApplication, so the tests run without a display. The moc file
// is included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestTreeFilter)
#include "tst_treefilter.moc"
