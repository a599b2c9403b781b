// SPDX-License-Identifier: MIT
// Long work off the GUI thread, carried on in the GUI thread's event loop.
#include "tasks/taskrunner.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrentRun>

#include <utility>

namespace quendle {

namespace {

using Watcher = QFutureWatcher<std::exception_ptr>;

}  // namespace

struct TaskRunner::Private {
    TaskDisplay* display = nullptr;
    // The thread its tasks run on, in a pool of its own: a task never waits for another's
    // thread, nor does the work of Qt's global pool (the recovery files' refreshes) wait for
    // a long task; and a runner made after a fork has a thread of its own, not one the pool
    // of the process it was forked from believes it has.
    QThreadPool thread;
    // The task under way: its token, what carries its command on, and what hears its end.
    std::shared_ptr<TaskProgress> progress;
    TaskDone done;
    std::unique_ptr<Watcher> watcher;
};

TaskRunner::TaskRunner(TaskDisplay* display) : d(std::make_unique<Private>())
{
    d->display = display;
    d->thread.setMaxThreadCount(1);
}

TaskRunner::~TaskRunner()
{
    abandon();
}

bool TaskRunner::isRunning() const
{
    return d->progress != nullptr;
}

bool TaskRunner::start(const TaskRequest& request, Task work, TaskDone done)
{
    if (isRunning())
        return false;
    d->progress = std::make_shared<TaskProgress>();
    d->done = std::move(done);
    // Before the work starts: the display may watch the token from its first report.
    if (d->display)
        d->display->showTask(*this, request, *d->progress);
    d->watcher = std::make_unique<Watcher>();
    // A new watcher for each task: the end of one abandoned is never heard as another's.
    QObject::connect(d->watcher.get(), &QFutureWatcherBase::finished, d->watcher.get(),
                     [this] { finish(); });
    d->watcher->setFuture(QtConcurrent::run(
        &d->thread, [work = std::move(work), progress = d->progress]() -> std::exception_ptr {
            try {
                work(*progress);
            } catch (...) {
                return std::current_exception();
            }
            return nullptr;
        }));
    return true;
}

void TaskRunner::finish()
{
    // Heard from within the watcher's own signal: it goes once that has returned.
    Watcher* ended = d->watcher.release();
    const std::exception_ptr thrown = ended->result();
    ended->deleteLater();
    TaskDone done = std::exchange(d->done, {});
    d->progress.reset();
    if (d->display)
        d->display->hideTask(*this);
    // Last: the command may start the next task, or take the runner down.
    if (done)
        done(thrown);
}

void TaskRunner::cancel()
{
    if (d->progress)
        d->progress->cancel();
}

void TaskRunner::abandon()
{
    if (!isRunning())
        return;
    d->progress->cancel();
    d->watcher->waitForFinished();
    d->watcher.reset();  // and with it the end it may have posted
    d->done = {};
    d->progress.reset();
    if (d->display)
        d->display->hideTask(*this);
}

}  // namespace quendle
