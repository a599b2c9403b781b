// SPDX-License-Identifier: MIT
// The trees kept in recovery files: this document's own, and those left by editors that
// ended with unsaved changes.
#include "commands/recoverycommands.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "tree/failure.h"
#include "tree/treefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include <memory>
#include <new>
#include <utility>

namespace quendle {

namespace {

// When a tree was kept, as the person reads it: the time alone for today.
QString whenKept(const QDateTime& written)
{
    // The C locale keeps month names and digits the same whatever language the system uses. A tree
    // kept at 9:07 today reads "09:07", one from another day reads like "5 Mar 2024, 09:07".
    const QLocale c = QLocale::c();
    if (written.date() == QDate::currentDate())
        return c.toString(written, QStringLiteral("HH:mm"));
    return c.toString(written, QStringLiteral("d MMM yyyy, HH:mm"));
}

QString nodeCount(int nodes)
{
    return nodes == 1 ? RecoveryCommands::tr("1 node")
                      : RecoveryCommands::tr("%1 nodes").arg(nodes);
}

}  // namespace
RecoveryCommands::Kept RecoveryCommands::keepUnsavedTree(QString& reason)
{
    // Failed leaves the switch instead of returning, so a value without a case of its own also
    // ends up as Failed.
    switch (m_document.keepUnsaved(reason)) {
        case Document::Kept::Nothing:
            return Kept::Nothing;
        case Document::Kept::Written:
            return Kept::Written;
        case Document::Kept::Failed:
            break;
    }
    return Kept::Failed;
}

void RecoveryCommands::giveUpWaiting()
{
    settle(Waiting::Keep::Find);
}

bool RecoveryCommands::canRecover() const
{
    const RecoveryStore* store = m_document.recoveryStore();
    return store && store->hasLeftOver();
}

RecoveryCommands::RecoveryCommands(CommandContext& context) : CommandPart(context)
{
    QObject::connect(&m_document, &Document::recoveryWritten, &m_heard,
                     [this] { tellWhereKept(); });
    QObject::connect(
        &m_document, &Document::recoveryFailed, &m_heard, [this](const QString& reason) {
            m_trouble = QCoreApplication::translate(
                            "quendle::Commands", "The unsaved tree cannot be kept for recovery: %1")
                            .arg(reason);
            if (m_status)
                m_status(m_trouble);
        });
}

void RecoveryCommands::tellOfLeftOverTrees()
{
    const RecoveryStore* store = m_document.recoveryStore();
    if (!store || !m_status || m_look.isRunning())
        return;
    // Each file is read a piece at a time; between pieces the look hears a stop.
    auto found = std::make_shared<QList<KeptTree>>();
    m_look.start(
        {},
        [store, found](TaskProgress& progress) {
            *found = store->leftOver(
                [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
        },
        [this, found](std::exception_ptr thrown) {
            // Stopped, or out of memory: nothing is told.
            if (thrown || found->isEmpty())
                return;
            m_notice = noticeOf(*found);
            m_status(m_notice);
        });
}

void RecoveryCommands::stopLookingForLeftOvers()
{
    m_look.abandon();
}

void RecoveryCommands::tellWhereKept()
{
    const RecoveryStore* store = m_document.recoveryStore();
    const QString path = m_document.recoveryPath();
    if (!store || !m_status || path.isEmpty() || store->folders().isEmpty())
        return;
    // What the status line said of a trouble no longer holds once the tree is kept: it goes,
    // unless something else was said since.
    const QString shown = statusShown();
    const bool troubleShown = !m_trouble.isEmpty() && shown == m_trouble;
    m_trouble.clear();
    const QString folder = QFileInfo(path).absolutePath();
    if (QDir(folder) == QDir(store->folders().first())) {
        if (troubleShown || (!m_keptAside.isEmpty() && shown == keptAsideNotice(m_keptAside)))
            m_status(QString());
        m_keptAside.clear();
        return;
    }
    if (folder == m_keptAside && !troubleShown)
        return;
    m_keptAside = folder;
    m_status(keptAsideNotice(folder));
}

QString RecoveryCommands::keptAsideNotice(const QString& folder) const
{
    return tr("The unsaved tree is kept in %1: the usual folder cannot be written")
        .arg(QDir::toNativeSeparators(folder));
}

QString RecoveryCommands::noticeOf(const QList<KeptTree>& trees) const
{
    if (trees.isEmpty())
        return {};
    //: The menu and its item that recover a tree, as the menus name them.
    const QString where = tr("Edit \u2192 Recover Unsaved Tree");
    if (trees.size() == 1) {
        return tr("An unsaved tree from %1, %2, can be recovered: %3")
            .arg(whenKept(trees.first().written), nodeCount(trees.first().nodes), where);
    }
    return tr("%1 unsaved trees can be recovered: %2").arg(QString::number(trees.size()), where);
}

void RecoveryCommands::followNotice(const QList<KeptTree>& trees)
{
    if (m_notice.isEmpty())
        return;
    // Another message has taken the status line's place: it stays, and the notice is over.
    if (statusShown() != m_notice) {
        m_notice.clear();
        return;
    }
    m_notice = noticeOf(trees);
    m_status(m_notice);
}

QString RecoveryCommands::statusShown() const
{
    return m_statusShown ? m_statusShown() : QString();
}

void RecoveryCommands::recoverTree()
{
    const RecoveryStore* store = m_document.recoveryStore();
    if (!store || refuseWhileTaskRuns())
        return;
    // Each left-over file is read, a piece at a time, to tell its nodes: off the GUI thread,
    // as a task that Cancel stops between pieces.
    auto trees = std::make_shared<QList<KeptTree>>();
    runTask(
        {tr("Recover Unsaved Tree"), tr("Looking for unsaved trees\u2026")},
        [store, trees](TaskProgress& progress) {
            *trees = store->leftOver(
                [&progress](qint64 done, qint64 total) { return progress.report(done, total); });
        },
        [this, trees](std::exception_ptr thrown) {
            if (succeeded(thrown, tr("There is not enough memory to look for the trees.")))
                chooseFrom(*trees);
        });
}

void RecoveryCommands::chooseFrom(const QList<KeptTree>& trees)
{
    followNotice(trees);  // the trees as they were just found
    if (trees.isEmpty()) {
        m_dialogs.message(tr("No unsaved tree is left to recover."), MessageIcon::Information,
                          MessageButtons::Ok, tr("Recover Unsaved Tree"));
        return;
    }
    if (trees.size() == 1) {
        const KeptTree& tree = trees.first();
        if (m_dialogs.message(tr("Replace the tree in the window with the unsaved "
                                 "tree kept at %1, %2?")
                                  .arg(whenKept(tree.written), nodeCount(tree.nodes)),
                              MessageIcon::Question, MessageButtons::OkCancel,
                              tr("Recover Unsaved Tree")) == MessageResult::Ok)
            recoverFrom(tree, {});
        return;
    }
    QList<KeptTreeRow> rows;
    for (const KeptTree& tree : trees)
        rows.append({whenKept(tree.written), tree.nodes, tree.firstLabels});
    const KeptTreeChoice choice = m_dialogs.chooseKeptTree(rows);
    if (choice.action == KeptTreeChoice::Cancel || choice.row < 0 || choice.row >= trees.size())
        return;
    if (choice.action == KeptTreeChoice::Recover) {
        QList<KeptTree> others = trees;
        others.removeAt(choice.row);
        recoverFrom(trees.at(choice.row), others);
        return;
    }
    m_document.recoveryStore()->discard(trees.at(choice.row).path);
    recoverTree();  // and the list again, one tree shorter
}

void RecoveryCommands::recoverFrom(const KeptTree& tree, const QList<KeptTree>& others)
{
    if (!tree.problem.isEmpty()) {
        m_dialogs.showError(tree.problem);
        return;
    }
    auto recovered = std::make_shared<Nodes>();
    const QString path = tree.path;
    runTask(
        {tr("Recovering"), tr("Reading the unsaved tree\u2026")},
        [path, recovered](TaskProgress& progress) {
            readTreeFile(path, *recovered, [&progress](qint64 done, qint64 total) {
                return progress.report(done, total);
            });
        },
        [this, tree, recovered, others](std::exception_ptr thrown) {
            if (!succeeded(thrown, tr("There is not enough memory to recover the tree."))) {
                // The notice counts what is left: the tree too, unless its file is gone.
                QList<KeptTree> left = others;
                if (QFileInfo::exists(tree.path))
                    left.prepend(tree);
                followNotice(left);
                return;
            }
            // The file becomes this document's own: no other editor offers it again, and
            // the next refresh keeps the tree in it.
            const bool adopted = m_document.adoptRecovery(tree.path);
            followNotice(others);  // one fewer is left, whoever took it
            if (!adopted) {
                m_dialogs.showError(tr("Another editor has recovered this tree meanwhile."));
                return;
            }
            settle();
            record(
                new ReplaceTree(m_document, tr("Recover Unsaved Tree"), recovered->outlineOf(0)));
            // It comes back with the file it came from, still unsaved: a save starts there.
            m_document.setUnsavedFile(tree.file);
        });
}

}  // namespace quendle
