// SPDX-License-Identifier: MIT
#pragma once

// OPML files, as other outliners exchange them.
//
// Writing: an XML 1.0 document in UTF-8,
//     <?xml version="1.0" encoding="UTF-8"?>
//     <opml version="2.0">
//       <head>
//         <title>…</title>
//       </head>
//       <body>
//         <outline text="…">
//           <outline text="…"/>
//         </outline>
//       </body>
//     </opml>
// with one outline element per node, nested as the tree is, and its label in the text
// attribute. Each element starts a line indented by two spaces a level; past 16 levels the
// indentation stays at 16, so a very deep tree still makes a file that grows in step with
// its nodes. Tabs, line feeds and carriage returns in a label are written as character
// references, so a reader gives them back instead of turning them into spaces. XML cannot
// carry every character at all: the controls U+0000 to U+001F other than tab, line feed and
// carriage return, surrogates without their partner, and U+FFFE and U+FFFF are written
// as U+FFFD REPLACEMENT CHARACTER. Every other label comes back exactly as it was.
//
// Reading: the document must be well-formed XML whose top element is <opml> holding a
// <body>. Every <outline> element in the first <body> is a node, and the <outline>
// elements directly inside it are its children; its text attribute is the label, else its
// title, else it is empty. What the tree does not show is kept to be written back: the
// other attributes of each outline (_note, type, created, xmlUrl, …), in their order, with
// its node, and the <head> as XML. Everything else is passed over: other elements with all
// they hold (outlines included), text, comments and processing instructions, any later
// <body>, and the version attribute. Element names are matched exactly, so a prefixed <x:outline>
// is some other element. A document type declaration is refused: OPML never needs one, and the
// entities it could declare would let a small file expand into a huge one.

#include "interchange/outline.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quendle {

// The OPML document for `outline`, with `title` in its head, or the kept `head` (the XML of a
// <head> element readOpml gave) in its place. The title is one line: line breaks in it are
// written as blanks. Each outline carries the attributes its entry kept after its text.
QByteArray writeOpml(const Outline& outline, const QString& title, const QString& head = {});

// The outline in the OPML document `bytes`; an error naming what is wrong and where when
// the document cannot be read, or when it holds more than `maxEntries` nodes. The head,
// when there is one, comes as XML in `head`.
ReadOutcome readOpml(QByteArrayView bytes, int maxEntries, QString* head = nullptr);

}  // namespace quendle
