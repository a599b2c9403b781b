// SPDX-License-Identifier: MIT
// The program under a real Wayland compositor (tests/wayland/session.sh starts one): the
// window opens, a tree file named on the command line opens, the clipboard reaches other
// programs and comes back from them, a close keeps the tree, and the window's size is
// restored while its place on the screen is left to the compositor.
#include "app/startup.h"
#include "app/windowsettings.h"
#include "commands/commands.h"
#include "support/outline.h"
#include "support/programfixture.h"
#include "support/treebuilder.h"
#include "tree/treefile.h"
#include "window/mainwindow.h"

#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QtTest>

using namespace quendle;

namespace {

struct Session : test::ProgramFixture {
    Editors::Editor& editor = editors.add();
    test::ScriptedDialogs& dialogs = ProgramFixture::dialogs(editor);
    MainWindow& window = *editor.window;
    Commands& commands = *editor.commands;

    bool showActive()
    {
        window.show();
        window.activateWindow();
        // Wayland lets no window activate itself: the compositor gives the new window the
        // keyboard, which the clipboard needs.
        return QTest::qWaitForWindowExposed(&window);
    }
    TreeView& tree() { return *window.treeView(); }
    QStringList outline() const { return test::outlineOf(window.treeView()->treeModel()); }
};

// What another program reads from the clipboard, or puts on it. The events go on while it
// runs: what this program put on the clipboard it hands over from its event loop.
bool ended(QProcess& process)
{
    QElapsedTimer clock;
    clock.start();
    while (process.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        QTest::qWait(10);
    return process.state() == QProcess::NotRunning && process.exitCode() == 0;
}

QString wlPaste()
{
    QProcess paste;
    paste.start(
        QStringLiteral("wl-paste"),
        {QStringLiteral("--no-newline"), QStringLiteral("--type"), QStringLiteral("text/plain")});
    if (!ended(paste))
        return QStringLiteral("(wl-paste failed)");
    return QString::fromUtf8(paste.readAllStandardOutput());
}

bool wlCopy(const QByteArray& text)
{
    QProcess copy;
    copy.start(QStringLiteral("wl-copy"), {QStringLiteral("--type"), QStringLiteral("text/plain")});
    copy.write(text);
    copy.closeWriteChannel();
    return ended(copy);
}

}  // namespace

class TestWayland final : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        QVERIFY2(qEnvironmentVariableIsEmpty("DISPLAY"), "nothing may fall back to X11");
    }

    void fileOnTheCommandLine_opensInTheShownWindow()
    {
        Session s;
        QVERIFY(s.showActive());
        const QString path = s.settings.filePath(QStringLiteral("tree.nod"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\"A\"\r\n\"A\\B\"\r\n");
        file.close();
        s.dialogs.ok().cancel();  // open it, do not expand
        runStartup(s.window, s.commands, *s.settingsStore, path);
        QVERIFY(s.dialogs.waitForTasks());
        QVERIFY(s.dialogs.allAnswered());
        QCOMPARE(s.outline(), (QStringList{"A", "A\\B"}));
    }

    // Copy gives the compositor's clipboard the tree's text, which another program reads;
    // what another program copies, Paste takes.
    void clipboard_roundTripsThroughOtherPrograms()
    {
        Session s;
        QVERIFY(s.showActive());
        s.tree().treeModel().rebuild([](Nodes& nodes) {
            test::apply(nodes, {"+Fruit", "1>Apple"});
        });
        s.tree().selectNode(1);
        s.commands.exchange().copyNode();
        QTRY_COMPARE_WITH_TIMEOUT(wlPaste(), QStringLiteral("Fruit\n\tApple\n"), 10000);

        QVERIFY(wlCopy("Nuts\n\tPecan\n"));
        QTRY_VERIFY_WITH_TIMEOUT(
            QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Nuts")), 10000);
        s.tree().selectNode(1);  // after it, among the roots
        s.commands.exchange().paste();
        QCOMPARE(s.outline(), (QStringList{"Fruit", "Fruit\\Apple", "Nuts", "Nuts\\Pecan"}));
    }

    void close_keepsTheUnsavedTree()
    {
        Session s;
        QVERIFY(s.showActive());
        s.dialogs.type(QStringLiteral("Kept"));
        s.commands.edit().appendNode();
        const QString folder = s.store.folders().first();
        QVERIFY(s.window.close());
        const QStringList kept =
            QDir(folder).entryList({QStringLiteral("recovery*.nod")}, QDir::Files);
        QCOMPARE(kept.size(), 1);
        Nodes nodes;
        readTreeFile(QDir(folder).filePath(kept.first()), nodes);
        QCOMPARE(test::outline(nodes), QStringList{"[Kept]"});
    }

    // The compositor places the window; the size stored applies, and the place stored by a
    // session where windows place themselves is kept for the next such session.
    void placement_sizeApplies_placeKeptForX11()
    {
        Session s;
        s.settingsStore->setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("1500"));
        s.settingsStore->setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("1200"));
        s.settingsStore->setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("9000"));
        s.settingsStore->setValue(QStringLiteral("Settings/MainHeight"), QStringLiteral("6000"));
        loadSettings(s.window, *s.settingsStore);
        QVERIFY(s.showActive());
        QTRY_COMPARE(s.window.widthTwips(), 9000.0);
        QTRY_COMPARE(s.window.heightTwips(), 6000.0);
        s.window.resize(700, 450);
        QTRY_COMPARE(s.window.width(), 700);
        saveSettings(s.window, *s.settingsStore);
        QCOMPARE(s.settingsStore->value(QStringLiteral("Settings/MainLeft")).toString(),
                 QStringLiteral("1500"));
        QCOMPARE(s.settingsStore->value(QStringLiteral("Settings/MainTop")).toString(),
                 QStringLiteral("1200"));
        QCOMPARE(s.settingsStore->value(QStringLiteral("Settings/MainWidth")).toDouble(),
                 s.window.widthTwips());
    }
};

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
