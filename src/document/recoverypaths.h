// SPDX-License-Identifier: MIT
#pragma once

#include <QFileInfo>
#include <QString>

// What the recovery store, its files and their locks share: the name a kept tree ends in,
// and what may stand at a path.
namespace quendle::recovery {

inline const QString Extension = QStringLiteral(".nod");

// Whether something, a dangling link included, stands at `path`.
inline bool taken(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// A regular file, not a link to one.
inline bool isPlainFile(const QString& path)
{
    const QFileInfo info(path);
    return !info.isSymLink() && info.isFile();
}

}  // namespace quendle::recovery
