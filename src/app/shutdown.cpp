#include "app/shutdown.h"

#include "commands/commands.h"
#include "dialogs/dialogs.h"
#include "settings/settings.h"
#include "window/mainwindow.h"

#include <QGuiApplication>
#include <QSessionManager>

#include <atomic>
#include <cerrno>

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

// Keeps what the person would lose, then leaves every event loop: the main one, and any
// box's or task's running inside a command, each of which then returns as if cancelled.
void endProgram(MainWindow& window, Commands& commands, QSettings& store)
{
    if (ending.exchange(true))
        return;
    TaskProgress::endAll();
    commands.recovery().giveUpWaiting();
    QString reason;
    commands.recovery().keepUnsavedTree(reason);  // nobody is there to read a box
    saveSettings(window, store);
    saveRecentFiles(store, commands.files().recentFiles());
    QCoreApplication::exit(0);
}

#ifdef Q_OS_UNIX
// A signal handler may do next to nothing; it writes a byte to this pair of sockets, and the
// event loop reads it and does the real work. The write never blocks: a pair already full
// holds a byte that wakes the loop, and one byte is as good as many.
int signalSockets[2] = {-1, -1};

void onSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
    errno = saved;
}

void watchTerminationSignals(MainWindow& window, Commands& commands, QSettings& store)
{
    if (signalSockets[0] < 0) {
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
            return;
        for (const int socket : signalSockets)
            ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    }
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, &commands, &store] {
        char bytes[256];
        while (::read(signalSockets[1], bytes, sizeof bytes) > 0) {
        }
        endProgram(window, commands, store);
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
#else
void watchTerminationSignals(MainWindow&, Commands&, QSettings&) {}
#endif

}  // namespace

bool isEnding()
{
    return ending;
}

void wireShutdown(MainWindow& window, Commands& commands, Dialogs& dialogs, QSettings& store)
{
    window.setCloseHandler([&window, &commands, &dialogs, &store] {
        if (!ending) {
            commands.recovery().giveUpWaiting();
            QString reason;
            if (commands.recovery().keepUnsavedTree(reason) == RecoveryCommands::Kept::Failed) {
                dialogs.message(QStringLiteral("The unsaved tree cannot be kept for recovery, "
                                               "and is lost when the window closes: ") +
                                    reason,
                                MessageIcon::Warning, MessageButtons::Ok);
            }
        }
        saveSettings(window, store);
        saveRecentFiles(store, commands.files().recentFiles());
    });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::commitDataRequest, &window,
                         [&commands](QSessionManager&) {
                             QString reason;
                             commands.recovery().keepUnsavedTree(reason);
                         });
    }
    watchTerminationSignals(window, commands, store);
}

}  // namespace quendle
