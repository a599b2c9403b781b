#include "document/document.h"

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
    // A tree that stands as its file does needs no keeping: a recovery file would offer an
    // older tree than the file.
    connect(&m_history, &QUndoStack::cleanChanged, this, [this](bool clean) {
        if (clean && m_recovery)
            m_recovery->remove();
    });
}

Document::~Document()
{
    // The history empties itself as it goes, which makes it clean: that is no save, and the
    // tree kept at close stays.
    m_history.disconnect(this);
}

void Document::markSaved(const QString& path)
{
    m_filePath = path;
    m_history.setClean();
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
