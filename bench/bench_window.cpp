// SPDX-License-Identifier: MIT
// How long the window is held by the heavy commands on large trees, through the real
// window and view on the offscreen platform. Each figure is the command plus the event
// processing and repaint that follow it, which is what the person waits for.
//
//   bench_window                 all benchmarks
//   bench_window --memory N      opens an N-node tree, expands it all, prints peak memory
//   bench_window --memory-history N   the same after ten Open and Clear steps kept for undo
//   bench_window --memory-opens  ten Opens of a 32767-node tree of 1000-character labels: the
//                                resident memory after the third and the tenth, and what the
//                                history holds (bound: the tenth at most 256 MiB above the third)
#include "app/mainstack.h"
#include "document/document.h"
#include "largetree.h"
#include "residentmemory.h"
#include "shownwindow.h"
#include "support/editorfixture.h"
#include "support/treebuilder.h"
#include "tree/treefile.h"
#include "window/findbar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace quendle;

namespace {

using Editor = bench::ShownWindow;

int heavyFor(int count)
{
    return static_cast<int>(static_cast<long long>(count) * 30000 / bench::TreeSize);
}

void BM_ExpandAll(benchmark::State& state)
{
    const bool expand = state.range(1) != 0;
    Editor e;
    e.tree().treeModel().rebuild([&](Nodes& n) {
        test::buildHeavyTree(n, static_cast<int>(state.range(0)), heavyFor(int(state.range(0))));
    });
    e.settle();
    for (auto _ : state) {
        state.PauseTiming();
        e.tree().setAllExpanded(!expand);
        e.settle();
        state.ResumeTiming();
        e.commands.view().expandAllNodes(expand);
        e.settle();
    }
}

// A tree file in `dir` holding the heavy tree of `count` nodes.
QString writeHeavyTreeFile(const QTemporaryDir& dir, int count)
{
    const QString file = dir.filePath(QStringLiteral("tree.nod"));
    Nodes nodes;
    test::buildHeavyTree(nodes, count, heavyFor(count));
    writeTreeFile(file, nodes);
    return file;
}

// A fresh, fully expanded tree of `count` nodes with its heavy root selected.
void prepareHeavy(Editor& e, int count)
{
    e.tree().treeModel().rebuild([&](Nodes& n) {
        n.clear();
        test::buildHeavyTree(n, count, heavyFor(count));
    });
    e.tree().setAllExpanded(true);
    e.tree().selectNode(1);
}

// Times `timed` on a fresh, fully expanded heavy tree of state.range(0) nodes, after
// `before`, each with the layout and repaint that follow it.
template <typename Before, typename Timed>
void timeOnHeavyTree(benchmark::State& state, Editor& e, Before&& before, Timed&& timed)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        prepareHeavy(e, count);
        e.settle();
        before();
        e.settle();
        state.ResumeTiming();
        timed();
        e.settle();
    }
}

void BM_DeleteHeavyRoot(benchmark::State& state)
{
    Editor e;
    timeOnHeavyTree(
        state, e, [&] { e.dialogs.ok(); }, [&] { e.commands.edit().deleteNode(); });
}

void BM_MoveHeavySubtree(benchmark::State& state)
{
    Editor e;
    timeOnHeavyTree(
        state, e,
        [&] {
            e.dialogs.ok();
            e.commands.parentChange().beginChangeParent();
            e.tree().selectNode(e.tree().count());  // a leaf of another root
        },
        [&] { e.commands.parentChange().finishChangeParent(); });
}

// Sort A to Z of 30000 children in reverse order (numbered labels, numbers by value), and
// its undo.
void BM_SortChildren(benchmark::State& state)
{
    const bool undo = state.range(0) != 0;
    Editor e;
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        const int top = nodes.add(QStringLiteral("top"));
        for (int i = 30000; i > 0; --i)
            nodes.add(top, Relationship::Child, QStringLiteral("Item %1").arg(i));
    });
    e.tree().selectNode(1);
    for (auto _ : state) {
        if (undo) {
            state.PauseTiming();
            e.commands.edit().sortChildren(SortOrder::AToZ);
            state.ResumeTiming();
            e.commands.edit().undo();
        } else {
            e.commands.edit().sortChildren(SortOrder::AToZ);
            state.PauseTiming();
            e.commands.edit().undo();
            state.ResumeTiming();
        }
    }
    if (e.tree().label(e.tree().nodes().childAt(1, 0)) != u"Item 30000")
        state.SkipWithError("the children did not come back");
}
BENCHMARK(BM_SortChildren)->ArgName("undo")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Delete, Cut and Move Down of 1000 selected nodes spread over a 30767-node tree
// of random parents, each one step, with its undo between rounds.
void BM_SeveralSelected(benchmark::State& state)
{
    const auto command = CommandId(state.range(0));
    Editor e;
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        test::buildTree(nodes, test::TreeShape::RandomParents, bench::TreeSize - 2000);
    });
    e.dialogs.looseScript();
    const auto selectSpread = [&e] {
        QItemSelection selection;
        for (int i = 1; i <= e.tree().count(); i += e.tree().count() / 1000) {
            const QModelIndex index = e.tree().treeModel().indexOf(i);
            selection.select(index, index);
        }
        e.tree().selectionModel()->select(
            selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    for (auto _ : state) {
        state.PauseTiming();
        selectSpread();
        if (command == CommandId::DeleteNode)
            e.dialogs.ok();
        state.ResumeTiming();
        e.window.action(command)->trigger();
        state.PauseTiming();
        if (e.commands.history().count() == 0) {
            state.SkipWithError("nothing changed");
            break;
        }
        e.commands.edit().undo();
        e.commands.history().clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SeveralSelected)
    ->ArgName("command")
    ->Arg(int(CommandId::DeleteNode))
    ->Arg(int(CommandId::Cut))
    ->Arg(int(CommandId::MoveDown))
    ->Unit(benchmark::kMillisecond);

// Delete of 1000 shown rows taken by a click and a Shift+click, as a person selects a range,
// in a 32767-node tree of random parents expanded whole: the range holds whole subtrees
// and parts of others, under many parents. Bound: 100 ms, the layout and repaint included.
void BM_DeleteShownRange(benchmark::State& state)
{
    Editor e;
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        test::buildTree(nodes, test::TreeShape::RandomParents, bench::TreeSize);
    });
    e.tree().setAllExpanded(true);
    e.settle();
    e.dialogs.looseScript();
    const auto clickRow = [&e](const QModelIndex& index, Qt::KeyboardModifiers keys) {
        e.tree().scrollTo(index);
        e.settle();
        QTest::mouseClick(e.tree().viewport(), Qt::LeftButton, keys,
                          e.tree().visualRect(index).center());
    };
    const auto rowAt = [&e](int shown) {
        QModelIndex index = e.tree().treeModel().index(0, 0);
        for (int i = 0; i < shown; ++i)
            index = e.tree().indexBelow(index);
        return index;
    };
    for (auto _ : state) {
        state.PauseTiming();
        const QModelIndex first = rowAt(5000);
        const QModelIndex last = rowAt(5999);
        clickRow(first, Qt::NoModifier);
        clickRow(last, Qt::ShiftModifier);
        if (e.tree().selectionModel()->selectedRows().size() != 1000) {
            state.SkipWithError("the click and Shift+click did not select 1000 rows");
            break;
        }
        e.dialogs.ok();
        state.ResumeTiming();
        e.window.action(CommandId::DeleteNode)->trigger();
        e.settle();
        state.PauseTiming();
        if (e.commands.history().count() == 0) {
            state.SkipWithError("nothing changed");
            break;
        }
        e.commands.edit().undo();
        e.commands.history().clear();
        e.tree().setAllExpanded(true);
        e.settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteShownRange)
    ->Name("BM_DeleteShownRange/bound_ms:100")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Replace All over every label of a 32767-node tree, the find open, and its undo over the
// whole tree (collapsed, or expanded: every row the view holds is told of its new label).
void BM_ReplaceAll(benchmark::State& state)
{
    const bool undo = state.range(0) != 0;
    const bool expanded = state.range(1) != 0;
    Editor e;
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        nodes.add(QStringLiteral("Item 1"));
        for (int i = 2; i <= bench::TreeSize; ++i)
            nodes.add(i / 8 + 1 < i ? i / 8 + 1 : 1, Relationship::Child,
                      QStringLiteral("Item %1").arg(i));
    });
    e.tree().setAllExpanded(expanded);
    e.settle();
    FindBar& bar = *e.window.findBar();
    const auto openReplace = [&] {
        bar.openReplace();
        bar.field()->setText(QStringLiteral("item"));
        bar.replaceField()->setText(QStringLiteral("Entry"));
        bar.flush();
        e.settle();
    };
    for (auto _ : state) {
        state.PauseTiming();
        openReplace();
        if (undo) {
            bar.replaceAll();
            e.settle();
            state.ResumeTiming();
            e.commands.edit().undo();
            e.settle();
        } else {
            state.ResumeTiming();
            bar.replaceAll();
            e.settle();
        }
        state.PauseTiming();
        if (e.commands.history().count() != 1) {
            state.SkipWithError("Replace All made no step");
            break;
        }
        if (!undo)
            e.commands.edit().undo();
        e.commands.history().clear();
        bar.closeFind();
        e.settle();
        state.ResumeTiming();
    }
    if (e.tree().label(bench::TreeSize) != u"Item 32767")
        state.SkipWithError("the labels did not come back");
}
BENCHMARK(BM_ReplaceAll)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"undo", "expanded"})
    ->Unit(benchmark::kMillisecond);

// The status line's where part told of one change: the label of the current node, at the
// end of a chain as deep as the tree holds nodes, or of a 64-node chain, changes; what is
// timed is the window taking that in, the part's update and its drawing with it.
void BM_WherePart(benchmark::State& state)
{
    const int depth = int(state.range(0));
    Editor e;
    e.tree().treeModel().rebuild([depth](Nodes& nodes) {
        int parent = nodes.add(QStringLiteral("Level 1"));
        for (int i = 2; i <= bench::TreeSize; ++i) {
            parent = (i - 1) % depth == 0 ? nodes.add(QStringLiteral("Level 1"))
                                          : nodes.add(parent, Relationship::Child,
                                                      QStringLiteral("Level %1").arg(i));
        }
    });
    const int deepest = depth;  // the last node of the first chain
    e.tree().selectionModel()->setCurrentIndex(e.tree().treeModel().indexOf(deepest),
                                               QItemSelectionModel::NoUpdate);
    e.settle();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        e.tree().treeModel().setText(deepest, QStringLiteral("Label %1").arg(++round % 2));
        state.ResumeTiming();
        QApplication::processEvents();
    }
    if (!e.window.wherePart()->toolTip().endsWith(QStringLiteral("Label %1").arg(round % 2)))
        state.SkipWithError("the where part did not follow");
}
BENCHMARK(BM_WherePart)
    ->ArgName("depth")
    ->Arg(64)
    ->Arg(bench::TreeSize)
    ->Unit(benchmark::kMicrosecond);

// The heavy root with its subtree moved down past the next root by Ctrl+Shift+Down, or
// dropped below the last row.
void BM_MoveHeavyByKeyOrDrop(benchmark::State& state)
{
    const bool drop = state.range(1) != 0;
    Editor e;
    timeOnHeavyTree(
        state, e, [] {},
        [&] {
            if (drop)
                e.commands.edit().dropNode(1, {0, e.tree().nodes().childCountOf(0)});
            else
                e.commands.edit().moveSelectedDown();
        });
    if (e.tree().nodes().item(1).row() == 0)
        state.SkipWithError("the heavy root did not move");
}

void BM_Open(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString file = writeHeavyTreeFile(dir, count);
    Editor e;
    for (auto _ : state) {
        e.dialogs.ok().cancel();
        e.commands.files().openTree(file);
        e.dialogs.waitForTasks();
        e.settle();
    }
    if (e.tree().count() != count)
        state.SkipWithError("the tree did not open whole");
}

void BM_Save(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tree.nod"));
    Editor e;
    e.tree().treeModel().rebuild(
        [&](Nodes& n) { test::buildHeavyTree(n, count, heavyFor(count)); });
    for (auto _ : state) {
        e.dialogs.chooseFile(file).ok();
        e.commands.files().saveTree();
        e.dialogs.waitForTasks();
        e.settle();
    }
}

// Clear, its Undo and its Redo, each timed on its own, on a fully expanded tree.
void BM_ClearUndoRedo(benchmark::State& state)
{
    const int measured = static_cast<int>(state.range(1));  // 0 clear, 1 undo, 2 redo
    Editor e;
    const auto step = [&](int phase) {
        if (phase == 0) {
            e.dialogs.ok();
            e.commands.edit().clearTree();
        } else if (phase == 1) {
            e.commands.edit().undo();
        } else {
            e.commands.edit().redo();
        }
    };
    timeOnHeavyTree(
        state, e,
        [&] {
            for (int phase = 0; phase < measured; ++phase) {
                step(phase);
                e.settle();
            }
        },
        [&] { step(measured); });
}

// Delete of the heavy root, then its Undo: the Undo is timed.
void BM_UndoDeleteHeavyRoot(benchmark::State& state)
{
    Editor e;
    timeOnHeavyTree(
        state, e,
        [&] {
            e.dialogs.ok();
            e.commands.edit().deleteNode();
        },
        [&] { e.commands.edit().undo(); });
}

// Open over a full tree, then its Undo: the Undo is timed.
void BM_UndoOpen(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString file = writeHeavyTreeFile(dir, count);
    Editor e;
    for (auto _ : state) {
        state.PauseTiming();
        prepareHeavy(e, count);
        e.settle();
        e.dialogs.ok().cancel();
        e.commands.files().openTree(file);
        e.dialogs.waitForTasks();
        e.settle();
        state.ResumeTiming();
        e.commands.edit().undo();
        e.settle();
    }
}

// A tree of `count` nodes under one root, for the clipboard and file exchange.
void prepareOneRoot(Editor& e, int count)
{
    e.tree().treeModel().rebuild([&](Nodes& n) {
        n.clear();
        test::buildTree(n, test::TreeShape::BalancedBinary, count);
    });
    e.tree().selectNode(1);
    e.settle();
}

// Copy of the whole first root, and its Paste into an empty tree.
void BM_CopyPaste(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool paste = state.range(1) != 0;
    Editor e;
    for (auto _ : state) {
        state.PauseTiming();
        prepareOneRoot(e, count);
        if (paste) {
            e.commands.exchange().copyNode();
            e.tree().treeModel().rebuild([](Nodes& n) { n.clear(); });
            e.settle();
        }
        state.ResumeTiming();
        if (paste)
            e.commands.exchange().paste();
        else
            e.commands.exchange().copyNode();
        e.settle();
    }
}

// Export of the whole tree, or Import of it, in each format: 0 OPML, 1 Markdown, 2 text.
void BM_ExportImport(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const int format = static_cast<int>(state.range(1));
    const bool import = state.range(2) != 0;
    QTemporaryDir dir;
    const QString file = dir.filePath(format == 0   ? QStringLiteral("tree.opml")
                                      : format == 1 ? QStringLiteral("tree.md")
                                                    : QStringLiteral("tree.txt"));
    Editor e;
    prepareOneRoot(e, count);
    e.dialogs.chooseFile(file);
    e.commands.exchange().exportTree();
    e.dialogs.waitForTasks();
    for (auto _ : state) {
        e.dialogs.chooseFile(file);
        if (import)
            e.commands.exchange().importTree();
        else
            e.commands.exchange().exportTree();
        e.dialogs.waitForTasks();
        e.settle();
    }
    if (import && e.tree().count() != count)
        state.SkipWithError("the tree did not come back whole");
}

// The rows a person could scroll through.
double visibleRows(Editor& e)
{
    int rows = 0;
    for (QModelIndex i = e.tree().model()->index(0, 0); i.isValid(); i = e.tree().indexBelow(i))
        ++rows;
    return rows;
}

// Typing into the find bar over a tree of `count` nodes of a shape, collapsed or fully
// expanded (the expansion is kept for when the find closes). Each key narrows the tree, and
// each is timed from the key to the repainted view, the wait before narrowing left out. The
// keys spell the start of the newest node's label; after the last the field is emptied
// again, untimed. The time is the mean of all keys; the counters give the mean of each key
// in turn, the slowest key, and the rows shown after the first key.
void BM_FindAsYouType(benchmark::State& state, test::TreeShape shape)
{
    const int count = static_cast<int>(state.range(0));
    Editor e;
    e.tree().treeModel().rebuild([&](Nodes& n) { test::buildTree(n, shape, count); });
    e.tree().setAllExpanded(state.range(1) != 0);
    e.settle();
    FindBar& bar = *e.window.findBar();
    bar.openFind();
    e.settle();
    const QString keys = e.tree().label(count).left(4);
    std::vector<double> total(std::size_t(keys.size()), 0.0);
    double slowest = 0;
    int typed = 0;
    for (auto _ : state) {
        const auto key = std::size_t(typed % keys.size());
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(bar.field(), keys.at(qsizetype(key)).toLatin1());
        bar.flush();
        e.settle();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / 1000);
        total[key] += took.count();
        slowest = std::max(slowest, took.count());
        if (typed == 0)
            state.counters["rows_key1"] = visibleRows(e);
        if (++typed % keys.size() == 0) {
            bar.field()->clear();
            bar.flush();
            e.settle();
        }
    }
    const double rounds = double(typed) / double(keys.size());
    for (std::size_t key = 0; key < total.size(); ++key)
        state.counters["key" + std::to_string(key + 1) + "_ms"] = total[key] / rounds;
    state.counters["slowest_ms"] = slowest;
}

// Closing the find over a fully expanded tree: the whole tree shows again as it was.
void BM_FindClose(benchmark::State& state, test::TreeShape shape)
{
    const int count = static_cast<int>(state.range(0));
    Editor e;
    e.tree().treeModel().rebuild([&](Nodes& n) { test::buildTree(n, shape, count); });
    e.tree().setAllExpanded(true);
    e.settle();
    FindBar& bar = *e.window.findBar();
    const QString key = e.tree().label(count).left(2);
    for (auto _ : state) {
        bar.openFind();
        QTest::keyClicks(bar.field(), key);
        bar.flush();
        e.settle();
        const auto start = std::chrono::steady_clock::now();
        bar.closeFind();
        e.settle();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
    }
}

constexpr int Small = 4096;

BENCHMARK(BM_Open)->Arg(Small)->Arg(bench::TreeSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandAll)
    ->ArgsProduct({{Small, bench::TreeSize}, {1, 0}})
    ->ArgNames({"nodes", "expand"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteHeavyRoot)
    ->Arg(Small)
    ->Arg(bench::TreeSize)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveHeavySubtree)
    ->Arg(Small)
    ->Arg(bench::TreeSize)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveHeavyByKeyOrDrop)
    ->ArgsProduct({{Small, bench::TreeSize}, {0, 1}})
    ->ArgNames({"nodes", "drop"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save)->Arg(Small)->Arg(bench::TreeSize)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearUndoRedo)
    ->ArgsProduct({{Small, bench::TreeSize}, {0, 1, 2}})
    ->ArgNames({"nodes", "clear-undo-redo"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDeleteHeavyRoot)
    ->Arg(Small)
    ->Arg(bench::TreeSize)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyPaste)
    ->ArgsProduct({{Small, bench::TreeSize}, {0, 1}})
    ->ArgNames({"nodes", "paste"})
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportImport)
    ->ArgsProduct({{bench::TreeSize}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"nodes", "opml-md-txt", "import"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoOpen)
    ->Arg(Small)
    ->Arg(bench::TreeSize)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
// The recovery file while a person types steadily: a node appended every 100 ms for 10 s, to
// a tree a hundred nodes short of full, in real time. Counters: the writes in those 10 s,
// and how long after the last change the file first held it (the figure, too).
void BM_RecoveryCadence(benchmark::State& state)
{
    constexpr int Changes = 100;
    constexpr int Every = 100;  // ms
    QTemporaryDir dir;
    const RecoveryStore store({dir.path()});
    Editor e;
    Document& document = e.window.document();
    document.setRecoveryStore(&store);
    e.tree().treeModel().rebuild([&](Nodes& n) {
        test::buildHeavyTree(n, bench::TreeSize - Changes, heavyFor(bench::TreeSize - Changes));
    });
    e.settle();
    QElapsedTimer clock;
    int writes = 0;
    int nodesOnDisk = 0;
    qint64 lastChange = 0;
    qint64 lastOnDisk = -1;
    QObject::connect(&document, &Document::recoveryWritten, &e.window, [&] {
        ++writes;
        Nodes kept;
        readTreeFile(document.recoveryPath(), kept);
        nodesOnDisk = kept.count();
        if (lastOnDisk < 0 && nodesOnDisk == bench::TreeSize)
            lastOnDisk = clock.elapsed();
    });
    const auto waitUntil = [&clock](qint64 at) {
        while (clock.elapsed() < at)
            QTest::qWait(int(std::min<qint64>(5, at - clock.elapsed())));
    };
    for (auto _ : state) {
        clock.start();
        for (int change = 0; change < Changes; ++change) {
            waitUntil(qint64(change) * Every);
            e.dialogs.type(QStringLiteral("typed %1").arg(change));
            e.commands.edit().appendNode();
            lastChange = clock.elapsed();
        }
        waitUntil(qint64(Changes) * Every);
        state.counters["writes in 10 s"] = writes;
        // The last change on disk, waited for at most 40 s.
        while (lastOnDisk < 0 && clock.elapsed() < lastChange + 40'000)
            QTest::qWait(5);
        state.counters["last change on disk after (ms)"] = double(lastOnDisk - lastChange);
        state.SetIterationTime(double(lastOnDisk - lastChange) / 1000);
    }
    if (lastOnDisk < 0)
        state.SkipWithError("the last change never reached the recovery file");
}
BENCHMARK(BM_RecoveryCadence)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// Enter ending a rename in place on a 32767-node tree, the recovery file due as soon as the
// tree changes. Arg 0: the press that makes it due (the refresh copies the tree and has it
// written); arg 1: a press while the write of the change before it runs. Counter: the share
// of presses the write ended within, which a write off the window's thread need not wait for.
void BM_KeyPressWhileKeeping(benchmark::State& state)
{
    const bool running = state.range(0) != 0;
    QTemporaryDir dir;
    const RecoveryStore store({dir.path()});
    Editor e;
    Document& document = e.window.document();
    document.setRecoveryStore(&store);
    document.setRecoveryInterval(0);
    e.tree().treeModel().rebuild(
        [&](Nodes& n) { test::buildHeavyTree(n, bench::TreeSize, heavyFor(bench::TreeSize)); });
    e.settle();
    // Each change here falls due on its own, and is written once.
    int changes = 0;
    int written = 0;
    QObject::connect(&document, &Document::recoveryWritten, &e.window, [&] { ++written; });
    int renamed = 0;
    // Opens the label editor of one of the first roots in turn (never the one renamed last:
    // renames of one node in a row are one step), with a new label typed.
    const auto typeLabel = [&]() -> QLineEdit* {
        const int node = e.tree().nodes().childAt(0, 1 + renamed % 8);
        ++renamed;
        // The editor of the rename before goes first: it is deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        e.tree().setFocus();
        e.tree().selectNode(node);
        QTest::keyClick(&e.tree(), Qt::Key_F2);
        auto* editor = e.tree().findChild<QLineEdit*>();
        if (editor)
            editor->setText(QStringLiteral("renamed %1").arg(renamed));
        return editor;
    };
    int endedWithin = 0;
    int presses = 0;
    for (auto _ : state) {
        QElapsedTimer waited;  // until no write is under way
        waited.start();
        while (written < changes && waited.elapsed() < 10'000)
            QTest::qWait(1);
        if (written < changes) {
            state.SkipWithError("a change was never written");
            return;
        }
        if (running) {
            QLineEdit* editor = typeLabel();
            if (!editor) {
                state.SkipWithError("no label editor opened");
                return;
            }
            QTest::keyClick(editor, Qt::Key_Return);
            ++changes;
            for (int round = 0; round < 3; ++round)
                e.settle();  // the refresh falls due and the write begins
        }
        QLineEdit* editor = typeLabel();
        if (!editor) {
            state.SkipWithError("no label editor opened");
            return;
        }
        e.settle();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(editor, Qt::Key_Return);
        ++changes;
        // What the event loop does next, the refresh falling due among it.
        for (int round = 0; round < 3; ++round)
            e.settle();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        ++presses;
        if (written == changes)
            ++endedWithin;
    }
    state.counters["writes ended within the press"] = double(endedWithin) / std::max(1, presses);
}
BENCHMARK(BM_KeyPressWhileKeeping)
    ->ArgName("running")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(30)
    ->Unit(benchmark::kMillisecond);

#define FIND_BENCHMARKS(shape)                                         \
    BENCHMARK_CAPTURE(BM_FindAsYouType, shape, test::TreeShape::shape) \
        ->ArgsProduct({{bench::TreeSize}, {0, 1}})                     \
        ->ArgNames({"nodes", "expanded"})                              \
        ->UseManualTime()                                              \
        ->Iterations(40)                                               \
        ->Unit(benchmark::kMillisecond);                               \
    BENCHMARK_CAPTURE(BM_FindClose, shape, test::TreeShape::shape)     \
        ->Arg(bench::TreeSize)                                         \
        ->UseManualTime()                                              \
        ->Iterations(10)                                               \
        ->Unit(benchmark::kMillisecond)
FIND_BENCHMARKS(FlatRoots);
FIND_BENCHMARKS(BalancedBinary);
FIND_BENCHMARKS(LongChains);
FIND_BENCHMARKS(RandomParents);

// Opens an `count`-node tree, expands it all and reports the process's peak memory; with
// `history`, ten Open and Clear steps come first and stay undoable.
int reportMemory(int count, bool history)
{
    QTemporaryDir dir;
    const QString file = writeHeavyTreeFile(dir, count);
    auto e = std::make_unique<Editor>();
    if (history) {
        for (int step = 0; step < 5; ++step) {
            e->dialogs.ok().cancel();
            e->commands.files().openTree(file);
            e->dialogs.waitForTasks();
            e->dialogs.ok();
            e->commands.edit().clearTree();
        }
    }
    e->dialogs.ok().ok();
    e->commands.files().openTree(file);
    e->dialogs.waitForTasks();
    e->settle();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("nodes: %d, expanded: %s, undoable steps: %d, peak resident memory: %.1f MiB\n",
                e->tree().count(), e->tree().isNodeExpanded(1) ? "all" : "no",
                int(e->commands.history().count()), usage.ru_maxrss / 1024.0);
    return 0;
}

int reportMemoryOfOpens()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("long.nod"));
    {
        Nodes nodes;
        const QString label(1000, u'x');
        for (int i = 0; i < bench::TreeSize; ++i)
            nodes.add(label + QString::number(i));
        writeTreeFile(file, nodes);
    }
    auto e = std::make_unique<Editor>();
    double third = 0;
    for (int open = 1; open <= 10; ++open) {
        e->dialogs.ok().cancel();
        e->commands.files().openTree(file);
        e->dialogs.waitForTasks();
        if (open == 3)
            third = bench::residentMiB();
    }
    const double tenth = bench::residentMiB();
    const double history = double(e->window.document().historyCost()) / (1 << 20);
    std::printf(
        "file: %.1f MB; resident after the 3rd Open: %.1f MiB, after the 10th: %.1f MiB "
        "(%+.1f MiB, bound +256); history: %d steps, %.1f MiB\n",
        double(QFileInfo(file).size()) / 1e6, third, tenth, tenth - third,
        int(e->commands.history().count()), history);
    return tenth - third <= 256 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // As quendle does: the view lays a deep chain out a call per level.
    reserveMainStack();
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--memory") == 0)
        return reportMemory(argc >= 3 ? std::atoi(argv[2]) : bench::TreeSize, false);
    if (argc >= 2 && std::strcmp(argv[1], "--memory-opens") == 0)
        return reportMemoryOfOpens();
    if (argc >= 2 && std::strcmp(argv[1], "--memory-history") == 0)
        return reportMemory(argc >= 3 ? std::atoi(argv[2]) : bench::TreeSize, true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
