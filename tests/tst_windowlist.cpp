// SPDX-License-Identifier: MIT
// The Window menu's items for a list of windows: names, "Not saved", names told apart, keys.
#include "window/windowlist.h"

#include <QTest>

using namespace quendle;

namespace {

// A window on `file` ("" for none), showing the subtree of `top` ("" for the whole tree).
WindowName on(const char* file, const char* top = "")
{
    return {QString::fromUtf8(file), QString::fromUtf8(top)};
}

}  // namespace

// Each captions row pairs a list of windows with the captions windowCaptions must give for it, in
// the same order; the keys are tested apart.
class TestWindowList : public QObject {
    Q_OBJECT

private slots:
    void captions_data();
    void captions();
    void keys_firstNineOnly_inOrder();
};

void TestWindowList::captions_data()
{
    QTest::addColumn<std::vector<WindowName>>("windows");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("one window, not saved") << std::vector{on("")} << QStringList{"Not saved"};
    QTest::newRow("the file's name alone")
        << std::vector{on("fruit.nod"), on("veg.nod")} << QStringList{"fruit.nod", "veg.nod"};
    QTest::newRow("a subtree of a name no other has adds nothing")
        << std::vector{on("fruit.nod", "Apple"), on("")} << QStringList{"fruit.nod", "Not saved"};
    // The number counts only the windows whose captions are alike: the third window here is "Not
    // saved (2)", as veg.nod between them takes no number.
    QTest::newRow("two trees never saved, numbered in their order")
        << std::vector{on(""), on("veg.nod"), on("")}
        << QStringList{"Not saved (1)", "veg.nod", "Not saved (2)"};
    QTest::newRow("the whole of one tree in two windows, or two files of one name")
        << std::vector{on("fruit.nod"), on("fruit.nod")}
        << QStringList{"fruit.nod (1)", "fruit.nod (2)"};
    QTest::newRow("one tree, the whole and a subtree, as the titles tell them")
        << std::vector{on("fruit.nod"), on("fruit.nod", "Apple")}
        << QStringList{"fruit.nod", "fruit.nod \u2014 Apple"};
    // The top is added first and numbers come after: the whole tree's caption is then unlike the
    // other two and stays bare.
    QTest::newRow("two subtrees of one label, numbered")
        << std::vector{on("fruit.nod", "Apple"), on("fruit.nod"), on("fruit.nod", "Apple")}
        << QStringList{"fruit.nod \u2014 Apple (1)", "fruit.nod", "fruit.nod \u2014 Apple (2)"};
    // Qt menus read a single & as the mark of an access key and show && as one &, so both the
    // file's name and the top must be doubled.
    QTest::newRow("an ampersand is shown, not an access key")
        << std::vector{on("salt & pepper.nod"), on("salt & pepper.nod", "A&B")}
        << QStringList{"salt && pepper.nod", "salt && pepper.nod \u2014 A&&B"};
    // QString::arg would fill a %1 that came in with the name, so the number must not land inside
    // "100%1.nod".
    QTest::newRow("a name with %1 in it stays as it is")
        << std::vector{on("100%1.nod"), on("100%1.nod")}
        << QStringList{"100%1.nod (1)", "100%1.nod (2)"};
    // An empty list has no element to deduce the type from, so it is spelled out.
    QTest::newRow("no window") << std::vector<WindowName>{} << QStringList{};
}

void TestWindowList::captions()
{
    QFETCH(std::vector<WindowName>, windows);
    QFETCH(QStringList, captions);
    QStringList texts;
    for (const WindowCaption& caption : windowCaptions(windows))
        texts << caption.text;
    QCOMPARE(texts, captions);
}

void TestWindowList::keys_firstNineOnly_inOrder()
{
    const std::vector<WindowCaption> captions = windowCaptions(std::vector(11, on("")));
    // QCOMPARE leaves the function when it fails, so the indexes up to 10 below stay in range.
    QCOMPARE(captions.size(), std::size_t(11));
    // Qt's digit keys have consecutive codes: i = 0 gives Alt+1, i = 8 gives Alt+9.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(captions[std::size_t(i)].key, QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)));
    QVERIFY(captions[9].key.isEmpty());
    QVERIFY(captions[10].key.isEmpty());
    // Numbering goes on past the last key.
    QCOMPARE(captions[10].text, QStringLiteral("Not saved (11)"));
}

QTEST_GUILESS_MAIN(TestWindowList)
#include "tst_windowlist.moc"
