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

#include "settings/printoptions.h"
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

// What Print and Export write of the tree: its entries in reading order, each with whether
// the window shows it expanded (which a web page's folds follow).
struct ChosenRows {
    Outline outline;
    std::vector<bool> expanded;
};

// The `part` of `outline`, the tree as a window shows it with `expanded` and `selected`
// (for each entry, whether it is expanded, and whether it is a selected node): the rows
// the window shows, every entry, or each selected entry with every entry under it, a
// selected node one level above another that is selected taking it in, the branches' tops
// as roots. With none selected, the selected branches are the whole tree.
ChosenRows chosenRows(const Outline& outline, const std::vector<bool>& expanded,
                      const std::vector<bool>& selected, PrintedPart part);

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

// What the foot of each page tells: the tree file's name, when not empty, and "Page 3 of 12"
// when asked. A page without either takes its text down to its bottom margin.
struct PageFooter {
    QString title;
    bool pageNumbers = true;
};

// Prints `rows` on `device`, a page at a time, in `font`, with `footer` at each page's foot,
// on the page the device is set up with (pageLayoutOf() of the options, for Print's printer
// and the PDF alike). What is printed comes out as text: a PDF's words can be searched and
// copied.
void printTree(QPagedPaintDevice& device, const Outline& rows, const QFont& font,
               const PageFooter& footer);

}  // namespace quendle
