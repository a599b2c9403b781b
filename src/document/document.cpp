// SPDX-License-Identifier: MIT
#include "document/document.h"

#include <vector>

namespace quendle {

namespace {

// The steps kept: every one back to the last hundred at least, with room to spare.
constexpr int HistoryLimit = 500;
// How long unsaved changes wait before the recovery file is refreshed.
constexpr int RefreshMilliseconds = 30'000;

}  // namespace

Document::Document(QObject* parent) : QObject(parent)
{
    m_history.setUndoLimit(HistoryLimit);
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(RefreshMilliseconds);
    connect(&m_refresh, &QTimer::timeout, this, [this] {
        QString reason;
        keepUnsaved(reason);
    });
    // The first change after a save or a refresh starts the wait; later ones join it.
    connect(&m_history, &QUndoStack::indexChanged, this, [this] {
        if (!m_history.isClean() && !m_refresh.isActive())
            m_refresh.start();
    });
}

Document::~Document()
{
    // The history empties itself as it goes: no refresh is started by that.
    m_history.disconnect(this);
}

void Document::record(HistoryStep* step)
{
    m_history.push(step);
    keepWithinBudget();
}

qint64 Document::historyCost() const
{
    qint64 cost = 0;
    for (int i = 0; i < m_history.count(); ++i)
        cost += static_cast<const HistoryStep*>(m_history.command(i))->memoryCost();
    return cost;
}

void Document::keepWithinBudget()
{
    const int count = m_history.count();
    std::vector<qint64> costs(std::size_t(count), 0);
    qint64 total = 0;
    for (int i = 0; i < count; ++i)
        total += costs[std::size_t(i)] =
            static_cast<const HistoryStep*>(m_history.command(i))->memoryCost();
    int first = 0;  // the oldest step kept
    while (total > m_budget && first < count - 1)
        total -= costs[std::size_t(first++)];
    if (first == 0)
        return;
    // QUndoStack takes no step away from its bottom: it is rebuilt from copies of the steps
    // kept, each done already, with its clean state where it was when that is among them.
    // A push comes last, so the history stands at its top.
    std::vector<HistoryStep*> kept;
    for (int i = first; i < count; ++i)
        kept.push_back(static_cast<const HistoryStep*>(m_history.command(i))->carriedOver());
    const int clean = m_history.cleanIndex() - first;  // in the rebuilt history
    m_history.clear();
    for (std::size_t i = 0; i < kept.size(); ++i) {
        if (clean == int(i))
            m_history.setClean();
        m_history.push(kept[i]);
    }
    if (clean == int(kept.size()))
        m_history.setClean();
    else if (clean < 0)
        m_history.resetClean();
}

void Document::markSaved(const QString& path)
{
    m_filePath = path;
    m_history.setClean();
    emit fileChanged();
    if (m_recovery)
        m_recovery->remove();
}

void Document::setRecoveryStore(const RecoveryStore* store)
{
    m_store = store;
    m_recovery = store ? std::make_unique<RecoveryFile>(*store) : nullptr;
}

QString Document::recoveryPath() const
{
    return m_recovery && m_recovery->exists() ? m_recovery->path() : QString();
}

Document::Kept Document::keepUnsaved(QString& reason)
{
    m_refresh.stop();
    if (!m_recovery || m_history.isClean())
        return Kept::Nothing;
    if (!m_recovery->write(nodes(), reason)) {
        emit recoveryFailed(reason);
        return Kept::Failed;
    }
    emit recoveryWritten();
    return Kept::Written;
}

bool Document::adoptRecovery(const QString& path)
{
    return m_recovery && m_recovery->adopt(path);
}

}  // namespace quendle
