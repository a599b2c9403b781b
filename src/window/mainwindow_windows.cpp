// SPDX-License-Identifier: MIT
// The Window menu: the program's windows, which the window is told of, to choose one.
#include "window/mainwindow.h"

#include <QActionGroup>
#include <QFileInfo>

namespace quendle {

QString MainWindow::topLabel() const
{
    const int top = m_tree->topNode();
    return top == 0 ? QString()
                    : m_document->nodes().item(top).text.left(TreeModel::MaxShownLength);
}

WindowName MainWindow::windowName() const
{
    const QString path = m_document->filePath();
    return {path.isEmpty() ? QString() : QFileInfo(path).fileName(), topLabel()};
}

void MainWindow::setWindowList(std::vector<WindowChoice> windows)
{
    QMenu* list = menu(MenuId::Window);
    if (!m_windowGroup)
        m_windowGroup = new QActionGroup(this);  // one checked at most, never by a second choice
    // The items stay and take the new names, so that the one being chosen outlives the list
    // it changes.
    while (m_windowItems.size() > windows.size()) {
        delete m_windowItems.back();
        m_windowItems.pop_back();
    }
    while (m_windowItems.size() < windows.size()) {
        const std::size_t at = m_windowItems.size();
        auto* item = new QAction(this);
        item->setObjectName(QStringLiteral("mnuWindowItem(%1)").arg(at));
        item->setCheckable(true);
        item->setShortcutContext(Qt::WindowShortcut);
        addAction(item);
        list->addAction(item);
        m_windowGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, at] {
            // A copy: what it runs may give the window a new list.
            if (at < m_windowChoices.size()) {
                const std::function<void()> choose = m_windowChoices[at];
                choose();
            }
        });
        m_windowItems.push_back(item);
    }
    m_windowChoices.clear();
    for (std::size_t i = 0; i < windows.size(); ++i) {
        QAction* item = m_windowItems[i];
        item->setText(windows[i].caption.text);
        item->setShortcut(windows[i].caption.key);
        item->setChecked(windows[i].current);
        m_windowChoices.push_back(std::move(windows[i].choose));
    }
}

}  // namespace quendle
