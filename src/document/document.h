#pragma once

#include "document/recoveryfile.h"
#include "document/treemodel.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace quendle {

// One open tree: its nodes (behind the model every view shows), its history of changes,
// the file it was last opened from or saved to, and the recovery file that keeps it while
// it has changes not saved. Commands act on a document; a window shows one.
class Document final : public QObject {
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    TreeModel& model() { return m_model; }
    const Nodes& nodes() const { return m_model.nodes(); }
    QUndoStack& history() { return m_history; }

    // The tree file last opened or saved, empty for a tree never saved.
    const QString& filePath() const { return m_filePath; }
    bool isModified() const { return !m_history.isClean(); }
    // The tree now stands as the file at `path` holds it.
    void markSaved(const QString& path);

    // Where unsaved changes are kept; without a store they are not.
    void setRecoveryStore(const RecoveryStore* store);
    const RecoveryStore* recoveryStore() const { return m_store; }
    // The file this document's unsaved tree was last kept in; empty when none is.
    QString recoveryPath() const;
    // How long unsaved changes wait before the recovery file is refreshed.
    void setRecoveryInterval(int milliseconds) { m_refresh.setInterval(milliseconds); }

    enum class Kept { Nothing, Written, Failed };
    // Writes the tree to the recovery file when it has changes not saved. Failed, with the
    // reason, when no folder of the store takes it.
    Kept keepUnsaved(QString& reason);
    // Takes the left-over file at `path` as this document's own recovery file, its own
    // old one going; false when another editor took it first.
    bool adoptRecovery(const QString& path);

signals:
    // The recovery file was written, or could not be.
    void recoveryWritten();
    void recoveryFailed(const QString& reason);

private:
    TreeModel m_model;
    QUndoStack m_history;
    QString m_filePath;
    const RecoveryStore* m_store = nullptr;
    std::unique_ptr<RecoveryFile> m_recovery;
    QTimer m_refresh;
};

}  // namespace quendle
