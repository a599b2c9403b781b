// SPDX-License-Identifier: MIT
#include "support/treebuilder.h"
#include "tree/failure.h"
#include "tree/nodes.h"

#include <QTest>

using namespace quendle;
using quendle::test::apply;
using quendle::test::structure;

namespace {

// The tree in sibling order with each node's index: "1:A", then "  3:C" for a child.
QStringList indexedOutline(const Node& parent, int depth = 0)
{
    QStringList lines;
    // Walks the children in sibling order while printing each node's index, so place and number
    // are checked apart. In the script "+A", "1>B", "1>C", "2<D" the node D was made last but
    // stands first under A, and its line "  4:D" comes before "  2:B".
    for (const Node* child : parent.children()) {
        lines << QString(2 * depth, u' ') + QString::number(child->index()) + u':' + child->text;
        lines << indexedOutline(*child, depth + 1);
    }
    return lines;
}

// What is wrong with the bookkeeping of `nodes`, or an empty text: enumeration, item(),
// Index, parents and rows must all tell the same story.
QString inconsistency(const Nodes& nodes)
{
    int expected = 0;
    // The position in the enumeration, counting from 1, must be the node's own index, and item()
    // must hand back the very same object: addresses are compared, not texts.
    for (const auto& node : nodes) {
        ++expected;
        if (node->index() != expected || &nodes.item(expected) != node)
            return QStringLiteral("node %1 is out of order").arg(expected);
        // find() answers 0 for an identity it does not know and `expected` starts at 1, so a node
        // missing from the lookup fails here just as one found under another number does.
        if (node->id.isNull() || nodes.find(node->id) != expected)
            return QStringLiteral("node %1 is not found by its identity").arg(expected);
        const Node* parent = node->parent;
        // A root passes too, since its parent is the node that root() gives and not null. The row
        // is checked against the size of the list before it is used as a subscript, so a wrong row
        // ends in a message and not in a read outside the list.
        if (!parent || node->row() < 0 || std::size_t(node->row()) >= parent->children().size() ||
            parent->children()[std::size_t(node->row())] != node)
            return QStringLiteral("node %1 is not where its parent has it").arg(expected);
    }
    if (expected != nodes.count())
        return QStringLiteral("enumeration gives %1 of %2 nodes").arg(expected).arg(nodes.count());
    int inTree = 0;
    // The loop above sees just the nodes that are enumerated. This second walk starts at the top
    // and follows the child lists, so it also meets a node that hangs in the tree but is missing
    // from the enumeration, or one listed twice. It keeps its own stack, so a deep tree costs no
    // recursion.
    std::vector<const Node*> pending{&nodes.root()};
    while (!pending.empty()) {
        const Node* n = pending.back();
        pending.pop_back();
        for (const Node* c : n->children()) {
            if (c->parent != n)
                return QStringLiteral("node %1 has the wrong parent").arg(c->index());
            ++inTree;
            pending.push_back(c);
        }
    }
    if (inTree != nodes.count())
        return QStringLiteral("the tree holds %1 of %2 nodes").arg(inTree).arg(nodes.count());
    return {};
}

// A script step, or "?i" for item(i).
void run(Nodes& nodes, const QString& step)
{
    // The node that item() returns is dropped, because such a step is there for its failure. What
    // follows the mark is read as a signed number, so "?-1" asks for item(-1).
    if (step.startsWith(u'?'))
        nodes.item(step.mid(1).toInt());
    else
        apply(nodes, step);
}

// The limit the tests of a full tree set: a full tree of a few hundred nodes.
constexpr int SmallLimit = 300;

// A full tree, at the limit in force: node i hangs under node i / 2, so every Add form has
// somewhere to aim.
void fill(Nodes& nodes)
{
    // The limit must be set before this is called, as the loop runs up to nodeLimit(). The parent
    // i / 2 is smaller than i and so already exists: nodes 2 and 3 go under node 1, node 300 under
    // node 150. Nodes in the upper half stay leaves.
    nodes.add(QStringLiteral("n1"));
    for (int i = 2; i <= nodeLimit(); ++i)
        nodes.add(i / 2, Relationship::Child, QStringLiteral("n%1").arg(i));
}

}  // namespace

// Checks the tree by short scripts and by direct calls, each test on trees of its own. Qt Test
// runs a slot once for each row of the slot with the same name and "_data". In a script "+A" adds
// a root, "1>B" a child of node 1, "2<D" a node before node 2, "-2" removes node 2 with its
// subtree, "1^2" moves node 1 under node 2. The numbers are the indexes in force when the step
// runs, so a removal earlier in a script changes what later numbers mean.
class TestNodes : public QObject {
    Q_OBJECT

private slots:
    void operations_data();
    void operations();
    void fullPath_data();
    void fullPath();
    void failure_changesNothing_data();
    void failure_changesNothing();
    void fullTree_refusesAnotherNode_data();
    void fullTree_refusesAnotherNode();
    void fullTree_takesNodesAgainAfterRemoval();
    void realLimit_roomUpToIt();
    void deeperThanTheLimit_moveRefused_data();
    void deeperThanTheLimit_moveRefused();
    void identities_comeBackWithTheirNodes();
    void identities_manyGivenBack_areFoundAmongTheNew();
    void identityInUse_isRefused();
};

void TestNodes::operations_data()
{
    // Each expected line is one of indexedOutline(): two spaces a level, the index, a colon, the
    // text. The lines stand in sibling order, the numbers in order of making, closed up after
    // removals.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("roots go after the last root")
        << QStringList{"+A", "+B", "+C"} << QStringList{"1:A", "2:B", "3:C"};
    QTest::newRow("children go last among their siblings")
        << QStringList{"+A", "1>B", "1>C", "2>D"}
        << QStringList{"1:A", "  2:B", "    4:D", "  3:C"};
    QTest::newRow("before the first child")
        << QStringList{"+A", "1>B", "1>C", "2<D"} << QStringList{"1:A", "  4:D", "  2:B", "  3:C"};
    QTest::newRow("before a middle child")
        << QStringList{"+A", "1>B", "1>C", "1>D", "3<E"}
        << QStringList{"1:A", "  2:B", "  5:E", "  3:C", "  4:D"};
    QTest::newRow("before the first root")
        << QStringList{"+A", "+B", "1<C"} << QStringList{"3:C", "1:A", "2:B"};
    QTest::newRow("before the last root")
        << QStringList{"+A", "+B", "2<C"} << QStringList{"1:A", "3:C", "2:B"};
    QTest::newRow("before a node that was moved")
        << QStringList{"+A", "+B", "1^2", "1<C"} << QStringList{"2:B", "  3:C", "  1:A"};
    QTest::newRow("remove a leaf: later nodes close up")
        << QStringList{"+A", "+B", "+C", "-2"} << QStringList{"1:A", "2:C"};
    // B (2) goes with its child D (4). C moves from 3 to 2 and E from 5 to 3.
    QTest::newRow("remove takes the subtree, the rest keep their order")
        << QStringList{"+A", "1>B", "+C", "2>D", "+E", "-2"} << QStringList{"1:A", "2:C", "3:E"};
    // Nodes 1, 3, 5 and 6 go at once, so the gaps lie between nodes that stay: B moves from 2 to
    // 1, D from 4 to 2.
    QTest::newRow("remove a subtree spread over the order")
        << QStringList{"+A", "+B", "1>C", "2>D", "3>E", "1>F", "-1"} << QStringList{"1:B", "  2:D"};
    // After the move the subtree of node 3 holds node 1, an index lower than that of its top. A
    // removal that looked just at the later nodes would leave A behind.
    QTest::newRow("remove a subtree moved under a newer node")
        << QStringList{"+A", "+B", "+C", "1^3", "-3"} << QStringList{"1:B"};
    QTest::newRow("add after remove takes the next index")
        << QStringList{"+A", "+B", "-1", "+C", "1>D"} << QStringList{"1:B", "  3:D", "2:C"};
    QTest::newRow("clear empties the tree")
        << QStringList{"+A", "1>B", "+C", "clear"} << QStringList{};
    QTest::newRow("after clear numbering starts again")
        << QStringList{"+A", "1>B", "clear", "+C", "1>D"} << QStringList{"1:C", "  2:D"};
    QTest::newRow("move goes last under the new parent, with its subtree, keeping indexes")
        << QStringList{"+A", "+B", "2>C", "1>D", "1^2"}
        << QStringList{"2:B", "  3:C", "  1:A", "    4:D"};
    // The parent stays the same but the row changes, from first to last; B keeps index 2.
    QTest::newRow("move under its own parent goes last")
        << QStringList{"+A", "1>B", "1>C", "2^1"} << QStringList{"1:A", "  3:C", "  2:B"};
    QTest::newRow("move a root under a newer grandchild")
        << QStringList{"+A", "+B", "2>C", "1^3"} << QStringList{"2:B", "  3:C", "    1:A"};
    QTest::newRow("move out of the middle of a sibling list")
        << QStringList{"+A", "1>B", "1>C", "1>D", "+E", "3^5"}
        << QStringList{"1:A", "  2:B", "  4:D", "5:E", "  3:C"};
}

void TestNodes::operations()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, expected);

    Nodes nodes;
    // The bookkeeping is checked after each step and not just at the end, so the message names the
    // step that broke it, even where a later step would hide the damage.
    for (const QString& step : script) {
        apply(nodes, step);
        const QString wrong = inconsistency(nodes);
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after %1: %2").arg(step, wrong)));
    }
    QCOMPARE(indexedOutline(nodes.root()), expected);
    QCOMPARE(nodes.count(), expected.size());
    // The reading order is the outline's, line by line.
    QStringList read;
    for (const int i : nodes.readingOrder())
        read << QString::number(i);
    // The part before the first colon is the index, so "    4:D" gives "4". The expected outline
    // thus serves a second time, as the expected reading order.
    QStringList outlined;
    for (const QString& line : expected)
        outlined << line.trimmed().section(u':', 0, 0);
    QCOMPARE(read, outlined);
}

void TestNodes::fullPath_data()
{
    // The paths are listed by index, not in reading order. After "1^2" node 1 is A under B, so
    // "B\A" comes before "B".
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("paths");  // node 1 first

    QTest::newRow("a root is its text") << QStringList{"+A"} << QStringList{"A"};
    QTest::newRow("texts from the root down, joined by backslashes")
        << QStringList{"+A", "1>B", "2>C", "1>D"} << QStringList{"A", "A\\B", "A\\B\\C", "A\\D"};
    // An empty text still counts as a level: the child of an empty root has the path of one
    // backslash, and X below that has two before it.
    QTest::newRow("empty texts leave their separators")
        << QStringList{"+", "1>", "2>X", "+"} << QStringList{"", "\\", "\\\\X", ""};
    // Separators inside a text are not escaped, so the root "A\B" has the same path as a child B
    // of a root A. A path therefore does not tell nodes apart.
    QTest::newRow("texts may hold separators")
        << QStringList{"+A\\B", "1>C"} << QStringList{"A\\B", "A\\B\\C"};
    QTest::newRow("a move changes the paths of the whole subtree")
        << QStringList{"+A", "+B", "1>C", "1^2"} << QStringList{"B\\A", "B", "B\\A\\C"};
    QTest::newRow("paths follow the closing up after a removal")
        << QStringList{"+A", "+B", "2>C", "-1"} << QStringList{"B", "B\\C"};
}

void TestNodes::fullPath()
{
    QFETCH(QStringList, script);
    QFETCH(QStringList, paths);

    Nodes nodes;
    apply(nodes, script);
    QStringList byIndex, byNode;
    // The path is asked for in both ways, by index and by node. The enumeration runs in index
    // order, so both lists can be compared with the same column.
    for (int i = 1; i <= nodes.count(); ++i)
        byIndex << nodes.fullPath(i);
    for (const auto& node : nodes)
        byNode << Nodes::fullPath(*node);
    QCOMPARE(byIndex, paths);
    QCOMPARE(byNode, paths);
}

void TestNodes::failure_changesNothing_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("description");

    const QStringList two{"+A", "1>B"};
    const QString oneToTwo = QStringLiteral(": the tree holds nodes 1 to 2.");
    const QString underItself =
        QStringLiteral("A node cannot be moved under itself or one of its descendants.");

    QTest::newRow("item 0") << two << "?0"
                            << "There is no node 0" + oneToTwo;
    QTest::newRow("item -1") << two << "?-1"
                             << "There is no node -1" + oneToTwo;
    QTest::newRow("item past the end") << two << "?3"
                                       << "There is no node 3" + oneToTwo;
    QTest::newRow("item of an empty tree")
        << QStringList{} << "?1" << QStringLiteral("There is no node 1: the tree is empty.");
    QTest::newRow("child of a missing node") << two << "3>X"
                                             << "There is no node 3" + oneToTwo;
    QTest::newRow("before node 0") << two << "0<X"
                                   << "There is no node 0" + oneToTwo;
    QTest::newRow("remove a missing node") << two << "-3"
                                           << "There is no node 3" + oneToTwo;
    QTest::newRow("remove from an empty tree")
        << QStringList{} << "-1" << QStringLiteral("There is no node 1: the tree is empty.");
    QTest::newRow("move a missing node") << two << "3^1"
                                         << "There is no node 3" + oneToTwo;
    QTest::newRow("move under a missing node") << two << "2^0"
                                               << "There is no node 0" + oneToTwo;
    QTest::newRow("move onto itself") << two << "1^1" << underItself;
    QTest::newRow("move a leaf onto itself") << two << "2^2" << underItself;
    QTest::newRow("move under its child") << two << "1^2" << underItself;
    // The way up from the target is 5, 4, 2, 1, so the check has to climb through several parents
    // to meet the node being moved.
    QTest::newRow("move under a deeper descendant added later")
        << QStringList{"+A", "1>B", "+C", "2>D", "4>E"} << "1^5" << underItself;
    // Here the nesting comes from moves alone: B went under A and C under B, so the climb from 3
    // passes 2 and reaches 1.
    QTest::newRow("move under a descendant that was moved there")
        << QStringList{"+A", "+B", "2^1", "+C", "3^2"} << "1^3" << underItself;
}

void TestNodes::failure_changesNothing()
{
    QFETCH(QStringList, script);
    QFETCH(QString, step);
    QFETCH(QString, description);

    Nodes nodes;
    apply(nodes, script);
    // Taken before the step, so that a step which fails halfway shows up as a difference
    // afterwards.
    const QStringList before = structure(nodes);
    try {
        run(nodes, step);
        QFAIL("the step did not fail");
    } catch (const Failure& failure) {
        // The text is compared as well, since a step could fail for some other reason than the one
        // its row is about.
        QCOMPARE(failure.description(), description);
    }
    QCOMPARE(structure(nodes), before);
    QCOMPARE(inconsistency(nodes), QString());
}

void TestNodes::fullTree_refusesAnotherNode_data()
{
    // The steps name the last node as 300, and the test below has the same number in its message.
    // Both must follow if SmallLimit changes.
    QTest::addColumn<QString>("step");
    QTest::newRow("a root") << "+X";
    QTest::newRow("a child of the first node") << "1>X";
    QTest::newRow("a child of the last node") << "300>X";
    QTest::newRow("before the first node") << "1<X";
    QTest::newRow("before the last node") << "300<X";
}

void TestNodes::fullTree_refusesAnotherNode()
{
    QFETCH(QString, step);

    // Must stand before fill(), which reads the limit in force. Being declared ahead of `nodes`,
    // it is also destroyed after it.
    const ScopedTreeLimits limits({.nodes = SmallLimit});
    Nodes nodes;
    fill(nodes);
    QVERIFY(nodes.isFull());
    const QStringList before = structure(nodes);
    try {
        apply(nodes, step);
        QFAIL("a node was added to a full tree");
    } catch (const Failure& failure) {
        QCOMPARE(failure.description(),
                 QStringLiteral("The tree cannot hold more than 300 nodes."));
    }
    QCOMPARE(nodes.count(), SmallLimit);
    QCOMPARE(structure(nodes), before);
}

void TestNodes::fullTree_takesNodesAgainAfterRemoval()
{
    const ScopedTreeLimits limits({.nodes = SmallLimit});
    Nodes nodes;
    fill(nodes);
    // Node 300 is a leaf, as fill() would give it children only from node 600 on. One place comes
    // free and no other node is renumbered, so the next add() returns 300 again.
    nodes.remove(SmallLimit);
    QCOMPARE(nodes.add(1, Relationship::Child, QStringLiteral("last")), SmallLimit);
    QVERIFY(nodes.isFull());
    QCOMPARE(nodes.fullPath(SmallLimit), QStringLiteral("n1\\last"));
    QCOMPARE(inconsistency(nodes), QString());
}

void TestNodes::deeperThanTheLimit_moveRefused_data()
{
    // Nodes 1 to 20: a chain of 20 levels. Node 21: a root, with a chain of `below` levels
    // under it.
    QTest::addColumn<int>("below");
    // In the chain a node's index is also its level, so the moved subtree ends at level target + 1
    // + below, which may be at most 20.
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a leaf under the deepest node") << 0 << 20 << true;
    QTest::newRow("a leaf to the deepest level") << 0 << 19 << false;
    // 15 + 1 + 5 = 21, one too many; under node 14 in the next row the same chain ends at 20.
    QTest::newRow("a chain that ends one level too deep") << 5 << 15 << true;
    QTest::newRow("a chain that ends at the limit") << 5 << 14 << false;
    // The moved chain is 20 levels deep by itself, so even a root as parent takes it to 21.
    QTest::newRow("a chain as deep as the limit, under a root") << 19 << 1 << true;
}

void TestNodes::deeperThanTheLimit_moveRefused()
{
    QFETCH(int, below);
    QFETCH(int, target);
    QFETCH(bool, refused);
    const ScopedTreeLimits limits({.levels = 20});
    Nodes nodes;
    for (int level = 1; level <= 20; ++level)
        level == 1 ? nodes.add(QStringLiteral("a")) : nodes.add(level - 1, Relationship::Child, {});
    // `bottom` follows the deepest node of the second chain as it grows. With `below` at 0 it
    // stays 21, the root itself.
    int bottom = nodes.add(QStringLiteral("b"));
    for (int level = 1; level <= below; ++level)
        bottom = nodes.add(bottom, Relationship::Child, {});
    // moveRefusal() asks without moving anything and gives an empty text where the move is
    // allowed, so the tree is still as built for the moves below.
    const QString why = Nodes::moveRefusal(nodes.item(21), nodes.item(target));
    QCOMPARE(why,
             refused ? QStringLiteral("The tree cannot be more than 20 levels deep.") : QString());
    // Move In, under the last of the roots before it, follows the same rule.
    if (target == 1)
        QCOMPARE(nodes.placeInside(21).has_value(), !refused);
    // Moves that do not go down are never refused, however deep the subtree.
    QVERIFY(Nodes::moveRefusal(nodes.item(2), nodes.root()).isEmpty());
    // The move itself must keep to what moveRefusal() said: a refused one throws and leaves the
    // tree alone.
    if (refused) {
        const QStringList before = structure(nodes);
        QVERIFY_THROWS_EXCEPTION(Failure, nodes.moveUnder(21, target));
        QCOMPARE(structure(nodes), before);
    } else {
        nodes.moveUnder(21, target);
        // A move keeps the indexes, so `bottom` still names the deepest node. Both allowed rows
        // end exactly at the limit: 19 + 1 + 0 and 14 + 1 + 5.
        QCOMPARE(levelOf(nodes, bottom), 20);
    }
}

void TestNodes::realLimit_roomUpToIt()
{
    QCOMPARE(MaxNodes, 16777215);
    Nodes nodes;
    nodes.add(QStringLiteral("one"));
    // The one node already there counts: 1 + 16777214 just reaches the limit, one more would pass
    // it. Asking hasRoomFor() tests the real limit without building millions of nodes.
    QVERIFY(nodes.hasRoomFor(MaxNodes - 1));
    QVERIFY(!nodes.hasRoomFor(MaxNodes));
    QVERIFY(!nodes.isFull());
    QCOMPARE(Nodes::fullTreeMessage(),
             QStringLiteral("The tree cannot hold more than 16777215 nodes."));
}

void TestNodes::identities_comeBackWithTheirNodes()
{
    Nodes nodes;
    apply(nodes, {"+A", "1>B", "2>C", "+D", "1>E"});
    // idOf() takes an index, which changes as nodes come and go, while the identity stays. Both
    // are read here, before the removal shifts D from 4 to 2.
    const NodeId b = nodes.idOf(2);
    const NodeId d = nodes.idOf(4);
    NodeIds taken;
    // `taken` gets one identity for each line of the outline, in the same order: B's at the front,
    // C's at the back. insertOutline() needs that pairing to give each node its own back.
    const Outline subtree = nodes.outlineOf(2, &taken);
    QCOMPARE(taken.size(), subtree.size());
    QCOMPARE(taken.front(), b);
    nodes.remove(2);
    // Gone, it is found no more; the later nodes, renumbered, are found where they now stand.
    QCOMPARE(nodes.find(b), 0);
    QCOMPARE(nodes.find(d), 2);
    QCOMPARE(nodes.find(NodeId()), 0);
    nodes.insertOutline(1, 0, subtree, taken);
    // The node is looked up by identity because its old index, 2, now belongs to D.
    QCOMPARE(nodes.item(nodes.find(b)).text, QStringLiteral("B"));
    QCOMPARE(nodes.fullPath(nodes.find(taken.back())), QStringLiteral("A\\B\\C"));
    QCOMPARE(inconsistency(nodes), QString());
    // Taken away again, it is found no more.
    nodes.remove(nodes.find(b));
    QCOMPARE(nodes.find(b), 0);
    QCOMPARE(nodes.find(taken.back()), 0);
    // The same identities can be given back a second time, as the removal above freed them.
    nodes.insertOutline(1, 0, subtree, taken);
    // New nodes take identities no node had.
    const int added = nodes.add(QStringLiteral("F"));
    for (const NodeId id : taken)
        QVERIFY(nodes.idOf(added) != id);
    // A swap takes the identities with the nodes.
    Nodes other;
    other.swap(nodes);
    // `nodes` now holds the empty tree that `other` was, so it no longer knows B.
    QCOMPARE(nodes.find(b), 0);
    QCOMPARE(other.item(other.find(b)).text, QStringLiteral("B"));
    QCOMPARE(inconsistency(other), QString());
    // Shortening the tree to one node must also forget the identities of those cut off, while node
    // 1 stays findable until clear().
    other.truncate(1);
    QCOMPARE(other.find(d), 0);
    const NodeId a = other.idOf(1);
    QCOMPARE(other.find(a), 1);
    other.clear();
    QCOMPARE(other.find(a), 0);
}

void TestNodes::identities_manyGivenBack_areFoundAmongTheNew()
{
    // Enough nodes given back at once that they join the others, among nodes made before
    // and after them, some given back one at a time.
    Nodes nodes;
    const int big = nodes.add(QStringLiteral("big"));
    for (int i = 0; i < 6000; ++i)
        nodes.add(big, Relationship::Child, QStringLiteral("n%1").arg(i));
    const int small = nodes.add(QStringLiteral("small"));
    nodes.add(small, Relationship::Child, QStringLiteral("s"));
    NodeIds bigIds;
    const Outline bigTree = nodes.outlineOf(big, &bigIds);
    NodeIds smallIds;
    const Outline smallTree = nodes.outlineOf(small, &smallIds);
    // Both subtrees are removed by way of find(), so neither call depends on how the other one
    // renumbered the nodes.
    nodes.remove(nodes.find(smallIds.front()));
    nodes.remove(nodes.find(bigIds.front()));
    nodes.insertOutline(0, 0, smallTree, smallIds);  // waits apart
    nodes.add(QStringLiteral("newer"));
    nodes.insertOutline(0, 0, bigTree, bigIds);  // so many that they join the others
    nodes.add(QStringLiteral("newest"));
    QCOMPARE(inconsistency(nodes), QString());
    // 6001 for "big" and its children, 2 for "small" and its child, and the two nodes added in
    // between and after.
    QCOMPARE(nodes.count(), 6005);
    // inconsistency() shows that each node is found by the identity it has; this shows that the
    // identities are the ones that were given back.
    for (const NodeId id : {bigIds.front(), bigIds.back(), smallIds.back()})
        QVERIFY(nodes.find(id) != 0);
    // Takes 6001 nodes away again. The last child of "big" must be forgotten with it, while the
    // child of "small", given back separately, is still found.
    nodes.remove(nodes.find(bigIds.front()));
    QCOMPARE(nodes.find(bigIds.back()), 0);
    QCOMPARE(nodes.item(nodes.find(smallIds.back())).text, QStringLiteral("s"));
    QCOMPARE(inconsistency(nodes), QString());
}

void TestNodes::identityInUse_isRefused()
{
    Nodes nodes;
    apply(nodes, {"+A", "1>B"});
    const QStringList before = structure(nodes);
    const Outline two{{0, QStringLiteral("X")}, {1, QStringLiteral("Y")}};
    // The first identity is new and the second belongs to B, so the clash comes at the second
    // node. X must not stay behind in the tree when the call fails.
    const NodeIds inUse{Nodes::newIds(1).front(), nodes.idOf(2)};
    // One identity for an outline of two nodes: a short list is refused too, and not filled up
    // with new identities.
    const NodeIds tooFew = Nodes::newIds(1);
    for (const NodeIds& ids : {inUse, tooFew}) {
        QVERIFY_THROWS_EXCEPTION(Failure, nodes.insertOutline(0, 0, two, ids));
        QCOMPARE(structure(nodes), before);
        QCOMPARE(inconsistency(nodes), QString());
    }
}

// Runs on a QCoreApplication, so these tests need no display. A test that used widgets would need
// QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestNodes)
#include "tst_nodes.moc"
