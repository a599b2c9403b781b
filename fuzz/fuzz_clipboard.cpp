// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the clipboard form's reader. Every input must end in an outline
// or in an error; an outline must be well formed and no larger than a tree, and the form is
// lossless, so writing it and reading that back gives the same outline.
#include <interchange/clipboardtree.h>

#include "outlinecheck.h"

#include <cstdint>

using namespace quendle;
using namespace quendle::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ReadOutcome first =
        readClipboardTree(QByteArrayView(data, qsizetype(size)), Limits.nodes);
    if (!checkRead(first))
        return 0;
    const ReadOutcome again = readClipboardTree(writeClipboardTree(first.outline), Limits.nodes);
    check(again.ok() && again.outline == first.outline);
    return 0;
}
