// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"

#include <QObject>
#include <QStringList>

#include <exception>
#include <functional>
#include <vector>

namespace quendle {

class Nodes;
enum class Direction;

// Saving the tree to a tree file and opening one, and the files opened or saved last.
// Save and Open ask first, then run their work as a task and return; they carry on once
// it has ended.
class FileCommands final : public CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::FileCommands)

public:
    explicit FileCommands(CommandContext& context);

    void saveTree();
    // An empty path lets the person pick the file.
    void openTree(const QString& path);

    // The tree files last opened or saved, newest first, for Open Recent: the program's,
    // the same in every window.
    const QStringList& recentFiles() const;
    void setRecentFiles(const QStringList& files);
    // Opens the file at `position` (0 the newest) as Open does once its dialog has chosen.
    void openRecent(int position);
    void clearRecentFiles();
    // Runs whenever the list of recent files changes: the window's menu, and the other
    // windows, whose list is the same.
    void onRecentChanged(std::function<void()> hook) { m_recentChanged.push_back(std::move(hook)); }

private:
    void prepareFileDialog(const QString& title, Direction direction, FileDialogOptions options);
    void finishOpen(const QString& name, Nodes& read, std::exception_ptr thrown);
    void rememberFile(const QString& path);

    // What the file dialog showed last; each show starts from it, a save of a recovered tree
    // from the file it came with.
    FileDialogRequest m_fileDialog;
    std::vector<std::function<void()>> m_recentChanged;
    QObject m_listening;  // what this window hears of the preferences, while it is there
};

}  // namespace quendle
