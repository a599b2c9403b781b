// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>

namespace quendle {

class Commands;
class Dialogs;
class Editors;
class MainWindow;

// What happens as the program ends, by a close of the window, by a termination signal or
// at the session's end: an unsaved tree is kept in its recovery file and the settings are
// saved. A close that cannot keep the tree says why in a box before the window goes. A
// signal (SIGTERM, SIGHUP, SIGINT) ends the program from any state: whatever waits (a box,
// the pick of a new parent, a task) is given up, a label being typed is kept as typed, the
// tree is kept and every event loop is left.

// The close of `window`, one of the windows of `editors`: its tree is kept once no other
// window shows it, and the last window open saves the settings to `store`.
void wireClose(Editors& editors, MainWindow& window, Commands& commands, Dialogs& dialogs,
               QSettings& store);

// A termination signal and the session's end keep every document of `editors` once; the
// signal then saves the settings of its newest window to `store` and ends the program.
void watchEnding(Editors& editors, QSettings& store);

// Whether a signal has asked the program to end; the start-up sequence may have been
// running when it came, and the program then ends without showing its window.
bool isEnding();

}  // namespace quendle
