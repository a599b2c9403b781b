// SPDX-License-Identifier: MIT
// Every command's keys with two and three windows open: a key pressed in one window runs the
// command of that window alone, and no key is claimed twice.
#include "app/editors.h"
#include "commands/commands.h"
#include "document/recoveryfile.h"
#include "support/programfixture.h"
#include "support/scripteddialogs.h"
#include "support/settingsfixture.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>

using namespace quendle;
using quendle::test::ScriptedDialogs;

namespace {

// The program's windows over folders of the test's own; each box not scripted is given up.
struct Program : test::ProgramFixture {
    Program() : ProgramFixture(test::Script::Loose) {}

    MainWindow& window(int i) { return *editors.all().at(std::size_t(i))->window; }

    // `count` windows shown, each with a tree of its own and a step to undo.
    void open(int count)
    {
        for (int i = 0; i < count; ++i) {
            Editors::Editor& e = editors.openWindow();
            e.window->show();
            QVERIFY(QTest::qWaitForWindowExposed(e.window.get()));
            auto& dialogs = static_cast<ScriptedDialogs&>(*e.dialogs);
            dialogs.type(QStringLiteral("Root %1").arg(i));
            e.commands->edit().appendNode();
            e.window->treeView()->selectNode(1);
        }
    }

    // Makes window i the active one, its tree with the focus, as a click on it would.
    bool activate(int i)
    {
        MainWindow& w = window(i);
        w.activateWindow();
        if (!QTest::qWaitForWindowActive(&w))
            return false;
        w.treeView()->setFocus();
        return QApplication::focusWidget() == w.treeView();
    }
};

// The commands of the table that have keys, by object name, with their first key.
QList<QPair<QString, QKeySequence>> commandKeys(MainWindow& window)
{
    QList<QPair<QString, QKeySequence>> keys;
    for (const QAction* action : window.findChildren<QAction*>()) {
        if (!action->objectName().isEmpty() && !action->shortcuts().isEmpty())
            keys.append({action->objectName(), action->shortcuts().first()});
    }
    return keys;
}

}  // namespace

class TestWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void everyKey_runsItsCommandInTheActiveWindowOnly_data();
    void everyKey_runsItsCommandInTheActiveWindowOnly();
};

void TestWindowKeys::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestWindowKeys::everyKey_runsItsCommandInTheActiveWindowOnly_data()
{
    QTest::addColumn<int>("windows");
    QTest::addColumn<int>("pressedIn");
    QTest::newRow("two windows, keys in the first") << 2 << 0;
    QTest::newRow("two windows, keys in the second") << 2 << 1;
    QTest::newRow("three windows, keys in the middle one") << 3 << 1;
}

void TestWindowKeys::everyKey_runsItsCommandInTheActiveWindowOnly()
{
    QFETCH(int, windows);
    QFETCH(int, pressedIn);
    // A key two actions claim runs neither: Qt says so, and the test fails on it.
    QTest::failOnWarning(QRegularExpression(QStringLiteral("Ambiguous shortcut")));
    Program p;
    p.open(windows);
    const QList<QPair<QString, QKeySequence>> keys = commandKeys(p.window(0));
    QVERIFY(keys.size() > 20);
    int pressed = 0;
    for (const auto& [name, key] : keys) {
        // New Window and Open in New Window add a window: they are pressed last, once the
        // others are done.
        if (name == u"mnuNodeNewWindow" || name == u"mnuNodeOpenInNewWindow")
            continue;
        QVERIFY2(p.activate(pressedIn), qPrintable(name));
        QAction* own = p.window(pressedIn).findChild<QAction*>(name);
        if (!own->isEnabled())
            continue;  // nothing to undo or redo, no change of parent waiting
        QList<int> triggered(windows, 0);
        QList<QMetaObject::Connection> heard;
        for (int i = 0; i < windows; ++i) {
            heard << QObject::connect(p.window(i).findChild<QAction*>(name), &QAction::triggered,
                                      [&triggered, i] { ++triggered[i]; });
        }
        const QKeyCombination combination = key[0];
        QTest::keyClick(QApplication::focusWidget(), combination.key(),
                        combination.keyboardModifiers());
        for (const QMetaObject::Connection& c : heard)
            QObject::disconnect(c);
        // A box the command opened is given up; whatever the command left open goes.
        for (QWidget* popup = QApplication::activePopupWidget(); popup;
             popup = QApplication::activePopupWidget())
            popup->close();
        QList<int> expected(windows, 0);
        expected[pressedIn] = 1;
        QVERIFY2(triggered == expected,
                 qPrintable(QStringLiteral("%1 (%2)").arg(name, key.toString())));
        ++pressed;
    }
    QVERIFY(pressed > 15);
    // New Window, from the window pressed in: one window more, beside the others.
    QVERIFY(p.activate(pressedIn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(int(p.editors.all().size()), windows + 1);
    // Open in New Window: one more, on the tree of the window pressed in.
    QVERIFY(p.activate(pressedIn));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N,
                    Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(int(p.editors.all().size()), windows + 2);
    QCOMPARE(&p.editors.all().back()->window->document(), &p.window(pressedIn).document());
}

QTEST_MAIN(TestWindowKeys)
#include "tst_windowkeys.moc"
