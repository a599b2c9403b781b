// SPDX-License-Identifier: MIT
#pragma once

#include <optional>

namespace quendle {

inline constexpr int TwipsPerPixel = 15;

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
};

// Where the layout puts each control; an absent tree place means the tree keeps its own.
struct LayoutResult {
    std::optional<TwipsRect> toolbar;  // absent: hidden
    std::optional<TwipsRect> status;   // absent: hidden
    std::optional<TwipsRect> tree;     // absent: no room, the tree stays where it is
    std::optional<TwipsRect> findBar;  // absent: hidden
};

// A whole number of twips, a half going to the even neighbour.
int roundTwips(double twips);
// The nearest whole number of device-independent pixels to `twips`.
int pixels(double twips);

// The toolbar spans the top, the status box the bottom, the tree fills the rest; a find bar
// that shows stands under the toolbar and the tree gives up its height.
LayoutResult computeLayout(const LayoutInput& in);

}  // namespace quendle
