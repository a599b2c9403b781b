// SPDX-License-Identifier: MIT
#pragma once

#include <QSettings>

#include <memory>

namespace quendle {

class MainWindow;

// The per-user settings store: the platform's native form (a file under the user's
// configuration folder on Linux, the registry on Windows), organisation and application "Quendle".
std::unique_ptr<QSettings> openSettingsStore();

// Restores the window's position, size and state and the tree's font from the "Settings"
// section of `store`, one key after the other, each applied before the next is read. A key
// that is missing, or whose text does not convert, leaves its property as it is.
void loadSettings(MainWindow& window, QSettings& store);

// The tree files last opened or saved, newest first, from the key "RecentFiles" of the
// "Settings" section; an empty list when it is missing or garbled.
QStringList loadRecentFiles(QSettings& store);
void saveRecentFiles(QSettings& store, const QStringList& files);

// Stores the window's normal placement and state and the tree's font. A minimized window
// stores only the font; a maximized one is restored to its normal placement first.
void saveSettings(MainWindow& window, QSettings& store);

}  // namespace quendle
