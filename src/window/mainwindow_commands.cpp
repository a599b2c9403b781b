// SPDX-License-Identifier: MIT
// The window's menus, and the menu items, keys and toolbar buttons of the command table.
#include "dialogs/dialogs.h"
#include "window/mainwindow.h"

#include <QMenuBar>

namespace quendle {

namespace {

struct MenuEntry {
    MenuId id;
    const char* caption;
    const char* objectName;
};

// The captions are translated as the menus are built.
constexpr MenuEntry MenuBar[] = {
    {MenuId::Nodes, QT_TRANSLATE_NOOP("quendle::MainWindow", "&Nodes"), "mnuNode"},
    {MenuId::Edit, QT_TRANSLATE_NOOP("quendle::MainWindow", "&Edit"), "mnuEdit"},
    {MenuId::View, QT_TRANSLATE_NOOP("quendle::MainWindow", "&View"), "mnuView"},
    {MenuId::Params, QT_TRANSLATE_NOOP("quendle::MainWindow", "&Params"), "mnuParams"},
    {MenuId::Window, QT_TRANSLATE_NOOP("quendle::MainWindow", "W&indow"), "mnuWindow"},
    {MenuId::Help, QT_TRANSLATE_NOOP("quendle::MainWindow", "&?"), "mnuHelp"},
};

// Submenus, each placed in its menu where its first item comes in the command table.
struct SubmenuEntry {
    MenuId id;
    MenuId in;
    const char* caption;
    const char* objectName;
};

constexpr SubmenuEntry Submenus[] = {
    {MenuId::Move, MenuId::Edit, QT_TRANSLATE_NOOP("quendle::MainWindow", "&Move"), "mnuEditMove"},
    {MenuId::Recent, MenuId::Nodes, QT_TRANSLATE_NOOP("quendle::MainWindow", "Open &Recent"),
     "mnuNodeRecent"},
    {MenuId::Sort, MenuId::Edit, QT_TRANSLATE_NOOP("quendle::MainWindow", "&Sort"), "mnuEditSort"},
};

QIcon picture(const char* name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

}  // namespace

void MainWindow::buildMenus()
{
    for (const MenuEntry& entry : MenuBar) {
        QMenu* menu = menuBar()->addMenu(tr(entry.caption));
        menu->setObjectName(QLatin1String(entry.objectName));
        m_menus.insert(entry.id, menu);
    }
    for (const SubmenuEntry& entry : Submenus) {
        auto* submenu = new QMenu(tr(entry.caption), this);
        submenu->setObjectName(QLatin1String(entry.objectName));
        m_menus.insert(entry.id, submenu);
    }
}

void MainWindow::addCommands(const std::vector<CommandRow>& table)
{
    for (const CommandRow& entry : table) {
        QMenu* menu = m_menus.value(entry.menu);
        for (const SubmenuEntry& submenu : Submenus) {
            if (submenu.id == entry.menu && !m_placedSubmenus.contains(submenu.id)) {
                m_menus.value(submenu.in)->addMenu(menu);
                m_placedSubmenus.insert(submenu.id);
            }
        }
        if (entry.isSeparator()) {
            menu->addSeparator()->setObjectName(QLatin1String(entry.objectName));
            continue;
        }
        auto* action = new QAction(tr(entry.caption), this);
        if (menu)
            menu->addAction(action);
        action->setObjectName(QLatin1String(entry.objectName));
        action->setShortcuts(entry.shortcuts);
        action->setCheckable(entry.checkable);
        if (entry.treeKeys) {
            action->setShortcutContext(Qt::WidgetShortcut);
            m_tree->addAction(action);
        } else {
            // Shortcuts belong to the window, so the tree's own keys never take them.
            action->setShortcutContext(Qt::WindowShortcut);
            addAction(action);
        }
        // What the command changes shows in this window.
        connect(action, &QAction::triggered, this, &MainWindow::act);
        if (entry.changesTree) {
            connect(action, &QAction::triggered, this,
                    [this, run = entry.run, settles = entry.settles] {
                        // The tree waits for the task that will replace it or write it.
                        if (m_dialogs.isTaskRunning())
                            return;
                        emit treeCommandStarting(settles);
                        run();
                    });
        } else {
            connect(action, &QAction::triggered, this, entry.run);
        }
        if (entry.id)
            m_actions.insert(*entry.id, action);
        if (entry.button) {
            const ToolButtonRow& button = *entry.button;
            m_toolbar->addButton(*action, tr(button.caption), QLatin1String(button.key),
                                 tr(button.toolTip), picture(button.icon));
        }
    }
    if (!m_toolbar->buttons().isEmpty()) {
        setTabOrder(m_tree, m_toolbar->buttons().first());
        setTabOrder(m_toolbar->buttons().last(), m_status);
    }
}

void MainWindow::runToolbarKey(const QString& key)
{
    // The button's own action: a disabled item does nothing, whichever way it is chosen.
    if (QAction* action = m_toolbar->action(key))
        action->trigger();
    else
        m_dialogs.showError(tr("Unknown button"));
}

}  // namespace quendle
