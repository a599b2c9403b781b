// SPDX-License-Identifier: MIT
#pragma once

#include <QLocale>
#include <QPageLayout>
#include <QPageSize>

#include <optional>
#include <vector>

class QSettings;

namespace quendle {

// What Print, or Export, takes of the tree.
enum class PrintedPart {
    Shown,             // the rows the window shows: nothing a collapsed node hides
    WholeTree,         // every node, as though all were expanded
    SelectedBranches,  // each selected node with everything under it
};

// How the folds of an exported web page open.
enum class PageFolds {
    AsShown,    // open where the window shows the node expanded
    AllClosed,  // every fold closed
};

// A margin of the page, in millimetres, on every side.
inline constexpr double DefaultMarginMillimetres = 15;
inline constexpr double MaxMarginMillimetres = 50;

// How Print and Export set the tree out: what each takes, the page Print and the PDF share,
// what the footer tells, and how the web page folds. The program has one; it is kept in the
// section "Print" of the settings from one run to the next.
struct PrintOptions {
    // What Print and the PDF, its pages, take: at first the rows the window shows; and what
    // the other formats of Export take: at first the whole tree.
    PrintedPart printed = PrintedPart::Shown;
    PrintedPart exported = PrintedPart::WholeTree;
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double margin = DefaultMarginMillimetres;
    bool footerFileName = true;
    bool footerPageNumbers = true;
    PageFolds pageFolds = PageFolds::AsShown;

    bool operator==(const PrintOptions&) const = default;
};

// The paper sizes offered, in the order they are listed.
const std::vector<QPageSize::PageSizeId>& offeredPapers();

// The person's paper: the default printer's when there is one and its paper is offered,
// else what the locale measures by: Letter in the United States' and the imperial systems,
// A4 elsewhere.
QPageSize::PageSizeId personsPaper(std::optional<QPageSize::PageSizeId> printerPaper,
                                   QLocale::MeasurementSystem system);

// The page that Print's printer and the PDF are both set up with.
QPageLayout pageLayoutOf(const PrintOptions& options);

// Reads the keys of the section "Print" over `options`, one after the other: a key that is
// missing, or whose text does not convert, leaves its value as it is.
PrintOptions loadPrintOptions(QSettings& store, PrintOptions options);
// The paper stored, when its text converts.
std::optional<QPageSize::PageSizeId> loadPaper(QSettings& store);
// Writes every key and syncs the store.
void savePrintOptions(QSettings& store, const PrintOptions& options);

}  // namespace quendle
