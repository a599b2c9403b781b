// SPDX-License-Identifier: MIT
// HTML read through libgumbo, an HTML5 parser: it builds the tree as a browser would, by the
// WHATWG rules of tree construction, and the tree is walked here, without recursion, into
// the start tags, text and end tags that the reader builds the outline from.
//
// The parser is not linear in every input: each start tag of a block looks down its stack of
// open elements for a paragraph to close, so markup that nests thousands of levels deep costs
// time with the square of its length (100000 nested lists: 82 s), as does a tag of many
// attributes (40000: 2 s), each compared with those before it. Its tree takes up to 100 bytes
// for each character of markup dense with tags and attributes, and it reads some 16 MiB a
// second, against some 130 for the tokenizer of our own. So it is given only markup of at
// most ParsedLength characters (at most some 200 MiB and a quarter of a second), and only
// after a look through its tags with the tokenizer (linear) finds that the parser's steps
// down its stack and through attributes stay within a budget in step with the length;
// anything else is read by the tokenizer alone.
#include "interchange/htmltokens.h"

#include <gumbo.h>

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

namespace quendle::detail {

namespace {

constexpr qsizetype ParsedLength = qsizetype(2) << 20;
// The steps the parser may take down its stack of open elements and through the attributes
// of tags, over all start tags: this many for each character, and CostOfAnyMarkup besides, so
// that short markup never goes to the tokenizer for its nesting alone.
constexpr qint64 CostPerCharacter = 8;
constexpr qint64 CostOfAnyMarkup = 1 << 16;

constexpr int ParagraphElement = elementIndex(u"p");
constexpr int ItemElement = elementIndex(u"li");
constexpr int TermElement = elementIndex(u"dt");
constexpr int DefinitionElement = elementIndex(u"dd");
constexpr int TableElement = elementIndex(u"table");
constexpr int HeadElement = elementIndex(u"head");
static_assert(ParagraphElement >= 0 && ItemElement >= 0 && TermElement >= 0 &&
              DefinitionElement >= 0 && TableElement >= 0 && HeadElement >= 0);

Role roleOf(int element)
{
    return element < 0 ? Role::Inline : Elements[std::size_t(element)].role;
}

// How deep the parser's stack of open elements goes, from the tokenizer's tags: an end tag
// closes only the element at the top (after the paragraphs and items it closes implicitly),
// and a start tag only the paragraph, item or term at the top that the parser closes too, so
// that the stack here is never shallower than the parser's. Stops once the steps the parser
// would take down its stack, and through the attributes of a tag, pass `budget`.
class NestingProbe final : public TokenHandler {
public:
    explicit NestingProbe(qint64 budget) : m_budget(budget) {}

    bool overBudget() const { return m_cost > m_budget; }

    void text(QStringView) override {}
    void character(char32_t) override {}
    void title(const QString&) override {}
    bool stopped() const override { return overBudget(); }

    void startTag(int element, QStringView, qsizetype attributes) override
    {
        // The parser looks through the attributes before each one for one of the same name.
        m_cost += attributes * (attributes - 1) / 2;
        const Role role = roleOf(element);
        if (role == Role::Void || role == Role::Break || role == Role::Metadata ||
            role == Role::Hidden || role == Role::RawText || role == Role::Rcdata)
            return;  // they hold no element
        if (top() == ParagraphElement && element != TableElement &&
            (role == Role::Block || role == Role::List || role == Role::Item))
            m_open.pop_back();
        if ((element == ItemElement && top() == ItemElement) ||
            ((element == TermElement || element == DefinitionElement) &&
             (top() == TermElement || top() == DefinitionElement)))
            m_open.pop_back();
        m_cost += qint64(m_open.size());
        m_open.push_back(element);
    }

    void endTag(int element) override
    {
        while (top() != element && (top() == ParagraphElement || top() == ItemElement ||
                                    top() == TermElement || top() == DefinitionElement))
            m_open.pop_back();
        if (!m_open.empty() && top() == element)
            m_open.pop_back();
    }

private:
    int top() const { return m_open.empty() ? -2 : m_open.back(); }

    std::vector<int> m_open;
    qint64 m_cost = 0;
    const qint64 m_budget;
};

// The element of each of the parser's tags, -1 for one that plays no part here.
int elementOf(GumboTag tag)
{
    static const std::array<int, GUMBO_TAG_LAST + 1> elements = [] {
        std::array<int, GUMBO_TAG_LAST + 1> all{};
        for (int t = 0; t <= GUMBO_TAG_LAST; ++t) {
            const char* name = t == GUMBO_TAG_LAST ? "" : gumbo_normalized_tagname(GumboTag(t));
            std::u16string wide;
            for (; *name; ++name)
                wide += char16_t(*name);
            all[std::size_t(t)] = elementIndex(wide);
        }
        return all;
    }();
    return tag >= 0 && tag <= GUMBO_TAG_LAST ? elements[std::size_t(tag)] : -1;
}

// The parser's UTF-8 as text, a U+FEFF at its start kept (QString::fromUtf8 drops it).
QString fromUtf8(const char* data, std::size_t length)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(QByteArrayView(data, qsizetype(length)));
}

QString fromUtf8(const char* text)
{
    return fromUtf8(text, std::strlen(text));
}

QString fromPiece(const GumboStringPiece& piece)
{
    return fromUtf8(piece.data, piece.length);
}

// Hands the parser's tree to a TokenHandler in the order of the text, keeping the elements
// open around the walk on a stack of its own.
class TreeWalk final {
public:
    explicit TreeWalk(TokenHandler& handler) : m_handler(handler) {}

    void walk(const GumboNode* document)
    {
        struct Open {
            const GumboNode* node;
            unsigned next;  // its child to walk next
        };
        std::vector<Open> open{{document, 0}};
        while (!open.empty() && !m_handler.stopped()) {
            Open& at = open.back();
            const GumboVector& children = at.node->type == GUMBO_NODE_DOCUMENT
                                              ? at.node->v.document.children
                                              : at.node->v.element.children;
            if (at.next == children.length) {
                if (at.node->type == GUMBO_NODE_ELEMENT)
                    end(at.node);
                open.pop_back();
                continue;
            }
            const auto* child = static_cast<const GumboNode*>(children.data[at.next++]);
            switch (child->type) {
                case GUMBO_NODE_ELEMENT:
                    if (start(child))
                        open.push_back({child, 0});
                    break;
                case GUMBO_NODE_TEXT:
                case GUMBO_NODE_WHITESPACE:
                    text(child, at.node);
                    break;
                case GUMBO_NODE_CDATA:
                    m_handler.text(fromUtf8(child->v.text.text));
                    break;
                default:  // comments, and templates, whose content is never shown
                    break;
            }
        }
    }

private:
    // Hands on the start tag of `node`, when the markup holds it; whether its children are to
    // be walked.
    bool start(const GumboNode* node)
    {
        const GumboElement& e = node->v.element;
        const int element = elementOf(e.tag);
        const Role role = roleOf(element);
        if (!(node->parse_flags & GUMBO_INSERTION_IMPLIED)) {
            QString style;
            if (role == Role::Block || role == Role::Span) {
                if (const GumboAttribute* a = gumbo_get_attribute(&e.attributes, "style"))
                    style = fromUtf8(a->value);
            }
            m_handler.startTag(element, style, qsizetype(e.attributes.length));
        }
        if (role != Role::Hidden)
            return true;
        if (e.tag == GUMBO_TAG_TITLE) {
            QString title;
            for (unsigned i = 0; i < e.children.length; ++i) {
                const auto* child = static_cast<const GumboNode*>(e.children.data[i]);
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE)
                    title += shownText(fromPiece(child->v.text.original_text), true);
            }
            m_handler.title(title);
        }
        m_handler.endTag(element);
        return false;
    }

    // Hands on the end tag of `node`, but for an element the markup never opened, and for a
    // head it never closed: the reader then passes over what comes before the body's first
    // element, as it does when it reads the tags alone.
    void end(const GumboNode* node)
    {
        const int element = elementOf(node->v.element.tag);
        if ((node->parse_flags & GUMBO_INSERTION_IMPLIED) ||
            (element == HeadElement && (node->parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG)))
            return;
        m_handler.endTag(element);
    }

    // The parser decodes references by HTML5's rules; the reader keeps its own (a name
    // without its ";" stays as written), so the text is decoded again from the markup.
    void text(const GumboNode* node, const GumboNode* parent)
    {
        const GumboTag tag =
            parent->type == GUMBO_NODE_ELEMENT ? parent->v.element.tag : GUMBO_TAG_UNKNOWN;
        if (tag == GUMBO_TAG_XMP || tag == GUMBO_TAG_PLAINTEXT) {
            m_handler.text(fromUtf8(node->v.text.text));  // shown as written
            return;
        }
        const bool rcdata = roleOf(elementOf(tag)) == Role::Rcdata;
        m_handler.text(shownText(fromPiece(node->v.text.original_text), rcdata));
    }

    TokenHandler& m_handler;
};

}  // namespace

bool parseHtmlTree(QStringView markup, TokenHandler& handler)
{
    if (markup.size() > ParsedLength)
        return false;
    NestingProbe probe(CostPerCharacter * markup.size() + CostOfAnyMarkup);
    tokenizeHtml(markup, probe);
    if (probe.overBudget())
        return false;

    const QByteArray utf8 = markup.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;  // the reader never looks at them: none are kept
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.constData(), utf8.size());
    TreeWalk(handler).walk(output->document);
    gumbo_destroy_output(&options, output);
    return true;
}

}  // namespace quendle::detail
