// SPDX-License-Identifier: MIT
#pragma once

#include "settings/settingstext.h"

#include <QString>

#include <functional>
#include <optional>

namespace quendle {

// A place in twips.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const TwipsRect&, const TwipsRect&) = default;
};

// What the window layout needs to know, in twips.
struct LayoutInput {
    double scaleWidth = 0;  // client area
    double scaleHeight = 0;
    bool showToolbar = true;
    bool showStatus = true;
    double toolbarHeight = 0;  // the toolbar's height once it spans scaleWidth
    double statusHeight = 0;
    bool showFindBar = false;  // the find bar, between the toolbar and the tree
    double findBarHeight = 0;
    bool showPathBar = false;  // the way back from a focus, right above the tree
    double pathBarHeight = 0;
};

// Where the layout puts each control; an absent tree place means the tree keeps its own.
struct LayoutResult {
    std::optional<TwipsRect> toolbar;  // absent: hidden
    std::optional<TwipsRect> status;   // absent: hidden
    std::optional<TwipsRect> tree;     // absent: no room, the tree stays where it is
    std::optional<TwipsRect> findBar;  // absent: hidden
    std::optional<TwipsRect> pathBar;  // absent: hidden
};

// A whole number of twips, a half going to the even neighbour.
int roundTwips(double twips);
// The nearest whole number of device-independent pixels to `twips`.
int pixels(double twips);

// The toolbar spans the top, the status box the bottom, the tree fills the rest; a find bar
// that shows stands under the toolbar, a path bar right above the tree, and the tree gives
// up their height.
LayoutResult computeLayout(const LayoutInput& in);

// What the status line's where part tells, each part whole.
struct WhereParts {
    QString file;           // the file's name, or what stands for none
    bool modified = false;  // the tree has changes that are not saved: a "•" after the name
    QString count;          // the number of nodes, as a person reads it
    QString path;           // the current node's path; empty when none is current
};

// Measures a text's width, in whatever unit the room is given in.
using TextWidth = std::function<int(const QString&)>;

// The where part's whole text: "name •  |  12 nodes  |  path".
QString whereText(const WhereParts& parts);

// As much of the where part's text as `width` says fits in `room`. Parts go in an order:
// the path loses its beginning (an ellipsis in place of what goes) and then goes, then the
// file's name is cut in its middle (its "•" kept) and goes; the count is the last to go and
// is never cut: when the count alone does not fit, the text is empty.
QString fitWhere(const WhereParts& parts, int room, const TextWidth& width);

}  // namespace quendle
