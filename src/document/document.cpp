// SPDX-License-Identifier: MIT
#include "document/document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QtConcurrentRun>

#include <algorithm>

#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace quendle {

namespace {

// The steps kept: every one back to the last hundred at least, with room to spare.
constexpr int HistoryLimit = 500;
// How long unsaved changes wait before the recovery file is refreshed.
constexpr int RefreshMilliseconds = 2'000;

QString notEnoughMemory()
{
    return QCoreApplication::translate("quendle::RecoveryFile",
                                       "There is not enough memory to keep the tree.");
}

// The tree file as the note beside the recovery file names it: a later editor may start
// elsewhere.
QString noted(const QString& filePath)
{
    return filePath.isEmpty() ? QString() : QFileInfo(filePath).absoluteFilePath();
}

}  // namespace

Document::Document(QObject* parent) : QObject(parent)
{
    m_budget->add(*this);
    m_history.setUndoLimit(HistoryLimit);
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(RefreshMilliseconds);
    connect(&m_refresh, &QTimer::timeout, this, &Document::refreshRecovery);
    m_nextSlice.setSingleShot(true);
    m_nextSlice.setInterval(0);
    connect(&m_nextSlice, &QTimer::timeout, this, &Document::copySlice);
    // A change while the copy is taken makes what was copied worthless; the change's step
    // starts the wait for the next refresh.
    connect(&m_model, &TreeModel::aboutToChange, this, [this] {
        if (m_copy) {
            dropCopy();
            if (!m_refresh.isActive())
                m_refresh.start();
        }
    });
    connect(&m_writing, &QFutureWatcher<Refreshed>::finished, this, [this] {
        // A wait may have told of it already; a finish heard late is then no news.
        if (m_refreshing && m_writing.isFinished())
            settleRefresh();
    });
    // The first change after a save or a refresh starts the wait; later ones join it, so
    // that steady editing is kept all the same.
    connect(&m_history, &QUndoStack::indexChanged, this, [this] {
        if (!m_history.isClean() && !m_refresh.isActive())
            m_refresh.start();
    });
}

Document::~Document()
{
    m_budget->remove(*this);
    // The history empties itself as it goes: no refresh is started by that.
    m_history.disconnect(this);
    // A refresh not begun is dropped; one under way ends first: it writes through the
    // recovery file.
    m_writing.cancel();
    m_writing.waitForFinished();
}

void Document::record(HistoryStep* step)
{
    // One order for the steps of every document, so that a shared budget lets the oldest
    // of all of them go first.
    static quint64 kept = 0;
    step->m_order = ++kept;
    m_history.push(step);
    m_budget->keep();
}

void Document::setHistoryBudget(qint64 bytes)
{
    shareHistoryBudget(nullptr);
    m_ownBudget.setBytes(bytes);
    m_budget->keep();
}

void Document::shareHistoryBudget(HistoryBudget* shared)
{
    m_budget->remove(*this);
    m_budget = shared ? shared : &m_ownBudget;
    m_budget->add(*this);
}

qint64 Document::historyCost() const
{
    qint64 cost = 0;
    for (int i = 0; i < m_history.count(); ++i)
        cost += static_cast<const HistoryStep*>(m_history.command(i))->memoryCost();
    return cost;
}

std::vector<qint64> Document::stepCosts() const
{
    std::vector<qint64> costs;
    costs.reserve(std::size_t(m_history.count()));
    for (int i = 0; i < m_history.count(); ++i)
        costs.push_back(static_cast<const HistoryStep*>(m_history.command(i))->memoryCost());
    return costs;
}

int Document::stepsThatMayGo() const
{
    int mayGo = std::max(0, m_history.count() - 1);
    // Undo must still reach the tree the file holds: the steps after it stay.
    if (!m_filePath.isEmpty() && m_history.cleanIndex() >= 0)
        mayGo = std::min(mayGo, m_history.cleanIndex());
    return mayGo;
}

quint64 Document::stepOrder(int i) const
{
    return static_cast<const HistoryStep*>(m_history.command(i))->m_order;
}

void Document::dropOldestSteps(int first)
{
    const int count = m_history.count();
    if (first <= 0 || first >= count)
        return;
    // QUndoStack takes no step away from its bottom: it is rebuilt from copies of the steps
    // kept, each done already, with its clean state where it was when that is among them.
    // A push comes last, so the history stands at its top.
    std::vector<HistoryStep*> kept;
    for (int i = first; i < count; ++i) {
        const auto* step = static_cast<const HistoryStep*>(m_history.command(i));
        kept.push_back(step->carriedOver());
        kept.back()->m_order = step->m_order;
    }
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
    m_refreshAgain = false;
    dropCopy();
    settleRefresh();
    m_filePath = path;
    m_fileRecovered = false;
    m_history.setClean();
    emit fileChanged();
    if (m_recovery)
        m_recovery->remove();
}

void Document::setUnsavedFile(const QString& path)
{
    m_filePath = path;
    m_fileRecovered = !path.isEmpty();
    emit fileChanged();
}

void Document::setRecoveryStore(const RecoveryStore* store)
{
    settleRefresh();
    m_store = store;
    m_recovery = store ? std::make_unique<RecoveryFile>(*store) : nullptr;
}

QString Document::recoveryPath()
{
    settleRefresh();
    return m_recovery && m_recovery->exists() ? m_recovery->path() : QString();
}

void Document::refreshRecovery()
{
    if (!m_recovery || m_history.isClean())
        return;
    if (m_refreshing) {
        m_refreshAgain = true;
        return;
    }
    if (m_copy)
        return;  // being taken
    m_copy = std::make_shared<Outline>();
    m_copied = {};
    copySlice();
}

void Document::dropCopy()
{
    m_nextSlice.stop();
    m_copy.reset();
}

void Document::copySlice()
{
    // About 3 ms of the GUI thread a slice, whatever the tree's size.
    constexpr int SliceEntries = 1 << 16;
    if (!m_copy || !m_recovery) {
        dropCopy();
        return;
    }
    // What the history is at when the copy is done, copied here: the tree itself belongs to
    // the GUI thread.
    try {
        if (!nodes().continueOutline(m_copied, SliceEntries, *m_copy)) {
            m_nextSlice.start();
            return;
        }
    } catch (const std::bad_alloc&) {
        dropCopy();
        told(false, notEnoughMemory());
        return;
    }
    std::shared_ptr<const Outline> snapshot = std::exchange(m_copy, nullptr);
    RecoveryFile* recovery = m_recovery.get();
    m_refreshing = true;
    m_writing.setFuture(QtConcurrent::run([recovery, snapshot, file = noted(m_filePath)] {
        Refreshed outcome;
        try {
            Nodes copy;
            copy.insertOutline(0, 0, *snapshot);
            outcome.written = recovery->write(copy, file, outcome.reason);
        } catch (const std::bad_alloc&) {
            outcome.reason = notEnoughMemory();
        }
        return outcome;
    }));
}

void Document::settleRefresh()
{
    if (!m_refreshing)
        return;
    m_writing.waitForFinished();
    m_refreshing = false;
    const Refreshed outcome = m_writing.result();
    told(outcome.written, outcome.reason);
    // A refresh that fell due meanwhile runs now, from the tree as it then stands.
    if (std::exchange(m_refreshAgain, false))
        QTimer::singleShot(0, this, &Document::refreshRecovery);
}

Document::Kept Document::told(bool written, const QString& reason)
{
    if (!written) {
        emit recoveryFailed(reason);
        return Kept::Failed;
    }
    emit recoveryWritten();
    return Kept::Written;
}

Document::Kept Document::keepUnsaved(QString& reason)
{
    // A refresh under way ends first, so that this write is the last.
    m_refresh.stop();
    m_refreshAgain = false;
    dropCopy();
    settleRefresh();
    if (!m_recovery || m_history.isClean())
        return Kept::Nothing;
    return told(m_recovery->write(nodes(), noted(m_filePath), reason), reason);
}

bool Document::adoptRecovery(const QString& path)
{
    settleRefresh();
    return m_recovery && m_recovery->adopt(path);
}

}  // namespace quendle
