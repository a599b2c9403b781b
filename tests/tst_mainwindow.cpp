#include "frmmain.h"
#include "layout.h"
#include "scripteddialogs.h"

#include <QMenuBar>
#include <QTest>

using namespace quendle;
using quendle::test::ScriptedDialogs;

// A window whose menu arrays record which item ran.
struct RecordingWindow {
    frmMain window;
    ScriptedDialogs dialogs;
    QStringList ran;

    RecordingWindow()
    {
        window.setDialogs(&dialogs);
        const std::pair<MenuArray, int> items[] = {
            {MenuArray::Node, 0},       {MenuArray::Node, 1},       {MenuArray::Node, 2},
            {MenuArray::Node, 3},       {MenuArray::Node, 4},       {MenuArray::Node, 5},
            {MenuArray::NodeExpand, 0}, {MenuArray::NodeExpand, 1}, {MenuArray::Params, 0},
        };
        for (const auto& [array, index] : items) {
            const QString name = QStringLiteral("%1/%2").arg(int(array)).arg(index);
            window.setArrayHandler(array, index, [this, name] { ran << name; });
        }
        window.setSaveHandler([this] { ran << QStringLiteral("save"); });
        window.setOpenHandler([this] { ran << QStringLiteral("open"); });
        window.mnuViewToolbar()->setChecked(true);
        window.mnuViewStatusbar()->setChecked(true);
        window.show();
        window.activateWindow();
    }
};

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    void menus_data();
    void menus();
    void caption_andInitialClientArea();
    void shortcutsReachCommands_whileTreeHasFocus_data();
    void shortcutsReachCommands_whileTreeHasFocus();
    void toolbar_data();
    void toolbar();
    void toolbarButtons_areWired();
    void disabledItem_doesNothingByAnyRoad();
    void unlistedIndex_showsUnknownButton();
    void popup_onRightPressOnly_data();
    void popup_onRightPressOnly();
    void helpAndAbout();
    void viewToggles_layOutTheWindow();
    void tooLow_thenLargeAgain();
    void statusBox();
};

void TestMainWindow::menus_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    const char* rows[][3] = {
        {"mnuNodeMas(0)", "&Append Node", "Ctrl+A"},
        {"mnuNodeMas(1)", "&Insert Node", "Ctrl+I"},
        {"mnuNodeMas(2)", "&Delete Node", "Ctrl+D"},
        {"mnuNodeMas(3)", "Add &Child Node", "Ctrl+C"},
        {"mnuNodeMas(4)", "Clear &Tree View", "Ctrl+T"},
        {"mnuNodeMas(5)", "Change Node &Parent", "Ctrl+P"},
        {"mnuNodeSave", "&Save tree view", "Ctrl+S"},
        {"mnuNodeOpen", "&Open tree view", "Ctrl+O"},
        {"mnuNodeExpandMas(0)", "&Expand all nodes", "Ctrl+E"},
        {"mnuNodeExpandMas(1)", "Co&llapse all nodes", "Ctrl+L"},
        {"mnuExit", "E&xit", ""},
        {"mnuViewToolbar", "&Toolbar", ""},
        {"mnuViewStatusbar", "&Statusbar", ""},
        {"mnuParamsMas(0)", "&Font...", ""},
        {"mnuHelpF1", "&Call help", "F1"},
        {"mnuAbout", "&About", "Ctrl+F1"},
    };
    for (const auto& row : rows)
        QTest::newRow(row[0]) << row[0] << row[1] << row[2];
}

void TestMainWindow::menus()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    frmMain window;
    auto* action = window.findChild<QAction*>(name);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->shortcut().toString(QKeySequence::PortableText), shortcut);
    QVERIFY(action->isEnabled());
    QVERIFY(!action->isChecked());
}

void TestMainWindow::caption_andInitialClientArea()
{
    frmMain window;
    QCOMPARE(window.windowTitle(), QStringLiteral("Quendle"));
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        menus << menu->text();
    QCOMPARE(menus, QStringList({"&Nodes", "&View", "&Params", "&?"}));
    // Separators stand where the menu has them.
    QStringList nodeMenu;
    for (QAction* item : window.mnuNode()->actions())
        nodeMenu << (item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(nodeMenu.join(u'|'),
             QStringLiteral("&Append Node|&Insert Node|&Delete Node|Add &Child Node|Clear &Tree "
                            "View|Change Node &Parent|-|&Save tree view|&Open tree view|-|&Expand "
                            "all nodes|Co&llapse all nodes|-|E&xit"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.ScaleWidth(), 5055.0);
    QCOMPARE(window.ScaleHeight(), 3375.0);
}

void TestMainWindow::shortcutsReachCommands_whileTreeHasFocus_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("ran");
    QTest::newRow("Ctrl+A append") << int(Qt::Key_A) << int(Qt::ControlModifier) << "0/0";
    QTest::newRow("Ctrl+I insert") << int(Qt::Key_I) << int(Qt::ControlModifier) << "0/1";
    QTest::newRow("Ctrl+D delete") << int(Qt::Key_D) << int(Qt::ControlModifier) << "0/2";
    QTest::newRow("Ctrl+C add child") << int(Qt::Key_C) << int(Qt::ControlModifier) << "0/3";
    QTest::newRow("Ctrl+T clear") << int(Qt::Key_T) << int(Qt::ControlModifier) << "0/4";
    QTest::newRow("Ctrl+P change parent") << int(Qt::Key_P) << int(Qt::ControlModifier) << "0/5";
    QTest::newRow("Ctrl+S save") << int(Qt::Key_S) << int(Qt::ControlModifier) << "save";
    QTest::newRow("Ctrl+O open") << int(Qt::Key_O) << int(Qt::ControlModifier) << "open";
    QTest::newRow("Ctrl+E expand") << int(Qt::Key_E) << int(Qt::ControlModifier) << "1/0";
    QTest::newRow("Ctrl+L collapse") << int(Qt::Key_L) << int(Qt::ControlModifier) << "1/1";
}

void TestMainWindow::shortcutsReachCommands_whileTreeHasFocus()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, ran);
    RecordingWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.window.TreeView1()->Add(QStringLiteral("A"));
    w.window.TreeView1()->setFocus();
    QTest::keyClick(w.window.TreeView1(), static_cast<Qt::Key>(key),
                    static_cast<Qt::KeyboardModifiers>(modifiers));
    QCOMPARE(w.ran, QStringList{ran});
}

void TestMainWindow::toolbar_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("ran");
    QTest::newRow("1") << 0 << "Append"
                       << "Append Node"
                       << "Append Node As Last Node"
                       << "0/0";
    QTest::newRow("2") << 1 << "Insert"
                       << "Insert Node"
                       << "Insert Node Before Selected Node"
                       << "0/1";
    QTest::newRow("3") << 2 << "Delete"
                       << "Delete Node"
                       << "Delete Selected Node"
                       << "0/2";
    QTest::newRow("4") << 3 << "Add Child"
                       << "Add Child Node"
                       << "Add Child Node"
                       << "0/3";
    QTest::newRow("5") << 4 << "Clear"
                       << "Clear Tree View"
                       << "Clear Tree View"
                       << "0/4";
    QTest::newRow("6") << 5 << "Font"
                       << "Font"
                       << "Set Font"
                       << "2/0";
}

void TestMainWindow::toolbar()
{
    QFETCH(int, button);
    QFETCH(QString, caption);
    QFETCH(QString, key);
    QFETCH(QString, toolTip);
    QFETCH(QString, ran);
    RecordingWindow w;
    QCOMPARE(w.window.Toolbar1()->buttons().size(), 6);
    QToolButton* b = w.window.Toolbar1()->buttons().at(button);
    QCOMPARE(b->text(), caption);
    QCOMPARE(ToolBar::keyOf(*b), key);
    QCOMPARE(b->toolTip(), toolTip);
    QVERIFY(!b->icon().isNull());
    QVERIFY(!b->icon().pixmap(16, 16).isNull());
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(w.ran, QStringList{ran});
    QVERIFY(w.dialogs.shown().isEmpty());
}

void TestMainWindow::toolbarButtons_areWired()
{
    RecordingWindow w;
    w.window.Toolbar1_ButtonClick(QStringLiteral("append node"));
    w.window.Toolbar1_ButtonClick(QStringLiteral("Append Node "));
    w.window.Toolbar1_ButtonClick(QStringLiteral("Save"));
    QVERIFY(w.ran.isEmpty());
    QCOMPARE(w.dialogs.texts(), QStringList(3, QStringLiteral("Unknown button")));
    for (const auto& shown : w.dialogs.shown()) {
        QCOMPARE(shown.icon, MsgIcon::Warning);
        QCOMPARE(shown.buttons, MsgButtons::Ok);
        QCOMPARE(shown.caption, QStringLiteral("Error"));
    }
}

void TestMainWindow::disabledItem_doesNothingByAnyRoad()
{
    RecordingWindow w;
    QVERIFY(QTest::qWaitForWindowActive(&w.window));
    w.window.mnuNodeMas().at(2)->setEnabled(false);
    w.window.TreeView1()->setFocus();
    QTest::keyClick(w.window.TreeView1(), Qt::Key_D, Qt::ControlModifier);
    w.window.mnuNodeMas().at(2)->trigger();
    QTest::mouseClick(w.window.Toolbar1()->buttons().at(2), Qt::LeftButton);
    w.window.mnuNodeMas_Click(2);
    QVERIFY(w.ran.isEmpty());
    QVERIFY(w.dialogs.shown().isEmpty());
    w.window.mnuNodeMas().at(2)->setEnabled(true);
    w.window.mnuNodeMas_Click(2);
    QCOMPARE(w.ran, QStringList{QStringLiteral("0/2")});
}

void TestMainWindow::unlistedIndex_showsUnknownButton()
{
    RecordingWindow w;
    w.window.mnuNodeMas_Click(6);
    w.window.mnuNodeMas_Click(-1);
    w.window.mnuNodeExpandMas_Click(2);
    w.window.mnuParamsMas_Click(1);
    QVERIFY(w.ran.isEmpty());
    QCOMPARE(w.dialogs.texts(), QStringList(4, QStringLiteral("Unknown button")));
    QCOMPARE(w.dialogs.shown().first().caption, QStringLiteral("Error"));
}

void TestMainWindow::popup_onRightPressOnly_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("opens");
    QTest::newRow("right") << int(Qt::RightButton) << true;
    QTest::newRow("left") << int(Qt::LeftButton) << false;
    QTest::newRow("middle") << int(Qt::MiddleButton) << false;
    QTest::newRow("left and right") << int(Qt::LeftButton | Qt::RightButton) << false;
}

void TestMainWindow::popup_onRightPressOnly()
{
    QFETCH(int, buttons);
    QFETCH(bool, opens);
    RecordingWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    QWidget* viewport = w.window.TreeView1()->viewport();
    const QPoint at(10, 10);
    const auto held = static_cast<Qt::MouseButtons>(buttons);
    const Qt::MouseButton pressed = held & Qt::RightButton  ? Qt::RightButton
                                    : held & Qt::LeftButton ? Qt::LeftButton
                                                            : Qt::MiddleButton;
    QMouseEvent press(QEvent::MouseButtonPress, at, viewport->mapToGlobal(at), pressed, held,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QCOMPARE(w.window.mnuNode()->isVisible(), opens);  // on the press, before any release
    w.window.mnuNode()->hide();
}

void TestMainWindow::helpAndAbout()
{
    RecordingWindow w;
    w.window.mnuHelpF1()->trigger();
    w.window.mnuAbout()->trigger();
    const auto& shown = w.dialogs.shown();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, QStringLiteral("Help not implemented, sorry..."));
    QCOMPARE(shown[0].icon, MsgIcon::Information);
    QCOMPARE(shown[0].buttons, MsgButtons::Ok);
    QCOMPARE(shown[0].caption, QStringLiteral("Quendle"));
    QVERIFY(shown[1].text.startsWith(QStringLiteral("Velquist\nCopyright ")));
    QCOMPARE(shown[1].icon, MsgIcon::Information);
    QCOMPARE(shown[1].caption, QStringLiteral("About"));
}

void TestMainWindow::viewToggles_layOutTheWindow()
{
    RecordingWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    frmMain& f = w.window;
    auto twips = [](const QWidget* widget) {
        const QRect g = widget->geometry();
        return TwipsRect{g.x() * 15.0, g.y() * 15.0, g.width() * 15.0, g.height() * 15.0};
    };
    const double W = f.ScaleWidth();
    const double H = f.ScaleHeight();
    const double toolbarH = f.Toolbar1()->height() * 15.0;
    const double statusH = f.TextStatus()->height() * 15.0;
    QVERIFY(toolbarH > 0);
    QCOMPARE(twips(f.Toolbar1()), (TwipsRect{0, 0, W, toolbarH}));
    QCOMPARE(twips(f.TextStatus()), (TwipsRect{0, H - statusH, W, statusH}));
    QCOMPARE(twips(f.TreeView1()), (TwipsRect{0, toolbarH, W, H - toolbarH - statusH}));

    f.mnuViewToolbar()->trigger();
    QVERIFY(!f.mnuViewToolbar()->isChecked());
    QVERIFY(!f.Toolbar1()->isVisible());
    QCOMPARE(twips(f.TreeView1()), (TwipsRect{0, 0, W, H - statusH}));
    f.mnuViewStatusbar_Click();
    QVERIFY(!f.mnuViewStatusbar()->isChecked());
    QVERIFY(!f.TextStatus()->isVisible());
    QCOMPARE(twips(f.TreeView1()), (TwipsRect{0, 0, W, H}));
    f.mnuViewToolbar_Click();
    f.mnuViewStatusbar()->trigger();
    QVERIFY(f.mnuViewToolbar()->isChecked());
    QCOMPARE(twips(f.TreeView1()), (TwipsRect{0, toolbarH, W, H - toolbarH - statusH}));
}

void TestMainWindow::tooLow_thenLargeAgain()
{
    RecordingWindow w;
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    frmMain& f = w.window;
    const QRect before = f.TreeView1()->geometry();
    f.resize(f.width(), f.menuBar()->height() + 20);
    QTRY_VERIFY(f.ScaleHeight() <= 20 * 15);
    QCOMPARE(f.TreeView1()->geometry(), before);
    QCOMPARE(f.TextStatus()->y() + f.TextStatus()->height(), f.centralWidget()->height());
    f.resize(600, 500);
    QTRY_COMPARE(f.TreeView1()->width(), f.centralWidget()->width());
    QCOMPARE(f.TreeView1()->y(), f.Toolbar1()->height());
    QCOMPARE(f.TreeView1()->y() + f.TreeView1()->height(), f.TextStatus()->y());
}

void TestMainWindow::statusBox()
{
    frmMain window;
    QLineEdit* status = window.TextStatus();
    QCOMPARE(status->text(), QStringLiteral("Ready"));
    QVERIFY(status->isReadOnly());
    QCOMPARE(status->palette().color(QPalette::Base), status->palette().color(QPalette::Button));
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
