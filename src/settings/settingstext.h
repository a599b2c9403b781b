// SPDX-License-Identifier: MIT
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

namespace quendle {

// The unit the window's placement is stored in: a twentieth of a point, 15 to a pixel.
inline constexpr int TwipsPerPixel = 15;

// The store holds text only. These turn the window's and the font's values into the texts
// that are stored and back; a text that does not convert, or converts to a value the
// property cannot take, gives no value, and the property keeps what it has.
// Numbers are always written and read with "." as the decimal separator, whatever the locale.

// The largest position or size taken from the store, in twips: far beyond any screen.
inline constexpr double MaxPlacementTwips = 1'500'000;
// The largest font size taken from the store, in points.
inline constexpr double MaxFontPoints = 1638;

// A position or size in twips as single-precision decimal text: 750, -60, 112.5.
QString twipsToText(double twips);
// A position: any finite number within MaxPlacementTwips either side of zero.
std::optional<double> textToPosition(const QString& text);
// A size: above zero and at most MaxPlacementTwips.
std::optional<double> textToSize(const QString& text);

// The window state as text: "0" normal, "1" minimized, "2" maximized.
QString stateToText(int state);
// Only the three states convert.
std::optional<int> textToState(const QString& text);

// "True" or "False".
QString boolToText(bool value);
// "True" and "False" in any case, and whole numbers (0 false, any other true).
std::optional<bool> textToBool(const QString& text);

// A font size held to four decimal places, without trailing zeros: 8.25, 12.
QString fontSizeToText(double points);
// Above zero and at most MaxFontPoints, rounded to four decimal places.
std::optional<double> textToFontSize(const QString& text);

// The most tree files the Open Recent menu lists.
inline constexpr int MaxRecentFiles = 8;

// `path` first in the list of recent files, once, and at most MaxRecentFiles of them.
QStringList withRecentFile(const QStringList& files, const QString& path);
// The list of recent files as stored: nothing at all unless every entry is a full path
// (a garbled value gives an empty list), and at most MaxRecentFiles, each once.
QStringList recentFilesFrom(const QStringList& stored);

// A window's outer frame, in pixels, moved onto the screens when it lies on none of them:
// unless the strip along its top edge, where the title bar is, shows on one of `areas`
// (the screens' available areas), it is moved into `primary`, shrunk only where it does
// not fit, and as near as it can be to where it was.
QRect placeOnScreens(const QRect& outer, const QList<QRect>& areas, const QRect& primary);

}  // namespace quendle
