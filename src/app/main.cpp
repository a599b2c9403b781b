// Builds the window, the dialogs and the commands, wires them together and runs the program.
#include "app/commandline.h"
#include "app/mainstack.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "commands/commands.h"
#include "dialogs/qtdialogs.h"
#include "settings/settings.h"
#include "version.h"
#include "window/mainwindow.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // Before Qt starts: the tree view needs a deep stack for a deep tree.
    quendle::reserveMainStack();
    QApplication app(argc, argv);
    QApplication::setApplicationName(quendle::applicationTitle());
    QApplication::setOrganizationName(QStringLiteral("Quendle"));
    QApplication::setApplicationVersion(QStringLiteral(QUENDLE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENDLE_APP_ID));

    quendle::QtDialogs dialogs;
    const quendle::RecoveryStore recovery;
    quendle::MainWindow window(dialogs);
    dialogs.setParentWidget(&window);
    window.document().setRecoveryStore(&recovery);
    quendle::Commands commands(window.document(), *window.treeView(), dialogs);
    quendle::installCommands(window, commands);

    const std::unique_ptr<QSettings> store = quendle::openSettingsStore();
    quendle::wireShutdown(window, commands, dialogs, *store);
    quendle::runStartup(window, commands, *store, quendle::processCommandLine());
    if (quendle::isEnding())
        return 0;  // a signal came while the start-up asked its questions
    window.show();
    commands.recovery().tellOfLeftOverTrees();
    return QApplication::exec();
}
