// SPDX-License-Identifier: MIT
#include "dialogs/dialogs.h"

#include <QObject>
#include <QThread>

#include <algorithm>

#include <utility>

namespace quendle {

// Runs tasks on threads of their own, brings their ends back to the GUI thread, and turns filter
// texts into Qt's form. Each running task sits in m_tasks from its start until finishTask takes it
// out and calls its `done`, or abandonTasks drops it uncalled.
void Dialogs::showError(const QString& text)
{
    message(text, MessageIcon::Warning, MessageButtons::Ok, tr("Error"));
}

Dialogs::Dialogs() : m_context(std::make_unique<QObject>()) {}

void Dialogs::startTask(const TaskRequest& request, Task task, TaskDone done)
{
    // On the heap, so its address holds while m_tasks grows: the thread refers to its progress and
    // the finished handler to the whole.
    auto running = std::make_unique<RunningTask>();
    running->request = request;
    running->done = std::move(done);
    taskStarting(*running);
    running->thread = std::make_unique<TaskThread>(std::move(task), running->progress);
    RunningTask* started = running.get();
    // Heard on the GUI thread, from its event loop, however fast the task ends.
    QObject::connect(
        &started->thread->thread(), &QThread::finished, m_context.get(),
        [this, started] { finishTask(started); }, Qt::QueuedConnection);
    m_tasks.push_back(std::move(running));
    // Only now that its end is listened for: a task that ends at once is heard all the same.
    started->thread->start();
}

void Dialogs::finishTask(RunningTask* task)
{
    // The end may still be queued after abandonTasks cleared the list, so the pointer is only
    // compared until it is found.
    const auto at = std::find_if(m_tasks.begin(), m_tasks.end(),
                                 [task](const auto& running) { return running.get() == task; });
    if (at == m_tasks.end())
        return;
    // Out of the list before taskEnded and `done` run, so isTaskRunning() no longer counts it and
    // `done` may start another task.
    std::unique_ptr<RunningTask> ended = std::move(*at);
    m_tasks.erase(at);
    // finished() is emitted just before the thread really ends.
    ended->thread->wait();
    taskEnded(*ended);
    ended->shown.reset();
    const std::exception_ptr thrown = ended->thread->takeThrown();
    if (ended->done)
        ended->done(thrown);
}

void Dialogs::abandonTasks()
{
    // All are asked to stop before the first wait, so they wind down side by side.
    cancelTasks();
    for (const auto& task : m_tasks)
        task->thread->wait();
    m_tasks.clear();
}

void Dialogs::cancelTasks()
{
    for (const auto& task : m_tasks)
        task->progress.cancel();
}

struct TaskThread::Private {
    std::exception_ptr thrown;
    std::unique_ptr<QThread> thread;
};

TaskThread::TaskThread(const Task& task, TaskProgress& progress) : d(std::make_unique<Private>())
{
    // An exception leaving the thread's function would end the program, so it is kept for
    // takeThrown(). The task is copied, but `progress` must outlive the thread.
    d->thread.reset(QThread::create([this, task, &progress] {
        try {
            task(progress);
        } catch (...) {
            d->thrown = std::current_exception();
        }
    }));
    d->thread->setObjectName(QStringLiteral("Task"));
}

void TaskThread::start()
{
    d->thread->start();
}

TaskThread::~TaskThread()
{
    wait();
}

QThread& TaskThread::thread() const
{
    return *d->thread;
}

bool TaskThread::isFinished() const
{
    return d->thread->isFinished();
}

void TaskThread::wait()
{
    d->thread->wait();
}

std::exception_ptr TaskThread::takeThrown()
{
    return std::exchange(d->thrown, nullptr);
}

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
    // "Trees|*.nod;*.txt|All (*.*)|*.*" gives "Trees (*.nod *.txt)" and "All (*)". A last part
    // without a partner is dropped, so an empty filter gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        description.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        // Qt reads the patterns from the parentheses at the end of a filter.
        if (!description.endsWith(u'(' + pattern + u')'))
            description += QStringLiteral(" (") + pattern.replace(u';', u' ') + u')';
        result.append(description);
    }
    return result;
}

}  // namespace quendle
