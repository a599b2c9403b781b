// SPDX-License-Identifier: MIT
// The settings meet the window here: the settings read and write values, the window takes
// and gives them.
#include "app/windowsettings.h"

#include "settings/findsettings.h"
#include "settings/settings.h"
#include "window/findbar.h"
#include "window/mainwindow.h"

#include <QGuiApplication>

namespace quendle {

namespace {

WindowPlacement placementOf(const MainWindow& window)
{
    return {window.leftTwips(), window.topTwips(), window.widthTwips(), window.heightTwips()};
}

// Where each value of a placement goes in the window.
struct Setter {
    double WindowPlacement::*value;
    void (MainWindow::*set)(double);
};
// In the order the keys are stored.
constexpr Setter AsStored[] = {{&WindowPlacement::left, &MainWindow::setLeftTwips},
                               {&WindowPlacement::top, &MainWindow::setTopTwips},
                               {&WindowPlacement::width, &MainWindow::setWidthTwips},
                               {&WindowPlacement::height, &MainWindow::setHeightTwips}};
// A smaller size before the place it allows.
constexpr Setter SizeFirst[] = {AsStored[2], AsStored[3], AsStored[0], AsStored[1]};

// Each value of `placement` that differs from the window's, in the order given.
void place(MainWindow& window, const WindowPlacement& placement, const Setter (&order)[4])
{
    const WindowPlacement now = placementOf(window);
    for (const Setter& setter : order) {
        if (placement.*setter.value != now.*setter.value)
            (window.*setter.set)(placement.*setter.value);
    }
}

// Wayland leaves a window's place on the screen to the compositor: a window can neither
// move itself nor learn where it stands. Its size still applies.
bool windowsPlaceThemselves()
{
    return !QGuiApplication::platformName().startsWith(u"wayland");
}

}  // namespace

void loadSettings(MainWindow& window, QSettings& store)
{
    WindowPlacement placement = placementOf(window);
    if (loadPlacement(store, placement))
        place(window, placement, AsStored);
    place(window, placedOnScreens(placementOf(window)), SizeFirst);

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
        WindowPlacement placement = placementOf(window);
        if (!windowsPlaceThemselves()) {
            // The place the window had in a session where windows place themselves is kept
            // for the next such session; this one's size is stored.
            WindowPlacement stored = placement;
            loadPlacement(store, stored);
            placement.left = stored.left;
            placement.top = stored.top;
        }
        savePlacement(store, placement);
    }
    saveTreeFont(store, window.treeView()->font());
}

void keepFindOptions(MainWindow& window, QSettings& store)
{
    window.findBar()->setOptionsStore(
        [&store] { return loadFindOptions(store); },
        [&store](const FindOptions& options) { saveFindOptions(store, options); });
}

}  // namespace quendle
