// SPDX-License-Identifier: MIT
#include "interchange/html.h"

#include "tree/treetext.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace quendle {

namespace {

// ---- Writing

bool isXmlChar(char16_t c)
{
    return c >= 0x20 ? c != 0xFFFE && c != 0xFFFF : c == u'\t' || c == u'\n' || c == u'\r';
}

// Appends `text` to `html` as element content: the markup characters as references, a
// carriage return as one too (an XML reader would give it back as a line feed), and every
// UTF-16 unit that XML cannot carry as U+FFFD, so that a page always parses as XML. Runs of
// plain characters are appended whole.
void appendEscaped(QString& html, QStringView text)
{
    qsizetype plain = 0;  // where the characters not yet appended begin
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        QStringView replacement;
        switch (c.unicode()) {
            case u'&':
                replacement = u"&amp;";
                break;
            case u'<':
                replacement = u"&lt;";
                break;
            case u'>':
                replacement = u"&gt;";
                break;
            case u'"':
                replacement = u"&quot;";
                break;
            case u'\r':
                replacement = u"&#13;";
                break;
            default:
                if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
                    ++i;
                    continue;
                }
                if (!c.isSurrogate() && isXmlChar(c.unicode()))
                    continue;
                replacement = u"\uFFFD";
        }
        html += text.sliced(plain, i - plain);
        html += replacement;
        plain = i + 1;
    }
    html += text.sliced(plain);
}

// Labels are shown with their blanks and line breaks (pre-wrap on items and summaries, not on
// the lists between them); a leaf's text lines up with its siblings' summaries, which have a
// disclosure triangle before them.
constexpr QStringView PageStyle =
    u":root { color-scheme: light dark; }\n"
    u"body { font-family: system-ui, sans-serif; line-height: 1.4; margin: 2em; }\n"
    u"ul { list-style: none; margin: 0; padding-left: 1.5em; white-space: normal; }\n"
    u"body > ul { padding-left: 0; }\n"
    u"li, summary { white-space: pre-wrap; }\n"
    u"li { padding-left: 1.1em; }\n"
    u"li > details { margin-left: -1.1em; }\n"
    u"summary { cursor: pointer; }\n";

// ---- Reading

// What an element does to the tree.
enum class Role : std::uint8_t {
    Inline,    // no effect; unknown elements too
    Metadata,  // <meta>, <link>, …: nothing, and they stay in the head
    List,
    Item,
    Block,
    Boundary,  // <html>, <body>, <hr>: an edge between blocks, nothing to close
    Cell,      // <td>, <th>: a blank between cells
    Break,     // <br>
    Span,      // looked into for Word's bullets
    Head,
    Template,
    Hidden,   // text to the end tag, never shown
    RawText,  // text to the end tag, shown as written
    Rcdata,   // text to the end tag, shown with its references decoded
};

struct Element {
    std::u16string_view name;
    Role role;
    bool inHead;  // whether the head holds it, rather than ending at it
};

// Sorted by name, to be looked up by halves.
constexpr auto Elements = std::to_array<Element>({
    {u"address", Role::Block, false},    {u"article", Role::Block, false},
    {u"aside", Role::Block, false},      {u"base", Role::Metadata, true},
    {u"basefont", Role::Metadata, true}, {u"bgsound", Role::Metadata, true},
    {u"blockquote", Role::Block, false}, {u"body", Role::Boundary, false},
    {u"br", Role::Break, false},         {u"caption", Role::Block, false},
    {u"center", Role::Block, false},     {u"dd", Role::Block, false},
    {u"details", Role::Block, false},    {u"dialog", Role::Block, false},
    {u"dir", Role::List, false},         {u"div", Role::Block, false},
    {u"dl", Role::Block, false},         {u"dt", Role::Block, false},
    {u"fieldset", Role::Block, false},   {u"figcaption", Role::Block, false},
    {u"figure", Role::Block, false},     {u"footer", Role::Block, false},
    {u"form", Role::Block, false},       {u"h1", Role::Block, false},
    {u"h2", Role::Block, false},         {u"h3", Role::Block, false},
    {u"h4", Role::Block, false},         {u"h5", Role::Block, false},
    {u"h6", Role::Block, false},         {u"head", Role::Head, false},
    {u"header", Role::Block, false},     {u"hgroup", Role::Block, false},
    {u"hr", Role::Boundary, false},      {u"html", Role::Boundary, false},
    {u"iframe", Role::Hidden, false},    {u"legend", Role::Block, false},
    {u"li", Role::Item, false},          {u"link", Role::Metadata, true},
    {u"listing", Role::Block, false},    {u"main", Role::Block, false},
    {u"menu", Role::List, false},        {u"meta", Role::Metadata, true},
    {u"nav", Role::Block, false},        {u"noembed", Role::Hidden, false},
    {u"noframes", Role::Hidden, true},   {u"noscript", Role::Hidden, true},
    {u"ol", Role::List, false},          {u"p", Role::Block, false},
    {u"pre", Role::Block, false},        {u"script", Role::Hidden, true},
    {u"search", Role::Block, false},     {u"section", Role::Block, false},
    {u"span", Role::Span, false},        {u"style", Role::Hidden, true},
    {u"summary", Role::Block, false},    {u"table", Role::Block, false},
    {u"tbody", Role::Block, false},      {u"td", Role::Cell, false},
    {u"template", Role::Template, true}, {u"textarea", Role::Rcdata, false},
    {u"tfoot", Role::Block, false},      {u"th", Role::Cell, false},
    {u"thead", Role::Block, false},      {u"title", Role::Hidden, true},
    {u"tr", Role::Block, false},         {u"ul", Role::List, false},
    {u"xmp", Role::RawText, false},
});
static_assert(std::is_sorted(Elements.begin(), Elements.end(),
                             [](const Element& a, const Element& b) { return a.name < b.name; }));

constexpr std::size_t LongestElementName = 10;  // "blockquote", "figcaption"

constexpr int elementIndex(std::u16string_view name)
{
    const auto* found =
        std::lower_bound(Elements.begin(), Elements.end(), name,
                         [](const Element& e, std::u16string_view n) { return e.name < n; });
    return found != Elements.end() && found->name == name ? int(found - Elements.begin()) : -1;
}

constexpr int PreElement = elementIndex(u"pre");
static_assert(PreElement >= 0);

constexpr bool isTagSpace(char16_t c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
}

// What collapses into one space in shown text.
constexpr bool isBlank(char16_t c)
{
    return isTagSpace(c) || c == 0xA0;
}

constexpr bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

constexpr bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// The element a tag names, -1 for one that plays no part here.
int elementNamed(QStringView name)
{
    if (std::size_t(name.size()) > LongestElementName)
        return -1;
    std::array<char16_t, LongestElementName> lower{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        lower[std::size_t(i)] = c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c;
    }
    return elementIndex(std::u16string_view(lower.data(), std::size_t(name.size())));
}

// The Latin-1 names, from U+00A0 on.
constexpr std::array<std::u16string_view, 96> Latin1Names{
    u"nbsp",   u"iexcl",  u"cent",   u"pound",  u"curren", u"yen",    u"brvbar", u"sect",
    u"uml",    u"copy",   u"ordf",   u"laquo",  u"not",    u"shy",    u"reg",    u"macr",
    u"deg",    u"plusmn", u"sup2",   u"sup3",   u"acute",  u"micro",  u"para",   u"middot",
    u"cedil",  u"sup1",   u"ordm",   u"raquo",  u"frac14", u"frac12", u"frac34", u"iquest",
    u"Agrave", u"Aacute", u"Acirc",  u"Atilde", u"Auml",   u"Aring",  u"AElig",  u"Ccedil",
    u"Egrave", u"Eacute", u"Ecirc",  u"Euml",   u"Igrave", u"Iacute", u"Icirc",  u"Iuml",
    u"ETH",    u"Ntilde", u"Ograve", u"Oacute", u"Ocirc",  u"Otilde", u"Ouml",   u"times",
    u"Oslash", u"Ugrave", u"Uacute", u"Ucirc",  u"Uuml",   u"Yacute", u"THORN",  u"szlig",
    u"agrave", u"aacute", u"acirc",  u"atilde", u"auml",   u"aring",  u"aelig",  u"ccedil",
    u"egrave", u"eacute", u"ecirc",  u"euml",   u"igrave", u"iacute", u"icirc",  u"iuml",
    u"eth",    u"ntilde", u"ograve", u"oacute", u"ocirc",  u"otilde", u"ouml",   u"divide",
    u"oslash", u"ugrave", u"uacute", u"ucirc",  u"uuml",   u"yacute", u"thorn",  u"yuml",
};

struct NamedCharacter {
    std::u16string_view name;
    char32_t character;
};

// The ASCII names, those of Windows-1252 beyond Latin-1, and the spaces, joiners and marks
// that text copied from typeset pages brings.
constexpr NamedCharacter OtherNames[]{
    {u"amp", u'&'},      {u"lt", u'<'},       {u"gt", u'>'},       {u"quot", u'"'},
    {u"apos", u'\''},    {u"OElig", 0x152},   {u"oelig", 0x153},   {u"Scaron", 0x160},
    {u"scaron", 0x161},  {u"Yuml", 0x178},    {u"Zcaron", 0x17D},  {u"zcaron", 0x17E},
    {u"fnof", 0x192},    {u"circ", 0x2C6},    {u"tilde", 0x2DC},   {u"ensp", 0x2002},
    {u"emsp", 0x2003},   {u"thinsp", 0x2009}, {u"zwnj", 0x200C},   {u"zwj", 0x200D},
    {u"lrm", 0x200E},    {u"rlm", 0x200F},    {u"ndash", 0x2013},  {u"mdash", 0x2014},
    {u"lsquo", 0x2018},  {u"rsquo", 0x2019},  {u"sbquo", 0x201A},  {u"ldquo", 0x201C},
    {u"rdquo", 0x201D},  {u"bdquo", 0x201E},  {u"dagger", 0x2020}, {u"Dagger", 0x2021},
    {u"bull", 0x2022},   {u"hellip", 0x2026}, {u"permil", 0x2030}, {u"lsaquo", 0x2039},
    {u"rsaquo", 0x203A}, {u"euro", 0x20AC},   {u"trade", 0x2122},  {u"minus", 0x2212},
};

constexpr std::size_t LongestCharacterName = 6;

// The character `name` (between "&" and ";") stands for; 0 for none.
char32_t namedCharacter(QStringView name)
{
    static const std::vector<NamedCharacter> table = [] {
        std::vector<NamedCharacter> all(std::begin(OtherNames), std::end(OtherNames));
        for (std::size_t i = 0; i < Latin1Names.size(); ++i)
            all.push_back({Latin1Names[i], char32_t(0xA0 + i)});
        std::sort(all.begin(), all.end(),
                  [](const NamedCharacter& a, const NamedCharacter& b) { return a.name < b.name; });
        return all;
    }();
    if (std::size_t(name.size()) > LongestCharacterName)
        return 0;
    const std::u16string_view key(name.utf16(), std::size_t(name.size()));
    const auto found =
        std::lower_bound(table.begin(), table.end(), key,
                         [](const NamedCharacter& c, std::u16string_view k) { return c.name < k; });
    return found != table.end() && found->name == key ? found->character : 0;
}

// The character a numeric reference gives, as browsers take it.
char32_t numericCharacter(char32_t value)
{
    // 128 to 159 are controls no page means: they were written for Windows-1252's characters
    // (0 where Windows-1252 has none, and the number stands).
    static constexpr char16_t Windows1252[32]{
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return QChar::ReplacementCharacter;
    if (value >= 0x80 && value <= 0x9F && Windows1252[value - 0x80])
        return Windows1252[value - 0x80];
    return value;
}

int digitValue(char16_t c, bool hex)
{
    if (isAsciiDigit(c))
        return c - u'0';
    if (hex && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
        return (c | 0x20) - u'a' + 10;
    return -1;
}

// What Word's mso-list in a style says: the level of a list paragraph (0: none), or that
// the element holds the bullet Word draws for browsers without lists.
struct WordList {
    int level = 0;
    bool ignore = false;
};

WordList wordList(QStringView style)
{
    constexpr int MaxLevel = 100000;  // beyond any tree: a level past the node before moves up
    WordList found;
    const qsizetype size = style.size();
    for (qsizetype at = style.indexOf(u"mso-list", 0, Qt::CaseInsensitive); at >= 0;
         at = style.indexOf(u"mso-list", at, Qt::CaseInsensitive)) {
        at += 8;
        qsizetype k = at;
        while (k < size && isTagSpace(style[k].unicode()))
            ++k;
        if (k >= size || style[k] != u':')
            continue;  // mso-list-id and the like
        // The words of the value: "l0 level2 lfo1", or "Ignore".
        for (++k; k < size && style[k] != u';';) {
            while (k < size && isTagSpace(style[k].unicode()))
                ++k;
            const qsizetype word = k;
            while (k < size && !isTagSpace(style[k].unicode()) && style[k] != u';')
                ++k;
            const QStringView w = style.sliced(word, k - word);
            if (w.compare(u"ignore", Qt::CaseInsensitive) == 0) {
                found.ignore = true;
            } else if (w.size() > 5 && w.startsWith(u"level", Qt::CaseInsensitive)) {
                int level = 0;
                qsizetype d = 5;
                for (; d < w.size() && isAsciiDigit(w[d].unicode()); ++d)
                    level = std::min(level * 10 + (w[d].unicode() - u'0'), MaxLevel);
                if (d == w.size())
                    found.level = level;
            }
        }
        break;
    }
    return found;
}

// The markup without the "Name:value" lines Windows' clipboard puts before it.
QStringView withoutClipboardHeader(QStringView html)
{
    qsizetype markup = html.indexOf(u'<');
    if (markup < 0)
        markup = html.size();
    const QStringView header = html.first(markup);
    if (!header.trimmed().startsWith(u"Version:"))
        return html;
    for (qsizetype start = 0; start < header.size();) {
        qsizetype end = start;
        while (end < header.size() && header[end] != u'\r' && header[end] != u'\n')
            ++end;
        const QStringView line = header.sliced(start, end - start).trimmed();
        qsizetype name = 0;
        while (name < line.size() && isAsciiLetter(line[name].unicode()))
            ++name;
        if (!line.isEmpty() && (name == 0 || name == line.size() || line[name] != u':'))
            return html;
        start = end + 1;
    }
    return html.sliced(markup);
}

// A label as it is gathered: blanks collapse as they come, and none begins it.
class TextRun final {
public:
    void add(QChar c)
    {
        if (isBlank(c.unicode())) {
            m_blank = true;
            return;
        }
        if (m_blank && !m_text.isEmpty())
            m_text += u' ';
        m_blank = false;
        m_text += c;
    }
    // A blank, unless nothing follows it: the edge of a block, a <br>, a cell.
    void separate() { m_blank = true; }
    bool isEmpty() const { return m_text.isEmpty(); }
    QString take()
    {
        m_blank = false;
        return std::exchange(m_text, QString());
    }

private:
    QString m_text;
    bool m_blank = false;
};

// An element open around the reading: the lists and items that make the tree, and the
// blocks, so that an end tag closes what was opened inside them.
struct OpenElement {
    OpenElement(Role role_, int element_, int depth_ = 0)
        : role(role_), element(element_), depth(depth_)
    {
    }

    Role role;
    int element;
    int depth;                 // a list: the depth of its items; an item: its own
    qsizetype entry = -1;      // an item: its place in the outline
    bool hadItem = false;      // a list: whether an item of it came yet
    qsizetype container = -1;  // the innermost list or item at or below this one
    TextRun label;             // an item: its label so far
};

// Reads HTML in one pass, keeping the open elements on a stack of its own: nothing recurses,
// however deep the lists nest, and every step moves on through the text or closes an element
// it opened, so the time grows in step with the text.
class HtmlReader final {
public:
    HtmlReader(QStringView html, int maxEntries)
        : m_html(html), m_maxEntries(maxEntries), m_open(Elements.size(), 0)
    {
    }

    ReadOutcome read()
    {
        if (m_html.startsWith(u'\uFEFF'))
            m_html = m_html.sliced(1);
        m_html = withoutClipboardHeader(m_html);
        const qsizetype size = m_html.size();
        for (qsizetype i = 0; i < size && !m_failed;) {
            const QChar c = m_html[i];
            if (c == u'<') {
                i = markup(i);
            } else if (c == u'&') {
                i = reference(i, size);
            } else {
                put(c);
                ++i;
            }
        }
        if (!m_failed) {
            boundary();
            closeFrom(0);
        }
        if (m_failed)
            return {{}, tooManyNodes(m_maxEntries)};
        return {std::move(m_outline), {}};
    }

private:
    // At a "<": reads the tag, comment or declaration, or the "<" as text; where to go on.
    qsizetype markup(qsizetype at)
    {
        const qsizetype size = m_html.size();
        if (at + 1 >= size) {
            put(u'<');
            return size;
        }
        const QChar next = m_html[at + 1];
        if (isAsciiLetter(next.unicode()))
            return tag(at + 1, false);
        if (next == u'/') {
            if (at + 2 >= size) {
                put(u'<');
                put(u'/');
                return size;
            }
            if (isAsciiLetter(m_html[at + 2].unicode()))
                return tag(at + 2, true);
            return pastNext(u'>', at + 2);  // "</>" among them
        }
        if (next == u'!') {
            if (m_html.sliced(at + 2).startsWith(u"--")) {
                const qsizetype body = at + 4;
                // "<!-->" and "<!--->" close at once, as browsers close them.
                if (body < size && m_html[body] == u'>')
                    return body + 1;
                if (body + 1 < size && m_html[body] == u'-' && m_html[body + 1] == u'>')
                    return body + 2;
                const qsizetype end = m_html.indexOf(u"-->", body);
                return end < 0 ? size : end + 3;
            }
            return pastNext(u'>', at + 2);
        }
        if (next == u'?')
            return pastNext(u'>', at + 2);
        put(u'<');
        return at + 1;
    }

    qsizetype pastNext(QChar c, qsizetype from) const
    {
        const qsizetype found = m_html.indexOf(c, from);
        return found < 0 ? m_html.size() : found + 1;
    }

    // Reads a tag whose name starts at `at`; where to go on.
    qsizetype tag(qsizetype at, bool endTag)
    {
        const qsizetype size = m_html.size();
        const auto inName = [this](qsizetype k) {
            const char16_t c = m_html[k].unicode();
            return !isTagSpace(c) && c != u'/' && c != u'>';
        };
        qsizetype k = at;
        while (k < size && inName(k))
            ++k;
        const int element = elementNamed(m_html.sliced(at, k - at));
        QStringView style;
        bool styleSeen = false;
        for (;;) {
            while (k < size && (isTagSpace(m_html[k].unicode()) || m_html[k] == u'/'))
                ++k;
            if (k >= size)
                return size;  // cut short: the tag is dropped
            if (m_html[k] == u'>') {
                ++k;
                break;
            }
            const qsizetype name = k++;  // a name may begin with "="
            while (k < size && inName(k) && m_html[k] != u'=')
                ++k;
            const QStringView attribute = m_html.sliced(name, k - name);
            while (k < size && isTagSpace(m_html[k].unicode()))
                ++k;
            if (k >= size || m_html[k] != u'=')
                continue;
            ++k;
            while (k < size && isTagSpace(m_html[k].unicode()))
                ++k;
            qsizetype value = k;
            qsizetype valueEnd = k;
            if (k < size && (m_html[k] == u'"' || m_html[k] == u'\'')) {
                const qsizetype close = m_html.indexOf(m_html[k], k + 1);
                if (close < 0)
                    return size;
                value = k + 1;
                valueEnd = close;
                k = close + 1;
            } else {
                while (k < size && !isTagSpace(m_html[k].unicode()) && m_html[k] != u'>')
                    ++k;
                valueEnd = k;
            }
            if (!styleSeen && attribute.compare(u"style", Qt::CaseInsensitive) == 0) {
                styleSeen = true;
                style = m_html.sliced(value, valueEnd - value);
            }
        }
        if (endTag) {
            endElement(element);
            return k;
        }
        startElement(element, style);
        return element >= 0 ? rawText(k, element) : k;
    }

    // After the start tag of an element whose content is text to its end tag: reads that
    // text; where its end tag begins. Any other element: `from`.
    qsizetype rawText(qsizetype from, int element)
    {
        const Role role = Elements[std::size_t(element)].role;
        if (role != Role::Hidden && role != Role::RawText && role != Role::Rcdata)
            return from;
        const std::u16string_view name = Elements[std::size_t(element)].name;
        const QStringView endName(name.data(), qsizetype(name.size()));
        const qsizetype size = m_html.size();
        qsizetype end = size;
        for (qsizetype k = m_html.indexOf(u"</", from); k >= 0; k = m_html.indexOf(u"</", k + 2)) {
            const qsizetype after = k + 2 + endName.size();
            if (after < size &&
                m_html.sliced(k + 2, endName.size()).compare(endName, Qt::CaseInsensitive) == 0 &&
                (isTagSpace(m_html[after].unicode()) || m_html[after] == u'/' ||
                 m_html[after] == u'>')) {
                end = k;
                break;
            }
        }
        if (role == Role::RawText) {
            for (qsizetype i = from; i < end; ++i)
                put(m_html[i]);
        } else if (role == Role::Rcdata) {
            for (qsizetype i = from; i < end;) {
                if (m_html[i] == u'&') {
                    i = reference(i, end);
                } else {
                    put(m_html[i]);
                    ++i;
                }
            }
        }
        return end;
    }

    // At a "&", with the text ending at `end`: puts the character it stands for, or the "&"
    // alone; where to go on.
    qsizetype reference(qsizetype at, qsizetype end)
    {
        qsizetype k = at + 1;
        if (k < end && m_html[k] == u'#') {
            ++k;
            const bool hex = k < end && (m_html[k] == u'x' || m_html[k] == u'X');
            if (hex)
                ++k;
            const qsizetype digits = k;
            char32_t value = 0;
            for (int d = 0; k < end && (d = digitValue(m_html[k].unicode(), hex)) >= 0; ++k)
                value = std::min<char32_t>(value * (hex ? 16 : 10) + char32_t(d), 0x110000);
            if (k == digits) {
                put(u'&');
                return at + 1;
            }
            if (k < end && m_html[k] == u';')
                ++k;
            putCharacter(numericCharacter(value));
            return k;
        }
        qsizetype nameEnd = k;
        while (
            nameEnd < end && nameEnd - k <= qsizetype(LongestCharacterName) &&
            (isAsciiLetter(m_html[nameEnd].unicode()) || isAsciiDigit(m_html[nameEnd].unicode())))
            ++nameEnd;
        if (nameEnd < end && nameEnd > k && m_html[nameEnd] == u';') {
            if (const char32_t c = namedCharacter(m_html.sliced(k, nameEnd - k))) {
                putCharacter(c);
                return nameEnd + 1;
            }
        }
        put(u'&');
        return at + 1;
    }

    void startElement(int element, QStringView style)
    {
        const Role role = element < 0 ? Role::Inline : Elements[std::size_t(element)].role;
        if (m_templates > 0) {
            if (role == Role::Template)
                ++m_templates;
            return;
        }
        if (m_inHead) {
            if (element >= 0 && Elements[std::size_t(element)].inHead) {
                if (role == Role::Template)
                    ++m_templates;
                return;
            }
            m_inHead = false;  // as a browser ends the head
        }
        switch (role) {
            case Role::Inline:
            case Role::Metadata:
            case Role::Hidden:
            case Role::RawText:
            case Role::Rcdata:
                return;
            case Role::Head:
                if (m_stack.empty() && m_outline.empty() && m_loose.isEmpty())
                    m_inHead = true;
                return;
            case Role::Template:
                ++m_templates;
                return;
            case Role::Span:
                if (m_ignoredSpans > 0)
                    ++m_ignoredSpans;
                else if (wordList(style).ignore)
                    m_ignoredSpans = 1;
                return;
            case Role::Cell:
                sink().separate();
                return;
            case Role::Break:
                lineBreak();
                return;
            case Role::Boundary:
                boundary();
                return;
            case Role::Block: {
                boundary();
                push(OpenElement(Role::Block, element));
                if (!inItem()) {
                    if (const int level = wordList(style).level; level > 0) {
                        m_looseIsItem = true;
                        m_looseLevels = level - 1;
                    }
                }
                return;
            }
            case Role::List: {
                boundary();
                const qsizetype c = container();
                int depth = m_topHadItem ? 1 : 0;
                if (c >= 0) {
                    const OpenElement& around = m_stack[std::size_t(c)];
                    depth = around.role == Role::Item ? around.depth + 1
                                                      : around.depth + (around.hadItem ? 1 : 0);
                }
                push(OpenElement(Role::List, element, depth));
                return;
            }
            case Role::Item: {
                boundary();
                qsizetype c = container();
                if (c >= 0 && m_stack[std::size_t(c)].role == Role::Item) {
                    closeFrom(c);  // the item before, at this level
                    c = container();
                }
                int depth = 0;
                if (c >= 0) {
                    m_stack[std::size_t(c)].hadItem = true;
                    depth = m_stack[std::size_t(c)].depth;
                } else {
                    m_topHadItem = true;
                }
                if (!addNode(depth, QString()))
                    return;
                OpenElement item(Role::Item, element, m_outline.back().depth);
                item.entry = qsizetype(m_outline.size()) - 1;
                push(std::move(item));
                return;
            }
        }
    }

    void endElement(int element)
    {
        const Role role = element < 0 ? Role::Inline : Elements[std::size_t(element)].role;
        if (m_templates > 0) {
            if (role == Role::Template)
                --m_templates;
            return;
        }
        if (m_inHead) {
            if (role == Role::Head)
                m_inHead = false;
            return;
        }
        switch (role) {
            case Role::Span:
                if (m_ignoredSpans > 0)
                    --m_ignoredSpans;
                return;
            case Role::Cell:
                sink().separate();
                return;
            case Role::Break:  // </br> is a <br>, as browsers take it
                lineBreak();
                return;
            case Role::Boundary:
                boundary();
                return;
            case Role::Block:
            case Role::List:
                boundary();
                if (m_open[std::size_t(element)] > 0) {
                    qsizetype at = qsizetype(m_stack.size()) - 1;
                    while (m_stack[std::size_t(at)].element != element)
                        --at;
                    closeFrom(at);
                    boundary();
                }
                return;
            case Role::Item: {
                boundary();
                const qsizetype c = container();
                if (c >= 0 && m_stack[std::size_t(c)].role == Role::Item) {
                    closeFrom(c);
                    boundary();
                }
                return;
            }
            default:
                return;
        }
    }

    void push(OpenElement open)
    {
        const qsizetype index = qsizetype(m_stack.size());
        open.container = open.role == Role::List || open.role == Role::Item ? index : container();
        ++m_open[std::size_t(open.element)];
        m_stack.push_back(std::move(open));
    }

    // Closes the open element at `index` and everything opened inside it.
    void closeFrom(qsizetype index)
    {
        while (qsizetype(m_stack.size()) > index) {
            OpenElement& top = m_stack.back();
            if (top.role == Role::Item)
                m_outline[std::size_t(top.entry)].label = top.label.take();
            --m_open[std::size_t(top.element)];
            m_stack.pop_back();
        }
    }

    qsizetype container() const { return m_stack.empty() ? -1 : m_stack.back().container; }

    bool inItem() const
    {
        const qsizetype c = container();
        return c >= 0 && m_stack[std::size_t(c)].role == Role::Item;
    }

    // Where text goes: the innermost item's label, or the text between blocks.
    TextRun& sink() { return inItem() ? m_stack[std::size_t(container())].label : m_loose; }

    void put(QChar c)
    {
        if (m_templates > 0 || m_inHead || m_ignoredSpans > 0 || c.unicode() == 0)
            return;
        if ((c == u'\n' || c == u'\r') && m_open[std::size_t(PreElement)] > 0) {
            lineBreak();
            return;
        }
        sink().add(c);
    }

    void putCharacter(char32_t c)
    {
        if (QChar::requiresSurrogates(c)) {
            put(QChar(QChar::highSurrogate(c)));
            put(QChar(QChar::lowSurrogate(c)));
        } else {
            put(QChar(char16_t(c)));
        }
    }

    // The edge of a block: the text between blocks so far is a node; in an item, a blank.
    void boundary()
    {
        m_ignoredSpans = 0;
        if (inItem())
            m_stack[std::size_t(container())].label.separate();
        else
            endLoose();
    }

    // A line break: ends the text between blocks, but inside an item or a Word list
    // paragraph, where a label holds one line, it is a blank.
    void lineBreak()
    {
        if (inItem() || m_looseIsItem)
            sink().separate();
        else
            endLoose();
    }

    // The text between blocks is a node, when it holds text or is a Word list paragraph.
    void endLoose()
    {
        if (m_loose.isEmpty() && !m_looseIsItem) {
            m_loose.take();
            return;
        }
        const qsizetype c = container();  // a list, or none: the text is in no item
        const int level = c >= 0 ? m_stack[std::size_t(c)].depth : 0;
        addNode(level + m_looseLevels, m_loose.take());
        m_looseIsItem = false;
        m_looseLevels = 0;
    }

    // Adds a node, no more than one level below the one before it; false when it is one too
    // many.
    bool addNode(int depth, QString label)
    {
        if (qsizetype(m_outline.size()) >= m_maxEntries) {
            m_failed = true;
            return false;
        }
        const int previous = m_outline.empty() ? -1 : m_outline.back().depth;
        m_outline.push_back({std::clamp(depth, 0, previous + 1), std::move(label)});
        return true;
    }

    QStringView m_html;
    const int m_maxEntries;
    Outline m_outline;
    bool m_failed = false;

    std::vector<OpenElement> m_stack;
    std::vector<int> m_open;     // how many of each element are on the stack
    bool m_topHadItem = false;   // an <li> outside any list came
    TextRun m_loose;             // text in no item, since the last edge of a block
    bool m_looseIsItem = false;  // it is a Word list paragraph: a node even when empty
    int m_looseLevels = 0;       // how far below its level that paragraph stands

    bool m_inHead = false;
    int m_templates = 0;     // template elements open around the reading
    int m_ignoredSpans = 0;  // spans open inside Word's bullet, which is dropped
};

}  // namespace

QString writeHtmlList(const Outline& outline)
{
    if (outline.empty())
        return {};
    qsizetype size = 64;
    for (const OutlineEntry& entry : outline)
        size += entry.label.size() + 24;
    QString html;
    html.reserve(size);
    html += u"<meta charset=\"utf-8\"><ul><li>";
    appendEscaped(html, outline.front().label);
    int previous = 0;
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const int depth = std::clamp(outline[i].depth, 0, previous + 1);
        if (depth > previous) {
            html += u"<ul>";
        } else {
            html += u"</li>";
            for (int level = previous; level > depth; --level)
                html += u"</ul></li>";
        }
        html += u"<li>";
        appendEscaped(html, outline[i].label);
        previous = depth;
    }
    html += u"</li>";
    for (int level = previous; level > 0; --level)
        html += u"</ul></li>";
    html += u"</ul>";
    return html;
}

QString writeHtmlPage(const Outline& outline, const std::vector<bool>& open, const QString& title)
{
    qsizetype size = PageStyle.size() + 2 * title.size() + 300;
    for (const OutlineEntry& entry : outline)
        size += entry.label.size() + 64;
    QString html;
    html.reserve(size);
    html +=
        u"<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">\n<head>\n"
        u"<meta charset=\"utf-8\"/>\n"
        u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
        u"<title>";
    appendEscaped(html, title);
    html += u"</title>\n<style>\n";
    html += PageStyle;
    html += u"</style>\n</head>\n<body>\n<h1>";
    appendEscaped(html, title);
    html += u"</h1>\n<ul>\n";
    int levels = 0;  // nodes with children whose lists are open
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const int depth = std::clamp(outline[i].depth, 0, levels);
        for (; levels > depth; --levels)
            html += u"</ul></details></li>\n";
        if (i + 1 < outline.size() && outline[i + 1].depth > depth) {
            html += i < open.size() && open[i]
                        ? QStringView(u"<li><details open=\"open\"><summary>")
                        : QStringView(u"<li><details><summary>");
            appendEscaped(html, outline[i].label);
            html += u"</summary><ul>\n";
            ++levels;
        } else {
            html += u"<li>";
            appendEscaped(html, outline[i].label);
            html += u"</li>\n";
        }
    }
    for (; levels > 0; --levels)
        html += u"</ul></details></li>\n";
    html += u"</ul>\n</body>\n</html>\n";
    return html;
}

ReadOutcome readHtmlOutline(QStringView html, int maxEntries)
{
    return HtmlReader(html, maxEntries).read();
}

namespace {

// ---- Bytes

// Whether `decoder` reads UTF-16 or UTF-32, in which every ASCII character holds NUL bytes.
bool readsWide(const QStringDecoder& decoder)
{
    const QByteArrayView name(decoder.name());
    return name.startsWith("UTF-16") || name.startsWith("UTF-32");
}

// UTF-16 or UTF-32 without a byte-order mark, in the order the declaration names, or for a
// bare "UTF-16" or "UTF-32" the order of `bytes`: the first NUL of little-endian ASCII
// follows its letter.
QString decodeWide(QByteArrayView bytes, QStringDecoder& declared)
{
    const QByteArrayView name(declared.name());
    const bool utf16 = name == "UTF-16";
    if (!utf16 && name != "UTF-32")
        return declared.decode(bytes);
    const qsizetype nul = bytes.indexOf('\0');
    const bool little = nul % (utf16 ? 2 : 4) != 0;
    using E = QStringConverter::Encoding;
    QStringDecoder ordered(utf16 ? (little ? E::Utf16LE : E::Utf16BE)
                                 : (little ? E::Utf32LE : E::Utf32BE));
    return ordered.decode(bytes);
}

// `bytes` as UTF-8, when they are valid UTF-8 and hold a byte past ASCII.
std::optional<QString> utf8BeyondAscii(QByteArrayView bytes)
{
    if (std::all_of(bytes.begin(), bytes.end(), [](char b) { return uchar(b) < 0x80; }))
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

}  // namespace

QString decodeHtml(QByteArrayView bytes)
{
    if (QStringConverter::encodingForData(bytes))
        return QStringDecoder::decoderForHtml(bytes).decode(bytes);  // by its byte-order mark
    QByteArrayView text = bytes;
    while (text.endsWith('\0'))
        text.chop(1);
    const bool nuls = text.indexOf('\0') >= 0;
    if (nuls) {
        // Wide text declares itself in its ASCII letters, each between NUL bytes.
        QByteArray letters;
        const QByteArrayView start = bytes.first(std::min<qsizetype>(bytes.size(), 4096));
        std::copy_if(start.begin(), start.end(), std::back_inserter(letters),
                     [](char b) { return b != '\0'; });
        QStringDecoder declared = QStringDecoder::decoderForHtml(letters);
        if (declared.isValid() && readsWide(declared))
            return decodeWide(bytes, declared);
    }
    QStringDecoder declared = QStringDecoder::decoderForHtml(bytes);
    if (!declared.isValid())
        return QString::fromUtf8(bytes);  // a charset Qt does not know: as Qt reads it
    if (readsWide(declared))
        return nuls ? decodeWide(bytes, declared) : decodeTreeFile(bytes);
    if (QByteArrayView(declared.name()) != "UTF-8") {
        if (std::optional<QString> utf8 = utf8BeyondAscii(bytes))
            return *std::move(utf8);
    }
    return declared.decode(bytes);
}

bool htmlKeeps(QStringView label)
{
    const qsizetype size = label.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = label[i];
        if (c.isHighSurrogate() && i + 1 < size && label[i + 1].isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate() || !isXmlChar(c.unicode()) || (isBlank(c.unicode()) && c != u' '))
            return false;
        if (c == u' ' && (i == 0 || i + 1 == size || label[i + 1] == u' '))
            return false;
    }
    return true;
}

}  // namespace quendle
