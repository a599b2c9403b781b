// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"
#include "document/recoveryfile.h"
#include "tasks/taskrunner.h"

#include <QList>
#include <QObject>

#include <functional>
#include <memory>

namespace quendle {

// The document's unsaved tree kept in its recovery file, and the trees left by editors
// that ended with unsaved changes, told of and recovered.
class RecoveryCommands final : public CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::RecoveryCommands)

public:
    explicit RecoveryCommands(CommandContext& context);

    // Writes the tree to its recovery file when it differs from what was last opened or
    // saved. Failed, with the reason, when no folder takes it.
    enum class Kept { Nothing, Written, Failed };
    Kept keepUnsavedTree(QString& reason);
    // Gives up what waits for the person before the window goes: an armed change of parent
    // ends, and a label being typed in place is kept as typed.
    void giveUpWaiting();
    // Whether a tree left by an editor that ended can be recovered.
    bool canRecover() const;
    // Replaces the tree with one left by an editor that ended, after asking, as one step;
    // with several, the person picks one, or takes one away.
    void recoverTree();
    // Says in the status line that a left-over tree can be recovered, when there is one. The
    // trees are looked for off the GUI thread, so a large one holds nothing up. Once a tree
    // is recovered or discarded, the notice tells what is left, and goes when nothing is,
    // unless the status line has shown something else since.
    void tellOfLeftOverTrees();
    // Stops the look that tellOfLeftOverTrees() started, at its next piece read, and waits for
    // it, telling nothing: the program is ending. A termination signal's
    // TaskProgress::endAll() stops it too.
    void stopLookingForLeftOvers();
    // Runs with a text for the status line.
    void setStatusHook(std::function<void(const QString&)> hook) { m_status = std::move(hook); }
    // Tells what the status line shows.
    void setStatusReader(std::function<QString()> reader) { m_statusShown = std::move(reader); }

private:
    // Asks about the left-over trees found, and recovers or discards as the person says.
    void chooseFrom(const QList<KeptTree>& trees);
    // Recovers `tree`; `others` are the left-over trees found beside it.
    void recoverFrom(const KeptTree& tree, const QList<KeptTree>& others);
    // The notice of the left-over trees `trees`; empty when there are none.
    QString noticeOf(const QList<KeptTree>& trees) const;
    // The notice, while the status line shows it, tells of `trees` now.
    void followNotice(const QList<KeptTree>& trees);
    // What the status line shows.
    QString statusShown() const;
    // Says in the status line where the unsaved tree was kept, when it is not the usual
    // folder and it was not said already.
    void tellWhereKept();
    QString keptAsideNotice(const QString& folder) const;

    std::function<void(const QString&)> m_status;
    std::function<QString()> m_statusShown;
    QString m_notice;     // the notice as it was shown; empty when none is
    QString m_keptAside;  // the folder, not the usual one, the status line said the tree is in
    QString m_trouble;    // what the status line was told of a recovery file not written
    QObject m_heard;      // where the refreshes of the recovery file are heard
    // The look for left-over trees, beside the window's tasks: it shows no progress, and
    // nothing waits for it. Going first, it stops a look still under way and waits for it.
    TaskRunner m_look;
};

}  // namespace quendle
