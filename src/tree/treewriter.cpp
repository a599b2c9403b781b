// SPDX-License-Identifier: MIT
// Writing a tree as the records of its tree file.
#include "tree/treewriter.h"

#include <QStringEncoder>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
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

}  // namespace

QByteArray treeFileBytes(const Nodes& nodes)
{
    QByteArray out;
    writeRecords(nodes, out, std::numeric_limits<qsizetype>::max(), [](QByteArrayView) {});
    return out;
}

qint64 treeFileSize(const Nodes& nodes)
{
    // Each record is its full path, quoted, and a line end: every node's label counts once
    // for itself and once for each node below it.
    const auto escapedSize = [](const QString& label) {
        qint64 size = 0;
        for (const QChar c : label) {
            const char16_t u = c.unicode();
            size += u < 0x80 ? (u == u'"' ? 2 : 1) : u < 0x800 || c.isSurrogate() ? 2 : 3;
        }
        return size;
    };
    qint64 total = 0;
    std::vector<std::pair<const Node*, qint64>> pending;  // a node, its parent's path size
    for (const Node* root : nodes.root().children())
        pending.emplace_back(root, -1);
    while (!pending.empty()) {
        const auto [node, above] = pending.back();
        pending.pop_back();
        const qint64 path = above + 1 + escapedSize(node->text);
        total += path + 4;
        for (const Node* child : node->children())
            pending.emplace_back(child, path);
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
