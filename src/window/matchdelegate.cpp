// SPDX-License-Identifier: MIT
#include "window/matchdelegate.h"

#include "window/treeview.h"

#include <QApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace quendle {

namespace {

// What the matched stretches of a label are painted on, and in.
const QColor MatchBackground(255, 214, 64);
const QColor MatchText(Qt::black);

}  // namespace

QSize MatchDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base size knows nothing of the indent by which paint() moves the label, so without this
    // a row would be measured too narrow by that much.
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(index), 0);
}

void MatchDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget* widget = opt.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The whole row's background first, as the view draws it under the branches.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    const int at = index.row();
    if (m_result.holdsShown(at)) {
        QStyleOption branch;
        // The step just before the label: with steps of 20 pixels and depth 2, indentOf() gives
        // 60, so the branch takes 40 to 60.
        branch.rect = QRect(opt.rect.left() + indentOf(index) - m_tree.indentation(),
                            opt.rect.top(), m_tree.indentation(), opt.rect.height());
        branch.palette = opt.palette;
        branch.direction = opt.direction;
        branch.state = (opt.state & (QStyle::State_Enabled | QStyle::State_Active |
                                     QStyle::State_Selected | QStyle::State_MouseOver)) |
                       QStyle::State_Children | QStyle::State_Open;
        style->drawPrimitive(QStyle::PE_IndicatorBranch, &branch, painter, widget);
    }
    // Only the left edge moves, so the label's room shrinks by the indent. The background and the
    // branch, both measured from the whole row, have to come before this.
    opt.rect.setLeft(opt.rect.left() + indentOf(index));

    const std::vector<TextRange> ranges = m_query.ranges(opt.text);
    if (ranges.empty()) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }
    // Asked for while opt still has its text, since a style may size this rectangle by it.
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
    const QString text = opt.text;
    opt.text.clear();
    // The background, selection and focus, without the label.
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    // Qt's styles inset an item's text by this much; without it a marked label would stand out of
    // line with the unmarked ones.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    textRect.adjust(margin, 0, -margin, 0);
    const QString shown = opt.fontMetrics.elidedText(text, opt.textElideMode, textRect.width());
    // An elided label ends in the ellipsis, after as much of the text as it keeps.
    const qsizetype kept = shown == text ? text.size() : shown.size() - 1;
    QList<QTextLayout::FormatRange> marks;
    for (const TextRange& range : ranges) {
        // Stopping here relies on the ranges coming in order of their start.
        if (range.start >= kept)
            break;
        QTextLayout::FormatRange mark;
        mark.start = int(range.start);
        // A match running past the cut is marked only as far as the label is kept: with 10
        // characters kept, a range of 5 from 8 gets 2, and the ellipsis stays unmarked.
        mark.length = int(std::min(range.length, kept - range.start));
        mark.format.setBackground(MatchBackground);
        mark.format.setForeground(MatchText);
        marks.append(mark);
    }

    QTextLayout layout(shown, opt.font);
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::NoWrap);
    textOption.setTextDirection(opt.direction);
    layout.setTextOption(textOption);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(textRect.width());
    layout.endLayout();

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    // The painter is shared with the rows drawn next, so the clip and the pen must not outlast
    // this one.
    painter->save();
    painter->setClipRect(textRect);
    painter->setPen(opt.palette.color(
        group, opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    const qreal top = textRect.top() + (textRect.height() - line.height()) / 2;
    layout.draw(painter, QPointF(textRect.left(), top), marks);
    painter->restore();
}

int MatchDelegate::indentOf(const QModelIndex& index) const
{
    // No check on the row: m_result has to describe the rows the model shows whenever a row is
    // measured or painted.
    return (m_result.depth[std::size_t(index.row())] + 1) * m_tree.indentation();
}

}  // namespace quendle
