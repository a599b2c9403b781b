#include "dialogs/dialogs.h"

#include <QThread>

#include <utility>

namespace quendle {

void Dialogs::showError(const QString& text)
{
    message(text, MessageIcon::Warning, MessageButtons::Ok, QStringLiteral("Error"));
}

void Dialogs::runTask(const TaskRequest& /*request*/, const Task& task)
{
    TaskProgress progress;
    TaskThread thread(task, progress);
    thread.wait();
    thread.rethrow();
}

struct TaskThread::Private {
    std::exception_ptr thrown;
    std::unique_ptr<QThread> thread;
};

TaskThread::TaskThread(const Task& task, TaskProgress& progress) : d(std::make_unique<Private>())
{
    d->thread.reset(QThread::create([this, task, &progress] {
        try {
            task(progress);
        } catch (...) {
            d->thrown = std::current_exception();
        }
    }));
    d->thread->setObjectName(QStringLiteral("Task"));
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

void TaskThread::rethrow()
{
    if (d->thrown)
        std::rethrow_exception(std::exchange(d->thrown, nullptr));
}

QStringList nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList result;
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
