// SPDX-License-Identifier: MIT
#pragma once

#include "commands/commands.h"
#include "support/outline.h"
#include "support/scripteddialogs.h"
#include "support/treebuilder.h"
#include "window/mainwindow.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

#include <memory>

namespace quendle::test {

// Whether the model is checked by QAbstractItemModelTester on every change.
enum class ModelChecks { On, Off };

// A real main window with its commands installed, answering boxes from a script. The
// model runs under QAbstractItemModelTester, so a change without its begin and end calls
// fails the test at once; benchmarks turn that off.
struct Editor {
    ScriptedDialogs dialogs;
    MainWindow window{dialogs};
    Commands commands{window.document(), *window.treeView(), dialogs};
    std::unique_ptr<QAbstractItemModelTester> tester;

    explicit Editor(ModelChecks checks = ModelChecks::On)
    {
        installCommands(window, commands);
        window.action(CommandId::ShowToolbar)->setChecked(true);
        window.action(CommandId::ShowStatusBar)->setChecked(true);
        if (checks == ModelChecks::On)
            tester = std::make_unique<QAbstractItemModelTester>(&tree().treeModel());
    }

    TreeView& tree() { return *window.treeView(); }

    // Puts the tree of `script` (see treebuilder.h) in place of the window's tree.
    void build(const QStringList& script)
    {
        tree().treeModel().rebuild([&script](Nodes& nodes) {
            nodes.clear();
            apply(nodes, script);
        });
    }

    // Shows the window and waits until it can take clicks and keys.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Selects node i and opens its label editor with F2, as a person would; null when none
    // opens.
    QLineEdit* openEditor(int i)
    {
        tree().setFocus();
        tree().selectNode(i);
        QTest::keyClick(&tree(), Qt::Key_F2);
        return tree().findChild<QLineEdit*>();
    }

    // Clicks node i with the left button, as a person would.
    void click(int i)
    {
        tree().ensureVisible(i);
        const QRect at = tree().visualRect(tree().indexOf(i));
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, at.center());
    }

    // The node whose full path is `path`, 0 when there is none.
    int node(const QString& path)
    {
        for (int i = 1; i <= tree().count(); ++i) {
            if (tree().fullPath(i) == path)
                return i;
        }
        return 0;
    }

    // The selected node's full path, empty when none is selected.
    QString selectedPath()
    {
        return tree().selectedNode() ? tree().fullPath(tree().selectedNode()) : QString();
    }

    // The label editor that is open; one that has closed may wait, hidden, to be deleted.
    QLineEdit* labelEditor()
    {
        for (QLineEdit* e : tree().viewport()->findChildren<QLineEdit*>()) {
            if (e->isVisible())
                return e;
        }
        return nullptr;
    }

    // Every node's full path in display order, depth first.
    QStringList outline() const { return outlineOf(window.treeView()->treeModel()); }

    // The full paths of the nodes a person can see, top to bottom.
    QStringList visible()
    {
        QStringList paths;
        for (QModelIndex i = tree().model()->index(0, 0, tree().rootIndex()); i.isValid();
             i = tree().indexBelow(i))
            paths << tree().fullPath(tree().nodeAt(i));
        return paths;
    }
};

}  // namespace quendle::test
