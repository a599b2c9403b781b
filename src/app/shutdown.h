#pragma once

#include <QSettings>

namespace quendle {

class MainWindow;
class Commands;

// What happens as the program ends, by a close of the window, by a termination signal or
// at the session's end: an unsaved tree is kept in the recovery file and the settings are
// saved. A signal (SIGTERM, SIGHUP, SIGINT) closes the window as a person would.
void wireShutdown(MainWindow& window, Commands& commands, QSettings& store);

}  // namespace quendle
