// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>
#include <QFlags>
#include <QObject>
#include <QString>
#include <QStringList>

class QPagedPaintDevice;
class QThread;

#include <atomic>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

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

// What the progress dialog of a task shows, once the task has run for `showAfter`.
struct TaskRequest {
    QString title;        // "Opening"
    QString label;        // "Reading tree.nod…"
    int showAfter = 500;  // milliseconds
};

// How far a task that runs off the GUI thread got, and whether it was asked to stop;
// safe to use from both threads.
class TaskProgress final {
public:
    // From the task: it has done `done` of `total`. False once it should stop.
    bool report(qint64 done, qint64 total)
    {
        m_total = total;
        m_done = done;
        if (m_observer)
            m_observer(done, total);
        if (s_ending)
            m_cancelled = true;
        return !m_cancelled;
    }
    // The program is ending: every task stops at its next report, as if cancelled.
    static void endAll() { s_ending = true; }
    void cancel() { m_cancelled = true; }
    // Tells `observer` of every report, on the task's thread; set before the task starts.
    void observe(std::function<void(qint64 done, qint64 total)> observer)
    {
        m_observer = std::move(observer);
    }
    bool isCancelled() const { return m_cancelled; }
    qint64 done() const { return m_done; }
    qint64 total() const { return m_total; }

private:
    std::atomic<qint64> m_done{0};
    std::atomic<qint64> m_total{0};
    std::atomic<bool> m_cancelled{false};
    std::function<void(qint64, qint64)> m_observer;
    static inline std::atomic<bool> s_ending{false};
};

using Task = std::function<void(TaskProgress&)>;
// What carries a command on once its task has ended: with what the task threw, or null.
using TaskDone = std::function<void(std::exception_ptr thrown)>;

class TaskThread;

// What Print previews and prints: the document's name for the printer's queue, and what
// draws its pages on the printer or the preview given.
struct PrintRequest {
    QString documentName;
    std::function<void(QPagedPaintDevice&)> paint;
};

// Every modal box the program shows, and the busy pointer. Commands reach the person only
// through this, so they can be run with scripted answers.
class Dialogs {
    Q_DECLARE_TR_FUNCTIONS(quendle::Dialogs)

public:
    virtual ~Dialogs() = default;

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
    // Shows (true) or takes back (false) one level of the busy pointer.
    virtual void setBusy(bool busy) = 0;

    // Runs `task` on a thread of its own and returns at once; no event loop runs inside
    // it. Once the task has ended, `done` runs on the GUI thread, from its event loop, with
    // what the task threw. Meanwhile the window paints and takes no input but a close;
    // once the task has run for `request.showAfter`, a progress dialog with the request's
    // title and label shows how far it got, and its Cancel asks the task to stop.
    void startTask(const TaskRequest& request, Task task, TaskDone done);
    bool isTaskRunning() const { return !m_tasks.empty(); }
    // Asks every running task to stop, as Cancel in its progress dialog does.
    void cancelTasks();
    // Stops every running task and waits for it; the commands waiting for them never carry
    // on. For whoever goes before the tasks could end: a command object, a dialogs object.
    void abandonTasks();

    // A warning under the caption "Error", with OK alone.
    void showError(const QString& text);

protected:
    Dialogs();

    // A task from its start to its end.
    struct RunningTask {
        TaskRequest request;
        TaskProgress progress;
        TaskDone done;
        std::unique_ptr<TaskThread> thread;
        std::unique_ptr<QObject> shown;  // what shows it to the person, if anything
    };
    // Before the task's thread starts: the progress may be watched from here on.
    virtual void taskStarting(RunningTask& /*task*/) {}
    // Once it has ended, before its `done` runs.
    virtual void taskEnded(RunningTask& /*task*/) {}

private:
    void finishTask(RunningTask* task);

    std::unique_ptr<QObject> m_context;  // where the ends of tasks are heard
    std::vector<std::unique_ptr<RunningTask>> m_tasks;
};

// The thread a task runs on, started by start() once whoever waits for its end listens; it
// is waited for before it goes.
class TaskThread final {
public:
    TaskThread(const Task& task, TaskProgress& progress);
    ~TaskThread();
    TaskThread(const TaskThread&) = delete;
    TaskThread& operator=(const TaskThread&) = delete;

    // The thread, whose finished() tells that the task has ended.
    QThread& thread() const;
    void start();
    bool isFinished() const;
    void wait();
    // After wait(): what the task threw, if it threw.
    std::exception_ptr takeThrown();

private:
    struct Private;
    std::unique_ptr<Private> d;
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
