// SPDX-License-Identifier: MIT
#pragma once

// What the pieces of the HTML reading share: the elements that play a part in the tree, the
// classes of characters, and the two ways to the reader that builds the outline (a
// TokenHandler): the HTML5 parser's tree walked in the order of the text (htmltree.cpp), and
// the tokenizer of our own (htmltokenizer.cpp), which reads what the parser would take too
// long over and decodes the references of the parser's text. Both hand the reader the text,
// references and tags in the order of the text. Private to the interchange library: callers
// use interchange/html.h.

#include <QString>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace quendle::detail {

// What an element does to the tree.
enum class Role : std::uint8_t {
    Inline,    // no effect; unknown elements too
    Void,      // no effect, and never holds anything: <img>, <input>, …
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
inline constexpr auto Elements = std::to_array<Element>({
    {u"address", Role::Block, false},    {u"area", Role::Void, false},
    {u"article", Role::Block, false},    {u"aside", Role::Block, false},
    {u"base", Role::Metadata, true},     {u"basefont", Role::Metadata, true},
    {u"bgsound", Role::Metadata, true},  {u"blockquote", Role::Block, false},
    {u"body", Role::Boundary, false},    {u"br", Role::Break, false},
    {u"caption", Role::Block, false},    {u"center", Role::Block, false},
    {u"col", Role::Void, false},         {u"dd", Role::Block, false},
    {u"details", Role::Block, false},    {u"dialog", Role::Block, false},
    {u"dir", Role::List, false},         {u"div", Role::Block, false},
    {u"dl", Role::Block, false},         {u"dt", Role::Block, false},
    {u"embed", Role::Void, false},       {u"fieldset", Role::Block, false},
    {u"figcaption", Role::Block, false}, {u"figure", Role::Block, false},
    {u"footer", Role::Block, false},     {u"form", Role::Block, false},
    {u"frame", Role::Void, false},       {u"h1", Role::Block, false},
    {u"h2", Role::Block, false},         {u"h3", Role::Block, false},
    {u"h4", Role::Block, false},         {u"h5", Role::Block, false},
    {u"h6", Role::Block, false},         {u"head", Role::Head, false},
    {u"header", Role::Block, false},     {u"hgroup", Role::Block, false},
    {u"hr", Role::Boundary, false},      {u"html", Role::Boundary, false},
    {u"iframe", Role::Hidden, false},    {u"img", Role::Void, false},
    {u"input", Role::Void, false},       {u"keygen", Role::Void, false},
    {u"legend", Role::Block, false},     {u"li", Role::Item, false},
    {u"link", Role::Metadata, true},     {u"listing", Role::Block, false},
    {u"main", Role::Block, false},       {u"menu", Role::List, false},
    {u"meta", Role::Metadata, true},     {u"nav", Role::Block, false},
    {u"noembed", Role::Hidden, false},   {u"noframes", Role::Hidden, true},
    {u"noscript", Role::Hidden, true},   {u"ol", Role::List, false},
    {u"p", Role::Block, false},          {u"param", Role::Void, false},
    {u"pre", Role::Block, false},        {u"script", Role::Hidden, true},
    {u"search", Role::Block, false},     {u"section", Role::Block, false},
    {u"source", Role::Void, false},      {u"span", Role::Span, false},
    {u"style", Role::Hidden, true},      {u"summary", Role::Block, false},
    {u"table", Role::Block, false},      {u"tbody", Role::Block, false},
    {u"td", Role::Cell, false},          {u"template", Role::Template, true},
    {u"textarea", Role::Rcdata, false},  {u"tfoot", Role::Block, false},
    {u"th", Role::Cell, false},          {u"thead", Role::Block, false},
    {u"title", Role::Hidden, true},      {u"tr", Role::Block, false},
    {u"track", Role::Void, false},       {u"ul", Role::List, false},
    {u"wbr", Role::Void, false},         {u"xmp", Role::RawText, false},
});
static_assert(std::is_sorted(Elements.begin(), Elements.end(),
                             [](const Element& a, const Element& b) { return a.name < b.name; }));

constexpr int elementIndex(std::u16string_view name)
{
    const auto* found =
        std::lower_bound(Elements.begin(), Elements.end(), name,
                         [](const Element& e, std::u16string_view n) { return e.name < n; });
    return found != Elements.end() && found->name == name ? int(found - Elements.begin()) : -1;
}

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

// Receives what the parser's tree or the tokenizer holds, in the order of the text. An element
// is an index into Elements, -1 for one that plays no part here.
class TokenHandler {
public:
    // Text as written, outside tags and references: "<" and "&" that begin nothing included.
    virtual void text(QStringView run) = 0;
    // The character a reference stands for.
    virtual void character(char32_t c) = 0;
    // A start tag, with the value of its style attribute (empty when it has none) and the
    // number of its attributes. The content of an element that runs to its end tag follows
    // it: as text for <xmp>, as text and characters for <textarea>, not at all for those never
    // shown.
    virtual void startTag(int element, QStringView style, qsizetype attributes) = 0;
    virtual void endTag(int element) = 0;
    // The text of a <title>, its references decoded, just after its start tag.
    virtual void title(const QString& text) = 0;
    // Whether the reading is to stop where it stands.
    virtual bool stopped() const = 0;

protected:
    ~TokenHandler() = default;
};

// The markup of `html`: without a byte-order mark at its start and the lines "Name:value"
// Windows' clipboard puts before the markup.
QStringView htmlMarkup(QStringView html);

// Reads `markup` to its end or until `handler` stops it: comments and declarations passed
// over, and a tag the text ends in before its ">" dropped.
void tokenizeHtml(QStringView markup, TokenHandler& handler);

// What `run`, text between two tags of the parser's tree, shows: its references decoded, and
// the tags the parser passed over in it dropped; or, when `tagsAreText` (the content of a
// <textarea> or <title>), its "<" text.
QString shownText(QStringView run, bool tagsAreText);

// Reads `markup` with the HTML5 parser and hands `handler` its tree; false, with nothing
// handed on, for markup that it would take too long or too much memory over.
bool parseHtmlTree(QStringView markup, TokenHandler& handler);

}  // namespace quendle::detail
