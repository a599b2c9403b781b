// SPDX-License-Identifier: MIT
#pragma once

#include "document/recoverylock.h"
#include "document/recoverystore.h"

#include <QString>

#include <memory>

namespace quendle {

class Nodes;

// One document's recovery file: a name of its own in the first folder of the store that
// takes it, and the lock that tells every other editor the file is in use. Beside it, the
// name of the tree file the document was opened from or saved to. Its writes may run on
// another thread than the rest of its calls, but never at the same time as one of them.
class RecoveryFile final {
public:
    explicit RecoveryFile(const RecoveryStore& store);
    // Lets the lock go: the file, if any, is then a left-over for the next editor.
    ~RecoveryFile();
    RecoveryFile(const RecoveryFile&) = delete;
    RecoveryFile& operator=(const RecoveryFile&) = delete;

    // The file the tree was last kept in; empty before the first write.
    const QString& path() const { return m_path; }
    bool exists() const;

    // Writes `nodes`, whole or not at all, and beside them `file`, the document's tree file
    // (empty: none). Never through a link nor onto anything that is not a regular file: such
    // a thing is left alone and another name taken. A folder that cannot be written gives
    // way to the next; false, with the reason, when none takes it.
    bool write(const Nodes& nodes, const QString& file, QString& reason);
    // Takes the file of a left-over tree for this document's own, in place of the one it
    // had, under a name of this editor's beside it; false when another editor took it first.
    bool adopt(const QString& path);
    // Takes away the file kept, if any.
    void remove();

private:
    // Locks a new name in `folder`; false when the folder takes none.
    bool claimName(const QString& folder);
    void release();

    const RecoveryStore& m_store;
    QString m_path;
    std::unique_ptr<RecoveryLock> m_lock;
};

}  // namespace quendle
