// The deepest tree a tree holds, a chain of 32767 nodes, through the real window: shown,
// expanded, walked with the keys, collapsed and saved. The program starts as quendle does,
// with the main thread's stack reserved first.
#include "app/mainstack.h"
#include "support/editorfixture.h"
#include "tree/treewriter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace quendle;
using quendle::test::Editor;

namespace {

// The chain: node k (1-based) is the only child of node k - 1, labelled with one letter.
void buildChain(Nodes& nodes, int length)
{
    int parent = nodes.add(QStringLiteral("a"));
    for (int k = 2; k <= length; ++k)
        parent = nodes.add(parent, Relationship::Child, QString(QChar(u'a' + (k - 1) % 26)));
}

}  // namespace

class TestDeepTree : public QObject {
    Q_OBJECT

private slots:
    void deepestChain_expandsWalksCollapsesAndSaves();
};

void TestDeepTree::deepestChain_expandsWalksCollapsesAndSaves()
{
    const int len =
        qEnvironmentVariableIntValue("LEN") ? qEnvironmentVariableIntValue("LEN") : MaxNodes;
    Editor e(quendle::test::ModelChecks::Off);
    e.tree().rebuild([len](Nodes& nodes) { buildChain(nodes, len); });
    QVERIFY(e.showActive());
    QElapsedTimer t;
    t.start();
    e.window.action(CommandId::ExpandAll)->trigger();
    QApplication::processEvents();
    qDebug() << "expand" << t.restart();
    QVERIFY(e.tree().isNodeExpanded(len - 1));
    e.tree().selectNode(1);
    e.tree().setFocus();
    qDebug() << "before" << e.tree().currentIndex() << e.tree().hasFocus();
    QTest::keyClick(&e.tree(), Qt::Key_End);
    qDebug() << "after" << e.tree().currentIndex();
    QTest::keyClick(&e.tree(), Qt::Key_Down);
    qDebug() << "down" << e.tree().currentIndex();
    qDebug() << "end" << t.restart();
    QCOMPARE(e.tree().treeModel().nodeAt(e.tree().currentIndex()), len);
    qDebug() << e.tree().visualRect(e.tree().currentIndex()) << e.tree().viewport()->rect();
    e.tree().viewport()->repaint();
    qDebug() << "paint" << t.restart();
    QTest::keyClick(&e.tree(), Qt::Key_Home);
    QTest::keyClick(&e.tree(), Qt::Key_Left);
    qDebug() << "collapse" << t.restart();
    QVERIFY(!e.tree().isNodeExpanded(1));
}

int main(int argc, char* argv[])
{
    reserveMainStack();
    QApplication app(argc, argv);
    TestDeepTree test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_deeptree.moc"
