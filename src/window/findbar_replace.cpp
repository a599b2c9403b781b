// SPDX-License-Identifier: MIT
// The find bar's replacing: Replace, Replace All, and Undo taking a replace back.
#include "window/findbar.h"

#include "window/treeview.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace quendle {

void FindBar::replaceCurrent()
{
    flush();
    const int current = m_tree.selectedNode();
    if (!m_filtering || m_result.matches.empty())
        return;
    if (current == 0 || m_result.kind[std::size_t(current - 1)] != FindResult::Match) {
        findNext();
        return;
    }
    const int next = m_result.nextMatch(current);
    if (replaceIn({current}, tr("Replace")))
        findAgain(next);
}

void FindBar::replaceAll()
{
    flush();
    if (!m_filtering || m_result.matches.empty())
        return;
    if (replaceIn(m_result.matches, tr("Replace All")))
        findAgain(m_tree.selectedNode());
}

bool FindBar::replaceIn(const std::vector<int>& nodes, const QString& caption)
{
    if (!m_replacer)
        return false;
    const QScopedValueRollback replacing(m_replacing, true);
    if (m_replacer(nodes, m_query, m_replaceField->text(), caption) == 0)
        return false;
    m_undoReplaces = true;
    return true;
}

void FindBar::findAgain(int kept)
{
    // The labels are folded again: the finder holds them as they were.
    m_finder = std::make_unique<LabelFinder>(m_tree.nodes());
    if (kept != 0)
        m_kept = kept;
    apply();
}

bool FindBar::undoesReplace(QObject* watched, QEvent* event) const
{
    // A line edit claims the platform's Undo keys for its own typing, before the window's
    // shortcuts hear them.
    if (!m_undoReplaces || event->type() != QEvent::ShortcutOverride ||
        (watched != m_field && watched != m_replaceField))
        return false;
    return static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo);
}

}  // namespace quendle
