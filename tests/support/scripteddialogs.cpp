// SPDX-License-Identifier: MIT
#include "support/scripteddialogs.h"

#include "version.h"

#include <QTest>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

#include <algorithm>
#include <limits>

namespace quendle::test {

// Settles the script when the dialogs go: answers left over, boxes without an answer and boxes out
// of order are joined into one failure. The counts are only gathered while the test runs, so this
// is where they come to light.
ScriptedDialogs::~ScriptedDialogs()
{
    abandonTasks();
    // A test that has already failed often stops before its script is used up, and a second
    // failure would only hide the first. Outside a test function there is no test to fail.
    if (m_loose || QTest::currentTestFailed() || !QTest::currentTestFunction())
        return;
    QStringList wrong;
    if (!allAnswered())
        wrong << QStringLiteral("answers scripted and never asked for");
    if (m_unscripted > 0)
        wrong << QStringLiteral("%1 box(es) asked without a scripted answer").arg(m_unscripted);
    if (m_misordered > 0)
        wrong
            << QStringLiteral("%1 box(es) shown in another order than scripted").arg(m_misordered);
    if (!wrong.isEmpty()) {
        QTest::qVerify(false, "the script of the dialogs", qPrintable(wrong.join(u"; ")), __FILE__,
                       __LINE__);
    }
}

QStringList ScriptedDialogs::texts() const
{
    QStringList result;
    for (const Shown& s : m_shown) {
        if (s.kind == Shown::Message || s.kind == Shown::Input)
            result.append(s.text);
    }
    return result;
}

// Strikes the first scripted answer of this kind off the common order. On true the caller must
// take the first entry of its own queue, so that the order and the queues stay in step; on false
// it must leave its queue alone.
bool ScriptedDialogs::takeAnswer(Shown::Kind kind)
{
    // Open and save boxes draw on the same queue of files, so both stand as Open in the order.
    if (kind == Shown::Save)
        kind = Shown::Open;
    const qsizetype at = m_order.indexOf(kind);
    if (at < 0)
        return false;
    // Something else was scripted to come first. With Message, Input in the order, an input box is
    // found at 1 and counted; the Message left over then stands at 0 and is not.
    if (at > 0)
        ++m_misordered;
    m_order.removeAt(at);
    return true;
}

// Runs before the answer is taken, so the hook sees the program as it is while the box is up.
void ScriptedDialogs::record(Shown s)
{
    s.busy = m_busy > 0;
    m_shown.append(s);
    if (m_hook)
        m_hook(s);
}

MessageResult ScriptedDialogs::message(const QString& text, MessageIcon icon,
                                       MessageButtons buttons, const QString& title)
{
    Shown s;
    s.kind = Shown::Message;
    s.text = text;
    s.icon = icon;
    s.buttons = buttons;
    s.caption = title.isEmpty() ? applicationTitle() : title;
    record(s);
    // A box with only OK leaves nothing to choose: it is recorded but uses up no answer.
    if (buttons == MessageButtons::Ok)
        return MessageResult::Ok;
    if (!takeAnswer(Shown::Message)) {
        // The box is answered as if cancelled so that the test can run on; the count fails it at
        // the end.
        ++m_unscripted;
        return MessageResult::Cancel;
    }
    return m_messages.takeFirst();
}

QString ScriptedDialogs::inputText(const QString& prompt, const QString& title,
                                   const QString& defaultText)
{
    Shown s;
    s.kind = Shown::Input;
    s.text = prompt;
    s.caption = title.isEmpty() ? applicationTitle() : title;
    s.defaultText = defaultText;
    record(s);
    if (!takeAnswer(Shown::Input)) {
        ++m_unscripted;
        return {};
    }
    return m_inputs.takeFirst();
}

DialogOutcome ScriptedDialogs::chooseFile(FileDialogRequest& request, Shown::Kind kind)
{
    Shown s;
    s.kind = kind;
    s.caption = request.title;
    // Copied before the answer goes in, so the record keeps the file name the program proposed.
    s.file = request;
    record(s);
    if (!takeAnswer(kind)) {
        ++m_unscripted;
        return DialogOutcome::Cancelled;
    }
    const std::optional<QString> file = m_files.takeFirst();
    // An empty entry is a scripted Cancel. Unlike a missing answer it is not counted, and the
    // request stays unchanged.
    if (!file)
        return DialogOutcome::Cancelled;
    request.fileName = *file;
    return DialogOutcome::Accepted;
}

DialogOutcome ScriptedDialogs::chooseFont(FontRequest& request)
{
    Shown s;
    s.kind = Shown::Font;
    s.caption = request.title;
    s.font = request;
    record(s);
    if (!takeAnswer(Shown::Font)) {
        ++m_unscripted;
        return DialogOutcome::Cancelled;
    }
    const auto change = m_fonts.takeFirst();
    // An empty function stands for Cancel; any other edits the caller's request in place.
    if (!change)
        return DialogOutcome::Cancelled;
    change(request);
    return DialogOutcome::Accepted;
}

KeptTreeChoice ScriptedDialogs::chooseKeptTree(const QList<KeptTreeRow>& rows)
{
    Shown s;
    s.kind = Shown::KeptTrees;
    s.caption = QStringLiteral("Recover Unsaved Tree");
    s.keptTrees = rows;
    record(s);
    if (!takeAnswer(Shown::KeptTrees)) {
        ++m_unscripted;
        return {};
    }
    return m_keptTrees.takeFirst();
}

void ScriptedDialogs::showPrintPreview(const PrintRequest& request)
{
    Shown s;
    s.kind = Shown::Print;
    s.caption = QStringLiteral("Print");
    s.text = request.documentName;
    s.pageLayout = request.pageLayout;
    record(s);
    if (!takeAnswer(Shown::Print)) {
        ++m_unscripted;
        return;
    }
    m_prints.takeFirst()(request);
}

std::optional<PrintOptions> ScriptedDialogs::askPrintOptions(const PrintOptions& current)
{
    Shown s;
    s.kind = Shown::PrintOptions;
    s.caption = QStringLiteral("Print Options");
    s.printOptions = current;
    record(s);
    if (!takeAnswer(Shown::PrintOptions)) {
        ++m_unscripted;
        return std::nullopt;
    }
    const auto change = m_printOptions.takeFirst();
    if (!change)
        return std::nullopt;
    // The change works on a copy, so the caller's current options stay as they were.
    PrintOptions chosen = current;
    change(chosen);
    return chosen;
}

void ScriptedDialogs::taskStarting(ShownTask& task)
{
    TaskShown s;
    s.caption = task.request.title;
    s.text = task.request.label;
    s.busy = m_busy > 0;
    // Tasks are listed apart from the boxes; this number tells where among them the task began.
    s.boxesBefore = int(m_shown.size());
    m_tasks.append(s);
    // Cancelled as a person would once it has done so much, by the task's own report.
    const qint64 cancelAt = m_cancels.isEmpty() ? std::numeric_limits<qint64>::max()
                                                : std::max<qint64>(1, m_cancels.takeFirst());
    TaskProgress& progress = task.progress;
    // Each task uses up one scripted cancel, in the order they start, and runs to its end when
    // none is left. A scripted 0 is raised to 1, so a report of nothing done does not cancel.
    progress.observe([hook = m_taskHook, cancelAt, &progress](qint64 done, qint64 total) {
        if (hook)
            hook(done, total);
        // The hook has already seen this report. With a cancel at 100 and reports of 40, 80 and
        // 120, the task is cancelled at 120.
        if (done >= cancelAt)
            progress.cancel();
    });
}

// Keeps handling events, a few milliseconds at a time, until no task runs or the time is up; false
// means one is still running.
bool ScriptedDialogs::waitForTasks(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (isTaskRunning() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return !isTaskRunning();
}

}  // namespace quendle::test
