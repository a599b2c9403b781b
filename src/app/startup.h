#pragma once

#include <QSettings>
#include <QString>

namespace quendle {

class frmMain;
class Commands;

// The start-up sequence, run once before the window is first shown: no change of parent
// pending, the file description in the status box, both View items checked, the settings
// restored, and the file named first on the command line offered for opening.
void Form_Load(frmMain& form, Commands& commands, QSettings& store);

// The same, with the command-line string given instead of this process's.
void Form_Load(frmMain& form, Commands& commands, QSettings& store, const QString& commandLine);

}  // namespace quendle
