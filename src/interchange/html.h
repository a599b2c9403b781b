// SPDX-License-Identifier: MIT
#pragma once

// HTML: the bulleted list the clipboard carries as text/html, the web page a tree is exported
// as, and the HTML that browsers and word processors put on the clipboard, read as a tree.
//
// Writing. In both forms a label is written with "&", "<", ">" and '"' as &amp; &lt; &gt;
// &quot;, a carriage return as &#13;, and each UTF-16 unit XML cannot carry (the controls
// U+0000 to U+001F other than tab, line feed and carriage return, a surrogate without its
// partner, U+FFFE and U+FFFF) as U+FFFD REPLACEMENT CHARACTER.
// - writeHtmlList: <meta charset="utf-8"> (so that readers on Windows and Linux take the
//   fragment as UTF-8), then one <ul> with an <li> per root; each node's children are a <ul>
//   inside its <li>, after its label:
//       <meta charset="utf-8"><ul><li>Fruit<ul><li>Apple</li></ul></li><li>Veg</li></ul>
//   Nothing else, no white space between tags: word processors and mail programs paste it
//   as a bulleted list of their own. An empty outline gives an empty string.
// - writeHtmlPage: a page that needs nothing beside it: <!DOCTYPE html>, <html> with XHTML's
//   namespace and no language (the labels may be in any), <meta charset="utf-8"/>, a viewport
//   <meta>, the title in <title> and in an <h1>, a small <style>; no script, no link, no
//   image. The tree is a <ul> in which a leaf is <li>label</li> and a node with children is
//       <li><details open="open"><summary>label</summary><ul>…children…</ul></details></li>
//   where open="open" is written when that node's entry in `open` is true (an entry missing
//   from `open` counts as false). The markup is well-formed XML as well (every element
//   closed, attributes quoted), so XML tools read the page back: every label comes back
//   exactly, but for the characters XML cannot carry. The style shows labels with their blanks
//   and line breaks as they are.
//
// Reading (readHtmlOutline). libgumbo, an HTML5 parser, builds the tree of elements as a
// browser does, by the WHATWG rules of tree construction (Qt's HTML reader lives in QtGui's
// QTextDocument, which needs a GUI application and lays out text); the lists, items and blocks
// below are read from that tree. Markup the parser would take too long or too much memory
// over (more than 2 Mi characters, nesting thousands of levels deep, a tag of thousands of
// attributes) is read instead by a tokenizer of our own, which closes elements as the rules
// below say, in time with the text's length. Where the two differ, a browser's tree counts:
// text that a table holds outside its cells comes before the table, and an end tag of nothing
// open changes nothing (the tokenizer takes it as the edge of a block).
// - A byte-order mark at the start is skipped. Windows' clipboard puts lines "Name:value"
//   ("Version:0.9", "StartHTML:…", "StartFragment:…", …) before the markup: when the text
//   before the first "<" begins with "Version:" and holds only such lines, it is dropped.
// - Tag names are matched without regard to case. Attributes are passed over, quoted values
//   with any ">" in them; only style is looked into (Word's lists, below). "<!--" to "-->" is
//   a comment (Windows' <!--StartFragment--> and <!--EndFragment--> among them); any other
//   "<!…>" (<!DOCTYPE …>, Word's <![if !supportLists]> and <![endif]>) and "<?…>" are
//   passed over to the next ">". A "<" that begins no tag is text. A tag the text ends in
//   before its ">" is dropped. A "/" before ">" changes nothing: <li/> opens an item.
// - Passed over with all they hold: <script>, <style>, <title>, <noscript>, <iframe>,
//   <noembed> and <noframes> (to their end tag, which nothing inside them closes early),
//   <template> (to its matching end tag), and <head> when no text, list or block came before
//   it: up to </head>, or to the first start tag other than <meta>, <link>, <base>,
//   <basefont>, <bgsound>, <script>, <style>, <title>, <noscript>, <noframes> and
//   <template>, as a browser ends it (so its text is never shown). <textarea> and <xmp> are text to
//   their end tag, the references in a textarea decoded.
// - References: &#233; and &#xE9;, the ";" optional; zero, a surrogate and a number past
//   U+10FFFF give U+FFFD, and 128 to 159 the Windows-1252 characters browsers take them for
//   (&#150; is "–"). Named, with their ";": amp lt gt quot apos nbsp, the names of Latin-1
//   (&copy; &eacute; &uuml; &szlig; … all of U+00A0 to U+00FF) and of the other characters
//   of Windows-1252 (&euro; &sbquo; &bdquo; &hellip; &lsquo; &rsquo; &ldquo; &rdquo; &bull;
//   &ndash; &mdash; &trade; &OElig; &Scaron; …), and &ensp; &emsp; &thinsp; &zwnj; &zwj;
//   &lrm; &rlm; &minus;. Anything else after "&" stays as written, "&bogus;" and "&amp"
//   without its ";" too. A NUL in the text is dropped.
// - Blanks collapse as a browser shows them: space, tab, line feed, carriage return, form
//   feed and the no-break space (a character or &nbsp;) are blanks; a run of blanks is one
//   space; a label starts and ends with no blank. So no label holds a line break.
// - Lists: every <li> is a node; its label is its own text, that of the inline and block
//   elements inside it (<p>, <div>, <span>, …) included, without the text of the lists inside
//   it. Text split by a block's edge, a <br>, or a table cell is joined by one space. An
//   <li> with no text is a node with an empty label. A <ul>, <ol>, <menu> or <dir> inside an
//   <li> holds that node's children. An <li> stays open to </li>, to the next <li> of its
//   list, or to the end of its list or of an element around it (an end tag closes everything
//   opened inside that element, as a browser closes it); an end tag of nothing open is
//   passed over. A list directly inside another, not inside an item (as some editors write
//   nesting), is one level deeper when an item of the outer list came before it, and at the
//   outer list's level when none did. An <li> outside any list is a node at the top, and a
//   list directly after it holds its children in the same way.
// - The first <h1> after the page's <title> is the page's own heading, not a node, when its
//   text is the title's (both with their blanks collapsed): an exported page, or a page a
//   browser saved, imports as its tree alone.
// - Outside list items, every block holding text is a node: <p>, <div>, <h1> to <h6>,
//   <blockquote>, <pre>, <tr>, <dt>, <dd>, <address>, <section>, <article>, <header>,
//   <footer>, <table>, <caption>, <figure>, <details>, <summary>, … Text between blocks, and
//   text split by <br> or by a line break inside <pre>, is a node for each part; the cells of
//   a row are joined by one space. What holds no text gives no node. These nodes stand at
//   the level of the list they are in, not inside an item of it: at the top, text before,
//   between and after lists gives roots.
// - Microsoft Word writes list paragraphs as <p style='…mso-list:l0 level2 lfo1…'>: outside
//   list items, a block whose style holds "mso-list:" with a word "levelN" is a node N - 1
//   levels below the level it stands at, even when its text is empty; it ends at the next
//   edge of a block, and a <br> in it is a blank. The text in a <span style='mso-list:Ignore'>
//   (Word's bullet or number, which it writes for browsers between <![if !supportLists]> and
//   <![endif]>) is dropped, up to that span's end or the next edge of a block.
// - A node is never more than one level below the node before it: a deeper one (a Word
//   paragraph at level 3 after one at level 1) moves up to there.
// - The reading never fails but when the text holds more than `maxEntries` nodes; HTML with
//   no text and no <li> gives an empty outline. It takes time in step with the text's length,
//   however deep the lists nest.
//
// What comes back: writeHtmlList then readHtmlOutline gives the same outline exactly when
// htmlKeeps allows every label; whatever the labels, the tree's shape comes back. Every label
// readHtmlOutline gives keeps to htmlKeeps but for characters XML cannot carry, which only
// the HTML's own characters or its references (&#1;, &#xFFFF;) can bring.

#include "interchange/outline.h"

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <vector>

namespace quendle {

QString writeHtmlList(const Outline& outline);
// `open` holds, for each entry of `outline`, whether its node is shown open on the page.
QString writeHtmlPage(const Outline& outline, const std::vector<bool>& open, const QString& title);

// The outline that the HTML shows as lists and blocks; fails only when it holds more than
// `maxEntries` nodes.
ReadOutcome readHtmlOutline(QStringView html, int maxEntries);

// The text of HTML given as bytes, as a clipboard or a drop holds it. As QMimeData::html()
// reads them: a byte-order mark decides; else the charset a <meta> declares in the first
// 1024 bytes (<meta charset=…>, or "charset=" in the content of <meta http-equiv>); else
// UTF-8. But a declaration the bytes cannot be is overruled by what they are:
// - UTF-16 or UTF-32 over bytes that hold no NUL (one or more at the very end, as Windows'
//   clipboard leaves them, do not count): the bytes are 8-bit text, read as UTF-8 when they
//   are valid UTF-8, else as Windows-1252;
// - any other charset over bytes that are valid UTF-8 and hold a byte past ASCII: UTF-8.
// UTF-16 or UTF-32 without a byte-order mark (bytes that hold NULs) is read as it declares
// itself, the declaration found among its ASCII letters; a bare "utf-16" or "utf-32" in the
// byte order its first NUL shows (ASCII's "<" is 3C 00 in little-endian UTF-16, 00 3C in
// big-endian).
QString decodeHtml(QByteArrayView bytes);

// Whether writeHtmlList, then readHtmlOutline, gives `label` back as it was: when it holds no
// tab, line feed, carriage return or no-break space, no space at its start or end or beside
// another, and only characters XML carries.
bool htmlKeeps(QStringView label);

}  // namespace quendle
