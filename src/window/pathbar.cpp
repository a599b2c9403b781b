// SPDX-License-Identifier: MIT
#include "window/pathbar.h"

#include "document/treemodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include <vector>

namespace quendle {

namespace {

// How many levels of a deep chain show at its top and at its end.
constexpr std::size_t TopLevels = 3;
constexpr std::size_t LastLevels = 8;
// The most characters of a label a part shows; its tool tip holds the rest.
constexpr qsizetype PartLength = 40;

}  // namespace

PathBar::PathBar(QWidget* parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("PathBar"));
    m_layout->setContentsMargins(2, 1, 2, 1);
    m_layout->setSpacing(0);
    m_layout->addStretch();
    setFixedHeight(sizeHint().height());
}

void PathBar::setPath(const Nodes& nodes, int top)
{
    // takeAt() gives up the item but deletes nothing, so the widget and the item are each deleted
    // here; the stretch has no widget, and deleting null does nothing.
    while (QLayoutItem* item = m_layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (top != 0) {
        std::vector<const Node*> chain;
        // From the top upwards, ending before the root, which has no parent: chain[0] is the top
        // and the last entry stands directly under the root.
        for (const Node* n = &nodes.item(top); n->parent; n = n->parent)
            chain.push_back(n);
        addPart(tr("Whole tree"), 0);
        for (std::size_t level = chain.size(); level-- > 0;) {
            const std::size_t depth = chain.size() - 1 - level;
            // Levels are left out only when at least two would go. A chain of 14 shows depths 0 to
            // 2; at depth 3 level is 10, the jump to 8 and the loop's decrement go on at 7, and
            // the last 8 nodes follow.
            if (depth == TopLevels && chain.size() > TopLevels + LastLevels + 1) {
                addSeparator(QStringLiteral("\u203A \u2026"));
                level = LastLevels;
                continue;
            }
            addSeparator(QStringLiteral("\u203A"));
            addPart(chain[level]->text, chain[level]->index());
        }
    }
    m_layout->addStretch();
    setFixedHeight(sizeHint().height());
}

void PathBar::addPart(const QString& label, int node)
{
    auto* part = new QToolButton(this);
    part->setObjectName(QStringLiteral("PathBarPart"));
    part->setAutoRaise(true);
    part->setFocusPolicy(Qt::TabFocus);
    const QString shown = label.left(TreeModel::MaxShownLength);
    QString text =
        shown.size() > PartLength ? shown.left(PartLength) + QStringLiteral("\u2026") : shown;
    // A tool button takes a single & as the mark of a shortcut key. Doubled after the cut, so that
    // no pair is split or counted towards the length.
    part->setText(text.replace(u'&', QStringLiteral("&&")));
    part->setAccessibleName(shown);
    if (shown.size() > PartLength)
        part->setToolTip(shown);
    connect(part, &QToolButton::clicked, this, [this, node] { emit partChosen(node); });
    m_layout->addWidget(part);
}

void PathBar::addSeparator(const QString& text)
{
    auto* separator = new QLabel(text, this);
    separator->setAccessibleName(QString());
    m_layout->addWidget(separator);
}

}  // namespace quendle
