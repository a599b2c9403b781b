// SPDX-License-Identifier: MIT
// The commands through Qt's own dialogs and boxes, answered as a person would.
#include "commands/commands.h"
#include "dialogs/printoptionsdialog.h"
#include "dialogs/qtdialogs.h"
#include "tree/failure.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <deque>
#include <functional>

using namespace quendle;

namespace {

// Answers the modal boxes as they come up, one step per box, and notes what each showed.
class Person : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    // The timer keeps ticking inside the event loop that a modal box runs, so a box is answered
    // while the command that opened it is still waiting. The steps therefore have to be queued
    // before the command is called.
    Person()
    {
        connect(&m_timer, &QTimer::timeout, this, &Person::look);
        m_timer.start(20);
    }

    // Steps are used first in, first out, one per box, so their order has to be the order in which
    // the boxes come up.
    void then(Step step) { m_steps.push_back(std::move(step)); }
    // True once the last step has been taken, which shows that as many boxes came up as were
    // expected. A step is taken off just before it runs, so this says nothing of how its checks
    // went.
    bool done() const { return m_steps.empty(); }
    // One entry per answered box, in order: "title|text" for a message box, "class|title" for
    // anything else. Tests index into it by the position of the step.
    QStringList seen;

    static Step typeName(const QString& text)
    {
        // The text is captured by value because the step runs long after this call has returned.
        return [text](QWidget* w) {
            auto* box = qobject_cast<QInputDialog*>(w);
            QVERIFY(box);
            box->setTextValue(text);
            box->accept();
        };
    }
    static Step chooseFile(const QString& path)
    {
        return [path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            // Typed into the name field, as a person does: selectFile() leaves a field that
            // has the focus alone.
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            // Queued, so that the step has returned before the dialog accepts. Accepting can open
            // a further box, such as the question before replacing a file, and that one needs
            // look() free to answer it. The call goes by name because accept() is protected in
            // QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        };
    }
    // Escape, as a person leaves a box without an answer.
    static Step escape()
    {
        // The key goes to the box itself, so it takes the way a real Escape does instead of a call
        // to reject().
        return [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };
    }
    // The box's own Cancel button.
    static Step cancel()
    {
        return [](QWidget* w) {
            auto* buttons = w->findChild<QDialogButtonBox*>();
            QVERIFY(buttons);
            QVERIFY(buttons->button(QDialogButtonBox::Cancel));
            buttons->button(QDialogButtonBox::Cancel)->click();
        };
    }
    static Step press(QMessageBox::StandardButton button)
    {
        return [button](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            // button() gives null when the box has no such button, so a wrong expectation fails
            // here and is not dereferenced.
            QVERIFY(box->button(button));
            box->button(button)->click();
        };
    }

private:
    // Runs on each tick: finds the box in front, leaves it if it has been answered or no step is
    // left, notes what it shows and then runs the next step on it.
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        // A task's progress dialog is not modal: a close of its window comes through.
        const QWidgetList windows = QApplication::topLevelWidgets();
        // A modal box comes first. A visible progress dialog is looked for only when there is
        // none, and the first one found ends the search, as modal is then set.
        for (QWidget* window : windows) {
            if (!modal && qobject_cast<QProgressDialog*>(window) && window->isVisible())
                modal = window;
        }
        // With no step left, a box is neither answered nor noted in seen.
        if (!modal || !modal->isVisible() || m_steps.empty())
            return;
        // A box closing lingers for a moment: each one is answered once only.
        for (const QPointer<QWidget>& done : std::as_const(m_answered)) {
            // A QPointer turns null when its widget is deleted, so a new box that happens to get
            // the address of an old one is not mistaken for it.
            if (done == modal)
                return;
        }
        // Noted before the step runs, because a step may process events itself, as QTRY_VERIFY
        // does, while the box is still up.
        m_answered.append(modal);
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            seen << box->windowTitle() + u'|' + box->text();
            // A box with an OK button must have it as the default. For a box without one the
            // default is compared with itself, which passes, so the Yes and No question of the
            // file dialog is not held to this.
            QCOMPARE(box->defaultButton(), box->button(QMessageBox::Ok)
                                               ? box->button(QMessageBox::Ok)
                                               : box->defaultButton());
        } else {
            seen << modal->metaObject()->className() + QStringLiteral("|") + modal->windowTitle();
        }
        // Moved out before the pop, which destroys the element in the queue. The queue is then
        // already in order if the step adds further steps or asks done().
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        step(modal);
    }

    QTimer m_timer;
    std::deque<Step> m_steps;
    QList<QPointer<QWidget>> m_answered;
};

// The window and its commands with Qt's own boxes and dialogs, as the program runs them.
struct RealEditor {
    // The order of the members matters: window and commands are built on dialogs, and commands on
    // window. Destruction goes the other way, so nothing outlives what it refers to.
    QtDialogs dialogs;
    MainWindow window{dialogs};
    Commands commands{window.document(), *window.treeView(), dialogs};

    RealEditor()
    {
        // Possible only now that the window exists. Dialogs opened later get it as their parent,
        // which the progress dialog's test checks.
        dialogs.setParentWidget(&window);
        installCommands(window, commands);
    }
};

}  // namespace

class TestRealDialogs : public QObject {
    Q_OBJECT

private slots:
    void buildSaveClearOpen_roundTrip();
    void fontDialog_okWithoutChanges_keepsTheFont();
    void fontDialog_opensOnTheFontAsItIs_data();
    void fontDialog_opensOnTheFontAsItIs();
    void longTask_showsProgressOnceItRunsLong_andCancelStopsIt();
    void taskThatEndsAtOnce_isHeardToEnd();
    void escapeOrCancel_changesNothing_data();
    void escapeOrCancel_changesNothing();
    void duringATask_keysAndClicksReachNoTree();
    void closeThatWouldLoseTheTree_answers_data();
    void closeThatWouldLoseTheTree_answers();
    void print_showsThePagesInThePreview();
    void printOptions_setWhatPrintAndExportTake_data();
    void printOptions_setWhatPrintAndExportTake();
    void exportDialog_fileTypeChosen_isTheFormatWritten_data();
    void exportDialog_fileTypeChosen_isTheFormatWritten();
};

void TestRealDialogs::fontDialog_opensOnTheFontAsItIs_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::newRow("upright") << "DejaVu Sans" << false << false;
    QTest::newRow("bold") << "DejaVu Sans" << true << false;
    QTest::newRow("italic") << "DejaVu Serif" << false << true;
    QTest::newRow("bold italic") << "DejaVu Serif" << true << true;
    // The system resolves this name to some installed family, so the font's own name and the
    // family drawn differ. This is the row for which the test compares resolved families.
    QTest::newRow("an alias family") << "Sans Serif" << false << false;
}

void TestRealDialogs::fontDialog_opensOnTheFontAsItIs()
{
    QFETCH(QString, family);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    // Without these fonts the system would substitute others, and whether those have a bold or an
    // italic face is unknown.
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        QSKIP("the DejaVu fonts are not installed");
    RealEditor e;
    QFont font(family);
    font.setPointSizeF(12);
    font.setBold(bold);
    font.setItalic(italic);
    e.window.treeView()->setTreeFont(font);
    // QFontInfo tells which font was matched for drawing, where QFont only repeats what was asked
    // for.
    const QFontInfo used(e.window.treeView()->font());

    QFont shown;
    Person person;
    // The dialog's font is copied out while it is open, and rejecting leaves the tree's font as it
    // was.
    person.then([&shown](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        QVERIFY(dialog);
        shown = dialog->currentFont();
        dialog->reject();
    });
    // Returns only when the dialog has closed, so the step has run and shown is filled in by the
    // next line.
    e.commands.view().chooseTreeFont();
    QVERIFY(person.done());
    // What the sample shows is what the tree shows.
    const QFontInfo sample(shown);
    // Compared with the family the tree uses and not with the row's name, which for "Sans Serif"
    // is only an alias.
    QCOMPARE(sample.family(), used.family());
    QCOMPARE(sample.italic(), italic);
    QCOMPARE(sample.bold(), bold);
    QCOMPARE(shown.pointSize(), 12);
}

void TestRealDialogs::longTask_showsProgressOnceItRunsLong_andCancelStopsIt()
{
    RealEditor e;
    e.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.window));
    // Something asks the window to repaint all the time; whether it paints is watched.
    struct PaintWatch : QObject {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Stays true once a paint has been seen, until the test resets it. Returning false
            // passes the event on, so the viewport paints as usual.
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    // An item view paints on its viewport, so a filter on the view itself would miss these events.
    QWidget* viewport = e.window.treeView()->viewport();
    viewport->installEventFilter(&watch);
    QTimer repaint;
    // update() only asks for a paint, which the event loop has to deliver. If starting the task
    // blocked the loop, no paint would arrive however often this ran.
    QObject::connect(&repaint, &QTimer::timeout, viewport, [viewport] { viewport->update(); });
    repaint.start(20);

    bool paintedBeforeDialog = false;
    QString seen;
    Person person;
    person.then([&](QWidget* w) {
        auto* dialog = qobject_cast<QProgressDialog*>(w);
        QVERIFY(dialog);
        // Taken when the dialog is first seen. The flag is reset right after the start further
        // down, so this covers just the time between the start and the dialog.
        paintedBeforeDialog = watch.painted;
        seen = dialog->windowTitle() + u'|' + dialog->labelText();
        QCOMPARE(dialog->windowModality(), Qt::NonModal);  // a close of the window comes through
        QCOMPARE(dialog->parentWidget(), &e.window);
        auto* cancel = dialog->findChild<QPushButton*>();
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // The press is not acted on by force: the task learns of it when its next report() returns
        // false.
        cancel->click();
    });
    // Atomic because the task counts on its own thread while the test reads the number from this
    // one.
    std::atomic<int> reports = 0;
    bool cancelled = false;
    bool ended = false;
    TaskRunner runner(&e.dialogs);
    runner.start(
        {QStringLiteral("Opening"), QStringLiteral("Reading tree.nod\u2026")},
        [&reports](TaskProgress& progress) {
            // Left alone, 3000 steps of 2 ms take at least 6 seconds: long enough for the dialog
            // to appear and be cancelled, and well within the 20 seconds allowed below.
            for (int step = 0; step < 3000; ++step) {
                // A false return means that stopping was asked for. The task leaves by throwing
                // Cancelled, which reaches the second function as its exception pointer.
                if (!progress.report(step, 3000))
                    throw Cancelled();
                ++reports;
                QThread::msleep(2);
            }
        },
        [&](std::exception_ptr thrown) {
            ended = true;
            // An exception pointer does not tell its type, so it is rethrown to be caught by type.
            // A null one means that the task ran to its end, and cancelled then stays false.
            try {
                if (thrown)
                    std::rethrow_exception(thrown);
            } catch (const Cancelled&) {
                cancelled = true;
            }
        });
    // Not at once: a short task shows no dialog at all.
    QVERIFY(!e.window.findChild<QProgressDialog*>());
    // Paints from before the task started must not count.
    watch.painted = false;
    // The wait processes events, which lets the repaint timer, the person and the report of the
    // task's end all have their turn.
    QTRY_VERIFY_WITH_TIMEOUT(ended, 20000);
    QVERIFY(cancelled);
    QVERIFY(person.done());
    QCOMPARE(seen, QStringLiteral("Opening|Reading tree.nod\u2026"));
    QVERIFY(paintedBeforeDialog);  // the window kept painting while it waited
    QVERIFY(reports < 3000);       // the task stopped when asked
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestRealDialogs::taskThatEndsAtOnce_isHeardToEnd()
{
    // A task may end before start() returns; its end must be heard all the same, or the
    // window would wait for it for ever.
    QtDialogs dialogs;
    // One runner serves all the runs, so each start also depends on the run before having been
    // finished completely.
    TaskRunner runner(&dialogs);
    // Whether the task ends before start() returns is a matter of thread timing. A single run
    // could easily miss that case; 300 make it likely to come up.
    for (int run = 0; run < 300; ++run) {
        bool ended = false;
        runner.start(
            {QStringLiteral("Opening"), QStringLiteral("Reading\u2026")}, [](TaskProgress&) {},
            [&ended](std::exception_ptr) { ended = true; });
        QDeadlineTimer deadline(5000);
        // The end is heard through the event loop, so events are processed in slices of about a
        // millisecond until it arrives. After 5 seconds the run counts as lost, where an
        // open-ended wait would hang the test.
        while (!ended && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QVERIFY2(ended, qPrintable(QStringLiteral("run %1 was never heard to end").arg(run)));
        // By the time the end is heard, the dialogs must no longer count the task as running.
        QVERIFY(!dialogs.isTaskRunning());
    }
}

void TestRealDialogs::fontDialog_okWithoutChanges_keepsTheFont()
{
    RealEditor e;
    MainWindow& window = e.window;
    Commands& commands = e.commands;
    QFont font = window.treeView()->font();
    // A size with a fraction, which a font rebuilt from a whole number of points would lose: 8.25
    // would come back as 8.
    font.setPointSizeF(8.25);
    font.setBold(true);
    window.treeView()->setTreeFont(font);

    Person person;
    person.then([](QWidget* w) {
        auto* dialog = qobject_cast<QFontDialog*>(w);
        QVERIFY(dialog);
        dialog->accept();
    });
    commands.view().chooseTreeFont();
    QVERIFY(person.done());
    // Compares the whole font as requested, so the fraction of the size and the bold have to
    // survive, not just the look.
    QCOMPARE(window.treeView()->font(), font);
}

void TestRealDialogs::buildSaveClearOpen_roundTrip()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("round trip"));  // the dialog adds .nod
    // A file is already there under the full name, so that saving has to ask before replacing it.
    // Its node "old" must be gone when the tree is read back.
    QFile existing(file + QStringLiteral(".nod"));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("\"old\"\r\n");
    existing.close();

    RealEditor e;
    MainWindow& window = e.window;
    Commands& commands = e.commands;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    Person person;
    using B = QMessageBox;
    // The steps are numbered from 0 in person.seen: 0 to 2 the names, 3 the save dialog, 4 the
    // question before replacing, 5 and 6 the save messages, 7 the clearing, 8 the open dialog, 9
    // and 10 the questions on opening.
    person.then(Person::typeName(QStringLiteral("Fruit")));
    // Quotes in a label test the file format, whose lines are themselves quoted, as the old file's
    // "old" shows.
    person.then(Person::typeName(QStringLiteral("Apple \"Cox\"")));
    // Letters outside ASCII and a comma have to come back unchanged as well.
    person.then(Person::typeName(QStringLiteral("Ærøskøbing, 東京")));
    person.then(Person::chooseFile(file));
    person.then(Person::press(B::Yes));  // the dialog's own question before replacing the file
    person.then(Person::press(B::Ok));   // Save as
    person.then(Person::press(B::Ok));   // Save complete
    person.then(Person::press(B::Ok));   // Clear
    person.then(Person::chooseFile(file + QStringLiteral(".nod")));
    person.then(Person::press(B::Ok));  // File is ... Open file ?
    person.then(Person::press(B::Ok));  // Expand all nodes ?

    commands.edit().appendNode();
    // The child goes under the selected node, so Fruit, node 1, has to be selected first.
    window.treeView()->selectNode(1);
    commands.edit().addChildNode();
    commands.edit().appendNode();
    commands.files().saveTree();
    // The saving may still be running as a task when saveTree() returns. Clearing waits for it,
    // and the events processed meanwhile let the person answer what it asks.
    QTRY_VERIFY_WITH_TIMEOUT(!commands.isTaskRunning(), 20000);
    commands.edit().clearTree();
    // The tree is empty before opening, so the nodes checked at the end can only come from the
    // file.
    QCOMPARE(window.treeView()->count(), 0);
    commands.files().openTree(QString());
    QTRY_VERIFY_WITH_TIMEOUT(!commands.isTaskRunning(), 20000);
    QVERIFY(person.done());

    const QString saved = QDir::toNativeSeparators(file + QStringLiteral(".nod"));
    // The positions count the steps queued above: 3 is the save dialog, and 5, 6 and 9 are message
    // boxes, noted with their text.
    QCOMPARE(person.seen.at(3), QStringLiteral("QFileDialog|Save tree view"));
    QCOMPARE(person.seen.at(5), QStringLiteral("Quendle|Save as: ") + saved);
    QCOMPARE(person.seen.at(6), QStringLiteral("Quendle|Save complete"));
    QCOMPARE(person.seen.at(9), QStringLiteral("Quendle|File is: ") + saved + "\nOpen file ?");
    TreeView& tree = *window.treeView();
    // Three nodes and no fourth: the old content was replaced, not added to.
    QCOMPARE(tree.count(), 3);
    QCOMPARE(tree.fullPath(1), QStringLiteral("Fruit"));
    // Labels are joined with a backslash in a full path, and the quotes in the label are part of
    // it, without any escaping left from the file.
    QCOMPARE(tree.fullPath(2), QStringLiteral("Fruit\\Apple \"Cox\""));
    QCOMPARE(tree.fullPath(3), QStringLiteral("Ærøskøbing, 東京"));
    // Follows from the OK given to the last question, whether to expand all nodes.
    QVERIFY(tree.isNodeExpanded(1));
    // Override cursors stack, so none left means that every busy cursor set on the way was taken
    // back.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

void TestRealDialogs::escapeOrCancel_changesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("escape");  // else the Cancel button
    // Four commands, each left by Escape and by Cancel, make eight rows. QtTest stores a streamed
    // char pointer as a QString, which suits the type of the column.
    for (const char* command : {"append", "delete", "clear", "change parent"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, Escape").arg(QLatin1String(command))))
            << command << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, Cancel").arg(QLatin1String(command))))
            << command << false;
    }
}

void TestRealDialogs::escapeOrCancel_changesNothing()
{
    QFETCH(QString, command);
    QFETCH(bool, escape);
    RealEditor e;
    e.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.window));
    TreeView& tree = *e.window.treeView();
    // Added straight to the model and not by a command, so the history is still empty and its
    // count at the end speaks for the command under test alone.
    tree.treeModel().add(QStringLiteral("A"));
    tree.treeModel().add(QStringLiteral("B"));
    // Deleting and changing the parent act on the selected node, so one has to be selected for
    // their box to come up.
    tree.selectNode(1);
    Person person;
    person.then(escape ? Person::escape() : Person::cancel());
    if (command == u"append")
        e.commands.edit().appendNode();
    else if (command == u"delete")
        e.commands.edit().deleteNode();
    else if (command == u"clear")
        e.commands.edit().clearTree();
    else
        e.commands.parentChange().beginChangeParent();
    // Without this, a command that did nothing and asked nothing would pass the checks below.
    QVERIFY(person.done());
    QCOMPARE(tree.count(), 2);
    QCOMPARE(e.commands.history().count(), 0);
    // Backing out must also leave the state in which the next chosen node would become the parent.
    QVERIFY(!e.commands.parentChange().isAwaitingNewParent());
}

void TestRealDialogs::closeThatWouldLoseTheTree_answers_data()
{
    QTest::addColumn<int>("press");  // a button of the box; NoButton: Escape
    QTest::addColumn<int>("answer");
    // Escape has no button of its own, so NoButton stands for it. It must give the same answer as
    // Cancel, never Discard.
    QTest::newRow("Escape keeps the window")
        << int(QMessageBox::NoButton) << int(MessageResult::Cancel);
    QTest::newRow("Cancel") << int(QMessageBox::Cancel) << int(MessageResult::Cancel);
    QTest::newRow("Save As...") << int(QMessageBox::Save) << int(MessageResult::SaveAs);
    QTest::newRow("Discard") << int(QMessageBox::Discard) << int(MessageResult::Discard);
}

void TestRealDialogs::closeThatWouldLoseTheTree_answers()
{
    QFETCH(int, press);
    QFETCH(int, answer);
    RealEditor e;
    e.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.window));
    Person person;
    QString saveText;
    person.then([&saveText, press](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        QVERIFY(box);
        // Copied while the box exists, as it may be gone once message() has returned.
        saveText = box->button(QMessageBox::Save)->text();
        // Save is the default, so a Return pressed without thought does not throw the tree away.
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Save));
        if (press == QMessageBox::NoButton)
            QTest::keyClick(w, Qt::Key_Escape);
        else
            box->button(QMessageBox::StandardButton(press))->click();
    });
    // The box is asked for directly, without closing the window, so the test covers how buttons
    // map to answers. The call waits until the person's step has closed the box.
    const MessageResult result = e.dialogs.message(QStringLiteral("lost?"), MessageIcon::Warning,
                                                   MessageButtons::SaveAsCancelDiscard);
    QVERIFY(person.done());
    QCOMPARE(int(result), answer);
    // The box uses the standard Save button under another text, which is why the step finds it as
    // QMessageBox::Save while the answer is SaveAs.
    QCOMPARE(saveText, QStringLiteral("Save &As\u2026"));
}

void TestRealDialogs::duringATask_keysAndClicksReachNoTree()
{
    RealEditor e;
    e.window.show();
    // Waits for an active window and not just a visible one, because the keys sent later depend on
    // the focus.
    QVERIFY(QTest::qWaitForWindowActive(&e.window));
    TreeView& tree = *e.window.treeView();
    for (const char* label : {"A", "B", "C"})
        tree.treeModel().add(QString::fromLatin1(label));
    tree.setFocus();
    tree.selectNode(1);
    // Holds the task open for as long as the test needs. It is atomic because this thread sets it
    // while the task's thread reads it.
    std::atomic<bool> release = false;
    bool ended = false;
    TaskRunner runner(&e.dialogs);
    runner.start(
        {QStringLiteral("Opening"), QStringLiteral("Reading tree.nod\u2026")},
        [&release](TaskProgress& progress) {
            // Ends on release, or when report() returns false because stopping was asked for, so a
            // cancelled task does not spin on.
            while (!release && progress.report(0, 1))
                QThread::msleep(2);
        },
        [&ended](std::exception_ptr) { ended = true; });
    // Before its progress dialog shows, as after: the tree takes no key and no click.
    QTest::keyClick(&tree, Qt::Key_Down);
    // F2 would open an editor on the selected node; the search for a line edit below shows that it
    // did not.
    QTest::keyClick(&tree, Qt::Key_F2);
    // visualRect() is in the viewport's coordinates, so the click has to be sent to the viewport
    // as well.
    const QPoint atC = tree.visualRect(tree.treeModel().indexOf(3)).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, atC);
    // A Down let through would have selected node 2, and the click node 3.
    QCOMPARE(tree.selectedNode(), 1);
    QVERIFY(!tree.findChild<QLineEdit*>());
    release = true;
    QTRY_VERIFY(ended);
    // Once it has ended, they do again.
    QTest::keyClick(&tree, Qt::Key_Down);
    // One step from 1 to 2 also shows that the earlier Down was dropped and not held back, or the
    // selection would be at 3.
    QCOMPARE(tree.selectedNode(), 2);
}

// Print shows Qt's print preview with the tree's pages in it; Escape leaves it.
void TestRealDialogs::print_showsThePagesInThePreview()
{
    RealEditor e;
    e.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.window));
    TreeView& tree = *e.window.treeView();
    int parent = tree.treeModel().add(QStringLiteral("Fruit"));
    // With Fruit there are 301 lines, too many for one page, so a page count above 1 means that
    // the tree itself was laid out.
    for (int i = 0; i < 300; ++i)
        tree.treeModel().add(parent, Relationship::Child, QStringLiteral("Apple %1").arg(i));
    // Print gives what the window shows by default, and a closed Fruit would be a single line.
    tree.expandAll();
    Person person;
    int pages = 0;
    person.then([&pages](QWidget* w) {
        auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
        QVERIFY(preview);
        auto* shown = preview->findChild<QPrintPreviewWidget*>();
        QVERIFY(shown);
        // Read inside the step, as the preview and its pages exist only while it is open.
        pages = shown->pageCount();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    // Goes through the window's action, so the connection made by installCommands() is tested
    // along with the printing.
    e.window.action(CommandId::PrintTree)->trigger();
    QVERIFY(person.done());
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
}

void TestRealDialogs::printOptions_setWhatPrintAndExportTake_data()
{
    QTest::addColumn<bool>("ok");  // else Escape
    QTest::newRow("OK") << true;
    QTest::newRow("Escape") << false;
}

// Printing Options shows every option as it stands, each control reached by a key of its
// own; OK makes what was set the options of Print, whose preview's printer is set up so, and
// Escape leaves them as they were.
void TestRealDialogs::printOptions_setWhatPrintAndExportTake()
{
    QFETCH(bool, ok);
    RealEditor e;
    e.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.window));
    e.window.treeView()->treeModel().add(QStringLiteral("Fruit"));
    const PrintOptions before = e.commands.preferences().printOptions();
    // Starts as a copy, so an option the step does not touch, such as the page numbers, is
    // expected to stay. The values set here must match what the step does in the dialog.
    PrintOptions wanted = before;
    wanted.printed = PrintedPart::SelectedBranches;
    wanted.exported = PrintedPart::Shown;
    wanted.paper = QPageSize::Letter;
    wanted.orientation = QPageLayout::Landscape;
    wanted.margin = 20;
    wanted.footerFileName = false;
    wanted.pageFolds = PageFolds::AllClosed;
    Person person;
    person.then([ok, before](QWidget* w) {
        auto* dialog = qobject_cast<PrintOptionsDialog*>(w);
        // A check that fails leaves the dialog all the same.
        const auto leave = qScopeGuard([w] {
            // A failed check returns from the step only, and with no step left nobody would close
            // the dialog: the test would hang. After OK or Escape the dialog is already hidden,
            // and this does nothing.
            if (auto* open = qobject_cast<QDialog*>(w); open && open->isVisible())
                open->reject();
        });
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Options"));
        QCOMPARE(dialog->options(), before);
        // Each text with an access key, once each.
        QHash<QChar, QString> keys;
        // Takes the character after the ampersand in lower case, as Alt+N and Alt+n are the same
        // key. A text without an ampersand, or with one at its very end, has no key and is passed
        // over.
        const auto take = [&keys](const QString& text) {
            const qsizetype at = text.indexOf(u'&');
            if (at < 0 || at + 1 >= text.size())
                return;
            const QChar key = text[at + 1].toLower();
            QVERIFY2(!keys.contains(key),
                     qPrintable(keys.value(key) + QStringLiteral(" / ") + text));
            keys.insert(key, text);
        };
        // QAbstractButton covers radio buttons, check boxes and push buttons at once, so OK and
        // Cancel share the set of keys with the options.
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
            take(button->text());
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            take(label->text());
            // A label passes its key on to its buddy. An ampersand without a buddy would lead
            // nowhere, and a buddy without one could not be reached by key.
            QVERIFY2(label->text().contains(u'&') == (label->buddy() != nullptr),
                     qPrintable(label->text()));
        }
        for (QGroupBox* group : dialog->findChildren<QGroupBox*>())
            take(group->title());
        // Guards the loops above, which would find no clash in a dialog where they found no
        // controls either.
        QVERIFY(keys.size() >= 12);
        // Print's part and Export's, each in a group of its own, each at its default.
        const auto* printed = dialog->findChild<QRadioButton*>(QStringLiteral("printedShown"));
        const auto* exported =
            dialog->findChild<QRadioButton*>(QStringLiteral("exportedWholeTree"));
        QVERIFY(printed && printed->isChecked() && exported && exported->isChecked());
        // Radio buttons exclude each other within their group, so with a shared one, choosing
        // Export's part would undo Print's.
        QVERIFY(printed->group() != exported->group());
        auto* selected =
            dialog->findChild<QRadioButton*>(QStringLiteral("printedSelectedBranches"));
        auto* exportShown = dialog->findChild<QRadioButton*>(QStringLiteral("exportedShown"));
        auto* paper = dialog->findChild<QComboBox*>(QStringLiteral("paper"));
        auto* orientation = dialog->findChild<QComboBox*>(QStringLiteral("orientation"));
        auto* margin = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("margin"));
        auto* fileName = dialog->findChild<QCheckBox*>(QStringLiteral("footerFileName"));
        auto* numbers = dialog->findChild<QCheckBox*>(QStringLiteral("footerPageNumbers"));
        auto* folds = dialog->findChild<QComboBox*>(QStringLiteral("pageFolds"));
        QVERIFY(selected && exportShown && paper && orientation && margin && fileName && numbers &&
                folds);
        // The combo box has to offer exactly as many papers as the list that decides which stored
        // ones are accepted.
        QCOMPARE(paper->count(), qsizetype(offeredPapers().size()));
        QCOMPARE(paper->currentText(), QPageSize::name(before.paper));
        QCOMPARE(margin->value(), 15.0);
        QVERIFY(fileName->isChecked() && numbers->isChecked());
        // Set as a person does: keys, clicks and typing.
        dialog->activateWindow();
        // Access keys work only in the active window, so the Alt keys below would be lost without
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog, Qt::Key_S, Qt::AltModifier);
        QTRY_VERIFY(selected->isChecked());  // the key clicks it a moment later
        QTest::keyClick(dialog, Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(exportShown->isChecked());
        // Checked again after Export's choice has changed: Print's own must still stand.
        QVERIFY(selected->isChecked());
        // Found by its name, so the test does not depend on the order of the papers. A name not in
        // the list would give -1 and clear the choice.
        paper->setCurrentIndex(paper->findText(QPageSize::name(QPageSize::Letter)));
        // The second entry has to be landscape for the comparison with wanted to hold in the OK
        // row.
        orientation->setCurrentIndex(1);
        // With the old text selected, typing replaces it; otherwise the digits would be added to
        // the 15.
        margin->selectAll();
        QTest::keyClicks(margin, QStringLiteral("20"));
        QTest::keyClick(dialog, Qt::Key_N, Qt::AltModifier);
        QTRY_VERIFY(!fileName->isChecked());
        folds->setCurrentIndex(1);
        // Return reaches OK as the default button. In both rows the same changes have been made by
        // now, so Escape has something to throw away.
        if (ok)
            QTest::keyClick(dialog, Qt::Key_Return);
        else
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    // Comes back only once the dialog has closed, so the options can be compared right after.
    e.window.action(CommandId::ChoosePrintOptions)->trigger();
    QVERIFY(person.done());
    QCOMPARE(e.commands.preferences().printOptions(), ok ? wanted : before);
    // The preview opens on the page of the options.
    QPageLayout page;
    person.then([&page](QWidget* w) {
        // For any other dialog page stays as it was built and the comparisons below fail, while
        // the Escape still closes what came up.
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(w))
            page = preview->printer()->pageLayout();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    e.window.action(CommandId::PrintTree)->trigger();
    QVERIFY(person.done());
    // Worked out from the options now in force, so the same checks serve both rows: Letter,
    // landscape, 20 mm after OK, and the former page after Escape.
    const QPageLayout chosen = pageLayoutOf(e.commands.preferences().printOptions());
    QCOMPARE(page.pageSize().id(), chosen.pageSize().id());
    QCOMPARE(page.orientation(), chosen.orientation());
    // The left margin stands for the four, as pageLayoutOf() gives them all the same width.
    QCOMPARE(page.margins(QPageLayout::Millimeter).left(),
             chosen.margins(QPageLayout::Millimeter).left());
}

// The filter is a position in the dialog's list, so these rows also fix the order of the formats.
// The beginning is enough to tell one format from another.
void TestRealDialogs::exportDialog_fileTypeChosen_isTheFormatWritten_data()
{
    QTest::addColumn<int>("filter");  // in the dialog's list, from 0
    QTest::addColumn<QByteArray>("begins");
    QTest::newRow("OPML") << 0 << QByteArray("<?xml");
    // A child is indented by two spaces in Markdown and by a tab in the text below. Both rows hold
    // the whole small tree, so its nesting is checked too.
    QTest::newRow("Markdown") << 1 << QByteArray("- Fruit\n  - Apple\n");
    QTest::newRow("text") << 2 << QByteArray("Fruit\n\tApple\n");
    QTest::newRow("PDF") << 3 << QByteArray("%PDF-");
    QTest::newRow("web page") << 4 << QByteArray("<!DOCTYPE html>");
}

void TestRealDialogs::exportDialog_fileTypeChosen_isTheFormatWritten()
{
    QFETCH(int, filter);
    QFETCH(QByteArray, begins);
    QTemporaryDir dir;
    // With no extension in the name, the chosen filter is the only thing that can decide the
    // format.
    const QString file = dir.filePath(QStringLiteral("outline"));  // no extension to go by
    RealEditor e;
    e.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&e.window));
    TreeView& tree = *e.window.treeView();
    // The inner call adds Fruit and returns its number, which the outer one uses as the parent of
    // Apple.
    tree.treeModel().add(tree.treeModel().add(QStringLiteral("Fruit")), Relationship::Child,
                         QStringLiteral("Apple"));
    Person person;
    person.then([file, filter](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        QVERIFY(dialog);
        // Checked first, as at() must not be asked for a position beyond the list.
        QVERIFY(filter < dialog->nameFilters().size());
        dialog->selectNameFilter(dialog->nameFilters().at(filter));
        // Builds the usual step for typing a name and runs it at once on this dialog, after the
        // filter has been chosen.
        Person::chooseFile(file)(w);
    });
    e.commands.exchange().exportTree();
    // The export may still be writing when exportTree() returns, and the file is read only after
    // that has ended.
    QTRY_VERIFY_WITH_TIMEOUT(!e.commands.isTaskRunning(), 20000);
    QVERIFY(person.done());
    // Opened under the name exactly as typed, so the test also fails if an extension were added to
    // it.
    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY2(written.readAll().startsWith(begins), qPrintable(file));
}

QTEST_MAIN(TestRealDialogs)
#include "tst_realdialogs.moc"
