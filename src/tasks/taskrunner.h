// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>

namespace quendle {

// What the progress dialog of a task shows, once the task has run for `showAfter`.
struct TaskRequest {
    QString title;        // "Opening"
    QString label;        // "Reading tree.nod…"
    int showAfter = 500;  // milliseconds
};

// The token of a task that runs off the GUI thread: the task reports how far it got through
// it and hears through it that it should stop; safe to use from both threads.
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

class TaskRunner;

// Where a runner shows its task to the person: its progress, and a Cancel that it passes on
// through the task's token.
class TaskDisplay {
public:
    // `runner`'s task is about to start: its progress shows as `request` asks, read from
    // `progress`, which a Cancel cancels. `progress` lives until hideTask().
    virtual void showTask(TaskRunner& runner, const TaskRequest& request,
                          TaskProgress& progress) = 0;
    // It has ended, or was abandoned; its command has yet to carry on.
    virtual void hideTask(TaskRunner& runner) = 0;

protected:
    ~TaskDisplay() = default;
};

// Runs one task at a time off the GUI thread and carries its command on, in the task's
// `done`, on the thread the runner was made on, from its event loop: no event loop runs
// inside a command. Made and used on the GUI thread.
class TaskRunner final {
public:
    // Shows its tasks through `display`, which outlives it; without one they run unseen.
    explicit TaskRunner(TaskDisplay* display = nullptr);
    // Abandons the task still running.
    ~TaskRunner();
    TaskRunner(const TaskRunner&) = delete;
    TaskRunner& operator=(const TaskRunner&) = delete;

    // Runs `work` on the runner's own thread, with a token of its own, and returns at
    // once. Once it has ended, `done` runs with what it threw; the runner runs no task by
    // then, so `done` may start the next. False, and nothing runs, while a task runs.
    bool start(const TaskRequest& request, Task work, TaskDone done);
    bool isRunning() const;
    // Asks the task to stop, through its token, as a Cancel does: its `done` still runs.
    void cancel();
    // Stops the task and waits for it; its `done` never runs. For whoever goes before the
    // task could end.
    void abandon();

private:
    // The task has ended: its command carries on.
    void finish();

    struct Private;
    std::unique_ptr<Private> d;
};

}  // namespace quendle
