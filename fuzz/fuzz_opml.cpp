// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the OPML reader. Every input must end in an outline or in an
// error; an outline must be well formed and no larger than a tree, and writing it and
// reading that back must give the same outline: a label read from XML holds only characters
// XML carries, so the writer has nothing to replace.
#include <interchange/opml.h>

#include "outlinecheck.h"

#include <cstdint>

using namespace quendle;
using namespace quendle::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ReadOutcome first = readOpml(QByteArrayView(data, qsizetype(size)), Limits.nodes);
    if (!checkRead(first))
        return 0;
    const ReadOutcome again =
        readOpml(writeOpml(first.outline, QStringLiteral("fuzz")), Limits.nodes);
    check(again.ok() && again.outline == first.outline);
    return 0;
}
