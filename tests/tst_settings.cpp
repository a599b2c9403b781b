// SPDX-License-Identifier: MIT
// The settings: their texts, and the window's placement, state and tree font surviving a
// restart through a store on a temporary file.
#include "app/windowsettings.h"
#include "settings/settings.h"
#include "settings/settingstext.h"
#include "support/editorfixture.h"
#include "support/settingsfixture.h"

#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

using namespace quendle;
using quendle::test::Editor;

namespace {

// Picks which text conversion a row of textToValue() runs. A single data table can then cover five
// converters whose results have different types.
enum class Kind { Position, Size, State, Bool, FontSize };

// Brings every converter to one result type, so that textToValue() can compare with a double
// whatever the kind. An empty optional means the text was refused; a state becomes its number and
// a bool becomes 1 or 0, so "tRUE" and "-1" both come out as 1.
std::optional<double> convert(Kind kind, const QString& text)
{
    switch (kind) {
        case Kind::Position:
            return textToPosition(text);
        case Kind::Size:
            return textToSize(text);
        case Kind::State:
            // The optional is tested before it is read, because a refused text has to stay apart
            // from state 0, which is a valid result.
            if (const auto state = textToState(text))
                return *state;
            return std::nullopt;
        case Kind::Bool:
            // Testing the optional asks whether the text converted, and `*value` asks what it
            // said. "False" passes the first test and gives 0, while "Yes" fails it and gives an
            // empty optional.
            if (const auto value = textToBool(text))
                return *value ? 1 : 0;
            return std::nullopt;
        case Kind::FontSize:
            return textToFontSize(text);
    }
    // Reached only by a value outside the enumeration, since every case above returns.
    return std::nullopt;
}

// The order is a contract: properties(), the lists in oneKeyMissingOrBad_onlyThatPropertyStays()
// and the indexes given to its bad() helper all count positions in this array, 0 for MainLeft up
// to 10 for QuendleFontUnderline. A new key needs a matching entry in each of them, and the
// literal 11 in the loops and in closeMinimized_writesOnlyTheFontKeys() has to follow.
const char* const AllKeys[] = {
    "MainLeft",
    "MainTop",
    "MainWidth",
    "MainHeight",
    "MainWindowState",
    "QuendleFontBold",
    "QuendleFontItalic",
    "QuendleFontName",
    "QuendleFontSize",
    "QuendleFontStrikethru",
    "QuendleFontUnderline",
};

// Every property the settings carry, in the order of the keys.
QVariantList properties(MainWindow& form)
{
    // The types put in the list matter as much as the values, as the tests compare it with
    // hand-written lists: doubles for the placement and the point size, int for the state, bool
    // for the four font flags. The first four entries are the placement, which several tests cut
    // out with mid(0, 4).
    const QFont font = form.treeView()->font();
    return {form.leftTwips(),           form.topTwips(),  form.widthTwips(), form.heightTwips(),
            int(form.placementState()), font.bold(),      font.italic(),     font.family(),
            font.pointSizeF(),          font.strikeOut(), font.underline()};
}

// An installed face other than `face`, or an empty text when there is none.
QString otherFace(const QString& face)
{
    // Letter case is ignored so that the same face spelled differently does not count as another
    // one. Private families are passed over because they are meant for the system's own use and
    // not for selection by name.
    for (const QString& family : QFontDatabase::families()) {
        if (family.compare(face, Qt::CaseInsensitive) != 0 &&
            !QFontDatabase::isPrivateFamily(family))
            return family;
    }
    return QString();
}

// The primary screen's area without panels or docks, in pixels. Expected placements are built from
// it and not from fixed numbers, so that the tests hold on a screen of any size or origin.
QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

}  // namespace

// Lets a Kind travel through a QVariant, which is how QtTest keeps the columns of a data table.
// The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(Kind)

class TestSettings final : public QObject {
    Q_OBJECT

private:
    // Replaced by init() before each test function and each of its data rows, so nothing stored by
    // one row reaches the next. The _data() functions run before init() and must not use it or the
    // helpers below.
    std::unique_ptr<test::TemporarySettings> m_dir;
    QString path() const { return m_dir->path(); }
    // Opens the store anew at each call, and the caller owns the result. Tests write in an inner
    // block and then call this again, which plays the part of a program that ended and was started
    // once more.
    std::unique_ptr<QSettings> store() const { return m_dir->store(); }
    QStringList lines() const { return m_dir->lines(); }
    // Puts raw bytes in place, past the escaping QSettings would apply, so that a test can supply
    // content QSettings would never write itself. QVERIFY returns without a value on failure,
    // hence the void return type.
    void writeFile(const QByteArray& content) const { QVERIFY(m_dir->write(content)); }
    // Waits until the window system has really shown the window and then handles the events still
    // queued. Frame sizes and window states are only meaningful after that. A window that starts
    // minimized may never be exposed, so storedMinimized_startsMinimized() calls form.show()
    // itself.
    static void show(MainWindow& form)
    {
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCoreApplication::processEvents();
    }

private slots:
    // Fixes the default locale before the first data table is built; otherwise the rows of
    // valueToText_data() would be made in the locale of whoever runs the tests.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    void init()
    {
        m_dir = std::make_unique<test::TemporarySettings>();
        QVERIFY(m_dir->isValid());
    }
    // Runs after a failed test too, so a test that stopped while the German locale was set does
    // not pass it on to the next one.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void textToValue_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("converts");
        QTest::addColumn<double>("value");
        // The value may be left out for texts that must be refused, as textToValue() looks at it
        // only when `converts` is true.
        const auto row = [](const char* name, Kind kind, const char* text, bool converts,
                            double value = 0) {
            QTest::newRow(name) << kind << QString::fromUtf8(text) << converts << value;
        };
        row("position: whole", Kind::Position, "750", true, 750);
        row("position: negative", Kind::Position, "-60", true, -60);
        row("position: fraction", Kind::Position, "112.5", true, 112.5);
        row("position: blanks around", Kind::Position, "  750 ", true, 750);
        // In the German locale this would be a valid 112.5, and in the C locale the comma of the
        // next row could pass for a group separator and give 1500. Both must be refused under
        // either locale, so a file means the same number everywhere.
        row("position: decimal comma", Kind::Position, "112,5", false);
        row("position: group separator", Kind::Position, "1,500", false);
        row("position: not a number", Kind::Position, "left", false);
        row("position: empty", Kind::Position, "", false);
        // "nan" and "inf" are texts that number parsers commonly accept, so the rows make sure
        // they do not end up as coordinates.
        row("position: nan", Kind::Position, "nan", false);
        row("position: infinite", Kind::Position, "inf", false);
        row("position: beyond any screen", Kind::Position, "-1e9", false);
        row("size: whole", Kind::Size, "9000", true, 9000);
        row("size: zero", Kind::Size, "0", false);
        row("size: negative", Kind::Size, "-15", false);
        row("size: absurd", Kind::Size, "1e12", false);
        row("size: number and text", Kind::Size, "9000px", false);
        row("state: normal", Kind::State, "0", true, 0);
        row("state: minimized", Kind::State, "1", true, 1);
        row("state: maximized", Kind::State, "2", true, 2);
        row("state: three", Kind::State, "3", false);
        row("state: negative", Kind::State, "-1", false);
        row("state: fraction", Kind::State, "1.5", false);
        row("state: word", Kind::State, "Maximized", false);
        row("state: empty", Kind::State, "", false);
        row("bool: True", Kind::Bool, "True", true, 1);
        row("bool: False", Kind::Bool, "False", true, 0);
        row("bool: other case", Kind::Bool, "tRUE", true, 1);
        row("bool: minus one", Kind::Bool, "-1", true, 1);
        row("bool: zero", Kind::Bool, "0", true, 0);
        row("bool: word", Kind::Bool, "Yes", false);
        row("bool: empty", Kind::Bool, "", false);
        row("font size: fraction", Kind::FontSize, "8.25", true, 8.25);
        row("font size: whole", Kind::FontSize, "12", true, 12);
        // Sizes are kept to four decimal places: 8.123456 becomes 8.1235. The same rounding turns
        // 0.00004 into 0 in a later row, which is why that text is refused although it is above
        // zero.
        row("font size: past four places", Kind::FontSize, "8.123456", true, 8.1235);
        // The upper limit is inclusive: 1638 converts, and 1639 in the last row does not.
        row("font size: largest", Kind::FontSize, "1638", true, 1638);
        row("font size: decimal comma", Kind::FontSize, "8,25", false);
        row("font size: zero", Kind::FontSize, "0", false);
        row("font size: rounds to zero", Kind::FontSize, "0.00004", false);
        row("font size: negative", Kind::FontSize, "-8", false);
        row("font size: absurd", Kind::FontSize, "1639", false);
    }
    // Runs each row twice, first in the C locale and then in the German one, and expects the same
    // answer both times. QCOMPARE compares doubles with a small relative tolerance, so values such
    // as 8.1235 need not match to the last bit.
    void textToValue()
    {
        QFETCH(Kind, kind);
        QFETCH(QString, text);
        QFETCH(bool, converts);
        QFETCH(double, value);
        // Read the same in a locale whose decimal separator is a comma.
        for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
            QLocale::setDefault(locale);
            const std::optional<double> result = convert(kind, text);
            QCOMPARE(result.has_value(), converts);
            // An empty optional must not be dereferenced, so the value is compared only where a
            // conversion was expected and, by the check before, took place.
            if (converts)
                QCOMPARE(*result, value);
        }
    }

    // The conversions run here, while the table is being built, and the test function only
    // compares two finished texts. Changing the locale in valueToText() would therefore have no
    // effect, and the German locale has a test of its own below.
    void valueToText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("twips: whole") << twipsToText(750) << QStringLiteral("750");
        QTest::newRow("twips: negative") << twipsToText(-60) << QStringLiteral("-60");
        // A plain number conversion can keep the sign of a negative zero and give "-0"; the stored
        // text has to be "0".
        QTest::newRow("twips: minus zero") << twipsToText(-0.0) << QStringLiteral("0");
        QTest::newRow("twips: fraction") << twipsToText(112.5) << QStringLiteral("112.5");
        // A general number format with six significant digits would give "1.5e+06" here. The
        // digits have to be written out in full.
        QTest::newRow("twips: large, no exponent")
            << twipsToText(1500000) << QStringLiteral("1500000");
        QTest::newRow("size: quarter") << fontSizeToText(8.25) << QStringLiteral("8.25");
        QTest::newRow("size: whole") << fontSizeToText(12) << QStringLiteral("12");
        QTest::newRow("size: half") << fontSizeToText(10.5) << QStringLiteral("10.5");
        QTest::newRow("size: four places") << fontSizeToText(8.333333) << QStringLiteral("8.3333");
        // 7.99999 rounded to four places is 8.0000, and the trailing zeros and the point are then
        // dropped, leaving "8".
        QTest::newRow("size: rounds up to whole") << fontSizeToText(7.99999) << QStringLiteral("8");
        QTest::newRow("size: tiny fraction") << fontSizeToText(0.0205) << QStringLiteral("0.0205");
        QTest::newRow("bool: true") << boolToText(true) << QStringLiteral("True");
        QTest::newRow("bool: false") << boolToText(false) << QStringLiteral("False");
        QTest::newRow("state: maximized") << stateToText(2) << QStringLiteral("2");
    }
    void valueToText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(text, expected);
    }

    // The converters are called after the locale has changed, which the data table above cannot
    // do. A German number would have a decimal comma, and 1500000 might gain group separators; the
    // stored texts must have neither.
    void numbersWrittenWithPoint_inGermanLocale()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(fontSizeToText(8.25), QStringLiteral("8.25"));
        QCOMPARE(twipsToText(112.5), QStringLiteral("112.5"));
        QCOMPARE(twipsToText(1500000), QStringLiteral("1500000"));
    }

    // All rectangles are in pixels and stand for the outer window. The two screens lie side by
    // side, so x = 1280 is the first column of the second one.
    void placeOnScreens_data()
    {
        QTest::addColumn<QRect>("outer");
        QTest::addColumn<QList<QRect>>("areas");
        QTest::addColumn<QRect>("expected");
        const QRect first(0, 0, 1280, 800);
        const QRect second(1280, 0, 1920, 1080);
        QTest::newRow("on the screen")
            << QRect(100, 100, 400, 300) << QList{first} << QRect(100, 100, 400, 300);
        QTest::newRow("on the second screen")
            << QRect(1500, 100, 400, 300) << QList{first, second} << QRect(1500, 100, 400, 300);
        // With only the first screen left, x = 1500 is past its right edge. The window moves just
        // far enough to fit, to 1280 - 400 = 880, and y stays at 100 because that direction
        // already fitted.
        QTest::newRow("second screen gone")
            << QRect(1500, 100, 400, 300) << QList{first} << QRect(880, 100, 400, 300);
        // Both directions are too far out here: 1024 - 400 = 624 and 768 - 300 = 468.
        QTest::newRow("resolution lowered")
            << QRect(1700, 1000, 400, 300) << QList{QRect(0, 0, 1024, 768)}
            << QRect(624, 468, 400, 300);
        QTest::newRow("left of every screen")
            << QRect(-1000, 100, 400, 300) << QList{first} << QRect(0, 100, 400, 300);
        QTest::newRow("title bar above the top")
            << QRect(100, -200, 400, 300) << QList{first} << QRect(100, 0, 400, 300);
        // Starting at 1270, only 10 of the window's 400 pixels lie on the screen, too few to count
        // as reachable, so it is moved as if it were wholly outside.
        QTest::newRow("only a sliver shows")
            << QRect(1270, 100, 400, 300) << QList{first} << QRect(880, 100, 400, 300);
        // The counterpart to the sliver: from -300 with a width of 400, the rightmost 100 pixels
        // are on the screen. That is enough to drag the window by, so a placement the user may
        // have wanted is left alone.
        QTest::newRow("most of it left of the screen, title bar to grab")
            << QRect(-300, 100, 400, 300) << QList{first} << QRect(-300, 100, 400, 300);
        // A window larger than the area is first cut to its size, 2000 by 1000 becoming 1280 by
        // 800, after which only the area's own corner is left as a position.
        QTest::newRow("larger than the screen it went to")
            << QRect(3000, 3000, 2000, 1000) << QList{first} << QRect(0, 0, 1280, 800);
        // Each direction is treated by itself: the width shrinks from 2000 to 1280 and x becomes
        // 0, while y = 100 and the height of 300 already fit and stay.
        QTest::newRow("wider only: height kept")
            << QRect(3000, 100, 2000, 300) << QList{first} << QRect(0, 100, 1280, 300);
    }
    void placeOnScreens()
    {
        QFETCH(QRect, outer);
        QFETCH(QList<QRect>, areas);
        QFETCH(QRect, expected);
        // The namespace has to be spelled out, because inside the class the plain name finds this
        // test function. The third argument is the first area, matching the rows whose windows are
        // brought back to the first screen.
        QCOMPARE(quendle::placeOnScreens(outer, areas, areas.first()), expected);
    }

    void placeOnScreens_availableAreaBelowPanel()
    {
        // The primary screen's available area starts below a panel 30 pixels high.
        const QRect area(0, 30, 1280, 770);
        // The top edge at 10 is 20 pixels above the area, so only y changes, to 30. Clamping to 0
        // would leave the title bar under the panel.
        QCOMPARE(quendle::placeOnScreens(QRect(100, 10, 400, 300), {area}, area),
                 QRect(100, 30, 400, 300));
    }

    void emptyStore_keepsBuiltWindow_closeWritesAllEleven()
    {
        Editor formEditor;
        MainWindow& form = formEditor.window;
        // Taken before loading, so the comparison does not depend on what a new window's defaults
        // happen to be.
        const QVariantList built = properties(form);
        {
            const auto settings = store();
            loadSettings(form, *settings);
        }
        QCOMPARE(properties(form), built);
        QCOMPARE(int(form.placementState()), 0);
        show(form);

        const auto settings = store();
        saveSettings(form, *settings);
        QStringList keys = settings->allKeys();
        QStringList expected;
        for (const char* key : AllKeys)
            expected.append(QStringLiteral("Settings/") + QLatin1String(key));
        // The array follows the order of the properties and not the alphabet, so both lists are
        // sorted before they are compared. Comparing whole lists catches a surplus key as well as
        // a missing one.
        keys.sort();
        expected.sort();
        QCOMPARE(keys, expected);
        QVERIFY(lines().contains(QStringLiteral("MainWindowState=0")));
        QVERIFY(lines().contains(QStringLiteral("QuendleFontBold=False")));
    }

    void boldUprightFont_storedAsTrueFalseAndPoint_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    }
    void boldUprightFont_storedAsTrueFalseAndPoint()
    {
        QFETCH(QLocale, locale);
        // The locale is set before the window is built, and saving and loading both run under it,
        // so a decimal comma slipping in on either side would show in the German row.
        QLocale::setDefault(locale);
        Editor formEditor;
        MainWindow& form = formEditor.window;
        QFont font = form.treeView()->font();
        font.setBold(true);
        font.setItalic(false);
        font.setPointSizeF(8.25);
        form.treeView()->setTreeFont(font);
        {
            // The block ends the store's life before the file is read, and QSettings writes out
            // what is pending when it is destroyed.
            const auto settings = store();
            saveSettings(form, *settings);
        }
        const QStringList written = lines();
        QVERIFY2(written.contains(QStringLiteral("QuendleFontBold=True")),
                 qPrintable(written.join(u'|')));
        QVERIFY(written.contains(QStringLiteral("QuendleFontItalic=False")));
        QVERIFY(written.contains(QStringLiteral("QuendleFontSize=8.25")));

        Editor nextEditor;
        MainWindow& next = nextEditor.window;
        const auto settings = store();
        loadSettings(next, *settings);
        QCOMPARE(next.treeView()->font().pointSizeF(), 8.25);
        QVERIFY(next.treeView()->font().bold());
    }

    // A minimized window has no placement worth remembering, so saving must leave the five
    // placement keys as they were and write only the six font keys. The stored placement is never
    // loaded here: the window has its own, and any placement key written by mistake would very
    // likely differ from the stored text.
    void closeMinimized_writesOnlyTheFontKeys()
    {
        {
            const auto settings = store();
            settings->setValue(QStringLiteral("Settings/MainLeft"), QStringLiteral("1500"));
            settings->setValue(QStringLiteral("Settings/MainTop"), QStringLiteral("1200"));
            settings->setValue(QStringLiteral("Settings/MainWidth"), QStringLiteral("6000"));
            settings->setValue(QStringLiteral("Settings/MainHeight"), QStringLiteral("4500"));
            // State 2 is stored while the window is about to be in state 1, so the line
            // "MainWindowState=2" surviving shows that the state was not written either.
            settings->setValue(QStringLiteral("Settings/MainWindowState"), QStringLiteral("2"));
        }
        Editor formEditor;
        MainWindow& form = formEditor.window;
        show(form);
        form.setPlacementState(PlacementState(1));
        QCOMPARE(int(form.placementState()), 1);
        QFont font = form.treeView()->font();
        font.setUnderline(true);
        form.treeView()->setTreeFont(font);

        const auto settings = store();
        saveSettings(form, *settings);
        // Five keys put there by the test plus six font keys written by the save.
        QCOMPARE(settings->allKeys().size(), 11);
        const QStringList written = lines();
        for (const char* line :
             {"MainLeft=1500", "MainTop=1200", "MainWidth=6000", "MainHeight=4500",
              "MainWindowState=2", "QuendleFontUnderline=True"})
            QVERIFY2(written.contains(QLatin1String(line)), line);
    }

    void closeMaximized_storesNormalPlacement_nextStartMaximizedAndRestoresToIt()
    {
        const QRect area = available();
        // Set off from the corner and given uneven sizes, so that it is unlikely to match a
        // default placement by chance.
        const QRect placement(area.left() + 40, area.top() + 30, 420, 310);  // pixels
        // One pixel is 15 twips here: the width of 420 is stored as 6300 and the height of 310 as
        // 4650.
        const auto twips = [](int pixels) { return QString::number(pixels * 15); };
        {
            const auto settings = store();
            settings->setValue(QStringLiteral("Settings/MainLeft"), twips(placement.x()));
            settings->setValue(QStringLiteral("Settings/MainTop"), twips(placement.y()));
            settings->setValue(QStringLiteral("Settings/MainWidth"), twips(placement.width()));
            settings->setValue(QStringLiteral("Settings/MainHeight"), twips(placement.height()));
        }
        {
            Editor formEditor;
            MainWindow& form = formEditor.window;
            const auto settings = store();
            loadSettings(form, *settings);
            show(form);
            form.setPlacementState(PlacementState(2));
            // Maximizing is carried out by the window system some time after the request, so the
            // check is repeated until the frame has grown. Saving earlier could find the normal
            // size still in place and prove nothing.
            QTRY_VERIFY(form.frameGeometry().width() > placement.width());
            saveSettings(form, *settings);
            // Saving from the maximized state is expected to leave the window in its normal state,
            // although the text stored for the state is 2.
            QCOMPARE(int(form.placementState()), 0);
        }
        const QStringList written = lines();
        for (const QString& line : {QStringLiteral("MainWindowState=2"),
                                    QStringLiteral("MainLeft=") + twips(placement.x()),
                                    QStringLiteral("MainTop=") + twips(placement.y()),
                                    QStringLiteral("MainWidth=") + twips(placement.width()),
                                    QStringLiteral("MainHeight=") + twips(placement.height())})
            QVERIFY2(written.contains(line),
                     qPrintable(line + QStringLiteral(" in ") + written.join(u'|')));

        Editor nextEditor;
        MainWindow& next = nextEditor.window;
        const auto settings = store();
        loadSettings(next, *settings);
        show(next);
        QCOMPARE(int(next.placementState()), 2);
        QTRY_VERIFY(next.frameGeometry().width() > placement.width());
        // Read while maximized, and at once after the restore, before the window system
        // has moved the window back: the normal placement either way.
        const QVariantList normal{placement.x() * 15.0, placement.y() * 15.0,
                                  placement.width() * 15.0, placement.height() * 15.0};
        QCOMPARE(properties(next).mid(0, 4), normal);
        next.setPlacementState(PlacementState(0));
        QCOMPARE(properties(next).mid(0, 4), normal);
        // The properties answer at once, but the real frame follows only when the window system
        // has acted, hence the repeated comparison.
        QTRY_COMPARE(next.frameGeometry(), placement);
    }

    // Only the state is stored, so the window keeps its built placement. The state has to be known
    // right after loading, before the window is shown, and must still hold once it is.
    void storedMinimized_startsMinimized()
    {
        {
            const auto settings = store();
            settings->setValue(QStringLiteral("Settings/MainWindowState"), QStringLiteral("1"));
        }
        Editor formEditor;
        MainWindow& form = formEditor.window;
        const auto settings = store();
        loadSettings(form, *settings);
        QCOMPARE(int(form.placementState()), 1);
        form.show();
        QCoreApplication::processEvents();
        QVERIFY(form.isMinimized());
    }

    // A full store, then one key missing or holding a text that does not convert: only that
    // property keeps the value the window was built with.
    void oneKeyMissingOrBad_onlyThatPropertyStays_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");  // a null text deletes the key
        // One row per key, with the number used as an index into AllKeys. The null QString tells
        // the test to remove the key, whereas the "empty" rows below carry an empty but non-null
        // text, which is stored.
        for (int key = 0; key < 11; ++key)
            QTest::addRow("%s deleted", AllKeys[key]) << key << QString();
        const auto bad = [](int key, const char* name, const char* text) {
            QTest::addRow("%s %s", AllKeys[key], name) << key << QString::fromUtf8(text);
        };
        bad(0, "not a number", "left");
        bad(1, "empty", "");
        bad(1, "decimal comma", "1200,5");
        bad(2, "zero", "0");
        bad(2, "negative", "-9000");
        bad(3, "absurd", "1e12");
        bad(3, "infinite", "inf");
        bad(4, "three", "3");
        bad(4, "negative", "-1");
        bad(4, "word", "max");
        bad(5, "word", "Yes");
        bad(6, "empty", "");
        bad(7, "not installed", "No Such Face Anywhere 8192");
        bad(7, "empty", "");
        bad(8, "zero", "0");
        bad(8, "negative", "-9");
        bad(8, "absurd", "5000");
        bad(8, "decimal comma", "13,5");
        bad(9, "word", "struck");
        bad(10, "number and word", "1 yes");
    }
    void oneKeyMissingOrBad_onlyThatPropertyStays()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        Editor builtEditor;
        MainWindow& built = builtEditor.window;
        const QString face = otherFace(built.treeView()->font().family());
        if (face.isEmpty())
            QSKIP("only one font face is installed");
        const QRect area = available();
        // Twenty pixels in from the area's left edge, so with an area starting at 0 this is 300
        // twips. The position has to lie on the screen, otherwise loading would move the window
        // and the expected values would not hold.
        const double left = (area.left() + 20) * 15.0;
        const double top = (area.top() + 10) * 15.0;
        // Texts in the order of AllKeys, with storedValues holding what each should become. They
        // are meant to differ from a new window's values, so that a property that was not loaded
        // is noticed; for the font name this takes a second installed face, and the test is
        // skipped without one.
        const QStringList stored{twipsToText(left),      twipsToText(top),
                                 QStringLiteral("6000"), QStringLiteral("4500"),
                                 QStringLiteral("2"),    QStringLiteral("True"),
                                 QStringLiteral("True"), face,
                                 QStringLiteral("13.5"), QStringLiteral("True"),
                                 QStringLiteral("True")};
        const QVariantList storedValues{left, top,  6000.0, 4500.0, 2,   true,
                                        true, face, 13.5,   true,   true};
        {
            const auto settings = store();
            for (int i = 0; i < 11; ++i)
                settings->setValue(QStringLiteral("Settings/") + QLatin1String(AllKeys[i]),
                                   stored.at(i));
            const QString name = QStringLiteral("Settings/") + QLatin1String(AllKeys[key]);
            if (text.isNull())
                settings->remove(name);
            else
                settings->setValue(name, text);
        }

        Editor formEditor;
        MainWindow& form = formEditor.window;
        QVariantList expected = storedValues;
        // Read from the window before loadSettings() changes it: this one entry falls back to the
        // built value and the other ten must still come from the store.
        expected[key] = properties(form).at(key);
        const auto settings = store();
        loadSettings(form, *settings);
        QCOMPARE(properties(form), expected);
    }

    // Texts a person or another program may leave in the store, under every key at once.
    void garbageUnderEveryKey_windowAsBuilt_data()
    {
        QTest::addColumn<QByteArray>("content");
        // Builds the file's text by hand, with the same raw value under each of the eleven keys.
        // The value is not escaped, so QSettings interprets its commas, quotes, backslashes and @
        // markers when it reads the file.
        const auto everyKey = [](const QByteArray& value) {
            QByteArray content = "[Settings]\n";
            for (const char* key : AllKeys)
                content += QByteArray(key) + '=' + value + '\n';
            return content;
        };
        QTest::newRow("words") << everyKey("garbage");
        QTest::newRow("empty texts") << everyKey("");
        QTest::newRow("blanks") << everyKey("   ");
        QTest::newRow("a list") << everyKey("1, 2, 3");
        // Quotes keep the comma inside one text, whereas the row before is read by QSettings as a
        // list of three. A stored value can therefore arrive as something other than a plain
        // string.
        QTest::newRow("quoted list") << everyKey("\"7,5\"");
        QTest::newRow("serialised variant") << everyKey("@Variant(\\0\\0\\0\\x7f\\0\\0)");
        QTest::newRow("byte array") << everyKey("@ByteArray(x\\0y)");
        QTest::newRow("invalid marker") << everyKey("@Invalid()");
        QTest::newRow("control characters") << everyKey("\x01\x02\x1b[2J");
        QTest::newRow("invalid UTF-8") << everyKey("\xff\xfe\xc3");
        QTest::newRow("very long") << everyKey(QByteArray(100000, '9'));
        // The length is given because the bytes include zeros, and without it the array would end
        // at the first one and be empty.
        QTest::newRow("not a settings file") << QByteArray("\x00\x01[[[\n==\n\xff\x00]", 12);
    }
    void garbageUnderEveryKey_windowAsBuilt()
    {
        QFETCH(QByteArray, content);
        writeFile(content);
        Editor formEditor;
        MainWindow& form = formEditor.window;
        const QVariantList built = properties(form);
        const auto settings = store();
        loadSettings(form, *settings);
        QCOMPARE(properties(form), built);
        show(form);
        QVERIFY(form.isVisible());
    }

    void placementOffEveryScreen_broughtBack_data()
    {
        QTest::addColumn<QRect>("stored");  // pixels, relative to the available area
        QTest::addColumn<QRect>("expected");
        const QRect area = available();
        // QRect::right() is the last column inside, left + width - 1, so 1 is added to get the
        // edge. With an area from 0 to 1279 the expected x is 1279 + 1 - 400 = 880.
        QTest::newRow("right of it, screen gone")
            << QRect(area.right() + 2000, area.top() + 50, 400, 300)
            << QRect(area.right() + 1 - 400, area.top() + 50, 400, 300);
        QTest::newRow("above and left of it")
            << QRect(area.left() - 3000, area.top() - 3000, 400, 300)
            << QRect(area.left(), area.top(), 400, 300);
        QTest::newRow("larger than the screen, far off")
            << QRect(area.right() + 4000, area.bottom() + 4000, area.width() + 500,
                     area.height() + 500)
            << area;
        // About 200 pixels of the width and 100 of the height remain on the screen, title bar
        // included, so the stored placement has to come back unchanged.
        QTest::newRow("partly off, title bar on it: kept")
            << QRect(area.right() - 200, area.bottom() - 100, 400, 300)
            << QRect(area.right() - 200, area.bottom() - 100, 400, 300);
    }
    void placementOffEveryScreen_broughtBack()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, expected);
        {
            const auto settings = store();
            settings->setValue(QStringLiteral("Settings/MainLeft"), twipsToText(stored.x() * 15));
            settings->setValue(QStringLiteral("Settings/MainTop"), twipsToText(stored.y() * 15));
            settings->setValue(QStringLiteral("Settings/MainWidth"),
                               twipsToText(stored.width() * 15));
            settings->setValue(QStringLiteral("Settings/MainHeight"),
                               twipsToText(stored.height() * 15));
        }
        Editor formEditor;
        MainWindow& form = formEditor.window;
        const auto settings = store();
        loadSettings(form, *settings);
        const QVariantList placement{expected.x() * 15.0, expected.y() * 15.0,
                                     expected.width() * 15.0, expected.height() * 15.0};
        // Checked before the window is shown: the correction belongs to loading. The frame is
        // compared afterwards to see that the window system was given the same rectangle.
        QCOMPARE(properties(form).mid(0, 4), placement);
        show(form);
        QTRY_COMPARE(form.frameGeometry(), expected);
    }

    // An outer size given before the frame is known must not grow the window by its frame
    // at the next start, nor at the one after.
    void placementRestoredOverRestarts_sameEveryTime()
    {
        const QRect area = available();
        const QRect placement(area.left() + 33, area.top() + 21, 451, 333);
        {
            const auto settings = store();
            settings->setValue(QStringLiteral("Settings/MainLeft"),
                               twipsToText(placement.x() * 15));
            settings->setValue(QStringLiteral("Settings/MainTop"), twipsToText(placement.y() * 15));
            settings->setValue(QStringLiteral("Settings/MainWidth"),
                               twipsToText(placement.width() * 15));
            settings->setValue(QStringLiteral("Settings/MainHeight"),
                               twipsToText(placement.height() * 15));
        }
        // Each round is one run of the program on the same file, reading what the round before
        // saved. An error of one frame width would add up, so the second and third starts would
        // show it even if the first looked right.
        for (int start = 1; start <= 3; ++start) {
            Editor formEditor;
            MainWindow& form = formEditor.window;
            const auto settings = store();
            loadSettings(form, *settings);
            show(form);
            QTRY_COMPARE(form.frameGeometry(), placement);
            // Without a frame the inner and outer rectangles are equal and the two could be mixed
            // up unnoticed, so the test insists on a platform that draws one.
            QVERIFY2(form.geometry() != form.frameGeometry(), "the window has a frame");
            saveSettings(form, *settings);
            settings->sync();
            QCOMPARE(settings->value(QStringLiteral("Settings/MainWidth")).toString(),
                     twipsToText(placement.width() * 15));
            QCOMPARE(settings->value(QStringLiteral("Settings/MainHeight")).toString(),
                     twipsToText(placement.height() * 15));
            QCOMPARE(settings->value(QStringLiteral("Settings/MainLeft")).toString(),
                     twipsToText(placement.x() * 15));
        }
    }

    void recentFiles_storedAndReadBack_data()
    {
        QTest::addColumn<QByteArray>("content");  // the store's file
        QTest::addColumn<QStringList>("files");
        QTest::newRow("missing") << QByteArray() << QStringList{};
        QTest::newRow("one file") << QByteArray("[Settings]\nRecentFiles=/home/a/tree.nod\n")
                                  << QStringList{"/home/a/tree.nod"};
        // The quotes keep the comma and the blanks of the first path together; the comma outside
        // them separates the two entries.
        QTest::newRow("several, with blanks and commas")
            << QByteArray("[Settings]\nRecentFiles=\"/my trees/a, b.nod\", /c.nod\n")
            << QStringList{"/my trees/a, b.nod", "/c.nod"};
        // One entry that is not a full path discards the whole list, including the valid "/c.nod"
        // after it.
        QTest::newRow("garbled: not full paths")
            << QByteArray("[Settings]\nRecentFiles=tree.nod, /c.nod\n") << QStringList{};
        QTest::newRow("garbled: a number")
            << QByteArray("[Settings]\nRecentFiles=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n")
            << QStringList{};
        // Of the ten entries the repeated "/1" is dropped first, leaving nine, and the limit of
        // eight then cuts "/9". Order is kept.
        QTest::newRow("twice the same, and too many")
            << QByteArray("[Settings]\nRecentFiles=/1, /1, /2, /3, /4, /5, /6, /7, /8, /9\n")
            << QStringList{"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8"};
    }
    void recentFiles_storedAndReadBack()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, files);
        // Empty content means no file at all, which is the state of a first start.
        if (!content.isEmpty())
            writeFile(content);
        {
            const auto settings = store();
            QCOMPARE(loadRecentFiles(*settings), files);
            // Saves the list as it was accepted, not as the file had it. Reading it through a new
            // store then shows that saving and loading agree, for the empty list as well.
            saveRecentFiles(*settings, files);
        }
        const auto again = store();
        QCOMPARE(loadRecentFiles(*again), files);
    }

    void storeIsAFolder_startAndCloseGoOn()
    {
        // A folder at the place of the file can be neither read nor written as settings. This
        // gives a store that fails in a repeatable way, without relying on file permissions.
        QVERIFY(QDir().mkpath(path()));
        Editor formEditor;
        MainWindow& form = formEditor.window;
        const QVariantList built = properties(form);
        const auto settings = store();
        loadSettings(form, *settings);
        QCOMPARE(properties(form), built);
        show(form);
        saveSettings(form, *settings);
        // Makes sure the failure really happened, so that the checks around it do not pass on a
        // working store. The folder must also still be there, and the window must still agree to
        // close.
        QVERIFY(settings->status() != QSettings::NoError);
        QVERIFY(QFileInfo(path()).isDir());
        QVERIFY(form.close());
    }

    // Looks only at where the store would be and writes nothing to it. The file name is compared
    // on Linux alone, because the native format is not a file of this kind on every platform.
    void realStore_nativeUnderQuendle()
    {
        const std::unique_ptr<QSettings> settings = openSettingsStore();
        QCOMPARE(settings->format(), QSettings::NativeFormat);
        QCOMPARE(settings->scope(), QSettings::UserScope);
        QCOMPARE(settings->organizationName(), QStringLiteral("Quendle"));
        QCOMPARE(settings->applicationName(), QStringLiteral("Quendle"));
#ifdef Q_OS_LINUX
        // The test mode keeps this away from the person's own configuration folder.
        QCOMPARE(settings->fileName(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                     QStringLiteral("/Quendle/Quendle.conf"));
#endif
    }
};

// Creates the application object before any test or data function runs, which available() needs to
// find a screen. The moc output is included after it because a class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
