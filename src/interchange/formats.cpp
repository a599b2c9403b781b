// SPDX-License-Identifier: MIT
// The table of file formats, and what the dialogs and a drop take from it.
#include "interchange/formats.h"

#include "interchange/html.h"
#include "interchange/indentedtext.h"
#include "interchange/opml.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace quendle {

namespace {

// The last file type of both dialogs: a name no format claims is then the fallback's.
const char* const AllFiles = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "All files");

QString translated(const char* name)
{
    return QCoreApplication::translate("quendle::ExchangeFormats", name);
}

// The format that goes `direction` and claims the lower-case `extension`, or null.
const FileFormat* claiming(const QString& extension, Direction direction)
{
    for (const FileFormat& format : fileFormats()) {
        if (format.goes(direction) && format.extensions.contains(extension))
            return &format;
    }
    return nullptr;
}

// What a drop takes a file of the lower-case `extension` as: an Import's format before the
// tree file's.
const FileFormat* droppedAs(const QString& extension)
{
    const FileFormat* imported = claiming(extension, Direction::Import);
    return imported ? imported : claiming(extension, Direction::Open);
}

}  // namespace

const std::vector<FileFormat>& fileFormats()
{
    // A format's place here is its place in the dialogs' lists of file types.
    static const std::vector<FileFormat> formats{
        // The tree file, under its own extension or as text: either is read and written the
        // same way.
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "Tree view files"),
            .patterns = {QStringLiteral("*.nod")},
            .extensions = {QStringLiteral("nod")},
            .ways = Direction::Open | Direction::Save,
            .fallback = true,
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "Text files"),
            .patterns = {QStringLiteral("*.txt")},
            .extensions = {QStringLiteral("txt")},
            .ways = Direction::Open | Direction::Save,
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "OPML files"),
            .patterns = {QStringLiteral("*.opml")},
            .extensions = {QStringLiteral("opml"), QStringLiteral("xml")},
            .ways = Direction::Import | Direction::Export,
            .read = [](QByteArrayView bytes, int maxEntries,
                       QString* head) { return readOpml(bytes, maxEntries, head); },
            .write =
                [](const ExportInputs& in) { return writeOpml(in.outline, in.title, in.head); },
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "Markdown files"),
            .patterns = {QStringLiteral("*.md")},
            .extensions = {QStringLiteral("md"), QStringLiteral("markdown")},
            .ways = Direction::Import | Direction::Export,
            .read =
                [](QByteArrayView bytes, int maxEntries, QString*) {
                    return readIndentedTextFile(bytes, maxEntries, TextFlavour::Markdown);
                },
            .write = [](const ExportInputs& in) { return writeMarkdown(in.outline).toUtf8(); },
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "Text files"),
            .patterns = {QStringLiteral("*.txt")},
            .extensions = {QStringLiteral("txt")},
            .ways = Direction::Import | Direction::Export,
            .fallback = true,
            .read = [](QByteArrayView bytes, int maxEntries,
                       QString*) { return readIndentedTextFile(bytes, maxEntries); },
            .write = [](const ExportInputs& in) { return writeIndentedText(in.outline).toUtf8(); },
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "PDF"),
            .patterns = {QStringLiteral("*.pdf")},
            .extensions = {QStringLiteral("pdf")},
            .ways = Direction::Export,
            .showsExpanded = true,
            .paged = true,
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "Web page"),
            .patterns = {QStringLiteral("*.html"), QStringLiteral("*.htm")},
            .extensions = {QStringLiteral("html"), QStringLiteral("htm")},
            .ways = Direction::Import | Direction::Export,
            .showsExpanded = true,
            // Read as a paste of its HTML is, in the charset it declares.
            .read = [](QByteArrayView bytes, int maxEntries,
                       QString*) { return readHtmlOutline(decodeHtml(bytes), maxEntries); },
            .write =
                [](const ExportInputs& in) {
                    return writeHtmlPage(in.outline, in.expanded, in.title).toUtf8();
                },
        },
    };
    return formats;
}

QString FileFormat::filter() const
{
    // Qt's dialogs read the patterns in the parentheses apart by blanks.
    return translated(name) + QStringLiteral(" (") + patterns.join(u' ') + QStringLiteral(")|") +
           patterns.join(u';');
}

QString fileFilter(Direction direction)
{
    QStringList types;
    for (const FileFormat& format : fileFormats()) {
        if (format.goes(direction))
            types << format.filter();
    }
    types << translated(AllFiles) + QStringLiteral(" (*.*)|*.*");
    return types.join(u'|');
}

QString defaultExtension(Direction direction)
{
    if (direction != Direction::Open && direction != Direction::Save)
        return {};
    const std::vector<FileFormat>& formats = fileFormats();
    const auto first =
        std::find_if(formats.begin(), formats.end(),
                     [direction](const FileFormat& format) { return format.goes(direction); });
    return u'.' + first->extensions.first();
}

const FileFormat& formatOf(const QString& fileName, int filterIndex, Direction direction)
{
    const std::vector<FileFormat>& formats = fileFormats();
    if (const FileFormat* format = claiming(QFileInfo(fileName).suffix().toLower(), direction))
        return *format;
    int type = 0;
    for (const FileFormat& format : formats) {
        if (format.goes(direction) && ++type == filterIndex)
            return format;
    }
    return *std::find_if(formats.begin(), formats.end(), [direction](const FileFormat& format) {
        return format.fallback && format.goes(direction);
    });
}

const FileFormat* droppedFormat(const QString& fileName)
{
    return droppedAs(QFileInfo(fileName).suffix().toLower());
}

QStringList droppedExtensions()
{
    QStringList extensions;
    for (const FileFormat& format : fileFormats()) {
        for (const QString& extension : format.extensions) {
            if (droppedAs(extension) == &format)
                extensions << extension;
        }
    }
    return extensions;
}

}  // namespace quendle
