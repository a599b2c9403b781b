// Saving the tree to a tree file and opening one.
#include "commands.h"

#include "dialogs.h"
#include "failure.h"
#include "frmmain.h"
#include "treefile.h"

#include <new>

namespace quendle {

namespace {

const QString TreeFileFilter =
    QStringLiteral("Tree view files (*.nod)|*.nod|Text files (*.txt)|*.txt|All files (*.*)|*.*");
constexpr int SaveFlags = 2623490;  // replace question, existing folders only
constexpr int OpenFlags = 2627586;  // and existing files only

void prepare(CommonDialog& cdlg, const QString& title, int flags)
{
    cdlg.DialogTitle = title;
    cdlg.Filter = TreeFileFilter;
    cdlg.FilterIndex = 1;
    cdlg.DefaultExt = QStringLiteral(".nod");
    cdlg.Flags = flags;
}

void reportFailure(Dialogs& dialogs, const QString& description)
{
    dialogs.MsgBox(description, MsgIcon::Warning, MsgButtons::Ok, QStringLiteral("Error"));
}

}  // namespace

void Commands::SaveTree()
{
    prepare(cdlg(), QStringLiteral("Save tree view"), SaveFlags);
    if (dialogs().ShowSave(cdlg()) == cdlCancel)
        return;
    try {
        const QString name = cdlg().FileName;
        if (dialogs().MsgBox(QStringLiteral("Save as: ") + name, MsgIcon::Question,
                             MsgButtons::OkCancel) != MsgResult::Ok)
            return;
        {
            BusyPointer busy(dialogs());
            WriteTreeFile(name, tree().nodes());
        }
        dialogs().MsgBox(QStringLiteral("Save complete"), MsgIcon::Information, MsgButtons::Ok);
    } catch (const Failure& failure) {
        reportFailure(dialogs(), failure.description());
    } catch (const std::bad_alloc&) {
        reportFailure(dialogs(), QStringLiteral("There is not enough memory to save the tree."));
    }
}

void Commands::OpenTree(const QString& path)
{
    QString name = path;
    if (name.isEmpty()) {
        prepare(cdlg(), QStringLiteral("Open tree view"), OpenFlags);
        if (dialogs().ShowOpen(cdlg()) == cdlCancel)
            return;
        name = cdlg().FileName;
    }
    try {
        if (dialogs().MsgBox(QStringLiteral("File is: ") + name + QStringLiteral("\nOpen file ?"),
                             MsgIcon::Question, MsgButtons::OkCancel) != MsgResult::Ok)
            return;
        tree().Clear();
        {
            BusyPointer busy(dialogs());
            tree().Rebuild([&name](Nodes& nodes) { ReadTreeFile(name, nodes); });
            tree().Refresh();
        }
        if (dialogs().MsgBox(QStringLiteral("File is opened\nExpand all nodes ?"),
                             MsgIcon::Question, MsgButtons::OkCancel) == MsgResult::Ok)
            ExpandAllNodes(true);
    } catch (const Failure& failure) {
        reportFailure(dialogs(), failure.description());
    } catch (const std::bad_alloc&) {
        reportFailure(dialogs(),
                      QStringLiteral("There is not enough memory to open \"%1\".").arg(name));
    }
}

}  // namespace quendle
