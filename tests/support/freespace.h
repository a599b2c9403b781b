// SPDX-License-Identifier: MIT
#pragma once

#include "tree/treefile.h"

#include <QDir>
#include <QHash>
#include <QString>

namespace quendle::test {

// A disk as full as a test wants: while it lives, each folder it names tells the free bytes
// named with it, and any other folder tells none (-1), to every write of a tree file.
class FreeSpace final {
public:
    explicit FreeSpace(QHash<QString, qint64> free)
    {
        setFreeBytesSource(
            [free](const QString& folder) { return free.value(QDir(folder).absolutePath(), -1); });
    }
    ~FreeSpace() { setFreeBytesSource({}); }
    FreeSpace(const FreeSpace&) = delete;
    FreeSpace& operator=(const FreeSpace&) = delete;
};

}  // namespace quendle::test
