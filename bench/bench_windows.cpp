// SPDX-License-Identifier: MIT
// What a second window costs and how long a large subtree takes to go from one window to
// another, through the program's own windows.
//
//   bench_windows                 the benchmarks: New Window shown, a 30000-node subtree
//                                 dragged to another window (copied, and moved with Shift)
//                                 and ten windows each pasting a 33 MB tree and clearing it
//                                 three times: the resident memory at the end (bound 1 GiB,
//                                 the histories sharing one budget of 256 MiB)
//   bench_windows --memory        the resident memory a window with an empty tree adds
#include "app/editors.h"
#include "commands/commands.h"
#include "document/recoveryfile.h"
#include "residentmemory.h"
#include "support/scripteddialogs.h"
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

#include <cstdio>
#include <cstring>

#include <unistd.h>

using namespace quendle;

namespace {

constexpr int SubtreeNodes = 30000;

// The program's windows over folders of their own, every box answered OK.
struct Program {
    QTemporaryDir dir;
    RecoveryStore store{{dir.filePath(QStringLiteral("data"))}};
    QSettings settings{dir.filePath(QStringLiteral("Quendle.conf")), QSettings::IniFormat};
    Editors editors{&store,
                    settings,
                    {[] {
                         auto dialogs = std::make_unique<test::ScriptedDialogs>();
                         dialogs->looseScript();
                         return dialogs;
                     },
                     {}}};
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
    source.rebuild([](Nodes& nodes) {
        const int top = nodes.add(QStringLiteral("subtree"));
        for (int i = 1; i < SubtreeNodes; ++i)
            nodes.add(top, Relationship::Child, QStringLiteral("node %1").arg(i));
    });
    const int landing = target.add(QStringLiteral("landing"));
    settle();
    const Qt::KeyboardModifiers keys = shift ? Qt::ShiftModifier : Qt::NoModifier;
    for (auto _ : state) {
        const NodeHandle dragged = source.nodes().handle(1);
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

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc >= 2 && std::strcmp(argv[1], "--memory") == 0)
        return reportWindowMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
