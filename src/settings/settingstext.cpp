// SPDX-License-Identifier: MIT
#include "settings/settingstext.h"

#include <QDir>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace quendle {

namespace {

// A number in the C form, "." before the decimals, with blanks around it allowed.
std::optional<double> number(const QString& text)
{
    bool ok = false;
    // QString::toDouble reads the C form whatever the locale, and takes no group separators,
    // so "8,25" written elsewhere is refused rather than read as 825.
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The top of the frame that must show on a screen for the window to count as on it.
constexpr int TitleStripHeight = 24;
// How much of that strip's width must show, so the window can still be taken and moved.
constexpr int TitleStripGrab = 48;

}  // namespace

QString twipsToText(double twips)
{
    // to_chars gives the shortest digits that read back as the same float, so narrowing first
    // keeps 0.1 as "0.1", without a tail of double digits.
    float value = static_cast<float>(twips);
    if (value == 0)
        value = 0;  // no "-0"
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (result.ec != std::errc())
        return QString::number(static_cast<double>(value), 'g', 9);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

std::optional<double> textToPosition(const QString& text)
{
    const std::optional<double> value = number(text);
    if (!value || std::abs(*value) > MaxPlacementTwips)
        return std::nullopt;
    // Narrowed to the precision twipsToText writes, so that a value read and then stored again
    // gives the same text.
    return static_cast<double>(static_cast<float>(*value));
}

std::optional<double> textToSize(const QString& text)
{
    const std::optional<double> value = number(text);
    if (!value || *value <= 0 || *value > MaxPlacementTwips)
        return std::nullopt;
    return static_cast<double>(static_cast<float>(*value));
}

QString stateToText(int state)
{
    return QString::number(state);
}

std::optional<int> textToState(const QString& text)
{
    bool ok = false;
    const int state = text.trimmed().toInt(&ok, 10);
    if (!ok || state < 0 || state > 2)
        return std::nullopt;
    return state;
}

QString boolToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> textToBool(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    // "-1" is true and "0" false; "1.5" or an empty text is no whole number and gives no value.
    bool ok = false;
    const qlonglong whole = t.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return whole != 0;
}

QString fontSizeToText(double points)
{
    // Counting in whole ten-thousandths keeps binary fractions out of the text: 8.25 becomes
    // 82500, split below into 8 and 2500, and 2500 loses its zeros to give "8.25".
    const double scaled = std::round(points * 10000);
    // Far beyond any font; the guard only keeps the integer arithmetic below defined.
    if (!std::isfinite(scaled) || std::abs(scaled) > 9e15)
        return QStringLiteral("0");
    const qint64 tenThousandths = static_cast<qint64>(scaled);
    const qint64 magnitude = tenThousandths < 0 ? -tenThousandths : tenThousandths;
    QString text = QString::number(magnitude / 10000);
    if (const qint64 fraction = magnitude % 10000) {
        // Padded to four digits, or 8.05 with its fraction of 500 would come out as "8.5".
        QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    // The sign is put back last, because the whole part of -0.5 is 0 and would lose it.
    if (tenThousandths < 0)
        text.prepend(QLatin1Char('-'));
    return text;
}

std::optional<double> textToFontSize(const QString& text)
{
    const std::optional<double> value = number(text);
    if (!value)
        return std::nullopt;
    const double size = std::round(*value * 10000) / 10000;
    // Tested after rounding: 0.00001 becomes 0 and is refused, while 1638.00001 becomes 1638 and
    // is taken.
    if (size <= 0 || size > MaxFontPoints)
        return std::nullopt;
    return size;
}

QRect placeOnScreens(const QRect& outer, const QList<QRect>& areas, const QRect& primary)
{
    if (outer.isEmpty() || primary.isEmpty())
        return outer;
    const QRect strip(outer.left(), outer.top(), outer.width(),
                      std::min(outer.height(), TitleStripHeight));
    // For an ordinary frame, 48 by 12 pixels of the strip must show on one screen; parts on two
    // screens are not added up. A small frame needs its full width and at least one pixel of
    // height.
    const int needWidth = std::min(strip.width(), TitleStripGrab);
    const int needHeight = std::max(1, strip.height() / 2);
    for (const QRect& area : areas) {
        const QRect shown = strip.intersected(area);
        if (shown.width() >= needWidth && shown.height() >= needHeight)
            return outer;
    }
    const int width = std::min(outer.width(), primary.width());
    const int height = std::min(outer.height(), primary.height());
    // The size was cut to the primary area first, so the upper bound is not below the lower one,
    // as std::clamp requires. In a 1920 wide area starting at 0, an 800 wide frame at 1900 moves
    // to 1120.
    const int left =
        std::clamp(outer.left(), primary.left(), primary.left() + primary.width() - width);
    const int top =
        std::clamp(outer.top(), primary.top(), primary.top() + primary.height() - height);
    return QRect(left, top, width, height);
}

QStringList withRecentFile(const QStringList& files, const QString& path)
{
    QStringList list{path};
    for (const QString& file : files) {
        if (file != path && list.size() < MaxRecentFiles)
            list.append(file);
    }
    return list;
}

QStringList recentFilesFrom(const QStringList& stored)
{
    QStringList list;
    for (const QString& file : stored) {
        // One bad entry drops the whole list, and entries past the eighth are checked too, since
        // the loop runs on after the list is full.
        if (file.isEmpty() || !QDir::isAbsolutePath(file) || file.contains(QChar(0)))
            return {};
        if (!list.contains(file) && list.size() < MaxRecentFiles)
            list.append(file);
    }
    return list;
}

}  // namespace quendle
