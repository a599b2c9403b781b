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

}  // namespace

const std::vector<FileFormat>& fileFormats()
{
    // A format's place here is its place in the dialogs' lists of file types.
    static const std::vector<FileFormat> formats{
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "OPML files"),
            .patterns = {QStringLiteral("*.opml")},
            .extensions = {QStringLiteral("opml"), QStringLiteral("xml")},
            .imports = true,
            .exports = true,
            .read = [](QByteArrayView bytes, int maxEntries,
                       QString* head) { return readOpml(bytes, maxEntries, head); },
            .write =
                [](const ExportInputs& in) { return writeOpml(in.outline, in.title, in.head); },
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "Markdown files"),
            .patterns = {QStringLiteral("*.md")},
            .extensions = {QStringLiteral("md"), QStringLiteral("markdown")},
            .imports = true,
            .exports = true,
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
            .imports = true,
            .exports = true,
            .fallback = true,
            .read = [](QByteArrayView bytes, int maxEntries,
                       QString*) { return readIndentedTextFile(bytes, maxEntries); },
            .write = [](const ExportInputs& in) { return writeIndentedText(in.outline).toUtf8(); },
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "PDF"),
            .patterns = {QStringLiteral("*.pdf")},
            .extensions = {QStringLiteral("pdf")},
            .exports = true,
            .showsExpanded = true,
            .paged = true,
        },
        {
            .name = QT_TRANSLATE_NOOP("quendle::ExchangeFormats", "Web page"),
            .patterns = {QStringLiteral("*.html")},
            .extensions = {QStringLiteral("html"), QStringLiteral("htm")},
            .exports = true,
            .showsExpanded = true,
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
    const QString shown = patterns.join(u';');
    return translated(name) + QStringLiteral(" (") + shown + QStringLiteral(")|") + shown;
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

const FileFormat& formatOf(const QString& fileName, int filterIndex, Direction direction)
{
    const std::vector<FileFormat>& formats = fileFormats();
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const FileFormat& format : formats) {
        if (format.goes(direction) && format.extensions.contains(extension))
            return format;
    }
    int type = 0;
    for (const FileFormat& format : formats) {
        if (format.goes(direction) && ++type == filterIndex)
            return format;
    }
    return *std::find_if(formats.begin(), formats.end(),
                         [](const FileFormat& format) { return format.fallback; });
}

QStringList droppedExtensions()
{
    // The tree file's own, which a drop opens rather than imports.
    QStringList extensions{QStringLiteral("nod")};
    for (const FileFormat& format : fileFormats()) {
        if (format.imports)
            extensions << format.extensions;
    }
    return extensions;
}

}  // namespace quendle
