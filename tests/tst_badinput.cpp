// SPDX-License-Identifier: MIT
// Bad input of every kind a person can give, driven through the window's real commands.
// Every row names what the person sees and what must stay intact; the window survives all.
#include "app/mainstack.h"
#include "app/startup.h"
#include "app/windowsettings.h"
#include "settings/settings.h"
#include "support/editorfixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::Shown;

namespace {

// What a row's functions work with. It only refers to the editor and the folder, so both must be
// declared before it and outlive it. Files made through path() land in the temporary folder and go
// with it.
struct Scene {
    Editor& e;
    QTemporaryDir& dir;
    QString path(const QString& name) const { return dir.filePath(name); }
};

// One bad input: how to give it, and what must stay intact afterwards.
struct BadInput {
    // InProcess rows run in the test's own process. The other kinds change limits, mounts or the
    // user, which cannot be taken back, so sweep() runs them in a forked child. Unprivileged forks
    // only for root.
    enum Where { InProcess, FilesLimitedTo4K, Unprivileged, OnFull1MiBDisk };
    std::function<void(Scene&)> give;
    // Runs after the checks on the last box and the tree. After a 4K or unprivileged child it gets
    // a new, empty Editor in the parent, so there it can judge by the files on disk alone.
    std::function<void(Scene&)> intact = nullptr;  // may be empty
    Where where = InProcess;
};

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened gives a text no row expects, so that a lost file is not taken
    // for an empty one.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void put(const QString& path, const QByteArray& bytes)
{
    // Failing to prepare a file ends the whole run: the row would otherwise report on an input it
    // never gave.
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot prepare %s", qPrintable(path));
}

// Opens `name` from the scene's folder, confirming and declining the expand question.
void open(Scene& s, const QString& name)
{
    s.e.dialogs.ok().cancel();
    s.e.commands.files().openTree(s.path(name));
    // Loading may still run as a task when openTree() returns, so the event loop has to run before
    // anything is checked. The limit is two minutes instead of the default 20 seconds, for the
    // very large files.
    QVERIFY(s.e.dialogs.waitForTasks(120000));
}

void openBytes(Scene& s, const QByteArray& bytes)
{
    put(s.path(QStringLiteral("bad.nod")), bytes);
    open(s, QStringLiteral("bad.nod"));
}

void save(Scene& s, const QString& target)
{
    s.e.dialogs.chooseFile(target).ok();
    s.e.commands.files().saveTree();
    QVERIFY(s.e.dialogs.waitForTasks(120000));
}

// The tree every save row starts from, and must still hold afterwards.
void grow(Editor& e)
{
    // Node 1 is the root "keep", and "1>me" puts "me" under it. The outline then reads as in
    // Grown, each node spelled as its path from the root, which is also how the saved records look
    // between their quotes.
    e.build({"+keep", "1>me"});
}

const QStringList Grown{QStringLiteral("keep"), QStringLiteral("keep\\me")};

// Starts the window as the program does, from `settings` (the store's text) and `commandLine`.
void start(Scene& s, const QByteArray& settings, const QString& commandLine)
{
    // Null and empty settings differ here: QByteArray() writes no store at all, which the row with
    // a folder in the store's place relies on, since put() could not open a folder for writing.
    const QString store = s.path(QStringLiteral("Quendle.conf"));
    if (!settings.isNull())
        put(store, settings);
    // The window owns the store, so the pointer the close handler keeps stays good after this
    // function has returned.
    auto* settingsStore = new QSettings(store, QSettings::IniFormat, &s.e.window);
    MainWindow& window = s.e.window;
    window.setCloseHandler([&window, settingsStore] {
        saveSettings(window, *settingsStore);
        return true;
    });
    // The close handler is already in place, and the scripted answers must be too: runStartup()
    // may bring up boxes for the file named on the command line.
    runStartup(window, s.e.commands, *settingsStore, commandLine);
    QVERIFY(s.e.dialogs.waitForTasks(120000));
    s.e.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.e.window));
    // Nine characters are compared, the length of the expected text, so whatever follows it in the
    // status box may vary.
    QCOMPARE(s.e.window.statusBox()->text().left(9), QStringLiteral("Velquist."));
}

// The window as it is built: on the primary screen, at its own size.
void placedAsBuilt(Scene& s)
{
    // Overlapping the primary screen is enough; the frame need not lie wholly inside it. The width
    // has to be 101 to 1999, so a stored width of 6000 taken over as it stands fails here, and so
    // does one of -5.
    const QRect frame = s.e.window.frameGeometry();
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(frame));
    QVERIFY(frame.width() > 100 && frame.width() < 2000);
}

bool becomeNobody()
{
    // The group is given up first: once the user is no longer root, the process has no right to
    // change its group. False, for a missing user or a refused change, makes the child exit with
    // 77 and the row skip.
    const passwd* nobody = getpwnam("nobody");
    return nobody && setgid(nobody->pw_gid) == 0 && setuid(nobody->pw_uid) == 0;
}

// Makes a named pipe at `path`. Should the reader ever wait for a writer again, a writer
// comes after ten seconds and goes at once, so that the row fails instead of hanging.
struct NamedPipe {
    QString path;
    std::atomic<bool> done = false;
    std::thread writer;

    explicit NamedPipe(const QString& at) : path(at)
    {
        // The pipe has to exist before the thread starts, as the thread opens it by name.
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            qFatal("cannot make the named pipe %s", qPrintable(path));
        writer = std::thread([this] {
            // 200 waits of 50 ms make the ten seconds. Looking at `done` between the short waits
            // lets the destructor finish within about one of them.
            for (int waited = 0; waited < 200 && !done; ++waited)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            if (!done) {
                // Without O_NONBLOCK this open would itself wait for a reader. With it, the open
                // fails at once when nobody reads; when somebody does, opening and closing
                // releases the reader, which then finds the end of the file.
                const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
        });
    }
    ~NamedPipe()
    {
        // The thread must be joined before its object is destroyed, or the program is terminated.
        // That holds too when a failed QVERIFY leaves the row's function early.
        done = true;
        writer.join();
    }
};

// The error box ends with `reason`.
std::function<void(Scene&)> reasonIs(const QString& reason)
{
    // The reason is captured by value, because sweep() calls this function after sweep_data() has
    // returned. It looks at the last box, so the refusal must not be followed by another.
    return [reason](Scene& s) {
        const QString text = s.e.dialogs.shown().last().text;
        QVERIFY2(text.endsWith(reason), qPrintable(text));
    };
}

// The deepest tree: record k holds the first k letters of the alphabet, over and over,
// joined by the separator; 32767 records, over a gigabyte. False without the room for it
// and a copy.
bool writeChain(const QString& path)
{
    // Record k takes 2k - 1 bytes of path, two quotes and a line end of two, so 2k + 3 in all. For
    // k from 1 to 32767 that sums to 1,073,807,357 bytes; two such files fit in 3 GiB with room to
    // spare.
    if (QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() < (qint64(3) << 30))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    QByteArray chain;
    QByteArray piece;
    // The chain only ever grows by one level, so each record is the one before plus a separator
    // and a letter: "a", "a\b", "a\b\c". Letter 26 is z, and 27 starts again at a, as (27 - 1) %
    // 26 is 0.
    for (int k = 1; k <= MaxLevels; ++k) {
        if (k > 1)
            chain += '\\';
        chain += char('a' + (k - 1) % 26);
        piece += '"' + chain + "\"\r\n";
        // Records are gathered and written a little over 1 MiB at a time, so the gigabyte is never
        // held in memory. The last record forces out what is left, however little.
        if (piece.size() > (1 << 20) || k == MaxLevels) {
            if (file.write(piece) != piece.size())
                qFatal("cannot write %s", qPrintable(path));
            piece.clear();
        }
    }
    return true;
}

bool sameBytes(const QString& a, const QString& b)
{
    QFile one(a), other(b);
    if (!one.open(QIODevice::ReadOnly) || !other.open(QIODevice::ReadOnly) ||
        one.size() != other.size())
        return false;
    // The sizes are known to be equal by now, so reaching the end of one file is reaching the end
    // of both. Steps of 1 MiB keep two files of a gigabyte out of memory.
    while (!one.atEnd()) {
        if (one.read(1 << 20) != other.read(1 << 20))
            return false;
    }
    return true;
}

// A disk of 1 MiB, mounted for this process alone at `folder`; false where mounting is
// not allowed.
bool mountFullDisk(const QString& folder)
{
    // The order matters: the process first leaves the shared mount namespace, then makes its
    // mounts private so that nothing spreads back to the system, and only then mounts the disk.
    // The disk vanishes when the last process of that namespace ends.
    QDir().mkpath(folder);
    return unshare(CLONE_NEWNS) == 0 &&
           mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           mount("quendle-test", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") == 0;
}

}  // namespace

// Needed for a BadInput to be a column of test data, which Qt Test stores by its meta type. It has
// to stand outside any namespace, after the struct is complete.
Q_DECLARE_METATYPE(BadInput)

class TestBadInput : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs the two by name: sweep_data() fills the table, then sweep() runs once for each
    // row with a new folder.
    void sweep_data();
    void sweep();
};

void TestBadInput::sweep_data()
{
    QTest::addColumn<BadInput>("input");
    QTest::addColumn<QString>("sees");      // the last box, as caption|text (text may end in *)
    QTest::addColumn<QStringList>("tree");  // the outline afterwards; "*" = any, "#n" = n nodes

    const QString opened = QStringLiteral("Quendle|File is opened\nExpand all nodes ?");
    const QString error = QStringLiteral("Error|*");

    // Tree files.
    QTest::newRow("binary bytes") << BadInput{[](Scene& s) {
        // The fixed seed gives the same 8192 bytes on each run, so a failure can be repeated. What
        // items they make is left open by the "*".
        QByteArray bytes(8192, '\0');
        QRandomGenerator random(1);
        for (char& c : bytes)
            c = static_cast<char>(random.bounded(256));
        openBytes(s, bytes);
    }} << opened << QStringList{"*"};
    // In Windows-1252 the bytes E9 and E8 are é and è. In UTF-8 an E9 must be followed by
    // continuation bytes, and a quote or a backslash is none, so the file cannot be read as UTF-8.
    QTest::newRow("invalid UTF-8, valid Windows-1252")
        << BadInput{[](Scene& s) { openBytes(s, "\"Caf\xe9\"\r\n\"Caf\xe9\\cr\xe8me\"\r\n"); }}
        << opened << QStringList({"Café", "Café\\crème"});
    QTest::newRow("NUL bytes") << BadInput{[](Scene& s) {
        // The length is passed because a byte array made from a plain C string would end at the
        // first NUL.
        openBytes(s, QByteArray("\"a\0b\"\r\n\"\0\"\r\n", 11));
    }} << opened << QStringList({QString::fromUtf8("a\0b", 3), QString(QChar(0))});
    QTest::newRow("unterminated quote")
        << BadInput{[](Scene& s) { openBytes(s, "\"A\"\r\n\"A\\open ended"); }} << opened
        << QStringList({"A", "A\\open ended"});
    QTest::newRow("a single 50 MB line") << BadInput{[](Scene& s) {
        openBytes(s, QByteArray(50 * 1024 * 1024, 'x'));
        // repaint() draws at once instead of waiting for the event loop, so drawing the huge label
        // is part of the row.
        s.e.tree().viewport()->repaint();
        QCOMPARE(s.e.tree().label(1).size(), 50 * 1024 * 1024);
    }} << opened << QStringList{"#1"};
    QTest::newRow("more items than a tree holds") << BadInput{[](Scene& s) {
        // The lowered limit lasts until this function returns, and openBytes() waits for the
        // loading to end, so it covers the whole load. Of the 400 items the first 300 fit, and
        // they stay in the tree beside the error.
        const ScopedTreeLimits limits({.nodes = 300});
        QByteArray bytes;
        for (int i = 0; i < 400; ++i)
            bytes += "\"" + QByteArray::number(i) + "\"\r\n";
        openBytes(s, bytes);
    }} << error << QStringList{"#300"};
    QTest::newRow("items deeper than a tree goes") << BadInput{[](Scene& s) {
        const ScopedTreeLimits limits({.levels = 20});
        QByteArray bytes;
        QByteArray path = "d";
        // The path grows after its record is written, so the first record is one level deep and
        // the last 25. Twenty fit the limit, and each level adds one node, hence 20 nodes.
        for (int level = 1; level <= 25; ++level, path += "\\d")
            bytes += "\"" + path + "\"\r\n";
        openBytes(s, bytes);
    }} << error << QStringList{"#20"};
    // CR LF twice, then a lone LF and a lone CR: four line ends of three kinds, each closing one
    // empty line. That gives four nodes without text, and none after the last line end.
    QTest::newRow("only blank lines") << BadInput{[](Scene& s) { openBytes(s, "\r\n\r\n\n\r"); }}
                                      << opened << QStringList(4, QString());
    QTest::newRow("a directory") << BadInput{[](Scene& s) {
        QDir(s.dir.path()).mkdir(QStringLiteral("folder.nod"));
        open(s, QStringLiteral("folder.nod"));
    }} << error << QStringList();
    QTest::newRow("a path that does not exist")
        << BadInput{[](Scene& s) { open(s, QStringLiteral("nowhere/none.nod")); }} << error
        << QStringList();
    QTest::newRow("a file that vanishes after the dialog") << BadInput{[](Scene& s) {
        const QString file = s.path(QStringLiteral("vanishing.nod"));
        put(file, "\"A\"\r\n");
        // The hook runs while the question is up and before OK answers it, so the file exists when
        // it is chosen and is gone when it is read.
        s.e.dialogs.whenShown([file](const Shown& box) {
            if (box.text.startsWith(QStringLiteral("File is: ")))
                QFile::remove(file);
        });
        s.e.dialogs.chooseFile(file).ok();
        s.e.commands.files().openTree(QString());
        QVERIFY(s.e.dialogs.waitForTasks(120000));
    }} << error << QStringList();
    QTest::newRow("an unreadable file")
        << BadInput{[](Scene& s) {
                        // The file is made under the user who then opens it. Only the owner's
                        // write bit is set, so reading is refused although the file is the user's
                        // own.
                        const QString file = s.path(QStringLiteral("secret.nod"));
                        put(file, "\"A\"\r\n");
                        QFile::setPermissions(file, QFileDevice::WriteOwner);
                        open(s, QStringLiteral("secret.nod"));
                    },
                    {},
                    BadInput::Unprivileged}
        << error << QStringList();

    // Special files and very large ones.
    const QString notRegular = QStringLiteral("not a regular file.");
    QTest::newRow("command line: a named pipe")
        << BadInput{[](Scene& s) {
                        // The pipe is a local of the row, so its helper thread stands by until
                        // start() has returned and is then joined.
                        NamedPipe pipe(s.path(QStringLiteral("pipe.nod")));
                        s.e.dialogs.ok();
                        start(s, QByteArray(), pipe.path);
                    },
                    reasonIs(QStringLiteral("it is a named pipe (FIFO), not a regular file."))}
        << error << QStringList();
    QTest::newRow("open dialog: a named pipe")
        << BadInput{[](Scene& s) {
                        NamedPipe pipe(s.path(QStringLiteral("pipe.nod")));
                        s.e.dialogs.chooseFile(pipe.path).ok();
                        s.e.commands.files().openTree(QString());
                        QVERIFY(s.e.dialogs.waitForTasks(120000));
                    },
                    reasonIs(QStringLiteral("it is a named pipe (FIFO), not a regular file."))}
        << error << QStringList();
    QTest::newRow("command line: /dev/zero")
        << BadInput{[](Scene& s) {
                        // /dev/zero never comes to an end, so the refusal has to come from the
                        // kind of file; reading it to find out would not finish.
                        s.e.dialogs.ok();
                        start(s, QByteArray(), QStringLiteral("/dev/zero"));
                    },
                    reasonIs(QStringLiteral("it is a character device, not a regular file."))}
        << error << QStringList();
    QTest::newRow("open dialog: /dev/zero")
        << BadInput{[](Scene& s) {
                        s.e.dialogs.chooseFile(QStringLiteral("/dev/zero")).ok();
                        s.e.commands.files().openTree(QString());
                        QVERIFY(s.e.dialogs.waitForTasks(120000));
                    },
                    reasonIs(QStringLiteral("it is a character device, not a regular file."))}
        << error << QStringList();
    QTest::newRow("one 200 MB line") << BadInput{[](Scene& s) {
        openBytes(s, '"' + QByteArray(200000000, 'x') + "\"\r\n");
        s.e.tree().viewport()->repaint();
        // Compares the whole text and not just its length, so a label that was cut and filled up
        // again would show.
        QCOMPARE(s.e.tree().label(1), QString(200000000, u'x'));
    }} << opened << QStringList{"#1"};
    QTest::newRow("64 MiB of NUL bytes, one item") << BadInput{[](Scene& s) {
        const qsizetype size = qsizetype(64) << 20;
        openBytes(s, QByteArray(size, '\0'));
        s.e.tree().viewport()->repaint();
        QCOMPARE(s.e.tree().label(1), QString(size, QChar(0)));
    }} << opened << QStringList{"#1"};
    QTest::newRow("command line: the deepest chain, 1 GiB, expanded, walked and saved")
        << BadInput{[](Scene& s) {
               const QString file = s.path(QStringLiteral("chain.nod"));
               if (!writeChain(file))
                   QSKIP("Less than 3 GiB free in the temporary folder for the chain.");
               // Both questions are answered OK here, to open and to expand, unlike in open(),
               // which declines the second.
               s.e.dialogs.ok().ok();
               start(s, QByteArray(), file);
               QCOMPARE(s.e.tree().count(), MaxLevels);
               // The last node of the chain has no children, so its parent is the deepest node
               // that can be expanded.
               QVERIFY(s.e.tree().isNodeExpanded(MaxLevels - 1));
               TreeView& tree = s.e.tree();
               tree.selectNode(1);
               tree.setFocus();
               // End goes to the last visible node, which is the deepest one only if the whole
               // chain is expanded. Home and Left then go back up and fold the root.
               QTest::keyClick(&tree, Qt::Key_End);
               QCOMPARE(tree.selectedNode(), MaxLevels);
               QTest::keyClick(&tree, Qt::Key_Home);
               QTest::keyClick(&tree, Qt::Key_Left);
               QVERIFY(!tree.isNodeExpanded(1));
               const QString copy = s.path(QStringLiteral("saved.nod"));
               s.e.dialogs.chooseFile(copy).ok();
               QTest::keyClick(&s.e.window, Qt::Key_S, Qt::ControlModifier);
               QVERIFY(s.e.dialogs.waitForTasks(120000));
               // The tree is saved with its root folded, and the file must still equal the opened
               // one byte for byte: what is expanded has no say in what is saved.
               QVERIFY(sameBytes(file, copy));
               QFile::remove(copy);
               QFile::remove(file);
           }}
        << QStringLiteral("Quendle|Save complete") << QStringList{"#32767"};

    // Saves.
    QTest::newRow("save failing half-way over an existing file")
        << BadInput{[](Scene& s) {
                        // A record takes at least 32 bytes, 28 of text and 4 for quotes and line
                        // end, so 2000 of them need over 64,000. The limit of 4096 is hit after
                        // some 120 records.
                        s.e.tree().treeModel().rebuild([](Nodes& nodes) {
                            for (int i = 0; i < 2000; ++i)
                                nodes.add(QStringLiteral("a node with a longish text %1").arg(i));
                        });
                        save(s, s.path(QStringLiteral("old.nod")));
                    },
                    [](Scene& s) {
                        QCOMPARE(bytesOf(s.path(QStringLiteral("old.nod"))),
                                 QByteArray("\"old\"\r\n"));
                        // Hidden files are listed as well, so a partly written temporary file left
                        // beside the old one fails the row.
                        QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files | QDir::Hidden),
                                 QStringList{"old.nod"});
                    },
                    BadInput::FilesLimitedTo4K}
        << error << QStringList{"*"};
    QTest::newRow("export failing half-way over an existing file")
        << BadInput{[](Scene& s) {
                        s.e.tree().treeModel().rebuild([](Nodes& nodes) {
                            for (int i = 0; i < 2000; ++i)
                                nodes.add(QStringLiteral("a node with a longish text %1").arg(i));
                        });
                        put(s.path(QStringLiteral("old.md")), "- old\n");
                        s.e.dialogs.chooseFile(s.path(QStringLiteral("old.md")));
                        s.e.commands.exchange().exportTree();
                        QVERIFY(s.e.dialogs.waitForTasks(120000));
                        // The reason in words, as Save gives it.
                        const QString said = s.e.dialogs.shown().last().text;
                        // Checked here and not in `intact`, because the boxes were shown in the
                        // child and its record of them ends with it.
                        QVERIFY2(said.contains(u"too large") && !said.contains(u"Unknown error"),
                                 qPrintable(said));
                    },
                    [](Scene& s) {
                        QCOMPARE(bytesOf(s.path(QStringLiteral("old.md"))), QByteArray("- old\n"));
                    },
                    BadInput::FilesLimitedTo4K}
        << error << QStringList{"*"};
    QTest::newRow("save into a folder that does not exist")
        << BadInput{[](Scene& s) {
                        grow(s.e);
                        save(s, s.path(QStringLiteral("missing/tree.nod")));
                    },
                    [](Scene& s) { QVERIFY(!QDir(s.path(QStringLiteral("missing"))).exists()); }}
        << error << Grown;
    QTest::newRow("save to a path that is a folder") << BadInput{[](Scene& s) {
        grow(s.e);
        QDir(s.dir.path()).mkdir(QStringLiteral("taken.nod"));
        save(s, s.path(QStringLiteral("taken.nod")));
    }} << error << Grown;
    QTest::newRow("save into a folder that refuses writing")
        << BadInput{[](Scene& s) {
                        grow(s.e);
                        const QString folder = s.path(QStringLiteral("locked"));
                        QDir(s.dir.path()).mkdir(QStringLiteral("locked"));
                        put(folder + QStringLiteral("/tree.nod"), "\"old\"\r\n");
                        // Nobody may write to the folder, while its owner may still write to the
                        // old file itself. A save that wrote straight into the file would
                        // therefore change it and fail the row.
                        QFile::setPermissions(folder,
                                              QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                                  QFileDevice::ReadOther | QFileDevice::ExeOther);
                        save(s, folder + QStringLiteral("/tree.nod"));
                    },
                    [](Scene& s) {
                        QCOMPARE(bytesOf(s.path(QStringLiteral("locked/tree.nod"))),
                                 QByteArray("\"old\"\r\n"));
                    },
                    BadInput::Unprivileged}
        << error << Grown;
    QTest::newRow("save onto a file of mode 600")
        << BadInput{[](Scene& s) {
                        grow(s.e);
                        const QString file = s.path(QStringLiteral("private.nod"));
                        put(file, "\"old\"\r\n");
                        QFile::setPermissions(file,
                                              QFileDevice::ReadOwner | QFileDevice::WriteOwner);
                        save(s, file);
                    },
                    [](Scene& s) {
                        const QString file = s.path(QStringLiteral("private.nod"));
                        // Only the owner's bits were set, but Qt also reports what the current
                        // user may do, hence the User flags. Any bit for group or others would
                        // mean that saving had opened the file to more people.
                        QCOMPARE(QFile::permissions(file),
                                 QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadUser | QFileDevice::WriteUser);
                        QCOMPARE(bytesOf(file), QByteArray("\"keep\"\r\n\"keep\\me\"\r\n"));
                    }}
        << QStringLiteral("Quendle|Save complete") << Grown;
    QTest::newRow("save onto a full 1 MiB disk")
        << BadInput{
               [](Scene& s) {
                   s.e.tree().treeModel().rebuild([](Nodes& nodes) {
                       // Each text is over 1000 characters, so the tree needs more than 2,000,000
                       // bytes against the 1,048,576 of the disk, which fills up about half-way.
                       for (int i = 0; i < 2000; ++i)
                           nodes.add(QString(1000, u'x') + QString::number(i));
                   });
                   save(s, s.path(QStringLiteral("disk/old.nod")));
               },
               [](Scene& s) {
                   QCOMPARE(bytesOf(s.path(QStringLiteral("disk/old.nod"))),
                            QByteArray("\"old\"\r\n"));
                   QCOMPARE(
                       QDir(s.path(QStringLiteral("disk"))).entryList(QDir::Files | QDir::Hidden),
                       QStringList{"old.nod"});
               },
               BadInput::OnFull1MiBDisk}
        << error << QStringList{"#2000"};
    QTest::newRow("save through a symbolic link")
        << BadInput{[](Scene& s) {
                        grow(s.e);
                        // The link is made before its target exists. Saving has to create real.nod
                        // through it and leave link.nod a link, instead of putting a plain file in
                        // its place.
                        QVERIFY(QFile::link(s.path(QStringLiteral("real.nod")),
                                            s.path(QStringLiteral("link.nod"))));
                        save(s, s.path(QStringLiteral("link.nod")));
                    },
                    [](Scene& s) {
                        QVERIFY(QFileInfo(s.path(QStringLiteral("link.nod"))).isSymLink());
                        QCOMPARE(bytesOf(s.path(QStringLiteral("real.nod"))),
                                 QByteArray("\"keep\"\r\n\"keep\\me\"\r\n"));
                    }}
        << QStringLiteral("Quendle|Save complete") << Grown;

    // Settings.
    QTest::newRow("settings: garbage under every key")
        << BadInput{[](Scene& s) {
                        // The values are wrong in different ways: words where numbers belong,
                        // 1e999 beyond what a double holds, sizes of zero and below, and a quote
                        // that is never closed. The empty expectation means that no box may
                        // complain about them.
                        start(
                            s,
                            "[Settings]\nMainLeft=left\nMainTop=1e999\nMainWidth=-5\nMainHeight=0\n"
                            "MainWindowState=7\nQuendleFontBold=maybe\nQuendleFontItalic=\x01\n"
                            "QuendleFontName=No Such Face 123\nQuendleFontSize=-12\n"
                            "QuendleFontStrikethru=2\nQuendleFontUnderline=\"\n",
                            QString());
                    },
                    placedAsBuilt}
        << QString() << QStringList();
    QTest::newRow("settings: the store is a folder")
        << BadInput{[](Scene& s) {
                        QDir(s.dir.path()).mkdir(QStringLiteral("Quendle.conf"));
                        start(s, QByteArray(), QString());
                    },
                    [](Scene& s) {
                        s.e.window.close();  // saving into it fails quietly
                        QVERIFY(QFileInfo(s.path(QStringLiteral("Quendle.conf"))).isDir());
                    }}
        << QString() << QStringList();
    QTest::newRow("settings: a placement on a screen that is gone")
        << BadInput{[](Scene& s) {
                        start(s,
                              "[Settings]\nMainLeft=90000\nMainTop=-60000\nMainWidth=6000\n"
                              "MainHeight=4500\nMainWindowState=0\n",
                              QString());
                    },
                    placedAsBuilt}
        << QString() << QStringList();

    // The command line.
    QTest::newRow("command line: a thousand words") << BadInput{[](Scene& s) {
        QStringList words;
        for (int i = 0; i < 1000; ++i)
            words << QStringLiteral("w%1").arg(i);
        s.e.dialogs.ok();
        start(s, QByteArray(), words.join(u' '));
    }} << QStringLiteral("Error|*") << QStringList();
    QTest::newRow("command line: a word of a megabyte") << BadInput{[](Scene& s) {
        s.e.dialogs.ok();
        start(s, QByteArray(), QString(1024 * 1024, u'x'));
    }} << QStringLiteral("Error|*") << QStringList();
    QTest::newRow("command line: a path with blanks, tabs and quotes") << BadInput{[](Scene& s) {
        const QString file = s.path(QStringLiteral("my \"best\"\ttree .nod"));
        put(file, "\"A\"\r\n");
        QString quoted = file;
        // Inside a quoted word a quote is written twice, so my "best" becomes my ""best"". The
        // first box must show the name with single quotes again, and without the words that follow
        // the closing quote.
        quoted.replace(u'"', QStringLiteral("\"\""));
        s.e.dialogs.ok().cancel();
        start(s, QByteArray(), u'"' + quoted + QStringLiteral("\" ignored words"));
        QCOMPARE(s.e.dialogs.shown().first().text,
                 QStringLiteral("File is: ") + file + QStringLiteral("\nOpen file ?"));
    }} << QStringLiteral("Quendle|File is opened\nExpand all nodes ?") << QStringList{"A"};
}

void TestBadInput::sweep()
{
    QFETCH(BadInput, input);
    QFETCH(QString, sees);
    QFETCH(QStringList, tree);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A temporary folder is open to its owner alone. When root runs the test, the child that
    // became "nobody" counts as other and needs these bits to enter the folder and make files in
    // it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::WriteOther | QFileDevice::ExeOther);
    put(dir.filePath(QStringLiteral("old.nod")), "\"old\"\r\n");

    // A failed QVERIFY or QCOMPARE in here leaves only this function, not sweep(). The child
    // therefore asks currentTestFailed() afterwards to learn how it went.
    auto check = [&](Scene& s) {
        QVERIFY(s.e.window.isVisible());
        if (sees.isEmpty()) {  // a sound default, no box at all
            QVERIFY(s.e.dialogs.shown().isEmpty());
            return;
        }
        QVERIFY(!s.e.dialogs.shown().isEmpty());
        const Shown& last = s.e.dialogs.shown().last();
        const QString seen = last.caption + u'|' + last.text;
        // For "Error|*" the caption must be Error and the text longer than ten characters, so an
        // error box that is empty or nearly so does not pass.
        if (sees.endsWith(u'*'))
            QVERIFY2(seen.startsWith(sees.chopped(1)) && last.text.size() > 10, qPrintable(seen));
        else
            QCOMPARE(seen, sees);
        if (last.caption == QStringLiteral("Error"))
            QCOMPARE(last.icon, MessageIcon::Warning);
        // The busy pointer must be gone while the last box waits for the person, and afterwards
        // each setBusy(true) must have been matched by a setBusy(false), on the failing paths as
        // well.
        QVERIFY(!last.busy);
        QCOMPARE(s.e.dialogs.busyDepth(), 0);
        // "#300" compares the number of nodes with 300, and "*" leaves the tree unchecked.
        // Anything else is the full outline, where an empty list stands for an empty tree.
        if (tree.size() == 1 && tree.first().startsWith(u'#'))
            QCOMPARE(s.e.tree().count(), tree.first().mid(1).toInt());
        else if (tree != QStringList{"*"})
            QCOMPARE(s.e.outline(), tree);
        QVERIFY(s.e.window.isVisible());
    };

    // Permission bits already refuse a user other than root, so only root needs a child.
    if (input.where == BadInput::InProcess ||
        (input.where == BadInput::Unprivileged && geteuid() != 0)) {
        Editor e;
        // The rows script what a sound file asks; a broken one asks less.
        e.dialogs.looseScript();
        QVERIFY(e.showActive());
        Scene s{e, dir};
        input.give(s);
        check(s);
        if (input.intact)
            input.intact(s);
        return;
    }

    // This process has made no Editor for the row yet, so parent and child each build their own
    // and share no window.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (input.where == BadInput::FilesLimitedTo4K) {
            // A write past the size limit raises SIGXFSZ, which by default kills the process.
            // Ignored, it lets the write fail with an error the program can report.
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
        } else if (input.where == BadInput::OnFull1MiBDisk) {
            if (!mountFullDisk(dir.filePath(QStringLiteral("disk"))))
                _exit(78);
            put(dir.filePath(QStringLiteral("disk/old.nod")), "\"old\"\r\n");
        } else if (!becomeNobody()) {
            _exit(77);
        }
        Editor e;
        e.dialogs.looseScript();
        e.window.show();
        // Large fills paint through Qt's thread pool, whose threads a forked child lacks:
        // the child waits for its tasks without painting.
        e.window.setUpdatesEnabled(false);
        Scene s{e, dir};
        input.give(s);
        check(s);
        // The disk goes with the child: what it holds is looked at here.
        if (input.where == BadInput::OnFull1MiBDisk && input.intact && !QTest::currentTestFailed())
            input.intact(s);
        // _exit() ends the child on the spot. Returning would run the remaining rows a second time
        // and let the child's copy of `dir` delete the folder the parent still has to look into.
        _exit(QTest::currentTestFailed() ? 1 : 0);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // False when a signal ended the child, so a crash there fails the row just as a failed check
    // does.
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        QSKIP("No unprivileged user to run as: permission bits refuse root nothing.");
    if (WEXITSTATUS(status) == 78)
        QSKIP("A disk of 1 MiB cannot be mounted here: that takes root and mount rights.");
    QCOMPARE(WEXITSTATUS(status), 0);
    if (input.where == BadInput::OnFull1MiBDisk)
        return;
    // The child's window is gone. This editor only completes the Scene that `intact` takes and is
    // never shown.
    Editor e;
    Scene s{e, dir};
    if (input.intact)
        input.intact(s);
}

int main(int argc, char* argv[])
{
    // Comes before the application object and any tree, which is why main() is written out instead
    // of left to QTEST_MAIN.
    reserveMainStack();  // as quendle's main() does: the deepest tree takes a deep stack
    QApplication app(argc, argv);
    TestBadInput test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_badinput.moc"
