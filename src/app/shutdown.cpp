// SPDX-License-Identifier: MIT
#include "app/shutdown.h"

#include "commands/commands.h"
#include "dialogs/dialogs.h"
#include "app/windowsettings.h"
#include "settings/settings.h"
#include "window/mainwindow.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <vector>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#endif

namespace quendle {

namespace {

std::atomic<bool> ending{false};

// A window of the program, with what its end needs.
struct Ending {
    MainWindow* window;
    Commands* commands;
    QSettings* store;
};

// Every window wired, oldest first; a window leaves the list as it goes.
std::vector<Ending>& windows()
{
    static std::vector<Ending> all;
    return all;
}

// Whether a window other than `window` is still open: the last one to close saves the
// settings, its placement theirs.
bool anotherOpen(const MainWindow& window)
{
    return std::any_of(windows().begin(), windows().end(), [&window](const Ending& other) {
        return other.window != &window && other.window->isVisible();
    });
}

// Whether a window other than `window` still shows its document.
bool documentShownElsewhere(MainWindow& window)
{
    return std::any_of(windows().begin(), windows().end(), [&window](const Ending& other) {
        return other.window != &window && other.window->isVisible() &&
               &other.window->document() == &window.document();
    });
}

// Keeps every document's unsaved tree once, however many windows show it, with what each
// window has waiting (a label being typed) kept first.
void keepEveryTree()
{
    for (const Ending& each : windows())
        each.commands->recovery().giveUpWaiting();
    std::vector<const Document*> kept;
    for (const Ending& each : windows()) {
        const Document* document = &each.window->document();
        if (std::find(kept.begin(), kept.end(), document) != kept.end())
            continue;
        kept.push_back(document);
        QString reason;
        each.commands->recovery().keepUnsavedTree(reason);
    }
}

void endProgram()
{
    if (ending.exchange(true))
        return;
    TaskProgress::endAll();
    // Nobody is there to read a box: each tree is kept as it stands, a label being typed
    // with it.
    for (const Ending& each : windows())
        each.commands->recovery().stopLookingForLeftOvers();
    keepEveryTree();
    if (!windows().empty()) {
        const Ending& last = windows().back();
        saveSettings(*last.window, *last.store);
        saveRecentFiles(*last.store, last.commands->files().recentFiles());
    }
    QCoreApplication::exit(0);
}

#ifdef Q_OS_UNIX
int signalSockets[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
    errno = saved;
}

// The signal handler only writes a byte to a socket; the event loop reads it and ends the
// program there, where anything may be done.
void watchTerminationSignals()
{
    if (signalSockets[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    for (const int socket : signalSockets)
        ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    auto* notifier =
        new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[256];
        while (::read(signalSockets[1], bytes, sizeof bytes) > 0) {
        }
        endProgram();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
#else
void watchTerminationSignals() {}
#endif

// The session's end keeps every unsaved tree; the session may yet go on, so nothing closes.
void watchSessionEnd()
{
    static bool watching = false;
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (watching || !app)
        return;
    watching = true;
    QObject::connect(app, &QGuiApplication::commitDataRequest, app,
                     [](QSessionManager&) { keepEveryTree(); });
}

// A window closing keeps its tree for recovery; when no folder takes it, the close is not
// final while the tree could be lost: the person saves it, keeps the window open, or lets the
// tree go. False keeps the window open (a save under way closes it once it has ended).
bool keptOrLetGo(MainWindow& window, Commands& commands, Dialogs& dialogs)
{
    commands.recovery().giveUpWaiting();
    // Another window goes on showing the tree: it is not closed yet.
    if (documentShownElsewhere(window))
        return true;
    QString reason;
    if (commands.recovery().keepUnsavedTree(reason) != RecoveryCommands::Kept::Failed)
        return true;
    const MessageResult answer = dialogs.message(
        QCoreApplication::translate("quendle::Shutdown",
                                    "The unsaved tree cannot be kept for recovery: %1\n\n"
                                    "Save it before the window closes?")
            .arg(reason),
        MessageIcon::Warning, MessageButtons::SaveAsCancelDiscard);
    switch (answer) {
        case MessageResult::Discard:
            return true;
        case MessageResult::SaveAs:
            commands.files().saveTree();
            // The save runs as a task: the window closes once it has, should the tree then
            // be saved; a save given up or failed leaves it open.
            if (commands.isTaskRunning())
                window.closeAfterTasks();
            return false;
        default:
            return false;
    }
}

}  // namespace

bool isEnding()
{
    return ending;
}

void wireShutdown(MainWindow& window, Commands& commands, Dialogs& dialogs, QSettings& store)
{
    windows().push_back({&window, &commands, &store});
    QObject::connect(&window, &QObject::destroyed, [&window] {
        std::erase_if(windows(), [&window](const Ending& each) { return each.window == &window; });
    });
    window.setCloseHandler([&window, &commands, &dialogs, &store] {
        if (!ending && !keptOrLetGo(window, commands, dialogs))
            return false;
        if (!anotherOpen(window))
            saveSettings(window, store);
        saveRecentFiles(store, commands.files().recentFiles());
        return true;
    });
    watchSessionEnd();
    watchTerminationSignals();
}

}  // namespace quendle
