// SPDX-License-Identifier: MIT
// The settings meet the window here: the settings read and write values, the window takes
// and gives them.
#include "app/windowsettings.h"

#include "settings/settings.h"
#include "window/mainwindow.h"

namespace quendle {

namespace {

WindowPlacement placementOf(const MainWindow& window)
{
    return {window.leftTwips(), window.topTwips(), window.widthTwips(), window.heightTwips()};
}

// Each value that differs from the window's, in the order the keys are stored.
void place(MainWindow& window, const WindowPlacement& placement)
{
    const WindowPlacement now = placementOf(window);
    if (placement.left != now.left)
        window.setLeftTwips(placement.left);
    if (placement.top != now.top)
        window.setTopTwips(placement.top);
    if (placement.width != now.width)
        window.setWidthTwips(placement.width);
    if (placement.height != now.height)
        window.setHeightTwips(placement.height);
}

}  // namespace

void loadSettings(MainWindow& window, QSettings& store)
{
    WindowPlacement placement = placementOf(window);
    if (loadPlacement(store, placement))
        place(window, placement);
    // A smaller size comes before the place it allows.
    const WindowPlacement shown = placementOf(window);
    const WindowPlacement onScreen = placedOnScreens(shown);
    if (onScreen.width != shown.width)
        window.setWidthTwips(onScreen.width);
    if (onScreen.height != shown.height)
        window.setHeightTwips(onScreen.height);
    if (onScreen.left != shown.left)
        window.setLeftTwips(onScreen.left);
    if (onScreen.top != shown.top)
        window.setTopTwips(onScreen.top);

    if (const std::optional<int> state = loadWindowState(store))
        window.setPlacementState(static_cast<PlacementState>(*state));

    QFont font = window.treeView()->font();
    if (loadTreeFont(store, font))
        window.treeView()->setTreeFont(font);
}

void saveSettings(MainWindow& window, QSettings& store)
{
    const PlacementState state = window.placementState();
    if (state != PlacementState::Minimized) {
        saveWindowState(store, static_cast<int>(state));
        if (state != PlacementState::Normal)
            window.setPlacementState(PlacementState::Normal);
        savePlacement(store, placementOf(window));
    }
    saveTreeFont(store, window.treeView()->font());
}

}  // namespace quendle
