// SPDX-License-Identifier: MIT
#pragma once

#include "document/historybudget.h"
#include "document/recoveryfile.h"
#include "document/treemodel.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUndoStack>

#include <memory>

namespace quendle {

// A step of a document's history: it tells what it holds, so that the history stays within
// its memory budget, and makes a copy of itself as it stands.
class HistoryStep : public QUndoCommand {
public:
    using QUndoCommand::QUndoCommand;
    // About how many bytes the step holds.
    virtual qint64 memoryCost() const = 0;
    // A copy of this step, done already: pushed, it changes nothing.
    virtual HistoryStep* carriedOver() const = 0;

private:
    friend class Document;
    quint64 m_order = 0;  // when it was kept, among the steps of every document
};

// What a change asks of the window it was made in about the node it touched.
enum class ChangeShown {
    Selected,        // the node becomes current, selected and visible; 0: no node is current
    InView,          // the node is brought into view, the selection left as it is
    SelectionGoing,  // many selected nodes are about to go: the selection goes first
};

// One open tree: its nodes (behind the model every view shows), its history of changes,
// the file it was last opened from or saved to, and the recovery file that keeps it while
// it has changes not saved. Commands act on a document, through steps of its history; any
// number of windows show it, and the one the person last used shows what a change touched.
// The recovery file is refreshed off the GUI thread, from a copy of the tree made on it.
class Document final : public QObject {
    Q_OBJECT

public:
    explicit Document(QObject* parent = nullptr);
    ~Document() override;

    // The model every view of the document shows. Steps of the history change it; the
    // views read it.
    TreeModel& model() { return m_model; }
    const Nodes& nodes() const { return m_model.nodes(); }
    QUndoStack& history() { return m_history; }
    // Does `step` and keeps it in the history. The oldest steps go once the histories that
    // share its budget hold more than it (see HistoryBudget); the newest stays, however
    // large.
    void record(HistoryStep* step);
    // The most bytes the steps may hold together.
    static constexpr qint64 DefaultHistoryBudget = HistoryBudget::DefaultBytes;
    // A budget of this document's own, of `bytes`, shared with no other.
    void setHistoryBudget(qint64 bytes);
    // The budget of the program's documents, which outlives this one; null: its own.
    void shareHistoryBudget(HistoryBudget* shared);
    // What the steps hold together, in bytes.
    qint64 historyCost() const;

    // The tree file last opened or saved, empty for a tree never saved.
    const QString& filePath() const { return m_filePath; }
    bool isModified() const { return !m_history.isClean(); }
    // The tree now stands as the file at `path` holds it.
    void markSaved(const QString& path);
    // The tree came from the file at `path` (empty: none), with changes that file does not
    // hold: a recovered tree. Nothing is marked saved.
    void setUnsavedFile(const QString& path);
    // Whether the file came with a recovered tree, not from a file dialog or a save.
    bool isFileRecovered() const { return m_fileRecovered; }
    // The <head> of the OPML file the tree was imported from, as XML, written back on
    // export; empty for a tree that came otherwise.
    const QString& keptHead() const { return m_keptHead; }
    void setKeptHead(QString head) { m_keptHead = std::move(head); }

    // Where unsaved changes are kept; without a store they are not.
    void setRecoveryStore(const RecoveryStore* store);
    const RecoveryStore* recoveryStore() const { return m_store; }
    // The file this document's unsaved tree was last kept in; empty when none is. Waits for
    // a refresh under way.
    QString recoveryPath();
    // Whether the copy of the tree a refresh writes is being taken.
    bool isCopyingTree() const { return m_copy != nullptr; }
    // How long the first change after a save or a refresh waits before the recovery file is
    // refreshed; later changes join the wait. For tests: the program keeps its own.
    void setRecoveryInterval(int milliseconds) { m_refresh.setInterval(milliseconds); }

    enum class Kept { Nothing, Written, Failed };
    // Writes the tree to the recovery file when it has changes not saved, on the GUI thread,
    // after a refresh under way: what it writes is the last. Failed, with the reason, when no
    // folder of the store takes it.
    Kept keepUnsaved(QString& reason);
    // Takes the left-over file at `path` as this document's own recovery file, its own
    // old one going; false when another editor took it first.
    bool adoptRecovery(const QString& path);

    // The window the person last used among those that show the document: it shows what a
    // change touched. Null: every window does.
    const QObject* actingView() const { return m_actingView; }
    void setActingView(const QObject* view) { m_actingView = view; }
    // A window is about to change the tree: what every window on the document holds
    // unfinished (a label being typed into a node not yet a step) is finished first, so
    // that the history holds every change in the order the tree had them.
    void settleViews() { emit settling(); }
    // Asks the acting window to show `node` as `how` says (see showRequested).
    void show(ChangeShown how, int node = 0) { emit showRequested(how, node); }

signals:
    // What each window holds unfinished is to be finished now (settleViews()).
    void settling();
    // A change asks the window it was made in to show `node` as `how` says: each window
    // heeds it when it is the acting one.
    void showRequested(quendle::ChangeShown how, int node);
    // The recovery file was written, or could not be.
    void recoveryWritten();
    void recoveryFailed(const QString& reason);
    // The tree was saved to or opened from a file: its path may be another.
    void fileChanged();

private:
    friend class HistoryBudget;
    // For the budget: what each step holds, oldest first; how many of the oldest may go
    // (never the newest, nor one between the tree and the file it was saved to or opened
    // from); when step `i` was kept, among every document's steps; and the oldest `count`
    // steps taken away.
    std::vector<qint64> stepCosts() const;
    int stepsThatMayGo() const;
    quint64 stepOrder(int i) const;
    void dropOldestSteps(int count);
    // The refresh: a copy of the tree written off the GUI thread; when one is under way, the
    // next follows it. The copy is taken in slices, one an event-loop turn, so that a large
    // tree never holds the GUI thread up for long; a change to the tree meanwhile starts it
    // again.
    void refreshRecovery();
    void copySlice();
    void dropCopy();
    // Waits for the refresh under way, if any, and tells how it went.
    void settleRefresh();
    // Tells how a write of the recovery file went.
    Kept told(bool written, const QString& reason);

    TreeModel m_model;
    QUndoStack m_history;
    const QObject* m_actingView = nullptr;
    QString m_filePath;
    bool m_fileRecovered = false;
    QString m_keptHead;
    const RecoveryStore* m_store = nullptr;
    std::unique_ptr<RecoveryFile> m_recovery;
    QTimer m_refresh;
    // The copy of the tree for the refresh, while it is taken.
    QTimer m_nextSlice;
    std::shared_ptr<Outline> m_copy;
    Nodes::OutlineCursor m_copied;
    // How a refresh went: the reason it failed, when it did.
    struct Refreshed {
        bool written = false;
        QString reason;
    };
    // The refresh under way, which alone touches m_recovery while it runs.
    QFutureWatcher<Refreshed> m_writing;
    bool m_refreshing = false;
    bool m_refreshAgain = false;  // the refresh fell due again while one was under way
    HistoryBudget m_ownBudget;
    HistoryBudget* m_budget = &m_ownBudget;
};

}  // namespace quendle
