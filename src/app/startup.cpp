#include "startup.h"

#include "commands.h"
#include "frmmain.h"
#include "settings.h"
#include "utils.h"
#include "version.h"

namespace quendle {

namespace {

// What stays to be done once the settings are restored and the command line is split.
void prepare(frmMain& form, Commands& commands, QSettings& store)
{
    commands.AwaitingNewParent = false;
    form.TextStatus()->setText(QStringLiteral(QUENDLE_FILE_DESCRIPTION));
    form.mnuViewToolbar()->setChecked(true);
    form.mnuViewStatusbar()->setChecked(true);
    LoadSettings(form, store);
}

void offer(Commands& commands, const QStringList& words, int count)
{
    // An empty first word (a quoted "") names no file; with an empty path the command would
    // ask for one in the open dialog before the window is even shown.
    if (count >= 1 && !words.at(1).isEmpty())
        commands.OpenTree(words.at(1));
}

}  // namespace

void Form_Load(frmMain& form, Commands& commands, QSettings& store)
{
    prepare(form, commands, store);
    int count = 0;
    const QStringList words = SplitCommandLine(count, 5);
    offer(commands, words, count);
}

void Form_Load(frmMain& form, Commands& commands, QSettings& store, const QString& commandLine)
{
    prepare(form, commands, store);
    int count = 0;
    const QStringList words = SplitCommandLine(commandLine, count, 5);
    offer(commands, words, count);
}

}  // namespace quendle
