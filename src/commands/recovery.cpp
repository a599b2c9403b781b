// Undo and redo, and keeping a tree with unsaved changes in the recovery file.
#include "commands/commands.h"

#include "commands/treechanges.h"
#include "tree/failure.h"
#include "tree/treefile.h"
#include "window/treeview.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <new>

namespace quendle {

namespace {

// The steps kept: every one back to the last hundred at least, with room to spare.
constexpr int HistoryLimit = 500;
// How long unsaved changes wait before the recovery file is refreshed.
constexpr int RefreshMilliseconds = 30'000;

}  // namespace

RecoveryFile::RecoveryFile(QString path) : m_path(std::move(path))
{
    if (m_path.isEmpty()) {
        m_path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                 QStringLiteral("/recovery.nod");
    }
}

bool RecoveryFile::exists() const
{
    const QFileInfo info(m_path);
    return info.isFile();
}

void Commands::setUpHistory()
{
    m_history.setUndoLimit(HistoryLimit);
    m_refresh.setSingleShot(true);
    m_refresh.setInterval(RefreshMilliseconds);
    QObject::connect(&m_refresh, &QTimer::timeout, &m_tree, [this] { keepUnsavedTree(); });
    // The first change after a save or a refresh starts the wait; later ones join it.
    QObject::connect(&m_history, &QUndoStack::indexChanged, &m_tree, [this] {
        if (!m_history.isClean() && !m_refresh.isActive())
            m_refresh.start();
    });
}

void Commands::record(TreeChange* change)
{
    m_history.push(change);
}

void Commands::undo()
{
    disarmChangeParent();
    dropPendingNode();
    m_history.undo();
}

void Commands::redo()
{
    disarmChangeParent();
    dropPendingNode();
    m_history.redo();
}

bool Commands::keepUnsavedTree()
{
    m_refresh.stop();
    if (!m_recovery || m_history.isClean())
        return false;
    try {
        QDir().mkpath(QFileInfo(m_recovery->path()).absolutePath());
        writeTreeFile(m_recovery->path(), m_tree.nodes());
    } catch (const Failure&) {
        return false;  // nowhere to keep it: the window closes all the same
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (m_recoveryWritten)
        m_recoveryWritten();
    return true;
}

bool Commands::canRecover() const
{
    return m_recovery && m_recovery->exists();
}

void Commands::recoverTree()
{
    if (!m_recovery)
        return;
    disarmChangeParent();
    Nodes recovered;
    try {
        readTreeFile(m_recovery->path(), recovered);
    } catch (const Failure& failure) {
        m_dialogs.showError(failure.description());
        return;
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(QStringLiteral("There is not enough memory to recover the tree."));
        return;
    }
    record(new ReplaceTree(m_tree, QStringLiteral("Recover Unsaved Tree"),
                           m_tree.nodes().outlineOf(0), recovered.outlineOf(0), false));
}

}  // namespace quendle
