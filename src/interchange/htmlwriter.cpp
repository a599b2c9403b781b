// SPDX-License-Identifier: MIT
// Writing HTML: the bulleted list the clipboard carries and the web page a tree is exported
// as; and which labels that list gives back as they were.
#include "interchange/html.h"
#include "interchange/htmltokens.h"

#include <algorithm>
#include <vector>

namespace quendle {

namespace {

using detail::isBlank;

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
