#include "treeview.h"

#include "layout.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMouseEvent>

#include <cmath>

namespace quendle {

int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

int shiftCode(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

TreeView::TreeView(QWidget* parent) : QTreeView(parent), m_model(this)
{
    setModel(&m_model);
    setHeaderHidden(true);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setExpandsOnDoubleClick(true);
    header()->setStretchLastSection(true);
    connect(this, &QTreeView::clicked, this,
            [this](const QModelIndex& index) { emit NodeClick(m_model.nodeAt(index)); });
}

bool TreeView::Expanded(int i) const
{
    return isExpanded(m_model.indexOf(i));
}

void TreeView::SetExpanded(int i, bool expanded)
{
    setExpanded(m_model.indexOf(i), expanded);
}

void TreeView::SetAllExpanded(bool expanded)
{
    if (expanded)
        expandAll();
    else
        collapseAll();
}

void TreeView::EnsureVisible(int i)
{
    const QModelIndex target = m_model.indexOf(i);
    for (QModelIndex p = target.parent(); p.isValid(); p = p.parent())
        expand(p);
    scrollTo(target);
}

int TreeView::SelectedItem() const
{
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    return selected.isEmpty() ? 0 : m_model.nodeAt(selected.first());
}

void TreeView::Select(int i)
{
    setCurrentIndex(m_model.indexOf(i));
}

void TreeView::SetFont(const QFont& font)
{
    QFont f = font;
    // The size is held to four decimal places, as it is stored.
    if (f.pointSizeF() > 0)
        f.setPointSizeF(std::round(f.pointSizeF() * 10000) / 10000);
    setFont(f);
    doItemsLayout();
}

void TreeView::Refresh()
{
    viewport()->update();
}

void TreeView::Move(double left, double top, double width, double height)
{
    auto px = [](double twips) { return static_cast<int>(std::lround(twips / TwipsPerPixel)); };
    setGeometry(px(left), px(top), px(width), px(height));
}

void TreeView::mousePressEvent(QMouseEvent* event)
{
    const QPointF at = event->position() * TwipsPerPixel;
    emit MouseDown(buttonCode(event->buttons()), shiftCode(event->modifiers()), at.x(), at.y());
    // Only the left button selects; the right one opens the menu on the current selection.
    if (event->button() == Qt::LeftButton)
        QTreeView::mousePressEvent(event);
    else
        event->accept();
}

void TreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        QTreeView::mouseReleaseEvent(event);
    else
        event->accept();
}

void TreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // The mouse opens the menu on its press; here only the keyboard's menu key remains.
    if (event->reason() != QContextMenuEvent::Keyboard) {
        event->accept();
        return;
    }
    const QModelIndex current = currentIndex();
    const QRect at = current.isValid() ? visualRect(current) : QRect();
    emit ContextMenuKey(viewport()->mapToGlobal(at.isValid() ? at.center() : QPoint(0, 0)));
    event->accept();
}

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == SelectedClicked && m_clickEditAllowed && !m_clickEditAllowed())
        return false;
    return QTreeView::edit(index, trigger, event);
}

}  // namespace quendle
