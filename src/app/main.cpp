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
    quendle::MainWindow window(dialogs);
    dialogs.setParentWidget(&window);
    quendle::Commands commands(*window.treeView(), dialogs);
    quendle::RecoveryFile recovery;
    commands.setRecoveryFile(&recovery);
    quendle::installCommands(window, commands);

    const std::unique_ptr<QSettings> store = quendle::openSettingsStore();
    quendle::wireShutdown(window, commands, *store);
    quendle::runStartup(window, commands, *store, quendle::processCommandLine());
    window.show();
    return QApplication::exec();
}
