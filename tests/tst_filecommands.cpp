// SPDX-License-Identifier: MIT
#include "support/editorfixture.h"
#include "support/freespace.h"
#include "tree/treefile.h"
#include "tree/treewriter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMimeData>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <atomic>

#include <sys/stat.h>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::FreeSpace;
using quendle::test::Shown;

namespace {

// Yields "<missing>" when the file cannot be opened, so a comparison with an empty QByteArray
// tells a file of zero bytes from one that is not there.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// WriteOnly truncates, so nothing of a longer earlier file stays behind. The bytes are flushed and
// the file closed when f goes out of scope at the return. A failing check in here returns from
// this helper only: it marks the running test as failed, but the caller goes on to its next
// statement.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// The smallest tree with both a child and a second root: "1>B" puts B under the first node, so the
// outline is A, A\B, C. Several tests compare with that outline, with its three nodes or with its
// 17 bytes on disk, so a change here reaches them all.
void grow(Editor& e)
{
    e.build({"+A", "1>B", "+C"});
}

}  // namespace

// Drives saving, opening, recent files, dropped files and cancelled tasks through an Editor whose
// boxes are answered by a script. A test queues the answers in the order the boxes will come,
// starts the command, waits for its task and then compares the boxes shown, the tree, the history
// and the disk. Each test makes its own Editor, but m_dir is shared by the whole run, so files
// stay behind for later tests. A test that needs certain contents writes them first.
class TestFileCommands : public QObject {
    Q_OBJECT

private slots:
    // Sizes become text as the C locale writes them.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // Qt Test calls this before each data row, and a check that fails here keeps that row from
    // running, so no test works in a folder that could not be made.
    void init() { QVERIFY(m_dir.isValid()); }

    void saveDialog_isPreparedEachTime();
    void save_writesAfterConfirmation();
    void save_cancelled_data();
    void save_cancelled();
    void save_emptyTree_zeroBytes();
    void save_failure_data();
    void save_failure();
    void save_failingHalfway_keepsTheOldFile();
    void save_withoutRoomInTheFolder_writesNothing_data();
    void save_withoutRoomInTheFolder_writesNothing();
    void openDialog_isPreparedEachTime();
    void open_cancelled_data();
    void open_cancelled();
    void open_missingPath_leavesEverythingAndReports_data();
    void open_missingPath_leavesEverythingAndReports();
    void open_tooManyItems_keepsWhatWasRead_data();
    void open_tooManyItems_keepsWhatWasRead();
    void open_emptyFile_thenExpandQuestion();
    void open_expandAnswer_data();
    void open_expandAnswer();
    void secondDialog_opensOnTheFirstChoice();
    void recentFiles_newestFirst_andOpenAsOpenDoes();
    void recentFile_gone_reportedAndKept();
    void droppedTreeFile_opensAsOpenDoes_data();
    void droppedTreeFile_opensAsOpenDoes();
    void droppedTreeFile_isCopiedNeverMoved_data();
    void droppedTreeFile_isCopiedNeverMoved();
    void fileWork_runsAsATask_betweenTheBoxes_data();
    void fileWork_runsAsATask_betweenTheBoxes();
    void taskCancelled_leavesTreeHistoryAndFile_data();
    void taskCancelled_leavesTreeHistoryAndFile();
    void duringATask_data();
    void duringATask();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Made once with the test object and removed with it, not once per test. Tests that list a
    // folder's whole content use a QTemporaryDir of their own instead, since files of other tests
    // would show up here.
    QTemporaryDir m_dir;
};

void TestFileCommands::saveDialog_isPreparedEachTime()
{
    Editor e;
    // The open dialog first, whose other options and a second filter chosen must not stay.
    e.dialogs.cancelFile().cancelFile();
    // An empty path makes openTree show its dialog; with a path, as in the missing path test, it
    // goes straight to the question.
    e.commands.files().openTree(QString());
    QVERIFY(e.dialogs.waitForTasks());
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    // One dialog for each command: a cancelled dialog is followed by no box.
    QCOMPARE(e.dialogs.shown().size(), 2);
    const Shown& dlg = e.dialogs.shown().last();
    QCOMPARE(dlg.kind, Shown::Save);
    QCOMPARE(dlg.file.title, QStringLiteral("Save tree view"));
    QCOMPARE(dlg.file.filter, QStringLiteral("Tree view files (*.nod)|*.nod|Text files "
                                             "(*.txt)|*.txt|All files (*.*)|*.*"));
    QCOMPARE(dlg.file.filterIndex, 1);
    QCOMPARE(dlg.file.defaultExtension, QStringLiteral(".nod"));
    QVERIFY(dlg.file.options.testFlag(FileDialogOption::OverwritePrompt));
    QVERIFY(dlg.file.options.testFlag(FileDialogOption::PathMustExist));
    // The open dialog sets this option and a save must not inherit it, or a name that does not
    // exist yet could not be chosen.
    QVERIFY(!dlg.file.options.testFlag(FileDialogOption::FileMustExist));
}

// The plain path of a save: file dialog, question, writing, closing box. The answers are queued
// for the first two; the closing box has only OK and gets no answer here.
void TestFileCommands::save_writesAfterConfirmation()
{
    Editor e;
    grow(e);
    const QString file = path(QStringLiteral("tree.nod"));
    e.dialogs.chooseFile(file).ok();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.texts(), QStringList({"Save as: " + file, "Save complete"}));
    // shown() counts the file dialog as well, at index 0, while texts() holds message boxes only.
    // So the question is at 1 and "Save complete" at 2, though they are the first and second text.
    const Shown& ask = e.dialogs.shown().at(1);
    QCOMPARE(ask.icon, MessageIcon::Question);
    QCOMPARE(ask.buttons, MessageButtons::OkCancel);
    QCOMPARE(ask.caption, QStringLiteral("Quendle"));
    const Shown& done = e.dialogs.shown().at(2);
    QCOMPARE(done.icon, MessageIcon::Information);
    QCOMPARE(done.buttons, MessageButtons::Ok);
    // The busy state must be over before the box waits for the person, not merely by the end of
    // the command.
    QVERIFY(!done.busy);
    // Each node is one line with its full path in quotes and a CRLF at the end, a parent before
    // its children. That makes 5 + 7 + 5 = 17 bytes, the size the free space rows below count on.
    QCOMPARE(readAll(file), QByteArray("\"A\"\r\n\"A\\B\"\r\n\"C\"\r\n"));
    QCOMPARE(e.dialogs.busyDepth(), 0);
}

void TestFileCommands::save_cancelled_data()
{
    QTest::addColumn<bool>("inDialog");
    QTest::newRow("in the dialog") << true;
    QTest::newRow("at Save as") << false;
}

// Cancelling at either of the two places must leave no file. The texts tell the places apart: a
// cancel in the dialog never gets as far as the question.
void TestFileCommands::save_cancelled()
{
    QFETCH(bool, inDialog);
    Editor e;
    grow(e);
    const QString file = path(QStringLiteral("never.nod"));
    if (inDialog)
        e.dialogs.cancelFile();
    else
        e.dialogs.chooseFile(file).cancel();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    QVERIFY(!QFile::exists(file));
    QCOMPARE(e.dialogs.texts(), inDialog ? QStringList() : QStringList{"Save as: " + file});
}

void TestFileCommands::save_emptyTree_zeroBytes()
{
    Editor e;
    const QString file = path(QStringLiteral("empty.nod"));
    // The old content has to go: if an empty tree skipped the writing, these bytes would still be
    // found. An absent file would fail as well, since readAll then gives "<missing>".
    writeFile(file, "\"old\"\r\n");
    e.dialogs.chooseFile(file).ok();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(readAll(file), QByteArray());
    QCOMPARE(e.dialogs.texts().last(), QStringLiteral("Save complete"));
}

void TestFileCommands::save_failure_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("folder that does not exist") << "no/such/folder/tree.nod";
    // An empty target stands for the temporary folder itself, whose path is not known to a literal
    // here. The test puts it in.
    QTest::newRow("a folder") << "";
}

// Both targets get through the dialog and the question and fail only at the writing, so three
// things are shown: dialog, question, error.
void TestFileCommands::save_failure()
{
    QFETCH(QString, target);
    Editor e;
    grow(e);
    const QString file = target.isEmpty() ? m_dir.path() : path(target);
    e.dialogs.chooseFile(file).ok();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.shown().size(), 3);
    const Shown& error = e.dialogs.shown().last();
    // The message may give the path with native separators or as it was chosen; either form names
    // the file to the person.
    QVERIFY2(error.text.contains(QDir::toNativeSeparators(file)) || error.text.contains(file),
             qPrintable(error.text));
    QCOMPARE(error.icon, MessageIcon::Warning);
    QCOMPARE(error.buttons, MessageButtons::Ok);
    QCOMPARE(error.caption, QStringLiteral("Error"));
    QVERIFY(!error.busy);
    QVERIFY(!e.dialogs.texts().contains(QStringLiteral("Save complete")));
    QCOMPARE(e.tree().count(), 3);
}

// Makes a write fail after it has begun, which a missing folder cannot do: the error comes when
// part of the new file is already on disk. The old file must keep its bytes and the partial one
// must be gone.
void TestFileCommands::save_failingHalfway_keepsTheOldFile()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("precious.nod"));
    const QByteArray old = "\"keep me\"\r\n";
    writeFile(file, old);

    // The write runs in a child whose files may not grow past a few kilobytes.
    const pid_t child = fork();
    // The size limit holds for a process and its hard value cannot simply be raised again, so it
    // is set in a child; set in the test process it would hit the files of later tests too.
    QVERIFY(child >= 0);
    if (child == 0) {
        // Going over the limit raises SIGXFSZ, which ends a process by default. With the signal
        // ignored the write call fails with an error instead, and that error is what the save has
        // to report.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        Editor e;
        // Each line takes at least 32 bytes: 27 letters and blanks, a digit, two quotes and CRLF.
        // The file would thus be over 64000 bytes, far past the limit of 4096.
        e.tree().treeModel().rebuild([](Nodes& nodes) {
            for (int i = 0; i < 2000; ++i)
                nodes.add(QStringLiteral("a node with a longish text %1").arg(i));
        });
        e.dialogs.chooseFile(file).ok();
        e.commands.files().saveTree();
        QVERIFY(e.dialogs.waitForTasks());
        const Shown& last = e.dialogs.shown().last();
        // The child reports through its exit status, 0 only for a warning box with the caption
        // "Error". _exit runs no destructors, which matters because the child holds a copy of dir:
        // its destructor would remove the folder the parent is about to look into.
        _exit(last.caption == QStringLiteral("Error") && last.icon == MessageIcon::Warning ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // False if a signal ended the child, so a crash is not mistaken for an exit status.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readAll(file), old);
    // Hidden files are listed too, since a temporary file may have a name that starts with a dot.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"precious.nod"});
}

void TestFileCommands::save_withoutRoomInTheFolder_writesNothing_data()
{
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<bool>("link");      // saved onto a link to a file in another folder
    QTest::addColumn<qint64>("free");    // in the folder the file goes in
    QTest::addColumn<qint64>("beside");  // in the other folder
    // Empty: saved; else the error, %1 the file named, %2 the folder the file goes in.
    QTest::addColumn<QString>("error");

    // The small tree takes 17 bytes; a root of 3000 letters, 3004.
    const QStringList small{"+A", "1>B", "+C"};
    // The root takes 3000 letters, two quotes and CRLF, 3004 bytes. 3004 / 1024 gives the 2.93 KiB
    // of its row, and 1536 / 1024 the 1.50 KiB.
    const QStringList large{"+" + QString(3000, u'x')};
    // The sizes are known per row, the two paths only in the test. The four-argument arg()
    // replaces all places in one pass, so the "%1" and "%2" it is given stay in the text as places
    // for the test's own arg().
    const QString refused =
        "Cannot save \"%1\": the tree file would take %3, but the folder "
        "\"%2\" has only %4 free.";
    QTest::newRow("one byte short") << small << false << qint64(16) << qint64(-1)
                                    << refused.arg("%1", "%2", "17 bytes", "16 bytes");
    QTest::newRow("a full disk") << small << false << qint64(0) << qint64(-1)
                                 << refused.arg("%1", "%2", "17 bytes", "0 bytes");
    QTest::newRow("sizes as a person reads them")
        << large << false << qint64(1536) << qint64(-1)
        << refused.arg("%1", "%2", "2.93 KiB", "1.50 KiB");
    // The bound is inclusive: 17 bytes free are enough for 17 bytes, while the first row refuses
    // at 16.
    QTest::newRow("room for the file exactly")
        << small << false << qint64(17) << qint64(-1) << QString();
    // A size of -1 stands for free space that cannot be told, and the save goes ahead. The 0 for
    // the other folder would show if the wrong folder were asked.
    QTest::newRow("the free space untold")
        << small << false << qint64(-1) << qint64(0) << QString();
    // The two link rows are mirror images: only the folder of the link's target decides. Here the
    // 1000 bytes beside the link do not help, and in the next row the 0 bytes there do no harm.
    QTest::newRow("onto a link: its target's folder has no room")
        << small << true << qint64(16) << qint64(1000)
        << refused.arg("%1", "%2", "17 bytes", "16 bytes");
    QTest::newRow("onto a link: the target's folder has room, the link's none")
        << small << true << qint64(1000) << qint64(0) << QString();
}

void TestFileCommands::save_withoutRoomInTheFolder_writesNothing()
{
    QFETCH(QStringList, tree);
    QFETCH(bool, link);
    QFETCH(qint64, free);
    QFETCH(qint64, beside);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString here = dir.filePath(QStringLiteral("here"));
    const QString there = dir.filePath(QStringLiteral("there"));
    QVERIFY(QDir().mkpath(here) && QDir().mkpath(there));
    // The file goes in `here`; with a link, the name chosen is in `there`.
    const QString target = QDir(here).filePath(QStringLiteral("tree.nod"));
    // Without a link, the name chosen and the file written are the same path. With one they lie in
    // different folders, and the checks below keep them apart: name for what the person sees,
    // target for the bytes.
    const QString name = link ? QDir(there).filePath(QStringLiteral("link.nod")) : target;
    const QByteArray old = "\"the old tree\"\r\n";
    writeFile(target, old);
    if (link)
        QVERIFY(QFile::link(target, name));
    // Taken after the old file and the link are made and before the save, so any difference later
    // is something the save left behind or removed.
    const QStringList hereBefore = QDir(here).entryList(QDir::AllEntries | QDir::Hidden);
    const QStringList thereBefore = QDir(there).entryList(QDir::AllEntries | QDir::Hidden);

    Editor e;
    e.build(tree);
    const FreeSpace space({{here, free}, {there, beside}});
    e.dialogs.chooseFile(name).ok();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    QVERIFY(e.dialogs.allAnswered());
    if (error.isEmpty()) {
        QCOMPARE(e.dialogs.texts(), QStringList({"Save as: " + name, "Save complete"}));
        // The bytes are read from the target, so with a link this shows that the save wrote
        // through it to the file it points to.
        QCOMPARE(readAll(target), treeFileBytes(e.tree().nodes()));
        // The document keeps the name the person chose, the link, not the path the link leads to.
        QCOMPARE(e.window.document().filePath(), name);
        return;
    }
    // The message names the chosen file but the folder that lacks room. For a link these do not
    // belong together: the name lies in `there`, the folder is `here`.
    QCOMPARE(e.dialogs.texts(), QStringList({"Save as: " + name, error.arg(name, here)}));
    const Shown& shown = e.dialogs.shown().last();
    QCOMPARE(shown.caption, QStringLiteral("Error"));
    QCOMPARE(shown.icon, MessageIcon::Warning);
    // Nothing was written: the old file is whole, and no temporary file is left beside it.
    QCOMPARE(readAll(target), old);
    QCOMPARE(QDir(here).entryList(QDir::AllEntries | QDir::Hidden), hereBefore);
    QCOMPARE(QDir(there).entryList(QDir::AllEntries | QDir::Hidden), thereBefore);
    // A refused save does not give the document a file.
    QVERIFY(e.window.document().filePath().isEmpty());
    QCOMPARE(e.dialogs.busyDepth(), 0);
}

// The mirror of the save dialog's test: the save dialog comes first here, and its settings must
// not remain in the open dialog that follows.
void TestFileCommands::openDialog_isPreparedEachTime()
{
    Editor e;
    e.dialogs.cancelFile().cancelFile();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    e.commands.files().openTree(QString());
    QVERIFY(e.dialogs.waitForTasks());
    const Shown& dlg = e.dialogs.shown().last();
    QCOMPARE(dlg.kind, Shown::Open);
    QCOMPARE(dlg.file.title, QStringLiteral("Open tree view"));
    QCOMPARE(dlg.file.filter, QStringLiteral("Tree view files (*.nod)|*.nod|Text files "
                                             "(*.txt)|*.txt|All files (*.*)|*.*"));
    QCOMPARE(dlg.file.filterIndex, 1);
    QCOMPARE(dlg.file.defaultExtension, QStringLiteral(".nod"));
    QVERIFY(dlg.file.options.testFlag(FileDialogOption::PathMustExist));
    QVERIFY(dlg.file.options.testFlag(FileDialogOption::FileMustExist));
}

void TestFileCommands::open_cancelled_data()
{
    // The rows are shared with the save test: both commands can be cancelled in the dialog or at
    // the question after it.
    save_cancelled_data();
}

void TestFileCommands::open_cancelled()
{
    QFETCH(bool, inDialog);
    Editor e;
    grow(e);
    const QString file = path(QStringLiteral("other.nod"));
    // The file differs from the tree in the window, so an open that went ahead in spite of the
    // cancel would show in the outline.
    writeFile(file, "\"X\"\r\n");
    if (inDialog)
        e.dialogs.cancelFile();
    else
        e.dialogs.chooseFile(file).cancel();
    e.commands.files().openTree(QString());
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.outline(), QStringList({"A", "A\\B", "C"}));
    QCOMPARE(e.dialogs.texts(),
             inDialog ? QStringList() : QStringList{"File is: " + file + "\nOpen file ?"});
}

void TestFileCommands::open_missingPath_leavesEverythingAndReports_data()
{
    QTest::addColumn<QString>("missing");
    // The quotes are part of the path handed over, and the question must show them unchanged.
    QTest::newRow("a path that does not exist") << QStringLiteral("\"/no/such dir/tree.nod\"");
    QTest::newRow("a folder") << m_dir.path();
    const QString pipe = path(QStringLiteral("pipe.nod"));
    // mkfifo fails on a name that exists, so an earlier pipe is removed first. The row is added
    // only where a pipe can be made.
    QFile::remove(pipe);
    // Opening a pipe for reading normally blocks until something opens it for writing. An open
    // that did not look at the kind of file first could hang here instead of reporting.
    if (::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0)
        QTest::newRow("a named pipe") << pipe;
}

void TestFileCommands::open_missingPath_leavesEverythingAndReports()
{
    QFETCH(QString, missing);
    Editor e;
    grow(e);
    // Answers "Open file ?", so that the command goes on to the path itself; the error box is the
    // second and last one.
    e.dialogs.ok();
    e.commands.files().openTree(missing);
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.shown().size(), 2);
    QCOMPARE(e.dialogs.shown().first().text, "File is: " + missing + "\nOpen file ?");
    QCOMPARE(e.dialogs.shown().first().icon, MessageIcon::Question);
    const Shown& error = e.dialogs.shown().last();
    QCOMPARE(error.caption, QStringLiteral("Error"));
    QCOMPARE(error.icon, MessageIcon::Warning);
    QVERIFY(!error.busy);
    // Nothing was read: the tree, its history and its file as they were.
    QCOMPARE(e.outline(), QStringList({"A", "A\\B", "C"}));
    // grow() leaves no step in the history, so a count of 0 means the failed open added none.
    QCOMPARE(e.commands.history().count(), 0);
    QVERIFY(e.commands.files().recentFiles().isEmpty());
    QCOMPARE(e.dialogs.busyDepth(), 0);
}

void TestFileCommands::open_tooManyItems_keepsWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("says");
    QByteArray many;
    // 310 roots against the limit of 300 set in the test: the last ten are left out.
    for (int i = 0; i < 300 + 10; ++i)
        many += "\"n" + QByteArray::number(i) + "\"\r\n";
    QTest::newRow("more items than a tree holds") << many << 300 << "more than 300 nodes";
    QByteArray deep;
    QByteArray chain = "c";
    // Line n is a chain of n items, "c", then "c\c", and so on, so each line adds one node under
    // the one before. Of the 25 lines, the first 20 fit into 20 levels.
    for (int level = 1; level <= 25; ++level, chain += "\\c")
        deep += '"' + chain + "\"\r\n";
    QTest::newRow("an item deeper than a tree goes") << deep << 20 << "more than 20 levels deep";
}

void TestFileCommands::open_tooManyItems_keepsWhatWasRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, kept);
    QFETCH(QString, says);
    // The limits are lowered for this test so that a file of a few kilobytes reaches them. The
    // object is named so that it lives to the end of the function; a temporary would be gone
    // before the file is read.
    const ScopedTreeLimits limits({.nodes = 300, .levels = 20});
    const QString file = path(QStringLiteral("big.nod"));
    writeFile(file, bytes);
    Editor e;
    e.dialogs.ok();
    e.commands.files().openTree(file);
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.tree().count(), kept);
    // The question and the error, and no expand question: a file read in part does not count as
    // opened.
    QCOMPARE(e.dialogs.shown().size(), 2);
    QCOMPARE(e.dialogs.shown().last().caption, QStringLiteral("Error"));
    QVERIFY2(e.dialogs.shown().last().text.contains(says),
             qPrintable(e.dialogs.shown().last().text));
    QVERIFY(!e.dialogs.texts().contains(QStringLiteral("File is opened\nExpand all nodes ?")));
    // What was read is not the file: it is unsaved, and the file is not listed as opened.
    QVERIFY(!e.commands.history().isClean());
    QCOMPARE(e.window.document().filePath(), QString());
    QVERIFY(e.commands.files().recentFiles().isEmpty());
}

// A file of zero bytes is a valid empty tree, not an error: it replaces the three nodes and leads
// to the usual expand question.
void TestFileCommands::open_emptyFile_thenExpandQuestion()
{
    const QString file = path(QStringLiteral("empty.nod"));
    writeFile(file, {});
    Editor e;
    grow(e);
    // One answer for each box: OK to "Open file ?", Cancel to the expand question.
    e.dialogs.ok().cancel();
    e.commands.files().openTree(file);
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.tree().count(), 0);
    QCOMPARE(e.dialogs.texts().last(), QStringLiteral("File is opened\nExpand all nodes ?"));
    QCOMPARE(e.dialogs.shown().last().icon, MessageIcon::Question);
    QCOMPARE(e.dialogs.shown().last().buttons, MessageButtons::OkCancel);
    QVERIFY(!e.dialogs.shown().last().busy);
}

void TestFileCommands::open_expandAnswer_data()
{
    QTest::addColumn<bool>("expand");
    QTest::newRow("OK expands") << true;
    QTest::newRow("Cancel leaves it collapsed") << false;
}

// The outline is the same for both answers; only what the window shows differs. Collapsed, just
// the roots A and D are visible.
void TestFileCommands::open_expandAnswer()
{
    QFETCH(bool, expand);
    const QString file = path(QStringLiteral("nested.nod"));
    writeFile(file, "\"A\"\r\n\"A\\B\"\r\n\"A\\B\\C\"\r\n\"D\"\r\n");
    Editor e;
    QVERIFY(e.showActive());
    e.dialogs.chooseFile(file).ok().answer(expand ? MessageResult::Ok : MessageResult::Cancel);
    e.commands.files().openTree(QString());
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.outline(), QStringList({"A", "A\\B", "A\\B\\C", "D"}));
    QCOMPARE(e.visible(),
             expand ? QStringList({"A", "A\\B", "A\\B\\C", "D"}) : QStringList({"A", "D"}));
    QCOMPARE(e.tree().selectedNode(), 0);
    QCOMPARE(e.dialogs.busyDepth(), 0);
}

void TestFileCommands::secondDialog_opensOnTheFirstChoice()
{
    Editor e;
    grow(e);
    const QString file = path(QStringLiteral("first.nod"));
    // Answers for three commands in a row: the first save takes the file and the OK, then the open
    // dialog and the second save dialog are each cancelled.
    e.dialogs.chooseFile(file).ok().cancelFile().cancelFile();
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    e.commands.files().openTree(QString());
    QVERIFY(e.dialogs.waitForTasks());
    e.commands.files().saveTree();
    QVERIFY(e.dialogs.waitForTasks());
    const auto& shown = e.dialogs.shown();
    // Indexes 0 to 2 are the first save: dialog, question, "Save complete". The open dialog is
    // therefore at 3 and the second save dialog at 4. The very first dialog has no name to offer
    // yet.
    QCOMPARE(shown.first().file.fileName, QString());
    QCOMPARE(shown.at(3).kind, Shown::Open);
    QCOMPARE(shown.at(3).file.fileName, file);
    QCOMPARE(shown.at(4).file.fileName, file);
}

namespace {

// The items of Open Recent, as a person sees them.
QStringList recentItems(Editor& e)
{
    QStringList items;
    // Each item becomes "text|status tip" and a separator "-", so that one list comparison covers
    // the order, the number keys and the full paths.
    for (QAction* item : e.window.menu(MenuId::Recent)->actions())
        items << (item->isSeparator() ? QStringLiteral("-")
                                      : item->text() + u'|' + item->statusTip());
    return items;
}

}  // namespace

void TestFileCommands::recentFiles_newestFirst_andOpenAsOpenDoes()
{
    Editor e;
    QVERIFY(!e.window.menu(MenuId::Recent)->menuAction()->isEnabled());
    e.build({"+A"});
    QStringList files;
    for (int i = 1; i <= 10; ++i) {
        // Prepending keeps files in the order the menu should have: after the loop tree10 is at 0
        // and tree1 at 9.
        files.prepend(path(QStringLiteral("tree%1.nod").arg(i)));
        e.dialogs.chooseFile(files.first()).ok();
        e.commands.files().saveTree();
        QVERIFY(e.dialogs.waitForTasks());
    }
    // A file opened again moves to the top, once.
    e.dialogs.ok().cancel();
    // Index 3 is tree7. It moves to the front and its old place closes up, giving tree7, tree10,
    // tree9, tree8, tree6 and so on.
    e.commands.files().openTree(files.at(3));
    QVERIFY(e.dialogs.waitForTasks());
    files.move(3, 0);
    QVERIFY(e.window.menu(MenuId::Recent)->menuAction()->isEnabled());
    QStringList expected;
    // The menu holds eight of the ten: tree7 first, tree3 last, with tree2 and tree1 dropped.
    for (int i = 0; i < 8; ++i)
        expected
            << QStringLiteral("&%1 %2|%3").arg(i + 1).arg(QFileInfo(files[i]).fileName(), files[i]);
    expected << QStringLiteral("-") << QStringLiteral("&Clear Recent Files|");
    QCOMPARE(recentItems(e), expected);

    // Choosing one asks as Open does after its dialog.
    e.dialogs.clearShown();
    e.dialogs.ok().cancel();
    // The object names count from one, so item 2 is files[1], here tree10.
    e.window.findChild<QAction*>(QStringLiteral("mnuRecentFile(2)"))->trigger();
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.texts(),
             QStringList({QStringLiteral("File is: ") + files[1] + QStringLiteral("\nOpen file ?"),
                          QStringLiteral("File is opened\nExpand all nodes ?")}));
    QCOMPARE(e.commands.files().recentFiles().first(), files[1]);

    e.window.action(CommandId::ClearRecentFiles)->trigger();
    // The separator and the clear item stay in the emptied menu, so it is the menu's own action
    // that gets disabled, not its items that vanish.
    QCOMPARE(recentItems(e), QStringList({"-", "&Clear Recent Files|"}));
    QVERIFY(!e.window.menu(MenuId::Recent)->menuAction()->isEnabled());
}

// A failed open leaves the list as it was: the entry is neither removed nor moved.
void TestFileCommands::recentFile_gone_reportedAndKept()
{
    Editor e;
    const QString gone = path(QStringLiteral("gone.nod"));
    e.commands.files().setRecentFiles({gone});
    e.dialogs.ok();
    e.commands.files().openRecent(0);
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.shown().last().caption, QStringLiteral("Error"));
    QVERIFY(e.dialogs.shown().last().text.contains(gone));
    QCOMPARE(e.commands.files().recentFiles(), QStringList{gone});
}

void TestFileCommands::droppedTreeFile_opensAsOpenDoes_data()
{
    QTest::addColumn<QStringList>("names");  // dropped together
    QTest::addColumn<bool>("opens");
    QTest::newRow("one tree file") << QStringList{"tree.nod"} << true;
    QTest::newRow("two files") << QStringList{"tree.nod", "other.nod"} << false;
    QTest::newRow("a file neither opened nor imported") << QStringList{"notes.pdf"} << false;
    // The folder carries the extension of a tree file, so its name alone does not give it away; it
    // has to be refused for being a folder.
    QTest::newRow("a folder") << QStringList{"folder.nod"} << false;
}

void TestFileCommands::droppedTreeFile_opensAsOpenDoes()
{
    QFETCH(QStringList, names);
    QFETCH(bool, opens);
    QList<QUrl> urls;
    for (const QString& name : names) {
        const QString file = path(name);
        // The kind of thing to make is read from the name: a folder for names starting with
        // "folder", otherwise an empty file.
        if (name.startsWith(u"folder"))
            QVERIFY(QDir().mkpath(file));
        else
            QVERIFY(QFile(file).open(QIODevice::WriteOnly));
        urls << QUrl::fromLocalFile(file);
    }
    Editor e;
    e.build({"+A"});
    QVERIFY(e.showActive());
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = e.tree().geometry().center();
    // Over the tree, which leaves files to the window: nothing is pasted.
    QWidget* viewport = e.tree().viewport();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &enter);
    // The answer is given already on entering, before a button is released. Refused rows end here
    // with the tree unchanged, and no drop is sent.
    QCOMPARE(enter.isAccepted(), opens);
    if (!opens) {
        QCOMPARE(e.outline(), QStringList{"A"});
        return;
    }
    e.dialogs.ok().cancel();
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    // The open may go on after the drop event has been handled, so the test lets events run until
    // both boxes have been shown.
    QTRY_COMPARE(e.dialogs.shown().size(), 2);
    QCOMPARE(e.dialogs.shown().first().text,
             QStringLiteral("File is: ") + path(names.first()) + QStringLiteral("\nOpen file ?"));
    QCOMPARE(e.outline(), QStringList{});  // an empty file, opened
}

// A drag source may delete its file after a move, since a move tells it that the target has taken
// the file over. So a move must not be reported back, even when it is what the source proposes.
void TestFileCommands::droppedTreeFile_isCopiedNeverMoved_data()
{
    QTest::addColumn<int>("offered");
    QTest::addColumn<int>("proposed");
    QTest::addColumn<int>("taken");  // 0: refused
    QTest::newRow("move proposed, copy offered")
        << int(Qt::MoveAction | Qt::CopyAction) << int(Qt::MoveAction) << int(Qt::CopyAction);
    QTest::newRow("copy proposed") << int(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
                                   << int(Qt::CopyAction) << int(Qt::CopyAction);
    QTest::newRow("link alone") << int(Qt::LinkAction) << int(Qt::LinkAction)
                                << int(Qt::LinkAction);
    // With nothing but a move on offer there is no harmless action to answer with, so the drag is
    // refused.
    QTest::newRow("move alone") << int(Qt::MoveAction) << int(Qt::MoveAction) << 0;
}

void TestFileCommands::droppedTreeFile_isCopiedNeverMoved()
{
    QFETCH(int, offered);
    QFETCH(int, proposed);
    QFETCH(int, taken);
    const QString file = path(QStringLiteral("dropped.nod"));
    writeFile(file, "\"A\"\r\n");
    Editor e;
    QVERIFY(e.showActive());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QWidget* viewport = e.tree().viewport();
    const QPoint at = viewport->rect().center();
    const auto actions = Qt::DropActions(offered);
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, {});
    // A new event picks its drop action from those offered and the keys held. This puts the row's
    // action there instead, so that the handler has something to correct.
    enter.setDropAction(Qt::DropAction(proposed));
    QApplication::sendEvent(viewport, &enter);
    QCOMPARE(enter.isAccepted(), taken != 0);
    if (!taken)
        return;
    QCOMPARE(int(enter.dropAction()), taken);
    // Entering, moving and dropping are separate events and the action accepted for one is not
    // carried into the next, so each is checked. The drop's action is the one a source acts on.
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &move);
    QCOMPARE(int(move.dropAction()), taken);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, {});
    QApplication::sendEvent(viewport, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(int(drop.dropAction()), taken);
    // Cancelling ends it after one box. The drop is already accepted by then, and the file must
    // still be there.
    e.dialogs.cancel();  // File is: ... Open file ?
    QTRY_COMPARE(e.dialogs.shown().size(), 1);
    QVERIFY(QFileInfo::exists(file));
}

void TestFileCommands::fileWork_runsAsATask_betweenTheBoxes_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QStringList>("task");  // its caption and text
    const QString file = path(QStringLiteral("tree.nod"));
    QTest::newRow("open") << false
                          << QStringList{"File is: " + file + "\nOpen file ?",
                                         "File is opened\nExpand all nodes ?"}
                          << QStringList{"Opening", "Reading tree.nod\u2026"};
    QTest::newRow("save") << true << QStringList{"Save as: " + file, "Save complete"}
                          << QStringList{"Saving", "Writing tree.nod\u2026"};
}

void TestFileCommands::fileWork_runsAsATask_betweenTheBoxes()
{
    QFETCH(bool, save);
    QFETCH(QStringList, boxes);
    QFETCH(QStringList, task);
    const QString file = path(QStringLiteral("tree.nod"));
    // The same tree that grow() builds, so the outline and the bytes compared at the end are the
    // same for opening and for saving.
    writeFile(file, "\"A\"\r\n\"A\\B\"\r\n\"C\"\r\n");
    Editor e;
    if (save) {
        grow(e);
        e.dialogs.chooseFile(file).ok();
        e.commands.files().saveTree();
        QVERIFY(e.dialogs.waitForTasks());
    } else {
        e.dialogs.ok().cancel();
        e.commands.files().openTree(file);
        QVERIFY(e.dialogs.waitForTasks());
    }
    QCOMPARE(e.dialogs.texts(), boxes);
    QCOMPARE(e.dialogs.tasks().size(), 1);
    const test::TaskShown& shown = e.dialogs.tasks().first();
    QCOMPARE(QStringList({shown.caption, shown.text}), task);
    // After the question that starts it, before the box that tells of the outcome.
    QCOMPARE(shown.boxesBefore, save ? 2 : 1);
    QVERIFY(shown.busy);
    QCOMPARE(e.outline(), QStringList({"A", "A\\B", "C"}));
    QCOMPARE(readAll(file), QByteArray("\"A\"\r\n\"A\\B\"\r\n\"C\"\r\n"));
    // Holds for both: after a complete open or save, the tree and the file agree.
    QCOMPARE(e.commands.history().isClean(), true);
}

void TestFileCommands::taskCancelled_leavesTreeHistoryAndFile_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<qint64>("at");  // cancelled once the task reports this much done
    QTest::newRow("open, in its first piece") << "open" << qint64(1);
    // 2 << 20 is 2097152, about half of the 4 MiB file the test writes.
    QTest::newRow("open, half-way") << "open" << qint64(2 << 20);
    QTest::newRow("save, in its first chunk") << "save" << qint64(1);
    // The total depends on the tree the test builds, so -1 is a mark that the test replaces with
    // the size of the file to be written.
    QTest::newRow("save, all written but not yet in place") << "save" << qint64(-1);  // the total
    // For import and export the progress counts steps, not bytes: 1 and 2 are the two stages named
    // by the rows.
    QTest::newRow("import, read but not yet parsed") << "import" << qint64(1);
    QTest::newRow("import, parsed but not yet in the tree") << "import" << qint64(2);
    QTest::newRow("export, before writing") << "export" << qint64(1);
    QTest::newRow("export, written but not yet in place") << "export" << qint64(2);
}

// Cancels each command at a chosen point and expects no trace of it. The late points matter most:
// there the new content is complete but must still not replace the old file or the tree.
void TestFileCommands::taskCancelled_leavesTreeHistoryAndFile()
{
    QFETCH(QString, command);
    QFETCH(qint64, at);
    // A file of several pieces, and a tree of several chunks.
    QTemporaryDir dir;
    const bool exchange = command == u"import" || command == u"export";
    const QString name = exchange ? QStringLiteral("other.txt") : QStringLiteral("other.nod");
    const QString file = dir.filePath(name);
    // Five bytes for the first line and 4 MiB of "y" for a second one without quotes or line end,
    // 4194309 bytes in all.
    const QByteArray old = "\"X\"\r\n" + QByteArray(4 << 20, 'y');
    writeFile(file, old);
    Editor e;
    // 3000 lines of 1004 bytes, about 3 MB to write. Rebuilding the model directly leaves no step
    // in the history, so the node appended next is the only one.
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        for (int i = 0; i < 3000; ++i)
            nodes.add(QString(1000, QChar(u'a' + i % 26)));
    });
    e.dialogs.type(QStringLiteral("new"));
    e.commands.edit().appendNode();  // one step, unsaved
    const QStringList tree = e.outline();
    // Worked out after the append, because the total the task reports includes the new node.
    if (at < 0)
        at = treeFileSize(e.tree().nodes());
    // Forgets what the append showed, so that the count of boxes below covers the cancelled
    // command alone.
    e.dialogs.clearShown();
    if (command == u"save") {
        e.dialogs.chooseFile(file).ok().cancelTask(at);
        e.commands.files().saveTree();
    } else if (command == u"open") {
        e.dialogs.ok().cancelTask(at);
        e.commands.files().openTree(file);
    } else if (command == u"import") {
        e.dialogs.chooseFile(file).cancelTask(at);
        e.commands.exchange().importTree();
    } else {
        e.dialogs.chooseFile(file).cancelTask(at);
        e.commands.exchange().exportTree();
    }
    QVERIFY(e.dialogs.waitForTasks());
    // No answer may be left over, the cancel included. Otherwise a task that never reached the
    // mark could pass for a cancelled one.
    QVERIFY(e.dialogs.allAnswered());
    // No box after the cancel: no error, no "Save complete", no expand question.
    QCOMPARE(e.dialogs.texts().size(), exchange ? 0 : 1);
    QCOMPARE(e.outline(), tree);
    // The one step is the append from before: a cancelled open or import adds nothing to undo.
    QCOMPARE(e.commands.history().count(), 1);
    QVERIFY(!e.commands.history().isClean());
    QCOMPARE(readAll(file), old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
    QCOMPARE(e.dialogs.busyDepth(), 0);
}

void TestFileCommands::duringATask_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("then");  // what comes while the task runs
    for (const bool save : {false, true}) {
        const QString task = save ? QStringLiteral("save") : QStringLiteral("open");
        // This row has to come before the other save rows. They complete their save and leave
        // saved.nod in the shared folder, while this one checks that the file does not exist.
        QTest::newRow(qPrintable(task + QStringLiteral(", a close"))) << save << "close";
        QTest::newRow(qPrintable(task + QStringLiteral(", Append by its key"))) << save << "append";
        QTest::newRow(qPrintable(task + QStringLiteral(", Open again"))) << save << "open";
        QTest::newRow(qPrintable(task + QStringLiteral(", Undo"))) << save << "undo";
    }
}

// Commands and a close that arrive while a task runs: a command is dropped, not queued, while a
// close cancels the task and takes effect after it.
void TestFileCommands::duringATask()
{
    QFETCH(bool, save);
    QFETCH(QString, then);
    const QString file = path(QStringLiteral("slow.nod"));
    writeFile(file, "\"X\"\r\n" + QByteArray(4 << 20, 'y'));
    Editor e;
    QVERIFY(e.showActive());
    e.tree().treeModel().rebuild([](Nodes& nodes) {
        for (int i = 0; i < 3000; ++i)
            nodes.add(QString(1000, QChar(u'a' + i % 26)));
    });
    e.dialogs.type(QStringLiteral("new"));
    e.commands.edit().appendNode();
    const QStringList tree = e.outline();
    // The task goes slowly, so that what comes meanwhile finds it running.
    std::atomic<bool> slow = true;
    e.dialogs.whenTaskReports([&slow](qint64, qint64) {
        if (slow)
            QThread::msleep(20);
    });
    if (save) {
        e.dialogs.chooseFile(path(QStringLiteral("saved.nod"))).ok();
        e.commands.files().saveTree();
    } else {
        e.dialogs.ok();
        e.commands.files().openTree(file);
    }
    // The command has returned, its task still running: no event loop waits inside it.
    QVERIFY(e.commands.isTaskRunning());
    // Forgets the question that started the task, so the checks below see only boxes that come
    // while it runs or at its end.
    e.dialogs.clearShown();
    if (then == u"close") {
        QVERIFY(!e.window.close());  // not yet: the task is cancelled first
        QVERIFY(e.window.isVisible());
        // From here the reports no longer sleep, and the wait for the task is short.
        slow = false;
        QVERIFY(e.dialogs.waitForTasks());
        QTRY_VERIFY(!e.window.isVisible());  // then the close the person asked for
        QVERIFY(e.dialogs.shown().isEmpty());
        QCOMPARE(e.outline(), tree);  // cancelled: the tree and the file as they were
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("saved.nod"))));
        return;
    }
    if (then == u"append")
        QTest::keyClick(&e.window, Qt::Key_A, Qt::ControlModifier);
    else if (then == u"open")
        e.window.action(CommandId::OpenTree)->trigger();
    else
        e.window.action(CommandId::Undo)->trigger();
    // Checked while the task is still slowed down, before it can show its own closing box.
    QVERIFY(e.dialogs.shown().isEmpty());  // nothing asked, nothing done meanwhile
    QCOMPARE(e.outline(), tree);
    slow = false;
    // Queued only now, after the check that nothing was asked in between, so that it can go to no
    // box but the one that ends the open.
    if (!save)
        e.dialogs.answer(MessageResult::Cancel);  // Expand all nodes ?
    QVERIFY(e.dialogs.waitForTasks());
    QCOMPARE(e.dialogs.texts().size(), 1);  // the one the task's command ends with
    // A save adds no step, so the append stays the only one. An open is a step of its own on top
    // of it, and that makes 2.
    QCOMPARE(e.commands.history().count(), save ? 1 : 2);
    if (save)
        QCOMPARE(e.outline(), tree);
    else
        QCOMPARE(e.tree().count(), 2);  // "X", and the long line of "y"
}

// Supplies main() with the application object that the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFileCommands)
#include "tst_filecommands.moc"
