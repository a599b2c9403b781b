// SPDX-License-Identifier: MIT
#include "printing/treepages.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace quendle {

namespace {

// The footer's text is this much of the tree's font, and stands this many lines below the
// text above it.
constexpr qreal FooterScale = 0.8;
constexpr qreal FooterGap = 1.0;

// `text` broken into lines of at most `width`, between words where it can be.
QStringList wrapped(const QString& text, const QFont& font, QPaintDevice& device, qreal width)
{
    // The layout is given the device so that it measures the text in the same units as `width`.
    QTextLayout layout(text, font, &device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    // The width is set before the line's start and length are read, since it decides how much text
    // the line takes. An invalid line means the text is used up.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // Trimming drops the blank a line was broken at, so that further lines start flush with
        // the first.
        lines << text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

}  // namespace

Outline shownRows(const Outline& outline, const std::vector<bool>& expanded)
{
    return chosenRows(outline, expanded, {}, PrintedPart::Shown).outline;
}

ChosenRows chosenRows(const Outline& outline, const std::vector<bool>& expanded,
                      const std::vector<bool>& selected, PrintedPart part)
{
    // An entry past the end of its list counts as false, so a short or empty list will do:
    // shownRows() passes no selection at all.
    const auto flag = [](const std::vector<bool>& flags, std::size_t i) {
        return i < flags.size() && flags[i];
    };
    const bool anySelected = std::find(selected.begin(), selected.end(), true) != selected.end();
    if (part == PrintedPart::SelectedBranches && !anySelected)
        part = PrintedPart::WholeTree;
    ChosenRows rows;
    rows.outline.reserve(outline.size());
    // Below a collapsed node, nothing shows until a row as shallow as it comes; within a
    // selected branch, every row does until then.
    int hiddenBelow = -1;
    // Like hiddenBelow, this holds a depth, or -1 for none, since 0 is a root's depth.
    int branchAt = -1;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const OutlineEntry& entry = outline[i];
        int depth = entry.depth;
        switch (part) {
            case PrintedPart::Shown:
                // With depths 0, 1, 2, 1 and only the first expanded, the second shows and sets
                // hiddenBelow to 1, the third is skipped, and the fourth shows, as 1 is not below
                // 1.
                if (hiddenBelow >= 0 && entry.depth > hiddenBelow)
                    continue;
                hiddenBelow = flag(expanded, i) ? -1 : entry.depth;
                break;
            case PrintedPart::WholeTree:
                break;
            case PrintedPart::SelectedBranches:
                // A row as shallow as the branch's top ends the branch before its own flag is
                // looked at, so that a selected sibling can begin the next one.
                if (branchAt >= 0 && entry.depth <= branchAt)
                    branchAt = -1;
                if (branchAt < 0) {
                    if (!flag(selected, i))
                        continue;
                    branchAt = entry.depth;
                }
                // A branch whose top is at depth 3 moves up by 3: the top becomes a root and its
                // children get depth 1.
                depth -= branchAt;
                break;
        }
        rows.outline.push_back({depth, entry.label, entry.attributes});
        // Added together with the entry, so that both lists keep the same indexes though rows are
        // skipped.
        rows.expanded.push_back(flag(expanded, i));
    }
    return rows;
}

int indentCap(const PageFrame& frame)
{
    if (frame.indentStep <= 0)
        return 0;
    // Rounded down: a width of 500 with steps of 18 gives 250 / 18 = 13.9, so 13 levels.
    return std::max(0, int(std::floor(frame.width / 2 / frame.indentStep)));
}

std::vector<PrintedPage> setOnPages(const Outline& rows, const QFont& font, QPaintDevice& device,
                                    const PageFrame& frame)
{
    const QFontMetricsF metrics(font, &device);
    // At least one line, however low the frame: with 0, the test in put() would match only an
    // empty page, and pages would never fill up.
    const int linesPerPage = std::max(1, int(std::floor(frame.height / frame.lineHeight)));
    const int cap = indentCap(frame);
    std::vector<PrintedPage> pages(1);
    const auto put = [&](qreal indent, QString text) {
        // A page is added only when a line needs it, so rows that fill the last page exactly leave
        // no blank one behind.
        if (int(pages.back().size()) == linesPerPage)
            pages.emplace_back();
        pages.back().push_back({indent, std::move(text)});
    };
    for (const OutlineEntry& row : rows) {
        // With a cap of 13, a row of depth 13 stands at 13 steps without a level; one of depth 14
        // stands there too, marked "[15] ".
        const int levels = std::min(row.depth, cap);
        const qreal indent = levels * frame.indentStep;
        QString text =
            row.depth > cap ? QStringLiteral("[%1] ").arg(row.depth + 1) + row.label : row.label;
        // The cap keeps the indentation within half the width, so the step is the larger only in a
        // frame narrower than one step.
        const qreal room = std::max(frame.width - indent, frame.indentStep);
        // Most labels fit their line: only the others are laid out to be broken.
        if (metrics.horizontalAdvance(text) <= room) {
            put(indent, std::move(text));
            continue;
        }
        for (QString& line : wrapped(text, font, device, room))
            put(indent, std::move(line));
    }
    return pages;
}

void printTree(QPagedPaintDevice& device, const Outline& rows, const QFont& font,
               const PageFooter& footer)
{
    QPainter painter;
    if (!painter.begin(&device))
        return;
    QFont footerFont = font;
    // A font sized in pixels has a point size of -1; its footer is set in 8 points.
    footerFont.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * FooterScale : 8);
    painter.setFont(font);
    const QFontMetricsF metrics(font, &device);
    const QFontMetricsF footerMetrics(footerFont, &device);
    // The page's printable part: the painter starts at its top left.
    const QRectF area(0, 0, device.width(), device.height());
    const QString& title = footer.title;
    const bool hasFooter = footer.pageNumbers || !title.isEmpty();
    // The footer's own line and the gap above it: with a line spacing of 20, 40 units are held
    // back.
    const qreal footerHeight = hasFooter ? footerMetrics.lineSpacing() * (1 + FooterGap) : 0;
    PageFrame frame;
    frame.width = area.width();
    frame.height = std::max(area.height() - footerHeight, metrics.lineSpacing());
    frame.lineHeight = metrics.lineSpacing();
    frame.indentStep = metrics.averageCharWidth() * 3;

    // All pages are set before the first is drawn, because each footer tells the total.
    const std::vector<PrintedPage> pages = setOnPages(rows, font, device, frame);
    const QString pageText = QCoreApplication::translate("quendle::TreePages", "Page %1 of %2");
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // begin() has already opened the first page, so a new one is due only from the second on.
        if (p > 0)
            device.newPage();
        painter.setFont(font);
        // drawText() takes the baseline, so the first line sits one ascent below the top edge.
        qreal y = metrics.ascent();
        for (const PrintedLine& line : pages[p]) {
            painter.drawText(QPointF(line.indent, y), line.text);
            y += frame.lineHeight;
        }
        painter.setFont(footerFont);
        const qreal base = area.bottom() - footerMetrics.descent();
        // Each arg() fills the lowest place left, so the page number goes to %1 and the total to
        // %2, in whatever order a translation has them.
        const QString number =
            footer.pageNumbers ? pageText.arg(p + 1).arg(pages.size()) : QString();
        const qreal numberWidth = footerMetrics.horizontalAdvance(number);
        if (!number.isEmpty())
            painter.drawText(QPointF(area.right() - numberWidth, base), number);
        if (!title.isEmpty()) {
            // The title gives way to the number: it is shortened in the middle, keeping its start
            // and ending, with about four characters of space between them.
            const QString shown = footerMetrics.elidedText(
                title, Qt::ElideMiddle,
                area.width() - numberWidth - footerMetrics.averageCharWidth() * 4);
            painter.drawText(QPointF(0, base), shown);
        }
    }
    painter.end();
}

}  // namespace quendle
