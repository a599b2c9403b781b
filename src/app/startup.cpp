// SPDX-License-Identifier: MIT
#include "app/startup.h"

#include "app/commandline.h"
#include "app/windowsettings.h"
#include "commands/commands.h"
#include "settings/printoptions.h"
#include "settings/settings.h"
#include "version.h"
#include "window/mainwindow.h"

#include <QPrinterInfo>

namespace quendle {

namespace {

// The paper of the default printer, when there is one.
std::optional<QPageSize::PageSizeId> defaultPrinterPaper()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return std::nullopt;
    return printer.defaultPageSize().id();
}

}  // namespace

void runStartup(MainWindow& window, Commands& commands, QSettings& store,
                const QString& commandLine)
{
    commands.waiting().disarmChangeParent();
    window.statusBox()->setText(QStringLiteral(QUENDLE_FILE_DESCRIPTION));
    window.statusBox()->setCursorPosition(0);
    window.action(CommandId::ShowToolbar)->setChecked(true);
    window.action(CommandId::ShowStatusBar)->setChecked(true);
    loadSettings(window, store);
    // The font stored is every window's.
    commands.preferences().setTreeFont(window.treeView()->font());
    commands.files().setRecentFiles(loadRecentFiles(store));
    PrintOptions printing = loadPrintOptions(store, PrintOptions{});
    // Asking for the default printer may wait on the print system: it is asked only while no
    // paper is stored, before the first run has ended.
    if (!loadPaper(store))
        printing.paper = personsPaper(defaultPrinterPaper(), QLocale::system().measurementSystem());
    commands.preferences().setPrintOptions(printing);

    int count = 0;
    const QStringList words = splitCommandLine(commandLine, count, 5);
    // An empty first word (a quoted "") names no file; with an empty path the command would
    // ask for one in the open dialog before the window is even shown.
    if (count >= 1 && !words.at(1).isEmpty())
        commands.files().openTree(words.at(1));
}

}  // namespace quendle
