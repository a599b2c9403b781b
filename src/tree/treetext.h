// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace quendle {

// The text of a tree file: a UTF-8 byte-order mark is skipped, and the rest is read as
// UTF-8 when it is valid UTF-8, otherwise as Windows-1252.
QString decodeTreeFile(QByteArrayView bytes);

// The character that `byte` stands for in Windows-1252.
QChar fromWindows1252(unsigned char byte);

// Splits the text of a tree file into items, one at a time.
class TreeItemReader final {
public:
    explicit TreeItemReader(QStringView text) : m_text(text) {}

    // The next item; nothing once the text is used up. An item views the text, or, where
    // two double quotes stood for one, text the reader keeps; either lasts as long as the
    // text and the reader.
    std::optional<QStringView> next();
    // Where the text after the last item given begins.
    qsizetype position() const { return m_pos; }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
    std::vector<QString> m_unquoted;
};

}  // namespace quendle
