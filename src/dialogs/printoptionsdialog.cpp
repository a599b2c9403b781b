// SPDX-License-Identifier: MIT
#include "dialogs/printoptionsdialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace quendle {

namespace {

// The combo box's entry whose data is `value`, else its first.
void choose(QComboBox& box, int value)
{
    // findData() gives -1 when no entry carries the value; raised to 0 it selects the first entry,
    // whereas -1 would leave the box with nothing selected.
    box.setCurrentIndex(std::max(0, box.findData(value)));
}

// The three parts as radio buttons in `group`, captioned by `captions` in the order of
// PrintedPart, `current` checked; each named `prefix` and its part: "printedWholeTree".
QButtonGroup* addPartChoice(QGroupBox& group, PrintedPart current, const char* prefix,
                            const std::array<QString, 3>& captions)
{
    auto* layout = new QVBoxLayout(&group);
    auto* buttons = new QButtonGroup(&group);
    // Index i pairs a row here with a caption, so both must keep the same order and the loop's
    // count of three.
    const std::pair<PrintedPart, const char*> parts[] = {
        {PrintedPart::Shown, "Shown"},
        {PrintedPart::WholeTree, "WholeTree"},
        {PrintedPart::SelectedBranches, "SelectedBranches"},
    };
    for (int i = 0; i < 3; ++i) {
        auto* button = new QRadioButton(captions[i], &group);
        button->setObjectName(QLatin1String(prefix) + QLatin1String(parts[i].second));
        // The button's id is the enum value rather than its position, so options() can cast
        // checkedId() straight back to a PrintedPart.
        buttons->addButton(button, int(parts[i].first));
        layout->addWidget(button);
        // The group is exclusive, so at most one button stays checked. A `current` that matches
        // none of the three leaves all unchecked, and checkedId() is then -1.
        button->setChecked(parts[i].first == current);
    }
    return buttons;
}

}  // namespace

// Fills each control from `current`, which is read only here and not kept. The widgets belong to
// their Qt parents, so the member pointers are never deleted by hand.
PrintOptionsDialog::PrintOptionsDialog(const PrintOptions& current, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Print Options"));
    auto* layout = new QVBoxLayout(this);

    // Print and the PDF, its pages, take one part; the other formats of Export another.
    auto* printed = new QGroupBox(tr("What to print (and export as PDF)"), this);
    // The accelerator letters differ across the captions set here: w, h, s in this group, a, t, b
    // in the next, then p, r, m, n, u and f. A letter used twice would make Alt with it ambiguous,
    // so check them all before changing one.
    m_printed = addPartChoice(
        *printed, current.printed, "printed",
        {tr("&What the window shows"), tr("The w&hole tree"), tr("The &selected branches")});
    layout->addWidget(printed);
    auto* exported = new QGroupBox(tr("What to export (web page, OPML, Markdown, text)"), this);
    m_exported = addPartChoice(
        *exported, current.exported, "exported",
        {tr("Wh&at the window shows"), tr("The whole &tree"), tr("The selected &branches")});
    layout->addWidget(exported);

    auto* page = new QGroupBox(tr("Page of Print and PDF"), this);
    auto* pageLayout = new QFormLayout(page);
    m_paper = new QComboBox(page);
    m_paper->setObjectName(QStringLiteral("paper"));
    for (const QPageSize::PageSizeId paper : offeredPapers())
        m_paper->addItem(QPageSize::name(paper), int(paper));
    // A paper that is not among those offered opens on the first entry, and OK then returns that
    // one.
    choose(*m_paper, int(current.paper));
    pageLayout->addRow(tr("Pa&per:"), m_paper);
    m_orientation = new QComboBox(page);
    m_orientation->setObjectName(QStringLiteral("orientation"));
    m_orientation->addItem(tr("Portrait"), int(QPageLayout::Portrait));
    m_orientation->addItem(tr("Landscape"), int(QPageLayout::Landscape));
    choose(*m_orientation, int(current.orientation));
    pageLayout->addRow(tr("O&rientation:"), m_orientation);
    m_margin = new QDoubleSpinBox(page);
    m_margin->setObjectName(QStringLiteral("margin"));
    m_margin->setRange(0, MaxMarginMillimetres);
    m_margin->setDecimals(1);
    m_margin->setSuffix(tr(" mm"));
    // Set after the range and the decimals, since the spin box clamps and rounds what it is given:
    // 12.34 becomes 12.3 and comes back so even if nobody touches it.
    m_margin->setValue(current.margin);
    pageLayout->addRow(tr("&Margins, every side:"), m_margin);
    layout->addWidget(page);

    auto* footer = new QGroupBox(tr("Footer of each page"), this);
    auto* footerLayout = new QVBoxLayout(footer);
    m_fileName = new QCheckBox(tr("The tree file's &name"), footer);
    m_fileName->setObjectName(QStringLiteral("footerFileName"));
    m_fileName->setChecked(current.footerFileName);
    m_pageNumbers = new QCheckBox(tr("Page n&umbers"), footer);
    m_pageNumbers->setObjectName(QStringLiteral("footerPageNumbers"));
    m_pageNumbers->setChecked(current.footerPageNumbers);
    footerLayout->addWidget(m_fileName);
    footerLayout->addWidget(m_pageNumbers);
    layout->addWidget(footer);

    auto* web = new QGroupBox(tr("Web page"), this);
    auto* webLayout = new QFormLayout(web);
    m_folds = new QComboBox(web);
    m_folds->setObjectName(QStringLiteral("pageFolds"));
    m_folds->addItem(tr("Open as the window shows them"), int(PageFolds::AsShown));
    m_folds->addItem(tr("All closed"), int(PageFolds::AllClosed));
    choose(*m_folds, int(current.pageFolds));
    webLayout->addRow(tr("&Folds:"), m_folds);
    layout->addWidget(web);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Both only end the dialog with a result; the controls keep their values, so the caller reads
    // options() after an accepted exec() and ignores them otherwise.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// Starts from a default PrintOptions, not from the one the dialog opened on. A field added to the
// struct therefore needs a control filled in the constructor and a line here, or OK would reset it
// to its default.
PrintOptions PrintOptionsDialog::options() const
{
    PrintOptions options;
    options.printed = PrintedPart(m_printed->checkedId());
    options.exported = PrintedPart(m_exported->checkedId());
    // Reads the number stored with the entry, not its text or position, so translated captions and
    // reordered entries do not change the result.
    options.paper = QPageSize::PageSizeId(m_paper->currentData().toInt());
    options.orientation = QPageLayout::Orientation(m_orientation->currentData().toInt());
    options.margin = m_margin->value();
    options.footerFileName = m_fileName->isChecked();
    options.footerPageNumbers = m_pageNumbers->isChecked();
    options.pageFolds = PageFolds(m_folds->currentData().toInt());
    return options;
}

}  // namespace quendle
