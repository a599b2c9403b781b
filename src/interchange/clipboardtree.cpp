// SPDX-License-Identifier: MIT
#include "interchange/clipboardtree.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <optional>

namespace quendle {

namespace {

// The texts for a person, translated in the context quendle::ClipboardTree.
struct Text {
    Q_DECLARE_TR_FUNCTIONS(quendle::ClipboardTree)
};

// The trailing blank is part of the match, so the version number begins right after it.
constexpr QLatin1StringView Magic{"quendle-tree "};
constexpr int Version = 1;

// Goes through the label by UTF-16 units and adds its escaped form to the end of `text`. No raw
// line feed or tab is left, so Cursor::label() can take the first line feed it meets as the end of
// the line.
void appendEscaped(QString& text, const QString& label)
{
    const qsizetype size = label.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = label[i];
        // The `continue` in these cases goes on with the for loop, past the surrogate and control
        // handling below.
        switch (c.unicode()) {
            case u'\\':
                text += u"\\\\";
                continue;
            case u'\t':
                text += u"\\t";
                continue;
            case u'\n':
                text += u"\\n";
                continue;
            case u'\r':
                text += u"\\r";
                continue;
            default:
                break;
        }
        // A whole pair is copied as it stands; the extra step of `i` keeps its low half from being
        // met next as a lone surrogate.
        if (c.isHighSurrogate() && i + 1 < size && label[i + 1].isLowSurrogate()) {
            text += c;
            text += label[++i];
        } else if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate()) {
            text += u"\\u";
            text += QString::number(c.unicode(), 16).rightJustified(4, u'0');
        } else {
            text += c;
        }
    }
}

// ASCII digits only: QChar::isDigit() also takes digits of other scripts, for which subtracting
// '0' gives no digit value.
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The value of a hexadecimal digit in either case, or -1 for any other character.
int hexValue(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// Reads the text of the clipboard form from the front, one piece at a time.
class Cursor final {
public:
    explicit Cursor(QStringView text) : m_text(text) {}

    bool atEnd() const { return m_pos >= m_text.size(); }
    // Steps forward only on a match.
    bool take(QChar c)
    {
        if (atEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    // A decimal number of one to nine digits, so that it fits an int.
    std::optional<int> number()
    {
        constexpr qsizetype MaxDigits = 9;
        int value = 0;
        qsizetype digits = 0;
        for (; !atEnd() && isDigit(m_text[m_pos]); ++m_pos, ++digits) {
            // A tenth digit fails the number, leading zeros included; the largest value,
            // 999999999, is below the limit of a 32-bit int.
            if (digits == MaxDigits)
                return std::nullopt;
            value = value * 10 + (m_text[m_pos].unicode() - u'0');
        }
        if (digits == 0)
            return std::nullopt;
        return value;
    }
    // The label up to the end of its line, which it takes too; nothing when the line has
    // no end or holds an unknown escape.
    std::optional<QString> label()
    {
        QString label;
        while (!atEnd()) {
            const QChar c = m_text[m_pos++];
            // An empty label comes back as an empty string, which is distinct from the nullopt of
            // a broken one.
            if (c == u'\n')
                return label;
            if (c != u'\\') {
                label += c;
                continue;
            }
            if (atEnd())
                return std::nullopt;
            switch (m_text[m_pos++].unicode()) {
                case u'\\':
                    label += u'\\';
                    break;
                case u't':
                    label += u'\t';
                    break;
                case u'n':
                    label += u'\n';
                    break;
                case u'r':
                    label += u'\r';
                    break;
                case u'u': {
                    // Makes sure of all four digits first, since the loop below reads without
                    // checking for the end.
                    if (m_text.size() - m_pos < 4)
                        return std::nullopt;
                    char16_t unit = 0;
                    for (int k = 0; k < 4; ++k) {
                        const int digit = hexValue(m_text[m_pos++]);
                        if (digit < 0)
                            return std::nullopt;
                        unit = char16_t(unit * 16 + digit);
                    }
                    label += QChar(unit);
                    break;
                }
                default:
                    return std::nullopt;
            }
        }
        // The text ended before a line feed, as when the last line was cut off.
        return std::nullopt;
    }

private:
    // Only a view: the string it refers to must outlive the cursor.
    QStringView m_text;
    qsizetype m_pos = 0;
};

// Both values go into one arg() call, so a percent sign in `why` is not taken for a place marker.
ReadOutcome damaged(int line, const QString& why)
{
    return {{},
            Text::tr("The tree on the clipboard is damaged (line %1: %2).")
                .arg(QString::number(line), why)};
}

}  // namespace

QByteArray writeClipboardTree(const Outline& outline)
{
    QString text =
        QString(Magic) + QString::number(Version) + u' ' + QString::number(outline.size()) + u'\n';
    for (const OutlineEntry& entry : outline) {
        text += QString::number(entry.depth);
        text += u'\t';
        appendEscaped(text, entry.label);
        text += u'\n';
    }
    return text.toUtf8();
}

ReadOutcome readClipboardTree(QByteArrayView bytes, int maxEntries)
{
    // Checked on the raw bytes before decoding, so that foreign content is reported as no tree
    // rather than as a damaged one.
    if (!bytes.startsWith(QByteArrayView(Magic.data(), Magic.size())))
        return {{}, Text::tr("The clipboard does not hold a Quendle tree.")};
    // Stateless makes a sequence cut off at the end of the bytes an error; otherwise the decoder
    // would hold it back for a next call.
    QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decode(bytes);
    if (decode.hasError())
        return {{}, Text::tr("The tree on the clipboard is damaged: it is not valid UTF-8.")};

    // Magic is ASCII, so its length in bytes is also its length in the decoded text.
    Cursor cursor(QStringView(text).sliced(Magic.size()));
    const std::optional<int> version = cursor.number();
    if (!version)
        return damaged(1, Text::tr("no version of the form"));
    // What follows the version is the version's own business.
    if (*version != Version)
        return {{},
                Text::tr("The clipboard holds a tree in form %1, which this version of "
                         "Quendle cannot read.")
                    .arg(*version)};
    const bool spaced = cursor.take(u' ');
    const std::optional<int> count = cursor.number();
    if (!spaced || !count || !cursor.take(u'\n'))
        return damaged(1, Text::tr("no number of nodes"));
    if (*count > maxEntries)
        return {{}, tooManyNodes(maxEntries)};

    // Not reserved from the count: the first line may promise more than follows.
    Outline outline;
    int line = 1;
    while (!cursor.atEnd()) {
        ++line;
        // Tested before the line is read, so the outline never outgrows the count; with a count of
        // 0, anything after the first line is refused.
        if (int(outline.size()) == *count)
            return damaged(line, Text::tr("more nodes than the first line says"));
        const std::optional<int> depth = cursor.number();
        // The first node must be at depth 0; after a node at depth 2, depths 0 to 3 are accepted.
        // number() takes no sign, so a depth is never negative.
        const int deepest = outline.empty() ? 0 : outline.back().depth + 1;
        if (!depth || !cursor.take(u'\t'))
            return damaged(line, Text::tr("no depth"));
        if (*depth > deepest)
            return damaged(line, Text::tr("deeper than one below the node before"));
        // Depths count from 0, so the deepest one accepted is levelLimit() - 1.
        if (*depth >= levelLimit())
            return {{}, tooDeep(levelLimit())};
        std::optional<QString> label = cursor.label();
        if (!label)
            return damaged(line, Text::tr("a broken label"));
        outline.push_back({*depth, std::move(*label)});
    }
    // Only too few nodes can get here, since the loop has already refused a surplus.
    if (int(outline.size()) != *count)
        return damaged(line, Text::tr("%1 of %2 nodes")
                                 .arg(QString::number(outline.size()), QString::number(*count)));
    return {std::move(outline), {}};
}

}  // namespace quendle
