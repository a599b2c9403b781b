// SPDX-License-Identifier: MIT
#pragma once

#include "dialogs/dialogs.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quendle::test {

// One box as the program showed it.
struct Shown {
    enum Kind { Message, Input, Open, Save, Font, KeptTrees, Print, PrintOptions };
    Kind kind = Message;
    QString text;  // message or prompt
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
    QString caption;  // as the person sees it: the application title when none was passed
    QString defaultText;
    FileDialogRequest file;              // a file dialog as it was set up when it showed
    FontRequest font;                    // the font dialog as it was set up
    QList<KeptTreeRow> keptTrees;        // the list of left-over trees
    quendle::PrintOptions printOptions;  // the print options as the dialog opened on them
    QPageLayout pageLayout;              // the page the print preview's printer is set up with
    bool busy = false;                   // whether the busy pointer was showing
};

// One task as the program ran it: the progress dialog it would show once it ran long.
struct TaskShown {
    QString caption;
    QString text;
    bool busy = false;    // whether the busy pointer was showing
    int boxesBefore = 0;  // how many boxes had been shown when it began
};

// Answers every box from a script and records what was shown. A box with OK alone
// needs no answer; any other box without one is cancelled and counted as unscripted.
class ScriptedDialogs final : public Dialogs {
public:
    // Strict: a test fails when an answer was scripted and never asked for, or a box that
    // wants an answer came without one, or the boxes came in another order than their
    // answers were scripted, unless the test said looseScript().
    ~ScriptedDialogs() override;
    // For a test that scripts more than may be asked, or lets boxes be cancelled unscripted.
    ScriptedDialogs& looseScript()
    {
        m_loose = true;
        return *this;
    }
    ScriptedDialogs& answer(MessageResult result)
    {
        m_order.append(Shown::Message);
        m_messages.append(result);
        return *this;
    }
    ScriptedDialogs& ok() { return answer(MessageResult::Ok); }
    ScriptedDialogs& cancel() { return answer(MessageResult::Cancel); }
    // The text the input box returns; Cancel returns an empty one.
    ScriptedDialogs& type(const QString& text)
    {
        m_order.append(Shown::Input);
        m_inputs.append(text);
        return *this;
    }
    // The file the next file dialog chooses, or Cancel.
    ScriptedDialogs& chooseFile(const QString& path)
    {
        m_order.append(Shown::Open);
        m_files.append(path);
        return *this;
    }
    ScriptedDialogs& cancelFile()
    {
        m_order.append(Shown::Open);
        m_files.append(std::nullopt);
        return *this;
    }
    // What the person does in the next font dialog before OK, or Cancel.
    ScriptedDialogs& pickFont(std::function<void(FontRequest&)> change)
    {
        m_order.append(Shown::Font);
        m_fonts.append(std::move(change));
        return *this;
    }
    ScriptedDialogs& cancelFont()
    {
        m_order.append(Shown::Font);
        m_fonts.append(nullptr);
        return *this;
    }
    // What the person does in the next list of left-over trees.
    ScriptedDialogs& pickKeptTree(KeptTreeChoice::Action action, int row = -1)
    {
        m_order.append(Shown::KeptTrees);
        m_keptTrees.append({action, row});
        return *this;
    }

    // What the person does in the next print preview: `look` is given what it shows, as
    // drawing on a device of the test's; then the preview is closed.
    ScriptedDialogs& print(std::function<void(const PrintRequest&)> look)
    {
        m_order.append(Shown::Print);
        m_prints.append(std::move(look));
        return *this;
    }

    // What the person sets in the next Print Options dialog before OK, or Cancel.
    ScriptedDialogs& setPrintOptions(std::function<void(quendle::PrintOptions&)> change)
    {
        m_order.append(Shown::PrintOptions);
        m_printOptions.append(std::move(change));
        return *this;
    }
    ScriptedDialogs& cancelPrintOptions()
    {
        m_order.append(Shown::PrintOptions);
        m_printOptions.append(nullptr);
        return *this;
    }

    // The next task is cancelled once it reports having done `done` (0: at its first
    // report), as a person pressing Cancel in its progress dialog. A task not scripted runs
    // to its end.
    ScriptedDialogs& cancelTask(qint64 done = 0)
    {
        m_cancels.append(done);
        return *this;
    }
    // Runs `hook` on the task's own thread at each report it makes, with what it reported.
    void whenTaskReports(std::function<void(qint64 done, qint64 total)> hook)
    {
        m_taskHook = std::move(hook);
    }
    // The tasks run, in order.
    const QList<TaskShown>& tasks() const { return m_tasks; }

    // Runs `hook` each time a box comes up, before it is answered.
    void whenShown(std::function<void(const Shown&)> hook) { m_hook = std::move(hook); }

    const QList<Shown>& shown() const { return m_shown; }
    // The texts of the message and input boxes, in order.
    QStringList texts() const;
    int unscripted() const { return m_unscripted; }
    int busyDepth() const { return m_busy; }
    // Whether every answer of the script was used.
    bool allAnswered() const
    {
        return m_messages.isEmpty() && m_inputs.isEmpty() && m_files.isEmpty() &&
               m_fonts.isEmpty() && m_cancels.isEmpty() && m_keptTrees.isEmpty() &&
               m_prints.isEmpty() && m_printOptions.isEmpty();
    }
    void clearShown() { m_shown.clear(); }

    MessageResult message(const QString& text, MessageIcon icon, MessageButtons buttons,
                          const QString& title = QString()) override;
    QString inputText(const QString& prompt, const QString& title,
                      const QString& defaultText) override;
    DialogOutcome chooseFileToOpen(FileDialogRequest& request) override
    {
        return chooseFile(request, Shown::Open);
    }
    DialogOutcome chooseFileToSave(FileDialogRequest& request) override
    {
        return chooseFile(request, Shown::Save);
    }
    DialogOutcome chooseFont(FontRequest& request) override;
    KeptTreeChoice chooseKeptTree(const QList<KeptTreeRow>& rows) override;
    void showPrintPreview(const PrintRequest& request) override;
    std::optional<quendle::PrintOptions> askPrintOptions(
        const quendle::PrintOptions& current) override;
    void setBusy(bool busy) override { m_busy += busy ? 1 : -1; }
    // Runs the event loop until no task runs any more (the commands waiting for them have
    // carried on), for at most `milliseconds`; false when one still runs.
    bool waitForTasks(int milliseconds = 20000);

protected:
    // Tasks run on their own threads and end in the event loop, as the program's do; the
    // script may cancel them.
    void taskStarting(ShownTask& task) override;

private:
    DialogOutcome chooseFile(FileDialogRequest& request, Shown::Kind kind);
    // Keeps what was shown, with the pointer's state at that moment.
    void record(Shown s);
    // Takes the answer of a box of `kind` out of the order of the script; false when the
    // script holds none. (Open and Save dialogs share their answers.)
    bool takeAnswer(Shown::Kind kind);

    QList<MessageResult> m_messages;
    QStringList m_inputs;
    QList<std::optional<QString>> m_files;
    QList<std::function<void(FontRequest&)>> m_fonts;
    QList<KeptTreeChoice> m_keptTrees;
    QList<std::function<void(const PrintRequest&)>> m_prints;
    QList<std::function<void(quendle::PrintOptions&)>> m_printOptions;
    QList<Shown> m_shown;
    QList<qint64> m_cancels;
    QList<TaskShown> m_tasks;
    std::function<void(qint64, qint64)> m_taskHook;
    std::function<void(const Shown&)> m_hook;
    QList<Shown::Kind> m_order;  // the kinds of the answers, as they were scripted
    int m_unscripted = 0;
    int m_misordered = 0;
    bool m_loose = false;
    int m_busy = 0;
};

}  // namespace quendle::test
