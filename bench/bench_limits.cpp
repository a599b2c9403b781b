// SPDX-License-Identifier: MIT
// Opening the largest files a person may hand the editor, through the real window and its
// real progress dialog, each in a child process of its own so that its peak memory is its
// own:
//   nulBytes2GiB    2 GiB of NUL bytes: one item;
//   oneLine200MB    one quoted line of 200 MB;
//   deepestChain    32767 records, record k the first k of a chain of one-letter labels
//                   (1 GiB), opened and expanded all.
// Each reports the file's size, the time the open took (for the chain, with the expanding),
// the peak resident memory, the bound it must stay within (three times the file's size and
// 100 MiB), how often the window painted meanwhile and whether the progress dialog showed.
// A peak over the bound fails the run. The files are made in the temporary folder (or
// QUENDLE_BENCH_DIR) and removed; a case without the room for its file is skipped.
//
//   bench_limits [benchmark options]
#include "commands/commands.h"
#include "dialogs/qtdialogs.h"
#include "largetree.h"
#include "tree/nodes.h"
#include "window/mainwindow.h"
#include "window/treeview.h"

#include "app/mainstack.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressDialog>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using namespace quendle;

namespace {

bool g_overBound = false;

// Qt's progress dialog and task thread as the program has them; the questions answered
// from a list, OK when it runs out.
class AnsweringDialogs final : public QtDialogs {
public:
    QList<MessageResult> answers;

    MessageResult message(const QString&, MessageIcon, MessageButtons buttons,
                          const QString& title) override
    {
        if (title == u"Error")
            std::fprintf(stderr, "error box\n");
        if (buttons == MessageButtons::Ok || answers.isEmpty())
            return MessageResult::Ok;
        return answers.takeFirst();
    }
    QString inputText(const QString&, const QString&, const QString&) override { return {}; }
    DialogOutcome chooseFileToOpen(FileDialogRequest&) override { return DialogOutcome::Cancelled; }
    DialogOutcome chooseFileToSave(FileDialogRequest&) override { return DialogOutcome::Cancelled; }
    DialogOutcome chooseFont(FontRequest&) override { return DialogOutcome::Cancelled; }
    KeptTreeChoice chooseKeptTree(const QList<KeptTreeRow>&) override { return {}; }
    void setBusy(bool) override {}
};

struct Measured {
    double seconds = 0;
    double peakMiB = 0;
    int paints = 0;
    int nodes = 0;
    bool progressShown = false;
};

// In a child process: opens `file` in a real window, expanding it all when `expand`.
Measured openInChild(const QString& file, bool expand)
{
    Measured m;
    int channel[2];
    if (pipe(channel) != 0)
        return m;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        AnsweringDialogs dialogs;
        MainWindow window(dialogs);
        dialogs.setParentWidget(&window);
        Commands commands(window.document(), *window.treeView(), dialogs);
        installCommands(window, commands);
        window.resize(800, 600);
        window.show();
        QApplication::processEvents();
        // Something asks the window to repaint all the time; its paints are counted, and
        // whether the progress dialog is up.
        struct Watch : QObject {
            Measured* m;
            bool eventFilter(QObject*, QEvent* event) override
            {
                m->paints += event->type() == QEvent::Paint;
                return false;
            }
        } watch;
        watch.m = &m;
        QWidget* viewport = window.treeView()->viewport();
        viewport->installEventFilter(&watch);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, viewport, [&] {
            viewport->update();
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (QWidget* shown : windows) {
                if (qobject_cast<QProgressDialog*>(shown) && shown->isVisible())
                    m.progressShown = true;
            }
        });
        tick.start(20);
        dialogs.answers = {MessageResult::Ok, expand ? MessageResult::Ok : MessageResult::Cancel};
        QElapsedTimer clock;
        clock.start();
        commands.files().openTree(file);
        while (commands.isTaskRunning())
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        QApplication::processEvents();
        m.seconds = double(clock.nsecsElapsed()) / 1e9;
        m.nodes = window.treeView()->count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        m.peakMiB = double(usage.ru_maxrss) / 1024.0;
        [[maybe_unused]] const auto written = write(channel[1], &m, sizeof m);
        _exit(0);
    }
    close(channel[1]);
    [[maybe_unused]] const auto got = read(channel[0], &m, sizeof m);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return m;
}

// Writes a case's file in pieces of about a megabyte, as `next` hands them out until it
// hands out an empty one.
bool writePieces(const QString& path, const std::function<QByteArray()>& next)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (QByteArray piece = next(); !piece.isEmpty(); piece = next()) {
        if (file.write(piece) != piece.size())
            return false;
    }
    return true;
}

bool makeFile(const std::string& name, const QString& path)
{
    if (name == "nulBytes2GiB") {
        int left = 2048;
        const QByteArray piece(1 << 20, '\0');
        return writePieces(path, [&] { return left-- > 0 ? piece : QByteArray(); });
    }
    if (name == "oneLine200MB") {
        int left = 200;
        const QByteArray piece(1000000, 'x');
        bool first = true;
        return writePieces(path, [&]() -> QByteArray {
            if (left == 0)
                return std::exchange(first, true) ? QByteArray() : QByteArray("\"\r\n");
            --left;
            return std::exchange(first, false) ? '"' + piece : piece;
        });
    }
    QByteArray chain;
    int k = 0;
    return writePieces(path, [&] {
        QByteArray piece;
        while (k < bench::TreeSize && piece.size() < (1 << 20)) {
            ++k;
            if (k > 1)
                chain += '\\';
            chain += char('a' + (k - 1) % 26);
            piece += '"' + chain + "\"\r\n";
        }
        return piece;
    });
}

void BM_OpenAtTheLimits(benchmark::State& state, const std::string& name, qint64 size)
{
    QTemporaryDir dir(qEnvironmentVariableIsSet("QUENDLE_BENCH_DIR")
                          ? qEnvironmentVariable("QUENDLE_BENCH_DIR") + QStringLiteral("/limits")
                          : QString());
    if (QStorageInfo(dir.path()).bytesAvailable() < size + (qint64(512) << 20)) {
        state.SkipWithError("too little free space for the file");
        return;
    }
    const QString file = dir.filePath(QString::fromStdString(name) + QStringLiteral(".nod"));
    if (!makeFile(name, file)) {
        state.SkipWithError("cannot write the file");
        return;
    }
    const qint64 bytes = QFileInfo(file).size();
    Measured m;
    for (auto _ : state)
        m = openInChild(file, name == "deepestChain");
    const double bound = 3.0 * double(bytes) / (1 << 20) + 100;
    state.counters["file_MiB"] = double(bytes) / (1 << 20);
    state.counters["open_s"] = m.seconds;
    state.counters["peak_MiB"] = m.peakMiB;
    state.counters["bound_MiB"] = bound;
    state.counters["paints"] = m.paints;
    state.counters["progress"] = m.progressShown ? 1 : 0;
    state.counters["nodes"] = m.nodes;
    if (m.peakMiB > bound || m.nodes == 0) {
        g_overBound = true;
        state.SkipWithError(m.nodes == 0 ? "the file did not open" : "peak memory over the bound");
    }
}

}  // namespace

int main(int argc, char** argv)
{
    reserveMainStack();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const auto& [name, size] :
         {std::pair<std::string, qint64>{"nulBytes2GiB", qint64(2) << 30},
          {"oneLine200MB", 200000004},
          {"deepestChain", 1073807357}}) {
        benchmark::RegisterBenchmark(("BM_OpenAtTheLimits/" + name).c_str(),
                                     [name = name, size = size](benchmark::State& state) {
                                         BM_OpenAtTheLimits(state, name, size);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kSecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return g_overBound ? 1 : 0;
}
