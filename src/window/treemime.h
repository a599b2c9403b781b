// SPDX-License-Identifier: MIT
#pragma once

#include "interchange/outline.h"

#include <QMimeData>

#include <memory>

namespace quendle {

// What a copy or a drag of nodes gives other programs and this one: the private form that
// keeps every label exactly, plain text, one line per node, indented by a tab a level, and
// HTML, a nested bulleted list.
std::unique_ptr<QMimeData> treeMimeData(const Outline& nodes);

// Whether `data` holds nodes or text this program can take.
bool holdsTree(const QMimeData& data);

// What treeFromMimeData finds.
struct MimeTree {
    ReadOutcome read;
    // No nodes came: the HTML was read for them and gave none, nor did any plain text.
    bool htmlHeldNoText = false;
};

// The nodes `data` holds: the private form when it is there; else its plain text read as an
// indented outline when that has nodes at more than one level or there is no HTML; else
// its HTML's lists and blocks, its bytes decoded by decodeHtml (plain text again when the
// HTML holds none). At most `maxEntries` nodes.
MimeTree treeFromMimeData(const QMimeData& data, int maxEntries);

}  // namespace quendle
