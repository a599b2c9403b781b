// SPDX-License-Identifier: MIT
#include "settings/settings.h"

#include "settings/settingstext.h"
#include "version.h"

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
    double WindowPlacement::*field;
    std::optional<double> (*convert)(const QString&);
};

const PlacementKey placementKeys[] = {
    {"MainLeft", &WindowPlacement::left, textToPosition},
    {"MainTop", &WindowPlacement::top, textToPosition},
    {"MainWidth", &WindowPlacement::width, textToSize},
    {"MainHeight", &WindowPlacement::height, textToSize},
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

}  // namespace

std::unique_ptr<QSettings> openSettingsStore()
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Quendle"), applicationTitle());
}

bool loadPlacement(QSettings& store, WindowPlacement& placement)
{
    bool changed = false;
    for (const PlacementKey& key : placementKeys) {
        double& value = placement.*key.field;
        const QString current = twipsToText(value);
        const QString text = readSetting(store, key.name, current);
        if (text == current)
            continue;  // its own value back: nothing changes
        if (const std::optional<double> read = key.convert(text)) {
            value = *read;
            changed = true;
        }
    }
    return changed;
}

WindowPlacement placedOnScreens(const WindowPlacement& placement)
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return placement;
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    const QRect outer(pixels(placement.left), pixels(placement.top), pixels(placement.width),
                      pixels(placement.height));
    const QRect placed = placeOnScreens(outer, areas, primary->availableGeometry());
    if (placed == outer)
        return placement;
    return {placed.x() * TwipsPerPixel, placed.y() * TwipsPerPixel, placed.width() * TwipsPerPixel,
            placed.height() * TwipsPerPixel};
}

std::optional<int> loadWindowState(QSettings& store)
{
    return textToState(readSetting(store, "MainWindowState", stateToText(0)));
}

bool loadTreeFont(QSettings& store, QFont& font)
{
    bool changed = false;
    for (const FontKey& property : fontKeys) {
        const QString current = property.get(font);
        const QString text = readSetting(store, property.name, current);
        if (text != current && property.apply(font, text))
            changed = true;
    }
    return changed;
}

void saveWindowState(QSettings& store, int state)
{
    writeSetting(store, "MainWindowState", stateToText(state));
}

void savePlacement(QSettings& store, const WindowPlacement& placement)
{
    for (const PlacementKey& key : placementKeys)
        writeSetting(store, key.name, twipsToText(placement.*key.field));
}

void saveTreeFont(QSettings& store, const QFont& font)
{
    for (const FontKey& property : fontKeys)
        writeSetting(store, property.name, property.get(font));
    // A store that cannot be written (a folder where its file should be, no room) is left
    // as it is: the window closes all the same.
    store.sync();
}

QStringList loadRecentFiles(QSettings& store)
{
    const QVariant value = store.value(key("RecentFiles"));
    // One file is read back from the ini form as a plain text, several as a list.
    if (value.typeId() == QMetaType::QString)
        return recentFilesFrom({value.toString()});
    if (value.typeId() != QMetaType::QStringList)
        return {};
    return recentFilesFrom(value.toStringList());
}

void saveRecentFiles(QSettings& store, const QStringList& files)
{
    store.setValue(key("RecentFiles"), files);
    store.sync();
}

}  // namespace quendle
