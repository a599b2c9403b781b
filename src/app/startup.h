// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>
#include <QString>

namespace quendle {

class MainWindow;
class Commands;

// The start-up sequence, run once before the window is first shown: no change of parent
// armed, the file description in the status box, both View items checked, the settings
// restored, and the file named first on `commandLine` offered for opening.
void runStartup(MainWindow& window, Commands& commands, QSettings& store,
                const QString& commandLine);

}  // namespace quendle
