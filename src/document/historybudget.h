// SPDX-License-Identifier: MIT
#pragma once

#include <QtGlobal>

#include <vector>

namespace quendle {

class Document;

// One memory budget for the histories of several documents: the program's, shared by
// every open tree, so that ten windows hold no more than one may. When the steps of all
// of them cost more than the budget together, the oldest steps of any document go first,
// but never a document's newest step, nor a step that stands between a saved tree and
// its file (undo must still reach the state the file holds).
class HistoryBudget final {
public:
    static constexpr qint64 DefaultBytes = qint64(256) << 20;
    explicit HistoryBudget(qint64 bytes = DefaultBytes) : m_bytes(bytes) {}
    HistoryBudget(const HistoryBudget&) = delete;
    HistoryBudget& operator=(const HistoryBudget&) = delete;

    qint64 bytes() const { return m_bytes; }
    void setBytes(qint64 bytes) { m_bytes = bytes; }

    void add(Document& document);
    void remove(Document& document);
    // Takes the oldest steps away until what every document holds fits the budget.
    void keep();
    // What the steps of every document hold together, in bytes.
    qint64 cost() const;

private:
    qint64 m_bytes;
    std::vector<Document*> m_documents;
};

}  // namespace quendle
