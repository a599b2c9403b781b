// SPDX-License-Identifier: MIT
// The tree view's label editor in place: when it opens, its Enter, Tab and Shift+Tab,
// and where its text goes as it closes.
#include "window/treeview.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

namespace quendle {

bool TreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == SelectedClicked &&
        (!m_pressMayEdit || (m_clickEditAllowed && !m_clickEditAllowed())))
        return false;
    // A click on the selected node opens the editor only once the double-click time is over,
    // through a second call; every other trigger the view takes opens it now.
    const bool opens = trigger != SelectedClicked && (trigger & editTriggers()) &&
                       state() != EditingState && index.isValid() &&
                       (index.flags() & Qt::ItemIsEditable);
    if (!opens)
        return QTreeView::edit(index, trigger, event);
    // Held by its number: with the find closed, the node has an index of the tree's.
    const int node = nodeAt(index);
    emit editStarting();
    const QModelIndex edited = indexOf(node);
    if (!QTreeView::edit(edited, trigger, event))
        return false;
    m_edited = edited;
    // The editor's Enter, Tab and Shift+Tab are looked at before the delegate's.
    const auto editors = viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (QLineEdit* editor : editors)
        editor->installEventFilter(this);
    return true;
}

bool TreeView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !qobject_cast<QLineEdit*>(watched))
        return QTreeView::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    switch (key->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (modifiers != Qt::NoModifier)
                break;
            // Tab in the editor moves the node being typed in or out, not the editor to
            // another node; the editor stays open, its text and cursor as they are.
            emit editorIndent(key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // The delegate keeps the text and closes the editor; whoever hears of it
            // learns that Enter did.
            m_closingByEnter = modifiers == Qt::NoModifier;
            break;
        default:
            break;
    }
    return QTreeView::eventFilter(watched, event);
}

void TreeView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool byEnter =
        std::exchange(m_closingByEnter, false) && hint == QAbstractItemDelegate::SubmitModelCache;
    // Tab and Shift+Tab never reach here (see eventFilter()): no hint moves the editor on to
    // another node.
    if (hint == QAbstractItemDelegate::EditNextItem ||
        hint == QAbstractItemDelegate::EditPreviousItem)
        hint = QAbstractItemDelegate::SubmitModelCache;
    QTreeView::closeEditor(editor, hint);
    emit editorClosed(byEnter);
}

void TreeView::commitData(QWidget* editor)
{
    const auto* line = qobject_cast<QLineEdit*>(editor);
    const int node = nodeAt(m_edited);
    if (!line || node == 0)
        return;
    // The label goes to the commands, which keep it as a step of the document's history:
    // the view changes no node itself.
    if (m_labelTaker)
        m_labelTaker(node, line->text());
}

void TreeView::openLabelEditor(int node)
{
    edit(m_model.indexOf(node));
}

void TreeView::commitOpenEditor()
{
    if (state() != EditingState)
        return;
    const auto editors = viewport()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly);
    for (QLineEdit* editor : editors) {
        if (!editor->isHidden()) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
}
}  // namespace quendle
