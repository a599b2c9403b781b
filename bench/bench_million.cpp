// SPDX-License-Identifier: MIT
// The window with a million nodes (the large tree of largetree.h: a few hundred roots, most
// nodes five to seven levels down), each command timed with the event processing and repaint
// that follow it, against the bound it should keep; the tree is fully expanded, as an Open
// answered OK to "Expand all nodes ?" leaves it. Each benchmark names its bound in its name
// and in its counters ("bound_ms"), and its label says OVER when the figure passes it; the
// program exits 0 either way.
//
//   bench_million                  all benchmarks
//   bench_million --memory         opens the million-node file in a fresh window, OK to both
//                                  questions, and prints the resident memory after it and the
//                                  peak during it (bounds 250 and 400 MiB)
#include "app/mainstack.h"
#include "document/document.h"
#include "document/recoverystore.h"
#include "largetree.h"
#include "residentmemory.h"
#include "shownwindow.h"
#include "support/editorfixture.h"
#include "tree/treefile.h"
#include "window/findbar.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

using namespace quendle;
using bench::MillionNodes;

namespace {

// The shown window, with the large tree.
struct Editor : bench::ShownWindow {
    // The large tree in place of the window's, fully expanded, nothing in the history.
    void loadLargeTree()
    {
        tree().treeModel().rebuild([](Nodes& n) {
            n.clear();
            bench::buildLargeTree(n);
        });
        commands.history().clear();
        tree().setAllExpanded(true);
        settle();
    }
};

// The large tree's file, written once for the run.
const QString& largeTreeFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        const QString path = dir.filePath(QStringLiteral("large.nod"));
        Nodes nodes;
        bench::buildLargeTree(nodes);
        writeTreeFile(path, nodes);
        return path;
    }();
    return file;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Puts the bound beside the figure: a counter, and OVER in the label when it is passed.
void judge(benchmark::State& state, double measuredMs, double boundMs)
{
    state.counters["bound_ms"] = boundMs;
    state.counters["measured_ms"] = measuredMs;
    if (measuredMs > boundMs)
        state.SetLabel("OVER the bound");
}

// Times `timed` with what follows it in the window, after `before`, untimed; `after` puts
// the tree back for the next round, untimed too. The figure is the median round.
template <typename Before, typename Timed, typename After>
void timeRounds(benchmark::State& state, Editor& e, double boundMs, Before&& before, Timed&& timed,
                After&& after)
{
    std::vector<double> rounds;
    for (auto _ : state) {
        before();
        e.settle();
        const auto start = std::chrono::steady_clock::now();
        timed();
        e.settle();
        const double took = millisecondsSince(start);
        state.SetIterationTime(took / 1000);
        rounds.push_back(took);
        after();
        e.settle();
    }
    std::sort(rounds.begin(), rounds.end());
    judge(state, rounds.empty() ? 0 : rounds[rounds.size() / 2], boundMs);
}

// ---- opening and saving ------------------------------------------------------------------

// What any open costs at least: the same two boxes around reading the file, decoding it and
// splitting it into lines, with nothing built.
void standInOpen(Editor& e, const QString& path)
{
    e.dialogs.ok().ok();
    if (e.dialogs.message(QStringLiteral("Open file ?"), MessageIcon::Question,
                          MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    benchmark::DoNotOptimize(lines.size());
    e.dialogs.message(QStringLiteral("Expand all nodes ?"), MessageIcon::Question,
                      MessageButtons::OkCancel);
}

// The large tree's file opened into an empty window, OK to "Open file ?" and to "Expand all
// nodes ?", until the expanded tree is painted; beside it, in the same rounds, the stand-in.
// Bounds: 1.5 times the stand-in, and 1 s.
void BM_Open(benchmark::State& state)
{
    const QString& file = largeTreeFile();
    Editor e;
    std::vector<double> opens;
    std::vector<double> standIns;
    for (auto _ : state) {
        e.tree().treeModel().rebuild([](Nodes& n) { n.clear(); });
        e.commands.history().clear();
        e.settle();
        auto start = std::chrono::steady_clock::now();
        standInOpen(e, file);
        e.settle();
        standIns.push_back(millisecondsSince(start));
        start = std::chrono::steady_clock::now();
        e.dialogs.ok().ok();
        e.commands.files().openTree(file);
        e.dialogs.waitForTasks(120'000);
        e.settle();
        opens.push_back(millisecondsSince(start));
        state.SetIterationTime(opens.back() / 1000);
    }
    if (e.tree().count() != MillionNodes || !e.tree().isNodeExpanded(1)) {
        state.SkipWithError("the tree did not open whole and expanded");
        return;
    }
    std::sort(opens.begin(), opens.end());
    std::sort(standIns.begin(), standIns.end());
    const double open = opens[opens.size() / 2];
    const double standIn = standIns[standIns.size() / 2];
    judge(state, open, std::min(1000.0, 1.5 * standIn));
    state.counters["stand_in_ms"] = standIn;
    state.counters["over_stand_in"] = open / standIn;
}
BENCHMARK(BM_Open)
    ->Name("BM_Open/bound:1.5x_stand_in_and_1000ms")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Save to a new file, written on its own thread from a copy of the tree.
void BM_Save(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.nod"));
    Editor e;
    e.loadLargeTree();
    timeRounds(
        state, e, 1000, [] {},
        [&] {
            e.dialogs.chooseFile(file).ok();
            e.commands.files().saveTree();
            e.dialogs.waitForTasks(120'000);
        },
        [] {});
}
BENCHMARK(BM_Save)
    ->Name("BM_Save/bound_ms:1000")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ---- the whole tree ----------------------------------------------------------------------

void BM_ExpandAll(benchmark::State& state)
{
    const bool expand = state.range(0) != 0;
    Editor e;
    e.loadLargeTree();
    timeRounds(
        state, e, 300, [&] { e.tree().setAllExpanded(!expand); },
        [&] { e.commands.view().expandAllNodes(expand); }, [] {});
}
BENCHMARK(BM_ExpandAll)
    ->Name("BM_ExpandAll/bound_ms:300")
    ->ArgName("expand")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Typing the query that one label in a hundred holds into the find bar, key by key, each
// timed from the key to the repainted view, the wait before narrowing left out. The figure
// is the slowest key; the counters give each key's mean.
void BM_FindKey(benchmark::State& state)
{
    const QString query = QString::fromUtf16(bench::LargeTreeQuery);
    Editor e;
    e.loadLargeTree();
    FindBar& bar = *e.window.findBar();
    std::vector<double> total(std::size_t(query.size()), 0.0);
    double slowest = 0;
    int rounds = 0;
    for (auto _ : state) {
        bar.openFind();
        e.settle();
        for (qsizetype key = 0; key < query.size(); ++key) {
            const auto start = std::chrono::steady_clock::now();
            QTest::keyClick(bar.field(), query.at(key).toLatin1());
            bar.flush();
            e.settle();
            const double took = millisecondsSince(start);
            total[std::size_t(key)] += took;
            slowest = std::max(slowest, took);
        }
        state.SetIterationTime(slowest / 1000);
        ++rounds;
        bar.closeFind();
        e.settle();
    }
    for (std::size_t key = 0; key < total.size(); ++key)
        state.counters["key" + std::to_string(key + 1) + "_ms"] = total[key] / rounds;
    judge(state, slowest, 30);
}
BENCHMARK(BM_FindKey)
    ->Name("BM_FindKey/bound_ms:30")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ---- commands on many nodes --------------------------------------------------------------

// Delete of the first root with the 100 000 nodes below it (arg 0), or the Undo of it (1).
void BM_DeleteHeavyRoot(benchmark::State& state)
{
    const bool undo = state.range(0) != 0;
    Editor e;
    e.loadLargeTree();
    const auto remove = [&] {
        e.dialogs.ok();
        e.commands.edit().deleteNode();
    };
    const auto putBack = [&] {
        e.commands.history().clear();
        e.tree().setAllExpanded(true);
    };
    if (undo) {
        timeRounds(
            state, e, 100,
            [&] {
                e.tree().selectNode(1);
                remove();
            },
            [&] { e.commands.edit().undo(); }, putBack);
    } else {
        timeRounds(
            state, e, 100, [&] { e.tree().selectNode(1); }, remove,
            [&] {
                e.commands.edit().undo();
                putBack();
            });
    }
    if (e.tree().count() != MillionNodes)
        state.SkipWithError("the tree did not come back whole");
}
BENCHMARK(BM_DeleteHeavyRoot)
    ->Name("BM_DeleteHeavyRoot/bound_ms:100")
    ->ArgName("undo")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Move Up of the last root, with its subtree, past the one before it.
void BM_MoveRootUp(benchmark::State& state)
{
    Editor e;
    e.loadLargeTree();
    const auto lastRoot = [&] {
        return e.tree().nodes().childAt(0, e.tree().nodes().childCountOf(0) - 1);
    };
    const int moved = lastRoot();
    timeRounds(
        state, e, 100, [&] { e.tree().selectNode(moved); },
        [&] { e.commands.edit().moveSelectedUp(); },
        [&] {
            e.commands.edit().undo();
            e.commands.history().clear();
        });
    if (lastRoot() != moved)
        state.SkipWithError("the root did not come back");
}
BENCHMARK(BM_MoveRootUp)
    ->Name("BM_MoveRootUp/bound_ms:100")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Sort A to Z of the 100 000 children of the large tree's wide folder.
void BM_SortChildren(benchmark::State& state)
{
    Editor e;
    e.loadLargeTree();
    const int folder = bench::wideFolderOf(e.tree().nodes());
    timeRounds(
        state, e, 100, [&] { e.tree().selectNode(folder); },
        [&] { e.commands.edit().sortChildren(SortOrder::AToZ); },
        [&] {
            e.commands.edit().undo();
            e.commands.history().clear();
        });
    state.counters["children"] = e.tree().nodes().childCountOf(folder);
}
BENCHMARK(BM_SortChildren)
    ->Name("BM_SortChildren/bound_ms:100")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// Replace All, the find open on the query one label in a hundred holds (arg 0), or on "e",
// which most labels hold (arg 1).
void BM_ReplaceAll(benchmark::State& state)
{
    const bool most = state.range(0) != 0;
    Editor e;
    e.loadLargeTree();
    FindBar& bar = *e.window.findBar();
    int changed = 0;
    timeRounds(
        state, e, 100,
        [&] {
            bar.openReplace();
            bar.field()->setText(most ? QStringLiteral("e")
                                      : QString::fromUtf16(bench::LargeTreeQuery));
            bar.replaceField()->setText(most ? QStringLiteral("E") : QStringLiteral("breeze"));
            bar.flush();
        },
        [&] { bar.replaceAll(); },
        [&] {
            changed = int(e.commands.history().count());
            e.commands.edit().undo();
            e.commands.history().clear();
            bar.closeFind();
        });
    if (changed != 1)
        state.SkipWithError("Replace All made no step");
}
BENCHMARK(BM_ReplaceAll)
    ->Name("BM_ReplaceAll/bound_ms:100")
    ->ArgName("most")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ---- small changes -----------------------------------------------------------------------

// Append (arg 0), a rename through the commands (1), and the Undo of a rename (2).
void BM_SmallChange(benchmark::State& state)
{
    const int which = int(state.range(0));
    Editor e;
    e.loadLargeTree();
    const int node = e.tree().nodes().childAt(e.tree().nodes().childAt(0, 3), 0);
    int round = 0;
    const auto rename = [&] {
        e.commands.edit().renameNode(node, QStringLiteral("renamed %1").arg(++round));
    };
    const auto undoAll = [&] {
        while (e.commands.history().canUndo())
            e.commands.edit().undo();
        e.commands.history().clear();
    };
    if (which == 0)
        timeRounds(
            state, e, 10, [&] { e.dialogs.type(QStringLiteral("appended")); },
            [&] { e.commands.edit().appendNode(); }, undoAll);
    else if (which == 1)
        timeRounds(
            state, e, 10, [] {}, rename, undoAll);
    else
        timeRounds(
            state, e, 10, rename, [&] { e.commands.edit().undo(); }, undoAll);
    if (e.tree().count() != MillionNodes)
        state.SkipWithError("the tree did not come back");
}
BENCHMARK(BM_SmallChange)
    ->Name("BM_SmallChange/bound_ms:10")
    ->ArgName("append-rename-undo")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

// Notes when the where part of the status line takes a new text.
struct WhereWatch final : QObject {
    std::chrono::steady_clock::time_point told;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTipChange)
            told = std::chrono::steady_clock::now();
        return QObject::eventFilter(watched, event);
    }
};

// The status line told of one change to the current node, seven levels down: its count and
// its path written in the where part. Arg 0: a rename (the path changes), 1: a root added
// (the count changes). Each change itself is made through the model, untimed; timed is the
// wait from it until the where part holds the new text, whatever the event loop does first.
// Counter: the whole turn of the event loop after the change, the view's own work with it.
void BM_StatusLine(benchmark::State& state)
{
    const bool add = state.range(0) != 0;
    Editor e;
    e.loadLargeTree();
    int deepest = 1;
    while (e.tree().nodes().childCountOf(deepest) > 0)
        deepest = e.tree().nodes().childAt(deepest, 0);
    e.tree().selectionModel()->setCurrentIndex(e.tree().treeModel().indexOf(deepest),
                                               QItemSelectionModel::NoUpdate);
    e.settle();
    WhereWatch watch;
    e.window.wherePart()->installEventFilter(&watch);
    int round = 0;
    std::vector<double> rounds;
    double settled = 0;
    for (auto _ : state) {
        if (add)
            e.tree().treeModel().add(QStringLiteral("added %1").arg(++round));
        else
            e.tree().treeModel().setText(deepest, QStringLiteral("Label %1").arg(++round % 2));
        const auto start = std::chrono::steady_clock::now();
        watch.told = {};
        QApplication::processEvents();
        settled += millisecondsSince(start);
        const double took =
            watch.told == std::chrono::steady_clock::time_point{}
                ? millisecondsSince(start)
                : std::chrono::duration<double, std::milli>(watch.told - start).count();
        state.SetIterationTime(took / 1000);
        rounds.push_back(took);
    }
    const QString told = e.window.wherePart()->toolTip();
    if (add ? !told.contains(QLocale(QLocale::English).toString(e.tree().count()))
            : !told.endsWith(QStringLiteral("Label %1").arg(round % 2)))
        state.SkipWithError("the status line did not follow");
    std::sort(rounds.begin(), rounds.end());
    judge(state, rounds[rounds.size() / 2], 1);
    state.counters["event_loop_turn_ms"] = settled / double(rounds.size());
}
BENCHMARK(BM_StatusLine)
    ->Name("BM_StatusLine/bound_ms:1")
    ->ArgName("add")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMicrosecond);

// ---- the recovery file -------------------------------------------------------------------

// A rename that makes the recovery file due at once, then the event loop until the file is
// written: the longest gap between two turns of the loop, seen by a 1 ms timer, from the
// rename's end to the write's. Bound: 16 ms, a frame.
void BM_RecoveryRefresh(benchmark::State& state)
{
    QTemporaryDir dir;
    const RecoveryStore store({dir.path()});
    Editor e;
    Document& document = e.window.document();
    document.setRecoveryStore(&store);
    document.setRecoveryInterval(0);
    e.loadLargeTree();
    const int node = e.tree().nodes().childAt(0, 2);
    int round = 0;
    double longest = 0;
    for (auto _ : state) {
        QEventLoop loop;
        bool written = false;
        const auto done = QObject::connect(&document, &Document::recoveryWritten, &loop, [&] {
            written = true;
            loop.quit();
        });
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        tick.setInterval(1);
        double gap = 0;
        auto last = std::chrono::steady_clock::now();
        QObject::connect(&tick, &QTimer::timeout, [&] {
            gap = std::max(gap, millisecondsSince(last));
            last = std::chrono::steady_clock::now();
        });
        e.commands.edit().renameNode(node, QStringLiteral("renamed %1").arg(++round));
        last = std::chrono::steady_clock::now();
        tick.start();
        QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
        if (!written)
            loop.exec();
        tick.stop();
        gap = std::max(gap, millisecondsSince(last));
        QObject::disconnect(done);
        if (!written) {
            state.SkipWithError("the recovery file was never written");
            return;
        }
        state.SetIterationTime(gap / 1000);
        longest = std::max(longest, gap);
    }
    judge(state, longest, 16);
}
BENCHMARK(BM_RecoveryRefresh)
    ->Name("BM_RecoveryRefresh/longest_gap_bound_ms:16")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// ---- memory ------------------------------------------------------------------------------

// Opens the large tree's file in a fresh window, OK to both questions, and prints the
// resident memory after it and the peak during it. The file is written by a child process,
// so that building it counts in neither.
int reportMemory()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("large.nod"));
    const pid_t child = fork();
    if (child == 0) {
        Nodes nodes;
        bench::buildLargeTree(nodes);
        writeTreeFile(file, nodes);
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    auto e = std::make_unique<Editor>();
    const double before = bench::residentMiB();
    e->dialogs.ok().ok();
    e->commands.files().openTree(file);
    e->dialogs.waitForTasks(120'000);
    e->settle();
    const double after = bench::residentMiB();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = usage.ru_maxrss / 1024.0;
    std::printf(
        "nodes: %d, expanded: %s; resident before the open: %.1f MiB, after it: %.1f MiB "
        "(bound 250)%s, peak: %.1f MiB (bound 400)%s\n",
        e->tree().count(), e->tree().isNodeExpanded(1) ? "all" : "no", before, after,
        after > 250 ? " OVER" : "", peak, peak > 400 ? " OVER" : "");
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    reserveMainStack();
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--memory") == 0)
        return reportMemory();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
