// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commandpart.h"
#include "tree/outline.h"

#include <QMimeData>

#include <functional>

namespace quendle {

class MainWindow;
struct ChosenRows;
struct FileFormat;
enum class PrintedPart;
struct Place;
struct ReadOutcome;

// Trees in and out: the clipboard, drops from other programs, Import and Export of OPML,
// Markdown lists and indented text, Export as PDF and as a web page, and Print.
class ExchangeCommands final : public CommandPart {
    Q_DECLARE_TR_FUNCTIONS(quendle::ExchangeCommands)

public:
    explicit ExchangeCommands(CommandContext& context) : CommandPart(context) {}

    // Takes what is dropped on `window`'s tree from elsewhere, and tells in its status line
    // what a paste could not take.
    void connectTo(MainWindow& window);

    // The clipboard: the selected node with its subtree, as the private form and as
    // indented text. Cut takes it away without a question. Paste puts what the clipboard
    // holds after the selected node, as its next siblings, or as its last children; on an
    // empty tree, as roots. Text from other programs comes in as an indented outline.
    void cutNode();
    void copyNode();
    void paste();
    void pasteAsChild();
    // Nodes or text dropped from elsewhere at `drop`.
    // Whether the nodes were taken in.
    bool dropData(const QMimeData& data, const Place& drop);
    // Other formats (interchange/formats.h), chosen by the file's extension or the dialog's
    // file type. Import replaces the tree as Open does; Export writes the part of the tree the
    // print options give it (what the window shows, the whole tree or the selected branches:
    // at first the whole tree), and a PDF the pages Print gives. Both run as tasks.
    void importTree();
    void exportTree();
    // Imports the file at `path`, its format by its extension, as Import does once a file
    // is chosen: a file dropped on the window.
    void importFile(const QString& path);
    // Print: the part of the tree the print options give it (at first what the window
    // shows), in the print preview, on their page.
    void printTree();
    // The options of Print and Export, asked of the person; the program's from then on.
    void choosePrintOptions();

private:
    // The `part` of the tree the window shows, for Print or Export; with `folds`, each row
    // with whether the window shows it expanded.
    ChosenRows chosenRows(PrintedPart part, bool folds) const;
    // Puts `nodes` at `place` as one step, unless a label cannot be one or the tree would be
    // too full; `caption` names the step.
    bool insertOutline(Outline nodes, const Place& place, const QString& caption);
    // A label cannot hold the tree file's separator: each "\\" of `nodes` becomes the
    // look-alike U+FF3C, and afterwards a box says how many labels changed and why.
    static int withoutSeparators(Outline& nodes);
    void tellOfSeparators(int changed, const QString& caption);
    void pasteAt(bool asChild);
    // Import of the file `name` in `format`, as a task.
    void importAs(const QString& name, const FileFormat& format);
    void finishImport(const QString& name, const ReadOutcome& read, const QString& head);

    // Shows a text in the status line: a paste that finds nothing to take says so.
    std::function<void(const QString&)> m_status;
    // What the dialog of Import and Export showed last; each show starts from it, with the
    // file type each chose last.
    FileDialogRequest m_exchangeDialog;
    int m_importType = 1;
    int m_exportType = 1;
};

}  // namespace quendle
