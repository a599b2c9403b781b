// The recovery file: an unsaved tree kept at close, in the background, and on a termination
// signal; and brought back by Recover Unsaved Tree.
#include "app/shutdown.h"
#include "support/editorfixture.h"
#include "support/settingsfixture.h"
#include "tree/treefile.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <utility>

#include <csignal>
#include <cstdio>

using namespace quendle;
using quendle::test::Editor;

namespace {

// An editor whose unsaved tree goes to a recovery file of its own, closed as the program
// closes its window.
struct Recovering : Editor {
    test::TemporarySettings settings;
    RecoveryFile recovery{settings.filePath(QStringLiteral("data/recovery.nod"))};
    std::unique_ptr<QSettings> store = settings.store();

    explicit Recovering(const QString& recoveryPath = QString())
        : recovery(recoveryPath.isEmpty() ? settings.filePath(QStringLiteral("data/recovery.nod"))
                                          : recoveryPath)
    {
        commands.setRecoveryFile(&recovery);
        wireShutdown(window, commands, *store);
    }

    void append(const QString& label)
    {
        dialogs.type(label);
        commands.appendNode();
    }
};

QStringList recovered(const QString& path)
{
    Nodes nodes;
    readTreeFile(path, nodes);
    return test::outline(nodes);
}

// Run as a child process: an editor with unsaved changes, as the program builds it, that
// tells its parent on standard output how far it got. `mode` "signal" waits for a signal;
// "refresh" keeps its tree in the background, then changes it again and waits to be killed.
int runChild(const QString& recoveryPath, const QString& mode)
{
    Recovering e(recoveryPath);
    const auto say = [](const char* what) {
        std::fputs(what, stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    };
    e.append(QStringLiteral("kept"));
    bool refreshed = false;  // read by the hook for as long as the child runs
    if (mode == u"refresh") {
        e.commands.setRecoveryInterval(50);
        e.commands.setRecoveryWritten([&] {
            if (std::exchange(refreshed, true))
                return;
            say("refreshed");
            QTimer::singleShot(0, &e.window, [&] {
                e.append(QStringLiteral("after the refresh"));
                say("changed");
            });
        });
    } else {
        say("ready");
    }
    e.window.show();
    const int code = QApplication::exec();
    return code;
}

}  // namespace

class TestRecovery : public QObject {
    Q_OBJECT

private slots:
    void close_withUnsavedChanges_keepsTheTree();
    void close_afterSaveOrOpen_leavesTheFileAsItWas();
    void recover_bringsTheTreeBack_asOneStep();
    void recover_disabledWithoutFile_andBrokenFileReported();
    void unwritableDataFolder_doesNotStopTheClose();
    void backgroundRefresh_survivesAKill();
    void terminationSignal_keepsTheTree_data();
    void terminationSignal_keepsTheTree();
};

void TestRecovery::close_withUnsavedChanges_keepsTheTree()
{
    Recovering e;
    QVERIFY(QFileInfo(e.recovery.path()).absolutePath().endsWith(u"/data"));
    e.append(QStringLiteral("A"));
    e.append(QStringLiteral("B"));
    QVERIFY(!QFileInfo::exists(e.recovery.path()));  // not before the refresh is due
    e.window.close();
    QCOMPARE(recovered(e.recovery.path()), QStringList({"[A]", "[B]"}));
}

void TestRecovery::close_afterSaveOrOpen_leavesTheFileAsItWas()
{
    Recovering e;
    QVERIFY(QDir().mkpath(QFileInfo(e.recovery.path()).absolutePath()));
    QFile old(e.recovery.path());
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("\"earlier\"\r\n");
    old.close();
    e.append(QStringLiteral("A"));
    const QString saved = e.settings.filePath(QStringLiteral("saved.nod"));
    e.dialogs.chooseFile(saved).ok();
    e.commands.saveTree();
    QVERIFY(QFileInfo::exists(saved));
    e.window.close();
    QCOMPARE(recovered(e.recovery.path()), QStringList{"[earlier]"});
}

void TestRecovery::recover_bringsTheTreeBack_asOneStep()
{
    Recovering e;
    e.append(QStringLiteral("lost"));
    e.window.close();
    const QString kept = e.recovery.path();

    Recovering next(kept);
    next.build({"+today"});
    QAction* recover = next.window.action(CommandId::RecoverTree);
    emit next.window.menu(MenuId::Edit)->aboutToShow();
    QVERIFY(recover->isEnabled());
    recover->trigger();
    QCOMPARE(next.outline(), QStringList{"lost"});
    QCOMPARE(next.window.action(CommandId::Undo)->text(),
             QStringLiteral("&Undo Recover Unsaved Tree"));
    next.commands.undo();
    QCOMPARE(next.outline(), QStringList{"today"});
}

void TestRecovery::recover_disabledWithoutFile_andBrokenFileReported()
{
    Recovering e;
    emit e.window.menu(MenuId::Edit)->aboutToShow();
    QVERIFY(!e.window.action(CommandId::RecoverTree)->isEnabled());
    QVERIFY(QDir().mkpath(QFileInfo(e.recovery.path()).absolutePath()));
    // More nodes than a tree holds: the file reads, but not into a tree.
    QFile broken(e.recovery.path());
    QVERIFY(broken.open(QIODevice::WriteOnly));
    for (int i = 0; i <= MaxNodes; ++i)
        broken.write("\"n\"\r\n");
    broken.close();
    e.build({"+A"});
    e.commands.recoverTree();
    QCOMPARE(e.dialogs.shown().size(), 1);
    QCOMPARE(e.dialogs.shown().first().caption, QStringLiteral("Error"));
    QCOMPARE(e.outline(), QStringList{"A"});
}

void TestRecovery::unwritableDataFolder_doesNotStopTheClose()
{
    test::TemporarySettings place;
    // A file stands where the data folder should be.
    QFile blocker(place.filePath(QStringLiteral("data")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    Recovering e(place.filePath(QStringLiteral("data/recovery.nod")));
    e.append(QStringLiteral("A"));
    QVERIFY(e.showActive());
    QVERIFY(e.window.close());
    QVERIFY(!e.window.isVisible());
    QVERIFY(e.dialogs.shown().size() == 1);         // the name prompt alone: no box at close
    QVERIFY(QFileInfo::exists(e.settings.path()));  // the settings were saved all the same
}

void TestRecovery::backgroundRefresh_survivesAKill()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recovery.nod"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), path, QStringLiteral("refresh")});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("changed") && child.waitForReadyRead(10000))
        said += child.readAllStandardOutput();
    QVERIFY2(said.contains("refreshed\nchanged"), said.constData());
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    // What was there at the refresh is kept; what came after it is what a kill may lose.
    QCOMPARE(recovered(path), QStringList{"[kept]"});
}

void TestRecovery::terminationSignal_keepsTheTree_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void TestRecovery::terminationSignal_keepsTheTree()
{
    QFETCH(int, signal);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("recovery.nod"));
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), path, QStringLiteral("signal")});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("ready") && child.waitForReadyRead(10000))
        said += child.readAllStandardOutput();
    QVERIFY(said.contains("ready"));
    ::kill(pid_t(child.processId()), signal);
    QVERIFY(child.waitForFinished(10000));
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);  // ended as a close would end it
    QCOMPARE(recovered(path), QStringList{"[kept]"});
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == u"--child")
        return runChild(arguments.at(2), arguments.at(3));
    TestRecovery test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recovery.moc"
