// SPDX-License-Identifier: MIT
#pragma once

#include "tree/nodes.h"
#include "tree/pathindex.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace quendle {

// How a tree file's bytes are read as text.
enum class TreeFileEncoding { Utf8, Windows1252 };

// Turns the bytes of a tree file, handed over in pieces of any size, into text: a UTF-8
// byte-order mark is skipped, however the first pieces fall, and the rest is read in the
// encoding given. What the reader and the counter of tree files share.
class TreeFileDecoder final {
public:
    explicit TreeFileDecoder(TreeFileEncoding encoding);

    // Appends the text of the next piece to `text`: none while the first bytes may yet be a
    // byte-order mark. False once the bytes are not valid UTF-8.
    bool add(QByteArrayView bytes, QString& text);
    // After the last piece: appends the text of the first bytes if they were held back,
    // and learns whether the file ends inside a UTF-8 sequence. False as for add().
    bool finish(QString& text);

private:
    void decode(QByteArrayView bytes, QString& text);

    TreeFileEncoding m_encoding;
    QStringDecoder m_utf8;
    QByteArray m_head;  // the first bytes, until it is known whether they are a BOM
    bool m_started = false;
};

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
    // when the file holds more items than the tree can, or an item deeper than it takes.
    bool finish();
    // Whether an item came that the tree had no room for, or that stands too deep: no more
    // nodes come, and finish() will fail.
    bool isRefused() const { return m_refused != Refusal::None; }

private:
    // Hands each complete item of the text to take(); at the end of the file every one.
    void split(bool atEnd);
    // Puts the node of `item` in place; `itemEnd` is where the text after it begins, when
    // `item` views the text. True when the text became the node's label and holds only
    // what came after the item now.
    bool take(QStringView item, qsizetype itemEnd);

    Nodes& m_nodes;
    const QString& m_fileName;
    TreeFileDecoder m_decoder;
    PathIndex m_index;
    QString m_text;         // from the start of the item at hand
    qsizetype m_tried = 0;  // how much text there was when the item at hand last did not end
    // Why an item came that the tree did not take, if one did.
    enum class Refusal { None, Full, TooDeep };
    Refusal m_refused = Refusal::None;
};

}  // namespace quendle

namespace quendle {

// Counts the items of a tree file from its bytes handed over in pieces of any size, as
// TreeFileBuilder would make nodes of them, and makes none: it holds the piece at hand and
// a little text of the first roots, whatever the file holds. It keeps the labels of the
// first roots, each cut to a given length. As with the builder, bytes read as UTF-8 may
// turn out not to be: then the file is counted again as Windows-1252 from its start.
class TreeFileCounter final {
public:
    // Up to this length a root's full path is kept and compared character by character;
    // past it the rest is compared by its hash and its length.
    static constexpr qsizetype KeptPath = qsizetype(1) << 16;

    TreeFileCounter(TreeFileEncoding encoding, int rootsNamed, qsizetype labelLength);

    // The next piece of the file. False once the bytes are not valid UTF-8.
    bool add(QByteArrayView bytes);
    // After the last piece: the item the file ends in. False as for add().
    bool finish();
    // The items so far, those past what a tree holds too.
    qint64 items() const { return m_items; }
    // The nodes a reading would rebuild: every item, up to what a tree holds.
    int nodes() const { return int(std::min<qint64>(m_items, nodeLimit())); }
    // Whether an item came that a tree would have no room for.
    bool isFull() const { return m_items > nodeLimit(); }
    // The labels of the first roots, in their order, each cut to the length given, with an
    // ellipsis after one that was cut.
    const QStringList& firstRoots() const { return m_firstRoots; }

private:
    // How a root found so far is told from the items after it: its full path's length, the
    // hash of the whole path and, up to a length, the path itself.
    struct Root {
        qsizetype length = 0;
        quint64 hash = 0;
        QString kept;
    };
    // The item at hand, while roots are looked for: what is known of it up to here.
    struct Item {
        qsizetype length = 0;
        // The hash of its characters so far, four at a time: those of the whole fours, and
        // the characters after them.
        quint64 blocks = 0;
        quint64 pending = 0;
        int pendingCount = 0;
        qsizetype keptLength = 0;  // of m_kept

        void hash(QChar c);
        // Characters that come together, at any place in the item.
        void hash(const QChar* from, const QChar* to);
        quint64 hashValue() const;
    };
    enum class State { Between, Leading, Unquoted, Quoted, QuoteSeen, AfterQuote, AfterReturn };

    void scan(const QChar* from, const QChar* end);
    void begin();
    // A character of the item's label, while roots are looked for.
    void feed(QChar c);
    // Whether all that is left to learn of the item at hand is its hash and its length.
    bool onlyHashing() const { return !m_mayBeUnder && m_kept.size() >= KeptPath; }
    void endItem();
    bool watching() const { return m_watching && !m_matched && !m_settled; }

    TreeFileDecoder m_decoder;
    QString m_text;  // the piece at hand, decoded
    State m_state = State::Between;
    qint64 m_items = 0;
    int m_rootsNamed;
    qsizetype m_labelLength;
    QStringList m_firstRoots;
    std::vector<Root> m_roots;  // those the next items may be under, while roots are looked for
    bool m_watching;            // whether roots are still looked for
    // The item at hand, while roots are looked for: its text so far (the start of it),
    // whether it is under a root, which roots it may still be under, and what it was before
    // the blanks that may yet turn out to end it.
    QString m_kept;
    Item m_item;
    Item m_beforeBlanks;
    bool m_inBlanks = false;
    bool m_matched = false;     // under a root
    bool m_mayBeUnder = false;  // some root's path may yet begin it
    bool m_settled = false;     // nothing more to learn of it but where it ends
    std::vector<bool> m_alive;
};

}  // namespace quendle
