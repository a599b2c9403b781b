// SPDX-License-Identifier: MIT
// Trees in and out: the clipboard, drops from other programs, the files of Import and Export
// in the formats of interchange/formats.h, and Print.
#include "commands/exchangecommands.h"

#include "commands/treechanges.h"
#include "document/document.h"
#include "document/showntree.h"
#include "interchange/formats.h"
#include "printing/treepages.h"
#include "settings/preferences.h"
#include "tree/failure.h"
#include "tree/treefile.h"
#include "tree/treetext.h"
#include "window/mainwindow.h"
#include "window/treemime.h"
#include "window/treeview.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>
#include <new>

namespace quendle {

namespace {

// The dialog of Import and Export: the file type chosen last time stays chosen.
void prepareExchangeDialog(FileDialogRequest& dialog, const QString& title, const QString& filter,
                           int filterIndex, FileDialogOptions options)
{
    dialog.title = title;
    dialog.filter = filter;
    // An index below 1 is raised to 1, so 0 becomes 1 and 3 stays 3. The file name is the one
    // field not set here, so the dialog still starts from the file it showed last.
    dialog.filterIndex = std::max(filterIndex, 1);
    dialog.defaultExtension = QString();
    dialog.options = options | FileDialogOption::Explorer | FileDialogOption::LongNames;
}

QString quoted(const QString& text)
{
    return u'"' + text + u'"';
}

// The pages Print gives of the rows chosen, as a PDF on the page Print's printer is set up
// with, in `font`: the paged formats' writer, which needs Qt Gui.
QByteArray writePdf(const ExportInputs& inputs, const QFont& font, const QPageLayout& page,
                    bool pageNumbers)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer lives in a block of its own, so it is done with the buffer before the bytes
        // are taken from it below.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(inputs.title);
        pdf.setCreator(QStringLiteral("Quendle"));
        // Set before anything is painted: a layout set once painting has begun does not reach the
        // page already started.
        pdf.setPageLayout(page);
        printTree(pdf, inputs.outline, font, {inputs.footer, pageNumbers});
    }
    return buffer.data();
}

// The tree file's name, as a footer names it; empty when the tree has none, or the options
// leave it out.
QString footerTitle(const Document& document, const PrintOptions& options)
{
    if (!options.footerFileName || document.filePath().isEmpty())
        return QString();
    return QFileInfo(document.filePath()).fileName();
}

}  // namespace

// The shared end of paste and drop. Both refusals come before the step is made, so a refused
// outline leaves the tree and its history alone. The result tells connectTo() whether dropped
// nodes were really taken in. An empty outline gives false without a message.
bool ExchangeCommands::insertOutline(Outline nodes, const Place& place, const QString& caption)
{
    if (nodes.empty())
        return false;
    if (!m_document.nodes().hasRoomFor(qsizetype(nodes.size()))) {
        m_dialogs.showError(Nodes::fullTreeMessage());
        return false;
    }
    if (const QString why = depthRefusal(m_document.nodes(), place.parent, nodes); !why.isEmpty()) {
        m_dialogs.showError(why);
        return false;
    }
    // Done before the nodes move into the step, so the step itself carries the labels as changed.
    // The count is kept for the message at the end, as `nodes` has been given away by then.
    const int changed = withoutSeparators(nodes);
    // The pointer is kept past record() to ask the step which node it added, and to select that
    // one.
    auto* change = new InsertNodes(m_document, caption, place.parent, place.row, std::move(nodes));
    record(change);
    m_shown.selectNode(change->added());
    tellOfSeparators(changed, caption);
    return true;
}

int ExchangeCommands::withoutSeparators(Outline& nodes)
{
    // Changes the outline in place, so callers hand in a copy of their own, and returns the count
    // that tellOfSeparators() words: 0 there means no box at all.
    return replaceInLabels(nodes, PathSeparator, SeparatorLookAlike);
}

void ExchangeCommands::tellOfSeparators(int changed, const QString& caption)
{
    if (changed == 0)
        return;
    // The count goes into the second text only, as the first has no %1: 3 gives "3 labels held",
    // while 1 takes the singular wording.
    m_dialogs.message(
        changed == 1 ? tr("1 label held a backslash \"\\\", which the tree file uses to "
                          "separate the names of a node and its parents: each now holds \"\uFF3C\" "
                          "in its place.")
                     : tr("%1 labels held a backslash \"\\\", which the tree file uses to "
                          "separate the names of a node and its parents: each now holds "
                          "\"\uFF3C\" in its place.")
                           .arg(changed),
        MessageIcon::Information, MessageButtons::Ok, caption);
}

void ExchangeCommands::copyNode()
{
    // With nothing selected the clipboard keeps what it holds.
    const std::vector<int> chosen = m_shown.selectedNodes();
    if (chosen.empty())
        return;
    // Several nodes go as several roots of one outline, in tree order.
    Outline nodes;
    for (const int node : chosen) {
        // The outline is this loop's own, so its entries can be moved into the whole without
        // touching the tree.
        Outline one = m_document.nodes().outlineOf(node);
        nodes.insert(nodes.end(), std::make_move_iterator(one.begin()),
                     std::make_move_iterator(one.end()));
    }
    // The clipboard takes ownership of the data, hence release().
    QGuiApplication::clipboard()->setMimeData(treeMimeData(nodes).release());
}

void ExchangeCommands::cutNode()
{
    const std::vector<int> chosen = m_shown.selectedNodes();
    if (chosen.empty())
        return;
    // The copy comes first because it reads the nodes from the tree, which no longer has them
    // after the next step. The early return above keeps an empty "Cut" out of the history.
    copyNode();
    record(new RemoveNode(m_document, tr("Cut"), chosen));
}

void ExchangeCommands::pasteAt(bool asChild)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !holdsTree(*data))
        return;
    const Nodes& nodes = m_document.nodes();
    const int selected = m_shown.selectedNode();
    // Node 0 stands for no selection: the paste then goes after the last root, which on an empty
    // tree is row 0.
    Place place{top(), nodes.childCountOf(top())};
    if (selected != 0) {
        // With node 9 selected at row 2 under node 5, Paste gives {5, 3}, just after it. Paste as
        // Child, when node 9 has four children, gives {9, 4}, after the last of them.
        place = asChild ? Place{selected, nodes.childCountOf(selected)}
                        : Place{nodes.parentOf(selected), nodes.item(selected).row() + 1};
    }
    const MimeTree found = treeFromMimeData(*data, nodeLimit());
    const ReadOutcome& read = found.read;
    if (!read.ok()) {
        m_dialogs.showError(read.error);
        return;
    }
    // Asked before insertOutline(), which says nothing about an empty outline. m_status is empty
    // until connectTo() has run, so it is tested before the call.
    if (found.htmlHeldNoText) {
        // A paste that does nothing would otherwise leave the person guessing.
        if (m_status)
            m_status(tr("Nothing to paste: the clipboard's HTML holds no text"));
        return;
    }
    insertOutline(read.outline, place, asChild ? tr("Paste as Child") : tr("Paste"));
}

void ExchangeCommands::paste()
{
    pasteAt(false);
}

void ExchangeCommands::pasteAsChild()
{
    pasteAt(true);
}

bool ExchangeCommands::dropData(const QMimeData& data, const Place& drop)
{
    settle();
    const ReadOutcome read = treeFromMimeData(data, nodeLimit()).read;
    if (!read.ok()) {
        m_dialogs.showError(read.error);
        return false;
    }
    // Unlike a paste, a drop that yields no nodes passes without a word: insertOutline() returns
    // false and the data is not marked as moved.
    return insertOutline(read.outline, drop, tr("Drop"));
}

void ExchangeCommands::importTree()
{
    if (refuseWhileTaskRuns())
        return;
    prepareExchangeDialog(m_exchangeDialog, tr("Import"), fileFilter(Direction::Import),
                          m_importType,
                          FileDialogOption::PathMustExist | FileDialogOption::FileMustExist);
    if (m_dialogs.chooseFileToOpen(m_exchangeDialog) == DialogOutcome::Cancelled)
        return;
    // Kept only once a file is chosen, so a cancelled dialog does not change the type offered next
    // time. Export shares the dialog but has an index of its own.
    m_importType = m_exchangeDialog.filterIndex;
    importAs(m_exchangeDialog.fileName,
             formatOf(m_exchangeDialog.fileName, m_importType, Direction::Import));
}

void ExchangeCommands::importFile(const QString& path)
{
    if (refuseWhileTaskRuns())
        return;
    // The 0 stands where Import passes the dialog's file type: no dialog was shown, so the path is
    // all there is to go by.
    importAs(path, formatOf(path, 0, Direction::Import));
}

void ExchangeCommands::importAs(const QString& name, const FileFormat& format)
{
    // Read and parsed off the GUI thread; the tree changes once the outline is complete.
    auto read = std::make_shared<ReadOutcome>();
    // Filled by the task and read by the function that follows it. Both lambdas share ownership,
    // so the two values outlive this call.
    auto head = std::make_shared<QString>();
    runTask(
        {tr("Importing"), tr("Reading %1\u2026").arg(QFileInfo(name).fileName())},
        [name, reader = format.read, read, head](TaskProgress& progress) {
            const QFileInfo info(name);
            // Checked before opening, to tell two cases apart in words: a folder exists and is
            // "not a file", while a mistyped name is "no such file".
            if (!info.isFile()) {
                throw Failure(tr("Cannot import %1: %2.")
                                  .arg(quoted(name), info.exists() ? tr("it is not a file")
                                                                   : tr("no such file")));
            }
            QFile file(name);
            if (!file.open(QIODevice::ReadOnly)) {
                throw Failure(tr("Cannot import %1: %2.").arg(quoted(name), file.errorString()));
            }
            const QByteArray bytes = file.readAll();
            // Two steps are reported, the file read and then parsed. A false answer means the
            // person cancelled, and throwing ends the task with the tree untouched.
            if (!progress.report(1, 2))
                throw Cancelled();
            *read = reader(bytes, nodeLimit(), head.get());
            if (!progress.report(2, 2))
                throw Cancelled();
        },
        [this, name, read, head](std::exception_ptr thrown) {
            // Anything thrown in the task arrives here, and the tree is changed only when nothing
            // was.
            if (!succeeded(thrown,
                           tr("There is not enough memory to import %1.").arg(quoted(name))))
                return;
            finishImport(name, *read, *head);
        });
}

ChosenRows ExchangeCommands::chosenRows(PrintedPart part, bool folds) const
{
    // The view is slow to tell what it expands: it is asked only when that counts.
    const bool expanded = folds || part == PrintedPart::Shown;
    // An empty list stands for what was not asked. Printing the selected branches without folds,
    // for example, asks the view for the selection alone. The qualified name is needed because
    // this method hides the free function it calls.
    return quendle::chosenRows(
        m_shown.shownOutline(), expanded ? m_shown.expandedInReadingOrder() : std::vector<bool>(),
        part == PrintedPart::SelectedBranches ? m_shown.selectedInReadingOrder()
                                              : std::vector<bool>(),
        part);
}

void ExchangeCommands::printTree()
{
    const PrintOptions& options = m_context.preferences.printOptions();
    const QString title = footerTitle(m_document, options);
    const QString path = m_document.filePath();
    std::shared_ptr<const Outline> rows;
    try {
        // Printed pages take no folds, hence false: only the outline of the rows is used. Copying
        // a large tree can run out of memory, which is told here before any preview opens.
        rows = std::make_shared<const Outline>(chosenRows(options.printed, false).outline);
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(tr("There is not enough memory to print the tree."));
        return;
    }
    const QFont font = m_shown.treeFont();
    const PageFooter footer{title, options.footerPageNumbers};
    // The drawing function holds a share of the rows and copies of the font and footer, so each
    // call draws the same content whatever device it is given.
    m_dialogs.showPrintPreview(
        {path.isEmpty() ? QStringLiteral("Quendle") : QFileInfo(path).fileName(),
         pageLayoutOf(options), [rows, font, footer](QPagedPaintDevice& device) {
             quendle::printTree(device, *rows, font, footer);
         }});
}

void ExchangeCommands::choosePrintOptions()
{
    // No value means the person backed out, and the preferences stay as they are.
    if (const std::optional<PrintOptions> chosen =
            m_dialogs.askPrintOptions(m_context.preferences.printOptions()))
        m_context.preferences.setPrintOptions(*chosen);
}

void ExchangeCommands::finishImport(const QString& name, const ReadOutcome& read,
                                    const QString& head)
{
    // This error comes from the reader, about what the file holds. Failures to open the file were
    // thrown and have ended in importAs().
    if (!read.ok()) {
        m_dialogs.showError(tr("Cannot import %1: %2").arg(quoted(name), read.error));
        return;
    }
    if (read.outline.empty()) {
        // Nothing to put in the tree's place: the tree stays.
        m_dialogs.message(tr("The file holds no nodes"), MessageIcon::Information,
                          MessageButtons::Ok, tr("Import"));
        return;
    }
    Outline nodes = read.outline;
    const int changed = withoutSeparators(nodes);
    settle();
    // The whole import is one step. Neither markSaved() nor the recent files are involved, as they
    // are when a tree file is opened: the imported file does not become the tree's own.
    record(new ReplaceTree(m_document, tr("Import"), std::move(nodes)));
    // exportTree() hands this head on to the format's writer.
    m_document.setKeptHead(head);
    tellOfSeparators(changed, tr("Import"));
}

void ExchangeCommands::exportTree()
{
    if (refuseWhileTaskRuns())
        return;
    prepareExchangeDialog(m_exchangeDialog, tr("Export"), fileFilter(Direction::Export),
                          m_exportType,
                          FileDialogOption::OverwritePrompt | FileDialogOption::PathMustExist);
    if (m_dialogs.chooseFileToSave(m_exchangeDialog) == DialogOutcome::Cancelled)
        return;
    m_exportType = m_exchangeDialog.filterIndex;
    const QString name = m_exchangeDialog.fileName;
    // An entry of the table of formats, which lasts as long as the program.
    const FileFormat* format = &formatOf(name, m_exportType, Direction::Export);
    // A PDF is Print's pages: what Print takes, on its page, the footer telling what Print's
    // does. The other formats take what the options give Export, and a web page folds as the
    // window does, or not at all.
    const PrintOptions& options = m_context.preferences.printOptions();
    // Page, footer numbers and font are taken as values here, since the task runs on another
    // thread and should not reach into the preferences or the view.
    const QPageLayout page = pageLayoutOf(options);
    const bool pageNumbers = options.footerPageNumbers;
    const QFont font = m_shown.treeFont();
    std::shared_ptr<const ExportInputs> inputs;
    try {
        // Both must hold: the format can show folds, and the options ask for them as in the
        // window. Otherwise the list of expanded rows stays empty.
        const bool folds = format->showsExpanded && options.pageFolds == PageFolds::AsShown;
        ChosenRows rows = chosenRows(format->paged ? options.printed : options.exported, folds);
        // The title drops only the last suffix: "plan.v2.html" gives "plan.v2".
        inputs = std::make_shared<const ExportInputs>(ExportInputs{
            .outline = std::move(rows.outline),
            .expanded = folds ? std::move(rows.expanded) : std::vector<bool>(),
            .title = QFileInfo(name).completeBaseName(),
            .head = m_document.keptHead(),
            .footer = footerTitle(m_document, options),
        });
    } catch (const std::bad_alloc&) {
        m_dialogs.showError(tr("There is not enough memory to export the tree."));
        return;
    }
    // Turned into the format and written off the GUI thread, from a copy of the tree.
    runTask(
        {tr("Exporting"), tr("Writing %1\u2026").arg(QFileInfo(name).fileName())},
        [name, format, inputs, font, page, pageNumbers](TaskProgress& progress) {
            // The bytes are complete before the file is opened, so a failure while making them
            // never touches the disk.
            const QByteArray bytes =
                format->paged ? writePdf(*inputs, font, page, pageNumbers) : format->write(*inputs);
            if (!progress.report(1, 2))
                throw Cancelled();
            // Written whole or not at all, as a tree file is.
            QSaveFile file(name);
            // The reasons in words, as Save gives them.
            QString why;
            // Each step runs only if those before it succeeded, and the first to fail gives the
            // reason. A short write counts as failure, say 600 of 1000 bytes, and flush() brings
            // out errors still held in the buffer. commit() comes last, so the final chance to
            // cancel is just before the old file is replaced.
            if (!file.open(QIODevice::WriteOnly))
                why = fileErrorReason(file, tr("the file cannot be created"));
            else if (file.write(bytes) != bytes.size() || !file.flush())
                why = fileErrorReason(file, tr("the disk is full or the file is too large"));
            else if (!progress.report(2, 2))
                why = tr("cancelled");
            else if (!file.commit())
                why = fileErrorReason(file, tr("the new file could not replace the old one"));
            if (!why.isEmpty()) {
                file.cancelWriting();
                // Cancelling wins over any reason found above, so a person who cancelled is not
                // shown an error.
                if (progress.isCancelled())
                    throw Cancelled();
                throw Failure(tr("Cannot export to %1: %2; a file that was "
                                 "there is left as it was.")
                                  .arg(quoted(name), why));
            }
        },
        [this](std::exception_ptr thrown) {
            // The answer is not needed, as nothing follows an export that worked.
            succeeded(thrown, tr("There is not enough memory to export the tree."));
        });
}

void ExchangeCommands::connectTo(MainWindow& window)
{
    // The window is the connection's context, so the connection ends with it. The lambda also uses
    // this object, which must therefore last as long as drops can arrive.
    QObject::connect(window.treeView(), &TreeView::mimeDropped, &window,
                     [this](const QMimeData* data, Place drop, bool moved) {
                         // Marked only when the nodes were taken in and the drop was a move: a
                         // refused drop or a copy leaves the data unmarked.
                         if (data && dropData(*data, drop) && moved)
                             TreeView::markMovedIn(*data);
                     });
    // Holds the window by reference, so no paste may run after the window is gone.
    m_status = [&window](const QString& text) { window.showStatus(text); };
}

}  // namespace quendle
