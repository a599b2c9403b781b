// Feeds arbitrary bytes to the clipboard form's reader. Every input must end in an outline
// or in an error; an outline must be well formed and no larger than a tree, and the form is
// lossless, so writing it and reading that back gives the same outline.
#include <interchange/clipboardtree.h>

#include <cstdint>
#include <cstdlib>

using namespace quendle;

namespace {

constexpr int MaxNodes = 32767;

void check(bool ok)
{
    if (!ok)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const ReadOutcome first = readClipboardTree(QByteArrayView(data, qsizetype(size)), MaxNodes);
    if (!first.ok()) {
        check(first.outline.empty());
        return 0;
    }
    check(isWellFormed(first.outline) && first.outline.size() <= MaxNodes);
    const ReadOutcome again = readClipboardTree(writeClipboardTree(first.outline), MaxNodes);
    check(again.ok() && again.outline == first.outline);
    return 0;
}
