// SPDX-License-Identifier: MIT
#include <interchange/html.h>
#include <interchange/outline.h>
#include "support/outlinelines.h"

#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

using namespace quendle;
using quendle::test::baseSeed;
using quendle::test::chain;
using quendle::test::lines;

namespace {

// Takes only the depths, in outline order. In this order they fix the tree's whole shape, so two
// outlines can be compared for shape when their labels are expected to differ.
std::vector<int> depthsOf(const Outline& outline)
{
    std::vector<int> depths;
    for (const OutlineEntry& entry : outline)
        depths.push_back(entry.depth);
    return depths;
}

// The seed in the message is enough to rebuild the failing case, since a generator's output
// depends on nothing else. Both outlines go into one `arg` call, which fills %2 and %3 in a single
// pass, so a %3 inside a label would not be taken for a placeholder.
QString failure(quint32 seed, const Outline& got, const Outline& expected)
{
    return QStringLiteral("seed %1: %2 instead of %3")
        .arg(seed)
        .arg(lines(got).join(u'|'), lines(expected).join(u'|'));
}

// A piece of a generated label, and what an XML reader gives back of it.
struct Piece {
    QString text;
    // Differs from `text` only where XML cannot carry a character; such a character is expected
    // back as U+FFFD.
    QString inXml;
};

// The pieces labels are made of: markup, references written out, every kind of blank,
// characters from far planes, and characters XML cannot carry. A surrogate without its
// partner comes between letters, so that two pieces never make a pair.
const std::vector<Piece>& pieces()
{
    // The lambda below captures this local by reference. That holds because the static is built
    // during the first call, while `r` is alive, and the lambda is not kept.
    const QString r(QChar::ReplacementCharacter);
    static const std::vector<Piece> all = [&r] {
        std::vector<Piece> p;
        // These must come back unchanged. That includes the carriage returns: an XML reader turns
        // a raw CR or CR LF into a line feed, so these two pass only if the page writes CR as a
        // character reference.
        for (const QString& same : QStringList{"a",
                                               "Zed",
                                               "x y",
                                               "\"",
                                               "'",
                                               "<",
                                               ">",
                                               "&",
                                               "&amp;",
                                               "&nbsp;",
                                               "&#233;",
                                               "&bogus;",
                                               " ",
                                               "  ",
                                               "\t",
                                               "\n",
                                               "\r",
                                               "\r\n",
                                               "\u00A0",
                                               "\u2003",
                                               "\u200D",
                                               "\u2028",
                                               "\u0085",
                                               "\u007F",
                                               "é",
                                               "東京",
                                               "😀",
                                               "\U0010FFFF",
                                               "<li>",
                                               "</ul>",
                                               "<!--",
                                               "-->",
                                               "<script>",
                                               "]]>",
                                               "Version:0.9",
                                               "mso-list:Ignore",
                                               QString(QChar(0xFEFF))})
            p.push_back({same, same});
        // NUL is built from a QChar because a "\0" literal would end at once and give an empty
        // string. Each of these is a single character, so a single U+FFFD stands for it.
        for (const QString& unsafe : QStringList{QString(QChar(0)), "\x01", "\f", "\v", "\x1B",
                                                 QString(QChar(0xFFFE)), QString(QChar(0xFFFF))})
            p.push_back({unsafe, r});
        // Without the letters, a piece ending in U+D800 followed by one starting with U+DC00 would
        // join into one valid character, and the expected text with two U+FFFD would be wrong.
        p.push_back({QString("x") + QChar(0xD800) + "x", "x" + r + "x"});
        p.push_back({QString("y") + QChar(0xDC00) + "y", "y" + r + "y"});
        return p;
    }();
    return all;
}

// Random well-formed outlines, flat, deep, bushy or anything, with labels made of pieces;
// `inXml` is the same outline as an XML reader gives its labels back.
class OutlineGenerator final {
public:
    // Everything drawn later comes from this one sequence, so the order of calls matters: a new
    // draw added anywhere changes whatever follows it for the same seed.
    explicit OutlineGenerator(quint32 seed) : m_rng(seed) {}

    // Labels that htmlKeeps allows, or any.
    Outline outline(bool keptByHtml, Outline* inXml = nullptr)
    {
        // Gives 0 to 3, the last being the `default` branch below. The size is 0 to 99, so empty
        // outlines come up too.
        const int shape = int(m_rng.bounded(4));
        const int size = int(m_rng.bounded(100));
        Outline outline;
        // Stands for the depth before the first entry. It makes `previous + 2` equal 1, so the
        // first draw can only be 0 and the outline starts with a root.
        int previous = -1;
        for (int i = 0; i < size; ++i) {
            int depth = 0;
            switch (shape) {
                case 0:  // flat
                    break;
                case 1:  // mostly one long chain
                    // Nine times in ten the entry becomes a child of the one before. Otherwise the
                    // depth is anything from 0 to `previous + 1`: after depth 4, `bounded(6)`
                    // gives 0 to 5. The upper bound is exclusive, so no level is skipped.
                    depth = m_rng.bounded(10) ? previous + 1 : int(m_rng.bounded(previous + 2));
                    break;
                case 2:  // bushy: many siblings on few levels
                    // The cap leaves depths 0 to 3. After depth 3 the draw is 0 to 4, and both 3
                    // and 4 become 3, another sibling. Lowering a depth never breaks the rule that
                    // an entry is at most one level below the one before.
                    depth = std::min(int(m_rng.bounded(previous + 2)), 3);
                    break;
                default:
                    depth = int(m_rng.bounded(previous + 2));
            }
            // `this->` is needed: the binding called `label` is already in scope in its own
            // initializer and would hide the method.
            const auto [label, xml] = this->label(keptByHtml);
            outline.push_back({depth, label});
            // Filled in step with the outline, entry for entry and with the same depths. Entries
            // are appended and nothing is cleared, so the caller has to pass an empty outline.
            if (inXml)
                inXml->push_back({depth, xml});
            previous = depth;
        }
        return outline;
    }

    // Returns the label and what an XML reader gives back for it. When only kept labels are
    // wanted, whole labels are drawn and thrown away until `htmlKeeps` accepts one, because
    // joining two harmless pieces can make a label the list does not keep, such as one with two
    // blanks in a row.
    std::pair<QString, QString> label(bool keptByHtml)
    {
        for (int attempt = 0; attempt < 50; ++attempt) {
            QString text;
            QString xml;
            // Draws 0 to 4 pieces. With 0 the label is empty, which `htmlKeeps` accepts.
            for (int n = int(m_rng.bounded(5)); n > 0; --n) {
                const Piece& piece = pieces()[std::size_t(m_rng.bounded(int(pieces().size())))];
                text += piece.text;
                xml += piece.inXml;
            }
            if (!keptByHtml || htmlKeeps(text))
                return {text, xml};
        }
        // Reached only when 50 attempts in a row were refused. It bounds the loop and still gives
        // a label that a list keeps.
        return {"x", "x"};
    }

    // True `inTen` times out of ten: the draw is 0 to 9, so 0 is never true, 10 is always true and
    // 5 is true half of the time.
    bool chance(int inTen) { return int(m_rng.bounded(10)) < inTen; }

private:
    QRandomGenerator m_rng;
};

// A page as an XML reader sees it: the tree of its items, which of them are open, its title
// and heading, and whatever it holds that a self-contained page of a tree should not.
struct ReadPage {
    Outline outline;
    // Runs parallel to `outline`, one flag for each entry. Entries without a <details> stay false.
    std::vector<bool> open;
    QString title;
    QString heading;
    // `readPage` returns a value, so it collects what is wrong here and leaves it to the caller to
    // check that the list is empty.
    QStringList faults;
};

// Walks the page once with a streaming reader and no recursion, so a page nested to the deepest
// level allowed can be read too. Two stacks say where the reader is: `open` gives the parent
// element, `items` the entry that text and flags belong to.
ReadPage readPage(const QString& html)
{
    // A list of what is allowed rather than of what is forbidden: any other element, such as
    // <script>, <link> or <img>, is a fault without being named here.
    static const QStringList elements{"html", "head", "meta", "title",   "style",  "body",
                                      "h1",   "ul",   "li",   "details", "summary"};
    static const QStringList attributes{"charset", "name", "content", "open"};
    ReadPage page;
    QXmlStreamReader xml(html);
    // Holds indexes rather than pointers, because `page.outline` grows while items are open and
    // may move its entries.
    std::vector<std::size_t> items;  // the entries of the <li> elements open around the reader
    QStringList open;                // the names of the elements open around it
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                const QString name = xml.name().toString();
                if (!elements.contains(name))
                    page.faults << "element " + name;
                for (const QXmlStreamAttribute& a : xml.attributes()) {
                    if (!attributes.contains(a.name().toString()))
                        page.faults << "attribute " + a.name().toString();
                }
                if (name == u"li") {
                    // The new entry's index is pushed first, so the depth is the stack's size less
                    // one. The outermost <li> makes the size 1 and gets depth 0; an <li> inside it
                    // gets depth 1.
                    items.push_back(page.outline.size());
                    page.outline.push_back({int(items.size()) - 1, {}});
                    page.open.push_back(false);
                } else if (name == u"details") {
                    const auto value = xml.attributes().value(QStringLiteral("open"));
                    // A <details> belongs directly inside an <li>. Testing `items` first guards
                    // `open.last()`: while an item is open, `open` cannot be empty. In XML an
                    // attribute needs a value, so an open node is expected as open="open" and a
                    // closed one has no such attribute.
                    if (items.empty() || open.last() != u"li" ||
                        (!value.isNull() && value != u"open"))
                        page.faults << "details out of place";
                    else
                        page.open[items.back()] = !value.isNull();
                }
                // Pushed only after the checks above, so that during them `open.last()` is still
                // the parent of the element being read.
                open << name;
                break;
            }
            case QXmlStreamReader::EndElement:
                // The reader reports an end only for an element whose start it has reported, and
                // stops with an error on a mismatch, so neither stack is popped while empty.
                if (open.takeLast() == u"li")
                    items.pop_back();
                break;
            // Text can arrive in several portions, hence the appending. Blanks directly inside an
            // <li> or <summary> count as label text, so a line break the page put there for layout
            // would fail the comparison; one directly inside <ul> or <details> is let through.
            case QXmlStreamReader::Characters: {
                const QString parent = open.isEmpty() ? QString() : open.last();
                if (parent == u"li" || parent == u"summary")
                    page.outline[items.back()].label += xml.text();
                else if (parent == u"title")
                    page.title += xml.text();
                else if (parent == u"h1")
                    page.heading += xml.text();
                else if (!xml.isWhitespace() && parent != u"style")
                    page.faults << "text in " + parent;
                break;
            }
            default:
                break;
        }
    }
    // An error also ends the loop above, since `atEnd` is then true. A page that is not
    // well-formed XML is therefore a fault, even if the outline read so far looks right.
    if (xml.hasError())
        page.faults << xml.errorString();
    return page;
}

}  // namespace

// The HTML forms: the clipboard's list, the exported page, and the HTML pasted from others.
class TestHtml final : public QObject {
    Q_OBJECT

private slots:
    void list_writtenForm();
    // Qt Test pairs slots by name: the one ending in _data fills a table, and the slot of the same
    // name without it then runs once for each row.
    void list_roundTrip_randomOutlines_data();
    void list_roundTrip_randomOutlines();
    void htmlKeeps_whichLabels_data();
    void htmlKeeps_whichLabels();

    void page_selfContained();
    void page_readsBackAsXml_randomOutlines();

    void read_clipboardHtml_data();
    void read_clipboardHtml();
    void read_asABrowserBuildsTheTree_data();
    void read_asABrowserBuildsTheTree();
    void read_messyHtml_wellFormedAndKeptByTheList();
    void bytes_declaredCharset_overruledWhenTheBytesCannotBeIt_data();
    void bytes_declaredCharset_overruledWhenTheBytesCannotBeIt();
    void deepNesting_readWithoutRecursion_data();
    void deepNesting_readWithoutRecursion();
    void deepChain_roundTrip_data();
    void deepChain_roundTrip();
    void moreNodesThanRoom_refused_data();
    void moreNodesThanRoom_refused();
    void deeperThanTheLimit_refused_data();
    void deeperThanTheLimit_refused();
};

// Pins the exact text. The round trips below would not notice added blanks or another way of
// escaping; this does.
void TestHtml::list_writtenForm()
{
    // Depths 0, 1, 2, 0 make the writer close two lists at once before "Two". The CR has to be
    // written as &#13;, because a parser would turn a raw CR LF into one line feed. NUL becomes
    // U+FFFD, and the empty label still gets its own <li>.
    const Outline outline{{0, "Fruit & veg"},
                          {1, "<Apple>"},
                          {2, "\"Cox\""},
                          {0, "Two\r\nlines"},
                          {1, QString("a") + QChar(0) + "b"},
                          {0, ""}};
    QCOMPARE(writeHtmlList(outline),
             QStringLiteral("<meta charset=\"utf-8\"><ul>"
                            "<li>Fruit &amp; veg<ul><li>&lt;Apple&gt;<ul><li>&quot;Cox&quot;</li>"
                            "</ul></li></ul></li>"
                            "<li>Two&#13;\nlines<ul><li>a\uFFFDb</li></ul></li>"
                            "<li></li></ul>"));
    // An empty outline gives no text at all, not even the <meta> or an empty <ul>.
    QCOMPARE(writeHtmlList({}), QString());
}

void TestHtml::list_roundTrip_randomOutlines_data()
{
    QTest::addColumn<bool>("keptByHtml");
    QTest::newRow("labels htmlKeeps allows: the same outline") << true;
    QTest::newRow("any labels: the same shape") << false;
}

// Writes each outline as a list and reads it back. How much must survive depends on the row:
// everything if `htmlKeeps` allows the labels, otherwise only the number of nodes and their
// depths.
void TestHtml::list_roundTrip_randomOutlines()
{
    QFETCH(bool, keptByHtml);
    const quint32 base = baseSeed();
    for (quint32 seed = base; seed < base + 300; ++seed) {
        // A fresh generator for each seed makes every case independent of those before it, so a
        // reported seed can be run alone.
        const Outline outline = OutlineGenerator(seed).outline(keptByHtml);
        const ReadOutcome back = readHtmlOutline(writeHtmlList(outline), MaxNodes);
        QVERIFY2(back.ok(), qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(back.error)));
        if (keptByHtml) {
            QVERIFY2(back.outline == outline, qPrintable(failure(seed, back.outline, outline)));
            continue;
        }
        // The labels may differ here: "a  b" comes back with one blank. The depths may not, since
        // even a label made only of blanks must still come back as an item.
        QVERIFY2(depthsOf(back.outline) == depthsOf(outline),
                 qPrintable(failure(seed, back.outline, outline)));
        // What comes back is what the list keeps: written again, it comes back the same.
        for (const OutlineEntry& entry : back.outline)
            QVERIFY2(htmlKeeps(entry.label), qPrintable(failure(seed, back.outline, outline)));
    }
}

// A label is kept if the list gives it back exactly. The refused ones hold something the reader
// folds or trims, or a character that is replaced on the way.
void TestHtml::htmlKeeps_whichLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("kept");
    QTest::newRow("plain") << "Apple pie" << true;
    QTest::newRow("empty") << "" << true;
    // Markup does not matter, because the writer escapes it and the reader undoes that.
    QTest::newRow("markup and references as text") << "<b>&amp;</b> \"q\" 's'" << true;
    // Only the blanks that the reader collapses are a problem. An em space, a joiner and an
    // ideographic space are ordinary characters to it, at the ends of a label as well.
    QTest::newRow("other spaces and joiners") << "\u2003a\u200Db\u3000" << true;
    QTest::newRow("a surrogate pair") << "😀" << true;
    QTest::newRow("leading space") << " a" << false;
    QTest::newRow("trailing space") << "a " << false;
    QTest::newRow("two spaces") << "a  b" << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("line feed") << "a\nb" << false;
    QTest::newRow("carriage return") << "a\rb" << false;
    // Refused although it is a character of its own, because the reader treats it as a blank like
    // any other and folds it into a plain space.
    QTest::newRow("no-break space") << "a\u00A0b" << false;
    QTest::newRow("a control XML cannot carry") << "a\x01" << false;
    QTest::newRow("a lone surrogate") << QString("a") + QChar(0xD800) << false;
    QTest::newRow("U+FFFF") << QString(QChar(0xFFFF)) << false;
}

void TestHtml::htmlKeeps_whichLabels()
{
    QFETCH(QString, label);
    QFETCH(bool, kept);
    QCOMPARE(quendle::htmlKeeps(label), kept);
    // Checks the promise behind a `true` by really writing and reading the label. For `false` only
    // the answer is compared; nothing is claimed about what comes back.
    if (kept) {
        const ReadOutcome back = readHtmlOutline(writeHtmlList({{0, label}}), MaxNodes);
        QCOMPARE(lines(back.outline), QStringList{label});
    }
}

void TestHtml::page_selfContained()
{
    // Both flags are true, but "b" has no children, so the expected markup gives <details> to "a"
    // alone and leaves "b" a plain <li>. The title has to be escaped in both places it appears.
    const QString page = writeHtmlPage({{0, "a"}, {1, "b"}}, {true, true}, "Plans <& notes>");
    QVERIFY(page.startsWith(u"<!DOCTYPE html>\n"));
    QVERIFY(page.contains(u"<meta charset=\"utf-8\"/>"));
    QVERIFY(page.contains(u"<title>Plans &lt;&amp; notes&gt;</title>"));
    QVERIFY(page.contains(u"<h1>Plans &lt;&amp; notes&gt;</h1>"));
    QVERIFY(page.contains(u"<li><details open=\"open\"><summary>a</summary><ul>\n<li>b</li>"));
    // Nothing to fetch or run; the style is inline.
    for (const char* absent : {"<script", "<link", "<img", "src=", "href=", "url(", "@import"})
        QVERIFY2(!page.contains(QLatin1StringView(absent)), absent);
    QVERIFY(page.contains(u"<style>"));

    // With no nodes, no flags and no title the page must still be well-formed XML with nothing in
    // it that does not belong.
    const ReadPage empty = readPage(writeHtmlPage({}, {}, {}));
    QVERIFY2(empty.faults.isEmpty(), qPrintable(empty.faults.join(u", ")));
    QVERIFY(empty.outline.empty());
}

// Reads the page with an XML parser, not with the outline reader, so every label must come back
// character for character: blanks are not collapsed, and only what XML cannot carry becomes
// U+FFFD. That is why any labels are allowed here.
void TestHtml::page_readsBackAsXml_randomOutlines()
{
    const quint32 base = baseSeed();
    for (quint32 seed = base; seed < base + 300; ++seed) {
        OutlineGenerator generator(seed);
        Outline inXml;
        const Outline outline = generator.outline(false, &inXml);
        std::vector<bool> open;
        std::vector<bool> shownOpen;  // only a node with children has anything to open
        for (std::size_t i = 0; i < outline.size(); ++i) {
            open.push_back(generator.chance(5));
            // In outline order a node has children exactly when the next entry is deeper. For
            // depths 0, 1, 0 only the first can be shown open. The size check keeps the last entry
            // from looking past the end.
            shownOpen.push_back(open.back() && i + 1 < outline.size() &&
                                outline[i + 1].depth > outline[i].depth);
        }
        // Two times in ten the flags are cut short, as the writer has to accept fewer flags than
        // nodes. With 7 nodes 3 flags are left, and nodes 3 to 6 are expected closed whatever was
        // drawn for them.
        if (generator.chance(2))
            open.resize(open.size() / 2);  // the rest count as closed
        for (std::size_t i = open.size(); i < shownOpen.size(); ++i)
            shownOpen[i] = false;
        // Drawn from the same pieces as the labels, so the title too can hold markup, control
        // characters or nothing at all.
        const auto [title, titleInXml] = generator.label(false);

        const ReadPage page = readPage(writeHtmlPage(outline, open, title));
        QVERIFY2(page.faults.isEmpty(),
                 qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(page.faults.join(u", "))));
        QVERIFY2(page.outline == inXml, qPrintable(failure(seed, page.outline, inXml)));
        QVERIFY2(page.open == shownOpen, qPrintable(QStringLiteral("seed %1: open").arg(seed)));
        QCOMPARE(page.title, titleInXml);
        QCOMPARE(page.heading, titleInXml);
    }
}

void TestHtml::read_clipboardHtml_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("expected");
    using L = QStringList;
    // In the expected lines each ">" before a label stands for one level of depth: ">Apple" is a
    // child of "Fruit".
    const L fruit{"Fruit", ">Apple", ">Pear", "Veg"};

    // The indentation between the tags must give neither nodes nor blanks at the end of "Fruit",
    // and the fragment comments must leave no trace.
    QTest::newRow("Firefox") << "<html><body>\n<!--StartFragment--><ul>\n  <li>Fruit\n    <ul>\n"
                                "      <li>Apple</li>\n      <li>Pear</li>\n    </ul>\n  </li>\n"
                                "  <li>Veg</li>\n</ul><!--EndFragment-->\n</body>\n</html>"
                             << fruit;
    // The &quot; inside the style attribute must not be taken for the quote that ends it.
    QTest::newRow("Chrome")
        << "<meta charset='utf-8'><ul style=\"color: rgb(0, 0, 0); font-family: &quot;Times "
           "New Roman&quot;;\"><li>Fruit<ul><li>Apple</li><li>Pear</li></ul></li><li>Veg</li>"
           "</ul>"
        << fruit;
    // The lines before the first tag belong to the clipboard format and must not become nodes. The
    // next row is the counterpart: a first line with a colon in it that is ordinary text and
    // stays.
    QTest::newRow("Windows clipboard header")
        << "Version:0.9\r\nStartHTML:0000000157\r\nEndHTML:0000000329\r\n"
           "StartFragment:0000000193\r\nEndFragment:0000000293\r\n"
           "SourceURL:https://example.org/list.html\r\n<html>\r\n<body>\r\n"
           "<!--StartFragment--><ul><li>Fruit<ul><li>Apple</li><li>Pear</li></ul></li>"
           "<li>Veg</li></ul><!--EndFragment-->\r\n</body>\r\n</html>"
        << fruit;
    QTest::newRow("text that only looks like a header")
        << "Note: keep\r\n<p>this</p>" << L{"Note: keep", "this"};
    // No <li> is closed here, so the next <li> has to end the one before it. The <p> inside an
    // item supplies its label and does not become a node of its own.
    QTest::newRow("LibreOffice Writer")
        << "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\n<html><head>"
           "<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/><title></title>"
           "<meta name=\"generator\" content=\"LibreOffice 7.3 (Linux)\"/><style type=\"text/css\">"
           "@page { size: 21cm 29.7cm } p { line-height: 115% }</style></head>"
           "<body lang=\"en-GB\" dir=\"ltr\"><ul>\n\t<li><p style=\"margin-bottom: "
           "0cm\">Fruit</p>\n"
           "\t<ul>\n\t\t<li><p style=\"margin-bottom: 0cm\">Apple</p>\n\t\t<li><p>Pear</p>\n"
           "\t</ul>\n\t<li><p style=\"margin-bottom: 0cm\">Veg</p>\n</ul></body></html>"
        << fruit;
    // The inner <ul> stands beside the <li> and not inside it. Its items must still become
    // children of the item just before it.
    QTest::newRow("Google Docs: lists nested without items")
        << "<meta charset=\"utf-8\"><b style=\"font-weight:normal;\" "
           "id=\"docs-internal-guid-3c1a2b4d-7fff-1234-abcd-0123456789ab\"><ul "
           "style=\"margin-top:0;"
           "\"><li dir=\"ltr\" style=\"list-style-type:disc;\" aria-level=\"1\"><p dir=\"ltr\" "
           "style=\"line-height:1.38;\" role=\"presentation\"><span style=\"font-size:11pt;\">"
           "Fruit</span></p></li><ul style=\"margin-top:0;\"><li dir=\"ltr\" aria-level=\"2\">"
           "<p dir=\"ltr\" role=\"presentation\"><span>Apple</span></p></li><li dir=\"ltr\" "
           "aria-level=\"2\"><p dir=\"ltr\" role=\"presentation\"><span>Pear</span></p></li></ul>"
           "<li dir=\"ltr\" aria-level=\"1\"><p dir=\"ltr\" role=\"presentation\"><span>Veg</span>"
           "</p></li></ul><br></b>"
        << fruit;
    // Everything up to the fragment must yield nothing: the conditional comment with its XML and
    // the style sheet wrapped in a comment.
    const QString wordHead =
        "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
        "xmlns:w=\"urn:schemas-microsoft-com:office:word\" "
        "xmlns=\"http://www.w3.org/TR/REC-html40\">\r\n<head>\r\n"
        "<meta http-equiv=Content-Type content=\"text/html; charset=utf-8\">\r\n"
        "<meta name=ProgId content=Word.Document>\r\n"
        "<link rel=File-List href=\"file:///C:/Users/sam/AppData/Local/Temp/msohtmlclip1/01/"
        "clip_filelist.xml\">\r\n"
        "<!--[if gte mso 9]><xml>\r\n <o:OfficeDocumentSettings>\r\n  <o:AllowPNG/>\r\n"
        " </o:OfficeDocumentSettings>\r\n</xml><![endif]-->\r\n<style>\r\n<!--\r\n"
        " p.MsoListParagraph {mso-style-priority:34; margin-left:36.0pt;}\r\n"
        "@list l0:level1 {mso-level-number-format:bullet; mso-level-text:\\F0B7;}\r\n"
        "-->\r\n</style>\r\n</head>\r\n<body lang=EN-GB style='tab-interval:36.0pt'>\r\n"
        "<!--StartFragment-->\r\n";
    // Such a paragraph is no <li>; its depth comes only from the level in mso-list. The span
    // marked mso-list:Ignore holds the bullet and its padding, which must stay out of the label.
    // Line breaks fall inside the style attribute, so the reader has to take them as blanks there.
    const auto wordItem = [](const char* level, const char* bullet, const char* text) {
        return QStringLiteral(
                   "<p class=MsoListParagraphCxSpMiddle "
                   "style='margin-left:36.0pt;mso-add-space:\r\n"
                   "auto;text-indent:-18.0pt;mso-list:l0 %1 lfo1'><![if !supportLists]><span\r\n"
                   "style='font-family:Symbol;mso-fareast-font-family:Symbol'><span\r\n"
                   "style='mso-list:Ignore'>%2<span style='font:7.0pt \"Times New Roman\"'>"
                   "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;\r\n</span></span></span><![endif]>%3<o:p>"
                   "</o:p></p>\r\n")
            .arg(QLatin1StringView(level), QString::fromUtf8(bullet), QString::fromUtf8(text));
    };
    // Level 1 is depth 0, the same as the ordinary paragraph "Shopping" before it, and level 2 is
    // depth 1. The last paragraph holds only a no-break space and gives no node.
    QTest::newRow("Word")
        << wordHead + "<p class=MsoNormal>Shopping<o:p></o:p></p>\r\n" +
               wordItem("level1", "·", "Fruit") + wordItem("level2", "o", "Apple &amp; pear") +
               wordItem("level3", "§", "Cox") + wordItem("level1", "·", "Veg") +
               "<p class=MsoNormal><o:p>&nbsp;</o:p></p>\r\n<!--EndFragment-->\r\n</body>\r\n"
               "</html>"
        << L{"Shopping", "Fruit", ">Apple & pear", ">>Cox", "Veg"};
    // Level 3 straight after level 1 would skip a depth, so "Deep" lands at depth 1. The level 2
    // item after it is at depth 1 as well, and so its sibling. That item is empty but stays a
    // node, unlike an empty ordinary paragraph.
    QTest::newRow("Word, numbered, a level deeper than the one before moves up")
        << wordItem("level1", "1.", "One<br>line") + wordItem("level3", "a.", "Deep") +
               wordItem("level2", "b.", "") + wordItem("level1", "2.", "Two")
        << L{"One line", ">Deep", ">", "Two"};
    // A new <li> closes an open one only within the same list: "two a" does not end "two", while
    // "three", after the inner </ol>, does.
    QTest::newRow("ordered list with unclosed items")
        << "<ol><li>one<li>two<ol><li>two a<li>two b</ol><li>three</ol>"
        << L{"one", "two", ">two a", ">two b", "three"};
    QTest::newRow("references")
        << "<ul><li>Caf&eacute; &amp; cr&#232;me&#x1F600; &lt;tag&gt; &quot;q&quot; "
           "&apos;s&apos; &ndash; &hellip;&euro;&trade;&szlig;&Uuml;</li></ul>"
        << L{"Café & crème😀 <tag> \"q\" 's' – …€™ßÜ"};
    // 0, a surrogate and 1114112, one above the last code point U+10FFFF, become U+FFFD. 150
    // follows Windows-1252 and gives an en dash, while 0x81 has no character there and stays
    // U+0081. In &#233f the f is no decimal digit, so it ends the number. A reference without
    // digits stays as written.
    QTest::newRow("numeric references out of range, and the ; optional")
        << "<p>&#0;a&#xD800;b&#1114112;c&#150;d&#x81;e&#233f&#x;g&#;</p>"
        << L{"\uFFFDa\uFFFDb\uFFFDc–d\u0081eéf&#x;g&#;"};
    // Named references, unlike numeric ones, need their semicolon here, and their case counts:
    // "&amp " and "&AMP;" stay as they are.
    QTest::newRow("unknown names stay as written")
        << "<p>&bogus; &amp &copy; &AMP; &toolongname;</p>"
        << L{"&bogus; &amp © &AMP; &toolongname;"};
    // "tail" comes after the child list but belongs to the item around it, so the reader must
    // still be able to add to an entry when later entries already exist.
    QTest::newRow("paragraphs inside an item, and text after its list")
        << "<ul><li><p>First</p><p>second <b>para</b></p><ul><li>child</li></ul>tail</li></ul>"
        << L{"First second para tail", ">child"};
    // Templates nest: the first </template> ends only the inner one, and the "no" after it is
    // still passed over. End tags match in any case and with a blank before the ">".
    QTest::newRow("script, style, template and the like passed over")
        << "<style>li{color:red}</style><ul><li>a<script>document.write('<li>no</li>')</script>"
           "</li><li>b<noscript><li>no</li></noscript><SCRIPT type=module>x</Script ></li></ul>"
           "<template><ul><li>no<template></template>no</li></ul></template><iframe>no</iframe>"
           "<title>no</title>"
        << L{"a", "b"};
    // No </head> ever comes. The stray words are dropped along with the head, and the list is what
    // ends it.
    QTest::newRow("the head passed over, up to where a browser ends it")
        << "<html><head><title>T</title><meta charset=utf-8><style>p{}</style>stray words"
           "<ul><li>a</li></ul>"
        << L{"a"};
    // The inner <p> splits its <div> into three nodes: the text before it, its own and the text
    // after it. Blocks without text of their own, such as <section> and <article>, add neither a
    // node nor a level.
    QTest::newRow("plain blocks, one node each")
        << "<h1>Title</h1><p>First para</p><div>Div text<p>inner</p>tail</div>"
           "<blockquote>Quote</blockquote><p></p><p> &nbsp; </p><dl><dt>Term</dt><dd>Meaning</dd>"
           "</dl><address>Street</address><section><article><header>Head</header></article>"
           "</section><hr>after the rule"
        << L{"Title", "First para", "Div text", "inner", "tail",          "Quote",
             "Term",  "Meaning",    "Street",   "Head",  "after the rule"};
    // A <br> inside a cell ends the row's node, so "d" joins "c" and "e" starts a new one.
    QTest::newRow("a table: a row a node, its cells joined")
        << "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td>d<br>e</td></tr></table>"
        << L{"a b", "c d", "e"};
    // The stray </br> counts as a line break, as it does in browsers.
    QTest::newRow("a line break: a blank in an item, a new node outside")
        << "<ul><li>line one<br>line two<br/></li></ul><p>a<br>b</br>c</p>"
        << L{"line one line two", "a", "b", "c"};
    QTest::newRow("lines of preformatted text")
        << "<pre>line 1\n  line 2\r\n\nline 3</pre>" << L{"line 1", "line 2", "line 3"};
    // Blanks fold across tags: the one before <i>, the one inside it and the one after it together
    // give a single space. The item with only a no-break space stays, with an empty label.
    QTest::newRow("blanks collapse")
        << "<ul><li>\n   spaced \t out\r\n  words&nbsp;&nbsp;here\u00A0 </li><li>&nbsp;</li>"
           "<li>in<b>line</b> <i> </i> tags</li></ul>"
        << L{"spaced out words here", "", "inline tags"};
    QTest::newRow("empty items are nodes")
        << "<ul><li></li><li><ul><li>x</li></ul></li></ul>" << L{"", "", ">x"};
    QTest::newRow("text before, between and after lists")
        << "intro<ul><li>a</li></ul>middle<ol><li>b</li></ol>end"
        << L{"intro", "a", "middle", "b", "end"};
    // A list directly inside a list goes one level below the item before it. With no item before
    // it, as for "e", the additional list adds no depth.
    QTest::newRow("lists directly inside lists")
        << "<ul><li>a</li><ul><li>b</li><ul><li>c</li></ul></ul><li>d</li></ul>"
           "<ul><ul><li>e</li></ul></ul>"
        << L{"a", ">b", ">>c", "d", "e"};
    // Loose text in a list becomes a node at that list's depth, beside its items: "inner" and "b"
    // are both children of "a".
    QTest::newRow("text in a list outside its items")
        << "<ul>loose<li>a<ul>inner<li>b</ul></ul>" << L{"loose", "a", ">inner", ">b"};
    // Without a list around them the items are roots. The list that follows "b" still goes below
    // it, just as it would inside a list.
    QTest::newRow("items outside any list")
        << "<li>a</li><li>b<ul><li>c</ul></li><ul><li>d</li></ul>" << L{"a", "b", ">c", ">d"};
    // </div> also ends the items and lists opened within it, so "c" is a root and not more text
    // for "b".
    QTest::newRow("an end tag closes what was opened inside it")
        << "<div><ul><li>a<ul><li>b</div>c<ul><li>d</ol></ul>e" << L{"a", ">b", "c", "d", "e"};
    QTest::newRow("tags in any case, attributes holding >")
        << "<UL class=\"x>y\"><LI title='a>b' data-x=plain hidden>One</Li><li =odd>Two</LI></ul>"
        << L{"One", "Two"};
    // The short forms <!--> and <!---> are complete comments in HTML. If they were read as
    // unfinished, they would swallow the item after them. A comment within a label leaves neither
    // a gap nor a blank.
    QTest::newRow("comments, declarations and instructions")
        << "<!DOCTYPE html><?xml version=\"1.0\"?><!-- <li>no</li> --><ul><!----><!--><!--->"
           "<li>a<!-- x -->b</li></ul><![CDATA[c]]>"
        << L{"ab"};
    // A "<" starts a tag only when a letter follows it directly. "</ this>" is dropped, since HTML
    // treats an end tag without a name as a comment.
    QTest::newRow("a < that begins no tag is text")
        << "<p>a < b, 3<4, <> and </ this></p>" << L{"a < b, 3<4, <> and"};
    // Input that ends inside a tag or a comment loses that unfinished part; what was read before
    // it stays, and there is no error.
    QTest::newRow("cut short inside a tag") << "<ul><li>a</li><li class=\"x" << L{"a"};
    QTest::newRow("cut short inside a comment") << "<p>a</p><!-- <p>b</p>" << L{"a"};
    QTest::newRow("a byte-order mark") << QString(QChar(0xFEFF)) + "<p>a</p>" << L{"a"};
    QTest::newRow("nothing") << "" << L{};
    QTest::newRow("no text") << "<ul></ul><p> &nbsp; </p><img src=x.png>" << L{};
}

void TestHtml::read_clipboardHtml()
{
    QFETCH(QString, html);
    QFETCH(QStringList, expected);
    const ReadOutcome outcome = readHtmlOutline(html, MaxNodes);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(lines(outcome.outline), expected);
}

// Where a browser's tree differs from the tags in the order written.
void TestHtml::read_asABrowserBuildsTheTree_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("expected");
    using L = QStringList;
    // "Note" is written after the first row but must come out before "a", which has been read by
    // then. So the reader has to put it in front of nodes it already holds.
    QTest::newRow("text a table holds outside its cells comes before it")
        << "<table><tr><td>a</td></tr>Note<tr><td>b</td></tr></table>" << L{"Note", "a", "b"};
    QTest::newRow("an end tag of nothing open changes nothing")
        << "<p>a</ul>b</div>c</li>d</p>" << L{"abcd"};
    // The two are compared with blanks collapsed and tags left out. Only the heading at the start
    // is dropped; the same words further down are a node. Pages from `writeHtmlPage` carry their
    // title in both places too.
    QTest::newRow("a heading that repeats the title is the page's own")
        << "<title> Saved\n list</title><h1>Saved  <b>list</b></h1><ul><li>a</li></ul>"
           "<h1>Other</h1><h1>Saved list</h1>"
        << L{"a", "Other", "Saved list"};
}

void TestHtml::read_asABrowserBuildsTheTree()
{
    QFETCH(QString, html);
    QFETCH(QStringList, expected);
    const ReadOutcome outcome = readHtmlOutline(html, MaxNodes);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(lines(outcome.outline), expected);
}

// HTML's bytes are read in the charset its <meta> declares, unless the bytes cannot be in it.
void TestHtml::bytes_declaredCharset_overruledWhenTheBytesCannotBeIt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("expected");
    // Returns text, not bytes, so that each row can pair the declared charset with a different
    // real encoding.
    const auto page = [](const char* charset) {
        return QStringLiteral("<meta charset=\"%1\"><ul><li>café</li><li>東京 €</li></ul>")
            .arg(QLatin1String(charset));
    };
    // Converting to QByteArray does the encoding while the temporary encoder still exists; the
    // lambda would otherwise return a proxy that refers to it. By default the encoder writes no
    // byte-order mark, so the row that needs one adds it by hand.
    const auto encoded = [](const QString& text, QStringConverter::Encoding encoding) {
        return QByteArray(QStringEncoder(encoding).encode(text));
    };
    const QStringList both{"café", "東京 €"};

    // All of these hold the same UTF-8 bytes, and only the declared name is wrong. Taken at its
    // word, windows-1252 would turn "é" into two characters.
    for (const char* charset : {"utf-16", "utf-16le", "utf-16be", "utf-32", "iso-8859-1",
                                "windows-1252", "shift_jis", "us-ascii"}) {
        QTest::addRow("%s over UTF-8", charset) << page(charset).toUtf8() << both;
    }
    QTest::newRow("windows-1252 in http-equiv over UTF-8")
        << QStringLiteral(
               "<meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=windows-1252\"><p>東京 €</p>")
               .toUtf8()
        << QStringList{"東京 €"};
    // The NUL at the end must neither spoil the recognition as UTF-8 nor show up as text.
    QTest::newRow("utf-16 over UTF-8 and the NUL Windows' clipboard ends with")
        << page("utf-16").toUtf8() + '\0' << both;
    // Neither the declaration nor UTF-8 fits: the byte E9 followed by a space is no valid UTF-8
    // sequence. Windows-1252 is what remains, where 80 is the euro sign.
    QTest::newRow("utf-16 over Windows-1252")
        << QByteArray("<meta charset=utf-16><p>caf\xE9 \x80</p>") << QStringList{"café €"};

    // Bytes that can be what is declared.
    QTest::newRow("windows-1252 that is no UTF-8")
        << QByteArray("<meta charset=\"windows-1252\"><p>caf\xE9 \x80</p>")
        << QStringList{"café €"};
    QTest::newRow("iso-8859-1 that is no UTF-8")
        << QByteArray("<meta charset=iso-8859-1><p>caf\xE9</p>") << QStringList{"café"};
    // The byte 93 cannot begin a UTF-8 character, so nothing speaks against the declared charset.
    QTest::newRow("shift_jis that is no UTF-8")
        << QByteArray("<meta charset=shift_jis><p>\x93\x8C\x8B\x9E</p>") << QStringList{"東京"};
    // This encoding uses only seven-bit bytes, so the page is valid UTF-8 as well. Being valid
    // UTF-8 is therefore not enough to overrule a declaration: the text would come out as escape
    // codes and letters.
    QTest::newRow("iso-2022-jp, all ASCII")
        << QByteArray("<meta charset=iso-2022-jp><p>\x1B$BEl5~\x1B(B</p>") << QStringList{"東京"};
    QTest::newRow("utf-16 with a byte-order mark")
        << QByteArray("\xFF\xFE") + encoded(page("utf-16"), QStringConverter::Utf16LE) << both;
    QTest::newRow("utf-16le without a byte-order mark")
        << encoded(page("utf-16le"), QStringConverter::Utf16LE) << both;
    // The name utf-16 leaves the byte order open, and no mark gives it. It has to be found from
    // the bytes, in this row and in the next with the two bytes swapped.
    QTest::newRow("utf-16 without a byte-order mark, little-endian")
        << encoded(page("utf-16"), QStringConverter::Utf16LE) << both;
    QTest::newRow("utf-16 without a byte-order mark, big-endian")
        << encoded(page("utf-16"), QStringConverter::Utf16BE) << both;
    QTest::newRow("utf-32 without a byte-order mark")
        << encoded(page("utf-32"), QStringConverter::Utf32LE) << both;
    QTest::newRow("utf-8") << page("utf-8").toUtf8() << both;
    QTest::newRow("nothing declared") << QByteArray("<p>caf\xC3\xA9</p>") << QStringList{"café"};
}

void TestHtml::bytes_declaredCharset_overruledWhenTheBytesCannotBeIt()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, expected);
    // Qt reads these charsets through ICU; a build without it reads what it does not know as
    // UTF-8.
    for (const char* charset : {"windows-1252", "shift_jis", "iso-2022-jp"}) {
        // Searches the bytes for the charset's name, so the rows that declare such a charset over
        // UTF-8 are skipped as well when Qt cannot read it.
        if (bytes.contains(charset) && !QStringDecoder(charset).isValid())
            QSKIP("Qt reads no such charset here");
    }
    // Two steps: `decodeHtml` settles the charset and gives text, and the reader then works on
    // that text alone.
    const ReadOutcome outcome = readHtmlOutline(decodeHtml(bytes), MaxNodes);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QCOMPARE(lines(outcome.outline), expected);
}

// Whatever HTML is pasted, the outline read from it is well formed, its labels are ones the
// list keeps, and the list gives it back.
void TestHtml::read_messyHtml_wellFormedAndKeptByTheList()
{
    // Pieces that open, close and cut off at random: comments, scripts and templates that may
    // never end, Word paragraphs with levels that skip, and loose quotes and angle brackets.
    // Nothing balances them.
    static const QStringList soup{"<ul>",
                                  "</ul>",
                                  "<ol>",
                                  "</ol>",
                                  "<li>",
                                  "</li>",
                                  "<p>",
                                  "</p>",
                                  "<div>",
                                  "</div>",
                                  "<br>",
                                  "<span style='mso-list:Ignore'>",
                                  "</span>",
                                  "<p style='mso-list:l0 level2 lfo1'>",
                                  "<h2 style=\"mso-list:l1 level9\">",
                                  "<table><tr><td>",
                                  "</td><td>",
                                  "</tr>",
                                  "<pre>",
                                  "</pre>",
                                  "<script>",
                                  "</script>",
                                  "<style>x</style>",
                                  "<head>",
                                  "</head>",
                                  "<template>",
                                  "</template>",
                                  "<!--",
                                  "-->",
                                  "<![if !supportLists]>",
                                  "<b>",
                                  "</b>",
                                  "<li class=\"a>b\">",
                                  "text",
                                  "more words",
                                  " ",
                                  "\n",
                                  "\t",
                                  "&amp;",
                                  "&nbsp;",
                                  "&#x1F600;",
                                  "&#0;",
                                  "&bogus;",
                                  "&",
                                  "é",
                                  "<",
                                  ">",
                                  "\"",
                                  "'",
                                  "Version:0.9\r\n"};
    const quint32 base = baseSeed();
    for (quint32 seed = base; seed < base + 500; ++seed) {
        QRandomGenerator rng(seed);
        QString html;
        for (int n = int(rng.bounded(120)); n > 0; --n)
            html += soup[int(rng.bounded(int(soup.size())))];
        const ReadOutcome first = readHtmlOutline(html, MaxNodes);
        // The message holds the whole input, as the seed alone would need the same `soup` in the
        // same order to rebuild it.
        QVERIFY2(first.ok() && isWellFormed(first.outline),
                 qPrintable(QStringLiteral("seed %1: %2").arg(seed).arg(html)));
        for (const OutlineEntry& entry : first.outline)
            QVERIFY2(htmlKeeps(entry.label),
                     qPrintable(QStringLiteral("seed %1: [%2]").arg(seed).arg(entry.label)));
        // Equality can be asked for here because the loop above has just shown that each label is
        // one the list keeps.
        const ReadOutcome again = readHtmlOutline(writeHtmlList(first.outline), MaxNodes);
        QVERIFY2(again.outline == first.outline,
                 qPrintable(failure(seed, again.outline, first.outline)));
    }
}

// Each row gives the nodes expected and the depth of the deepest. With the first at depth 0, a
// chain of 100000 nodes ends at depth 99999. A reader that called itself for each level could run
// out of stack on these.
void TestHtml::deepNesting_readWithoutRecursion_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("nodes");
    QTest::addColumn<int>("deepest");
    constexpr int Levels = 100000;
    QTest::newRow("lists in items, closed") << QStringLiteral("<ul><li>x").repeated(Levels) +
                                                   QStringLiteral("</li></ul>").repeated(Levels)
                                            << Levels << Levels - 1;
    QTest::newRow("lists in items, never closed")
        << QStringLiteral("<ol><li>x").repeated(Levels) << Levels << Levels - 1;
    // Lists without items make no nodes and no levels, so 100000 of them leave one node at depth
    // 0.
    QTest::newRow("lists in lists, no item before them")
        << QStringLiteral("<ul>").repeated(Levels) + "<li>x" << 1 << 0;
    QTest::newRow("lists in lists after an item")
        << QStringLiteral("<ul><li>x</li>").repeated(Levels) << Levels << Levels - 1;
    // The blocks inside the item all go into its label. The single </ul> has to close the 100000
    // of them, after which "z" is a root.
    QTest::newRow("blocks in an item, closed by its list's end")
        << "<ul><li>x" + QStringLiteral("<div>y").repeated(Levels) + "</ul><p>z</p>" << 2 << 0;
    // The level does not fit a 32-bit int. It must neither overflow nor count as too deep: as with
    // any level that skips, the node goes one below the one before.
    QTest::newRow("a Word paragraph far deeper than the one before")
        << "<p style='mso-list:l0 level1'>a</p><p style='mso-list:l0 level99999999999'>b</p>" << 2
        << 1;
}

void TestHtml::deepNesting_readWithoutRecursion()
{
    QFETCH(QString, html);
    QFETCH(int, nodes);
    QFETCH(int, deepest);
    // The reader's own way through nesting far deeper than a tree takes in.
    const ScopedTreeLimits limits({.levels = 2 * nodes});
    const ReadOutcome outcome = readHtmlOutline(html, 2 * nodes);
    QVERIFY2(outcome.ok(), qPrintable(outcome.error));
    QVERIFY(isWellFormed(outcome.outline));
    QCOMPARE(int(outcome.outline.size()), nodes);
    const auto depths = depthsOf(outcome.outline);
    // The comparison of sizes above has already ended the test if the outline is empty, so there
    // is an element to look at.
    QCOMPARE(*std::max_element(depths.begin(), depths.end()), deepest);
}

void TestHtml::deepChain_roundTrip_data()
{
    QTest::addColumn<bool>("page");
    QTest::newRow("list") << false;
    QTest::newRow("page") << true;
}

void TestHtml::deepChain_roundTrip()
{
    QFETCH(bool, page);
    // The deepest outline allowed, with one node on each level.
    const Outline outline = chain(MaxLevels);
    if (page) {
        const ReadPage read =
            readPage(writeHtmlPage(outline, std::vector<bool>(MaxLevels, true), "Deep"));
        QVERIFY2(read.faults.isEmpty(), qPrintable(read.faults.join(u", ")));
        QVERIFY(read.outline == outline);
        // Every flag was set, but the last node of the chain has no children and so nothing to
        // open, hence one less.
        QCOMPARE(int(std::count(read.open.begin(), read.open.end(), true)), MaxLevels - 1);
    } else {
        const ReadOutcome read = readHtmlOutline(writeHtmlList(outline), MaxNodes);
        QVERIFY2(read.ok(), qPrintable(read.error));
        QVERIFY(read.outline == outline);
    }
}

// `maxEntries` is the highest number of nodes allowed, so exactly that many must still pass.
void TestHtml::moreNodesThanRoom_refused_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("maxEntries");
    QTest::addColumn<bool>("refused");
    // The empty item "" counts as a node too, which makes four.
    const QString four = writeHtmlList({{0, "a"}, {1, "b"}, {0, "c"}, {0, ""}});
    QTest::newRow("list, one item too many") << four << 3 << true;
    QTest::newRow("list, as many items as room") << four << 4 << false;
    QTest::newRow("blocks count") << "<p>a</p><p>b</p><div>c</div>" << 2 << true;
    // Four blocks but only two nodes, since a block without text gives none. They must not use up
    // room either.
    QTest::newRow("empty blocks do not") << "<p>a</p><p></p><p> </p><div>c</div>" << 2 << false;
    QTest::newRow("Word paragraphs count, empty ones too")
        << "<p style='mso-list:l0 level1'></p><p style='mso-list:l0 level1'></p>" << 1 << true;
    // Each item is also a level deeper than the one before, yet the error expected is the one
    // about the number of nodes.
    QTest::newRow("stops before the rest is read")
        << QStringLiteral("<ul><li>x").repeated(200000) << 20000 << true;
}

void TestHtml::moreNodesThanRoom_refused()
{
    QFETCH(QString, html);
    QFETCH(int, maxEntries);
    QFETCH(bool, refused);
    const ReadOutcome outcome = readHtmlOutline(html, maxEntries);
    if (refused) {
        // A refusal gives no partial outline: the error names the limit, and the nodes read before
        // reaching it are gone.
        QCOMPARE(outcome.error, tooManyNodes(maxEntries));
        QVERIFY(outcome.outline.empty());
    } else {
        QVERIFY2(outcome.ok(), qPrintable(outcome.error));
        QVERIFY(int(outcome.outline.size()) <= maxEntries);
    }
}

void TestHtml::deeperThanTheLimit_refused_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("levels");  // the limit in force; 0: the real one
    QTest::addColumn<bool>("refused");
    // `chain(20)` has depths 0 to 19, which makes 20 levels and just fits; one more node is
    // refused.
    QTest::newRow("list as deep as the limit") << writeHtmlList(chain(20)) << 20 << false;
    QTest::newRow("list one level deeper") << writeHtmlList(chain(21)) << 20 << true;
    QTest::newRow("unclosed items one level deeper")
        << QStringLiteral("<ul><li>x").repeated(21) << 20 << true;
    // Here each item is closed before the next list opens, so the depth comes from lists following
    // items, not from items left open. The limit has to hold on that way too.
    QTest::newRow("lists after items one level deeper")
        << QStringLiteral("<ul><li>x</li>").repeated(21) << 20 << true;
    QTest::newRow("list past the real limit") << writeHtmlList(chain(MaxLevels + 1)) << 0 << true;
}

void TestHtml::deeperThanTheLimit_refused()
{
    QFETCH(QString, html);
    QFETCH(int, levels);
    QFETCH(bool, refused);
    const int limit = levels > 0 ? levels : MaxLevels;
    // Must stay in place until the reading is done, so it is a named object and not a temporary,
    // which would be gone at the end of its line.
    const ScopedTreeLimits limits({.levels = limit});
    const ReadOutcome outcome = readHtmlOutline(html, nodeLimit());
    if (refused) {
        QCOMPARE(outcome.error, tooDeep(limit));
        QVERIFY(outcome.outline.empty());
    } else {
        QVERIFY2(outcome.ok(), qPrintable(outcome.error));
        // The row that is accepted is a chain with one node on each level, so its size equals the
        // limit.
        QCOMPARE(int(outcome.outline.size()), limit);
    }
}

QTEST_GUILESS_MAIN(TestHtml)
#include "tst_html.moc"
