// SPDX-License-Identifier: MIT
#include "window/layout.h"

#include <cmath>

namespace quendle {

int roundTwips(double twips)
{
    return static_cast<int>(std::nearbyint(twips));  // the default rounding mode goes to even
}

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

LayoutResult computeLayout(const LayoutInput& in)
{
    LayoutResult out;
    if (in.showToolbar)
        out.toolbar = TwipsRect{0, 0, in.scaleWidth, in.toolbarHeight};
    const int statusHeight = roundTwips(in.statusHeight);
    if (in.showStatus)
        out.status = TwipsRect{0, in.scaleHeight - statusHeight, in.scaleWidth,
                               static_cast<double>(statusHeight)};
    double top = in.showToolbar ? in.toolbarHeight : 0;
    if (in.showFindBar) {
        out.findBar = TwipsRect{0, top, in.scaleWidth, in.findBarHeight};
        top += in.findBarHeight;
    }
    const int height = roundTwips(in.scaleHeight - top - (in.showStatus ? in.statusHeight : 0));
    // A negative height is refused, so the tree keeps its place until there is room again.
    if (height >= 0)
        out.tree = TwipsRect{0, top, in.scaleWidth, static_cast<double>(height)};
    return out;
}

}  // namespace quendle
