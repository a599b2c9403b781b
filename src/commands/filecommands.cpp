// SPDX-License-Identifier: MIT
// Saving the tree to a tree file and opening one.
#include "commands/filecommands.h"

#include "commands/viewcommands.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "document/showntree.h"
#include "interchange/formats.h"
#include "settings/preferences.h"
#include "settings/settingstext.h"
#include "tree/failure.h"
#include "tree/treefile.h"

#include <QFileInfo>

#include <memory>
#include <new>
#include <optional>

namespace quendle {

namespace {

constexpr FileDialogOptions SaveOptions = FileDialogOption::OverwritePrompt |
                                          FileDialogOption::PathMustExist |
                                          FileDialogOption::Explorer | FileDialogOption::LongNames;
constexpr FileDialogOptions OpenOptions = SaveOptions | FileDialogOption::FileMustExist;

// The progress dialog of reading or writing the file at `path`: "Opening", "Reading NAME…";
// `doing` has a %1 for the file's name.
TaskRequest fileTask(const QString& title, const QString& doing, const QString& path)
{
    return {title, doing.arg(QFileInfo(path).fileName())};
}

FileProgress reportTo(TaskProgress& progress)
{
    return [&progress](qint64 done, qint64 total) { return progress.report(done, total); };
}

}  // namespace

void FileCommands::prepareFileDialog(const QString& title, Direction direction,
                                     FileDialogOptions options)
{
    m_fileDialog.title = title;
    m_fileDialog.filter = fileFilter(direction);
    m_fileDialog.filterIndex = 1;
    m_fileDialog.defaultExtension = defaultExtension(direction);
    m_fileDialog.options = options;
}

void FileCommands::saveTree()
{
    if (refuseWhileTaskRuns())
        return;
    prepareFileDialog(tr("Save tree view"), Direction::Save, SaveOptions);
    // A recovered tree's file, which no dialog chose: the dialog starts there. Otherwise it
    // starts from the name chosen last in either dialog.
    if (m_document.isFileRecovered())
        m_fileDialog.fileName = m_document.filePath();
    if (m_dialogs.chooseFileToSave(m_fileDialog) == DialogOutcome::Cancelled)
        return;
    const QString name = m_fileDialog.fileName;
    if (m_dialogs.message(tr("Save as: %1").arg(name), MessageIcon::Question,
                          MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    // The file is written off the GUI thread, from a copy of the tree: the tree itself
    // belongs to the window. What the history is at, is what the file holds.
    std::shared_ptr<const Outline> snapshot;
    try {
        snapshot = std::make_shared<const Outline>(m_document.nodes().outlineOf(0));
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(tr("There is not enough memory to save the tree."));
        return;
    }
    const int savedAt = m_document.history().index();
    runTask(
        fileTask(tr("Saving"), tr("Writing %1\u2026"), name),
        [name, snapshot](TaskProgress& progress) {
            Nodes copy;
            copy.insertOutline(0, 0, *snapshot);
            writeTreeFile(name, copy, reportTo(progress));
        },
        [this, name, savedAt](std::exception_ptr thrown) {
            // Cancelled, or failed: the old file is as it was.
            if (!succeeded(thrown, tr("There is not enough memory to save the tree.")))
                return;
            if (m_document.history().index() == savedAt)
                m_document.markSaved(name);
            rememberFile(name);
            m_dialogs.message(tr("Save complete"), MessageIcon::Information, MessageButtons::Ok);
        });
}

void FileCommands::openTree(const QString& path)
{
    if (refuseWhileTaskRuns())
        return;
    QString name = path;
    if (name.isEmpty()) {
        prepareFileDialog(tr("Open tree view"), Direction::Open, OpenOptions);
        if (m_dialogs.chooseFileToOpen(m_fileDialog) == DialogOutcome::Cancelled)
            return;
        name = m_fileDialog.fileName;
    }
    if (m_dialogs.message(tr("File is: %1\nOpen file ?").arg(name), MessageIcon::Question,
                          MessageButtons::OkCancel) != MessageResult::Ok)
        return;
    // The file is read off the GUI thread into nodes of its own, which take the tree's place
    // once they are complete; a cancelled read leaves the tree as it was.
    auto read = std::make_shared<Nodes>();
    runTask(
        fileTask(tr("Opening"), tr("Reading %1\u2026"), name),
        [name, read](TaskProgress& progress) { readTreeFile(name, *read, reportTo(progress)); },
        [this, name, read](std::exception_ptr thrown) { finishOpen(name, *read, thrown); });
}

void FileCommands::finishOpen(const QString& name, Nodes& read, std::exception_ptr thrown)
{
    std::optional<Failure> failed;
    bool outOfMemory = false;
    try {
        if (thrown)
            std::rethrow_exception(thrown);
    } catch (const Cancelled&) {
        return;
    } catch (const CannotOpen& failure) {
        // Nothing was read: the tree, its history and its file stay as they were.
        m_dialogs.showError(failure.description());
        return;
    } catch (const Failure& failure) {
        failed = failure;
    } catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
    try {
        // The tree read, or as much of it as was read before a failure, is one step: undo
        // brings back the tree that was there before.
        {
            BusyPointer busy(m_dialogs);
            settle();
            auto taken = std::make_shared<Nodes>();
            taken->swap(read);
            record(new ReplaceTree(m_document, tr("Open tree view"), std::move(taken)));
            m_document.setKeptHead({});  // a tree file's tree has no OPML head
            if (!failed && !outOfMemory) {
                m_document.markSaved(name);
                rememberFile(name);
            }
            m_shown.refresh();
        }
        if (outOfMemory)
            throw std::bad_alloc();
        if (failed)
            throw *failed;
        if (m_dialogs.message(tr("File is opened\nExpand all nodes ?"), MessageIcon::Question,
                              MessageButtons::OkCancel) == MessageResult::Ok)
            m_context.view->expandAllNodes(true);
    } catch (const Failure& failure) {
        m_dialogs.showError(failure.description());
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(tr("There is not enough memory to open \"%1\".").arg(name));
    }
}

FileCommands::FileCommands(CommandContext& context) : CommandPart(context)
{
    QObject::connect(&context.preferences, &Preferences::recentFilesChanged, &m_listening, [this] {
        for (const auto& hook : m_recentChanged)
            hook();
    });
}

const QStringList& FileCommands::recentFiles() const
{
    return m_context.preferences.recentFiles();
}

void FileCommands::rememberFile(const QString& path)
{
    setRecentFiles(withRecentFile(recentFiles(), QFileInfo(path).absoluteFilePath()));
}

void FileCommands::setRecentFiles(const QStringList& files)
{
    m_context.preferences.setRecentFiles(files);
}

void FileCommands::openRecent(int position)
{
    const QStringList& recent = recentFiles();
    if (position >= 0 && position < recent.size())
        openTree(recent.at(position));
}

void FileCommands::clearRecentFiles()
{
    setRecentFiles({});
}

}  // namespace quendle
