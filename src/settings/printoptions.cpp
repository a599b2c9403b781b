// SPDX-License-Identifier: MIT
#include "settings/printoptions.h"

#include "settings/settingstext.h"

#include <QSettings>

#include <algorithm>
#include <cmath>

namespace quendle {

namespace {

// The stored texts of an option's values: never translated.
template <typename Value>
struct Named {
    Value value;
    const char* text;
};

const Named<PrintedPart> partNames[] = {
    {PrintedPart::Shown, "Shown"},
    {PrintedPart::WholeTree, "WholeTree"},
    {PrintedPart::SelectedBranches, "SelectedBranches"},
};
const Named<QPageLayout::Orientation> orientationNames[] = {
    {QPageLayout::Portrait, "Portrait"},
    {QPageLayout::Landscape, "Landscape"},
};
const Named<PageFolds> foldNames[] = {
    {PageFolds::AsShown, "AsShown"},
    {PageFolds::AllClosed, "AllClosed"},
};

// A value the table lacks gets its first name, so the order of the entries matters: for a part
// that is "Shown".
template <typename Value, std::size_t Count>
QString nameOf(const Named<Value> (&names)[Count], Value value)
{
    for (const Named<Value>& each : names) {
        if (each.value == value)
            return QLatin1String(each.text);
    }
    return QLatin1String(names[0].text);
}

// Case is ignored, so "wholetree" gives WholeTree. An unknown text gives none, which lets
// readInto() keep the value it had.
template <typename Value, std::size_t Count>
std::optional<Value> valueNamed(const Named<Value> (&names)[Count], const QString& text)
{
    for (const Named<Value>& each : names) {
        if (text.compare(QLatin1String(each.text), Qt::CaseInsensitive) == 0)
            return each.value;
    }
    return std::nullopt;
}

// A paper by its key, "A4", "Letter": offered ones only.
std::optional<QPageSize::PageSizeId> paperNamed(const QString& text)
{
    // Compares with QPageSize::key(), the same text savePrintOptions() stores.
    for (const QPageSize::PageSizeId paper : offeredPapers()) {
        if (text.compare(QPageSize::key(paper), Qt::CaseInsensitive) == 0)
            return paper;
    }
    return std::nullopt;
}

std::optional<double> marginFrom(const QString& text)
{
    bool ok = false;
    // Read in the C locale, as it is saved, so that "12.5" means the same whatever the system's
    // language.
    const double millimetres = QLocale::c().toDouble(text.trimmed(), &ok);
    // NaN needs the isfinite() test: every comparison with it is false, so it would pass both
    // range checks. The bounds themselves, 0 and the maximum, are allowed.
    if (!ok || !std::isfinite(millimetres) || millimetres < 0 || millimetres > MaxMarginMillimetres)
        return std::nullopt;
    return millimetres;
}

QString key(const char* name)
{
    return QStringLiteral("Print/") + QLatin1String(name);
}

// The text stored under `name`; none when the key is missing or holds a list.
std::optional<QString> storedText(QSettings& store, const char* name)
{
    const QVariant stored = store.value(key(name));
    // QSettings reads an INI value with an unquoted comma as a list, such as a margin typed as
    // 12,5; it counts as missing here.
    if (!stored.isValid() || stored.typeId() == QMetaType::QStringList)
        return std::nullopt;
    return stored.toString();
}

// Changes `value` only when the key holds a text that converts; otherwise the caller's value
// stands. Calls name the type explicitly because it cannot be deduced from a lambda, and the
// lambdas capture nothing, as they must to become function pointers.
template <typename Value>
void readInto(QSettings& store, const char* name, Value& value,
              std::optional<Value> (*convert)(const QString&))
{
    if (const std::optional<QString> text = storedText(store, name)) {
        if (const std::optional<Value> read = convert(*text))
            value = *read;
    }
}

}  // namespace

const std::vector<QPageSize::PageSizeId>& offeredPapers()
{
    // Built on the first call and kept from then on, so the reference stays valid for callers.
    static const std::vector<QPageSize::PageSizeId> papers{
        QPageSize::A4, QPageSize::Letter, QPageSize::Legal,     QPageSize::A3,
        QPageSize::A5, QPageSize::B5,     QPageSize::Executive, QPageSize::Tabloid,
    };
    return papers;
}

QPageSize::PageSizeId personsPaper(std::optional<QPageSize::PageSizeId> printerPaper,
                                   QLocale::MeasurementSystem system)
{
    const std::vector<QPageSize::PageSizeId>& offered = offeredPapers();
    if (printerPaper && std::find(offered.begin(), offered.end(), *printerPaper) != offered.end())
        return *printerPaper;
    // Reached when the printer's paper is unknown or not offered. Both imperial systems, the
    // American and the British, get Letter.
    return system == QLocale::MetricSystem ? QPageSize::A4 : QPageSize::Letter;
}

QPageLayout pageLayoutOf(const PrintOptions& options)
{
    // One margin serves all four sides, in millimetres, the unit marginFrom() checks its range in.
    const double m = options.margin;
    return QPageLayout(QPageSize(options.paper), options.orientation, QMarginsF(m, m, m, m),
                       QPageLayout::Millimeter);
}

// `options` comes in holding the defaults, and each key is read on its own, so a bad text costs
// only its own option: a "Margin" of "wide" leaves the margin as it came, and the paper is still
// read.
PrintOptions loadPrintOptions(QSettings& store, PrintOptions options)
{
    const auto part = [](const QString& t) { return valueNamed(partNames, t); };
    readInto<PrintedPart>(store, "PrintedPart", options.printed, part);
    readInto<PrintedPart>(store, "ExportedPart", options.exported, part);
    readInto<QPageSize::PageSizeId>(store, "Paper", options.paper, paperNamed);
    readInto<QPageLayout::Orientation>(
        store, "Orientation", options.orientation,
        [](const QString& t) { return valueNamed(orientationNames, t); });
    readInto<double>(store, "Margin", options.margin, marginFrom);
    readInto<bool>(store, "FooterFileName", options.footerFileName, textToBool);
    readInto<bool>(store, "FooterPageNumbers", options.footerPageNumbers, textToBool);
    readInto<PageFolds>(store, "WebPageFolds", options.pageFolds,
                        [](const QString& t) { return valueNamed(foldNames, t); });
    return options;
}

// Tells a stored paper from none, which loadPrintOptions() cannot show: there a missing key just
// leaves the default in place.
std::optional<QPageSize::PageSizeId> loadPaper(QSettings& store)
{
    const std::optional<QString> text = storedText(store, "Paper");
    return text ? paperNamed(*text) : std::nullopt;
}

void savePrintOptions(QSettings& store, const PrintOptions& options)
{
    store.setValue(key("PrintedPart"), nameOf(partNames, options.printed));
    store.setValue(key("ExportedPart"), nameOf(partNames, options.exported));
    store.setValue(key("Paper"), QPageSize::key(options.paper));
    store.setValue(key("Orientation"), nameOf(orientationNames, options.orientation));
    // Six significant digits without trailing zeros: 12.5 is stored as "12.5" and 10 as "10".
    store.setValue(key("Margin"), QLocale::c().toString(options.margin, 'g', 6));
    store.setValue(key("FooterFileName"), boolToText(options.footerFileName));
    store.setValue(key("FooterPageNumbers"), boolToText(options.footerPageNumbers));
    store.setValue(key("WebPageFolds"), nameOf(foldNames, options.pageFolds));
    // Writes the changes out now instead of leaving it to QSettings to do so later.
    store.sync();
}

}  // namespace quendle
