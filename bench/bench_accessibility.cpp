// SPDX-License-Identifier: MIT
// Expand all and Collapse all of a 32767-node tree (or of the large tree of largetree.h, of
// as many nodes as asked) while a screen reader's bus listens, in a fresh window and after a
// recorded session of edits, finds and expands, and how long the program takes to end on
// SIGTERM's road (every window closed, the application gone).
//
// Run it with an AT-SPI bus and a display, as bench/run-accessibility.sh does:
//   bash bench/run-accessibility.sh [rounds] [nodes]
// It prints, for each round of the session, the Expand all and Collapse all times, and exits
// 1 when one of them takes 100 ms or more (1 s or more on a tree larger than 32767 nodes), or
// the end takes 2 s or more.
#include "app/mainstack.h"
#include "largetree.h"
#include "residentmemory.h"
#include "support/editorfixture.h"
#include "support/treebuilder.h"
#include "window/findbar.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <cstdio>
#include <cstdlib>

using namespace quendle;

namespace {

double timed(const std::function<void()>& work)
{
    QElapsedTimer clock;
    clock.start();
    work();
    QApplication::processEvents();
    return double(clock.nsecsElapsed()) / 1e6;
}

// One round of what a person does in some minutes: selects and renames nodes, expands and
// collapses single nodes, finds texts and closes the find, adds and deletes nodes.
void sessionRound(test::Editor& e, QRandomGenerator& rng)
{
    TreeView& tree = e.tree();
    for (int i = 0; i < 200; ++i) {
        const int node = 1 + int(rng.bounded(tree.count()));
        tree.ensureVisible(node);
        tree.selectNode(node);
        if (i % 3 == 0)
            tree.setSubtreeExpanded(node, i % 2 == 0);
        else if (tree.nodes().item(node).childCount() > 0)
            tree.isNodeExpanded(node) ? tree.collapse(tree.indexOf(node))
                                      : tree.expand(tree.indexOf(node));
        if (i % 20 == 0)
            e.commands.edit().renameNode(node, QStringLiteral("renamed %1").arg(i));
        if (i % 50 == 0) {
            FindBar& bar = *e.window.findBar();
            bar.openFind();
            bar.field()->setText(tree.label(node).left(3));
            bar.flush();
            QApplication::processEvents();
            bar.findNext();
            bar.closeFind();
        }
        QApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv)
{
    reserveMainStack();
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 5;
    const int count = argc > 2 ? std::atoi(argv[2]) : bench::TreeSize;
    const double bound = count > bench::TreeSize ? 1000 : 100;
    std::printf("accessibility active: %s; nodes: %d; bound: %.0f ms\n",
                QAccessible::isActive() ? "yes" : "no", count, bound);
    bool slow = false;
    double endTook = 0;
    {
        auto e = std::make_unique<test::Editor>(test::ModelChecks::Off);
        e->dialogs.looseScript();
        e->tree().treeModel().rebuild([count](Nodes& nodes) {
            if (count > bench::TreeSize)
                bench::buildLargeTree(nodes, count);
            else
                test::buildTree(nodes, test::TreeShape::RandomParents, count);
        });
        e->window.resize(800, 600);
        e->window.show();
        (void)QTest::qWaitForWindowExposed(&e->window);
        QRandomGenerator rng(7);
        std::printf("%-8s %14s %14s %12s\n", "round", "expand all ms", "collapse all ms",
                    "resident MiB");
        for (int round = 0; round <= rounds; ++round) {
            if (round > 0)
                sessionRound(*e, rng);
            const double expand = timed([&] { e->window.action(CommandId::ExpandAll)->trigger(); });
            const double collapse =
                timed([&] { e->window.action(CommandId::CollapseAll)->trigger(); });
            std::printf("%-8d %14.1f %14.1f %12.1f\n", round, expand, collapse,
                        bench::residentMiB());
            std::fflush(stdout);
            slow = slow || expand >= bound || collapse >= bound;
        }
        QElapsedTimer clock;
        clock.start();
        e->window.close();
        e.reset();
        QApplication::processEvents();
        endTook = double(clock.nsecsElapsed()) / 1e6;
    }
    std::printf("end: %.1f ms\n", endTook);
    return slow || endTook >= 2000 ? 1 : 0;
}
