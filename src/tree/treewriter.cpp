// SPDX-License-Identifier: MIT
// Writing a tree as the records of its tree file.
#include "tree/treewriter.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace quendle {

namespace {

constexpr QChar Quote = u'"';

// Appends `text` to `out` as UTF-8 with its double quotes doubled.
void appendEscaped(std::string& out, QStringView text, QStringEncoder& utf8)
{
    // UTF-8 takes at most three bytes for one UTF-16 unit, a doubled quote two.
    const std::size_t used = out.size();
    out.resize(used + 3 * std::size_t(text.size()));
    char* end = out.data() + used;
    // Plain ASCII goes straight across; the encoder takes over at the first other character.
    qsizetype ascii = 0;
    for (; ascii < text.size() && text[ascii].unicode() < 0x80; ++ascii) {
        *end++ = char(text[ascii].unicode());
        if (text[ascii] == Quote)
            *end++ = '"';
    }
    if (ascii < text.size()) {
        char* const from = end;
        end = utf8.appendToBuffer(end, text.sliced(ascii));
        if (const auto quotes = std::count(from, end, '"')) {
            char* to = end + quotes;
            for (char* c = end; c != from;) {
                *--to = *--c;
                if (*c == '"')
                    *--to = '"';
            }
            end += quotes;
        }
    }
    out.resize(end - out.data());
}

// Puts every record into `out` in tree order (each node before its children, siblings in
// the order they are shown), handing `out` to `flush` whenever it holds `chunk` bytes; `out`
// holds the rest at the end. Read back newest match first, this order rebuilds every tree
// exactly: when a record is read, every node read since its parent lies deeper in the tree.
// The walk keeps the full path of the node at hand, so each record costs its own length.
void writeRecords(const Nodes& nodes, QByteArray& out, qsizetype chunk,
                  const std::function<void(QByteArrayView)>& flush)
{
    struct Level {
        const std::vector<Node*>* children;
        std::size_t next;
        qsizetype pathSize;  // the parent's path in `path`, with its separator
    };
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    std::string path;
    // An explicit stack, since a tree may be as deep as it holds nodes.
    std::vector<Level> levels{{&nodes.root().children(), 0, 0}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.children->size()) {
            levels.pop_back();
            continue;
        }
        const Node& node = *(*level.children)[level.next++];
        path.resize(std::size_t(level.pathSize));
        appendEscaped(path, node.text, utf8);
        const qsizetype used = out.size();
        out.resize(used + qsizetype(path.size()) + 4);
        char* p = out.data() + used;
        *p++ = '"';
        std::memcpy(p, path.data(), path.size());
        std::memcpy(p + path.size(), "\"\r\n", 3);
        if (out.size() >= chunk) {
            flush(out);
            out.resize(0);  // keeps the room for the next chunk
        }
        if (node.childCount() > 0) {
            path += '\\';
            levels.push_back({&node.children(), 0, qsizetype(path.size())});
        }
    }
}

// The bytes `label` takes in a record, as appendEscaped() writes it: UTF-8, each double quote
// doubled, and a surrogate that is not half of a pair as U+FFFD, which is what the encoder
// puts in its place.
qint64 escapedSize(QStringView label)
{
    qint64 size = 0;
    const qsizetype length = label.size();
    for (qsizetype i = 0; i < length; ++i) {
        const char16_t u = label[i].unicode();
        if (u < 0x80) {
            size += u == u'"' ? 2 : 1;
        } else if (u < 0x800) {
            size += 2;
        } else if (QChar::isHighSurrogate(u) && i + 1 < length &&
                   QChar::isLowSurrogate(label[i + 1].unicode())) {
            size += 4;
            ++i;
        } else {
            size += 3;
        }
    }
    return size;
}

}  // namespace

QByteArray treeFileBytes(const Nodes& nodes)
{
    QByteArray out;
    writeRecords(nodes, out, std::numeric_limits<qsizetype>::max(), [](QByteArrayView) {});
    return out;
}

qint64 treeFileSize(const Nodes& nodes)
{
    // Each record is its node's full path in quotes, then CR LF: a label counts once for its
    // own record and once for the record of every node below it. The walk goes down to a
    // first child, on to a next sibling and back up by the nodes' own links, keeping only the
    // size of the path above the node at hand.
    constexpr qint64 QuotesAndLineEnd = 4;
    const Node* const top = &nodes.root();
    qint64 total = 0;
    qint64 above = 0;  // the path of the node's parent, with the separator after it
    const Node* node = top->childCount() > 0 ? top->children().front() : nullptr;
    while (node) {
        const qint64 path = above + escapedSize(node->text);
        total += path + QuotesAndLineEnd;
        if (node->childCount() > 0) {
            above = path + 1;
            node = node->children().front();
            continue;
        }
        // The next sibling of the node, or of the nearest node above it that has one.
        for (;;) {
            const Node* const parent = node->parent;
            const std::vector<Node*>& siblings = parent->children();
            const std::size_t next = std::size_t(node->row()) + 1;
            if (next < siblings.size()) {
                node = siblings[next];
                break;
            }
            if (parent == top) {
                node = nullptr;
                break;
            }
            above -= escapedSize(parent->text) + 1;
            node = parent;
        }
    }
    return total;
}

void writeTreeRecords(const Nodes& nodes, qsizetype chunk,
                      const std::function<void(QByteArrayView)>& flush)
{
    QByteArray out;
    writeRecords(nodes, out, chunk, flush);
    if (!out.isEmpty())
        flush(out);
}

}  // namespace quendle
