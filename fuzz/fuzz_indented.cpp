// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes, read as UTF-8, to the indented text reader. It never fails but for
// too many nodes or too many levels; what it reads is well formed, and its labels are ones Markdown
// keeps, so writing the outline as Markdown and reading that gives it again. Written as indented
// text it comes back the same whenever indentedTextKeeps allows every label, and well formed in any
// case.
#include <interchange/indentedtext.h>

#include "outlinecheck.h"

#include <algorithm>
#include <cstdint>

using namespace quendle;
using namespace quendle::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const ReadOutcome first = readIndentedText(text, Limits.nodes);
    if (!checkRead(first)) {
        check(first.error == tooManyNodes(Limits.nodes) || first.error == tooDeep(Limits.levels));
        return 0;
    }
    const Outline& outline = first.outline;
    check(std::all_of(outline.begin(), outline.end(),
                      [](const OutlineEntry& e) { return markdownKeeps(e.label); }));

    check(readIndentedText(writeMarkdown(outline), Limits.nodes, TextFlavour::Markdown).outline ==
          outline);

    const ReadOutcome plain = readIndentedText(writeIndentedText(outline), Limits.nodes);
    check(plain.ok() && isWellFormed(plain.outline));
    if (std::all_of(outline.begin(), outline.end(),
                    [](const OutlineEntry& e) { return indentedTextKeeps(e.label); }))
        check(plain.outline == outline);
    return 0;
}
