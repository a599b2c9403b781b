// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the tree file reader. Every input must end in nodes or in a
// failure with a description, and what was read must hold together: the same tree as the
// plain newest-first scan builds, each node's full path the item it was built from, and
// writing the tree and reading it back gives the same tree again. The same bytes also drive
// a script of edits, and the tree it leaves must come back from its file as it was. Read
// in pieces of a few bytes, as a file is read, the bytes give the same tree as read whole.
#include "support/referencescan.h"
#include "support/treebuilder.h"
#include "tree/failure.h"
#include "tree/nodes.h"
#include "tree/treefile.h"
#include "tree/treewriter.h"

#include <QStringList>

#include <cstdint>
#include <cstdlib>

using namespace quendle;

namespace {

// Limits small enough that inputs of a few kilobytes reach them. The edits make trees as deep
// as they like: those are read back under a level limit no tree of theirs can pass.
constexpr TreeLimits Limits{.nodes = 4096, .levels = 64};
constexpr TreeLimits EditLimits{.nodes = Limits.nodes, .levels = Limits.nodes};

void check(bool ok)
{
    if (!ok)
        std::abort();
}

// Each node in order of addition with its parent and its place among its siblings.
QStringList structure(const Nodes& nodes)
{
    QStringList lines;
    for (const auto& node : nodes) {
        const int parent = node->parent == &nodes.root() ? 0 : node->parent->index();
        lines << QString::number(parent) + u' ' + QString::number(node->row()) + u' ' + node->text;
    }
    return lines;
}

// Reads `bytes` into `nodes`, in pieces of `piece` bytes; true when the whole file was read.
bool read(QByteArrayView bytes, Nodes& nodes, qsizetype piece = qsizetype(1) << 20)
{
    try {
        readTreeBytes(bytes, nodes, QStringLiteral("fuzz.nod"), piece);
        return true;
    } catch (const Failure& failure) {
        // The only ways a read of bytes can fail: more items than a tree holds, or an item
        // deeper than it takes.
        check(!failure.description().isEmpty() &&
              (nodes.count() == nodeLimit() || failure.description().contains(u"levels deep")));
        return false;
    }
}

// The bytes as edits of a new tree: each byte picks one, the next bytes pick the nodes and
// labels it takes. Labels come from a few short texts without the separator.
void edit(QByteArrayView bytes, Nodes& nodes)
{
    static const QString labels[] = {QString(), QStringLiteral("a"), QStringLiteral("b"),
                                     QStringLiteral("a b"), QStringLiteral("\"")};
    qsizetype at = 0;
    const auto take = [&] { return at < bytes.size() ? quint8(bytes[at++]) : quint8(0); };
    const auto node = [&] { return 1 + (take() * 256 + take()) % nodes.count(); };
    const auto label = [&] { return labels[take() % std::size(labels)]; };
    while (at < bytes.size()) {
        const quint8 op = take();
        try {
            switch (nodes.count() ? op % 6 : 0) {
                case 0:
                    nodes.add(label());
                    break;
                case 1:
                    nodes.add(node(), Relationship::Previous, label());
                    break;
                case 2:
                    nodes.add(node(), Relationship::Child, label());
                    break;
                case 3:
                    nodes.remove(node());
                    break;
                case 4:
                    nodes.setText(node(), label());
                    break;
                default: {
                    const int moved = node();
                    nodes.moveUnder(moved, node());
                }
            }
        } catch (const Failure&) {
            // a move into the node's own subtree, or a full tree
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(data, qsizetype(size));
    const ScopedTreeLimits limits(Limits);
    // An odd first byte reads into a tree that already holds nodes, one of them moved
    // under a newer node.
    const bool populated = size > 0 && (data[0] & 1);
    Nodes nodes, scanned, pieced;
    for (Nodes* tree : {&nodes, &scanned, &pieced}) {
        if (populated) {
            tree->add(QStringLiteral("A"));
            tree->add(1, Relationship::Child, QStringLiteral("B"));
            tree->add(QString());
            tree->moveUnder(1, 3);
        }
    }
    const int present = nodes.count();
    read(bytes, nodes);
    read(bytes, pieced, 1 + (size > 1 ? data[1] % 7 : 0));
    check(structure(pieced) == structure(nodes));

    QStringList items = test::treeItems(bytes);
    check(items.size() >= nodes.count() - present);
    items.resize(nodes.count() - present);
    test::referenceScan(items, scanned);
    check(structure(scanned) == structure(nodes));
    for (int i = present + 1; i <= nodes.count(); ++i)
        check(nodes.fullPath(i) == items[i - present - 1]);

    if (!populated) {
        Nodes again;
        check(read(treeFileBytes(nodes), again));
        check(test::outline(again) == test::outline(nodes));
    }

    const ScopedTreeLimits editLimits(EditLimits);
    Nodes edited;
    edit(bytes, edited);
    Nodes reread;
    check(read(treeFileBytes(edited), reread));
    check(test::outline(reread) == test::outline(edited));
    return 0;
}
