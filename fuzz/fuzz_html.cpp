// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes, decoded as a paste decodes the clipboard's HTML (by its
// byte-order mark, or its declared charset unless the bytes cannot be in it), to the HTML
// reader: through the HTML5 parser's tree, or the tokenizer of our own for markup the
// parser would take too long over (libFuzzer's inputs of up to 1 MiB reach both). It never
// fails but for too many nodes; what it reads is well formed, with labels whose blanks are
// collapsed and trimmed. Written as the clipboard's list and read again, the outline comes
// back the same whenever htmlKeeps allows every label, and with the same shape in any case.
// Written as a page it is well-formed XML.
#include <interchange/html.h>

#include "outlinecheck.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <vector>

using namespace quendle;
using namespace quendle::fuzz;

namespace {

bool collapsed(const QString& label)
{
    for (const QChar c : label) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == QChar(0xA0))
            return false;
    }
    return !label.startsWith(u' ') && !label.endsWith(u' ') && !label.contains(u"  ");
}

bool sameShape(const Outline& a, const Outline& b)
{
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const OutlineEntry& x, const OutlineEntry& y) { return x.depth == y.depth; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString html =
        decodeHtml(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ReadOutcome first = readHtmlOutline(html, Limits.nodes);
    if (!checkRead(first)) {
        check(first.error == tooManyNodes(Limits.nodes) || first.error == tooDeep(Limits.levels));
        return 0;
    }
    const Outline& outline = first.outline;
    check(std::all_of(outline.begin(), outline.end(),
                      [](const OutlineEntry& e) { return collapsed(e.label); }));

    const ReadOutcome list = readHtmlOutline(writeHtmlList(outline), Limits.nodes);
    check(list.ok() && sameShape(list.outline, outline));
    if (std::all_of(outline.begin(), outline.end(),
                    [](const OutlineEntry& e) { return htmlKeeps(e.label); }))
        check(list.outline == outline);

    std::vector<bool> open(outline.size());
    for (std::size_t i = 0; i < open.size(); i += 2)
        open[i] = true;
    QXmlStreamReader page(writeHtmlPage(outline, open, QStringLiteral("fuzz")));
    while (!page.atEnd())
        page.readNext();
    check(!page.hasError());
    return 0;
}
