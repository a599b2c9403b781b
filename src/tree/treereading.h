// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"
#include "tree/pathindex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

namespace quendle {

// How a tree file's bytes are read as text.
enum class TreeFileEncoding { Utf8, Windows1252 };

// Rebuilds the nodes of a tree file from its bytes handed over in pieces of any size, as
// readTreeBytes() does with them all at once. It holds no more of the text than the item
// at hand and the piece that ends it: an item's label is copied out of the text, or, when
// it is long, the text itself becomes the label, so that a file of one long item is held
// once. Read as UTF-8, the bytes may turn out not to be: then the nodes it added must be
// taken back (Nodes::truncate) and the file read again as Windows-1252 from its start.
class TreeFileBuilder final {
public:
    TreeFileBuilder(Nodes& nodes, const QString& fileName, TreeFileEncoding encoding);

    // The next piece of the file. False once the bytes are not valid UTF-8.
    bool add(QByteArrayView bytes);
    // After the last piece: the item the file ends in. False as for add(). Throws Failure
    // when the file holds more items than the tree can.
    bool finish();
    // Whether an item came that the tree had no room for: finish() will fail.
    bool isFull() const { return m_full; }

private:
    void decode(QByteArrayView bytes);
    // Hands each complete item of the text to take(); at the end of the file every one.
    void split(bool atEnd);
    // Puts the node of `item` in place; `itemEnd` is where the text after it begins, when
    // `item` views the text. True when the text became the node's label and holds only
    // what came after the item now.
    bool take(QStringView item, qsizetype itemEnd);

    Nodes& m_nodes;
    const QString& m_fileName;
    TreeFileEncoding m_encoding;
    QStringDecoder m_utf8;
    PathIndex m_index;
    QByteArray m_head;  // the first bytes, until it is known whether they are a BOM
    bool m_started = false;
    QString m_text;         // from the start of the item at hand
    qsizetype m_tried = 0;  // how much text there was when the item at hand last did not end
    bool m_full = false;    // an item came that the tree had no room for
};

}  // namespace quendle
