// SPDX-License-Identifier: MIT
#include "window/toolbar.h"

#include <QEvent>

#include <algorithm>

namespace quendle {

namespace {
constexpr int Margin = 2;
}  // namespace

ToolBar::ToolBar(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QToolButton* ToolBar::addButton(QAction& action, const QString& caption, const QString& key,
                                const QString& toolTip, const QIcon& picture)
{
    auto* button = new QToolButton(this);
    button->setText(caption);
    button->setToolTip(toolTip);
    button->setIcon(picture);
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // Not the button's default action: that would show the action's text and tool tip in
    // place of the button's own, and take them again at each change of the action.
    button->setEnabled(action.isEnabled());
    connect(&action, &QAction::enabledChanged, button, &QToolButton::setEnabled);
    connect(button, &QToolButton::clicked, &action, &QAction::trigger);
    m_buttons.append(button);
    // Not owned. A key used again finds the newer action, while the earlier button still triggers
    // its own.
    m_actions.insert(key, &action);
    // A larger button widens the cells of all, and no layout manages them, so the others are
    // placed again too.
    placeButtons();
    updateGeometry();
    return button;
}

QSize ToolBar::buttonSize() const
{
    // Width and height are taken apart: buttons of 60x40 and 50x46 make cells of 60x46.
    QSize size(0, 0);
    for (const QToolButton* b : m_buttons)
        size = size.expandedTo(b->sizeHint());
    return size;
}

int ToolBar::columnsFor(int width) const
{
    // At least 1, since without buttons the cell has no width to divide by.
    const int w = std::max(1, buttonSize().width());
    return std::max(1, (width - 2 * Margin) / w);
}

int ToolBar::heightForWidth(int width) const
{
    if (m_buttons.isEmpty())
        return 2 * Margin;
    const int columns = columnsFor(width);
    // Rounded up: 7 buttons in 3 columns take (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(m_buttons.size()) + columns - 1) / columns;
    return rows * buttonSize().height() + 2 * Margin;
}

QSize ToolBar::sizeHint() const
{
    const QSize b = buttonSize();
    return {static_cast<int>(m_buttons.size()) * b.width() + 2 * Margin, b.height() + 2 * Margin};
}

QSize ToolBar::minimumSizeHint() const
{
    // One cell wide, so that a layout may narrow the bar to a single column; heightForWidth()
    // gives the height that needs.
    const QSize b = buttonSize();
    return {b.width() + 2 * Margin, b.height() + 2 * Margin};
}

void ToolBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeButtons();
}

bool ToolBar::event(QEvent* event)
{
    // The buttons' size hints follow font and style, and the cells follow the hints.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        placeButtons();
        updateGeometry();
    }
    return QWidget::event(event);
}

void ToolBar::placeButtons()
{
    const QSize b = buttonSize();
    const int columns = columnsFor(width());
    for (int i = 0; i < m_buttons.size(); ++i) {
        // With 3 columns and cells of 60x46, button 4 stands in column 1 of row 1, at 62, 48.
        m_buttons[i]->setGeometry(Margin + (i % columns) * b.width(),
                                  Margin + (i / columns) * b.height(), b.width(), b.height());
    }
}

}  // namespace quendle
