// SPDX-License-Identifier: MIT
// The find bar's rows: its boxes in as many rows as its width needs, and its height.
#include "window/findbar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace quendle {

void FindBar::arrangeBoxes(int width)
{
    // As many boxes a row as its width takes whole, at least one: a caption is never cut.
    while (QLayoutItem* row = m_boxes->takeAt(0))
        delete row;  // the boxes stay, the bar's children
    QHBoxLayout* row = nullptr;
    int used = 0;
    for (QCheckBox* box : {m_matchCase, m_wholeWords, m_regularExpression}) {
        const int wide = box->sizeHint().width();
        const int spacing = row ? std::max(0, row->spacing()) : 0;
        if (!row || used + spacing + wide > width) {
            if (row)
                row->addStretch();
            row = new QHBoxLayout;
            m_boxes->addLayout(row);
            used = 0;
        } else {
            used += spacing;
        }
        row->addWidget(box);
        used += wide;
    }
    row->addStretch();
}

void FindBar::fitWidth(int width)
{
    // The boxes stand under the field, from its left edge to the bar's right margin.
    const QMargins margins = layout()->contentsMargins();
    const int spacing = std::max(0, static_cast<QGridLayout*>(layout())->horizontalSpacing());
    // The labels' column, "Find:" over "Replace with:" when that row shows.
    int labelWidth = 0;
    for (const int row : {0, 2}) {
        const QWidget* label =
            static_cast<QGridLayout*>(layout())->itemAtPosition(row, 0)->widget();
        if (!label->isHidden())
            labelWidth = std::max(labelWidth, label->sizeHint().width());
    }
    arrangeBoxes(width - margins.left() - margins.right() - labelWidth - spacing);
    fitHeight();
}

void FindBar::fitHeight()
{
    // The bar is as high as its rows; the window gives the tree what is left.
    layout()->invalidate();
    layout()->activate();
    setFixedHeight(layout()->sizeHint().height());
}

}  // namespace quendle
