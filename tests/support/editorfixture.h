#pragma once

#include "commands.h"
#include "frmmain.h"
#include "outline.h"
#include "scripteddialogs.h"

#include <QStringList>
#include <QTest>

namespace quendle::test {

// A real main window with its commands wired, answering boxes from a script.
struct Editor {
    frmMain window;
    ScriptedDialogs dialogs;
    Commands commands{window};

    Editor()
    {
        window.setDialogs(&dialogs);
        WireCommands(window, commands);
        window.mnuViewToolbar()->setChecked(true);
        window.mnuViewStatusbar()->setChecked(true);
    }

    TreeView& tree() { return *window.TreeView1(); }

    // Shows the window and waits until it can take clicks and keys.
    bool showActive()
    {
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window);
    }

    // Clicks node i with the left button, as a person would.
    void click(int i)
    {
        tree().EnsureVisible(i);
        const QRect at = tree().visualRect(tree().treeModel().indexOf(i));
        QTest::mouseClick(tree().viewport(), Qt::LeftButton, {}, at.center());
    }

    // Every node's full path in display order, depth first.
    QStringList outline() const { return outlineOf(window.TreeView1()->treeModel()); }

    // The full paths of the nodes a person can see, top to bottom.
    QStringList visible()
    {
        QStringList paths;
        for (QModelIndex i = tree().treeModel().index(0, 0); i.isValid(); i = tree().indexBelow(i))
            paths << tree().FullPath(tree().treeModel().nodeAt(i));
        return paths;
    }
};

}  // namespace quendle::test
