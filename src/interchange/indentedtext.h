// SPDX-License-Identifier: MIT
#pragma once

// Indented plain text and Markdown lists: the text files other programs write, and the
// plain text pasted from them.
//
// Writing:
// - writeIndentedText: one line per node, the label after one tab per level.
// - writeMarkdown: one line per node, "- " and the label after two spaces per level; an
//   empty label is the marker alone, after a blank line (right under a line of text, a lone
//   "-" would make that line a heading). Two spaces because a nested item must start where
//   its parent's text starts ("- " is two wide) for CommonMark and GitHub to nest it, and
//   more would only widen deep trees (renderers that want four show a flatter list). The
//   characters that would be markup in a label (emphasis, code, links, HTML, entities, and
//   at its start a heading, a list marker or a quote) are escaped with a backslash, which
//   no label holds, so that every CommonMark reader shows the label as it is.
// Each line, the last included, ends in "\n".
//
// Reading (readIndentedText, for .txt and .md files and pasted text alike):
// - CR LF, CR and LF all end lines; a byte-order mark at the very start is skipped.
// - A line holding nothing but blanks (QChar::isSpace) is passed over; every other line is
//   one node.
// - The indentation is the run of spaces and tabs that begins the line. A tab counts as one
//   step of the spaces: the smallest change in the number of leading spaces from one line
//   to the next (one space when that number never changes).
// - A line hangs under the nearest line above it, among the line before it and that line's
//   ancestors, that is indented less. So a line indented deeper than the one before is its
//   child however much deeper it is; one as deep is its sibling; one that dedents to a
//   width between two earlier levels becomes a sibling of the deeper one. The first line,
//   and any line indented no more than every line still open above it, is a root: the
//   shallowest lines are roots even when every line is indented.
// - After the indentation one list marker is dropped, when a space, a tab or the end of the
//   line follows it: "-", "*", "+", one of the bullets "•", "◦", "▪", "‣" and "–" (the en
//   dash) that lists copied from web pages bring as text, or "◇", "◆", "○", "●", "■", "□",
//   "☐", "☑", "✓" and "➤" that other outliners write, or one to nine digits then "."
//   or ")". Only one:
//   "- - x" gives "- x". A line holding only a marker is a node with an empty label.
// - The label is what is left, without its leading and trailing blanks; in Markdown, a
//   backslash before an ASCII punctuation character is dropped, as CommonMark reads it.
//
// What comes back: writeMarkdown then readIndentedText gives the same outline when no label
// holds a line break (CR or LF) or begins or ends with a blank; every outline
// readIndentedText gives keeps to that. writeIndentedText then readIndentedText gives the
// same outline when, besides, no label is empty (it is written as a marker alone) or begins
// with a list marker. Whatever the labels, both writers give back the outline's shape: a
// line break becomes a blank and a label's edge blanks are dropped as it is written.

#include "interchange/outline.h"

#include <QString>
#include <QStringView>

namespace quendle {

QString writeIndentedText(const Outline& outline);
QString writeMarkdown(const Outline& outline);

// Plain text, or a Markdown file, whose labels may hold backslash escapes.
enum class TextFlavour { Plain, Markdown };

// The outline in indented text or a Markdown list; fails only when the text holds more than
// `maxEntries` nodes.
ReadOutcome readIndentedText(QStringView text, int maxEntries,
                             TextFlavour flavour = TextFlavour::Plain);
// The same from a file's bytes: UTF-16 after its byte-order mark, UTF-8 when the bytes are
// UTF-8, else Windows-1252. Bytes that are no text at all (a NUL, without a byte-order mark
// of UTF-16) fail, saying where.
ReadOutcome readIndentedTextFile(QByteArrayView bytes, int maxEntries,
                                 TextFlavour flavour = TextFlavour::Plain);

// Whether writeMarkdown, then readIndentedText of Markdown, gives `label` back as it was.
bool markdownKeeps(QStringView label);
// Whether writeIndentedText, then readIndentedText, gives `label` back as it was.
bool indentedTextKeeps(QStringView label);

}  // namespace quendle
