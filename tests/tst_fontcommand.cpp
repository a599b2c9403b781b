#include "editorfixture.h"

#include <QFontDatabase>

using namespace quendle;
using quendle::test::Editor;
using quendle::test::Shown;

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
    QFont font(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
    font.setPointSizeF(8.25);
    font.setBold(true);
    font.setUnderline(true);
    return font;
}

}  // namespace

void TestFontCommand::dialogOpensOnTheTreeFont()
{
    Editor e;
    e.tree().SetFont(startingFont());
    e.dialogs.cancelFont();
    e.commands.ChooseTreeFont();
    const Shown& dlg = e.dialogs.shown().first();
    QCOMPARE(dlg.kind, Shown::Font);
    QCOMPARE(dlg.cdlg.DialogTitle, QStringLiteral("Select font"));
    QCOMPARE(dlg.cdlg.Flags, 257);
    QCOMPARE(dlg.cdlg.FontName, startingFont().family());
    QCOMPARE(dlg.cdlg.FontSize, 8.25f);
    QVERIFY(dlg.cdlg.FontBold);
    QVERIFY(!dlg.cdlg.FontItalic);
    QVERIFY(!dlg.cdlg.FontStrikethru);
    QVERIFY(dlg.cdlg.FontUnderline);
}

void TestFontCommand::cancel_keepsTheFont()
{
    Editor e;
    e.tree().SetFont(startingFont());
    e.dialogs.chooseFont(nullptr);
    e.commands.ChooseTreeFont();
    QCOMPARE(e.tree().Font(), startingFont());
}

void TestFontCommand::ok_appliesToEveryLabel()
{
    Editor e;
    QVERIFY(e.showActive());
    e.tree().Add(QStringLiteral("A"));
    e.tree().SetFont(startingFont());
    const int rowBefore = e.tree().sizeHintForRow(0);
    e.dialogs.chooseFont([](CommonDialog& d) {
        d.FontSize = 20.5f;
        d.FontBold = false;
        d.FontItalic = true;
        d.FontStrikethru = true;
        d.FontUnderline = false;
    });
    e.commands.ChooseTreeFont();
    const QFont font = e.tree().Font();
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
    e.tree().SetFont(startingFont());
    e.dialogs.chooseFont([](CommonDialog&) {});
    e.commands.ChooseTreeFont();
    QCOMPARE(e.tree().Font(), startingFont());
}

void TestFontCommand::byButtonAndMenu()
{
    Editor e;
    e.dialogs.cancelFont().cancelFont();
    QTest::mouseClick(e.window.Toolbar1()->buttons().at(5), Qt::LeftButton);
    e.window.mnuParamsMas().first()->trigger();
    QCOMPARE(e.dialogs.shown().size(), 2);
    QCOMPARE(e.dialogs.shown().last().kind, Shown::Font);
}

QTEST_MAIN(TestFontCommand)
#include "tst_fontcommand.moc"
