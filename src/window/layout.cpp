// SPDX-License-Identifier: MIT
#include "window/layout.h"

#include <QTextBoundaryFinder>

#include <cmath>
#include <vector>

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
    if (in.showPathBar) {
        out.pathBar = TwipsRect{0, top, in.scaleWidth, in.pathBarHeight};
        top += in.pathBarHeight;
    }
    const int height = roundTwips(in.scaleHeight - top - (in.showStatus ? in.statusHeight : 0));
    // A negative height is refused, so the tree keeps its place until there is room again.
    if (height >= 0)
        out.tree = TwipsRect{0, top, in.scaleWidth, static_cast<double>(height)};
    return out;
}

namespace {

const QString Separator = QStringLiteral("  |  ");
const QString Ellipsis = QStringLiteral("\u2026");

QString joined(const QString& file, bool modified, const QString& count, const QString& path)
{
    QString text;
    if (!file.isEmpty())
        text = file + (modified ? QStringLiteral(" \u2022") : QString()) + Separator;
    text += count;
    if (!path.isEmpty())
        text += Separator + path;
    return text;
}

// Where a text is cut when it is too wide.
enum class Cut { Start, Middle };

// The longest `text` cut at `where`, an ellipsis in place of what goes, that `fits` takes;
// empty when not even the ellipsis alone does. A character drawn from several code units
// (an accent, an emoji) stays whole.
QString elided(const QString& text, Cut where, const std::function<bool(const QString&)>& fits)
{
    std::vector<qsizetype> edges;  // where each character begins, and the text's end
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary())
        edges.push_back(at);
    const qsizetype characters = qsizetype(edges.size()) - 1;
    // `kept` characters of the text: its last ones, or the greater half at its beginning.
    const auto cut = [&](qsizetype kept) {
        const qsizetype tail = where == Cut::Start ? kept : kept / 2;
        return text.first(edges[kept - tail]) + Ellipsis + text.sliced(edges[characters - tail]);
    };
    if (!fits(cut(0)))
        return {};
    // The widest that fits, looked for by halves: a text only grows with what it keeps.
    qsizetype low = 0;            // fits
    qsizetype high = characters;  // does not fit, or keeps every character: no cut at all
    while (high - low > 1) {
        const qsizetype middle = low + (high - low) / 2;
        (fits(cut(middle)) ? low : high) = middle;
    }
    return cut(low);
}

}  // namespace

QString whereText(const WhereParts& parts)
{
    return joined(parts.file, parts.modified, parts.count, parts.path);
}

QString fitWhere(const WhereParts& parts, int room, const TextWidth& width)
{
    const auto fits = [&](const QString& text) { return width(text) <= room; };
    const QString whole = whereText(parts);
    if (fits(whole))
        return whole;
    if (!parts.path.isEmpty()) {
        // The path's end names the current node: its beginning goes first.
        const QString path = elided(parts.path, Cut::Start, [&](const QString& cut) {
            return fits(joined(parts.file, parts.modified, parts.count, cut));
        });
        if (!path.isEmpty())
            return joined(parts.file, parts.modified, parts.count, path);
        const QString withoutPath = joined(parts.file, parts.modified, parts.count, {});
        if (fits(withoutPath))
            return withoutPath;
    }
    if (!parts.file.isEmpty()) {
        // A name's beginning and its extension tell the file.
        const QString file = elided(parts.file, Cut::Middle, [&](const QString& cut) {
            return fits(joined(cut, parts.modified, parts.count, {}));
        });
        if (!file.isEmpty())
            return joined(file, parts.modified, parts.count, {});
    }
    return fits(parts.count) ? parts.count : QString();
}

}  // namespace quendle
