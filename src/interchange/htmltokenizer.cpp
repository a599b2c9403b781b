// SPDX-License-Identifier: MIT
// The tokenizer of our own, for the HTML the parser would take too long over: tags, with
// their names and style attributes, references, comments and declarations, and the elements
// whose content is text to their end tag. The references of the parser's text are decoded
// here too, so that both ways decode the same ones.
#include "interchange/htmltokens.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace quendle::detail {

namespace {

constexpr std::size_t LongestElementName = 10;  // "blockquote", "figcaption"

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

}  // namespace

QStringView htmlMarkup(QStringView html)
{
    if (html.startsWith(u'\uFEFF'))
        html = html.sliced(1);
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

namespace {

constexpr int TitleElement = elementIndex(u"title");
static_assert(TitleElement >= 0);

QString referencesDecoded(QStringView text);

// Reads the text in one pass, handing on what it reads as it goes.
class Tokenizer final {
public:
    Tokenizer(QStringView html, TokenHandler& handler) : m_html(html), m_handler(handler) {}

    void read()
    {
        const qsizetype size = m_html.size();
        for (qsizetype i = 0; i < size && !m_handler.stopped();) {
            const QChar c = m_html[i];
            if (c == u'<')
                i = markup(i);
            else if (c == u'&')
                i = reference(i, size);
            else
                i = text(i, size);
        }
    }

private:
    // Hands on the text from `at` to the next "<" or "&", or to `end`; where to go on.
    qsizetype text(qsizetype at, qsizetype end)
    {
        qsizetype k = at + 1;
        while (k < end && m_html[k] != u'<' && m_html[k] != u'&')
            ++k;
        m_handler.text(m_html.sliced(at, k - at));
        return k;
    }

    // At a "<": reads the tag, comment or declaration, or the "<" as text; where to go on.
    qsizetype markup(qsizetype at)
    {
        const qsizetype size = m_html.size();
        if (at + 1 >= size) {
            m_handler.text(m_html.sliced(at, 1));
            return size;
        }
        const QChar next = m_html[at + 1];
        if (isAsciiLetter(next.unicode()))
            return tag(at + 1, false);
        if (next == u'/') {
            if (at + 2 >= size) {
                m_handler.text(m_html.sliced(at, 2));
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
        m_handler.text(m_html.sliced(at, 1));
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
        qsizetype attributes = 0;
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
            ++attributes;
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
            m_handler.endTag(element);
            return k;
        }
        m_handler.startTag(element, style, attributes);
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
        if (role == Role::RawText)
            m_handler.text(m_html.sliced(from, end - from));
        else if (role == Role::Rcdata)
            decode(from, end);
        else if (element == TitleElement)
            m_handler.title(referencesDecoded(m_html.sliced(from, end - from)));
        return end;
    }

public:
    // Hands on the text from `from` to `end` with its references decoded, "<" as text.
    void decode(qsizetype from, qsizetype end)
    {
        for (qsizetype i = from; i < end;)
            i = m_html[i] == u'&' ? reference(i, end) : text(i, end);
    }

private:
    // At a "&", with the text ending at `end`: hands on the character it stands for, or the
    // "&" alone as text; where to go on.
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
                m_handler.text(m_html.sliced(at, 1));
                return at + 1;
            }
            if (k < end && m_html[k] == u';')
                ++k;
            m_handler.character(numericCharacter(value));
            return k;
        }
        qsizetype nameEnd = k;
        while (
            nameEnd < end && nameEnd - k <= qsizetype(LongestCharacterName) &&
            (isAsciiLetter(m_html[nameEnd].unicode()) || isAsciiDigit(m_html[nameEnd].unicode())))
            ++nameEnd;
        if (nameEnd < end && nameEnd > k && m_html[nameEnd] == u';') {
            if (const char32_t c = namedCharacter(m_html.sliced(k, nameEnd - k))) {
                m_handler.character(c);
                return nameEnd + 1;
            }
        }
        m_handler.text(m_html.sliced(at, 1));
        return at + 1;
    }

    QStringView m_html;
    TokenHandler& m_handler;
};

// Gathers the text and characters it is handed, tags passed over.
class TextGatherer final : public TokenHandler {
public:
    void text(QStringView run) override { m_text += run; }
    void character(char32_t c) override { m_text += QStringView(QChar::fromUcs4(c)); }
    void startTag(int, QStringView, qsizetype) override {}
    void endTag(int) override {}
    void title(const QString&) override {}
    bool stopped() const override { return false; }
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};

QString referencesDecoded(QStringView text)
{
    TextGatherer gatherer;
    Tokenizer(text, gatherer).decode(0, text.size());
    return gatherer.take();
}

}  // namespace

void tokenizeHtml(QStringView markup, TokenHandler& handler)
{
    Tokenizer(markup, handler).read();
}

QString shownText(QStringView run, bool tagsAreText)
{
    if (tagsAreText)
        return referencesDecoded(run);
    TextGatherer gatherer;
    Tokenizer(run, gatherer).read();
    return gatherer.take();
}

}  // namespace quendle::detail
