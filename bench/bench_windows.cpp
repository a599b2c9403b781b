// SPDX-License-Identifier: MIT
// What a second window costs and how long a large subtree takes to go from one window to
// another, through the program's own windows.
//
//   bench_windows                 the benchmarks: New Window shown, a 30000-node subtree
//                                 dragged to another window (copied, and moved with Shift)
//                                 and ten windows each pasting a 33 MB tree and clearing it
//                                 three times: the resident memory at the end (bound 1 GiB,
//                                 the histories sharing one budget of 256 MiB)
//                                 and the look for left-over trees over 5 GiB of left-over
//                                 files: its peak memory over the editor's own (bound 64
//                                 MiB), and the time from Cancel to its end (bound 100 ms)
//                                 and Open in New Window on a tree of 32767 nodes, and
//                                 Focus on Node and Show Whole Tree on it (bound 50 ms each)
//   bench_windows --memory        the resident memory a window with an empty tree adds, and
//                                 one more window on a tree of 32767 nodes (bound 5 MiB each)
#include "app/editors.h"
#include "commands/commands.h"
#include "document/recoveryfile.h"
#include "largetree.h"
#include "residentmemory.h"
#include "support/scripteddialogs.h"
#include "tasks/taskrunner.h"
#include "window/mainwindow.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QSettings>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include <unistd.h>

using namespace quendle;

namespace {

constexpr int SubtreeNodes = 30000;

// The program's windows over folders of their own, every box answered OK.
struct Program {
    QTemporaryDir dir;
    QSettings settings{dir.filePath(QStringLiteral("Quendle.conf")), QSettings::IniFormat};
    Editors editors{settings,
                    {[] {
                         auto dialogs = std::make_unique<test::ScriptedDialogs>();
                         dialogs->looseScript();
                         return dialogs;
                     },
                     {}},
                    {dir.filePath(QStringLiteral("data"))}};
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

void BM_NewWindowShown(benchmark::State& state)
{
    Program p;
    Editors::Editor& first = p.editors.add();
    first.window->show();
    settle();
    for (auto _ : state) {
        Editors::Editor& added = p.editors.openWindow();
        settle();
        state.PauseTiming();
        added.window->close();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewWindowShown)->Unit(benchmark::kMillisecond);

// A 30000-node subtree (a root with its children) dragged from one window onto a node of
// another, the drop and the drag's end as the real drag has them; its undo in each window
// puts the trees back between rounds.
void BM_DragSubtreeBetweenWindows(benchmark::State& state)
{
    const bool shift = state.range(0) != 0;
    Program p;
    Editors::Editor& from = p.editors.add();
    Editors::Editor& onto = p.editors.add();
    from.window->show();
    onto.window->show();
    TreeView& source = *from.window->treeView();
    TreeView& target = *onto.window->treeView();
    source.treeModel().rebuild([](Nodes& nodes) {
        const int top = nodes.add(QStringLiteral("subtree"));
        for (int i = 1; i < SubtreeNodes; ++i)
            nodes.add(top, Relationship::Child, QStringLiteral("node %1").arg(i));
    });
    const int landing = target.treeModel().add(QStringLiteral("landing"));
    settle();
    const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
    for (auto _ : state) {
        const NodeId dragged = source.nodes().idOf(1);
        std::unique_ptr<QMimeData> data = source.dragData(1);
        const QPoint at = target.visualRect(target.treeModel().indexOf(landing)).center();
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton,
                              keys);
        QApplication::sendEvent(target.viewport(), &enter);
        QDragMoveEvent move(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(target.viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction | Qt::CopyAction, data.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(target.viewport(), &drop);
        source.finishDrag(dragged, *data);
        state.PauseTiming();
        if (target.count() != SubtreeNodes + 1 || source.count() != (shift ? 0 : SubtreeNodes)) {
            state.SkipWithError("the subtree did not arrive");
            break;
        }
        onto.commands->edit().undo();
        if (shift)
            from.commands->edit().undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DragSubtreeBetweenWindows)
    ->ArgName("shift")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Ten windows, each pasting a tree of 33 MB and clearing it, three times over: every step
// is kept for undo, and the histories of all the windows share the program's one budget.
// Counters: the resident memory at the end and what the histories hold then.
void BM_TenWindowsPasteAndClear(benchmark::State& state)
{
    constexpr int Windows = 10;
    constexpr int Rounds = 3;
    constexpr int Lines = 32'000;  // of some 1030 characters: 33 MB
    QString text;
    text.reserve(Lines * 1031);
    for (int line = 0; line < Lines; ++line)
        text += QStringLiteral("%1 %2\n").arg(line, 6).arg(QString(1023, QChar(u'a' + line % 26)));
    for (auto _ : state) {
        Program p;
        for (int i = 0; i < Windows; ++i)
            p.editors.openWindow();
        settle();
        for (int round = 0; round < Rounds; ++round) {
            for (const auto& editor : p.editors.all()) {
                auto* mime = new QMimeData;
                mime->setText(text);
                QGuiApplication::clipboard()->setMimeData(mime);
                editor->commands->exchange().paste();
                static_cast<test::ScriptedDialogs&>(*editor->dialogs).ok();
                editor->commands->edit().clearTree();
            }
        }
        QGuiApplication::clipboard()->clear();
        settle();
        const double resident = bench::residentMiB();
        state.counters["resident MiB"] = resident;
        state.counters["histories MiB"] = double(p.editors.historyBudget().cost()) / (1 << 20);
        if (resident > 1024)
            state.SkipWithError("the ten windows hold more than 1 GiB");
    }
}
BENCHMARK(BM_TenWindowsPasteAndClear)->Iterations(1)->Unit(benchmark::kSecond);

// Left-over trees of 5 GiB in all, in a folder of their own: 1 GiB of 32000 roots of 32 KiB
// each, 1 GiB of one root with its children, one record of a 1 GiB label, and 2 GiB of NUL
// bytes (one item, a file that takes no room on the disk).
struct LeftOvers {
    QTemporaryDir dir;
    bool made = false;

    LeftOvers()
    {
        constexpr qint64 GiB = qint64(1) << 30;
        const auto write = [this](const char* name, const QByteArray& first,
                                  const std::function<QByteArray(qint64)>& next, qint64 size) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            if (!file.open(QIODevice::WriteOnly) || file.write(first) != first.size())
                return false;
            for (qint64 at = first.size(); at < size;) {
                const QByteArray piece = next(size - at);
                if (file.write(piece) != piece.size())
                    return false;
                at += piece.size();
            }
            return true;
        };
        const qint64 label = GiB / 32000 - 4;
        const QByteArray root = '"' + QByteArray(label, 'r') + "\"\r\n";
        QByteArray roots;
        while (roots.size() < (qint64(1) << 22))
            roots += root;
        const QByteArray children = [] {
            QByteArray some;
            while (some.size() < (qint64(1) << 22))
                some += "\"root\\" + QByteArray(32000, 'c') + "\"\r\n";
            return some;
        }();
        const QByteArray letters(qint64(1) << 22, 'x');
        made = write(
                   "recovery-20240102-030405-1-1.nod", {},
                   [&](qint64 left) { return roots.first(std::min(left, roots.size())); },
                   root.size() * 32000) &&
               write(
                   "recovery-20240102-030405-2-1.nod", "\"root\"\r\n",
                   [&](qint64 left) { return children.first(std::min(left, children.size())); },
                   GiB) &&
               write(
                   "recovery-20240102-030405-3-1.nod", "\"",
                   [&](qint64 left) { return letters.first(std::min(left, letters.size())); }, GiB);
        QFile sparse(dir.filePath(QStringLiteral("recovery-20240102-030405-4-1.nod")));
        made = made && sparse.open(QIODevice::WriteOnly) && sparse.resize(2 * GiB);
    }
};

// The left-over files, made once for the benchmarks that look at them.
LeftOvers& leftOvers()
{
    static LeftOvers files;
    return files;
}

// The most memory the process has held since the count was last begun, in MiB.
double peakResidentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// Begins the count of peakResidentMiB() anew, from what the process holds now.
void beginPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The look for left-over trees over 5 GiB of them, in an editor of the program's, run to its
// end. Counters: what it found, its peak memory over the editor's own (bound 64 MiB).
void BM_LookForLeftOvers(benchmark::State& state)
{
    const LeftOvers& files = leftOvers();
    if (!files.made) {
        state.SkipWithError("the left-over files could not be written");
        return;
    }
    Program p;
    p.editors.add().window->show();
    settle();
    const RecoveryStore store({files.dir.path()});
    for (auto _ : state) {
        const double own = bench::residentMiB();
        beginPeak();
        const QList<KeptTree> found = store.leftOver();
        const double over = peakResidentMiB() - own;
        std::printf(
            "the look for left-over trees: %lld found, peak %.1f MiB over the editor's "
            "own %.1f MiB\n",
            static_cast<long long>(found.size()), over, own);
        state.counters["trees"] = double(found.size());
        state.counters["peak over MiB"] = over;
        if (found.size() != 4)
            state.SkipWithError("the look did not find the four trees");
        else if (over > 64)
            state.SkipWithError("the look held more than 64 MiB");
    }
}
BENCHMARK(BM_LookForLeftOvers)->Iterations(1)->Unit(benchmark::kSecond);

// The look as the program starts it, cancelled once it has read for a while: the time from
// the Cancel to its end (bound 100 ms).
void BM_LookForLeftOvers_Cancel(benchmark::State& state)
{
    const LeftOvers& files = leftOvers();
    if (!files.made) {
        state.SkipWithError("the left-over files could not be written");
        return;
    }
    const RecoveryStore store({files.dir.path()});
    for (auto _ : state) {
        TaskRunner look;  // shown nowhere, as the program's own look
        look.start(
            {},
            [&store](TaskProgress& progress) {
                store.leftOver([&progress](qint64 done, qint64 total) {
                    return progress.report(done, total);
                });
            },
            [](std::exception_ptr) {});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        const auto cancelled = std::chrono::steady_clock::now();
        look.cancel();
        look.abandon();  // waits for the look to stop
        const double milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - cancelled)
                .count();
        std::printf("the look for left-over trees: %.1f ms from Cancel to its end\n", milliseconds);
        state.counters["cancel to end ms"] = milliseconds;
        if (milliseconds > 100)
            state.SkipWithError("the look went on for more than 100 ms after Cancel");
    }
}
BENCHMARK(BM_LookForLeftOvers_Cancel)->Iterations(1)->Unit(benchmark::kMillisecond);

// What a window with an empty tree adds to the resident memory, counted over several.
int reportWindowMemory()
{
    constexpr int Windows = 8;
    Program p;
    p.editors.add().window->show();
    p.editors.openWindow();  // the first of each kind pays for what Qt keeps once
    settle();
    const double before = bench::residentMiB();
    for (int i = 0; i < Windows; ++i)
        p.editors.openWindow();
    settle();
    const double each = (bench::residentMiB() - before) / Windows;
    std::printf("resident memory of one more window with an empty tree: %.2f MiB\n", each);
    return each <= 5 ? 0 : 1;
}

// A tree of every node a tree holds: roots of 31 children each.
Outline fullTree()
{
    Outline outline;
    outline.reserve(bench::TreeSize);
    for (int i = 0; int(outline.size()) < bench::TreeSize; ++i)
        outline.push_back({i % 32 == 0 ? 0 : 1, QStringLiteral("Node %1").arg(i)});
    return outline;
}

// What one more window on a tree of 32767 nodes adds to the resident memory (bound 5 MiB),
// counted over several, each showing the whole tree.
int reportSharedWindowMemory()
{
    constexpr int Windows = 8;
    Program p;
    Editors::Editor& first = p.editors.add();
    first.window->show();
    first.window->document().model().replaceAll(fullTree());
    first.window->treeView()->expandAll();
    first.window->action(CommandId::OpenInNewWindow)->trigger();  // what Qt keeps once
    settle();
    const double before = bench::residentMiB();
    for (int i = 0; i < Windows; ++i) {
        first.window->treeView()->selectionModel()->clear();
        first.window->action(CommandId::OpenInNewWindow)->trigger();
        p.editors.all().back()->window->treeView()->expandAll();
        settle();
    }
    const double each = (bench::residentMiB() - before) / Windows;
    std::printf(
        "resident memory of one more window on a tree of %d nodes, all expanded: "
        "%.2f MiB\n",
        bench::TreeSize, each);
    return each <= 5 ? 0 : 1;
}

// Open in New Window on a tree of 32767 nodes, until the new window shows it.
void BM_SharedWindowShown(benchmark::State& state)
{
    Program p;
    Editors::Editor& first = p.editors.add();
    first.window->show();
    first.window->document().model().replaceAll(fullTree());
    settle();
    for (auto _ : state) {
        first.window->action(CommandId::OpenInNewWindow)->trigger();
        settle();
        state.PauseTiming();
        p.editors.all().back()->window->close();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SharedWindowShown)->Unit(benchmark::kMillisecond);

// Focus on a node of a tree of 32767 nodes, all expanded, and Show Whole Tree after it, each
// until the window shows it (bound 50 ms each). Counters: each alone, in ms.
void BM_FocusAndLeave(benchmark::State& state)
{
    Program p;
    Editors::Editor& e = p.editors.add();
    e.window->show();
    e.window->document().model().replaceAll(fullTree());
    TreeView& tree = *e.window->treeView();
    tree.expandAll();
    settle();
    const int focused = tree.nodes().childAt(0, tree.nodes().childCountOf(0) / 2);
    double focusing = 0;
    double leaving = 0;
    for (auto _ : state) {
        tree.selectNode(focused);
        auto began = std::chrono::steady_clock::now();
        e.window->action(CommandId::FocusOnNode)->trigger();
        settle();
        auto ended = std::chrono::steady_clock::now();
        focusing = std::chrono::duration<double, std::milli>(ended - began).count();
        began = ended;
        e.window->action(CommandId::ShowWholeTree)->trigger();
        settle();
        leaving =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
                .count();
        if (focusing > 50 || leaving > 50)
            state.SkipWithError("focusing or leaving took more than 50 ms");
    }
    state.counters["focus ms"] = focusing;
    state.counters["leave ms"] = leaving;
}
BENCHMARK(BM_FocusAndLeave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--memory") == 0)
        return reportWindowMemory() | reportSharedWindowMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
