#include "window/treemime.h"

#include "interchange/clipboardtree.h"
#include "interchange/indentedtext.h"

namespace quendle {

std::unique_ptr<QMimeData> treeMimeData(const Outline& nodes)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(ClipboardTreeMimeType, writeClipboardTree(nodes));
    data->setText(writeIndentedText(nodes));
    return data;
}

bool holdsTree(const QMimeData& data)
{
    // Files from a file manager are no text to paste: the window opens a tree file.
    if (data.hasUrls() && !data.hasFormat(ClipboardTreeMimeType))
        return false;
    return data.hasFormat(ClipboardTreeMimeType) || data.hasText();
}

ReadOutcome treeFromMimeData(const QMimeData& data, int maxEntries)
{
    if (data.hasFormat(ClipboardTreeMimeType))
        return readClipboardTree(data.data(ClipboardTreeMimeType), maxEntries);
    return readIndentedText(data.text(), maxEntries);
}

}  // namespace quendle
