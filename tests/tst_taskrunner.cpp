// SPDX-License-Identifier: MIT
// The runner of long tasks: its work off the GUI thread, its command carried on on it, one
// task at a time, and the ways to stop it.
#include "support/scripteddialogs.h"
#include "tasks/taskrunner.h"
#include "tree/failure.h"

#include <QCoreApplication>
#include <QMutex>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include <atomic>
#include <optional>

using namespace quendle;

namespace {

// Keeps what happened to the tasks, on whichever thread it happened, in order.
class Events {
public:
    // The work calls this from its own thread, while the display and the command add from the GUI
    // thread, so each append holds the mutex.
    void add(const QString& event)
    {
        const QMutexLocker lock(&m_mutex);
        m_events << event;
    }
    // Hands out a copy made under the lock, so a test can poll it in a QTRY loop while the work is
    // still adding events.
    QStringList all() const
    {
        const QMutexLocker lock(&m_mutex);
        return m_events;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_events;
};

// A display that records what it is asked to show, and can press Cancel.
class RecordingDisplay final : public TaskDisplay {
public:
    explicit RecordingDisplay(Events& events) : m_events(events) {}
    void showTask(TaskRunner&, const TaskRequest& request, TaskProgress& progress) override
    {
        m_events.add(QStringLiteral("show ") + request.title);
        // The address serves pressCancel() and showing() only until hideTask() clears it; after
        // that nothing here may use the progress object.
        m_shown = &progress;
    }
    void hideTask(TaskRunner&) override
    {
        m_events.add(QStringLiteral("hide"));
        m_shown = nullptr;
    }
    // Cancel in the progress dialog of the task shown.
    void pressCancel() { m_shown->cancel(); }
    bool showing() const { return m_shown != nullptr; }

private:
    Events& m_events;
    // Null while no task is shown. pressCancel() follows it unchecked, so a test presses only
    // between the show and the hide.
    TaskProgress* m_shown = nullptr;
};

// Work that reports until it is told to stop, then takes a moment to end.
struct UntilStopped {
    // Both flags are atomic because the worker writes them while the test's thread polls them.
    std::atomic<bool> started = false;
    std::atomic<bool> ended = false;

    // Sets `started` first, so a test can wait until the loop is really running. `ended` is set
    // before the throw, so whoever hears of the Cancelled can already count on it.
    void operator()(TaskProgress& progress)
    {
        started = true;
        while (progress.report(1, 2))
            QThread::msleep(1);
        // The pause between the stop and `ended` exposes a caller that does not wait: an abandon
        // that returned at once would find `ended` still false.
        QThread::msleep(50);
        ended = true;
        throw Cancelled();
    }
};

// Rethrows what the work threw to sort it by type. A null pointer means the work returned normally
// and gives "done"; an exception of another type than the two caught here passes on to the caller.
QString outcome(std::exception_ptr thrown)
{
    try {
        if (thrown)
            std::rethrow_exception(thrown);
        return QStringLiteral("done");
    } catch (const Cancelled&) {
        return QStringLiteral("cancelled");
    } catch (const Failure& failure) {
        return failure.description();
    }
}

}  // namespace

class TestTaskRunner : public QObject {
    Q_OBJECT

private slots:
    void done_runsOnTheGuiThread_withWhatTheWorkThrew_data();
    void done_runsOnTheGuiThread_withWhatTheWorkThrew();
    void cancel_reachesTheWorkThroughItsToken_data();
    void cancel_reachesTheWorkThroughItsToken();
    void oneTaskAtATime_aSecondIsRefusedUntilTheFirstHasCarriedOn();
    void abandon_waitsForTheWork_andItsCommandNeverCarriesOn_data();
    void abandon_waitsForTheWork_andItsCommandNeverCarriesOn();
};

void TestTaskRunner::done_runsOnTheGuiThread_withWhatTheWorkThrew_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("works");  // milliseconds
    QTest::addColumn<QString>("outcome");
    QTest::newRow("ends at once") << false << 0 << "done";
    // The test sleeps 20 ms before it looks, so work of 0 ms is over by then as a rule, while work
    // of 30 ms is still going. Both must look the same from outside.
    QTest::newRow("works a while") << false << 30 << "done";
    QTest::newRow("fails") << true << 0 << "disk full";
}

void TestTaskRunner::done_runsOnTheGuiThread_withWhatTheWorkThrew()
{
    QFETCH(bool, fails);
    QFETCH(int, works);
    QFETCH(QString, outcome);
    Events events;
    RecordingDisplay display(events);
    TaskRunner runner(&display);
    QThread* workedOn = nullptr;
    QThread* carriedOnOn = nullptr;
    // Starts as true, so that the check at the end passes only if the command really ran and saw
    // the runner idle.
    bool runningInDone = true;
    QString ended;
    QVERIFY(runner.start(
        {QStringLiteral("Saving"), QStringLiteral("Writing\u2026")},
        [&](TaskProgress&) {
            workedOn = QThread::currentThread();
            QThread::msleep(works);
            events.add(QStringLiteral("work"));
            if (fails)
                throw Failure(QStringLiteral("disk full"));
        },
        [&](std::exception_ptr thrown) {
            carriedOnOn = QThread::currentThread();
            runningInDone = runner.isRunning();
            // The fetched column `outcome` hides the function of that name in here, hence the
            // leading colons.
            ended = ::outcome(thrown);
            events.add(QStringLiteral("done"));
        }));
    // Holds even when the work has already returned: the task counts as running until its end is
    // delivered, and no event loop has run since start().
    QVERIFY(runner.isRunning());
    // However fast the work, its command carries on from the event loop, never inside start().
    QThread::msleep(20);
    QVERIFY(ended.isEmpty());
    QTRY_VERIFY(!ended.isEmpty());
    QCOMPARE(ended, outcome);
    QVERIFY(workedOn != QCoreApplication::instance()->thread());
    QCOMPARE(carriedOnOn, QCoreApplication::instance()->thread());
    QVERIFY(!runningInDone);
    // Fixes the order around the work: shown before it begins, hidden after it ends, and hidden
    // before the command carries on.
    QCOMPARE(events.all(), QStringList({"show Saving", "work", "hide", "done"}));
}

void TestTaskRunner::cancel_reachesTheWorkThroughItsToken_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("the runner") << "runner";
    QTest::newRow("Cancel in its display") << "display";
    QTest::newRow("the dialogs, as a close does") << "dialogs";
}

void TestTaskRunner::cancel_reachesTheWorkThroughItsToken()
{
    QFETCH(QString, by);
    Events events;
    RecordingDisplay recording(events);
    test::ScriptedDialogs dialogs;
    UntilStopped work;
    // The cast gives both arms of the choice one type. The runner comes after the displays and the
    // work, so it is destroyed before them.
    TaskRunner runner(by == u"dialogs" ? static_cast<TaskDisplay*>(&dialogs) : &recording);
    QString carriedOn;
    runner.start(
        {QStringLiteral("Opening"), QStringLiteral("Reading\u2026")},
        [&work](TaskProgress& progress) { work(progress); },
        [&](std::exception_ptr thrown) { carriedOn = outcome(thrown); });
    // Stopping only once the work is in its loop makes the stop reach it through report(), rather
    // than before it has begun.
    QTRY_VERIFY(work.started);
    QVERIFY(dialogs.isTaskRunning() == (by == u"dialogs"));
    if (by == u"runner")
        runner.cancel();
    else if (by == u"display")
        recording.pressCancel();
    else
        dialogs.cancelTasks();
    // The command carries on, with what the work made of the stop.
    QTRY_COMPARE_WITH_TIMEOUT(carriedOn, QStringLiteral("cancelled"), 5000);
    QVERIFY(work.ended);
    QVERIFY(!runner.isRunning());
    QVERIFY(!dialogs.isTaskRunning());
    QVERIFY(!recording.showing());
}

void TestTaskRunner::oneTaskAtATime_aSecondIsRefusedUntilTheFirstHasCarriedOn()
{
    Events events;
    RecordingDisplay display(events);
    // Declared before the runner, so the flag outlives work that still reads it while the runner
    // goes.
    std::atomic<bool> release = false;
    TaskRunner runner(&display);
    // A check that fails leaves no work waiting for ever.
    const auto releaseAtLast = qScopeGuard([&release] { release = true; });
    bool secondStarted = false;
    runner.start(
        {QStringLiteral("first"), {}},
        [&](TaskProgress&) {
            events.add(QStringLiteral("work first"));
            while (!release)
                QThread::msleep(1);
        },
        [&](std::exception_ptr) {
            events.add(QStringLiteral("done first"));
            // Its command may start the next at once.
            secondStarted = runner.start(
                {QStringLiteral("third"), {}},
                [&](TaskProgress&) { events.add(QStringLiteral("work third")); },
                [&](std::exception_ptr) { events.add(QStringLiteral("done third")); });
        });
    // Refused while the first task runs: start() returns false, and neither its work nor its
    // command may be called later. The list at the end has no "second" in it.
    QVERIFY(!runner.start(
        {QStringLiteral("second"), {}},
        [&](TaskProgress&) { events.add(QStringLiteral("work second")); },
        [&](std::exception_ptr) { events.add(QStringLiteral("done second")); }));
    QTRY_VERIFY(events.all().contains(u"work first"));
    // Twenty milliseconds of event loop, time enough for a second task wrongly queued to leave its
    // mark among the events.
    QTest::qWait(20);
    release = true;
    QTRY_VERIFY(events.all().contains(u"done third"));
    QVERIFY(secondStarted);
    QCOMPARE(events.all(), QStringList({"show first", "work first", "hide", "done first",
                                        "show third", "work third", "hide", "done third"}));
}

void TestTaskRunner::abandon_waitsForTheWork_andItsCommandNeverCarriesOn_data()
{
    QTest::addColumn<QString>("by");
    QTest::newRow("abandon()") << "runner";
    QTest::newRow("the runner goes") << "going";
    QTest::newRow("its dialogs abandon their tasks") << "dialogs";
}

void TestTaskRunner::abandon_waitsForTheWork_andItsCommandNeverCarriesOn()
{
    QFETCH(QString, by);
    test::ScriptedDialogs dialogs;
    std::atomic<bool> release = false;
    UntilStopped work;
    // Held in an optional so that one row can destroy the runner in the middle of the test and
    // still look at what is left.
    std::optional<TaskRunner> runner(std::in_place, &dialogs);
    const auto releaseAtLast = qScopeGuard([&release] { release = true; });
    QStringList carriedOn;
    runner->start(
        {QStringLiteral("Saving"), {}}, [&work](TaskProgress& progress) { work(progress); },
        [&](std::exception_ptr thrown) { carriedOn << outcome(thrown); });
    QVERIFY(dialogs.isTaskRunning());
    QTRY_VERIFY(work.started);
    if (by == u"runner")
        runner->abandon();
    else if (by == u"going")
        runner.reset();
    else
        dialogs.abandonTasks();
    // Waited for: nothing of the task runs any more, and nothing shows it.
    QVERIFY(work.ended);
    QVERIFY(!dialogs.isTaskRunning());
    // Runs the event loop, so that an end of the abandoned task still waiting in the queue would
    // be delivered now and show up in `carriedOn`.
    QTest::qWait(100);
    QCOMPARE(carriedOn, QStringList());
    if (!runner)
        return;
    // The runner takes the next, and the abandoned task's end is not heard as its.
    QVERIFY(!runner->isRunning());
    QVERIFY(runner->start(
        {QStringLiteral("Opening"), {}},
        [&release](TaskProgress&) {
            while (!release)
                QThread::msleep(1);
        },
        [&](std::exception_ptr thrown) { carriedOn << outcome(thrown); }));
    // This task is held by `release`, so anything in `carriedOn` at this point could only have
    // come from the abandoned one.
    QTest::qWait(50);
    QCOMPARE(carriedOn, QStringList());
    release = true;
    QTRY_COMPARE(carriedOn, QStringList({"done"}));
}

QTEST_GUILESS_MAIN(TestTaskRunner)
#include "tst_taskrunner.moc"
