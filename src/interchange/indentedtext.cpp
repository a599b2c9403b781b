// SPDX-License-Identifier: MIT
#include "interchange/indentedtext.h"

#include "tree/treetext.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace quendle {

namespace {

constexpr QChar ByteOrderMark = u'\uFEFF';

// The lines of a text, one at a time. By hand because all three line ends count.
class LineReader final {
public:
    explicit LineReader(QStringView text) : m_text(text) {}

    std::optional<QStringView> next()
    {
        if (m_pos >= m_text.size())
            return std::nullopt;
        const qsizetype start = m_pos;
        qsizetype end = start;
        while (end < m_text.size() && m_text[end] != u'\n' && m_text[end] != u'\r')
            ++end;
        m_pos = end + 1;
        if (end + 1 < m_text.size() && m_text[end] == u'\r' && m_text[end + 1] == u'\n')
            ++m_pos;
        return m_text.sliced(start, end - start);
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

// One line taken apart: its indentation and what follows it.
struct IndentedLine {
    qsizetype spaces = 0;
    qsizetype tabs = 0;
    QStringView rest;  // without the trailing blanks
    bool blank() const { return rest.isEmpty(); }
};

IndentedLine split(QStringView line)
{
    IndentedLine parts;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        if (line[i] == u' ')
            ++parts.spaces;
        else if (line[i] == u'\t')
            ++parts.tabs;
        else
            break;
    }
    qsizetype end = line.size();
    while (end > i && line[end - 1].isSpace())
        --end;
    parts.rest = line.sliced(i, end - i);
    return parts;
}

// How many characters of `text` a list marker takes up, 0 when it begins with none.
qsizetype markerLength(QStringView text)
{
    // The ASCII markers of Markdown; the bullets that lists copied from web pages and word
    // processors bring as text: bullet, white bullet, small black square, triangular bullet
    // and en dash; and those of other outliners: white and black diamond, white and black
    // circle, black and white square, ballot box, ballot box with check, check mark and
    // arrowhead.
    static constexpr std::u16string_view Bullets =
        u"-*+\u2022\u25E6\u25AA\u2023\u2013"
        u"\u25C7\u25C6\u25CB\u25CF\u25A0\u25A1\u2610\u2611\u2713\u27A4";
    qsizetype n = 0;
    if (!text.isEmpty() && Bullets.find(text.front().unicode()) != std::u16string_view::npos) {
        n = 1;
    } else {
        constexpr qsizetype MaxDigits = 9;
        while (n < text.size() && n <= MaxDigits && text[n] >= u'0' && text[n] <= u'9')
            ++n;
        if (n == 0 || n > MaxDigits || n == text.size() || (text[n] != u'.' && text[n] != u')'))
            return 0;
        ++n;
    }
    return n == text.size() || text[n] == u' ' || text[n] == u'\t' ? n : 0;
}

// CommonMark's ASCII punctuation: what a backslash may escape.
bool isAsciiPunctuation(QChar c)
{
    static constexpr std::u16string_view Punctuation = u"!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~";
    return Punctuation.find(c.unicode()) != std::u16string_view::npos;
}

QString label(QStringView rest, TextFlavour flavour)
{
    QString text = rest.sliced(markerLength(rest)).trimmed().toString();
    if (flavour == TextFlavour::Markdown && text.contains(u'\\')) {
        // CommonMark's escapes: a backslash before ASCII punctuation stands for it.
        QString plain;
        plain.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == u'\\' && i + 1 < text.size() && isAsciiPunctuation(text[i + 1]))
                ++i;
            plain += text[i];
        }
        text = std::move(plain);
    }
    return text;
}

// A label as CommonMark shows it back as text: what would be markup is escaped (emphasis,
// code, links, images, HTML, entities and strikethrough anywhere; at the start, a heading,
// a list marker, a quote or a thematic break), and so is a backslash, which an outline from
// elsewhere may hold.
QString markdownEscaped(const QString& line)
{
    static constexpr std::u16string_view Anywhere = u"\\`*_[]<>&~";
    static constexpr std::u16string_view AtStart = u"#+-=>|";
    qsizetype digits = 0;  // an ordered list's number that begins the label
    while (digits < line.size() && digits < 10 && line[digits] >= u'0' && line[digits] <= u'9')
        ++digits;
    const qsizetype numberEnd =
        digits > 0 && digits < line.size() && (line[digits] == u'.' || line[digits] == u')')
            ? digits
            : -1;
    const auto escaped = [&](qsizetype i) {
        const char16_t c = line[i].unicode();
        return Anywhere.find(c) != std::u16string_view::npos ||
               (i == 0 && AtStart.find(c) != std::u16string_view::npos) || i == numberEnd;
    };
    qsizetype count = 0;
    for (qsizetype i = 0; i < line.size(); ++i)
        count += escaped(i) ? 1 : 0;
    if (count == 0)
        return line;  // shared, not copied
    QString out;
    out.reserve(line.size() + count);
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (escaped(i))
            out += u'\\';
        out += line[i];
    }
    return out;
}

// What a line of text can keep of `label`: a line break would start another line, and blanks
// at its edges would read as indentation or go, so line breaks become blanks and the edges
// are trimmed as the reader trims them. The shape of the tree survives; what is dropped is
// said in the README.
QString lineOf(const QString& label)
{
    if (!label.contains(u'\n') && !label.contains(u'\r') &&
        (label.isEmpty() || (!label.front().isSpace() && !label.back().isSpace())))
        return label;  // shared, not copied
    QString line = label;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line.trimmed();
}

}  // namespace

QString writeIndentedText(const Outline& outline)
{
    qsizetype size = 0;
    for (const OutlineEntry& entry : outline)
        size += entry.depth + entry.label.size() + 1;
    QString text;
    text.reserve(size + 1);
    // A byte-order mark that begins the text is taken for the text's own: one that begins
    // the first label gets another before it.
    if (!outline.empty() && outline.front().depth == 0 &&
        lineOf(outline.front().label).startsWith(ByteOrderMark))
        text += ByteOrderMark;
    for (const OutlineEntry& entry : outline) {
        text.resize(text.size() + entry.depth, u'\t');
        const QString line = lineOf(entry.label);
        // A blank line would be passed over, and the node's children would go to another
        // parent: an empty label is a list marker alone, which reads as an empty label.
        text += line.isEmpty() ? QStringView(u"-") : QStringView(line);
        text += u'\n';
    }
    return text;
}

QString writeMarkdown(const Outline& outline)
{
    qsizetype size = 0;
    for (const OutlineEntry& entry : outline)
        size += 2 * qsizetype(entry.depth) + entry.label.size() + 3;
    QString text;
    text.reserve(size);
    for (const OutlineEntry& entry : outline) {
        const QString line = lineOf(entry.label);
        // A lone marker right under a line of text would underline it as a heading: after
        // a blank line it begins an empty item.
        if (line.isEmpty() && !text.isEmpty())
            text += u'\n';
        text.resize(text.size() + 2 * qsizetype(entry.depth), u' ');
        if (line.isEmpty()) {
            text += u'-';
        } else {
            text += u"- ";
            text += markdownEscaped(line);
        }
        text += u'\n';
    }
    return text;
}

ReadOutcome readIndentedTextFile(QByteArrayView bytes, int maxEntries, TextFlavour flavour)
{
    const bool littleEndian = bytes.startsWith("\xFF\xFE");
    if (littleEndian || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(littleEndian ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        const QString text = utf16.decode(bytes.sliced(2));
        if (utf16.hasError())
            return {
                {},
                QCoreApplication::translate("quendle::IndentedText",
                                            "the file begins as UTF-16 text but holds bytes that "
                                            "are no UTF-16.")};
        return readIndentedText(text, maxEntries, flavour);
    }
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return {{},
                QCoreApplication::translate(
                    "quendle::IndentedText",
                    "the file holds no text: byte %1 is a NUL, which no text file "
                    "holds.")
                    .arg(nul + 1)};
    return readIndentedText(decodeTreeFile(bytes), maxEntries, flavour);
}

ReadOutcome readIndentedText(QStringView text, int maxEntries, TextFlavour flavour)
{
    if (text.startsWith(ByteOrderMark))
        text = text.sliced(1);

    // First the size of the spaces' step, and whether the nodes fit.
    qsizetype step = 0;
    qsizetype previousSpaces = -1;
    int count = 0;
    LineReader scan(text);
    while (const auto line = scan.next()) {
        const IndentedLine parts = split(*line);
        if (parts.blank())
            continue;
        if (++count > maxEntries)
            return {{}, tooManyNodes(maxEntries)};
        if (previousSpaces >= 0 && parts.spaces != previousSpaces) {
            const qsizetype change = qAbs(parts.spaces - previousSpaces);
            step = step == 0 ? change : std::min(step, change);
        }
        previousSpaces = parts.spaces;
    }
    if (step == 0)
        step = 1;

    Outline outline;
    outline.reserve(count);
    std::vector<qsizetype> open;  // the widths of the last line and its ancestors
    LineReader lines(text);
    while (const auto line = lines.next()) {
        const IndentedLine parts = split(*line);
        if (parts.blank())
            continue;
        const qsizetype width = parts.spaces + parts.tabs * step;
        while (!open.empty() && open.back() >= width)
            open.pop_back();
        if (qsizetype(open.size()) >= levelLimit())
            return {{}, tooDeep(levelLimit())};
        outline.push_back({int(open.size()), label(parts.rest, flavour)});
        open.push_back(width);
    }
    return {std::move(outline), {}};
}

bool markdownKeeps(QStringView label)
{
    return !label.contains(u'\n') && !label.contains(u'\r') && label.trimmed() == label;
}

bool indentedTextKeeps(QStringView label)
{
    return markdownKeeps(label) && !label.isEmpty() && markerLength(label) == 0 &&
           !label.startsWith(ByteOrderMark);
}

}  // namespace quendle
