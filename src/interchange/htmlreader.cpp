// SPDX-License-Identifier: MIT
// Reading HTML as an outline: the lists, items and blocks that the parser's tree (or the
// tokenizer's tags) open and close, the text that makes their labels, and Word's list
// paragraphs.
#include "interchange/html.h"
#include "interchange/htmltokens.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace quendle {

namespace {

using detail::elementIndex;
using detail::Elements;
using detail::isAsciiDigit;
using detail::isBlank;
using detail::isTagSpace;
using detail::Role;

constexpr int PreElement = elementIndex(u"pre");
constexpr int HeadingElement = elementIndex(u"h1");
static_assert(PreElement >= 0 && HeadingElement >= 0);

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
    const QString& text() const { return m_text; }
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

// Builds the outline from what the tokenizer reads in one pass, keeping the open elements on a
// stack of its own: nothing recurses, however deep the lists nest, and every step moves on
// through the text or closes an element it opened, so the time grows in step with the text.
class HtmlReader final : public detail::TokenHandler {
public:
    HtmlReader(QStringView html, int maxEntries)
        : m_html(html), m_maxEntries(maxEntries), m_open(Elements.size(), 0)
    {
    }

    ReadOutcome read()
    {
        const QStringView markup = detail::htmlMarkup(m_html);
        if (!detail::parseHtmlTree(markup, *this))
            detail::tokenizeHtml(markup, *this);
        if (!m_failed) {
            boundary();
            closeFrom(0);
        }
        if (m_failed)
            return {{}, m_why};
        return {std::move(m_outline), {}};
    }

private:
    void text(QStringView run) override
    {
        for (const QChar c : run) {
            if (m_failed)
                return;
            put(c);
        }
    }

    void character(char32_t c) override
    {
        if (QChar::requiresSurrogates(c)) {
            put(QChar(QChar::highSurrogate(c)));
            put(QChar(QChar::lowSurrogate(c)));
        } else {
            put(QChar(char16_t(c)));
        }
    }

    bool stopped() const override { return m_failed; }

    void title(const QString& text) override
    {
        if (m_templates > 0)
            return;  // a template's title is never the page's
        TextRun title;
        for (const QChar c : text)
            title.add(c);
        m_title = title.take();
    }

    void startTag(int element, QStringView style, qsizetype) override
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
            case Role::Void:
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
                    m_looseIsHeading = element == HeadingElement;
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

    void endTag(int element) override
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

    // The text between blocks is a node, when it holds text or is a Word list paragraph, but
    // for the first <h1> after the page's title when it repeats it: the page's own heading.
    void endLoose()
    {
        const QString title =
            std::exchange(m_looseIsHeading, false) ? std::exchange(m_title, {}) : QString();
        if ((m_loose.isEmpty() && !m_looseIsItem) ||
            (!title.isEmpty() && m_loose.text() == title)) {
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
    // many or stands deeper than a tree takes.
    bool addNode(int depth, QString label)
    {
        const int previous = m_outline.empty() ? -1 : m_outline.back().depth;
        const int placed = std::clamp(depth, 0, previous + 1);
        if (qsizetype(m_outline.size()) >= m_maxEntries)
            m_why = tooManyNodes(m_maxEntries);
        else if (placed >= levelLimit())
            m_why = tooDeep(levelLimit());
        if (!m_why.isEmpty()) {
            m_failed = true;
            return false;
        }
        m_outline.push_back({placed, std::move(label)});
        return true;
    }

    QStringView m_html;
    const int m_maxEntries;
    Outline m_outline;
    bool m_failed = false;
    QString m_why;  // why the reading failed

    std::vector<OpenElement> m_stack;
    std::vector<int> m_open;        // how many of each element are on the stack
    bool m_topHadItem = false;      // an <li> outside any list came
    TextRun m_loose;                // text in no item, since the last edge of a block
    bool m_looseIsItem = false;     // it is a Word list paragraph: a node even when empty
    int m_looseLevels = 0;          // how far below its level that paragraph stands
    bool m_looseIsHeading = false;  // it is the text of an <h1>
    QString m_title;                // the page's <title>, its blanks collapsed

    bool m_inHead = false;
    int m_templates = 0;     // template elements open around the reading
    int m_ignoredSpans = 0;  // spans open inside Word's bullet, which is dropped
};

}  // namespace

ReadOutcome readHtmlOutline(QStringView html, int maxEntries)
{
    return HtmlReader(html, maxEntries).read();
}

}  // namespace quendle
