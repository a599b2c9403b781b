#include "app/shutdown.h"

#include "commands/commands.h"
#include "settings/settings.h"
#include "window/mainwindow.h"

#include <QGuiApplication>
#include <QSessionManager>

#ifdef Q_OS_UNIX
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>
#endif

namespace quendle {

namespace {

#ifdef Q_OS_UNIX
// A signal handler may do next to nothing; it writes a byte to this pair of sockets, and the
// event loop reads it and does the real work.
int signalSockets[2] = {-1, -1};

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalSockets[0], &byte, 1);
}

// Calls `closeWindow` on the event loop after SIGTERM, SIGHUP or SIGINT.
void watchTerminationSignals(MainWindow& window)
{
    if (signalSockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalSockets) != 0)
        return;
    auto* notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, &window);
    QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const auto read = ::read(signalSockets[1], &byte, 1);
        window.close();
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}
#else
void watchTerminationSignals(MainWindow&) {}
#endif

}  // namespace

void wireShutdown(MainWindow& window, Commands& commands, QSettings& store)
{
    window.setCloseHandler([&window, &commands, &store] {
        commands.keepUnsavedTree();
        saveSettings(window, store);
        saveRecentFiles(store, commands.recentFiles());
    });
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::commitDataRequest, &window,
                         [&commands](QSessionManager&) { commands.keepUnsavedTree(); });
    }
    watchTerminationSignals(window);
}

}  // namespace quendle
