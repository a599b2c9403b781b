#pragma once

#include "dialogs.h"
#include "toolbar.h"
#include "treeview.h"

#include <QAction>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QMainWindow>
#include <QMenu>

#include <functional>
#include <memory>

namespace quendle {

// The groups of menu items that share one handler and are told apart by index.
enum class MenuArray { Node, NodeExpand, Params };

// The main window: menus, toolbar, tree and status box, laid out to the window's size.
// It turns every menu item, shortcut, toolbar button and pop-up choice into a call of
// the handler that was set for it; the commands themselves live elsewhere.
class frmMain final : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    TreeView* TreeView1() const { return m_tree; }
    ToolBar* Toolbar1() const { return m_toolbar; }
    QLineEdit* TextStatus() const { return m_status; }
    CommonDialog& cdlg() { return m_cdlg; }

    QMenu* mnuNode() const { return m_mnuNode; }
    QMenu* mnuView() const { return m_mnuView; }
    QMenu* mnuParams() const { return m_mnuParams; }
    QMenu* mnuHelp() const { return m_mnuHelp; }
    const QList<QAction*>& mnuNodeMas() const { return m_mnuNodeMas; }
    const QList<QAction*>& mnuNodeExpandMas() const { return m_mnuNodeExpandMas; }
    const QList<QAction*>& mnuParamsMas() const { return m_mnuParamsMas; }
    QAction* mnuNodeSave() const { return m_mnuNodeSave; }
    QAction* mnuNodeOpen() const { return m_mnuNodeOpen; }
    QAction* mnuExit() const { return m_mnuExit; }
    QAction* mnuViewToolbar() const { return m_mnuViewToolbar; }
    QAction* mnuViewStatusbar() const { return m_mnuViewStatusbar; }
    QAction* mnuHelpF1() const { return m_mnuHelpF1; }
    QAction* mnuAbout() const { return m_mnuAbout; }

    // The boxes go through `dialogs` from now on; the window does not own it.
    void setDialogs(Dialogs* dialogs);
    Dialogs& dialogs() { return *m_dialogs; }

    // What the menu items, buttons and events run.
    void setArrayHandler(MenuArray array, int index, std::function<void()> handler);
    void setSaveHandler(std::function<void()> handler) { m_onSave = std::move(handler); }
    void setOpenHandler(std::function<void()> handler) { m_onOpen = std::move(handler); }
    void setNodeClickHandler(std::function<void(int)> handler)
    {
        m_onNodeClick = std::move(handler);
    }
    void setUnloadHandler(std::function<void()> handler) { m_onUnload = std::move(handler); }

    void mnuNodeMas_Click(int Index);
    void mnuNodeExpandMas_Click(int Index);
    void mnuParamsMas_Click(int Index);
    void Toolbar1_ButtonClick(const QString& Key);
    void mnuViewToolbar_Click();
    void mnuViewStatusbar_Click();
    void mnuHelpF1_Click();
    void mnuAbout_Click();
    void mnuExit_Click();
    void TreeView1_MouseDown(int Button, int Shift, double x, double y);
    void Form_Resize();

    // The client area, in twips.
    double ScaleWidth() const;
    double ScaleHeight() const;

    // The outer frame's placement in twips, and the state: 0 normal, 1 minimized, 2 maximized.
    double Left() const;
    double Top() const;
    double Width() const;
    double Height() const;
    void SetLeft(double twips);
    void SetTop(double twips);
    void SetWidth(double twips);
    void SetHeight(double twips);
    int WindowState() const;
    void SetWindowState(int state);

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct ArrayItem {
        QAction* action = nullptr;
        std::function<void()> handler;
    };
    void buildMenus();
    void buildToolbar();
    QAction* addItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                     const QString& name);
    void runArray(MenuArray array, int Index);
    QRect normalFrame() const;
    void learnFrame();

    // The frame's widths around the client area, learned while the window is shown normal.
    QMargins m_frame;
    bool m_frameKnown = false;
    // An outer size asked for before the frame was known, put right once it is.
    QSize m_pendingOuter;

    std::unique_ptr<Dialogs> m_ownDialogs;
    Dialogs* m_dialogs = nullptr;
    CommonDialog m_cdlg;

    QWidget* m_client = nullptr;
    TreeView* m_tree = nullptr;
    ToolBar* m_toolbar = nullptr;
    QLineEdit* m_status = nullptr;

    QMenu* m_mnuNode = nullptr;
    QMenu* m_mnuView = nullptr;
    QMenu* m_mnuParams = nullptr;
    QMenu* m_mnuHelp = nullptr;
    QList<QAction*> m_mnuNodeMas;
    QList<QAction*> m_mnuNodeExpandMas;
    QList<QAction*> m_mnuParamsMas;
    QAction* m_mnuNodeSave = nullptr;
    QAction* m_mnuNodeOpen = nullptr;
    QAction* m_mnuExit = nullptr;
    QAction* m_mnuViewToolbar = nullptr;
    QAction* m_mnuViewStatusbar = nullptr;
    QAction* m_mnuHelpF1 = nullptr;
    QAction* m_mnuAbout = nullptr;

    QHash<MenuArray, QHash<int, ArrayItem>> m_arrays;
    std::function<void()> m_onSave;
    std::function<void()> m_onOpen;
    std::function<void(int)> m_onNodeClick;
    std::function<void()> m_onUnload;
};

}  // namespace quendle
