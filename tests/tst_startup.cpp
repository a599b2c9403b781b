// SPDX-License-Identifier: MIT
// Splitting the command line, and the start-up sequence offering the file it names.
#include "app/commandline.h"
#include "app/startup.h"
#include "support/editorfixture.h"
#include "support/settingsfixture.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::ScriptedDialogs;

namespace {

// The tail of the question's text. The tests put "File is: " and the path in front of it, so the
// line break before the question belongs to this constant.
const QString OpenQuestion = QStringLiteral("\nOpen file ?");

}  // namespace

// The slots for split, join and options call plain functions and need no window, and one slot runs
// the built program as a process of its own. The rest build a window, queue the answers to its
// boxes, call runStartup() and then look at the boxes shown and the tree. QTest pairs each slot
// with the _data slot of the same name and runs it once per row.
class TestStartup final : public QObject {
    Q_OBJECT

private:
    // Replaced by init() before every test and every data row, so no settings or tree files pass
    // from one to the next.
    std::unique_ptr<test::TemporarySettings> m_dir;

    // Makes a new settings object on the current folder, owned by the caller. It needs m_dir, so
    // it can be called only once init() has run.
    std::unique_ptr<QSettings> store() const { return m_dir->store(); }
    // A small tree file: a root "A" with a child "B".
    QString treeFile(const QString& name) const
    {
        // The file lies in the temporary folder, so it goes away with the settings.
        const QString path = m_dir->filePath(name);
        QFile file(path);
        // An empty path tells the caller that the file could not be written.
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // One node a line, each as its quoted full path with a backslash between labels, the
        // parent before its child. The file is opened without the text flag, so the line ends are
        // written exactly as given.
        file.write("\"A\"\r\n\"A\\B\"\r\n");
        // Leaving the function destroys the QFile, which flushes and closes it, so the caller gets
        // the path of a complete file.
        return path;
    }

private slots:
    // Makes the C locale the default, so that number formats do not depend on the machine the
    // tests run on.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        // The new folder is made before the assignment lets go of the old one, so the two exist
        // side by side for a moment.
        m_dir = std::make_unique<test::TemporarySettings>();
        // When a check fails in init(), QTest skips the test function for that row, so the tests
        // can use m_dir without checking it again.
        QVERIFY(m_dir->isValid());
    }

    void split_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<int>("maximum");  // -1: none passed
        QTest::addColumn<QStringList>("words");
        // The words column holds only the real words; the empty entry that leads every result is
        // checked in split() itself.
        QTest::newRow("empty") << QString() << -1 << QStringList();
        QTest::newRow("blanks and tabs only") << QStringLiteral(" \t  \t ") << -1 << QStringList();
        QTest::newRow("two words, runs of blanks and tabs")
            << QStringLiteral(" \t first.nod \t\t  second.nod  ") << -1
            << QStringList{QStringLiteral("first.nod"), QStringLiteral("second.nod")};
        // The sixth and seventh words, "f" and "g", are dropped, and the count tells of the words
        // returned, not of those in the line.
        QTest::newRow("seven words, maximum 5")
            << QStringLiteral("a b c d e f g") << 5
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d"), QStringLiteral("e")};
        QTest::newRow("maximum 0") << QStringLiteral("a b") << 0 << QStringList();
        // Passed on as a real maximum, since split() takes only -1 for none. A negative maximum
        // gives no words, as 0 does.
        QTest::newRow("negative maximum") << QStringLiteral("a b") << -7 << QStringList();
        QStringList twelve;
        for (int i = 1; i <= 12; ++i)
            twelve.append(QString::number(i));
        // Without a maximum the limit is ten: "1" to "10" come back, "11" and "12" do not.
        QTest::newRow("no maximum, twelve words") << twelve.join(u' ') << -1 << twelve.mid(0, 10);
        QTest::newRow("quoted path with a blank")
            << QStringLiteral("\"/tmp/my trees/a.nod\" other") << -1
            << QStringList{QStringLiteral("/tmp/my trees/a.nod"), QStringLiteral("other")};
        QTest::newRow("quoted path without a blank")
            << QStringLiteral("\"/tmp/a.nod\"") << -1 << QStringList{QStringLiteral("/tmp/a.nod")};
        // With no closing quote the rest of the line is one word, both blanks before the "x"
        // included.
        QTest::newRow("unbalanced quote runs to the end")
            << QStringLiteral("\"/tmp/my trees/a.nod  x") << -1
            << QStringList{QStringLiteral("/tmp/my trees/a.nod  x")};
        QTest::newRow("tab inside quotes")
            << QStringLiteral("\"a\tb\"") << -1 << QStringList{QStringLiteral("a\tb")};
        // Quotes may open and close within a word: they are taken out, and the blank between them
        // does not end the word.
        QTest::newRow("quoted stretch inside a word")
            << QStringLiteral("/tmp/\"my trees\"/a.nod") << -1
            << QStringList{QStringLiteral("/tmp/my trees/a.nod")};
        // Read from the left: a quote opens the stretch, each doubled quote around hi gives one
        // real quote, and the last quote closes it. The nine characters of say "hi" are left.
        QTest::newRow("doubled quote inside a stretch")
            << QStringLiteral("\"say \"\"hi\"\"\"") << -1
            << QStringList{QStringLiteral("say \"hi\"")};
        // A pair of quotes with nothing between them counts as a word, so "b" stays the second
        // one.
        QTest::newRow("empty quoted word keeps its place")
            << QStringLiteral("\"\" b") << -1 << QStringList{QString(), QStringLiteral("b")};
        // The limit counts whole words: "b c" is the second and comes back complete, and only "d"
        // is dropped.
        QTest::newRow("maximum reached inside quotes")
            << QStringLiteral("a \"b c\" d") << 2
            << QStringList{QStringLiteral("a"), QStringLiteral("b c")};
    }
    void split()
    {
        QFETCH(QString, commandLine);
        QFETCH(int, maximum);
        QFETCH(QStringList, words);
        // Starts at a value no row expects, so a call that failed to set the count could not pass
        // for the rows with no words.
        int count = -1;
        // The two calls differ because the built-in limit applies only when the third argument is
        // left out.
        const QStringList list = maximum == -1 ? splitCommandLine(commandLine, count)
                                               : splitCommandLine(commandLine, count, maximum);
        QCOMPARE(count, words.size());
        // Entry 0 is an empty string and the words begin at entry 1, so two words give a list of
        // three.
        QCOMPARE(list.size(), count + 1);
        QCOMPARE(list.first(), QString());
        QCOMPARE(list.mid(1), words);
    }

    void split_bigInputs()
    {
        QStringList thousand;
        for (int i = 0; i < 1000; ++i)
            thousand.append(QStringLiteral("w%1").arg(i));
        int count = 0;
        QStringList list = splitCommandLine(thousand.join(u' '), count, 5);
        QCOMPARE(count, 5);
        QCOMPARE(list.mid(1), thousand.mid(0, 5));
        // Tabs part the words this time, and the maximum equals their number, so not even the last
        // may be lost.
        list = splitCommandLine(thousand.join(u'\t'), count, 1000);
        QCOMPARE(count, 1000);
        QCOMPARE(list.mid(1), thousand);

        // 1 << 20 is 1,048,576 characters. Quoted and followed by another word, they show that a
        // very long stretch still ends at its closing quote.
        const QString megabyte(1 << 20, u'x');
        list = splitCommandLine(QStringLiteral("\"") + megabyte + QStringLiteral("\" next"), count);
        QCOMPARE(count, 2);
        QCOMPARE(list.at(1), megabyte);
    }

    // The options, read before any window: what each asks for, and the file left to open.
    void options_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Held as an int; options() casts the action it gets in the same way before comparing.
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("commandLine");  // what the start-up splits
        QTest::addColumn<QString>("text");         // what the output begins with
        using A = CommandLineOptions::Action;
        const QString usage = QStringLiteral("Usage: quendle [options] [file]\n");
        QTest::newRow("none") << QStringList{} << int(A::Run) << QString() << QString();
        QTest::newRow("a file") << QStringList{"tree.nod"} << int(A::Run) << "tree.nod"
                                << QString();
        // The name comes back in quotes because the start-up splits this string again; bare, it
        // would fall into "My" and "Trees/a.nod".
        QTest::newRow("a file with a blank, kept whole")
            << QStringList{"My Trees/a.nod"} << int(A::Run) << "\"My Trees/a.nod\"" << QString();
        QTest::newRow("after --, a name beginning with a dash")
            << QStringList{"--", "--odd-name.nod"} << int(A::Run) << "--odd-name.nod" << QString();
        // "offscreen" belongs to -platform and must not be taken for the file, so "a.nod" alone is
        // left.
        QTest::newRow("Qt's own options pass, with their values")
            << QStringList{"-platform", "offscreen", "-style=fusion", "-reverse", "a.nod"}
            << int(A::Run) << "a.nod" << QString();
        QTest::newRow("--help") << QStringList{"--help"} << int(A::ShowHelp) << QString() << usage;
        // Help wins over a file named before it: the command line left to open is empty.
        QTest::newRow("-h, with a file")
            << QStringList{"a.nod", "-h"} << int(A::ShowHelp) << QString() << usage;
        QTest::newRow("--version")
            << QStringList{"--version"} << int(A::ShowVersion) << QString() << "Quendle 9.8.7\n";
        QTest::newRow("an unknown option") << QStringList{"--bogus"} << int(A::Refuse) << QString()
                                           << "quendle: unknown option '--bogus'\n" + usage;
        // The message names the option without its "=1".
        QTest::newRow("an unknown option with a value")
            << QStringList{"a.nod", "--bogus=1"} << int(A::Refuse) << QString()
            << "quendle: unknown option '--bogus'\n" + usage;
        QTest::newRow("an unknown short option") << QStringList{"-x"} << int(A::Refuse) << QString()
                                                 << "quendle: unknown option '-x'\n" + usage;
        QTest::newRow("a value missing") << QStringList{"-platform"} << int(A::Refuse) << QString()
                                         << "quendle: Missing value after '-platform'.";
    }
    void options()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, commandLine);
        QFETCH(QString, text);
        // The program's name goes first, as in the arguments of a real start. The version is
        // passed in, so the rows can expect a fixed one.
        const CommandLineOptions read =
            readCommandLineOptions(QStringList{"quendle"} + arguments, QStringLiteral("9.8.7"));
        QCOMPARE(int(read.action), action);
        QCOMPARE(read.commandLine, commandLine);
        // Only the beginning is compared, so a row with an empty text checks nothing here.
        QVERIFY2(read.text.startsWith(text), qPrintable(read.text));
        // A refused command line ends with 2; running, help and version all go with 0.
        QCOMPARE(read.exitCode, action == int(CommandLineOptions::Action::Refuse) ? 2 : 0);
        if (action == int(CommandLineOptions::Action::ShowHelp) ||
            action == int(CommandLineOptions::Action::Refuse)) {
            // Cut from "Usage:" on, because the message for a missing value names -platform itself
            // and would fail the check that the usage does not.
            const QString usage = read.text.mid(read.text.indexOf(QStringLiteral("Usage:")));
            QVERIFY(usage.contains(QStringLiteral("--version")));
            QVERIFY(!usage.contains(QStringLiteral("platform")));  // Qt's stay out of sight
        }
    }

    // The program in a terminal without a display: each option answers and ends, opening no
    // window (without a display one would end the program with Qt's complaint instead).
    void options_inATerminalWithoutADisplay_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("--version") << QStringList{"--version"} << 0
                                   << QStringLiteral("Quendle " QUENDLE_VERSION "\n") << QString();
        QTest::newRow("--help") << QStringList{"--help"} << 0
                                << QStringLiteral("Usage: quendle [options] [file]") << QString();
        QTest::newRow("--bogus") << QStringList{"--bogus"} << 2 << QString()
                                 << QStringLiteral(
                                        "quendle: unknown option '--bogus'\nUsage: quendle");
    }
    void options_inATerminalWithoutADisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // QT_QPA_PLATFORM goes too: a test run often sets it to a platform that needs no display,
        // and with that a window could open unnoticed.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(QUENDLE_PROGRAM), arguments);
        // False after 20 seconds, and also when the program could not be started at all.
        QVERIFY(program.waitForFinished(20000));
        const QString written = QString::fromLocal8Bit(program.readAllStandardOutput());
        const QString complained = QString::fromLocal8Bit(program.readAllStandardError());
        // Checked before the exit code, which means nothing after a crash.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        // An expected empty stream must really be empty. The beginning alone would not tell, since
        // every string starts with the empty one.
        QVERIFY2(out.isEmpty() ? written.isEmpty() : written.startsWith(out), qPrintable(written));
        QVERIFY2(err.isEmpty() ? complained.isEmpty() : complained.startsWith(err),
                 qPrintable(complained));
    }

    // Arguments handed over one by one come back from the joined string unchanged.
    void join_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("joined");
        QTest::newRow("none") << QStringList() << QString();
        QTest::newRow("plain words") << QStringList{QStringLiteral("a.nod"), QStringLiteral("b")}
                                     << QStringLiteral("a.nod b");
        QTest::newRow("path with a blank") << QStringList{QStringLiteral("/tmp/my trees/a.nod")}
                                           << QStringLiteral("\"/tmp/my trees/a.nod\"");
        QTest::newRow("path with a tab")
            << QStringList{QStringLiteral("a\tb.nod")} << QStringLiteral("\"a\tb.nod\"");
        // A quote alone is enough for the word to be put in quotes, even with no blank in it; the
        // quote inside is doubled.
        QTest::newRow("quote inside")
            << QStringList{QStringLiteral("my\"tree.nod")} << QStringLiteral("\"my\"\"tree.nod\"");
        QTest::newRow("quote at the end")
            << QStringList{QStringLiteral("tree\"")} << QStringLiteral("\"tree\"\"\"");
        // Two quotes become six: each is doubled, which makes four, and one more goes at either
        // end.
        QTest::newRow("only quotes")
            << QStringList{QStringLiteral("\"\"")} << QStringLiteral("\"\"\"\"\"\"");
        // Without its pair of quotes the empty argument would vanish, and "b" would come back as
        // the first word.
        QTest::newRow("empty argument keeps its place")
            << QStringList{QString(), QStringLiteral("b")} << QStringLiteral("\"\" b");
        QTest::newRow("blanks, tabs and quotes")
            << QStringList{QStringLiteral(" \"my\ttree\" .nod "), QStringLiteral("x")}
            << QStringLiteral("\" \"\"my\ttree\"\" .nod \" x");
        // A backslash escapes nothing, so the quote after "trees\" still closes the word. In the
        // second argument only the quote is doubled, not the backslash before it.
        QTest::newRow("backslashes stay as they are")
            << QStringList{QStringLiteral("C:\\my trees\\"), QStringLiteral("\\\"")}
            << QStringLiteral("\"C:\\my trees\\\" \"\\\"\"\"");
    }
    void join()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, joined);
        QCOMPARE(joinCommandLine(arguments), joined);
        int count = 0;
        // The maximum is passed so that the built-in limit of ten cannot cut a longer row, should
        // one be added.
        const QStringList list = splitCommandLine(joined, count, 100);
        QCOMPARE(list.mid(1), arguments);
    }

    void fileArgument_askedThenOpenedAfterOk_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QStringLiteral("tree.nod");
        QTest::newRow("blanks") << QStringLiteral("my trees 2.nod");
        QTest::newRow("blanks, tabs and quotes") << QStringLiteral("my \"best\"\ttree .nod");
    }
    void fileArgument_askedThenOpenedAfterOk()
    {
        QFETCH(QString, name);
        const QString path = treeFile(name);
        QVERIFY(!path.isEmpty());
        Editor e;
        MainWindow& form = e.window;
        ScriptedDialogs& dialogs = e.dialogs;
        Commands& commands = e.commands;
        // The answers are used in the order the boxes come, so they must be queued before
        // runStartup().
        dialogs.ok().cancel();  // open it, do not expand
        const auto settings = store();
        // As one argument among others, the way the platform hands them over.
        runStartup(form, commands, *settings,
                   joinCommandLine({path, QStringLiteral("ignored.nod")}));
        QVERIFY(e.dialogs.waitForTasks());

        QVERIFY(dialogs.allAnswered());
        // One box asks about opening and one about expanding. The second file named gets no
        // question of its own.
        QCOMPARE(dialogs.shown().size(), 2);
        const auto& question = dialogs.shown().first();
        // The question shows the bare path, without the quotes that joinCommandLine() put around
        // it.
        QCOMPARE(question.text, QStringLiteral("File is: ") + path + OpenQuestion);
        QCOMPARE(question.icon, MessageIcon::Question);
        QCOMPARE(question.buttons, MessageButtons::OkCancel);
        QCOMPARE(question.caption, QStringLiteral("Quendle"));
        QCOMPARE(form.treeView()->count(), 2);
        QCOMPARE(form.treeView()->fullPath(2), QStringLiteral("A\\B"));
    }

    void fileArgument_cancel_treeStaysEmpty()
    {
        const QString path = treeFile(QStringLiteral("tree.nod"));
        Editor e;
        MainWindow& form = e.window;
        ScriptedDialogs& dialogs = e.dialogs;
        Commands& commands = e.commands;
        dialogs.cancel();
        const auto settings = store();
        // The path goes in unquoted here, so it must hold no blank, tab or quote.
        runStartup(form, commands, *settings, path);
        QVERIFY(e.dialogs.waitForTasks());
        // Comparing the whole list also shows that nothing more is asked after Cancel.
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("File is: ") + path + OpenQuestion});
        QCOMPARE(form.treeView()->count(), 0);
    }

    void noFileArgument_asksNothing_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::newRow("empty") << QString();
        QTest::newRow("blanks and tabs") << QStringLiteral("  \t ");
        // Only the first word counts as the file. It is empty here, so "b.nod" after it is not
        // offered in its place.
        QTest::newRow("empty quoted word") << QStringLiteral("\"\" b.nod");
    }
    void noFileArgument_asksNothing()
    {
        QFETCH(QString, commandLine);
        Editor e;
        MainWindow& form = e.window;
        ScriptedDialogs& dialogs = e.dialogs;
        Commands& commands = e.commands;
        const auto settings = store();
        runStartup(form, commands, *settings, commandLine);
        QVERIFY(e.dialogs.waitForTasks());
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(form.treeView()->count(), 0);
    }

    // Bad command lines reach the question like any path; a path that cannot be read is
    // reported, and the window is left with an empty tree.
    void badCommandLine_reportedAndWindowLives_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("offered");
        QStringList thousand;
        for (int i = 0; i < 1000; ++i)
            thousand.append(QStringLiteral("missing%1.nod").arg(i));
        // Only the first of the thousand names is offered.
        QTest::newRow("a thousand words") << thousand.join(u' ') << thousand.first();
        const QString megabyte = QString(1 << 20, u'y');
        QTest::newRow("a word of a megabyte") << megabyte << megabyte;
        // The outer quotes keep the blanks and the tab, and each doubled quote becomes one, which
        // gives the path in the second column.
        QTest::newRow("a path that does not exist")
            << QStringLiteral("\"/no such folder/with blanks\t\"\"and quotes\"\".nod\"")
            << QStringLiteral("/no such folder/with blanks\t\"and quotes\".nod");
    }
    void badCommandLine_reportedAndWindowLives()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, offered);
        Editor e;
        MainWindow& form = e.window;
        ScriptedDialogs& dialogs = e.dialogs;
        Commands& commands = e.commands;
        dialogs.ok();
        const auto settings = store();
        runStartup(form, commands, *settings, commandLine);
        QVERIFY(e.dialogs.waitForTasks());
        QCOMPARE(dialogs.shown().size(), 2);
        QCOMPARE(dialogs.shown().at(0).text, QStringLiteral("File is: ") + offered + OpenQuestion);
        QCOMPARE(dialogs.shown().at(1).caption, QStringLiteral("Error"));
        QCOMPARE(dialogs.shown().at(1).icon, MessageIcon::Warning);
        // The busy state must be taken back after a failed read too, or the window would stay
        // waiting.
        QCOMPARE(dialogs.busyDepth(), 0);
        QCOMPARE(form.treeView()->count(), 0);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
    }

    // The View items and the status box are no settings: every start sets them.
    void viewItemsAndDescription_whateverTheSettingsHold_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("empty store") << QByteArray();
        QTest::newRow("full store") << QByteArray(
            "[Settings]\nMainLeft=1500\nMainTop=1200\nMainWidth=6000\n"
            "MainHeight=4500\nMainWindowState=0\nQuendleFontBold=True\n");
        // These keys ask for hidden bars and another text; the test expects both bars shown and
        // the usual text all the same.
        QTest::newRow("view keys of no meaning")
            << QByteArray("[Settings]\nToolbar=False\nStatusbar=False\nTextStatus=Ready\n");
        QTest::newRow("garbage") << QByteArray("[Settings]\nMainLeft=x\nMainWindowState=9\n");
    }
    void viewItemsAndDescription_whateverTheSettingsHold()
    {
        QFETCH(QByteArray, content);
        {
            // The inner block closes the file, so its content is on disk before the settings are
            // opened further down.
            QFile file(m_dir->filePath(QStringLiteral("Quendle.conf")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        Editor e;
        MainWindow& form = e.window;
        ScriptedDialogs& dialogs = e.dialogs;
        Commands& commands = e.commands;
        // Changing a parent needs a selected node, so one is added first.
        e.tree().selectNode(e.tree().treeModel().add(QStringLiteral("A")));
        dialogs.ok();
        commands.parentChange().beginChangeParent();
        QVERIFY(commands.parentChange().isAwaitingNewParent());
        // Both items are set to the opposite of what the start must leave, as is the wait for a
        // new parent above; otherwise a start that did nothing would pass.
        form.action(CommandId::ShowToolbar)->setChecked(false);
        form.action(CommandId::ShowStatusBar)->setChecked(false);
        const auto settings = store();
        runStartup(form, commands, *settings, QString());
        QVERIFY(e.dialogs.waitForTasks());
        QVERIFY(!commands.parentChange().isAwaitingNewParent());
        QVERIFY(form.action(CommandId::ShowToolbar)->isChecked());
        QVERIFY(form.action(CommandId::ShowStatusBar)->isChecked());
        QCOMPARE(form.statusBox()->text(),
                 QStringLiteral("Velquist. Copyright (C) 2026 The Quendle developers"));
        // Together with the comparison above, this ties the text in the build's macro to the
        // wording written out there: changing one means changing the other.
        QCOMPARE(form.statusBox()->text(), QStringLiteral(QUENDLE_FILE_DESCRIPTION));
        // runStartup() leaves the window hidden; showing it is up to the caller.
        QVERIFY(!form.isVisible());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // A widget counts as visible only when its window is shown, so this has to come after
        // show().
        QVERIFY(form.findChild<ToolBar*>()->isVisible());
        QVERIFY(form.statusBox()->isVisible());
    }

    void settingsApplied_beforeTheFileIsOffered()
    {
        const QString path = treeFile(QStringLiteral("tree.nod"));
        {
            // The block ends the settings object, which writes its values out before the start
            // reads them through a new one.
            const auto settings = store();
            settings->setValue(QStringLiteral("Settings/QuendleFontSize"), QStringLiteral("17.5"));
            settings->setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("7500"));
        }
        // Looks at the window while the question is showing, and answers Cancel.
        struct Probe final : Dialogs {
            // Set after the window is made, because the window needs the dialogs first. It must be
            // set before runStartup(), since message() uses it unchecked.
            MainWindow* form = nullptr;
            int questions = 0;
            double fontSize = 0;
            double width = 0;
            MessageResult message(const QString&, MessageIcon, MessageButtons,
                                  const QString&) override
            {
                ++questions;
                // Read during the call: values looked up after runStartup() could not tell whether
                // the settings came before or after the question.
                fontSize = form->treeView()->font().pointSizeF();
                width = form->widthTwips();
                return MessageResult::Cancel;
            }
            QString inputText(const QString&, const QString&, const QString&) override
            {
                return QString();
            }
            // The remaining boxes have to be defined for Probe to be usable; each answers as if
            // cancelled, or does nothing, and none is counted.
            KeptTreeChoice chooseKeptTree(const QList<KeptTreeRow>&) override { return {}; }
            DialogOutcome chooseFileToOpen(FileDialogRequest&) override
            {
                return DialogOutcome::Cancelled;
            }
            DialogOutcome chooseFileToSave(FileDialogRequest&) override
            {
                return DialogOutcome::Cancelled;
            }
            DialogOutcome chooseFont(FontRequest&) override { return DialogOutcome::Cancelled; }
            void showPrintPreview(const PrintRequest&) override {}
            std::optional<PrintOptions> askPrintOptions(const PrintOptions&) override
            {
                return std::nullopt;
            }
            void setBusy(bool) override {}
        };
        // Declared before the window and the commands that use it, so it is destroyed after them.
        Probe probe;
        MainWindow form(probe);
        probe.form = &form;
        Commands commands(form.document(), *form.treeView(), probe);
        // Done by hand here, since this test builds its own window and commands around the probe
        // instead of using Editor.
        installCommands(form, commands);
        const auto settings = store();
        runStartup(form, commands, *settings, path);
        // Cancel ends the matter with one question. It also shows that message() ran, so the two
        // values below were really read.
        QCOMPARE(probe.questions, 1);
        QCOMPARE(probe.fontSize, 17.5);
        QCOMPARE(probe.width, 7500.0);
    }
};

// Supplies main(), which makes the application object before any slot runs. The .moc file after it
// is needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
