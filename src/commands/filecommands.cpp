// Saving the tree to a tree file and opening one.
#include "commands/commands.h"

#include "commands/treechanges.h"
#include "settings/settingstext.h"
#include "tree/failure.h"
#include "tree/treefile.h"
#include "window/treeview.h"

#include <QFileInfo>

#include <new>

namespace quendle {

namespace {

const QString TreeFileFilter =
    QStringLiteral("Tree view files (*.nod)|*.nod|Text files (*.txt)|*.txt|All files (*.*)|*.*");
constexpr FileDialogOptions SaveOptions = FileDialogOption::OverwritePrompt |
                                          FileDialogOption::PathMustExist |
                                          FileDialogOption::Explorer | FileDialogOption::LongNames;
constexpr FileDialogOptions OpenOptions = SaveOptions | FileDialogOption::FileMustExist;

}  // namespace

void Commands::prepareFileDialog(const QString& title, FileDialogOptions options)
{
    m_fileDialog.title = title;
    m_fileDialog.filter = TreeFileFilter;
    m_fileDialog.filterIndex = 1;
    m_fileDialog.defaultExtension = QStringLiteral(".nod");
    m_fileDialog.options = options;
}

void Commands::saveTree()
{
    prepareFileDialog(QStringLiteral("Save tree view"), SaveOptions);
    if (m_dialogs.chooseFileToSave(m_fileDialog) == DialogOutcome::Cancelled)
        return;
    try {
        const QString name = m_fileDialog.fileName;
        if (m_dialogs.message(QStringLiteral("Save as: ") + name, MessageIcon::Question,
                              MessageButtons::OkCancel) != MessageResult::Ok)
            return;
        {
            BusyPointer busy(m_dialogs);
            writeTreeFile(name, m_tree.nodes());
        }
        m_history.setClean();
        rememberFile(name);
        m_dialogs.message(QStringLiteral("Save complete"), MessageIcon::Information,
                          MessageButtons::Ok);
    } catch (const Failure& failure) {
        m_dialogs.showError(failure.description());
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(QStringLiteral("There is not enough memory to save the tree."));
    }
}

void Commands::openTree(const QString& path)
{
    QString name = path;
    if (name.isEmpty()) {
        prepareFileDialog(QStringLiteral("Open tree view"), OpenOptions);
        if (m_dialogs.chooseFileToOpen(m_fileDialog) == DialogOutcome::Cancelled)
            return;
        name = m_fileDialog.fileName;
    }
    try {
        if (m_dialogs.message(QStringLiteral("File is: ") + name + QStringLiteral("\nOpen file ?"),
                              MessageIcon::Question, MessageButtons::OkCancel) != MessageResult::Ok)
            return;
        // The tree read, or as much of it as was read before a failure, is one step: undo
        // brings back the tree that was there before.
        Outline before = m_tree.nodes().outlineOf(0);
        const auto keepStep = [&](bool opened) {
            record(new ReplaceTree(m_tree, QStringLiteral("Open tree view"), std::move(before),
                                   m_tree.nodes().outlineOf(0), true));
            if (opened)
                m_history.setClean();
        };
        m_tree.clear();
        {
            BusyPointer busy(m_dialogs);
            try {
                m_tree.rebuild([&name](Nodes& nodes) { readTreeFile(name, nodes); });
            } catch (...) {
                keepStep(false);
                throw;
            }
            keepStep(true);
            rememberFile(name);
            m_tree.refresh();
        }
        if (m_dialogs.message(QStringLiteral("File is opened\nExpand all nodes ?"),
                              MessageIcon::Question, MessageButtons::OkCancel) == MessageResult::Ok)
            expandAllNodes(true);
    } catch (const Failure& failure) {
        m_dialogs.showError(failure.description());
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(QStringLiteral("There is not enough memory to open \"%1\".").arg(name));
    }
}

void Commands::rememberFile(const QString& path)
{
    setRecentFiles(withRecentFile(m_recent, QFileInfo(path).absoluteFilePath()));
}

void Commands::setRecentFiles(const QStringList& files)
{
    m_recent = files;
    if (m_recentChanged)
        m_recentChanged();
}

void Commands::openRecent(int position)
{
    if (position >= 0 && position < m_recent.size())
        openTree(m_recent.at(position));
}

void Commands::clearRecentFiles()
{
    setRecentFiles({});
}

}  // namespace quendle
