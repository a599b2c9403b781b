// SPDX-License-Identifier: MIT
// The recovery files: each document's unsaved tree kept at close, in the background, on a
// termination signal and at the session's end, in a file of its own; left-over trees told
// of, never overwritten, and brought back by Recover Unsaved Tree.
#include "app/editors.h"
#include "app/shutdown.h"
#include "app/startup.h"
#include "commands/commands.h"
#include "commands/treechanges.h"
#include "dialogs/qtdialogs.h"
#include "support/freespace.h"
#include "support/outline.h"
#include "support/outlinelines.h"
#include "support/programfixture.h"
#include "support/treebuilder.h"
#include "tree/failure.h"
#include "tree/treefile.h"
#include "tree/treereading.h"
#include "window/mainwindow.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QLocale>
#include <QMessageBox>
#include <QMetaMethod>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>

#include <array>
#include <optional>
#include <utility>

#include <csignal>
#include <cstdio>

#include <unistd.h>

using namespace quendle;

namespace {

// The first window of the program's windows, as the program builds them, its unsaved tree
// going to the recovery folders `folders` (a folder of its own when none are named).
struct Recovering : test::ProgramFixture {
    Editors::Editor& editor = editors.add();
    test::ScriptedDialogs& dialogs = ProgramFixture::dialogs(editor);
    MainWindow& window = *editor.window;
    Commands& commands = *editor.commands;

    explicit Recovering(QStringList folders = {})
        : ProgramFixture(test::Script::Strict, std::move(folders))
    {
        window.action(CommandId::ShowToolbar)->setChecked(true);
        window.action(CommandId::ShowStatusBar)->setChecked(true);
        // Every change to the model checked; the checks go with the model.
        new QAbstractItemModelTester(&tree().treeModel(), &tree().treeModel());
    }

    QString folder() const { return store.folders().first(); }
    TreeView& tree() { return *window.treeView(); }
    QStringList outline() const { return test::outlineOf(window.treeView()->treeModel()); }

    void append(const QString& label)
    {
        dialogs.type(label);
        commands.edit().appendNode();
    }
    // Puts the tree of `script` (see treebuilder.h) in place of the window's tree.
    void build(const QStringList& script)
    {
        tree().treeModel().rebuild([&script](Nodes& nodes) {
            nodes.clear();
            test::apply(nodes, script);
        });
    }
    // Shows the window and waits until it can take clicks and keys.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }
};

// The recovery files in `folder`.
QStringList keptFiles(const QString& folder)
{
    QStringList paths;
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("recovery*.nod")}, QDir::Files | QDir::System);
    for (const QFileInfo& file : files)
        paths << file.filePath();
    return paths;
}

QStringList recovered(const QString& path)
{
    Nodes nodes;
    readTreeFile(path, nodes);
    return test::outline(nodes);
}

// The trees kept in `folder`, each as its outline, in any order.
QList<QStringList> keptTrees(const QString& folder)
{
    QList<QStringList> trees;
    for (const QString& path : keptFiles(folder))
        trees << recovered(path);
    std::sort(trees.begin(), trees.end());
    return trees;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Leaves in `folder` a tree kept by an editor that ended, with `labels` unsaved, last
// written `age` seconds ago.
void leaveTree(const QString& folder, const QStringList& labels, int age)
{
    Recovering gone({folder});
    for (const QString& label : labels)
        gone.append(label);
    gone.window.close();
    QFile file(gone.window.document().recoveryPath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                             QFileDevice::FileModificationTime));
}

// Leaves in `folder` a tree file, `bytes`, as an editor that ended left it, beside a lock
// file as `lock` says: "none", "empty", "random bytes", "a folder", or a lock's own text.
QString leaveFile(const QString& folder, const QByteArray& bytes,
                  const QString& lock = QStringLiteral("none"))
{
    static int made = 0;
    const QString path =
        QDir(folder).filePath(QStringLiteral("recovery-20240102-030405-%1-1.nod").arg(++made));
    writeFile(path, bytes);
    const QString lockPath = lockPathOf(path);
    if (lock == u"empty") {
        writeFile(lockPath, {});
    } else if (lock == u"random bytes") {
        QByteArray noise(64, Qt::Uninitialized);
        for (char& byte : noise)
            byte = char(QRandomGenerator::global()->bounded(256));
        writeFile(lockPath, noise);
    } else if (lock == u"a folder") {
        QDir().mkpath(lockPath);
    } else if (lock != u"none") {
        writeFile(lockPath, lock.toUtf8());
    }
    return path;
}

// A file of `size` bytes that takes no room on the disk: NUL bytes, which read as one item.
void makeSparse(const QString& path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.resize(size));
}

// Whether this system lets a process start another in a process-id namespace of its own.
bool canSandboxProcessIds()
{
    QProcess probe;
    probe.start(QStringLiteral("unshare"),
                {QStringLiteral("-pf"), QStringLiteral("--mount-proc"), QStringLiteral("true")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit &&
           probe.exitCode() == 0;
}

// The processes `pid` started, by their ids.
QList<qint64> childrenOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> children;
    if (!file.open(QIODevice::ReadOnly))
        return children;
    for (const QByteArray& id : file.readAll().simplified().split(' ')) {
        if (!id.isEmpty())
            children << id.toLongLong();
    }
    return children;
}

// What a tree file's reading rebuilds, told as a look tells it: the nodes and the labels of
// the first `roots` roots, each cut to `length` characters (an ellipsis after one cut).
TreeFileSummary readAsALookTellsIt(QByteArrayView bytes, int roots, qsizetype length)
{
    Nodes nodes;
    TreeFileSummary read;
    try {
        readTreeBytes(bytes, nodes, QStringLiteral("tree.nod"));
    } catch (const Failure&) {
    }
    read.nodes = nodes.count();
    for (int row = 0; row < std::min(roots, nodes.childCountOf(0)); ++row) {
        const QString& label = nodes.item(nodes.childAt(0, row)).text;
        qsizetype shown = std::min(label.size(), length);
        if (shown > 0 && shown < label.size() && label.at(shown - 1).isHighSurrogate())
            --shown;
        read.firstRoots << label.first(shown) +
                               (shown < label.size() ? QStringLiteral("\u2026") : QString());
    }
    return read;
}

// The look's own counting of `bytes` handed over `piece` bytes at a time, read again as
// Windows-1252 when they are not UTF-8, as a file's look does.
TreeFileSummary countedInPieces(QByteArrayView bytes, int roots, qsizetype length, qsizetype piece)
{
    for (const TreeFileEncoding encoding :
         {TreeFileEncoding::Utf8, TreeFileEncoding::Windows1252}) {
        TreeFileCounter counter(encoding, roots, length);
        bool valid = true;
        for (qsizetype at = 0; valid && at < bytes.size(); at += piece)
            valid = counter.add(bytes.sliced(at, std::min(piece, bytes.size() - at)));
        if (valid && counter.finish())
            return {counter.nodes(), counter.firstRoots()};
    }
    return {};
}

// Holds the one thread left to the global thread pool, where background work such as the
// refresh of a recovery file runs, until it is let go.
struct PoolHeld {
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int threads = pool.maxThreadCount();
    QSemaphore go;

    PoolHeld()
    {
        pool.setMaxThreadCount(1);
        pool.start([this] { go.acquire(); });
    }
    ~PoolHeld()
    {
        letGo();
        pool.waitForDone();
        pool.setMaxThreadCount(threads);
    }
    void letGo()
    {
        if (go.available() == 0)
            go.release();
    }
};

// Runs the event loop a few rounds, without waiting for time to pass: a timer of no interval
// fires in it.
void runEvents()
{
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents();
}

void say(const char* what)
{
    std::fputs(what, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Run as a child process: an editor as the program builds it, keeping its trees in
// `folder`, that tells its parent on standard output how far it got. Modes:
//   "signal"   a tree with the unsaved node `label`, waiting for a signal
//   "refresh"  keeps its tree in the background, then changes it again and waits
//   "steady"   saved to saved/groceries.nod, then a node appended every 100 ms, as long as it runs,
//              with the program's own refresh
//   "typing"   a node added in place, its label typed but not yet kept
//   "question" the start-up's real "Open file ?" box, left open
//   "task"     a real task that runs until cancelled, with its progress dialog
//   "windows"  two windows as New Window makes them, `label` unsaved in the first and
//              "second" in the other
//   "kept"     a tree with the unsaved node `label`, kept in its recovery file, waiting
//   "look"     says how many left-over trees it finds ("left 1") and its process id, and ends
//   "usual"    over the usual folders as the environment names them: keeps a tree with the
//              unsaved node `label`, says what the status line then shows and how many
//              left-over trees it finds, and ends
//   "looking"  looks for left-over trees as the program does at start, the unsaved node
//              `label` in its tree, waiting for a signal
int runChild(const QString& folder, const QString& mode, const QString& label)
{
    if (mode == u"look" || mode == u"usual") {
        // The program's own recovery store: over the usual folders as the environment names
        // them, outside the test mode of the standard paths, or over `folder`.
        const QTemporaryDir settings;
        QSettings store(settings.filePath(QStringLiteral("Quendle.conf")), QSettings::IniFormat);
        Editors editors(store, test::ProgramFixture::scripted(test::Script::Strict),
                        mode == u"usual" ? QStringList() : QStringList{folder});
        Editors::Editor& e = editors.add();
        if (mode == u"usual") {
            test::ProgramFixture::dialogs(e).type(label);
            e.commands->edit().appendNode();
            QString reason;
            e.window->document().keepUnsaved(reason);
            say(("status " + e.window->statusBox()->text()).toUtf8().constData());
        }
        say(QStringLiteral("left %1 recover %2 pid %3")
                .arg(editors.recoveryStore().leftOver().size())
                .arg(e.commands->recovery().canRecover())
                .arg(QCoreApplication::applicationPid())
                .toUtf8()
                .constData());
        return 0;
    }
    if (mode == u"windows") {
        test::ProgramFixture program(test::Script::Loose, {folder});
        Editors::Editor& first = program.editors.add();
        first.window->show();
        first.window->action(CommandId::NewWindow)->trigger();
        Editors::Editor& second = *program.editors.all().back();
        for (const auto& [editor, text] :
             {std::pair{&first, label}, {&second, QStringLiteral("second")}}) {
            test::ProgramFixture::dialogs(*editor).type(text);
            editor->commands->edit().appendNode();
        }
        say("ready");
        return QApplication::exec();
    }
    if (mode == u"question") {
        // The program's own dialogs, as main() makes them, and its start-up.
        test::ProgramFixture program({[] { return std::make_unique<QtDialogs>(); },
                                      [](Dialogs& dialogs, QWidget& window) {
                                          static_cast<QtDialogs&>(dialogs).setParentWidget(&window);
                                      }},
                                     {folder});
        Editors::Editor& first = program.editors.add();
        QTimer::singleShot(100, [] { say("ready"); });  // runs inside the box's own loop
        runStartup(*first.window, *first.commands, *program.settingsStore,
                   folder + QStringLiteral("/tree.nod"));
        if (isEnding())
            return 0;
        return QApplication::exec();
    }
    Recovering e({folder});
    if (mode == u"task") {
        QtDialogs real(&e.window);
        TaskRunner working(&real);
        QTimer::singleShot(100, [] { say("ready"); });
        e.append(label);
        e.window.show();
        working.start(
            {QStringLiteral("Working"), QStringLiteral("Working\u2026"), 0},
            [](TaskProgress& progress) {
                while (progress.report(1, 2))
                    QThread::msleep(5);
                throw Cancelled();
            },
            [](std::exception_ptr) { say("task ended"); });
        return QApplication::exec();
    }
    e.append(label);
    bool refreshed = false;  // lives as long as the hook that reads it
    if (mode == u"kept") {
        QString reason;
        if (e.window.document().keepUnsaved(reason) != Document::Kept::Written)
            return 3;
        say("ready");
    } else if (mode == u"looking") {
        e.commands.recovery().tellOfLeftOverTrees();
        say("ready");
    } else if (mode == u"refresh") {
        e.window.document().setRecoveryInterval(50);
        QObject::connect(&e.window.document(), &Document::recoveryWritten, &e.window, [&] {
            if (std::exchange(refreshed, true))
                return;
            say("refreshed");
            QTimer::singleShot(0, &e.window, [&] {
                e.append(QStringLiteral("after the refresh"));
                say("changed");
            });
        });
    } else if (mode == u"steady") {
        // Saved outside the folder, where the editor would take it for a kept tree.
        const QString saved = folder + QStringLiteral("/saved");
        QDir().mkpath(saved);
        e.dialogs.chooseFile(saved + QStringLiteral("/groceries.nod")).ok();
        e.commands.files().saveTree();
        if (!e.dialogs.waitForTasks())
            return 3;
        auto* typing = new QTimer(&e.window);
        QObject::connect(typing, &QTimer::timeout, &e.window, [&e, typed = 0]() mutable {
            e.append(QStringLiteral("typed %1").arg(++typed));
        });
        typing->start(100);
        say("ready");
    } else if (mode == u"typing") {
        if (!e.showActive())
            return 3;
        e.tree().setFocus();
        e.tree().selectNode(1);
        QTest::keyClick(&e.tree(), Qt::Key_Return);  // a new node after it, named in place
        QLineEdit* editor = e.tree().findChild<QLineEdit*>();
        if (!editor)
            return 3;
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("typed text"));
        say("ready");
    } else {
        say("ready");
    }
    e.window.show();
    return QApplication::exec();
}

// A child of this test program in `mode`, started and waited for until it says `until`.
struct Child {
    QProcess process;
    QByteArray said;

    Child(const QString& folder, const QString& mode, const QString& label = QStringLiteral("kept"),
          const QStringList& wrapper = {},
          const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
    {
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.setProcessEnvironment(environment);
        // Run through `wrapper` when one is named: a program that runs the rest.
        QStringList arguments = wrapper;
        arguments << QCoreApplication::applicationFilePath() << QStringLiteral("--child") << folder
                  << mode << label;
        const QString program = arguments.takeFirst();
        process.start(program, arguments);
    }
    bool waitFor(const QByteArray& what)
    {
        if (!process.waitForStarted())
            return false;
        while (!said.contains(what) && process.waitForReadyRead(10000))
            said += process.readAllStandardOutput();
        return said.contains(what);
    }
    void signal(int number) { ::kill(pid_t(process.processId()), number); }
    // Waits for the child to end: false when it hung (10 s), and is killed.
    bool ended()
    {
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        return true;
    }
};

}  // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QLocale::setDefault(QLocale::c());  // sizes become text as the C locale writes them
    }

    void close_withUnsavedChanges_keepsTheTree();
    void sessionEnd_keepsTheUnsavedTree();
    void twoEditors_keepATreeEach();
    void twoProcesses_sharingOneFolder_keepATreeEach();
    void saveOrOpen_takesTheRecoveryFileAway();
    void leftOverTree_isToldOf_andNeverOverwritten();
    void recover_asksFirst_thenReplacesAsOneStep_data();
    void recover_asksFirst_thenReplacesAsOneStep();
    void recover_thenUndo_keepsTheRecoveredTree();
    void recover_amongSeveral_picksOrDiscards_data();
    void recover_amongSeveral_picksOrDiscards();
    void recover_brokenFileReported();
    void recover_comesBackWithItsFile_stillUnsaved_data();
    void recover_comesBackWithItsFile_stillUnsaved();
    void leftOverNotice_followsWhatIsLeft_data();
    void leftOverNotice_followsWhatIsLeft();
    void refresh_runsOffTheWindowsThread_lastTreeWins_data();
    void refresh_runsOffTheWindowsThread_lastTreeWins();
    void steadyTyping_isKeptWithinMoments_neverOfferedWhileItRuns_andSurvivesAKill();
    void recoveryName_takenByALink_isLeftAlone_data();
    void recoveryName_takenByALink_isLeftAlone();
    void unwritableDataFolder_fallsBackToTheNext();
    void nothingWritable_saysSoAtRefreshAndClose_data();
    void nothingWritable_saysSoAtRefreshAndClose();
    void noRoomForTheTree_keepsNothingThere_untilThereIsRoom_data();
    void noRoomForTheTree_keepsNothingThere_untilThereIsRoom();
    void largeTreeChangedWhileCopied_isKeptAsItThenStands();
    void historyTrimmed_keepsTheRecoveryFileAndTheSavedState_data();
    void historyTrimmed_keepsTheRecoveryFileAndTheSavedState();
    void backgroundRefresh_survivesAKill();
    void terminationSignal_endsFromAnyState_data();
    void terminationSignal_endsFromAnyState();
    void signalBurst_endsTheEditorAsOneDoes();
    void leftOverTree_withALockNoRunningEditorHolds_isOffered_data();
    void leftOverTree_withALockNoRunningEditorHolds_isOffered();
    void editorInAProcessSandbox_killed_itsTreeIsOfferedToTheNext();
    void noUserNorDataFolder_treeKeptInTheUsersFallback_toldAndFoundNextTime();
    void recoverList_showsTheFirstCharactersOfEachLabel();
    void leftOverLook_countsAsAReadingDoes();
    void leftOverLook_stopsAtOnceOnCancel();
    void leftOverLook_stopsAtOnceOnASignal();
    void recover_ofATreeTakenAwayMeanwhile_noticeCountsWhatIsLeft();
};

void TestRecovery::close_withUnsavedChanges_keepsTheTree()
{
    Recovering e;
    e.append(QStringLiteral("A"));
    e.append(QStringLiteral("B"));
    QVERIFY(keptFiles(e.folder()).isEmpty());  // not before the refresh is due
    e.window.close();
    QCOMPARE(keptTrees(e.folder()), QList<QStringList>{QStringList({"[A]", "[B]"})});
    QCOMPARE(e.dialogs.unscripted(), 0);
}

void TestRecovery::sessionEnd_keepsTheUnsavedTree()
{
    Recovering e;
    e.append(QStringLiteral("A"));
    QVERIFY(keptFiles(e.folder()).isEmpty());
    // The desktop asks every program to keep its work before the session ends. No session
    // manager runs here to ask it; the editor never looks at the manager the request names.
    const QMetaMethod request = QMetaMethod::fromSignal(&QGuiApplication::commitDataRequest);
    alignas(std::max_align_t) char manager[256] = {};
    QVERIFY(
        request.invoke(qApp, Qt::DirectConnection, QGenericArgument("QSessionManager&", manager)));
    QCOMPARE(keptTrees(e.folder()), QList<QStringList>{QStringList{"[A]"}});
    QCOMPARE(e.dialogs.shown().size(), 1);  // the name of the node, and no box of its own
}

void TestRecovery::twoEditors_keepATreeEach()
{
    QTemporaryDir dir;
    {
        Recovering first({dir.path()});
        Recovering second({dir.path()});
        first.append(QStringLiteral("first"));
        second.append(QStringLiteral("second"));
        first.window.close();
        second.window.close();
    }
    QCOMPARE(keptTrees(dir.path()),
             (QList<QStringList>{QStringList{"[first]"}, QStringList{"[second]"}}));
}

void TestRecovery::twoProcesses_sharingOneFolder_keepATreeEach()
{
    QTemporaryDir dir;
    Child first(dir.path(), QStringLiteral("signal"), QStringLiteral("first"));
    Child second(dir.path(), QStringLiteral("signal"), QStringLiteral("second"));
    QVERIFY(first.waitFor("ready"));
    QVERIFY(second.waitFor("ready"));
    first.signal(SIGTERM);
    QVERIFY(first.ended());
    second.signal(SIGTERM);
    QVERIFY(second.ended());
    QCOMPARE(keptTrees(dir.path()),
             (QList<QStringList>{QStringList{"[first]"}, QStringList{"[second]"}}));
}

void TestRecovery::saveOrOpen_takesTheRecoveryFileAway()
{
    Recovering e;
    e.window.document().setRecoveryInterval(10);
    e.append(QStringLiteral("A"));
    QTRY_COMPARE(keptFiles(e.folder()).size(), 1);  // the refresh kept it
    e.append(QStringLiteral("B"));
    const QString saved = e.settings.filePath(QStringLiteral("saved.nod"));
    e.dialogs.chooseFile(saved).ok();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    QVERIFY(QFileInfo::exists(saved));
    QVERIFY(keptFiles(e.folder()).isEmpty());
    e.window.close();
    QVERIFY(keptFiles(e.folder()).isEmpty());
    QVERIFY(!e.commands.recovery().canRecover());

    // Edited again, then opened: the opened tree is what the file holds.
    Recovering next({e.folder()});
    next.append(QStringLiteral("C"));
    QString reason;
    next.window.document().keepUnsaved(reason);
    QCOMPARE(keptFiles(e.folder()).size(), 1);
    next.dialogs.ok().cancel();
    next.commands.files().openTree(saved);
    QVERIFY(next.dialogs.waitForTasks());
    QVERIFY(keptFiles(e.folder()).isEmpty());
    QVERIFY(next.dialogs.allAnswered());
}

void TestRecovery::leftOverTree_isToldOf_andNeverOverwritten()
{
    QTemporaryDir dir;
    {
        Recovering gone({dir.path()});
        for (int i = 0; i < 23; ++i)
            gone.append(QStringLiteral("lost %1").arg(i));
        gone.window.close();
    }
    const QStringList left = keptFiles(dir.path());
    QCOMPARE(left.size(), 1);
    const QDateTime written = QFileInfo(left.first()).lastModified();

    Recovering next({dir.path()});
    next.commands.recovery().tellOfLeftOverTrees();  // looked for off the GUI thread
    QTRY_COMPARE(next.window.statusBox()->text(),
                 QStringLiteral("An unsaved tree from %1, 23 nodes, can be recovered: "
                                "Edit \u2192 Recover Unsaved Tree")
                     .arg(written.toString(QStringLiteral("HH:mm"))));
    QCOMPARE(next.window.statusBox()->cursorPosition(), 0);  // shown from its beginning
    QVERIFY(next.dialogs.shown().isEmpty());                 // no box
    next.window.document().setRecoveryInterval(10);
    next.append(QStringLiteral("today"));
    QTRY_COMPARE(keptFiles(dir.path()).size(), 2);
    next.window.close();
    QCOMPARE(recovered(left.first()).size(), 23);  // the left-over as it was
    QCOMPARE(keptFiles(dir.path()).size(), 2);
}

void TestRecovery::recover_asksFirst_thenReplacesAsOneStep_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK replaces") << true;
    QTest::newRow("Cancel keeps the tree") << false;
}

void TestRecovery::recover_asksFirst_thenReplacesAsOneStep()
{
    QFETCH(bool, ok);
    QTemporaryDir dir;
    {
        Recovering gone({dir.path()});
        gone.append(QStringLiteral("lost"));
        gone.append(QStringLiteral("found"));
        gone.window.close();
    }
    const QString left = keptFiles(dir.path()).first();
    Recovering next({dir.path()});
    next.append(QStringLiteral("today"));
    QAction* recover = next.window.action(CommandId::RecoverTree);
    emit next.window.menu(MenuId::Edit)->aboutToShow();
    QVERIFY(recover->isEnabled());
    next.dialogs.clearShown();
    next.dialogs.answer(ok ? MessageResult::Ok : MessageResult::Cancel);
    recover->trigger();
    QVERIFY(next.dialogs.waitForTasks());
    QCOMPARE(next.dialogs.shown().size(), 1);
    const test::Shown& asked = next.dialogs.shown().first();
    QCOMPARE(asked.buttons, MessageButtons::OkCancel);
    QCOMPARE(asked.caption, QStringLiteral("Recover Unsaved Tree"));
    QVERIFY2(asked.text.contains(QFileInfo(left).lastModified().toString(QStringLiteral("HH:mm"))),
             qPrintable(asked.text));
    QVERIFY2(asked.text.contains(u"2 nodes"), qPrintable(asked.text));
    if (!ok) {
        QCOMPARE(next.outline(), QStringList{"today"});
        QCOMPARE(next.commands.history().count(), 1);
        return;
    }
    QCOMPARE(next.outline(), QStringList({"lost", "found"}));
    QCOMPARE(next.window.action(CommandId::Undo)->text(),
             QStringLiteral("&Undo Recover Unsaved Tree"));
    // Now this document's own: no other editor is offered it.
    Recovering third({dir.path()});
    QVERIFY(!third.commands.recovery().canRecover());
    next.commands.edit().undo();
    QCOMPARE(next.outline(), QStringList{"today"});
}

void TestRecovery::recover_thenUndo_keepsTheRecoveredTree()
{
    // Recovered into a fresh window and undone: the window is as it was opened, but the
    // recovered tree was never saved anywhere, so its file stays to be recovered again.
    QTemporaryDir dir;
    {
        Recovering gone({dir.path()});
        gone.append(QStringLiteral("lost"));
        gone.window.close();
    }
    {
        Recovering next({dir.path()});
        next.dialogs.ok();
        next.commands.recovery().recoverTree();
        QVERIFY(next.dialogs.waitForTasks());
        QCOMPARE(next.outline(), QStringList{"lost"});
        next.commands.edit().undo();
        QVERIFY(next.commands.history().isClean());
        next.window.close();
    }
    QCOMPARE(keptTrees(dir.path()), QList<QStringList>{QStringList{"[lost]"}});
}

void TestRecovery::recover_amongSeveral_picksOrDiscards_data()
{
    QTest::addColumn<bool>("discard");  // the older one, else recover it
    QTest::newRow("recover the older one") << false;
    QTest::newRow("discard the older one, then recover the one left") << true;
}

void TestRecovery::recover_amongSeveral_picksOrDiscards()
{
    QFETCH(bool, discard);
    QTemporaryDir dir;
    int age = 120;  // seconds ago: the older one first, then the newer
    for (const char* label : {"older", "newer"}) {
        Recovering gone({dir.path()});
        gone.append(QString::fromLatin1(label));
        gone.window.close();
        const QString kept = gone.window.document().recoveryPath();
        QFile file(kept);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-age),
                                 QFileDevice::FileModificationTime));
        age -= 60;
    }
    Recovering next({dir.path()});
    if (discard) {
        next.dialogs
            .pickKeptTree(KeptTreeChoice::Discard, 1)  // older
            .ok();                                     // the one left is asked for as one alone is
    } else {
        next.dialogs.pickKeptTree(KeptTreeChoice::Recover, 1);
    }
    next.commands.recovery().recoverTree();
    QVERIFY(next.dialogs.waitForTasks());
    QVERIFY(next.dialogs.waitForTasks());
    QCOMPARE(next.dialogs.shown().size(), discard ? 2 : 1);
    QCOMPARE(next.dialogs.shown().at(0).kind, test::Shown::KeptTrees);
    const QList<KeptTreeRow> rows = next.dialogs.shown().at(0).keptTrees;
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(0).firstLabels, QStringList{"newer"});
    QCOMPARE(rows.at(1).firstLabels, QStringList{"older"});
    QCOMPARE(rows.at(0).nodes, 1);
    // Discarded, the older one is gone; recovered, it is ours and the newer one is left.
    QCOMPARE(next.outline(), QStringList{discard ? "newer" : "older"});
    QCOMPARE(keptFiles(dir.path()).size(), discard ? 1 : 2);
    QCOMPARE(next.commands.recovery().canRecover(), !discard);
    QVERIFY(next.dialogs.allAnswered());
    QCOMPARE(next.dialogs.unscripted(), 0);
}

void TestRecovery::recover_brokenFileReported()
{
    Recovering e;
    emit e.window.menu(MenuId::Edit)->aboutToShow();
    QVERIFY(!e.window.action(CommandId::RecoverTree)->isEnabled());
    // More nodes than a tree holds: the file reads, but not into a tree.
    const ScopedTreeLimits limits({.nodes = 300});
    QByteArray broken;
    for (int i = 0; i <= nodeLimit(); ++i)
        broken += "\"n\"\r\n";
    writeFile(e.folder() + QStringLiteral("/recovery.nod"), broken);
    e.build({"+A"});
    e.dialogs.ok();
    e.commands.recovery().recoverTree();
    QVERIFY(e.dialogs.waitForTasks());
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.shown().size(), 2);
    QCOMPARE(e.dialogs.shown().last().caption, QStringLiteral("Error"));
    QCOMPARE(e.outline(), QStringList{"A"});
}

void TestRecovery::recover_comesBackWithItsFile_stillUnsaved_data()
{
    QTest::addColumn<QString>("came");  // how the lost tree came to the window
    QTest::addColumn<bool>("named");    // whether the recovered tree names its file
    QTest::newRow("opened from groceries.nod") << "opened" << true;
    QTest::newRow("saved to groceries.nod") << "saved" << true;
    QTest::newRow("never saved") << "new" << false;
    QTest::newRow("kept before its file was named beside it") << "opened, no note" << false;
}

void TestRecovery::recover_comesBackWithItsFile_stillUnsaved()
{
    QFETCH(QString, came);
    QFETCH(bool, named);
    QTemporaryDir dir;
    QTemporaryDir files;
    const QString groceries = files.filePath(QStringLiteral("groceries.nod"));
    const QString other = files.filePath(QStringLiteral("other.nod"));
    writeFile(groceries, "\"bread\"\r\n");
    writeFile(other, "\"other\"\r\n");
    QStringList lost{"milk"};
    {
        Recovering gone({dir.path()});
        if (came.startsWith(u"opened")) {
            gone.dialogs.ok().cancel();
            gone.commands.files().openTree(groceries);
            lost.prepend(QStringLiteral("bread"));
        } else if (came == u"saved") {
            gone.append(QStringLiteral("eggs"));
            gone.dialogs.chooseFile(groceries).ok();
            gone.commands.files().saveTree();
            lost.prepend(QStringLiteral("eggs"));
        }
        QVERIFY(gone.dialogs.waitForTasks());
        gone.append(QStringLiteral("milk"));
        gone.window.close();
        if (came.endsWith(u"no note"))
            QVERIFY(QFile::remove(treeFileNoteOf(gone.window.document().recoveryPath())));
    }
    {
        // A window that shows another file: what it recovers is not that file's tree.
        Recovering next({dir.path()});
        next.dialogs.ok().cancel();
        next.commands.files().openTree(other);
        QVERIFY(next.dialogs.waitForTasks());
        next.dialogs.ok();
        next.commands.recovery().recoverTree();
        QVERIFY(next.dialogs.waitForTasks());
        QCOMPARE(next.outline(), lost);
        const Document& document = next.window.document();
        QCOMPARE(document.filePath(), named ? groceries : QString());
        QVERIFY(document.isModified());
        // Ctrl+S starts at the file.
        next.dialogs.clearShown();
        next.dialogs.cancelFile();
        next.window.action(CommandId::SaveTree)->trigger();
        QCOMPARE(next.dialogs.shown().size(), 1);
        QCOMPARE(next.dialogs.shown().first().kind, test::Shown::Save);
        QCOMPARE(next.dialogs.shown().first().file.fileName, named ? groceries : QString());
        // Kept again, it still names its file for the next editor.
        next.window.close();
    }
    const QList<KeptTree> left = RecoveryStore({dir.path()}).leftOver();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().file, named ? groceries : QString());
}

void TestRecovery::leftOverNotice_followsWhatIsLeft_data()
{
    QTest::addColumn<int>("trees");          // left over, the newest first
    QTest::addColumn<bool>("discard");       // the newest, from the list; else recover it
    QTest::addColumn<QString>("meanwhile");  // shown in the status line before, if any
    QTest::addColumn<QString>("notice");     // after: %1 the time the one left was kept
    const QString where = QStringLiteral("Edit \u2192 Recover Unsaved Tree");
    QTest::newRow("recover one of three")
        << 3 << false << QString() << QStringLiteral("2 unsaved trees can be recovered: ") + where;
    QTest::newRow("discard one of two")
        << 2 << true << QString()
        << QStringLiteral("An unsaved tree from %1, 1 node, can be recovered: ") + where;
    QTest::newRow("recover the only one") << 1 << false << QString() << QString();
    QTest::newRow("another message meanwhile stays")
        << 2 << false << QStringLiteral("Something else") << QStringLiteral("Something else");
}

void TestRecovery::leftOverNotice_followsWhatIsLeft()
{
    QFETCH(int, trees);
    QFETCH(bool, discard);
    QFETCH(QString, meanwhile);
    QFETCH(QString, notice);
    QTemporaryDir dir;
    for (int i = 0; i < trees; ++i)
        leaveTree(dir.path(), {QStringLiteral("tree %1").arg(i)}, 60 * (i + 1));
    if (QTest::currentTestFailed())
        return;
    const QList<KeptTree> before = RecoveryStore({dir.path()}).leftOver();
    QCOMPARE(before.size(), trees);
    Recovering next({dir.path()});
    QLineEdit* status = next.window.statusBox();
    next.commands.recovery().tellOfLeftOverTrees();
    QTRY_VERIFY(status->text().contains(u"can be recovered"));
    if (!meanwhile.isEmpty())
        next.window.showStatus(meanwhile);  // as the program shows its messages
    if (trees == 1)
        next.dialogs.ok();
    else if (discard)
        next.dialogs.pickKeptTree(KeptTreeChoice::Discard, 0).cancel();  // one alone is asked
    else
        next.dialogs.pickKeptTree(KeptTreeChoice::Recover, 0);
    next.commands.recovery().recoverTree();
    QVERIFY(next.dialogs.waitForTasks());
    QVERIFY(next.dialogs.waitForTasks());
    QVERIFY(next.dialogs.allAnswered());
    QCOMPARE(status->text(),
             notice.contains(u"%1")
                 ? notice.arg(before.last().written.toString(QStringLiteral("HH:mm")))
                 : notice);
    QCOMPARE(status->cursorPosition(), 0);
}

void TestRecovery::refresh_runsOffTheWindowsThread_lastTreeWins_data()
{
    QTest::addColumn<QString>("then");  // what happens while the first write waits
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("nothing: the writes follow each other")
        << "nothing" << QStringList({"[A]", "[B]", "[C]"});
    QTest::newRow("the window closes") << "close" << QStringList({"[A]", "[B]", "[C]"});
    QTest::newRow("the tree is saved") << "save" << QStringList();
}

void TestRecovery::refresh_runsOffTheWindowsThread_lastTreeWins()
{
    QFETCH(QString, then);
    QFETCH(QStringList, kept);
    Recovering e;
    Document& document = e.window.document();
    QSignalSpy written(&document, &Document::recoveryWritten);
    document.setRecoveryInterval(0);
    auto held = std::make_unique<PoolHeld>();
    e.append(QStringLiteral("A"));
    runEvents();  // the refresh falls due, and its write waits for a thread
    QCOMPARE(written.count(), 0);
    QVERIFY(keptFiles(e.folder()).isEmpty());
    // The window goes on taking changes; a burst of them falls due again and again meanwhile.
    e.append(QStringLiteral("B"));
    runEvents();
    e.append(QStringLiteral("C"));
    runEvents();
    QCOMPARE(written.count(), 0);
    if (then == u"close") {
        // The close waits for the write under way, and writes last.
        QVERIFY(e.window.close());
        QCOMPARE(written.count(), 2);
    } else if (then == u"save") {
        e.dialogs.chooseFile(e.settings.filePath(QStringLiteral("saved.nod"))).ok();
        e.commands.files().saveTree();
        QVERIFY(e.dialogs.waitForTasks());
        QVERIFY(!document.isModified());
    }
    held.reset();
    if (then == u"nothing")
        QTRY_COMPARE(written.count(), 2);  // the first tree, then the burst once
    runEvents();
    QThreadPool::globalInstance()->waitForDone();
    runEvents();
    QCOMPARE(written.count(), then == u"save" ? 1 : 2);
    const QStringList files = keptFiles(e.folder());
    QCOMPARE(files.size(), kept.isEmpty() ? 0 : 1);
    if (!kept.isEmpty())
        QCOMPARE(recovered(files.first()), kept);
}

void TestRecovery::steadyTyping_isKeptWithinMoments_neverOfferedWhileItRuns_andSurvivesAKill()
{
    QTemporaryDir dir;
    Child child(dir.path(), QStringLiteral("steady"));
    QVERIFY2(child.waitFor("ready"), child.said.constData());
    // Typing goes on all along: it never holds the refresh off. The program's own wait is a
    // matter of seconds; ten times that is given.
    QTRY_VERIFY_WITH_TIMEOUT(!keptFiles(dir.path()).isEmpty(), 20000);
    // Another editor on the same folder sees none of its files as left over for as long as
    // it runs: looks through a refresh and more.
    const RecoveryStore beside({dir.path()});
    QElapsedTimer looking;
    looking.start();
    int looks = 0;
    while (looking.elapsed() < 3000) {
        QVERIFY2(beside.leftOver().isEmpty(), "the tree of an editor still running is offered");
        ++looks;
        QTest::qWait(20);
    }
    QVERIFY(looks > 20);
    child.signal(SIGKILL);
    QVERIFY(child.ended());
    const QList<KeptTree> left = RecoveryStore({dir.path()}).leftOver();
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.first().file, dir.filePath(QStringLiteral("saved/groceries.nod")));
    const QStringList tree = recovered(left.first().path);
    QVERIFY2(tree.size() >= 2, qPrintable(tree.join(u' ')));
    QCOMPARE(tree.first(), QStringLiteral("[kept]"));
    for (int i = 1; i < tree.size(); ++i)
        QCOMPARE(tree.at(i), QStringLiteral("[typed %1]").arg(i));
}

void TestRecovery::recoveryName_takenByALink_isLeftAlone_data()
{
    QTest::addColumn<bool>("dangling");
    QTest::addColumn<bool>("note");  // the link stands where the tree file's name is kept
    QTest::newRow("a link to a person's tree file") << false << false;
    QTest::newRow("a dangling link") << true << false;
    QTest::newRow("a link where the name of the tree's file goes") << false << true;
}

void TestRecovery::recoveryName_takenByALink_isLeftAlone()
{
    QFETCH(bool, dangling);
    QFETCH(bool, note);
    Recovering e;
    const QString mine = e.settings.filePath(QStringLiteral("mine.nod"));
    if (!dangling)
        writeFile(mine, "\"my own tree\"\r\n");
    // The tree has a file, so that its name is kept beside it.
    e.dialogs.chooseFile(e.settings.filePath(QStringLiteral("saved.nod"))).ok();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    // A link where the document's file is, and one that looks like a left-over.
    e.append(QStringLiteral("A"));
    QString reason;
    QCOMPARE(e.window.document().keepUnsaved(reason), Document::Kept::Written);
    const QString kept = e.window.document().recoveryPath();
    const QString linked = note ? treeFileNoteOf(kept) : kept;
    QVERIFY(QFile::remove(linked));
    QVERIFY(QFile::link(mine, linked));
    QVERIFY(QFile::link(mine, e.folder() + QStringLiteral("/recovery.nod")));
    QVERIFY(!e.commands.recovery().canRecover());  // a link is no left-over
    e.append(QStringLiteral("B"));
    e.window.close();
    if (!dangling)
        QCOMPARE(recovered(mine), QStringList{"[my own tree]"});
    else
        QVERIFY(!QFileInfo::exists(mine));
    QVERIFY(QFileInfo(linked).isSymLink());
    const QString now = e.window.document().recoveryPath();
    QVERIFY(now != kept);
    QCOMPARE(recovered(now), QStringList({"[A]", "[B]"}));
}

void TestRecovery::unwritableDataFolder_fallsBackToTheNext()
{
    QTemporaryDir dir;
    // A file stands where the data folder should be.
    writeFile(dir.filePath(QStringLiteral("data")), "in the way");
    Recovering e({dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("temp"))});
    e.append(QStringLiteral("A"));
    QVERIFY(e.window.close());
    QCOMPARE(keptTrees(dir.filePath(QStringLiteral("temp"))),
             QList<QStringList>{QStringList{"[A]"}});
    QCOMPARE(e.dialogs.shown().size(), 1);  // the name prompt alone: no box at close
}

void TestRecovery::nothingWritable_saysSoAtRefreshAndClose_data()
{
    QTest::addColumn<int>("answer");  // to the box at the close
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    QTest::newRow("Cancel: the window stays, the tree with it")
        << int(MessageResult::Cancel) << false << false;
    QTest::newRow("Save As: saved, then closed") << int(MessageResult::SaveAs) << true << true;
    QTest::newRow("Discard: the tree goes") << int(MessageResult::Discard) << true << false;
}

void TestRecovery::nothingWritable_saysSoAtRefreshAndClose()
{
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("data")), "in the way");
    writeFile(dir.filePath(QStringLiteral("temp")), "in the way too");
    Recovering e({dir.filePath(QStringLiteral("data")), dir.filePath(QStringLiteral("temp"))});
    e.window.document().setRecoveryInterval(10);
    e.append(QStringLiteral("A"));
    QTRY_VERIFY(
        e.window.statusBox()->text().startsWith(u"The unsaved tree cannot be kept for recovery: "));
    QVERIFY(e.showActive());
    e.dialogs.clearShown();
    const QString file = dir.filePath(QStringLiteral("kept.nod"));
    e.dialogs.answer(MessageResult(answer));
    if (answer == int(MessageResult::SaveAs))
        e.dialogs.chooseFile(file).ok();
    // What the window's dialogs were shown and left unanswered, as it stands once the close
    // is over: a window that has closed goes, its dialogs with it.
    QList<test::Shown> shown;
    bool answered = false;
    const auto look = [&e, &shown, &answered] {
        shown = e.dialogs.shown();
        answered = e.dialogs.allAnswered();
    };
    QObject::connect(&e.window, &MainWindow::closed, look);
    const QPointer<MainWindow> window = &e.window;
    e.window.close();
    QTRY_COMPARE(window.isNull(), closed);
    if (!closed) {
        QVERIFY(e.dialogs.waitForTasks());
        QVERIFY(e.window.isVisible());
        look();
    }
    // The close is not final while the tree could be lost: saving it, staying, or letting it
    // go, and only the last loses it.
    QVERIFY(!shown.isEmpty());
    const test::Shown box = shown.first();
    QCOMPARE(box.icon, MessageIcon::Warning);
    QCOMPARE(box.buttons, MessageButtons::SaveAsCancelDiscard);
    QVERIFY2(box.text.contains(dir.filePath(QStringLiteral("data"))), qPrintable(box.text));
    QCOMPARE(QFileInfo::exists(file), saved);
    if (saved) {
        Nodes read;
        readTreeFile(file, read);
        QCOMPARE(read.count(), 1);
    }
    if (!closed)
        QCOMPARE(e.outline(), QStringList{"A"});
    else
        QVERIFY(QFileInfo::exists(e.settings.path()));  // the settings were saved all the same
    QVERIFY(answered);
}

void TestRecovery::noRoomForTheTree_keepsNothingThere_untilThereIsRoom_data()
{
    QTest::addColumn<qint64>("usual");  // bytes free in the usual folder, then in the next
    QTest::addColumn<qint64>("next");
    // What the status line says at the refresh, %1 the usual folder and %2 the next.
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("keptNext");  // the tree is kept in the next folder meanwhile

    // The tree of one node "A" takes 5 bytes.
    QTest::newRow("no folder has room")
        << qint64(4) << qint64(0)
        << "The unsaved tree cannot be kept for recovery: The tree would take 5 bytes, but the "
           "folder \"%1\" has only 4 bytes free."
        << false;
    QTest::newRow("the usual folder has none, the next has")
        << qint64(0) << qint64(5)
        << "The unsaved tree is kept in %2: the usual folder cannot be written" << true;
}

void TestRecovery::noRoomForTheTree_keepsNothingThere_untilThereIsRoom()
{
    QFETCH(qint64, usual);
    QFETCH(qint64, next);
    QFETCH(QString, status);
    QFETCH(bool, keptNext);
    QTemporaryDir dir;
    const QString data = dir.filePath(QStringLiteral("data"));
    const QString temp = dir.filePath(QStringLiteral("temp"));
    Recovering e({data, temp});
    Document& document = e.window.document();
    document.setRecoveryInterval(10);
    auto space =
        std::make_optional<test::FreeSpace>(QHash<QString, qint64>{{data, usual}, {temp, next}});
    status.replace(QStringLiteral("%1"), data)
        .replace(QStringLiteral("%2"), QDir::toNativeSeparators(temp));
    e.append(QStringLiteral("A"));
    QTRY_COMPARE(e.window.statusBox()->text(), status);
    // A folder without room holds nothing of the tree: no tree, no note, no lock.
    const auto held = [](const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                      QDir::NoDotAndDotDot);
    };
    QCOMPARE(held(data), QStringList());
    if (keptNext)
        QCOMPARE(keptTrees(temp), QList<QStringList>{QStringList{"[A]"}});
    else
        QCOMPARE(held(temp), QStringList());

    // Once there is room, the next refresh keeps the tree in the usual folder.
    space.reset();
    e.append(QStringLiteral("B"));
    QTRY_COMPARE(keptTrees(data), QList<QStringList>{QStringList({"[A]", "[B]"})});
    QCOMPARE(keptFiles(temp), QStringList());
    QCOMPARE(QFileInfo(document.recoveryPath()).absolutePath(), data);
    // What the status line said of the trouble goes with it.
    QCOMPARE(e.window.statusBox()->text(), QString());
}

void TestRecovery::largeTreeChangedWhileCopied_isKeptAsItThenStands()
{
    QTemporaryDir dir;
    test::ProgramFixture p(test::Script::Loose, {dir.path()});
    Document& document = p.editors.add().window->document();
    document.setRecoveryInterval(1);
    // More nodes than the copy takes in one event-loop turn.
    constexpr int Children = 40000;
    Outline large;
    for (int root = 0; root < 3; ++root) {
        large.push_back({0, QStringLiteral("root %1").arg(root)});
        for (int i = 0; i < Children; ++i)
            large.push_back({1, QStringLiteral("n%1").arg(i)});
    }
    document.record(new InsertNodes(document, QStringLiteral("Paste"), 0, 0, large));
    QTRY_VERIFY(document.isCopyingTree());
    QSignalSpy written(&document, &Document::recoveryWritten);
    // The first root goes while the copy is past it: what was copied is worth nothing now.
    document.record(new RemoveNode(document, QStringLiteral("Delete Node"), 1));
    QVERIFY(written.wait(20000));
    const QStringList kept = recovered(document.recoveryPath());
    QCOMPARE(kept.size(), 2 * (Children + 1));
    QCOMPARE(kept.front(), QStringLiteral("[root 1]"));
    QVERIFY(kept == test::outline(document.nodes()));
}

void TestRecovery::historyTrimmed_keepsTheRecoveryFileAndTheSavedState_data()
{
    QTest::addColumn<qint64>("budget");
    QTest::addColumn<int>("steps");  // kept after the last append
    // The steps after the save stay whatever the budget: undo must reach the saved tree.
    QTest::newRow("a budget of one byte") << qint64(1) << 2;
    QTest::newRow("two steps, the saved state among them") << qint64(700) << 2;
    QTest::newRow("room for all") << Document::DefaultHistoryBudget << 3;
}

void TestRecovery::historyTrimmed_keepsTheRecoveryFileAndTheSavedState()
{
    QFETCH(qint64, budget);
    QFETCH(int, steps);
    Recovering e;
    e.window.document().setHistoryBudget(budget);
    e.append(QStringLiteral("A"));
    e.dialogs.chooseFile(e.settings.filePath(QStringLiteral("saved.nod"))).ok();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    e.append(QStringLiteral("B"));
    QString reason;
    QCOMPARE(e.window.document().keepUnsaved(reason), Document::Kept::Written);
    e.append(QStringLiteral("C"));
    QCOMPARE(e.commands.history().count(), steps);
    QCOMPARE(e.commands.history().index(), steps);
    QCOMPARE(keptFiles(e.folder()).size(), 1);  // the history's rebuilding is no save
    QVERIFY(!e.commands.history().isClean());
    while (e.commands.history().index() > steps - 2)
        e.commands.edit().undo();
    // Two undos back: the saved tree, as the file holds it.
    QVERIFY(e.commands.history().isClean());
    QCOMPARE(e.outline(), QStringList{"A"});
}

void TestRecovery::backgroundRefresh_survivesAKill()
{
    QTemporaryDir dir;
    Child child(dir.path(), QStringLiteral("refresh"));
    QVERIFY2(child.waitFor("changed"), child.said.constData());
    QVERIFY(child.said.contains("refreshed\nchanged"));
    child.signal(SIGKILL);
    QVERIFY(child.ended());
    // What was there at the refresh is kept; what came after it is what a kill may lose.
    QCOMPARE(keptTrees(dir.path()), QList<QStringList>{QStringList{"[kept]"}});
}

void TestRecovery::terminationSignal_endsFromAnyState_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("signal");
    QTest::addColumn<QList<QStringList>>("kept");
    const QList<QStringList> one{QStringList{"[kept]"}};
    QTest::newRow("waiting, SIGTERM") << "signal" << int(SIGTERM) << one;
    QTest::newRow("waiting, SIGHUP") << "signal" << int(SIGHUP) << one;
    QTest::newRow("waiting, SIGINT") << "signal" << int(SIGINT) << one;
    QTest::newRow("a label typed in place")
        << "typing" << int(SIGTERM) << QList<QStringList>{QStringList({"[kept]", "[typed text]"})};
    QTest::newRow("the start-up's question") << "question" << int(SIGTERM) << QList<QStringList>{};
    QTest::newRow("a task under way") << "task" << int(SIGHUP) << one;
    QTest::newRow("two windows, each tree kept")
        << "windows" << int(SIGTERM)
        << QList<QStringList>{QStringList{"[kept]"}, QStringList{"[second]"}};
}

void TestRecovery::terminationSignal_endsFromAnyState()
{
    QFETCH(QString, mode);
    QFETCH(int, signal);
    QFETCH(QList<QStringList>, kept);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("tree.nod")), "\"on disk\"\r\n");
    Child child(dir.path(), mode);
    QVERIFY2(child.waitFor("ready"), child.said.constData());
    child.signal(signal);
    QVERIFY2(child.ended(), "the child did not end");
    QCOMPARE(child.process.exitStatus(), QProcess::NormalExit);  // ended as a close ends it
    QCOMPARE(child.process.exitCode(), 0);
    QCOMPARE(keptTrees(dir.path()), kept);
}

void TestRecovery::signalBurst_endsTheEditorAsOneDoes()
{
    QTemporaryDir dir;
    Child child(dir.path(), QStringLiteral("signal"));
    QVERIFY(child.waitFor("ready"));
    for (int i = 0; i < 10000; ++i)
        child.signal(SIGHUP);
    QVERIFY2(child.ended(), "the child did not end");
    QCOMPARE(child.process.exitCode(), 0);
    QCOMPARE(keptTrees(dir.path()), QList<QStringList>{QStringList{"[kept]"}});
}

void TestRecovery::leftOverTree_withALockNoRunningEditorHolds_isOffered_data()
{
    QTest::addColumn<QString>("lock");
    const QString host = QSysInfo::machineHostName();
    const QString pid = QString::number(QCoreApplication::applicationPid());
    QTest::newRow("an empty lock, as a power cut leaves one") << "empty";
    QTest::newRow("a lock of random bytes") << "random bytes";
    QTest::newRow("a folder in the lock's place") << "a folder";
    QTest::newRow("this process's id, another run's")
        << pid + QStringLiteral("\nquendle\n%1\nrun 0123456789abcdef0123456789abcdef\n").arg(host);
    QTest::newRow("an older lock naming this process, held by nobody")
        << pid + QStringLiteral("\ntst_recovery\n%1\n").arg(host);
}

void TestRecovery::leftOverTree_withALockNoRunningEditorHolds_isOffered()
{
    QFETCH(QString, lock);
    QTemporaryDir dir;
    const QByteArray lost = "\"lost\"\r\n\"lost\\child\"\r\n";
    const QString left = leaveFile(dir.path(), lost, lock);
    Recovering next({dir.path()});
    next.commands.recovery().tellOfLeftOverTrees();
    QTRY_VERIFY2(next.window.statusBox()->text().contains(u"2 nodes, can be recovered"),
                 qPrintable(next.window.statusBox()->text()));
    emit next.window.menu(MenuId::Edit)->aboutToShow();
    QVERIFY(next.window.action(CommandId::RecoverTree)->isEnabled());
    next.dialogs.ok();
    next.commands.recovery().recoverTree();
    QVERIFY(next.dialogs.waitForTasks());
    QVERIFY(next.dialogs.waitForTasks());
    QCOMPARE(next.outline(), QStringList({"lost", "lost\\child"}));
    // Now this editor's own, under its lock: no other editor is offered it.
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(!RecoveryStore({dir.path()}).hasLeftOver());
    QCOMPARE(keptFiles(dir.path()).size(), 1);

    // Another such tree can be taken away.
    const QString other = leaveFile(dir.path(), "\"other\"\r\n", lock);
    const RecoveryStore store({dir.path()});
    QCOMPARE(store.leftOver().size(), 1);
    QVERIFY(store.discard(other));
    QVERIFY(!QFileInfo::exists(other));
    QVERIFY(!QFileInfo::exists(lockPathOf(other)));
    QVERIFY(!store.hasLeftOver());
}

void TestRecovery::editorInAProcessSandbox_killed_itsTreeIsOfferedToTheNext()
{
    if (!canSandboxProcessIds())
        QSKIP("unshare -pf --mount-proc is not available or not permitted here");
    QTemporaryDir dir;
    const QStringList sandbox{QStringLiteral("unshare"), QStringLiteral("-pf"),
                              QStringLiteral("--mount-proc")};
    Child first(dir.path(), QStringLiteral("kept"), QStringLiteral("sandboxed"), sandbox);
    QVERIFY2(first.waitFor("ready"), first.said.constData());
    const QList<qint64> inside = childrenOf(first.process.processId());
    QCOMPARE(inside.size(), 1);
    // The editor in the sandbox ends with the test, whatever its checks say: unshare waits
    // for it.
    auto ending = qScopeGuard([&inside] { ::kill(pid_t(inside.first()), SIGKILL); });
    // While it runs, its tree is nobody else's, whatever its process id is here.
    QVERIFY(RecoveryStore({dir.path()}).leftOver().isEmpty());
    ending.dismiss();
    ::kill(pid_t(inside.first()), SIGKILL);
    QVERIFY(first.ended());

    // The next editor is process 1 of its sandbox too, as the first was.
    Child next(dir.path(), QStringLiteral("look"), QString(), sandbox);
    QVERIFY2(next.waitFor("pid"), next.said.constData());
    QVERIFY(next.ended());
    QVERIFY2(next.said.contains("left 1 recover 1 pid 1\n"), next.said.constData());
}

void TestRecovery::noUserNorDataFolder_treeKeptInTheUsersFallback_toldAndFoundNextTime()
{
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("data")), "in the way of the data folder");
    QDir().mkpath(dir.filePath(QStringLiteral("tmp")));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("USER"));
    environment.remove(QStringLiteral("LOGNAME"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    environment.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    const QString fallback =
        dir.filePath(QStringLiteral("tmp/quendle-recovery-%1").arg(::getuid()));
    Child first(QString(), QStringLiteral("usual"), QStringLiteral("first"), {}, environment);
    QVERIFY2(first.waitFor("left"), first.said.constData());
    QVERIFY(first.ended());
    QVERIFY2(first.said.contains(QStringLiteral("status The unsaved tree is kept in %1: the usual "
                                                "folder cannot be written\n")
                                     .arg(fallback)
                                     .toUtf8()),
             first.said.constData());
    QVERIFY2(first.said.contains("left 0 "), first.said.constData());
    QCOMPARE(keptTrees(fallback), QList<QStringList>{QStringList{"[first]"}});
    // The next run, another process, finds it.
    Child next(QString(), QStringLiteral("usual"), QStringLiteral("second"), {}, environment);
    QVERIFY2(next.waitFor("left"), next.said.constData());
    QVERIFY(next.ended());
    QVERIFY2(next.said.contains("left 1 recover 1 "), next.said.constData());
}

void TestRecovery::recoverList_showsTheFirstCharactersOfEachLabel()
{
    QTemporaryDir dir;
    // A root of ten million characters with a child under it (the root's path far longer
    // than what a look keeps of it), and another root; then a tree of short labels.
    const QByteArray huge(10'000'000, 'x');
    leaveFile(dir.path(), '"' + huge + "\"\r\n\"" + huge + "\\child\"\r\n\"" + huge + "y\"\r\n");
    leaveFile(dir.path(), "\"short\"\r\n");
    Recovering next({dir.path()});
    next.dialogs.pickKeptTree(KeptTreeChoice::Cancel);
    next.commands.recovery().recoverTree();
    QVERIFY(next.dialogs.waitForTasks());
    QCOMPARE(next.dialogs.shown().size(), 1);
    QList<KeptTreeRow> rows = next.dialogs.shown().first().keptTrees;
    QCOMPARE(rows.size(), 2);
    std::sort(rows.begin(), rows.end(),
              [](const KeptTreeRow& a, const KeptTreeRow& b) { return a.nodes > b.nodes; });
    const QString cut = QString(80, u'x') + u'\u2026';
    QCOMPARE(rows.at(0).nodes, 3);
    QCOMPARE(rows.at(0).firstLabels, QStringList({cut, cut}));
    QCOMPARE(rows.at(1).firstLabels, QStringList{"short"});
}

void TestRecovery::leftOverLook_countsAsAReadingDoes()
{
    // Pieces of tree files, valid UTF-8 or not, that move item boundaries about: quotes,
    // doubled quotes, separators, blanks at the ends, line ends of every kind, and a run
    // longer than the path of a root a look keeps, so that roots are told apart by hash.
    const std::array<QByteArray, 20> parts = {
        "\"",        "\"\"",
        ",",         "\r",
        "\n",        "\r\n",
        " ",         "\t",
        "\\",        "a",
        "b",         "ab",
        "\xC3\xA9",  "\xF0\x9F\x98\x80",
        "\xE9",      "\xEF\xBB\xBF",
        "a\\b",      "\"a\"",
        "\"a\\b\"x", QByteArray(TreeFileCounter::KeptPath + 3, 'l')};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tree.nod"));
    const quint32 base = test::baseSeed();
    for (quint32 seed = base; seed < base + 600; ++seed) {
        QRandomGenerator random(seed);
        QByteArray bytes = random.bounded(8) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        // Lines, each after the path of an earlier one half the time, as trees are written.
        QList<QByteArray> lines;
        for (int i = random.bounded(12); i > 0; --i) {
            QByteArray line;
            if (!lines.isEmpty() && random.bounded(2) == 0)
                line = lines.at(random.bounded(lines.size())) + '\\';
            for (int j = random.bounded(4); j > 0; --j)
                line += parts[random.bounded(int(parts.size()))];
            lines << line;
            bytes += line + (random.bounded(2) == 0 ? "\r\n" : "\n");
        }
        const int roots = 1 + random.bounded(3);
        const qsizetype length = 1 + random.bounded(4);
        const TreeFileSummary read = readAsALookTellsIt(bytes, roots, length);
        const QByteArray told = "seed " + QByteArray::number(seed) + ", file beginning " +
                                bytes.first(std::min<qsizetype>(bytes.size(), 200)).toHex();
        const TreeFileSummary pieces =
            countedInPieces(bytes, roots, length, 1 + random.bounded(qsizetype(6)));
        QVERIFY2(pieces.nodes == read.nodes && pieces.firstRoots == read.firstRoots,
                 told.constData());
        writeFile(path, bytes);
        TreeFileSummary looked;
        summarizeTreeFile(path, looked, {roots, length}, {});
        QVERIFY2(looked.nodes == read.nodes && looked.firstRoots == read.firstRoots,
                 told.constData());
    }
}

void TestRecovery::leftOverLook_stopsAtOnceOnCancel()
{
    QTemporaryDir dir;
    makeSparse(dir.filePath(QStringLiteral("recovery-20240102-030405-1-1.nod")), qint64(1) << 30);
    Recovering next({dir.path()});
    next.dialogs.cancelTask(1);  // Cancel in the look's progress dialog, at once
    next.commands.recovery().recoverTree();
    QVERIFY(next.dialogs.waitForTasks());
    QVERIFY(next.dialogs.shown().isEmpty());  // no question, nothing read to ask about
    QVERIFY(next.dialogs.allAnswered());
}

void TestRecovery::leftOverLook_stopsAtOnceOnASignal()
{
    QTemporaryDir dir;
    makeSparse(dir.filePath(QStringLiteral("recovery-20240102-030405-1-1.nod")), qint64(4) << 30);
    Child child(dir.path(), QStringLiteral("looking"));
    QVERIFY2(child.waitFor("ready"), child.said.constData());
    child.signal(SIGTERM);
    QVERIFY2(child.ended(), "the child did not end");
    QCOMPARE(child.process.exitCode(), 0);
}

void TestRecovery::recover_ofATreeTakenAwayMeanwhile_noticeCountsWhatIsLeft()
{
    QTemporaryDir dir;
    leaveTree(dir.path(), {QStringLiteral("stays")}, 120);
    leaveTree(dir.path(), {QStringLiteral("goes")}, 60);
    if (QTest::currentTestFailed())
        return;
    const QList<KeptTree> before = RecoveryStore({dir.path()}).leftOver();
    QCOMPARE(before.size(), 2);
    Recovering next({dir.path()});
    QLineEdit* status = next.window.statusBox();
    next.commands.recovery().tellOfLeftOverTrees();
    QTRY_VERIFY(status->text().startsWith(u"2 unsaved trees can be recovered"));
    // Listed, then taken away before it is read.
    next.dialogs.whenShown([&before](const test::Shown& shown) {
        if (shown.kind == test::Shown::KeptTrees)
            QFile::remove(before.first().path);
    });
    next.dialogs.pickKeptTree(KeptTreeChoice::Recover, 0);
    next.commands.recovery().recoverTree();
    QVERIFY(next.dialogs.waitForTasks());
    QVERIFY(next.dialogs.waitForTasks());
    QCOMPARE(next.dialogs.shown().last().caption, QStringLiteral("Error"));
    QCOMPARE(next.outline(), QStringList());
    QCOMPARE(status->text(), QStringLiteral("An unsaved tree from %1, 1 node, can be recovered: "
                                            "Edit \u2192 Recover Unsaved Tree")
                                 .arg(before.last().written.toString(QStringLiteral("HH:mm"))));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 5 && arguments.at(1) == u"--child")
        return runChild(arguments.at(2), arguments.at(3), arguments.at(4));
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
