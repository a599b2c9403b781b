// SPDX-License-Identifier: MIT
// The deepest tree a tree takes in, a chain of 32767 levels, through the real window: shown,
// expanded, walked with the keys, collapsed and saved. The program starts as quendle does,
// with the main thread's stack reserved first, and the chain is built in memory.
#include "app/mainstack.h"
#include "support/editorfixture.h"

#include <QApplication>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>

using namespace quendle;
using quendle::test::Editor;

namespace {

// The chain: node k (1-based) is the only child of node k - 1 and has one letter.
QChar letter(int k)
{
    return QChar(char16_t(u'a' + (k - 1) % 26));
}

void buildChain(Nodes& nodes)
{
    int parent = nodes.add(QString(letter(1)));
    for (int k = 2; k <= MaxLevels; ++k)
        parent = nodes.add(parent, Relationship::Child, QString(letter(k)));
}

// Whether `path` holds the chain's records, record k being the first k letters joined by
// the separator; read a piece at a time, as the file is over a gigabyte.
bool holdsChain(const QString& path, QString& why)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        why = QStringLiteral("cannot open it");
        return false;
    }
    QByteArray chain;
    for (int k = 1; k <= MaxLevels; ++k) {
        if (k > 1)
            chain += '\\';
        chain += char(letter(k).unicode());
        const QByteArray record = '"' + chain + "\"\r\n";
        if (file.read(record.size()) != record) {
            why = QStringLiteral("record %1 differs").arg(k);
            return false;
        }
    }
    if (!file.atEnd()) {
        why = QStringLiteral("more follows the last record");
        return false;
    }
    return true;
}

}  // namespace

class TestDeepTree : public QObject {
    Q_OBJECT

private slots:
    void mainStack_isReservedBeforeTheWindow();
    void deepestChain_expandsWalksCollapsesAndSaves();
};

void TestDeepTree::mainStack_isReservedBeforeTheWindow()
{
    // main() below asked for it, as quendle's main() does.
    const std::size_t limit = reserveMainStack();
    QVERIFY2(limit >= MainStackBytes, qPrintable(QString::number(limit)));
}

void TestDeepTree::deepestChain_expandsWalksCollapsesAndSaves()
{
    Editor e(quendle::test::ModelChecks::Off);
    e.tree().treeModel().rebuild(buildChain);
    QVERIFY(e.showActive());

    // The deepest node shown from the collapsed chain: every level opens, and its row can
    // be seen and clicked.
    e.tree().ensureVisible(MaxLevels);
    e.tree().selectNode(MaxLevels);
    QApplication::processEvents();
    QVERIFY(e.tree().isNodeExpanded(1));
    const QRect shown = e.tree().visualRect(e.tree().indexOf(MaxLevels));
    QVERIFY2(e.tree().viewport()->rect().intersects(shown),
             qPrintable(QStringLiteral("the deepest row is drawn at x = %1").arg(shown.x())));
    QCOMPARE(e.tree().indexAt(shown.center()), e.tree().indexOf(MaxLevels));
    e.window.action(CommandId::CollapseAll)->trigger();

    e.window.action(CommandId::ExpandAll)->trigger();
    QApplication::processEvents();
    QVERIFY(e.tree().isNodeExpanded(MaxLevels - 1));

    // End reaches the deepest row, and the view scrolls to show it.
    e.tree().selectNode(1);
    e.tree().setFocus();
    QTest::keyClick(&e.tree(), Qt::Key_End);
    QCOMPARE(e.tree().selectedNode(), MaxLevels);
    const QRect deepest = e.tree().visualRect(e.tree().currentIndex());
    QVERIFY2(e.tree().viewport()->rect().intersects(deepest),
             qPrintable(QStringLiteral("the deepest row is drawn at x = %1").arg(deepest.x())));
    e.tree().viewport()->repaint();

    // Left on the root collapses it, and the root is all that shows.
    QTest::keyClick(&e.tree(), Qt::Key_Home);
    QCOMPARE(e.tree().selectedNode(), 1);
    QTest::keyClick(&e.tree(), Qt::Key_Left);
    QVERIFY(!e.tree().isNodeExpanded(1));
    QCOMPARE(e.visible(), QStringList{"a"});

    // Ctrl+S writes the chain byte for byte: 32767 records, over a gigabyte.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    if (QStorageInfo(dir.path()).bytesAvailable() < (qint64(3) << 30))
        QSKIP("Less than 3 GiB free for the temporary folder: the chain's file takes over 1 GiB.");
    const QString file = dir.filePath(QStringLiteral("chain.nod"));
    e.dialogs.chooseFile(file).ok();
    QTest::keyClick(&e.window, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(e.dialogs.waitForTasks(120000));
    QCOMPARE(e.dialogs.texts().last(), QStringLiteral("Save complete"));
    QString why;
    QVERIFY2(holdsChain(file, why), qPrintable(why));
    QCOMPARE(e.tree().count(), MaxLevels);
}

int main(int argc, char* argv[])
{
    reserveMainStack();
    QApplication app(argc, argv);
    TestDeepTree test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deeptree.moc"
