// SPDX-License-Identifier: MIT
#pragma once

// A tree set on pages, as Print and Export to PDF give it: the rows the window shows, each
// indented by its depth, in the tree's font, with the file's name and the page numbers in
// a footer.
//
// - Each row begins one indentation step further in than its parent. The indentation stops
//   growing once it would take more than half the width of a line: deeper rows stand where
//   the last step put them, and their level (1 for a root) is written in front of the
//   label, "[41] Label", so that a chain deeper than the page is wide goes on, readable.
// - A label wider than what is left of its line goes on in further lines at the same
//   indentation, broken between words where it can be and anywhere else where it cannot:
//   nothing is cut off.
// - A page holds as many lines as fit above its footer; the lines of one label may go on
//   on the next page.

#include "tree/outline.h"

#include <QFont>
#include <QString>

#include <vector>

class QPagedPaintDevice;
class QPaintDevice;

namespace quendle {

// The rows of `outline` that the window shows: those whose ancestors are all expanded.
// `expanded` holds, for each entry, whether it is expanded.
Outline shownRows(const Outline& outline, const std::vector<bool>& expanded);

// What a page's text takes, in the device's units.
struct PageFrame {
    qreal width = 0;
    qreal height = 0;  // above the footer
    qreal lineHeight = 0;
    qreal indentStep = 0;
};

// One line of a page: how far in it starts, and its text.
struct PrintedLine {
    qreal indent = 0;
    QString text;
};
using PrintedPage = std::vector<PrintedLine>;

// The rows set on pages of `frame` in `font` as `device` measures it. At least one page,
// empty for no rows.
std::vector<PrintedPage> setOnPages(const Outline& rows, const QFont& font, QPaintDevice& device,
                                    const PageFrame& frame);

// How many levels the indentation grows to in `frame`: half a line's width.
int indentCap(const PageFrame& frame);

// Prints `rows` on `device`, a page at a time, in `font`, with `title` and "Page 3 of 12"
// in each page's footer. What is printed comes out as text: a PDF's words can be searched
// and copied.
void printTree(QPagedPaintDevice& device, const Outline& rows, const QFont& font,
               const QString& title);

}  // namespace quendle
