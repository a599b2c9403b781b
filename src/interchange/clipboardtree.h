// SPDX-License-Identifier: MIT
#pragma once

// The editor's own clipboard form: copying a tree and pasting it back, in this window or
// another, gives every label back exactly, whatever UTF-16 it holds.
//
// UTF-8 text, one line per node after a first line naming the form, its version and the
// number of nodes; every line ends in "\n":
//     quendle-tree 1 3
//     0<TAB>Fruit
//     1<TAB>Apple \\ pear
//     0<TAB>Two\nlines
// A node's line is its depth in decimal, a tab, and its label, in which a backslash, a tab,
// a line feed and a carriage return are written \\, \t, \n and \r, and the other controls
// U+0000 to U+001F, U+007F and any surrogate without its partner are written \uXXXX (four
// hexadecimal digits). The reader takes \uXXXX for any character and the remaining
// characters as they stand; it refuses anything else: another first line, invalid UTF-8,
// a depth more than one below the node before, a number of lines other than the first
// line says, or a label with an unknown escape.

#include "interchange/outline.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quendle {

inline constexpr QLatin1StringView ClipboardTreeMimeType{"application/x-quendle-tree"};

QByteArray writeClipboardTree(const Outline& outline);
ReadOutcome readClipboardTree(QByteArrayView bytes, int maxEntries);

}  // namespace quendle
