// SPDX-License-Identifier: MIT
// One memory budget for the histories of several documents.
#include "document/historybudget.h"

#include "document/document.h"

#include <algorithm>

namespace quendle {

void HistoryBudget::add(Document& document)
{
    if (std::find(m_documents.begin(), m_documents.end(), &document) == m_documents.end())
        m_documents.push_back(&document);
}

void HistoryBudget::remove(Document& document)
{
    m_documents.erase(std::remove(m_documents.begin(), m_documents.end(), &document),
                      m_documents.end());
}

qint64 HistoryBudget::cost() const
{
    qint64 total = 0;
    for (const Document* document : m_documents)
        total += document->historyCost();
    return total;
}

void HistoryBudget::keep()
{
    // What each document holds, step by step, and how far its oldest steps may go.
    struct Held {
        Document* document;
        std::vector<qint64> costs;
        int mayGo;      // how many of its oldest steps may go
        int going = 0;  // how many go
    };
    std::vector<Held> held;
    qint64 total = 0;
    for (Document* document : m_documents) {
        Held h{document, document->stepCosts(), document->stepsThatMayGo()};
        for (const qint64 cost : h.costs)
            total += cost;
        held.push_back(std::move(h));
    }
    // The oldest step of all those that may go, again and again, until the rest fit.
    while (total > m_bytes) {
        Held* oldest = nullptr;
        for (Held& h : held) {
            if (h.going < h.mayGo && (!oldest || h.document->stepOrder(h.going) <
                                                     oldest->document->stepOrder(oldest->going)))
                oldest = &h;
        }
        if (!oldest)
            break;  // what is left must stay, however large
        total -= oldest->costs[std::size_t(oldest->going++)];
    }
    for (const Held& h : held) {
        if (h.going > 0)
            h.document->dropOldestSteps(h.going);
    }
}

}  // namespace quendle
