// SPDX-License-Identifier: MIT
#include "tree/findquery.h"

#include "tree/treefilter.h"

namespace quendle {

namespace {

bool isWordCharacter(char32_t c)
{
    return c == U'_' || QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// The code point that ends just before `at`, and the one that begins at it.
char32_t pointBefore(QStringView text, qsizetype at)
{
    const QChar low = text[at - 1];
    if (low.isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[at - 2], low);
    return low.unicode();
}

char32_t pointAt(QStringView text, qsizetype at)
{
    const QChar high = text[at];
    if (high.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(high, text[at + 1]);
    return high.unicode();
}

// What a word character is to cutsWord(), in a pattern.
const QString WordClass = QStringLiteral("[\\p{L}\\p{N}\\p{M}_]");

// `pattern` held to stretches that cut no word at either end; its groups keep their numbers.
QString heldToWords(const QString& pattern)
{
    const QString edge = QStringLiteral("(?:(?<!%1)|(?!%1))").arg(WordClass);
    // "\E" ends a quotation the pattern leaves open, which would take in what follows.
    return edge + QStringLiteral("(?:") + pattern + QStringLiteral("\\E)") + edge;
}

// The stretches of `text` that hold the folded `needle`, as matchRanges() finds them.
std::vector<TextRange> foldedRanges(QStringView text, const QString& needle, bool wholeWords)
{
    std::vector<TextRange> ranges;
    if (needle.isEmpty())
        return ranges;
    const FoldedText folded = foldWithOrigins(text);
    const QStringView haystack(folded.text);
    for (qsizetype at = haystack.indexOf(needle); at >= 0;) {
        if (wholeWords && (cutsWord(haystack, at) || cutsWord(haystack, at + needle.size()))) {
            at = haystack.indexOf(needle, at + 1);
            continue;
        }
        const qsizetype start = folded.from[std::size_t(at)];
        // The end is where the next kept character came from, so the marks dropped after
        // the last letter belong to the stretch; a match that ends inside the folded form of
        // one character takes in the whole character.
        std::size_t next = std::size_t(at + needle.size());
        while (folded.from[next] == folded.from[next - 1])
            ++next;
        ranges.push_back({start, folded.from[next] - start});
        at = haystack.indexOf(needle, at + needle.size());
    }
    return ranges;
}

std::vector<TextRange> exactRanges(QStringView text, const QString& needle, bool wholeWords)
{
    std::vector<TextRange> ranges;
    if (needle.isEmpty())
        return ranges;
    for (qsizetype at = text.indexOf(needle); at >= 0;) {
        if (wholeWords && (cutsWord(text, at) || cutsWord(text, at + needle.size()))) {
            at = text.indexOf(needle, at + 1);
            continue;
        }
        ranges.push_back({at, needle.size()});
        at = text.indexOf(needle, at + needle.size());
    }
    return ranges;
}

// `with` for one match of a regular expression, its groups put in.
void appendExpanded(QString& out, QStringView with, const QRegularExpressionMatch& match)
{
    for (qsizetype at = 0; at < with.size(); ++at) {
        const QChar c = with[at];
        if (c != u'\\' || at + 1 == with.size()) {
            out += c;
            continue;
        }
        const QChar next = with[at + 1];
        if (next == u'\\') {
            out += next;
            ++at;
        } else if (next >= u'0' && next <= u'9') {
            out += match.capturedView(next.unicode() - u'0');
            ++at;
        } else {
            out += c;  // no group: the backslash stays, as the label's check will see it
        }
    }
}

}  // namespace

bool cutsWord(QStringView text, qsizetype at)
{
    if (at <= 0 || at >= text.size())
        return false;
    return isWordCharacter(pointBefore(text, at)) && isWordCharacter(pointAt(text, at));
}

FindQuery::FindQuery(const QString& text, FindOptions options) : m_text(text), m_options(options)
{
    if (!options.regularExpression) {
        m_needle = isFolded() ? foldForFind(text) : text;
        return;
    }
    QRegularExpression::PatternOptions patternOptions =
        QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    m_pattern = QRegularExpression(text, patternOptions);
    m_matcher = options.wholeWords && m_pattern.isValid()
                    ? QRegularExpression(heldToWords(text), patternOptions)
                    : m_pattern;
}

bool FindQuery::isBlank() const
{
    if (m_options.regularExpression)
        return m_text.isEmpty();
    return m_needle.trimmed().isEmpty();
}

QString FindQuery::patternError() const
{
    if (!m_options.regularExpression || m_pattern.isValid())
        return QString();
    return m_pattern.errorString();
}

qsizetype FindQuery::patternErrorOffset() const
{
    if (!m_options.regularExpression || m_pattern.isValid())
        return -1;
    return m_pattern.patternErrorOffset();
}

std::vector<TextRange> FindQuery::ranges(QStringView text) const
{
    if (!m_options.regularExpression) {
        return isFolded() ? foldedRanges(text, m_needle, m_options.wholeWords)
                          : exactRanges(text, m_needle, m_options.wholeWords);
    }
    std::vector<TextRange> ranges;
    if (m_text.isEmpty() || !m_matcher.isValid())
        return ranges;
    // An empty stretch is nothing to mark or to replace.
    for (auto each = m_matcher.globalMatch(text); each.hasNext();) {
        const QRegularExpressionMatch match = each.next();
        if (match.capturedLength() > 0)
            ranges.push_back({match.capturedStart(), match.capturedLength()});
    }
    return ranges;
}

bool FindQuery::matches(QStringView text) const
{
    if (m_text.isEmpty())
        return true;
    if (m_options.regularExpression) {
        if (!m_matcher.isValid())
            return false;
        for (auto each = m_matcher.globalMatch(text); each.hasNext();) {
            if (each.next().capturedLength() > 0)
                return true;
        }
        return false;
    }
    if (m_options.wholeWords)
        return !ranges(text).empty();
    return isFolded() ? foldForFind(text).contains(m_needle) : text.contains(m_needle);
}

QString FindQuery::replaced(QStringView text, QStringView with) const
{
    QString out;
    qsizetype from = 0;
    if (m_options.regularExpression) {
        if (m_text.isEmpty() || !m_matcher.isValid())
            return text.toString();
        for (auto each = m_matcher.globalMatch(text); each.hasNext();) {
            const QRegularExpressionMatch match = each.next();
            if (match.capturedLength() == 0)
                continue;
            out += text.mid(from, match.capturedStart() - from);
            appendExpanded(out, with, match);
            from = match.capturedEnd();
        }
        out += text.mid(from);
        return out;
    }
    for (const TextRange& range : ranges(text)) {
        out += text.mid(from, range.start - from);
        out += with;
        from = range.start + range.length;
    }
    out += text.mid(from);
    return out;
}

}  // namespace quendle
