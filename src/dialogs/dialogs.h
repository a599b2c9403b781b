// SPDX-License-Identifier: MIT
#pragma once

#include "settings/printoptions.h"
#include "tasks/taskrunner.h"

#include <QCoreApplication>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;

namespace quendle {

enum class MessageIcon { Information, Question, Warning };
// SaveAsCancelDiscard: a close that would lose the tree offers to save it first, to stay
// open, or to close all the same.
enum class MessageButtons { Ok, OkCancel, SaveAsCancelDiscard };
enum class MessageResult { Ok, Cancel, SaveAs, Discard };
// How a file or font dialog ended.
enum class DialogOutcome { Accepted, Cancelled };

// What a file dialog is asked to do; the values are those the file dialogs of Windows use.
enum class FileDialogOption {
    OverwritePrompt = 0x2,   // a save asks before it replaces a file
    PathMustExist = 0x800,   // a name in a folder that does not exist is refused
    FileMustExist = 0x1000,  // an open takes existing files only
    Explorer = 0x80000,      // the platform's own look; always so here
    LongNames = 0x200000,    // names of any length; always so here
};
Q_DECLARE_FLAGS(FileDialogOptions, FileDialogOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FileDialogOptions)

// What the font dialog is asked to offer.
enum class FontDialogOption {
    ScreenFonts = 0x1,  // the fonts of the screen
    Effects = 0x100,    // strikeout and underline too
};
Q_DECLARE_FLAGS(FontDialogOptions, FontDialogOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(FontDialogOptions)

// A file dialog as it is set up before it shows; the chosen file comes back in `fileName`.
struct FileDialogRequest {
    QString title;
    // Pairs of a description and a pattern, all separated by "|".
    QString filter;
    int filterIndex = 0;       // 1-based pair preselected, and the one chosen afterwards
    QString defaultExtension;  // given to a typed name without an extension, e.g. ".nod"
    FileDialogOptions options;
    QString fileName;
};

// The font dialog: it opens on these values and hands back those the person changed.
struct FontRequest {
    QString title;
    FontDialogOptions options;
    QString family;
    float pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool strikeOut = false;
    bool underline = false;
};

// One tree of the list a person picks a left-over tree from.
struct KeptTreeRow {
    QString written;  // when it was last kept, as a person reads a time
    int nodes = 0;
    QStringList firstLabels;
};
// What the person did with the list of left-over trees.
struct KeptTreeChoice {
    enum Action { Recover, Discard, Cancel };
    Action action = Cancel;
    int row = -1;  // the tree it was done to
};

// What Print previews and prints: the document's name for the printer's queue, the page the
// printer is set up with before the preview first draws (the PDF's, from the same options),
// and what draws its pages on the printer or the preview given.
struct PrintRequest {
    QString documentName;
    QPageLayout pageLayout;
    std::function<void(QPagedPaintDevice&)> paint;
};

// Every modal box the program shows, the busy pointer, and the progress of the tasks a
// window's runner runs. Commands reach the person only through this, so they can be run
// with scripted answers.
class Dialogs : public TaskDisplay {
    Q_DECLARE_TR_FUNCTIONS(quendle::Dialogs)

public:
    virtual ~Dialogs() { abandonTasks(); }

    // An empty title shows the application title.
    virtual MessageResult message(const QString& text, MessageIcon icon, MessageButtons buttons,
                                  const QString& title = QString()) = 0;
    // The text as edited after OK; an empty text after Cancel.
    virtual QString inputText(const QString& prompt, const QString& title,
                              const QString& defaultText) = 0;
    virtual DialogOutcome chooseFileToOpen(FileDialogRequest& request) = 0;
    virtual DialogOutcome chooseFileToSave(FileDialogRequest& request) = 0;
    virtual DialogOutcome chooseFont(FontRequest& request) = 0;
    // Lists trees left by editors that ended, for the person to recover one or take one away.
    virtual KeptTreeChoice chooseKeptTree(const QList<KeptTreeRow>& rows) = 0;
    // The print preview, from which the person sets up the printer and prints, or closes it.
    virtual void showPrintPreview(const PrintRequest& request) = 0;
    // The options of Print and Export, opened on `current`: those set after OK, none after
    // Cancel.
    virtual std::optional<PrintOptions> askPrintOptions(const PrintOptions& current) = 0;
    // Shows (true) or takes back (false) one level of the busy pointer.
    virtual void setBusy(bool busy) = 0;

    // Whether a task shows its progress here: its command waits for it. Meanwhile the window
    // paints and takes no input but a close; once the task has run for the request's
    // `showAfter`, a progress dialog with its title and label shows how far it got, and its
    // Cancel asks the task to stop.
    bool isTaskRunning() const { return !m_tasks.empty(); }
    // Asks every task shown here to stop, as Cancel in its progress dialog does.
    void cancelTasks();
    // Stops every task shown here and waits for it; the commands waiting for them never
    // carry on. For whoever goes before the tasks could end: a command object, a dialogs
    // object.
    void abandonTasks();

    // A warning under the caption "Error", with OK alone.
    void showError(const QString& text);

protected:
    Dialogs() = default;

    // A task shown to the person, from its start to its end.
    struct ShownTask {
        TaskRunner& runner;
        TaskRequest request;
        TaskProgress& progress;
        std::unique_ptr<QObject> shown;  // what shows it to the person, if anything
    };
    // Before the task starts: the progress may be watched from here on.
    virtual void taskStarting(ShownTask& /*task*/) {}
    // Once it has ended, before its command carries on.
    virtual void taskEnded(ShownTask& /*task*/) {}

private:
    void showTask(TaskRunner& runner, const TaskRequest& request, TaskProgress& progress) final;
    void hideTask(TaskRunner& runner) final;

    std::vector<std::unique_ptr<ShownTask>> m_tasks;
};

// Shows the busy pointer for as long as it lives.
class BusyPointer final {
public:
    explicit BusyPointer(Dialogs& dialogs) : m_dialogs(dialogs) { m_dialogs.setBusy(true); }
    ~BusyPointer() { m_dialogs.setBusy(false); }
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

private:
    Dialogs& m_dialogs;
};

// The file dialog's name filters for a "description|pattern|..." filter text.
// "*.*" becomes "*", so that names without an extension are listed too.
QStringList nameFilters(const QString& filter);

}  // namespace quendle
