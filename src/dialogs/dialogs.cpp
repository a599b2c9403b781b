// SPDX-License-Identifier: MIT
#include "dialogs/dialogs.h"

#include <algorithm>

namespace quendle {

// Runs tasks on threads of their own, brings their ends back to the GUI thread, and turns filter
// texts into Qt's form. Each running task sits in m_tasks from its start until finishTask takes it
// out and calls its `done`, or abandonTasks drops it uncalled.
void Dialogs::showError(const QString& text)
{
    message(text, MessageIcon::Warning, MessageButtons::Ok, tr("Error"));
}

void Dialogs::showTask(TaskRunner& runner, const TaskRequest& request, TaskProgress& progress)
{
    auto task = std::make_unique<ShownTask>(ShownTask{runner, request, progress, nullptr});
    taskStarting(*task);
    m_tasks.push_back(std::move(task));
}

void Dialogs::hideTask(TaskRunner& runner)
{
    const auto at = std::find_if(m_tasks.begin(), m_tasks.end(),
                                 [&runner](const auto& task) { return &task->runner == &runner; });
    if (at == m_tasks.end())
        return;
    std::unique_ptr<ShownTask> ended = std::move(*at);
    m_tasks.erase(at);
    taskEnded(*ended);
}

void Dialogs::cancelTasks()
{
    for (const auto& task : m_tasks)
        task->runner.cancel();
}

void Dialogs::abandonTasks()
{
    // Each runner hides its task as it abandons it.
    while (!m_tasks.empty()) {
        TaskRunner& runner = m_tasks.back()->runner;
        runner.abandon();
        hideTask(runner);  // nothing left to hide once the runner has
    }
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
        // Qt reads the patterns from the parentheses at the end of a filter, apart by blanks.
        pattern.replace(u';', u' ');
        if (!description.endsWith(u'(' + pattern + u')'))
            description += QStringLiteral(" (") + pattern + u')';
        result.append(description);
    }
    return result;
}

}  // namespace quendle
