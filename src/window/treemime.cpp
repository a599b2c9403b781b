// SPDX-License-Identifier: MIT
#include "window/treemime.h"

#include "interchange/clipboardtree.h"
#include "interchange/html.h"
#include "interchange/indentedtext.h"

#include <algorithm>

namespace quendle {

std::unique_ptr<QMimeData> treeMimeData(const Outline& nodes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardTreeMimeType, writeClipboardTree(nodes));
    data->setText(writeIndentedText(nodes));
    // A bulleted list for word processors, mail programs and web editors.
    data->setHtml(writeHtmlList(nodes));
    return data;
}

bool holdsTree(const QMimeData& data)
{
    // Files from a file manager are no text to paste: the window opens a tree file.
    if (data.hasUrls() && !data.hasFormat(ClipboardTreeMimeType))
        return false;
    return data.hasFormat(ClipboardTreeMimeType) || data.hasText() || data.hasHtml();
}

MimeTree treeFromMimeData(const QMimeData& data, int maxEntries)
{
    if (data.hasFormat(ClipboardTreeMimeType))
        return {readClipboardTree(data.data(ClipboardTreeMimeType), maxEntries)};
    // Plain text that reads as an outline, with nodes at more than one level, is taken as
    // it is. A list copied from a browser or a word processor gives its plain text flat, or
    // with its bullets in front, and keeps its nesting in its HTML: the HTML is taken then.
    ReadOutcome plain;
    if (data.hasText()) {
        plain = readIndentedText(data.text(), maxEntries);
        const bool nested = std::any_of(plain.outline.begin(), plain.outline.end(),
                                        [](const OutlineEntry& e) { return e.depth > 0; });
        if (!plain.ok() || nested || !data.hasHtml())
            return {std::move(plain)};
    }
    if (!data.hasHtml())
        return {std::move(plain)};
    // The bytes, not html(): Qt's decoding believes any <meta charset>, even one that the
    // bytes cannot be.
    ReadOutcome html =
        readHtmlOutline(decodeHtml(data.data(QStringLiteral("text/html"))), maxEntries);
    if (!html.ok() || !html.outline.empty())
        return {std::move(html)};
    // HTML that holds no text to take (an image alone) leaves the plain text its say.
    const bool nothing = plain.outline.empty();
    return {std::move(plain), nothing};
}

}  // namespace quendle
