// SPDX-License-Identifier: MIT
#pragma once

#include <QFont>
#include <QSettings>

#include <memory>
#include <optional>

namespace quendle {

// The per-user settings store: the platform's native form (a file under the user's
// configuration folder on Linux, the registry on Windows), organisation and application "Quendle".
std::unique_ptr<QSettings> openSettingsStore();

// A window's normal placement as the "Settings" section keeps it, in twips.
struct WindowPlacement {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Reads the placement keys over `placement`, one after the other: a key that is missing,
// that holds the value's own text, or whose text does not convert, leaves its value as it
// is. Whether any value changed.
bool loadPlacement(QSettings& store, WindowPlacement& placement);
// A placement left on a screen that is gone, brought back onto the primary screen; the
// placement itself when it shows on a screen.
WindowPlacement placedOnScreens(const WindowPlacement& placement);
// The stored window state (the codes of the window's states), when it converts.
std::optional<int> loadWindowState(QSettings& store);
// Reads the six font keys over `font`, as loadPlacement does; whether it changed.
bool loadTreeFont(QSettings& store, QFont& font);

void saveWindowState(QSettings& store, int state);
void savePlacement(QSettings& store, const WindowPlacement& placement);
// Writes the font's keys and syncs the store.
void saveTreeFont(QSettings& store, const QFont& font);

// The tree files last opened or saved, newest first, from the key "RecentFiles" of the
// "Settings" section; an empty list when it is missing or garbled.
QStringList loadRecentFiles(QSettings& store);
void saveRecentFiles(QSettings& store, const QStringList& files);

}  // namespace quendle
