// Reading and writing tree files: the file operations around the items, the path index
// and the records.
#include "tree/treefile.h"

#include "tree/failure.h"
#include "tree/pathindex.h"
#include "tree/treetext.h"
#include "tree/treewriter.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quendle {

namespace {

constexpr QChar Quote = u'"';
constexpr qsizetype WriteChunk = qsizetype(1) << 20;

QString quoted(const QString& path)
{
    return Quote + path + Quote;
}

QString lowerFirst(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// Why `file` failed, in plain words.
QString reason(const QFileDevice& file, const QString& fallback)
{
    if (file.error() == QFileDevice::PermissionsError)
        return QStringLiteral("permission denied");
    const QString said = file.errorString();
    if (said.isEmpty() || said == QLatin1String("Unknown error"))
        return fallback;
    return lowerFirst(said);
}

[[noreturn]] void failSave(const QString& path, const QString& why)
{
    throw Failure(QStringLiteral("Cannot save %1: %2.").arg(quoted(path), why));
}

}  // namespace

void readTreeBytes(QByteArrayView bytes, Nodes& nodes, const QString& fileName)
{
    const QString text = decodeTreeFile(bytes);
    TreeItemReader items(text);
    PathIndex index(nodes);
    while (const auto next = items.next()) {
        const QStringView item = *next;
        if (nodes.isFull()) {
            throw Failure(QStringLiteral("Cannot read all of %1: the tree cannot hold more than "
                                         "%2 nodes, and the file holds more.")
                              .arg(quoted(fileName))
                              .arg(MaxNodes));
        }
        const PathIndex::Match match = index.find(item);
        const int added = match.parent ? nodes.add(match.parent, Relationship::Child,
                                                   item.sliced(match.separator + 1).toString())
                                       : nodes.add(item.toString());
        index.add(item, added, match);
    }
}

void readTreeFile(const QString& path, Nodes& nodes)
{
    const QFileInfo info(path);
    const auto failOpen = [&path](const QString& why) {
        throw Failure(QStringLiteral("Cannot open %1: %2.").arg(quoted(path), why));
    };
    if (!info.exists())
        failOpen(QStringLiteral("no such file"));
    if (info.isDir())
        failOpen(QStringLiteral("it is a folder, not a file"));
    QByteArray bytes;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            failOpen(reason(file, QStringLiteral("the file cannot be opened")));
        bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            throw Failure(
                QStringLiteral("Cannot read %1: %2.")
                    .arg(quoted(path), reason(file, QStringLiteral("the file cannot be read"))));
        }
    }
    readTreeBytes(bytes, nodes, path);
}

void writeTreeFile(const QString& path, const Nodes& nodes)
{
    const QFileInfo info(path);
    if (info.isDir())
        failSave(path, QStringLiteral("it is a folder"));
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists())
        failSave(path,
                 QStringLiteral("the folder %1 does not exist").arg(quoted(folder.filePath())));
    if (!folder.isDir())
        failSave(path, QStringLiteral("%1 is not a folder").arg(quoted(folder.filePath())));

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        failSave(path, reason(file, QStringLiteral("the file cannot be created")));
    // QSaveFile::commit() can report success after a write that failed, and put a cut-off
    // file in place of the old one; so every write and the last flush are checked here.
    const QString keptOld = QStringLiteral("; the old file is left as it was");
    const auto abandon = [&](const QString& why) {
        const QString what = reason(file, why);
        file.cancelWriting();
        file.commit();  // refused after cancelWriting(): removes the temporary file
        failSave(path, what + keptOld);
    };
    const QString notWritten = QStringLiteral("the disk is full or the file is too large");
    writeTreeRecords(nodes, WriteChunk, [&](QByteArrayView chunk) {
        if (file.write(chunk.data(), chunk.size()) != chunk.size())
            abandon(notWritten);
    });
    if (!file.flush() || file.error() != QFileDevice::NoError)
        abandon(notWritten);
    if (!file.commit())
        failSave(path, reason(file, QStringLiteral("the new file could not replace the old one")) +
                           keptOld);
}

}  // namespace quendle
