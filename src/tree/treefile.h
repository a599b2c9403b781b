#pragma once

#include "tree/nodes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quendle {

// Writes the tree file at `path`: one record per node, in tree order (each node before its
// children, siblings in the order they are shown).
// Throws Failure; a failed write leaves whatever file was there before as it was.
void writeTreeFile(const QString& path, const Nodes& nodes);

// Rebuilds one node per item of the tree file at `path` into `nodes`.
// Throws Failure; the nodes rebuilt before the failure stay.
void readTreeFile(const QString& path, Nodes& nodes);

// The bytes writeTreeFile writes for `nodes`: each node's full path in double quotes,
// inner double quotes doubled, then CR LF; UTF-8 without a byte-order mark.
QByteArray treeFileBytes(const Nodes& nodes);

// Rebuilds one node per item of a tree file's `bytes` into `nodes`, as readTreeFile does
// with the file's contents. `fileName` names the file in failure descriptions.
void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName);

// The text of a tree file: a UTF-8 byte-order mark is skipped, and the rest is read as
// UTF-8 when it is valid UTF-8, otherwise as Windows-1252.
QString decodeTreeFile(QByteArrayView bytes);

// Splits the text of a tree file into items, one at a time.
class TreeItemReader final {
public:
    explicit TreeItemReader(QStringView text) : m_text(text) {}

    // The next item; nothing once the text is used up. An item views the text, or, where
    // two double quotes stood for one, text the reader keeps; either lasts as long as the
    // text and the reader.
    std::optional<QStringView> next();

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    std::vector<QString> m_unquoted;
};

}  // namespace quendle
