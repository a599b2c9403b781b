// SPDX-License-Identifier: MIT
// A save killed at any moment leaves the old file whole or the new one whole, never a mix:
// the test runs itself again as a child that saves through the real command and stops at a
// chosen point of the writing, where it is killed.
#include "support/editorfixture.h"
#include "tree/treewriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>

using namespace quendle;
using quendle::test::Editor;

namespace {

// A tree of some 30 MB on file, a few dozen chunks of writing.
void bigTree(Nodes& nodes)
{
    for (int i = 0; i < 3000; ++i) {
        const int root = nodes.add(QStringLiteral("root %1 ").arg(i) + QString(1000, u'r'));
        for (int j = 0; j < 9; ++j)
            nodes.add(root, Relationship::Child, QString::number(j) + QString(1000, u'c'));
    }
}

void say(const char* what)
{
    std::fputs(what, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// The child: saves the big tree over `path` and, once the writing has reached `stopAt`
// (a fraction of the file; above 1: after "Save complete"), says "stopped" and waits to be
// killed.
int runChild(const QString& path, double stopAt)
{
    Editor e(test::ModelChecks::Off);
    e.tree().treeModel().rebuild(bigTree);
    e.dialogs.whenTaskReports([stopAt](qint64 done, qint64 total) {
        if (stopAt <= 1 && double(done) >= stopAt * double(total)) {
            say("stopped");
            QThread::sleep(60);
        }
    });
    e.dialogs.chooseFile(path).ok();
    e.commands.files().saveTree();
    e.dialogs.waitForTasks();
    say(e.dialogs.texts().last() == u"Save complete" ? "saved" : "failed");
    say("stopped");
    QThread::sleep(60);
    return 1;
}

}  // namespace

class TestKilledSave : public QObject {
    Q_OBJECT

private slots:
    void killedSave_leavesOneWholeFile_data();
    void killedSave_leavesOneWholeFile();
};

void TestKilledSave::killedSave_leavesOneWholeFile_data()
{
    QTest::addColumn<double>("stopAt");
    QTest::addColumn<bool>("saved");  // whether the new file must be in place
    QTest::newRow("in the first chunk") << 0.0 << false;
    QTest::newRow("half-way") << 0.5 << false;
    QTest::newRow("all written, not yet in place") << 1.0 << false;
    QTest::newRow("after Save complete") << 2.0 << true;
}

void TestKilledSave::killedSave_leavesOneWholeFile()
{
    QFETCH(double, stopAt);
    QFETCH(bool, saved);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tree.nod"));
    const QByteArray old = "\"the old tree\"\r\n";
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--child"), path, QString::number(stopAt)});
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("stopped") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    QVERIFY2(said.contains("stopped"), said.constData());
    ::kill(pid_t(child.processId()), SIGKILL);
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray kept = file.readAll();
    if (saved) {
        QVERIFY(said.contains("saved"));
        Nodes nodes;
        bigTree(nodes);
        QVERIFY(kept == treeFileBytes(nodes));
    } else {
        QCOMPARE(kept, old);
    }
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 4 && arguments.at(1) == u"--child")
        return runChild(arguments.at(2), arguments.at(3).toDouble());
    TestKilledSave test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_killedsave.moc"
