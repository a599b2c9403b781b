#pragma once

#include "commands/commandpart.h"
#include "tree/outline.h"

#include <QMimeData>

namespace quendle {

struct Place;
struct ReadOutcome;

// Trees in and out: the clipboard, drops from other programs, and Import and Export of
// OPML, Markdown lists and indented text.
class ExchangeCommands final : public CommandPart {
public:
    explicit ExchangeCommands(CommandContext& context) : CommandPart(context) {}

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
    // Other formats, chosen by the file's extension or the dialog's filter. Import replaces
    // the tree as Open does; Export writes it whole. Both run as tasks.
    void importTree();
    void exportTree();

private:
    // Puts `nodes` at `place` as one step, unless a label cannot be one or the tree would be
    // too full; `caption` names the step.
    bool insertOutline(Outline nodes, const Place& place, const QString& caption);
    // A label cannot hold the tree file's separator: each "\\" of `nodes` becomes the
    // look-alike U+FF3C, and afterwards a box says how many labels changed and why.
    static int withoutSeparators(Outline& nodes);
    void tellOfSeparators(int changed, const QString& caption);
    void pasteAt(bool asChild);
    void finishImport(const QString& name, const ReadOutcome& read, const QString& head);

    // What the dialog of Import and Export showed last; each show starts from it.
    FileDialogRequest m_exchangeDialog;
};

}  // namespace quendle
