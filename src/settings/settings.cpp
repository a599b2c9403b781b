#include "settings.h"

#include "dialogs.h"
#include "frmmain.h"
#include "layout.h"
#include "settingstext.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <optional>

namespace quendle {

namespace {

QString key(const char* name)
{
    return QStringLiteral("Settings/") + QLatin1String(name);
}

// The stored text, or `defaultText` when the key is missing.
QString readSetting(QSettings& store, const char* name, const QString& defaultText)
{
    const QVariant value = store.value(key(name));
    if (!value.isValid())
        return defaultText;
    // The ini form reads an unquoted text holding commas as a list of texts.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// Written as text, so the store holds exactly "True", "8.25" and so on.
void writeSetting(QSettings& store, const char* name, const QString& text)
{
    store.setValue(key(name), text);
}

int pixels(double twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

struct PlacementKey {
    const char* name;
    double (frmMain::*get)() const;
    void (frmMain::*set)(double);
    std::optional<double> (*convert)(const QString&);
};

const PlacementKey placementKeys[] = {
    {"MainLeft", &frmMain::Left, &frmMain::SetLeft, textToPosition},
    {"MainTop", &frmMain::Top, &frmMain::SetTop, textToPosition},
    {"MainWidth", &frmMain::Width, &frmMain::SetWidth, textToSize},
    {"MainHeight", &frmMain::Height, &frmMain::SetHeight, textToSize},
};

double pointSize(const QFont& font)
{
    // A font sized in pixels has no point size of its own; the one it is drawn at stands in.
    return font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
}

bool installed(const QString& face)
{
    return !face.isEmpty() && QFontDatabase::families().contains(face, Qt::CaseInsensitive);
}

// The six font properties in the order in which they are read and written. `apply` takes
// the stored text and reports whether the font took it.
struct FontKey {
    const char* name;
    QString (*get)(const QFont&);
    bool (*apply)(QFont&, const QString&);
};

template <void (QFont::*set)(bool)>
bool applyBool(QFont& font, const QString& text)
{
    const std::optional<bool> value = textToBool(text);
    if (value)
        (font.*set)(*value);
    return value.has_value();
}

const FontKey fontKeys[] = {
    {"QuendleFontBold", [](const QFont& f) { return boolToText(f.bold()); },
     applyBool<&QFont::setBold>},
    {"QuendleFontItalic", [](const QFont& f) { return boolToText(f.italic()); },
     applyBool<&QFont::setItalic>},
    {"QuendleFontName", [](const QFont& f) { return f.family(); },
     [](QFont& f, const QString& text) {
         if (!installed(text))
             return false;
         f.setFamily(text);
         return true;
     }},
    {"QuendleFontSize", [](const QFont& f) { return fontSizeToText(pointSize(f)); },
     [](QFont& f, const QString& text) {
         const std::optional<double> size = textToFontSize(text);
         if (size)
             f.setPointSizeF(*size);
         return size.has_value();
     }},
    {"QuendleFontStrikethru", [](const QFont& f) { return boolToText(f.strikeOut()); },
     applyBool<&QFont::setStrikeOut>},
    {"QuendleFontUnderline", [](const QFont& f) { return boolToText(f.underline()); },
     applyBool<&QFont::setUnderline>},
};

// A placement left on a screen that is gone is brought back onto the primary screen.
void keepOnScreen(frmMain& form)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QRect outer(pixels(form.Left()), pixels(form.Top()), pixels(form.Width()),
                      pixels(form.Height()));
    const QRect placed = placeOnScreens(outer, areas, primary->availableGeometry());
    if (placed == outer)
        return;
    form.SetWidth(placed.width() * TwipsPerPixel);
    form.SetHeight(placed.height() * TwipsPerPixel);
    form.SetLeft(placed.x() * TwipsPerPixel);
    form.SetTop(placed.y() * TwipsPerPixel);
}

}  // namespace

std::unique_ptr<QSettings> OpenSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Quendle"), ApplicationTitle());
}

void LoadSettings(frmMain& form, QSettings& store)
{
    for (const PlacementKey& placement : placementKeys) {
        const QString current = twipsToText((form.*placement.get)());
        const QString text = readSetting(store, placement.name, current);
        if (text == current)
            continue;  // its own value back: nothing changes
        if (const std::optional<double> value = placement.convert(text))
            (form.*placement.set)(*value);
    }
    keepOnScreen(form);

    const QString state = readSetting(store, "MainWindowState", stateToText(0));
    if (const std::optional<int> value = textToState(state))
        form.SetWindowState(*value);

    TreeView& tree = *form.TreeView1();
    QFont font = tree.Font();
    for (const FontKey& property : fontKeys) {
        const QString current = property.get(font);
        const QString text = readSetting(store, property.name, current);
        if (text != current && property.apply(font, text))
            tree.SetFont(font);
    }
}

void SaveSettings(frmMain& form, QSettings& store)
{
    if (form.WindowState() != 1) {
        writeSetting(store, "MainWindowState", stateToText(form.WindowState()));
        if (form.WindowState() != 0)
            form.SetWindowState(0);
        for (const PlacementKey& placement : placementKeys)
            writeSetting(store, placement.name, twipsToText((form.*placement.get)()));
    }
    const QFont font = form.TreeView1()->Font();
    for (const FontKey& property : fontKeys)
        writeSetting(store, property.name, property.get(font));
    // A store that cannot be written (a folder where its file should be, no room) is left
    // as it is: the window closes all the same.
    store.sync();
}

}  // namespace quendle
