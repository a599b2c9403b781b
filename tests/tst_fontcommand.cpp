// SPDX-License-Identifier: MIT
#include "support/editorfixture.h"

#include <QFontDatabase>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::Shown;

// Runs the tree's font command against scripted dialogs and checks both what the dialog is given
// and what the tree's font is afterwards. Each test queues its answer on the editor's dialogs
// before it starts the command, then reads the recorded dialogs or the tree's font. The tests that
// compare fonts start from one shared font.
class TestFontCommand : public QObject {
    Q_OBJECT

private slots:
    void dialogOpensOnTheTreeFont();
    void cancel_keepsTheFont();
    void ok_appliesToEveryLabel();
    void ok_withoutChanges_keepsAllSix();
    void byButtonAndMenu();
};

namespace {

QFont startingFont()
{
    // Only the family comes from the system, so it is one this machine has; size and styles are
    // set here.
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    // 8.25 is 33/4, exact in binary, so it passes through the request's float unchanged; 8.1 would
    // not.
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

}  // namespace

void TestFontCommand::dialogOpensOnTheTreeFont()
{
    Editor e;
    e.tree().setTreeFont(startingFont());
    e.dialogs.cancelFont();
    e.commands.view().chooseTreeFont();
    const Shown& dlg = e.dialogs.shown().first();
    QCOMPARE(dlg.kind, Shown::Font);
    QCOMPARE(dlg.font.title, QStringLiteral("Select font"));
    QCOMPARE(dlg.font.options, FontDialogOption::ScreenFonts | FontDialogOption::Effects);
    QCOMPARE(dlg.font.family, startingFont().family());
    QCOMPARE(dlg.font.pointSize, 8.25f);
    QVERIFY(dlg.font.bold);
    QVERIFY(!dlg.font.italic);
    QVERIFY(!dlg.font.strikeOut);
    QVERIFY(dlg.font.underline);
}

void TestFontCommand::cancel_keepsTheFont()
{
    Editor e;
    e.tree().setTreeFont(startingFont());
    e.dialogs.pickFont(nullptr);
    e.commands.view().chooseTreeFont();
    QCOMPARE(e.tree().font(), startingFont());
}

void TestFontCommand::ok_appliesToEveryLabel()
{
    Editor e;
    QVERIFY(e.showActive());
    // Without a row, sizeHintForRow(0) is -1 before and after, and the height check could not
    // pass.
    e.tree().treeModel().add(QStringLiteral("A"));
    e.tree().setTreeFont(startingFont());
    const int rowBefore = e.tree().sizeHintForRow(0);
    e.dialogs.pickFont([](FontRequest& d) {
        // Each style is the reverse of the starting font's, so one left unapplied shows.
        d.pointSize = 20.5f;
        d.bold = false;
        d.italic = true;
        d.strikeOut = true;
        d.underline = false;
    });
    e.commands.view().chooseTreeFont();
    const QFont font = e.tree().font();
    QCOMPARE(font.pointSizeF(), 20.5);
    QVERIFY(!font.bold());
    QVERIFY(font.italic());
    QVERIFY(font.strikeOut());
    QVERIFY(!font.underline());
    QVERIFY(e.tree().sizeHintForRow(0) > rowBefore);
    QCOMPARE(e.dialogs.shown().size(), 1);  // no message follows
}

void TestFontCommand::ok_withoutChanges_keepsAllSix()
{
    Editor e;
    e.tree().setTreeFont(startingFont());
    // Accepts the request as filled in: family, size and four styles must survive the round trip.
    e.dialogs.pickFont([](FontRequest&) {});
    e.commands.view().chooseTreeFont();
    QCOMPARE(e.tree().font(), startingFont());
}

void TestFontCommand::byButtonAndMenu()
{
    Editor e;
    // One answer for each of the two openings below.
    e.dialogs.cancelFont().cancelFont();
    // Chosen by position: a button inserted before it shifts the index.
    QTest::mouseClick(e.window.findChild<ToolBar*>()->buttons().at(5), Qt::LeftButton);
    e.window.action(CommandId::ChooseFont)->trigger();
    QCOMPARE(e.dialogs.shown().size(), 2);
    QCOMPARE(e.dialogs.shown().last().kind, Shown::Font);
}

QTEST_MAIN(TestFontCommand)
#include "tst_fontcommand.moc"
