#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Plants faults a person would meet, one at a time, and checks that the tests catch each.

Each fault of the table below is a change of one line or a few in one source file: a wrong
value, a step left out, a check dropped. The script plants one fault, builds incrementally,
runs the tests named with it, and when those pass runs the whole suite but the packaging
tests. Where the README's test command has built the sources (build/), the faults are
planted in the sources themselves and that build is reused: leave the sources alone while
it runs (each file is put back after its fault, and a run cut short puts back at its next
start what it left planted). Elsewhere it works in a copy of the sources
(build-mutants/source) with a build of its own. A fault that no test catches survives,
and the script fails. A fault that changes nothing a person could see has no place in the
table: take it out, and say why in the list of faults taken out at its end.

    python3 scripts/mutants.py              # every fault of the table
    python3 scripts/mutants.py NAME...      # some of them, by name
    python3 scripts/mutants.py --list       # the table
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
WORK = ROOT / "build-mutants"
# In place: the sources and the build of the README's test command.
IN_PLACE = (ROOT / "build" / "build.ninja").exists()
SOURCE = ROOT if IN_PLACE else WORK / "source"
BUILD = ROOT / "build" if IN_PLACE else WORK / "build"
# The file planted in place, with its own text, until it is put back.
PLANTED = ROOT / "build" / "mutants-planted"
# The suite but the tests of the installed package, which build and check a .deb.
EXCLUDED = "^integration_"
# A fault that hangs a test is caught by its time-out in CI; here it is caught sooner.
SUITE_TIMEOUT = 240


@dataclass
class Fault:
    name: str
    path: str
    find: str
    plant: str
    what: str  # what a person meets with it
    tests: list = field(default_factory=list)  # the tests expected to catch it


FAULTS = [
    # The tree and its file.
    Fault("quote-after-accent", "src/tree/treewriter.cpp",
          "if (const auto quotes = std::count(from, end, '\"'))",
          "if (const auto quotes = std::count(from, from, '\"'))",
          "a label with a quote after a non-ASCII letter is written without the quote doubled",
          ["tst_treefile"]),
    Fault("size-without-line-ends", "src/tree/treewriter.cpp",
          "constexpr qint64 QuotesAndLineEnd = 4;", "constexpr qint64 QuotesAndLineEnd = 3;",
          "a tree file is taken to be a byte a node smaller than it is, and a save that cannot fit "
          "is begun",
          ["tst_treefile"]),
    Fault("size-lone-surrogate-narrow", "src/tree/treewriter.cpp",
          "        } else {\n            size += 3;",
          "        } else {\n            size += QChar::isSurrogate(u) ? 2 : 3;",
          "half a surrogate pair is counted as two bytes, though it is written as U+FFFD's three",
          ["tst_treefile"]),
    Fault("save-room-unchecked", "src/tree/treefile.cpp",
          "freeBytesIn(target); free >= 0 && total > free)",
          "freeBytesIn(target); free < -1)",
          "a save that cannot fit in its folder is begun, and fills the disk before it fails",
          ["tst_filecommands"]),
    Fault("save-room-of-the-links-folder", "src/tree/treefile.cpp",
          "return file.isSymLink() ? QFileInfo(path).absolutePath() : file.absolutePath();",
          "return QFileInfo(path).absolutePath();",
          "a save onto a link weighs the room of the link's folder, not of the folder written in",
          ["tst_filecommands"]),
    Fault("recovery-room-unchecked", "src/document/recoveryfile.cpp",
          "freeBytesIn(folder); free >= 0 && size > free)",
          "freeBytesIn(folder); free < -1)",
          "a recovery folder without room for the tree gets its note and lock before the write "
          "fails, and the status line names a file in place of the sizes",
          ["tst_recovery"]),
    Fault("euro-in-windows-1252", "src/tree/treetext.cpp",
          "    0x20AC, 0x0081, 0x201A,", "    0x0080, 0x0081, 0x201A,",
          "a Windows-1252 tree file reads its euro signs as a control character",
          ["tst_treefile"]),
    Fault("long-label-cut", "src/tree/treereading.cpp",
          "m_text.truncate(length);", "m_text.truncate(length - 1);",
          "a label of a mebibyte or more loses its last character when the file is read",
          ["tst_treefile"]),
    Fault("trailing-blanks-kept", "src/tree/treetext.cpp",
          "while (end > start && isBlank(m_text[end - 1]))\n            --end;",
          "while (false && end > start)\n            --end;",
          "an unquoted label keeps the blanks that stood before the comma or the line end",
          ["tst_treefile"]),
    Fault("moved-node-not-found", "src/tree/nodes.cpp",
          "    return m_byIdLate.value(id);",
          "    return nullptr;",
          "a node given back by an undo is not found again, so the steps after it lose it",
          ["tst_nodes", "tst_undo"]),
    Fault("gone-node-still-found", "src/tree/nodes.cpp",
          "        if (!m_byIdLate.isEmpty())\n            m_byIdLate.remove(n->id.value);\n", "",
          "a node taken away after an undo gave it back is still found by its identity",
          ["tst_nodes"]),
    Fault("late-identities-merged-unsorted", "src/tree/nodes.cpp",
          "    std::sort(m_byId.begin() + middle, m_byId.end(), byId);\n", "",
          "after an undo of many nodes some nodes are no longer found by their identity",
          ["tst_nodes"]),
    Fault("given-up-node-redone", "src/commands/treechanges.cpp",
          "    if (m_naming)\n        setObsolete(true);", "",
          "a node given up with Escape stays in the history, and Redo brings it back",
          ["tst_typing"]),
    Fault("tab-while-naming-forgotten", "src/commands/treechanges.cpp",
          "        m_row = nodes().item(node).row();\n        return true;",
          "        return true;",
          "a node moved by Tab while it was named comes back by Redo where it was first added",
          ["tst_typing"]),
    Fault("open-redo-empty", "src/commands/treechanges.cpp",
          "        m_after = wholeTree(nodes());\n        m_afterKept = true;",
          "        m_afterKept = true;",
          "Redo after an undo of Open gives an empty tree instead of the file's",
          ["tst_undo"]),
    Fault("stale-recovery-trouble", "src/commands/recoverycommands.cpp",
          "            m_status(QString());\n        m_keptAside.clear();",
          "        m_keptAside.clear();",
          "the status line keeps saying the tree cannot be kept after it is kept again",
          ["tst_recovery"]),
    Fault("recovery-copy-mixes-trees", "src/document/document.cpp",
          "        if (m_copy) {\n            dropCopy();", "        if (m_copy) {",
          "a change while a large tree is copied for the recovery file leaves a file that mixes "
          "the tree before it and after it",
          ["tst_recovery"]),
    Fault("relabelled-range-too-short", "src/document/treemodel.cpp",
          "index(rows[last].second, 0, parent)", "index(rows[first].second, 0, parent)",
          "after Replace All the views show the old labels of all but the first of siblings",
          ["tst_modelsignals"]),
    Fault("removal-run-across-a-gap", "src/commands/treechanges.cpp",
          "runs.back().row == node.row() + 1)", "runs.back().row > node.row())",
          "a Delete of siblings with one left between them takes the one between too",
          ["tst_modelsignals"]),
    Fault("removal-run-one-at-a-time", "src/commands/treechanges.cpp",
          "if (!runs.empty() && runs.back().parent == parent", "if (false && runs.back().parent == parent",
          "a Delete of a range of a thousand shown rows holds the window for a second: every "
          "node goes as a removal of its own, and each makes the views walk every index they keep",
          ["tst_modelsignals"]),
    Fault("wayland-place-overwritten", "src/app/windowsettings.cpp",
          "if (!windowsPlaceThemselves()) {", "if (false) {",
          "after a Wayland session the window opens in an X11 session at a place it never had",
          ["tst_wayland"]),
    Fault("find-boxes-cut-when-narrow", "src/window/findbar_layout.cpp",
          "arrangeBoxes(width - margins.left() - margins.right() - labelWidth - spacing);",
          "arrangeBoxes(1 << 30);",
          "in a narrow window the find bar's boxes are cut off: \"Match cas\", \"Whole wor\"",
          ["tst_find"]),
    Fault("find-boxes-without-the-replace-label", "src/window/findbar_layout.cpp",
          "if (!label->isHidden())", "if (row == 0)",
          "with the row of replacing shown, the last box of a row is cut off",
          ["tst_find"]),
    Fault("undo-gives-new-identities", "src/tree/nodes_outline.cpp",
          "const NodeId id = ids.empty() ? NodeId() : ids[e];", "const NodeId id;",
          "an undo brings back nodes with new identities, so the steps after it lose them",
          ["tst_nodes", "tst_undo"]),
    Fault("move-under-own-child", "src/tree/nodes_rules.cpp",
          "for (const Node* n = &target; n; n = n->parent) {",
          "for (const Node* n = target.parent; n; n = n->parent) {",
          "a node can be moved under itself, and its subtree leaves the tree",
          ["tst_nodes"]),

    # The document: its history and its recovery file.
    Fault("save-keeps-recovery-file", "src/document/document.cpp",
          "    if (m_recovery)\n        m_recovery->remove();", "",
          "a tree saved still leaves its recovery file, offered again at the next start",
          ["tst_recovery"]),
    Fault("saved-tree-kept-for-recovery", "src/document/document.cpp",
          "if (!m_recovery || m_history.isClean())\n        return Kept::Nothing;",
          "if (!m_recovery)\n        return Kept::Nothing;",
          "a tree with nothing unsaved is written for recovery and offered at the next start",
          ["tst_recovery"]),
    Fault("close-loses-the-tree-at-once", "src/app/shutdown.cpp",
          "        default:\n            return false;\n    }", "        default:\n            return true;\n    }",
          "Cancel in the box of a close that would lose the tree closes the window all the same",
          ["tst_recovery"]),
    Fault("keys-of-every-window", "src/window/mainwindow_commands.cpp",
          "            action->setShortcutContext(Qt::WindowShortcut);",
          "            action->setShortcutContext(Qt::ApplicationShortcut);",
          "with two windows open, Ctrl+Z and every other key of the menus does nothing at all",
          ["tst_windowkeys"]),
    Fault("toolbar-button-enabled-while-its-command-is-not", "src/window/toolbar.cpp",
          "    connect(&action, &QAction::enabledChanged, button, &QToolButton::setEnabled);\n", "",
          "a toolbar button looks ready while its menu item is disabled, and a click on it does nothing",
          ["tst_mainwindow"]),
    Fault("html-declared-charset-believed", "src/interchange/htmldecode.cpp",
          "        if (std::optional<QString> utf8 = utf8BeyondAscii(bytes))",
          "        if (std::optional<QString> utf8 = std::nullopt)",
          "HTML copied as UTF-8 that declares another charset pastes as garbage",
          ["tst_html", "tst_exchange"]),
    Fault("empty-html-paste-says-nothing", "src/commands/exchangecommands.cpp",
          "tr(\"Nothing to paste: the clipboard's HTML holds no text\")", "QString()",
          "a paste of HTML that holds no text does nothing and says nothing",
          ["tst_exchange"]),
    Fault("markdown-markup-unescaped", "src/interchange/indentedtext.cpp",
          "        return Anywhere.find(c) != std::u16string_view::npos ||",
          "        return false ||",
          "an exported Markdown list shows stars, backquotes and ampersands of its labels as markup",
          ["tst_exports", "tst_interchange"]),
    Fault("markdown-empty-item-underlines", "src/interchange/indentedtext.cpp",
          "        if (line.isEmpty() && !text.isEmpty())\n            text += u'\\n';\n", "",
          "an empty node of an exported Markdown list makes the line above it a heading",
          ["tst_exports"]),
    Fault("dropped-markdown-refused", "src/interchange/formats.cpp",
          "for (const QString& extension : format.extensions) {",
          "for (const QString& extension : format.extensions.first(1)) {",
          "a .markdown or .xml file dropped on the window is refused",
          ["tst_formats", "tst_formatregistry"]),
    Fault("dropped-text-opened", "src/interchange/formats.cpp",
          "return imported ? imported : claiming(extension, Direction::Open);",
          "return claiming(extension, Direction::Open) ? claiming(extension, Direction::Open)\n"
          "                                                : imported;",
          "a text file dropped on the window is opened as a tree file instead of imported",
          ["tst_formatregistry", "tst_formats"]),
    Fault("import-fallback-tree-file", "src/interchange/formats.cpp",
          "return format.fallback && format.goes(direction);", "return format.fallback;",
          "Import with \"All files\" chosen reads a file of no known extension as a tree file, "
          "and the program ends",
          ["tst_formatregistry"]),
    Fault("save-without-default-extension", "src/interchange/formats.cpp",
          "if (direction != Direction::Open && direction != Direction::Save)",
          "if (direction != Direction::Open)",
          "a name typed in Save without an extension is saved without \".nod\"",
          ["tst_formatregistry", "tst_filecommands"]),
    Fault("unreadable-lock-hides-its-tree", "src/document/recoverystore.cpp",
          "if (isPlainFile(file.filePath()) && !heldByARunningEditor(lockPathOf(file.filePath())))",
          "if (isPlainFile(file.filePath()) && !QFileInfo::exists(lockPathOf(file.filePath())))",
          "a tree whose lock a power cut left empty is never offered again",
          ["tst_recovery"]),
    Fault("history-budget-per-window", "src/app/editors.cpp",
          "    window.document().shareHistoryBudget(&m_historyBudget);\n", "",
          "ten windows each keep a history as large as the program's budget",
          ["tst_windows"]),
    Fault("trimmed-history-passes-the-save", "src/document/document.cpp",
          "        mayGo = std::min(mayGo, m_history.cleanIndex());", "        mayGo = mayGo;",
          "a saved tree's history sheds the steps back to its file: undo never reaches the saved tree again",
          ["tst_recovery", "tst_undo"]),
    Fault("trimmed-history-forgets-save", "src/document/document.cpp",
          "        if (clean == int(i))\n            m_history.setClean();", "",
          "once the history sheds old steps, a saved tree counts as unsaved",
          ["tst_undo"]),
    Fault("oldest-kept-tree-first", "src/document/recoverystore.cpp",
          "return a.written > b.written;", "return a.written < b.written;",
          "the list of unsaved trees puts the oldest first",
          ["tst_recovery"]),
    Fault("running-editor-tree-offered", "src/document/recoverystore.cpp",
          "if (isPlainFile(file.filePath()) && !heldByARunningEditor(lockPathOf(file.filePath())))",
          "if (isPlainFile(file.filePath()))",
          "the tree kept by an editor still running is offered for recovery, and can be discarded",
          ["tst_recovery"]),

    # The commands.
    Fault("undo-delete-empties-long-labels", "src/commands/packedoutline.cpp",
          "m_long.emplace_back(qint32(m_depths.size()), entry.label);",
          "m_long.emplace_back(qint32(m_depths.size()), QString());",
          "undo of a delete brings labels of 4096 characters or more back empty",
          ["tst_undo"]),
    Fault("undo-move-to-first-place", "src/commands/treechanges.cpp",
          "model().moveToRow(node, at(m_fromParent), m_fromRow);",
          "model().moveToRow(node, at(m_fromParent), 0);",
          "undo of a move puts the node first among its old siblings",
          ["tst_undo"]),
    Fault("undo-paste-takes-too-much", "src/commands/treechanges.cpp",
          "[](const OutlineEntry& e) { return e.depth == 0; }",
          "[](const OutlineEntry& e) { return e.depth <= 1; }",
          "undo of a paste of a subtree takes nodes after it away too",
          ["tst_undo", "tst_exchange"]),
    Fault("failed-open-marks-saved", "src/commands/filecommands.cpp",
          "if (!failed && !outOfMemory) {", "if (!outOfMemory) {",
          "an open that fails half-way marks the tree saved and lists the file as recent",
          ["tst_filecommands"]),
    Fault("save-not-listed-recent", "src/commands/filecommands.cpp",
          "                m_document.markSaved(name);\n            rememberFile(name);",
          "                m_document.markSaved(name);",
          "a tree saved does not appear in Open Recent",
          ["tst_filecommands"]),
    Fault("cancel-taken-as-done", "src/commands/commandpart.cpp",
          "    } catch (const Cancelled&) {\n    }",
          "    } catch (const Cancelled&) {\n        return true;\n    }",
          "Cancel during a save says \"Save complete\" and marks the tree saved",
          ["tst_filecommands"]),
    Fault("busy-pointer-stays", "src/commands/commandpart.cpp",
          "                                  m_context.taskBusy.reset();",
          "                                  {}",
          "the busy pointer stays after a long task has ended",
          ["tst_filecommands"]),
    Fault("paste-before-selected", "src/commands/exchangecommands.cpp",
          "Place{nodes.parentOf(selected), nodes.item(selected).row() + 1}",
          "Place{nodes.parentOf(selected), nodes.item(selected).row()}",
          "Paste puts the nodes before the selected node instead of after it",
          ["tst_exchange"]),
    Fault("cancelled-export-reported", "src/commands/exchangecommands.cpp",
          "                if (progress.isCancelled())\n                    throw Cancelled();\n",
          "",
          "Cancel during an export shows an Error box",
          ["tst_filecommands"]),
    Fault("markdown-exported-as-text", "src/interchange/formats.cpp",
          ".extensions = {QStringLiteral(\"md\"), QStringLiteral(\"markdown\")},",
          ".extensions = {QStringLiteral(\"markdown\")},",
          "a tree exported to a .md file is written in the file type chosen",
          ["tst_exchange"]),
    Fault("insert-after-selected", "src/commands/editcommands.cpp",
          "const int row = asChild ? nodes.childCountOf(selected) : nodes.item(selected).row();",
          "const int row = asChild ? nodes.childCountOf(selected) : nodes.item(selected).row() + 1;",
          "Insert Node adds the node after the selected one instead of before it",
          ["tst_editcommands"]),
    Fault("new-node-before-goes-after", "src/commands/editcommands.cpp",
          "                place = {nodes.parentOf(selected), row};",
          "                place = {nodes.parentOf(selected), row + 1};",
          "Shift+Enter adds the new node after the selected one",
          ["tst_fluent"]),
    Fault("in-place-label-not-joined", "src/commands/treechanges.cpp",
          "        m_nodes = PackedOutline({{0, label->label()}});\n", "",
          "redo of a node named in place brings it back as New Node, its label lost",
          ["tst_typing", "tst_fluent", "tst_undo"]),
    Fault("dropped-new-node-selects-another", "src/commands/waiting.cpp",
          "    m_namedBeside = nodes.idOf(beside);\n", "",
          "Escape on a node added in place leaves another node selected than the one it was added beside",
          ["tst_fluent"]),
    Fault("recover-picks-first", "src/commands/recoverycommands.cpp",
          "        recoverFrom(trees.at(choice.row), others);", "        recoverFrom(trees.at(0), others);",
          "the tree recovered is the newest, whichever the person chose",
          ["tst_recovery"]),
    Fault("recovery-put-off-by-typing", "src/document/document.cpp",
          "if (!m_history.isClean() && !m_refresh.isActive())", "if (!m_history.isClean())",
          "steady typing puts the recovery file off for as long as it goes on: a crash loses it all",
          ["tst_recovery"]),
    Fault("recovered-tree-loses-its-file", "src/commands/recoverycommands.cpp",
          "m_document.setUnsavedFile(tree.file);", "m_document.setUnsavedFile(QString());",
          "a recovered tree comes back \"Not saved\": its Save starts far from the file it came from",
          ["tst_recovery"]),

    # The dialogs.
    Fault("escape-answers-ok", "src/dialogs/qtdialogs.cpp",
          "box.setEscapeButton(buttons == MessageButtons::Ok ? QMessageBox::Ok : QMessageBox::Cancel);",
          "box.setEscapeButton(QMessageBox::Ok);",
          "Escape in a question box answers OK: Delete Node deletes",
          ["tst_realdialogs"]),
    Fault("cancelled-input-taken", "src/dialogs/qtdialogs.cpp",
          "return box.exec() == QDialog::Accepted ? box.textValue() : QString();",
          "box.exec();\n    return box.textValue();",
          "Cancel in the node name box adds the node all the same",
          ["tst_realdialogs"]),
    Fault("keys-reach-tree-during-task", "src/dialogs/qtdialogs.cpp",
          "            case QEvent::KeyPress:\n", "",
          "keys typed while a file is read reach the tree before its progress dialog shows",
          ["tst_realdialogs"]),
    Fault("progress-cancel-ignored", "src/dialogs/qtdialogs.cpp",
          "            m_progress.cancel();\n            m_dialog->setCancelButton(nullptr);",
          "            m_dialog->setCancelButton(nullptr);",
          "Cancel in the progress dialog does not stop the task",
          ["tst_realdialogs"]),
    Fault("export-filter-off-by-one", "src/dialogs/qtdialogs.cpp",
          "request.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;",
          "request.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));",
          "the file type chosen in the dialog is taken as the one before it",
          ["tst_realdialogs"]),

    # The tasks.
    Fault("task-failure-taken-as-success", "src/tasks/taskrunner.cpp",
          "        done(thrown);", "        done(nullptr);",
          "a save that fails says \"Save complete\"",
          ["tst_filecommands"]),
    Fault("second-task-not-refused", "src/tasks/taskrunner.cpp",
          "    if (isRunning())\n        return false;\n", "",
          "a second task starts beside the one a window waits for, and the first is never heard to end",
          ["tst_taskrunner"]),
    Fault("runner-cancel-ignored", "src/tasks/taskrunner.cpp",
          "    if (d->progress)\n        d->progress->cancel();\n", "",
          "a window closed while a file is read waits for the whole read before it closes",
          ["tst_taskrunner"]),
    Fault("abandon-does-not-wait", "src/tasks/taskrunner.cpp",
          "    d->watcher->waitForFinished();\n", "",
          "a window that goes while its tree is written leaves the write running on the tree it took",
          ["tst_taskrunner"]),
    Fault("abandoned-task-carries-on", "src/tasks/taskrunner.cpp",
          "    d->watcher.reset();  // and with it the end it may have posted\n    d->done = {};\n", "",
          "a task abandoned as its window goes carries its command on afterwards, on a window gone",
          ["tst_taskrunner"]),

    # The window.
    Fault("commands-run-during-task", "src/window/mainwindow_commands.cpp",
          "                        if (m_dialogs.isTaskRunning())\n                            return;\n", "",
          "a command that changes the tree runs while a file is still being read",
          ["tst_filecommands", "tst_mainwindow"]),
    Fault("close-during-task-forgotten", "src/window/mainwindow.cpp",
          "    if (std::exchange(m_closeAfterTask, false))\n        close();",
          "    m_closeAfterTask = false;",
          "a window closed while a file is read stays open once the read is cancelled",
          ["tst_filecommands", "tst_recovery"]),
    Fault("drag-from-other-program-moves", "src/window/treeview_drag.cpp",
          "parts[0].toLongLong() != QCoreApplication::applicationPid() ||",
          "false ||",
          "a node dragged from another Quendle moves an unrelated node of this tree",
          ["tst_fluent"]),
    Fault("drop-above-goes-below", "src/window/treeview_drag.cpp",
          "        case AboveItem:\n            return {nodes().parentOf(node), nodes().item(node).row()};",
          "        case AboveItem:\n            return {nodes().parentOf(node), nodes().item(node).row() + 1};",
          "a node dropped on the upper edge of another lands after it",
          ["tst_fluent"]),
    Fault("right-click-keeps-selection", "src/window/treeview.cpp",
          "            selectNode(nodeAt(under));", "            {}",
          "the Nodes menu from a right click acts on the node selected before",
          ["tst_treeview", "tst_mainwindow"]),

    Fault("shift-drag-copies", "src/window/treeview_drag.cpp",
          "if (!(event.modifiers() & Qt::ShiftModifier) || !mime || !mime->hasFormat(DraggedNodeType))",
          "if (!mime || !mime->hasFormat(DraggedNodeType))",
          "a node dragged to another window without Shift is moved out of its own tree",
          ["tst_windows"]),
    Fault("moved-out-node-stays", "src/commands/exchangecommands.cpp",
          "if (data && dropData(*data, drop) && moved)\n"
          "                             TreeView::markMovedIn(*data);",
          "if (data)\n                             dropData(*data, drop);",
          "a node moved to another window with Shift stays in the window it came from",
          ["tst_windows"]),

    Fault("sort-undo-sorts-again", "src/commands/treechanges.cpp",
          "            if (forward)\n                order[row] = children[before];",
          "            if (true)\n                order[row] = children[before];",
          "undo of a sort of a whole subtree shuffles the children again instead of putting them back",
          ["tst_outlining"]),
    Fault("sort-with-case", "src/tree/sortorder.cpp",
          "    collator.setCaseSensitivity(Qt::CaseInsensitive);\n", "",
          "Sort puts every capital before every small letter",
          ["tst_outlining"]),
    Fault("sort-not-stable", "src/tree/sortorder.cpp",
          "std::stable_sort(rows.begin(), rows.end()", "std::sort(rows.begin(), rows.end()",
          "Sort changes the order of nodes of equal labels",
          ["tst_outlining"]),
    Fault("replace-first-only", "src/tree/findquery.cpp",
          "        from = range.start + range.length;\n    }",
          "        from = range.start + range.length;\n        break;\n    }",
          "Replace changes the first match in a label and leaves the others",
          ["tst_treefilter", "tst_find"]),
    Fault("replace-takes-backslash", "src/commands/editcommands.cpp",
          "        if (refuseLabel(label))\n            return 0;\n", "",
          "Replace All puts backslashes in labels, and the tree file reads them as new levels",
          ["tst_find"]),
    Fault("replace-closes-find", "src/window/findbar_replace.cpp",
          "const QScopedValueRollback replacing(m_replacing, true);",
          "const QScopedValueRollback replacing(m_replacing, false);",
          "Replace closes the find, and the next Replace finds nothing to change",
          ["tst_find"]),
    Fault("replace-undo-keeps-new-labels", "src/commands/treechanges.cpp",
          "forward ? label.after : label.before", "label.after",
          "undo of Replace All leaves the replaced labels",
          ["tst_find"]),
    Fault("replace-stays-on-replaced", "src/window/findbar_replace.cpp",
          "    if (replaceIn({current}, tr(\"Replace\")))\n        findAgain(next);",
          "    if (replaceIn({current}, tr(\"Replace\")))\n        findAgain(current);",
          "Replace does not go on to the next match",
          ["tst_find"]),
    # The find's boxes, and what a replace leaves behind.
    Fault("whole-words-end-of-a-stretch", "src/tree/findquery.cpp",
          "(cutsWord(haystack, at) || cutsWord(haystack, at + needle.size()))",
          "cutsWord(haystack, at)",
          "Replace with Whole words makes \"Chapter 10\" \"Part 10\" when \"Chapter 1\" is replaced",
          ["tst_treefilter"]),
    Fault("whole-words-end-of-a-label", "src/tree/treefilter.cpp",
          "(cutsWord(own, at - begin) || cutsWord(own, end - begin))", "cutsWord(own, at - begin)",
          "the find with Whole words lists \"Chapter 10\" for \"Chapter 1\"",
          ["tst_treefilter", "tst_find"]),
    Fault("match-case-folds", "src/tree/findquery.h",
          "return !m_options.matchCase && !m_options.regularExpression;",
          "return !m_options.regularExpression;",
          "Match case finds \"Apple\" and \"APPLE\" for \"apple\"",
          ["tst_treefilter", "tst_find"]),
    Fault("pattern-case-always-folded", "src/tree/findquery.cpp",
          "    if (!options.matchCase)\n        patternOptions |=", "    patternOptions |=",
          "a regular expression with Match case still finds letters of the other case",
          ["tst_treefilter"]),
    Fault("pattern-groups-not-put-in", "src/tree/findquery.cpp",
          "out += match.capturedView(next.unicode() - u'0');", "out += c;\n            out += next;",
          "Replace with a regular expression writes \"\\2 \\1\" for its groups",
          ["tst_treefilter"]),
    Fault("bad-pattern-narrows", "src/window/findbar.cpp",
          "if (query.isBlank() || !error.isEmpty()) {", "if (query.isBlank()) {",
          "a pattern that does not compile empties the tree and says nothing of why",
          ["tst_find"]),
    Fault("box-waits-for-a-key", "src/window/findbar.cpp",
          "    // At once, as a key narrows it once the typing pauses.\n    if (isOpen())\n        apply();",
          "",
          "a box toggled leaves the tree narrowed as before until the next key",
          ["tst_find"]),
    Fault("boxes-not-saved", "src/window/findbar.cpp",
          "    if (m_saveOptions)\n        m_saveOptions(options());\n", "",
          "the find's boxes are all off again at the next run",
          ["tst_find"]),
    Fault("boxes-not-read-on-opening", "src/window/findbar.cpp",
          "    if (isHidden() && m_loadOptions)\n        setOptions(m_loadOptions());\n", "",
          "a window already open keeps its old boxes after another window changed them",
          ["tst_find"]),
    Fault("replace-count-unsaid", "src/commands/editcommands.cpp",
          "        if (changed > 0)\n            window.showStatus(labelsChangedMessage(changed));\n", "",
          "the status line does not say how many labels Replace All changed",
          ["tst_find"]),
    Fault("undo-after-replace-to-the-field", "src/window/findbar_replace.cpp",
          "    m_undoReplaces = true;", "",
          "Ctrl+Z right after Replace All undoes the typing of \"Replace with:\", the tree "
          "stays replaced",
          ["tst_find"]),
    Fault("find-again-keeps-the-way-shown", "src/window/findbar.cpp",
          " &&\n            std::find(m_revealed.begin(), m_revealed.end(), node->index()) == m_revealed.end())",
          ")",
          "after the field was emptied and a second find made, closing leaves open the parents "
          "the first one opened",
          ["tst_find"]),
    Fault("reading-order-skips-up", "src/tree/nodes_outline.cpp",
          "        while (!node->m_next && node->parent != &m_root)\n            node = node->parent;\n        node = node->m_next;",
          "        node = node->m_next;",
          "undo of Replace All puts old labels on other nodes",
          ["tst_nodes", "tst_find"]),
    Fault("deep-row-not-scrolled-to", "src/window/treeview_layout.cpp",
          "    if (m_deepestChanged)\n        updateGeometries();", "",
          "the deepest node of a collapsed chain, once selected, is off to the right out of reach",
          ["tst_deeptree"]),
    Fault("several-deleted-in-wrong-order", "src/commands/treechanges.cpp",
          "for (auto node = nodes.rbegin(); node != nodes.rend(); ++node) {\n        NodeIds ids;",
          "for (auto node = nodes.begin(); node != nodes.end(); ++node) {\n        NodeIds ids;",
          "Delete of several selected nodes takes the wrong nodes away",
          ["tst_outlining"]),
    Fault("selected-child-deleted-twice", "src/window/treeview.cpp",
          "under = chosen.count(above) > 0;", "under = false;",
          "Delete of a node selected with its child fails or takes other nodes away",
          ["tst_outlining"]),
    Fault("block-at-top-broken", "src/commands/editmoves.cpp",
          "        if (besideIsSelected(node))\n            continue;\n", "",
          "Move Up of a block of selected nodes at the top turns the block around",
          ["tst_outlining"]),
    Fault("where-part-unsaved-dot", "src/window/mainwindow.cpp",
          "    parts.modified = m_document->isModified();", "    parts.modified = !m_document->isModified();",
          "the status line marks a saved tree as unsaved",
          ["tst_outlining"]),
    Fault("expand-subtree-leaves-deep-shut", "src/window/treeview.cpp",
          "        for (const Node* child : node->children())\n            pending.push_back(child);\n    }\n    if (expanded) {",
          "    }\n    if (expanded) {",
          "Expand Subtree opens the node but nothing under it",
          ["tst_treeview", "tst_outlining"]),

    Fault("several-dropped-reversed", "src/commands/editmoves.cpp",
          "        at = {nodes.parentOf(node), nodes.item(node).row() + 1};\n", "",
          "several nodes dragged together land in the reverse of their order",
          ["tst_outlining"]),
    Fault("several-moved-out-stay", "src/window/treeview_drag.cpp",
          "return parts.size() >= 3 && parts[0]", "return parts.size() == 3 && parts[0]",
          "several nodes moved to another window with Shift stay in the window they came from",
          ["tst_windows"]),
    Fault("typed-list-stops-after-one", "src/commands/editcommands.cpp",
          "                addInPlaceBeside(node, NewNode::After, true);", "                (void)node;",
          "Enter in the label of a new node keeps it but opens no next one: the next line typed is lost",
          ["tst_typing", "tst_fluent"]),
    Fault("typed-list-keeps-its-last-new-node", "src/commands/editcommands.cpp",
          "(text.isEmpty() || text == tr(\"New Node\"))", "(text.isEmpty())",
          "Enter on the untouched node after a typed list leaves a \"New Node\" behind",
          ["tst_typing"]),
    Fault("tab-moves-the-editor-on", "src/window/treeview_editor.cpp",
          "emit editorIndent(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));\n            return true;",
          "break;",
          "Tab while typing a label moves the editor to the next node, whose label the typing replaces",
          ["tst_typing", "tst_fluent"]),
    Fault("where-part-path-kept-over-the-count", "src/window/layout.cpp",
          "    if (!parts.path.isEmpty()) {\n        // The path's end", "    if (false) {\n        // The path's end",
          "in a narrow window the status line drops the current node's path whole instead of its beginning",
          ["tst_layout", "tst_mainwindow"]),
    Fault("modified-click-renames", "src/window/treeview_editor.cpp",
          "(!m_pressMayEdit || (m_clickEditAllowed", "((m_clickEditAllowed",
          "a second Ctrl+click on a node opens its label editor, and the typing after it renames it",
          ["tst_typing"]),
    Fault("collapse-all-keeps-hidden-selected", "src/window/treeview.cpp",
          "    if (!expanded)\n        keepSelectionShown();\n", "",
          "after Collapse all, Delete takes a node the person cannot see",
          ["tst_typing"]),
    Fault("moved-under-collapsed-stays-shut", "src/commands/treechanges.cpp",
          "    else\n        m_document.show(ChangeShown::InView, node);\n", "",
          "nodes moved under a collapsed node vanish from view",
          ["tst_typing"]),
    Fault("sort-takes-one-of-several", "src/commands/editcommands.cpp",
          "std::vector<int> parents = m_shown.everySelectedNode();",
          "std::vector<int> parents{m_shown.selectedNode()};",
          "Sort with two parents selected sorts the children of one of them",
          ["tst_typing"]),
    Fault("sort-subtree-z-to-a-top-level-only", "src/commands/editcommands.cpp",
          "            if (nodes.childCountOf(child) > 0)\n",
          "            if (nodes.childCountOf(child) > 0 && order == SortOrder::AToZ)\n",
          "Sort Whole Subtree Z to A sorts the children of the selected node, not the levels under "
          "them",
          ["tst_outlining"]),
    Fault("sort-subtree-z-to-a-sorts-a-to-z", "src/commands/commandtable.cpp",
          "c.edit().sortSubtree(SortOrder::ZToA);", "c.edit().sortSubtree();",
          "Sort Whole Subtree Z to A sorts A to Z",
          ["tst_outlining"]),
    Fault("window-menu-misses-a-close", "src/app/editors.cpp",
          "        m_active = nullptr;\n    updateWindowMenus();\n", "        m_active = nullptr;\n",
          "the Window menu still lists a window that has closed, and its key raises nothing",
          ["tst_windows"]),
    Fault("window-menu-misses-a-save", "src/window/mainwindow.cpp",
          "connect(m_document.get(), &Document::fileChanged, this, &MainWindow::nameChanged);",
          "",
          "after Save As the Window menu still names the window \"Not saved\"",
          ["tst_windows"]),
    Fault("window-menu-checks-the-first", "src/app/editors.cpp",
          "choices.push_back({captions[i], listed == m_active,",
          "choices.push_back({captions[i], i == 0,",
          "the Window menu checks the first window whichever is active",
          ["tst_windows"]),
    Fault("window-menu-own-item-unchecks", "src/window/mainwindow_windows.cpp",
          "        m_windowGroup->addAction(item);\n", "",
          "choosing the active window in the Window menu takes its check away",
          ["tst_windows"]),
    Fault("window-menu-alike-not-numbered", "src/window/windowlist.cpp",
          "if (stillAlike.contains(text)) {", "if (false) {",
          "two windows never saved, or on one tree, have the same item in the Window menu",
          ["tst_windowlist", "tst_windows"]),
    Fault("window-keys-from-alt-0", "src/window/windowlist.cpp",
          "QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + int(i)))",
          "QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + int(i)))",
          "Alt+2 raises the third window, and the first has Alt+0",
          ["tst_windowlist", "tst_windows"]),

    # The settings.
    Fault("minimized-state-saved", "src/app/windowsettings.cpp",
          "if (state != PlacementState::Minimized) {", "if (true) {",
          "a window closed minimized starts minimized next time",
          ["tst_settings"]),
    Fault("recent-file-twice", "src/settings/settingstext.cpp",
          "if (file != path && list.size() < MaxRecentFiles)", "if (list.size() < MaxRecentFiles)",
          "a file opened again appears twice in Open Recent",
          ["tst_settings", "tst_filecommands"]),
    Fault("true-as-minus-one-false", "src/settings/settingstext.cpp",
          "return whole != 0;", "return whole > 0;",
          "a font stored bold as -1 comes back regular",
          ["tst_settings"]),
    Fault("font-size-hundredths-lost", "src/settings/settingstext.cpp",
          "arg(fraction, 4, 10, QLatin1Char('0'))", "arg(fraction, 3, 10, QLatin1Char('0'))",
          "a font of 10.05 points comes back as 10.5",
          ["tst_settings"]),
    Fault("window-off-screen", "src/settings/settingstext.cpp",
          "std::clamp(outer.left(), primary.left(), primary.left() + primary.width() - width);",
          "std::clamp(outer.left(), primary.left(), primary.left() + primary.width());",
          "a window stored off the screens comes back partly off the screen",
          ["tst_settings"]),

    # The program's start and end.
    Fault("file-argument-ignored", "src/app/startup.cpp",
          "if (count >= 1 && !words.at(1).isEmpty())", "if (count >= 2 && !words.at(1).isEmpty())",
          "a tree file named on the command line is not offered to open",
          ["tst_startup"]),
    Fault("quote-in-file-argument", "src/app/commandline.cpp",
          "        doubled.replace(Quote, QStringLiteral(\"\\\"\\\"\"));\n", "",
          "a file whose name holds a double quote is looked for under another name",
          ["tst_startup"]),
    Fault("session-end-loses-tree", "src/app/shutdown.cpp",
          "[&editors](QSessionManager&) { editors.keepEveryTree(); });",
          "[](QSessionManager&) {});",
          "the end of the desktop session loses the unsaved tree",
          ["tst_recovery"]),
    Fault("signal-loses-tree", "src/app/shutdown.cpp",
          "    editors.keepEveryTree();\n    if (!editors.all().empty()) {",
          "    if (!editors.all().empty()) {",
          "SIGTERM ends the editor without keeping the unsaved tree",
          ["tst_recovery"]),
    Fault("signal-loses-typed-label", "src/app/editors.cpp",
          "    for (const auto& each : m_editors)\n        each->commands->recovery().giveUpWaiting();\n",
          "",
          "SIGTERM while a label is typed keeps the tree without it",
          ["tst_recovery"]),
    Fault("close-hides-lost-tree", "src/app/shutdown.cpp",
          "    if (commands.recovery().keepUnsavedTree(reason) != RecoveryCommands::Kept::Failed)\n"
          "        return true;",
          "    commands.recovery().keepUnsavedTree(reason);\n    return true;",
          "a close that cannot keep the unsaved tree says nothing of it",
          ["tst_recovery"]),

    Fault("help-on-standard-error", "src/app/main.cpp",
          "refused ? stderr : stdout", "stderr",
          "quendle --help and --version print nothing on standard output",
          ["tst_startup"]),
    Fault("qt-options-refused", "src/app/commandline.cpp",
          "    for (const char* name : QtOptionsWithValue) {",
          "    for (const char* name : std::initializer_list<const char*>{}) {",
          "quendle -platform wayland or -style fusion refuses to start",
          ["tst_startup"]),
    Fault("screen-reader-told-of-another-row", "src/window/treeview.cpp",
          "return (at.top() + verticalOffset()) / at.height();", "return at.top() / at.height();",
          "once the tree is scrolled, a screen reader is told of the wrong row opening or closing",
          ["tst_treeview"]),
    Fault("font-in-one-window", "src/app/editors.cpp",
          "            tree.setTreeFont(font);\n    });", "            {}\n    });",
          "the font chosen in one window leaves the other windows as they were",
          ["tst_windows"]),
    Fault("new-window-on-top", "src/app/editors.cpp",
          "QPoint at = newest.window->pos() + QPoint(CascadeStep, CascadeStep);",
          "QPoint at = newest.window->pos();",
          "a new window opens exactly on top of the one before it",
          ["tst_windows"]),
    Fault("signal-keeps-one-window", "src/app/editors.cpp",
          "    for (const auto& each : m_editors) {\n        const Document* document",
          "    for (const auto& each : {m_editors.front().get()}) {\n        const Document* document",
          "SIGTERM keeps the unsaved tree of the first window only",
          ["tst_recovery"]),

    Fault("print-shows-collapsed", "src/printing/treepages.cpp",
          "hiddenBelow = flag(expanded, i) ? -1 : entry.depth;", "hiddenBelow = -1;",
          "Print and PDF of what the window shows give the children of collapsed nodes",
          ["tst_printing", "tst_exchange", "tst_printchoices"]),
    Fault("selected-branches-whole-tree", "src/printing/treepages.cpp",
          "if (part == PrintedPart::SelectedBranches && !anySelected)",
          "if (part == PrintedPart::SelectedBranches)",
          "Print and Export of the selected branches give the whole tree",
          ["tst_printing", "tst_printchoices"]),
    Fault("pdf-page-ignored", "src/commands/exchangecommands.cpp",
          "        pdf.setPageLayout(page);\n", "",
          "a PDF ignores the paper, orientation and margins chosen, and its pages are not "
          "Print's",
          ["tst_printchoices"]),
    Fault("preview-page-ignored", "src/dialogs/qtdialogs.cpp",
          "    printer.setPageLayout(request.pageLayout);\n", "",
          "the print preview opens on the printer's own page, not the one chosen",
          ["tst_realdialogs"]),
    Fault("footer-names-the-file-always", "src/commands/exchangecommands.cpp",
          "if (!options.footerFileName || document.filePath().isEmpty())",
          "if (document.filePath().isEmpty())",
          "the footer names the tree file when told not to",
          ["tst_printchoices"]),
    Fault("page-folds-ignored", "src/commands/exchangecommands.cpp",
          "const bool folds = format->showsExpanded && options.pageFolds == PageFolds::AsShown;",
          "const bool folds = format->showsExpanded;",
          "a web page asked to fold every node shut opens them as the window does",
          ["tst_printchoices"]),
    Fault("print-options-not-saved", "src/app/shutdown.cpp",
          "        savePrintOptions(store, commands.preferences().printOptions());\n        return true;",
          "        return true;",
          "the print options set are forgotten at the next start",
          ["tst_printchoices"]),
    Fault("print-paper-not-read", "src/settings/printoptions.cpp",
          "readInto<QPageSize::PageSizeId>(store, \"Paper\", options.paper, paperNamed);", "",
          "the paper chosen is forgotten at the next start",
          ["tst_printoptions", "tst_printchoices"]),
    Fault("paper-a4-everywhere", "src/settings/printoptions.cpp",
          "return system == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter;",
          "return QPageSize::A4;",
          "a person in the United States without a printer gets A4 paper",
          ["tst_printoptions"]),
    Fault("margin-fixed", "src/settings/printoptions.cpp",
          "QMarginsF(m, m, m, m)", "QMarginsF(15, 15, 15, 15)",
          "the margins chosen are ignored on paper and in the PDF",
          ["tst_printoptions"]),
    Fault("export-takes-the-print-part", "src/commands/exchangecommands.cpp",
          "chosenRows(format->paged ? options.printed : options.exported, folds)",
          "chosenRows(options.printed, folds)",
          "an export to OPML, Markdown, text or a web page takes what Print is set to take, "
          "and by default leaves out what a collapsed node hides",
          ["tst_printchoices", "tst_exports"]),
    Fault("print-takes-the-export-part", "src/commands/exchangecommands.cpp",
          "chosenRows(options.printed, false)", "chosenRows(options.exported, false)",
          "Print takes what Export is set to take, and by default the whole tree",
          ["tst_printchoices", "tst_exchange"]),
    Fault("exported-part-read-as-printed", "src/settings/printoptions.cpp",
          "(store, \"ExportedPart\", options.exported, part)",
          "(store, \"ExportedPart\", options.printed, part)",
          "the part Export is set to take comes back at the next start as Print's",
          ["tst_printoptions", "tst_printchoices"]),
    Fault("print-indent-uncapped", "src/printing/treepages.cpp",
          "const int levels = std::min(row.depth, cap);", "const int levels = row.depth;",
          "a printed chain deeper than the page is wide runs off the paper",
          ["tst_printing"]),
    Fault("print-long-label-cut", "src/printing/treepages.cpp",
          "if (metrics.horizontalAdvance(text) <= room) {", "if (true) {",
          "a printed label longer than its line is cut off at the page's edge",
          ["tst_printing"]),
    Fault("dropped-opml-opened", "src/commands/commandtable.cpp",
          "if (format && format->goes(Direction::Open))",
          "if (true)",
          "an OPML, Markdown or text file dropped on the window is opened as a tree file",
          ["tst_exchange"]),
    Fault("pasted-bullets-kept", "src/interchange/indentedtext.cpp",
          "u\"-*+\\u2022\\u25E6\\u25AA\\u2023\\u2013\"", "u\"-*+\"",
          "a bulleted list pasted as text keeps its bullets in the labels",
          ["tst_interchange"]),

    Fault("copy-without-html", "src/window/treemime.cpp",
          "    data->setHtml(writeHtmlList(nodes));\n", "",
          "copied nodes paste into a word processor as lines of text, not as a bulleted list",
          ["tst_exchange"]),
    Fault("paste-takes-flat-text", "src/window/treemime.cpp",
          "if (!plain.ok() || nested || !data.hasHtml())", "if (true)",
          "a nested list copied from a web page is pasted flat",
          ["tst_exchange"]),
    Fault("page-all-closed", "src/interchange/htmlwriter.cpp",
          "html += i < open.size() && open[i]", "html += false",
          "the exported web page shows every node closed, whatever the window showed",
          ["tst_html", "tst_exchange"]),
    Fault("pasted-script-text", "src/interchange/htmltokens.h",
          "{u\"script\", Role::Hidden, true}", "{u\"script\", Role::Inline, true}",
          "a web page's scripts are pasted as labels",
          ["tst_html", "tst_exchange"]),

    # The German translation.
    Fault("german-access-keys-collide", "translations/quendle_de.ts",
          "<translation>Baumansicht lee&amp;ren</translation>",
          "<translation>Baumansicht &amp;leeren</translation>",
          "Alt+L in the German Nodes menu no longer deletes the node at once: two items share it",
          ["tst_translations"]),
    Fault("german-find-key-of-a-menu", "translations/quendle_de.ts",
          "<translation>Alle erse&amp;tzen</translation>",
          "<translation>&amp;Alle ersetzen</translation>",
          "with the German find bar open, Alt+A neither replaces all nor opens the View menu",
          ["tst_translations"]),
    Fault("german-message-unfinished", "translations/quendle_de.ts",
          "<translation>Seite %1 von %2</translation>",
          "<translation type=\"unfinished\"></translation>",
          "the German print preview says \"Page 3 of 12\" at the foot of each page",
          ["translations_complete"]),
    Fault("german-placeholder-lost", "translations/quendle_de.ts",
          "<translation>Zeile %1, Spalte %2</translation>",
          "<translation>Zeile %1, Spalte</translation>",
          "a German OPML error names the line but not the column it stopped at",
          ["translations_complete"]),
    Fault("german-line-break-lost", "translations/quendle_de.ts",
          "<translation>Die Datei ist geöffnet.\nAlle Knoten aufklappen?</translation>",
          "<translation>Die Datei ist geöffnet. Alle Knoten aufklappen?</translation>",
          "the German question after an open runs its two sentences into one line",
          ["translations_complete"]),

    # The exchange formats.
    Fault("siblings-nested", "src/interchange/indentedtext.cpp",
          "while (!open.empty() && open.back() >= width)", "while (!open.empty() && open.back() > width)",
          "lines of indented text at one depth are read as each other's children",
          ["tst_interchange"]),
    Fault("indent-step-last-change", "src/interchange/indentedtext.cpp",
          "step = step == 0 ? change : std::min(step, change);", "step = change;",
          "an indented file that steps back two levels at its end is read with the wrong depths",
          ["tst_interchange"]),
    Fault("empty-label-line-dropped", "src/interchange/indentedtext.cpp",
          "text += line.isEmpty() ? QStringView(u\"-\") : QStringView(line);",
          "text += QStringView(line);",
          "a node without a label is lost when the tree goes through indented text",
          ["tst_interchange"]),
    Fault("opml-title-ignored", "src/interchange/opml.cpp",
          "(attributes.hasAttribute(text) ? attributes.value(text)\n"
          "                                                               : attributes.value(title))",
          "attributes.value(text)",
          "an OPML outline named by its title alone comes in without a label",
          ["tst_interchange"]),
    Fault("opml-control-character-written", "src/interchange/opml.cpp",
          "xml.writeAttribute(textAttribute, xmlSafe(entry.label));",
          "xml.writeAttribute(textAttribute, entry.label);",
          "a label holding a control character makes an OPML file no reader opens",
          ["tst_interchange"]),
    Fault("change-shown-in-every-window", "src/window/mainwindow.cpp",
          "if (!acting || acting == this)", "if (acting || !acting)",
          "an undo in one window of a tree moves the selection of every other window on it",
          ["tst_sharedwindows"]),
    Fault("drag-between-windows-of-a-tree-copies", "src/window/treeview_drag.cpp",
          "                       QByteArray::number(quintptr(&m_model));",
          "                       QByteArray::number(quintptr(this));",
          "a drag between two windows of one tree copies the nodes instead of moving them",
          ["tst_sharedwindows"]),
    Fault("move-out-leaves-the-branch", "src/commands/commandpart.cpp",
          "    if (m_document.nodes().parentOf(node) == top())\n        return std::nullopt;\n", "",
          "Move Out in a window on a subtree takes a node out of what the window shows",
          ["tst_sharedwindows"]),
    Fault("branch-append-adds-a-root", "src/commands/editcommands.cpp",
          "tr(\"Append Node\"), top(),", "tr(\"Append Node\"), 0,",
          "Append Node in a window on a subtree adds a root the window does not show",
          ["tst_sharedwindows"]),
    Fault("branch-find-looks-everywhere", "src/window/findbar.cpp",
          "m_finder->find(m_query, m_tree.topNode())", "m_finder->find(m_query)",
          "the find in a window on a subtree lists matches from outside it",
          ["tst_sharedwindows"]),
    Fault("branch-title-stays", "src/window/mainwindow.cpp",
          "connect(&m_document->model(), &QAbstractItemModel::dataChanged, &m_titleDue,",
          "connect(&m_document->model(), &QAbstractItemModel::layoutChanged, &m_titleDue,",
          "a window on a subtree keeps the old label of its top in its title once renamed",
          ["tst_sharedwindows"]),
    Fault("row-description-of-another-window", "src/window/treeview.cpp",
          "{\n    m_model.setExpansionSource(this,\n                               [this](const QModelIndex& index) { return isExpanded(index); });\n    QTreeView::focusInEvent(event);",
          "{\n    QTreeView::focusInEvent(event);",
          "a screen reader hears of another window's expanded rows",
          ["tst_sharedwindows"]),
    Fault("other-window-label-kept-late", "src/commands/waiting.cpp",
          "&window, [this] { settleNamed(); });", "&window, [] {});",
          "a change in one window of a tree while a label is typed in the other undoes into the wrong tree",
          ["tst_sharedwindows"]),
    Fault("branch-export-whole-tree", "src/commands/exchangecommands.cpp",
          "        m_shown.shownOutline(), expanded ?",
          "        m_document.nodes().outlineOf(0), expanded ?",
          "Export in a window on a subtree writes the whole tree",
          ["tst_sharedwindows"]),
    Fault("focus-out-to-the-whole-tree", "src/commands/viewcommands.cpp",
          "m_shown.setTopNode(m_document.nodes().parentOf(top));", "m_shown.setTopNode(0);",
          "Focus Out leaves the focus at once instead of going up one level",
          ["tst_focus"]),
    Fault("focus-lost-to-the-whole-tree", "src/window/treeview_top.cpp",
          "m_topLeftFor = parent;", "m_topLeftFor = QPersistentModelIndex();",
          "once the focused node goes, the window shows the whole tree, not the nearest node left",
          ["tst_focus"]),
    Fault("focus-leaves-the-keys-outside", "src/commands/viewcommands.cpp",
          "        m_shown.selectNode(nodes.childAt(node, 0));", "        {}",
          "after Focus on Node the selection stays on the focused node, which the window no longer shows",
          ["tst_focus"]),
    Fault("path-bar-parts-lead-home", "src/window/pathbar.cpp",
          "emit partChosen(node);", "emit partChosen(0);",
          "every part of the path bar leaves the focus instead of focusing on its node",
          ["tst_focus"]),
    Fault("path-bar-over-the-find-bar", "src/window/layout.cpp",
          "    if (in.showPathBar) {\n        out.pathBar = TwipsRect{0, top, in.scaleWidth, in.pathBarHeight};",
          "    if (in.showPathBar) {\n        out.pathBar = TwipsRect{0, 0, in.scaleWidth, in.pathBarHeight};",
          "the path bar is drawn over the toolbar",
          ["tst_layout"]),
    Fault("where-part-forgets-the-focus", "src/window/mainwindow.cpp",
          "current != 0 ? current : m_tree->topNode()", "current",
          "with no node current in a focus, the status line names no node",
          ["tst_focus"]),
    Fault("branch-clear-clears-the-tree", "src/commands/editcommands.cpp",
          "    if (top() != 0) {\n        // A window on a subtree",
          "    if (false) {\n        // A window on a subtree",
          "Clear Tree View in a window on a subtree clears the whole tree",
          ["tst_sharedwindows"]),
    # The node limit and the level limit.
    Fault("path-index-sixteen-bit", "src/tree/pathindex.h",
          "s.set(quint8(mixed >> 56), index);", "s.set(quint8(mixed >> 56), int(quint16(index)));",
          "in a file of more than 65535 items, a child of a node past the 65535th becomes a root",
          ["tst_treefile"]),
    Fault("tree-file-one-level-too-deep", "src/tree/treereading.cpp",
          "if (m_index.levelOf(match.parent) >= levelLimit()) {",
          "if (m_index.levelOf(match.parent) > levelLimit()) {",
          "a tree file one level deeper than a tree takes opens whole",
          ["tst_treefile"]),
    Fault("indented-text-one-level-too-deep", "src/interchange/indentedtext.cpp",
          "if (qsizetype(open.size()) >= levelLimit())", "if (qsizetype(open.size()) > levelLimit())",
          "indented text and Markdown one level deeper than a tree takes are read",
          ["tst_interchange"]),
    Fault("opml-one-level-too-deep", "src/interchange/opml.cpp",
          "if (depth >= levelLimit())", "if (depth > levelLimit())",
          "OPML one level deeper than a tree takes is read",
          ["tst_interchange"]),
    Fault("clipboard-one-level-too-deep", "src/interchange/clipboardtree.cpp",
          "if (*depth >= levelLimit())", "if (*depth > levelLimit())",
          "a copied tree one level deeper than a tree takes is read",
          ["tst_interchange"]),
    Fault("page-heading-a-node", "src/interchange/htmlreader.cpp",
          "(!title.isEmpty() && m_loose.text() == title)", "(false)",
          "an exported web page imports with its heading as a node before the tree",
          ["tst_html", "tst_formatregistry", "tst_formats"]),
    Fault("web-page-charset-ignored", "src/interchange/formats.cpp",
          "return readHtmlOutline(decodeHtml(bytes), maxEntries);",
          "return readHtmlOutline(QString::fromUtf8(bytes), maxEntries);",
          "an imported web page is read as UTF-8 whatever charset it declares",
          ["tst_formats"]),
    Fault("html-tree-never-parsed", "src/interchange/htmltree.cpp",
          "if (markup.size() > ParsedLength)", "if (true)",
          "pasted HTML is read tag by tag, not as a browser builds its tree: a table's stray "
          "text comes in the wrong place",
          ["tst_html"]),
    Fault("html-references-by-html5", "src/interchange/htmltree.cpp",
          "if (tag == GUMBO_TAG_XMP || tag == GUMBO_TAG_PLAINTEXT) {", "if (true) {",
          "pasted HTML's \"&amp\" without its \";\" comes in as \"&\", and other unknown names "
          "decoded",
          ["tst_html"]),
    Fault("html-head-text-shown", "src/interchange/htmltree.cpp",
          "(element == HeadElement && (node->parse_flags & GUMBO_INSERTION_IMPLICIT_END_TAG))",
          "(false)",
          "words strayed after a page's head elements are pasted as a node",
          ["tst_html"]),
    Fault("html-one-level-too-deep", "src/interchange/htmlreader.cpp",
          "else if (placed >= levelLimit())", "else if (placed > levelLimit())",
          "HTML lists one level deeper than a tree takes are read",
          ["tst_html"]),
    Fault("paste-depth-from-the-roots", "src/commands/exchangecommands.cpp",
          "depthRefusal(m_document.nodes(), place.parent, nodes)",
          "depthRefusal(m_document.nodes(), 0, nodes)",
          "a paste under a deep node takes the tree past the deepest level it takes",
          ["tst_exchange"]),
    Fault("move-one-level-too-deep", "src/tree/nodes_rules.cpp",
          "deeperThan(node, levelLimit() - targetLevel)", "deeperThan(node, levelLimit() - targetLevel + 1)",
          "a subtree moves where its deepest node passes the deepest level a tree takes",
          ["tst_nodes"]),
    Fault("child-below-the-deepest-level", "src/commands/editcommands.cpp",
          "if (asChild && levelOf(m_document.nodes(), m_shown.selectedNode()) >= levelLimit()) {",
          "if (asChild && levelOf(m_document.nodes(), m_shown.selectedNode()) > levelLimit()) {",
          "Add Child adds a node below the deepest level, and the saved file does not open whole",
          ["tst_editcommands"]),
    Fault("find-count-as-wide-as-the-old-limit", "src/window/findbar.cpp",
          "horizontalAdvance(matchCount(nodeLimit()))", "horizontalAdvance(matchCount(32767))",
          "the find's count widens, and the field jumps, once a find has more than 99999 matches",
          ["tst_find"]),
    Fault("test-limits-kept", "src/tree/treelimits.cpp",
          "    nodesInForce.store(m_before.nodes, std::memory_order_relaxed);", "",
          "a limit a test lowered stays lowered for the tests after it",
          ["tst_interchange"]),
]

# Faults taken out of the table, as none changes what a person sees:
# - the save's check that the history is still where it was copied: nothing changes the tree
#   while the save runs, as the window takes no command meanwhile.
# - the OPML writer's skipping of a kept "text" attribute: the reader never keeps one.
# - the drag's check of the view it came from: node serials differ between trees, so a node
#   of another view is never found in this one.
# - the expanding of a node's ancestors before it is scrolled to: QTreeView::scrollTo expands
#   them itself.


def run(command, cwd=None, timeout=None, quiet=True):
    """Runs `command`; its exit status, or None when it ran out of time."""
    out = subprocess.DEVNULL if quiet else None
    process = subprocess.Popen(command, cwd=cwd, stdout=out, stderr=out, start_new_session=True)
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return None


def tracked_files():
    listed = subprocess.run(
        ["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
        cwd=ROOT, check=True, capture_output=True).stdout.decode().split("\0")
    return [name for name in listed if name and (ROOT / name).is_file()]


def put_back_planted():
    """Puts back the file a run cut short left with its fault planted."""
    if not PLANTED.exists():
        return
    name, _, original = PLANTED.read_bytes().partition(b"\0")
    (ROOT / name.decode()).write_bytes(original)
    PLANTED.unlink()
    print(f"mutants: put back {name.decode()}, left planted by a run cut short")


def sync_copy():
    """Brings the copy up to the sources, touching only the files that differ, so that
    the next build is incremental."""
    if IN_PLACE:
        return
    wanted = set(tracked_files())
    for name in wanted:
        source, copy = ROOT / name, SOURCE / name
        data = source.read_bytes()
        if not copy.is_file() or copy.read_bytes() != data:
            copy.parent.mkdir(parents=True, exist_ok=True)
            copy.write_bytes(data)
            shutil.copymode(source, copy)
    for copy in list(SOURCE.rglob("*")):
        if copy.is_file() and str(copy.relative_to(SOURCE)) not in wanted:
            copy.unlink()


def configure():
    if (BUILD / "build.ninja").exists():
        return
    status = run(["cmake", "-S", str(SOURCE), "-B", str(BUILD), "-G", "Ninja",
                  "-DCMAKE_BUILD_TYPE=Release", "-DQUENDLE_BENCH=OFF"], quiet=False)
    if status != 0:
        sys.exit("mutants: the copy of the sources does not configure")


def build(targets=None):
    command = ["cmake", "--build", str(BUILD), "--parallel", str(os.cpu_count() or 4)]
    if targets:
        command += ["--target", *targets]
    return run(command) == 0


def suite(include=None, exclude=None):
    """Whether the tests pass: True, False, or None when they ran out of time."""
    command = ["ctest", "--test-dir", str(BUILD), "-j", str(os.cpu_count() or 4),
               "--stop-on-failure", "--no-tests=error", "-E", EXCLUDED]
    if include:
        command += ["-R", include]
    if exclude:
        command[command.index("-E") + 1] = f"{EXCLUDED}|{exclude}"
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        return process.wait(timeout=SUITE_TIMEOUT) == 0
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return None


def exactly(names):
    return "^(" + "|".join(names) + ")$"


def test_names():
    listed = subprocess.run(["ctest", "--test-dir", str(BUILD), "-N"], check=True,
                            capture_output=True, text=True).stdout
    return {line.split(":", 1)[1].strip() for line in listed.splitlines()
            if line.strip().startswith("Test") and "#" in line}


def try_fault(fault, tests):
    """What became of `fault`: caught (and by what), survived, or a fault of the table."""
    if not fault.tests or not set(fault.tests) <= tests:
        return "table", "its tests are not among the suite's: " + ", ".join(fault.tests)
    path = SOURCE / fault.path
    original = path.read_text()
    if original.count(fault.find) != 1:
        return "table", f"its text is found {original.count(fault.find)} times in {fault.path}"
    if IN_PLACE:
        PLANTED.write_bytes(fault.path.encode() + b"\0" + original.encode())
    path.write_text(original.replace(fault.find, fault.plant))
    try:
        # A check run by a script is no target of its own: the whole build goes before it.
        programs = [test for test in fault.tests if test.startswith("tst_")]
        if not build(programs if len(programs) == len(fault.tests) else None):
            return "table", "it does not build"
        first = suite(include=exactly(fault.tests))
        if first is not True:
            return "caught", ", ".join(fault.tests) + (" (ran out of time)" if first is None else "")
        if not build():
            return "table", "it does not build"
        rest = suite(exclude=exactly(fault.tests))
        if rest is not True:
            return "caught", "the rest of the suite, not " + ", ".join(fault.tests)
        return "survived", ""
    finally:
        path.write_text(original)
        if IN_PLACE:
            PLANTED.unlink()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", help="the faults to plant (all when none)")
    parser.add_argument("--list", action="store_true", help="print the table and stop")
    options = parser.parse_args()

    if options.list:
        for fault in FAULTS:
            print(f"{fault.name:40} {fault.path:36} {fault.what}")
        return 0
    unknown = [name for name in options.names if name not in {f.name for f in FAULTS}]
    if unknown:
        sys.exit("mutants: no such fault: " + ", ".join(unknown))
    chosen = [f for f in FAULTS if not options.names or f.name in options.names]

    started = time.monotonic()
    put_back_planted()
    # A termination ends the run as an interrupt does: the file planted is put back.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("mutants: terminated"))
    if not IN_PLACE:
        WORK.mkdir(exist_ok=True)
    sync_copy()
    # A fault whose text the sources no longer hold is a fault of the table: told at once.
    stale = [f for f in chosen if (SOURCE / f.path).read_text().count(f.find) != 1]
    for fault in stale:
        print(f"  TABLE {fault.name}: its text is not found once in {fault.path}")
    if stale:
        return 1
    configure()
    if not build() or suite() is not True:
        sys.exit("mutants: the suite does not pass without a fault planted")
    tests = test_names()

    results = []
    for number, fault in enumerate(chosen, 1):
        began = time.monotonic()
        outcome, detail = try_fault(fault, tests)
        results.append((fault, outcome, detail))
        print(f"[{number}/{len(chosen)}] {fault.name}: {outcome}"
              f"{' by ' + detail if outcome == 'caught' else ' - ' + detail if detail else ''}"
              f" ({time.monotonic() - began:.0f} s)", flush=True)
    build()  # the build as the sources are, for the next run

    survived = [f for f, outcome, _ in results if outcome == "survived"]
    broken = [(f, d) for f, outcome, d in results if outcome == "table"]
    elsewhere = [(f, d) for f, outcome, d in results if d.startswith("the rest")]
    print(f"\n{len(results) - len(survived) - len(broken)} of {len(results)} faults caught"
          f" in {time.monotonic() - started:.0f} s.")
    for fault, detail in elsewhere:
        print(f"  {fault.name}: caught by {detail}; name the test that catches it")
    for fault in survived:
        print(f"  SURVIVED {fault.name} ({fault.path}): {fault.what}")
    for fault, detail in broken:
        print(f"  TABLE {fault.name}: {detail}")
    return 1 if survived or broken else 0


if __name__ == "__main__":
    sys.exit(main())
