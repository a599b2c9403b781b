// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>

namespace quendle {

class MainWindow;

// Restores the window's position, size and state and the tree's font from the "Settings"
// section of `store`. A key that is missing, or whose text does not convert, leaves its
// property as it is; a placement off every screen comes back onto the primary one.
void loadSettings(MainWindow& window, QSettings& store);

// Stores the window's normal placement and state and the tree's font. A minimized window
// stores only the font; a maximized one is restored to its normal placement first.
void saveSettings(MainWindow& window, QSettings& store);

// The window's find bar takes its boxes from `store` as it opens, and keeps them there each
// time one changes.
void keepFindOptions(MainWindow& window, QSettings& store);

}  // namespace quendle
