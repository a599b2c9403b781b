// SPDX-License-Identifier: MIT
#include "app/shutdown.h"

#include "app/editors.h"
#include "app/windowsettings.h"
#include "commands/commands.h"
#include "dialogs/dialogs.h"
#include "settings/printoptions.h"
#include "settings/settings.h"
#include "window/mainwindow.h"

#include <QGuiApplication>
#include <QPointer>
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

// Heard by every program object once a termination signal has come: each keeps its trees,
// then the program ends.
class EndingNotice final : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    void ending();
};

// The one notice of the process, the application's.
EndingNotice& endingNotice()
{
    static QPointer<EndingNotice> notice;
    if (!notice)
        notice = new EndingNotice(QCoreApplication::instance());
    return *notice;
}

// Ends the program, once: nobody is there to read a box, so each tree is kept as it stands,
// a label being typed with it.
void endProgram()
{
    if (ending.exchange(true))
        return;
    TaskProgress::endAll();
    emit endingNotice().ending();
    QCoreApplication::exit(0);
}

// What a signal does to the windows of `editors`.
void endWindows(Editors& editors, QSettings& store)
{
    for (const auto& each : editors.all())
        each->commands->recovery().stopLookingForLeftOvers();
    editors.keepEveryTree();
    if (!editors.all().empty()) {
        const Editors::Editor& last = *editors.all().back();
        saveSettings(*last.window, store);
        saveRecentFiles(store, last.commands->files().recentFiles());
        savePrintOptions(store, last.commands->preferences().printOptions());
    }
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

// A window closing keeps its tree for recovery; when no folder takes it, the close is not
// final while the tree could be lost: the person saves it, keeps the window open, or lets the
// tree go. False keeps the window open (a save under way closes it once it has ended).
bool keptOrLetGo(const Editors& editors, MainWindow& window, Commands& commands, Dialogs& dialogs)
{
    commands.recovery().giveUpWaiting();
    // Another window goes on showing the tree: it is not closed yet.
    if (editors.documentShownElsewhere(window))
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

void wireClose(Editors& editors, MainWindow& window, Commands& commands, Dialogs& dialogs,
               QSettings& store)
{
    window.setCloseHandler([&editors, &window, &commands, &dialogs, &store] {
        if (!ending && !keptOrLetGo(editors, window, commands, dialogs))
            return false;
        if (!editors.anotherOpen(window))
            saveSettings(window, store);
        saveRecentFiles(store, commands.files().recentFiles());
        savePrintOptions(store, commands.preferences().printOptions());
        return true;
    });
}

void watchEnding(Editors& editors, QSettings& store)
{
    QObject::connect(&endingNotice(), &EndingNotice::ending, &editors,
                     [&editors, &store] { endWindows(editors, store); });
    // The session's end keeps every unsaved tree; the session may yet go on, so nothing
    // closes.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QObject::connect(app, &QGuiApplication::commitDataRequest, &editors,
                         [&editors](QSessionManager&) { editors.keepEveryTree(); });
    }
    watchTerminationSignals();
}

}  // namespace quendle

#include "shutdown.moc"
