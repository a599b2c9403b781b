// SPDX-License-Identifier: MIT
// Views are told: every kind of step of the history, done, undone and done again through the
// real window, tells the views what changed, by the signal that fits and for the nodes it
// changed. QAbstractItemModelTester (on in the editor fixture) checks that each signal is
// bracketed and true; these check that it comes at all: a rename that emits nothing leaves
// every view showing the old label.
#include "support/editorfixture.h"
#include "window/findbar.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

using namespace quendle;
using quendle::test::Editor;

namespace {

// A node as a person finds it: its path of labels, then its place, row by row from the top
// counting from 1 ("A\A2 #1.2" is the second child of the first root).
QString named(const QAbstractItemModel& model, const QModelIndex& index)
{
    if (!index.isValid())
        return QStringLiteral("the roots");
    QStringList labels;
    QStringList rows;
    for (QModelIndex i = index; i.isValid(); i = model.parent(i)) {
        labels.prepend(model.data(i, Qt::EditRole).toString());
        rows.prepend(QString::number(i.row() + 1));
    }
    return labels.join(u'\\') + QStringLiteral(" #") + rows.join(u'.');
}

// What the model tells its views, one line a change, each node named as it stands when the
// change is told. The spies count the signals; the names are taken as each comes, since a
// spy's indexes name nothing once the step is over.
class Told final {
public:
    explicit Told(TreeModel& model) : m_model(model)
    {
        m_spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::dataChanged));
        m_spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsInserted));
        m_spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsMoved));
        m_spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsRemoved));
        m_spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::layoutChanged));
        m_spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::modelReset));
        const auto each = [this](const QModelIndex& parent, int first, int last,
                                 const std::function<QString(const QModelIndex&)>& line) {
            for (int r = first; r <= last; ++r)
                m_lines << line(m_model.index(r, 0, parent));
        };
        connect(&QAbstractItemModel::dataChanged,
                [this, each](const QModelIndex& from, const QModelIndex& to) {
                    each(from.parent(), from.row(), to.row(), [this](const QModelIndex& i) {
                        return QStringLiteral("changed ") + named(m_model, i);
                    });
                });
        connect(&QAbstractItemModel::rowsInserted,
                [this, each](const QModelIndex& parent, int first, int last) {
                    each(parent, first, last, [this](const QModelIndex& i) {
                        return QStringLiteral("inserted ") + named(m_model, i);
                    });
                });
        // Named before they go, told once they have gone.
        connect(&QAbstractItemModel::rowsAboutToBeRemoved,
                [this](const QModelIndex& parent, int first, int last) {
                    for (int r = first; r <= last; ++r)
                        m_going << named(m_model, m_model.index(r, 0, parent));
                });
        connect(&QAbstractItemModel::rowsRemoved, [this] {
            for (const QString& gone : std::exchange(m_going, {}))
                m_lines << QStringLiteral("removed ") + gone;
        });
        connect(&QAbstractItemModel::rowsAboutToBeMoved,
                [this](const QModelIndex& parent, int first, int last) {
                    for (int r = first; r <= last; ++r) {
                        const QModelIndex i = m_model.index(r, 0, parent);
                        m_moving.emplace_back(m_model.nodeAt(i), named(m_model, i));
                    }
                });
        connect(&QAbstractItemModel::rowsMoved, [this] {
            for (const auto& [node, from] : std::exchange(m_moving, {}))
                m_lines << QStringLiteral("moved %1 to %2")
                               .arg(from, named(m_model, m_model.indexOf(node)));
        });
        connect(&QAbstractItemModel::layoutChanged,
                [this](const QList<QPersistentModelIndex>& parents) {
                    for (const QPersistentModelIndex& parent : parents)
                        m_lines << QStringLiteral("sorted under ") + named(m_model, parent);
                    if (parents.isEmpty())
                        m_lines << QStringLiteral("sorted everywhere");
                });
        connect(&QAbstractItemModel::modelReset, [this] { m_lines << QStringLiteral("reset"); });
    }

    // What was told since the last call.
    QStringList take()
    {
        QStringList lines = std::exchange(m_lines, {});
        qsizetype emitted = 0;
        for (const auto& spy : m_spies) {
            emitted += spy->count();
            spy->clear();
        }
        // Each signal gives at least one line, and none comes without its signal.
        if (emitted > lines.size() || (emitted == 0 && !lines.isEmpty()))
            lines << QStringLiteral("(%1 signals for these lines)").arg(emitted);
        return lines;
    }

private:
    template <typename Signal, typename Slot>
    void connect(Signal signal, Slot slot)
    {
        QObject::connect(&m_model, signal, &m_model, std::move(slot));
    }

    TreeModel& m_model;
    std::vector<std::unique_ptr<QSignalSpy>> m_spies;
    QStringList m_lines;
    QStringList m_going;
    std::vector<std::pair<int, QString>> m_moving;
};

// The steps of the table, each through the command a person gives.
enum class Step {
    RenameInPlace,
    Replace,
    ReplaceAll,
    Append,
    Insert,
    AddChild,
    Delete,
    DeleteSeveral,
    MoveUp,
    MoveDown,
    MoveIn,
    MoveOut,
    ChangeParent,
    SortChildren,
    SortSubtree,
    Paste,
    PasteAsChild,
    Duplicate,
    Clear,
    Open,
};

// The window's tree: A (A1, A2 (A21), A3), B (B1), C, every node expanded.
const QStringList Script{"+A", "1>A1", "1>A2", "3>A21", "1>A3", "+B", "6>B1", "+C"};
constexpr int A = 1, A1 = 2, A2 = 3, A3 = 5, B1 = 7, C = 8;

void select(Editor& e, const QList<int>& nodes)
{
    e.tree().selectNode(nodes.first());
    for (const int node : nodes.mid(1))
        e.tree().selectionModel()->select(e.tree().indexOf(node), QItemSelectionModel::Select);
}

// Runs `step` on the selected nodes `chosen`.
void run(Editor& e, Step step, const QList<int>& chosen, const QTemporaryDir& dir)
{
    if (!chosen.isEmpty())
        select(e, chosen);
    EditCommands& edit = e.commands.edit();
    FindBar& bar = *e.window.findBar();
    switch (step) {
        case Step::RenameInPlace: {
            const QPointer<QLineEdit> editor = e.openEditor(chosen.first());
            QVERIFY(editor);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("X"));
            QTest::keyClick(editor, Qt::Key_Return);
            QTRY_VERIFY(!editor || !editor->isVisible());
            break;
        }
        case Step::Replace:
        case Step::ReplaceAll:
            bar.openReplace();
            bar.field()->setText(QStringLiteral("1"));
            bar.flush();
            bar.replaceField()->setText(QStringLiteral("one"));
            e.tree().selectNode(chosen.first());
            if (step == Step::Replace)
                bar.replaceCurrent();
            else
                bar.replaceAll();
            break;
        case Step::Append:
            e.dialogs.type(QStringLiteral("new"));
            edit.appendNode();
            break;
        case Step::Insert:
            e.dialogs.type(QStringLiteral("new"));
            edit.insertNode();
            break;
        case Step::AddChild:
            e.dialogs.type(QStringLiteral("new"));
            edit.addChildNode();
            break;
        case Step::Delete:
        case Step::DeleteSeveral:
            e.dialogs.ok();
            edit.deleteNode();
            break;
        case Step::MoveUp:
            edit.moveSelectedUp();
            break;
        case Step::MoveDown:
            edit.moveSelectedDown();
            break;
        case Step::MoveIn:
            edit.moveSelectedIn();
            break;
        case Step::MoveOut:
            edit.moveSelectedOut();
            break;
        case Step::ChangeParent:
            e.dialogs.ok();
            e.commands.parentChange().beginChangeParent();
            e.tree().selectNode(C);
            e.commands.parentChange().finishChangeParent();
            break;
        case Step::SortChildren:
            edit.sortChildren(SortOrder::ZToA);
            break;
        case Step::SortSubtree:
            edit.sortSubtree();
            break;
        case Step::Paste:
        case Step::PasteAsChild:
            e.tree().selectNode(A2);
            e.commands.exchange().copyNode();
            select(e, chosen);
            if (step == Step::Paste)
                e.commands.exchange().paste();
            else
                e.commands.exchange().pasteAsChild();
            break;
        case Step::Duplicate:
            edit.duplicateSelected();
            break;
        case Step::Clear:
            e.dialogs.ok();
            edit.clearTree();
            break;
        case Step::Open: {
            const QString path = dir.filePath(QStringLiteral("fruit.nod"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("\"Fruit\"\r\n\"Fruit\\Apple\"\r\n");
            file.close();
            e.dialogs.ok().cancel();
            e.commands.files().openTree(path);
            QVERIFY(e.dialogs.waitForTasks());
            break;
        }
    }
}

}  // namespace

Q_DECLARE_METATYPE(Step)

class TestModelSignals : public QObject {
    Q_OBJECT

private slots:
    void everyStep_tellsTheViews_data();
    void everyStep_tellsTheViews();
    void siblingsSideBySide_goAsOneRemoval();
};

void TestModelSignals::everyStep_tellsTheViews_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<QStringList>("script");  // the tree, Script unless it says otherwise
    QTest::addColumn<QList<int>>("chosen");   // the nodes selected first
    QTest::addColumn<QStringList>("done");    // what the views are told when it is done
    QTest::addColumn<QStringList>("undone");
    QTest::addColumn<QStringList>("redone");

    QTest::newRow("rename in place")
        << Step::RenameInPlace << Script << QList<int>{A2} << QStringList{"changed A\\X #1.2"}
        << QStringList{"changed A\\A2 #1.2"} << QStringList{"changed A\\X #1.2"};
    QTest::newRow("Replace, in the selected match")
        << Step::Replace << Script << QList<int>{B1} << QStringList{"changed B\\Bone #2.1"}
        << QStringList{"changed B\\B1 #2.1"} << QStringList{"changed B\\Bone #2.1"};
    QTest::newRow("Replace All") << Step::ReplaceAll << Script << QList<int>{A}
                                 << QStringList{"changed A\\A2\\A2one #1.2.1",
                                                "changed A\\Aone #1.1", "changed B\\Bone #2.1"}
                                 << QStringList{"changed A\\A1 #1.1", "changed A\\A2\\A21 #1.2.1",
                                                "changed B\\B1 #2.1"}
                                 << QStringList{"changed A\\A2\\A2one #1.2.1",
                                                "changed A\\Aone #1.1", "changed B\\Bone #2.1"};
    // Siblings renamed together are told as one range of rows, which must hold each of them.
    QTest::newRow("Replace All in siblings side by side")
        << Step::ReplaceAll << QStringList{"+P", "1>a1", "1>b1"} << QList<int>{1}
        << QStringList{"changed P\\aone #1.1", "changed P\\bone #1.2"}
        << QStringList{"changed P\\a1 #1.1", "changed P\\b1 #1.2"}
        << QStringList{"changed P\\aone #1.1", "changed P\\bone #1.2"};
    QTest::newRow("append") << Step::Append << Script << QList<int>{A1}
                            << QStringList{"inserted new #4"} << QStringList{"removed new #4"}
                            << QStringList{"inserted new #4"};
    QTest::newRow("insert before a middle child")
        << Step::Insert << Script << QList<int>{A2} << QStringList{"inserted A\\new #1.2"}
        << QStringList{"removed A\\new #1.2"} << QStringList{"inserted A\\new #1.2"};
    QTest::newRow("add child") << Step::AddChild << Script << QList<int>{B1}
                               << QStringList{"inserted B\\B1\\new #2.1.1"}
                               << QStringList{"removed B\\B1\\new #2.1.1"}
                               << QStringList{"inserted B\\B1\\new #2.1.1"};
    QTest::newRow("delete a node with its child")
        << Step::Delete << Script << QList<int>{A2} << QStringList{"removed A\\A2 #1.2"}
        << QStringList{"inserted A\\A2 #1.2"} << QStringList{"removed A\\A2 #1.2"};
    QTest::newRow("delete several")
        << Step::DeleteSeveral << Script << QList<int>{A1, A3, B1}
        << QStringList{"removed A\\A1 #1.1", "removed A\\A3 #1.3", "removed B\\B1 #2.1"}
        << QStringList{"inserted A\\A1 #1.1", "inserted A\\A3 #1.3", "inserted B\\B1 #2.1"}
        << QStringList{"removed A\\A1 #1.1", "removed A\\A3 #1.3", "removed B\\B1 #2.1"};
    // Siblings side by side go as one range of rows, the one apart on its own.
    QTest::newRow("delete siblings side by side and one apart")
        << Step::DeleteSeveral << QStringList{"+P", "1>a", "1>b", "3>b1", "1>c", "1>d", "+Q"}
        << QList<int>{2, 5, 6, 7}
        << QStringList{"removed P\\a #1.1", "removed P\\c #1.3", "removed P\\d #1.4",
                       "removed Q #2"}
        << QStringList{"inserted P\\a #1.1", "inserted P\\c #1.3", "inserted P\\d #1.4",
                       "inserted Q #2"}
        << QStringList{"removed P\\a #1.1", "removed P\\c #1.3", "removed P\\d #1.4",
                       "removed Q #2"};
    QTest::newRow("move up") << Step::MoveUp << Script << QList<int>{A2}
                             << QStringList{"moved A\\A2 #1.2 to A\\A2 #1.1"}
                             << QStringList{"moved A\\A2 #1.1 to A\\A2 #1.2"}
                             << QStringList{"moved A\\A2 #1.2 to A\\A2 #1.1"};
    QTest::newRow("move down") << Step::MoveDown << Script << QList<int>{A2}
                               << QStringList{"moved A\\A2 #1.2 to A\\A2 #1.3"}
                               << QStringList{"moved A\\A2 #1.3 to A\\A2 #1.2"}
                               << QStringList{"moved A\\A2 #1.2 to A\\A2 #1.3"};
    QTest::newRow("move in") << Step::MoveIn << Script << QList<int>{A2}
                             << QStringList{"moved A\\A2 #1.2 to A\\A1\\A2 #1.1.1"}
                             << QStringList{"moved A\\A1\\A2 #1.1.1 to A\\A2 #1.2"}
                             << QStringList{"moved A\\A2 #1.2 to A\\A1\\A2 #1.1.1"};
    QTest::newRow("move out") << Step::MoveOut << Script << QList<int>{A2}
                              << QStringList{"moved A\\A2 #1.2 to A2 #2"}
                              << QStringList{"moved A2 #2 to A\\A2 #1.2"}
                              << QStringList{"moved A\\A2 #1.2 to A2 #2"};
    QTest::newRow("change of parent") << Step::ChangeParent << Script << QList<int>{A2}
                                      << QStringList{"moved A\\A2 #1.2 to C\\A2 #3.1"}
                                      << QStringList{"moved C\\A2 #3.1 to A\\A2 #1.2"}
                                      << QStringList{"moved A\\A2 #1.2 to C\\A2 #3.1"};
    QTest::newRow("sort children Z to A")
        << Step::SortChildren << Script << QList<int>{A} << QStringList{"sorted under A #1"}
        << QStringList{"sorted under A #1"} << QStringList{"sorted under A #1"};
    // A (b, a (y, x)), C: the children of A and of a change their order, not those of C.
    const QStringList Sorting{"+A", "1>b", "1>a", "3>y", "3>x", "+C"};
    const QStringList subtree{"sorted under A #1", "sorted under A\\a #1.2"};
    const QStringList subtreeDone{"sorted under A #1", "sorted under A\\a #1.1"};
    QTest::newRow("sort a whole subtree")
        << Step::SortSubtree << Sorting << QList<int>{A} << QStringList(subtreeDone)
        << QStringList(subtree) << QStringList(subtreeDone);
    QTest::newRow("paste after a node")
        << Step::Paste << Script << QList<int>{C} << QStringList{"inserted A2 #4"}
        << QStringList{"removed A2 #4"} << QStringList{"inserted A2 #4"};
    QTest::newRow("paste as child")
        << Step::PasteAsChild << Script << QList<int>{B1}
        << QStringList{"inserted B\\B1\\A2 #2.1.1"} << QStringList{"removed B\\B1\\A2 #2.1.1"}
        << QStringList{"inserted B\\B1\\A2 #2.1.1"};
    QTest::newRow("duplicate") << Step::Duplicate << Script << QList<int>{A2}
                               << QStringList{"inserted A\\A2 #1.3"}
                               << QStringList{"removed A\\A2 #1.3"}
                               << QStringList{"inserted A\\A2 #1.3"};
    QTest::newRow("clear") << Step::Clear << Script << QList<int>{} << QStringList{"reset"}
                           << QStringList{"reset"} << QStringList{"reset"};
    QTest::newRow("open") << Step::Open << Script << QList<int>{} << QStringList{"reset"}
                          << QStringList{"reset"} << QStringList{"reset"};
}

void TestModelSignals::everyStep_tellsTheViews()
{
    QFETCH(Step, step);
    QFETCH(QStringList, script);
    QFETCH(QList<int>, chosen);
    QFETCH(QStringList, done);
    QFETCH(QStringList, undone);
    QFETCH(QStringList, redone);
    QTemporaryDir dir;
    Editor e;
    QVERIFY(e.showActive());
    e.build(script);
    e.tree().expandAll();
    Told told(e.tree().treeModel());
    told.take();
    run(e, step, chosen, dir);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(e.commands.history().count(), 1);
    // Each line in full, as one text, sorted: the order of the signals of one step is the
    // model's business.
    const auto text = [](QStringList lines) {
        lines.sort();
        return lines.join(QStringLiteral("; "));
    };
    QCOMPARE(text(told.take()), text(done));
    e.commands.edit().undo();
    QCOMPARE(text(told.take()), text(undone));
    e.commands.edit().redo();
    QCOMPARE(text(told.take()), text(redone));
}

// A range of shown rows, as Shift+click takes it, is a few runs of siblings however many
// nodes it holds: each run goes as one removal of rows, since every removal makes the views
// walk every index they keep.
void TestModelSignals::siblingsSideBySide_goAsOneRemoval()
{
    Editor e;
    QVERIFY(e.showActive());
    e.build({"+P", "1>a", "1>b", "3>b1", "1>c", "1>d", "+Q", "+R", "+S"});
    e.tree().expandAll();
    // a, b, c under P; Q and R among the roots; b1 goes with b.
    select(e, {2, 3, 4, 5, 7, 8});
    QSignalSpy removed(&e.tree().treeModel(), &QAbstractItemModel::rowsRemoved);
    e.dialogs.ok();
    e.commands.edit().deleteNode();
    QCOMPARE(removed.count(), 2);
    QCOMPARE(e.tree().treeModel().rowCount(), 2);
    QCOMPARE(e.outline(), (QStringList{"P", "P\\d", "S"}));
    e.commands.edit().undo();
    QCOMPARE(e.outline(),
             (QStringList{"P", "P\\a", "P\\b", "P\\b\\b1", "P\\c", "P\\d", "Q", "R", "S"}));
}

QTEST_MAIN(TestModelSignals)
#include "tst_modelsignals.moc"
