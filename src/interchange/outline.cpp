#include "interchange/outline.h"

#include <algorithm>

namespace quendle {

int firstLabelHolding(const Outline& outline, QChar c)
{
    const auto found = std::find_if(outline.begin(), outline.end(),
                                    [c](const OutlineEntry& e) { return e.label.contains(c); });
    return found == outline.end() ? -1 : int(found - outline.begin());
}

QString tooManyNodes(int maxEntries)
{
    return QStringLiteral("The outline holds more than %1 nodes; a tree cannot hold more.")
        .arg(maxEntries);
}

}  // namespace quendle
