// SPDX-License-Identifier: MIT
// Builds the window, the dialogs and the commands, wires them together and runs the program.
#include "app/commandline.h"
#include "app/editors.h"
#include "app/mainstack.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "app/translations.h"
#include "commands/commands.h"
#include "dialogs/qtdialogs.h"
#include "settings/settings.h"
#include "version.h"
#include "window/mainwindow.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Before Qt starts: the tree view needs a deep stack for a deep tree.
    quendle::reserveMainStack();
    // The options are read before the application, which needs a display: --help and
    // --version answer in a terminal without one.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quendle::CommandLineOptions options =
        quendle::readCommandLineOptions(arguments, QStringLiteral(QUENDLE_VERSION));
    if (options.action != quendle::CommandLineOptions::Action::Run) {
        // The answer in the person's language, which needs an application but no display.
        const QCoreApplication core(argc, argv);
        const quendle::Translations translations{QLocale()};
        const quendle::CommandLineOptions told =
            quendle::readCommandLineOptions(arguments, QStringLiteral(QUENDLE_VERSION));
        const bool refused = told.action == quendle::CommandLineOptions::Action::Refuse;
        std::fputs(told.text.toLocal8Bit().constData(), refused ? stderr : stdout);
        return told.exitCode;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(quendle::applicationTitle());
    QApplication::setOrganizationName(QStringLiteral("Quendle"));
    QApplication::setApplicationVersion(QStringLiteral(QUENDLE_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUENDLE_APP_ID));
    const quendle::Translations translations{QLocale()};

    const std::unique_ptr<QSettings> store = quendle::openSettingsStore();
    quendle::Editors editors(
        *store, {[] { return std::make_unique<quendle::QtDialogs>(); },
                 [](quendle::Dialogs& dialogs, QWidget& window) {
                     static_cast<quendle::QtDialogs&>(dialogs).setParentWidget(&window);
                 }});
    quendle::Editors::Editor& first = editors.add();
    quendle::runStartup(*first.window, *first.commands, *store, options.commandLine);
    if (quendle::isEnding())
        return 0;  // a signal came while the start-up asked its questions
    first.window->show();
    first.commands->recovery().tellOfLeftOverTrees();
    return QApplication::exec();
}
